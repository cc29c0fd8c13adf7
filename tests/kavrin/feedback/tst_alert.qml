import QtQuick
import QtTest
import "../animation.js" as Anim
import Kavrin

TestCase {
    id: testCase
    name: "Alert"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias alert: alert
            property bool shown: true
            width: 500
            height: 400
            Alert {
                id: alert
                x: 20
                y: 20
                visible: parent.shown
            }
        }
    }

    SignalSpy { id: dismissedSpy; signalName: "dismissed" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.alert[key] = props[key]
        dismissedSpy.target = host.alert
        dismissedSpy.clear()
        return host
    }

    function part(alert, name) { return findChild(alert, name) }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_palette_data() {
        return [
            { tag: "Info", type: Alert.Type.Info, accent: "info", subtle: "infoSubtle", glyph: Icons.info },
            { tag: "Success", type: Alert.Type.Success, accent: "success", subtle: "successSubtle", glyph: Icons.checkCircle },
            { tag: "Warning", type: Alert.Type.Warning, accent: "warning", subtle: "warningSubtle", glyph: Icons.warningCircle },
            { tag: "Error", type: Alert.Type.Error, accent: "error", subtle: "errorSubtle", glyph: Icons.xCircle },
            { tag: "4", type: 4, accent: "info", subtle: "infoSubtle", glyph: Icons.info },
            { tag: "-1", type: -1, accent: "info", subtle: "infoSubtle", glyph: Icons.info },
            { tag: "own icon", type: Alert.Type.Error, icon: Icons.sparkle, accent: "error", subtle: "errorSubtle", glyph: Icons.sparkle },
            { tag: "a blank icon counts", type: Alert.Type.Success, icon: " ", accent: "success", subtle: "successSubtle", glyph: " " }
        ]
    }

    function test_palette(data) {
        const alert = make({ type: data.type, icon: data.icon || "", title: "T", message: "M" }).alert
        const background = part(alert, "_background")
        verify(Qt.colorEqual(background.color, Theme[data.subtle]))
        verify(Qt.colorEqual(background.border.color, Theme[data.accent]))
        verify(Qt.colorEqual(part(alert, "_stripe").color, Theme[data.accent]))
        compare(part(alert, "_stripe").width, 3)
        const glyph = part(alert, "_glyph")
        compare(glyph.name, data.glyph)
        verify(Qt.colorEqual(glyph.color, Theme[data.accent]))
        compare(background.radius, 0)
        alert.icon = ""
        if (data.icon)
            verify(glyph.name !== data.icon, "clearing the icon brings back the type's glyph")
    }

    function test_height_data() {
        return [
            { tag: "nothing", title: "", message: "", dismissible: false },
            { tag: "title", title: "Saved", message: "", dismissible: false },
            { tag: "message", title: "", message: "The plan was estimated.", dismissible: false },
            { tag: "both", title: "Saved", message: "The plan was estimated.", dismissible: true },
            { tag: "close button only", title: "", message: "", dismissible: true }
        ]
    }

    function test_height(data) {
        const alert = make({ title: data.title, message: data.message, dismissible: data.dismissible }).alert
        const title = part(alert, "_title")
        const message = part(alert, "_message")
        let texts = 0
        if (data.title !== "")
            texts += title.implicitHeight
        if (data.message !== "")
            texts += message.implicitHeight
        if (data.title !== "" && data.message !== "")
            texts += 4
        const row = Math.max(18, texts, data.dismissible ? 24 : 0)
        tryCompare(alert, "implicitHeight", row + 24, 5000)
        compare(alert.implicitWidth, 300)
    }

    function test_hidingAnimatesToZero() {
        const host = make({ title: "Saved" })
        const alert = host.alert
        const full = alert.implicitHeight
        verify(full > 0)
        const seen = Anim.record(alert, "implicitHeight")
        Anim.animates(testCase, () => { host.shown = false }, () => alert.implicitHeight === 0, Theme.durationNormal,
                      "shrinking")
        verify(Anim.monotonic(seen, false), "only shrinking: " + seen)
        tryCompare(part(alert, "_background"), "opacity", 0)
        Anim.animates(testCase, () => { host.shown = true }, () => alert.implicitHeight === full, Theme.durationNormal,
                      "growing back")
    }

    function test_createdHiddenStartsAtZero() {
        const host = createTemporaryObject(hostComponent, testCase, { shown: false })
        compare(host.alert.implicitHeight, 0)
        compare(findChild(host.alert, "_background").opacity, 0)
    }

    function test_messageWrapsAndGrows() {
        const alert = make({ message: "short" }).alert
        tryCompare(alert, "implicitHeight", 42, 5000)
        alert.message = "A message long enough to wrap onto a second and then a third line in three hundred pixels of width."
        const message = part(alert, "_message")
        tryVerify(() => message.lineCount > 1, 5000)
        tryVerify(() => alert.implicitHeight > 42, 5000)
        compare(part(alert, "_title").maximumLineCount, 1)
    }

    function test_dismiss() {
        const host = make({ title: "Saved", dismissible: true })
        const alert = host.alert
        const close = part(alert, "_close")
        tryCompare(close, "width", 24)
        compare(close.height, 24)
        let seen = null
        const probe = function () { seen = alert.visible }
        alert.dismissed.connect(probe)
        mouseClick(close, 12, 12, Qt.RightButton)
        compare(dismissedSpy.count, 0, "left button only")
        mouseClick(close, 12, 12)
        alert.dismissed.disconnect(probe)
        compare(dismissedSpy.count, 1)
        compare(seen, false, "hidden before the signal")
        host.shown = false
        host.shown = true
        verify(!alert.visible, "the host's binding is gone")
        alert.visible = true
        verify(alert.visible)
    }

    function test_closeButtonHover() {
        const alert = make({ type: Alert.Type.Warning, dismissible: true }).alert
        const close = part(alert, "_close")
        tryCompare(close, "width", 24)
        compare(close.color.a, 0)
        const accent = Theme.warning
        Anim.animates(testCase, () => mouseMove(close, 12, 12),
                      () => Qt.colorEqual(close.color, Qt.rgba(accent.r, accent.g, accent.b, 0.15)),
                      Theme.durationFast, "the hover tint fades in")
    }

    function test_darkModeKeepsTheAccents() {
        const alert = make({ type: Alert.Type.Success, title: "T", message: "M" }).alert
        Theme.dark = true
        verify(Qt.colorEqual(part(alert, "_background").color, Theme.successSubtle))
        verify(Qt.colorEqual(part(alert, "_title").color, Theme.textPrimary))
        verify(Qt.colorEqual(part(alert, "_message").color, Theme.textSecondary))
        Theme.dark = false
    }
}
