// The text editors and developer tools under the offscreen platform with the
// software scene graph, each beside a peer measured in the same run: GNU diff
// for the line diff, a bare TextEdit, a Column of plain Texts, a bare
// ListView, the bare exec loop and a bare Flickable for the others. Wall time
// and the GUI thread's CPU time are given side by side.
//
//   build/bench/kavrin/bench_kavrin_devtools              all of them
//   build/bench/kavrin/bench_kavrin_devtools diffViewer   one of them
#include "benchsupport.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "quickbenchmain.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// n lines of which every tenth differs between the two texts.
QStringList diffPair(int n, bool changed)
{
    QStringList out;
    out.reserve(n);
    // The changed lines are 5, 15, 25 and so on, so n = 1,000 gives 100 of them, none next to
    // another. The single arg(i) fills both %1 markers of the unchanged line, as QString::arg
    // replaces each occurrence of the lowest marker.
    for (int i = 0; i < n; ++i)
        out << ((changed && i % 10 == 5) ? QStringLiteral("changed line %1 of the new text").arg(i)
                                         : QStringLiteral("line %1: SELECT * FROM t WHERE id = %1;").arg(i));
    return out;
}

// GNU diff's wall time on two files; it exits 1 when they differ.
double gnuDiffMs(const QString &a, const QString &b)
{
    QProcess p;
    // The output goes to the null device, so the figure leaves out piping it back into this
    // process. It still includes starting the process, as the clock starts before start().
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("diff"), {a, b});
    // An exit code of 0 or 1 is a normal answer from diff and 2 or more is trouble. Failing to
    // start, crashing or running past ten minutes gives -1 in place of a time.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() > 1)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

// Counts the item itself and everything below it in the visual tree, so a leaf gives 1. Non-visual
// QObject children are left out, while Repeaters count, being items themselves.
int itemCount(QQuickItem *item)
{
    int n = 1;
    const auto children = item->childItems();
    for (QQuickItem *c : children)
        n += itemCount(c);
    return n;
}
} // namespace

