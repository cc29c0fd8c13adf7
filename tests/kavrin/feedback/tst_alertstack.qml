import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "AlertStack"
    width: 500
    height: 700
    visible: true
    when: windowShown

    Component {
        id: stackComponent
        Item {
            property alias stack: stack
            width: 500
            height: 700
            AlertStack { id: stack }
        }
    }

    SignalSpy { id: dismissedSpy; signalName: "dismissed" }

    function make(props) {
        const host = createTemporaryObject(stackComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.stack[key] = props[key]
        waitForRendering(host)
        dismissedSpy.target = host.stack
        dismissedSpy.clear()
        return host.stack
    }

    function part(item, name) { return findChild(item, name) }

    function rows(stack) {
        const col = part(stack, "_column")
        const out = []
        for (let i = 0; i < col.children.length; ++i)
            if (col.children[i].objectName === "_alert")
                out.push(col.children[i])
        out.sort((a, b) => a.index - b.index)
        return out
    }

    function seven() {
        const a = []
        for (let i = 0; i < 7; ++i)
            a.push({ type: "error", title: "alert " + i, message: "m" + i, dismissible: true })
        return a
    }

    function test_visibleRows_data() {
        return [
            { tag: "empty", n: 0, max: 5, rows: 0, pill: "" },
            { tag: "exactly five", n: 5, max: 5, rows: 5, pill: "" },
            { tag: "seven", n: 7, max: 5, rows: 5, pill: "+2 more alerts" },
            { tag: "one hidden stays plural", n: 6, max: 5, rows: 5, pill: "+1 more alerts" },
            { tag: "limit 10", n: 7, max: 10, rows: 7, pill: "" },
            { tag: "limit 0", n: 7, max: 0, rows: 0, pill: "+7 more alerts" },
            { tag: "negative limit acts as 0", n: 3, max: -2, rows: 0, pill: "+3 more alerts" }
        ]
    }

    function test_visibleRows(data) {
        const list = seven().slice(0, data.n)
        const s = make({ stackAlerts: list, maxVisible: data.max })
        const r = rows(s)
        compare(r.length, data.rows)
        for (let i = 0; i < r.length; ++i)
            compare(part(r[i], "_title").text, "alert " + i)
        const pill = part(s, "_pill")
        compare(pill.visible, data.pill !== "")
        if (data.pill !== "")
            compare(part(s, "_pillText").text, data.pill)
        if (data.n === 0)
            compare(s.implicitHeight, 0)
        compare(s.implicitWidth, 420)
    }

    function test_dismissOverSevenEntries() {
        const list = seven()
        const s = make({ stackAlerts: list })
        mouseClick(part(rows(s)[2], "_dismiss"))
        compare(dismissedSpy.count, 1)
        compare(dismissedSpy.signalArguments[0][0], 2)
        compare(rows(s).length, 5)
        const next = list.slice()
        next.splice(2, 1)
        s.stackAlerts = next
        const titles = rows(s).map(r => part(r, "_title").text)
        compare(titles, ["alert 0", "alert 1", "alert 3", "alert 4", "alert 5"])
        compare(part(s, "_pillText").text, "+1 more alerts")
        // Pushing in place is not followed.
        next.push({ title: "late" })
        compare(part(s, "_pillText").text, "+1 more alerts")
    }

    function test_types_data() {
        return [
            { tag: "error", type: "error", token: "error", icon: Icons.x },
            { tag: "warning", type: "warning", token: "warning", icon: Icons.warning },
            { tag: "success", type: "success", token: "success", icon: Icons.check },
            { tag: "info", type: "info", token: "primary", icon: Icons.info },
            { tag: "missing", token: "primary", icon: Icons.info },
            { tag: "empty", type: "", token: "primary", icon: Icons.info },
            { tag: "Error capitalised", type: "Error", token: "textSecondary", icon: Icons.dotOutline }
        ]
    }

    // In both modes: the tints follow the token of the mode shown.
    function test_types(data) {
        const e = { title: "t" }
        if (data.type !== undefined)
            e.type = data.type
        const s = make({ stackAlerts: [e] })
        const row = rows(s)[0]
        compare(part(row, "_icon").name, data.icon)
        const wasDark = Theme.dark
        for (const dark of [false, true]) {
            Theme.dark = dark
            const c = Theme[data.token]
            verify(Qt.colorEqual(part(row, "_icon").color, c))
            verify(Qt.colorEqual(part(row, "_stripe").color, c))
            verify(Qt.colorEqual(row.color, Qt.rgba(c.r, c.g, c.b, 0.08)))
            verify(Qt.colorEqual(row.border.color, Qt.rgba(c.r, c.g, c.b, 0.35)))
            verify(Qt.colorEqual(part(row, "_iconDisc").color, Qt.rgba(c.r, c.g, c.b, 0.2)))
        }
        Theme.dark = wasDark
    }

    function test_emptyMapIsAnInfoRowOfIconHeight() {
        const s = make({ stackAlerts: [{}] })
        const row = rows(s)[0]
        compare(part(row, "_title").visible, false)
        compare(part(row, "_message").visible, false)
        compare(part(row, "_dismiss").visible, false)
        compare(row.height, 20 + 2 * Theme.sp3)
        compare(part(row, "_stripe").height, row.height - 2)
    }

    function test_textColumnWidth() {
        const s = make({ stackAlerts: [{ message: "only a message" }, { message: "m", dismissible: "yes" }] })
        const r = rows(s)
        compare(part(r[0], "_texts").width, 352)
        compare(part(r[1], "_texts").width, 328)
        // A message alone starts level with the icon.
        const msg = part(r[0], "_message")
        compare(msg.mapToItem(r[0], 0, 0).y, part(r[0], "_iconDisc").mapToItem(r[0], 0, 0).y)
    }
}
