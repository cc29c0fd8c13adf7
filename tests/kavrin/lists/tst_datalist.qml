import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "DataList"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: listComponent
        DataList { width: 300 }
    }

    function make(model, props) {
        const p = props || {}
        p.model = model
        const l = createTemporaryObject(listComponent, testCase, p)
        verify(l !== null)
        return l
    }

    function cell(l, i, name) {
        const c = findChild(findChild(l, "_row" + i), name)
        verify(c !== null, name + " of row " + i)
        return c
    }

    function test_sizes() {
        compare(make([]).implicitHeight, 0)
        const l = make([ {}, {}, {}, {}, {} ])
        compare(l.implicitWidth, 300)
        compare(l.implicitHeight, 200)
        l.rowHeight = 32
        compare(l.implicitHeight, 160)
        compare(findChild(l, "_row4").height, 32)
    }

    function test_values_data() {
        return [
            { tag: "zero", item: { value: 0 }, text: "0" },
            { tag: "false", item: { value: false }, text: "false" },
            { tag: "empty", item: { value: "" }, text: "" },
            { tag: "missing", item: {}, text: "" },
            { tag: "null", item: { value: null }, text: "" },
            { tag: "number", item: { value: 12.5 }, text: "12.5" }
        ]
    }

    function test_values(data) {
        const l = make([ data.item ])
        compare(cell(l, 0, "_value").text, data.text)
    }

    function test_badge_data() {
        return [
            { tag: "true", badge: true, pill: true },
            { tag: "text true", badge: "true", pill: false },
            { tag: "one", badge: 1, pill: false },
            { tag: "missing", badge: undefined, pill: false }
        ]
    }

    function test_badge(data) {
        const l = make([ { label: "k", value: "v", badge: data.badge } ])
        const pill = cell(l, 0, "_pill")
        compare(pill.visible, data.pill)
        const value = cell(l, 0, "_value")
        // A hidden pill takes no room: the value reaches the right margin.
        if (!data.pill)
            compare(value.mapToItem(findChild(l, "_row0"), value.width, 0).x, 300 - 16)
    }

    function test_pillGeometry() {
        const l = make([ { label: "k", value: "Active", badge: true }, { label: "e", badge: true } ])
        const pill = cell(l, 0, "_pill")
        const t = cell(l, 0, "_pillText")
        compare(pill.height, 20)
        compare(pill.width, t.implicitWidth + 16)
        compare(pill.radius, 4)
        verify(Qt.colorEqual(pill.color, Theme.primarySubtle))
        verify(Qt.colorEqual(t.color, Theme.primaryText))
        compare(t.font.pixelSize, 11)
        compare(t.font.weight, Theme.weightSemibold)
        compare(t.text, "Active")
        compare(cell(l, 0, "_value").text, "Active")
        compare(cell(l, 1, "_pill").width, 16)
    }

    function test_labelCellFixed() {
        const l = make([ { label: "A label much wider than one hundred pixels for sure", value: "v" }, { label: "s", value: "w" } ])
        for (let i = 0; i < 2; ++i) {
            const label = cell(l, i, "_label")
            compare(label.width, 100)
            const row = findChild(l, "_row" + i)
            compare(label.mapToItem(row, 0, 0).x, 16)
            compare(cell(l, i, "_value").mapToItem(row, 0, 0).x, 16 + 100 + 16)
        }
        const label = cell(l, 0, "_label")
        compare(label.font.pixelSize, 13)
        compare(label.font.weight, Theme.weightMedium)
        verify(Qt.colorEqual(label.color, Theme.textSecondary))
        verify(Qt.colorEqual(cell(l, 0, "_value").color, Theme.textPrimary))
        const longText = make([ { label: "k", value: "a very longText value that will not fit into the narrow value cell of this list at all" } ])
        verify(cell(longText, 0, "_value").truncated)
        compare(cell(longText, 0, "_value").lineCount, 1)
    }

    function test_stripesAndDividers() {
        const l = make([ {}, {}, {}, {} ], { striped: true })
        const tinted = [ false, true, false, true ]
        for (let i = 0; i < 4; ++i) {
            const c = cell(l, i, "_stripe").color
            compare(tinted[i] ? Qt.colorEqual(c, Theme.panel) : c.a === 0, true, "row " + i)
            compare(cell(l, i, "_divider").visible, i < 3, "divider " + i)
        }
        verify(!cell(make([ {} ]), 0, "_divider").visible)
        l.divided = false
        verify(!cell(l, 0, "_divider").visible)
    }
}