// Each private slot is one benchmark, and a slot ending in _data supplies the rows for the slot it
// is named after. All of them share one engine and one window, so the items of one measurement
// have to be gone before the next begins. The targets are printed as met or missed and don't fail
// a run; the QVERIFY and QCOMPARE checks do, and they guard that the intended work took place.
class BenchDevtools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        // A failure here makes Qt Test skip the benchmarks, so the slots use m_window without
        // checking it again.
        QVERIFY(m_window);
    }

    // The window goes while the engine it was made with still exists.
    void cleanupTestCase() { m_window.reset(); }

    void diffViewer_data()
    {
        // A target of 0 means that the row has none: its figures are printed and can't be missed.
        // The 3,000-line row is there for the growth between the other two.
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("targetMs");
        QTest::addColumn<double>("targetMb");
        QTest::newRow("1,000 x 1,000") << 1000 << 150.0 << 0.0;
        QTest::newRow("3,000 x 3,000") << 3000 << 0.0 << 0.0;
        QTest::newRow("5,000 x 5,000") << 5000 << 2000.0 << 200.0;
    }

    // _computeDiff alone on two texts with 10 % of the lines changed,
    // against GNU diff on the same texts as files.
    void diffViewer()
    {
        QFETCH(int, lines);
        QFETCH(double, targetMs);
        QFETCH(double, targetMb);
        const QString a = diffPair(lines, false).join(QLatin1Char('\n'));
        const QString b = diffPair(lines, true).join(QLatin1Char('\n'));
        QTemporaryDir dir;
        QFile fa(dir.filePath(QStringLiteral("a.txt")));
        QFile fb(dir.filePath(QStringLiteral("b.txt")));
        QVERIFY(fa.open(QIODevice::WriteOnly) && fb.open(QIODevice::WriteOnly));
        fa.write(a.toUtf8());
        fb.write(b.toUtf8());
        // Closing flushes the buffered text to disk; diff opens the files by name and has to find
        // them complete.
        fa.close();
        fb.close();
        // run() is added to the component in QML so that just the row count crosses back to C++.
        // Converting the whole result to a QVariant would otherwise be part of the time and memory
        // measured.
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Kavrin\nDiffViewer { width: 600; height: 400\n"
            " function run(x, y) { return _computeDiff(x, y).length } }")));
        QVERIFY(item);
        QList<double> wall, cpu, peer;
        qint64 peakKb = 0;
        for (int run = 0; run < 3; ++run) {
            // Garbage from the run before is collected first, so that it neither raises the
            // baseline nor gets collected inside the timed call.
            m_engine.collectGarbage();
            settleEvents();
            heapInUse();
            const qint64 baseKb = statusKb("VmRSS:");
            // The high-water mark covers the life of the process, so it is reset just before the
            // call. Without this a larger earlier peak would be charged to this run.
            resetPeakRss();
            QVariant rows;
            const double c0 = threadCpuMs();
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(item.get(), "run", Q_RETURN_ARG(QVariant, rows), Q_ARG(QVariant, a), Q_ARG(QVariant, b));
            wall << t.nsecsElapsed() / 1e6;
            cpu << threadCpuMs() - c0;
            // The largest rise of the three runs is kept, whereas the times are reported by their
            // median. It is read before diff starts and before the row count is compared.
            peakKb = qMax(peakKb, statusKb("VmHWM:") - baseKb);
            // A changed line takes two rows, one removed and one added, and an unchanged line
            // takes one. For 1,000 lines that is 900 + 2 x 100 = 1,100, which is lines + lines /
            // 10.
            QCOMPARE(rows.toInt(), lines + lines / 10);
            peer << gnuDiffMs(fa.fileName(), fb.fileName());
        }
        const Stats w = statsOf(wall), c = statsOf(cpu), p = statsOf(peer);
        const double mb = peakKb / 1024.0;
        // Both limits have to hold, and a limit of 0 is passed over. The 1,000-line row is
        // therefore judged by time alone and the 5,000-line row by time and memory.
        const bool met = (targetMs <= 0 || w.median <= targetMs) && (targetMb <= 0 || mb <= targetMb);
        qInfo("DiffViewer _computeDiff %s lines: median %.0f ms (target %s); peak %.0f MB over baseline (target %s);"
              " GNU diff %.1f ms; ratio %.0f: %s",
              QTest::currentDataTag(), w.median, targetMs > 0 ? qPrintable(QStringLiteral("<= %1 ms").arg(targetMs)) : "none",
              mb, targetMb > 0 ? qPrintable(QStringLiteral("<= %1 MB").arg(targetMb)) : "none", p.median,
              w.median / p.median, metOrMissed(met));
        qInfo("    GUI thread CPU: %.0f ms", c.median);
    }

    // _toHtml of 5,000 lines, then one keystroke with the preview shown to
    // the frame, against a bare TextEdit holding the same text.
    void markdownEditor()
    {
        // The order of the tests decides the kind of line: 0 and 350 are headings although 7
        // divides them too, 7 and 14 are list items, and 1 is plain text with an ampersand to
        // escape. Both sides embed this same function, so they hold the same text.
        const QString md = QStringLiteral(
            "function doc() { const out = []; for (let i = 0; i < 5000; ++i) out.push(i % 50 === 0 ? '# Heading ' + i"
            " : i % 7 === 0 ? '- item **bold** and `code` ' + i : 'Some *text* of line ' + i + ' & more'); return out.join('\\n') }\n");
        // Date.now() counts whole milliseconds, so convert() times 20 calls together and divides:
        // 90 ms in total reads as 4.5 ms per call. No frame is waited for in this figure.
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Kavrin\nMarkdownEditor { id: e; width: 880; height: 680\n %1"
            " function convert() { const t0 = Date.now(); for (let k = 0; k < 20; ++k) _toHtml(text); return (Date.now() - t0) / 20 }\n"
            " Component.onCompleted: text = doc() }").arg(md)));
        QVERIFY(item);
        settleFrames(m_window.get());
        QVariant perCall;
        QMetaObject::invokeMethod(item.get(), "convert", Q_RETURN_ARG(QVariant, perCall));
        const bool convMet = perCall.toDouble() <= 20;
        qInfo("MarkdownEditor _toHtml of 5,000 lines: %.1f ms per call (target <= 20 ms): %s", perCall.toDouble(),
              metOrMissed(convMet));
        // The inner text item is looked up by its objectName. The peer below gives its TextEdit
        // the same name, so keystrokes() drives both in the same way.
        auto *editor = item->findChild<QQuickItem *>(QStringLiteral("_editor"));
        QVERIFY(editor);
        const Figures ours = keystrokes(editor, 20);
        // The editor leaves the window before the peer is made, so the peer's frames don't include
        // drawing it. The figures in ours are copies and outlive it.
        item.reset();
        settleEvents();
        std::unique_ptr<QQuickItem> peer(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nItem { width: 880; height: 680\n %1"
            " TextEdit { objectName: '_editor'; width: 440; wrapMode: TextEdit.Wrap; font.pixelSize: 13; Component.onCompleted: text = doc() } }").arg(md)));
        QVERIFY(peer);
        settleFrames(m_window.get());
        const Figures bare = keystrokes(peer->findChild<QQuickItem *>(QStringLiteral("_editor")), 20);
        qInfo("MarkdownEditor keystroke to frame, preview shown: median %.1f ms, p95 %.1f ms; bare TextEdit %.1f ms;"
              " ratio %.1f", ours.wall.median, ours.wall.p95, bare.wall.median, ours.wall.median / bare.wall.median);
        qInfo("    GUI thread CPU: ours %.1f ms; peer %.1f ms", ours.cpu.median, bare.cpu.median);
    }

    void hexViewer_data()
    {
        QTest::addColumn<int>("kib");
        QTest::newRow("4 KiB") << 4;
        QTest::newRow("16 KiB") << 16;
        QTest::newRow("64 KiB") << 64;
    }

    // Creation to the first frame, the items made and the peak RSS, against
    // a Column of Rows of plain Texts showing the same dump.
    void hexViewer()
    {
        QFETCH(int, kib);
        // The bytes are built by a binding on the outer item, so filling the array is part of the
        // creation time on both sides. 4 KiB gives 4,096 values, and (i * 7) & 255 runs through
        // all 256 byte values before it repeats: byte 37 is 259 & 255 = 3.
        const QString data = QStringLiteral("property var bytes: { const a = []; for (let i = 0; i < %1; ++i) a.push((i * 7) & 255); return a }\n").arg(kib * 1024);
        const QString ours = QStringLiteral("import QtQuick\nimport Kavrin\nItem { %1 HexViewer { width: 640; height: 680; hexBytes: parent.bytes } }").arg(data);
        // Each row of 16 bytes costs the peer 36 items: the Row, two Repeaters and 1 + 16 + 16
        // Texts. At 4 KiB that is 256 rows and 9,216 items, none of them created lazily. The inner
        // delegates reach the row number through r.index, as their own index hides it. A zero byte
        // reads "00" in the hex part and "." (46) in the character part.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { %1 function hex(n) { const s = n.toString(16).toUpperCase(); return s.length < 2 ? '0' + s : s }\n"
            " Flickable { width: 640; height: 680; contentHeight: col.height; clip: true\n"
            "  Column { id: col; Repeater { model: Math.ceil(bytes.length / 16)\n"
            "   delegate: Row { id: r; required property int index; height: 22\n"
            "    Text { width: 60; text: (r.index * 16).toString(16); textFormat: Text.PlainText }\n"
            "    Repeater { model: 16; delegate: Text { required property int index; width: 26; textFormat: Text.PlainText;"
            " text: hex(bytes[r.index * 16 + index] || 0) } }\n"
            "    Repeater { model: 16; delegate: Text { required property int index; width: 9; textFormat: Text.PlainText;"
            " text: String.fromCharCode(bytes[r.index * 16 + index] || 46) } } } } } } }").arg(data);
        const Created p = created(peer);
        const Created o = created(ours);
        // Just the 4 KiB row has a target; for the larger sizes the line ends in "reported".
        const bool met = kib != 4 || o.ms <= 250;
        qInfo("HexViewer %d KiB creation to frame: %.0f ms%s, %d items, peak RSS +%.0f MB; peer %.0f ms, %d items,"
              " +%.0f MB; ratio %.2f: %s", kib, o.ms, kib == 4 ? " (target <= 250 ms)" : "", o.items, o.peakKb / 1024.0,
              p.ms, p.items, p.peakKb / 1024.0, o.ms / p.ms, kib == 4 ? metOrMissed(met) : "reported");
        qInfo("    GUI thread CPU: ours %.0f ms; peer %.0f ms", o.cpuMs, p.cpuMs);
    }

    // 10,000 appendLine calls with the view shown, then 10,000 appendError
    // calls; against the same appends to a ListModel under a bare ListView.
    void terminal()
    {
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nTerminal { width: 880; height: 600\n"
            " function lines() { for (let i = 0; i < 10000; ++i) appendLine('output line ' + i) }\n"
            " function errors() { for (let i = 0; i < 10000; ++i) appendError('error line ' + i) } }");
        // The peer's lines() drops the oldest row once there are more than 500, while its errors()
        // keeps all 10,000. Both scroll to the end once, after the loop, and not per append.
        const QString peer = QStringLiteral(
            "import QtQuick\nListView { width: 880; height: 600; model: ListModel { id: lm }\n"
            " delegate: Text { required property string text; required property bool error; width: 880; text: text;"
            " color: error ? 'red' : 'black'; textFormat: Text.PlainText; wrapMode: Text.WrapAnywhere }\n"
            " function lines() { for (let i = 0; i < 10000; ++i) { lm.append({ text: 'output line ' + i, error: false });"
            " if (lm.count > 500) lm.remove(0) } positionViewAtEnd() }\n"
            " function errors() { for (let i = 0; i < 10000; ++i) lm.append({ text: 'error line ' + i, error: true }); positionViewAtEnd() } }");
        const Figures oLines = calls(ours, "lines");
        const Figures pLines = calls(peer, "lines");
        const Figures oErr = calls(ours, "errors");
        const Figures pErr = calls(peer, "errors");
        // The loop is timed as a whole and divided by its 10,000 calls, so the frame at the end is
        // spread over them too: 5,000 ms in total reads as 0.5 ms per call.
        const double mean = oLines.wall.median / 10000;
        qInfo("Terminal 10,000 appendLine to the frame: mean %.3f ms per call (target <= 2 ms); peer %.3f ms; ratio %.1f: %s",
              mean, pLines.wall.median / 10000, oLines.wall.median / pLines.wall.median, metOrMissed(mean <= 2));
        qInfo("    GUI thread CPU: ours %.0f ms; peer %.0f ms in total", oLines.cpu.median, pLines.cpu.median);
        qInfo("Terminal 10,000 appendError to the frame: %.0f ms in total; peer %.0f ms; ratio %.1f", oErr.wall.median,
              pErr.wall.median, oErr.wall.median / pErr.wall.median);
        qInfo("    GUI thread CPU: ours %.0f ms; peer %.0f ms", oErr.cpu.median, pErr.cpu.median);
    }

    // A keystroke in the pattern over a 100 KB text with 500 matches, to the
    // frame, against the same exec loop in script alone.
    void regexTester()
    {
        // Each part is 194 + 6 = 200 characters, so 500 parts make exactly 100,000 and the final
        // repeat adds nothing. It would pad the text if the count or the part length were lowered.
        const QString text = QStringLiteral(
            "function subject() { const parts = []; for (let i = 0; i < 500; ++i) parts.push('x'.repeat(194) + 'needle');"
            " return parts.join('') + 'x'.repeat(100000 - 500 * 200) }\n");
        // loop() repeats the scan 20 times over the current testString and pattern. With 500
        // matches, exec runs 501 times a round, the last returning null. The step of lastIndex
        // after an empty match keeps a pattern such as x* from matching at one place until the
        // count runs out.
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Kavrin\nRegexTester { width: 880; height: 680; pattern: 'needle'\n %1"
            " Component.onCompleted: testString = subject()\n"
            " function loop() { const s = testString; const t0 = Date.now(); for (let k = 0; k < 20; ++k) { const re = new RegExp(pattern, 'g');"
            " let n = 0; for (;;) { const m = re.exec(s); if (m === null || n >= 500) break; n += 1;"
            " if (m[0].length === 0) re.lastIndex += 1 } } return (Date.now() - t0) / 20 } }").arg(text)));
        QVERIFY(item);
        settleFrames(m_window.get());
        // Confirms that the pattern has been applied to the whole text before any key is timed.
        QCOMPARE(item->property("_result").toMap().value(QStringLiteral("count")).toInt(), 500);
        auto *field = item->findChild<QQuickItem *>(QStringLiteral("_patInput"));
        QVERIFY(field);
        field->forceActiveFocus();
        // 6 is the length of "needle", so the first Backspace takes off its last letter.
        field->setProperty("cursorPosition", 6);
        QList<double> wall, cpu;
        for (int i = 0; i < 40; ++i) {
            double c = 0;
            // Even rounds shorten the pattern to "needl" and odd rounds restore "needle". Both
            // occur 500 times in the text, so the number of matches stays the same from key to
            // key.
            const bool back = i % 2 == 0;
            wall << frameAfter(m_window.get(), [&] {
                if (back)
                    QTest::keyClick(m_window.get(), Qt::Key_Backspace);
                else
                    QTest::keyClick(m_window.get(), Qt::Key_E);
            }, &c);
            cpu << c;
        }
        // After 40 keys, an even number, the pattern has to be whole again. This shows that the
        // keys reached the field, and loop() then reads the same pattern.
        QCOMPARE(item->property("pattern").toString(), QStringLiteral("needle"));
        QVariant loopMs;
        QMetaObject::invokeMethod(item.get(), "loop", Q_RETURN_ARG(QVariant, loopMs));
        const Stats w = statsOf(wall), c = statsOf(cpu);
        // The target is held against the 95th percentile and not the median. The divisor is kept
        // at 0.1 ms or more, because the script clock can return 0 for a fast loop.
        qInfo("RegexTester keystroke to frame, 100 KB and 500 matches: median %.1f ms, p95 %.1f ms (target <= 30 ms);"
              " exec loop alone %.1f ms; ratio %.1f: %s", w.median, w.p95, loopMs.toDouble(),
              w.median / qMax(0.1, loopMs.toDouble()), metOrMissed(w.p95 <= 30));
        qInfo("    GUI thread CPU: median %.1f ms, p95 %.1f ms", c.median, c.p95);
    }

    // 200 wheel steps over the right pane with the scrolling synced, each to
    // its frame, against one bare Flickable of the same text.
    void diffEditor()
    {
        const QString text = QStringLiteral(
            "function doc(tag) { const out = []; for (let i = 0; i < 10000; ++i) out.push(tag + ' line ' + i + ' of the text'); return out.join('\\n') }\n");
        // The pointer at x = 660 lies in the right half of the 880 wide editor. The bare Flickable
        // gets the same point and the text of the right side alone.
        const Stats ours = wheelFrames(QStringLiteral(
            "import QtQuick\nimport Kavrin\nDiffEditor { width: 880; height: 680\n %1"
            " Component.onCompleted: { leftText = doc('left'); rightText = doc('right') } }").arg(text), QPointF(660, 300));
        const Stats bare = wheelFrames(QStringLiteral(
            "import QtQuick\nFlickable { width: 880; height: 680; contentHeight: te.contentHeight; clip: true\n %1"
            " TextEdit { id: te; font.pixelSize: 13; padding: 12; Component.onCompleted: text = doc('right') } }").arg(text), QPointF(660, 300));
        qInfo("DiffEditor 200 synced wheel steps: frame median %.1f ms, p95 %.1f ms (target <= 16 ms); bare Flickable"
              " median %.1f ms, p95 %.1f ms; ratio %.1f: %s", ours.median, ours.p95, bare.median, bare.p95,
              ours.median / bare.median, metOrMissed(ours.p95 <= 16));
    }

