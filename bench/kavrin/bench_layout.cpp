// The page layouts, lists and grids under the offscreen platform with the
// software scene graph, each beside a bare Qt Quick peer measured in the same
// run: wall time and the GUI thread's CPU time, the ratio to the peer and the
// verdict against the target. Every harness builds its data outside the
// measured time.
//
//   build/bench/kavrin/bench_kavrin_layout                  all of them
//   build/bench/kavrin/bench_kavrin_layout virtualList      one of them
#include "benchsupport.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "quickbenchmain.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSGRendererInterface>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Figures
{
    Stats wall;
    Stats cpu;
};

void line(const char *what, double ours, double oursCpu, double peer, double peerCpu, double targetMs,
          double ratioCap)
{
    const double ratio = peer > 0 ? ours / peer : 0;
    const double cpuRatio = peerCpu > 0 ? oursCpu / peerCpu : 0;
    const bool met = (targetMs <= 0 || ours <= targetMs) && (ratioCap <= 0 || ratio <= ratioCap);
    QString target;
    if (targetMs > 0)
        target += QStringLiteral("<= %1 ms").arg(targetMs);
    if (ratioCap > 0)
        target += (target.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("ratio <= %1").arg(ratioCap);
    qInfo("%s: %.2f ms (cpu %.2f); peer %.2f ms (cpu %.2f); ratio %.2f (cpu %.2f); target %s: %s", what, ours,
          oursCpu, peer, peerCpu, ratio, cpuRatio, qPrintable(target.isEmpty() ? QStringLiteral("none") : target),
          targetMs <= 0 && ratioCap <= 0 ? "reported" : metOrMissed(met));
}

// Rows of 40 px with their index as text; `made` on the harness counts
// creations, so reuse shows as creations that do not happen.
const char *row40 =
    "Rectangle { required property int index; width: ListView.view ? ListView.view.width : 400; height: 40;"
    " color: index % 2 ? 'white' : '#f4f4fa'; Component.onCompleted: h.made += 1\n"
    " Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: 'Row ' + parent.index;"
    " textFormat: Text.PlainText } }";
} // namespace

