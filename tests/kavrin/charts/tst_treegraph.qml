import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TreeGraph"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: treeComponent
        TreeGraph { width: 320 }
    }
    SignalSpy { id: clickSpy; signalName: "nodeClicked" }

    // The tree is assigned after creation, as a host's script would: the
    // maps must stay the host's own objects.
    property var clicked: []
    function make(props) {
        const p = props || {}
        const t = createTemporaryObject(treeComponent, testCase, { indentSize: p.indentSize || 20 })
        verify(t !== null)
        if (p.treeModel)
            t.treeModel = p.treeModel
        clickSpy.target = t
        clickSpy.clear()
        clicked = []
        t.nodeClicked.connect(n => clicked.push(n))
        return t
    }
    function row(t, i) {
        const r = findChild(t, "_row" + i)
        verify(r !== null, "row " + i)
        return r
    }
    // Each click lands a little further along the row, so that two clicks
    // in a row (within one test or across two) never read as a double click.
    property int clickX: 0
    function clickRow(t, i) {
        const r = row(t, i)
        clickX = (clickX + 20) % 240
        mouseClick(r, 60 + clickX, r.height / 2)
    }
    function labels(t) {
        return t.flatNodes.map(f => f.node.label + "@" + f.depth)
    }

    function test_example() {
        const root = { label: "root", children: [{ label: "a" }, { label: "b" }] }
        const t = make({ treeModel: [root] })
        compare(t.flatNodes.length, 1)
        compare(t.implicitHeight, 36)
        compare(findChild(row(t, 0), "_sign").text, "+")
        compare(findChild(row(t, 0), "_box").x, 0)
        compare(findChild(row(t, 0), "_label").x, 22)
        compare(findChild(row(t, 0), "_label").font.weight, Theme.weightMedium)
        verify(!findChild(row(t, 0), "_connectorV").visible)
        clickRow(t, 0)
        compare(clickSpy.count, 1)
        verify(clicked[0] === root, "the host's own map")
        compare(root._expanded, true)
        compare(labels(t), ["root@0", "a@1", "b@1"])
        compare(t.implicitHeight, 108)
        compare(findChild(row(t, 0), "_sign").text, "\u2212")
        const child = row(t, 1)
        compare(findChild(child, "_label").x, 24)
        compare(findChild(child, "_label").font.weight, Font.Normal)
        verify(!findChild(child, "_box").visible)
        const v = findChild(child, "_connectorV"), h = findChild(child, "_connectorH")
        verify(v.visible)
        compare([v.x, v.y, v.height], [10, 0, 18])
        compare([h.x, h.y, h.x + h.width], [10, 18, 26])
    }

    function test_indent() {
        const deep = { label: "d", children: [{ label: "leaf" }], _expanded: true }
        const t = make({ indentSize: 40, treeModel: [{ label: "r", _expanded: true, children: [deep] }] })
        compare(labels(t), ["r@0", "d@1", "leaf@2"])
        const r2 = row(t, 2)
        compare(findChild(r2, "_connectorV").x, 50)
        compare(findChild(r2, "_connectorH").width, 36)
        compare(findChild(row(t, 1), "_box").x, 40)
        compare(findChild(r2, "_label").x, 84)
        t.indentSize = 20
        compare(findChild(r2, "_connectorV").x, 30)
    }

    function test_leaf_and_empty() {
        const leaf = { label: "leaf", children: [], _expanded: false }
        const t = make({ treeModel: [leaf] })
        const before = t.treeModel
        compare(findChild(row(t, 0), "_label").x, 4)
        clickRow(t, 0)
        compare(clickSpy.count, 1)
        compare(leaf._expanded, false)
        verify(t.treeModel === before, "a leaf assigns nothing")
        compare(make({}).implicitHeight, 0)
    }

    // Collapsing keeps the flags below; re-expanding shows them as left.
    function test_reexpand() {
        const sub = { label: "sub", children: [{ label: "x" }], _expanded: true }
        const top = { label: "top", children: [sub], _expanded: true }
        const t = make({ treeModel: [top] })
        compare(labels(t), ["top@0", "sub@1", "x@2"])
        clickRow(t, 0)
        compare(labels(t), ["top@0"])
        clickRow(t, 0)
        compare(labels(t), ["top@0", "sub@1", "x@2"])
    }

    function test_double_click() {
        const top = { label: "top", children: [{ label: "x" }] }
        const t = make({ treeModel: [top] })
        const r = row(t, 0)
        clickX = (clickX + 20) % 240
        mouseDoubleClickSequence(r, 60 + clickX, r.height / 2)
        tryCompare(clickSpy, "count", 2)
        verify(!top._expanded)
        compare(t.flatNodes.length, 1)
    }

    // One node object in two places: one flag for both.
    function test_shared_node() {
        const shared = { label: "s", children: [{ label: "k" }] }
        const t = make({ treeModel: [shared, { label: "other" }, shared] })
        clickRow(t, 0)
        compare(labels(t), ["s@0", "k@1", "other@0", "s@0", "k@1"])
        compare(findChild(row(t, 3), "_sign").text, "\u2212")
    }

    // A node that is its own grandchild ends at the repeat instead of hanging.
    function test_cycle() {
        const a = { label: "a", _expanded: true, children: [] }
        const b = { label: "b", _expanded: true, children: [a] }
        a.children = [b]
        const t = make({ treeModel: [a] })
        compare(labels(t), ["a@0", "b@1"])
    }

    // A host binding is replaced by the first toggle.
    function test_binding_replaced() {
        const t = make()
        const host = { list: [{ label: "p", children: [{ label: "c" }] }] }
        t.treeModel = Qt.binding(() => host.list)
        clickRow(t, 0)
        verify(t.treeModel !== host.list)
        compare(t.treeModel[0], host.list[0])
    }
}
