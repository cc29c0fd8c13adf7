// Timings of the inputs, layouts and data views against their targets, each
// under the offscreen platform's software renderer, with a peer made of plain
// Qt Quick items where the target is a ratio. A frame is one synchronous
// render of the window (grabWindow), so it counts polish, sync and paint.
#include "libraryfonts.h"
#include "qmlbench.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {
// Searches the tree of QObject parents, whereas collect() and firstNamed() follow the visual
// parents. An item may be found by one and not by the other.
QQuickItem *named(QObject *root, const QString &name)
{
    return root->findChild<QQuickItem *>(name);
}

// Every item of the visual tree below `root` with that object name.
void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> &out)
{
    // The item is added before its children are visited, so the list is in depth-first order with
    // parents ahead of their descendants.
    if (root->objectName() == name)
        out << root;
    const auto children = root->childItems();
    for (QQuickItem *c : children)
        collect(c, name, out);
}

// Walks the whole visual tree even after a match, so it belongs outside the timed spans. Returns
// null when nothing has the name.
QQuickItem *firstNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> out;
    collect(root, name, out);
    return out.isEmpty() ? nullptr : out.first();
}

// The GUI thread's own processor time: on a shared, busy machine the wall
// time also counts the waits for a core, so both are reported.
double cpuNow()
{
    // This clock counts the calling thread only, and from no useful zero point, so only the
    // difference of two readings means anything.
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500,000,000 ns give 2000 + 500 =
    // 2500.
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Timing
{
    double wall = 0;
    double cpu = 0;
};

// Only prints; the tests decide pass or fail with their own checks. Peers are passed a target of
// 1e9, which no real time exceeds, because they have none.
void reportBoth(const char *what, const Timing &t, double target)
{
    // The wall time is tried first. With a target of 100 ms, 120 ms wall and 80 ms CPU read "met
    // in cpu time,", and only when both lie above the target does the line say "MISSED,".
    qInfo("%-48s %8.3f ms wall, %8.3f ms cpu (target %s %.1f ms)", what, t.wall, t.cpu,
          t.wall <= target ? "met," : t.cpu <= target ? "met in cpu time," : "MISSED,", target);
}

// Takes its list by value, so sorting leaves the caller's samples in their order.
double p95(QList<double> v)
{
    std::sort(v.begin(), v.end());
    // For 200 samples the index is 190, which leaves nine slower ones above it; for 100 it is 95.
    // The bound keeps the index inside the list, and an empty list gives 0.
    return v.isEmpty() ? 0 : v.at(qMin<qsizetype>(v.size() - 1, qsizetype(v.size() * 0.95)));
}

double frame(QQuickWindow &window)
{
    QElapsedTimer t;
    t.start();
    const QImage img = window.grabWindow();
    // Without an image nothing was rendered and the time would mean nothing, so the whole run is
    // aborted.
    if (img.isNull())
        qFatal("no frame");
    return t.nsecsElapsed() / 1e6;
}

// `buttons` is the state after the event: the left button for a press or a drag, none for a
// release.
void sendMouse(QQuickWindow &window, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    // Qt reports a move with no causing button, even while one is held down; the held one appears
    // in `buttons`.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, pos, pos, window.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event may live on the stack and the caller's
    // clock covers its handling.
    QCoreApplication::sendEvent(&window, &e);
}

// Gives the text-based connection to a canvas's paint signal a slot to call. One counter can serve
// several canvases and then holds their total.
class PaintCounter : public QObject
{
    Q_OBJECT
public:
    int count = 0;
public slots:
    void hit() { ++count; }
};
} // namespace

// The scenes live in a QML harness object and are requested by name: drop() clears the window,
// make() puts a scene in it and frame() renders it. Qt Test runs the private slots in order of
// declaration, and they share the engine, window and harness, so a scene stays up until it is
// dropped. Most limits are checked against the smaller of wall and CPU time, so a busy machine
// alone does not fail them.
class BenchViews : public QObject
{
    Q_OBJECT

private:
    // The order matters at the end: members are destroyed in reverse, so the harness goes first,
    // then the window, and the engine last.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_harness;

    // Untyped QML functions take and return QVariant, hence the wrapping. If the call fails, the
    // variant stays empty and the result is null.
    QQuickItem *make(const char *scene)
    {
        QVariant view;
        QMetaObject::invokeMethod(m_harness.get(), "make", Q_RETURN_ARG(QVariant, view),
                                  Q_ARG(QVariant, QString::fromLatin1(scene)));
        return qvariant_cast<QQuickItem *>(view);
    }

