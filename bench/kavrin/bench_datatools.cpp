// The JSON, inspector and spreadsheet views and the file, plug-in, shortcut
// and debug managers under the offscreen platform with the software scene
// graph, each beside a peer measured in the same run: a bare Qt Quick view,
// or the same script work alone. Frame figures run from the change (a call
// of the harness's act()) to the first frame after it; the GUI thread's CPU
// time is given beside the wall time.
//
//   build/bench/kavrin/bench_kavrin_datatools                 all of them
//   build/bench/kavrin/bench_kavrin_datatools virtualTable    one of them
//   BENCH_STEPS=2000 ...                                      scroll steps
#include "benchsupport.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "quickbenchmain.h"

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Wall and GUI thread CPU statistics taken from the same run of steps, so the two can be compared
// sample for sample. A run whose item could not be made gives back an empty value, and
// compareSteps() stops on any wall median that is not above zero before it divides by one.
struct Figures
{
    Stats wall;
    Stats cpu;
};

// The texts of a table computed from row and column ("r12c3"), as the
// virtual table's callback gives them.
class TextsModel : public QAbstractTableModel
{
public:
    TextsModel(int rows, int columns) : m_rows(rows), m_columns(columns) {}
    // A table model has no children, so any valid parent must report 0 rows and columns; only the
    // invisible root has the full size.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    // Each text is made on request and nothing is stored, so the million rows cost no memory and
    // the peer's time holds no lookup. Roles other than the display role give an invalid QVariant.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("r%1c%2").arg(index.row()).arg(index.column());
    }
    // The peer delegate declares `required property string display`, which is filled by role name,
    // so this name and the delegate's property must stay the same.
    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "display"}}; }

private:
    int m_rows;
    int m_columns;
};

// A script function that finds a part by its objectName, through visual
// children and flickables' content items.
const char *findPart =
    " function part(item, name) { if (!item) return null; if (item.objectName === name) return item;"
    " const kids = item.children || []; for (let i = 0; i < kids.length; ++i) { const f = part(kids[i], name); if (f) return f }"
    " return item.contentItem && item.contentItem !== item ? part(item.contentItem, name) : null }\n";

// The Qt call gives 0 for a variable that is unset or not a number, so those cases, and zero or
// negative values, fall back to 1500. At 7 px a step that is 10,500 px of travel.
int scrollSteps()
{
    const int n = qEnvironmentVariableIntValue("BENCH_STEPS");
    return n > 0 ? n : 1500;
}
} // namespace

