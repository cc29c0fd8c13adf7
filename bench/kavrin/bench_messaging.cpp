// The canvas editors and the chat and messaging views under the offscreen
// platform with the software scene graph, each beside a peer measured in the
// same run. Frame figures run from the change (a call of the harness's act())
// to the first frame after it; the GUI thread's CPU time is given beside the
// wall time. Each harness builds its data once, outside the measured time.
//
//   build/bench/kavrin/bench_kavrin_messaging                 all of them
//   build/bench/kavrin/bench_kavrin_messaging nickList        one of them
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

// Both figures are in milliseconds. A harness that fails to build gives an empty `Figures`, so the
// slots check that the wall median is above 0 before they print or divide by it.
struct Figures
{
    Stats wall;
    Stats cpu;
};

// IRC lines of about 200 characters with colour, bold and reset codes, runs
// of spaces and two URLs each.
const char *ircData =
    "function ircLine(i) { return '\\x0304,02' + 'nick' + i + '\\x0f says \\x02hello\\x02 see https://example.org/p?q=' + i"
    " + '&x=1 and www.example.com/' + i + '   aligned   columns \\x1funderlined\\x1f <b>not markup</b> & more text'"
    " + ' to reach two hundred characters in all, \\x0312plus\\x03 a little more padding here and there.' }\n"
    "function ircLines(n) { const out = []; for (let i = 0; i < n; ++i) out.push(ircLine(i)); return out }\n";

// Nicks with every mode, in an order the sort has to work on.
// Finds a part by its objectName among the visual children.
const char *findPart =
    "function find(it, name) { if (it.objectName === name) return it; for (let i = 0; i < it.children.length; ++i)"
    " { const f = find(it.children[i], name); if (f) return f } return null }\n";

// Multiplying by 7919 modulo n scrambles the order without repeating a nick as long as n shares no
// factor with 7919. With n = 10,000 the list starts user0, user7919, user5838, and each number
// from 0 to 9,999 turns up once. The modes cycle every eight entries, three of which are empty.
const char *nickData =
    "function nickList(n) { const modes = ['', '', '', '+', '@', '%', '~', '&']; const out = [];"
    " for (let i = 0; i < n; ++i) out.push({ nick: 'user' + ((i * 7919) % n), mode: modes[i % modes.length] }); return out }\n";
} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last. The benchmark slots share one engine and one window: each writes two QML
// harnesses as strings, and the helpers at the end build one, measure it and destroy it before the
// next. keyframeMemory() has no peer and measures a single harness. Because `Q_OBJECT` sits in a
// .cpp file, the file has to end by including its own .moc.
class BenchMessaging : public QObject
{
    Q_OBJECT

private slots:
    // When a check fails here, Qt Test runs none of the benchmark slots, so they can use
    // `m_window` without testing it.
    void initTestCase()
    {
        // The harnesses say `import Kavrin`, which the engine resolves through its import paths,
        // so this has to be set before the first harness is compiled.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
    }

    void cleanupTestCase() { m_window.reset(); }

