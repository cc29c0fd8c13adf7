import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "PropertyGrid"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: gridComponent
        PropertyGrid {
            width: 300
        }
    }

    SignalSpy {
        id: linkSpy
        signalName: "linkClicked"
    }

    function make(props) {
        const g = createTemporaryObject(gridComponent, testCase, props || {})
        verify(g !== null)
        linkSpy.target = g
        linkSpy.clear()
        return g
    }

    function rows(g) {
        const col = findChild(g, "_col")
        const out = []
        for (let i = 0; i < col.children.length; ++i)
            if (col.children[i].objectName === "_row")
                out.push(col.children[i])
        return out
    }

    function test_heights_data() {
        return [
            { tag: "empty", n: 0, h: 48 },
            { tag: "one", n: 1, h: 36 },
            { tag: "three", n: 3, h: 108 }
        ]
    }

    function test_heights(data) {
        const m = []
        for (let i = 0; i < data.n; ++i)
            m.push({ key: "k" + i, value: i })
        const g = make({ model: m })
        tryCompare(g, "implicitHeight", data.h, 5000)
        const empty = findChild(g, "_empty")
        compare(empty.visible, data.n === 0)
        if (data.n === 0) {
            compare(empty.text, "No properties")
            verify(Qt.colorEqual(empty.color, Theme.textDisabled))
        }
    }

    function test_zebra() {
        const m = [0, 1, 2, 3, 4].map((i) => ({ key: "k" + i, value: i }))
        const g = make({ model: m })
        const r = rows(g)
        for (let i = 0; i < 5; ++i)
            verify(Qt.colorEqual(r[i].color, i % 2 === 1 ? Theme.surfaceVariant : "transparent"), "row " + i)
        g.zebra = false
        for (let i = 0; i < 5; ++i)
            verify(Qt.colorEqual(r[i].color, "transparent"))
    }

    function test_types_data() {
        return [
            { tag: "no type", row: { key: "a", value: "x" }, shown: "_textValue" },
            { tag: "null type", row: { key: "a", value: "x", type: null }, shown: "_textValue" },
            { tag: "text", row: { key: "a", value: 0, type: "text" }, shown: "_textValue", text: "0" },
            { tag: "false value", row: { key: "a", value: false }, shown: "_textValue", text: "false" },
            { tag: "null value", row: { key: "a", value: null }, shown: "_textValue", text: "" },
            { tag: "capital Text", row: { key: "a", value: "x", type: "Text" }, shown: "" },
            { tag: "empty type", row: { key: "a", value: "x", type: "" }, shown: "" },
            { tag: "badge", row: { key: "a", value: "Yes", type: "badge" }, shown: "_badge" },
            { tag: "color", row: { key: "a", value: "#FF0000", type: "color" }, shown: "_colorValue" },
            { tag: "boolean", row: { key: "a", value: true, type: "boolean" }, shown: "_boolValue" },
            { tag: "link", row: { key: "a", value: "x", type: "link" }, shown: "_link" }
        ]
    }

    function test_types(data) {
        const g = make({ model: [data.row] })
        const r = rows(g)[0]
        for (const n of ["_textValue", "_badge", "_colorValue", "_boolValue", "_link"])
            compare(findChild(r, n).visible, n === data.shown, n)
        if (data.text !== undefined)
            compare(findChild(r, "_textValue").text, data.text)
        compare(findChild(r, "_key").text, "a")
    }

    function test_badges_data() {
        return [
            { tag: "theme colour", badge: Theme.success, fill: Theme.success, label: "textOnPrimary" },
            { tag: "colour text", badge: "#112233", fill: "#112233", label: "textOnPrimary" },
            { tag: "none", badge: undefined, fill: Theme.primarySubtle, label: "primaryText" },
            { tag: "null", badge: null, fill: Theme.primarySubtle, label: "primaryText" },
            { tag: "empty text", badge: "", fill: "transparent", label: "primaryText" }
        ]
    }

    function test_badges(data) {
        const row = { key: "SSL", value: "Yes", type: "badge" }
        if (data.badge !== undefined)
            row.badgeColor = data.badge
        const g = make({ model: [row] })
        const badge = findChild(rows(g)[0], "_badge")
        const label = findChild(rows(g)[0], "_badgeLabel")
        compare(badge.height, 20)
        compare(badge.width, label.implicitWidth + 24)
        verify(Qt.colorEqual(badge.color, data.fill), "fill " + badge.color)
        verify(Qt.colorEqual(label.color, Theme[data.label]), "label " + label.color)
        compare(label.text, "Yes")
    }

    function test_colours_data() {
        return [
            { tag: "valid", v: "#336699", fill: "#336699" },
            { tag: "name", v: "red", fill: "#ff0000" },
            { tag: "not a colour", v: "bogus", fill: "transparent" },
            { tag: "missing", v: undefined, fill: "transparent" }
        ]
    }

    function test_colours(data) {
        const row = { key: "accent", type: "color" }
        if (data.v !== undefined)
            row.value = data.v
        const g = make({ model: [row] })
        const sw = findChild(rows(g)[0], "_swatch")
        verify(Qt.colorEqual(sw.color, data.fill), "swatch " + sw.color)
        compare(sw.width, 16)
        compare(findChild(rows(g)[0], "_colorCode").text, data.v === undefined ? "" : data.v)
    }

    function test_booleans_data() {
        return [
            { tag: "true", v: true, on: true },
            { tag: "string true", v: "true", on: true },
            { tag: "false", v: false, on: false },
            { tag: "string false", v: "false", on: false },
            { tag: "capital TRUE", v: "TRUE", on: false },
            { tag: "one", v: 1, on: false },
            { tag: "string one", v: "1", on: false },
            { tag: "missing", v: undefined, on: false }
        ]
    }

    function test_booleans(data) {
        const row = { key: "b", type: "boolean" }
        if (data.v !== undefined)
            row.value = data.v
        const g = make({ model: [row] })
        const r = rows(g)[0]
        compare(findChild(r, "_boolText").text, data.on ? "true" : "false")
        compare(findChild(r, "_boolIcon").name, data.on ? Icons.checkCircle : Icons.xCircle)
        verify(Qt.colorEqual(findChild(r, "_boolIcon").color, data.on ? Theme.success : Theme.error))
    }

    function test_linkClickAnywhereOverTheText() {
        const longText = "https://example.invalid/" + "segment/".repeat(30)
        const g = make({ model: [{ key: "a", value: 1 }, { key: "b", value: 2 }, { key: "doc", value: longText, type: "link" }, { key: "e", type: "link" }] })
        const link = findChild(rows(g)[2], "_link")
        verify(link.truncated)
        mouseClick(link, 3, link.height / 2)
        mouseClick(link, link.width - 3, link.height / 2)
        compare(linkSpy.count, 2)
        compare(linkSpy.signalArguments[0][0], 2)
        compare(linkSpy.signalArguments[0][1], longText)
        compare(findChild(rows(g)[2], "_linkMouse").cursorShape, Qt.PointingHandCursor)
        mouseClick(findChild(rows(g)[3], "_link"))
        compare(linkSpy.count, 3)
        compare(linkSpy.signalArguments[2][1], "")
    }

    function test_keyElides() {
        const g = make({ keyWidth: 60, model: [{ key: "a very long key name indeed", value: "v" }] })
        const k = findChild(rows(g)[0], "_key")
        verify(k.truncated)
    }
}
