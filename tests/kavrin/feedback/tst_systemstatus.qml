import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "SystemStatus"
    width: 400
    height: 500
    visible: true
    when: windowShown

    Component {
        id: cardComponent
        SystemStatus {}
    }

    function make(props) {
        const c = createTemporaryObject(cardComponent, testCase, props || {})
        verify(c !== null)
        waitForRendering(c)
        return c
    }

    function part(item, name) { return findChild(item, name) }

    function rows(card) {
        const col = part(card, "_content")
        const out = []
        for (let i = 0; i < col.children.length; ++i)
            if (col.children[i].objectName === "_service")
                out.push(col.children[i])
        out.sort((a, b) => a.index - b.index)
        return out
    }

    function op(n) { return { name: n, status: "operational" } }

    function test_overall_data() {
        return [
            { tag: "empty list", list: [], status: "unknown", label: "Unknown", token: "textDisabled" },
            { tag: "all operational", list: [op("a"), op("b")], status: "operational", label: "Operational", token: "success" },
            { tag: "one outage wins", list: [op("a"), { status: "outage" }, op("c"), { status: "degraded" }], status: "outage", label: "Outage", token: "error" },
            { tag: "degraded over maintenance", list: [{ status: "maintenance" }, { status: "degraded" }], status: "degraded", label: "Degraded", token: "warning" },
            { tag: "maintenance", list: [op("a"), { status: "maintenance" }], status: "maintenance", label: "Maintenance", token: "primary" },
            { tag: "all rows unknown", list: [{ status: "Operational" }, { status: "Outage" }], status: "unknown", label: "Unknown", token: "textDisabled" },
            { tag: "operational plus missing", list: [op("a"), { name: "b" }], status: "unknown", label: "Unknown", token: "textDisabled" },
            { tag: "degraded plus missing", list: [{ status: "degraded" }, { name: "b" }], status: "degraded", label: "Degraded", token: "warning" },
            { tag: "spaces are not trimmed", list: [op("a"), { status: " outage" }], status: "unknown", label: "Unknown", token: "textDisabled" }
        ]
    }

    function test_overall(data) {
        const c = make({ services: data.list })
        compare(c.overallStatus, data.status)
        compare(part(c, "_title").text, "System Status")
        compare(part(c, "_overallLabel").text, data.label)
        verify(Qt.colorEqual(part(c, "_overallLabel").color, Theme[data.token]))
        verify(Qt.colorEqual(part(c, "_overallDot").color, Theme[data.token]))
        compare(part(c, "_pulse").running, data.status === "outage")
        compare(rows(c).length, data.list.length)
    }

    function test_rows_data() {
        return [
            { tag: "operational", status: "operational", label: "Operational", token: "success" },
            { tag: "degraded", status: "degraded", label: "Degraded", token: "warning" },
            { tag: "outage", status: "outage", label: "Outage", token: "error" },
            { tag: "maintenance", status: "maintenance", label: "Maintenance", token: "primary" },
            { tag: "capitalised", status: "Degraded", label: "Unknown", token: "textDisabled" },
            { tag: "missing", label: "Unknown", token: "textDisabled" }
        ]
    }

    function test_rows(data) {
        const e = { name: "api" }
        if (data.status !== undefined)
            e.status = data.status
        const c = make({ services: [e] })
        const r = rows(c)[0]
        compare(r.height, 32)
        compare(part(r, "_name").text, "api")
        compare(part(r, "_statusLabel").text, data.label)
        verify(Qt.colorEqual(part(r, "_statusLabel").color, Theme[data.token]))
        verify(Qt.colorEqual(part(r, "_dot").color, Theme[data.token]))
        // The word starts after 55 % of the row, the dot and the spacer.
        compare(part(r, "_statusLabel").x, r.width * 0.55 + 9)
    }

    function test_emptyHeight() {
        const c = make({ services: [] })
        const header = part(c, "_header")
        compare(c.implicitHeight, header.height + Theme.sp3 + 1 + 2 * Theme.sp4)
    }

    function test_pulseRunsOnlyInOutage() {
        const c = make({ services: [{ status: "outage" }] })
        const dot = part(c, "_overallDot")
        const seen = Anim.record(dot, "opacity")
        verify(part(c, "_pulse").running)
        tryVerify(() => seen.some(v => v < 0.35), 5000)
        tryVerify(() => seen.length > 0 && seen[seen.length - 1] > 0.9 && seen.some(v => v < 0.35), 5000)
        verify(seen.every(v => v >= 0.3 - 1e-9 && v <= 1 + 1e-9))
        // Another list stops it; the dot is steady at full opacity.
        c.services = [op("a")]
        compare(part(c, "_pulse").running, false)
        compare(dot.opacity, 1)
    }
}
