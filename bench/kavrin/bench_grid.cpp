// Frame costs of the library's result grid over 500,000 rows x 10 columns, of
// its column-width operations, and of a split-pane drag in the workspace's
// four-pane nest, on an offscreen 1280x800 window drawn by the software scene
// graph. Every frame is polished and rendered synchronously (grabWindow), and
// animations advance only when a step says so, so the figures do not depend
// on frame pacing.
#include "benchgridmodel.h"
#include "benchsupport.h"
#include "libraryfonts.h"

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

constexpr int kRows = 500000;
constexpr int kColumns = 10;

// Animations move only when the benchmark steps them, one frame's worth.
class SteppedAnimationDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return m_elapsed; }
    void step(int ms = 16)
    {
        m_elapsed += ms;
        advance();
    }

private:
    qint64 m_elapsed = 0;
};

// All figures are the GUI thread's CPU time (threadCpuMs): the software scene
// graph renders on that thread, and other load on the machine does not
// inflate it.
Stats stats(const QVector<double> &v)
{
    return statsOf(QList<double>(v.begin(), v.end()));
}

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

void report(const char *name, double value, const char *unit, double target, bool atMost = true)
{
    const bool ok = atMost ? value <= target : value < target;
    qInfo("BENCH %-44s %10.3f %-3s (target %s %.1f: %s)", name, value, unit, atMost ? "<=" : "<", target,
          ok ? "met" : "MISSED");
}

// Pointer events handed straight to the window: QTest's own helpers also run
// the event loop, where the window's render loop would draw frames of its own
// inside the measured move.
void sendMouse(QQuickWindow *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void press(QQuickWindow *w, QPointF pos)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

void dragTo(QQuickWindow *w, QPointF pos)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}

void release(QQuickWindow *w, QPointF pos)
{
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

const char *kGridScene = R"(
import QtQuick
import Kavrin
Item {
    width: 1280; height: 800
    ModelTable { objectName: "grid"; anchors.fill: parent }
}
)";

const char *kBareScene = R"(
import QtQuick
Item {
    width: 1280; height: 800
    TableView {
        objectName: "grid"
        anchors.fill: parent
        clip: true
        columnWidthProvider: function() { return 128 }
        rowHeightProvider: function() { return 36 }
        delegate: Text { required property string display; text: display }
    }
}
)";

// The workspace screen's nest: the schema tree beside the rest; the work
// area beside the sidebar; the editor above the results; the editor beside
// the Markdown preview (hidden, as it is for plain SQL).
const char *kNestScene = R"(
import QtQuick
import Kavrin
Item {
    width: 1280; height: 800
    SplitPane {
        objectName: "outer"
        anchors.fill: parent
        ratio: 0.2; minRatio: 0.1; maxRatio: 0.4
        firstItem: Rectangle { color: "#F4F4FA" }
        secondItem: SplitPane {
            ratio: 0.78; minRatio: 0.5; maxRatio: 0.9
            firstItem: SplitPane {
                orientation: SplitPane.Orientation.Vertical
                ratio: 0.45; minRatio: 0.15; maxRatio: 0.85
                firstItem: SplitPane {
                    ratio: 0.6
                    secondVisible: false
                    firstItem: Rectangle { color: "#FFFFFF" }
                    secondItem: Rectangle { color: "#F8F8FD" }
                }
                secondItem: ModelTable { objectName: "grid" }
            }
            secondItem: Rectangle { color: "#F4F4FA" }
        }
    }
}
)";

struct Scene
{
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
    QQuickItem *grid = nullptr;
};

} // namespace

