import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "EmptyState"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component { id: stateComponent; EmptyState {} }

    SignalSpy { id: actionSpy; signalName: "actionClicked" }

    function make(props) {
        const state = createTemporaryObject(stateComponent, testCase, props || {})
        verify(state !== null)
        actionSpy.target = state
        actionSpy.clear()
        return state
    }

    function part(state, name) { return findChild(state, name) }

    function test_defaults() {
        const state = make({})
        compare(state.icon, Icons.ghost)
        compare(state.iconSize, 48)
        compare(state.title, "Nothing here yet")
        compare(state.implicitWidth, 280)
        const title = part(state, "_title")
        tryCompare(state, "implicitHeight", 48 + 12 + title.implicitHeight)
        verify(!part(state, "_description").visible)
        verify(!part(state, "_action").visible)
        compare(part(state, "_icon").name, Icons.ghost)
        verify(Qt.colorEqual(part(state, "_icon").color, Theme.textDisabled))
        compare(title.mapToItem(state, 0, 0).y, 60)
    }

    function test_onlyTheEmptyStringHides_data() {
        return [
            { tag: "empty", description: "", action: "", descriptionShown: false, actionShown: false },
            { tag: "blanks", description: "   ", action: "  ", descriptionShown: true, actionShown: true },
            { tag: "texts", description: "Run a query first.", action: "Run", descriptionShown: true, actionShown: true }
        ]
    }

    function test_onlyTheEmptyStringHides(data) {
        const state = make({ description: data.description, action: data.action })
        compare(part(state, "_description").visible, data.descriptionShown)
        compare(part(state, "_action").visible, data.actionShown)
        let expected = 48 + 12 + part(state, "_title").implicitHeight
        if (data.descriptionShown)
            expected += 12 + part(state, "_description").implicitHeight
        if (data.actionShown)
            expected += 12 + part(state, "_action").implicitHeight
        tryCompare(state, "implicitHeight", expected)
    }

    function test_actionClickedOncePerClick() {
        const state = make({ action: "Draw anyway" })
        const button = part(state, "_action")
        tryVerify(() => button.width > 0)
        mouseClick(button, button.width / 2, button.height / 2)
        compare(actionSpy.count, 1)
        mouseClick(button, button.width / 2, button.height / 2)
        compare(actionSpy.count, 2)
        verify(button.visible, "the placeholder changes nothing itself")
        compare(state.action, "Draw anyway")
        const before = state.implicitHeight
        state.action = ""
        tryCompare(state, "implicitHeight", before - 12 - button.implicitHeight)
        state.action = "Again"
        compare(button.text, "Again")
        mouseClick(state, 5, 5)
        compare(actionSpy.count, 2, "only the button reacts")
    }

    function test_layout() {
        const state = make({ icon: "", iconSize: 32, description: "A description long enough to wrap onto several lines at the default width." })
        const icon = part(state, "_icon")
        compare(icon.width, 32)
        compare(icon.height, 32, "an empty glyph keeps its square")
        const description = part(state, "_description")
        tryVerify(() => description.lineCount > 1)
        compare(description.width, 280)
        const before = state.implicitHeight
        state.width = 180
        tryVerify(() => state.implicitHeight > before, 5000, "narrower is taller")
        state.height = 400
        compare(part(state, "_col").y, 0, "content stays at the top")
        compare(icon.mapToItem(state, 0, 0).x, (180 - 32) / 2)
    }

    function test_longHeadingStaysOnOneLine() {
        const state = make({ title: "A heading that is considerably wider than the two hundred and eighty pixels" })
        const title = part(state, "_title")
        compare(title.lineCount, 1)
        compare(title.width, 280)
        verify(title.implicitWidth > 280)
        compare(title.horizontalAlignment, Text.AlignHCenter)
    }

    function test_followsTheTheme() {
        const state = make({ description: "d" })
        Theme.dark = true
        verify(Qt.colorEqual(part(state, "_title").color, Theme.textPrimary))
        verify(Qt.colorEqual(part(state, "_description").color, Theme.textSecondary))
        verify(Qt.colorEqual(part(state, "_icon").color, Theme.textDisabled))
        Theme.dark = false
    }
}
