// Benchmarks of the library's form controls, command palette, context menu,
// spinner and text area under the offscreen platform with the software scene
// graph, the set-up of the library's tests. Figures are medians (or the 95th
// percentile where a target asks for one) of several runs; frames are counted
// through the window's frameSwapped signal.
//
//   build/bench/kavrin/bench_kavrin_controls            all of them
//   build/bench/kavrin/bench_kavrin_controls palette    one of them
#include "quickbench.h"
#include "quickbenchmain.h"
#include "libraryfonts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>

namespace {
// Base number of repeats. palette() multiplies it, to 21 filter calls and 14 keystrokes; the even
// 14 gives as many presses of 7 as of Backspace.
constexpr int kRuns = 7;

// 200 form rows of the library's controls, and the same rows of Qt Quick
// Controls Basic types.
const char *kForm = R"(
import QtQuick
import Kavrin
Column {
    Repeater {
        model: 200
        Row {
            spacing: 8
            Input { label: "Host"; helper: "Name or address" }
            Checkbox { text: "Use SSL" }
            Toggle { text: "Keep open" }
            RadioGroup { horizontal: true; width: 260; model: ["One", "Two", "Three"] }
            Chip { text: "reports" }
        }
    }
}
)";

// Each row must stay a match for a kForm row, as form() divides the two times: three RadioButtons
// stand against the three-entry RadioGroup, and a Button against the Chip.
const char *kPeerForm = R"(
import QtQuick
import QtQuick.Controls.Basic
Column {
    Repeater {
        model: 200
        Row {
            spacing: 8
            TextField { placeholderText: "Host" }
            CheckBox { text: "Use SSL" }
            Switch { text: "Keep open" }
            RadioButton { text: "One" }
            RadioButton { text: "Two" }
            RadioButton { text: "Three" }
            Button { text: "reports" }
        }
    }
}
)";

// Gives the text of a self-calling script function, which palette() pastes into QML as the model.
// Entry 13, for example, gets id c13, Group 1 (13 % 12) and Ctrl+Shift+3, while entry 12 gets an
// empty shortcut because 12 % 4 is 0.
QString commands(int count)
{
    return QStringLiteral("(function () { const a = []; for (let i = 0; i < %1; ++i) "
                          "a.push({ id: 'c' + i, label: 'Command number ' + i, group: 'Group ' + (i % 12), "
                          "shortcut: i % 4 ? 'Ctrl+Shift+' + (i % 10) : '', icon: '\\ue270' }); return a })()").arg(count);
}

// Null takes the place of every seventh entry, and the null test comes before the disabled one. Of
// 40 entries, 6, 13, 20, 27 and 34 are null, so 34 is not a disabled action although 34 % 5 is 4;
// of 12 entries only number 6 is null.
QString menuEntries(int count)
{
    return QStringLiteral("(function () { const a = []; for (let i = 0; i < %1; ++i) "
                          "a.push(i % 7 === 6 ? null : { label: 'Action ' + i, icon: '\\ue1ca', shortcut: 'Ctrl+' + (i % 10), "
                          "disabled: i % 5 === 4 }); return a })()").arg(count);
}

// Joined without a trailing newline, so the text has exactly count lines and its end lies on the
// last statement, not on an empty line after it.
QString lines(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("SELECT column_%1, other_%1 FROM some_table WHERE id = %1;").arg(i);
    return out.join(QLatin1Char('\n'));
}

} // namespace

