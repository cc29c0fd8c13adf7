import QtQuick
import QtTest
import Kavrin

// A pop-up that opens over a corner of the editor takes the keyboard focus
// from the text but hides nothing of the editor beyond what it covers: the
// text and the line numbers beside and below it stay drawn, as a drop-down
// menu from a bar above the editor and the editor's own editing menu leave
// them.
TestCase {
    id: testCase
    name: "CodeEditorPopup"
    width: 800
    height: 520
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: _host
            width: 800
            height: 520
            property alias editor: _editor
            property alias barMenu: _barMenu

            // A bar button above the editor's left end, as a top bar holds.
            Rectangle {
                id: _button
                x: 10
                y: 4
                width: 140
                height: 28
                color: Theme.surfaceVariant
                Menu {
                    id: _barMenu
                    anchor: _button
                    model: [
                        { label: "A connection with a long name", icon: Icons.database, checked: true },
                        null,
                        { label: "Add connection to workspace\u2026", icon: Icons.plus }
                    ]
                }
            }

            CodeEditor {
                id: _editor
                x: 0
                y: 40
                width: 760
                height: 400
                // The first line runs far past any menu's width; the ones
                // below lie beneath its bottom edge.
                code: "SELECT id, name, created_at, updated_at, owner, status, kind FROM accounts WHERE id = 1;\n"
                      + "\n\n\n\n\n\n"
                      + "SELECT 2 FROM accounts;\n"
                      + "SELECT 3 FROM accounts;"
            }
        }
    }

    function make() {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        waitForRendering(host)
        host.editor.forceActiveFocus()
        tryVerify(() => host.editor.textAreaFocused)
        return host
    }

    // Pixels of `rect` (in the test's coordinates) that differ clearly from
    // `background`: glyphs drawn there.
    function inkIn(image, rect, background) {
        let n = 0
        for (let y = Math.ceil(rect.y); y < Math.floor(rect.y + rect.height); ++y) {
            for (let x = Math.ceil(rect.x); x < Math.floor(rect.x + rect.width); ++x) {
                const c = image.pixel(x, y)
                const d = Math.abs(c.r - background.r) + Math.abs(c.g - background.g) + Math.abs(c.b - background.b)
                if (d > 0.3)
                    ++n
            }
        }
        return n
    }

    // The rectangle of `line` (0-based) of the text from its start to its
    // end, and that of its number in the gutter, in the test's coordinates.
    function lineRects(ed, line) {
        const edit = findChild(ed, "_edit")
        const lines = ed.code.split("\n")
        let start = 0
        for (let i = 0; i < line; ++i)
            start += lines[i].length + 1
        const a = edit.positionToRectangle(start)
        const b = edit.positionToRectangle(start + lines[line].length)
        const p = edit.mapToItem(testCase, a.x, a.y)
        const gutter = findChild(ed, "_gutter")
        const g = gutter.mapToItem(testCase, 0, 0)
        return {
            text: Qt.rect(p.x, p.y, b.x - a.x, a.height),
            number: Qt.rect(g.x, p.y, gutter.width - 2, a.height)
        }
    }

    // The pop-up's own rectangle in the test's coordinates.
    function popupRect(popup) {
        const p = popup.contentItem.parent.mapToItem(testCase, 0, 0)
        return Qt.rect(p.x, p.y, popup.width, popup.height)
    }

    function overlaps(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
    }

    function openBarMenu(host) {
        host.barMenu.open()
        return host.barMenu._popup
    }

    function openEditingMenu(host) {
        const edit = findChild(host.editor, "_edit")
        const r = edit.positionToRectangle(60)
        mouseClick(edit, r.x, r.y + r.height / 2, Qt.RightButton)
        return findChild(host.editor, "_editMenu")._popup
    }

    function test_textStaysDrawn_data() {
        return [
            { tag: "drop-down from the bar", open: openBarMenu },
            { tag: "the editing menu", open: openEditingMenu }
        ]
    }

    function test_textStaysDrawn(data) {
        const host = make()
        const ed = host.editor
        const background = Theme.surface
        const gutterBackground = Theme.panel
        const first = lineRects(ed, 0)
        const below = lineRects(ed, 7)
        const last = lineRects(ed, 8)

        const before = grabImage(testCase)
        verify(inkIn(before, below.text, background) > 0, "the text is drawn before the menu opens")
        verify(inkIn(before, below.number, gutterBackground) > 0, "the line number is drawn before the menu opens")

        const popup = data.open(host)
        verify(popup !== null)
        tryVerify(() => popup.opened && popup.opacity === 1 && popup.scale === 1, 3000, "the menu has opened")
        verify(!ed.textAreaFocused, "the menu holds the keys")
        const menu = popupRect(popup)
        verify(!overlaps(menu, below.text) && !overlaps(menu, last.text) && !overlaps(menu, last.number))
        waitForRendering(testCase)

        const shown = grabImage(testCase)
        // The parts of the first line either side of the menu, where the
        // menu reaches down over it.
        if (overlaps(menu, first.text)) {
            const t = first.text
            const leftEnd = Math.min(menu.x - 2, t.x + t.width)
            const rightStart = Math.max(menu.x + menu.width + 2, t.x)
            const left = Qt.rect(t.x, t.y, Math.max(0, leftEnd - t.x), t.height)
            const right = Qt.rect(rightStart, t.y, Math.max(0, t.x + t.width - rightStart), t.height)
            verify(left.width > 40 || right.width > 40, "some of the first line lies outside the menu")
            verify(inkIn(shown, left, background) + inkIn(shown, right, background) > 0,
                   "the first line is drawn beside the menu")
        }
        for (const r of [below, last]) {
            verify(inkIn(shown, r.text, background) > 0, "the text is drawn while the menu is open")
            verify(inkIn(shown, r.number, gutterBackground) > 0, "the line number is drawn while the menu is open")
        }

        keyClick(Qt.Key_Escape)
        tryVerify(() => !popup.visible)
        tryVerify(() => ed.textAreaFocused, 3000, "the keys come back to the text")
        waitForRendering(testCase)
        const after = grabImage(testCase)
        verify(inkIn(after, first.text, background) > 0)
        verify(inkIn(after, last.text, background) > 0)
    }
}