// Qt Test runs each private slot as a benchmark; the helpers below sit under plain `private` so
// that they are not taken for tests. All benchmarks share one engine and one window, and each puts
// its items in the window in turn: peer first, destroyed, then ours. A target that is missed only
// shows in the printed line; the QVERIFY checks cover set-up and usable figures, not speed.
class BenchDataTools : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the first benchmark, and a failed check here keeps the benchmarks
    // from running without a window.
    void initTestCase()
    {
        // The QML sources import Kavrin by name, so the engine must know the resource path before
        // the first of them is loaded.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // A context property does not pass ownership to the engine; the model stays a member of
        // this object and must outlive the QML that reads it.
        m_engine.rootContext()->setContextProperty(QStringLiteral("textsModel"), &m_texts);
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
    }

    // Releases the window while the engine it was made with is still alive.
    void cleanupTestCase() { m_window.reset(); }

    // 1,000,000 rows of 20 columns scrolled in 7 px steps: row items, callback
    // calls per step and the frame times, against a TableView over a C++
    // model of the same texts.
    void virtualTable()
    {
        // Both sides must take the same number of steps, since the p95 figures are compared
        // directly and the row items seen depend on how far the view has moved.
        const int steps = scrollSteps();
        // The counter is an object changed in place, which sends no change signal, so counting
        // callbacks triggers no bindings during the timed steps; count() copies the number into
        // `calls` when it is wanted. The row items are counted inside act(), just after the move,
        // so that walk is part of our measured time and not of the peer's.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { property int maxItems: 0\n%1"
            " property var counter: ({ n: 0 }); property int calls: counter.n; function count() { calls = counter.n }\n"
            " property var cols: { const a = []; for (let i = 0; i < 20; ++i) a.push({ id: 'c' + i, width: 90 }); return a }\n"
            " VirtualTable { id: t; width: 880; height: 600; rowCount: 1000000; tableColumns: cols\n"
            "  getCellData: (r, c) => { counter.n += 1; return 'r' + r + c } }\n"
            " property var flick: part(t, '_dataFlick'); property var rows: part(t, '_rows')\n"
            " function rowItems() { let n = 0; const kids = rows.parent.children; for (let i = 0; i < kids.length; ++i)"
            " if (kids[i].objectName === '_dg') n += 1; return n }\n"
            " function act(i) { flick.contentY = i * 7; maxItems = Math.max(maxItems, rowItems()) } function reset() { } }")
                                 .arg(QLatin1String(findPart));
        // The view is 564 px high and starts 36 px down, leaving the top of the 600 px area free
        // as a header would. Its 36 px rows and 90 px columns give the same travel per step as
        // ours, and 564 and 36 are the numbers the row bound is worked out from.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem {\n"
            " TableView { id: v; width: 880; height: 564; y: 36; clip: true; model: textsModel\n"
            "  columnWidthProvider: c => 90; rowHeightProvider: r => 36\n"
            "  delegate: Rectangle { required property string display; required property int row; implicitWidth: 90; implicitHeight: 36\n"
            "   color: row % 2 ? '#F8F8FD' : 'transparent'\n"
            "   Text { anchors.fill: parent; anchors.margins: 12; verticalAlignment: Text.AlignVCenter; text: parent.display;"
            " textFormat: Text.PlainText; elide: Text.ElideRight } } }\n"
            " function act(i) { v.contentY = i * 7 } function reset() { } }");
        const Figures p = steps_(peer, steps);
        // The item is made here and not through steps_(), which destroys its item before
        // returning: `calls` and `maxItems` have to be read from it after the run.
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), ours));
        QVERIFY(item);
        // Lets the first frames pass before the starting count is read, so that the callbacks made
        // while filling the view are not charged to the scrolling.
        settle();
        QMetaObject::invokeMethod(item.get(), "count");
        const int calls0 = item->property("calls").toInt();
        const Figures o = stepsOn(item.get(), steps);
        QMetaObject::invokeMethod(item.get(), "count");
        // The difference of two readings, as the counter runs from the item's creation and is not
        // cleared.
        const int calls = item->property("calls").toInt() - calls0;
        const int maxItems = item->property("maxItems").toInt();
        item.reset();
        settleEvents();
        // 564 / 36 is 15.67, rounded up to 16, plus 2 gives 18. At an uneven offset at most 17
        // rows can touch the view, for example 15 px hidden of the first row and a strip of the
        // last, so the bound leaves one spare. A table that made items for rows far outside the
        // view would go over it.
        const int bound = int(std::ceil(564.0 / 36.0)) + 2;
        const double ratio = o.wall.p95 / p.wall.p95;
        // All three must hold: the frame time, the ratio to the peer and the number of row items.
        // The CPU figures and the callback count are printed for information only.
        const bool met = o.wall.p95 <= 16 && ratio <= 1.5 && maxItems <= bound;
        // The row count is an integer division: 1500 steps give 10500 / 36 = 291 rows. A new row
        // comes into view only about every fifth step (36 / 7 is 5.1), so the callbacks per step
        // are an average over steps with and without a new row.
        qInfo("VirtualTable, 1,000,000 x 20 scrolled %d steps of 7 px (%d rows): p95 frame %.2f ms (target <= 16 ms);"
              " peer TableView %.2f ms; ratio %.2f (target <= 1.5); row items at most %d (bound %d);"
              " callback calls per step %.1f: %s",
              steps, steps * 7 / 36, o.wall.p95, p.wall.p95, ratio, maxItems, bound, double(calls) / steps, metOrMissed(met));
        qInfo("    GUI thread CPU p95: ours %.2f ms; peer %.2f ms; ratio %.2f", o.cpu.p95, p.cpu.p95, o.cpu.p95 / p.cpu.p95);
    }

    // 10,000 rows of 20 columns flicked through 1,000 rows, one row per
    // frame, against a bare ListView of 20-Text rows.
    void editableTable()
    {
        // One text is put into both sources, so the two tables hold equal data. It is evaluated as
        // the item is created, before the timed steps, so building the 200,000 strings is not part
        // of any frame.
        const QString rows = QStringLiteral(
            " property var cols: { const a = []; for (let i = 0; i < 20; ++i) a.push({ key: 'c' + i, label: 'Col ' + i, width: 90 }); return a }\n"
            " property var rowsData: { const a = []; for (let r = 0; r < 10000; ++r) { const m = {};"
            " for (let c = 0; c < 20; ++c) m['c' + c] = 'r' + r + 'c' + c; a.push(m) } return a }\n");
        // The table's own scrolling body is looked up by objectName and moved directly, which
        // skips input handling. One step is 40 px, the row height of the peer, so both sides
        // uncover one row per frame.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem {\n%1%2"
            " EditableTable { id: t; width: 880; height: 600; columns: cols; rows: rowsData }\n property var body: part(t, '_body')\n"
            " function act(i) { body.contentY = i * 40 } function reset() { } }").arg(rows, QLatin1String(findPart));
        // The delegate is 1816 px wide: 20 columns of 90 px and 8 px at either side. Inside the
        // Repeater `modelData` means the column, so the row's map has to be reached through the
        // id, as `d.modelData`. Each row builds all 20 Texts, although 880 px shows only about
        // ten.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem {\n%1"
            " ListView { id: v; y: 36; width: 880; height: 564; clip: true; model: rowsData\n"
            "  delegate: Rectangle { id: d; required property var modelData; required property int index; width: 1816; height: 40\n"
            "   color: index % 2 ? '#F4F4FA' : 'transparent'\n"
            "   Row { x: 8; Repeater { model: cols; delegate: Text { required property var modelData; width: 90; height: 40;"
            " leftPadding: 12; verticalAlignment: Text.AlignVCenter; text: d.modelData[modelData.key]; textFormat: Text.PlainText;"
            " elide: Text.ElideRight } } } } }\n"
            " function act(i) { v.contentY = i * 40 } function reset() { } }").arg(rows);
        // 1000 steps of 40 px end at row 1000. The p95 is judged here, not the median, because a
        // single slow frame shows as a stutter in scrolling.
        compareSteps("EditableTable, 10,000 x 20 flicked through 1,000 rows: p95 frame", ours, peer, 1000, 16, 1.5);
    }

    // 100 x 26 cells to the first frame, then a commit that every cell reads
    // again, against a Grid of 2,600 Texts given the same map.
    void spreadsheetGrid()
    {
        const QByteArray ours =
            "import QtQuick\nimport Kavrin\nSpreadsheetGrid { width: 880; height: 600; rowCount: 100; colCount: 26\n"
            " cellValues: { const m = {}; for (let r = 0; r < 100; ++r) for (let c = 0; c < 26; ++c) m[r + ',' + c] = 'v' + r + c; return m } }";
        // Builds all 2,600 cells at once, in view or not. A cell finds its key from its index: 82
        // gives row floor(82 / 26) = 3 and column 82 % 26 = 4, so it reads '3,4' and shows 'v34'.
        const QByteArray peer =
            "import QtQuick\nFlickable { width: 880; height: 600; clip: true; contentWidth: 26 * 90; contentHeight: 100 * 28\n"
            " property var values: { const m = {}; for (let r = 0; r < 100; ++r) for (let c = 0; c < 26; ++c) m[r + ',' + c] = 'v' + r + c; return m }\n"
            " Grid { columns: 26; Repeater { model: 2600; delegate: Rectangle { required property int index; width: 90; height: 28;"
            " border.width: 1; Text { anchors.fill: parent; anchors.leftMargin: 6; verticalAlignment: Text.AlignVCenter;"
            " text: values[Math.floor(parent.index / 26) + ',' + parent.index % 26] || ''; textFormat: Text.PlainText; elide: Text.ElideRight } } } } }";
        const FirstFrame p = firstFrame(m_engine, m_window.get(), peer, 5);
        const FirstFrame o = firstFrame(m_engine, m_window.get(), ours, 5);
        // Both times are divided or divided by below, so a source that gave no frame must stop the
        // benchmark here.
        QVERIFY(o.ms > 0 && p.ms > 0);
        // Only the 300 ms limit decides the result; the ratio to the peer is shown without a
        // target of its own.
        qInfo("SpreadsheetGrid, 100 x 26 to the first frame: median %.1f ms (target <= 300 ms); peer Grid of 2,600 Texts"
              " %.1f ms; ratio %.2f: %s", o.ms, p.ms, o.ms / p.ms, metOrMissed(o.ms <= 300));
        qInfo("    GUI thread CPU: ours %.1f ms; peer %.1f ms; ratio %.2f", o.cpuMs, p.cpuMs, o.cpuMs / p.cpuMs);
        const QString values = QStringLiteral(
            " property var values: { const m = {}; for (let r = 0; r < 100; ++r) for (let c = 0; c < 26; ++c) m[r + ',' + c] = 'v' + r + c; return m }\n");
        // Writes one cell directly, without opening an editor. The text holds the step number, so
        // each commit brings a new value and none can be skipped as unchanged.
        const QString oursCommit = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem {\n%1"
            " SpreadsheetGrid { id: g; width: 880; height: 600; rowCount: 100; colCount: 26; cellValues: values }\n"
            " function act(i) { g._commit(3, 4, 'x' + i) } function reset() { } }").arg(values);
        // Changing a key inside `values` would send no change signal. The map is therefore copied,
        // altered and assigned as a new object, which makes all 2,600 text bindings run again; the
        // copy is part of the measured step.
        const QString peerCommit = QStringLiteral(
            "import QtQuick\nItem {\n%1"
            " Flickable { width: 880; height: 600; clip: true; contentWidth: 26 * 90; contentHeight: 100 * 28\n"
            "  Grid { columns: 26; Repeater { model: 2600; delegate: Rectangle { required property int index; width: 90; height: 28;"
            " border.width: 1; Text { anchors.fill: parent; anchors.leftMargin: 6; verticalAlignment: Text.AlignVCenter;"
            " text: values[Math.floor(parent.index / 26) + ',' + parent.index % 26] || ''; textFormat: Text.PlainText;"
            " elide: Text.ElideRight } } } } }\n"
            " function act(i) { const m = {}; const old = values; for (const k in old) m[k] = old[k]; m['3,4'] = 'x' + i;"
            " values = m } function reset() { } }").arg(values);
        // A ratio target of 0 means the ratio is printed but not judged, and the last argument
        // picks the median over the p95.
        compareSteps("SpreadsheetGrid, a commit that every cell re-reads: median frame", oursCommit, peerCommit, 30, 16, 0,
                     true);
    }

    // One keystroke at the end of a 1 MB document, against a bare TextEdit
    // holding the same text.
    void jsonEditorKeystroke()
    {
        // The indent of 1 puts each field on a line of its own, so the editors get a document of
        // very many short lines and well over a million characters.
        const QString doc = QStringLiteral(
            " property string doc: { const a = []; for (let i = 0; i < 24000; ++i) a.push({ id: i, name: 'name ' + i, ok: i % 2 === 0 });"
            " return JSON.stringify(a, null, 1) }\n");
        // The space goes in at length - 1, just before the closing bracket of the array. White
        // space there keeps the text valid JSON after each step, so the editor is timed on a
        // well-formed document and not on its error path.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem {\n%1%2"
            " JsonEditor { id: e; width: 880; height: 600; jsonText: doc }\n property var edit: part(e, '_edit')\n"
            " function act(i) { edit.insert(edit.length - 1, ' ') } function reset() { } }").arg(doc, QLatin1String(findPart));
        // Inserts at the same place as ours, so both have the same amount of text before and after
        // the change.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem {\n%1"
            " Flickable { width: 880; height: 600; clip: true; contentHeight: t.contentHeight\n"
            "  TextEdit { id: t; width: 860; text: doc; textFormat: TextEdit.PlainText; wrapMode: TextEdit.Wrap } }\n"
            " function act(i) { t.insert(t.length - 1, ' ') } function reset() { } }").arg(doc);
        compareSteps("JsonEditor, a keystroke in a 1 MB document: median to the frame", ours, peer, 7, 50, 0, true);
    }

    // A value of 10,000 visible rows assigned, and 10,000 elements opened in
    // the inspector, each against a flat ListView given the rows.
    void jsonViews()
    {
        const QString value = QStringLiteral(
            " property var big: { const a = []; for (let i = 0; i < 4999; ++i) a.push(i % 2 ? 'text ' + i : i); return { items: a } }\n"
            " property var flat: { const a = []; for (let i = 0; i < 10000; ++i) a.push('row ' + i); return a }\n");
        // The list starts with an empty model, so filling it falls to act() and not to the set-up
        // of the item.
        const QString flatPeer = QStringLiteral(
            "import QtQuick\nItem {\n%1"
            " ListView { id: v; width: 880; height: 600; model: []; delegate: Text { required property var modelData;"
            " height: 22; text: modelData; textFormat: Text.PlainText } }\n"
            " function act(i) { v.model = flat } function reset() { v.model = [] } }").arg(value);
        const QString viewer = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem {\n%1"
            " JsonViewer { id: j; width: 880; height: 600 }\n"
            " function act(i) { j.value = big } function reset() { j.value = null } }").arg(value);
        compareSteps("JsonViewer, 10,000 rows assigned: median to the frame", viewer, flatPeer, 5, 300, 0, true);
        const QString elements = QStringLiteral(
            " property var big: { const a = []; for (let i = 0; i < 10000; ++i) a.push(i); return a }\n"
            " property var flat: { const a = []; for (let i = 0; i < 10000; ++i) a.push('row ' + i); return a }\n");
        // The inspector stands in a Flickable whose content height follows it, as it grows when
        // the root opens. The row is read from `_rows` anew in each call, so no row object is kept
        // from before a toggle.
        const QString inspector = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem {\n%1"
            " Flickable { width: 880; height: 600; clip: true; contentHeight: o.implicitHeight\n"
            "  ObjectInspector { id: o; width: 880; inspectData: big } }\n"
            " function act(i) { o._toggle(o._rows[0]) } function reset() { o._toggle(o._rows[0]) } }").arg(elements);
        const QString peer = QStringLiteral(
            "import QtQuick\nItem {\n%1"
            " ListView { id: v; width: 880; height: 600; model: []; delegate: Text { required property var modelData;"
            " height: 26; text: modelData; textFormat: Text.PlainText } }\n"
            " function act(i) { v.model = flat } function reset() { v.model = [] } }").arg(elements);
        compareSteps("ObjectInspector, opening 10,000 elements: median to the frame", inspector, peer, 5, 300, 0, true);
    }

    // One keystroke of a filter, against the same filter in script alone.
    void filters_data()
    {
        // The column names must match the QFETCH names in filters(). `ours` and `peer` are only
        // fragments of an Item's body that define act(); filters() adds the imports, the enclosing
        // Item and an empty reset().
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("peer");
        QTest::addColumn<double>("target");
        // The text alternates so that each step really changes the filter. Odd steps, the first
        // among them, look for 'prop1', which fits 1 + 10 + 100 + 1000 = 1,111 of the 2,000 names;
        // even steps look for 'prop', which fits all. The peer filters, groups by category and
        // flattens the groups into headers and rows, but draws nothing.
        QTest::newRow("InspectorPanel")
            << QStringLiteral("InspectorPanel, a filter keystroke over 2,000 properties")
            << QStringLiteral("InspectorPanel { id: c; width: 400; height: 600; element: ({ tag: 'div', properties: items }) }\n"
                              " property var items: { const a = []; for (let i = 0; i < 2000; ++i) a.push({ name: 'prop' + i,"
                              " value: i, type: 'number', category: 'Cat ' + (i % 10) }); return a }\n"
                              " function act(i) { c.searchText = i % 2 ? 'prop1' : 'prop' }")
            << QStringLiteral("property var items: { const a = []; for (let i = 0; i < 2000; ++i) a.push({ name: 'prop' + i,"
                              " category: 'Cat ' + (i % 10) }); return a }\n property var out\n"
                              " function act(i) { const q = i % 2 ? 'prop1' : 'prop'; const order = [], m = {};"
                              " for (const p of items) { if (p.name.toLowerCase().indexOf(q) < 0) continue;"
                              " if (!m[p.category]) { m[p.category] = []; order.push(p.category) } m[p.category].push(p) }"
                              " const r = []; for (const c of order) { r.push({ isHeader: true, label: c });"
                              " for (const p of m[c]) r.push({ prop: p }) } out = r }")
            << 16.0;
        // 'action 1' fits the labels whose category number begins with 1, that is 1 and 10 to 19:
        // 11 categories of 50, or 550 of the 1,000 shortcuts. The other nine categories lose their
        // header too, which the peer copies by skipping a category with nothing kept.
        QTest::newRow("ShortcutManager")
            << QStringLiteral("ShortcutManager, a search keystroke over 1,000 shortcuts")
            << QStringLiteral("ShortcutManager { id: c; width: 460; height: 600; shortcutCategories: cats }\n"
                              " property var cats: { const a = []; for (let k = 0; k < 20; ++k) { const s = [];"
                              " for (let i = 0; i < 50; ++i) s.push({ id: k + '.' + i, label: 'Action ' + k + ' ' + i, binding: 'Ctrl+' + i });"
                              " a.push({ category: 'Cat ' + k, shortcuts: s }) } return a }\n"
                              " function act(i) { c.searchText = i % 2 ? 'action 1' : 'action' }")
            << QStringLiteral("property var cats: { const a = []; for (let k = 0; k < 20; ++k) { const s = [];"
                              " for (let i = 0; i < 50; ++i) s.push({ id: k + '.' + i, label: 'Action ' + k + ' ' + i, binding: 'Ctrl+' + i });"
                              " a.push({ category: 'Cat ' + k, shortcuts: s }) } return a }\n property var out\n"
                              " function act(i) { const q = i % 2 ? 'action 1' : 'action'; const r = [];"
                              " for (const c of cats) { const kept = c.shortcuts.filter(s => s.label.toLowerCase().indexOf(q) >= 0"
                              " || s.binding.toLowerCase().indexOf(q) >= 0); if (!kept.length) continue;"
                              " r.push({ isHeader: true, label: c.category }); for (const s of kept) r.push({ item: s }) } out = r }")
            << 16.0;
        // 'plugin 1' fits 1,111 of the 5,000 names. The other 3,889 entries are the costly ones,
        // as name, description and author must all be searched before one is dropped. The target
        // is 10 ms here, against 16 ms for the rows above.
        QTest::newRow("PluginManager")
            << QStringLiteral("PluginManager, a search keystroke over 5,000 plug-ins")
            << QStringLiteral("PluginManager { id: c; width: 480; height: 600; plugins: list }\n"
                              " property var list: { const a = []; for (let i = 0; i < 5000; ++i) a.push({ id: 'p' + i, name: 'Plugin ' + i,"
                              " description: 'does thing ' + i, author: 'author ' + (i % 7), enabled: i % 2 === 0 }); return a }\n"
                              " function act(i) { c.searchText = i % 2 ? 'plugin 1' : 'plugin' }")
            << QStringLiteral("property var list: { const a = []; for (let i = 0; i < 5000; ++i) a.push({ id: 'p' + i, name: 'Plugin ' + i,"
                              " description: 'does thing ' + i, author: 'author ' + (i % 7) }); return a }\n property var out\n"
                              " function act(i) { const q = i % 2 ? 'plugin 1' : 'plugin'; out = list.filter(p =>"
                              " p.name.toLowerCase().indexOf(q) >= 0 || (p.description && p.description.toLowerCase().indexOf(q) >= 0)"
                              " || (p.author && p.author.toLowerCase().indexOf(q) >= 0)) }")
            << 10.0;
    }

    void filters()
    {
        QFETCH(QString, what);
        QFETCH(QString, ours);
        QFETCH(QString, peer);
        QFETCH(double, target);
        // 21 steps starting at 1 give 11 narrow and 10 wide filters. The peer gets no Kavrin
        // import, as it uses only plain QML and script.
        compareSteps(what + QStringLiteral(": median to the frame"),
                     QStringLiteral("import QtQuick\nimport Kavrin\nItem {\n %1\n function reset() { } }").arg(ours),
                     QStringLiteral("import QtQuick\nItem {\n %1\n function reset() { } }").arg(peer), 21, target, 0, true);
    }

    // A header click re-sorting 10,000 entries, against the same decorated
    // sort in script.
    void fileManagerSort()
    {
        // 7919 and 104729 share no factor with 10,000 and 100,000, so the products run through the
        // range without repeating: names go file0, file7919, file5838, and sizes 0, 4729, 9458.
        // The entries start well mixed, with no ties in either sort key, and every tenth one is a
        // folder.
        const QString entries = QStringLiteral(
            " property var entries: { const a = []; for (let i = 0; i < 10000; ++i) a.push({ name: 'file' + ((i * 7919) % 10000) + '.txt',"
            " type: i % 10 === 0 ? 'dir' : 'file', size: (i * 104729) % 100000, modified: '2024-01-01' }); return a }\n");
        // Calls the header's handler directly and switches between name and size, so no step sorts
        // a list by the key it was last sorted by.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem {\n%1"
            " FileManager { id: f; width: 540; height: 600; fileEntries: entries }\n"
            " function act(i) { f._headerClicked(i % 2 ? 'name' : 'size') } function reset() { } }").arg(entries);
        // Each entry is wrapped with its key, folder flag and original position. Folders come
        // first, then the key decides, and equal keys keep their old order through `at`. A size of
        // 0 becomes '' through `||`, which script still compares as 0 against a number.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem {\n%1 property var out; property bool up: true\n"
            " function act(i) { const field = i % 2 ? 'name' : 'size'; const kept = entries.map((e, at) =>"
            " ({ e: e, at: at, dir: e.type === 'dir', k: e[field] || '' })); kept.sort((a, b) => a.dir !== b.dir ? (a.dir ? -1 : 1)"
            " : (a.k < b.k ? -1 : a.k > b.k ? 1 : a.at - b.at)); out = kept.map(d => d.e) } function reset() { } }").arg(entries);
        compareSteps("FileManager, a re-sort of 10,000 entries: median to the frame", ours, peer, 9, 50, 0, true);
    }

    // 10,000 calls of log() (the view open), against the same copy, push
    // and trim in script alone.
    void debugLog()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { DebugPanel { id: d; open: true }\n"
            " function act(i) { for (let k = 0; k < 10000; ++k) d.log('line ' + k) } function reset() { d.logLines = [] } }");
        // Once 80 lines are held, each call copies them, adds one and cuts back to the last 80, so
        // the cost per call levels off and does not grow with the 10,000 calls.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { property var lines: []\n"
            " function act(i) { for (let k = 0; k < 10000; ++k) { const c = lines.slice();"
            " c.push(new Date().toTimeString().slice(0, 8) + '  line ' + k); lines = c.length > 80 ? c.slice(c.length - 80) : c } }"
            " function reset() { lines = [] } }");
        // A fresh item per run makes each run start with an empty log, so all three samples
        // measure the same work.
        const Figures p = stepsFresh(peer, 3);
        const Figures o = stepsFresh(ours, 3);
        // One sample covers all 10,000 calls and the frame after them, so the frame's cost is
        // spread over the calls. The 0.5 ms target therefore allows 5,000 ms for a whole run.
        const double each = o.wall.median / 10000.0;
        qInfo("DebugPanel, 10,000 log() calls: %.4f ms each (target <= 0.5 ms); peer script %.4f ms each; ratio %.2f: %s",
              each, p.wall.median / 10000.0, o.wall.median / p.wall.median, metOrMissed(each <= 0.5));
        qInfo("    GUI thread CPU per call: ours %.4f ms; peer %.4f ms", o.cpu.median / 10000.0, p.cpu.median / 10000.0);
    }

