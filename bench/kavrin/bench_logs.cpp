// The code block and the log lists under the offscreen platform with the
// software scene graph, each beside a bare Qt Quick peer measured in the
// same run. Interaction figures run from the input to the first frame after
// it; the GUI thread's CPU time is given beside the wall time.
//
//   build/bench/kavrin/bench_kavrin_logs                   all of them
//   build/bench/kavrin/bench_kavrin_logs codeBlock         one of them
#include "benchsupport.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "quickbenchmain.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {
// About 1 KB of SQL, different for each i.
QString sqlOf(int i)
{
    // The size is tested before each statement is added, so the text ends on a whole statement and
    // runs a little over 1,000 characters. The number compared with o.id is i plus the length so
    // far, which makes the statements differ within one text too: for i = 0 the first reads "o.id
    // > 0" and the second "o.id > 150", and seven statements make 1,062 characters.
    QString s;
    while (s.size() < 1000)
        s += QStringLiteral("SELECT o.id, o.total, c.name FROM orders o JOIN customers c ON c.id = o.customer_id"
                            " WHERE o.id > %1 AND o.status <> 'cancelled' ORDER BY o.total DESC;\n")
                 .arg(i + s.size());
    return s;
}

// Joins blocks of sqlOf with a rising index, so the long text doesn't repeat one block over and
// over. The text is plain ASCII, so the count of characters taken here equals the count of bytes
// in UTF-8.
QString sqlText(int bytes)
{
    QString s;
    for (int i = 0; s.size() < bytes; ++i)
        s += sqlOf(i);
    // The loop overshoots by up to a block. The cut gives exactly the length asked for and may end
    // in the middle of a statement.
    return s.left(bytes);
}

