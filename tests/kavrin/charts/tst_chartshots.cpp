// ctest-labels: process
// Every chart drawn by a child process on a real X server (xvfb-run, xcb),
// one PNG per chart in the build folder, a few pixels checked in each. The
// network graph's child waits out its whole run of steps before the shot.
#include "libraryfonts.h"
#include "testenv.h"
#include "xvfbshots.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Draws the charts in a child process and checks them from the saved pictures. With
// VORLA_CHART_SHOTS set, main() runs shoot(), which loads this scene, waits until canvases and
// animations have settled, and cuts one window grab into a PNG per chart. Otherwise the test class
// runs, and its initTestCase() must fill the picture folder and keep the child's output before the
// other tests can read them. The network graph's final node positions are not fixed in advance, so
// the child prints them and graphAfterItsRun() parses those lines. Chart names link the scene, the
// files and the pixel rows.
const char *kScene = R"(
import QtQuick
import Kavrin
Window {
    id: scene
    width: 1920
    height: 1200
    color: "#ffffff"
    // Counts for every day of the last 60, so a calendar's old cells are full.
    readonly property var days: {
        const o = {}
        const d = new Date()
        for (let i = 0; i < 60; ++i) {
            o[Qt.formatDate(d, "yyyy-MM-dd")] = 5
            d.setDate(d.getDate() - 1)
        }
        return o
    }
    Grid {
        columns: 6
        spacing: 10
        BarChart { objectName: "BarChart"; width: 300; height: 200; showLegend: false; xLabels: ["a", "b"]
                   series: [{ color: "#ff0000", values: [4, 8] }] }
        AreaChart { objectName: "AreaChart"; width: 300; height: 200; showLegend: false; fillOpacity: 1
                    series: [{ color: "#0000ff", values: [0, 10, 0] }] }
        ScatterPlot { objectName: "ScatterPlot"; width: 300; height: 200
                      series: [{ color: "#ff0000", points: [{ x: 3, y: 5, size: 20 }] }] }
        Histogram { objectName: "Histogram"; width: 300; height: 200; bins: 2; color: "#ff0000"; values: [1, 1, 1, 2] }
        NetworkGraph { objectName: "NetworkGraph"; width: 300; height: 200
                       nodes: [{ label: "a", color: "#ff0000" }, { label: "b", color: "#ff0000" }]
                       edges: [{ source: 0, target: 1 }] }
        ComboChart { objectName: "ComboChart"; width: 300; height: 200; showLegend: false; labels: ["a", "b"]
                     bars: [{ color: "#ff0000", values: [5, 10] }] }
        WaterfallChart { objectName: "WaterfallChart"; width: 300; height: 200; totColor: "#0000ff"; negColor: "#ff0000"
                         bars: [{ value: 10, type: "total" }, { value: -4, type: "negative" }] }
        LiveChart { objectName: "LiveChart"; width: 300; height: 200; lineColor: "#ff0000"; showFill: false
                    dataPoints: new Array(60).fill(5) }
        BubbleChart { objectName: "BubbleChart"; width: 300; height: 200; showLegend: false; fillOpacity: 1
                      series: [{ color: "#ff0000", points: [{ x: 0.5, y: 0.5, r: 20 }] }] }
        Item {
            width: 300; height: 200
            Sparkline { objectName: "Sparkline"; width: 120; height: 40; type: "bar"; color: "#ff0000"; values: [1, 2] }
        }
        Gauge { objectName: "Gauge"; value: 0.5; color: "#ff0000" }
        GaugeCluster { objectName: "GaugeCluster"; gauges: [{ label: "g", value: 100, color: "#ff0000" }] }
        BulletChart { objectName: "BulletChart"; width: 300; items: [{ value: 50, ranges: [{ value: 100, color: "#0000ff" }] }] }
        TreeMap { objectName: "TreeMap"; width: 300; height: 200
                  nodes: [{ value: 3, color: "#ff0000" }, { value: 1, color: "#0000ff" }] }
        SankeyDiagram { objectName: "SankeyDiagram"; width: 300; height: 200
                        nodes: [{ id: "a", color: "#ff0000" }, { id: "b", group: 1, color: "#0000ff" }]
                        links: [{ source: "a", target: "b", value: 1 }] }
        FunnelChart { objectName: "FunnelChart"; width: 300; baseColor: "#ff0000"; stages: [{ label: "s", value: 10 }] }
        GanttChart { objectName: "GanttChart"; width: 300; tasks: [{ start: 0, end: 10, color: "#0000ff" }] }
        Candlestick { objectName: "Candlestick"; width: 300; height: 200; upColor: "#ff0000"
                      candles: [{ open: 100, high: 115, low: 95, close: 110 }] }
        CandlestickChart { objectName: "CandlestickChart"; width: 300; height: 200; upColor: "#0000ff"
                           candles: [{ open: 1, high: 4, low: 0, close: 3 }] }
        BoxPlot { objectName: "BoxPlot"; width: 300; height: 200
                  series: [{ color: "#ff0000", values: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10] }] }
        HeatMap { objectName: "HeatMap"; cellSize: 40; colorHigh: "#ff0000"; rows: [[1, 0]] }
        CalendarHeatmap { objectName: "CalendarHeatmap"; weeks: 4; maxValue: 5; color: "#ff0000"; values: scene.days }
        HeatMapCalendar { objectName: "HeatMapCalendar"; weeks: 5; maxValue: 1; cellColor: "#0000ff"; heatData: scene.days }
        CorrelationMatrix { objectName: "CorrelationMatrix"; width: 300; height: 200; highColor: "#ff0000"
                            matrixLabels: ["a", "b"]; matrixData: [[1, 0], [0, 1]] }
        RadarChart { objectName: "RadarChart"; width: 300; height: 200; showLegend: false; axes: ["a", "b", "c", "d"]
                     series: [{ color: "#ff0000", values: [1, 1, 1, 1] }] }
        PolarChart { objectName: "PolarChart"; width: 300; height: 200; showLegend: false; showLabels: false
                     labels: ["a", "b", "c", "d"]; series: [{ color: "#ff0000", values: [1, 1, 1, 1] }] }
        WordCloud { objectName: "WordCloud"; width: 300; height: 200; colorPalette: ["#ff0000"]
                    words: [{ text: "Word", weight: 1 }] }
        TreeGraph { objectName: "TreeGraph"; width: 300; connectorColor: "#ff0000"
                    treeModel: [{ label: "root", _expanded: true, children: [{ label: "leaf" }] }] }
    }
}
)";

