import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "MasonryGrid"
    width: 700
    height: 600
    visible: true
    when: windowShown

    ListModel { id: tiles }
    ListModel { id: otherTiles }

    readonly property var sevenHeights: [100, 50, 80, 60, 70, 40, 30]

    Component {
        id: tileComponent
        Rectangle {
            required property int h
            required property string name
            objectName: name
            width: parent ? parent.width : 0
            height: h
            color: "steelblue"
        }
    }

    Component {
        id: gridComponent
        MasonryGrid {
            width: 400
            model: tiles
            delegate: tileComponent
        }
    }

    Component {
        id: emptyGridComponent
        MasonryGrid {
            width: 400
        }
    }

    function reset(heights) {
        tiles.clear()
        for (let i = 0; i < heights.length; ++i)
            tiles.append({ h: heights[i], name: "t" + i })
    }

    function make(props) {
        reset(sevenHeights)
        const grid = createTemporaryObject(gridComponent, testCase, props || {})
        verify(grid !== null)
        return grid
    }

    function column(grid, i) { return grid._colItems[i] }

    function tile(grid, name) { return findChild(grid, name) }

    // The names of a column's items, top to bottom.
    function stack(grid, i) {
        const c = column(grid, i)
        c.forceLayout()
        const kids = []
        for (let k = 0; k < c.children.length; ++k)
            kids.push(c.children[k])
        kids.sort((a, b) => a.y - b.y)
        return kids.map(k => k.objectName)
    }

    function near(a, b) { return Math.abs(a - b) < 0.01 }

    function test_columnGeometry_data() {
        return [
            { tag: "400, 3, 12", width: 400, columns: 3, spacing: 12, colW: 125.333, xs: [0, 137.333, 274.667] },
            { tag: "400, 3, 4", width: 400, columns: 3, spacing: 4, colW: 130.667, xs: [0, 134.667, 269.333] },
            { tag: "600, 4, 20", width: 600, columns: 4, spacing: 20, colW: 135, xs: [0, 155, 310, 465] },
            { tag: "one column", width: 400, columns: 1, spacing: 12, colW: 400, xs: [0] }
        ]
    }

    function test_columnGeometry(data) {
        const grid = make({ width: data.width, columns: data.columns, spacing: data.spacing })
        verify(Math.abs(grid._colW - data.colW) < 0.001, "column width " + grid._colW)
        compare(grid._colItems.length, data.xs.length)
        for (let i = 0; i < data.xs.length; ++i) {
            const c = column(grid, i)
            verify(Math.abs(c.x - data.xs[i]) < 0.001, "column " + i + " at " + c.x)
            verify(Math.abs(c.width - data.colW) < 0.001)
            compare(c.spacing, data.spacing)
        }
        if (data.columns === 1)
            compare(stack(grid, 0), ["t0", "t1", "t2", "t3", "t4", "t5", "t6"])
    }

    // The model given at creation: every item placed, whichever repeater
    // made its items first.
    function test_workedExample() {
        const grid = make()
        tryCompare(grid, "implicitHeight", 214)
        compare(stack(grid, 0), ["t0", "t3", "t6"])
        compare(stack(grid, 1), ["t1", "t4"])
        compare(stack(grid, 2), ["t2", "t5"])
        compare(column(grid, 0).height, 214)
        compare(column(grid, 1).height, 132)
        compare(column(grid, 2).height, 132)
        column(grid, 0).forceLayout()
        column(grid, 2).forceLayout()
        compare(tile(grid, "t3").y, 112)
        verify(near(tile(grid, "t4").width, 125.333), "an item may fill its column")
        const origin = tile(grid, "t5").mapToItem(grid, 0, 0)
        verify(near(origin.x, 274.667) && origin.y === 92, "at " + origin.x + "," + origin.y)
    }

    function test_modelChanges() {
        const grid = make()
        tryCompare(grid, "implicitHeight", 214)
        tiles.append({ h: 20, name: "t7" })
        compare(stack(grid, 1), ["t1", "t4", "t7"], "7 mod 3 is column 1")
        tryCompare(column(grid, 1), "height", 164)
        compare(grid.implicitHeight, 214)
        tiles.remove(7)
        tiles.remove(3)
        compare(stack(grid, 0), ["t0", "t6"], "item 3 leaves at once")
        tryCompare(column(grid, 0), "height", 142)
        tryCompare(grid, "implicitHeight", 142)
        compare(tile(grid, "t6").y, 112)
        compare(stack(grid, 1), ["t1", "t4"], "nothing changes column")
        compare(stack(grid, 2), ["t2", "t5"])
        tiles.insert(0, { h: 10, name: "first" })
        compare(stack(grid, 0), ["t0", "t6", "first"], "an insert goes to the bottom of its column")
        compare(stack(grid, 1), ["t1", "t4"])
        tryCompare(grid, "implicitHeight", 142 + 12 + 10)
    }

    function test_resizedItem() {
        const grid = make()
        tryCompare(grid, "implicitHeight", 214)
        tiles.setProperty(1, "h", 250)
        tryCompare(column(grid, 1), "height", 332)
        tryCompare(grid, "implicitHeight", 332)
    }

    function test_columnsChangeDealsAgain() {
        const grid = make()
        tryCompare(grid, "implicitHeight", 214)
        grid.columns = 2
        compare(grid._colItems.length, 2)
        compare(stack(grid, 0), ["t0", "t2", "t4", "t6"])
        compare(stack(grid, 1), ["t1", "t3", "t5"])
        tryCompare(column(grid, 0), "height", 316)
        tryCompare(column(grid, 1), "height", 174)
        tryCompare(grid, "implicitHeight", 316)
        grid.columns = 4
        compare(stack(grid, 3), ["t3"])
        compare(stack(grid, 0), ["t0", "t4"])
    }

    function test_newModelDealsFromColumnZero() {
        const grid = make()
        tryCompare(grid, "implicitHeight", 214)
        tiles.remove(0)
        compare(stack(grid, 1), ["t1", "t4"])
        otherTiles.clear()
        for (const t of [{ h: 5, name: "a" }, { h: 6, name: "b" }, { h: 7, name: "c" }, { h: 8, name: "d" }])
            otherTiles.append(t)
        grid.model = otherTiles
        compare(stack(grid, 0), ["a", "d"])
        compare(stack(grid, 1), ["b"])
        compare(stack(grid, 2), ["c"])
        tryCompare(grid, "implicitHeight", 25)
    }

    function test_noColumns_data() {
        return [
            { tag: "0", columns: 0 },
            { tag: "-2", columns: -2 }
        ]
    }

    function test_noColumns(data) {
        const grid = make({ columns: data.columns })
        compare(grid._colItems.length, 0)
        compare(grid.implicitHeight, 0)
        verify(isFinite(grid._colW))
        compare(tile(grid, "t0").parent, grid, "items stay in the grid")
        grid.columns = 3
        tryCompare(grid, "implicitHeight", 214)
        grid.columns = 0
        compare(grid.implicitHeight, 0)
        compare(tile(grid, "t3").parent, grid)
    }

    function test_emptyGrid() {
        const grid = createTemporaryObject(emptyGridComponent, testCase)
        compare(grid.implicitHeight, 0)
        compare(grid.implicitWidth, 400)
        compare(grid._colItems.length, 3)
    }
}