QString figures(const QList<double> &ms)
{
    const Stats s = statsOf(ms);
    return QStringLiteral("mean %1 ms, p95 %2 ms").arg(s.mean, 0, 'f', 2).arg(s.p95, 0, 'f', 2);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. The helpers stand under plain private, so they are not taken for tests.
// The engine, its context properties and the window are shared by the tests; each test makes its
// own items and destroys its peer before it creates the library's component, so the two never load
// the same frame.
class BenchLogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The QML modules sit in the resources under this path; the sources below need it for
        // their "import Kavrin".
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QVariantList entries;
        for (int i = 0; i < 2000; ++i) {
            static const char *const levels[] = {"debug", "info", "warn", "error"};
            // The level goes round the four names, and the category is "connection" for multiples
            // of three and "query" otherwise. The seconds are padded to two digits: entry 65 gets
            // 12:00:05. The message has two lines, of which the peer in expandableLog shows the
            // first.
            entries << QVariantMap{{QStringLiteral("id"), i},
                                   {QStringLiteral("level"), QString::fromLatin1(levels[i % 4])},
                                   {QStringLiteral("timestamp"), QStringLiteral("12:00:%1").arg(i % 60, 2, 10, QLatin1Char('0'))},
                                   {QStringLiteral("category"), i % 3 ? QStringLiteral("query") : QStringLiteral("connection")},
                                   {QStringLiteral("tag"), QStringLiteral("pg")},
                                   {QStringLiteral("message"), QStringLiteral("Query %1 finished\nsecond line").arg(i)},
                                   {QStringLiteral("detail"), QVariantMap{{QStringLiteral("sql"), sqlOf(i)},
                                                                          {QStringLiteral("rows"), i}}}};
        }
        // The context properties are set before an item is created, because the QML sources name
        // benchEntries, benchLines and benchSql in their bindings.
        m_engine.rootContext()->setContextProperty(QStringLiteral("benchEntries"), entries);
        QVariantList lines;
        // One line in seven is a warning: i % 7 is zero for 0, 7, 14 and so on. The three-part
        // message gives each row of the plain ListView peer three lines of height.
        for (int i = 0; i < 10000; ++i)
            lines << QVariantMap{{QStringLiteral("level"), i % 7 ? QStringLiteral("info") : QStringLiteral("warn")},
                                 {QStringLiteral("timestamp"), QStringLiteral("12:00:00")},
                                 {QStringLiteral("tag"), QStringLiteral("net")},
                                 {QStringLiteral("message"), QStringLiteral("Line %1\nsecond part\nthird part").arg(i)}};
        m_engine.rootContext()->setContextProperty(QStringLiteral("benchLines"), lines);
        m_engine.rootContext()->setContextProperty(QStringLiteral("benchSql"), sqlText(1000000));

        m_window = makeBenchWindow(m_engine);
        // When this fails, Qt Test skips the test functions, so they can use m_window without
        // checking it again.
        QVERIFY(m_window);
    }

    // The window goes while the engine still lives, since the items in it were created by that
    // engine.
    void cleanupTestCase() { m_window.reset(); }

    // 1 MB of SQL in a code block to its first frame, as it comes (line
    // numbers off), with line numbers and wrapped, against a bare Text in a
    // Flickable with the same text and font.
    void codeBlock()
    {
        // The peer is measured once, with neither line numbers nor wrapping, and the three
        // variants are compared with that one figure. Their ratios therefore include the cost of
        // the extra feature.
        const FirstFrame peer = firstFrame(m_engine, m_window.get(),
            "import QtQuick\nFlickable { width: 860; height: 600; clip: true; contentWidth: t.width;"
            " contentHeight: t.height\n Text { id: t; text: benchSql; textFormat: Text.PlainText;"
            " font.family: 'JetBrains Mono'; font.pixelSize: 13; lineHeight: 1.6 } }", 7);
        // Ends the test before the ratios below would divide by a zero time.
        QVERIFY(peer.ms > 0);
        // "what" is put straight after the component's name in the report, hence its leading
        // space. "settings" is spliced into the QML source as further property assignments, so it
        // has to end in a semicolon.
        const struct
        {
            const char *what;
            const char *settings;
        } variants[] = {
            {"", ""},
            {" with line numbers", " showLineNumbers: true;"},
            {" wrapped", " wrapText: true;"},
        };
        for (const auto &v : variants) {
            const FirstFrame ours = firstFrame(m_engine, m_window.get(),
                QByteArray("import QtQuick\nimport Kavrin\nCodeBlock { width: 860; maxHeight: 600; code: benchSql;"
                           " language: 'sql';") + v.settings + " }", 7);
            QVERIFY(ours.ms > 0);
            const double ratio = ours.ms / peer.ms;
            // Both limits must hold: 90 ms against a peer of 70 ms gives a ratio of 1.29 and
            // counts as missed, although it is under 100 ms. A missed target is only printed; it
            // doesn't fail the test.
            qInfo("CodeBlock%s, 1 MB of SQL to the first frame: %.1f ms (target <= 100 ms); bare Text in a Flickable"
                  " %.1f ms; ratio %.2f (target <= 1.2): %s", v.what, ours.ms, peer.ms, ratio,
                  metOrMissed(ours.ms <= 100 && ratio <= 1.2));
            qInfo("    GUI thread CPU: CodeBlock %.1f ms; peer %.1f ms; ratio %.2f", ours.cpuMs, peer.cpuMs,
                  ours.cpuMs / peer.cpuMs);
        }
    }

    // 2,000 entries with 1 KB of SQL in their detail: one more entry (a new
    // array) to the frame, and one filter keystroke to the frame, against a
    // ListView of one Text per row that gets the same new array and filters
    // its messages on the same keystrokes.
    void expandableLog()
    {
        // addOne assigns the result of concat, a new array, because a push into the old one would
        // raise no change signal and the model would not be evaluated again. The new ids start at
        // 100000, clear of the 0 to 1999 already there. With "select" typed, the peer keeps the
        // 2,000 original rows for "s" and "se", which "second line" contains, and none from "sel"
        // on. The alias "field" hands the input to the C++ side.
        static const char *peerSource =
            "import QtQuick\nItem { width: 860; height: 600\n property var log: benchEntries\n"
            " property string q: ''\n property alias field: f\n"
            " function addOne(i) { log = log.concat([{ id: 100000 + i, level: 'info', message: 'new ' + i }]) }\n"
            " TextInput { id: f; width: 200; height: 24; onTextChanged: parent.q = text }\n"
            " ListView { y: 40; width: parent.width; height: 560; clip: true\n"
            "  model: { const lq = q.toLowerCase(); return lq === '' ? log"
            " : log.filter(e => String(e.message).toLowerCase().indexOf(lq) >= 0) }\n"
            "  onCountChanged: Qt.callLater(positionViewAtEnd)\n"
            "  delegate: Text { required property var modelData; text: String(modelData.message).split('\\n')[0];"
            " height: 28; textFormat: Text.PlainText } } }";
        // The same addOne is declared on the component itself, so appendRounds can drive either
        // item by the one name.
        static const char *ourSource =
            "import QtQuick\nimport Kavrin\nExpandableLog { width: 860; height: 600; log: benchEntries\n"
            " function addOne(i) { log = log.concat([{ id: 100000 + i, level: 'info', message: 'new ' + i }]) } }";
        QList<double> addPeer, addPeerCpu, keyPeer, keyPeerCpu, addOurs, addOursCpu, keyOurs, keyOursCpu;
        {
            // The inner block ends the peer's life before the component is made; otherwise both
            // would be laid out and drawn in the measured frames.
            std::unique_ptr<QQuickItem> peer(makeItem(m_engine, m_window.get(), QString::fromLatin1(peerSource)));
            QVERIFY(peer);
            settle();
            appendRounds(peer.get(), &addPeer, &addPeerCpu);
            keystrokes(qvariant_cast<QQuickItem *>(peer->property("field")), &keyPeer, &keyPeerCpu);
        }
        settle();
        std::unique_ptr<QQuickItem> log(makeItem(m_engine, m_window.get(), QString::fromLatin1(ourSource)));
        QVERIFY(log);
        settle();
        appendRounds(log.get(), &addOurs, &addOursCpu);
        // The filter field is inside the component, so it is looked up by its object name, whereas
        // the peer offers its field as a property.
        keystrokes(log->findChild<QQuickItem *>(QStringLiteral("_filterField")), &keyOurs, &keyOursCpu);
        QVERIFY(!addOurs.isEmpty() && !keyOurs.isEmpty());
        qInfo("ExpandableLog, 2,000 entries with 1 KB of SQL: one more entry to the frame %s (target p95 <= 16 ms: %s);"
              " one-Text ListView %s; ratio by the mean %.2f", qPrintable(figures(addOurs)),
              metOrMissed(statsOf(addOurs).p95 <= 16), qPrintable(figures(addPeer)),
              statsOf(addOurs).mean / statsOf(addPeer).mean);
        qInfo("    filter keystroke to the frame %s (target p95 <= 16 ms: %s); peer filtering messages %s;"
              " ratio by the mean %.2f", qPrintable(figures(keyOurs)), metOrMissed(statsOf(keyOurs).p95 <= 16),
              qPrintable(figures(keyPeer)), statsOf(keyOurs).mean / statsOf(keyPeer).mean);
        qInfo("    GUI thread CPU: append %s (peer %s); keystroke %s (peer %s)", qPrintable(figures(addOursCpu)),
              qPrintable(figures(addPeerCpu)), qPrintable(figures(keyOursCpu)), qPrintable(figures(keyPeerCpu)));
    }

    // 10,000 entries of three lines, 200 wheel steps down, each to its frame,
    // against a bare ListView with one Text of the message per row.
    void logViewer()
    {
        QList<double> peerMs, peerCpu, ours, oursCpu;
        {
            std::unique_ptr<QQuickItem> peer(makeItem(m_engine, m_window.get(), QStringLiteral(
                "import QtQuick\nListView { width: 860; height: 600; clip: true; model: benchLines\n"
                " delegate: Text { required property var modelData; text: modelData.message;"
                " textFormat: Text.PlainText; font.family: 'JetBrains Mono'; font.pixelSize: 13 } }")));
            QVERIFY(peer);
            settle();
            wheelSteps(peer.get(), &peerMs, &peerCpu);
        }
        settle();
        std::unique_ptr<QQuickItem> viewer(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Kavrin\nLogViewer { width: 860; height: 600; autoScroll: false; log: benchLines }")));
        QVERIFY(viewer);
        settle();
        // The wheel goes to the inner list rather than to the viewer, because wheelSteps reads
        // contentY from its target to see that it moved.
        wheelSteps(viewer->findChild<QQuickItem *>(QStringLiteral("_list")), &ours, &oursCpu);
        // wheelSteps reports a failure by emptying its list of wall times, and this is where that
        // failure ends the test.
        QVERIFY(!ours.isEmpty() && !peerMs.isEmpty());
        qInfo("LogViewer, 10,000 three-line entries, 200 wheel steps: %s (target p95 <= 16 ms: %s); bare ListView %s;"
              " ratio by p95 %.2f", qPrintable(figures(ours)), metOrMissed(statsOf(ours).p95 <= 16),
              qPrintable(figures(peerMs)), statsOf(ours).p95 / statsOf(peerMs).p95);
        qInfo("    GUI thread CPU per step: LogViewer %s; peer %s", qPrintable(figures(oursCpu)),
              qPrintable(figures(peerCpu)));
    }

    // 10,000 appends with maxEntries 500, each call timed on its own (the
    // frames come between calls, outside the figures), against the same
    // copy-append-shift on a bare ListView.
    void logConsole()
    {
        QList<double> peerMs, ours;
        {
            // The peer's append adds first and trims afterwards: at 500 entries the copy grows to
            // 501 and loses its oldest. The scroll to the end is put off with Qt.callLater, so it
            // falls outside the timed call.
            std::unique_ptr<QQuickItem> peer(makeItem(m_engine, m_window.get(), QStringLiteral(
                "import QtQuick\nListView { width: 860; height: 600; clip: true; property var entries: []\n"
                " model: entries\n"
                " function append(level, message) { const c = entries.slice(); c.push({ level: level, message: message,"
                " timestamp: Qt.formatTime(new Date(), 'HH:mm:ss') }); if (c.length > 500) c.shift(); entries = c;"
                " Qt.callLater(positionViewAtEnd) }\n"
                " delegate: Text { required property var modelData; height: 24; text: modelData.message;"
                " textFormat: Text.PlainText } }")));
            QVERIFY(peer);
            settle();
            peerMs = appends(peer.get());
        }
        settle();
        std::unique_ptr<QQuickItem> console(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Kavrin\nLogConsole { width: 860; height: 600 }")));
        QVERIFY(console);
        settle();
        ours = appends(console.get());
        QVERIFY(!ours.isEmpty() && !peerMs.isEmpty());
        qInfo("LogConsole, 10,000 appends at maxEntries 500: %s per call (target mean <= 1 ms: %s);"
              " bare ListView %s; ratio by the mean %.2f", qPrintable(figures(ours)), metOrMissed(statsOf(ours).mean <= 1),
              qPrintable(figures(peerMs)), statsOf(ours).mean / statsOf(peerMs).mean);
    }

private:
    // Needs an item with a QML function addOne taking one argument. The argument travels as a
    // QVariant because the function's parameter has no declared type. The log grows by one entry a
    // round, from 2,000 to 2,030, and keystrokes then filters that longer log.
    void appendRounds(QQuickItem *item, QList<double> *ms, QList<double> *cpu)
    {
        for (int i = 0; i < 30; ++i) {
            double c = 0;
            ms->append(frameAfter(m_window.get(), [&] {
                QMetaObject::invokeMethod(item, "addOne", Q_ARG(QVariant, i));
            }, &c));
            cpu->append(c);
            // Draws whatever the append left to do, such as the peer's deferred scroll, so that it
            // doesn't land in the next round's figure.
            settle();
        }
    }

    // "select" typed five times into the field, emptied between rounds; the
    // first round warms the search texts and is not counted.
    void keystrokes(QQuickItem *field, QList<double> *ms, QList<double> *cpu)
    {
        // keyClick sends the key to the window, which passes it to the item with active focus;
        // without this the letters would not reach the field.
        field->forceActiveFocus();
        for (int round = 0; round < 6; ++round) {
            // Emptying the field and settling brings back the unfiltered list, so the first letter
            // starts from the same state in each round.
            field->setProperty("text", QString());
            settle();
            // The byte array yields just the six letters, where a loop over a bare string literal
            // would also type its closing zero. Five counted rounds of six letters give 30
            // figures.
            for (const char ch : QByteArrayLiteral("select")) {
                double c = 0;
                const double t = frameAfter(m_window.get(), [&] { QTest::keyClick(m_window.get(), ch); }, &c);
                if (round > 0) {
                    ms->append(t);
                    cpu->append(c);
                }
            }
        }
        field->setProperty("text", QString());
        settle();
    }

    // Wheel steps down the list, each to its frame; the list must have
    // moved by the end.
    void wheelSteps(QQuickItem *target, QList<double> *ms, QList<double> *cpu)
    {
        // A point inside the list in scene coordinates, which is what the window expects of the
        // event.
        const QPointF at = target->mapToScene(QPointF(100, 100));
        const qreal y0 = target->property("contentY").toReal();
        for (int i = 0; i < 200; ++i) {
            double c = 0;
            const double t = frameAfter(m_window.get(), [&] {
                // No pixel delta and an angle delta of -120, which is one notch of an ordinary
                // wheel turned down.
                QWheelEvent ev(at, m_window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(m_window.get(), &ev);
                // Asks for a frame even if the step changed nothing on screen, since the
                // measurement waits for one.
                m_window->update();
            }, &c);
            // A time this large stands for a step without a usable frame. Emptying the wall times
            // tells the caller; the CPU times stay as they are.
            if (t >= 1e9) {
                ms->clear();
                return;
            }
            ms->append(t);
            cpu->append(c);
        }
        if (target->property("contentY").toReal() <= y0)
            ms->clear();
    }

    // Times the call itself and not the frame that follows, so the item's append has to do its
    // work before it returns. The item must offer append(level, message).
    QList<double> appends(QQuickItem *item)
    {
        QList<double> times;
        for (int i = 0; i < 10000; ++i) {
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(item, "append", Q_ARG(QVariant, QStringLiteral("info")),
                                      Q_ARG(QVariant, QStringLiteral("line %1").arg(i)));
            times << t.nsecsElapsed() / 1e6;
            // Events are handled after every fiftieth call, starting with the first, and after the
            // clock has been read. That lets deferred calls and frames run without being counted.
            if (i % 50 == 0)
                QCoreApplication::processEvents();
        }
        return times;
    }

    void settle()
    {
        // The empty action makes frameAfter wait for a frame and nothing else. The second pass
        // draws what the first frame may have set off.
        for (int i = 0; i < 2; ++i) {
            m_window->update();
            frameAfter(m_window.get(), [] {});
        }
    }

    // Declared before the window, so it is destroyed after it.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

// The class with Q_OBJECT lives in a .cpp file, so the generated moc code has to be included below
// it.
int main(int argc, char *argv[])
{
    return runLibraryBench<BenchLogs>(argc, argv);
}

#include "bench_logs.moc"