    void drop()
    {
        QMetaObject::invokeMethod(m_harness.get(), "drop");
        // Objects destroyed from QML are deleted later through posted events. Flushing these here,
        // and rendering once more below, keeps the end of the old scene out of the next
        // measurement.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        frame(*m_window);
    }

    // Creation of a scene up to its first frame, the medians of `runs`.
    Timing firstFrame(const char *scene, int runs)
    {
        // Clearing the window happens before the clocks start. The scene of the last run is left
        // standing, and headerClicks() relies on that.
        QList<double> walls, cpus;
        for (int run = 0; run < runs; ++run) {
            drop();
            QElapsedTimer t;
            const double c0 = cpuNow();
            t.start();
            make(scene);
            frame(*m_window);
            walls << t.nsecsElapsed() / 1e6;
            cpus << cpuNow() - c0;
        }
        return {median(walls), median(cpus)};
    }

    void build(int rows, int cols)
    {
        QMetaObject::invokeMethod(m_harness.get(), "build", Q_ARG(QVariant, rows), Q_ARG(QVariant, cols));
    }

    // Clicks on the header cell of the first column, each with its frame.
    Timing headerClicks(int clicks)
    {
        QList<double> walls, cpus;
        for (int i = 0; i < clicks; ++i) {
            // Needs a scene with a header in the window. The cell is looked up again for each
            // click, before the clock starts, so no pointer is kept across a click that might
            // replace it.
            QQuickItem *cell = firstNamed(m_window->contentItem(), QStringLiteral("_hcell"));
            const QPointF p = cell->mapToScene(QPointF(30, 20));
            QElapsedTimer t;
            const double c0 = cpuNow();
            t.start();
            sendMouse(*m_window, QEvent::MouseButtonPress, p, Qt::LeftButton);
            sendMouse(*m_window, QEvent::MouseButtonRelease, p, Qt::NoButton);
            frame(*m_window);
            walls << t.nsecsElapsed() / 1e6;
            cpus << cpuNow() - c0;
        }
        return {median(walls), median(cpus)};
    }

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        m_engine = makeEngine();
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(1000, 700);
        m_window->show();
        // The window must be exposed before frames of it can be measured.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_harness.reset(create(m_engine.get(), harness("ViewsHarness.qml"), m_window.get()));
    }

    void table()
    {
        // The data is built before any scene is made, and its cost stays outside the timings.
        build(10000, 6);
        firstFrame("tablePeer", 2);
        firstFrame("table", 2);
        // The runs above are thrown away: they take the one-time costs of first use, so these nine
        // measure a warm engine. The table comes after its peer because the header clicks below
        // need it in the window.
        const Timing peer = firstFrame("tablePeer", 9);
        const Timing table = firstFrame("table", 9);
        const Timing click = headerClicks(11);
        reportBoth("Table, 10000 rows: first frame", table, 100);
        reportBoth("ListView of Rows of Texts (peer): first frame", peer, 1e9);
        qInfo("%-48s %8.2f x wall, %.2f x cpu (target <= 1.5 x)", "Table / peer", table.wall / peer.wall,
              table.cpu / peer.cpu);
        reportBoth("Table, 10000 rows: header click to frame", click, 50);
        QVERIFY(qMin(table.wall, table.cpu) < 100);
        // The ratio is checked on CPU time alone: 56 ms against a peer of 40 ms gives 1.4 and
        // passes.
        QVERIFY(table.cpu / peer.cpu <= 1.5);
        QVERIFY(qMin(click.wall, click.cpu) < 50);
    }

    void dataGrid()
    {
        build(1000, 8);
        firstFrame("dataGrid", 1);
        const Timing grid = firstFrame("dataGrid", 5);
        // Has to follow the grid's own timing directly, since the clicks go to whatever scene is
        // up; after the next line that would be the table.
        const Timing click = headerClicks(5);
        const Timing table = firstFrame("table", 5);
        firstFrame("gridPeer", 1);
        const Timing peer = firstFrame("gridPeer", 5);
        reportBoth("DataGrid, 1000 x 8: first frame", grid, 500);
        reportBoth("1000 rows of 8 plain Texts (floor): first frame", peer, 1e9);
        reportBoth("DataGrid, 1000 x 8: re-sort click to frame", click, 500);
        reportBoth("Table, 1000 x 8: first frame", table, 1e9);
        qInfo("%-48s %8.2f x wall, %.2f x cpu", "DataGrid / Table (first frame)", grid.wall / table.wall,
              grid.cpu / table.cpu);
        QVERIFY(qMin(grid.wall, grid.cpu) <= 500);
        QVERIFY(qMin(click.wall, click.cpu) <= 500);
    }

    void scrollArea()
    {
        QMetaObject::invokeMethod(m_harness.get(), "buildText");
        // Builds the scene afresh, so each round starts from the same state, and returns the time
        // of each of its 200 wheel steps.
        const auto wheel = [this](const char *scene) -> QList<double> {
            drop();
            QQuickItem *view = make(scene);
            frame(*m_window);
            QList<double> times;
            const QPointF p(500, 350);
            for (int i = 0; i < 200; ++i) {
                QElapsedTimer t;
                t.start();
                // An angle delta of -120 is one notch of an ordinary wheel, turned so that the
                // content moves up. There is no pixel delta, as with a plain mouse.
                QWheelEvent e(p, m_window->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(m_window.get(), &e);
                // Inside the timed span, so work that the wheel event only queued is counted along
                // with its frame.
                QCoreApplication::processEvents();
                frame(*m_window);
                times << t.nsecsElapsed() / 1e6;
            }
            // The scene is either a Flickable itself or has one inside under this name. Its
            // position proves that the wheel events arrived; otherwise the times would describe
            // idle frames.
            QQuickItem *flick = view->inherits("QQuickFlickable") ? view : named(view, QStringLiteral("_flick"));
            if (flick->property("contentY").toReal() <= 0)
                qFatal("the wheel did not scroll");
            return times;
        };
        // Sub-millisecond frames: alternate the two and keep the median
        // of five rounds' p95 each.
        wheel("scrollArea");
        QList<double> area, peer;
        for (int round = 0; round < 5; ++round) {
            area << p95(wheel("scrollArea"));
            peer << p95(wheel("flickPeer"));
        }
        report("ScrollArea, 1 MB text: wheel step, p95 frame", median(area), 16);
        qInfo("%-48s %8.3f ms", "Flickable peer: wheel step, p95 frame", median(peer));
        qInfo("%-48s %8.2f x (target <= 1.2 x)", "ScrollArea / Flickable (p95)", median(area) / median(peer));
        QVERIFY(median(area) <= 16);
        QVERIFY(median(area) / median(peer) <= 1.2);
    }

    void colorPickers()
    {
        firstFrame("pickers", 2);
        const Timing first = firstFrame("pickers", 9);
        reportBoth("31 ColorPickers: first frame", first, 150);
        QQuickItem *grid = make("pickers");
        frame(*m_window);
        QQuickItem *picker = nullptr;
        // Takes the first child that has the property, since not every child of the grid need be a
        // picker.
        for (QQuickItem *c : grid->childItems()) {
            if (c->property("_pop").isValid()) {
                picker = c;
                break;
            }
        }
        QObject *pop = qvariant_cast<QObject *>(picker->property("_pop"));
        QMetaObject::invokeMethod(pop, "open");
        // Opening may take some time, so this waits for the popup to report it before the content
        // is searched.
        QTRY_VERIFY(pop->property("opened").toBool());
        QQuickItem *content = qvariant_cast<QQuickItem *>(pop->property("contentItem"));
        QQuickItem *bar = firstNamed(content, QStringLiteral("_hueBar"));
        const QStringList ramps = {QStringLiteral("_whiteRamp"), QStringLiteral("_blackRamp"), QStringLiteral("_hueRamp")};
        // The gradient objects are remembered before the drag, so that their identity can be
        // compared afterwards.
        QList<QObject *> gradients;
        for (const QString &r : ramps)
            gradients << qvariant_cast<QObject *>(firstNamed(content, r)->property("gradient"));
        m_harness->setProperty("picks", 0);
        const QPointF start = bar->mapToScene(QPointF(2, 8));
        sendMouse(*m_window, QEvent::MouseButtonPress, start, Qt::LeftButton);
        QList<double> moves;
        for (int i = 1; i <= 100; ++i) {
            // The moves run from x = 4.2 to x = 222 in steps of 2.2, so each lands on a new
            // position. The release repeats the last one.
            const QPointF p = bar->mapToScene(QPointF(2 + i * 2.2, 8));
            QElapsedTimer t;
            t.start();
            // Only the handling of the move is timed; no frame is rendered in this loop.
            sendMouse(*m_window, QEvent::MouseMove, p, Qt::LeftButton);
            moves << t.nsecsElapsed() / 1e6;
        }
        sendMouse(*m_window, QEvent::MouseButtonRelease, bar->mapToScene(QPointF(222, 8)), Qt::NoButton);
        double sum = 0;
        for (double m : moves)
            sum += m;
        report("ColorPicker hue drag, mean per move", sum / moves.size(), 2);
        // One pick for the press and one for each of the 100 moves make 101. A move dropped, or a
        // release that picked again, would change the count.
        QCOMPARE(m_harness->property("picks").toInt(), 101);
        for (int i = 0; i < ramps.size(); ++i)
            QCOMPARE(qvariant_cast<QObject *>(firstNamed(content, ramps[i])->property("gradient")), gradients[i]);
        qInfo("%-48s %s", "Gradients after the drag", "the same objects, never rebuilt");
        QVERIFY(qMin(first.wall, first.cpu) <= 150);
        QVERIFY(sum / moves.size() <= 2);
        QMetaObject::invokeMethod(pop, "close");
    }

    void metricCards()
    {
        QQuickItem *grid = make("cards");
        frame(*m_window);
        QList<QQuickItem *> sparks;
        collect(grid, QStringLiteral("_spark"), sparks);
        QCOMPARE(sparks.size(), 8);
        PaintCounter counter;
        // A connection by signature text is checked only at run time, so its result is verified; a
        // failed one would leave the counter at 0.
        for (QQuickItem *s : sparks)
            QVERIFY(connect(s, SIGNAL(paint(QRect)), &counter, SLOT(hit())));
        // A canvas paints once the window's scene graph is up for it.
        for (QQuickItem *s : sparks)
            QTRY_VERIFY(s->property("available").toBool());
        // Lets the first paints finish, so they are not counted in the first round below.
        QTest::qWait(50);
        QList<double> times;
        for (int round = 0; round < 41; ++round) {
            counter.count = 0;
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(m_harness.get(), "poll", Q_ARG(QVariant, round));
            frame(*m_window);
            times << t.nsecsElapsed() / 1e6;
            // The total has to be exactly 8 for a poll and its frame: a canvas left unpainted or
            // painted twice would change it, and the time would no longer stand for eight paints.
            QCOMPARE(counter.count, 8);
        }
        const double ms = median(times);
        report("8 MetricCards, one poll (8 paints) to frame", ms, 5);
        QVERIFY(ms <= 5);
    }

    void lists()
    {
        drop();
        QQuickItem *list = make("entries");
        frame(*m_window);
        for (int i = 0; i < 5; ++i) // warm the delegates' compiled units
            list->setProperty("contentY", i * 30);
        // Back to the top, so the timed steps start from a known position.
        list->setProperty("contentY", 0);
        frame(*m_window);
        QList<double> times;
        for (int i = 1; i <= 100; ++i) {
            QElapsedTimer t;
            t.start();
            // The position is set directly, without a flick or animation, so each frame shows
            // exactly 40 pixels more, up to 4000.
            list->setProperty("contentY", i * 40.0);
            frame(*m_window);
            times << t.nsecsElapsed() / 1e6;
        }
        const double step = p95(times);
        report("ListView of 1000 SidebarEntry: scroll step, p95", step, 16);
        firstFrame("listRows", 1);
        const Timing rows = firstFrame("listRows", 5);
        // 200 rows with 4 buttons each make the 800 buttons measured here, which shows how much of
        // the rows' time the buttons alone would take.
        firstFrame("buttonsPeer", 1);
        const Timing buttons = firstFrame("buttonsPeer", 5);
        reportBoth("200 ListRows (badge, 4 buttons): first frame", rows, 300);
        reportBoth("their 800 Buttons alone: first frame", buttons, 1e9);
        QVERIFY(step <= 16);
        QVERIFY(qMin(rows.wall, rows.cpu) <= 300);
    }
};

// Supplies main(), which creates the application and runs the tests. The moc output is included
// below because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(BenchViews)
#include "bench_views.moc"
