import QtQuick
import QtTest
import Vorla

// The workspace's tab model on its own, with a stand-in editor: one record
// per tab, each change a replacement that notifies once, the per-field views
// the screen's names read, and the editor written and read on a tab switch.
TestCase {
    id: tc
    name: "WorkspaceTabs"

    // What the model needs of the query editor, recorded.
    Component {
        id: editorComp
        Item {
            property string sql: ""
            property int cursorPosition: 0
            property var decorations: []
            function setSql(text) { sql = text }
            function setCursorPosition(pos) { cursorPosition = pos }
            function setDecorations(list) { decorations = list }
        }
    }
    Component {
        id: tabsComp
        WorkspaceTabs {}
    }

    function make(saved) {
        const editor = createTemporaryObject(editorComp, tc)
        const tabs = createTemporaryObject(tabsComp, tc, { editor: editor })
        tabs.apply(saved || [], "fallback")
        return tabs
    }

    function test_fields_data() {
        return [
            { tag: "set then read", fields: { explainSql: "SELECT 2" }, name: "explainSql", value: "SELECT 2" },
            { tag: "undefined clears", fields: { explainSql: "SELECT 2" }, clear: "explainSql", name: "explainSql",
              value: undefined },
            { tag: "an outcome field", fields: { table: "items" }, name: "table", value: "items", outcome: true },
            { tag: "an outcome field cleared", fields: { table: "items" }, clear: "table", name: "table",
              value: undefined, outcome: true },
            { tag: "state kept whole", fields: { state: { rowCount: 3, error: "" } }, name: "state",
              value: { rowCount: 3, error: "" }, outcome: true }
        ]
    }
    function test_fields(data) {
        const tabs = make([{ title: "A", sql: "SELECT 1" }])
        const id = tabs.currentTabId
        const records = createTemporaryObject(spyComp, tc, { target: tabs, signalName: "recordsChanged" })
        const outcomes = createTemporaryObject(spyComp, tc, { target: tabs.outcomes, signalName: "changed" })
        tabs.setFields(id, data.fields)
        if (data.clear)
            tabs.setField(id, data.clear, undefined)
        // A record changes by replacement, once per change; what a run
        // leaves is written in place and replaces no record.
        const changes = data.clear ? 2 : 1
        compare(records.count, data.outcome ? 0 : changes)
        compare(outcomes.count, data.outcome ? changes : 0)
        compare(tabs.field(id, data.name), data.value)
        // The per-field view holds the same value under the tab's id.
        const view = tabs.view(data.name)
        compare(view[id], data.value)
        compare(id in view, data.value !== undefined)
        // The text stored on load is left as it was.
        compare(tabs.field(id, "sql"), "SELECT 1")
    }
    Component { id: spyComp; SignalSpy {} }

    function test_setStateField_keeps_the_other_keys() {
        const tabs = make()
        const id = tabs.currentTabId
        tabs.setField(id, "state", { success: true, rowCount: 4, error: "" })
        tabs.setStateField(id, "error", "boom")
        compare(tabs.stateMap[id], { success: true, rowCount: 4, error: "boom" })
    }

    function test_setView_replaces_one_field_of_every_tab() {
        const tabs = make([{ title: "A" }, { title: "B" }])
        const a = tabs.list[0].id
        const b = tabs.list[1].id
        tabs.setField(a, "table", "t1")
        tabs.setField(b, "table", "t2")
        tabs.setField(b, "explainSql", "SELECT 2")
        const map = {}
        map[a] = "u1"
        tabs.setView("table", map)
        compare(tabs.tableMap[a], "u1")
        compare(tabs.tableMap[b], undefined)
        compare(tabs.explainSqlMap[b], "SELECT 2")
    }

    // The active tab's text and caret live in the editor; leaving a tab
    // stores them, showing one writes them back with its gutter marks.
    function test_switch_stores_and_restores_the_editor() {
        const tabs = make([{ title: "A", sql: "SELECT 1", cursorPosition: 3, isActive: true }, { title: "B", sql: "SELECT 2" }])
        const editor = tabs.editor
        compare(tabs.activeIndex, 0)
        compare(editor.sql, "SELECT 1")
        editor.sql = "SELECT 11"
        editor.cursorPosition = 5
        const b = tabs.list[1].id
        tabs.setDecorations(b, [{ line: 1 }])
        compare(editor.decorations, [], "marks of an inactive tab stay off the editor")
        verify(tabs.switchTo(1))
        compare(editor.sql, "SELECT 2")
        compare(editor.decorations, [{ line: 1 }])
        compare(tabs.sqlOf(tabs.list[0].id), "SELECT 11")
        compare(tabs.cursorMap[tabs.list[0].id], 5)
        verify(!tabs.switchTo(1), "the shown tab is not switched to again")
        verify(!tabs.switchTo(5))
    }

    // A closed tab's record goes with it; its id is never given out again,
    // not even after every tab of the workspace is closed and others load.
    function test_close_and_ids() {
        const tabs = make([{ title: "A" }, { title: "B" }])
        const b = tabs.list[1].id
        tabs.setField(b, "table", "t")
        verify(tabs.close(1))
        compare(tabs.has(b), false)
        compare(tabs.field(b, "table"), undefined)
        verify(!tabs.close(0), "the last tab stays")
        tabs.newTab("conn")
        const made = tabs.list[1].id
        verify(made !== b)
        compare(tabs.list[1].connectionName, "conn")
        compare(tabs.activeIndex, 1)
        tabs.closeAll()
        compare(tabs.records, ({}))
        tabs.apply([], "fallback")
        verify(tabs.currentTabId > made)
        compare(tabs.activeConnection, "fallback")
    }

    // What the store keeps round-trips through apply and collect.
    function test_collect_round_trip() {
        const saved = [
            { connectionName: "a", sql: "SELECT 1", cursorPosition: 2, title: "One", isActive: false, filePath: "" },
            { connectionName: "b", sql: "SELECT 2", cursorPosition: 0, title: "Two", isActive: true,
              filePath: "file:///tmp/two.sql" }
        ]
        const tabs = make(saved)
        compare(tabs.fileMap[tabs.list[1].id], { path: "file:///tmp/two.sql", savedSql: "SELECT 2" })
        compare(tabs.collect(), saved)
    }

    function test_rename_and_label() {
        const tabs = make([{ title: "A", connectionName: "old" }, { title: "B", connectionName: "other" }])
        verify(tabs.renameConnection("old", "new"))
        compare(tabs.list.map(t => t.connectionName), ["new", "other"])
        verify(!tabs.renameConnection("gone", "x"))
        tabs.name(tabs.list[0].id, "B")
        compare(tabs.list[0].label, "A", "a label another tab has is refused")
        tabs.name(tabs.list[0].id, "x".repeat(40))
        compare(tabs.list[0].label, "x".repeat(32))
    }
}
