// The lists, trees and timelines under the offscreen platform with the
// software scene graph, each beside a bare Qt Quick peer measured in the same
// run. Every figure runs from the change (a call of the harness's act()) to
// the first frame after it; the GUI thread's CPU time is given beside the
// wall time. Each harness builds its data once, outside the measured time,
// and undoes the change in reset().
//
//   build/bench/kavrin/bench_kavrin_lists                   all of them
//   build/bench/kavrin/bench_kavrin_lists tree              one of them
#include "benchsupport.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "quickbenchmain.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>

namespace {

// For a measurement of many steps, `rounds` holds the means of five equal
// rounds of them (wall time), so that one slow round moves the median little.
struct Figures
{
    Stats wall;
    Stats cpu;
    Stats rounds;
};

// Nested nodes for Tree: 5 top-level, then 10, 10 and 9 below (5,055 nodes,
// depth 4), and the same tree flattened fully open for the peer.
const char *treeData =
    "function nodes() { const out = []; for (let a = 0; a < 5; ++a) { const ca = [];"
    " for (let b = 0; b < 10; ++b) { const cb = []; for (let c = 0; c < 10; ++c) { const cc = [];"
    " for (let d = 0; d < 9; ++d) cc.push({ label: 'leaf ' + d, icon: '\\ue230' });"
    " cb.push({ label: 'c' + c, icon: '\\ue24a', children: cc }) } ca.push({ label: 'b' + b, children: cb }) }"
    " out.push({ label: 'a' + a, children: ca }) } return out }\n"
    "function flat(ns, depth, out) { for (let i = 0; i < ns.length; ++i) { out.push({ label: ns[i].label, depth: depth });"
    " if (ns[i].children) flat(ns[i].children, depth + 1, out) } return out }\n";

// 2,000 visible file rows: a closed folder to click, then an open folder of
// 1,998 files.
const char *fileData =
    "function files() { const kids = []; for (let i = 0; i < 1998; ++i) kids.push({ name: 'file' + i + '.qml' });"
    " return [ { name: 'closed', isDir: true, children: [] }, { name: 'open', isDir: true, _expanded: true, children: kids } ] }\n"
    "function flatFiles() { const out = [ { name: 'closed' }, { name: 'open' } ];"
    " for (let i = 0; i < 1998; ++i) out.push({ name: 'file' + i + '.qml' }); return out }\n";

// Reads its row by position from the harness's `shown`: a peer handed the
// array itself as its model would first have it copied into a list model.
// The item named `name` inside `item`, depth first (by index: a list
// property is no script iterable in this Qt, and for-of throws on it).
const char *findPart =
    " function part(item, name) { if (item.objectName === name) return item;"
    " for (let i = 0; i < item.children.length; ++i) { const f = part(item.children[i], name); if (f) return f }"
    " return null }\n";

const char *peerRow =
    "Item { required property int index; readonly property var modelData: h.shown[index]; width: 800; height: 32\n"
    " Rectangle { anchors.fill: parent; color: 'transparent' }\n"
    " Text { x: 8 + (modelData.depth || 0) * 20; anchors.verticalCenter: parent.verticalCenter;"
    " text: modelData.label || modelData.name || ''; textFormat: Text.PlainText } }";
} // namespace

class BenchLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
    }

    void cleanupTestCase() { m_window.reset(); }

    // expandAll() on 5,055 nodes laid out at implicit height, against a
    // ListView as tall as all rows reading the same rows, pre-flattened, by
    // position.
    void tree()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property var nodesData: nodes()\n"
            " Tree { id: t; width: 800; height: implicitHeight; model: nodesData }\n"
            " function act() { t.expandAll() } function reset() { t.collapseAll() } }").arg(QLatin1String(treeData));
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { id: h; %1 property var rows: flat(nodes(), 0, []); property var shown: []\n"
            " ListView { id: v; width: 800; height: count * 32; interactive: false; model: 0\n delegate: %2 }\n"
            " function act() { shown = rows; v.model = shown.length } function reset() { v.model = 0; shown = [] } }")
                                 .arg(QLatin1String(treeData), QLatin1String(peerRow));
        report("Tree, expandAll on 5,055 nodes (depth 4) to the frame", ours, peer, 5, 300, 1.5);
    }

    // A folder click with 2,000 visible rows (every row recreated), against
    // a ListView given a copy of the same flat rows, read by position, and
    // every row made anew.
    void fileTree()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1\n"
            " FileTree { id: t; width: 800; height: implicitHeight; Component.onCompleted: treeFiles = files() }\n"
            " function act() { t._activate(t.flatTree[0]) } function reset() { } }").arg(QLatin1String(fileData));
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { id: h; %1 property var shown: flatFiles()\n"
            " ListView { id: v; width: 800; height: count * 28; interactive: false; model: shown.length\n delegate: %2 }\n"
            " function act() { shown = shown.slice(); v.model = 0; v.model = shown.length } function reset() { } }")
                                 .arg(QLatin1String(fileData), QLatin1String(peerRow));
        report("FileTree, a folder click with 2,000 visible rows to the frame", ours, peer, 7, 150, 0);
    }

    // One move of a drag across 100 of 500 rows, as a drop band entry makes
    // it (the list model moves one entry, the whole list is copied for the
    // emission), against a bare ListModel.move under a ListView.
    void sortable()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { property int k: 0\n"
            " Sortable { id: s; width: 800; height: implicitHeight; onReordered: list => last = list; property var last\n"
            "  Component.onCompleted: { const a = []; for (let i = 0; i < 500; ++i) a.push(i % 2 ? 'row ' + i"
            " : { label: 'row ' + i, description: 'd' }); items = a } }\n"
            " function act() { s._moveRow(k, k + 1); k += 1 } function reset() { } }");
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { property int k: 0\n ListModel { id: lm; Component.onCompleted: { for (let i = 0; i < 500; ++i)"
            " append({ label: 'row ' + i }) } }\n"
            " ListView { width: 800; height: 500 * 48; interactive: false; model: lm\n"
            "  delegate: Rectangle { required property string label; width: 800; height: 48; border.width: 1\n"
            "   Text { x: 48; anchors.verticalCenter: parent.verticalCenter; text: parent.label; textFormat: Text.PlainText } } }\n"
            " function act() { lm.move(k, k + 1, 1); k += 1 } function reset() { } }");
        report("Sortable, one move of a drag across 100 of 500 rows (mixed items) to the frame", ours, peer, 100, 8, 0);
    }

    // One drop in a list of 500 rows (every row recreated), against a Column
    // and Repeater given the reordered array.
    void dragDropList()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem {\n"
            " DragDropList { id: l; width: 800; Component.onCompleted: { const a = []; for (let i = 0; i < 500; ++i)"
            " a.push({ label: 'row ' + i }); listItems = a } }\n"
            " function act() { l._press(0); l._move(0, 250 * 47); l._release() } function reset() { } }");
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { property var rows: []\n"
            " Component.onCompleted: { const a = []; for (let i = 0; i < 500; ++i) a.push({ label: 'row ' + i }); rows = a }\n"
            " Column { width: 800; spacing: 3\n Repeater { model: rows\n"
            "  delegate: Rectangle { required property var modelData; width: 800; height: 44; radius: 8; border.width: 1\n"
            "   Text { x: 48; anchors.verticalCenter: parent.verticalCenter; text: modelData.label; textFormat: Text.PlainText } } } }\n"
            " function act() { const c = rows.slice(); const m = c.splice(0, 1)[0]; c.splice(250, 0, m); rows = c }"
            " function reset() { } }");
        report("DragDropList, one drop in 500 rows to the frame", ours, peer, 7, 100, 0);
    }

    void firstFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::newRow("DataTimeline")
            << QStringLiteral("DataTimeline")
            << QStringLiteral("DataTimeline { id: t; width: 800; height: 120 }\n"
                              " function act() { t.timelineEvents = rows } function reset() { t.timelineEvents = [] }\n"
                              " property var rows: { const a = []; for (let i = 0; i < 1000; ++i) a.push({ label: 'Event ' + i,"
                              " date: '2024-01-01', description: 'd' + i, color: i % 2 ? '#59A14F' : '' }); return a }");
        QTest::newRow("Timeline")
            << QStringLiteral("Timeline")
            << QStringLiteral("Timeline { id: t; width: 800 }\n"
                              " function act() { t.model = rows } function reset() { t.model = [] }\n"
                              " property var rows: { const a = []; for (let i = 0; i < 1000; ++i) a.push({ title: 'Event ' + i,"
                              " time: i + ' min ago', description: 'd' + i, color: 'success' }); return a }");
        QTest::newRow("DataList")
            << QStringLiteral("DataList")
            << QStringLiteral("DataList { id: t; width: 800 }\n"
                              " function act() { t.model = rows } function reset() { t.model = [] }\n"
                              " property var rows: { const a = []; for (let i = 0; i < 1000; ++i) a.push({ label: 'Key ' + i,"
                              " value: 'value ' + i, badge: i % 3 === 0 }); return a }");
    }

    // 1,000 items assigned to the first frame, against a Repeater of plain
    // Rectangle + Text rows given the same count, each reading its text by
    // position.
    void firstFrames()
    {
        QFETCH(QString, name);
        QFETCH(QString, source);
        const QString ours = QStringLiteral("import QtQuick\nimport Kavrin\nItem {\n%1 }").arg(source);
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { id: h; property var rows: { const a = []; for (let i = 0; i < 1000; ++i) a.push('Item ' + i); return a }\n"
            " Column { Repeater { id: r; model: 0\n"
            "  delegate: Rectangle { required property int index; width: 800; height: 40; border.width: 1\n"
            "   Text { x: 16; anchors.verticalCenter: parent.verticalCenter; text: h.rows[parent.index]; textFormat: Text.PlainText } } } }\n"
            " function act() { r.model = rows.length } function reset() { r.model = 0 } }");
        report(qPrintable(name + QStringLiteral(", 1,000 items assigned to the first frame")), ours, peer, 5, 200, 0);
    }

    // Views that leave scrolling to their host (or scroll themselves), each
    // against a ListView 600 px tall whose model is the number of rows and
    // whose delegate reads its row by position from an array of the same
    // rows (the array the view is given when it is flat; the same rows
    // flattened beforehand when it is nested), its text what the view's row
    // shows: the assignment to the first frame, then one page of scrolling.
    // The peer is never handed the array itself as its model: Qt would copy
    // it into a list model first, and that copy would be the peer's time.
    // Flat: 100,000 rows. Nested: a Tree of 10,000 open nodes (10 at the top,
    // 9, 10 and 10 below, and two leaves under each of the last; 28,000 rows)
    // and a JsonViewer over 20,000 objects, each with a nested array and
    // object (240,002 rows).
    void largeViews_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("assign");
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QString>("scroller");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("rowHeight");
        const QString host = QStringLiteral("Flickable { id: host; width: 800; height: 600; contentHeight: v.height\n %1 }");
        const QString tree = host.arg(QStringLiteral("Tree { id: v; width: 800; height: implicitHeight }"));
        const QString json = host.arg(QStringLiteral("JsonViewer { id: v; width: 800; height: implicitHeight }"));
        const QString nodes = QStringLiteral(
            " property var nodes: { const a = []; for (let i = 0; i < 100000; ++i) a.push({ label: 'node ' + i, id: i }); return a }\n");
        const QString numbers = QStringLiteral(
            " property var numbers: { const a = []; for (let i = 0; i < 99998; ++i) a.push(i); return a }\n"
            " property var numberRows: { const a = ['[']; for (let i = 0; i < 99998; ++i) a.push({ t: String(i), d: 1 });"
            " a.push(']'); return a }\n");
        const QString records = QStringLiteral(
            " property var records: { const a = []; for (let i = 0; i < 100000; ++i) a.push({ a: i, b: 'b' + i, c: i % 7 }); return a }\n");
        // Ids throughout, as a host's tree has them; opened once before the
        // measurement (the open set is kept across model assignments).
        const QString deep = QStringLiteral(
            " property var deep: { let k = 0; const fan = [10, 9, 10, 10, 2];"
            " const make = d => { const a = []; for (let i = 0; i < fan[d]; ++i) { const n = { label: 'node ' + k, id: 'n' + k }; ++k;"
            " if (d < 4) n.children = make(d + 1); a.push(n) } return a }; return make(0) }\n"
            " property var deepRows: { const out = []; const walk = (ns, d) => { for (const n of ns) { out.push({ label: n.label, depth: d });"
            " if (n.children) walk(n.children, d + 1) } }; walk(deep, 0); return out }\n");
        const QString objects = QStringLiteral(
            " property var objects: { const a = []; for (let i = 0; i < 20000; ++i) a.push({ id: i, name: 'item ' + i,"
            " tags: ['t' + i % 7, 'u'], meta: { rank: i % 100, ok: i % 2 === 0 } }); return a }\n"
            " property var objectRows: { const out = [{ t: '[', d: 0 }]; for (const o of objects) {"
            " out.push({ t: '{', d: 1 }, { t: '\"id\": ' + o.id, d: 2 }, { t: '\"name\": \"' + o.name + '\"', d: 2 },"
            " { t: '\"tags\": [', d: 2 }, { t: '\"' + o.tags[0] + '\"', d: 3 }, { t: '\"u\"', d: 3 }, { t: ']', d: 2 },"
            " { t: '\"meta\": {', d: 2 }, { t: '\"rank\": ' + o.meta.rank, d: 3 }, { t: '\"ok\": ' + o.meta.ok, d: 3 },"
            " { t: '}', d: 2 }, { t: '}', d: 1 }) } out.push({ t: ']', d: 0 }); return out }\n");
        const QString label = QStringLiteral("modelData.label");
        const QString line = QStringLiteral("modelData.t || modelData");
        QTest::newRow("Tree") << QStringLiteral("Tree, 100,000 rows") << tree << QStringLiteral("v.model = nodes")
                              << QStringLiteral("v.model = []") << QStringLiteral("host") << QStringLiteral("nodes")
                              << label << nodes << 32;
        QTest::newRow("JsonViewer") << QStringLiteral("JsonViewer, 100,000 rows") << json
                                    << QStringLiteral("v.value = numbers") << QStringLiteral("v.value = null")
                                    << QStringLiteral("host") << QStringLiteral("numberRows") << line << numbers << 22;
        QTest::newRow("DataGrid") << QStringLiteral("DataGrid, 100,000 rows")
                                  << QStringLiteral("DataGrid { id: v; width: 800; height: 640;"
                                                    " columns: [{ key: 'a' }, { key: 'b' }, { key: 'c' }] }")
                                  << QStringLiteral("v.rows = records") << QStringLiteral("v.rows = []")
                                  << QStringLiteral("h.part(v, '_scroll').contentItem")
                                  << QStringLiteral("records")
                                  << QStringLiteral("modelData.a + ' ' + modelData.b + ' ' + modelData.c") << records << 44;
        QTest::newRow("Tree nested")
            << QStringLiteral("Tree, 10,000 open nodes (28,000 rows, depth 5)")
            << host.arg(QStringLiteral("Tree { id: v; width: 800; height: implicitHeight\n"
                                       "  Component.onCompleted: { model = h.deep; expandAll(); model = [] } }"))
            << QStringLiteral("v.model = deep") << QStringLiteral("v.model = []") << QStringLiteral("host")
            << QStringLiteral("deepRows") << label << deep << 32;
        QTest::newRow("JsonViewer nested")
            << QStringLiteral("JsonViewer, 20,000 nested objects (240,002 rows)") << json
            << QStringLiteral("v.value = objects") << QStringLiteral("v.value = null") << QStringLiteral("host")
            << QStringLiteral("objectRows") << line << objects << 22;
    }

    void largeViews()
    {
        QFETCH(QString, name);
        QFETCH(QString, view);
        QFETCH(QString, assign);
        QFETCH(QString, clear);
        QFETCH(QString, scroller);
        QFETCH(QString, rows);
        QFETCH(QString, text);
        QFETCH(QString, data);
        QFETCH(int, rowHeight);
        // Rows as tall as the view's; the row's depth indents it as the
        // views indent theirs. A row still alive when reset() empties the
        // array reads an empty row rather than failing on undefined.
        const QString peerList = QStringLiteral(
            " property var shown: []\n"
            " ListView { id: p; width: 800; height: 600; model: 0\n"
            "  delegate: Text { required property int index; readonly property var modelData: h.shown[index] || ({});"
            " x: (modelData.depth || modelData.d || 0) * 16; width: 800; height: %2; text: %1; textFormat: Text.PlainText } }\n")
                                     .arg(text)
                                     .arg(rowHeight);
        const QString ours = QStringLiteral("import QtQuick\nimport Kavrin\nItem { id: h\n%1\n%2\n function act() { %3 }"
                                            " function reset() { %4 } }")
                                 .arg(data, view, assign, clear);
        const QString peer = QStringLiteral("import QtQuick\nItem { id: h\n%1\n%2 function act() { shown = %3; p.model = shown.length }"
                                            " function reset() { p.model = 0; shown = [] } }")
                                 .arg(data, peerList, rows);
        report(qPrintable(name + QStringLiteral(", assigned to the first frame")), ours, peer, 5, 300, 2.0);

        // One page a step, down from the top and round again from there.
        const QString oursScroll = QStringLiteral("import QtQuick\nimport Kavrin\nItem { id: h\n%1\n%2\n%5"
                                                  " Component.onCompleted: { %3 }\n"
                                                  " function act() { const f = %4; f.contentY = (f.contentY + 600) % 500000 }"
                                                  " function reset() { } }")
                                       .arg(data, view, assign, scroller, QLatin1String(findPart));
        const QString peerScroll = QStringLiteral("import QtQuick\nItem { id: h\n%1\n%2 Component.onCompleted: { shown = %3;"
                                                  " p.model = shown.length }\n"
                                                  " function act() { p.contentY = (p.contentY + 600) % 500000 }"
                                                  " function reset() { } }")
                                       .arg(data, peerList, rows);
        report(qPrintable(name + QStringLiteral(", one page of scrolling to the frame")), oursScroll, peerScroll, 100,
               16, 1.5);
    }

    // Opening one node in the middle of 100,000 top-level nodes, with the
    // tree shown whole in a host scrolled to it: the first opening after the
    // model is assigned (which finds the top-level ids once), and a later
    // one. The peer is a ListView over a ListModel of the same rows that
    // takes the node's three children in.
    void treeOpenOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reset");
        QTest::newRow("first") << QStringLiteral("the first opening after the model is assigned")
                               << QStringLiteral("t.setExpanded(50000, false); t.model = nodes.slice()");
        QTest::newRow("later") << QStringLiteral("a later opening") << QStringLiteral("t.setExpanded(50000, false)");
    }

    void treeOpenOne()
    {
        QFETCH(QString, name);
        QFETCH(QString, reset);
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem {\n"
            " property var nodes: { const a = []; for (let i = 0; i < 100000; ++i) a.push({ label: 'node ' + i, id: i,"
            " children: [{ label: 'a' }, { label: 'b' }, { label: 'c' }] }); return a }\n"
            " Flickable { id: host; width: 800; height: 600; contentHeight: t.height\n"
            "  Tree { id: t; width: 800; height: implicitHeight } }\n"
            " Component.onCompleted: { t.model = nodes; host.contentY = 50000 * 32 - 200 }\n"
            " function act() { t.setExpanded(50000, true) } function reset() { %1 } }").arg(reset);
        const QString peer = QStringLiteral(
            "import QtQuick\nItem {\n"
            " ListModel { id: lm; Component.onCompleted: { const a = []; for (let i = 0; i < 100000; ++i)"
            " a.push({ label: 'node ' + i }); append(a); v.positionViewAtIndex(50000, ListView.Center) } }\n"
            " ListView { id: v; width: 800; height: 600; model: lm\n"
            "  delegate: Text { required property string label; width: 800; height: 32; text: label;"
            " textFormat: Text.PlainText } }\n"
            " function act() { lm.insert(50001, [{ label: 'a' }, { label: 'b' }, { label: 'c' }]) }"
            " function reset() { lm.remove(50001, 3) } }");
        report(qPrintable(QStringLiteral("Tree of 100,000 top-level nodes, one node opened to the frame, ") + name),
               ours, peer, 5, 100, 0);
    }

