import QtQuick
import QtTest
import Kavrin

// Temporary: grabs of a few types with the ring after Tab, to look at.
TestCase {
    id: testCase
    name: "RingGrab"
    width: 700
    height: 500
    visible: true
    when: windowShown

    function test_grab_data() {
        return [
            { tag: "MenuBar", src: "MenuBar { menus: [{ label: 'File', items: [{ label: 'Open' }] }, { label: 'Edit', items: [] }] }", tabs: 1, keys: [Qt.Key_Right] },
            { tag: "TitleBar", src: "TitleBar { width: 400; windowTitle: 'Vorla' }", tabs: 2 },
            { tag: "Ribbon", src: "Ribbon { width: 400; ribbonTabs: [{ label: 'Home', groups: [{ label: 'Clip', actions: [{ label: 'Paste' }, { label: 'Copy' }] }] }] }", tabs: 2 },
            { tag: "AppSwitcher", src: "AppSwitcher { open: true; apps: [{ label: 'Editor' }, { label: 'Schema' }, { label: 'History' }] }", tabs: 2 },
            { tag: "TableOfContents", src: "TableOfContents { tocItems: [{ id: 'a', level: 1, title: 'Intro' }, { id: 'b', level: 2, title: 'Setup' }] }", tabs: 1, keys: [Qt.Key_Down] },
            { tag: "ColorTokenPicker", src: "ColorTokenPicker { tokens: [{ name: 'red', color: '#f00' }, { name: 'blue', color: '#00f' }] }", tabs: 1, keys: [Qt.Key_Right] },
            { tag: "NotificationCenter", src: "NotificationCenter { open: true; height: 300; notifications: [{ id: 'a', title: 'Backup done', body: '3 tables' }] }", tabs: 2 },
            { tag: "MultiStepForm", src: "MultiStepForm { width: 400; height: 240; formSteps: [{ title: 'A', valid: true }, { title: 'B' }]; currentStep: 1 }", tabs: 1 },
            { tag: "FeedbackWidget", src: "FeedbackWidget { }", tabs: 1, keys: [Qt.Key_Space, Qt.Key_Tab, Qt.Key_Tab] },
            { tag: "OnboardingChecklist", src: "OnboardingChecklist { tasks: [{ label: 'Connect' }, { label: 'Run', done: true }] }", tabs: 3 },
            { tag: "KeybindingInput", src: "KeybindingInput { keybinding: 'Ctrl+S' }", tabs: 1 },
            { tag: "MultiRangeSlider", src: "MultiRangeSlider { values: [20, 60] }", tabs: 2 },
            { tag: "TransferList", src: "TransferList { available: ['id', 'name']; selected: ['email'] }", tabs: 2 },
            { tag: "CronEditor", src: "CronEditor { }", tabs: 7 }
        ]
    }

    function test_grab(data) {
        const host = Qt.createQmlObject("import QtQuick; import Kavrin; Rectangle { width: 680; height: 480; color: Theme.background; "
            + "TextInput { id: first; width: 10; height: 10; activeFocusOnTab: true } Item { x: 30; y: 30; width: 640; height: 440; "
            + data.src + " } property alias first: first }", testCase, data.tag)
        host.first.forceActiveFocus()
        for (let i = 0; i < data.tabs; ++i)
            keyClick(Qt.Key_Tab)
        for (const k of (data.keys || []))
            keyClick(k)
        wait(250)
        const img = grabImage(host)
        img.save("/tmp/keysc-ring/" + data.tag + ".png")
        host.destroy()
    }
}
