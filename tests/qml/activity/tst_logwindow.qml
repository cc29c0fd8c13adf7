import QtQuick
import QtTest
import Kavrin
import Vorla
import ActivityProbe

// The activity window on its own, and as the workspace screen holds it: made
// on the first toggle, kept, its requests landing in the editor, with the
// share menu of the same screen.
TestCase {
    id: tc
    name: "LogWindow"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    readonly property string lite: "act-lite"
    property int wsId: -1

    Component {
        id: windowComp
        LogWindow {}
    }
    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children !== undefined ? item.children : (item.contentItem ? [item.contentItem] : [])
        for (let i = 0; i < kids.length; ++i) {
            const f = find(kids[i], name)
            if (f)
                return f
        }
        return null
    }

    function initTestCase() {
        if (!ConnectionManager.isConnected(lite)) {
            ConnectionManager.addConnection({ name: lite, driver: "QSQLITE", database: testEnv.ROOT + "/act.sqlite" })
            tryVerify(() => ConnectionManager.isConnected(lite), 20000)
        }
    }

    function test_window() {
        const w = createTemporaryObject(windowComp, tc)
        verify(w)
        verify(!w.visible)
        compare(w.title, "Activity \u00B7 vorla")
        compare(w.width, 900)
        compare(w.height, 560)
        compare(w.minimumWidth, 640)
        compare(w.minimumHeight, 380)
        compare(w.transientParent, null)
        w.visible = true
        const tabs = find(w.contentItem, "_tabBar")
        const pages = find(w.contentItem, "_pages")
        compare(tabs.model, ["Activity Log", "Slow Queries"])
        compare(pages.currentIndex, 0)
        tabs.tabClicked(1)
        compare(pages.currentIndex, 1)

        // The slow-query filter survives a switch and hiding.
        HistoryManager.add("win-a", "SELECT 1", true, 1, 5)
        HistoryManager.add("win-b", "SELECT 2", true, 1, 9)
        const slow = find(w.contentItem, "slowQueriesView")
        slow._connFilter = "win-a"
        tabs.tabClicked(0)
        w.visible = false
        w.visible = true
        tabs.tabClicked(1)
        compare(slow._connFilter, "win-a")

        // Both views' requests are relayed unchanged.
        const relayed = []
        w.openSqlInEditor.connect(sql => relayed.push(sql))
        slow.openSqlInEditor("SELECT 'x'\n")
        find(w.contentItem, "logView").openSqlInEditor("SELECT 2")
        compare(relayed, ["SELECT 'x'\n", "SELECT 2"])
        compare(pages.currentIndex, 1)
        w.visible = false
    }

    function test_workspaceToggleAndRelay() {
        wsId = WorkspaceManager.createWorkspace("activity " + Date.now() + Math.random(), [lite])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        ws._setActiveTabConnection(lite)
        // Nothing is made before it is asked for.
        compare(ws._logWindow, null)
        compare(ws._shareMenu, null)

        ws.toggleLogs()
        verify(ws._logWindow)
        verify(ws._logWindow.visible)
        const made = ws._logWindow
        // Ctrl+L in the main window flips it; the same window is kept.
        const main = ws.Window.window
        main.requestActivate()
        tryVerify(() => main.active)
        keyClick(Qt.Key_L, Qt.ControlModifier)
        verify(!made.visible)
        keyClick(Qt.Key_L, Qt.ControlModifier)
        verify(made.visible)
        main.requestActivate()
        tryVerify(() => main.active)
        compare(ws._logWindow, made)

        // A request replaces the editor's whole text; nothing runs.
        const sql = "SELECT *\nFROM t LIMIT 1001 /* vorla:limit */"
        made.openSqlInEditor(sql)
        compare(ws.currentSql, sql)
        verify(!QueryExecutor.running)
        verify(made.visible)

        // Hidden screen: the shortcut does nothing.
        ws.visible = false
        main.requestActivate()
        tryVerify(() => main.active)
        keyClick(Qt.Key_L, Qt.ControlModifier)
        verify(made.visible)
        ws.visible = true
        ws.toggleLogs()
        verify(!made.visible)
    }

    function test_shareMenuFromTheEditorMenu() {
        wsId = WorkspaceManager.createWorkspace("share " + Date.now() + Math.random(), [lite])
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        ws._setActiveTabConnection(lite)
        ws.workspaceTabs.editorSetSql("SELECT 1 + 1")
        ws.editorBar.menuAction(9)
        verify(ws._shareMenu)
        tryVerify(() => ws._shareMenu.opened)
        compare(ws._shareMenu.sql, "SELECT 1 + 1")
        Probe.setClipboard("")
        ws._shareMenu.choose(0)
        compare(Probe.clipboard(), "vorla://query?sql=SELECT%201%20%2B%201")
        verify(!ws._shareMenu.visible)
        // The text follows the editor while the menu lives.
        ws.workspaceTabs.editorSetSql("SELECT 2")
        compare(ws._shareMenu.sql, "SELECT 2")
    }
}
