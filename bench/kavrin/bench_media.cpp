// Benchmarks of the media components and the activity feed under the
// offscreen platform with the software scene graph, the set-up of the
// library's tests. Every figure stands beside a bare Qt Quick peer measured
// in the same run; medians of several runs, GUI-thread CPU time beside wall
// time.
//
//   build/bench/kavrin/bench_kavrin_media              all of them
//   build/bench/kavrin/bench_kavrin_media signature    one of them
#include "quickbench.h"
#include "quickbenchmain.h"
#include "libraryfonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// The number of runs behind each first-frame figure and of rounds in the emoji test. An odd count
// has a true middle value for the median.
constexpr int kRuns = 7;

// The pattern has 19 characters, so the index never reaches its closing zero. 77 is 4 x 19 + 1, so
// the text ends on the pattern's first letter. The characters are ASCII, one byte each, and none
// is a quote or a backslash, which lets qrcode put the text between single quotes in a QML source.
QString text77()
{
    QString s;
    for (int i = 0; i < 77; ++i)
        s += QLatin1Char("Vorla-QR/0123456789"[i % 19]);
    return s;
}

// sendEvent returns after the handlers have run, so a timer around this call measures their work.
// "button" is the one that changed and "buttons" the ones held after the event: a move passes
// NoButton and LeftButton, a release LeftButton and NoButton.
void sendMouse(QQuickWindow *window, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, at, window->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &ev);
}

// The same rows as the activity feed's, in a plain Column and Repeater.
const char *kFeedPeer = R"(
    import QtQuick
    Column {
        width: 360
        Repeater {
            model: EVENTS
            delegate: Item {
                required property var modelData
                width: 360; height: 56
                Row {
                    x: 16; spacing: 12; anchors.verticalCenter: parent.verticalCenter
                    Rectangle { width: 32; height: 32; radius: 16; color: "steelblue"
                        Text { anchors.centerIn: parent; text: modelData.user.charAt(0); textFormat: Text.PlainText; color: "white" } }
                    Column { spacing: 4
                        Row { spacing: 4
                            Text { text: modelData.user; textFormat: Text.PlainText; font.bold: true }
                            Text { text: modelData.action; textFormat: Text.PlainText; width: 180; elide: Text.ElideRight } }
                        Text { text: modelData.time; textFormat: Text.PlainText; font.pixelSize: 11 } }
                }
            }
        }
    }
)";
} // namespace