// Used both to find the items in the scene and to name their files, so an entry must equal an
// objectName in the scene. Nesting does not matter: findChild() searches recursively and also
// reaches the Sparkline inside its holder.
const QStringList kCharts = {"BarChart", "AreaChart", "ScatterPlot", "Histogram", "NetworkGraph",
                             "ComboChart", "WaterfallChart", "LiveChart", "BubbleChart", "Sparkline",
                             "Gauge", "GaugeCluster", "BulletChart", "TreeMap", "SankeyDiagram", "FunnelChart",
                             "GanttChart", "Candlestick", "CandlestickChart", "BoxPlot", "HeatMap",
                             "CalendarHeatmap", "HeatMapCalendar", "CorrelationMatrix", "RadarChart",
                             "PolarChart", "WordCloud", "TreeGraph"};

// Walks the visual tree depth first and appends each canvas to the list, a parent before its
// children. The start item must not be null. shoot() uses it once for the whole window and once
// for the gauge cluster alone.
void collectCanvases(QQuickItem *item, QList<QQuickItem *> &out)
{
    // inherits() matches by class name and also accepts types derived from it, so the canvas
    // class's private header is not needed.
    if (item->inherits("QQuickCanvasItem"))
        out << item;
    const auto children = item->childItems();
    for (QQuickItem *c : children)
        collectCanvases(c, out);
}