    // The conversion of 2,000 lines of 200 characters with codes and URLs,
    // against a plain HTML escape of the same lines.
    void formatCodes()
    {
        // The window plays no part in the timing here: act() is a plain loop over the converter,
        // and the 10 x 10 view exists only to supply `_formatCodes`. Adding up the lengths makes
        // act() use each result.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property var rows: ircLines(2000)\n"
            " IrcTextView { id: v; width: 10; height: 10 }\n"
            " function act() { let n = 0; for (let i = 0; i < rows.length; ++i) n += v._formatCodes(rows[i]).length; return n } }")
                                 .arg(QLatin1String(ircData));
        // The ampersand has to be replaced first. Done last, it would also hit the entities just
        // written, and `<` would end up as `&amp;lt;` instead of `&lt;`. Splitting and joining
        // replaces every occurrence in the line.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { %1 property var rows: ircLines(2000)\n"
            " function esc(s) { return s.split('&').join('&amp;').split('<').join('&lt;').split('>').join('&gt;')"
            ".split('\"').join('&quot;') }\n"
            " function act() { let n = 0; for (let i = 0; i < rows.length; ++i) n += esc(rows[i]).length; return n } }")
                                 .arg(QLatin1String(ircData));
        const Figures p = callTimes(peer, 9);
        const Figures o = callTimes(ours, 9);
        QVERIFY(o.wall.median > 0 && p.wall.median > 0);
        // A missed target only changes the word printed at the end of the line; it does not fail
        // the test. The limit stands once in the message text and once in the comparison, so
        // change both together.
        qInfo("IrcTextView._formatCodes, 2,000 lines of 200 characters: median %.1f ms (target <= 20 ms); "
              "plain escape %.1f ms; ratio %.1f: %s",
              o.wall.median, p.wall.median, o.wall.median / p.wall.median, metOrMissed(o.wall.median <= 20));
        qInfo("    GUI thread CPU: ours %.1f ms; peer %.1f ms; ratio %.1f", o.cpu.median, p.cpu.median,
              o.cpu.median / p.cpu.median);
    }

    // appendLine on a full buffer of 2,000 entries with the view at its end
    // (a trim, an insert and a scroll), against a bare rich-text TextEdit in
    // a Flickable given the same inserts and removals.
    void ircAppend()
    {
        // frames() calls reset() by name after each run, so a harness passed to it declares one
        // even when there is nothing to undo. Here the buffer simply carries on from one run to
        // the next, and `k` moves on so that successive appends differ in text.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property int k: 0\n"
            " IrcTextView { id: v; width: 700; height: 500; lines: ircLines(2000).map(t => ({ nick: 'n', time: '12:00', text: t })) }\n"
            " function act() { v.appendLine({ nick: 'n', time: '12:00', text: ircLine(k++) }) } function reset() { } }")
                                 .arg(QLatin1String(ircData));
        // getText() separates paragraphs with U+2029, so removing up to and including the first
        // one drops exactly the oldest line; if there were none, indexOf() would give -1 and
        // nothing would be removed. The backslash is doubled so that the escape reaches the QML
        // engine intact. The scroll comes last because it depends on the height after the edit,
        // and Math.max() keeps it at 0 for content shorter than the view.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { %1 property int k: 0\n"
            " Flickable { id: f; width: 700; height: 500; contentHeight: e.implicitHeight; clip: true\n"
            "  TextEdit { id: e; width: 680; textFormat: TextEdit.RichText; readOnly: true; wrapMode: TextEdit.Wrap;"
            " Component.onCompleted: text = ircLines(2000).map(t => '<div>' + t.split('<').join('&lt;') + '</div>').join('') } }\n"
            " function act() { const t = e.getText(0, e.length); e.remove(0, t.indexOf('\\u2029') + 1);"
            " e.insert(e.length, '<div>&#8203;</div><div>' + ircLine(k++).split('<').join('&lt;') + '</div>');"
            " f.contentY = Math.max(0, f.contentHeight - f.height) } function reset() { } }")
                                 .arg(QLatin1String(ircData));
        // The target is on the 95th percentile, hence more runs than for the medians elsewhere: of
        // 60 samples only about three lie above it.
        const Figures p = frames(peer, 60);
        const Figures o = frames(ours, 60);
        QVERIFY(o.wall.median > 0 && p.wall.median > 0);
        qInfo("IrcTextView.appendLine at 2,000 entries, view at the end, to the frame: p95 %.1f ms, median %.1f ms "
              "(target p95 <= 16 ms); bare TextEdit p95 %.1f ms, median %.1f ms; ratio of medians %.2f: %s",
              o.wall.p95, o.wall.median, p.wall.p95, p.wall.median, o.wall.median / p.wall.median,
              metOrMissed(o.wall.p95 <= 16));
        qInfo("    GUI thread CPU p95: ours %.1f ms; peer %.1f ms", o.cpu.p95, p.cpu.p95);
    }

    // 10,000 nicks assigned to the frame, and one filter keystroke, against a
    // ListView given the same array sorted beforehand.
    void nickList()
    {
        // reset() empties the list after each timed frame, so every run measures filling an empty
        // list rather than replacing a full one.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property var rows: nickList(10000)\n"
            " IrcNickList { id: l; width: 200; height: 600 }\n"
            " function act() { l.nicks = rows } function reset() { l.nicks = [] } }")
                                 .arg(QLatin1String(nickData));
        // The sort sits in the binding of `rows`, so it is done while the harness is built and the
        // timed step is only the model assignment. The comparison never returns 0, which is fine
        // because the nicks are unique. ListView creates delegates only around its visible part,
        // here about 27 rows of 22 px.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { %1 property var rows: nickList(10000).sort((a, b) => a.nick < b.nick ? -1 : 1)\n"
            " ListView { id: v; width: 200; height: 600; model: []\n"
            "  delegate: Text { required property var modelData; width: 200; height: 22; text: modelData.nick; textFormat: Text.PlainText } }\n"
            " function act() { v.model = rows } function reset() { v.model = [] } }")
                                 .arg(QLatin1String(nickData));
        report("IrcNickList, 10,000 nicks assigned to the frame", ours, peer, 7, 30);

        // The filter alternates so that each run really changes it: `k` starts at 0, giving
        // 'user12' first, then 'user1'. Over user0 to user9999 the first matches 111 nicks (12,
        // 120 to 129, 1200 to 1299) and the second 1,111.
        const QString oursFilter = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property int k: 0\n"
            " IrcNickList { id: l; width: 200; height: 600; nicks: nickList(10000) }\n"
            " function act() { l._filter = (k++ % 2) ? 'user1' : 'user12' } function reset() { } }")
                                       .arg(QLatin1String(nickData));
        // Filtering the sorted array keeps its order, so the peer never sorts again. Its filter
        // pass over all 10,000 entries is inside the timed act().
        const QString peerFilter = QStringLiteral(
            "import QtQuick\nItem { %1 property int k: 0; property var rows: nickList(10000).sort((a, b) => a.nick < b.nick ? -1 : 1)\n"
            " ListView { id: v; width: 200; height: 600; model: rows\n"
            "  delegate: Text { required property var modelData; width: 200; height: 22; text: modelData.nick; textFormat: Text.PlainText } }\n"
            " function act() { const f = (k++ % 2) ? 'user1' : 'user12'; v.model = rows.filter(e => e.nick.indexOf(f) >= 0) }"
            " function reset() { } }")
                                       .arg(QLatin1String(nickData));
        report("IrcNickList, a filter keystroke over 10,000 nicks to the frame", oursFilter, peerFilter, 9, 10);
    }

    // One scroll step of an hour-long timeline at zoom 0.2 (the ruler
    // repaints, the grid does not), against a bare Canvas of the ruler's size
    // that paints the same ticks on the same scroll.
    void keyframeRuler()
    {
        // find() looks parts up by objectName, so renaming `_timelineFlick` or `_ruler` in the
        // component makes it return null and breaks the harness. Steps are 150 px and wrap after
        // 200, so the furthest offset is 199 * 150 = 29,850 px. In this text a JavaScript `%`
        // needs a space before a number, because QString::arg() would take `%2` for a placeholder.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property int k: 0\n"
            " KeyframeEditor { id: e; width: 800; height: 400; duration: 3600; zoom: 0.2;"
            " tracks: { const t = []; for (let i = 0; i < 100; ++i) t.push({ label: 'Track ' + i, keyframes: [{ time: i }] }); return t } }\n"
            " function act() { const f = find(e, '_timelineFlick'); k += 1;"
            " f.contentX = (k % 200) * 150 } function reset() { }\n"
            " function handlerMs() { const f = find(e, '_timelineFlick'); const r = find(e, '_ruler'); const t = Date.now();"
            " for (let i = 0; i < 500; ++i) { f.contentX = (i % 200) * 150; r.paint(Qt.rect(0, 0, r.width, r.height)) }"
            " return (Date.now() - t) / 500 } }").arg(QLatin1String(findPart));
        // Only the ticks in view are drawn, starting from a multiple of 5 s at or before the left
        // edge. At `off` = 150 the loop starts at floor(140 / 10 / 5) * 5 = 10 and ends at 85, the
        // last multiple up to (150 + 710) / 10 = 86, with labels at 25, 50 and 75. Math.max()
        // stops it from starting at -5 when `off` is 0.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { property int k: 0; property real off: 0\n"
            " Canvas { id: c; width: 700; height: 25; onPaint: { const ctx = getContext('2d'); ctx.reset();"
            " ctx.clearRect(0, 0, width, height); ctx.fillStyle = '#697180'; ctx.font = \"10px 'JetBrains Mono'\";"
            " for (let t = Math.max(0, Math.floor((off - 10) / 10 / 5) * 5); t <= Math.min(3600, (off + 710) / 10); t += 5) {"
            " const x = t * 10 - off; ctx.fillRect(x, 15, 1, 10); if (t % 25 === 0) ctx.fillText(t + 's', x + 2, 14) }"
            " ctx.fillStyle = '#5B8DF6'; ctx.fillRect(-off - 1, 0, 2, 25) } }\n"
            " function act() { k += 1; off = (k % 200) * 150; c.requestPaint() } function reset() { }\n"
            " function handlerMs() { const t = Date.now(); for (let i = 0; i < 500; ++i) { off = (i % 200) * 150;"
            " c.paint(Qt.rect(0, 0, c.width, c.height)) } return (Date.now() - t) / 500 } }");
        // The two calls measure different parts of the same step, each with freshly built
        // harnesses: first the script of the paint handler alone, against a target, then the whole
        // way to the frame, where 0 leaves the target out.
        reportHandler("KeyframeEditor, the ruler's paint handler per scroll step at 3,600 s and zoom 0.2", ours, peer, 2);
        report("KeyframeEditor, one scroll step at 3,600 s and zoom 0.2 to the frame (rasterising included)", ours, peer,
               60, 0);
    }

    // Peak memory of an hour at full zoom with 100 tracks (content 180,040 x
    // 3,600 px), scrolled across its whole width: the grid is drawn in tiles
    // only where the view shows it.
    void keyframeMemory()
    {
        // VmHWM is the kernel's high-water mark of resident memory for the whole process and does
        // not fall when memory is freed. Benchmarks that ran earlier in the same process therefore
        // count towards it, and the value from before is printed to show how much was already
        // there. Run this slot by name for a reading of its own.
        const qint64 before = statusKb("VmHWM:");
        // The step of 4,500 px is wider than the 800 px editor, so each one shows a fresh stretch
        // of the timeline. The vertical offset wraps at 3,300, for instance from 2,800 to 200 at
        // the fifth step, which brings different tracks into view. Keyframe times run from 0 to
        // 2,970 s, so they are spread along the hour.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property int k: 0\n"
            " KeyframeEditor { id: e; width: 800; height: 400; duration: 3600; zoom: 1;"
            " tracks: { const t = []; for (let i = 0; i < 100; ++i) t.push({ label: 'Track ' + i, keyframes: [{ time: i * 30 }] }); return t } }\n"
            " function act() { const f = find(e, '_timelineFlick'); k += 1;"
            " f.contentX = (k * 4500) % 180000; f.contentY = (k * 700) % 3300 } function reset() { } }")
                                 .arg(QLatin1String(findPart));
        // The run count belongs to the step in the harness: 40 * 4,500 = 180,000, so the 39th run
        // reaches 175,500 px and the 40th wraps back to 0. With fewer runs or a smaller step the
        // far end would not be visited.
        const Figures o = frames(ours, 40);
        QVERIFY(o.wall.median > 0);
        // Reading after the harness is gone loses nothing, since the high-water mark keeps the
        // peak.
        const qint64 peak = statusKb("VmHWM:");
        // The comparison figure takes 4 bytes per pixel: 180,040 * 3,600 * 4 bytes is about 2,472
        // MB. The first factor is a double because the product does not fit a 32-bit int.
        qInfo("KeyframeEditor, 1 h x 100 tracks at zoom 1 scrolled end to end: peak RSS %.0f MB (%.0f MB before; "
              "target <= 512 MB); a single canvas of the content would need %.0f MB: %s",
              peak / 1024.0, before / 1024.0, 180040.0 * 3600 * 4 / 1048576, metOrMissed(peak / 1024.0 <= 512));
        qInfo("    per scroll step to the frame: median %.1f ms, GUI thread CPU %.1f ms", o.wall.median, o.cpu.median);
    }

    // A dragged node among 200 nodes and 400 edges (one edge repaint per
    // move), against a bare Canvas stroking the same 400 curves.
    void nodeDrag()
    {
        // The nodes form 20 columns and 10 rows, 55 px and 75 px apart, so the last one sits at
        // (1045, 675). Edge 1 goes from n1, port 1, to n48, port 0, as 1 * 37 + 11 = 48. No edge
        // returns to its own node: that would need 36 * i + 11 to be a multiple of 200, and it is
        // always odd.
        const char *graph =
            "function nodes() { const n = []; for (let i = 0; i < 200; ++i) n.push({ id: 'n' + i, label: 'Node ' + i,"
            " x: (i % 20) * 55, y: Math.floor(i / 20) * 75, inputs: [{}, {}], outputs: [{}, {}] }); return n }\n"
            "function edges() { const e = []; for (let i = 0; i < 400; ++i) e.push({ fromNode: 'n' + (i % 200),"
            " fromPort: i % 2, toNode: 'n' + ((i * 37 + 11) % 200), toPort: (i + 1) % 2 }); return e }\n";
        // Both scripts go in through one arg() call, which fills the two placeholders in a single
        // pass and does not look at the inserted text again. box() returns the first `_node` in a
        // depth-first search. act() repeats that search inside the measured time, while
        // handlerMs() does it once before its clock starts.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 %2 property int k: 0\n"
            " NodeEditor { id: e; width: 800; height: 600; graphNodes: nodes(); graphEdges: edges() }\n"
            " function box() { return find(e, '_node') }\n"
            " function act() { const b = box(); k += 1; b.x = 100 + (k % 50) * 3; b.y = 100 + (k % 30) * 2 } function reset() { }\n"
            " function handlerMs() { const b = box(); const c = find(e, '_edges'); const t = Date.now();"
            " for (let i = 0; i < 20; ++i) { b.x = 100 + i * 3; c.paint(Qt.rect(0, 0, c.width, c.height)) }"
            " return (Date.now() - t) / 20 } }")
                                 .arg(QLatin1String(graph), QLatin1String(findPart));
        // Edge 0 shows the geometry before any drag: from n0 at (0, 0), port 0, to n11 at (605,
        // 0), port 1, it runs from (140, 38) to (605, 58), and both control points lie half the
        // distance, 232.5 px, inwards. act() changes the node object in place, which notifies
        // nobody, so it has to ask for the repaint itself.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { %1 property int k: 0; property var ns: nodes(); property var es: edges()\n"
            " Canvas { id: c; width: 1200; height: 800; onPaint: { const ctx = getContext('2d'); ctx.reset();"
            " ctx.clearRect(0, 0, width, height); const pos = {}; for (let i = 0; i < ns.length; ++i) pos[ns[i].id] = ns[i];"
            " ctx.lineWidth = 2; ctx.strokeStyle = '#5B8DF6'; ctx.fillStyle = '#5B8DF6';"
            " for (let j = 0; j < es.length; ++j) { const a = pos[es[j].fromNode]; const b = pos[es[j].toNode];"
            " const x1 = a.x + 140, y1 = a.y + 38 + 20 * es[j].fromPort, x2 = b.x, y2 = b.y + 38 + 20 * es[j].toPort;"
            " const cc = Math.abs(x2 - x1) * 0.5; ctx.globalAlpha = 0.7; ctx.beginPath(); ctx.moveTo(x1, y1);"
            " ctx.bezierCurveTo(x1 + cc, y1, x2 - cc, y2, x2, y2); ctx.stroke(); ctx.globalAlpha = 1; ctx.beginPath();"
            " ctx.arc(x1, y1, 5, 0, 2 * Math.PI); ctx.fill() } } }\n"
            " function act() { k += 1; ns[0].x = 100 + (k % 50) * 3; ns[0].y = 100 + (k % 30) * 2; c.requestPaint() }"
            " function reset() { }\n"
            " function handlerMs() { const t = Date.now(); for (let i = 0; i < 20; ++i) { ns[0].x = 100 + i * 3;"
            " c.paint(Qt.rect(0, 0, c.width, c.height)) } return (Date.now() - t) / 20 } }")
                                 .arg(QLatin1String(graph));
        reportHandler("NodeEditor, the edge layer's paint handler per drag step, 200 nodes and 400 edges", ours, peer, 8);
        report("NodeEditor, one drag step among 200 nodes and 400 edges to the frame (rasterising included)", ours,
               peer, 20, 0);
    }

    // One message appended to 10,000 with the end shown, against a bare
    // ListView given the longer array and moved to its end.
    void chatAppend()
    {
        // Every third message, starting with the first, comes from 'me', the `selfId` of the chat
        // harness, so the list mixes own and received messages.
        const char *msgs =
            "function msgs(n) { const out = []; for (let i = 0; i < n; ++i) out.push({ sender: i % 3 ? 'Ann Lee' : 'me',"
            " text: 'Message number ' + i + ' with a few words', timestamp: '10:' + (i % 60) }); return out }\n";
        // Each act() builds its array from `base`, not from the previous result, so the model has
        // 10,001 entries on every run and later runs do not get slower through growth. The copy
        // made by concat() is part of the measured time, here and in the peer.
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property var base: msgs(10000); property int k: 0\n"
            " Chat { id: c; width: 500; height: 600; selfId: 'me'; messages: base }\n"
            " function act() { k += 1; c.messages = base.concat([{ sender: 'Bo', text: 'new ' + k }]) } function reset() { } }")
                                 .arg(QLatin1String(msgs));
        // The move to the end has to follow the assignment, so that it goes to the end of the new
        // array.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { %1 property var base: msgs(10000); property int k: 0\n"
            " ListView { id: v; width: 500; height: 600; model: base; spacing: 8\n"
            "  delegate: Rectangle { required property var modelData; width: 300; height: 50; radius: 12; border.width: 1\n"
            "   Text { x: 12; y: 12; width: 276; text: parent.modelData.text; wrapMode: Text.Wrap; textFormat: Text.PlainText } } }\n"
            " function act() { k += 1; v.model = base.concat([{ text: 'new ' + k }]); v.positionViewAtEnd() } function reset() { } }")
                                 .arg(QLatin1String(msgs));
        report("Chat, one message appended to 10,000, end shown, to the frame", ours, peer, 9, 50);
    }

    // 10,000 members assigned to a card capped at 8 rows, against a Repeater
    // given the first 8 of them.
    void presence()
    {
        const char *members =
            "function members(n) { const out = []; for (let i = 0; i < n; ++i) out.push({ name: 'Member ' + i,"
            " initials: 'M' + (i % 10), status: ['online', 'away', 'busy', 'offline'][i % 4], lastSeen: i % 5 ? '' : '5m' });"
            " return out }\n";
        const QString ours = QStringLiteral(
            "import QtQuick\nimport Kavrin\nItem { %1 property var rows: members(10000)\n"
            " PresenceList { id: p; width: 240 }\n"
            " function act() { p.members = rows } function reset() { p.members = [] } }")
                                 .arg(QLatin1String(members));
        // A Repeater creates a delegate for every entry, unlike a ListView, so the slice to 8 is
        // what keeps this peer small.
        const QString peer = QStringLiteral(
            "import QtQuick\nItem { %1 property var rows: members(10000)\n"
            " Column { Repeater { id: r; model: []\n"
            "  delegate: Text { required property var modelData; height: 40; text: modelData.name; textFormat: Text.PlainText } } }\n"
            " function act() { r.model = rows.slice(0, 8) } function reset() { r.model = [] } }")
                                 .arg(QLatin1String(members));
        report("PresenceList, 10,000 members assigned to the frame", ours, peer, 9, 10);
    }

