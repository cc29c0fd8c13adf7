import QtQuick
import QtTest
import Kavrin
import Vorla

// Dialogs sized to the window a user has, at the two sizes a user meets:
// the value inspector and the row viewer of the real workspace take the
// window rather than the results pane, and the connection dialog keeps its
// header and buttons on screen however long its test error.
TestCase {
    id: tc
    name: "WorkspaceDialogs"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property string lite: "wsdlg-lite"

    Component {
        id: screenComp
        WorkspaceScreen { }
    }
    Component {
        id: hostComp
        Item {
            property alias dialog: _dialog
            ConnectionDialog { id: _dialog }
        }
    }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }

    function initTestCase() {
        if (!ConnectionManager.isConnected(lite)) {
            ConnectionManager.addConnection({ name: lite, driver: "QSQLITE", database: testEnv.ROOT + "/wsdlg.sqlite" })
            tryVerify(() => ConnectionManager.isConnected(lite), 20000)
        }
    }
    // The window itself at the case's size: these dialogs take the window,
    // not the screen item.
    function sizeWindow(w, h) {
        const win = tc.Window.window
        win.width = w
        win.height = h
        tryVerify(() => win.width === w && win.height === h, 5000, "the window at " + w + "x" + h)
    }
    function cleanup() {
        sizeWindow(1440, 900)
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
    // The box inside the area, with every named part inside it.
    function fits(area, box, parts, what) {
        const at = box.mapToItem(area, 0, 0)
        verify(at.x >= 0 && at.y >= 0 && at.x + box.width <= area.width + 0.5 && at.y + box.height <= area.height + 0.5,
               what + " fits: " + at.x + "," + at.y + " " + box.width + "x" + box.height + " in " + area.width + "x" + area.height)
        for (const part of parts) {
            const p = part.mapToItem(area, 0, 0)
            verify(p.y >= 0 && p.y + part.height <= area.height + 0.5, part.objectName + " on screen")
        }
    }

    function test_resultDialogsTakeTheWindow_data() {
        return sizes([
            { tag: "value inspector", loader: "_valueLoader", close: "_valClose" },
            { tag: "row viewer", loader: "_rowLoader", close: "_rowClose" }
        ])
    }
    function test_resultDialogsTakeTheWindow(data) {
        const wsId = WorkspaceManager.createWorkspace("wsdlg " + Date.now() + Math.random(), [lite])
        WorkspaceManager.activeWorkspaceId = wsId
        sizeWindow(data.w, data.h)
        const ws = createTemporaryObject(screenComp, tc, { width: data.w, height: data.h })
        ws._setActiveTabConnection(lite)
        waitForRendering(ws)
        const cols = []
        for (let i = 0; i < 7; ++i)
            cols.push("'value " + i + "' AS field_" + i)
        finished.clear()
        ws.queryEditor.setSql("SELECT '{\"a\": [1, 2, 3], \"b\": {\"c\": \"" + "x".repeat(40) + "\"}, \"d\": null, \"e\": true, \"f\": 1.5}' AS doc, " + cols.join(", "))
        ws._runQuery()
        tryVerify(() => finished.count > 0, 20000)
        const table = findChild(ws, "resultsTable")
        if (data.loader === "_valueLoader")
            table._openValue("doc", table.model.cellValue(0, 0))
        else
            table._openRow(0)
        const d = table[data.loader].item
        verify(d && d.visible)
        const box = findChild(d, "_box")
        const win = ws.Window.window.contentItem
        tryVerify(() => box.width >= win.width * 2 / 3 - 0.5, 5000, "two thirds of the window wide")
        verify(box.width > table.width || box.height > table.height, "not confined to the results pane")
        fits(win, box, [findChild(d, data.close)], data.tag)
        if (data.loader === "_rowLoader")
            tryVerify(() => findChild(d, "_rowCol").contentHeight <= findChild(d, "_rowCol").height + 0.5, 5000, "all seven fields and the value show")
        d.close()
        tryVerify(() => !d.visible, 5000)
    }

    function test_connectionDialogFits_data() {
        return sizes([
            { tag: "a three-line test error", message: "could not connect to server: Connection refused\n\tIs the server running on host \"db\" and accepting\n\tTCP/IP connections on port 5432?" },
            { tag: "a long test error", message: ("error line\n").repeat(30) }
        ])
    }
    function test_connectionDialogFits(data) {
        sizeWindow(data.w, data.h)
        const host = createTemporaryObject(hostComp, tc, { width: data.w, height: data.h })
        const d = host.dialog
        d.openNew()
        d.showTestResult(false, data.message)
        waitForRendering(host)
        const box = findChild(d, "_box")
        tryVerify(() => box.opacity === 1, 5000)
        const view = findChild(d, "_formView")
        fits(host, box, [findChild(d, "_title"), view], data.tag)
        // The buttons are reached by scrolling the body when it is taller.
        const save = findChild(d, "connSaveConnect")
        view.contentY = Math.max(0, view.contentHeight - view.height)
        waitForRendering(host)
        fits(host, box, [save], data.tag + ", scrolled to the end")
        const at = save.mapToItem(view, 0, 0)
        verify(at.y >= -0.5 && at.y + save.height <= view.height + 0.5, "the buttons in the body's view")
    }

    // The connection form refuses what cannot work beside its field, as the
    // user types it, and Save stores nothing until it is mended.
    function test_formRefusesBesideTheField_data() {
        const port = "From 1 to 65535."
        const host = "A host name cannot hold blanks, \";\" or control characters."
        return [
            { tag: "port 0 typed", field: "connPort", typed: "0", message: port },
            { tag: "host with blanks and ;", field: "connHost", typed: "db example; drop", message: host },
            { tag: "name of 201", field: "connName", set: "n".repeat(201),
              message: "A connection name has at most 200 characters." },
            { tag: "name with NUL", field: "connName", set: "cut\u0000here",
              message: "A connection name cannot hold control characters." },
            { tag: "name with a tab", field: "connName", set: "tab\there",
              message: "A connection name cannot hold control characters." }
        ]
    }
    function test_formRefusesBesideTheField(data) {
        const host = createTemporaryObject(hostComp, tc, { width: 1440, height: 900 })
        const d = host.dialog
        d.openNew()
        const box = findChild(d, "_box")
        tryVerify(() => box.opacity === 1, 5000)
        const name = findChild(d, "connName")
        name.text = "wsdlg-refused"
        findChild(d, "connDatabase").text = "x"
        const field = findChild(d, data.field)
        compare(field.errorText, "")
        if (data.set !== undefined) {
            field.text = data.set
        } else {
            field.text = ""
            field.forceActiveFocus()
            keyClick(Qt.Key_End)
            for (const ch of data.typed)
                keyClick(ch)
            compare(field.text, data.typed)
        }
        compare(field.errorText, data.message)
        verify(field.hasError)
        const before = ConnectionManager.connections.length
        mouseClick(findChild(d, "connSave"))
        compare(ConnectionManager.connections.length, before, "nothing saved")
        verify(d.opened, "the form stays open with what was typed")
        compare(field.errorText, data.message)

        // Mended, it saves.
        if (data.field === "connName")
            field.text = "wsdlg-mended"
        else if (data.field === "connPort")
            field.text = "5432"
        else
            field.text = "db.example"
        compare(field.errorText, "")
        const saved = String(findChild(d, "connName").text)
        mouseClick(findChild(d, "connSave"))
        tryVerify(() => ConnectionManager.connections.length === before + 1, 5000)
        ConnectionManager.removeConnection(saved)
    }
}
