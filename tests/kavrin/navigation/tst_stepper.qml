import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Stepper"
    width: 600
    height: 300
    visible: true
    when: windowShown

    Component { id: stepperComp; Stepper {} }

    function make(props) {
        const s = createTemporaryObject(stepperComp, testCase, props || {})
        verify(s !== null)
        return s
    }

    function part(s, i, name) {
        const step = findChild(s, "_step" + i)
        verify(step !== null, "step " + i)
        return name ? findChild(step, name) : step
    }

    // Colours reached once the fades have finished.
    function settled(item, prop, want) {
        tryVerify(() => Qt.colorEqual(item[prop], want), 5000, prop + " " + item[prop] + " wanted " + want)
    }

    function test_sizes_data() {
        return [
            { tag: "empty", steps: [], w: 300 },
            { tag: "one", steps: ["Only"], w: 300 },
            { tag: "six long", steps: ["Connection details", "Authentication method", "Certificates", "Proxy", "Options", "Review"], w: 300 }
        ]
    }

    function test_sizes(data) {
        const s = make({ steps: data.steps })
        compare(s.implicitWidth, data.w)
        if (data.steps.length === 0)
            compare(s.implicitHeight, 0)
        else
            verify(s.implicitHeight >= 28)
    }

    function test_oneStepIsCentred() {
        const s = make({ steps: ["Only"], width: 300 })
        const circle = part(s, 0, "_circle")
        tryCompare(circle.mapToItem(s, 0, 0), "x", (300 - 28) / 2)
        compare(part(s, 0, "_left").opacity, 0)
        compare(part(s, 0, "_right").opacity, 0)
    }

    function test_states_data() {
        const P = Theme.primary, B = Theme.border
        return [
            { tag: "current 2", cur: 2, marks: ["✓", "✓", "3", "4"], bars: [P, P, B] },
            { tag: "current 0", cur: 0, marks: ["1", "2", "3", "4"], bars: [B, B, B] },
            { tag: "none active", cur: -1, marks: ["1", "2", "3", "4"], bars: [B, B, B] },
            { tag: "all done", cur: 4, marks: ["✓", "✓", "✓", "✓"], bars: [P, P, P] },
            { tag: "past the end", cur: 9, marks: ["✓", "✓", "✓", "✓"], bars: [P, P, P] }
        ]
    }

    // Marks, fills, borders, label looks and bar colours per state.
    function test_states(data) {
        const s = make({ steps: ["One", "Two", "Three", "Four"], currentStep: data.cur, width: 400 })
        for (let i = 0; i < 4; ++i) {
            const done = i < data.cur, active = i === data.cur
            const check = part(s, i, "_check"), number = part(s, i, "_number")
            // The check mark comes from the icon font.
            compare(check.name, Icons.check)
            compare(check.visible ? "✓" : number.text, data.marks[i], "mark " + i)
            compare(check.visible, done)
            compare(number.visible, !done)
            const circle = part(s, i, "_circle")
            settled(circle, "color", done ? Theme.primary : (active ? Theme.primarySubtle : Theme.surface))
            verify(Qt.colorEqual(circle.border.color, done || active ? Theme.primary : Theme.border))
            compare(circle.border.width, active ? 2 : 1)
            if (!done)
                settled(number, "color", active ? Theme.primaryText : Theme.textDisabled)
            const label = part(s, i, "_label")
            compare(label.font.weight, active ? Theme.weightSemibold : Theme.weightRegular)
            settled(label, "color", i > data.cur ? Theme.textDisabled : Theme.textPrimary)
        }
        const check = part(s, 0, "_check")
        if (check.visible) {
            verify(Qt.colorEqual(check.color, "#FFFFFF"))
            compare(check.size, 14)
        }
        for (let b = 0; b < 3; ++b) {
            settled(part(s, b, "_right"), "color", data.bars[b])
            settled(part(s, b + 1, "_left"), "color", data.bars[b])
            compare(part(s, b, "_right").opacity, 1)
            compare(part(s, b + 1, "_left").opacity, 1)
        }
        compare(part(s, 0, "_left").opacity, 0)
        compare(part(s, 3, "_right").opacity, 0)
    }

    // Colours fade; marks and border widths switch at once.
    function test_fadesOnStep() {
        const s = make({ steps: ["One", "Two", "Three"], currentStep: 1, width: 400 })
        const c1 = part(s, 1, "_circle"), c2 = part(s, 2, "_circle")
        settled(c1, "color", Theme.primarySubtle)
        Anim.animates(testCase, () => {
            s.currentStep = 2
            verify(part(s, 1, "_check").visible)
            compare(c2.border.width, 2)
            compare(c1.border.width, 1)
            compare(part(s, 2, "_label").font.weight, Theme.weightSemibold)
        }, () => Qt.colorEqual(c1.color, Theme.primary), Theme.durationNormal, "the fill fades")
        settled(c2, "color", Theme.primarySubtle)
        settled(part(s, 1, "_right"), "color", Theme.primary)
    }

    function test_entries() {
        const s = make({ steps: ["s", { label: "m", description: "d" }, { description: "" }, 5, null, { label: null, description: null }] })
        const labels = ["s", "m", "", "", "", ""]
        for (let i = 0; i < labels.length; ++i) {
            compare(part(s, i, "_label").text, labels[i])
            compare(part(s, i, "_description").visible, i === 1)
        }
    }

    // A long description wraps within 80 px and makes the row taller; a long
    // label widens its column and never wraps.
    function test_descriptionWraps() {
        const low = make({ steps: ["A", { label: "B", description: "x" }], width: 500 })
        const tall = make({ steps: ["A", { label: "B", description: "several words that will not fit in one line" }], width: 500 })
        const d = part(tall, 1, "_description")
        tryVerify(() => d.width <= 80)
        verify(d.lineCount > 1)
        verify(tall.implicitHeight > low.implicitHeight)

        const wide = make({ steps: ["A label much longer than eighty pixels", "B"], width: 500 })
        const label = part(wide, 0, "_label")
        compare(label.lineCount, 1)
        verify(part(wide, 0, "_column").width >= label.implicitWidth)
        verify(label.implicitWidth > 80)
    }
}