// The child: shows every chart, waits for every canvas to paint, the graph's
// run to end and the cluster's fill to arrive, then writes one PNG a chart.
int shoot(int argc, char *argv[], const QString &dir)
{
    QGuiApplication app(argc, argv);
    LibraryFonts::registerAll();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/chartshots/Scene.qml")));
    // A null result means the QML did not compile or its root is no window. Being declared after
    // the engine, the window is also destroyed before it.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        qWarning("%s", qPrintable(component.errorString()));
        return 2;
    }
    QList<QQuickItem *> canvases;
    // Canvases are gathered, and their spies attached, before show(). A canvas that painted before
    // it had a spy would stay at a count of 0 and hold up the wait until it timed out.
    collectCanvases(window->contentItem(), canvases);
    QList<std::shared_ptr<QSignalSpy>> spies;
    // A QSignalSpy cannot be copied, so the list holds shared pointers. The signal is given as
    // text because the items are known here just as QQuickItem.
    for (QQuickItem *c : canvases)
        spies << std::make_shared<QSignalSpy>(c, SIGNAL(painted()));
    window->show();
    auto *graph = window->findChild<QQuickItem *>(QStringLiteral("NetworkGraph"));
    auto *cluster = window->findChild<QQuickItem *>(QStringLiteral("GaugeCluster"));
    QList<QQuickItem *> dials;
    collectCanvases(cluster, dials);
    // value(0) yields null for an empty list, where at(0) would be out of range. Without a dial
    // the wait below never succeeds and ends in the error report.
    QQuickItem *dial = dials.value(0);
    // Polled while the event loop runs, for up to 20 seconds. One paint from each canvas is not
    // enough on its own, because the graph and the cluster go on moving after their first paint.
    const bool ready = QTest::qWaitFor([&] {
        for (const auto &s : spies)
            if (s->count() == 0)
                return false;
        // Besides being at rest, the graph must hold a position for both of its nodes. The
        // cluster's value of 100 fills the dial, so its animation ends at exactly 1.0; another
        // value in the scene would need another number here.
        return !graph->property("_running").toBool() && graph->property("nodePos").toList().size() == 2
            && dial && dial->property("animNorm").toDouble() == 1.0;
    }, 20000);
    if (!ready) {
        // Both lists were filled in the same order, so index i names the canvas that spy i
        // watches.
        for (int i = 0; i < spies.size(); ++i)
            if (spies.at(i)->count() == 0)
                qWarning("never painted: %s in %s", qPrintable(canvases.at(i)->objectName()),
                         qPrintable(canvases.at(i)->parentItem()->objectName()));
        // A fill of -1 says that the cluster had no canvas at all, as opposed to an animation that
        // stopped short.
        qWarning("the charts did not settle: graph running %d, cluster fill %f",
                 graph->property("_running").toBool(), dial ? dial->property("animNorm").toDouble() : -1);
        // The exit code tells the stages apart: 2 for a scene that was not built, 3 for one that
        // did not settle, 4 for a missing frame, 5 for a picture that could not be saved.
        return 3;
    }
    // One more frame, so the last paints are on screen.
    QSignalSpy frame(window.get(), &QQuickWindow::frameSwapped);
    // A settled scene may have nothing left to draw, so without this request there might be no
    // further swap to count.
    window->update();
    // A threaded render loop may swap before the wait begins, so the count
    // is read rather than waited on.
    if (!QTest::qWaitFor([&] { return !frame.isEmpty(); }, 5000))
        return 4;
    // All the pictures are cut from this one grab, so they show the same moment.
    const QImage shot = window->grabWindow();
    for (const QString &name : kCharts) {
        auto *chart = window->findChild<QQuickItem *>(name);
        // Turns the chart's own rectangle into window coordinates. AreaChart starts at x 310,
        // after a 300 px column and 10 of spacing, so its point (164, 150) lies at (474, 150) in
        // the grab. The cut treats scene units as pixels, which holds at a device pixel ratio of
        // 1.
        const QRectF r = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height()));
        if (!shot.copy(r.toAlignedRect()).save(dir + QLatin1Char('/') + name + QStringLiteral(".png")))
            return 5;
    }
    // Read after the grab, yet still true of it, because the wait above required the graph's run
    // to be over.
    const QVariantList pos = graph->property("nodePos").toList();
    for (int i = 0; i < pos.size(); ++i) {
        const QVariantMap p = pos.at(i).toMap();
        // graphAfterItsRun() expects this exact shape: the word "node" and three values, parted by
        // single spaces. A change here has to be made there too.
        fprintf(stderr, "node %d %f %f\n", i, p.value(QStringLiteral("x")).toDouble(), p.value(QStringLiteral("y")).toDouble());
    }
    fflush(stderr);
    return 0;
}

// The limits leave room for blending with the white background: pure red at half opacity gives
// about (255, 128, 128), which still passes. White itself fails on green and blue.
bool reddish(const QColor &c)
{
    return c.red() > 200 && c.green() < 130 && c.blue() < 130;
}
// Mirrors reddish() with the channels swapped. No colour satisfies both, since each wants its own
// channel above 200 and the other's below 130.
bool blueish(const QColor &c)
{
    return c.blue() > 200 && c.red() < 130 && c.green() < 130;
}
} // namespace

class TestChartShots : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    // The child's output, one entry per line; graphAfterItsRun() picks the node positions out of
    // it.
    QStringList m_out;

    QImage shot(const QString &name) { return shotImage(m_dir, name); }

