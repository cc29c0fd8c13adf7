// Benchmarks of the secondary controls, effects and status widgets under the
// offscreen platform with the software scene graph, the set-up of the
// library's tests. Figures are medians of several runs, GUI-thread CPU time
// beside wall time, each beside a peer measured in the same run.
//
//   build/bench/kavrin/bench_kavrin_secondary            all of them
//   build/bench/kavrin/bench_kavrin_secondary particles  one of them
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
// The number of runs handed to each first-frame measurement of a document and of its peer, so both
// medians rest on equally many samples.
constexpr int kRuns = 7;

// Returns the text of a JavaScript expression, not data: the function calls itself and yields the
// array, so the text can stand directly after a property name in a document. Entry 3, for example,
// is titled 'Query 3 finished', has type 'info' and counts as read, since 3 % 3 is 0.
QByteArray notifications(int count)
{
    return QStringLiteral("(function () { const a = []; for (let i = 0; i < %1; ++i) "
                          "a.push({ id: i, title: 'Query ' + i + ' finished', body: 'The result has ' + i + ' rows', "
                          "time: '09:' + (i % 60), type: ['success', 'error', 'warning', 'info'][i % 4], read: i % 3 === 0 }); "
                          "return a })()").arg(count).toUtf8();
}

// The same row as the notification centre's, in a bare Basic ListView.
const char *kPeerRow = R"(
    Rectangle {
        required property var modelData
        required property int index
        width: ListView.view.width; height: 72
        color: modelData.read ? "transparent" : "#0d3366ff"
        Row {
            anchors.fill: parent; anchors.margins: 12; spacing: 12
            Rectangle { width: 8; height: 8; radius: 4; color: "steelblue"; anchors.verticalCenter: parent.verticalCenter }
            Column {
                width: parent.width - 56; spacing: 4; anchors.verticalCenter: parent.verticalCenter
                Text { width: parent.width; text: modelData.title; textFormat: Text.PlainText; elide: Text.ElideRight }
                Text { width: parent.width; text: modelData.body; textFormat: Text.PlainText; elide: Text.ElideRight }
                Text { text: modelData.time; textFormat: Text.PlainText }
            }
            Rectangle { width: 20; height: 20; radius: 10; Text { anchors.centerIn: parent; text: "\u2715" } }
        }
    }
)";
} // namespace

