import QtQuick
import QtTest
import Kavrin
import GridFixtures

// The grid over the application's own result model, filled from a query over
// a real SQLite file: header sorts go to the model, and a new result (a reset
// of the same model object) leaves neither a sort arrow nor a selection behind.
Item {
    id: scene
    width: 1000
    height: 700

    Component { id: gridComp; ModelTable { width: 600; height: 400 } }

    TestCase {
        id: tc
        name: "ModelTableResult"
        when: windowShown

        property string dbPath: ""

        function initTestCase() {
            dbPath = Fixtures.createHostileDatabase();
            verify(dbPath !== "");
        }

        function view(g) { return findChild(g, "_tv"); }
        function cellAt(g, r, c) { return view(g).itemAtCell(Qt.point(c, r)); }
        function headCell(g, c) { return findChild(g, "_header").itemAtCell(Qt.point(c, 0)); }
        // The colour drawn under a row: the band of the grid's row fills that
        // shows it.
        function rowFill(g, r) {
            const kids = findChild(g, "_rowFills").children;
            for (let i = 0; i < kids.length; ++i) {
                if (kids[i].visible && kids[i].row === r && kids[i].objectName !== "_wash")
                    return kids[i].color;
            }
            fail("no fill under row " + r);
        }
        function indicator(g, c) {
            const a = findChild(headCell(g, c), "_sortArrow");
            return a.visible ? a.text : "";
        }
        function clickTitle(g, c) {
            const h = headCell(g, c);
            mouseClick(h, 30, h.height / 2);
            waitForItemPolished(view(g));
        }
        function clickCell(g, r, c) {
            const cell = cellAt(g, r, c);
            mouseClick(cell, 30, cell.height / 2);
        }
        function tint() {
            return Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12);
        }

        function test_sortAndNewResult() {
            const model = Fixtures.newResultModel();
            verify(Fixtures.showQuery(model, dbPath, "SELECT id, val FROM hostile ORDER BY id"));
            const g = createTemporaryObject(gridComp, scene, { model: model });
            tryVerify(() => cellAt(g, 0, 0) !== null, 5000);
            compare(findChild(headCell(g, 0), "_title").text, "id");
            compare(cellAt(g, 0, 0).display, "1");

            // Header clicks sort the model itself: ascending, then descending.
            clickTitle(g, 0);
            compare(model.sortColumn, 0);
            compare(model.sortOrder, Qt.AscendingOrder);
            compare(indicator(g, 0), "↑");
            clickTitle(g, 0);
            compare(model.sortOrder, Qt.DescendingOrder);
            compare(indicator(g, 0), "↓");
            compare(cellAt(g, 0, 0).display, "8");
            // NULL keeps its marker in sorted order; its display text is empty.
            clickTitle(g, 1);
            compare(indicator(g, 0), "");
            compare(indicator(g, 1), "↑");
            compare(cellAt(g, 0, 1).isNull, true);
            compare(cellAt(g, 0, 1).display, "");

            // A selection, then a new result in the same model object.
            moveAwayAndSelect(g, 2);
            const spy = selectedRowSpy.createObject(tc, { target: g });
            verify(Fixtures.showQuery(model, dbPath, "SELECT val, id FROM hostile ORDER BY id DESC"));
            waitForItemPolished(view(g));
            compare(model.sortColumn, -1);
            compare(indicator(g, 0), "");
            compare(indicator(g, 1), "");
            compare(g.selectedRow, -1);
            compare(spy.count, 1);
            spy.destroy();
            for (let r = 0; r < 8; ++r) {
                const cell = cellAt(g, r, 0);
                verify(!cell.selected && !Qt.colorEqual(rowFill(g, r), tint()), "row " + r + " untinted");
            }
            compare(findChild(headCell(g, 0), "_title").text, "val");
            compare(cellAt(g, 0, 1).display, "8");

            // The next click starts at ascending, on the model as on the arrow.
            clickTitle(g, 1);
            compare(model.sortColumn, 1);
            compare(model.sortOrder, Qt.AscendingOrder);
            compare(indicator(g, 1), "↑");
            compare(cellAt(g, 0, 1).display, "1");
            // Third step of the cycle on this column: back to the result's order.
            clickTitle(g, 1);
            clickTitle(g, 1);
            compare(model.sortColumn, -1);
            compare(indicator(g, 1), "");
            compare(cellAt(g, 0, 1).display, "8");
        }

        function moveAwayAndSelect(g, row) {
            clickCell(g, row, 0);
            mouseMove(scene, scene.width - 5, scene.height - 5);
            compare(g.selectedRow, row);
            tryVerify(() => Qt.colorEqual(rowFill(g, row), tint()), 5000);
        }

        property Component selectedRowSpy: Component {
            SignalSpy { signalName: "selectedRowChanged" }
        }
    }
}