// Qt Test takes only private slots as tests, so the two public slots at the end, which serve
// wave(), are not run by themselves. The tests share one engine, one window and one small image
// written in initTestCase. The helpers stroke() and wave() create an item, drive it and return
// figures, and do the same for the component and its peer, so the two can be compared directly.
class BenchMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Lets the QML sources below find the Kavrin module in the resources.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
        QVERIFY(m_dir.isValid());
        // A small one-colour image keeps decoding cheap, so the carousel figures are mostly about
        // creating and drawing the slides.
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(200, 80, 40));
        // An Image takes its source as a URL, so the path is turned into a file URL before it is
        // spliced into QML text.
        m_png = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("slide.png"))).toString();
        QVERIFY(img.save(m_dir.filePath(QStringLiteral("slide.png"))));
    }

    void cleanupTestCase() { m_window.reset(); }

    void qrcode()
    {
        std::unique_ptr<QQuickItem> qr(makeItem(m_engine, m_window.get(),
                                                QStringLiteral("import QtQuick\nimport Kavrin\nQRCode { size: 400; text: '%1' }").arg(text77())));
        QVERIFY(qr);
        // Timed around batches of 50 calls made inside the engine, on the
        // GUI thread's CPU clock (the machine's load blurs wall time): the
        // result's trip into a QVariant would cost more than the encoding.
        std::unique_ptr<QQuickItem> timer(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nItem { function batch(qr, text, n) { for (let i = 0; i < n; ++i) qr._makeQR(text); return n } }")));
        QVERIFY(timer);
        QList<double> encode, encodeWall;
        // Ten batches of 50 make the 500 calls of the report. Each batch gives one average, so a
        // single slow call is spread over its 50 and "worst" means the worst batch.
        for (int b = 0; b < 10; ++b) {
            QVariant done;
            QElapsedTimer wall;
            wall.start();
            const double cpu0 = threadCpuMs();
            // batch returns just its count, so only a number crosses back to C++. The item goes in
            // as a QVariant because the QML parameter has no declared type.
            QMetaObject::invokeMethod(timer.get(), "batch", Q_RETURN_ARG(QVariant, done), Q_ARG(QVariant, QVariant::fromValue(qr.get())),
                                      Q_ARG(QVariant, text77()), Q_ARG(QVariant, 50));
            // Divided by the batch size: 20 ms of CPU time for a batch is 0.4 ms a call.
            encode << (threadCpuMs() - cpu0) / 50;
            encodeWall << wall.nsecsElapsed() / 1e6 / 50;
        }
        QVariant matrix;
        // Called from C++, both parameters of _makeQR have to be given, so the second gets an
        // empty QVariant; the QML batch simply leaves it out.
        QMetaObject::invokeMethod(qr.get(), "_makeQR", Q_RETURN_ARG(QVariant, matrix), Q_ARG(QVariant, text77()),
                                  Q_ARG(QVariant, QVariant()));
        // Checks that the encoder gave a real result before its speed is reported. 33 rows is the
        // side of a version 4 symbol, 4 x 4 + 17.
        QCOMPARE(matrix.toList().size(), 33);
        const Stats e = statsOf(encode);
        // The verdict rests on the CPU time of the slowest batch; the wall time is printed beside
        // it but doesn't decide.
        qInfo("QRCode _makeQR of 77 bytes, 500 calls in batches of 50: %.3f ms GUI CPU per call (median batch), worst batch %.3f ms; "
              "%.3f ms wall (target at most 1 ms each): %s",
              e.median, e.max, statsOf(encodeWall).median, metOrMissed(e.max <= 1));

        // The peer paints the same modules from a matrix made once.
        const QVariantList rows = matrix.toList();
        // Writes the matrix as JavaScript array text, such as "[1,0,1,],[0,1,1,],". JavaScript
        // ignores a trailing comma in an array, so the peer still sees 33 rows of 33.
        QString modules;
        for (const QVariant &r : rows) {
            modules += QLatin1Char('[');
            for (const QVariant &c : r.toList())
                modules += c.toBool() ? QLatin1String("1,") : QLatin1String("0,");
            modules += QLatin1String("],");
        }
        // The peer leaves a margin of four modules on each side, hence n + 8. At 400 px and n = 33
        // a cell is 9.76 px, so edges are rounded and the widths taken from their differences: the
        // first edges are 39, 49, 59 and 68, giving widths of 10, 10 and 9. Neighbouring modules
        // thus share an edge, with no gap or overlap.
        std::unique_ptr<QQuickItem> peer(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nCanvas { x: 420; width: 400; height: 400; renderTarget: Canvas.Image\n"
            "property color dark: 'black'\nonDarkChanged: requestPaint()\n"
            "property var m: [%1]\n"
            "onPaint: { const ctx = getContext('2d'); ctx.clearRect(0, 0, width, height); ctx.fillStyle = 'white';\n"
            "  ctx.fillRect(0, 0, width, height); const n = m.length; const cell = width / (n + 8);\n"
            "  const edge = k => Math.round((k + 4) * cell); ctx.fillStyle = dark;\n"
            "  for (let r = 0; r < n; ++r) for (let c = 0; c < n; ++c) if (m[r][c])\n"
            "    ctx.fillRect(edge(c), edge(r), edge(c + 1) - edge(c), edge(r + 1) - edge(r)) } }").arg(modules)));
        QVERIFY(peer);
        settleFrames(m_window.get());
        QList<double> mine, theirs, mineCpu, theirsCpu;
        for (int i = 0; i < 100; ++i) {
            // The two colours alternate so that each assignment is a real change; setting the same
            // colour again would raise no change signal and cause no repaint. The first is the
            // dark blue, as the peer starts out black.
            const QColor c = i % 2 ? QColor(Qt::black) : QColor(20, 20, 60);
            double cpu = 0;
            mine << frameAfter(m_window.get(), [&] { qr->setProperty("darkColor", c); }, &cpu);
            mineCpu << cpu;
            theirs << frameAfter(m_window.get(), [&] { peer->setProperty("dark", c); }, &cpu);
            theirsCpu << cpu;
        }
        const Stats a = statsOf(mine), b = statsOf(theirs), ac = statsOf(mineCpu), bc = statsOf(theirsCpu);
        qInfo("QRCode repaint at 400 px to the frame: median %.2f ms wall, %.2f ms GUI CPU, p95 %.2f ms (target at most 16 ms): %s",
              a.median, ac.median, a.p95, metOrMissed(a.p95 <= 16));
        // The ratios divide the component's median by the peer's, so a value above 1 means the
        // component is slower.
        qInfo("bare Canvas of the same modules: median %.2f ms wall, %.2f ms GUI CPU; ratio %.2f wall, %.2f CPU",
              b.median, bc.median, a.median / b.median, ac.median / bc.median);
    }

    void carousel()
    {
        const QByteArray png = m_png.toUtf8();
        // Component and peer load the same file at the same size and crop. The peer's Row creates
        // its 50 images at once, 20,000 px side by side, of which the clip shows the first 400.
        const FirstFrame mine = firstFrame(m_engine, m_window.get(),
            "import QtQuick\nimport Kavrin\nCarousel { width: 400; height: 260; model: 50\n"
            "delegate: Image { source: '" + png + "'; fillMode: Image.PreserveAspectCrop } }", kRuns);
        const FirstFrame peer = firstFrame(m_engine, m_window.get(),
            "import QtQuick\nItem { width: 400; height: 260; clip: true\nRow { Repeater { model: 50\n"
            "Image { width: 400; height: 260; source: '" + png + "'; fillMode: Image.PreserveAspectCrop } } } }", kRuns);
        // A missing figure on either side ends the test here, before the ratios divide by the
        // peer's times.
        QVERIFY(mine.ms > 0 && peer.ms > 0);
        qInfo("Carousel of 50 image slides to the first frame: %.1f ms wall, %.1f ms GUI CPU (target at most 200 ms): %s",
              mine.ms, mine.cpuMs, metOrMissed(mine.ms <= 200));
        qInfo("Row of the same 50 Images: %.1f ms wall, %.1f ms GUI CPU; ratio %.2f wall, %.2f CPU",
              peer.ms, peer.cpuMs, mine.ms / peer.ms, mine.cpuMs / peer.cpuMs);
    }

    void signature()
    {
        // The flag tells stroke() that the item has an isEmpty property to check; the bare Canvas
        // has none, so it passes false.
        const Stroke mine = stroke(QStringLiteral("import QtQuick\nimport Kavrin\nSignaturePad { width: 400; height: 160 }"), true);
        const Stroke peer = stroke(QStringLiteral(
            "import QtQuick\nCanvas { width: 398; height: 158; renderTarget: Canvas.Image\n"
            "property real lx: 0; property real ly: 0\n"
            "MouseArea { anchors.fill: parent\n"
            "  onPressed: mouse => { parent.lx = mouse.x; parent.ly = mouse.y }\n"
            "  onPositionChanged: mouse => { const ctx = parent.getContext('2d'); ctx.beginPath();\n"
            "    ctx.moveTo(parent.lx, parent.ly); ctx.lineTo(mouse.x, mouse.y); ctx.strokeStyle = 'black';\n"
            "    ctx.lineWidth = 2; ctx.lineCap = 'round'; ctx.lineJoin = 'round'; ctx.stroke(); parent.requestPaint();\n"
            "    parent.lx = mouse.x; parent.ly = mouse.y } } }"), false);
        QVERIFY(mine.moves > 0 && peer.moves > 0);
        // Two limits decide: the p95, and the last 200 moves against the first 200, which shows
        // whether a move gets dearer as the stroke grows. The fixed 0.05 ms keeps noise on very
        // short times from deciding: with 0.02 ms at the start, up to 0.09 ms at the end still
        // passes.
        qInfo("SignaturePad, a stroke of 2,000 moves: median %.3f ms per move, first 200 %.3f ms, last 200 %.3f ms, p95 %.3f ms "
              "(target flat and at most 1 ms): %s",
              mine.moves, mine.first, mine.last, mine.p95, metOrMissed(mine.p95 <= 1 && mine.last <= 2 * mine.first + 0.05));
        // The figure is signed, and memory that shrank over the stroke meets the target as well.
        qInfo("SignaturePad RSS over the stroke: %+lld kB (target flat, within 2 MB): %s", mine.rssKb, metOrMissed(mine.rssKb < 2048));
        qInfo("bare Canvas stroking alike: median %.3f ms per move, last 200 %.3f ms, RSS %+lld kB; ratio %.2f",
              peer.moves, peer.last, peer.rssKb, mine.moves / peer.moves);
        qInfo("SignaturePad release snapshot at 400 x 160: %.2f ms (target at most 30 ms): %s; the peer's release %.3f ms",
              mine.release, metOrMissed(mine.release <= 30), peer.release);
    }

    void waveform()
    {
        const Wave mine = wave(QStringLiteral("import QtQuick\nimport Kavrin\nAudioWaveform { width: 800; height: 80; barCount: 256; animating: true }"));
        // The phase runs through one full turn of the sine, so the loop restarts without a jump.
        // At 800 px, 256 bars with gaps of 2 px leave (800 - 510) / 256 = 1.13 px for a bar.
        const Wave peer = wave(QStringLiteral(
            "import QtQuick\nCanvas { width: 800; height: 80; renderTarget: Canvas.Image\n"
            "property real phase: 0\nonPhaseChanged: requestPaint()\n"
            "NumberAnimation on phase { from: 0; to: 6.2832; duration: 1800; loops: Animation.Infinite }\n"
            "onPaint: { const ctx = getContext('2d'); ctx.clearRect(0, 0, width, height); const n = 256;\n"
            "  const bw = Math.max(1, (width - (n - 1) * 2) / n);\n"
            "  for (let i = 0; i < n; ++i) { const amp = 0.2 + 0.35 * (0.5 + 0.5 * Math.sin(phase + 0.5 * i));\n"
            "    const bh = Math.max(2, amp * height * 0.48); const d = Math.abs(i - n / 2) / (n / 2);\n"
            "    ctx.fillStyle = Qt.rgba(0.36, 0.55, 0.96, Math.max(0, Math.min(1, (1 - 0.5 * d) * (0.5 + 0.5 * amp))));\n"
            "    ctx.fillRect(i * (bw + 2), height / 2 - bh / 2, bw, bh) } } }"));
        // What a frame of a canvas this size costs when its handler only
        // clears: the rest of the measured stretch is the bars' own paint.
        const Wave idle = wave(QStringLiteral(
            "import QtQuick\nCanvas { width: 800; height: 80; renderTarget: Canvas.Image\n"
            "property real phase: 0\nonPhaseChanged: requestPaint()\n"
            "NumberAnimation on phase { from: 0; to: 6.2832; duration: 1800; loops: Animation.Infinite }\n"
            "onPaint: getContext('2d').clearRect(0, 0, width, height) }"));
        QVERIFY(mine.paints > 0 && peer.paints > 0 && idle.paints > 0);
        // Takes away what a canvas of this size costs without bars: 3 ms for the component and 1
        // ms for the idle canvas leave 2 ms for its own paint. The same idle figure is taken from
        // the peer.
        const double own = mine.meanMs - idle.meanMs;
        const double peerOwn = peer.meanMs - idle.meanMs;
        // Both the number of paints and their cost must meet the target. 90 paints in 2 s is 45 a
        // second; without that limit, a component that hardly repainted could still show a low
        // cost.
        qInfo("AudioWaveform, 256 bars animating for 2 s: %d paints (target at least 90); %.3f ms from the animation step to "
              "painted against %.3f ms for a canvas that only clears: paint %.3f ms (target at most 4 ms): %s",
              mine.paints, mine.meanMs, idle.meanMs, own, metOrMissed(mine.paints >= 90 && own <= 4));
        // Noise can bring the peer's remainder to zero or below, so the divisor is held at 0.001
        // ms or more.
        qInfo("bare Canvas filling the same rectangles: %d paints, %.3f ms, paint %.3f ms; ratio %.2f", peer.paints, peer.meanMs,
              peerOwn, own / qMax(0.001, peerOwn));
    }

    void emoji()
    {
        std::unique_ptr<QQuickItem> picker(makeItem(m_engine, m_window.get(),
                                                    QStringLiteral("import QtQuick\nimport Kavrin\nEmojiPicker { }")));
        QVERIFY(picker);
        QQuickItem *field = namedItem(picker.get(), QStringLiteral("_search"));
        QVERIFY(field);
        // The peer reads the same emoji table as a plain list of strings. An empty query shows one
        // category; otherwise the categories are searched together, and a match in a category's
        // title takes in the whole category. The width holds eight columns: 8 x 35.75 = 286 of 300
        // px.
        std::unique_ptr<QQuickItem> peer(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport \"qrc:/qt/qml/Kavrin/EmojiTable.js\" as T\n"
            "GridView { x: 320; width: 300; height: 279; cellWidth: 35.75; cellHeight: 35.75; clip: true\n"
            "property string q: ''\nproperty int cat: 0\n"
            "model: { if (q === '') return T.categories[cat].emojis; const out = [];\n"
            "  for (const c of T.categories) { const all = c.title.toLowerCase().indexOf(q) >= 0;\n"
            "    for (const e of c.emojis) if (all || e.indexOf(q) >= 0) out.push(e) } return out }\n"
            "delegate: Text { required property string modelData; text: modelData; font.pixelSize: 20 } }")));
        QVERIFY(peer);
        settleFrames(m_window.get());
        // An empty query stands between the searches, so each assignment changes the text, also
        // from one round to the next. Seven rounds of six give 42 figures, in which going back to
        // the unfiltered grid counts as much as searching.
        const char *queries[] = {"o", "", "hea", "", "a", ""};
        QList<double> search, searchPeer, searchCpu, searchPeerCpu;
        for (int r = 0; r < kRuns; ++r) {
            for (const char *q : queries) {
                double cpu = 0;
                // Component and peer take turns within the loop, so a slow spell of the machine
                // touches both alike.
                search << frameAfter(m_window.get(), [&] { field->setProperty("text", QString::fromLatin1(q)); }, &cpu);
                searchCpu << cpu;
                searchPeer << frameAfter(m_window.get(), [&] { peer->setProperty("q", QString::fromLatin1(q)); }, &cpu);
                searchPeerCpu << cpu;
            }
        }
        QList<double> cat, catPeer, catCpu, catPeerCpu;
        for (int r = 0; r < kRuns; ++r) {
            for (int c = 0; c < 8; ++c) {
                double cpu = 0;
                cat << frameAfter(m_window.get(), [&] { picker->setProperty("activeCategory", c); }, &cpu);
                catCpu << cpu;
                catPeer << frameAfter(m_window.get(), [&] { peer->setProperty("cat", c); }, &cpu);
                catPeerCpu << cpu;
            }
        }
        const Stats s = statsOf(search), sp = statsOf(searchPeer), c = statsOf(cat), cp = statsOf(catPeer);
        // The search is judged by its slowest keystroke, the category switch below by its median,
        // with the maximum only printed.
        qInfo("EmojiPicker search keystroke to the filled grid: median %.1f ms wall (%.1f ms GUI CPU), max %.1f ms (target at most 150 ms): %s",
              s.median, statsOf(searchCpu).median, s.max, metOrMissed(s.max <= 150));
        qInfo("GridView of the strings, same searches: median %.1f ms wall (%.1f ms GUI CPU); ratio %.2f",
              sp.median, statsOf(searchPeerCpu).median, s.median / sp.median);
        qInfo("EmojiPicker category switch to the frame: median %.1f ms wall (%.1f ms GUI CPU), max %.1f ms (target at most 50 ms): %s",
              c.median, statsOf(catCpu).median, c.max, metOrMissed(c.median <= 50));
        qInfo("GridView of the strings, same switches: median %.1f ms wall (%.1f ms GUI CPU); ratio %.2f",
              cp.median, statsOf(catPeerCpu).median, c.median / cp.median);
    }

    void activityFeed()
    {
        // The list is a JavaScript expression, called on the spot and spliced into both sources.
        // Building the 1,000 objects is therefore part of the component's figure and of the peer's
        // alike.
        QByteArray events = "(function () { const a = []; for (let i = 0; i < 1000; ++i) "
                            "a.push({ user: 'user ' + i, action: 'ran query number ' + i + ' on the warehouse', "
                            "time: i + ' min ago' }); return a })()";
        const FirstFrame mine = firstFrame(m_engine, m_window.get(),
            "import QtQuick\nimport Kavrin\nActivityFeed { width: 360; height: 400; events: " + events + " }", kRuns);
        QByteArray peerSource(kFeedPeer);
        // Replaces the placeholder in a copy, so the shared source text stays as it is.
        peerSource.replace("EVENTS", events);
        const FirstFrame peer = firstFrame(m_engine, m_window.get(), peerSource, kRuns);
        QVERIFY(mine.ms > 0 && peer.ms > 0);
        // This test sets no target; the figures are only printed, and only a missing one fails it.
        qInfo("ActivityFeed of 1,000 events to the first frame: %.1f ms wall, %.1f ms GUI CPU (reported)", mine.ms, mine.cpuMs);
        qInfo("Column and Repeater of the same rows: %.1f ms wall, %.1f ms GUI CPU; ratio %.2f wall, %.2f CPU",
              peer.ms, peer.cpuMs, mine.ms / peer.ms, mine.cpuMs / peer.cpuMs);
    }