class BenchLayout : public QObject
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

    // positionAt on 1,000 random rows of 100,000 (each to its frame, mean),
    // the delegates alive at rest, and the creations of a 10,000-row scroll,
    // against a bare ListView with the same model, delegate and cache buffer.
    void virtualList()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { id: h; property int made: 0; width: 400; height: 400\n"
            " VirtualList { id: v; anchors.fill: parent; model: 100000; itemHeight: 40; delegate: %1 }\n"
            // The list inside; the component's other children (its focus
            // ring) come and go in its own order.
            " property Item view: { const k = v.children; for (let i = 0; i < k.length; ++i)"
            " if (k[i].cacheBuffer !== undefined) return k[i]; return null }\n"
            " function go(i) { v.positionAt(i) } }").arg(QLatin1String(row40));
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { id: h; property int made: 0; width: 400; height: 400\n"
            " ListView { id: v; anchors.fill: parent; model: 100000; cacheBuffer: 400; reuseItems: true; delegate: %1 }\n"
            " property Item view: v\n"
            " function go(i) { v.positionViewAtIndex(i, ListView.Contain) } }").arg(QLatin1String(row40));
        QList<int> rows;
        QRandomGenerator rng(45);
        for (int i = 0; i < 1000; ++i)
            rows << int(rng.bounded(100000));
        const ListRun p = runList(peer, rows);
        const ListRun o = runList(ours, rows);
        QVERIFY(o.position.wall.mean > 0 && p.position.wall.mean > 0);
        QVERIFY2(o.live > 0 && p.live > 0, "the list view inside is found and shows rows");
        line("VirtualList, positionAt on 1,000 random rows of 100,000 to the frame (mean)", o.position.wall.mean,
             o.position.cpu.mean, p.position.wall.mean, p.position.cpu.mean, 0, 1.1);
        qInfo("    live delegates at rest: ours %d, peer %d (target <= 10 visible + 20 cached + 2 = 32): %s", o.live,
              p.live, metOrMissed(o.live <= 32));
        qInfo("    a 10,000-row scroll: ours created %d delegates, peer %d (target <= pool %d + 5): %s", o.scrollMade,
              p.scrollMade, o.live, metOrMissed(o.scrollMade <= o.live + 5));
    }

    // 100 pages of 50 rows, each loadMore answered at once while the view is
    // driven to its end: from the move that brings the append to its frame,
    // against a bare ListView given the same appends.
    void infiniteScroll()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { id: h; property int made: 0; property int asked: 0; width: 400; height: 400\n"
            " ListModel { id: m }\n"
            " function page() { for (let i = 0; i < 50; ++i) m.append({ n: m.count }) }\n"
            " Component.onCompleted: page()\n"
            " InfiniteScroll { id: s; anchors.fill: parent; model: m; delegate: %1\n"
            "  onLoadMore: { h.asked += 1; loading = true; h.page(); loading = false } }\n"
            " property Item view: s.children[0]\n"
            " function act() { view.contentY = view.contentHeight - view.height } }").arg(QLatin1String(row40));
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { id: h; property int made: 0; property int asked: 0; width: 400; height: 400\n"
            " ListModel { id: m }\n"
            " function page() { for (let i = 0; i < 50; ++i) m.append({ n: m.count }) }\n"
            " Component.onCompleted: page()\n"
            " ListView { id: v; anchors.fill: parent; clip: true; model: m; delegate: %1 }\n"
            " property Item view: v\n"
            " function act() { v.contentY = v.contentHeight - v.height; h.asked += 1; h.page() } }").arg(QLatin1String(row40));
        int oursAsked = 0, peerAsked = 0, oursRows = 0, peerRows = 0;
        const Figures p = runPages(peer, &peerAsked, &peerRows);
        const Figures o = runPages(ours, &oursAsked, &oursRows);
        QVERIFY(o.wall.median > 0 && p.wall.median > 0);
        line("InfiniteScroll, 100 pages of 50 rows, move to the end with its append to the frame (median)",
             o.wall.median, o.cpu.median, p.wall.median, p.cpu.median, 16, 0);
        qInfo("    p95: ours %.2f ms, peer %.2f ms; rows at the end: ours %d, peer %d", o.wall.p95, p.wall.p95,
              oursRows, peerRows);
        qInfo("    loadMore emissions per page: %.2f (%d for %d pages)", oursAsked / 100.0, oursAsked, 100);
    }

    // 200 sections, 100 steps of contentY each to its frame: the 95th
    // percentile, against the same column of plain strips.
    void stickySection()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nFlickable { id: f; width: 400; height: 600; contentHeight: c.height\n"
            " Column { id: c; width: 400\n Repeater { model: 200\n"
            "  Column { required property int index; width: 400\n"
            "   StickySection { flickable: f; label: 'Section ' + parent.index }\n"
            "   Repeater { model: 4; Rectangle { width: 400; height: 30; color: 'white' } } } } }\n"
            " function act() { contentY += 37 } }");
        const QString peer = QStringLiteral(
            "import QtQuick\nFlickable { id: f; width: 400; height: 600; contentHeight: c.height\n"
            " Column { id: c; width: 400\n Repeater { model: 200\n"
            "  Column { required property int index; width: 400\n"
            "   Rectangle { width: 400; height: 36; color: 'white'\n"
            "    Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: 'Section ' + parent.parent.index;"
            " textFormat: Text.PlainText; font.pixelSize: 11 }\n"
            "    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: '#e2e5f0' } }\n"
            "   Repeater { model: 4; Rectangle { width: 400; height: 30; color: 'white' } } } } }\n"
            " function act() { contentY += 37 } }");
        const Figures p = acts(peer, 100, Between::Nothing);
        const Figures o = acts(ours, 100, Between::Nothing);
        QVERIFY(o.wall.p95 > 0 && p.wall.p95 > 0);
        line("StickySection, 200 sections, one contentY step to the frame (p95 of 100)", o.wall.p95, o.cpu.p95,
             p.wall.p95, p.cpu.p95, 16, 0);
    }

    // 1,000 items at creation to the first frame against a Column and
    // Repeater of the same delegates, then a change of columns (every item
    // dealt again) against the Column re-spaced (every item placed again).
    void masonryGrid()
    {
        const char *tile = "Rectangle { required property int index; width: parent ? parent.width : 100;"
                           " height: 40 + (index * 37) % 80; color: 'steelblue' }";
        const QByteArray ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nFlickable { width: 900; height: 700; contentHeight: g.implicitHeight\n"
            " MasonryGrid { id: g; width: 900; model: 1000; delegate: %1 }\n"
            " function act() { g.columns = g.columns === 3 ? 4 : 3 } }").arg(QLatin1String(tile)).toUtf8();
        const QByteArray peer = QStringLiteral(
            "import QtQuick\nFlickable { width: 900; height: 700; contentHeight: c.height\n"
            " Column { id: c; width: 300; spacing: 12; Repeater { model: 1000; delegate: %1 } }\n"
            " function act() { c.spacing = c.spacing === 12 ? 11 : 12 } }").arg(QLatin1String(tile)).toUtf8();
        const FirstFrame pf = firstFrame(m_engine, m_window.get(), peer, 5);
        const FirstFrame of = firstFrame(m_engine, m_window.get(), ours, 5);
        QVERIFY(of.ms > 0 && pf.ms > 0);
        line("MasonryGrid, 1,000 items at creation to the first frame (median)", of.ms, of.cpuMs, pf.ms, pf.cpuMs,
             200, 1.5);
        const Figures p = acts(QString::fromUtf8(peer), 7);
        const Figures o = acts(QString::fromUtf8(ours), 7);
        line("MasonryGrid, a change of columns (1,000 items dealt again) to the frame (median)", o.wall.median,
             o.cpu.median, p.wall.median, p.cpu.median, 50, 0);
        // What the re-deal cannot avoid: the same 1,000 delegates moved by a
        // bare loop between three and four Columns.
        const QString movePeer = QStringLiteral(
            "import QtQuick\nFlickable { width: 900; height: 700; contentHeight: 30000\n"
            " property int n: 3\n"
            " Row { spacing: 12; Repeater { id: cols; model: 4; Column { width: 216; spacing: 12 } } }\n"
            " Item { id: holder; Repeater { id: r; model: 1000; delegate: %1 } }\n"
            " Component.onCompleted: act()\n"
            " function act() { n = n === 3 ? 4 : 3; for (let i = 0; i < r.count; ++i) r.itemAt(i).parent = holder;"
            " for (let i = 0; i < r.count; ++i) r.itemAt(i).parent = cols.itemAt(i % n) } }").arg(QLatin1String(tile));
        const Figures m = acts(movePeer, 7);
        line("    the same, against a bare loop moving the 1,000 delegates between Columns", o.wall.median,
             o.cpu.median, m.wall.median, m.cpu.median, 50, 0);
    }

    // 300 declared cards to the first frame with the relayouts they caused,
    // then one width change, against a Grid of the same cards.
    void dashboardGrid()
    {
        QByteArray cards;
        for (int i = 0; i < 300; ++i)
            cards += "Rectangle { color: 'white'; border.width: 1; property int _dashColSpan: "
                     + QByteArray::number(1 + i % 3 % 2) + "\n Text { x: 10; y: 10; text: 'Card "
                     + QByteArray::number(i) + "'; textFormat: Text.PlainText } }\n";
        const QByteArray ours = "import QtQuick\nimport Kavrin\nFlickable { width: 900; height: 700;"
                                " contentHeight: g.implicitHeight\n property alias grid: g\n"
                                " DashboardGrid { id: g; width: 900\n" + cards + "}\n"
                                " function act() { g.width = g.width === 900 ? 899 : 900 } }";
        QByteArray peerCards = cards;
        peerCards.replace("Rectangle { ", "Rectangle { width: 292; height: 160; ");
        const QByteArray peer = "import QtQuick\nFlickable { width: 900; height: 700; contentHeight: g.height\n"
                                " Grid { id: g; width: 900; columns: 3; spacing: 12\n" + peerCards + "}\n"
                                " function act() { g.spacing = g.spacing === 12 ? 11 : 12 } }";
        const FirstFrame pf = firstFrame(m_engine, m_window.get(), peer, 5);
        const FirstFrame of = firstFrame(m_engine, m_window.get(), ours, 5);
        QVERIFY(of.ms > 0 && pf.ms > 0);
        line("DashboardGrid, 300 declared cards to the first frame (median)", of.ms, of.cpuMs, pf.ms, pf.cpuMs, 0, 0);
        {
            std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), QString::fromUtf8(ours)));
            QVERIFY(item);
            const QObject *grid = item->property("grid").value<QObject *>();
            qInfo("    relayouts during creation: %d", grid->property("_relayouts").toInt());
        }
        settleEvents();
        const Figures p = acts(QString::fromUtf8(peer), 7);
        const Figures o = acts(QString::fromUtf8(ours), 7);
        line("DashboardGrid, one relayout of 300 cards (a width change) to the frame (median)", o.wall.median,
             o.cpu.median, p.wall.median, p.cpu.median, 0, 0);
    }

    // 500 tiles assigned to the first frame, against a Repeater of
    // Rectangles with the same two Texts placed alike.
    void gridStack()
    {
        const char *data = "property var tiles: { const a = []; for (let i = 0; i < 500; ++i) a.push({ x: i % 4, y: Math.floor(i / 4),"
                           " label: 'Tile ' + i, value: i % 3 ? 'value ' + i : '', color: i % 2 ? '#59A14F' : '' }); return a }\n";
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 GridStack { id: g; width: 900 }\n"
            " function act() { g.gridItems = tiles } function reset() { g.gridItems = [] } }").arg(QLatin1String(data));
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { %1 Item { id: g; width: 900\n Repeater { id: r; model: []\n"
            "  Rectangle { required property var modelData; x: modelData.x * 227; y: modelData.y * 108; width: 219; height: 100;"
            " radius: 8; border.width: 1; color: modelData.color ? Qt.rgba(0.35, 0.63, 0.31, 0.1) : '#f8f8fd'\n"
            "   Rectangle { width: parent.width; height: 3; color: modelData.color || '#5b8df6' }\n"
            "   Column { anchors.fill: parent; anchors.margins: 10; spacing: 4\n"
            "    Text { width: parent.width; text: modelData.label; textFormat: Text.PlainText; elide: Text.ElideRight }\n"
            "    Text { width: parent.width; visible: text !== ''; text: modelData.value; textFormat: Text.PlainText;"
            " wrapMode: Text.Wrap } } } } }\n"
            " function act() { r.model = tiles } function reset() { r.model = [] } }").arg(QLatin1String(data));
        const Figures p = acts(peer, 7, Between::ResetAndSettle);
        const Figures o = acts(ours, 7, Between::ResetAndSettle);
        QVERIFY(o.wall.median > 0 && p.wall.median > 0);
        line("GridStack, 500 tiles assigned to the first frame (median)", o.wall.median, o.cpu.median, p.wall.median,
             p.cpu.median, 100, 0);
    }

private:
    struct ListRun
    {
        Figures position;
        int live = 0;
        int scrollMade = 0;
    };

    ListRun runList(const QString &source, const QList<int> &rows)
    {
        ListRun run;
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
        if (!item)
            return run;
        settle();
        QList<double> wall, cpu;
        for (int r : rows) {
            double c = 0;
            wall << frameAfter(m_window.get(), [&] {
                QMetaObject::invokeMethod(item.get(), "go", Q_ARG(QVariant, r));
                m_window->update();
            }, &c);
            cpu << c;
        }
        run.position = { statsOf(wall), statsOf(cpu) };
        auto *view = item->property("view").value<QQuickItem *>();
        if (!view)
            return run;
        // At rest in the middle, with a full cache above and below.
        // The cache is filled by incubation over the next frames.
        QMetaObject::invokeMethod(item.get(), "go", Q_ARG(QVariant, 50000));
        for (int i = 0; i < 10; ++i)
            settle();
        run.live = liveRows(view);
        const int before = item->property("made").toInt();
        for (int step = 1; step <= 1000; ++step) {
            view->setProperty("contentY", 2000000.0 + step * 400.0);
            frameAfter(m_window.get(), [&] { m_window->update(); });
        }
        run.scrollMade = item->property("made").toInt() - before;
        item.reset();
        settleEvents();
        return run;
    }

    // Rows the view shows or keeps in its cache: those within the cache
    // buffer of the visible area (pooled rows are kept aside, hidden).
    static int liveRows(QQuickItem *view)
    {
        auto *content = view->property("contentItem").value<QQuickItem *>();
        const double top = view->property("contentY").toDouble() - view->property("cacheBuffer").toDouble();
        const double bottom = view->property("contentY").toDouble() + view->height()
            + view->property("cacheBuffer").toDouble();
        int n = 0;
        for (QQuickItem *child : content->childItems())
            if (child->isVisible() && child->height() == 40 && child->y() + child->height() > top && child->y() < bottom)
                ++n;
        return n;
    }

    enum class Between { Nothing, Settle, ResetAndSettle };

    // `runs` calls of the harness's act(), each to its frame; between them,
    // outside the measured time, what `between` asks. `last`, when given,
    // reads the harness before it goes.
    Figures acts(const QString &source, int runs, Between between = Between::Settle,
                 const std::function<void(QQuickItem *)> &last = {})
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
            if (between == Between::ResetAndSettle)
                QMetaObject::invokeMethod(item.get(), "reset");
            if (between != Between::Nothing)
                settle();
        }
        if (last)
            last(item.get());
        item.reset();
        settleEvents();
        return { statsOf(wall), statsOf(cpu) };
    }

    Figures runPages(const QString &source, int *asked, int *rowsAtEnd)
    {
        return acts(source, 100, Between::Nothing, [&](QQuickItem *item) {
            *asked = item->property("asked").toInt();
            *rowsAtEnd = item->property("view").value<QQuickItem *>()->property("count").toInt();
        });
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
    return runLibraryBench<BenchLayout>(argc, argv);
}

#include "bench_layout.moc"
