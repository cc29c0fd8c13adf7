import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "OnboardingChecklist"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: listComponent
        Item {
            property alias list: list
            width: 400
            height: 400
            OnboardingChecklist { id: list }
        }
    }

    // A host that keeps `tasks` and `collapsed` through Binding elements.
    Component {
        id: boundComponent
        Item {
            id: hostRoot
            property alias list: list
            property var hostTasks: [{ label: "a" }, { label: "b" }]
            property bool hostCollapsed: false
            width: 400
            height: 400
            OnboardingChecklist {
                id: list
                onTaskToggled: hostRoot.hostTasks = tasks
                onCollapsedChanged: hostRoot.hostCollapsed = collapsed
            }
            Binding { target: list; property: "tasks"; value: hostRoot.hostTasks }
            Binding { target: list; property: "collapsed"; value: hostRoot.hostCollapsed }
        }
    }

    SignalSpy { id: toggledSpy; signalName: "taskToggled" }
    SignalSpy { id: dismissedSpy; signalName: "dismissed" }

    function make(props, component) {
        const host = createTemporaryObject(component || listComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.list[key] = props[key]
        waitForRendering(host)
        toggledSpy.target = host.list
        toggledSpy.clear()
        dismissedSpy.target = host.list
        dismissedSpy.clear()
        return host.list
    }

    function part(item, name) { return findChild(item, name) }

    function rows(list) {
        const col = part(list, "_list")
        const out = []
        for (let i = 0; i < col.children.length; ++i)
            if (col.children[i].objectName === "_task")
                out.push(col.children[i])
        out.sort((a, b) => a.index - b.index)
        return out
    }

    function four(doneCount) {
        const a = []
        for (let i = 0; i < 4; ++i)
            a.push({ label: "step " + i, done: i < doneCount })
        return a
    }

    function test_states_data() {
        return [
            { tag: "defaults", tasks: [], badge: "0/0", width: 320, height: 53, fill: 0, token: "primary" },
            { tag: "one of four", tasks: four(1), badge: "1/4", height: 230, fill: 0.25, token: "primary" },
            { tag: "all four", tasks: four(4), badge: "4/4", height: 230, fill: 1, token: "success" },
            { tag: "collapsed", tasks: four(2), collapsed: true, badge: "2/4", height: 52, fill: 0.5, token: "primary", glyph: Icons.caretDown },
            { tag: "truth of done", tasks: [{ done: "yes" }, { done: {} }, { done: 0 }, { done: "" }, { done: null }, {}], badge: "2/6", height: 52 + 1 + 6 * 44 + 1, fill: 2 / 6, token: "primary" }
        ]
    }

    function test_states(data) {
        const l = make({ tasks: data.tasks, collapsed: !!data.collapsed })
        compare(part(l, "_title").text, "Get started")
        compare(part(l, "_badgeText").text, data.badge)
        if (data.width)
            compare(l.implicitWidth, data.width)
        compare(l.implicitHeight, data.height)
        compare(part(l, "_collapseGlyph").name, data.glyph || Icons.caretUp)
        verify(Qt.colorEqual(part(l, "_badge").color, Theme[data.token]))
        verify(Qt.colorEqual(part(l, "_fill").color, Theme[data.token]))
        const track = part(l, "_track")
        tryCompare(part(l, "_fill"), "width", track.width * data.fill, 5000)
        if (!data.collapsed)
            compare(part(l, "_lowerLine").visible, data.tasks.length > 0)
    }

    function test_toggleAssignsThenEmits() {
        const given = [{ id: 7, label: "connect", done: false, owner: "ops" }, { label: "b", done: true }]
        const l = make({ tasks: given })
        let seen = null
        l.taskToggled.connect((i, done) => { seen = l.tasks })
        mouseClick(rows(l)[0])
        compare(toggledSpy.count, 1)
        compare(toggledSpy.signalArguments[0][0], 0)
        compare(toggledSpy.signalArguments[0][1], true)
        verify(seen === l.tasks)
        // The host's keys come back; the passed array and maps are untouched.
        compare(l.tasks[0], { id: 7, label: "connect", done: true, owner: "ops" })
        compare(given[0].done, false)
        verify(l.tasks !== given)
        verify(l.tasks[1] === given[1])
        compare(part(l, "_badgeText").text, "2/2")
        verify(Qt.colorEqual(part(l, "_badge").color, Theme.success))
        // Back to open: the list is no longer complete.
        mouseClick(part(rows(l)[1], "_label"))
        compare(toggledSpy.signalArguments[1][1], false)
        compare(l.tasks[1].done, false)
        verify(Qt.colorEqual(part(l, "_badge").color, Theme.primary))
    }

    function test_missingDoneAndLabel() {
        const l = make({ tasks: [{}] })
        const row = rows(l)[0]
        compare(part(row, "_label").text, "")
        compare(part(row, "_checkMark").visible, false)
        verify(Qt.colorEqual(part(row, "_check").border.color, Theme.border))
        mouseClick(row)
        compare(toggledSpy.signalArguments[0][1], true)
        compare(part(rows(l)[0], "_checkMark").visible, true)
        compare(part(rows(l)[0], "_label").font.strikeout, true)
    }

    function test_collapseAndDismiss() {
        const l = make({ tasks: four(1) })
        mouseClick(part(l, "_collapse"))
        compare(l.collapsed, true)
        tryCompare(l, "implicitHeight", 52, 5000)
        l.tasks = four(3)
        compare(part(l, "_badgeText").text, "3/4")
        mouseClick(part(l, "_collapse"))
        compare(l.collapsed, false)
        mouseClick(part(l, "_dismiss"))
        compare(dismissedSpy.count, 1)
        compare(toggledSpy.count, 0)
        compare(l.visible, true)
        compare(l.collapsed, false)
    }

    function test_inPlaceEditNotFollowed() {
        const list = four(0)
        const l = make({ tasks: list })
        list[0].done = true
        list.push({ label: "e" })
        compare(part(l, "_badgeText").text, "0/4")
        compare(rows(l).length, 4)
    }

    function test_emptyTitleTakesNoRoom() {
        const l = make({ title: "" })
        compare(part(l, "_badge").x, 0)
    }

    function test_hostBindingsHold() {
        const l = make({}, boundComponent)
        const host = l.parent
        mouseClick(rows(l)[0])
        compare(l.tasks[0].done, true)
        compare(host.hostTasks[0].done, true)
        mouseClick(part(l, "_collapse"))
        compare(host.hostCollapsed, true)
        // The host's state still drives the card after its own writes.
        host.hostTasks = [{ label: "x", done: true }]
        compare(part(l, "_badgeText").text, "1/1")
        host.hostCollapsed = false
        compare(l.collapsed, false)
    }
}