private:
    // Times are in milliseconds. "moves" is the median time of a move, not a count, and "first"
    // and "last" are the medians of the first and last 200 moves. The zero defaults mark failure:
    // when the item can't be created, stroke() returns them and the caller's check that moves > 0
    // fails.
    struct Stroke
    {
        double moves = 0, first = 0, last = 0, p95 = 0, release = 0;
        qint64 rssKb = 0;
    };

    Stroke stroke(const QString &source, bool pad)
    {
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
        if (!item)
            return {};
        // At the window's origin the item's own coordinates and the window's are the same, so the
        // points below can be given directly.
        item->setPosition(QPointF(0, 0));
        settleFrames(m_window.get());
        sendMouse(m_window.get(), QEvent::MouseButtonPress, QPointF(20, 80), Qt::LeftButton, Qt::LeftButton);
        QList<double> times;
        qint64 rssBefore = 0;
        for (int i = 0; i < 2000; ++i) {
            // A zig-zag over the whole pad, so that the stroke crosses its ink.
            const double x = 20 + (i % 360);
            // x runs from 20 to 379 and then jumps back, while y goes down one pixel every seven
            // moves and starts again after 139. Move 359 is at (379, 71) and move 360 at (20, 71).
            // The points stay inside the pad of 400 x 160 and the peer of 398 x 158.
            const double y = 20 + ((i / 7) % 120);
            QElapsedTimer t;
            t.start();
            sendMouse(m_window.get(), QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton);
            times << t.nsecsElapsed() / 1e6;
            // Every fourth move lets the event loop run, so pending paints are done between moves
            // and outside the timed stretch.
            if (i % 4 == 0)
                QCoreApplication::processEvents();
            // Memory is first read after 200 moves, so what is allocated at the start of drawing
            // is left out; the difference covers the remaining 1,800.
            if (i == 199)
                rssBefore = statusKb("VmRSS");
        }
        // Finishes pending frames before memory is read, and keeps their work out of the release
        // time below.
        settleFrames(m_window.get());
        const qint64 rssAfter = statusKb("VmRSS");
        QElapsedTimer t;
        t.start();
        // The release is timed on its own, because work done at the end of a stroke would vanish
        // in the median of the moves.
        sendMouse(m_window.get(), QEvent::MouseButtonRelease, QPointF(200, 80), Qt::LeftButton, Qt::NoButton);
        const double release = t.nsecsElapsed() / 1e6;
        Stroke s;
        s.moves = statsOf(times).median;
        s.p95 = statsOf(times).p95;
        s.first = statsOf(times.mid(0, 200)).median;
        s.last = statsOf(times.mid(1800)).median;
        s.rssKb = rssAfter - rssBefore;
        s.release = release;
        // A pad that ignored the events would give very good times, so it is asked whether it
        // holds ink. This only warns; the figures are returned all the same.
        if (pad && item->property("isEmpty").toBool())
            qWarning("the pad took no ink");
        settleFrames(m_window.get());
        return s;
    }

    // meanMs runs from the animation step to the painted signal, so it holds more than the paint
    // handler; waveform() subtracts the idle canvas to get at the paint alone. paints stays 0 when
    // the item can't be created, which the caller's check catches.
    struct Wave
    {
        int paints = 0;
        double meanMs = 0;
    };

    // Paints over 2 s, and the time from the window's afterAnimating (where
    // the phase moved) to the canvas's painted signal, which follows its
    // paint handler.
    Wave wave(const QString &source)
    {
        std::unique_ptr<QQuickItem> item(makeItem(m_engine, m_window.get(), source));
        if (!item)
            return {};
        // A component keeps its canvas inside and is searched by object name; a bare peer has no
        // such child, so the item itself is the canvas.
        QObject *canvas = item->findChild<QObject *>(QStringLiteral("_canvas"));
        if (!canvas)
            canvas = item.get();
        settleFrames(m_window.get());
        QElapsedTimer clock;
        clock.start();
        // -1 means that no animation step is waiting for its paint.
        qint64 frameAt = -1;
        QList<double> paintMs;
        const auto a = connect(m_window.get(), &QQuickWindow::afterAnimating, this, [&] { frameAt = clock.nsecsElapsed(); });
        // The canvas is known here only as a QObject, so the connection names its signal as text.
        // That form needs a slot rather than a lambda, which is why onPainted passes the call on
        // to a stored function.
        const auto b = connect(canvas, SIGNAL(painted()), this, SLOT(onPainted()));
        m_onPainted = [&] {
            if (frameAt >= 0)
                paintMs << (clock.nsecsElapsed() - frameAt) / 1e6;
            // Each step is paired with one paint at most: a second painted signal before the next
            // step adds no time, though onCounted still counts it.
            frameAt = -1;
        };
        int paints = 0;
        const auto c = connect(canvas, SIGNAL(painted()), this, SLOT(onCounted()));
        m_onCounted = [&] { ++paints; };
        // Keeps the event loop running, so the animation, the frames and the signals go on during
        // the 2 s.
        QTest::qWait(2000);
        disconnect(a);
        disconnect(b);
        disconnect(c);
        // Both stored functions refer to local variables of this call, so they must be cleared
        // before it returns.
        m_onPainted = nullptr;
        m_onCounted = nullptr;
        return { paints, statsOf(paintMs).mean };
    }

public slots:
    // Calling an empty std::function throws, and the function is empty except while wave() is
    // measuring, hence the test. The same holds for onCounted.
    void onPainted()
    {
        if (m_onPainted)
            m_onPainted();
    }
    void onCounted()
    {
        if (m_onCounted)
            m_onCounted();
    }

private:
    // The engine comes before the window so that it outlives it.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Removes the directory with the slide image when the bench object is destroyed.
    QTemporaryDir m_dir;
    QString m_png;
    // Set by wave() for the length of one measurement and empty otherwise.
    std::function<void()> m_onPainted;
    std::function<void()> m_onCounted;
};

// The moc include below is needed because the class with Q_OBJECT is declared in this .cpp file.
int main(int argc, char *argv[])
{
    return runLibraryBench<BenchMedia>(argc, argv);
}

#include "bench_media.moc"