private:
    struct Figures
    {
        Stats wall;
        Stats cpu;
    };
    struct Created
    {
        double ms = 0;
        double cpuMs = 0;
        int items = 0;
        qint64 peakKb = 0;
    };

    // Types at the very start of the text, with a caret position of 0. The letter comes first,
    // because Backspace there would have nothing to delete; 20 runs are ten insertions and ten
    // removals and leave the text as it was. The caller keeps ownership of the editor.
    Figures keystrokes(QQuickItem *editor, int runs)
    {
        editor->forceActiveFocus();
        editor->setProperty("cursorPosition", 0);
        QList<double> wall, cpu;
        for (int i = 0; i < runs; ++i) {
            double c = 0;
            const bool back = i % 2 == 1;
            wall << frameAfter(m_window.get(), [&] {
                QTest::keyClick(m_window.get(), back ? Qt::Key_Backspace : Qt::Key_A);
            }, &c);
            cpu << c;
        }
        return { statsOf(wall), statsOf(cpu) };
    }

    // Measures one creation from source to frame in an otherwise settled window. A source that
    // yields no item gives an item count of 0 instead of failing.
    Created created(const QString &source)
    {
        m_engine.collectGarbage();
        settleEvents();
        // Hands freed memory back first, so that the baseline is the live set.
        heapInUse();
        const qint64 baseKb = statusKb("VmRSS:");
        resetPeakRss();
        Created out;
        std::unique_ptr<QQuickItem> item;
        double cpu = 0;
        out.ms = frameAfter(m_window.get(), [&] {
            item.reset(makeItem(m_engine, m_window.get(), source));
            // Asks for a frame in any case, so there is one to wait for even when no item was
            // made.
            m_window->update();
        }, &cpu);
        out.cpuMs = cpu;
        // Read before the items are counted, so that the child lists copied by itemCount() can't
        // add to the peak.
        out.peakKb = statusKb("VmHWM:") - baseKb;
        out.items = item ? itemCount(item.get()) : 0;
        item.reset();
        settleEvents();
        return out;
    }

    // Each of the three runs gets a new item, so a method that appends starts from an empty view
    // each time. Creation and the first frames are over before the clock starts. The method has to
    // be callable by name without arguments; its return value is dropped.
    Figures calls(const QString &source, const char *method)
    {
        QList<double> wall, cpu;
        for (int run = 0; run < 3; ++run) {
            std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
            if (!item)
                return {};
            settleFrames(m_window.get());
            double c = 0;
            wall << frameAfter(m_window.get(), [&] {
                QMetaObject::invokeMethod(item.get(), method);
                m_window->update();
            }, &c);
            cpu << c;
            item.reset();
            settleEvents();
        }
        return { statsOf(wall), statsOf(cpu) };
    }

    // Returns wall times alone, one for each wheel step. A source that makes no item gives default
    // Stats.
    Stats wheelFrames(const QString &source, QPointF at)
    {
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
        if (!item)
            return {};
        settleFrames(m_window.get());
        QList<double> frames;
        for (int i = 0; i < 200; ++i) {
            // The direction changes every 50 steps: 0 to 49 scroll down, 50 to 99 back up, then
            // the same again. Down comes first because the view starts at the top. 120 is one
            // notch of an ordinary mouse wheel.
            const int delta = (i / 50) % 2 == 0 ? -120 : 120;
            frames << frameAfter(m_window.get(), [&] {
                // The pixel delta is left empty and there is no scroll phase, so this arrives as a
                // plain wheel and not as a touchpad gesture.
                QWheelEvent e(at, m_window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
                // sendEvent delivers the event before it returns, so handling the step falls
                // inside the measured time.
                QCoreApplication::sendEvent(m_window.get(), &e);
                m_window->update();
            });
        }
        item.reset();
        settleEvents();
        return statsOf(frames);
    }

    // The engine is declared before the window, so it is destroyed after it. Swapping the two
    // would reverse that wherever cleanupTestCase() has not already released the window.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchDevtools>(argc, argv);
}

#include "bench_devtools.moc"
