import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TitleBar"
    width: 600
    height: 200
    visible: true
    when: windowShown

    Component { id: barComp; TitleBar {} }
    Component { id: spyComp; SignalSpy {} }
    Component { id: titleMeasure; Text { font.family: Theme.fontFamily; font.pixelSize: Theme.textSm; font.weight: Font.Medium } }

    function make(props) {
        const bar = createTemporaryObject(barComp, testCase, props || {})
        verify(bar !== null)
        return bar
    }

    // Every signal of the bar in order, with its arguments.
    function journal(bar) {
        const log = []
        bar.minimizeClicked.connect(() => log.push("min"))
        bar.maximizeClicked.connect(() => log.push("max"))
        bar.closeClicked.connect(() => log.push("close"))
        bar.dragStarted.connect((x, y) => log.push("start " + x + "," + y))
        bar.dragged.connect((dx, dy) => log.push("drag " + dx + "," + dy))
        return log
    }

    function test_buttons_data() {
        return [
            { tag: "all", min: true, max: true, close: true, xs: { _minimize: 462, _maximize: 508, _close: 554 } },
            { tag: "no minimise", min: false, max: true, close: true, xs: { _maximize: 508, _close: 554 } },
            { tag: "close only", min: false, max: false, close: true, xs: { _close: 554 } }
        ]
    }

    function test_buttons(data) {
        const bar = make({ width: 600, showMinimize: data.min, showMaximize: data.max, showClose: data.close })
        compare(bar.implicitWidth, 400)
        compare(bar.implicitHeight, 38)
        for (const name of ["_minimize", "_maximize", "_close"]) {
            const b = findChild(bar, name)
            compare(b.visible, data.xs[name] !== undefined, name)
            if (b.visible) {
                compare(b.mapToItem(bar, 0, 0).x, data.xs[name], name)
                compare(b.width, 46)
                compare(b.height, 38)
            }
        }
        compare(findChild(bar, "_drag").width, 480)
    }

    function test_clicksPerButton_data() {
        return [ { tag: "minimise", name: "_minimize", want: "min" },
                 { tag: "maximise", name: "_maximize", want: "max" },
                 { tag: "close", name: "_close", want: "close" } ]
    }

    function test_clicksPerButton(data) {
        const bar = make({ width: 600 })
        const log = journal(bar)
        mouseClick(findChild(bar, data.name))
        compare(JSON.stringify(log), JSON.stringify([data.want]))
        // Pressed on the button, released outside: nothing.
        mousePress(findChild(bar, data.name), 20, 20)
        mouseMove(bar, 100, 20, -1, Qt.LeftButton)
        mouseRelease(bar, 100, 20)
        compare(JSON.stringify(log), JSON.stringify([data.want]))
    }

    function test_glyphs() {
        const bar = make({})
        compare(findChild(findChild(bar, "_minimize"), "_glyph").name, Icons.minus)
        compare(findChild(findChild(bar, "_maximize"), "_glyph").name, Icons.square)
        compare(findChild(findChild(bar, "_close"), "_glyph").name, Icons.x)
        compare(findChild(findChild(bar, "_close"), "_glyph").size, 11)
        bar.maximized = true
        compare(findChild(findChild(bar, "_maximize"), "_glyph").name, Icons.copySimple)
    }

    function test_closeHover() {
        const bar = make({ width: 600 })
        const close = findChild(bar, "_close")
        const glyph = findChild(close, "_glyph")
        mouseMove(close, 10, 10)
        mouseMove(close, 12, 12)
        verify(Qt.colorEqual(glyph.color, "white"))
        tryVerify(() => Qt.colorEqual(close.color, "#e81123"))
        mouseMove(testCase, 10, 150)
        verify(Qt.colorEqual(glyph.color, Theme.textSecondary))
        tryVerify(() => Qt.colorEqual(close.color, "transparent"))
    }

    // Offsets from the press in global coordinates, also after the window
    // moved under the pointer.
    function test_drag() {
        const bar = make({ width: 600 })
        const log = journal(bar)
        const g = bar.mapToGlobal(100, 10)
        mousePress(bar, 100, 10)
        mouseMove(bar, 130, 15, -1, Qt.LeftButton)
        Window.window.x += 50
        tryVerify(() => bar.mapToGlobal(0, 0).x === g.x - 100 + 50)
        mouseMove(bar, 90, 15, -1, Qt.LeftButton)
        mouseRelease(bar, 90, 15)
        Window.window.x -= 50
        compare(log[0], "start " + g.x + "," + g.y)
        compare(log[1], "drag 30,5")
        compare(log[2], "drag 40,5")
        compare(log.length, 3)
        // Moves without a press report nothing.
        mouseMove(bar, 200, 10)
        compare(log.length, 3)
    }

    function test_doubleClick_data() {
        return [ { tag: "all buttons", max: true }, { tag: "no maximise button", max: false } ]
    }

    function test_doubleClick(data) {
        const bar = make({ width: 600, showMaximize: data.max })
        const log = journal(bar)
        mouseDoubleClickSequence(bar, 50, 10)
        compare(log.map(e => e.split(" ")[0]).join(" "), "start start max")
    }

    // The drag area ends 120 px from the right: with two buttons a 28 px
    // strip takes no press; with all three the minimise button's left part
    // lies over the drag area and belongs to the button.
    function test_deadStrip() {
        const bar = make({ width: 600, showMinimize: false })
        const log = journal(bar)
        mousePress(bar, 470, 10)
        mouseRelease(bar, 470, 10)
        for (const x of [482, 500, 507]) {
            mousePress(bar, x, 10)
            mouseRelease(bar, x, 10)
        }
        compare(log.length, 1)
        compare(log[0].split(" ")[0], "start")

        const full = make({ width: 600 })
        const fullLog = journal(full)
        mouseClick(full, 465, 10)
        compare(JSON.stringify(fullLog), '["min"]')
    }

    function test_title_data() {
        return [
            { tag: "short", title: "Vorla", w: 600 },
            { tag: "long", title: "A very long window title that runs well past what the middle of the bar can hold", w: 400 },
            { tag: "empty", title: "", w: 400 }
        ]
    }

    function test_title(data) {
        const bar = make({ width: data.w, windowTitle: data.title })
        const t = findChild(bar, "_title")
        const natural = createTemporaryObject(titleMeasure, testCase, { text: data.title }).implicitWidth
        compare(t.width, Math.min(natural, data.w - 160))
        compare(t.elide, Text.ElideMiddle)
        verify(Math.abs(t.x + t.width / 2 - data.w / 2) <= 0.5, "centre " + (t.x + t.width / 2))
        if (natural > data.w - 160)
            verify(t.truncated)
    }
}
