import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Banner"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias banner: banner
            property bool shown: true
            width: 500
            height: 400
            Banner {
                id: banner
                width: 400
                visible: parent.shown
                message: "Not in this workspace."
            }
        }
    }

    SignalSpy { id: dismissedSpy; signalName: "dismissed" }
    SignalSpy { id: actionSpy; signalName: "actionClicked" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.banner[key] = props[key]
        dismissedSpy.target = host.banner
        dismissedSpy.clear()
        actionSpy.target = host.banner
        actionSpy.clear()
        return host
    }

    function part(banner, name) { return findChild(banner, name) }

    function cleanup() {
        Theme.reset()
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_palette_data() {
        return [
            { tag: "Info", type: Banner.Type.Info, accent: "info", subtle: "infoSubtle", glyph: Icons.info },
            { tag: "Success", type: Banner.Type.Success, accent: "success", subtle: "successSubtle", glyph: Icons.checkCircle },
            { tag: "Warning", type: Banner.Type.Warning, accent: "warning", subtle: "warningSubtle", glyph: Icons.warningCircle },
            { tag: "Error", type: Banner.Type.Error, accent: "error", subtle: "errorSubtle", glyph: Icons.xCircle },
            { tag: "Announcement", type: Banner.Type.Announcement, accentHex: "#7c3aed", subtleHex: "#ede9fe", glyph: Icons.sparkle },
            { tag: "5", type: 5, accent: "info", subtle: "infoSubtle", glyph: Icons.info },
            { tag: "-1", type: -1, accent: "info", subtle: "infoSubtle", glyph: Icons.info }
        ]
    }

    function test_palette(data) {
        const banner = make({ type: data.type, actionText: "Add" }).banner
        const accent = data.accentHex || Theme[data.accent]
        const subtle = data.subtleHex || Theme[data.subtle]
        const background = part(banner, "_background")
        verify(Qt.colorEqual(background.color, subtle))
        verify(Qt.colorEqual(background.border.color, accent))
        compare(part(banner, "_glyph").name, data.glyph)
        verify(Qt.colorEqual(part(banner, "_actTxt").color, accent))
        // Another theme: the Announcement band stays, the others follow.
        Theme.load({ info: "#123456", infoSubtle: "#ABCDEF", success: "#0A0A0A", warning: "#0B0B0B", error: "#0C0C0C" })
        const after = part(banner, "_background")
        if (data.accentHex)
            verify(Qt.colorEqual(after.border.color, data.accentHex))
        else
            verify(Qt.colorEqual(after.border.color, Theme[data.accent]))
    }

    function test_height_data() {
        return [
            { tag: "message only", props: {}, height: 42 },
            { tag: "with the action link", props: { actionText: "Add to workspace" }, height: 52 },
            { tag: "with the dismiss button", props: { dismissible: true }, height: 52 },
            { tag: "a blank action shows the link", props: { actionText: " " }, height: 52 }
        ]
    }

    function test_height(data) {
        const banner = make(data.props).banner
        tryCompare(banner, "implicitHeight", data.height, 5000)
        compare(banner.implicitWidth, 300)
        compare(part(banner, "_action").visible, !!data.props.actionText)
    }

    function test_hiddenTakesNoRoom() {
        const host = make({})
        host.shown = false
        tryCompare(host.banner, "implicitHeight", 0, 5000)
        Anim.animates(testCase, () => { host.shown = true }, () => host.banner.implicitHeight === 42,
                      Theme.durationNormal, "it grows back")
    }

    function test_actionLeavesItVisible() {
        const banner = make({ actionText: "Add to workspace" }).banner
        const action = part(banner, "_action")
        tryVerify(() => action.width > 0)
        compare(action.width, part(banner, "_actTxt").implicitWidth + 24)
        mouseClick(action, action.width / 2, 14)
        compare(actionSpy.count, 1)
        verify(banner.visible)
        compare(dismissedSpy.count, 0)
    }

    function test_dismiss() {
        const host = make({ dismissible: true })
        const banner = host.banner
        const dismiss = part(banner, "_dismiss")
        tryVerify(() => dismiss.width === 28)
        let seen = null
        const probe = function () { seen = banner.visible }
        banner.dismissed.connect(probe)
        mouseClick(dismiss, 14, 14)
        banner.dismissed.disconnect(probe)
        compare(dismissedSpy.count, 1)
        compare(seen, false)
        host.shown = false
        host.shown = true
        verify(!banner.visible, "stays hidden whatever the old binding says")
        tryCompare(banner, "implicitHeight", 0, 5000)
    }

    function test_buttonsTint() {
        const banner = make({ type: Banner.Type.Error, actionText: "Retry", dismissible: true }).banner
        const action = part(banner, "_action")
        tryVerify(() => action.width > 0)
        mouseMove(action, action.width / 2, 14)
        const accent = Theme.error
        tryVerify(() => Qt.colorEqual(action.color, Qt.rgba(accent.r, accent.g, accent.b, 0.15)), 5000)
        compare(part(banner, "_dismiss").color.a, 0)
    }
}