// The tests share one engine and one window. Each builds its items in that window and holds them
// in a unique_ptr, so they are gone before the next test measures. Qt Test runs the private slots
// in the order of declaration; refillMenu() is a public slot so that it is not run as a test.
class BenchControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        // The square's rotation is bound to spin, so a change of spin alters the scene and calls
        // for a new frame; 0.25, for example, turns it by 90 degrees. The URL only serves as the
        // base for relative names and in error messages.
        component.setData("import QtQuick\nWindow { width: 1200; height: 900; visible: true\n"
                          "property real spin: 0\n"
                          "Rectangle { width: 40; height: 40; rotation: parent.spin * 360; color: 'steelblue' } }",
                          QUrl(QStringLiteral("file:///bench-window.qml")));
        // The cast gives null both when creation fails and when the root is no window, so the
        // check below covers the two cases.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY(m_window);
        // A window that is not exposed renders nothing, and the tests would then wait for
        // frameSwapped in vain.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase() { m_window.reset(); }

    void form()
    {
        // Both forms go through the same helper, window and number of runs, so the ratio leans
        // less on the speed of the machine than the 400 ms limit does.
        const FirstFrame form = firstFrame(m_engine, m_window.get(), kForm, kRuns);
        const FirstFrame peerForm = firstFrame(m_engine, m_window.get(), kPeerForm, kRuns);
        const double kavrin = form.ms;
        const double peer = peerForm.ms;
        const double kavrinCpu = form.cpuMs;
        const double peerCpu = peerForm.cpuMs;
        // Checked before the limits, because a figure of zero or less would pass "at most 400",
        // and peer is a divisor below.
        QVERIFY(kavrin > 0 && peer > 0);
        qInfo("200 form rows (Input, Checkbox, Toggle, 3-entry RadioGroup, Chip), to the first frame: %.1f ms "
              "(target at most 400 ms); GUI thread CPU %.1f ms", kavrin, kavrinCpu);
        qInfo("200 Basic rows (TextField, CheckBox, Switch, 3 RadioButtons, Button): %.1f ms, CPU %.1f ms; "
              "ratio %.2f by wall clock, %.2f by CPU (target at most 2)", peer, peerCpu, kavrin / peer, kavrinCpu / peerCpu);
        QVERIFY2(kavrin <= 400, qPrintable(QString::number(kavrin)));
        QVERIFY2(kavrin / peer <= 2.0, qPrintable(QString::number(kavrin / peer)));
    }

    // One keystroke in the search field of a palette of 1,000 commands that
    // lists up to 26: the filter alone, then the keystroke with the rows
    // rebuilt, to the frame that shows them. "7" and Backspace in turn swap
    // the first 26 commands for the first 26 holding a 7, and back.
    void palette()
    {
        std::unique_ptr<QQuickItem> host(make(QStringLiteral("import QtQuick\nimport Kavrin\nItem { width: 1200; height: 900\n"
                                                             "property alias palette: palette\n"
                                                             "CommandPalette { id: palette; maxResults: 26; model: %1 } }").arg(commands(1000))));
        QVERIFY(host);
        auto *palette = qvariant_cast<QQuickItem *>(host->property("palette"));
        QVERIFY(QMetaObject::invokeMethod(palette, "open"));
        // Lets the opening finish, so that its frames are not taken for the answer to the first
        // keystroke.
        QTest::qWait(200);
        // Read once here, which keeps fetching the property out of the filter times.
        const QVariant model = palette->property("model");

        QList<double> filter;
        // The 21 calls cycle through these five, so "c" runs five times and the others four. The
        // median is thus that of a mix: text in every label, text in the group only, and "zzz",
        // which occurs in no command.
        const char *queries[] = { "c", "co", "command number 9", "group 3", "zzz" };
        for (int i = 0; i < kRuns * 3; ++i) {
            QVariant out;
            QElapsedTimer t;
            t.start();
            // Untyped parameters and results of a QML function appear as QVariant to the
            // meta-object system, hence the wrapping of each argument, the number 26 included.
            QMetaObject::invokeMethod(palette, "_filter", Q_RETURN_ARG(QVariant, out),
                                      Q_ARG(QVariant, QVariant(QString::fromLatin1(queries[i % 5]))),
                                      Q_ARG(QVariant, model), Q_ARG(QVariant, QVariant(26)));
            filter << t.nsecsElapsed() / 1e6;
        }
        const double filterMs = statsOf(filter).median;

        // From the key press to the frame that shows its result; the release
        // follows outside the measured time.
        QList<double> keystroke;
        QList<double> cpu;
        for (int i = 0; i < kRuns * 2; ++i) {
            // Even rounds type, odd rounds delete, so the field is empty again after each pair and
            // the text never grows beyond one character.
            const Qt::Key key = i % 2 ? Qt::Key_Backspace : Qt::Key_7;
            // Created before the key press, so that a frame swapped while the key is being handled
            // is counted too.
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            QElapsedTimer t;
            t.start();
            const double cpu0 = threadCpuMs();
            QTest::keyPress(m_window.get(), key);
            if (!frameCame(frame))
                QFAIL("no frame");
            keystroke << t.nsecsElapsed() / 1e6;
            cpu << threadCpuMs() - cpu0;
            QTest::keyRelease(m_window.get(), key);
            // Leaves time for late frames to pass before the next round's spy starts to count.
            QTest::qWait(50);
        }
        const double keyMs = statsOf(keystroke).median;
        qInfo("palette of 1,000 entries, maxResults 26: filtering %.2f ms (target below 5 ms)", filterMs);
        qInfo("one keystroke with the row rebuild, to the frame: %.2f ms (target below 16 ms); GUI thread CPU %.2f ms",
              keyMs, statsOf(cpu).median);
        QVERIFY2(filterMs < 5, qPrintable(QString::number(filterMs)));
        QVERIFY2(keyMs < 16, qPrintable(QString::number(keyMs)));
    }

    // A right click on the anchor to the first frame of a 40-entry menu, and
    // refilling the model with 12 entries in the opening handler.
    void contextMenu()
    {
        std::unique_ptr<QQuickItem> host(make(QStringLiteral("import QtQuick\nimport Kavrin\nRectangle { width: 600; height: 600\n"
                                                             "property alias menu: menu\n"
                                                             "ContextMenu { id: menu; model: %1 } }").arg(menuEntries(40))));
        QVERIFY(host);
        auto *menu = qvariant_cast<QObject *>(host->property("menu"));
        auto *popup = qvariant_cast<QObject *>(menu->property("_popup"));
        // The click below takes window coordinates, so the point inside the host is mapped to the
        // scene first.
        const QPoint at = host->mapToScene(QPointF(100, 100)).toPoint();

        QList<double> open;
        for (int i = 0; i < kRuns; ++i) {
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(m_window.get(), Qt::RightButton, {}, at);
            if (!frameCame(frame))
                QFAIL("no frame");
            open << t.nsecsElapsed() / 1e6;
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
            // The next right click has to meet a closed menu, or it would not measure an opening.
            QTRY_VERIFY(!popup->property("visible").toBool());
        }

        // Evaluated ahead of time, so that refillMenu() times the assignment and not the building
        // of the array.
        const QJSValue twelve = m_engine.evaluate(menuEntries(12));
        QList<double> refill;
        // The signal is declared in QML and has no C++ member to point to, hence the string form.
        // The slot may take fewer arguments than the signal, so refillMenu() gets its input
        // through the three members set below.
        QMetaObject::Connection c = connect(menu, SIGNAL(opening(qreal,qreal)), this, SLOT(refillMenu()));
        m_menu = menu;
        m_refillModel = twelve;
        m_refillTimes = &refill;
        for (int i = 0; i < kRuns; ++i) {
            // Puts the 40 entries back, so that each round measures going from 40 to 12; otherwise
            // the later rounds would replace 12 entries with 12.
            menu->setProperty("model", QVariant::fromValue(m_engine.evaluate(menuEntries(40))));
            QTest::mouseClick(m_window.get(), Qt::RightButton, {}, at);
            QTRY_VERIFY(popup->property("opened").toBool());
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
            QTRY_VERIFY(!popup->property("visible").toBool());
        }
        disconnect(c);
        // refill is a local list, so its address is dropped once the signal no longer reaches
        // refillMenu().
        m_refillTimes = nullptr;
        const double openMs = statsOf(open).median;
        const double refillMs = statsOf(refill).median;
        qInfo("right click to the first frame of a 40-entry menu: %.2f ms (target below 30 ms)", openMs);
        qInfo("refilling 12 entries in opening(): %.2f ms (target below 10 ms)", refillMs);
        QVERIFY2(openMs < 30, qPrintable(QString::number(openMs)));
        QVERIFY2(refillMs < 10, qPrintable(QString::number(refillMs)));
    }

    // 50 visible spinners turn for a second without a repaint; 200 hidden
    // ones leave the frame time of an animated scene as it was.
    void spinners()
    {
        std::unique_ptr<QQuickItem> visible(make(QStringLiteral("import QtQuick\nimport Kavrin\nFlow { width: 1200\n"
                                                                "property int paints: { let n = 0; for (let i = 0; i < rep.count; ++i) n += rep.itemAt(i)._paints; return n }\n"
                                                                "Repeater { id: rep; model: 50; Spinner { } } }")));
        QVERIFY(visible);
        // Waits until the sum over all spinners reaches 50, one first paint each. A single further
        // paint in the second that follows makes the sum 51 and fails the comparison below.
        QTRY_COMPARE(visible->property("paints").toInt(), 50);
        QTest::qWait(1000);
        const int paints = visible->property("paints").toInt();
        qInfo("50 visible spinners, paints after 1 s of turning: %d (target 50)", paints);
        QCOMPARE(paints, 50);
        // Removed before the frame times are taken, as turning spinners would add their own work
        // to both series.
        visible.reset();

        // In turns, with the hidden spinners in the scene and out of it.
        std::unique_ptr<QQuickItem> hidden(make(QStringLiteral("import QtQuick\nimport Kavrin\nItem { visible: false\n"
                                                               "Repeater { model: 200; Spinner { } } }")));
        QVERIFY(hidden);
        QList<double> bareTimes;
        QList<double> hiddenTimes;
        for (int i = 0; i < 5; ++i) {
            // A null parent item takes the spinners out of the scene without deleting them, since
            // the visual parent does not own an item; the unique_ptr still does. Alternating the
            // two states spreads a drift in machine speed over both series.
            hidden->setParentItem(nullptr);
            bareTimes << frameTime();
            hidden->setParentItem(m_window->contentItem());
            hiddenTimes << frameTime();
        }
        const double bare = statsOf(bareTimes).median;
        const double withHidden = statsOf(hiddenTimes).median;
        // Relative change in percent: 2.0 ms bare and 2.08 ms with the spinners give +4, which
        // passes, and 2.2 ms gives +10, which fails. A negative change passes as well.
        const double change = (withHidden - bare) / bare * 100;
        qInfo("frame time of an animated scene: %.3f ms bare, %.3f ms with 200 hidden spinners: %+.1f %% (target below 5 %%)",
              bare, withHidden, change);
        QVERIFY2(change < 5, qPrintable(QString::number(change)));
    }

    // Typing at the end of 2,000 lines: each key to the frame that shows it,
    // the library's text area against a Basic TextArea in a Flickable.
    void textarea()
    {
        const double kavrin = typing(QStringLiteral("import QtQuick\nimport Kavrin\nTextarea { width: 600; rows: 20 }"),
                                     QStringLiteral("_area"));
        const double peer = typing(QStringLiteral("import QtQuick\nimport QtQuick.Controls.Basic\n"
                                                  "Flickable { width: 600; height: 480; contentWidth: width; contentHeight: area.implicitHeight\n"
                                                  "TextArea.flickable: TextArea { id: area; objectName: 'peer'; wrapMode: TextEdit.Wrap\n"
                                                  "font.family: 'Inter'; font.pixelSize: 15 } }"),
                                   QStringLiteral("peer"));
        // typing() returns -1 when it cannot measure, which would slip through the "at most"
        // checks below.
        QVERIFY(kavrin > 0 && peer > 0);
        qInfo("typing at the end of 2,000 lines, p95 per keystroke: %.2f ms (target at most 16 ms)", kavrin);
        qInfo("bare Basic TextArea in a Flickable: %.2f ms; ratio %.2f (target at most 1.5)", peer, kavrin / peer);
        QVERIFY2(kavrin <= 16, qPrintable(QString::number(kavrin)));
        QVERIFY2(kavrin / peer <= 1.5, qPrintable(QString::number(kavrin / peer)));
    }

