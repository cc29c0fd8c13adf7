import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "GridStack"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: gridComponent
        Rectangle {
            property alias grid: grid
            width: 600
            height: 500
            color: "white"
            GridStack {
                id: grid
                width: 400
            }
        }
    }

    function make(items, props) {
        const host = createTemporaryObject(gridComponent, testCase)
        verify(host !== null)
        for (const key in props || {})
            host.grid[key] = props[key]
        if (items !== undefined)
            host.grid.gridItems = items
        return host
    }

    function tile(grid, i) { return findChild(grid, "_tile" + i) }

    function box(t) { return [t.x, t.y, t.width, t.height] }

    function test_workedExample() {
        const grid = make([{ x: 0, y: 0, w: 2, h: 1 }, { x: 2, y: 0, w: 2, h: 1 }, { x: 0, y: 1, w: 4, h: 2 }]).grid
        compare(tile(grid, 0).cellW, 94)
        compare(box(tile(grid, 0)), [0, 0, 196, 100])
        compare(box(tile(grid, 1)), [204, 0, 196, 100])
        compare(box(tile(grid, 2)), [0, 108, 400, 208])
        compare(grid.rows, 3)
        compare(grid.implicitHeight, 316)
        compare(tile(grid, 0).radius, Theme.radiusMd)
        grid.width = 800
        compare(box(tile(grid, 1)), [404, 0, 396, 100], "everything bound")
        grid.gap = 0
        grid.rowHeight = 50
        compare(box(tile(grid, 2)), [0, 50, 800, 100])
        compare(grid.implicitHeight, 150)
    }

    function test_defaults_data() {
        return [
            { tag: "empty", items: [], rows: 1, h: 100, tiles: [] },
            { tag: "no keys", items: [{}], rows: 1, h: 100, tiles: [[0, 0, 94, 100]] },
            { tag: "w and h 0", items: [{ x: 1, y: 1, w: 0, h: 0 }], rows: 2, h: 208, tiles: [[102, 108, 94, 100]] },
            { tag: "past the right edge", items: [{ x: 3, w: 2 }], rows: 1, h: 100, tiles: [[306, 0, 196, 100]] },
            { tag: "false and null keys", items: [{ x: false, y: null, w: "", h: undefined }], rows: 1, h: 100, tiles: [[0, 0, 94, 100]] },
            { tag: "not a map", items: ["tile", 5, null], rows: 1, h: 100, tiles: [[0, 0, 94, 100], [0, 0, 94, 100], [0, 0, 94, 100]] }
        ]
    }

    function test_defaults(data) {
        const grid = make(data.items).grid
        compare(grid.rows, data.rows)
        compare(grid.implicitHeight, data.h)
        for (let i = 0; i < data.tiles.length; ++i)
            compare(box(tile(grid, i)), data.tiles[i])
        compare(tile(grid, data.tiles.length), null)
    }

    function test_colours_data() {
        return [
            { tag: "none", color: undefined, fill: [Theme.surfaceVariant], border: [Theme.border], bar: Theme.primary },
            { tag: "a name", color: "red", fill: ["red", 0.1], border: ["red", 0.3], bar: "red" },
            { tag: "own alpha kept only on the bar", color: "#80ff0000", fill: ["red", 0.1], border: ["red", 0.3], bar: "#80ff0000" },
            { tag: "a colour value", color: Qt.rgba(0, 0, 1, 1), fill: ["blue", 0.1], border: ["blue", 0.3], bar: "blue" },
            { tag: "no such colour", color: "notacolour", fill: [Theme.surfaceVariant], border: [Theme.border], bar: Theme.primary },
            { tag: "a broken hex", color: "#12345", fill: [Theme.surfaceVariant], border: [Theme.border], bar: Theme.primary }
        ]
    }

    // A colour as it is, or a colour name and the alpha it is tinted at.
    function expected(pair) {
        if (pair.length === 1)
            return pair[0]
        const c = Qt.color(pair[0])
        return Qt.rgba(c.r, c.g, c.b, pair[1])
    }

    function test_colours(data) {
        const grid = make([{ label: "Load", color: data.color }]).grid
        const t = tile(grid, 0)
        verify(Qt.colorEqual(t.color, expected(data.fill)), "fill " + t.color)
        verify(Qt.colorEqual(t.border.color, expected(data.border)), "border " + t.border.color)
        compare(t.border.width, 1)
        const bar = findChild(t, "_bar")
        verify(Qt.colorEqual(bar.color, data.bar), "bar " + bar.color)
        compare(bar.height, 3)
        compare(bar.y, 0)
        // Between the rounded corners, inside the tile.
        compare(bar.x, t.radius)
        compare(bar.x + bar.width, t.width - t.radius)
    }

    function test_texts() {
        const longLabel = "A label far longer than the ninety-four pixels of one cell can hold"
        const grid = make([
            { label: longLabel, value: "first line of a value that wraps over several lines in one narrow tile" },
            { x: 1, label: "No value" },
            { x: 2, label: "Empty", value: "" },
            { x: 3, label: "Zero", value: 0 },
            { y: 1, label: "Number", value: 42 }
        ]).grid
        const label = findChild(tile(grid, 0), "_label")
        compare(label.width, 94 - 20)
        compare(label.elide, Text.ElideRight)
        verify(label.truncated)
        compare(label.font.pixelSize, Theme.textSm)
        compare(label.font.weight, Font.Medium)
        compare(label.mapToItem(tile(grid, 0), 0, 0).y, 10)
        compare(label.mapToItem(tile(grid, 0), 0, 0).x, 10)
        const value = findChild(tile(grid, 0), "_value")
        verify(value.visible)
        compare(value.wrapMode, Text.Wrap)
        verify(value.lineCount > 1, "wrapped")
        compare(value.y, label.height + 4)
        compare(value.font.pixelSize, Theme.textXs)
        verify(Qt.colorEqual(value.color, Theme.textSecondary))
        for (const i of [1, 2, 3])
            verify(!findChild(tile(grid, i), "_value").visible, "tile " + i + " has no value line")
        compare(findChild(tile(grid, 4), "_value").text, "42")
    }

    function test_laterTileOnTop() {
        const host = make([{ x: 1, color: "red" }, { x: 1, color: "blue" }])
        const grid = host.grid
        waitForRendering(host)
        const image = grabImage(host)
        const t = tile(grid, 0)
        verify(Qt.colorEqual(image.pixel(t.x + t.width / 2, 1), "blue"), "the later bar is on top: " + image.pixel(t.x + t.width / 2, 1))
        verify(!Qt.colorEqual(image.pixel(t.x + 1, 1), "blue"), "nothing of the bar in the rounded corner")
        compare(box(tile(grid, 1)), box(t))
    }

    function test_finiteGeometry_data() {
        return [
            { tag: "columns 0", columns: 0, width: 400 },
            { tag: "columns -2", columns: -2, width: 400 }
        ]
    }

    function test_finiteGeometry(data) {
        const grid = make([{ x: 1, w: 2 }, {}], { columns: data.columns }).grid
        for (const i of [0, 1])
            for (const v of box(tile(grid, i)))
                verify(isFinite(v), "tile " + i + ": " + box(tile(grid, i)))
        compare(tile(grid, 1).width, 400, "one column across")
        verify(isFinite(grid.implicitHeight))
    }

    function test_reassignment() {
        const grid = make([{ label: "a" }]).grid
        const list = grid.gridItems
        list.push({ x: 1, label: "b" })
        compare(tile(grid, 1), null, "a change inside the same list is not seen")
        grid.gridItems = [{ label: "a" }, { x: 1, label: "b" }]
        verify(tile(grid, 1) !== null)
    }
}