// Qt Test runs the private slots as tests in the order of their declaration, with initTestCase
// first and cleanupTestCase last. The tests share one engine and one window: each puts its items
// into that window, measures, and lets them go when its unique_ptr ends. The private helpers
// return a negative time when nothing could be measured, and the tests turn that into a failure
// before they compute any ratio.
class BenchSecondary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        // The document is compiled from this text. The URL is only its base address and its name
        // in messages; no such file is read.
        component.setData("import QtQuick\nWindow { width: 1200; height: 900; visible: true\n"
                          "property real spin: 0\n"
                          "Rectangle { width: 40; height: 40; rotation: parent.spin * 360; color: 'steelblue' } }",
                          QUrl(QStringLiteral("file:///bench-window.qml")));
        // If the document fails to load, or its root is not a window, the cast gives null and the
        // check below fails; Qt Test then skips the tests.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY(m_window);
        // Frames come only once the window is exposed, so nothing may be timed before this wait
        // ends.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Destroys the window while the engine that created it is still alive.
    void cleanupTestCase() { m_window.reset(); }

    // A motion step (timed around the call) and the paint handler of the
    // frame that follows (from the window's afterAnimating to the end of the
    // handler), medians over many frames.
    void particles()
    {
        // 40 dots make 40 * 39 / 2 = 780 pairs and 200 dots make 19,900, about 25.5 times as many.
        // If the cost follows the pairs and not the dots, the ratio printed below comes near that.
        const Split small = fieldCost(40);
        const Split large = fieldCost(200);
        const double peer = clearingCanvas(400, 300);
        // A helper that found no item, no canvas or no painted frame returns -1. Stopping here
        // keeps such a value out of the subtraction, where it would look like a cheap result.
        QVERIFY(small.paintMs > 0 && large.paintMs > 0 && peer > 0);
        // The peer's handler only clears: what the frame costs a canvas of
        // the field's size anyway.
        const double smallCost = small.stepMs + small.paintMs - peer;
        // With a step of 0.2 ms, a paint of 1.0 ms and a peer of 0.3 ms, for example, the field
        // itself is charged 0.9 ms.
        const double largeCost = large.stepMs + large.paintMs - peer;
        qInfo("ParticleField, 40 dots (780 pairs): step %.3f ms, paint %.3f ms against %.3f ms for a canvas that only clears: "
              "step + paint %.3f ms (target below 2 ms): %s",
              small.stepMs, small.paintMs, peer, smallCost, metOrMissed(smallCost < 2));
        qInfo("ParticleField, 200 dots (19,900 pairs): step %.3f ms, paint %.3f ms: step + paint %.3f ms; ratio 200/40 %.1f (about 25 expected, reported)",
              large.stepMs, large.paintMs, largeCost, largeCost / smallCost);
    }

    // The paint handler of one burst frame, measured as the field's.
    void confetti()
    {
        // The two counts differ by a factor of 6.25, the ratio to expect if the cost grows in line
        // with the particles.
        const double small = confettiPaint(80);
        const double large = confettiPaint(500);
        const double peer = clearingCanvas(800, 600);
        QVERIFY(small > 0 && large > 0 && peer > 0);
        qInfo("Confetti, 80 particles: %.3f ms per painted frame against %.3f ms for a canvas that only clears: %.3f ms (target below 1 ms): %s",
              small, peer, small - peer, metOrMissed(small - peer < 1));
        // The peer is subtracted from both sides before dividing; otherwise the fixed cost of a
        // frame would pull the ratio towards 1.
        qInfo("Confetti, 500 particles: %.3f ms per painted frame: %.3f ms beyond the peer; ratio 500/80 %.1f (reported)",
              large, large - peer, (large - peer) / (small - peer));
    }

    void skeletonPage()
    {
        // The page is judged by its wall time; its CPU time is printed beside it.
        const FirstFrame page = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nimport Kavrin\nSkeletonPage { }", kRuns);
        // The same 44 blocks as plain rectangles, no sweep.
        const FirstFrame peer = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nFlow { width: 600; spacing: 8\n"
                                           "Repeater { model: 44; Rectangle { width: 80; height: 16; radius: 4; color: '#eee' } } }",
                                           kRuns);
        QVERIFY(page.ms > 0 && peer.ms > 0);
        qInfo("SkeletonPage to the first frame: %.2f ms wall, %.2f ms GUI CPU (target below 40 ms): %s",
              page.ms, page.cpuMs, metOrMissed(page.ms < 40));
        qInfo("44 plain rectangles: %.2f ms wall, %.2f ms GUI CPU; ratio %.2f", peer.ms, peer.cpuMs, page.ms / peer.ms);

        // In turns, with 20 hidden pages in the scene and out of it.
        std::unique_ptr<QQuickItem> hidden(makeItem(m_engine, m_window.get(),
                                                    QStringLiteral("import QtQuick\nimport Kavrin\nItem { visible: false\n"
                                                                   "Repeater { model: 20; SkeletonPage { } } }")));
        QVERIFY(hidden);
        // Taking the two states alternately spreads any drift of the machine over both lists,
        // where two separate blocks would charge it to one of them.
        QList<double> bareTimes;
        QList<double> hiddenTimes;
        for (int i = 0; i < 5; ++i) {
            // Only the visual parent changes here. The unique_ptr keeps owning the item, so the
            // pages leave the scene without being destroyed and come back without being built
            // again.
            hidden->setParentItem(nullptr);
            bareTimes << frameTime();
            hidden->setParentItem(m_window->contentItem());
            hiddenTimes << frameTime();
        }
        const double bare = statsOf(bareTimes).median;
        const double withHidden = statsOf(hiddenTimes).median;
        // The change is relative to the bare scene: 2.00 ms bare and 2.06 ms with the pages give
        // +3.0 %, which meets the target. A negative change meets it too.
        const double change = (withHidden - bare) / bare * 100;
        qInfo("frame time of an animated scene: %.3f ms bare, %.3f ms with 20 hidden pages: %+.1f %% (target below 5 %%): %s",
              bare, withHidden, change, metOrMissed(change < 5));
    }

    void notificationCenter()
    {
        // The same expression goes into both documents, so the peer has to build the same 1,000
        // entries as the centre.
        const QByteArray list = notifications(1000);
        const FirstFrame centre = firstFrame(m_engine, m_window.get(),
                                             "import QtQuick\nimport Kavrin\nNotificationCenter { width: 320; height: 600; open: true\n"
                                             "notifications: " + list + " }",
                                             kRuns);
        // At 72 pixels a row, the 600-pixel view shows at most nine rows at the start, whatever
        // the length of the model.
        const FirstFrame peer = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nListView { width: 320; height: 600; clip: true\n"
                                           "model: " + list + "\ndelegate: " + kPeerRow + " }",
                                           kRuns);
        QVERIFY(centre.ms > 0 && peer.ms > 0);
        qInfo("NotificationCenter, 1,000 entries to the first frame: %.1f ms wall, %.1f ms GUI CPU (target below 200 ms): %s",
              centre.ms, centre.cpuMs, metOrMissed(centre.ms < 200));
        qInfo("Basic ListView with the same row: %.1f ms wall, %.1f ms GUI CPU; ratio %.1f (the view makes only the rows in sight)",
              peer.ms, peer.cpuMs, centre.ms / peer.ms);
    }

    void sliders()
    {
        // Four variants are measured: the library's slider and the Basic one, each with and
        // without the texts. That separates the price of the control from the price of laying out
        // its texts.
        const FirstFrame kavrin = firstFrame(m_engine, m_window.get(),
                                             "import QtQuick\nimport Kavrin\nFlow { width: 1200\n"
                                             "Repeater { model: 200; Slider { width: 200; label: 'Opacity'; showValue: true; decimals: 2; helper: 'From 0 to 1' } } }",
                                             kRuns);
        const FirstFrame peer = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nimport QtQuick.Controls.Basic\nFlow { width: 1200\n"
                                           "Repeater { model: 200; Slider { width: 200 } } }",
                                           kRuns);
        // Reported beside them: the library's slider without texts, and a
        // Basic slider with the same three texts in a column.
        const FirstFrame bare = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nimport Kavrin\nFlow { width: 1200\n"
                                           "Repeater { model: 200; Slider { width: 200 } } }",
                                           kRuns);
        const FirstFrame texts = firstFrame(m_engine, m_window.get(),
                                            "import QtQuick\nimport QtQuick.Controls.Basic\nFlow { width: 1200\n"
                                            "Repeater { model: 200; Column { width: 200; spacing: 8\n"
                                            "Row { Text { text: 'Opacity'; width: 160; font.pixelSize: 13 } Text { text: '0.50'; font.pixelSize: 13 } }\n"
                                            "Slider { width: 200 }\nText { text: 'From 0 to 1'; font.pixelSize: 11 } } } }",
                                            kRuns);
        // All four figures are divisors or dividends below, so a failed measurement has to end the
        // test here.
        QVERIFY(kavrin.ms > 0 && peer.ms > 0 && bare.ms > 0 && texts.ms > 0);
        // The ratio in this line sets the labelled library sliders against the Basic ones with the
        // same texts; the figure without texts stands by itself.
        qInfo("200 Sliders without texts: %.1f ms GUI CPU; 200 Basic sliders with the same three texts: %.1f ms GUI CPU (ratio %.2f)",
              bare.cpuMs, texts.cpuMs, kavrin.cpuMs / texts.cpuMs);
        // The target compares GUI-thread CPU time, which leaves out waits for a core, and the peer
        // here is the Basic slider without texts.
        const double ratio = kavrin.cpuMs / peer.cpuMs;
        qInfo("200 labelled Sliders to the first frame: %.1f ms wall, %.1f ms GUI CPU", kavrin.ms, kavrin.cpuMs);
        qInfo("200 Basic sliders: %.1f ms wall, %.1f ms GUI CPU; ratio %.2f (target at most 2): %s",
              peer.ms, peer.cpuMs, ratio, metOrMissed(ratio <= 2));
    }