public slots:
    // Runs inside the emission of opening(), on the same thread, so the time covers the assignment
    // and whatever the menu updates at once in response, but not the frame that follows.
    void refillMenu()
    {
        QElapsedTimer t;
        t.start();
        m_menu->setProperty("model", QVariant::fromValue(m_refillModel));
        if (m_refillTimes)
            *m_refillTimes << t.nsecsElapsed() / 1e6;
    }

private:
    // The callers take ownership of the result by putting it in a unique_ptr, and check it for
    // null before use.
    QQuickItem *make(const QString &source) { return makeItem(m_engine, m_window.get(), source); }

    double frameTime() { return spinFrameTime(m_window.get()); }

    // Returns the 95th percentile in milliseconds, or -1 when the item or its editor is absent or
    // a key brings no frame. The editor is looked up by name because the library's control wraps
    // it, while the peer's sits in a Flickable.
    double typing(const QString &source, const QString &editorName)
    {
        std::unique_ptr<QQuickItem> item(make(source));
        if (!item)
            return -1;
        QQuickItem *editor = namedItem(item.get(), editorName);
        if (!editor)
            return -1;
        editor->setProperty("text", lines(2000));
        // Keys sent to the window go to the item with active focus, so without this the typing
        // would not reach the editor.
        editor->forceActiveFocus();
        // Must follow the setting of the text: length is read at this point, and the cursor
        // belongs after the last of the 2,000 lines.
        editor->setProperty("cursorPosition", editor->property("length"));
        QTest::qWait(300);
        QList<double> times;
        for (int i = 0; i < 100; ++i) {
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            QElapsedTimer t;
            t.start();
            // Every tenth key is a space (i = 9, 19 and so on), which makes words of nine letters
            // and gives the wrapping places to break the line.
            QTest::keyClick(m_window.get(), i % 10 == 9 ? Qt::Key_Space : Qt::Key_A);
            if (!frameCame(frame))
                return -1;
            times << t.nsecsElapsed() / 1e6;
        }
        std::sort(times.begin(), times.end());
        // Needs the sorted order. With 100 times the index is 95, the 96th smallest value, so four
        // slower keystrokes at most lie above the figure.
        return times[qsizetype(times.size() * 0.95)];
    }

    // Declared first and so destroyed last, after the window and the script value that were made
    // with it.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // This and the next two members carry state from contextMenu() to refillMenu(); with
    // m_refillTimes null the slot still sets the model but records no time.
    QObject *m_menu = nullptr;
    QJSValue m_refillModel;
    QList<double> *m_refillTimes = nullptr;
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchControls>(argc, argv);
}

#include "bench_controls.moc"
