// The settings page of the home screen over the program's services, on an
// offscreen window with the software scene graph. Medians of several runs:
// the home screen made and shown on its Settings tab (the page's ten
// sections among it) to its first frame; one keystroke in the search field
// to the frame with the sections filtered again; with 500 profiles, one
// profile edit to the frame with the PROFILES list drawn again; a drag in a
// theme colour picker (300 picks, each a deep copy of the draft and a whole
// Theme.load with every binding it moves) with the page and a workspace
// screen loaded, then with 500 more themed items; the editor's family picker
// opened over the system's families to its first frame, against a default
// Basic ComboBox over the same list; a 200 KB theme file imported to the
// frame with the redrawn list; an API key saved from the AI section, from
// the click to its toast (with the test services' keyring running:
// `set -a; . build/test-services/env; set +a` first).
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

#include <QAbstractItemModel>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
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

// A theme file of about 200 KB: a name, one colour and many keys of its own.
QByteArray bigTheme(const QByteArray &name)
{
    QByteArray body = "{\"name\": \"" + name + "\", \"primary\": \"#336699\"";
    int k = 0;
    while (body.size() < 200 * 1024)
        body += ", \"note" + QByteArray::number(k++) + "\": \"" + QByteArray(90, 'n') + "\"";
    return body + "}";
}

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

    // 300 colour picks in a row, as a drag in the square yields them, with
    // the page and a workspace screen loaded; then with 500 further items
    // bound to the theme tokens. Judged on the median pick.
    void colorDrag()
    {
        std::unique_ptr<QQuickItem> home = makeHome();
        QVERIFY(home);
        std::unique_ptr<QQuickItem> workspace(makeItem(*m_engine, m_window.get(),
            QStringLiteral("import QtQuick\nimport Vorla\nWorkspaceScreen { width: 1600; height: 900; visible: false }\n")));
        QVERIFY(workspace);
        QQuickItem *themes = findItem(home.get(), QStringLiteral("_themeSection"));
        QVERIFY(themes);
        QMetaObject::invokeMethod(themes, "_openCreate");
        QTRY_VERIFY(findItem(home.get(), QStringLiteral("color:primary")));
        QQuickItem *picker = findItem(home.get(), QStringLiteral("color:primary"));
        settleEvents();

        auto drag = [&](const char *label) {
            QList<double> times;
            for (int i = 0; i < 300; ++i) {
                const QColor c = QColor::fromHsv(i % 360, 200, 220);
                QElapsedTimer t;
                t.start();
                QMetaObject::invokeMethod(picker, "colorPicked", Q_ARG(QColor, c));
                times << t.nsecsElapsed() / 1e6;
                if (i % 10 == 0)
                    QCoreApplication::processEvents();
            }
            const Stats st = statsOf(times);
            qInfo("colour drag, 300 picks %s: median %.2f ms, p90 %.2f ms, max %.2f ms (target median < 8 ms: %s)",
                  label, st.median, st.p90, st.max, st.median < 8 ? "met" : "MISSED");
        };
        drag("with the page and a workspace screen");

        std::unique_ptr<QQuickItem> extra(makeItem(*m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Kavrin\nFlow { width: 1600; Repeater { model: 500\n"
            "Rectangle { width: 40; height: 20; color: Theme.surface; border.color: Theme.border\n"
            "Text { text: \"x\"; color: Theme.textPrimary } } } }\n")));
        QVERIFY(extra);
        settleEvents();
        drag("with 500 more themed items");
        QMetaObject::invokeMethod(themes, "_resetForm");
    }

    // The family picker opened over the system's families to the first
    // frame of its list, against a default Basic ComboBox over the same
    // families in the same run; and how many rows the open list has made.
    void familyPickerOpen()
    {
        const QStringList families = QFontDatabase::families();
        if (families.size() < 300)
            qWarning("only %lld font families on this system: the target asks for at least 300 "
                     "(scripts/install-deps installs them)", qlonglong(families.size()));
        std::unique_ptr<QQuickItem> editor(makeItem(*m_engine, m_window.get(),
            QStringLiteral("import QtQuick\nimport Vorla\nSettingsEditor { width: 852 }\n")));
        QVERIFY(editor);
        std::unique_ptr<QQuickItem> peer(makeItem(*m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport QtQuick.Controls.Basic\n"
            "ComboBox { y: 400; width: 600; model: Qt.fontFamilies() }\n")));
        QVERIFY(peer);
        QQuickItem *picker = findItem(editor.get(), QStringLiteral("_fontFamilyPicker"));
        QVERIFY(picker);
        settleEvents();

        // -1 when the list does not open or close.
        auto openOnce = [&](QQuickItem *box, int *rows) -> double {
            QObject *popup = box->property("popup").value<QObject *>();
            const double ms = frameAfter(m_window.get(), [popup] { QMetaObject::invokeMethod(popup, "open"); });
            if (!QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }))
                return -1;
            if (rows) {
                auto *list = popup->property("contentItem").value<QQuickItem *>();
                auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
                *rows = 0;
                const QList<QQuickItem *> made = content ? content->childItems() : QList<QQuickItem *>();
                for (QQuickItem *row : made)
                    *rows += row->objectName().startsWith(QLatin1String("_row")) ? 1 : 0;
            }
            QMetaObject::invokeMethod(popup, "close");
            if (!QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }))
                return -1;
            settleEvents();
            return ms;
        };
        // Rows the list holds before it was ever opened.
        int before = -1;
        {
            QObject *popup = picker->property("popup").value<QObject *>();
            auto *list = popup->property("contentItem").value<QQuickItem *>();
            auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
            before = 0;
            const QList<QQuickItem *> made = content ? content->childItems() : QList<QQuickItem *>();
            for (QQuickItem *row : made)
                before += row->objectName().startsWith(QLatin1String("_row")) ? 1 : 0;
        }
        QList<double> ours, theirs;
        int made = 0;
        for (int i = 0; i < kRuns; ++i) {
            ours << openOnce(picker, &made);
            theirs << openOnce(peer.get(), nullptr);
            QVERIFY(ours.last() >= 0 && theirs.last() >= 0);
        }
        const Stats a = statsOf(ours);
        const Stats b = statsOf(theirs);
        // 260 px of 30 px rows, plus the list's cache buffer.
        const int visible = 260 / 30 + 1;
        const int buffered = visible + 320 / 30 + 1;
        qInfo("family picker over %lld families x%d: open to first frame median %.1f ms (target < 50 ms: %s); "
              "default Basic ComboBox peer %.1f ms; ratio %.2f (target <= 2: %s); rows made %d "
              "(visible %d, with the cache buffer %d: %s), %d before the first open; first open %.1f ms, peer's %.1f ms",
              qlonglong(families.size()), kRuns, a.median, a.median < 50 ? "met" : "MISSED", b.median,
              a.median / b.median, a.median / b.median <= 2 ? "met" : "MISSED", made, visible, buffered,
              made <= buffered ? "met" : "MISSED", before, ours.first(), theirs.first());
    }

    // Each import goes into the store as it starts: the presets only.
    static void removeLast()
    {
        const QVariantList themes = ServiceSlots::themeManager->themes();
        ServiceSlots::themeManager->removeTheme(themes.constLast().toMap().value("id").toString());
    }

    // A 200 KB theme file imported, to the frame with the list drawn again;
    // first the store's call alone, with nothing listening.
    void importLargeTheme()
    {
        QTemporaryDir bareDir;
        QList<double> bare;
        for (int i = 0; i < kRuns; ++i) {
            const QString path = bareDir.filePath(QStringLiteral("bare%1.json").arg(i));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bigTheme(QByteArray("Bare ") + QByteArray::number(i)));
            f.close();
            QElapsedTimer t;
            t.start();
            const QVariantMap r = ServiceSlots::themeManager->importTheme(QUrl::fromLocalFile(path));
            bare << t.nsecsElapsed() / 1e6;
            QVERIFY(r.value("success").toBool());
            removeLast();
        }

        std::unique_ptr<QQuickItem> home = makeHome();
        QVERIFY(home);
        QQuickItem *themes = findItem(home.get(), QStringLiteral("_themeSection"));
        QVERIFY(themes);
        settleEvents();
        QTemporaryDir dir;
        QList<double> times;
        QList<double> calls;
        for (int i = 0; i < kRuns; ++i) {
            const QString path = dir.filePath(QStringLiteral("big%1.json").arg(i));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bigTheme(QByteArray("Big ") + QByteArray::number(i)));
            f.close();
            const QUrl url = QUrl::fromLocalFile(path);
            times << frameAfter(m_window.get(), [themes, url, &calls] {
                QElapsedTimer c;
                c.start();
                QMetaObject::invokeMethod(themes, "_importFrom", Q_ARG(QVariant, QVariant(url)));
                calls << c.nsecsElapsed() / 1e6;
            });
            QQuickItem *alert = findItem(themes, QStringLiteral("_themeAlert"));
            QCOMPARE(alert->property("message").toString(), QStringLiteral("Theme \"Big %1\" imported.").arg(i));
            removeLast();
            settleEvents();
        }
        const Stats st = statsOf(times);
        const Stats b = statsOf(bare);
        const Stats c = statsOf(calls);
        qInfo("200 KB theme import x%d: the store's call alone median %.1f ms; the section's import with what "
              "its signals update %.1f ms; to the redrawn list median %.1f ms, max %.1f ms (target < 50 ms: %s)",
              kRuns, b.median, c.median, st.median, st.max, st.median < 50 ? "met" : "MISSED");
    }

    // An API key saved to the keyring, from the Save click to the toast that
    // reports the outcome.
    void apiKeySave()
    {
        if (!qEnvironmentVariableIsSet("VORLA_TEST_DBUS_ADDRESS"))
            QSKIP("needs the test services' keyring (VORLA_TEST_DBUS_ADDRESS)");
        // A provider of its own, so the test services' keyring keeps no key
        // that a test of a real provider would find.
        ServiceSlots::appSettings->setAiProvider(QStringLiteral("benchprovider"));
        std::unique_ptr<QQuickItem> home = makeHome();
        QVERIFY(home);
        QQuickItem *input = findItem(home.get(), QStringLiteral("_aiKeyInput"));
        QQuickItem *ai = findItem(home.get(), QStringLiteral("_secAi"));
        QVERIFY(input && ai);
        settleEvents();
        QList<double> times;
        for (int i = 0; i < kRuns; ++i) {
            input->setProperty("value", QStringLiteral("sk-bench-%1").arg(i));
            // The toaster is made by the first toast: count insertions from
            // then on (it drops old toasts, so its row count stops growing).
            QObject *toaster = findItem(home.get(), QStringLiteral("homeToaster"));
            std::unique_ptr<QSignalSpy> inserted;
            if (toaster)
                inserted = std::make_unique<QSignalSpy>(toaster->property("_model").value<QAbstractItemModel *>(),
                                                        &QAbstractItemModel::rowsInserted);
            QElapsedTimer t;
            t.start();
            QVERIFY(QMetaObject::invokeMethod(ai, "_saveKey"));
            const bool shown = QTest::qWaitFor([&] {
                if (inserted)
                    return inserted->size() > 0;
                return findItem(home.get(), QStringLiteral("homeToaster")) != nullptr;
            }, 20000);
            QVERIFY(shown);
            times << t.nsecsElapsed() / 1e6;
            QCOMPARE(input->property("value").toString(), QString());
        }
        const Stats st = statsOf(times);
        qInfo("API key save to the keyring, click to toast x%d: median %.1f ms, max %.1f ms", kRuns, st.median, st.max);
        QProcess::execute(QStringLiteral("secret-tool"), {QStringLiteral("clear"), QStringLiteral("server"),
                                                         QStringLiteral("vorla"), QStringLiteral("user"),
                                                         QStringLiteral("ai_benchprovider")});
        ServiceSlots::appSettings->setAiProvider(QStringLiteral("anthropic"));
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useBenchHome(home.path());
    // Only the test services' private keyring, never a desktop session's.
    if (qEnvironmentVariableIsSet("VORLA_TEST_DBUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv("VORLA_TEST_DBUS_ADDRESS"));
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    BenchSettings bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_settings.moc"
#include "benchsupport.h"
