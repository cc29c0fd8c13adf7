// Component library benchmarks under the offscreen platform with the software
// scene graph, the set-up of the library's tests. Each figure is the median of
// several runs, measured from the call to the first frame where a frame is
// part of the task; Qt Quick Controls Basic buttons run beside the library's.
// The button figures also give the GUI thread's CPU time, which a loaded,
// shared machine disturbs less than the wall clock.
//
//   build/bench/kavrin/bench_kavrin_components            all of them
//   build/bench/kavrin/bench_kavrin_components buttons    one of them
#include "quickbench.h"
#include "quickbenchmain.h"
#include "libraryfonts.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>

namespace {
constexpr int kRuns = 7;

qreal median(const QList<qreal> &values)
{
    return statsOf(values).median;
}

// A 16 x 16 PNG as a data URL, for the peer's image icon.
QString pngIcon()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(0x40, 0x80, 0xc0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// A script expression for an array of menu entries with icons, shortcuts and
// check marks.
QString entries(int count)
{
    return QStringLiteral("(function () { const a = []; for (let i = 0; i < %1; ++i) "
                          "a.push({ label: 'Entry number ' + i, icon: '\\ue270', shortcut: 'Ctrl+Shift+' + (i % 10), "
                          "checked: i % 3 === 0 }); return a })()").arg(count);
}
} // namespace

class BenchKavrin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nWindow { width: 1000; height: 800; visible: true }",
                          QUrl(QStringLiteral("file:///bench-window.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase() { m_window.reset(); }

    void init() { m_lastCpu = -1; }

    void buttons()
    {
        const qreal ms = createAndShow("import QtQuick\nimport Kavrin\nFlow { width: 1000\n"
                                       "Repeater { model: 1000; Button { text: 'Save'; iconName: Icons.floppyDisk } } }");
        m_kavrinButtons = ms;
        m_kavrinButtonsCpu = m_lastCpu;
        report(ms, "1,000 Kavrin Buttons with icon and label, to the first frame", 250);
    }

    // The peers: Basic buttons with a label only, and with an image icon and
    // a label (a 16 px PNG), the closer match of the two.
    void peerButtons_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("label") << QStringLiteral("Button { text: 'Save' }");
        QTest::newRow("icon and label") << QStringLiteral("Button { text: 'Save'; icon.source: '%1' }").arg(pngIcon());
    }

    void peerButtons()
    {
        QFETCH(QString, source);
        const qreal ms = createAndShow(QStringLiteral("import QtQuick\nimport QtQuick.Controls.Basic\nFlow { width: 1000\n"
                                                      "Repeater { model: 1000; %1 } }").arg(source).toUtf8().constData());
        QVERIFY(ms > 0);
        qInfo("1,000 Qt Quick Controls Basic Buttons (%s), to the first frame: %.1f ms (GUI thread CPU %.1f ms)",
              QTest::currentDataTag(), ms, m_lastCpu);
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
        if (m_kavrinButtons > 0) {
            qInfo("Kavrin / Basic: %.2f by wall clock, %.2f by CPU time (target at most 2)",
                  m_kavrinButtons / ms, m_kavrinButtonsCpu / m_lastCpu);
            QVERIFY2(m_kavrinButtons / ms <= 2.0, qPrintable(QString::number(m_kavrinButtons / ms)));
        }
    }

    // Once with texts the menu has not measured before (its cache emptied
    // before each call), once re-measuring texts it has (a host binding that
    // rebuilds its array with new check marks): each text is shaped once per
    // font family.
    void menuRemeasure_data()
    {
        QTest::addColumn<bool>("cold");
        QTest::newRow("new texts") << true;
        QTest::newRow("texts measured before") << false;
    }

    void menuRemeasure()
    {
        QFETCH(bool, cold);
        std::unique_ptr<QQuickItem> menu(make(QStringLiteral("import QtQuick\nimport Kavrin\nMenu { }")));
        QVERIFY(menu);
        menu->setProperty("model", QVariant::fromValue(m_engine.evaluate(entries(500))));
        QList<qreal> times;
        for (int i = 0; i < kRuns * 3; ++i) {
            if (cold) {
                menu->setProperty("_widths", QVariant::fromValue(m_engine.newObject()));
                menu->setProperty("_widthCount", 0);
            }
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(menu.get(), "_remeasure");
            times << t.nsecsElapsed() / 1e6;
        }
        report(median(times), cold ? "Menu _remeasure() over 500 new entries with icons, shortcuts and checks"
                                   : "Menu _remeasure() over 500 entries measured before", 10);
    }

    void menuOpen()
    {
        std::unique_ptr<QQuickItem> host(make(QStringLiteral("import QtQuick\nimport Kavrin\nItem { width: 100; height: 30\n"
                                                             "property alias menu: menu\nMenu { id: menu; model: %1 } }").arg(entries(500))));
        QVERIFY(host);
        auto *menu = qvariant_cast<QObject *>(host->property("menu"));
        auto *popup = qvariant_cast<QObject *>(menu->property("_popup"));
        QList<qreal> times;
        for (int i = 0; i < kRuns; ++i) {
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(menu, "open");
            QVERIFY(frame.wait(2000));
            times << t.nsecsElapsed() / 1e6;
            QMetaObject::invokeMethod(menu, "close");
            QTRY_VERIFY(!popup->property("visible").toBool());
        }
        report(median(times), "Menu open() of 500 entries, to the first frame", 50);
    }

    void dropdownOpen()
    {
        std::unique_ptr<QQuickItem> dropdown(make(QStringLiteral(
            "import QtQuick\nimport Kavrin\nDropdown { model: (function () { const a = []; "
            "for (let i = 0; i < 1000; ++i) a.push({ value: i, label: 'Option ' + i }); return a })() }")));
        QVERIFY(dropdown);
        QList<qreal> times;
        for (int i = 0; i < kRuns; ++i) {
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(dropdown.get(), "open");
            QVERIFY(frame.wait(2000));
            times << t.nsecsElapsed() / 1e6;
            QMetaObject::invokeMethod(dropdown.get(), "close");
            QTRY_VERIFY(!dropdown->property("_open").toBool());
        }
        report(median(times), "Dropdown opening 1,000 options, to the first frame", 50);
    }

    void toasterShow()
    {
        std::unique_ptr<QQuickItem> toaster(make(QStringLiteral("import QtQuick\nimport Kavrin\nToaster { maxVisible: 5 }")));
        QVERIFY(toaster);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 100; ++i) {
            QMetaObject::invokeMethod(toaster.get(), "show", Q_ARG(QVariant, QVariant(QStringLiteral("Toast %1").arg(i))),
                                      Q_ARG(QVariant, QVariant(i % 4)), Q_ARG(QVariant, QVariant(60000)),
                                      Q_ARG(QVariant, QVariant()));
        }
        const qreal average = t.nsecsElapsed() / 1e6 / 100;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int alive = countNamed(toaster.get(), QStringLiteral("_toast"));
        qInfo("toast items alive after 100 show() calls: %d", alive);
        QCOMPARE(alive, 5);
        report(average, "Toaster show() with maxVisible 5, average of 100 calls", 2);
    }

private:
    static int countNamed(QQuickItem *item, const QString &name)
    {
        int count = item->objectName() == name ? 1 : 0;
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            count += countNamed(child, name);
        return count;
    }

    QQuickItem *make(const QString &source) { return makeItem(m_engine, m_window.get(), source); }

    qreal createAndShow(const char *source)
    {
        const FirstFrame f = firstFrame(m_engine, m_window.get(), source, kRuns);
        m_lastCpu = f.cpuMs;
        return f.ms;
    }

    void report(qreal ms, const char *what, qreal target)
    {
        qInfo("%s: %.2f ms (target %s %.0f ms)", what, ms, target < 20 ? "below" : "at most", target);
        if (m_lastCpu >= 0)
            qInfo("    GUI thread CPU time: %.2f ms", m_lastCpu);
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
        QVERIFY2(ms >= 0 && ms <= target, qPrintable(QString::number(ms)));
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    qreal m_kavrinButtons = -1;
    qreal m_kavrinButtonsCpu = -1;
    qreal m_lastCpu = -1;
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchKavrin>(argc, argv);
}

#include "bench_components.moc"
