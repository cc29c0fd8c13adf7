import QtQuick
import QtTest
import Kavrin
import GridFixtures

// Values read from a real SQLite file reach the grid as plain text on one
// line. This file's engine has no network-access restriction of its own, so
// only the grid stands between an <img> in a value and a fetch; a loopback
// listener counts the connections.
Item {
    id: scene
    width: 1000
    height: 700

    Component { id: plainComp; PlainModel {} }
    Component { id: gridComp; ModelTable { width: 900; height: 500 } }
    // The same markup in a Text left at its default format, to show that a
    // fetch would be seen.
    Component { id: controlComp; Text { textFormat: Text.AutoText } }

    TestCase {
        id: tc
        name: "ModelTableText"
        when: windowShown

        property string dbPath: ""

        function initTestCase() {
            Fixtures.useUnrestrictedNetwork();
            dbPath = Fixtures.createHostileDatabase();
            verify(dbPath !== "", "fixture database");
        }

        function view(g) { return findChild(g, "_tv"); }
        function cellAt(g, r, c) { return view(g).itemAtCell(Qt.point(c, r)); }
        // The cell is its text, the value or the NULL marker.
        function valueText(g, r, c) { return cellAt(g, r, c); }

        function test_plainSingleLine() {
            const model = createTemporaryObject(plainComp, scene);
            // Single quotes: Qt's SQLite driver strips double quotes from names.
            const img = "<img src='http://127.0.0.1:" + Fixtures.listenerPort + "/h'>";
            verify(model.loadQuery(dbPath, "SELECT id, val AS \"" + img + "\" FROM hostile ORDER BY id"),
                   model.lastError);
            const expected = Fixtures.hostileValues();
            compare(model.rows, expected.length);
            const g = createTemporaryObject(gridComp, scene, { model: model });
            tryVerify(() => cellAt(g, 0, 0) !== null, 5000, "first cell loaded");
            waitForItemPolished(view(g));
            const title = findChild(findChild(g, "_header").itemAtCell(Qt.point(1, 0)), "_title");
            compare(title.text, img);
            compare(title.textFormat, Text.PlainText);
            compare(title.lineCount, 1);
            for (let r = 0; r < expected.length; ++r) {
                const t = valueText(g, r, 1);
                const isNull = expected[r] === null || expected[r] === undefined;
                compare(t.text, isNull ? "NULL" : expected[r], "row " + r);
                compare(cellAt(g, r, 1).isNull, isNull, "row " + r);
                compare(t.textFormat, Text.PlainText, "row " + r);
                compare(t.lineCount, 1, "row " + r);
                verify(t.height <= g.rowHeight, "row " + r + " stays in its row");
            }
            // The 2,000 characters are elided, not wrapped.
            verify(valueText(g, 4, 1).truncated);
            // The text NULL is a value, not a NULL.
            compare(valueText(g, 2, 1).font.italic, false);
            compare(valueText(g, 0, 1).font.italic, true);
            // Time for any image load to start and connect.
            wait(500);
            compare(Fixtures.connections, 0, "no fetch from the grid");

            const control = createTemporaryObject(controlComp, scene, { text: expected[6] });
            verify(control);
            tryVerify(() => Fixtures.connections > 0, 5000, "the markup fetches when rendered as such");
        }

        function test_clickCarriesDisplayText() {
            const model = createTemporaryObject(plainComp, scene);
            verify(model.loadQuery(dbPath, "SELECT val FROM hostile ORDER BY id"), model.lastError);
            const g = createTemporaryObject(gridComp, scene, { model: model });
            tryVerify(() => cellAt(g, 0, 0) !== null, 5000, "first cell loaded");
            waitForItemPolished(view(g));
            const values = [];
            g.cellClicked.connect((r, c, v) => values.push(v));
            for (const r of [0, 1, 2, 5]) {
                const cell = cellAt(g, r, 0);
                mouseClick(cell, 30, cell.height / 2);
            }
            const expected = Fixtures.hostileValues();
            compare(values, ["", "", "NULL", expected[5]]);
        }
    }
}
