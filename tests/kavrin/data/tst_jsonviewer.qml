import QtQuick
import QtTest
import Kavrin
import "../contrast.js" as Contrast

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

    // A click on row i's triangle, which the list's one click area takes.
    function toggle(v, i) {
        const r = rowItem(v, i)
        verify(r.opener, "row " + i + " has a triangle")
        const area = findChild(v, "_toggleArea")
        const at = findChild(r, "_triangleIcon").mapToItem(area, 6, 6)
        mouseClick(area, at.x, at.y)
    }

    // The rows of pretty-printed JSON as a walk of the whole value gives
    // them, with the row of each row's container: the oracle the viewer's
    // on-demand rows must match. `shut` lists the collapsed paths.
    function eagerRows(v, shut) {
        const out = []
        const seg = k => String(k).split("~").join("~0").split("/").join("~1")
        const prim = x => x === null ? ["null", "null"]
            : typeof x === "undefined" || typeof x === "function" ? ["undefined", "undefined"]
            : [JSON.stringify(x), typeof x]
        const walk = (x, key, depth, path, open, parent) => {
            const row = (valueStr, typeStr, count, collapsed) => out.push({
                key: key, valueStr: valueStr, typeStr: typeStr, depth: depth, path: path, count: count,
                isCollapsed: collapsed, isCloser: false, parentRow: parent })
            if (typeof x !== "object" || x === null) {
                const p = prim(x)
                row(p[0], p[1], 0, false)
                return
            }
            if (open.indexOf(x) >= 0) {
                row("[Circular]", "circular", 0, false)
                return
            }
            const arr = Array.isArray(x)
            const keys = arr ? x.map((e, i) => i) : Object.keys(x)
            const collapsed = shut.indexOf(path) >= 0
            row(arr ? "[" : "{", arr ? "array" : "object", keys.length, collapsed)
            if (collapsed)
                return
            const me = out.length - 1
            for (const k of keys)
                walk(x[k], arr ? "" : k, depth + 1, path + "/" + (arr ? k : seg(k)), open.concat([x]), me)
            out.push({ key: "", valueStr: arr ? "]" : "}", typeStr: "close", depth: depth, path: path + "__close",
                       count: 0, isCollapsed: false, isCloser: true, parentRow: parent })
        }
        walk(v, "", 0, "root", [], -1)
        return out
    }

    // The value a row shows: a collapsed container's summary, else its text.
    function shownText(row) {
        if (row.isCollapsed)
            return row.valueStr + " \u2026" + (row.typeStr === "array" ? "]" : "}")
                + " // " + row.count + (row.count === 1 ? " item" : " items")
        return row.valueStr
    }

    // A row as assistive tools read it: the key, then the value, a
    // container's kind and size, or the end of a container.
    function spokenText(row) {
        if (row.isCloser)
            return "End of " + (row.valueStr === "]" ? "array" : "object")
        const box = row.typeStr === "object" || row.typeStr === "array"
        return (row.key !== "" ? row.key + ": " : "")
            + (box ? row.typeStr + ", " + row.count + (row.count === 1 ? " item" : " items") : row.valueStr)
    }

    // Where a made row's texts start after the triangle's 18 px: at its key,
    // or at its value when it has none.
    function indentOf(item) {
        return (item.key !== "" ? item.keyX : item.valueX) - 18
    }

    // A container's row shows its triangle, pointing right when collapsed,
    // at its indent; any other row shows none (a reused row included).
    function checkTriangle(item, row, indent) {
        const icon = findChild(item, "_triangleIcon")
        const box = row.typeStr === "object" || row.typeStr === "array"
        compare(icon !== null && icon.visible, box, row.path + " shows a triangle")
        if (box) {
            compare(icon.name, row.isCollapsed ? Icons.caretRight : Icons.caretDown, row.path)
            compare(icon.x, row.depth * indent + 1, row.path)
        }
    }

    function nested() {
        const items = []
        for (let i = 0; i < 30; ++i)
            items.push(i % 5 === 0 ? { id: i, tags: ["a", { deep: [i, null] }], empty: {} } : i % 5 === 1 ? [] : "s" + i)
        return { name: "n", items: items, "a/b~c": { x: [1, 2] }, last: [[], {}, [true]] }
    }

    function test_rowsMatchAWalkOfTheValue_data() {
        const cyclic = { name: "c", list: [1] }
        cyclic.list.push(cyclic)
        cyclic.me = cyclic
        const shared = [1, { s: 2 }]
        return [
            { tag: "null root", value: null },
            { tag: "number root", value: 7 },
            { tag: "string root", value: "text" },
            { tag: "empty array root", value: [] },
            { tag: "empty object root", value: ({}) },
            { tag: "flat array", value: [1, "two", true, null, 2.5] },
            { tag: "flat object", value: ({ a: 1, b: "x", c: false }) },
            { tag: "nested, all open", value: nested() },
            { tag: "the root collapsed", value: nested(), shut: ["root"] },
            { tag: "the first member collapsed", value: nested(), shut: ["root/items/0"] },
            { tag: "a member in the middle collapsed", value: nested(), shut: ["root/items/15", "root/items/15/tags"] },
            { tag: "the last member collapsed", value: nested(), shut: ["root/last"] },
            { tag: "a container inside a collapsed one", value: nested(),
              shut: ["root/items", "root/items/5/tags/1"] },
            { tag: "empty containers collapsed", value: nested(), shut: ["root/items/1", "root/last/1"] },
            { tag: "a key with a slash and a tilde collapsed", value: nested(), shut: ["root/a~1b~0c"] },
            { tag: "cycles", value: cyclic, assign: true },
            { tag: "one value in two places", value: ({ p: shared, q: shared }), shut: ["root/q/1"] },
            { tag: "the value replaced while collapsed", value: nested(), shut: ["root/items/10", "root/last/2"],
              replace: () => ({ items: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, { k: [1] }], last: [0, 1, [2]] }) }
        ]
    }

    function test_rowsMatchAWalkOfTheValue(data) {
        // A cycle is assigned after creation: an initial property would copy it.
        const v = make(data.assign ? null : data.value)
        if (data.assign)
            v.value = data.value
        for (const path of (data.shut || []))
            v._toggle(path)
        if (data.replace)
            v.value = data.replace()
        const want = eagerRows(v.value, data.shut || [])
        const got = rows(v)
        compare(got.length, want.length)
        compare(v.implicitHeight, want.length * 22 + 2)
        for (let i = 0; i < want.length; ++i)
            compare(got[i], want[i], "row " + i + " (" + want[i].path + ")")
        compare(model(v).get(-1), null)
        compare(model(v).get(want.length), null)
        // The rows made show their own row.
        const list = findChild(v, "_list")
        list.forceLayout()
        for (let i = 0; i < Math.min(want.length, 20); ++i) {
            const item = findChild(v, "_row" + i)
            verify(item !== null, "row " + i + " is made")
            compare(item.text, shownText(want[i]), "row " + i)
            compare(item.spoken, spokenText(want[i]), "row " + i)
            compare(indentOf(item), want[i].depth * v.indentSize, "row " + i)
            checkTriangle(item, want[i], v.indentSize)
            const keyed = want[i].key !== "" && !want[i].isCloser
            compare(item.key !== "", keyed, "row " + i)
            if (keyed) {
                // The value follows its key, a small gap between them.
                compare(item.key, "\"" + want[i].key + "\": ")
                const gap = item.valueX - (item.keyX + item.keyWidth)
                verify(gap >= 0 && gap <= 8, "row " + i + ": gap " + gap)
            }
        }
    }

    // Left on the last of many elements steps out to their array, and
    // folding one element of a long array keeps the rows after it right.
    function test_longArray() {
        const big = []
        for (let i = 0; i < 20000; ++i)
            big.push(i % 1000 === 0 ? { at: i } : i)
        const v = createTemporaryObject(hostedComponent, testCase).viewer
        v.value = { before: 1, big: big, after: [2] }
        // The root's two brackets, "before", the array's 20,000 elements
        // with 20 objects of three rows and its brackets, "after" in three.
        compare(model(v).count, 2 + 1 + (20000 + 20 * 2 + 2) + 3)
        v.forceActiveFocus(Qt.TabFocusReason)
        v._cursor = 3 + 19999 + 20 * 2
        compare(model(v).get(v._cursor).path, "root/big/19999")
        keyClick(Qt.Key_Left)
        compare(v._cursor, 2)
        compare(model(v).get(2).key, "big")
        v._toggle("root/big/5000")
        const want = eagerRows(v.value, ["root/big/5000"])
        compare(model(v).count, want.length)
        for (const i of [0, 2, 5000, 5003, 5004, 5005, 12000, want.length - 4, want.length - 1])
            compare(model(v).get(i), want[i], "row " + i)
    }

    // A large value is shown before its walk is done; the keys and the
    // height reach its true end whatever the first screen foresaw.
    function test_largeValueKeysReachTheEnd_data() {
        const flatThenNested = () => {
            const a = []
            for (let i = 0; i < 3000; ++i)
                a.push(i)
            for (let i = 0; i < 500; ++i)
                a.push({ id: i, inner: [i, { deep: [i] }] })
            return a
        }
        const nestedThenFlat = () => flatThenNested().reverse()
        return [ { tag: "flat, then nested", value: flatThenNested(), key: Qt.Key_End },
                 { tag: "nested, then flat", value: nestedThenFlat(), key: Qt.Key_End },
                 { tag: "flat, then nested, by pages", value: flatThenNested(), key: Qt.Key_PageDown },
                 { tag: "flat, then nested, the host scrolled to its end", value: flatThenNested(), key: 0 } ]
    }

    function test_largeValueKeysReachTheEnd(data) {
        const top = createTemporaryObject(hostedComponent, testCase)
        const v = top.viewer
        v.value = data.value
        const want = eagerRows(v.value, [])
        v.forceActiveFocus(Qt.TabFocusReason)
        if (data.key === 0) {
            // The host's end moves out as the walk goes on.
            tryVerify(() => {
                top.contentY = top.contentHeight - top.height
                return findChild(v, "_row" + (want.length - 1)) !== null
            })
            v._cursor = want.length - 1
        } else if (data.key === Qt.Key_End) {
            keyClick(Qt.Key_End)
        } else {
            // Ten rows a page, the last page short.
            v._cursor = want.length - 25
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_PageDown)
        }
        compare(v._cursor, want.length - 1)
        compare(v.implicitHeight, want.length * 22 + 2)
        tryVerify(() => findChild(v, "_row" + (want.length - 1)) !== null)
        const last = findChild(v, "_row" + (want.length - 1))
        compare(last.text, "]")
        const y = last.mapToItem(top, 0, 0).y
        verify(y >= 0 && y + 22 <= top.height + 0.5, "the last row is in the host's sight: " + y)
        for (const i of [0, 3100, 4000, want.length - 2])
            compare(model(v).get(i), want[i], "row " + i)
    }

    function test_rowsOfNestedValue() {
        const v = make({ a: 1, b: [true, null] })
        const r = rows(v)
        compare(r.map(x => x.depth), [0, 1, 1, 2, 2, 1, 0])
        compare(r.map(x => x.valueStr), ["{", "1", "[", "true", "null", "]", "}"])
        compare(r.map(x => x.path), ["root", "root/a", "root/b", "root/b/0", "root/b/1", "root/b__close", "root__close"])
        compare(v.implicitHeight, 7 * 22 + 2)
        compare(rowItem(v, 1).key, "\"a\": ")
        verify(rowItem(v, 3).key === "", "array elements show no key")
        verify(rowItem(v, 5).key === "", "closers show no key")
    }

    function test_collapse() {
        const v = make({ a: 1, b: [true, null] })
        toggle(v, 2)
        compare(model(v).count, 4)
        compare(rowItem(v, 2).key, "\"b\": ")
        compare(rowItem(v, 2).text, "[ \u2026] // 2 items")
        compare(findChild(rowItem(v, 2), "_triangleIcon").name, Icons.caretRight)
        compare(v.implicitHeight, 4 * 22 + 2)
        toggle(v, 0)
        compare(model(v).count, 1)
        compare(rowItem(v, 0).text, "{ \u2026} // 2 items")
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
        compare(rowItem(v, 0).text, data.text)
    }

    function test_collapseSurvivesSameShape() {
        const v = make({ a: { x: 1 }, b: 2 })
        toggle(v, 1)
        compare(model(v).count, 4)
        v.value = { a: { x: 9, y: 8 }, b: 3 }
        compare(model(v).count, 4, "root/a stays collapsed")
        compare(rowItem(v, 1).text, "{ \u2026} // 2 items")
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

    // Each kind of value in its theme colour, readable on the page in both
    // modes (4.5:1 on the surface and the background), the key likewise.
    function test_primitives_data() {
        const rows = []
        const kinds = [
            { tag: "string", value: "say \"hi\"\nnow", text: "\"say \\\"hi\\\"\\nnow\"", token: "successText" },
            { tag: "number", value: 2.5, text: "2.5", token: "warningText" },
            { tag: "NaN", value: NaN, text: "null", token: "warningText" },
            { tag: "boolean", value: false, text: "false", token: "infoText" },
            { tag: "null", value: null, text: "null", token: "textSecondary" },
            { tag: "undefined", value: undefined, text: "undefined", token: "textPrimary" },
            { tag: "function", value: function () {}, text: "undefined", token: "textPrimary" }
        ]
        for (const dark of [false, true])
            for (const k of kinds)
                rows.push(Object.assign({}, k, { tag: k.tag + (dark ? " dark" : " light"), dark: dark }))
        return rows
    }

    function test_primitives(data) {
        Theme.dark = data.dark
        try {
            const v = make({ k: data.value })
            const row = rowItem(v, 1)
            compare(row.text, data.text)
            const value = { text: row.text, color: row.valueColor }
            verify(Qt.colorEqual(value.color, Theme[data.token]), String(value.color))
            const key = { text: row.key, color: row.keyColor }
            verify(Qt.colorEqual(key.color, Theme.primaryText), String(key.color))
            for (const fill of [Theme.surface, Theme.background])
                for (const t of [value, key]) {
                    const r = Contrast.ratio(t.color, fill)
                    verify(r >= 4.5, t.text + " " + t.color + " on " + fill + ": " + r.toFixed(2))
                }
        } finally {
            Theme.dark = false
        }
    }

    function test_bracketColoursAndIndent() {
        const v = make({ a: [1] }, { indentSize: 24 })
        verify(Qt.colorEqual(rowItem(v, 0).valueColor, Theme.textSecondary))
        verify(Qt.colorEqual(rowItem(v, 4).valueColor, Theme.textPrimary))
        compare(indentOf(rowItem(v, 2)), 48)
        checkTriangle(rowItem(v, 1), rows(v)[1], 24)
        v.fontSize = 16
        compare(rowItem(v, 2).font.pixelSize, 16)
        compare(rowItem(v, 2).height, 22)
        compare(findChild(rowItem(v, 0), "_triangleIcon").name, Icons.caretDown)
    }

    // The columns of row i's band where something other than the page is
    // drawn, the lines of it, and the pixel furthest from the page in each
    // stretch of columns asked for. The viewer lies at the window's origin,
    // so a grab of it shows the rows where they lie.
    function ink(v, i, stretches) {
        const item = rowItem(v, i)
        waitForRendering(v)
        const img = grabImage(v)
        const o = item.mapToItem(v, 0, 0)
        const back = img.pixel(v.width - 2, o.y + 1)
        const cols = []
        const lines = []
        const far = stretches.map(() => ({ d: -1, c: back }))
        const distance = (a, b) => Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
        for (let y = 0; y < item.height; ++y) {
            let any = false
            for (let x = 0; x < v.width - 1; ++x) {
                const c = img.pixel(x, o.y + y)
                if (Qt.colorEqual(c, back))
                    continue
                cols[x] = true
                any = true
                for (let k = 0; k < stretches.length; ++k) {
                    const d = distance(c, back)
                    if (x >= stretches[k][0] && x < stretches[k][1] && d > far[k].d)
                        far[k] = { d: d, c: c }
                }
            }
            if (any)
                lines.push(y)
        }
        const xs = []
        for (let x = 0; x < cols.length; ++x)
            if (cols[x])
                xs.push(x)
        return { xs: xs, lines: lines, far: far.map(f => f.c) }
    }

    // A member row draws its key in the key's colour where the key lies and
    // its value after it in the value's colour, on one line, and nothing
    // past its texts; a line break in a key shows its first line only, and
    // a very long value runs to the view's end.
    function test_rowDrawn_data() {
        return [
            { tag: "key and number", value: { k: 12 }, row: 1 },
            { tag: "element without a key", value: ["abc"], row: 1 },
            { tag: "closer", value: [1], row: 2 },
            { tag: "key with line breaks", value: { "a\nb\nc": true }, row: 1 },
            { tag: "very long string", value: { k: "x".repeat(200000) }, row: 1, full: true }
        ]
    }

    function test_rowDrawn(data) {
        const v = make(data.value, { width: 600 })
        const item = rowItem(v, data.row)
        verify(!item.opener)
        const keyed = item.key !== ""
        const keyEnd = item.keyX + item.keyWidth + 1
        const got = ink(v, data.row, [[item.keyX, keyEnd], [item.valueX, v.width]])
        verify(got.xs.length > 0, "the row draws")
        verify(got.xs[0] >= item.keyX - 1, "nothing before the texts: " + got.xs[0])
        verify(got.xs[got.xs.length - 1] <= item.x + item.implicitWidth, "nothing past the texts")
        const near = (c, want, other) => {
            const d = (a, b) => Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
            return d(c, want) < d(c, other)
        }
        if (keyed) {
            verify(got.xs.some(x => x < keyEnd), "the key is drawn")
            verify(near(got.far[0], item.keyColor, item.valueColor), "the key in its colour: " + got.far[0])
        } else {
            compare(item.valueX, item.keyX)
        }
        verify(got.xs.some(x => x >= item.valueX + 2), "the value is drawn")
        verify(near(got.far[1], item.valueColor, item.keyColor), "the value in its colour: " + got.far[1])
        verify(got.lines[got.lines.length - 1] - got.lines[0] < 2 * v.fontSize, "one line: " + got.lines)
        if (data.full)
            verify(got.xs[got.xs.length - 1] > v.width - 20, "a long value runs to the end")
    }

    function test_defaultNull() {
        const v = createTemporaryObject(viewerComponent, testCase)
        compare(model(v).count, 1)
        compare(rowItem(v, 0).text, "null")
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

    // Folding a container far down keeps the rows in the host's sight where
    // they were and makes only those; the list lays its rows out anew for a
    // new number of rows and used to make every row above the place.
    function test_foldingFarDownKeepsThePlace() {
        const top = createTemporaryObject(hostedComponent, testCase)
        const v = top.viewer
        const objects = []
        for (let i = 0; i < 2000; ++i)
            objects.push({ n: i, tags: ["a", "b"] })
        v.value = objects
        // Object i opens at row 1 + 7 * i: "{", n, "[", a, b, "]", "}".
        top.contentY = (1 + 7 * 1500) * 22
        const opener = 1 + 7 * 1500
        tryVerify(() => findChild(v, "_row" + opener) !== null)
        v._toggle("root/1500")
        compare(model(v).count, 2000 * 7 + 2 - 6)
        compare(top.contentY, opener * 22, "the place is kept")
        const list = findChild(v, "_list")
        list.forceLayout()
        let made = 0
        // Counted whether shown or kept for reuse: a row made and put aside
        // was made all the same.
        const kids = list.contentItem.children
        for (let i = 0; i < kids.length; ++i)
            if (kids[i].objectName.indexOf("_row") === 0)
                ++made
        verify(made < 100, "rows made: " + made)
        const row = findChild(v, "_row" + opener)
        verify(row !== null)
        compare(row.text, "{ \u2026} // 2 items")
        compare(findChild(v, "_row" + (opener + 1)).text, "{")
        compare(findChild(v, "_row" + (opener + 2)).key, "\"n\": ")
        compare(findChild(v, "_row" + (opener + 2)).text, "1501")
        const y = row.mapToItem(top, 0, 0).y
        verify(Math.abs(y) < 0.5, "the folded row is at the top of the host's view: " + y)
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
        compare(findChild(v, "_row" + last).text, "]")
        verify(made() < 60, "rows made after the scroll: " + made())
        // Fold the first object: nine rows become one; the rest move up.
        top.contentY = 0
        tryVerify(() => findChild(v, "_row1") !== null)
        // Rows reused from the end show their new rows' triangles.
        for (let i = 0; i < 12; ++i)
            checkTriangle(rowItem(v, i), model(v).get(i), v.indentSize)
        toggle(v, 1)
        compare(model(v).count, 1999 * 9 + 1 + 2)
        compare(rows(v)[2].path, "root/1")
    }
}
