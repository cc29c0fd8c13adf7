import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Tree"
    width: 400
    height: 600
    visible: true
    when: windowShown

    Component {
        id: treeComponent
        Tree { width: 300; height: implicitHeight }
    }

    // A tree shown whole in a scrolling host, and a tree of a fixed height.
    Component {
        id: hostedComponent
        Flickable {
            property alias tree: _tree
            width: 300; height: 300
            contentHeight: _tree.height
            Tree { id: _tree; width: 300; height: implicitHeight }
        }
    }
    Component {
        id: fixedComponent
        Tree { width: 300; height: 300 }
    }
    Component {
        id: fixedInHostComponent
        Flickable {
            property alias tree: _tree
            width: 300; height: 400
            contentHeight: 1000
            Tree { id: _tree; y: 50; width: 300; height: 300 }
        }
    }

    SignalSpy { id: clickedSpy; signalName: "nodeClicked" }
    SignalSpy { id: toggledSpy; signalName: "nodeToggled" }

    function make(model) {
        // Assigned after creation: initial properties would convert the maps.
        const t = createTemporaryObject(treeComponent, testCase)
        verify(t !== null)
        t.model = model
        clickedSpy.target = t
        clickedSpy.clear()
        toggledSpy.target = t
        toggledSpy.clear()
        return t
    }

    function sample() {
        return [
            { label: "db", icon: Icons.folder, extra: 42, children: [
                { label: "tables", children: [ { label: "users" }, { label: "orders" } ] },
                { label: "views", children: [] }
            ] },
            { label: "notes", icon: Icons.file }
        ]
    }

    function row(t, i) {
        const list = findChild(t, "_list")
        list.forceLayout()
        const r = list.itemAtIndex(i)
        verify(r !== null, "row " + i)
        return r
    }

    // A click in the caret's cell of row `i`: 16 by 16 at the row's indent,
    // whether the row shows a caret or not.
    function clickCaretCell(t, i) {
        const r = row(t, i)
        mouseClick(r, 8 + t._rowAt(i).depth * t.indentWidth + 8, r.height / 2)
    }

    // Whether `name` is shown in row `r`: a row makes its caret and icon
    // only for a node that has them, and hides them for a later node that
    // lacks them.
    function shows(r, name) {
        const part = findChild(r, name)
        return part !== null && part.visible
    }

    // Assistive technology hears a tree by a name: its own until the host
    // gives one.
    function test_accessibleName() {
        const t = createTemporaryObject(treeComponent, testCase, { model: [{ id: "a", label: "a" }] })
        verify(t)
        compare(t.Accessible.role, Accessible.Tree)
        compare(t.Accessible.name, "Tree")
        t.Accessible.name = "Tables"
        compare(t.Accessible.name, "Tables")
    }

    function test_idRule_data() {
        return [
            { tag: "given string", node: { id: "a", label: "x" }, index: 3, parent: null, id: "a" },
            { tag: "zero", node: { id: 0, label: "x" }, index: 3, parent: null, id: "0" },
            { tag: "empty string", node: { id: "", label: "x" }, index: 3, parent: "p", id: "" },
            { tag: "number", node: { id: 7 }, index: 0, parent: "p", id: "7" },
            { tag: "null id top level", node: { id: null, label: "x" }, index: 2, parent: null, id: "x@2" },
            { tag: "no label top level", node: {}, index: 1, parent: null, id: "undefined@1" },
            { tag: "below a parent", node: { label: "x" }, index: 0, parent: "db@0", id: "db@0/x@0" }
        ]
    }

    function test_idRule(data) {
        const t = make([])
        compare(t._nodeId(data.node, data.index, data.parent), data.id)
    }

    // The rows as a walk of every visible node gives them, by the id rule
    // the tree documents: the oracle the tree's on-demand rows must match.
    function eagerRows(nodes, open, depth, parentId, parentRow, out) {
        const n = nodes ? nodes.length : 0
        for (let i = 0; i < n; ++i) {
            const node = nodes[i]
            const id = node && node.id !== undefined && node.id !== null ? String(node.id)
                : (parentId === null ? "" : parentId + "/") + String(node ? node.label : undefined) + "@" + i
            const kids = !!node && !!node.children && node.children.length > 0
            const isOpen = Array.isArray(open) ? open.indexOf(id) >= 0 : open[id] === true
            out.push({ label: node && node.label !== undefined ? String(node.label) : "", nodeId: id, depth: depth,
                       hasChildren: kids, expanded: isOpen, parent: parentRow, src: node })
            if (kids && isOpen)
                eagerRows(node.children, open, depth + 1, id, out.length - 1, out)
        }
        return out
    }

    // Twelve top-level nodes, every third without an id (so keyed by label
    // and index), one with an empty children array, and below each four
    // children without ids, two of them with leaves and one with an icon.
    function forest(top) {
        const out = []
        for (let i = 0; i < (top || 12); ++i) {
            const kids = []
            for (let j = 0; j < 4; ++j) {
                kids.push({ label: "c" + j, children: j % 2 === 0 ? [{ label: "leaf" }, { label: "leaf" }] : [] })
                if (j === 1)
                    kids[j].icon = Icons.file
            }
            if (i % 3 === 0)
                out.push({ label: "n" + i, children: kids })
            else
                out.push({ id: "n" + i, label: "n" + i, children: i === 4 ? [] : kids })
        }
        return out
    }

    // Three top-level nodes, the first and last a binary tree five levels
    // deep (ids throughout, a leaf beside every pair of branches), the
    // middle one a leaf.
    function deep() {
        const branch = (id, levels) => ({ id: id, label: id, children: levels === 0 ? [{ label: id + " leaf" }]
            : [branch(id + "0", levels - 1), { label: id + " leaf" }, branch(id + "1", levels - 1)] })
        return [branch("a", 4), { label: "b" }, branch("c", 4)]
    }

    // The ids of a deep() branch down to `levels` below `id`.
    function deepIds(id, levels) {
        return levels < 0 ? [] : [id].concat(deepIds(id + "0", levels - 1), deepIds(id + "1", levels - 1))
    }

    // Ids that name members every JavaScript object has.
    function ownMemberNames() {
        return ["constructor", "__proto__", "toString", "hasOwnProperty", "valueOf"].map(
            name => ({ id: name, label: name, children: [{ label: name + " child" }] }))
    }

    // Each case opens `open`, then closes `close`, then assigns `replace`;
    // the rows that remain open are `shown`.
    function test_rowsMatchAWalkOfTheTree_data() {
        return [
            { tag: "nothing open", open: [], shown: [] },
            { tag: "the first node open", open: ["n0@0"], shown: ["n0@0"] },
            { tag: "a node in the middle open", open: ["n6@6"], shown: ["n6@6"] },
            { tag: "the last node open", open: ["n11"], shown: ["n11"] },
            { tag: "nested, at the start, middle and end",
              open: ["n0@0", "n0@0/c0@0", "n6@6", "n6@6/c2@2", "n7", "n11", "n11/c2@2"],
              shown: ["n0@0", "n0@0/c0@0", "n6@6", "n6@6/c2@2", "n7", "n11", "n11/c2@2"] },
            { tag: "an open child of a closed node stays hidden", open: ["n5/c0@0", "n8"],
              shown: ["n5/c0@0", "n8"] },
            { tag: "an ancestor of open nodes closed", open: ["n6@6", "n6@6/c0@0", "n6@6/c2@2", "n7"],
              close: ["n6@6"], shown: ["n6@6/c0@0", "n6@6/c2@2", "n7"] },
            { tag: "an id opened that has no children", open: ["n4", "n6@6/c1@1", "n6@6"],
              shown: ["n4", "n6@6/c1@1", "n6@6"] },
            { tag: "the model replaced by a shorter one while open", open: ["n3@3", "n3@3/c0@0", "n10"],
              replace: () => forest(5), shown: ["n3@3", "n3@3/c0@0", "n10"] },
            { tag: "the model replaced by a longer one while open", open: ["n0@0", "n11"],
              replace: () => forest(20), shown: ["n0@0", "n11"] },
            { tag: "two nodes with one id open together", open: ["twin"],
              replace: () => [{ id: "twin", label: "a", children: [{ label: "x" }] }, { label: "b" },
                              { id: "twin", label: "c", children: [{ label: "y" }, { label: "z" }] }],
              shown: ["twin"] },
            { tag: "two nodes with one id open together, more keys than nodes", open: ["twin", "x", "q"],
              replace: () => [{ id: "twin", label: "a", children: [{ label: "x" }] }, { label: "b" },
                              { id: "twin", label: "c", children: [{ label: "y" }, { label: "z" }] }],
              shown: ["twin", "x", "q"] },
            { tag: "ids named like members of every object", open: ["__proto__", "valueOf"],
              replace: ownMemberNames, shown: ["__proto__", "valueOf"] },
            { tag: "no model", open: ["n0@0"], replace: () => null, shown: ["n0@0"] },
            { tag: "deep, every level open", open: deepIds("a", 4).concat(deepIds("c", 4)), replace: deep,
              shown: deepIds("a", 4).concat(deepIds("c", 4)) },
            { tag: "deep, a middle level closed under open ones", open: deepIds("a", 4), close: ["a01", "a1"],
              replace: deep, shown: deepIds("a", 4).filter(id => id !== "a01" && id !== "a1") },
            { tag: "deep, only the deepest open", open: ["a0101", "c1111", "c111"], replace: deep,
              shown: ["a0101", "c1111", "c111"] },
            { tag: "deep, one chain down to its leaves", open: ["c", "c1", "c10", "c101", "c1010"], replace: deep,
              shown: ["c", "c1", "c10", "c101", "c1010"] }
        ]
    }

    // A large open tree is shown before its walk is done: the keys, the
    // host's end, a node closed far down and the count reach the true rows
    // whatever its first screen foresaw. Top-level node i has sizes[i]
    // children of ten children of two leaves each, all open.
    function test_largeOpenTreeReachesItsEnd_data() {
        const shapes = [ { name: "big first, then small", sizes: [80, 1, 1, 1, 1, 1, 1, 1] },
                         { name: "big first, then bigger", sizes: [80, 160, 160] } ]
        const out = []
        for (const shape of shapes)
            for (const act of ["end", "pages", "scroll", "close far down", "wait"])
                out.push({ tag: shape.name + ", " + act, sizes: shape.sizes, act: act })
        return out
    }

    function test_largeOpenTreeReachesItsEnd(data) {
        const nodes = []
        for (let i = 0; i < data.sizes.length; ++i) {
            const kids = []
            for (let j = 0; j < data.sizes[i]; ++j) {
                const grand = []
                for (let k = 0; k < 10; ++k)
                    grand.push({ label: "g" + k, id: "g" + i + "." + j + "." + k,
                                 children: [{ label: "leaf a" }, { label: "leaf b" }] })
                kids.push({ label: "c" + j, id: "c" + i + "." + j, children: grand })
            }
            nodes.push({ label: "top " + i, id: "t" + i, children: kids })
        }
        const top = createTemporaryObject(hostedComponent, testCase)
        const t = top.tree
        t.model = nodes
        t.expandAll()
        const open = Object.assign({}, t._expanded)
        if (data.act === "close far down") {
            const far = "c" + (data.sizes.length - 1) + ".0"
            t.setExpanded(far, false)
            open[far] = false
        }
        const want = eagerRows(nodes, open, 0, null, -1, [])
        verify(t._rowCount !== want.length, "the first screen foresees other rows: " + t._rowCount)
        t.forceActiveFocus(Qt.TabFocusReason)
        if (data.act === "end") {
            keyClick(Qt.Key_End)
        } else if (data.act === "pages") {
            // Eight rows a page, the last one short.
            t.currentIndex = want.length - 20
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_PageDown)
        } else if (data.act === "scroll") {
            // The host's end moves as the walk goes on.
            tryVerify(() => {
                top.contentY = top.contentHeight - top.height
                return findChild(t, "_row" + (want.length - 1)) !== null
            })
            t.currentIndex = want.length - 1
        } else if (data.act === "wait") {
            // Nothing asks: the walk ends between frames by itself.
            tryCompare(t, "_rowCount", want.length)
            keyClick(Qt.Key_End)
        } else {
            keyClick(Qt.Key_End)
        }
        tryCompare(t, "_rowCount", want.length)
        compare(t.implicitHeight, want.length * t.rowHeight)
        compare(t.currentIndex, want.length - 1)
        compare(t._rowAt(t.currentIndex).label, want[want.length - 1].label)
        tryVerify(() => findChild(t, "_row" + t.currentIndex) !== null)
        const last = findChild(t, "_row" + t.currentIndex)
        compare(findChild(last, "_label").text, want[want.length - 1].label)
        for (const i of [0, 2480, 2481, 2600, want.length - 2]) {
            const got = t._rowAt(i)
            compare(got.nodeId, want[i].nodeId, "row " + i)
            compare(got.depth, want[i].depth, "row " + i)
            compare(got._parent, want[i].parent, "row " + i)
        }
    }

    // A tree of `fan[d]` nodes at each depth d below the last, ids by path.
    function fanned(fan, d, parentId) {
        const out = []
        for (let i = 0; i < fan[d]; ++i) {
            const id = (parentId === null ? "" : parentId + ".") + i
            const node = { id: id, label: "node " + id }
            if (d + 1 < fan.length)
                node.children = fanned(fan, d + 1, id)
            out.push(node)
        }
        return out
    }

    // An open node over 600 leaves but for one open node far down, below
    // an open top-level node: a block that has met no open child where the
    // first walk stops.
    function lateOpenChild() {
        const kids = []
        for (let i = 0; i < 600; ++i)
            kids.push({ id: "k" + i, label: "k" + i })
        kids[550].children = [{ label: "late a" }, { label: "late b" }]
        return [{ id: "top", label: "top", children: [{ id: "mid", label: "mid", children: kids }] },
                { id: "after", label: "after", children: [{ label: "x" }] }]
    }

    // A first walk stops inside a deep block, where a screen of rows and a
    // sample to foresee the count from are known; whatever comes next, the
    // rows are those of a walk of the whole tree. A regular tree's count is
    // foreseen exactly from that first part.
    function test_walkStoppedInsideABlock_data() {
        const regular = () => fanned([3, 4, 10, 10, 2], 0, null)
        return [
            { tag: "foreseen", model: regular, act: "foresee" },
            { tag: "the walk ends between frames", model: regular, act: "wait" },
            { tag: "End", model: regular, act: "end" },
            { tag: "a row asked past the known ones", model: regular, act: "ask" },
            { tag: "a walked node closed", model: regular, act: "close", id: "0.0.0" },
            { tag: "the block under way closed", model: regular, act: "close", id: "0.0" },
            { tag: "the top-level block under way closed", model: regular, act: "close", id: "0" },
            { tag: "a node not yet walked closed", model: regular, act: "close", id: "0.2.5" },
            { tag: "a new model", model: regular, act: "model", next: () => fanned([2, 20, 5, 3], 0, null) },
            { tag: "an open child met late, by the walk between frames", model: lateOpenChild, act: "wait",
              fresh: true },
            { tag: "an open child met late, by End", model: lateOpenChild, act: "end", fresh: true },
            { tag: "an open child met late, asked for", model: lateOpenChild, act: "ask", fresh: true }
        ]
    }

    function test_walkStoppedInsideABlock(data) {
        const top = createTemporaryObject(hostedComponent, testCase)
        const t = top.tree
        let nodes = data.model()
        t.model = nodes
        t.expandAll()
        let want = eagerRows(nodes, t._expanded, 0, null, -1, [])
        const w = t._index.walk
        verify(w !== null && w.depth >= 2, "the walk stops inside a block below the top")
        if (data.fresh)
            verify(w.frames[w.depth - 1].s === null, "the block under way has met no open child yet")
        for (let i = 0; i < t._firstRows; ++i)
            compare(t._rowAt(i).nodeId, want[i].nodeId, "row " + i + " of the first walk")
        if (data.act === "foresee") {
            compare(t._rowCount, want.length)
            verify(t._index.walk !== null, "foreseen, not walked")
        } else if (data.act === "end") {
            t.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_End)
            compare(t.currentIndex, want.length - 1)
        } else if (data.act === "ask") {
            const far = want.length - 3
            compare(t._rowAt(far).nodeId, want[far].nodeId)
            compare(t._rowAt(far)._parent, want[far].parent)
        } else if (data.act === "close") {
            t.setExpanded(data.id, false)
            want = eagerRows(nodes, t._expanded, 0, null, -1, [])
        } else if (data.act === "model") {
            nodes = data.next()
            t.model = nodes
            t.expandAll()
            want = eagerRows(nodes, t._expanded, 0, null, -1, [])
        }
        tryCompare(t, "_rowCount", want.length)
        compare(t.implicitHeight, want.length * t.rowHeight)
        for (let i = 0; i < want.length; ++i) {
            const got = t._rowAt(i)
            compare([got.nodeId, got.depth, got._parent, got.expanded], [want[i].nodeId, want[i].depth, want[i].parent,
                     want[i].expanded], "row " + i)
        }
        compare(t._rowAt(want.length), null)
    }

    function test_rowsMatchAWalkOfTheTree(data) {
        const top = createTemporaryObject(fixedComponent, testCase)
        const t = top
        t.model = forest()
        for (const id of data.open)
            t.setExpanded(id, true)
        for (const id of (data.close || []))
            t.setExpanded(id, false)
        if (data.replace)
            t.model = data.replace()
        const want = eagerRows(t.model, data.shown, 0, null, -1, [])
        compare(t._rowCount, want.length)
        compare(t.implicitHeight, want.length * t.rowHeight)
        for (let i = 0; i < want.length; ++i) {
            const got = t._rowAt(i)
            const w = want[i]
            const where = "row " + i + " (" + w.nodeId + ")"
            compare([got.label, got.nodeId, got.depth, got.hasChildren, got.expanded, got._parent],
                    [w.label, w.nodeId, w.depth, w.hasChildren, w.expanded, w.parent], where)
            verify(got._src === w.src, where + " hands back the host's own map")
        }
        compare(t._rowAt(-1), null)
        compare(t._rowAt(want.length), null)
        // The rows made show their own row, at its depth.
        const made = madeRows(t)
        verify(made.length > 0 || want.length === 0)
        for (const r of made) {
            const w = want[r.index]
            const where = "row " + r.index
            const indent = 8 + w.depth * t.indentWidth
            const icon = w.src.icon !== undefined
            compare(findChild(r, "_label").text, w.label, where)
            compare(shows(r, "_caret"), w.hasChildren, where)
            if (w.hasChildren)
                compare(findChild(r, "_caret").mapToItem(r, 0, 0).x, indent + 1, where)
            compare(shows(r, "_icon"), icon, where)
            if (icon)
                compare(findChild(r, "_icon").mapToItem(r, 0, 0).x, indent + 16 + 8, where)
            compare(findChild(r, "_label").mapToItem(r, 0, 0).x, indent + 16 + 8 + (icon ? 16 + 8 : 0), where)
        }
    }

    // Left on a row deep in a long list of siblings lands on its parent.
    function test_leftGoesToTheParentPastManySiblings() {
        const kids = []
        for (let i = 0; i < 5000; ++i)
            kids.push({ label: "k" + i })
        const t = createTemporaryObject(fixedComponent, testCase)
        t.model = [{ label: "first" }, { id: "p", label: "parent", children: kids }, { label: "last" }]
        t.setExpanded("p", true)
        t.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Up)
        compare(t._rowAt(t.currentIndex).label, "k4999")
        keyClick(Qt.Key_Left)
        compare(t.currentIndex, 1)
        compare(t._rowAt(1).label, "parent")
    }

    function test_rowsAndSizes() {
        const t = make(sample())
        compare(t.implicitWidth, 260)
        compare(t.implicitHeight, 2 * 32)
        compare(make([]).implicitHeight, 0)
        compare(make(null).implicitHeight, 0)
        const r0 = row(t, 0)
        compare(r0.height, 32)
        const caret = findChild(r0, "_caret")
        verify(caret.visible)
        compare(caret.name, Icons.caretRight)
        compare(caret.size, 14)
        verify(Qt.colorEqual(caret.color, Theme.textSecondary))
        // Centred in its cell of 16 by 16, 8 in from the row's start.
        compare([caret.width, caret.height], [14, 14])
        compare(caret.mapToItem(r0, 0, 0), Qt.point(8 + 1, (32 - 14) / 2))
        const icon = findChild(r0, "_icon")
        verify(icon.visible)
        compare(icon.name, Icons.folder)
        verify(Qt.colorEqual(icon.color, Theme.warning))
        compare(icon.mapToItem(r0, 0, 0), Qt.point(8 + 16 + 8, (32 - 16) / 2))
        compare(findChild(r0, "_label").mapToItem(r0, 0, 0).x, 8 + 16 + 8 + 16 + 8)
        const r1 = row(t, 1)
        verify(!shows(r1, "_caret"))
        verify(Qt.colorEqual(findChild(r1, "_icon").color, Theme.textSecondary))
        // One click area for the list, over every row.
        const click = findChild(t, "_click")
        compare(click.cursorShape, Qt.PointingHandCursor)
        compare(click.mapToItem(r1, 0, 0).y, -r1.y)
        verify(click.height >= r1.y + r1.height)
    }

    function test_caretTogglesAndClickReports() {
        const m = sample()
        const t = make(m)
        clickCaretCell(t, 0)
        compare(toggledSpy.count, 1)
        compare(toggledSpy.signalArguments[0][0], "db@0")
        compare(toggledSpy.signalArguments[0][1], true)
        compare(clickedSpy.count, 0)
        compare(t.implicitHeight, 4 * 32)
        // The child sits one indent further; it has no icon, so the label follows the caret cell.
        const child = row(t, 1)
        compare(findChild(child, "_caret").mapToItem(child, 0, 0).x, 28 + 1)
        verify(!shows(child, "_icon"))
        compare(findChild(child, "_label").mapToItem(child, 0, 0).x, 28 + 16 + 8)
        compare(findChild(row(t, 0), "_caret").name, Icons.caretDown)
        // A click on the label reports the host's own map.
        mouseClick(findChild(row(t, 0), "_label"), 5, 5)
        compare(clickedSpy.count, 1)
        verify(clickedSpy.signalArguments[0][0] === m[0])
        compare(toggledSpy.count, 1)
        // The empty caret cell of a leaf belongs to the row's click area.
        clickCaretCell(t, 3)
        compare(clickedSpy.count, 2)
        compare(clickedSpy.signalArguments[1][0].label, "notes")
        compare(toggledSpy.count, 1)
        // An empty children array is a leaf: no caret, a click reports the node.
        clickCaretCell(t, 2)
        compare(clickedSpy.signalArguments[2][0].label, "views")
        compare(toggledSpy.count, 1)
        clickCaretCell(t, 0)
        compare(toggledSpy.signalArguments[1][1], false)
        compare(t.implicitHeight, 2 * 32)
    }

    function test_expandAllCollapseAll() {
        const t = make(sample())
        t.expandAll()
        compare(t.implicitHeight, 6 * 32)
        compare(toggledSpy.count, 0)
        compare(t._expanded["db@0/views@1"], true)
        compare(findChild(row(t, 1), "_caret").name, Icons.caretDown)
        t.collapseAll()
        compare(t.implicitHeight, 2 * 32)
        clickCaretCell(t, 0)
        compare(t.implicitHeight, 4 * 32)
        compare(findChild(row(t, 1), "_caret").name, Icons.caretRight)
        compare(toggledSpy.count, 1)
        make(null).expandAll()
    }

    function test_statesKept() {
        const t = make(sample())
        t.expandAll()
        // Collapsing the top keeps its descendants' states.
        clickCaretCell(t, 0)
        compare(t.implicitHeight, 2 * 32)
        clickCaretCell(t, 0)
        compare(t.implicitHeight, 6 * 32)
        // A new model with the same ids keeps every state.
        t.model = sample()
        compare(t.implicitHeight, 6 * 32)
    }

    function test_unknownIdAppliesLater() {
        const t = make([ { label: "a" } ])
        t.setExpanded(7, true)
        compare(t.implicitHeight, 32)
        compare(toggledSpy.count, 0)
        t.model = [ { id: 7, label: "seven", children: [ { label: "c" } ] } ]
        compare(t.implicitHeight, 2 * 32)
        t.setExpanded("7", false)
        compare(t.implicitHeight, 32)
        clickCaretCell(t, 0)
        compare(toggledSpy.signalArguments[0][0], "7")
        compare(typeof toggledSpy.signalArguments[0][0], "string")
    }

    function test_equalLabelsUnderDifferentParentsExpandAlone() {
        const t = make([
            { label: "p", children: [ { label: "x", children: [ { label: "leaf" } ] } ] },
            { label: "q", children: [ { label: "x", children: [ { label: "leaf" } ] } ] }
        ])
        t.setExpanded("p@0", true)
        t.setExpanded("q@1", true)
        compare(t.implicitHeight, 4 * 32)
        clickCaretCell(t, 1)
        compare(toggledSpy.signalArguments[0][0], "p@0/x@0")
        compare(t.implicitHeight, 5 * 32)
        compare(findChild(row(t, 4), "_caret").name, Icons.caretRight)
    }

    // The list's one hover fill lies under the hovered row.
    function test_hoverTint() {
        const t = make(sample())
        const bg = findChild(t, "_bg")
        for (const i of [1, 0]) {
            const r = row(t, i)
            mouseMove(r, 100, 10)
            tryVerify(() => Qt.colorEqual(bg.color, Theme.hover), 5000)
            compare(bg.mapToItem(r, 0, 0), Qt.point(0, 0), "row " + i)
            compare(bg.width, r.width)
            compare(bg.height, r.height)
        }
        mouseMove(testCase, 390, 590)
        tryVerify(() => bg.color.a === 0, 5000)
    }

    // The one ring and fill of the list follow their rows as the list
    // scrolls under them, as rows fold and open, and when the model is
    // replaced.
    function test_sharedMarksFollowTheirRows() {
        const t = createTemporaryObject(fixedComponent, testCase)
        t.model = manyNodes(40).map((n, i) => i === 1 ? Object.assign(n, { children: [{ label: "c0" }, { label: "c1" }] }) : n)
        const ring = findChild(t, "_focusRing")
        const bg = findChild(t, "_bg")
        const list = findChild(t, "_list")
        const at = (mark, i) => { const r = row(t, i); return mark.mapToItem(r, 0, 0).y === 0 && mark.height === r.height }
        t.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(t.currentIndex, 2)
        verify(ring.visible)
        verify(at(ring, 2), "the ring on the keyboard's row")
        t.setExpanded("n1", true)
        compare(t._rowAt(2).label, "c0")
        verify(at(ring, 2), "on the row at the keyboard's place once rows open above it")
        keyClick(Qt.Key_End)
        compare(t.currentIndex, 41)
        verify(list.contentY > 0)
        verify(at(ring, 41), "on the last row, scrolled into sight")
        // A pointer at rest over the list: the fill goes with the row under
        // it as the list scrolls.
        mouseMove(t, 100, 10)
        tryVerify(() => Qt.colorEqual(bg.color, Theme.hover), 5000)
        const under = () => Math.floor((list.contentY + 10) / t.rowHeight)
        verify(at(bg, under()), "the fill under the pointer")
        list.contentY -= 3 * t.rowHeight
        verify(at(bg, under()), "the fill under the pointer after a scroll")
        t.setExpanded("n1", false)
        verify(at(ring, t.currentIndex), "the ring after a fold")
        t.model = manyNodes(5)
        compare(t.currentIndex, 4)
        verify(ring.visible)
        verify(at(ring, 4), "the ring on the last row of the new model")
        verify(at(bg, 0), "the fill on the row now under the pointer")
    }

    function manyNodes(n) {
        const nodes = []
        for (let i = 0; i < n; ++i)
            nodes.push({ label: "node " + i, id: "n" + i })
        return nodes
    }

    // The row items made and shown, in their order.
    function madeRows(t) {
        const list = findChild(t, "_list")
        list.forceLayout()
        const kids = list.contentItem.children
        const out = []
        for (let i = 0; i < kids.length; ++i)
            if (kids[i].objectName.indexOf("_row") === 0 && kids[i].visible)
                out.push(kids[i])
        out.sort((a, b) => a.y - b.y)
        return out
    }

    function test_onlyRowsInSight_data() {
        return [
            { tag: "whole in a host", component: hostedComponent, hosted: true },
            { tag: "fixed height", component: fixedComponent, hosted: false },
            { tag: "fixed height in a host", component: fixedInHostComponent, hosted: false }
        ]
    }

    function test_onlyRowsInSight(data) {
        const top = createTemporaryObject(data.component, testCase)
        verify(top !== null)
        const t = top.tree !== undefined ? top.tree : top
        t.model = manyNodes(20000)
        compare(t.implicitHeight, 20000 * t.rowHeight)
        const list = findChild(t, "_list")
        let made = madeRows(t)
        verify(made.length >= 300 / t.rowHeight, "rows in sight: " + made.length)
        verify(made.length < 60, "rows made: " + made.length)
        compare(made[0].index, 0)
        compare(list.interactive, !data.hosted, "a tree scrolls itself unless its host does")
        // Scroll to the last row: by the host when it is shown whole, by
        // itself otherwise (the wheel drives the same contentY).
        if (data.hosted)
            top.contentY = top.contentHeight - top.height
        else
            list.contentY = list.contentHeight - list.height
        tryVerify(() => { const r = madeRows(t); return r.length > 0 && r[r.length - 1].index === 19999 })
        made = madeRows(t)
        verify(made.length < 60, "rows made after the scroll: " + made.length)
        compare(findChild(made[made.length - 1], "_label").text, "node 19999")
    }

    // A row the list takes back for another node, as it scrolls or as a
    // model of as many rows replaces the one shown, shows that node's caret
    // and icon and hides those the node lacks.
    function test_rowsHandedAnotherNodeShowItsParts() {
        const t = createTemporaryObject(fixedComponent, testCase)
        verify(t !== null)
        const nodes = (shift) => {
            const out = []
            for (let i = 0; i < 300; ++i) {
                const node = { id: "n" + i, label: "node " + i }
                if ((i + shift) % 3 === 0)
                    node.children = [{ label: "child" }]
                if ((i + shift) % 2 === 0)
                    node.icon = Icons.file
                out.push(node)
            }
            return out
        }
        const list = findChild(t, "_list")
        const check = (where) => {
            const made = madeRows(t)
            verify(made.length > 0, where)
            for (const r of made) {
                const node = t.model[r.index]
                const at = where + ", row " + r.index
                compare(findChild(r, "_label").text, node.label, at)
                compare(shows(r, "_caret"), node.children !== undefined, at)
                if (node.children !== undefined)
                    compare(findChild(r, "_caret").name, Icons.caretRight, at)
                compare(shows(r, "_icon"), node.icon !== undefined, at)
                compare(findChild(r, "_label").mapToItem(r, 0, 0).x, 8 + 16 + 8 + (node.icon !== undefined ? 16 + 8 : 0), at)
            }
        }
        t.model = nodes(0)
        check("first model")
        // Seven rows a step: a row let go takes a node of another kind.
        for (let step = 1; step <= 6; ++step) {
            list.contentY = step * 7 * t.rowHeight
            tryVerify(() => madeRows(t).length > 0 && madeRows(t)[0].index <= step * 7
                      && madeRows(t)[madeRows(t).length - 1].index >= step * 7 + 5)
            check("step " + step)
        }
        t.model = nodes(1)
        check("a model of as many rows")
    }

    // Opening a node far down keeps the rows in sight where they were and
    // makes only those: the list lays its rows out anew for a new number of
    // rows, and used to jump to the top (scrolling itself) or make every
    // row above the place (shown whole in a host).
    function test_openingFarDownKeepsThePlace_data() {
        return [
            { tag: "whole in a host", component: hostedComponent },
            { tag: "fixed height", component: fixedComponent }
        ]
    }
    function test_openingFarDownKeepsThePlace(data) {
        const top = createTemporaryObject(data.component, testCase)
        const t = top.tree !== undefined ? top.tree : top
        const nodes = []
        for (let i = 0; i < 5000; ++i)
            nodes.push({ id: i, label: "node " + i, children: [{ label: "child of " + i }] })
        t.model = nodes
        const view = top.tree !== undefined ? top : findChild(t, "_list")
        view.contentY = 4000 * t.rowHeight
        tryVerify(() => findChild(t, "_row4000") !== null)
        t.setExpanded(4001, true)
        compare(t._rowCount, 5001)
        compare(view.contentY, 4000 * t.rowHeight, "the place is kept")
        // Counted whether shown or kept for reuse: a row made and put aside
        // was made all the same.
        const kids = findChild(t, "_list").contentItem.children
        let made = 0
        for (let i = 0; i < kids.length; ++i)
            if (kids[i].objectName.indexOf("_row") === 0)
                ++made
        verify(made < 100, "rows made: " + made)
        const at = i => { const r = row(t, i); return findChild(r, "_label").text }
        compare([at(4000), at(4001), at(4002), at(4003)], ["node 4000", "node 4001", "child of 4001", "node 4002"])
        const first = row(t, 4000).mapToItem(view, 0, 0).y
        verify(Math.abs(first) < 0.5, "the row at the place is at the top of the view: " + first)
    }

    function test_wheelScrollsFixedTree() {
        const t = createTemporaryObject(fixedComponent, testCase)
        t.model = manyNodes(200)
        const list = findChild(t, "_list")
        compare(list.contentY, 0)
        mouseWheel(t, 100, 100, 0, -240)
        tryVerify(() => list.contentY > 0)
    }

    // Keys from the first row of the sample (db open, tables open): the rows
    // then read db, tables, users, orders, views, notes.
    function test_keys_data() {
        return [
            { tag: "Down, Down", keys: [Qt.Key_Down, Qt.Key_Down], current: 2, label: "users" },
            { tag: "End", keys: [Qt.Key_End], current: 5, label: "notes" },
            { tag: "End, Home", keys: [Qt.Key_End, Qt.Key_Home], current: 0, label: "db" },
            { tag: "Up at the top stays", keys: [Qt.Key_Up], current: 0, label: "db" },
            { tag: "Left on a leaf goes to its parent", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Left],
              current: 1, label: "tables" },
            { tag: "Left on an open node closes it", keys: [Qt.Key_Down, Qt.Key_Left], current: 1, label: "tables",
              rows: 4, toggled: ["db@0/tables@0 false"] },
            { tag: "Right opens it again", keys: [Qt.Key_Down, Qt.Key_Left, Qt.Key_Right], current: 1, label: "tables",
              rows: 6, toggled: ["db@0/tables@0 false", "db@0/tables@0 true"] },
            { tag: "Enter reports the node", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Return], current: 2, label: "users",
              clicked: "users" },
            { tag: "Space reports the node", keys: [Qt.Key_End, Qt.Key_Space], current: 5, label: "notes",
              clicked: "notes" }
        ]
    }
    function test_keys(data) {
        const t = make(sample())
        t.setExpanded("db@0", true)
        t.setExpanded("db@0/tables@0", true)
        compare(t._rowCount, 6)
        const toggled = []
        t.nodeToggled.connect((id, open) => toggled.push(id + " " + open))
        t.forceActiveFocus(Qt.TabFocusReason)
        compare(t.currentIndex, 0, "the keyboard lands on the first row")
        for (const k of data.keys)
            keyClick(k)
        compare(t.currentIndex, data.current)
        compare(t._rowAt(t.currentIndex).label, data.label)
        compare(t._rowCount, data.rows === undefined ? 6 : data.rows)
        compare(toggled, data.toggled || [])
        compare(clickedSpy.count, data.clicked ? 1 : 0)
        if (data.clicked)
            compare(clickedSpy.signalArguments[0][0].label, data.clicked)
        // The list's one ring, shown at the current row's place (each row
        // looked up just before it is read: a lookup may lay the rows out
        // again, and a row item may then serve another row).
        const ring = findChild(t, "_focusRing")
        verify(ring.visible, "the current row shows the ring")
        let r = row(t, t.currentIndex)
        compare(ring.mapToItem(r, 0, 0), Qt.point(0, 0), "at the current row")
        compare(ring.width, r.width)
        compare(ring.height, r.height)
        r = row(t, t.currentIndex === 0 ? 1 : 0)
        verify(ring.mapToItem(r, 0, 0).y !== 0, "no other row has it")
    }

    // The current row stays in view, in a host that scrolls the whole tree
    // and in a tree that scrolls itself.
    function test_currentRowStaysInView_data() {
        return [
            { tag: "hosted", comp: hostedComponent },
            { tag: "fixed height", comp: fixedComponent }
        ]
    }
    function test_currentRowStaysInView(data) {
        const made = createTemporaryObject(data.comp, testCase)
        const t = made.tree !== undefined ? made.tree : made
        const nodes = []
        for (let i = 0; i < 40; ++i)
            nodes.push({ label: "node " + i })
        t.model = nodes
        t.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_End)
        compare(t.currentIndex, 39)
        const view = made.tree !== undefined ? made : findChild(t, "_list")
        const top = 39 * t.rowHeight
        verify(top >= view.contentY - 0.5 && top + t.rowHeight <= view.contentY + view.height + 0.5,
               "the last row in view: " + top + " in " + view.contentY + "+" + view.height)
        keyClick(Qt.Key_Home)
        compare(view.contentY, 0)
    }
}
