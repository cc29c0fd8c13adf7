// Benchmarks of the calendars and the colour and font editors under the
// offscreen platform with the software scene graph, each figure beside a
// peer measured in the same run: medians of several runs (means over the
// moves of a pointer), wall time and the GUI thread's CPU time, the targets
// judged by the CPU time.
//
//   build/bench/kavrin/bench_kavrin_pickers               all of them
//   build/bench/kavrin/bench_kavrin_pickers datePicker    one of them
#include "quickbench.h"
#include "quickbenchmain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
constexpr int kRuns = 9;

// The peer month: Qt Quick Controls' own grid of a month's days.
const char *kPeerMonth =
    "import QtQuick\nimport QtQuick.Controls\n"
    "MonthGrid { width: 280; height: 220; year: 2026; month: 0\n"
    "  delegate: Text { required property var model; text: model.day; horizontalAlignment: Text.AlignHCenter } }";
} // namespace

class BenchPickers : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    std::unique_ptr<QQuickItem> make(const QString &source)
    {
        auto item = std::unique_ptr<QQuickItem>(makeItem(m_engine, m_window.get(), source));
        if (item)
            settleFrames(m_window.get());
        return item;
    }

    // `step` run `kRuns` times, each to the frame that follows it.
    FirstFrame stepToFrame(const std::function<void(int)> &step)
    {
        QList<double> wall;
        QList<double> cpu;
        for (int i = 0; i < kRuns; ++i) {
            settleEvents();
            double c = 0;
            wall << frameAfter(m_window.get(), [&] { step(i); }, &c);
            cpu << c;
        }
        return { statsOf(wall).median, statsOf(cpu).median };
    }

    struct MoveCost
    {
        FirstFrame toFrame; // each move to the frame that shows it
        FirstFrame handled; // the move's event handling alone
        FirstFrame painted; // from a canvas's paint request to its end, when given one
    };

    // Pointer moves over `points` (scene positions), each to its frame;
    // means per move. With `held` the left button is down throughout. The
    // paints of `canvas` (when given) are timed from `paint` to `painted`.
    MoveCost moves(const QList<QPoint> &points, bool held, QObject *canvas = nullptr)
    {
        QList<double> paintWall;
        QList<double> paintCpu;
        QElapsedTimer paintClock;
        double paintCpu0 = 0;
        QList<QMetaObject::Connection> links;
        if (canvas) {
            links << QObject::connect(canvas, SIGNAL(paint(QRect)), this, SLOT(paintStarted()));
            links << QObject::connect(canvas, SIGNAL(painted()), this, SLOT(paintEnded()));
            m_onPaint = [&] { paintClock.start(); paintCpu0 = threadCpuMs(); };
            m_onPainted = [&] {
                if (paintClock.isValid()) {
                    paintWall << paintClock.nsecsElapsed() / 1e6;
                    paintCpu << threadCpuMs() - paintCpu0;
                    paintClock.invalidate();
                }
            };
        }
        if (held)
            QTest::mousePress(m_window.get(), Qt::LeftButton, {}, points.first());
        QList<double> wall;
        QList<double> cpu;
        QList<double> handledWall;
        QList<double> handledCpu;
        for (const QPoint &p : points.mid(1)) {
            double c = 0;
            wall << frameAfter(m_window.get(), [&] {
                QElapsedTimer t;
                const double cpu0 = threadCpuMs();
                t.start();
                QTest::mouseMove(m_window.get(), p);
                handledWall << t.nsecsElapsed() / 1e6;
                handledCpu << threadCpuMs() - cpu0;
            }, &c);
            cpu << c;
        }
        if (held)
            QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, points.last());
        settleEvents();
        for (const auto &l : links)
            QObject::disconnect(l);
        m_onPaint = {};
        m_onPainted = {};
        return { { statsOf(wall).mean, statsOf(cpu).mean }, { statsOf(handledWall).mean, statsOf(handledCpu).mean },
                 { paintWall.isEmpty() ? -1 : statsOf(paintWall).mean, paintCpu.isEmpty() ? -1 : statsOf(paintCpu).mean } };
    }

    std::function<void()> m_onPaint;
    std::function<void()> m_onPainted;

    FirstFrame peerMonthSteps()
    {
        auto peer = make(QString::fromLatin1(kPeerMonth));
        if (!peer)
            return {};
        return stepToFrame([&](int i) { peer->setProperty("month", (i + 1) % 12); });
    }

    void report(const char *what, const FirstFrame &ours, const FirstFrame &peer, double target, const char *unit)
    {
        // Judged by the GUI thread's CPU time, which the load of a shared
        // machine does not blur as it blurs the wall clock.
        const bool met = ours.cpuMs <= target;
        qInfo("%s: %.2f ms, CPU %.2f ms (target %s %.1f ms: %s)", what, ours.ms, ours.cpuMs, unit, target,
              metOrMissed(met));
        qInfo("  peer: %.2f ms, CPU %.2f ms; ratio %.2f by wall clock, %.2f by CPU", peer.ms, peer.cpuMs,
              ours.ms / peer.ms, ours.cpuMs / peer.cpuMs);
    }

