import QtQuick
import QtTest
import Kavrin
import Vorla

// The workspace's bars at the two window sizes a user meets, in the default
// layout (schema panel and side panel shown), over a SQLite file: a bar gives
// way by eliding its texts and scrolling its tabs, never by cutting a button,
// a badge or a menu label.
TestCase {
    id: tc
    name: "WorkspaceBars"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property string lite: "wsbars-lite"
    property int wsId: -1

    Component {
        id: screenComp
        WorkspaceScreen { }
    }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }

    function open(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
    }
    function initTestCase() {
        open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/wsbars.sqlite" })
    }
    function init() {
        wsId = WorkspaceManager.createWorkspace("wsbars " + Date.now() + Math.random(), [lite])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
    }
    function screen(w, h) {
        const ws = createTemporaryObject(screenComp, tc, { width: w, height: h })
        verify(ws)
        ws._setActiveTabConnection(lite)
        waitForRendering(ws)
        return ws
    }
    function run(ws, sql) {
        tryVerify(() => !QueryExecutor.running, 30000)
        finished.clear()
        ws.queryEditor.setSql(sql)
        ws._runQuery()
        tryVerify(() => finished.count > 0, 30000, sql)
        waitForRendering(ws)
    }
    // Shown, inside the bar and at its own full width.
    function whole(bar, item, what) {
        verify(item, what + " exists")
        verify(item.visible, what + " shows")
        const p = item.mapToItem(bar, 0, 0)
        verify(p.x >= -0.5 && p.x + item.width <= bar.width + 0.5,
               what + " lies inside the bar: " + p.x + " + " + item.width + " of " + bar.width)
        verify(p.y >= -0.5 && p.y + item.height <= bar.height + 0.5, what + " lies inside the bar's height")
        verify(item.width >= item.implicitWidth - 0.5, what + " is not squeezed: " + item.width + " of " + item.implicitWidth)
    }
    function sizes(cases) {
        const out = []
        for (const size of [[1024, 700], [1440, 900]]) {
            for (const c of cases) {
                const row = Object.assign({}, c)
                row.tag = size[0] + "x" + size[1] + " " + c.tag
                row.w = size[0]
                row.h = size[1]
                out.push(row)
            }
        }
        return out
    }

    readonly property string many: "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200000) SELECT x FROM c"

    function test_bars_data() {
        return sizes([
            { tag: "editor bar", bar: "editorBar", parts: ["newTabButton", "runButton", "explainButton", "aiButton", "moreActionsButton"],
              fields: ["limitPicker"] },
            { tag: "editor bar with a seven-digit limit", bar: "editorBar", limit: 1000000,
              parts: ["newTabButton", "runButton", "explainButton", "aiButton", "moreActionsButton"],
              fields: ["limitPicker"], wholeText: ["limitPicker"], shows: "1000000" },
            { tag: "results bar after a long limited result", bar: "resultsHeader", sql: many, limit: 100000,
              parts: ["exportButton", "summaryDuration"], elides: ["summaryRows"], tabsWhole: true },
            { tag: "results bar on the last pane tab", bar: "resultsHeader", sql: "SELECT 1", pane: 7,
              parts: ["exportButton"], currentTab: true },
            // A long workspace name gives way in its own button, which elides
            // it; the buttons after it keep their room.
            { tag: "top bar with a long workspace name", bar: "workspaceTopBar", longName: true,
              parts: ["workspaceHomeButton", "newConnectionButton", "disconnectButton", "panelsButton", "liveShareButton"],
              fields: ["workspaceButton", "connectionButton"] },
            { tag: "side panel's tabs", bar: "sidebarTabBar", parts: ["sidebarTab_history", "sidebarTab_snippets"] },
            { tag: "chart pane's controls", bar: "chartBar_controls", sql: "SELECT 1 AS a, 2 AS b", pane: 2,
              parts: ["chartType"], fields: ["chartX", "chartY"] },
            // Too short for one row, the aggregate goes to a second.
            { tag: "pivot pane's controls", bar: "pivotView", sql: "SELECT 1 AS a, 2 AS b, 3 AS c", pane: 5,
              parts: ["_aggSeg", "pivotOf"], fields: ["_rowDrop", "_colDrop", "_valDrop"] },
            { tag: "schema panel's header and search", bar: "schemaBrowser", parts: ["_hdrTitle", "_hdrCount", "_sbSearch"] },
            { tag: "status bar after a result", bar: "workspaceStatusBar", sql: "SELECT 1", parts: ["_left", "_center", "_right"] }
        ])
    }
    function test_bars(data) {
        if (data.longName)
            verify(WorkspaceManager.renameWorkspace(wsId, "Quarterly revenue reconciliation across every regional warehouse " + wsId))
        const ws = screen(data.w, data.h)
        if (data.limit)
            ws.pipeline.pickLimit(data.limit)
        if (data.sql)
            run(ws, data.sql)
        if (data.pane !== undefined)
            ws._resultsPane = data.pane
        // A pane is made on its first showing.
        tryVerify(() => !!findChild(ws, data.bar), 5000, data.bar + " is made")
        waitForRendering(ws)
        const bar = findChild(ws, data.bar)
        for (const name of data.parts)
            whole(bar, findChild(bar, name), name)
        // Fields are as wide as they are set; they only must not be cut.
        for (const name of (data.fields || [])) {
            const field = findChild(bar, name)
            const p = field.mapToItem(bar, 0, 0)
            verify(field.visible && p.x >= -0.5 && p.x + field.width <= bar.width + 0.5, name + " inside the bar")
        }
        // A field that shows its whole text: none of it scrolled out.
        for (const name of (data.wholeText || [])) {
            const field = findChild(bar, name)
            const edit = field.contentItem
            tryCompare(edit, "text", field.displayText, 5000, name + " shows what it holds")
            compare(edit.text, data.shows)
            verify(edit.contentWidth <= edit.width - edit.leftPadding - edit.rightPadding + 0.5,
                   name + " shows \"" + edit.text + "\" whole: " + edit.contentWidth + " in " + edit.width)
        }
        for (const name of (data.elides || [])) {
            const text = findChild(bar, name)
            verify(text.visible, name)
            const p = text.mapToItem(bar, 0, 0)
            verify(p.x >= -0.5 && p.x + text.width <= bar.width + 0.5, name + " inside the bar")
            compare(text.elide, Text.ElideRight)
        }
        // The summary elides and the tabs narrow before any pane tab is cut.
        if (data.tabsWhole) {
            const view = findChild(bar, "resultTabsView")
            const tabs = findChild(bar, "resultTabs")
            const cut = () => {
                const row = tabs.children[0]
                for (let i = 0; i < row.children.length; ++i) {
                    const t = row.children[i]
                    if (t.modelData !== undefined && t.x + t.width > view.contentX + view.width + 0.5)
                        return t.modelData + " ends at " + (t.x + t.width) + " of " + view.width
                }
                return view.contentX > 0.5 ? "scrolled by " + view.contentX : ""
            }
            tryVerify(() => cut() === "", 5000, "every pane tab shows whole: " + cut())
        }
        if (data.currentTab) {
            const view = findChild(bar, "resultTabsView")
            const tabs = findChild(bar, "resultTabs")
            tryVerify(() => {
                const row = tabs.children[0]
                for (let i = 0; i < row.children.length; ++i) {
                    const t = row.children[i]
                    if (t.index === tabs.currentIndex)
                        return t.x >= view.contentX - 0.5 && t.x + t.width <= view.contentX + view.width + 0.5
                }
                return false
            }, 5000, "the current pane tab is in view")
        }
    }

    // The schema panel opens with room for a table's name beside its row
    // buttons: at 1024 px its share of the window alone would leave 174 px.
    function test_schemaPanelKeepsItsWidth_data() {
        return sizes([{ tag: "default layout" }])
    }
    function test_schemaPanelKeepsItsWidth(data) {
        const ws = screen(data.w, data.h)
        const panel = findChild(ws, "schemaBrowser")
        verify(panel && panel.visible)
        tryVerify(() => panel.width >= 199.5, 5000, "the schema panel is " + panel.width + " px wide")
        const split = findChild(ws, "outerSplit")
        verify(split.ratio >= split.minRatio, "the ratio " + split.ratio + " keeps to its least " + split.minRatio)
    }

    // The Diff pane's toolbar with a baseline and all three counts.
    function test_diffToolbar_data() {
        return sizes([{ tag: "baseline with added, removed and changed rows" }])
    }
    function test_diffToolbar(data) {
        const ws = screen(data.w, data.h)
        run(ws, "SELECT 1 AS id, 'a' AS v UNION ALL SELECT 2, 'b' UNION ALL SELECT 3, 'c'")
        ws._resultsPane = 7
        tryVerify(() => findChild(ws, "diffView") !== null, 5000)
        const diff = findChild(ws, "diffView")
        waitForRendering(ws)
        mouseClick(findChild(diff, "diffBaseline"))
        tryVerify(() => !!diff.baselineSnap, 5000)
        diff._keyColumn = 0
        run(ws, "SELECT 1 AS id, 'a' AS v UNION ALL SELECT 2, 'B' UNION ALL SELECT 4, 'd'")
        tryVerify(() => findChild(diff, "diffChanged").visible, 5000)
        const bar = findChild(diff, "diffToolbar")
        for (const name of ["diffBaseline", "diffClear", "diffSave", "diffLoad",
                            "diffAdded", "diffRemoved", "diffChanged", "diffOnly"])
            whole(bar, findChild(bar, name), name)
        const matchBy = findChild(bar, "diffMatchBy")
        const at = matchBy.mapToItem(bar, 0, 0)
        verify(matchBy.visible && at.x >= 0 && at.x + matchBy.width <= bar.width + 0.5, "the match drop-down inside the bar")
        compare(findChild(bar, "diffChanged").text, "1 changed")
    }

    // Menus are as wide as their widest label needs.
    function test_menuLabelsShowWhole_data() {
        return sizes([
            { tag: "editor menu", button: "moreActionsButton", menu: "editorMenu" },
            { tag: "export menu", button: "exportButton", menu: "exportMenu", sql: "SELECT 1" }
        ])
    }
    function test_menuLabelsShowWhole(data) {
        const ws = screen(data.w, data.h)
        if (data.sql)
            run(ws, data.sql)
        const menu = findChild(ws, data.menu)
        mouseClick(findChild(ws, data.button))
        tryVerify(() => menu._popup.opened, 5000)
        const labels = []
        const collect = (item) => {
            if (item.objectName === "_label" && item.visible)
                labels.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(menu._popup.contentItem)
        verify(labels.length > 3, "the menu's rows")
        for (const label of labels)
            verify(!label.truncated, "\"" + label.text + "\" shows whole: " + label.width + " of " + label.implicitWidth + " menu " + menu._popup.width + " list " + label.parent.width)
        const box = menu._popup
        const at = box.contentItem.mapToItem(ws, 0, 0)
        verify(at.x >= 0 && at.x + box.width <= ws.width + 0.5, "the menu stays in the window")
        menu.close()
        tryVerify(() => !menu._popup.visible, 5000)
    }
}