private slots:
    void initTestCase()
    {
        m_dir = QStringLiteral(VORLA_BUILD_DIR "/chart-shots");
        // The screen has the same size as the scene's window, 1920 by 1200, so the whole grid fits
        // on it. The variable name must match the one main() looks up.
        const XvfbShots run = shootUnderXvfb(QStringLiteral("VORLA_CHART_SHOTS"), m_dir, QStringLiteral("1920x1200x24"));
        VERIFY_XVFB_SHOTS(run);
        m_out = run.output.split(QLatin1Char('\n'));
    }

    void everyChartShot()
    {
        for (const QString &name : kCharts) {
            const QImage img = shot(name);
            QVERIFY2(!img.isNull(), qPrintable(name));
            // The limits sit below the smallest size set in the scene, the 120 by 40 Sparkline,
            // and still catch a chart that collapsed.
            QVERIFY2(img.width() >= 80 && img.height() >= 32, qPrintable(name));
        }
    }

    void pixels_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QPoint>("at");
        // The expectation is a word that pixels() interprets: "red", "blue" or "some red". Any
        // other text, such as "none", means neither red nor blue.
        QTest::addColumn<QString>("expect");
        QTest::newRow("bar 1") << "BarChart" << QPoint(200, 100) << "red";
        // With values 4 and 8, bar 0 is half as tall as bar 1. It must therefore cover y 150 but
        // leave y 60 free, as the next row checks.
        QTest::newRow("bar 0") << "BarChart" << QPoint(80, 150) << "red";
        QTest::newRow("above bar 0") << "BarChart" << QPoint(80, 60) << "none";
        // The values 0, 10, 0 peak in the middle. This point lies under the peak, while the next
        // row's point is far left and high up, above the rising edge.
        QTest::newRow("area under the peak") << "AreaChart" << QPoint(164, 150) << "blue";
        QTest::newRow("area beside it") << "AreaChart" << QPoint(60, 30) << "none";
        QTest::newRow("scatter point") << "ScatterPlot" << QPoint(164, 105) << "red";
        // Two bins over 1 to 2 split at 1.5, so bin 0 holds the three ones and is the taller.
        QTest::newRow("histogram bin 0") << "Histogram" << QPoint(100, 100) << "red";
        QTest::newRow("combo bar") << "ComboChart" << QPoint(200, 100) << "red";
        QTest::newRow("waterfall total") << "WaterfallChart" << QPoint(60, 150) << "blue";
        // The step of -4 hangs from 10 down to 6. It is red near the top at y 50, but must not
        // reach down to y 120, which the next row checks.
        QTest::newRow("waterfall step") << "WaterfallChart" << QPoint(220, 50) << "red";
        QTest::newRow("waterfall below the step") << "WaterfallChart" << QPoint(220, 120) << "none";
        // Sixty equal values give a level line, so a point 14 px higher, in the next row, has to
        // be clear.
        QTest::newRow("live line across the middle") << "LiveChart" << QPoint(150, 94) << "red";
        QTest::newRow("live, above the line") << "LiveChart" << QPoint(150, 80) << "none";
        QTest::newRow("bubble") << "BubbleChart" << QPoint(166, 94) << "red";
        // The two bars share 120 px: x 90 falls on the value 2 and x 30, in the next row, on the
        // value 1, whose bar has to end below y 20.
        QTest::newRow("sparkline bar") << "Sparkline" << QPoint(90, 20) << "red";
        QTest::newRow("sparkline smallest bar") << "Sparkline" << QPoint(30, 20) << "none";
        QTest::newRow("gauge progress") << "Gauge" << QPoint(12, 52) << "red";
        QTest::newRow("cluster fill at the top") << "GaugeCluster" << QPoint(50, 20) << "red";
        // The value 50 ends halfway along a band that runs to 100, so at x 270 just the band is
        // left to see.
        QTest::newRow("bullet band") << "BulletChart" << QPoint(270, 18) << "blue";
        // Weights 3 and 1 divide the 300 px width at about 225, which puts x 100 in the large tile
        // and x 260 in the small one.
        QTest::newRow("tree map large tile") << "TreeMap" << QPoint(100, 100) << "red";
        QTest::newRow("tree map small tile") << "TreeMap" << QPoint(260, 100) << "blue";
        QTest::newRow("sankey source bar") << "SankeyDiagram" << QPoint(56, 100) << "red";
        QTest::newRow("funnel bar") << "FunnelChart" << QPoint(150, 30) << "red";
        QTest::newRow("gantt bar") << "GanttChart" << QPoint(200, 45) << "blue";
        QTest::newRow("candle body") << "Candlestick" << QPoint(164, 90) << "red";
        QTest::newRow("candle chart body") << "CandlestickChart" << QPoint(150, 90) << "blue";
        // For the values 1 to 10 the mean is 5.5, the same as the median, so the mark lies in the
        // middle of the box.
        QTest::newRow("box plot mean") << "BoxPlot" << QPoint(164, 92) << "red";
        QTest::newRow("heat map full cell") << "HeatMap" << QPoint(20, 20) << "red";
        QTest::newRow("heat map empty cell") << "HeatMap" << QPoint(63, 20) << "none";
        // The two calendars show 4 and 5 weeks, at most 35 days, well inside the 60 days of
        // counts. An old cell is therefore filled on whatever weekday the test runs.
        QTest::newRow("calendar heatmap old day") << "CalendarHeatmap" << QPoint(31, 23) << "red";
        QTest::newRow("heat map calendar old day") << "HeatMapCalendar" << QPoint(28, 24) << "blue";
        QTest::newRow("correlation cell") << "CorrelationMatrix" << QPoint(70, 70) << "red";
        QTest::newRow("radar corner dot") << "RadarChart" << QPoint(150, 32) << "red";
        QTest::newRow("polar wedge") << "PolarChart" << QPoint(155, 60) << "red";
        QTest::newRow("tree connector") << "TreeGraph" << QPoint(10, 45) << "red";
        // Where the letters fall depends on the font, so no single point is named. The (-1, -1) is
        // a placeholder that pixels() never looks up.
        QTest::newRow("word") << "WordCloud" << QPoint(-1, -1) << "some red";
    }

    void pixels()
    {
        QFETCH(QString, chart);
        QFETCH(QPoint, at);
        QFETCH(QString, expect);
        const QImage img = shot(chart);
        QVERIFY(!img.isNull());
        if (expect == QLatin1String("some red")) {
            bool found = false;
            // Both loops test the flag, so the scan stops at the first red pixel.
            for (int y = 0; y < img.height() && !found; ++y)
                for (int x = 0; x < img.width() && !found; ++x)
                    found = reddish(img.pixelColor(x, y));
            QVERIFY2(found, qPrintable(chart));
            // Leaves before the lookup below, for which this row's point would lie outside the
            // picture.
            return;
        }
        // For "none" just the absence of both colours is required, so grid lines, text or a
        // changed background do not fail the row.
        const QColor c = img.pixelColor(at);
        if (expect == QLatin1String("red"))
            QVERIFY2(reddish(c), qPrintable(c.name()));
        else if (expect == QLatin1String("blue"))
            QVERIFY2(blueish(c), qPrintable(c.name()));
        else
            QVERIFY2(!reddish(c) && !blueish(c), qPrintable(c.name()));
    }

    // The graph's nodes where its run left them, drawn in their colour.
    void graphAfterItsRun()
    {
        const QImage img = shot(QStringLiteral("NetworkGraph"));
        QVERIFY(!img.isNull());
        int nodes = 0;
        for (const QString &line : m_out) {
            // A line such as "node 0 150.5 99.2" gives four fields. Other text the child printed,
            // warnings for instance, does not fit this shape and is passed over.
            const QStringList f = line.trimmed().split(QLatin1Char(' '));
            if (f.size() != 4 || f.at(0) != QLatin1String("node"))
                continue;
            // The positions are in the chart's own coordinates, the same as the picture's.
            // toPoint() rounds to the nearest pixel, so 99.2 becomes 99.
            const QPointF p(f.at(2).toDouble(), f.at(3).toDouble());
            QVERIFY2(reddish(img.pixelColor(p.toPoint())), qPrintable(line));
            ++nodes;
        }
        // Without this count, output that held no node lines would pass, as the loop would have
        // checked nothing.
        QCOMPARE(nodes, 2);
    }
};

int main(int argc, char *argv[])
{
    // The child's role is chosen before any application object exists, because shoot() makes its
    // own and a process can have just one.
    const QString dir = qEnvironmentVariable("VORLA_CHART_SHOTS");
    if (!dir.isEmpty())
        return shoot(argc, argv, dir);
    TestEnv::prepare();
    QGuiApplication app(argc, argv);
    TestChartShots tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_chartshots.moc"
