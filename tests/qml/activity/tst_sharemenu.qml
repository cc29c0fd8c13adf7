import QtQuick
import QtTest
import Kavrin
import Vorla
import ActivityProbe

// The share menu with a real toaster, the clipboard read back exactly.
TestCase {
    id: tc
    name: "ShareMenu"
    when: windowShown
    visible: true
    width: 1000
    height: 700

    Toaster { id: testToaster }
    Component {
        id: menuComp
        ShareMenu { toaster: testToaster }
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.contentItem !== undefined && item.contentItem !== null && item.children === undefined
            ? [item.contentItem] : (item.children || [])
        for (let i = 0; i < kids.length; ++i) {
            const f = find(kids[i], name)
            if (f)
                return f
        }
        return null
    }
    function toastTexts() {
        const texts = []
        const walk = (item) => {
            if (item.text !== undefined && item.visible && String(item.text) !== "")
                texts.push(String(item.text))
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(testToaster)
        return texts
    }
    function make(sql) {
        const menu = createTemporaryObject(menuComp, tc, { sql: sql })
        verify(menu)
        menu.open()
        tryVerify(() => menu.opened)
        return menu
    }
    function row(menu, index) {
        const r = find(menu.contentItem, "shareRow" + index)
        verify(r, "row " + index)
        return r
    }

    function test_frame() {
        const menu = make("SELECT 1")
        compare(menu.width, 260)
        compare(menu.x, Math.round((menu.parent.width - 260) / 2))
        compare(menu.y, Math.round((menu.parent.height - menu.height) / 2))
        verify(!menu.modal)
        compare(row(menu, 0).height, 52)
        verify(!find(row(menu, 2), "_sub").visible)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible)
    }

    function test_copies_data() {
        const surrogate = "SELECT '\uD800'"
        return [
            { tag: "deep link", sql: "SELECT name\nFROM caf\u00e9", index: 0,
              copied: "vorla://query?sql=SELECT%20name%0AFROM%20caf%C3%A9", toast: "Copied to clipboard." },
            { tag: "markdown, trailing line break", sql: "SELECT 1\n", index: 1, copied: "```sql\nSELECT 1\n\n```", toast: "Copied to clipboard." },
            { tag: "plain with CR LF, no-break space, non-BMP", sql: "a\r\n\u00a0b \uD83D\uDE00", index: 2,
              copied: "a\r\n\u00a0b \uD83D\uDE00", toast: "Copied to clipboard." },
            { tag: "empty deep link", sql: "", index: 0, copied: "vorla://query?sql=", toast: "Copied to clipboard." },
            { tag: "empty markdown", sql: "", index: 1, copied: "```sql\n\n```", toast: "Copied to clipboard." },
            { tag: "empty plain copies nothing", sql: "", index: 2, copied: "untouched",
              toast: "The editor is empty \u2014 nothing was copied." },
            { tag: "lone surrogate link copies nothing", sql: surrogate, index: 0, copied: "untouched", toast: "" },
            { tag: "lone surrogate plain", sql: surrogate, index: 2, copied: surrogate, toast: "Copied to clipboard." }
        ]
    }
    function test_copies(data) {
        Probe.setClipboard("untouched")
        const shownBefore = toastTexts().length
        const menu = make(data.sql)
        mouseClick(row(menu, data.index))
        tryVerify(() => !menu.visible)
        compare(Probe.clipboard(), data.copied)
        if (data.toast === "")
            verify(toastTexts().length <= shownBefore, "no new toast")
        else
            tryVerify(() => toastTexts().indexOf(data.toast) >= 0, 5000, data.toast)
    }

    function test_tooLong() {
        let sql = ""
        for (let i = 0; i < 1400; ++i)
            sql += "x"
        const menu = make(sql)
        compare(find(row(menu, 0), "_sub").text, "vorla://query?sql=\u2026")
        compare(find(row(menu, 0), "_sub").color, Theme.textDisabled)
        compare(find(row(menu, 0), "_icon").color, Theme.primary)
        menu.sql = sql + "y"
        compare(find(row(menu, 0), "_sub").text, "\u26A0 SQL may be too long for some apps")
        compare(find(row(menu, 0), "_sub").color, Theme.warning)
        compare(find(row(menu, 0), "_icon").color, Theme.warning)
        // The whole link is still copied.
        mouseClick(row(menu, 0))
        compare(Probe.clipboard().length, "vorla://query?sql=".length + 1401)
    }
}