public slots:
    // Public, because Qt Test would run a private slot without parameters as a test of its own. It
    // passes the signal on to whatever paintHandler() has installed and does nothing between
    // measurements.
    void onCanvasPaint()
    {
        if (m_onPaint)
            m_onPaint();
    }

private:
    // The negative defaults mean "not measured": fieldCost() returns them untouched when the item
    // cannot be made, and the check in particles() then fails.
    struct Split
    {
        double stepMs = -1;
        double paintMs = -1;
    };

    Split fieldCost(int dots)
    {
        std::unique_ptr<QQuickItem> field(makeItem(m_engine, m_window.get(),
                                                   QStringLiteral("import QtQuick\nimport Kavrin\n"
                                                                  "ParticleField { particleCount: %1 }").arg(dots)));
        if (!field)
            return {};
        QList<double> steps;
        // The step is called by name through the meta-object system. The object lives in this
        // thread, so the call runs to its end before the clock is read.
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(field.get(), "_step");
            steps << t.nsecsElapsed() / 1e6;
        }
        // Braced initialisers are evaluated from left to right, so the median of the steps is
        // taken first and the 60 painted frames follow, while the field is still alive.
        return { statsOf(steps).median, paintHandler(field.get(), 60) };
    }

    double confettiPaint(int count)
    {
        std::unique_ptr<QQuickItem> confetti(makeItem(m_engine, m_window.get(),
                                                      QStringLiteral("import QtQuick\nimport Kavrin\n"
                                                                     "Confetti { width: 800; height: 600; count: %1 }").arg(count)));
        if (!confetti)
            return -1;
        // The burst has to start before the frames are timed, or the paint handler would be
        // measured without it.
        QMetaObject::invokeMethod(confetti.get(), "burst");
        return paintHandler(confetti.get(), 100);
    }

    double clearingCanvas(int w, int h)
    {
        // The canvas sits inside an Item because paintHandler() searches the descendants of its
        // owner and not the owner itself. It also carries the object name looked for there.
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(),
                                                  QStringLiteral("import QtQuick\nItem { Canvas { objectName: '_canvas'; width: %1; height: %2\n"
                                                                 "onPaint: { const ctx = getContext('2d'); ctx.reset(); ctx.clearRect(0, 0, width, height) } } }")
                                                      .arg(w).arg(h)));
        return item ? paintHandler(item.get(), 60) : -1;
    }

    // The median time from the window's afterAnimating to the end of the
    // canvas's paint handler over `frames` painted frames: a C++ connection
    // made after the document's own handler runs after it.
    double paintHandler(QQuickItem *owner, int frames)
    {
        QQuickItem *canvas = nullptr;
        const auto all = owner->findChildren<QQuickItem *>();
        // There is no break, so if several descendants have the name, the last one found is
        // measured.
        for (QQuickItem *c : all)
            if (c->objectName() == QLatin1String("_canvas"))
                canvas = c;
        if (!canvas)
            return -1;
        QElapsedTimer clock;
        clock.start();
        // Stays negative until a frame has begun. A paint that arrives earlier has no starting
        // point and is not recorded.
        qint64 frameStart = -1;
        QList<double> times;
        // Both this lambda and the one below hold references to locals of this function, so
        // neither may be called once it has returned.
        const QMetaObject::Connection a = connect(m_window.get(), &QQuickWindow::afterAnimating, this,
                                                  [&] { frameStart = clock.nsecsElapsed(); }, Qt::DirectConnection);
        // Connected by signature text, which needs no C++ declaration of the canvas type. It also
        // needs a slot as its target, hence onCanvasPaint() and the stored function.
        const QMetaObject::Connection p = connect(canvas, SIGNAL(paint(QRect)), this, SLOT(onCanvasPaint()));
        m_onPaint = [&] {
            if (frameStart >= 0)
                times << (clock.nsecsElapsed() - frameStart) / 1e6;
        };
        // An upper limit of 20 seconds, so that a canvas that never paints cannot hang the run. If
        // the time runs out, the median is taken over the frames gathered so far.
        QDeadlineTimer deadline(20000);
        while (times.size() < frames && !deadline.hasExpired()) {
            // A canvas repaints only on request, so each pass asks again and then lets the event
            // loop deliver the frame.
            QMetaObject::invokeMethod(canvas, "requestPaint");
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        // The window outlives this call, so a connection left in place would write to a dead local
        // at the next frame. The stored function is cleared for the same reason.
        disconnect(a);
        disconnect(p);
        m_onPaint = nullptr;
        return times.isEmpty() ? -1 : statsOf(times).median;
    }

    double frameTime() { return spinFrameTime(m_window.get()); }

    // Members are destroyed in reverse order, so the window goes before the engine even when
    // cleanupTestCase has not released it.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::function<void()> m_onPaint;
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchSecondary>(argc, argv);
}

#include "bench_secondary.moc"
