import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "SearchInput"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: searchComponent
        SearchInput {
            x: 20
            y: 20
        }
    }

    Component {
        id: boundComponent
        Item {
            id: host
            property string query: "abc"
            property alias search: s
            SearchInput {
                id: s
                text: host.query
            }
        }
    }

    Component {
        id: escapeHostComponent
        Item {
            id: escHost
            property int reached: 0
            property alias search: es
            width: 300
            height: 100
            Keys.onEscapePressed: escHost.reached += 1
            SearchInput {
                id: es
            }
        }
    }

    SignalSpy {
        id: clearedSpy
        signalName: "cleared"
    }

    SignalSpy {
        id: textSpy
        signalName: "textChanged"
    }

    function make(props) {
        const s = createTemporaryObject(searchComponent, testCase, props || {})
        verify(s !== null)
        clearedSpy.target = s
        clearedSpy.clear()
        textSpy.target = s
        textSpy.clear()
        return s
    }

    function box(s) { return findChild(s, "_box") }
    function field(s) { return findChild(s, "_field") }
    function clearBtn(s) { return findChild(s, "_clearBtn") }

    function rightGap(s) {
        const f = field(s)
        return box(s).width - (f.x + f.width)
    }

    function test_geometry_data() {
        return [
            { tag: "empty", text: "", clearable: true, gap: 12, clear: false },
            { tag: "text", text: "users", clearable: true, gap: 40, clear: true },
            { tag: "not clearable", text: "users", clearable: false, gap: 12, clear: false }
        ]
    }

    function test_geometry(data) {
        const s = make({ text: data.text, clearable: data.clearable })
        compare(s.implicitWidth, 240)
        compare(s.implicitHeight, 33)
        compare(s._fieldH, 33)
        const icon = findChild(s, "_searchIcon")
        compare(icon.x, 12)
        compare(icon.x + icon.width, 28)
        compare(field(s).x, 36)
        compare(rightGap(s), data.gap)
        compare(clearBtn(s).visible, data.clear)
        const W = box(s).width
        compare(clearBtn(s).x, W - 29)
        compare(clearBtn(s).x + clearBtn(s).width, W - 9)
        compare(findChild(s, "_placeholder").text, "Search…")
        compare(findChild(s, "_placeholder").visible, data.text === "")
    }

    function test_typingShowsClearButtonWithoutCleared() {
        const s = make()
        mouseClick(field(s))
        verify(field(s).activeFocus)
        keyClick(Qt.Key_A)
        compare(s.text, "a")
        verify(clearBtn(s).visible)
        compare(rightGap(s), 40)
        keyClick(Qt.Key_Backspace)
        compare(s.text, "")
        verify(!clearBtn(s).visible)
        compare(rightGap(s), 12)
        compare(clearedSpy.count, 0)
        compare(textSpy.count, 2)
    }

    function test_escape_data() {
        return [
            { tag: "clearable", clearable: true },
            { tag: "not clearable", clearable: false }
        ]
    }

    function test_escape(data) {
        const s = make({ clearable: data.clearable })
        mouseClick(field(s))
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_Y)
        let textWhenCleared = null
        const h = () => { textWhenCleared = s.text }
        s.cleared.connect(h)
        keyClick(Qt.Key_Escape)
        s.cleared.disconnect(h)
        compare(s.text, "")
        compare(textWhenCleared, "")
        compare(clearedSpy.count, 1)
        verify(field(s).activeFocus, "focus kept")
        tryCompare(box(s).border, "width", 2, 5000)
        verify(Qt.colorEqual(box(s).border.color, Theme.primary))
        // A second Escape in the empty field drops focus, silently.
        keyClick(Qt.Key_Escape)
        verify(!field(s).activeFocus)
        compare(clearedSpy.count, 1)
        tryCompare(box(s).border, "width", 1, 5000)
    }

    function test_escapeStopsAtTheField_data() {
        return [ { tag: "with text", text: "q" }, { tag: "empty", text: "" } ]
    }

    function test_escapeStopsAtTheField(data) {
        const host = createTemporaryObject(escapeHostComponent, testCase)
        const s = host.search
        s.text = data.text
        mouseClick(findChild(s, "_field"))
        keyClick(Qt.Key_Escape)
        compare(host.reached, 0)
    }

    function test_clearButton() {
        const s = make({ text: "orders" })
        verify(!field(s).activeFocus)
        mouseMove(clearBtn(s), 10, 10)
        const circle = clearBtn(s).children[0]
        tryVerify(() => Qt.colorEqual(circle.color, Theme.hover), 5000)
        compare(findChild(s, "_clearMouse").cursorShape, Qt.PointingHandCursor)
        mouseClick(clearBtn(s))
        compare(s.text, "")
        compare(clearedSpy.count, 1)
        verify(field(s).activeFocus, "focus moves to the field")
        verify(!clearBtn(s).visible)
        compare(rightGap(s), 12)
    }

    function test_hostWritesNeverClear_data() {
        return [
            { tag: "to empty", from: "abc", to: "" },
            { tag: "to other", from: "abc", to: "xyz" }
        ]
    }

    function test_hostWritesNeverClear(data) {
        const s = make({ text: data.from })
        s.text = data.to
        compare(clearedSpy.count, 0)
        compare(clearBtn(s).visible, data.to !== "")
        s.clearable = false
        s.clearable = true
        compare(clearedSpy.count, 0)
    }

    function test_clickOutsideTheFieldDoesNotFocus() {
        const s = make()
        mouseClick(box(s), 20, 16)        // on the search icon
        verify(!field(s).activeFocus)
        mouseClick(box(s), 100, 2)        // in the margin above the text line
        verify(!field(s).activeFocus)
        mouseMove(box(s), 100, 2)
        tryVerify(() => Qt.colorEqual(box(s).border.color, Theme.borderStrong), 5000)
    }

    function test_disabled() {
        const s = make({ text: "abc", disabled: true })
        mouseClick(field(s))
        verify(!field(s).activeFocus)
        keyClick(Qt.Key_Z)
        compare(s.text, "abc")
        verify(clearBtn(s).visible)
        mouseClick(clearBtn(s))
        compare(s.text, "")
        compare(clearedSpy.count, 1)
        verify(!field(s).activeFocus)
        // The look does not change.
        verify(Qt.colorEqual(box(s).color, Theme.surface))
        mouseMove(box(s), 100, 16)
        tryVerify(() => Qt.colorEqual(box(s).border.color, Theme.borderStrong), 5000)
    }

    function test_errorState() {
        const s = make({ errorText: "No match", helper: "Type a name" })
        mouseClick(field(s))
        verify(s.hasError)
        tryVerify(() => Qt.colorEqual(box(s).border.color, Theme.error), 5000)
        tryCompare(box(s).border, "width", 2, 5000)
        tryVerify(() => Qt.colorEqual(findChild(s, "_searchIcon").color, Theme.error), 5000)
        const helper = findChild(s, "_helper")
        compare(helper.text, "No match")
        verify(Qt.colorEqual(helper.color, Theme.errorText))
        s.errorText = ""
        compare(helper.text, "Type a name")
        verify(Qt.colorEqual(helper.color, Theme.textSecondary))
        tryCompare(s, "implicitHeight", 33 + 4 + helper.height, 5000)
        s.helper = ""
        verify(!helper.visible)
        tryCompare(s, "implicitHeight", 33, 5000)
    }

    function test_focusedSearchIcon() {
        const s = make()
        const icon = findChild(s, "_searchIcon")
        verify(Qt.colorEqual(icon.color, Theme.textSecondary))
        mouseMove(box(s), 100, 16)
        wait(Theme.durationFast * 2)
        verify(Qt.colorEqual(icon.color, Theme.textSecondary), "hover leaves the icon alone")
        mouseClick(field(s))
        tryVerify(() => Qt.colorEqual(icon.color, Theme.primary), 5000)
    }

    function test_clearEndsAHostBinding_data() {
        return [ { tag: "escape", escape: true }, { tag: "button", escape: false } ]
    }

    function test_clearEndsAHostBinding(data) {
        const host = createTemporaryObject(boundComponent, testCase)
        const s = host.search
        compare(s.text, "abc")
        host.query = "abcd"
        compare(s.text, "abcd")
        if (data.escape) {
            mouseClick(findChild(s, "_field"))
            keyClick(Qt.Key_Escape)
        } else {
            mouseClick(findChild(s, "_clearBtn"))
        }
        compare(s.text, "")
        host.query = "later"
        compare(s.text, "")
    }
}
