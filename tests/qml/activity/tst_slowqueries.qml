import QtQuick
import QtTest
import Kavrin
import Vorla

// The slow-query ranking over the real HistoryManager (temporary vorla.db)
// with seeded runs; the clock the ages are read against is injected.
TestCase {
    id: tc
    name: "SlowQueries"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    Component {
        id: viewComp
        SlowQueriesView { width: tc.width; height: tc.height }
    }
    SignalSpy { id: opened; signalName: "openSqlInEditor" }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = find(item.children[i], name)
            if (f)
                return f
        }
        return null
    }
    function make() {
        HistoryManager.clear()
        const view = createTemporaryObject(viewComp, tc)
        verify(view)
        opened.target = view
        opened.clear()
        return view
    }
    function rowsOf(view) {
        // The layout places the list when it is polished, before a frame.
        waitForRendering(view)
        const list = find(view, "_groupList")
        const out = []
        for (let i = 0; i < view._rows.length; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            const row = find(list, "slowRow" + i)
            verify(row, "row " + i)
            out.push(row)
        }
        return out
    }

    function test_emptyStates() {
        const view = make()
        verify(find(view, "_empty").visible)
        verify(!find(view, "_header").visible)
        compare(find(view, "_groupCount").text, "0 groups")
        compare(find(view, "_empty").title, "No query history yet")
        view._connFilter = "nowhere"
        compare(find(view, "_empty").title, "No queries for this connection")
    }

    function test_groupsAndCells() {
        const view = make()
        HistoryManager.add("lite", "SELECT * FROM t WHERE id = 1", true, 1, 400)
        HistoryManager.add("lite", "SELECT *  FROM t\nWHERE id = 2;", true, 1, 700)
        HistoryManager.add("lite", "SELECT * FROM t WHERE id = 3", false, 0, 1500)
        HistoryManager.add("other", "SELECT * FROM t WHERE id = 1", true, 1, 5)
        compare(find(view, "_groupCount").text, "2 groups")
        verify(find(view, "_header").visible)
        const rows = rowsOf(view)
        compare(find(rows[0], "_calls").text, "3")
        compare(find(rows[0], "_total").text, "2.6s")
        compare(find(rows[0], "_max").text, "1.5s")
        compare(find(rows[0], "_fails").text, "1")
        compare(find(rows[0], "_fails").color, Theme.error)
        compare(find(rows[1], "_fails").color, Theme.textDisabled)
        compare(find(rows[0], "_connection").text, "lite")
        verify(find(rows[0], "_connection").visible)
        verify(find(rows[0], "_query").text.indexOf("\n") < 0)
        compare(find(view, "_connBox").model, ["All connections", "lite", "other"])

        // A tap opens the most recent run's own text.
        mouseClick(rows[0])
        compare(opened.count, 1)
        compare(opened.signalArguments[0][0], "SELECT * FROM t WHERE id = 3")
        mouseDoubleClickSequence(rows[0])
        compare(opened.count, 3)

        // One connection: its groups only, names hidden beneath the rows.
        find(view, "_connBox").currentIndex = 2
        compare(view._connFilter, "other")
        compare(view._rows.length, 1)
        verify(!find(rowsOf(view)[0], "_connection").visible)

        // Clearing the history empties names and table and resets the filter.
        HistoryManager.clear()
        compare(view._connFilter, "")
        compare(find(view, "_connBox").currentIndex, 0)
        compare(find(view, "_empty").title, "No query history yet")
    }

    function test_moreThanFiftyGroups() {
        const view = make()
        for (let i = 0; i < 55; ++i)
            HistoryManager.add("lite", "SELECT c" + i + " FROM t", true, 1, i + 1)
        compare(find(view, "_groupCount").text, "50 groups")
    }

    function test_ages() {
        const view = make()
        HistoryManager.add("lite", "SELECT 1", true, 1, 1)
        const last = () => find(rowsOf(view)[0], "_last").text
        view._now = () => Date.now() + 2 * 3600 * 1000 + 5000
        compare(last(), "2h ago")
        view._now = () => Date.now() - 60000 // a run in the future
        compare(last(), "0s ago")
    }
}
