import QtQuick
import QtTest
import Kavrin

// Check box, toggle and radio take focus from Tab only and show a ring 3 px
// outside their shape.
TestCase {
    id: testCase
    name: "FocusRings"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: rowComponent
        Item {
            id: row
            property alias field: field
            property Item control: null
            property alias loader: loader
            TextInput { id: field; x: 0; y: 0; width: 80; height: 20; activeFocusOnTab: true }
            Loader { id: loader; x: 100; y: 40 }
        }
    }

    Component { id: checkboxComponent; Checkbox { text: "Check" } }
    Component { id: toggleComponent; Toggle { text: "Toggle" } }
    Component { id: radioComponent; Radio { text: "Radio" } }

    function test_ring_data() {
        return [
            { tag: "Checkbox", component: checkboxComponent, shape: "_box", w: 24, h: 24, radius: 7 },
            { tag: "Toggle", component: toggleComponent, shape: "_track", w: 46, h: 28, radius: 14 },
            { tag: "Radio", component: radioComponent, shape: "_indicator", w: 24, h: 24, radius: 12 }
        ]
    }

    function test_ring(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        row.loader.sourceComponent = data.component
        const control = row.loader.item
        verify(control !== null)
        // The ring is made the first time the keys bring the focus.
        const shape = findChild(control, data.shape)
        const before = findChild(control, "_focusRing")
        verify(before === null || !before.visible)
        mouseClick(shape, shape.width / 2, shape.height / 2)
        verify(!control.activeFocus, "a click gives no focus")
        compare(control.focusPolicy, Qt.TabFocus)
        row.field.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(control.activeFocus, "Tab does")
        const ring = findChild(control, "_focusRing")
        verify(ring !== null && ring.visible)
        compare(ring.width, data.w)
        compare(ring.height, data.h)
        compare(ring.radius, data.radius)
        compare(ring.opacity, 0.5)
        compare(ring.border.width, 2)
        verify(Qt.colorEqual(ring.border.color, Theme.primary))
        const at = ring.mapToItem(shape, 0, 0)
        compare(at.x, -3)
        compare(at.y, -3)
        if (data.tag !== "Toggle") {
            const outline = data.tag === "Radio" ? findChild(control, "_ring") : shape
            compare(outline.border.width, 2)
        }
        control.checked = false
        keyClick(Qt.Key_Space)
        verify(control.checked, "Space activates the focused control")
    }
}
