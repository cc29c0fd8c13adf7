// Benchmarks of the specialised text inputs, the kanban board and the choice
// fields under the offscreen platform with the software scene graph, each
// figure beside a peer measured in the same run: medians of several runs,
// wall time and the GUI thread's CPU time.
//
//   build/bench/kavrin/bench_kavrin_forms            all of them
//   build/bench/kavrin/bench_kavrin_forms kanban     one of them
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
// Runs behind each median, also passed to callCost and firstFrame. Some actions are not undone
// between runs, so it also sets how far those lists grow: the kanban benchmark moves this many
// cards.
constexpr int kRuns = 7;

// A list literal of `n` entries made in the document itself.
QString listOf(int n, const QString &prefix)
{
    // The result is a parenthesised call, so it can stand as the value of a property in QML
    // source. With n = 3 and the prefix "name " it yields 'name 0', 'name 1', 'name 2'. The prefix
    // lands between single quotes in the script, so it must hold no quote or backslash.
    return QStringLiteral("(function () { const a = []; for (let i = 0; i < %1; ++i) a.push('%2' + i); return a })()")
        .arg(n)
        .arg(prefix);
}

// Wall and CPU milliseconds of one call of `fn` on `obj`, no frame.
FirstFrame callCost(QObject *obj, const char *fn, int runs)
{
    // For script work that changes nothing on screen, where waiting for a frame would measure
    // something else.
    QList<double> wall;
    QList<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c0 = threadCpuMs();
        t.start();
        // The object lives in this thread, so the call is direct and has finished when the time is
        // read. The name must be that of a function that takes no arguments; a value it returns is
        // dropped.
        QMetaObject::invokeMethod(obj, fn);
        wall << t.nsecsElapsed() / 1e6;
        cpu << threadCpuMs() - c0;
    }
    return { statsOf(wall).median, statsOf(cpu).median };
}

// Prints and never fails a test: a missed target shows only in the text. The ratios divide our
// figures by the peer's, so 2.00 means twice the peer's time.
void report(const char *what, const FirstFrame &ours, double target, const char *peerWhat, const FirstFrame &peer)
{
    qInfo("%s: %.2f ms, CPU %.2f ms (target below %.0f ms: %s)", what, ours.ms, ours.cpuMs, target,
          metOrMissed(ours.ms < target));
    qInfo("  peer, %s: %.2f ms, CPU %.2f ms; ratio %.2f by wall clock, %.2f by CPU", peerWhat, peer.ms, peer.cpuMs,
          ours.ms / peer.ms, ours.cpuMs / peer.cpuMs);
}
} // namespace

// Most benchmarks here share one shape: make the component, bring it to a known state, measure one
// action through framesOf, then measure a bare peer doing comparable work and pass both to report.
// They share the engine and the window, and the items belong to each slot.
class BenchForms : public QObject
{
    Q_OBJECT

private:
    // Outlives the window, being declared first; the items' bindings and script functions run in
    // it.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    // Hands the item to the caller, who checks it for null. Items made in one slot stay in the
    // window together until the slot ends, unless they are reset.
    std::unique_ptr<QQuickItem> make(const QString &source)
    {
        return std::unique_ptr<QQuickItem>(makeItem(m_engine, m_window.get(), source));
    }

    // `act` to the frame that shows it, `kRuns` times: `before` readies each
    // run and `after` undoes it, both outside the measured time; `after`
    // returns false when the act did not do its work.
    FirstFrame framesOf(const std::function<void()> &before, const std::function<void()> &act,
                        const std::function<bool(int)> &after)
    {
        // Either callback may be empty: without `before` a run starts from whatever the last one
        // left, and without `after` the act counts as done and its effect stays. `act` itself must
        // be set.
        QList<double> wall;
        QList<double> cpu;
        for (int run = 0; run < kRuns; ++run) {
            if (before)
                before();
            // Lets the frames owed to `before` or to the previous run pass first; otherwise the
            // measured wait could end on one of those and not on the frame of the act.
            settleFrames(m_window.get());
            double c = 0;
            wall << frameAfter(m_window.get(), act, &c);
            cpu << c;
            // Run at once, so that `after` sees the state the act produced before it undoes it.
            const bool done = !after || after(run);
            // Settles before a failure is acted on, so the window is quiet for the next
            // measurement even when this one is given up.
            settleFrames(m_window.get());
            settleEvents();
            // One run without effect voids the whole figure, as a median that mixed in idle runs
            // would look too good.
            if (!done)
                return {};
        }
        return { statsOf(wall).median, statsOf(cpu).median };
    }

