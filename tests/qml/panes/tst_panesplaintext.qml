import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe

// Column names, keys, values and snapshot names that hold markup stay text
// in every pane: each item showing them draws plain text, and a loopback
// listener named in the markup is never contacted.
PanesCase {
    id: tc
    name: "PanesPlainText"

    property string needle: ""

    function initTestCase() {
        // Unquoted, so that it passes through an SQL identifier unchanged;
        // rich text would still load it.
        needle = "<img src=http://127.0.0.1:" + StoreProbe.listen() + "/x>"
    }

    // Every visible text item whose text holds the needle, with its text
    // format (holders of a `text` property that draw nothing themselves are
    // passed over; the text items inside them count).
    function showing(item, out) {
        out = out || []
        if (item.visible && typeof item.text === "string" && item.textFormat !== undefined
                && item.text.indexOf(needle) >= 0)
            out.push(item.textFormat === Text.PlainText ? "plain" : "markup")
        for (let i = 0; i < item.children.length; ++i)
            showing(item.children[i], out)
        return out
    }
    function allPlain(item, what) {
        waitForRendering(item)
        const found = showing(item)
        verify(found.length > 0, what + " shows the text")
        compare(found.filter(f => f !== "plain"), [], what)
    }

    function test_panes() {
        const c = openLite()
        const ws = screen([c])
        const q = "'" + needle.split("'").join("''") + "'"
        const col = "\"" + needle.split("\"").join("\"\"") + "\""
        const sql = "SELECT " + q + " AS " + col + ", 5 AS n UNION ALL SELECT " + q + " || 'b', 7"
        run(ws, c, sql)

        const chart = pane(ws, 2, "chartView")
        allPlain(chart, "chart")
        const profile = pane(ws, 3, "profilePanel")
        allPlain(profile, "profile")
        const pivot = pane(ws, 5, "pivotView")
        allPlain(pivot, "pivot")

        const checks = pane(ws, 6, "expectationsView")
        ws.workspaceTabs.setField(ws._currentTabId, "expectations",
                                               [{ column: needle, check: "unique", arg: "" },
                                                { column: needle, check: "max_length", arg: "3" }])
        allPlain(checks, "checks")

        const diff = pane(ws, 7, "diffView")
        mouseClick(find(diff, "diffBaseline"))
        diff._diffOnly = false
        allPlain(diff, "diff")
        const id = ResultSnapshotManager.capture(needle, c, sql, diff.model.snapshot())
        verify(id > 0)
        const menu = find(diff, "_loadMenu")
        mouseClick(find(diff, "diffLoad"))
        tryVerify(() => menu._popup.opened)
        allPlain(menu._popup.contentItem, "load menu")
        keyClick(Qt.Key_Escape)
        verify(ResultSnapshotManager.remove(id))

        compare(StoreProbe.connectionsSeen(), 0)
    }
}