private:
    // `steps` calls of act(i) on one item, each to the frame after it.
    Figures stepsOn(QQuickItem *item, int steps)
    {
        settle();
        QList<double> wall, cpu;
        // Counts from 1, so the first step already moves a view away from 0 and the filters begin
        // with their narrow text.
        for (int i = 1; i <= steps; ++i) {
            double c = 0;
            wall << frameAfter(m_window.get(), [&] {
                // The item lives in this thread, so the call runs at once and the change happens
                // inside the timed part. Functions in QML without types take their arguments as
                // QVariant, hence the wrapped step number.
                QMetaObject::invokeMethod(item, "act", Q_ARG(QVariant, i));
                // Asks for a frame even when act() changes nothing on screen, as with the peers
                // that only run script; without it such a step might have no frame to wait for.
                m_window->update();
            }, &c);
            cpu << c;
        }
        // Runs once after the last step, outside the timing, and not between steps. Each act()
        // therefore starts from the state the one before it left.
        QMetaObject::invokeMethod(item, "reset");
        return { statsOf(wall), statsOf(cpu) };
    }

    // Makes the item, runs the steps and destroys it again, so that ours and the peer are never in
    // the window together. A source that fails to load gives empty figures.
    Figures steps_(const QString &source, int steps)
    {
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
        if (!item)
            return {};
        const Figures f = stepsOn(item.get(), steps);
        // The item must go before the events are settled, so that work left over from its removal
        // is done before the next item is made and timed.
        item.reset();
        settleEvents();
        return f;
    }

    // Each run on an item of its own, so that state from one run is gone.
    Figures stepsFresh(const QString &source, int runs)
    {
        QList<double> wall, cpu;
        for (int r = 0; r < runs; ++r) {
            std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
            if (!item)
                return {};
            // With a single step the median is that one sample, so the lists below collect one
            // value per run.
            const Figures f = stepsOn(item.get(), 1);
            wall << f.wall.median;
            cpu << f.cpu.median;
            item.reset();
            settleEvents();
        }
        return { statsOf(wall), statsOf(cpu) };
    }

    // Ours and the peer over the same steps; the p95 (or, with `median`, the
    // median) beside the target and the ratio target (0: none).
    void compareSteps(const QString &what, const QString &ours, const QString &peer, int steps, double targetMs,
                      double ratioTarget, bool median = false)
    {
        const Figures p = steps_(peer, steps);
        const Figures o = steps_(ours, steps);
        // Guards the divisions below and catches a source that could not be loaded, for which
        // steps_() has no figures.
        QVERIFY(o.wall.median > 0 && p.wall.median > 0);
        const double ourMs = median ? o.wall.median : o.wall.p95;
        const double peerMs = median ? p.wall.median : p.wall.p95;
        const double ratio = ourMs / peerMs;
        // With a ratio target of 0 the time alone decides. With 16 ms and 1.5, for example, 12 ms
        // against a peer's 6 ms is a miss, since the ratio is 2 although the time is well within
        // its limit.
        const bool met = ourMs <= targetMs && (ratioTarget <= 0 || ratio <= ratioTarget);
        if (ratioTarget > 0)
            qInfo("%s %.2f ms (target <= %.0f ms); peer %.2f ms; ratio %.2f (target <= %.1f): %s", qPrintable(what),
                  ourMs, targetMs, peerMs, ratio, ratioTarget, metOrMissed(met));
        else
            qInfo("%s %.2f ms (target <= %.0f ms); peer %.2f ms; ratio %.2f: %s", qPrintable(what), ourMs, targetMs,
                  peerMs, ratio, metOrMissed(met));
        // Takes the same statistic as the wall time, so the two lines printed can be read
        // together.
        const double oc = median ? o.cpu.median : o.cpu.p95;
        const double pc = median ? p.cpu.median : p.cpu.p95;
        qInfo("    GUI thread CPU: ours %.2f ms; peer %.2f ms; ratio %.2f", oc, pc, oc / pc);
    }

    // Draws two frames and drops their times, so that work left from creating an item is not
    // charged to the first timed step.
    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            m_window->update();
            frameAfter(m_window.get(), [] {});
        }
    }

    // Members are destroyed in reverse order, so the window goes first, then the engine, and the
    // model last. The engine's context holds a plain pointer to the model, so the model must stay
    // declared above it.
    TextsModel m_texts{1000000, 20};
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

int main(int argc, char *argv[])
{
    // The class is passed as a type and no object of it is made here, because its QQmlEngine
    // member needs an application object to exist first.
    return runLibraryBench<BenchDataTools>(argc, argv);
}

#include "bench_datatools.moc"
