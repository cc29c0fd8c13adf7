import QtQuick
import QtTest
import Kavrin

// A modal surface declared inside a panel covers the whole window while it
// is shown: presses anywhere in the window stay off the items beneath it,
// Tab and Backtab go round its own items and never reach a button of the
// window or the one under its own backdrop; once closed it is back in the
// panel and the window works as before.
TestCase {
    id: testCase
    name: "ModalInPanel"
    width: 800
    height: 500
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias panel: _panel
            property alias outside: _outside
            property alias under: _under
            property Item surface: null
            property int outsideClicks: 0
            property int underClicks: 0
            width: 800
            height: 500
            Button {
                id: _outside
                x: 600
                y: 400
                text: "Outside"
                onClicked: host.outsideClicks++
            }
            Rectangle {
                id: _panel
                width: 300
                height: 300
                color: "transparent"
                Button {
                    id: _under
                    x: 20
                    y: 250
                    text: "Under"
                    onClicked: host.underClicks++
                }
            }
        }
    }

    Component {
        id: dialog
        Dialog {
            title: "Modal"
            closeable: false
            Column { Button { objectName: "inside1"; text: "One" } Button { objectName: "inside2"; text: "Two" } }
        }
    }
    Component {
        id: drawer
        Drawer {
            title: "Modal"
            closeable: false
            Column { Button { objectName: "inside1"; text: "One" } Button { objectName: "inside2"; text: "Two" } }
        }
    }
    Component {
        id: bottomSheet
        BottomSheet {
            title: "Modal"
            closeable: false
            Column { Button { objectName: "inside1"; text: "One" } Button { objectName: "inside2"; text: "Two" } }
        }
    }

    function isInside(item, ancestor) {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true
        return false
    }

    function test_blocksTheWholeWindow_data() {
        return [
            { tag: "Dialog", comp: dialog },
            { tag: "Drawer", comp: drawer },
            { tag: "BottomSheet", comp: bottomSheet }
        ]
    }

    function test_blocksTheWholeWindow(data) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host)
        const surface = data.comp.createObject(host.panel)
        verify(surface)
        host.surface = surface
        waitForRendering(host)
        host.outside.forceActiveFocus(Qt.TabFocusReason)
        surface.open()
        tryVerify(() => surface.visible)
        const inside = findChild(surface, "inside1")
        verify(inside)
        tryVerify(() => inside.mapToItem(null, 0, 0).y < testCase.height, 2000, "the surface has come in")
        wait(0)
        waitForRendering(host)

        // Presses outside the panel and on the button under the surface's own
        // backdrop reach neither button (the surfaces are not closeable, so
        // a press on a backdrop closes nothing either).
        mouseClick(host.outside)
        mouseClick(host.under)
        compare(host.outsideClicks, 0, "a press outside the panel is held")
        compare(host.underClicks, 0, "a press under the backdrop is held")

        // The keys go inside, and a walk of Tabs and Backtabs stays there.
        inside.forceActiveFocus(Qt.TabFocusReason)
        for (const k of [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Backtab, Qt.Key_Backtab, Qt.Key_Backtab]) {
            keyClick(k)
            const now = testCase.Window.window.activeFocusItem
            verify(now && isInside(now, surface), "after " + (k === Qt.Key_Tab ? "Tab" : "Backtab") + " the keys are at " + now)
        }

        surface.close()
        tryVerify(() => !surface.visible, 3000)
        verify(surface.parent === host.panel, "back where the host declared it")
        mouseClick(host.outside)
        compare(host.outsideClicks, 1, "the window works again")
        surface.destroy()
    }
}
