import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "VideoCallTile"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: tileComponent; VideoCallTile {} }

    function make(props) {
        const t = createTemporaryObject(tileComponent, testCase, props || {})
        verify(t !== null)
        waitForRendering(t)
        return t
    }
    function part(t, n) { return findChild(t, n) }
    function xIn(t, n) { return part(t, n).mapToItem(part(t, "_barRow"), 0, 0).x }

    function test_defaults() {
        const t = make()
        compare(t.width, 200)
        compare(t.height, 150)
        compare(part(t, "_avatarColumn").visible, true)
        verify(Qt.colorEqual(part(t, "_avatar").color, Theme.primary))
        verify(Qt.colorEqual(part(t, "_ring").border.color, "transparent"))
        compare(part(t, "_dots").visible, false)
        const bar = part(t, "_bar")
        compare(bar.height, 32)
        verify(Qt.colorEqual(bar.color, Qt.rgba(0, 0, 0, 0.5)))
        compare(part(t, "_barName").width, 200 - 76)
    }

    function test_badges() {
        const t = make({ participantName: "Ann", isLocal: true, isPinned: true })
        compare(xIn(t, "_barName"), 0)
        compare(xIn(t, "_youBadge"), 124 + 13)
        compare(xIn(t, "_pinBadge"), xIn(t, "_youBadge") + part(t, "_youBadge").width + 6)
        compare(xIn(t, "_youBadge"), part(t, "_barRow").width - 47)
        t.muted = true
        waitForRendering(t)
        compare(part(t, "_muteBadge").width, 18)
        verify(Qt.colorEqual(part(t, "_muteBadge").color, Theme.error))
        compare(xIn(t, "_barName"), 24)
        verify(xIn(t, "_pinBadge") + 18 > part(t, "_barRow").width, "the pin runs past the row")
    }

    function test_longNameElides() {
        const t = make({ participantName: "A name that is far too long for a tile of two hundred pixels" })
        verify(part(t, "_barName").truncated)
        compare(part(t, "_barName").width, 124)
    }

    function test_speaking() {
        const t = make({ videoOff: false })
        const ring = part(t, "_ring")
        compare(ring.border.width, 3)
        Anim.animates(testCase, () => { t.isSpeaking = true }, () => Qt.colorEqual(ring.border.color, Theme.success), 150,
                      "the ring fades in")
        compare(part(t, "_dots").visible, true)
        const dots = part(t, "_dots")
        compare(dots.mapToItem(t, 0, 0).y, 8)
        compare(dots.mapToItem(t, 0, 0).x + dots.width, 200 - 8)
        compare(part(t, "_dot0").width, 4)
        t.videoOff = true
        compare(part(t, "_dots").visible, false, "no dots with the camera off")
        t.isSpeaking = false
        tryVerify(() => Qt.colorEqual(ring.border.color, "transparent"))
    }

    function test_dotWave() {
        const t = make({ videoOff: false, isSpeaking: true })
        // Each dot falls to 0.2 and rises to 1 again: it passes through the
        // values between in both directions, the first before the third.
        const seen = [0, 1, 2].map(k => Anim.record(part(t, "_dot" + k), "opacity"))
        tryVerify(() => seen.every(s => s.some(v => v < 0.3) && s.some((v, i) => i > 0 && v > s[i - 1] && v > 0.9)), 5000)
        for (const s of seen)
            verify(s.every(v => v >= 0.2 - 1e-6 && v <= 1 + 1e-6))
    }

    // The peaks come 100 ms apart from left to right: after its first fall,
    // each dot's next peak follows the one of the dot to its left.
    function test_dotOrder() {
        const t = make({ videoOff: false })
        const peaks = []
        for (let k = 0; k < 3; ++k) {
            const dot = part(t, "_dot" + k)
            let fell = false
            dot.opacityChanged.connect(() => {
                if (dot.opacity < 0.3)
                    fell = true
                else if (fell && dot.opacity > 0.97) {
                    peaks.push(k)
                    fell = false
                }
            })
        }
        t.isSpeaking = true
        tryVerify(() => peaks.length >= 6, 6000)
        compare(peaks.slice(0, 6), [0, 1, 2, 0, 1, 2])
        t.isSpeaking = false
        t.isSpeaking = false
        const kept = part(t, "_dot1").opacity
        wait(100)
        compare(part(t, "_dot1").opacity, kept, "stopping keeps the opacity")
    }
}
