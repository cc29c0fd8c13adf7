import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ToolBar"
    width: 800
    height: 200
    visible: true
    when: windowShown

    Component { id: barComp; ToolBar {} }
    Component { id: spyComp; SignalSpy { signalName: "actionTriggered" } }
    Component { id: iconMeasure; Text { font.family: "Phosphor"; font.pixelSize: Theme.textBase } }
    Component { id: labelMeasure; Text { font.family: Theme.fontFamily; font.pixelSize: Theme.textSm } }

    function make(props) {
        const bar = createTemporaryObject(barComp, testCase, props || {})
        verify(bar !== null)
        return bar
    }

    function iconW(t) { return t ? createTemporaryObject(iconMeasure, testCase, { text: t }).implicitWidth : 0 }
    function labelW(t) { return t ? createTemporaryObject(labelMeasure, testCase, { text: t }).implicitWidth : 0 }

    function slot(bar, i) {
        const s = findChild(bar, "_slot" + i)
        verify(s !== null, "slot " + i)
        return s
    }

    function test_widths_data() {
        return [
            { tag: "empty", actions: [], labels: false, slots: [] },
            { tag: "two buttons", actions: [{ icon: Icons.play }, { icon: Icons.stop }], labels: false, slots: [36, 36] },
            { tag: "separator", actions: [{ icon: Icons.play }, { separator: true, label: "x" }, {}], labels: false, slots: [36, 13, 36] },
            { tag: "hidden", actions: [{ icon: Icons.play }, { icon: Icons.stop, visible: false }, {}], labels: false, slots: [36, 0, 36] },
            { tag: "shown falsy", actions: [{ visible: 0 }, { visible: null }, { visible: "false" }], labels: false, slots: [36, 36, 36] },
            { tag: "labelled", actions: [{ icon: Icons.play, label: "Run" }, { separator: true }, { label: "Only text" }, { icon: Icons.stop }], labels: true,
              slots: [-1, 13, -1, -1] }
        ]
    }

    // Σ slots + 2 per gap + 16; labelled slots are label + glyph + 24.
    function test_widths(data) {
        const bar = make({ toolActions: data.actions, showLabels: data.labels })
        let sum = 0, shown = 0
        for (let i = 0; i < data.actions.length; ++i) {
            const a = data.actions[i]
            let w = data.slots[i]
            if (w < 0)
                w = labelW(a.label) + iconW(a.icon) + 24
            const s = slot(bar, i)
            if (w === 0) {
                verify(!s.visible)
                continue
            }
            compare(s.width, w, "slot " + i)
            if (!a.separator) {
                const face = findChild(s, "_btn")
                compare(face.height, 32)
                compare(face.width, data.labels ? w - 4 : 32)
            }
            sum += w
            ++shown
        }
        compare(bar.implicitWidth, sum + 2 * Math.max(0, shown - 1) + 16)
        compare(bar.implicitHeight, 44)
    }

    function test_fills_data() {
        return [
            { tag: "primary", variant: "primary", rest: Theme.primary, hover: Theme.primaryHover, fg: Theme.textOnPrimary },
            { tag: "danger", variant: "danger", rest: Theme.error, hover: Qt.darker(Theme.error, 1.1), fg: Theme.textOnPrimary },
            { tag: "plain", variant: undefined, rest: "transparent", hover: Theme.hover, fg: Theme.textSecondary },
            { tag: "unknown", variant: "Primary", rest: "transparent", hover: Theme.hover, fg: Theme.textSecondary }
        ]
    }

    // Hover changes the fill over 80 ms, never the foreground.
    function test_fills(data) {
        const bar = make({ toolActions: [{ icon: Icons.play, label: "Run", variant: data.variant }], showLabels: true })
        const face = findChild(slot(bar, 0), "_btn")
        const icon = findChild(face, "_tbActIcon"), label = findChild(face, "_tbActLbl")
        verify(Qt.colorEqual(face.color, data.rest))
        tryVerify(() => Qt.colorEqual(icon.color, data.fg))
        mouseMove(face, 5, 5)
        mouseMove(face, 6, 6)
        verify(!Qt.colorEqual(face.color, data.hover), "fades, not switched at once")
        tryVerify(() => Qt.colorEqual(face.color, data.hover), 5000, "hover " + face.color)
        verify(Qt.colorEqual(icon.color, data.fg))
        verify(Qt.colorEqual(label.color, data.fg))
        compare(icon.font.family, "Phosphor")
        mouseMove(testCase, 790, 190)
        tryVerify(() => Qt.colorEqual(face.color, data.rest))
    }

    function test_clicks() {
        const log = []
        const bar = make({ toolActions: [
            { icon: Icons.play, label: "Run", action: () => log.push("run") },
            { separator: true, action: () => log.push("separator") },
            { icon: Icons.stop },
            { icon: Icons.trash, label: "Run", action: () => { log.push("throw"); throw new Error("refused") } },
            { label: "Run", action: () => log.push("second") }
        ] })
        const spy = createTemporaryObject(spyComp, testCase, { target: bar })
        const seenAtSignal = []
        bar.actionTriggered.connect(l => seenAtSignal.push(log.length))
        mouseClick(findChild(slot(bar, 0), "_btn"))
        compare(JSON.stringify(log), '["run"]')
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "Run")
        compare(seenAtSignal[0], 1, "the action ran before the signal")

        mouseClick(slot(bar, 1))
        compare(spy.count, 1)
        mouseClick(findChild(slot(bar, 2), "_btn"))
        compare(spy.count, 2)
        compare(spy.signalArguments[1][0], "")

        // The gap beside a face and the background take no click.
        const s2 = slot(bar, 2)
        mouseClick(s2, 1, 22)
        mouseClick(bar, bar.width - 2, 22)
        compare(spy.count, 2)

        ignoreWarning(/refused/)
        mouseClick(findChild(slot(bar, 3), "_btn"))
        compare(spy.count, 2)
        compare(log[log.length - 1], "throw")

        mouseClick(findChild(slot(bar, 4), "_btn"))
        compare(spy.count, 3)
        compare(spy.signalArguments[2][0], "Run")
        compare(findChild(findChild(slot(bar, 0), "_btn"), "_area").cursorShape, Qt.PointingHandCursor)
    }

    function test_newArrayRebuilds() {
        const bar = make({ toolActions: [{ icon: Icons.play }] })
        bar.toolActions = [{ icon: Icons.stop }, { icon: Icons.play }]
        compare(findChild(slot(bar, 1), "_tbActIcon").text, Icons.play)
        tryCompare(bar, "implicitWidth", 36 * 2 + 2 + 16)
    }
}
