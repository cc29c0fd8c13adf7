// Benchmarks of the formatted and range inputs under the offscreen platform
// with the software scene graph, each figure beside a peer measured in the
// same run: medians of several runs, wall time and the GUI thread's CPU time.
//
//   build/bench/kavrin/bench_kavrin_formatted            all of them
//   build/bench/kavrin/bench_kavrin_formatted tagInput   one of them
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
// Runs behind each median in tagCommit, rangeSlider and creditCardInput. The drag benchmark
// doesn't use it: dragMoves averages over its moves instead.
constexpr int kRuns = 7;

} // namespace

// Qt Test runs initTestCase first, then each benchmark slot, then cleanupTestCase. The slots share
// one engine and one window, so each slot owns the items it makes and frees them before it
// returns, leaving the window empty for the next.
class BenchFormatted : public QObject
{
    Q_OBJECT

private:
    // Declared before the window, so it is destroyed after it: items in the window need their
    // engine while they are torn down.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    // The caller owns the item, and its pointer must go out of scope while the window still
    // exists. Callers test for null before they use it.
    std::unique_ptr<QQuickItem> make(const QString &source)
    {
        return std::unique_ptr<QQuickItem>(makeItem(m_engine, m_window.get(), source));
    }

    // One tag committed with Return in a field holding `count` tags, to the
    // frame that shows the rebuilt chips; the tag is taken off again with
    // Backspace outside the measured time.
    FirstFrame tagCommit(int count)
    {
        auto host = make(QStringLiteral("import QtQuick\nimport Kavrin\nTagInput { width: 880; tags: "
                                        "(function () { const a = []; for (let i = 0; i < %1; ++i) a.push('tag ' + i); return a })() }")
                             .arg(count));
        // An empty result stands for a failed measurement; tagInput's check that the times are
        // above 0 is there to catch it.
        if (!host)
            return {};
        auto *input = namedItem(host.get(), QStringLiteral("_input"));
        // Key events are sent to the window, which passes them to the item with active focus, so
        // without this the typed tag would not reach the field.
        input->forceActiveFocus();
        QList<double> wall;
        QList<double> cpu;
        for (int i = 0; i < kRuns; ++i) {
            // The letter is typed and its events drained before the clock starts, so the figure
            // covers Return alone. The tag 'n' differs from the prepared 'tag 0', 'tag 1' and so
            // on, so it is no duplicate.
            QTest::keyClick(m_window.get(), 'n');
            settleEvents();
            double c = 0;
            wall << frameAfter(m_window.get(), [&] { QTest::keyClick(m_window.get(), Qt::Key_Return); }, &c);
            cpu << c;
            // Proves that the commit happened and that the previous Backspace worked. Starting
            // from 50 tags each run must see 51; a tag left behind would make it 52 in the next
            // run and void the whole measurement.
            if (host->property("tags").toList().size() != count + 1)
                return {};
            QTest::keyClick(m_window.get(), Qt::Key_Backspace);
            settleEvents();
        }
        // The two medians are taken separately, so the wall and CPU figures may come from
        // different runs.
        return { statsOf(wall).median, statsOf(cpu).median };
    }

    // Both figures come from the same moves: the handling is timed inside the action that
    // frameAfter times, so it is a part of the time to the frame.
    struct DragCost
    {
        FirstFrame toFrame; // each move to the frame that shows it
        FirstFrame handled; // the move's event handling alone
    };

    // `moves` pointer moves of a drag across the item; means per move.
    DragCost dragMoves(QQuickItem *item, QPointF from, double dx, int moves)
    {
        // Mapped once, before the press, so the path stays fixed in the window even when the
        // dragged item itself moves.
        const QPoint start = item->mapToScene(from).toPoint();
        QTest::mousePress(m_window.get(), Qt::LeftButton, {}, start);
        QList<double> wall;
        QList<double> cpu;
        QList<double> handledWall;
        QList<double> handledCpu;
        for (int k = 1; k <= moves; ++k) {
            double c = 0;
            // Each position is worked out from the start and not from the last one, so truncation
            // to whole pixels doesn't add up. With dx 600 and 60 moves, k = 1 gives 10 px, k = 2
            // gives 20 px and k = 60 the full 600.
            const QPoint to = start + QPoint(int(dx * k / moves), 0);
            wall << frameAfter(m_window.get(), [&] {
                QElapsedTimer t;
                // The CPU clock is read before the timer starts and again after the elapsed time
                // is taken, so its own cost stays out of the wall figure.
                const double cpu0 = threadCpuMs();
                t.start();
                QTest::mouseMove(m_window.get(), to);
                handledWall << t.nsecsElapsed() / 1e6;
                handledCpu << threadCpuMs() - cpu0;
            }, &c);
            cpu << c;
        }
        // Releases where the last move ended, then drains the events so that nothing of this drag
        // runs into the next measurement.
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, start + QPoint(int(dx), 0));
        settleEvents();
        return { { statsOf(wall).mean, statsOf(cpu).mean }, { statsOf(handledWall).mean, statsOf(handledCpu).mean } };
    }

