import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "DashboardGrid"
    width: 700
    height: 700
    visible: true
    when: windowShown

    Component {
        id: gridComponent
        DashboardGrid {
            width: 480
            Rectangle { objectName: "c0"; color: "red" }
            Rectangle { objectName: "c1"; property int _dashColSpan: 2; color: "green"; height: 300 }
            Rectangle { objectName: "c2"; property int _dashColSpan: 2; color: "blue"; visible: false }
            Rectangle { objectName: "c3"; property int _dashColSpan: 1; color: "orange" }
            Rectangle { objectName: "c4"; property int _dashColSpan: 3; color: "grey" }
        }
    }

    Component {
        id: emptyComponent
        DashboardGrid {}
    }

    Component {
        id: cardComponent
        Rectangle {
            property int _dashColSpan: 1
            color: "pink"
        }
    }

    function make(props) {
        const grid = createTemporaryObject(gridComponent, testCase, props || {})
        verify(grid !== null)
        return grid
    }

    function card(grid, i) { return findChild(grid, "c" + i) }

    function geometry(grid) {
        const out = []
        for (let i = 0; i < 5; ++i) {
            const c = card(grid, i)
            out.push([c.x, c.y, c.width, c.height])
        }
        return out
    }

    function test_workedExample() {
        const grid = make()
        compare(grid._colW, 152)
        compare(geometry(grid), [[0, 0, 152, 160], [164, 0, 316, 160], [0, 172, 316, 160],
                                 [328, 172, 152, 160], [0, 344, 480, 160]])
        compare(grid.implicitHeight, 504)
        compare(grid.implicitWidth, 480)
        compare(grid.children.length, 5, "the declared cards are the grid's children")
        verify(grid.children[0] === card(grid, 0))
    }

    function test_relayoutOnChanges_data() {
        return [
            { tag: "columns 2", prop: "columns", value: 2,
              expected: [[0, 0, 234, 160], [0, 172, 480, 160], [0, 344, 480, 160], [0, 516, 234, 160], [0, 688, 480, 160]], h: 848 },
            { tag: "gap 0", prop: "gap", value: 0,
              expected: [[0, 0, 160, 160], [160, 0, 320, 160], [0, 160, 320, 160], [320, 160, 160, 160], [0, 320, 480, 160]], h: 480 },
            { tag: "cellHeight 100", prop: "cellHeight", value: 100,
              expected: [[0, 0, 152, 100], [164, 0, 316, 100], [0, 112, 316, 100], [328, 112, 152, 100], [0, 224, 480, 100]], h: 324 },
            { tag: "width 600", prop: "width", value: 600,
              expected: [[0, 0, 192, 160], [204, 0, 396, 160], [0, 172, 396, 160], [408, 172, 192, 160], [0, 344, 600, 160]], h: 504 }
        ]
    }

    function test_relayoutOnChanges(data) {
        const grid = make()
        grid[data.prop] = data.value
        compare(geometry(grid), data.expected)
        compare(grid.implicitHeight, data.h)
    }

    function test_childListChanges() {
        const grid = make()
        const extra = cardComponent.createObject(findChild(grid, "_inner"))
        verify(extra.parent !== null)
        // After the 3-span card the row is full: a new row at 516.
        compare([extra.x, extra.y, extra.width, extra.height], [0, 516, 152, 160])
        compare(grid.implicitHeight, 676)
        extra.destroy()
        tryCompare(grid, "implicitHeight", 504)
        card(grid, 0).parent = null
        compare(card(grid, 1).x, 0, "the rest moves up")
        compare(card(grid, 1).y, 0)
    }

    function test_spanChangeWaits() {
        const grid = make()
        card(grid, 3)._dashColSpan = 3
        compare(card(grid, 3).width, 152, "nothing moves until the next relayout")
        grid.gap = 12.5
        grid.gap = 12
        compare([card(grid, 3).x, card(grid, 3).y, card(grid, 3).width], [0, 344, 480])
        compare(card(grid, 4).y, 516)
    }

    function test_noBackFill() {
        const grid = make()
        // Row 1 has one free cell after the 2-span card: the next 2-span
        // card wraps, the 1-span one after it does not go back.
        card(grid, 3)._dashColSpan = 2
        card(grid, 4)._dashColSpan = 1
        grid.columns = 3
        grid.width = 481
        grid.width = 480
        compare(geometry(grid).map(g => [g[0], g[1]]), [[0, 0], [164, 0], [0, 172], [0, 344], [328, 344]])
    }

    function test_widthZero() {
        const grid = make({ width: 0 })
        compare(grid._colW, -8)
        compare(card(grid, 0).width, -8)
        grid.width = 480
        compare(card(grid, 0).width, 152)
    }

    function test_emptyGrid() {
        const grid = createTemporaryObject(emptyComponent, testCase)
        compare(grid.implicitHeight, 0)
        compare(grid.children.length, 0)
    }

    // Below one column, or a span below one, the geometry stays finite.
    function test_finiteGeometry_data() {
        return [
            { tag: "columns 0", columns: 0, span: 1 },
            { tag: "columns -3", columns: -3, span: 1 },
            { tag: "span 0", columns: 3, span: 0 },
            { tag: "span -4", columns: 3, span: -4 },
            { tag: "span NaN", columns: 3, span: NaN }
        ]
    }

    function test_finiteGeometry(data) {
        const grid = make()
        card(grid, 1)._dashColSpan = data.span
        grid.columns = data.columns
        grid.width = 481
        grid.width = 480
        for (const g of geometry(grid))
            for (const v of g)
                verify(isFinite(v), "geometry " + g)
        verify(isFinite(grid.implicitHeight))
        if (data.columns < 1)
            compare(card(grid, 1).width, 480, "one column across")
        else
            compare(card(grid, 1).width, 152, "a span below one covers one column")
    }
}
