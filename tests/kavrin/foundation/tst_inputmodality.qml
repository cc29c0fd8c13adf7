import QtQuick
import QtTest
import Kavrin

// The keyboard mode that focus rings follow must turn on for a key that a
// shortcut takes as well: a screen that moves focus with a Tab shortcut
// otherwise shows no ring after a click until some other key is pressed.
TestCase {
    id: tc
    name: "InputModality"
    when: windowShown
    width: 400
    visible: true
    height: 200

    Component {
        id: host
        Item {
            id: root
            width: 400
    visible: true
            height: 200
            property alias first: _first
            property alias second: _second
            property int shortcutTabs: 0
            Row {
                spacing: 8
                Button { id: _first; text: "First" }
                Button { id: _second; text: "Second" }
            }
            Shortcut {
                sequence: "Tab"
                context: Qt.WindowShortcut
                onActivated: {
                    root.shortcutTabs++
                    (_first.activeFocus ? _second : _first).forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
    }

    function test_shortcutKeyCountsAsKeyboard_data() {
        return [
            { tag: "Tab taken by a shortcut", key: Qt.Key_Tab, byShortcut: true },
            { tag: "a key that reaches the item", key: Qt.Key_Right, byShortcut: false }
        ]
    }

    function test_shortcutKeyCountsAsKeyboard(data) {
        const h = createTemporaryObject(host, tc)
        verify(h)
        // The buttons take focus by Tab only, so the focus is given first,
        // then a click on it leaves keyboard mode.
        h.first.forceActiveFocus()
        mouseClick(h.first)
        verify(h.first.activeFocus)
        verify(!InputModality.keyboard, "a click leaves keyboard mode")
        keyClick(data.key)
        compare(h.shortcutTabs, data.byShortcut ? 1 : 0, "the key went where it was meant")
        verify(InputModality.keyboard, "the key turned keyboard mode on")
        const focused = data.byShortcut ? h.second : h.first
        verify(focused.activeFocus)
        tryVerify(() => focused._focusRing !== null && focused._focusRing.visible,
                  5000, "the focused button shows its ring")
    }
}
