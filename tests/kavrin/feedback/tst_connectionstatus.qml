import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ConnectionStatus"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: statusComponent; ConnectionStatus {} }

    function make(props) {
        const status = createTemporaryObject(statusComponent, testCase, props || {})
        verify(status !== null)
        return status
    }

    function part(status, name) { return findChild(status, name) }

    function test_words_data() {
        return [
            { tag: "default", word: undefined, color: "success", label: "Connected", ring: false },
            { tag: "online", word: "online", color: "success", label: "Connected", ring: false },
            { tag: "reconnecting", word: "reconnecting", color: "warning", label: "Reconnecting\u2026", ring: true },
            { tag: "offline", word: "offline", color: "error", label: "Offline", ring: false },
            { tag: "Online", word: "Online", color: "error", label: "Offline", ring: false },
            { tag: "empty", word: "", color: "error", label: "Offline", ring: false },
            { tag: "other", word: "connected", color: "error", label: "Offline", ring: false }
        ]
    }

    function test_words(data) {
        const status = make(data.word === undefined ? {} : { netStatus: data.word })
        const dot = part(status, "_dot")
        verify(Qt.colorEqual(dot.color, Theme[data.color]))
        const label = part(status, "_label")
        compare(label.text, data.label)
        verify(Qt.colorEqual(label.color, Theme[data.color + "Text"]))
        compare(part(status, "_ring").visible, data.ring)
        compare(status.implicitHeight, 20)
        tryCompare(status, "implicitWidth", 12 + 6 + label.implicitWidth)
    }

    function test_dotOnly() {
        const status = make({ showLabel: false })
        compare(status.implicitWidth, 12)
        compare(status.implicitHeight, 20)
        verify(!part(status, "_label").visible)
        status.width = 200
        compare(part(status, "_row").x, 0)
    }

    function test_colourFadesOver300ms() {
        const status = make({})
        const ring = part(status, "_ring")
        Anim.animates(testCase, () => {
            status.netStatus = "reconnecting"
            verify(ring.visible, "the ring shows at once")
            verify(Qt.colorEqual(ring.border.color, Theme.warning), "in the new colour at once")
            compare(part(status, "_label").text, "Reconnecting\u2026")
        }, () => Qt.colorEqual(part(status, "_dot").color, Theme.warning), 300, "the dot fades")
    }

    function test_pulse() {
        const status = make({ netStatus: "reconnecting" })
        const ring = part(status, "_ring")
        tryVerify(() => ring.scale > 1.2 && ring.scale < 1.8 && ring.opacity < 1, 5000,
                  "growing and fading: " + ring.scale + ", " + ring.opacity)
        // The pulse repeats: back to 1.0 / 0.7 between passes.
        let scale = ring.scale
        let opacity = ring.opacity
        let scaleSnapped = false
        let opacitySnapped = false
        const watchScale = function () {
            if (scale > 1.5 && ring.scale === 1.0)
                scaleSnapped = true
            scale = ring.scale
        }
        const watchOpacity = function () {
            if (opacity < 0.2 && Math.abs(ring.opacity - 0.7) < 0.001)
                opacitySnapped = true
            opacity = ring.opacity
        }
        ring.scaleChanged.connect(watchScale)
        ring.opacityChanged.connect(watchOpacity)
        tryVerify(() => scaleSnapped && opacitySnapped, 5000, "a pass ends")
        ring.scaleChanged.disconnect(watchScale)
        ring.opacityChanged.disconnect(watchOpacity)
        verify(scaleSnapped, "the scale snapped back to 1.0")
        verify(opacitySnapped, "the opacity snapped back to 0.7")
    }

    function test_pulseResumesFromWhereItStopped() {
        const status = make({ netStatus: "reconnecting" })
        const ring = part(status, "_ring")
        wait(300)
        status.netStatus = "online"
        const stoppedScale = ring.scale
        const stoppedOpacity = ring.opacity
        verify(!ring.visible)
        wait(300)
        compare(ring.scale, stoppedScale, "stopped where it was")
        status.netStatus = "reconnecting"
        wait(20)
        verify(ring.scale >= stoppedScale, "goes on from " + stoppedScale + ", now " + ring.scale)
        verify(ring.opacity <= stoppedOpacity + 0.01)
    }
}
