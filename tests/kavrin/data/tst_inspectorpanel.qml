import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "InspectorPanel"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: panelComponent
        InspectorPanel { width: 400; height: 500 }
    }

    SignalSpy { id: clicked; signalName: "propertyClicked" }

    readonly property var sized: ({ tag: "div", id: "box", properties: [
        { name: "maxWidth", value: 100, type: "number", category: "Layout" },
        { name: "height", value: 20, type: "number", category: "Layout" },
        { name: "width", value: 50, type: "number", category: "Layout" },
        { name: "font size", value: 12, type: "number", category: "Text" },
        { value: "anon" }
    ] })

    // Data is assigned after creation: initial properties pass through a
    // QVariantMap, which copies the maps.
    function make(props) {
        const p = createTemporaryObject(panelComponent, testCase)
        verify(p !== null)
        for (const k in props || {})
            p[k] = props[k]
        clicked.clear(); clicked.target = p
        return p
    }

    function listed(p) {
        return p._grouped.map(e => e.isHeader ? "[" + e.label + "]" : (e.prop.name === undefined ? "" : e.prop.name))
    }

    function entry(p, i) {
        const list = findChild(p, "_list")
        list.forceLayout()
        const e = findChild(list, "_entry" + i)
        verify(e !== null, "entry " + i)
        return e
    }

    function test_grouping() {
        const a = { name: "A", category: "Layout" }
        const p = make({ element: { properties: [a, { name: "B" }, { name: "C", category: "Layout" },
                                                 { name: "D", category: "General" }] } })
        compare(listed(p), ["[Layout]", "A", "C", "[General]", "B", "D"])
        verify(p._grouped[1].prop === a, "entries hold the host's maps")
    }

    function test_filter_data() {
        return [
            { tag: "upper case", q: "WID", out: ["[Layout]", "maxWidth", "width"] },
            { tag: "space", q: " ", out: ["[Text]", "font size"] },
            { tag: "second category only", q: "font", out: ["[Text]", "font size"] },
            { tag: "none", q: "zzz", out: [] },
            { tag: "empty", q: "", out: ["[Layout]", "maxWidth", "height", "width", "[Text]", "font size", "[General]", ""] }
        ]
    }

    function test_filter(data) {
        const p = make({ element: sized })
        const field = findChild(p, "_ipSearch")
        field.text = data.q
        compare(p.searchText, data.q)
        compare(listed(p), data.out)
    }

    function test_hostSearchText() {
        const p = make({ element: sized })
        p.searchText = "height"
        compare(listed(p), ["[Layout]", "height"])
        compare(findChild(p, "_ipSearch").text, "")
        verify(findChild(p, "_placeholder").visible)
        compare(findChild(p, "_placeholder").text, "Filter\u2026")
    }

    function test_values_data() {
        return [
            { tag: "number 0", prop: { name: "n", value: 0, type: "number" }, text: "0", color: Theme.info },
            { tag: "false", prop: { name: "b", value: false, type: "boolean" }, text: "false", color: Theme.warning },
            { tag: "missing", prop: { name: "m" }, text: "null", color: Theme.textPrimary },
            { tag: "declared type wins", prop: { name: "s", value: true, type: "string" }, text: "true", color: Theme.primary },
            { tag: "case matters", prop: { name: "s", value: 1, type: "Number" }, text: "1", color: Theme.textPrimary },
            { tag: "color", prop: { name: "c", value: "#FF0000", type: "color" }, text: "#FF0000", color: Theme.success, swatch: "#FF0000" },
            { tag: "color without value", prop: { name: "c", type: "color" }, text: "null", color: Theme.success, swatch: "#000000" },
            { tag: "unreadable color", prop: { name: "c", value: "nocolour", type: "color" }, text: "nocolour", color: Theme.success, swatch: "#000000" }
        ]
    }

    function test_values(data) {
        const p = make({ element: { properties: [data.prop] } })
        const row = entry(p, 1)
        const value = findChild(row, "_value")
        compare(value.text, data.text)
        verify(Qt.colorEqual(value.color, data.color), String(value.color))
        const swatch = findChild(row, "_swatch")
        compare(swatch.visible, data.swatch !== undefined)
        if (data.swatch !== undefined)
            verify(Qt.colorEqual(swatch.color, data.swatch))
    }

    function test_header_data() {
        return [
            { tag: "none", element: null, tag1: "No element", id1: "" },
            { tag: "empty", element: {}, tag1: "<unknown>", id1: "#anonymous" },
            { tag: "named", element: { tag: "button", id: "ok" }, tag1: "<button>", id1: "#ok" }
        ]
    }

    function test_header(data) {
        const p = make({ element: data.element })
        compare(findChild(p, "_tagLine").text, data.tag1)
        compare(findChild(p, "_idLine").text, data.id1)
        compare(p._grouped.length, 0)
    }

    function test_click() {
        const value = { deep: 1 }
        const p = make({ element: { properties: [{ name: "obj", value: value }, {}] } })
        mouseClick(entry(p, 0))
        compare(clicked.count, 0, "headers take no clicks")
        mouseClick(entry(p, 1))
        compare(clicked.count, 1)
        compare(clicked.signalArguments[0][0], "obj")
        compare(clicked.signalArguments[0][1].deep, 1)
        mouseClick(entry(p, 2))
        compare(clicked.count, 2)
        compare(clicked.signalArguments[1][0], "")
    }

    function test_smallPanelLeavesNoRoom() {
        const p = make({ height: 80, element: sized })
        compare(findChild(p, "_list").height, 0)
    }
}
