import QtQuick
import QtQuick.Window
import QtTest
import Kavrin

// Run with QT_SCALE_FACTOR=1.5: the offscreen screen is 533 × 533 logical
// pixels at a device pixel ratio of 1.5.
TestCase {
    id: testCase
    name: "DebugPanelScaled"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: panelComponent
        DebugPanel { open: true }
    }

    function test_info() {
        const p = createTemporaryObject(panelComponent, testCase)
        verify(p !== null)
        compare(findChild(p, "_info_DPR").text, "DPR: 1.5")
        // 800 × 800 device pixels offscreen, else the display's own size.
        const screen = testCase.Screen
        compare(findChild(p, "_info_Screen").text, "Screen: " + (Qt.platform.pluginName === "offscreen"
                ? "533\u00D7533" : screen.width + "\u00D7" + screen.height))
    }
}