private:
    // The harness's act() called `runs` times, each timed on its own.
    Figures callTimes(const QString &source, int runs)
    {
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
        if (!item)
            return {};
        // Lets the work left over from creating the harness finish, so that it does not end up in
        // the first sample.
        settleFrames(m_window.get());
        QList<double> wall, cpu;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            // The CPU clock is read just outside the wall-clock interval on both sides, so the CPU
            // figure also covers the small cost of reading the timer.
            const double c0 = threadCpuMs();
            t.start();
            QMetaObject::invokeMethod(item.get(), "act");
            wall << t.nsecsElapsed() / 1e6;
            cpu << threadCpuMs() - c0;
        }
        // The harness is destroyed and pending events are handled before returning, so that its
        // teardown does not run into the measurement of the next one.
        item.reset();
        settleEvents();
        return { statsOf(wall), statsOf(cpu) };
    }

    // Each run times act() up to the next frame, then calls reset() and lets the window settle,
    // both outside the measured interval. The next run therefore starts from the reset state with
    // no frame outstanding. A harness that cannot be built yields empty figures.
    Figures frames(const QString &source, int runs)
    {
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
        if (!item)
            return {};
        settleFrames(m_window.get());
        QList<double> wall, cpu;
        for (int i = 0; i < runs; ++i) {
            double c = 0;
            wall << frameAfter(m_window.get(), [&] {
                QMetaObject::invokeMethod(item.get(), "act");
                // Asks for a frame in any case. If act() changed nothing that needs drawing, there
                // might otherwise be no frame to wait for.
                m_window->update();
            }, &c);
            cpu << c;
            QMetaObject::invokeMethod(item.get(), "reset");
            settleFrames(m_window.get());
        }
        item.reset();
        settleEvents();
        return { statsOf(wall), statsOf(cpu) };
    }

    // The script part of a canvas paint: the harness's handlerMs() emits
    // the paint signal in a loop and returns the mean per call; the canvas
    // rasterises the recorded commands later, with the frame.
    void reportHandler(const char *what, const QString &ours, const QString &peer, double targetMs)
    {
        // A harness that fails to build gives -1, and a handlerMs() that throws leaves `ms`
        // without a number, which converts to 0. The check that both means are above 0 catches
        // either case.
        const auto once = [this](const QString &source) {
            std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
            if (!item)
                return -1.0;
            settleFrames(m_window.get());
            QVariant ms;
            // An untyped QML function returns a QVariant to C++, so the return argument has to be
            // declared as one. The mean itself comes from Date.now(), which counts whole
            // milliseconds; the loops of 500 and 20 calls bring the resolution down to 0.002 ms
            // and 0.05 ms per call.
            QMetaObject::invokeMethod(item.get(), "handlerMs", Q_RETURN_ARG(QVariant, ms));
            item.reset();
            settleEvents();
            return ms.toDouble();
        };
        const double p = once(peer);
        const double o = once(ours);
        QVERIFY(o > 0 && p > 0);
        qInfo("%s: mean %.2f ms (target <= %.0f ms); bare Canvas %.2f ms; ratio %.2f: %s", what, o, targetMs, p, o / p,
              metOrMissed(o <= targetMs));
    }

    // A target of 0 means the figure is shown beside its peer only.
    void report(const char *what, const QString &ours, const QString &peer, int runs, double targetMs)
    {
        const Figures p = frames(peer, runs);
        const Figures o = frames(ours, runs);
        // QVERIFY returns only from the function it stands in. A failure here marks the test as
        // failed, but the calling slot goes on with its next statement, such as the second
        // report() in nickList().
        QVERIFY(o.wall.median > 0 && p.wall.median > 0);
        if (targetMs > 0)
            qInfo("%s: median %.2f ms (target <= %.0f ms); peer %.2f ms; ratio %.2f: %s", what, o.wall.median,
                  targetMs, p.wall.median, o.wall.median / p.wall.median, metOrMissed(o.wall.median <= targetMs));
        else
            qInfo("%s: median %.2f ms; peer %.2f ms; ratio %.2f", what, o.wall.median, p.wall.median,
                  o.wall.median / p.wall.median);
        qInfo("    GUI thread CPU: ours %.2f ms; peer %.2f ms; ratio %.2f", o.cpu.median, p.cpu.median,
              o.cpu.median / p.cpu.median);
    }

    // Members are destroyed in reverse order, so the engine has to stay declared before the window
    // in order to outlive it, even if cleanupTestCase() has not released the window.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchMessaging>(argc, argv);
}

#include "bench_messaging.moc"
