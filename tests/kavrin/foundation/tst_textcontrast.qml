import QtQuick
import QtTest
import Kavrin
import "../contrast.js" as Contrast

// The text of the status and label components against the fill it is drawn
// on, in both colour modes, with the colours the components really use: 4.5:1
// (3:1 from 18 px). The page beneath them is Theme.surface.
TestCase {
    id: testCase
    name: "TextContrast"
    width: 480
    height: 200
    visible: true
    when: windowShown

    Component { id: alert; Alert { width: 400; title: "Disk almost full"; message: "Free some space" } }
    Component { id: banner; Banner { width: 400; message: "Maintenance tonight"; actionText: "Details" } }
    Component { id: callout; Callout { width: 400; message: "Mind the gap" } }
    Component { id: badge; Badge { text: "New" } }
    Component { id: chip; Chip { text: "Filter" } }
    Component {
        id: funnel
        FunnelChart { width: 400; stages: [{ label: "Visits", value: 100 }, { label: "Signed up", value: 4 }] }
    }

    function cleanupTestCase() {
        Theme.dark = false
    }

    // Each case: the component, its properties, the texts by name and the
    // name of the fill beneath them ("" for the component itself).
    function test_text_data() {
        const rows = []
        const each = (what, comp, key, values, texts, fill) => {
            for (const v of values)
                for (const dark of [false, true])
                    rows.push({ tag: what + " " + v[0] + (dark ? " dark" : " light"), comp: comp,
                                props: Object.assign({}, v[1]), texts: texts, fill: fill, dark: dark })
        }
        each("Alert", alert, "type", [["info", { type: Alert.Type.Info }], ["success", { type: Alert.Type.Success }],
             ["warning", { type: Alert.Type.Warning }], ["error", { type: Alert.Type.Error }]],
             ["_title", "_message"], "_background")
        each("Banner", banner, "type", [["info", { type: Banner.Type.Info }], ["success", { type: Banner.Type.Success }],
             ["warning", { type: Banner.Type.Warning }], ["error", { type: Banner.Type.Error }],
             ["announcement", { type: Banner.Type.Announcement }]], ["_message", "_actTxt"], "_background")
        each("Callout", callout, "type", [["note", { type: Callout.Type.Note }], ["tip", { type: Callout.Type.Tip }],
             ["warning", { type: Callout.Type.Warning }], ["danger", { type: Callout.Type.Danger }]],
             ["_heading", "_message"], "_background")
        each("Badge", badge, "colorScheme", [["default", { colorScheme: Badge.Color.Default }],
             ["primary", { colorScheme: Badge.Color.Primary }], ["success", { colorScheme: Badge.Color.Success }],
             ["warning", { colorScheme: Badge.Color.Warning }], ["error", { colorScheme: Badge.Color.Error }],
             ["info", { colorScheme: Badge.Color.Info }]], ["_label"], "")
        each("Chip", chip, "colorScheme", [["default", { colorScheme: Chip.Color.Default }],
             ["primary", { colorScheme: Chip.Color.Primary }], ["success", { colorScheme: Chip.Color.Success }],
             ["warning", { colorScheme: Chip.Color.Warning }], ["error", { colorScheme: Chip.Color.Error }],
             ["info", { colorScheme: Chip.Color.Info }], ["selected", { selected: true }]], ["_label"], "_fill")
        return rows
    }

    function fillOf(item, name) {
        const fill = name === "" ? item : findChild(item, name)
        verify(fill, "fill " + name)
        return Contrast.over(fill.color, Theme.surface)
    }

    function test_text(data) {
        Theme.dark = data.dark
        const item = createTemporaryObject(data.comp, testCase, data.props)
        verify(item)
        const back = fillOf(item, data.fill)
        for (const name of data.texts) {
            const text = findChild(item, name)
            verify(text && text.visible, name)
            const r = Contrast.ratio(Contrast.over(text.color, back), back)
            verify(r >= Contrast.needed(text.font.pixelSize),
                   name + " " + text.color + " on " + back + ": " + r.toFixed(2))
        }
    }

    // A funnel's label beside a narrow bar sits on the page; over a wide bar
    // it is drawn again on the bar in a colour that reads there.
    function test_funnelLabels_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }

    function test_funnelLabels(data) {
        Theme.dark = data.dark
        const f = createTemporaryObject(funnel, testCase)
        verify(f)
        for (const i of [0, 1]) {
            const row = findChild(f, "_row" + i)
            const bar = findChild(row, "_bar")
            for (const name of ["_label", "_value", "_pct"]) {
                const page = findChild(row, name)
                const onPage = Contrast.ratio(Contrast.over(page.color, Theme.surface), Theme.surface)
                verify(onPage >= 4.5, name + " on the page: " + onPage.toFixed(2))
                const copy = findChild(row, name + "OnBar")
                const onBar = Contrast.ratio(Contrast.over(copy.color, bar.color), bar.color)
                verify(onBar >= 4.5, name + " on the bar: " + onBar.toFixed(2))
            }
        }
    }
}