private slots:
    void initTestCase()
    {
        // Lets the engine resolve "import Kavrin" from the resources; it must be set before the
        // first item is made.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        // When this fails, Qt Test skips the benchmark slots, so they can use the window without a
        // check.
        QVERIFY(m_window);
    }

    void cleanupTestCase() { m_window.reset(); }

    void tagInput()
    {
        const FirstFrame fifty = tagCommit(50);
        const FirstFrame twoHundred = tagCommit(200);
        // Catches an empty result from tagCommit and keeps the ratios below from dividing by a
        // zero wall time.
        QVERIFY(fifty.ms > 0 && twoHundred.ms > 0);
        // Only the 200-tag wall time is held to the target, and a miss changes the printed text,
        // not the outcome of the test.
        const bool met = twoHundred.ms < 30;
        qInfo("TagInput, one commit with 200 tags to its frame: %.2f ms, CPU %.2f ms (target below 30 ms: %s)",
              twoHundred.ms, twoHundred.cpuMs, metOrMissed(met));
        qInfo("  peer, the same with 50 tags: %.2f ms, CPU %.2f ms; ratio %.2f by wall clock, %.2f by CPU "
              "(4x the tags; about 4 is linear)", fifty.ms, fifty.cpuMs, twoHundred.ms / fifty.ms,
              twoHundred.cpuMs / fifty.cpuMs);
    }

    void multiRangeSlider()
    {
        auto slider = make(QStringLiteral("import QtQuick\nimport Kavrin\nMultiRangeSlider { y: 100; width: 860; step: 0; "
                                          "values: (function () { const a = []; for (let i = 0; i < 20; ++i) a.push(i * 5); return a })() }"));
        QVERIFY(slider);
        // The thumbs' addresses before the drag, compared afterwards to tell whether the slider
        // kept its items or built new ones.
        QList<QQuickItem *> before;
        for (int i = 0; i < 20; ++i)
            before << namedItem(slider.get(), QStringLiteral("_thumb%1").arg(i));
        // Grabs the first thumb 9 px in from its corner and moves it 600 px in steps of 10, past
        // the places of other thumbs, whose values are 5 apart.
        const DragCost ours = dragMoves(before[0], QPointF(9, 9), 600, 60);
        int remade = 0;
        for (int i = 0; i < 20; ++i)
            remade += namedItem(slider.get(), QStringLiteral("_thumb%1").arg(i)) != before[i];
        // Must follow the comparison above, since it leaves the pointers in the list dangling. It
        // also clears the slider away before the peer is made at the same y, where both would be
        // drawn and lie under the pointer.
        slider.reset();

        // Peer: 20 bare rectangles placed from a list that a mouse area
        // replaces, sorted, on every move.
        auto peer = make(QStringLiteral(
            "import QtQuick\nItem { y: 100; width: 860; height: 40\n"
            "property var values: (function () { const a = []; for (let i = 0; i < 20; ++i) a.push(i * 5); return a })()\n"
            "Repeater { model: 20; Rectangle { required property int index; width: 18; height: 18; radius: 9; y: 11\n"
            "  x: parent.values[index] / 100 * 842; border.width: 2 } }\n"
            "MouseArea { width: 18; height: 40; onPositionChanged: mouse => { const a = parent.values.slice();"
            " a[0] = Math.max(0, Math.min(100, mouse.x / 842 * 100)); a.sort((p, q) => p - q); parent.values = a } } }"));
        QVERIFY(peer);
        // Starts inside the peer's 18 px wide mouse area at its left edge; the press grabs the
        // mouse, so moves beyond that area still reach it. The 842 in its source is the width of
        // 860 less one 18 px thumb.
        const DragCost bare = dragMoves(peer.get(), QPointF(9, 20), 600, 60);
        // The target judges the event handling alone; the time with the frame is printed against
        // the same 4 ms on its own line.
        const bool met = ours.handled.ms < 4 && remade == 0;
        qInfo("MultiRangeSlider, 20 thumbs, 60 drag moves: mean %.2f ms per move handled, CPU %.2f ms; "
              "thumbs made anew during the drag: %d (target below 4 ms and none: %s)",
              ours.handled.ms, ours.handled.cpuMs, remade, metOrMissed(met));
        qInfo("  with the frame that shows each move: %.2f ms, CPU %.2f ms (%s)", ours.toFrame.ms, ours.toFrame.cpuMs,
              metOrMissed(ours.toFrame.ms < 4));
        qInfo("  peer, 20 bare rectangles from a sorted list: %.2f ms handled, %.2f ms with the frame; ratio %.2f handled, "
              "%.2f with the frame (CPU %.2f, %.2f)", bare.handled.ms, bare.toFrame.ms, ours.handled.ms / bare.handled.ms,
              ours.toFrame.ms / bare.toFrame.ms, ours.handled.cpuMs / bare.handled.cpuMs,
              ours.toFrame.cpuMs / bare.toFrame.cpuMs);
    }

    void rangeSlider()
    {
        // Both sides build 200 instances in a Flow of the same width, but ours also carry a label,
        // shown values and a helper text, so the ratio includes the cost of those.
        const FirstFrame ours = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nimport Kavrin\nFlow { width: 880\n"
                                           "Repeater { model: 200; RangeSlider { label: 'Price'; showValues: true; "
                                           "decimals: 2; helper: 'Pick a range' } } }",
                                           kRuns);
        const FirstFrame bare = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nimport QtQuick.Controls.Basic\nFlow { width: 880\n"
                                           "Repeater { model: 200; RangeSlider { } } }",
                                           kRuns);
        QVERIFY(ours.ms > 0 && bare.ms > 0);
        // The target is relative to the peer: 30 ms against 20 ms gives 1.5 and meets it, while 50
        // ms gives 2.5 and misses it.
        const double ratio = ours.ms / bare.ms;
        qInfo("RangeSlider, 200 labelled instances to the first frame: %.1f ms, CPU %.1f ms", ours.ms, ours.cpuMs);
        qInfo("  peer, 200 bare Basic RangeSliders: %.1f ms, CPU %.1f ms; ratio %.2f by wall clock, %.2f by CPU "
              "(target at most 2: %s)", bare.ms, bare.cpuMs, ratio, ours.cpuMs / bare.cpuMs, metOrMissed(ratio <= 2));
    }

    void creditCardInput()
    {
        // Shared by both sides so that they get the same keys in the same way. An empty input name
        // means that the made item is itself the text input, as with the bare TextInput.
        auto measure = [this](const QString &source, const QString &inputName) -> FirstFrame {
            auto item = make(source);
            if (!item)
                return {};
            QQuickItem *input = inputName.isEmpty() ? item.get() : namedItem(item.get(), inputName);
            QList<double> wall;
            QList<double> cpu;
            for (int run = 0; run < kRuns; ++run) {
                // Each run starts from an empty field. The clearing and the focus change are
                // drained before the clock starts, so they don't count towards the keys.
                input->setProperty("text", QString());
                input->forceActiveFocus();
                settleEvents();
                QElapsedTimer t;
                const double cpu0 = threadCpuMs();
                t.start();
                // Types 4, then k modulo 10: k = 1 to 9 give 1 to 9, k = 10 gives 0 and k = 15
                // gives 5, so the text is 4123456789012345.
                for (int k = 0; k < 16; ++k)
                    QTest::keyClick(m_window.get(), char('0' + (k == 0 ? 4 : k % 10)));
                // Averaged over the 16 keys, as a later key may cost more than an earlier one. No
                // frame is awaited, so this is the handling of the key events alone.
                wall << t.nsecsElapsed() / 1e6 / 16;
                cpu << (threadCpuMs() - cpu0) / 16;
            }
            return { statsOf(wall).median, statsOf(cpu).median };
        };
        const FirstFrame ours = measure(QStringLiteral("import QtQuick\nimport Kavrin\nCreditCardInput { }"), QStringLiteral("_input"));
        const FirstFrame bare = measure(QStringLiteral("import QtQuick\nTextInput { width: 300; height: 30 }"), QString());
        QVERIFY(ours.ms > 0 && bare.ms > 0);
        qInfo("CreditCardInput, 16 typed digits: %.3f ms per key, CPU %.3f ms (target below 1 ms: %s)",
              ours.ms, ours.cpuMs, metOrMissed(ours.ms < 1));
        qInfo("  peer, a bare TextInput fed the same keys: %.3f ms per key, CPU %.3f ms; ratio %.2f by wall clock, %.2f by CPU",
              bare.ms, bare.cpuMs, ours.ms / bare.ms, ours.cpuMs / bare.cpuMs);
    }
};

int main(int argc, char *argv[])
{
    // Q_OBJECT stands in a source file here, so the moc output has to be included below, after the
    // class it describes.
    return runLibraryBench<BenchFormatted>(argc, argv);
}

#include "bench_formatted.moc"