private:
    Figures measure(const QString &source, int runs)
    {
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
        if (!item)
            return {};
        settle();
        QList<double> wall, cpu;
        for (int i = 0; i < runs; ++i) {
            double c = 0;
            wall << frameAfter(m_window.get(), [&] {
                QMetaObject::invokeMethod(item.get(), "act");
                m_window->update();
            }, &c);
            cpu << c;
            QMetaObject::invokeMethod(item.get(), "reset");
            settle();
        }
        item.reset();
        settleEvents();
        QList<double> means;
        const qsizetype round = wall.size() / 5;
        for (qsizetype r = 0; round > 0 && r < 5; ++r) {
            double sum = 0;
            for (qsizetype i = r * round; i < (r + 1) * round; ++i)
                sum += wall.at(i);
            means << sum / round;
        }
        return { statsOf(wall), statsOf(cpu), statsOf(means) };
    }

    // Prints the medians (the mean for the per-move figure) beside the peer;
    // a ratio target of 0 means there is none.
    void report(const char *what, const QString &ours, const QString &peer, int runs, double targetMs, double ratioTarget)
    {
        const Figures p = measure(peer, runs);
        const Figures o = measure(ours, runs);
        QVERIFY(o.wall.median > 0 && p.wall.median > 0);
        const bool perMove = runs >= 100;
        const double ourMs = perMove ? o.rounds.median : o.wall.median;
        const double peerMs = perMove ? p.rounds.median : p.wall.median;
        const double ratio = ourMs / peerMs;
        const bool met = ourMs <= targetMs && (ratioTarget <= 0 || ratio <= ratioTarget);
        if (ratioTarget > 0)
            qInfo("%s: %s %.2f ms (target <= %.0f ms); peer %.2f ms; ratio %.2f (target <= %.1f): %s", what,
                  perMove ? "median of five rounds' means" : "median", ourMs,
                  targetMs, peerMs, ratio, ratioTarget, metOrMissed(met));
        else
            qInfo("%s: %s %.2f ms (target <= %.0f ms); peer %.2f ms; ratio %.2f: %s", what,
                  perMove ? "median of five rounds' means" : "median", ourMs, targetMs, peerMs, ratio, metOrMissed(met));
        qInfo("    GUI thread CPU: ours %.1f ms; peer %.1f ms; ratio %.2f", perMove ? o.cpu.mean : o.cpu.median,
              perMove ? p.cpu.mean : p.cpu.median,
              (perMove ? o.cpu.mean : o.cpu.median) / (perMove ? p.cpu.mean : p.cpu.median));
    }

    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            m_window->update();
            frameAfter(m_window.get(), [] {});
        }
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchLists>(argc, argv);
}

#include "bench_lists.moc"
