import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "JsonViewer"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: viewerComponent
        JsonViewer { }
    }

    function make(value, props) {
        const p = props || {}
        p.value = value
        const v = createTemporaryObject(viewerComponent, testCase, p)
        verify(v !== null)
        return v
    }

    function model(v) {
        return findChild(v, "_model")
    }

    function rows(v) {
        const m = model(v)
        const out = []
        for (let i = 0; i < m.count; ++i)
            out.push(m.get(i))
        return out
    }

    function rowItem(v, i) {
        findChild(v, "_list").forceLayout()
        const r = findChild(v, "_row" + i)
        verify(r !== null, "row " + i)
        return r
    }

    function toggle(v, i) {
        const area = findChild(rowItem(v, i), "_toggleArea")
        verify(area !== null && area.visible)
        mouseClick(area)
    }

    function test_rowsOfNestedValue() {
        const v = make({ a: 1, b: [true, null] })
        const r = rows(v)
        compare(r.map(x => x.depth), [0, 1, 1, 2, 2, 1, 0])
        compare(r.map(x => x.valueStr), ["{", "1", "[", "true", "null", "]", "}"])
        compare(r.map(x => x.path), ["root", "root/a", "root/b", "root/b/0", "root/b/1", "root/b__close", "root__close"])
        compare(v.implicitHeight, 7 * 22 + 2)
        compare(findChild(rowItem(v, 1), "_key").text, "\"a\": ")
        verify(!findChild(rowItem(v, 3), "_key").visible, "array elements show no key")
        verify(!findChild(rowItem(v, 5), "_key").visible, "closers show no key")
    }

    function test_collapse() {
        const v = make({ a: 1, b: [true, null] })
        toggle(v, 2)
        compare(model(v).count, 4)
        compare(findChild(rowItem(v, 2), "_key").text, "\"b\": ")
        compare(findChild(rowItem(v, 2), "_value").text, "[ \u2026] // 2 items")
        compare(findChild(rowItem(v, 2), "_triangleText").text, "\u25B6")
        compare(v.implicitHeight, 4 * 22 + 2)
        toggle(v, 0)
        compare(model(v).count, 1)
        compare(findChild(rowItem(v, 0), "_value").text, "{ \u2026} // 2 items")
        toggle(v, 0)
        toggle(v, 2)
        compare(model(v).count, 7)
    }

    function test_summary_data() {
        return [
            { tag: "one key", value: { k: 1 }, text: "{ \u2026} // 1 item" },
            { tag: "empty array", value: [], text: "[ \u2026] // 0 items" },
            { tag: "three elements", value: [1, 2, 3], text: "[ \u2026] // 3 items" }
        ]
    }

    function test_summary(data) {
        const v = make(data.value)
        toggle(v, 0)
        compare(findChild(rowItem(v, 0), "_value").text, data.text)
    }

    function test_collapseSurvivesSameShape() {
        const v = make({ a: { x: 1 }, b: 2 })
        toggle(v, 1)
        compare(model(v).count, 4)
        v.value = { a: { x: 9, y: 8 }, b: 3 }
        compare(model(v).count, 4, "root/a stays collapsed")
        compare(findChild(rowItem(v, 1), "_value").text, "{ \u2026} // 2 items")
        v.value = { c: { x: 1 } }
        compare(model(v).count, 5, "a container at another path starts open")
    }

    function test_slashInKeysKeepsPathsApart() {
        const v = make({ "a/b": [1], a: { b: [2] } })
        const r = rows(v)
        const slashed = r.findIndex(x => x.key === "a/b")
        const nested = r.findIndex(x => x.key === "b")
        verify(r[slashed].path !== r[nested].path)
        toggle(v, slashed)
        const after = rows(v)
        compare(after.find(x => x.key === "b").isCollapsed, false)
        compare(after.find(x => x.key === "a/b").isCollapsed, true)
    }

    function test_cycleIsOneRow() {
        const o = { name: "n" }
        o.self = o
        // Assigned, not passed as an initial property: that would copy it.
        const v = make(null)
        v.value = o
        const r = rows(v)
        compare(r.length, 4)
        compare(r[2].key, "self")
        compare(r[2].valueStr, "[Circular]")
        // A value shared by two members is no cycle.
        const shared = [1]
        const w = make({ x: shared, y: shared })
        compare(rows(w).length, 8)
    }

    function test_primitives_data() {
        return [
            { tag: "string", value: "say \"hi\"\nnow", text: "\"say \\\"hi\\\"\\nnow\"", color: "#a6e3a1" },
            { tag: "number", value: 2.5, text: "2.5", color: "#fab387" },
            { tag: "NaN", value: NaN, text: "null", color: "#fab387" },
            { tag: "boolean", value: false, text: "false", color: "#89b4fa" },
            { tag: "null", value: null, text: "null", color: "#6c7086" },
            { tag: "undefined", value: undefined, text: "undefined", color: Theme.textPrimary },
            { tag: "function", value: function () {}, text: "undefined", color: Theme.textPrimary }
        ]
    }

    function test_primitives(data) {
        const v = make({ k: data.value })
        const value = findChild(rowItem(v, 1), "_value")
        compare(value.text, data.text)
        compare(value.lineCount, 1)
        verify(Qt.colorEqual(value.color, data.color), String(value.color))
        verify(Qt.colorEqual(findChild(rowItem(v, 1), "_key").color, "#cba6f7"))
    }

    function test_bracketColoursAndIndent() {
        const v = make({ a: [1] }, { indentSize: 24 })
        verify(Qt.colorEqual(findChild(rowItem(v, 0), "_value").color, Theme.textSecondary))
        verify(Qt.colorEqual(findChild(rowItem(v, 4), "_value").color, Theme.textPrimary))
        compare(findChild(rowItem(v, 2), "_cells").x, 48)
        v.fontSize = 16
        compare(findChild(rowItem(v, 2), "_value").font.pixelSize, 16)
        compare(rowItem(v, 2).height, 22)
        compare(findChild(rowItem(v, 0), "_triangleText").text, "\u25BC")
    }

    function test_defaultNull() {
        const v = createTemporaryObject(viewerComponent, testCase)
        compare(model(v).count, 1)
        compare(findChild(rowItem(v, 0), "_value").text, "null")
    }

    Component {
        id: hostedComponent
        Flickable {
            property alias viewer: _viewer
            width: 400; height: 300
            contentHeight: _viewer.height
            JsonViewer { id: _viewer; width: 400; height: implicitHeight }
        }
    }

    // Rows of a large value in a scrolling host: all counted, only those in
    // the host's sight made, also after scrolling and folding.
    function test_largeValueInHost() {
        const top = createTemporaryObject(hostedComponent, testCase)
        const objects = []
        for (let i = 0; i < 2000; ++i)
            objects.push({ id: i, name: "n" + i, tags: ["a", "b"], ok: true })
        top.viewer.value = objects
        const v = top.viewer
        // Per object: "{", id, name, "[", a, b, "]", ok, "}"; plus the array's two.
        compare(model(v).count, 2000 * 9 + 2)
        compare(v.implicitHeight, model(v).count * 22 + 2)
        const list = findChild(v, "_list")
        const made = () => {
            list.forceLayout()
            const kids = list.contentItem.children
            let n = 0
            for (let i = 0; i < kids.length; ++i)
                if (kids[i].objectName.indexOf("_row") === 0 && kids[i].visible)
                    ++n
            return n
        }
        verify(made() >= 300 / 22 && made() < 60, "rows made: " + made())
        top.contentY = top.contentHeight - top.height
        const last = model(v).count - 1
        tryVerify(() => findChild(v, "_row" + last) !== null)
        compare(findChild(findChild(v, "_row" + last), "_value").text, "]")
        verify(made() < 60, "rows made after the scroll: " + made())
        // Fold the first object: nine rows become one; the rest move up.
        top.contentY = 0
        tryVerify(() => findChild(v, "_row1") !== null)
        toggle(v, 1)
        compare(model(v).count, 1999 * 9 + 1 + 2)
        compare(rows(v)[2].path, "root/1")
    }
}