    // One typed character to the frame that shows its effect, taken off
    // again with Backspace outside the measured time.
    FirstFrame keystrokes(QQuickItem *input, char key)
    {
        // The Backspace goes to the same focused input, so each run starts with the same text.
        // Nothing is checked here: a caller that needs proof of the effect has to look for it
        // itself.
        input->forceActiveFocus();
        return framesOf({}, [&] { QTest::keyClick(m_window.get(), key); },
                        [&](int) { QTest::keyClick(m_window.get(), Qt::Key_Backspace); return true; });
    }

    FirstFrame invokeFrames(QObject *obj, const char *fn)
    {
        // Nothing is undone between runs, so the function must be fit to be called again and
        // again: the kanban peer moves one more card each time, and the multi-select peer adds and
        // removes its entry by turns.
        return framesOf({}, [&] { QMetaObject::invokeMethod(obj, fn); }, {});
    }

private slots:
    void initTestCase()
    {
        // Needed before any source that imports Kavrin is made.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
    }

    // Drops the window while the engine and the test object are still whole.
    void cleanupTestCase() { m_window.reset(); }

    void formulaInput()
    {
        // 5,000 numbers and 4,999 operators: 9,999 tokens, then the typed digit.
        const QString sum = QStringLiteral("(function () { const a = []; for (let i = 0; i < 5000; ++i) a.push(String(i % 97)); return a.join('+') })()");
        auto field = make(QStringLiteral("import QtQuick\nimport Kavrin\nFormulaInput { width: 600; formulaText: %1 }").arg(sum));
        QVERIFY(field);
        auto *input = namedItem(field.get(), QStringLiteral("_fInput"));
        QVERIFY(input);
        // The cursor goes to the end so that the digit extends the sum. Its last term is 4999 % 97
        // = 52, which the typed 1 turns into 521, so the formula stays well formed.
        input->forceActiveFocus();
        input->setProperty("cursorPosition", input->property("text").toString().size());
        const FirstFrame ours = keystrokes(input, '1');
        // Read after the last Backspace: the field must still accept the long sum, as a formula in
        // error could have skipped the work being measured.
        QVERIFY(field->property("hasError").toBool() == false);

        auto peer = make(QStringLiteral("import QtQuick\nItem { property string t: %1\n"
                                        "property var r: 0\nfunction run() { r = (new Function('return ' + t + '1'))() } }").arg(sum));
        QVERIFY(peer);
        // The peer appends the same 1 to the same sum and compiles it afresh in each run, with no
        // frame in its time, so the ratio sets a keystroke with its frame against script work
        // alone.
        const FirstFrame bare = callCost(peer.get(), "run", kRuns);
        report("FormulaInput, a keystroke at the end of 10,000 tokens to the updated strip", ours, 10,
               "V4 compiling and running the same sum with new Function", bare);
        // What the text field itself costs: a bare TextInput holding the same text.
        auto plain = make(QStringLiteral("import QtQuick\nTextInput { width: 520; clip: true; text: %1 }").arg(sum));
        QVERIFY(plain);
        // The same cursor position as in the formula field, so that both take the digit at the end
        // of the same text.
        plain->setProperty("cursorPosition", plain->property("text").toString().size());
        const FirstFrame field0 = keystrokes(plain.get(), '1');
        // The difference estimates what the formula field adds on top of plain text entry and
        // drawing. It is taken between two medians, so it is a guide and not a measured time.
        qInfo("  second peer, a bare TextInput holding the same text, a keystroke to the frame: %.2f ms, CPU %.2f ms; "
              "ours less this: %.2f ms", field0.ms, field0.cpuMs, ours.ms - field0.ms);
    }