class BenchGrid : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    SteppedAnimationDriver m_driver;
    // When the last frame had polished its items and began to synchronise.
    double m_polishedAt = 0;
    std::unique_ptr<BenchGridModel> m_big;
    std::unique_ptr<BenchGridModel> m_small;

    Scene makeScene(const char *qml)
    {
        Scene s;
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/bench/scene.qml")));
        s.root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!s.root) {
            qWarning() << component.errors();
            return s;
        }
        s.window = std::make_unique<QQuickWindow>();
        s.window->resize(1280, 800);
        s.root->setParentItem(s.window->contentItem());
        connect(s.window.get(), &QQuickWindow::beforeSynchronizing, this,
                [this] { m_polishedAt = threadCpuMs(); }, Qt::DirectConnection);
        s.window->show();
        if (!QTest::qWaitForWindowExposed(s.window.get()))
            qWarning("window not exposed");
        s.grid = s.root->findChild<QQuickItem *>(QStringLiteral("grid"));
        frame(s);
        return s;
    }

    // One frame: animations advance by 16 ms, then polish and render. Queued
    // calls go first: an animation that was just started registers its timer
    // through one.
    double frame(Scene &s)
    {
        const double t0 = threadCpuMs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        m_driver.step();
        s.window->grabWindow();
        return threadCpuMs() - t0;
    }

    QQuickItem *view(Scene &s)
    {
        if (s.grid->inherits("QQuickTableView"))
            return s.grid;
        return s.grid->findChild<QQuickItem *>(QStringLiteral("_tv"));
    }

    void setModel(Scene &s, QObject *model)
    {
        s.grid->setProperty("model", QVariant::fromValue(model));
    }

    int cellsCreated(Scene &s) { return s.grid->property("_cellsCreated").toInt(); }

    // An item and every item below it.
    static int itemsIn(QQuickItem *item)
    {
        int n = 1;
        const QList<QQuickItem *> kids = item->childItems();
        for (QQuickItem *k : kids)
            n += itemsIn(k);
        return n;
    }

    // Items a body cell brings: the one at the view's first cell.
    int itemsPerCell(Scene &s)
    {
        QQuickItem *cell = nullptr;
        QMetaObject::invokeMethod(view(s), "itemAtCell", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(QPoint, QPoint(0, 0)));
        return cell ? itemsIn(cell) : 0;
    }

    double firstFrame(const char *qml, double *toSwapMs, double *polishMs = nullptr)
    {
        Scene s = makeScene(qml);
        QSignalSpy swapped(s.window.get(), &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        t.start();
        setModel(s, m_big.get());
        s.window->update();
        swapped.wait(2000);
        *toSwapMs = t.nsecsElapsed() / 1e6;
        // The same work without the wait for the next update slot.
        Scene again = makeScene(qml);
        const double t0 = threadCpuMs();
        setModel(again, m_big.get());
        again.window->grabWindow();
        if (polishMs)
            *polishMs = m_polishedAt - t0;
        return threadCpuMs() - t0;
    }

    struct ScrollRun
    {
        Scene *scene;
        QVector<double> frames;
        QVector<double> layouts;
    };

    // 200 scroll positions: 3-row steps, page jumps, a jump to the end and
    // back to the top, each polished and rendered. The scenes take each
    // position in turns, so that a change of the machine's load meets all of
    // them alike.
    void scroll(const QList<ScrollRun *> &runs)
    {
        const double row3 = 3 * 36;
        QVector<double> ys;
        double y = 0;
        for (int i = 0; i < 80; ++i)
            ys << (y += row3);
        for (int i = 0; i < 40; ++i)
            ys << -1; // a page down, relative
        ys << 1e12; // the end
        for (int i = 0; i < 38; ++i)
            ys << -row3; // upwards from the end, relative
        ys << 0;
        for (int i = 0; i < 40; ++i)
            ys << (y = (i + 1) * row3 * 0.5);
        for (double target : ys) {
            for (ScrollRun *run : runs) {
                QQuickItem *v = view(*run->scene);
                const double at = v->property("contentY").toDouble();
                const double maxY = v->property("contentHeight").toDouble() - v->height();
                double next = target;
                if (target == 1e12)
                    next = maxY;
                else if (target == -1)
                    next = at + v->height();
                else if (target < 0)
                    next = at + target;
                const double t0 = threadCpuMs();
                v->setProperty("contentY", qBound(0.0, next, maxY));
                run->scene->window->grabWindow();
                run->frames << threadCpuMs() - t0;
                run->layouts << m_polishedAt - t0;
            }
        }
    }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_driver.install();
        m_big = std::make_unique<BenchGridModel>(kRows, kColumns);
        m_small = std::make_unique<BenchGridModel>(1000, kColumns);
        qInfo("Offscreen %s, %d x %d model, window 1280 x 800", qPrintable(QGuiApplication::platformName()),
              kRows, kColumns);
    }

    void firstFrameAndScroll()
    {
        double swapGrid = 0, swapBare = 0;
        QVector<double> firstGrid, firstBare, polishGrid, polishBare;
        // Taken in turns, so that a change of the machine's load meets both.
        for (int i = 0; i < 9; ++i) {
            double polish = 0;
            firstGrid << firstFrame(kGridScene, &swapGrid, &polish);
            polishGrid << polish;
            firstBare << firstFrame(kBareScene, &swapBare, &polish);
            polishBare << polish;
        }
        const Stats fg = stats(firstGrid), fb = stats(firstBare);
        report("first frame, ModelTable (mean of 9)", fg.mean, "ms", 150);
        qInfo("BENCH %-44s %10.3f ms", "first frame, ModelTable (to frameSwapped)", swapGrid);
        qInfo("BENCH %-44s %10.3f ms", "first frame, bare TableView (mean of 9)", fb.mean);
        qInfo("BENCH %-44s %10.3f ms", "first frame median, ModelTable", fg.median);
        qInfo("BENCH %-44s %10.3f ms", "first frame median, bare TableView", fb.median);
        qInfo("BENCH %-44s %10.3f ms", "first frame polishing median, ModelTable", stats(polishGrid).median);
        qInfo("BENCH %-44s %10.3f ms", "first frame polishing median, bare", stats(polishBare).median);
        report("first frame ratio ModelTable/bare (medians)", fg.median / fb.median, "x", 2);

        Scene grid = makeScene(kGridScene);
        setModel(grid, m_big.get());
        frame(grid);
        const int created0 = cellsCreated(grid);
        const int gridItems = itemsPerCell(grid);
        Scene bare = makeScene(kBareScene);
        setModel(bare, m_big.get());
        frame(bare);
        const int bareItems = itemsPerCell(bare);
        // Three rounds, the two grids in turns at every position: a p95 of
        // one round swings with the machine's load more than the grids differ.
        ScrollRun gridRun{&grid, {}, {}}, bareRun{&bare, {}, {}};
        for (int round = 0; round < 3; ++round)
            scroll({&gridRun, &bareRun});
        const int created = cellsCreated(grid);
        const QVector<double> &gridLayouts = gridRun.layouts, &bareLayouts = bareRun.layouts;
        const Stats sg = stats(gridRun.frames), sb = stats(bareRun.frames);
        qInfo("BENCH %-44s %10.3f ms", "scroll frame mean, ModelTable", sg.mean);
        report("scroll frame p95, ModelTable", sg.p95, "ms", 16);
        qInfo("BENCH %-44s %10.3f ms", "scroll frame max, ModelTable", sg.max);
        qInfo("BENCH %-44s %10.3f ms", "scroll p95 of polishing alone, ModelTable", stats(gridLayouts).p95);
        qInfo("BENCH %-44s %10.3f ms", "scroll frame mean, bare TableView", sb.mean);
        qInfo("BENCH %-44s %10.3f ms", "scroll frame p95, bare TableView", sb.p95);
        qInfo("BENCH %-44s %10.3f ms", "scroll p95 of polishing alone, bare", stats(bareLayouts).p95);
        report("scroll p95 ratio ModelTable/bare", sg.p95 / sb.p95, "x", 1.5);
        qInfo("BENCH %-44s %10d     (bare TableView %d)", "items per body cell, ModelTable", gridItems, bareItems);
        // 23 rows of 36 px under the 38 px header, 10 columns of 128 px.
        const int visibleCells = int(std::ceil((800.0 - 38) / 36 + 1)) * kColumns;
        qInfo("BENCH %-44s %10d     (first frame %d, visible %d)", "cells created over the scroll run", created,
              created0, visibleCells);
        QVERIFY2(created <= 2 * visibleCells, "cells are reused while scrolling");
    }


    void memory()
    {
        // Each scene is measured from before its model is set to after its
        // first frame; the big model stores nothing, nor may the grid.
        auto growth = [this](BenchGridModel *model) {
            Scene s = makeScene(kGridScene);
            const double before = residentMb();
            setModel(s, model);
            for (int i = 0; i < 3; ++i)
                frame(s);
            return residentMb() - before;
        };
        growth(m_small.get()); // warm caches and glyphs
        const double small = growth(m_small.get());
        const double big = growth(m_big.get());
        qInfo("BENCH %-44s %10.3f MB", "resident growth, 1,000 rows", small);
        qInfo("BENCH %-44s %10.3f MB", "resident growth, 500,000 rows", big);
        report("resident growth 500,000 vs 1,000 rows", big - small, "MB", 10, false);
    }

    void fitColumns()
    {
        Scene s = makeScene(kGridScene);
        setModel(s, m_big.get());
        frame(s);
        QVector<double> runs;
        for (int i = 0; i < 20; ++i) {
            QMetaObject::invokeMethod(s.grid, "resetColumnWidths");
            const double t0 = threadCpuMs();
            QMetaObject::invokeMethod(s.grid, "fitColumns");
            runs << threadCpuMs() - t0;
        }
        report("fitColumns over 500,000 rows (mean of 20)", stats(runs).mean, "ms", 50, false);
        // Of which: reading and measuring alone, without the layout.
        QVector<double> measuring;
        for (int i = 0; i < 20; ++i) {
            const double t0 = threadCpuMs();
            for (int c = 0; c < kColumns; ++c) {
                QVariant w;
                QMetaObject::invokeMethod(s.grid, "_fitWidth", Q_RETURN_ARG(QVariant, w), Q_ARG(QVariant, c));
            }
            measuring << threadCpuMs() - t0;
        }
        qInfo("BENCH %-44s %10.3f ms", "of which reading and measuring (mean of 20)", stats(measuring).mean);
    }

    // The same in Qt's own harness: fits every column again in place.
    void fitColumnsQBenchmark()
    {
        Scene s = makeScene(kGridScene);
        setModel(s, m_big.get());
        frame(s);
        QBENCHMARK {
            QMetaObject::invokeMethod(s.grid, "fitColumns");
        }
    }

    void resizeHandleMoves()
    {
        Scene s = makeScene(kGridScene);
        setModel(s, m_big.get());
        frame(s);
        // The right edge of column 2 (128 px columns): its handle's middle.
        const QPointF start(3 * 128 - 3, 19);
        press(s.window.get(), start);
        QVector<double> moves, withFrame;
        for (int i = 1; i <= 100; ++i) {
            // Out and back, so the column stays on screen.
            const int dx = (i <= 50 ? i : 100 - i) * 4;
            const double t0 = threadCpuMs();
            dragTo(s.window.get(), start + QPointF(dx, 0));
            moves << threadCpuMs() - t0;
            s.window->grabWindow();
            withFrame << threadCpuMs() - t0;
        }
        release(s.window.get(), start);
        const QVariantMap widths = s.grid->property("_colWidths").toMap();
        QVERIFY2(widths.contains(QStringLiteral("2")), "the drag resized column 2");
        const Stats m = stats(moves), f = stats(withFrame);
        qInfo("BENCH %-44s %10.3f ms", "resize move mean (event + layout)", m.mean);
        report("resize move p95 (event + layout)", m.p95, "ms", 10);
        qInfo("BENCH %-44s %10.3f ms", "resize move p95 with its frame", f.p95);
    }

    void splitPaneDrag()
    {
        Scene s = makeScene(kNestScene);
        setModel(s, m_big.get());
        for (int i = 0; i < 20; ++i)
            frame(s); // settle every slide
        QQuickItem *outer = s.root->findChild<QQuickItem *>(QStringLiteral("outer"));
        const double startRatio = outer->property("ratio").toDouble();
        const QPointF start(1280 * 0.2, 400);
        press(s.window.get(), start);
        QVector<double> moves, layouts;
        double furthest = startRatio;
        const double gridWidth = s.grid->width();
        double narrowest = gridWidth;
        for (int i = 1; i <= 100; ++i) {
            const int dx = (i <= 50 ? i : 100 - i) * 3;
            const double t0 = threadCpuMs();
            dragTo(s.window.get(), start + QPointF(dx, 0));
            frame(s);
            moves << threadCpuMs() - t0;
            layouts << m_polishedAt - t0;
            furthest = qMax(furthest, outer->property("ratio").toDouble());
            narrowest = qMin(narrowest, s.grid->width());
        }
        release(s.window.get(), start);
        QVERIFY2(furthest > startRatio + 0.05, "the drag moved the split");
        QVERIFY2(narrowest < gridWidth - 50, "the grid followed the split");
        const Stats m = stats(moves), l = stats(layouts);
        qInfo("BENCH %-44s %10.3f ms", "split drag move mean (event + layout)", l.mean);
        report("split drag move p95 (event + layout)", l.p95, "ms", 8);
        qInfo("BENCH %-44s %10.3f ms", "split drag move mean with its frame", m.mean);
        qInfo("BENCH %-44s %10.3f ms", "split drag move p95 with its frame", m.p95);
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    LibraryFonts::registerAll();
    BenchGrid bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_grid.moc"
