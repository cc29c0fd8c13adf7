import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "NotificationCenter"
    width: 500
    height: 500
    visible: true
    when: windowShown

    Component {
        id: centerComponent
        Item {
            property alias center: center
            width: 500
            height: 500
            NotificationCenter {
                id: center
                width: 500
                height: 400
                open: true
            }
        }
    }

    SignalSpy { id: dismissSpy; signalName: "dismiss" }
    SignalSpy { id: dismissAllSpy; signalName: "dismissAll" }
    SignalSpy { id: clickedSpy; signalName: "notifClicked" }

    function make(props) {
        const host = createTemporaryObject(centerComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.center[key] = props[key]
        waitForRendering(host)
        for (const spy of [dismissSpy, dismissAllSpy, clickedSpy]) {
            spy.target = host.center
            spy.clear()
        }
        return host.center
    }

    function part(item, name) { return findChild(item, name) }

    // Rows of the list in array order (the repeater's delegates).
    function rows(center) {
        const list = part(center, "_list")
        const out = []
        for (let i = 0; i < list.children.length; ++i)
            if (list.children[i].objectName === "_row")
                out.push(list.children[i])
        out.sort((a, b) => a.index - b.index)
        return out
    }

    function test_header_data() {
        const unread = n => { const a = []; for (let i = 0; i < n; ++i) a.push({ id: i, title: "t" + i }); return a }
        return [
            { tag: "empty", list: [], title: "Notifications", clearAll: false },
            { tag: "all read", list: [{ read: true }, { read: "yes" }], title: "Notifications", clearAll: true },
            { tag: "two of three unread", list: [{ title: "a" }, { title: "b", read: false }, { title: "c", read: true }], title: "Notifications  2", clearAll: true },
            { tag: "falsy reads unread", list: [{ read: null }, { read: 0 }, { read: "" }, { read: false }, {}], title: "Notifications  5", clearAll: true },
            { tag: "150 unread, no cap", list: unread(150), title: "Notifications  150", clearAll: true }
        ]
    }

    function test_header(data) {
        const c = make({ notifications: data.list })
        const title = part(c, "_title")
        compare(title.text, data.title)
        const clear = part(c, "_clearAll")
        compare(clear.visible, data.clearAll)
        if (data.clearAll) {
            // Two spacings around the 1 px spacer after the end of the title.
            compare(clear.x - (title.x + title.width), 17)
            mouseClick(clear)
            compare(dismissAllSpy.count, 1)
            compare(dismissSpy.count, 0)
            compare(clickedSpy.count, 0)
        }
        compare(part(c, "_empty").visible, data.list.length === 0)
        compare(part(c, "_header").height, 52)
        compare(part(c, "_headerLine").visible, true)
        compare(part(c, "_scroll").height, c.height - 53)
    }

    function test_readState() {
        const c = make({ notifications: [{ title: "a" }, { title: "b", read: true }] })
        const r = rows(c)
        compare(r.length, 2)
        const tint = Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05)
        verify(Qt.colorEqual(r[0].color, tint))
        verify(Qt.colorEqual(r[1].color, "transparent"))
        compare(part(r[0], "_dot").opacity, 1)
        compare(part(r[1], "_dot").opacity, 0.4)
        compare(part(r[0], "_rowTitle").font.weight, Theme.weightSemibold)
        compare(part(r[1], "_rowTitle").font.weight, Theme.weightRegular)
        verify(Qt.colorEqual(part(r[0], "_rowTitle").color, Theme.textPrimary))
        verify(Qt.colorEqual(part(r[1], "_rowTitle").color, Theme.textSecondary))
        // A line under every row but the last.
        compare(part(r[0], "_rowLine").visible, true)
        compare(part(r[1], "_rowLine").visible, false)
        compare(r[0].height, 72)
        compare(r[0].width, part(c, "_scroll").availableWidth)
    }

    function test_typeColor_data() {
        return [
            { tag: "success", type: "success", token: "success" },
            { tag: "error", type: "error", token: "error" },
            { tag: "warning", type: "warning", token: "warning" },
            { tag: "Success capitalised", type: "Success", token: "primary" },
            { tag: "info", type: "info", token: "primary" },
            { tag: "empty", type: "", token: "primary" },
            { tag: "number", type: 3, token: "primary" },
            { tag: "missing", token: "primary" }
        ]
    }

    function test_typeColor(data) {
        const entry = { title: "x" }
        if (data.type !== undefined)
            entry.type = data.type
        const c = make({ notifications: [entry] })
        verify(Qt.colorEqual(part(rows(c)[0], "_dot").color, Theme[data.token]))
    }

    function test_lines() {
        const c = make({ notifications: [{ title: "only" }, { body: "b", time: "09:30" }] })
        const r = rows(c)
        compare(part(r[0], "_rowBody").visible, false)
        compare(part(r[0], "_rowTime").visible, false)
        // The title alone is centred in the 72 px row.
        const t = part(r[0], "_texts")
        fuzzyCompare(t.mapToItem(r[0], 0, 0).y + t.height / 2, 36, 1)
        // A missing title keeps its line.
        verify(part(r[1], "_rowTitle").height > 0)
        compare(part(r[1], "_rowTime").text, "09:30")
    }

    function test_dismissCarriesId_data() {
        return [
            { tag: "number 7", entry: { id: 7, title: "a" }, id: "7" },
            { tag: "text", entry: { id: "n-1", title: "a" }, id: "n-1" },
            { tag: "missing", entry: { title: "a" }, id: "" },
            { tag: "null", entry: { id: null, title: "a" }, id: "" }
        ]
    }

    function test_dismissCarriesId(data) {
        const c = make({ notifications: [data.entry] })
        const d = part(rows(c)[0], "_dismiss")
        mouseClick(d)
        compare(dismissSpy.count, 1)
        compare(dismissSpy.signalArguments[0][0], data.id)
        compare(clickedSpy.count, 0)
        // The row stays until the host assigns a new list.
        compare(rows(c).length, 1)
    }

    function test_rowClickHandsBackTheHostMap() {
        const list = [{ id: 1, title: "a", body: "b", time: "t", extra: { deep: 1 } }]
        const c = make({ notifications: list })
        const r = rows(c)[0]
        for (const spot of ["_dot", "_rowTitle", "_rowBody", "_rowTime"]) {
            mouseClick(part(r, spot))
        }
        mouseClick(r, r.width / 2, 4)
        compare(clickedSpy.count, 5)
        for (let i = 0; i < 5; ++i)
            verify(clickedSpy.signalArguments[i][0] === list[0])
        compare(dismissSpy.count, 0)
    }

    function test_closedDrawsAndEmitsNothing() {
        const c = make({ open: false, notifications: [{ id: 1, title: "a" }] })
        compare(part(c, "_panel").visible, false)
        mouseClick(c, 100, 80)
        mouseClick(c, 100, 20)
        compare(clickedSpy.count + dismissSpy.count + dismissAllSpy.count, 0)
    }

    function test_scrollsVerticallyOnly() {
        const many = []
        for (let i = 0; i < 40; ++i)
            many.push({ title: "a very long title that is much wider than the text column of a notification row " + i })
        const c = make({ notifications: many })
        const flick = part(c, "_scroll").contentItem
        compare(flick.contentWidth, part(c, "_scroll").availableWidth)
        verify(flick.contentHeight >= 40 * 72)
        const title = part(rows(c)[0], "_rowTitle")
        verify(title.truncated)
        compare(part(c, "_header").mapToItem(c, 0, 0).y, 0)
    }

    function test_panelWidth() {
        const c = make({ panelWidth: 260, notifications: [] })
        compare(part(c, "_panel").width, 260)
        compare(part(c, "_panel").height, 400)
    }

    function test_reassignmentRebuilds() {
        const list = [{ title: "a" }]
        const c = make({ notifications: list })
        list.push({ title: "b" })
        compare(rows(c).length, 1)
        c.notifications = list.slice()
        compare(rows(c).length, 2)
        compare(part(c, "_title").text, "Notifications  2")
    }
}