    void kanban()
    {
        const QString board = QStringLiteral(
            "(function () { const b = []; for (let c = 0; c < 5; ++c) { const cards = [];"
            " for (let i = 0; i < 200; ++i) cards.push({ id: c * 1000 + i, title: 'Card ' + i, body: 'b' });"
            " b.push({ title: 'Column ' + c, cards: cards }) } return b })()");
        auto k = make(QStringLiteral("import QtQuick\nimport Kavrin\nKanban { colWidth: 170; colHeight: 520; columns: %1 }").arg(board));
        QVERIFY(k);
        // Set by `press` in each run and read by the release, so it has to live outside both
        // lambdas.
        QPoint to;
        // Pressed and dragged over column 1 before the measured release.
        const auto press = [&] {
            // Looked up afresh in each run: every drop changes the board, so the first card is a
            // different one each time and an item kept from an earlier run may be gone.
            auto *col0 = namedItem(k.get(), QStringLiteral("_col0"));
            auto *card = namedItem(namedItem(col0, QStringLiteral("_card0")), QStringLiteral("_cardRect"));
            auto *target = namedItem(namedItem(k.get(), QStringLiteral("_col1")), QStringLiteral("_colBody"));
            const QPoint from = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
            // Aims 100 px below the top of the second column's body, half way across it.
            to = target->mapToScene(QPointF(target->width() / 2, 100)).toPoint();
            QTest::mousePress(m_window.get(), Qt::LeftButton, {}, from);
            // The pointer travels in eight steps, as a single jump would not resemble a drag. The
            // last step, s = 8, lands exactly on `to`, where the release follows.
            for (int s = 1; s <= 8; ++s)
                QTest::mouseMove(m_window.get(), from + (to - from) * s / 8);
        };
        // The press and the moves are the `before` step, so the measured time starts with the
        // release.
        const FirstFrame ours = framesOf(press, [&] { QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, to); },
                                         [&](int run) {
            const QJSValue board = k->property("boardData").value<QJSValue>();
            // Dropped cards are not moved back, so the second column gains one in each run: 201
            // after run 0, 202 after run 1 and 207 after run 6. Any other count means that the
            // drop missed.
            const int count = board.property(1).property(QStringLiteral("cards")).property(QStringLiteral("length")).toInt();
            return count == 200 + run + 1;
        });
        QVERIFY2(ours.ms > 0, "the drop moved no card");

