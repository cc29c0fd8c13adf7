import QtQuick
import QtTest
import Kavrin
import "../contrast.js" as Contrast

TestCase {
    id: testCase
    name: "Callout"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component { id: calloutComponent; Callout {} }

    Component {
        id: timerComponent
        Callout {
            Timer { interval: 1000 }
        }
    }

    Component { id: childComponent; Rectangle { width: 100; height: 40 } }

    function make(props) {
        const callout = createTemporaryObject(calloutComponent, testCase, props || {})
        verify(callout !== null)
        return callout
    }

    function part(callout, name) { return findChild(callout, name) }

    function cleanup() {
        Theme.dark = false
    }

    function test_types_data() {
        return [
            { tag: "Note", type: Callout.Type.Note, heading: "Note", accent: "info", subtle: "infoSubtle", glyph: Icons.info },
            { tag: "Tip", type: Callout.Type.Tip, heading: "Tip", accent: "success", subtle: "successSubtle", glyph: Icons.lightbulb },
            { tag: "Warning", type: Callout.Type.Warning, heading: "Warning", accent: "warning", subtle: "warningSubtle", glyph: Icons.warningCircle },
            { tag: "Danger", type: Callout.Type.Danger, heading: "Danger", accent: "error", subtle: "errorSubtle", glyph: Icons.xCircle },
            { tag: "7", type: 7, heading: "Note", accent: "info", subtle: "infoSubtle", glyph: Icons.info },
            { tag: "-1", type: -1, heading: "Note", accent: "info", subtle: "infoSubtle", glyph: Icons.info },
            { tag: "own title", type: Callout.Type.Warning, title: "Caution", heading: "Caution", accent: "warning", subtle: "warningSubtle", glyph: Icons.warningCircle },
            { tag: "a blank title counts", type: Callout.Type.Tip, title: " ", heading: " ", accent: "success", subtle: "successSubtle", glyph: Icons.lightbulb }
        ]
    }

    function test_types(data) {
        const callout = make({ type: data.type, title: data.title || "" })
        const heading = part(callout, "_heading")
        compare(heading.text, data.heading)
        // The heading is the accent, or the accent moved toward the text
        // colour (each channel the same share of the way) until it reads
        // at 5.5:1 on the tint, in both modes.
        for (const dark of [false, true]) {
            Theme.dark = dark
            const accent = Theme[data.accent], ink = Theme.textPrimary, c = heading.color
            const r = Contrast.ratio(c, Theme[data.subtle])
            verify(r >= 5.5, "heading at " + r.toFixed(2) + " on its tint, dark " + dark)
            if (Contrast.ratio(accent, Theme[data.subtle]) >= 5.5) {
                verify(Qt.colorEqual(c, accent), "the accent itself where it reads")
                continue
            }
            const share = (c.r - accent.r + c.g - accent.g + c.b - accent.b) / (ink.r - accent.r + ink.g - accent.g + ink.b - accent.b)
            verify(share > 0 && share < 1, "part of the way to the text colour: " + share)
            for (const k of ["r", "g", "b"])
                verify(Math.abs(accent[k] + (ink[k] - accent[k]) * share - c[k]) < 2 / 255, k + " on the way")
        }
        compare(part(callout, "_glyph").name, data.glyph)
        verify(Qt.colorEqual(part(callout, "_background").color, Theme[data.subtle]))
        verify(Qt.colorEqual(part(callout, "_background").border.color, Theme[data.accent]))
        verify(Qt.colorEqual(part(callout, "_stripe").color, Theme[data.accent]))
        // The header alone: its row plus 16 above and below.
        tryCompare(callout, "implicitHeight", part(callout, "_header").implicitHeight + 32, 5000)
        callout.title = ""
        compare(heading.text, data.tag === "own title" ? "Warning" : data.tag === "a blank title counts" ? "Tip" : data.heading)
    }

    function test_messageAndBody() {
        const callout = make({ message: "Indexes speed up lookups." })
        const header = part(callout, "_header").implicitHeight
        const message = part(callout, "_message")
        tryCompare(callout, "implicitHeight", header + 8 + message.implicitHeight + 32, 5000)
        verify(!part(callout, "_body").visible, "no children, no body")
        compare(part(callout, "_col").width, 300 - 36)
        // A child added at run time shows the body and grows the box by 48.
        const before = callout.implicitHeight
        const child = childComponent.createObject(part(callout, "_body"))
        tryCompare(callout, "implicitHeight", before + 48, 5000)
        verify(part(callout, "_body").visible)
        child.destroy()
        tryCompare(callout, "implicitHeight", before, 5000)
        verify(!part(callout, "_body").visible)
    }

    function test_nonVisualContentLeavesTheBodyHidden() {
        const callout = createTemporaryObject(timerComponent, testCase)
        verify(!findChild(callout, "_body").visible)
    }

    function test_longMessageWraps() {
        const callout = make({ message: "A long message that wraps inside the column of the callout, which is the root's width less thirty-six pixels." })
        const message = part(callout, "_message")
        tryVerify(() => message.lineCount > 1, 5000)
        verify(message.width <= 264)
    }
}