private slots:
    void paintStarted()
    {
        if (m_onPaint)
            m_onPaint();
    }

    void paintEnded()
    {
        if (m_onPainted)
            m_onPainted();
    }

    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
    }

    void cleanupTestCase() { m_window.reset(); }

    // One month step of the open date picker to the frame that shows the
    // rebuilt 42 cells.
    void datePicker()
    {
        auto picker = make(QStringLiteral("import QtQuick\nimport Kavrin\nDatePicker { x: 20; y: 20 }"));
        QVERIFY(picker);
        auto *popup = picker->property("_popup").value<QObject *>();
        QVERIFY(popup);
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        settleFrames(m_window.get());
        const FirstFrame ours = stepToFrame([&](int) { QMetaObject::invokeMethod(picker.get(), "_nextMonth"); });
        picker.reset();
        const FirstFrame peer = peerMonthSteps();
        QVERIFY(ours.ms > 0 && peer.ms > 0);
        report("DatePicker, one month step to its frame", ours, peer, 10, "at most");
    }

    // One month step of an event calendar over 10,000 events, to its frame.
    void eventCalendar()
    {
        auto calendar = make(QStringLiteral(
            "import QtQuick\nimport Kavrin\nEventCalendar { year: 2026; month: 0; events: (function () {"
            " const a = []; for (let i = 0; i < 10000; ++i) { const m = i % 12 + 1; const d = i % 28 + 1;"
            " a.push({ date: '2026-' + (m < 10 ? '0' : '') + m + '-' + (d < 10 ? '0' : '') + d,"
            " title: 'e' + i, color: i % 2 ? '#ff0000' : '' }) } return a })() }"));
        QVERIFY(calendar);
        const FirstFrame ours = stepToFrame([&](int) { QMetaObject::invokeMethod(calendar.get(), "_next"); });
        calendar.reset();
        const FirstFrame peer = peerMonthSteps();
        QVERIFY(ours.ms > 0 && peer.ms > 0);
        report("EventCalendar with 10,000 events, one month step to its frame", ours, peer, 50, "at most");
    }

    // 100 pointer moves across both months with an open range, each to its
    // frame; the peer is two bare month grids under the same moves.
    void dateRangePicker()
    {
        auto picker = make(QStringLiteral(
            "import QtQuick\nimport Kavrin\nDateRangePicker { x: 10; y: 10; leftYear: 2026; leftMonth: 2;"
            " startDate: new Date(2026, 2, 10) }"));
        QVERIFY(picker);
        QList<QPoint> points;
        for (int i = 0; i <= 100; ++i) {
            const int view = (i / 10) % 2;
            const int cellIndex = 7 + i % 28;
            points << QPoint(10 + view * 288 + (cellIndex % 7) * 41 + 20, 10 + 28 + 8 + 16 + 8 + (cellIndex / 7) * 32 + 15);
        }
        const MoveCost ours = moves(points, false);
        QVERIFY(picker->property("hoveredDate").isValid());
        picker.reset();
        auto peer = make(QStringLiteral(
            "import QtQuick\nimport QtQuick.Controls\nRow { x: 10; y: 70; spacing: 16\n"
            "  Repeater { model: 2; delegate: MonthGrid { required property int index; width: 272; height: 200;"
            " year: 2026; month: 2 + index\n"
            "    delegate: Rectangle { required property var model; color: hov.hovered ? '#eeeeff' : 'transparent';"
            " HoverHandler { id: hov } Text { anchors.centerIn: parent; text: parent.model.day } } } } }"));
        QVERIFY(peer);
        const MoveCost theirs = moves(points, false);
        QVERIFY(ours.toFrame.ms > 0 && theirs.toFrame.ms > 0);
        report("DateRangePicker, a hover move over an open range handled (mean of 100)", ours.handled, theirs.handled, 2,
               "at most");
        qInfo("  to the frame that shows it: %.2f ms, CPU %.2f ms; peer %.2f ms, CPU %.2f ms; ratio %.2f by CPU",
              ours.toFrame.ms, ours.toFrame.cpuMs, theirs.toFrame.ms, theirs.toFrame.cpuMs,
              ours.toFrame.cpuMs / theirs.toFrame.cpuMs);
    }

    // 100 drag moves of a stop, each repaint to its frame; the peer is a
    // bare Canvas that paints the same gradient on each move.
    void gradientPicker()
    {
        auto picker = make(QStringLiteral(
            "import QtQuick\nimport Kavrin\nColorGradientPicker { x: 20; y: 20; width: 600;"
            " stops: [{ pos: 0, color: '#6366f1' }, { pos: 0.5, color: '#22c55e' }, { pos: 1, color: '#ec4899' }] }"));
        QVERIFY(picker);
        QList<QPoint> points;
        for (int i = 0; i <= 100; ++i)
            points << QPoint(20 + 16 + 284 + (i % 50) * 5 - 125, 20 + 78);
        points.first() = QPoint(20 + 16 + 284, 20 + 78);
        const MoveCost ours = moves(points, true, namedItem(picker.get(), QStringLiteral("_canvas")));
        picker.reset();
        auto peer = make(QStringLiteral(
            "import QtQuick\nCanvas { x: 20; y: 20; width: 600; height: 120; property real p: 0.5\n"
            "  onPChanged: requestPaint()\n"
            "  MouseArea { anchors.fill: parent; onPositionChanged: m => parent.p = Math.max(0, Math.min(1, (m.x - 16) / 568)) }\n"
            "  onPaint: { const c = getContext('2d'); c.reset(); const g = c.createLinearGradient(16, 0, 584, 0);"
            " g.addColorStop(0, '#6366f1'); g.addColorStop(p, '#22c55e'); g.addColorStop(1, '#ec4899');"
            " c.fillStyle = g; c.fillRect(16, 40, 568, 28) } }"));
        QVERIFY(peer);
        const MoveCost theirs = moves(points, true, peer.get());
        QVERIFY(ours.painted.ms > 0 && theirs.painted.ms > 0);
        report("ColorGradientPicker, the repaint of a drag move (mean of 100)", ours.painted, theirs.painted, 5, "at most");
        qInfo("  to the frame that shows it: %.2f ms, CPU %.2f ms; peer %.2f ms, CPU %.2f ms; ratio %.2f by CPU",
              ours.toFrame.ms, ours.toFrame.cpuMs, theirs.toFrame.ms, theirs.toFrame.cpuMs,
              ours.toFrame.cpuMs / theirs.toFrame.cpuMs);
    }

    // One keystroke in the family search to the filtered frame, against a
    // ListView of one Text per family filtered alike.
    void fontPicker()
    {
        auto picker = make(QStringLiteral("import QtQuick\nimport Kavrin\nFontPicker { x: 20; y: 20 }"));
        QVERIFY(picker);
        auto *field = namedItem(picker.get(), QStringLiteral("_familyField"));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, field->mapToScene(QPointF(20, 20)).toPoint());
        settleFrames(m_window.get());
        const QList<char> keys = { 'm', 'o', 'n', 'o' };
        auto typeAndClear = [&](QQuickWindow *w) {
            QList<double> wall;
            QList<double> cpu;
            for (int i = 0; i < kRuns; ++i) {
                for (char k : keys) {
                    settleEvents();
                    double c = 0;
                    wall << frameAfter(w, [&] { QTest::keyClick(w, k); }, &c);
                    cpu << c;
                }
                for (int j = 0; j < keys.size(); ++j)
                    QTest::keyClick(w, Qt::Key_Backspace);
                settleFrames(w);
            }
            return FirstFrame { statsOf(wall).median, statsOf(cpu).median };
        };
        const FirstFrame ours = typeAndClear(m_window.get());
        picker.reset();
        auto peer = make(QStringLiteral(
            "import QtQuick\nItem { x: 20; y: 20; width: 300; height: 300\n"
            "  TextInput { id: q; width: 200; height: 20; focus: true }\n"
            "  ListView { y: 30; width: 160; height: 224; clip: true; model: { const l = q.text.toLowerCase();"
            " return Qt.fontFamilies().filter(f => l === '' || f.toLowerCase().indexOf(l) >= 0) }\n"
            "    delegate: Text { required property string modelData; height: 28; text: modelData; font.family: modelData } } }"));
        QVERIFY(peer);
        peer->childItems().first()->forceActiveFocus();
        settleFrames(m_window.get());
        const FirstFrame theirs = typeAndClear(m_window.get());
        QVERIFY(ours.ms > 0 && theirs.ms > 0);
        const double ratio = ours.cpuMs / theirs.cpuMs; // by CPU, as report() judges
        qInfo("FontPicker, a search keystroke to the filtered frame: %.2f ms, CPU %.2f ms", ours.ms, ours.cpuMs);
        qInfo("  peer, a one-Text ListView filtered alike: %.2f ms, CPU %.2f ms; ratio %.2f by wall clock, %.2f by "
              "CPU (target at most 1.5: %s)", theirs.ms, theirs.cpuMs, ours.ms / theirs.ms, ratio, metOrMissed(ratio <= 1.5));
    }

    // 500 tokens to the first frame, against a ListView of one Text a row.
    void colorSchemeEditor()
    {
        const QByteArray tokens = "(function () { const a = []; for (let i = 0; i < 500; ++i) a.push({ name: 'token' + i,"
                                  " value: '#' + (100000 + i * 997 % 899999), description: 'Token ' + i }); return a })()";
        const FirstFrame ours = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nimport Kavrin\nColorSchemeEditor { colorTokens: " + tokens + " }",
                                           kRuns);
        const FirstFrame peer = firstFrame(m_engine, m_window.get(),
                                           "import QtQuick\nListView { width: 400; height: 316; clip: true; model: " + tokens
                                               + "\n  delegate: Text { required property var modelData; height: 48;"
                                                 " text: modelData.name } }",
                                           kRuns);
        QVERIFY(ours.ms > 0 && peer.ms > 0);
        report("ColorSchemeEditor, 500 tokens to the first frame", ours, peer, 50, "at most");
    }
};

int main(int argc, char **argv)
{
    QString root;
    return runQuickBench<BenchPickers>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("pickers"),
                                       &root);
}

#include "bench_pickers.moc"
