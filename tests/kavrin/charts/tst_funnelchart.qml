import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FunnelChart"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: funnelComponent
        FunnelChart { width: 400 }
    }

    function make(props) {
        const f = createTemporaryObject(funnelComponent, testCase, props || {})
        verify(f !== null)
        return f
    }

    function row(f, i) {
        const r = findChild(f, "_row" + i)
        verify(r !== null, "row " + i)
        return r
    }

    function test_rows_data() {
        return [
            { tag: "conversion", values: [10000, 4200, 2100, 840, 310],
              pct: ["100%", "42%", "21%", "8%", "3%"], widths: [400, 168, 84, 33.6, 12.4],
              texts: ["(10,000)", "(4,200)", "(2,100)", "(840)", "(310)"] },
            // Nothing above 1: the scale stays 1 and the values are the fractions.
            { tag: "fractions", values: [0.8, 0.4], pct: ["100%", "50%"], widths: [320, 160], texts: ["(0.8)", "(0.4)"] },
            { tag: "later larger", values: [10, 25], pct: ["100%", "250%"], widths: [160, 400], texts: ["(10)", "(25)"] },
            { tag: "half rounds up", values: [200, 1, 3], pct: ["100%", "1%", "2%"], widths: [400, 2, 6], texts: ["(200)", "(1)", "(3)"] },
            { tag: "missing value", values: [50, undefined], pct: ["100%", "0%"], widths: [400, 0], texts: ["(50)", "(0)"] },
            { tag: "negative", values: [10, -5], pct: ["100%", "-50%"], widths: [400, 0], texts: ["(10)", "(-5)"] },
            // A first stage of 0 gives the later ones no share: a dash, never "Infinity%".
            { tag: "first zero", values: [0, 5, 0], pct: ["100%", "\u2014", "\u2014"], widths: [0, 400, 0], texts: ["(0)", "(5)", "(0)"] },
            // A first stage without a value divides by 1.
            { tag: "first missing", values: [null, 0.5], pct: ["100%", "50%"], widths: [0, 200], texts: ["(0)", "(0.5)"] }
        ]
    }
    function test_rows(data) {
        const f = make({ stages: data.values.map((v, i) => ({ label: "s" + i, value: v })) })
        compare(f.implicitHeight, data.values.length * 46 - 6)
        for (let i = 0; i < data.values.length; ++i) {
            const r = row(f, i)
            compare(r.y, i * 46)
            compare(findChild(r, "_pct").text, data.pct[i])
            compare(findChild(r, "_value").text, data.texts[i])
            compare(findChild(r, "_label").text, "s" + i)
            const bar = findChild(r, "_bar")
            fuzzyCompare(bar.width, data.widths[i], 0.001)
            fuzzyCompare(bar.x + bar.width / 2, 200, 0.001)
        }
    }

    function test_colour_and_empty() {
        const f = make({ baseColor: Qt.rgba(0.5, 1, 0.25, 0.4), stages: [{ value: 100 }, { value: 50 }, {}] })
        const full = findChild(row(f, 0), "_bar").color
        fuzzyCompare(full.r, 0.5, 0.01); fuzzyCompare(full.g, 1, 0.01); compare(full.a, 1)
        const half = findChild(row(f, 1), "_bar").color
        fuzzyCompare(half.g, 0.8, 0.01); fuzzyCompare(half.b, 0.2, 0.01)
        const none = findChild(row(f, 2), "_bar").color
        fuzzyCompare(none.r, 0.3, 0.01)
        compare(findChild(row(f, 2), "_label").text, "")
        const empty = make({ stages: [] })
        compare(empty.implicitHeight, -6)
        compare(findChild(empty, "_row0"), null)
    }

    function test_switches() {
        const f = make({ showValues: false, showPct: false, stages: [{ label: "a", value: 3 }] })
        verify(!findChild(row(f, 0), "_value").visible)
        verify(!findChild(row(f, 0), "_pct").visible)
        verify(findChild(row(f, 0), "_label").visible)
    }

    // Each text shows where it lies: wholly on the backdrop or wholly on
    // the bar in the copies beneath and inside the bar, across the bar's
    // edge only in the copy above it, on a plate of the surface.
    function test_textAcrossTheEdge_data() {
        return [
            { tag: "label across the left edge", across: "_label" },
            { tag: "nothing across", across: "" }
        ]
    }
    function test_textAcrossTheEdge(data) {
        const probe = make({ stages: [{ label: "Sign-ups", value: 1 }] })
        const w = findChild(row(probe, 0), "_label").width
        // The bar's left edge through the label's middle, or clear of every text.
        const left = data.across === "_label" ? Theme.sp3 + w / 2 : 400 / 2 - 2
        const f = make({ stages: [{ label: "Visits", value: 1000 }, { label: "Sign-ups", value: 1000 * (400 - 2 * left) / 400 }] })
        const r = row(f, 1)
        tryCompare(findChild(r, "_bar"), "x", left, 5000)
        for (const name of ["_label", "_value", "_pct"]) {
            const across = name === data.across
            compare(findChild(r, name).opacity, across ? 0 : 1, name + " on the backdrop")
            compare(findChild(r, name + "OnBar").opacity, across ? 0 : 1, name + " in the bar")
            const plated = findChild(r, name + "OnPlate")
            compare(plated.opacity, across ? 1 : 0, name + " above the bar")
            verify(Qt.colorEqual(plated.color, name === "_value" ? Theme.textSecondary : Theme.textPrimary))
            const plate = plated.children[0]
            verify(plate.visible && Qt.colorEqual(plate.color, Theme.surface), name + "'s plate")
            verify(plate.x < 0 && plate.width > plated.width, name + "'s plate reaches past its text")
        }
    }

    // A resize animates the width; new stages show theirs at once.
    function test_animation() {
        const f = make({ stages: [{ value: 10 }, { value: 5 }] })
        const bar = findChild(row(f, 1), "_bar")
        compare(bar.width, 200)
        f.width = 200
        verify(bar.width > 100, "the width moves over time")
        tryCompare(bar, "width", 100)
        f.stages = [{ value: 10 }, { value: 2 }]
        compare(findChild(row(f, 1), "_bar").width, 40)
    }
}
