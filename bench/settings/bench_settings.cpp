// The settings page of the home screen over the program's services, on an
// offscreen window with the software scene graph. Medians of several runs:
// the home screen made and shown on its Settings tab (the page's ten
// sections among it) to its first frame; one keystroke in the search field
// to the frame with the sections filtered again; with 500 profiles, one
// profile edit to the frame with the PROFILES list drawn again.
//
// The stores live in a temporary HOME, so the user's settings stay untouched.
//
//   build/bench/settings/bench_settings
#include "quickbench.h"

#include "../../tests/qml/apphost.h"

#include "appservices.h"
#include "libraryfonts.h"
#include "profilemanager.h"
#include "serviceslots.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <memory>

namespace {
constexpr int kRuns = 9;

QQuickItem *findItem(QQuickItem *from, const QString &name)
{
    return apphost::App::findItem(from, name);
}

const QByteArray HomeSource = "import QtQuick\nimport Vorla\nHomeScreen { width: 1600; height: 900; _tab: 1 }\n";
} // namespace

class BenchSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    std::unique_ptr<QQuickItem> makeHome()
    {
        QQmlComponent component(m_engine.get());
        component.setData(HomeSource, QUrl(QStringLiteral("file:///bench-home.qml")));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
        if (!item)
            qWarning() << component.errorString();
        else
            item->setParentItem(m_window->contentItem());
        return item;
    }

    // Renames one profile kRuns times, each time to the next frame; `call`
    // gets the time of the call alone (with what its signal updates).
    QList<double> editsToFrame(ProfileManager *profiles, const QString &id, const QString &names,
                               QList<double> *call = nullptr)
    {
        QList<double> out;
        for (int i = 0; i < kRuns; ++i) {
            QVariantMap data = profiles->profile(id);
            data.insert("name", names.arg(i));
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            QElapsedTimer t;
            t.start();
            profiles->updateProfile(id, data);
            if (call)
                *call << t.nsecsElapsed() / 1e6;
            if (!frameCame(frame))
                return {};
            out << t.nsecsElapsed() / 1e6;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(1600, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        m_window.reset();
        m_engine.reset();
        m_services.reset();
    }

    // The home screen with its Settings tab open, to the frame that shows it.
    void createPage()
    {
        const FirstFrame f = firstFrame(*m_engine, m_window.get(), HomeSource, kRuns);
        QVERIFY(f.ms >= 0);
        qInfo("home screen on its Settings tab to the first frame x%d: median %.1f ms (GUI thread CPU %.1f ms)", kRuns,
              f.ms, f.cpuMs);
    }

    // One character typed or erased in the search field, to the frame with
    // the ten sections filtered and laid out again.
    void keystroke()
    {
        std::unique_ptr<QQuickItem> home = makeHome();
        QVERIFY(home);
        QQuickItem *search = findItem(home.get(), QStringLiteral("_settingsSearch"));
        QQuickItem *field = search ? findItem(search, QStringLiteral("_field")) : nullptr;
        QVERIFY(field);
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        QQuickItem *themes = findItem(home.get(), QStringLiteral("_themeSection"));
        QVERIFY(themes);
        settleEvents();

        QList<double> times;
        // "q" leaves only SCHEMA BROWSER ("quick"), Backspace brings the
        // other nine back: every keystroke changes the layout.
        for (int i = 0; i < 40; ++i) {
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            QElapsedTimer t;
            t.start();
            if (i % 2 == 0)
                QTest::keyClick(m_window.get(), Qt::Key_Q);
            else
                QTest::keyClick(m_window.get(), Qt::Key_Backspace);
            QVERIFY(frameCame(frame));
            times << t.nsecsElapsed() / 1e6;
            QCOMPARE(themes->isVisible(), i % 2 == 1);
        }
        const Stats s = statsOf(times);
        qInfo("search keystroke to the filtered frame x40: median %.2f ms, p90 %.2f ms, max %.2f ms", s.median, s.p90,
              s.max);
    }

    // With 500 profiles listed, one edit (its JSON save included) to the frame
    // with the PROFILES section drawn again. The section stands alone here:
    // the home screen's connection form lists the profiles too, and its
    // drop-down's rebuild is measured apart.
    void profilesRedraw()
    {
        ProfileManager *profiles = ServiceSlots::profileManager;
        QVERIFY(profiles);
        for (int i = 0; i < 500; ++i)
            profiles->addProfile({{"name", QStringLiteral("Profile %1").arg(i)},
                                  {"color", QStringLiteral("#EF4444")},
                                  {"readOnly", i % 3 == 0},
                                  {"confirmDelete", true},
                                  {"confirmDrop", true},
                                  {"confirmTruncate", true},
                                  {"confirmUpdateWithoutWhere", true},
                                  {"allowLiveShare", true}});
        const QString id = profiles->profiles().at(250).toMap().value("id").toString();

        // updateProfile with nothing listening: the store's share of the edit.
        QList<double> bare;
        for (int i = 0; i < kRuns; ++i) {
            QVariantMap data = profiles->profile(id);
            data.insert("name", QStringLiteral("Bare %1").arg(i));
            QElapsedTimer t;
            t.start();
            profiles->updateProfile(id, data);
            bare << t.nsecsElapsed() / 1e6;
        }

        std::unique_ptr<QQuickItem> section(makeItem(*m_engine, m_window.get(),
            QStringLiteral("import QtQuick\nimport Vorla\nSettingsProfiles { width: 852 }\n")));
        QVERIFY(section);
        settleEvents();
        QTRY_VERIFY(findItem(section.get(), QStringLiteral("profileRow:499")));

        QList<double> call;
        const QList<double> total = editsToFrame(profiles, id, QStringLiteral("Edited %1"), &call);
        QCOMPARE(total.size(), kRuns);
        QQuickItem *row = findItem(section.get(), QStringLiteral("profileRow:250"));
        QVERIFY(row);
        QCOMPARE(findItem(row, QStringLiteral("_name"))->property("text").toString(),
                 QStringLiteral("Edited %1").arg(kRuns - 1));
        section.reset();
        settleEvents();

        // The whole home screen: the connection form's profile drop-down too.
        std::unique_ptr<QQuickItem> home = makeHome();
        QVERIFY(home);
        settleEvents();
        const QList<double> withHome = editsToFrame(profiles, id, QStringLiteral("Home %1"));
        QCOMPARE(withHome.size(), kRuns);
        const Stats b = statsOf(bare);
        const Stats c = statsOf(call);
        const Stats s = statsOf(total);
        const Stats h = statsOf(withHome);
        qInfo("500 profiles x%d: updateProfile with its save median %.2f ms; edit to the redrawn PROFILES list "
              "median %.1f ms (max %.1f; the call with the list's update %.1f ms); edit to the frame of the whole "
              "home screen median %.1f ms",
              kRuns, b.median, s.median, s.max, c.median, h.median);
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useBenchHome(home.path());
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    BenchSettings bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_settings.moc"
#include "benchsupport.h"
