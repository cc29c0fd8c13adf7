import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ObjectInspector"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: inspectorComponent
        ObjectInspector { }
    }

    // Data is assigned after creation: initial properties pass through a
    // QVariantMap, which copies the value and sorts its keys.
    function make(props) {
        const o = createTemporaryObject(inspectorComponent, testCase)
        verify(o !== null)
        for (const k in props || {})
            o[k] = props[k]
        return o
    }

    function row(o, i) {
        findChild(o, "_oiCol").forceLayout()
        const r = findChild(o, "_oiRepeater").itemAt(i)
        verify(r !== null, "row " + i)
        return r
    }

    function text(o, i, name) {
        return findChild(row(o, i), name).text
    }

    function keys(o) {
        return o._rows.map(r => r.nodeKey)
    }

    function test_default() {
        const o = make()
        compare(o._rows.length, 1)
        compare(findChild(row(o, 0), "_chevron").name, Icons.caretRight)
        compare(text(o, 0, "_key"), "Object")
        compare(text(o, 0, "_sep"), ":")
        compare(text(o, 0, "_value"), "Object {}")
        compare(o._rows[0].nodeKey, "0:Object")
        compare(o.implicitHeight, 26)
    }

    function test_previews_data() {
        const s30 = "abcdefghijabcdefghijabcdefghij"
        return [
            { tag: "30 chars", v: s30, text: "\"" + s30 + "\"", color: Theme.success },
            { tag: "31 chars", v: s30 + "k", text: "\"" + s30 + "\u2026\"", color: Theme.success },
            { tag: "number", v: 2.5, text: "2.5", color: Theme.info },
            { tag: "boolean", v: true, text: "true", color: Theme.warning },
            { tag: "null", v: null, text: "null", color: Theme.textDisabled },
            { tag: "array", v: [1, 2, 3], text: "Array(3)", color: Theme.textSecondary, keyColor: Theme.primary },
            { tag: "empty array", v: [], text: "Array(0)", color: Theme.textSecondary },
            { tag: "object cut", keys: ["alpha", "beta", "gamma", "delta", "epsilon"],
              text: "Object {alpha, beta, gamma, delta, eps}", color: Theme.textSecondary },
            { tag: "integer keys first", keys: ["b", "10", "2"], text: "Object {2, 10, b}", color: Theme.textSecondary },
            { tag: "undefined", v: undefined, text: "", color: Theme.textSecondary },
            { tag: "function", v: function () {}, text: "", color: Theme.textSecondary }
        ]
    }

    function test_previews(data) {
        // Objects are built here: a data row's maps come back with sorted keys.
        let value = data.v
        if (data.keys) {
            value = {}
            for (let i = 0; i < data.keys.length; ++i)
                value[data.keys[i]] = i
        }
        const o = make({ inspectData: value })
        const v = findChild(row(o, 0), "_value")
        compare(v.text, data.text)
        verify(Qt.colorEqual(v.color, data.color))
        const expandable = Array.isArray(value) || (typeof value === "object" && value !== null)
        compare(findChild(row(o, 0), "_chevron").visible, expandable)
        compare(findChild(row(o, 0), "_spacer").visible, !expandable)
        verify(Qt.colorEqual(findChild(row(o, 0), "_key").color, expandable ? Theme.primaryText : Theme.textSecondary))
        mouseClick(row(o, 0))
        compare(o._rows.length, expandable ? 1 + Object.keys(value).length : 1)
    }

    function test_openAndSharedKeys() {
        const o = make({ inspectData: { a: [{ x: 1 }], b: [{ y: 2 }] } })
        mouseClick(row(o, 0))
        compare(keys(o), ["0:Object", "1:a", "1:b"])
        mouseClick(row(o, 1))
        compare(keys(o), ["0:Object", "1:a", "2:[0]", "1:b"])
        mouseClick(row(o, 2))
        compare(keys(o), ["0:Object", "1:a", "2:[0]", "3:x", "1:b"])
        mouseClick(row(o, 4))
        // [0] of b shares its node key with [0] of a, which is open already.
        compare(keys(o), ["0:Object", "1:a", "2:[0]", "3:x", "1:b", "2:[0]", "3:y"])
        compare(findChild(row(o, 2), "_chevron").name, Icons.caretDown)
        compare(findChild(row(o, 3), "_content").anchors.leftMargin, 3 * 16 + 6)
        // A new value with the same labels opens the same way.
        o.inspectData = { a: [{ z: 1 }] }
        compare(keys(o), ["0:Object", "1:a", "2:[0]", "3:z"])
        // Toggles negate; the entry is never removed.
        mouseClick(row(o, 0))
        compare(o._expanded["0:Object"], false)
        compare(o._rows.length, 1)
    }

    function test_selfReferenceOpensOneLevelPerClick() {
        const c = { name: "c" }
        c.me = c
        const o = make({ inspectData: c })
        mouseClick(row(o, 0))
        compare(o._rows.length, 3)
        mouseClick(row(o, 2))
        compare(o._rows.length, 5)
    }

    function test_stripesAndHover() {
        const o = make({ inspectData: { a: 1, b: 2 } })
        mouseClick(row(o, 0))
        verify(Qt.colorEqual(row(o, 0).color, Theme.surface))
        verify(Qt.colorEqual(row(o, 1).color, "transparent"))
        mouseMove(row(o, 1), 50, 10)
        tryVerify(() => Qt.colorEqual(row(o, 1).color, Theme.panel))
    }
}