        auto peer = make(QStringLiteral(
            "import QtQuick\nRow { property var board: %1\n"
            "function move() { const b = JSON.parse(JSON.stringify(board)); b[1].cards.push(b[0].cards.shift()); board = b }\n"
            "Repeater { model: parent.board; ListView { required property var modelData; width: 170; height: 520;"
            " model: modelData.cards; delegate: Text { required property var modelData; text: modelData.title } } } }")
                             .arg(board));
        QVERIFY(peer);
        // The peer's move copies the whole board through JSON and assigns the copy, which makes
        // the Repeater build its five views again. It too shifts one more card to the second
        // column in each run.
        report("Kanban, 5 columns of 200 cards, release of a drop to the rebuilt frame", ours, 150,
               "five one-Text ListViews over the same board, rebuilt from a moved copy", invokeFrames(peer.get(), "move"));
    }

    void comboBox()
    {
        auto combo = make(QStringLiteral("import QtQuick\nimport Kavrin\nComboBox { model: %1 }").arg(listOf(5000, QStringLiteral("entry "))));
        QVERIFY(combo);
        auto *trigger = namedItem(combo.get(), QStringLiteral("_trigger"));
        QVERIFY(trigger);
        // Worked out once while the list is closed, and used for both measurements below.
        const QPoint at = trigger->mapToScene(QPointF(60, 20)).toPoint();
        // Closes the list outside the measured time, so that the next run's click opens it again
        // and doesn't meet an open list.
        const auto closeAgain = [&](int) {
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
            return true;
        };
        // Click and key are one act, so the figure runs from the click to a frame after both. The
        // list is not given a frame of its own in between.
        const FirstFrame ours = framesOf({}, [&] {
            QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
            QTest::keyClick(m_window.get(), '7');
        }, closeAgain);
        // The open without the key, to show how much of the combined figure it accounts for.
        const FirstFrame opening = framesOf({}, [&] { QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at); }, closeAgain);
        qInfo("  ComboBox's parts: the open alone to its first frame %.2f ms, CPU %.2f ms", opening.ms, opening.cpuMs);

        auto peer = make(QStringLiteral("import QtQuick\nimport QtQuick.Controls.Basic\nComboBox { model: %1 }").arg(listOf(5000, QStringLiteral("entry "))));
        QVERIFY(peer);
        QObject *popup = qvariant_cast<QObject *>(peer->property("popup"));
        // Opened and closed through the popup's own methods, without mouse events. The peer gets
        // no keystroke, so the ratio compares opening and filtering with opening alone.
        const FirstFrame bare = framesOf({}, [&] { QMetaObject::invokeMethod(popup, "open"); },
                                         [&](int) { QMetaObject::invokeMethod(popup, "close"); return true; });
        report("ComboBox, 5,000 strings, open and a keystroke to the rebuilt rows", ours, 200,
               "a Basic ComboBox over the same strings, open to the first frame", bare);
    }

    void autoComplete()
    {
        auto field = make(QStringLiteral("import QtQuick\nimport Kavrin\nAutoComplete { model: %1 }").arg(listOf(50000, QStringLiteral("name "))));
        QVERIFY(field);
        auto *input = namedItem(field.get(), QStringLiteral("_input"));
        QVERIFY(input);
        input->forceActiveFocus();
        // The first letter is typed and drawn outside the measurement. Every entry begins with
        // 'n', so all 50,000 match at this point, and each run's Backspace returns to this state.
        QTest::keyClick(m_window.get(), 'n');
        settleFrames(m_window.get());
        // The text becomes "nx", which no entry contains, so a search can't stop early at a match.
        const FirstFrame ours = keystrokes(input, 'x');

        auto peer = make(QStringLiteral("import QtQuick\nItem { property var names: %1\nproperty var out: []\n"
                                        "function run() { const q = 'nx'; const o = []; for (let i = 0; i < names.length; ++i)"
                                        " if (names[i].toLowerCase().indexOf(q) >= 0) o.push(names[i]); out = o.slice(0, 8) } }")
                             .arg(listOf(50000, QStringLiteral("name "))));
        QVERIFY(peer);
        // The peer looks for the same "nx" and walks all 50,000 names without a hit. It is timed
        // without a frame, while ours includes one.
        report("AutoComplete, 50,000 static entries, a keystroke to the frame", ours, 20,
               "a bare script scan of the same entries, lower-casing each", callCost(peer.get(), "run", kRuns));
    }

    void multiSelect()
    {
        auto field = make(QStringLiteral("import QtQuick\nimport Kavrin\nMultiSelect { width: 800; model: %1;"
                                         " selectedIndices: (function () { const a = []; for (let i = 0; i < 200; ++i) a.push(i * 10); return a })() }")
                              .arg(listOf(2000, QStringLiteral("option "))));
        QVERIFY(field);
        // With the list open, so that its rows follow each toggle too.
        auto *trigger = namedItem(field.get(), QStringLiteral("_trigger"));
        QVERIFY(trigger);
        // Clicks 12 px in from the trigger's right edge and 20 px down.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, trigger->mapToScene(QPointF(trigger->width() - 12, 20)).toPoint());
        // Keeps processing events until the list reports itself open, and fails the test if that
        // doesn't happen in time.
        QTRY_VERIFY(field->property("_isOpen").toBool());
        settleFrames(m_window.get());
        // The chosen indices are 0, 10, 20 up to 1990, so 5 is not among them and the toggle adds
        // it. Script functions with untyped parameters take QVariant, so the number has to be
        // passed as one for the call to be found.
        const FirstFrame ours = framesOf({}, [&] { QMetaObject::invokeMethod(field.get(), "_toggleIndex", Q_ARG(QVariant, 5)); },
                                         [&](int) {
            // Checked before the second toggle takes the entry out again: 200 chosen plus this one
            // makes 201, and each run starts from 200.
            const bool chosen = field->property("selectedIndices").toList().size() == 201;
            QMetaObject::invokeMethod(field.get(), "_toggleIndex", Q_ARG(QVariant, 5));
            return chosen;
        });
        QVERIFY(ours.ms > 0);

        auto peer = make(QStringLiteral(
            "import QtQuick\nColumn { property var sel: (function () { const a = []; for (let i = 0; i < 200; ++i) a.push(i * 10); return a })()\n"
            "function toggle() { const c = sel.slice(); const at = c.indexOf(5); if (at >= 0) c.splice(at, 1); else c.push(5); sel = c }\n"
            "Flow { width: 800; Repeater { model: parent.parent.sel; Text { required property var modelData; text: 'option ' + modelData } } } }"));
        QVERIFY(peer);
        // The peer's toggle is not undone, so its runs alternate between 201 and 200 texts.
        report("MultiSelect, 2,000 entries with 200 chosen, list open, one toggle to the frame", ours, 50,
               "200 bare Texts in a Flow rebuilt from the toggled list", invokeFrames(peer.get(), "toggle"));
    }

    void mentionInput()
    {
        auto field = make(QStringLiteral("import QtQuick\nimport Kavrin\nMentionInput { suggestions: %1 }").arg(listOf(10000, QStringLiteral("user"))));
        QVERIFY(field);
        auto *area = namedItem(field.get(), QStringLiteral("_area"));
        QVERIFY(area);
        area->forceActiveFocus();
        // The mention is opened outside the measurement. Each of the 10,000 names starts with
        // "user", so "u" and then "us" match them all, and the measured key works on the full
        // list.
        QTest::keyClick(m_window.get(), '@');
        QTest::keyClick(m_window.get(), 'u');
        settleFrames(m_window.get());
        const FirstFrame ours = keystrokes(area, 's');
        auto peer = make(QStringLiteral("import QtQuick\nTextEdit { width: 300; height: 100 }"));
        QVERIFY(peer);
        // Starts from an empty text and has no list to search, so it shows what a keystroke and
        // its frame cost at the least.
        const FirstFrame bare = keystrokes(peer.get(), 's');
        report("MentionInput, 10,000 names, a keystroke in an open mention to the frame", ours, 10,
               "a bare TextEdit fed the same key", bare);
    }

    void transferList()
    {
        // The two functions are added to this one instance so that the runs can repeat. `prime`
        // checks positions 0, 10, 20 up to 9990, which is 1,000 entries. `reset` puts the moved
        // ones back in front, so the next run checks other entries, but again 1,000 out of 10,000.
        const QString source = QStringLiteral(
            "import QtQuick\nimport Kavrin\nTransferList { available: %1;"
            " function prime() { const c = []; for (let i = 0; i < 10000; i += 10) c.push(available[i]); _availChecked = c }\n"
            " function reset() { available = selected.concat(available); selected = [] } }")
                                   .arg(listOf(10000, QStringLiteral("entry ")));
        auto list = make(source);
        QVERIFY(list);
        auto *button = namedItem(list.get(), QStringLiteral("_toSelected"));
        QVERIFY(button);
        const QPoint at = button->mapToScene(QPointF(30, 16)).toPoint();
        // Checking the entries is left to `before`, so only the click and the rebuilding of the
        // two lists are timed.
        const FirstFrame ours = framesOf([&] { QMetaObject::invokeMethod(list.get(), "prime"); },
                                         [&] { QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at); },
                                         [&](int) {
            // Has to be read before `reset` empties the list. The count is exactly 1,000 only if
            // the list was empty when the run began and every checked entry moved.
            const bool moved = list->property("selected").toList().size() == 1000;
            QMetaObject::invokeMethod(list.get(), "reset");
            return moved;
        });
        QVERIFY2(ours.ms > 0, "the move did not take the 1,000 checked entries");
        auto peer = make(QStringLiteral(
            "import QtQuick\nItem { property var available: %1\nproperty var selected: []\n"
            "function run() { const c = new Set(); for (let i = 0; i < 10000; i += 10) c.add(available[i]);"
            " const rest = [], sel = selected.slice(); for (let i = 0; i < available.length; ++i)"
            " (c.has(available[i]) ? sel : rest).push(available[i]); return [rest, sel] } }")
                             .arg(listOf(10000, QStringLiteral("entry "))));
        QVERIFY(peer);
        // The peer returns its two new lists without storing them, so each run splits the same
        // 10,000 entries. No items are built and no frame is awaited in its time.
        report("TransferList, 10,000 entries with 1,000 checked, the move button to the frame", ours, 100,
               "the same move in bare script", callCost(peer.get(), "run", kRuns));
    }

    void numberStepper()
    {
        // Both sides make 1,000 instances in a Flow of the same width; ours also format a decimal
        // and a suffix.
        const FirstFrame ours = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nimport Kavrin\nFlow { width: 1200\n"
                                           "Repeater { model: 1000; NumberStepper { stepperValue: 5; decimals: 1; suffix: '%' } } }",
                                           kRuns);
        const FirstFrame bare = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nimport QtQuick.Controls.Basic\nFlow { width: 1200\n"
                                           "Repeater { model: 1000; SpinBox { value: 5 } } }",
                                           kRuns);
        // Both wall times must be above zero before they are divided below.
        QVERIFY(ours.ms > 0 && bare.ms > 0);
        // Judged against the peer and not against a fixed time: 450 ms against 300 ms gives 1.5
        // and just meets the target.
        const double ratio = ours.ms / bare.ms;
        qInfo("NumberStepper, 1,000 instances to the first frame: %.1f ms, CPU %.1f ms", ours.ms, ours.cpuMs);
        qInfo("  peer, 1,000 Basic SpinBoxes: %.1f ms, CPU %.1f ms; ratio %.2f by wall clock, %.2f by CPU "
              "(target at most 1.5: %s)", bare.ms, bare.cpuMs, ratio, ours.cpuMs / bare.cpuMs, metOrMissed(ratio <= 1.5));
    }
};

int main(int argc, char *argv[])
{
    // The template argument picks the class whose slots are run, and the moc output included below
    // it supplies the definitions that Q_OBJECT declares.
    return runLibraryBench<BenchForms>(argc, argv);
}

#include "bench_forms.moc"
