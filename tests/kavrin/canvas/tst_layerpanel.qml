import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "LayerPanel"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: panelComponent
        LayerPanel {}
    }

    Component {
        id: boundComponent
        Item {
            id: host
            property alias panel: panel
            property string chosen: "b"
            width: 300
            height: 360
            LayerPanel { id: panel; layers: [{ id: "a", name: "A" }, { id: "b", name: "B" }] }
            Binding { target: panel; property: "activeLayerId"; value: host.chosen }
        }
    }

    SignalSpy { id: selectedSpy; signalName: "layerSelected" }
    SignalSpy { id: visSpy; signalName: "visibilityToggled" }
    SignalSpy { id: lockSpy; signalName: "lockToggled" }

    property var events: []

    function make(props) {
        const p = createTemporaryObject(panelComponent, testCase, props || {})
        verify(p !== null)
        for (const spy of [selectedSpy, visSpy, lockSpy]) {
            spy.target = p
            spy.clear()
        }
        waitForRendering(p)
        return p
    }

    function rows(p) {
        const list = findChild(p, "_list")
        const out = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const r = list.contentItem.children[i]
            if (r.objectName === "_row")
                out.push(r)
        }
        out.sort((a, b) => a.y - b.y)
        return out
    }

    readonly property var tree: [{ id: "A", name: "A", type: "group", children: [{ id: "B", name: "B", children: [{ id: "C", name: "C" }] }] }, { id: "D", name: "D" }]

    function test_flatten() {
        const p = make({ layers: tree })
        compare(p._rows.map(r => r.id), ["A", "B", "C", "D"])
        compare(p._rows.map(r => r.depth), [0, 1, 2, 0])
        compare(p._rows.map(r => !!r.hasChildren), [true, true, false, false])
        const r = rows(p)
        compare(r.length, 4)
        compare(r.map(x => findChild(x, "_content").x), [8, 24, 40, 8])
        compare(r.map(x => findChild(x, "_name").width), [260 - 94, 260 - 94 - 16, 260 - 94 - 32, 260 - 94])
        compare(findChild(r[0], "_header"), null)
        p.layers = [{ id: "x", children: [] }]
        compare(p._rows.length, 1)
        compare(p._rows[0].hasChildren, false)
    }

    // Each kind has its icon from the icon font (the text font lacks the
    // geometric shapes these were drawn with).
    function test_glyphs_data() {
        return [
            { tag: "group", type: "group", glyph: Icons.folder, shown: "group" },
            { tag: "text", type: "text", glyph: Icons.textT, shown: "text" },
            { tag: "image", type: "image", glyph: Icons.image, shown: "image" },
            { tag: "shape", type: "shape", glyph: Icons.square, shown: "shape" },
            { tag: "missing", glyph: Icons.square, shown: "shape" },
            { tag: "empty", type: "", glyph: Icons.square, shown: "shape" },
            { tag: "capital", type: "Group", glyph: Icons.square, shown: "Group" },
            { tag: "a number", type: 3, glyph: Icons.square, shown: 3 }
        ]
    }

    function test_glyphs(data) {
        const e = { id: "x", name: "n" }
        if (data.type !== undefined)
            e.type = data.type
        const p = make({ layers: [e] })
        compare(p._rows[0].type, data.shown)
        compare(findChild(rows(p)[0], "_typeGlyph").name, data.glyph)
    }

    function test_flags_data() {
        return [
            { tag: "visible missing", e: {}, visible: true, locked: false },
            { tag: "visible false", e: { visible: false }, visible: false, locked: false },
            { tag: "visible 0", e: { visible: 0 }, visible: true, locked: false },
            { tag: "visible null", e: { visible: null }, visible: true, locked: false },
            { tag: "visible empty", e: { visible: "" }, visible: true, locked: false },
            { tag: "locked true", e: { locked: true }, visible: true, locked: true },
            { tag: "locked text", e: { locked: "true" }, visible: true, locked: false },
            { tag: "locked 1", e: { locked: 1 }, visible: true, locked: false }
        ]
    }

    function test_flags(data) {
        const e = data.e
        e.id = "x"
        e.name = "n"
        const p = make({ layers: [e] })
        const r = rows(p)[0]
        compare(findChild(r, "_visGlyph").name, data.visible ? Icons.eye : Icons.eyeSlash)
        verify(Qt.colorEqual(findChild(r, "_visGlyph").color, data.visible ? Theme.textPrimary : Theme.textDisabled))
        verify(Qt.colorEqual(findChild(r, "_name").color, data.visible ? Theme.textPrimary : Theme.textDisabled))
        compare(findChild(r, "_lockGlyph").name, data.locked ? Icons.lock : Icons.lockOpen)
        verify(Qt.colorEqual(findChild(r, "_lockGlyph").color, data.locked ? Theme.warning : Theme.textDisabled))
        // The toggles report the opposite and change nothing else.
        mouseClick(findChild(r, "_visButton"))
        compare(visSpy.count, 1)
        compare(visSpy.signalArguments[0][0], "x")
        compare(visSpy.signalArguments[0][1], !data.visible)
        mouseClick(findChild(r, "_lockButton"))
        compare(lockSpy.count, 1)
        compare(lockSpy.signalArguments[0][1], !data.locked)
        compare(selectedSpy.count, 0)
        compare(p.activeLayerId, "")
        compare(findChild(rows(p)[0], "_visGlyph").name, data.visible ? Icons.eye : Icons.eyeSlash)
    }

    function test_rowClick() {
        const p = make({ layers: tree })
        p.layerSelected.connect(id => events.push(id + "=" + p.activeLayerId))
        events = []
        const r = rows(p)
        mouseClick(findChild(r[1], "_name"))
        mouseClick(findChild(r[1], "_badge"))
        mouseClick(r[3], 2, 5)
        compare(events, ["B=B", "B=B", "D=D"])
        const tint = Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
        verify(Qt.colorEqual(rows(p)[3].color, tint))
        verify(Qt.colorEqual(findChild(rows(p)[3], "_name").color, Theme.primaryText))
        compare(findChild(rows(p)[3], "_name").font.weight, Font.Medium)
        // Host sets highlight and emit nothing.
        p.activeLayerId = "A"
        compare(selectedSpy.count, 3)
        verify(Qt.colorEqual(rows(p)[0].color, tint))
        verify(!Qt.colorEqual(rows(p)[3].color, tint))
    }

    function test_strictIds() {
        const p = make({ layers: [{ id: 5, name: "five" }, { id: "5", name: "text" }, { id: "", name: "empty" }, { id: "", name: "empty 2" }] })
        const tint = Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
        let r = rows(p)
        verify(Qt.colorEqual(r[2].color, tint))
        verify(Qt.colorEqual(r[3].color, tint))
        mouseClick(findChild(r[0], "_name"))
        compare(p.activeLayerId, "5")
        compare(selectedSpy.signalArguments[0][0], "5")
        r = rows(p)
        verify(!Qt.colorEqual(r[0].color, tint))
        verify(Qt.colorEqual(r[1].color, tint))
    }

    // A host that keeps the value in a Binding element gets it written
    // through on a click and puts its own back when it changes.
    function test_hostBinding() {
        const host = createTemporaryObject(boundComponent, testCase)
        waitForRendering(host)
        const p = host.panel
        compare(p.activeLayerId, "b")
        host.chosen = "a"
        compare(p.activeLayerId, "a")
        mouseClick(findChild(rows(p)[1], "_name"))
        compare(p.activeLayerId, "b")
        host.chosen = "c"
        compare(p.activeLayerId, "c")
    }

    function test_elided() {
        const p = make({ layers: [{ id: "x", name: "A very long layer name that never fits into the row at all" }] })
        verify(findChild(rows(p)[0], "_name").truncated)
    }

    function test_empty() {
        const p = make()
        compare(rows(p).length, 0)
        compare(findChild(p, "_list").height, 340 - 36)
    }
}
