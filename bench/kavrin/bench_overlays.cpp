// Benchmarks of the command menu and the progress dialog under the offscreen
// platform with the software scene graph, the set-up of the library's tests.
// Each figure is the median of several runs, wall clock and the GUI thread's
// CPU time, beside a peer measured in the same run.
//
//   build/bench/kavrin/bench_kavrin_overlays               all of them
//   build/bench/kavrin/bench_kavrin_overlays commandMenu   one of them
#include "quickbench.h"
#include "quickbenchmain.h"
#include "libraryfonts.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>

namespace {
constexpr int kRuns = 9;

// `count` entries in 20 sections, as the menu takes them.
QString sections(int count)
{
    return QStringLiteral("(function () { const s = []; for (let g = 0; g < 20; ++g) s.push({ heading: 'Group ' + g, items: [] });"
                          " for (let i = 0; i < %1; ++i) s[i % 20].items.push({ label: 'Command number ' + i,"
                          " shortcut: i % 4 ? 'Ctrl+Shift+' + (i % 10) : '', icon: '\\ue270' }); return s })()").arg(count);
}

// The same entries as one flat list, as the palette takes them.
QString commands(int count)
{
    return QStringLiteral("(function () { const a = []; for (let i = 0; i < %1; ++i) a.push({ id: 'c' + i,"
                          " label: 'Command number ' + i, group: 'Group ' + (i % 20),"
                          " shortcut: i % 4 ? 'Ctrl+Shift+' + (i % 10) : '', icon: '\\ue270' }); return a })()").arg(count);
}

struct Figure
{
    double ms = 0;
    double cpuMs = 0;
};
} // namespace

class BenchOverlays : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    QQuickItem *make(const QString &source) { return makeItem(m_engine, m_window.get(), source); }

    // "7" and Backspace in turn, each from the key press to the frame that
    // shows the rebuilt list; the release and a settle follow unmeasured.
    Figure keystrokes()
    {
        QList<double> wall;
        QList<double> cpu;
        for (int i = 0; i < kRuns * 2; ++i) {
            const Qt::Key key = i % 2 ? Qt::Key_Backspace : Qt::Key_7;
            double c = 0;
            wall << frameAfter(m_window.get(), [&] { QTest::keyPress(m_window.get(), key); }, &c);
            cpu << c;
            QTest::keyRelease(m_window.get(), key);
            settleEvents();
        }
        return { statsOf(wall).median, statsOf(cpu).median };
    }

    Figure menuKeystroke(int count)
    {
        std::unique_ptr<QQuickItem> host(make(QStringLiteral("import QtQuick\nimport Kavrin\nItem { width: 900; height: 700\n"
                                                             "CommandMenu { objectName: 'menu'; sections: %1 } }").arg(sections(count))));
        if (!host)
            return { -1, -1 };
        auto *menu = host->findChild<QQuickItem *>(QStringLiteral("menu"));
        menu->setProperty("isOpen", true);
        QTest::qWaitFor([&] { return menu->isVisible(); });
        settleEvents();
        return keystrokes();
    }

    Figure paletteKeystroke(int count)
    {
        std::unique_ptr<QQuickItem> host(make(QStringLiteral("import QtQuick\nimport Kavrin\nItem { width: 900; height: 700\n"
                                                             "CommandPalette { objectName: 'palette'; model: %1 } }").arg(commands(count))));
        if (!host)
            return { -1, -1 };
        auto *palette = host->findChild<QQuickItem *>(QStringLiteral("palette"));
        QMetaObject::invokeMethod(palette, "open");
        QTest::qWaitFor([&] { return palette->isVisible(); });
        settleEvents();
        return keystrokes();
    }

    // show() to the first frame that shows the pop-up, then closed again
    // outside the measured time.
    Figure showToFrame(const QString &source, const char *openCall, const char *closeCall)
    {
        std::unique_ptr<QQuickItem> host(make(source));
        if (!host)
            return { -1, -1 };
        auto *dialog = host->findChild<QObject *>(QStringLiteral("dialog"));
        QList<double> wall;
        QList<double> cpu;
        for (int i = 0; i < kRuns; ++i) {
            double c = 0;
            wall << frameAfter(m_window.get(), [&] { QMetaObject::invokeMethod(dialog, openCall); }, &c);
            cpu << c;
            QMetaObject::invokeMethod(dialog, closeCall);
            QTest::qWaitFor([&] { return !dialog->property("visible").toBool() && !dialog->property("open").toBool(); }, 2000);
            QTest::qWait(0);
            settleEvents();
        }
        return { statsOf(wall).median, statsOf(cpu).median };
    }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
    }

    void cleanupTestCase() { m_window.reset(); }

    // One keystroke in a menu of 2,000 entries in 20 sections to the frame
    // with the rebuilt list, beside the palette over the same entries; the
    // 1,000-entry figure shows how the cost grows with the list.
    void commandMenu()
    {
        const Figure big = menuKeystroke(2000);
        const Figure half = menuKeystroke(1000);
        const Figure peer = paletteKeystroke(2000);
        QVERIFY(big.ms > 0 && half.ms > 0 && peer.ms > 0);
        qInfo("CommandMenu, 2,000 entries in 20 sections, one keystroke to the frame: %.2f ms, GUI thread CPU %.2f ms "
              "(target below 30 ms): %s", big.ms, big.cpuMs, big.ms < 30 ? "met" : "MISSED");
        qInfo("CommandMenu, 1,000 entries: %.2f ms, CPU %.2f ms; ratio to 2,000 %.2f by wall clock, %.2f by CPU "
              "(the filter grows with the list, the rows in sight do not)", half.ms, half.cpuMs, half.ms / big.ms, half.cpuMs / big.cpuMs);
        qInfo("CommandPalette, the same 2,000 entries: %.2f ms, CPU %.2f ms; menu / palette %.2f by wall clock, %.2f by CPU",
              peer.ms, peer.cpuMs, big.ms / peer.ms, big.cpuMs / peer.cpuMs);
    }

    // show() to the first frame, beside a bare Basic Popup holding a Basic
    // ProgressBar.
    void progressDialog()
    {
        const Figure dialog = showToFrame(QStringLiteral("import QtQuick\nimport Kavrin\nItem { width: 900; height: 700\n"
                                                         "ProgressDialog { objectName: 'dialog'; progress: 0.4; message: 'Copying rows'; cancelable: true } }"),
                                          "show", "close");
        const Figure peer = showToFrame(QStringLiteral("import QtQuick\nimport QtQuick.Controls.Basic\nItem { width: 900; height: 700\n"
                                                       "Popup { objectName: 'dialog'; property bool open: visible; parent: Overlay.overlay;"
                                                       " anchors.centerIn: Overlay.overlay; modal: true; width: 340;"
                                                       " ProgressBar { width: 300; value: 0.4 } } }"),
                                        "open", "close");
        QVERIFY(dialog.ms > 0 && peer.ms > 0);
        const double ratio = dialog.ms / peer.ms;
        qInfo("ProgressDialog show() to the first frame: %.2f ms, GUI thread CPU %.2f ms (target below 20 ms): %s",
              dialog.ms, dialog.cpuMs, dialog.ms < 20 ? "met" : "MISSED");
        qInfo("Basic Popup with a Basic ProgressBar: %.2f ms, CPU %.2f ms; ratio %.2f by wall clock, %.2f by CPU "
              "(target at most 2): %s", peer.ms, peer.cpuMs, ratio, dialog.cpuMs / peer.cpuMs, ratio <= 2 ? "met" : "MISSED");
    }
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchOverlays>(argc, argv);
}

#include "bench_overlays.moc"
