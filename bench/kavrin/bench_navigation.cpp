// Timings of the command bar, menu bar, ribbon, tool bar and table of
// contents under the offscreen platform and the software scene graph, each
// beside a peer of the same run: medians of wall time and GUI-thread CPU.
#include "quickbench.h"
#include "quickbenchmain.h"
#include "libraryfonts.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>

namespace {
// The first-frame cases pass this as their run count, while the keystroke and tab-switch loops
// take twice as many samples, 18.
constexpr int kRuns = 9;

// Judges by wall time alone; the CPU figures are printed but do not affect the verdict. A miss is
// only logged, so it does not fail the test. A ratioCap of 0 means no limit against the peer.
void report(const char *what, double ms, double cpu, const char *peer, double peerMs, double peerCpu,
            double target, double ratioCap = 0)
{
    // A peer time of zero gives ratio 0 instead of a division by zero, and that ratio passes any
    // cap.
    const double ratio = peerMs > 0 ? ms / peerMs : 0;
    const bool met = ms <= target && (ratioCap <= 0 || ratio <= ratioCap);
    // The temporary string behind qPrintable lives until the end of this full expression, so its
    // pointer stays valid for the call. Moving it into a variable first would leave that pointer
    // dangling.
    qInfo("%s: %.2f ms wall, %.2f ms cpu; %s %.2f ms wall, %.2f ms cpu; ratio %.2f (target <= %.0f ms%s) %s",
          what, ms, cpu, peer, peerMs, peerCpu, ratio, target,
          ratioCap > 0 ? qPrintable(QStringLiteral(", ratio <= %1").arg(ratioCap)) : "", met ? "met" : "MISSED");
}

// Returns a JavaScript function that is called on the spot, as text to paste after a QML property
// name. Every seventh entry has a shortcut: entry 14 gets Ctrl+4, entry 15 an empty string.
QString commands(int n)
{
    return QStringLiteral("(function() { const out = []; for (let i = 0; i < %1; ++i)"
                          " out.push({ label: 'Command number ' + i, shortcut: i % 7 ? '' : 'Ctrl+' + (i % 10) });"
                          " return out })()").arg(n);
}

// Imports Kavrin but not Qt Quick Controls, so the name MenuBar resolves to the library's type;
// the peer source does the reverse. The model holds 12 x 40 = 480 entries.
QByteArray menuBarSource()
{
    QByteArray s = "import QtQuick\nimport Kavrin\nItem { width: 900; height: 700\nMenuBar { menus: (function() {"
                   " const out = []; for (let m = 0; m < 12; ++m) { const items = [];"
                   " for (let i = 0; i < 40; ++i) items.push({ label: 'Entry ' + m + '.' + i, shortcut: 'Ctrl+' + (i % 10) });"
                   " out.push({ label: 'Menu ' + m, items: items }) } return out })() } }";
    return s;
}

QByteArray peerMenuBarSource()
{
    QByteArray s = "import QtQuick\nimport QtQuick.Controls.Basic\nItem { width: 900; height: 700\nMenuBar {\n";
    // The peer takes declared children instead of a model, so the 480 entries are written out as
    // QML text, with the same labels as in menuBarSource().
    for (int m = 0; m < 12; ++m) {
        s += "Menu { title: 'Menu " + QByteArray::number(m) + "'\n";
        for (int i = 0; i < 40; ++i)
            s += "MenuItem { text: 'Entry " + QByteArray::number(m) + "." + QByteArray::number(i) + "' }\n";
        s += "}\n";
    }
    s += "} }";
    return s;
}

// The alias lets ribbon() reach the inner object through the host. Labels are joined as strings,
// not added: t = 1, g = 2, a = 3 gives 'Act 123'.
const char *const kRibbon =
    "import QtQuick\nimport Kavrin\nItem { width: 900; height: 200; property alias ribbon: r\n"
    "Ribbon { id: r; width: 900; ribbonTabs: (function() { const tabs = [];"
    " for (let t = 0; t < 8; ++t) { const groups = []; for (let g = 0; g < 6; ++g) { const actions = [];"
    " for (let a = 0; a < 10; ++a) actions.push({ label: 'Act ' + t + g + a, large: a === 0 });"
    " groups.push({ label: 'Group ' + g, actions: actions }) } tabs.push({ label: 'Tab ' + t, groups: groups }) }"
    " return tabs })() } }";

// The alias has the same name as in kRibbon but points to the TabBar, so one routine can drive
// both. The stack follows through its currentIndex binding. The ids tab and group are needed
// because each nested delegate declares its own index, which hides the outer one.
const char *const kPeerRibbon =
    "import QtQuick\nimport QtQuick.Controls.Basic\nimport QtQuick.Layouts\n"
    "Item { width: 900; height: 200; property alias ribbon: bar\n"
    "Column { TabBar { id: bar; width: 900; Repeater { model: 8; TabButton { required property int index; text: 'Tab ' + index } } }\n"
    "StackLayout { width: 900; height: 62; currentIndex: bar.currentIndex\n"
    "Repeater { model: 8; Row { id: tab; required property int index\n"
    "Repeater { model: 6; Row { id: group; required property int index\n"
    "Repeater { model: 10; ToolButton { required property int index; text: 'Act ' + tab.index + group.index + index } } } } } } } } }";

const char *const kToolBar =
    "import QtQuick\nimport Kavrin\nToolBar { width: 900; showLabels: true; toolActions: (function() {"
    " const out = []; for (let i = 0; i < 200; ++i) out.push({ icon: '\\ue3d0', label: 'Action ' + i });"
    " return out })() }";

const char *const kPeerToolBar =
    "import QtQuick\nimport QtQuick.Controls.Basic\nToolBar { width: 900\n"
    "Row { Repeater { model: 200; ToolButton { required property int index; text: 'Action ' + index } } } }";

// Levels cycle 1, 2, 3, so heading 4 has level 2.
const char *const kToc =
    "import QtQuick\nimport Kavrin\nTableOfContents { height: 600; tocItems: (function() {"
    " const out = []; for (let i = 0; i < 5000; ++i) out.push({ id: 'h' + i, level: 1 + i % 3, title: 'Heading ' + i });"
    " return out })() }";

// Uses the same model expression as kToc. At 30 px a row, 564 px shows about 19 rows, so the view
// need not create all 5,000 delegates.
const char *const kPeerToc =
    "import QtQuick\nListView { width: 220; height: 564; model: (function() {"
    " const out = []; for (let i = 0; i < 5000; ++i) out.push({ id: 'h' + i, level: 1 + i % 3, title: 'Heading ' + i });"
    " return out })()\n delegate: Text { required property var modelData; height: 30; text: modelData.title } }";
} // namespace

class BenchNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must come before any source that imports Kavrin is loaded, so that the engine also looks
        // for modules in the compiled-in resources.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        // A failure here makes Qt Test skip all the cases, which use the window without checking
        // it.
        QVERIFY(m_window);
    }

    void cleanupTestCase() { m_window.reset(); }

    // A keystroke in the search field to the frame with the filtered rows.
    void commandBar()
    {
        // Opens the target by method name, so the bar and the palette go through identical steps,
        // then returns the median wall and CPU times.
        const auto keystrokes = [this](QQuickItem *host, const char *openFn, QObject *target) {
            QMetaObject::invokeMethod(target, openFn);
            QTest::qWait(100);
            QList<double> wall, cpu;
            for (int i = 0; i < kRuns * 2; ++i) {
                // Even passes type 7 and odd ones delete it, so the search text is never longer
                // than one character. The median thus mixes 9 filtering and 9 restoring
                // keystrokes. Of the 10,000 labels, 3,439 contain a 7.
                const Qt::Key key = i % 2 ? Qt::Key_Backspace : Qt::Key_7;
                double c = 0;
                wall << frameAfter(m_window.get(), [&] { QTest::keyPress(m_window.get(), key); }, &c);
                cpu << c;
                // The release and the remaining events are handled outside the timed span, so they
                // do not run into the next sample.
                QTest::keyRelease(m_window.get(), key);
                settleEvents();
            }
            Q_UNUSED(host);
            return std::pair<double, double>(statsOf(wall).median, statsOf(cpu).median);
        };
        std::unique_ptr<QQuickItem> bar(makeItem(m_engine, m_window.get(),
            QStringLiteral("import QtQuick\nimport Kavrin\nItem { width: 900; height: 700; property alias bar: b\n"
                           "CommandBar { id: b; commands: %1 } }").arg(commands(10000))));
        QVERIFY(bar);
        auto *cb = qvariant_cast<QObject *>(bar->property("bar"));
        const auto mine = keystrokes(bar.get(), "show", cb);
        // The bar is hidden, destroyed and its events drained before the peer is built, so that
        // the two never share the window or compete for key presses.
        QMetaObject::invokeMethod(cb, "hide");
        bar.reset();
        settleEvents();
        std::unique_ptr<QQuickItem> peer(makeItem(m_engine, m_window.get(),
            QStringLiteral("import QtQuick\nimport Kavrin\nItem { width: 900; height: 700; property alias palette: p\n"
                           "CommandPalette { id: p; model: %1 } }").arg(commands(10000))));
        QVERIFY(peer);
        auto *palette = qvariant_cast<QObject *>(peer->property("palette"));
        const auto theirs = keystrokes(peer.get(), "open", palette);
        peer.reset();
        settleEvents();
        report("CommandBar, 10,000 commands, a keystroke to the filtered frame", mine.first, mine.second,
               "CommandPalette", theirs.first, theirs.second, 5);
    }

    // Every panel is built with the bar.
    void menuBar()
    {
        const FirstFrame mine = firstFrame(m_engine, m_window.get(), menuBarSource(), kRuns);
        const FirstFrame theirs = firstFrame(m_engine, m_window.get(), peerMenuBarSource(), kRuns);
        // A negative time stands for a failed measurement and must not reach the report, where it
        // would count as met.
        QVERIFY(mine.ms >= 0 && theirs.ms >= 0);
        report("MenuBar, 12 menus x 40 entries, to the first frame", mine.ms, mine.cpuMs,
               "Basic MenuBar", theirs.ms, theirs.cpuMs, 100);
    }

    void ribbon()
    {
        // The host is destroyed when this returns, so the first ribbon is gone before its peer is
        // loaded.
        const auto switches = [this](const char *source, const char *prop) {
            std::unique_ptr<QQuickItem> host(makeItem(m_engine, m_window.get(), QString::fromLatin1(source)));
            // QVERIFY expands to a return without a value, which does not fit in this lambda, so
            // failure is passed out as -1 and checked by the caller.
            if (!host)
                return std::pair<double, double>(-1, -1);
            auto *target = qvariant_cast<QObject *>(host->property("ribbon"));
            QTest::qWait(100);
            QList<double> wall, cpu;
            for (int i = 1; i <= kRuns * 2; ++i) {
                double c = 0;
                // The index runs 1 to 7, then 0, 1 and so on, so no write repeats the previous
                // one. Setting an unchanged value would give no tab switch to time.
                wall << frameAfter(m_window.get(), [&] { target->setProperty(prop, i % 8); }, &c);
                cpu << c;
                settleEvents();
            }
            return std::pair<double, double>(statsOf(wall).median, statsOf(cpu).median);
        };
        const auto mine = switches(kRibbon, "activeRibbonTab");
        const auto theirs = switches(kPeerRibbon, "currentIndex");
        QVERIFY(mine.first >= 0 && theirs.first >= 0);
        report("Ribbon, 8 tabs x 6 groups x 10 actions, a tab switch to the rebuilt frame", mine.first, mine.second,
               "Basic TabBar over a StackLayout", theirs.first, theirs.second, 16);
    }

    void toolBar()
    {
        const FirstFrame mine = firstFrame(m_engine, m_window.get(), kToolBar, kRuns);
        const FirstFrame theirs = firstFrame(m_engine, m_window.get(), kPeerToolBar, kRuns);
        QVERIFY(mine.ms >= 0 && theirs.ms >= 0);
        // Both limits must hold here: 40 ms beside a peer of 20 ms is within 50 ms but still
        // misses, as its ratio of 2 exceeds 1.5.
        report("ToolBar, 200 labelled actions, to the first frame", mine.ms, mine.cpuMs,
               "Basic ToolBar of 200 ToolButtons", theirs.ms, theirs.cpuMs, 50, 1.5);
    }

    void tableOfContents()
    {
        const FirstFrame mine = firstFrame(m_engine, m_window.get(), kToc, kRuns);
        const FirstFrame theirs = firstFrame(m_engine, m_window.get(), kPeerToc, kRuns);
        QVERIFY(mine.ms >= 0 && theirs.ms >= 0);
        report("TableOfContents, 5,000 headings, to the first frame", mine.ms, mine.cpuMs,
               "a one-Text ListView", theirs.ms, theirs.cpuMs, 30);

        // Live rows stay bounded by the view and its cache.
        std::unique_ptr<QQuickItem> toc(makeItem(m_engine, m_window.get(), QString::fromLatin1(kToc)));
        // Builds a fresh instance, since firstFrame() hands back only timings.
        QVERIFY(toc);
        QTest::qWait(100);
        auto *list = toc->findChild<QQuickItem *>(QStringLiteral("_list"));
        QVERIFY(list);
        auto *content = qvariant_cast<QQuickItem *>(list->property("contentItem"));
        // Counts every child of the list's content item, so anything parented there besides rows
        // is included. The limit of 60 is only logged, not asserted.
        const int live = content->childItems().size();
        qInfo("TableOfContents live rows for 5,000 headings in a 564 px view: %d (%s)", live,
              live < 60 ? "met" : "MISSED");
    }

private:
    // Declared before the window, so it is destroyed after it.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchNavigation>(argc, argv);
}

#include "bench_navigation.moc"
