import QtQuick
import QtQuick.Controls
import QtTest
import Kavrin
import "../animation.js" as Anim

// QtQuick.Controls has a ProgressBar of its own: imported before Kavrin it
// must not shadow the library's type or its enums.
TestCase {
    id: testCase
    name: "ProgressBar"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: barComponent; ProgressBar { x: 10; y: 10 } }

    function make(props) {
        const bar = createTemporaryObject(barComponent, testCase, props || {})
        verify(bar !== null)
        return bar
    }

    function part(bar, name) { return findChild(bar, name) }

    function test_enumsResolveToTheLibrary() {
        compare(ProgressBar.Size.Sm, 0)
        compare(ProgressBar.Size.Md, 1)
        compare(ProgressBar.Color.Primary, 0)
        compare(ProgressBar.Color.Info, 4)
        const bar = make({ size: ProgressBar.Size.Sm })
        verify(bar.hasOwnProperty("showValue"), "Kavrin's ProgressBar")
        compare(part(bar, "_track").height, 4)
    }

    function test_percentages_data() {
        return [
            { tag: "0", value: 0, text: "0%" },
            { tag: "0.42", value: 0.42, text: "42%" },
            { tag: "1", value: 1, text: "100%" },
            { tag: "1.5", value: 1.5, text: "150%" },
            { tag: "-0.2", value: -0.2, text: "-20%" },
            { tag: "0.995", value: 0.995, text: "100%" },
            { tag: "0.125", value: 0.125, text: "13%" },
            { tag: "-0.125", value: -0.125, text: "-12%" },
            { tag: "-0.004", value: -0.004, text: "0%" }
        ]
    }

    function test_percentages(data) {
        const bar = make({ value: data.value, showValue: true })
        compare(part(bar, "_percent").text, data.text)
        const track = part(bar, "_track")
        const fill = part(bar, "_fill")
        tryCompare(fill, "width", track.width * Math.max(0, Math.min(1, data.value)), 5000)
    }

    function test_track_data() {
        return [
            { tag: "Sm", size: ProgressBar.Size.Sm, h: 4 },
            { tag: "Md", size: ProgressBar.Size.Md, h: 8 },
            { tag: "7", size: 7, h: 8 }
        ]
    }

    function test_track(data) {
        const bar = make({ size: data.size })
        compare(bar.width, 200)
        const track = part(bar, "_track")
        tryCompare(track, "height", data.h)
        compare(track.radius, data.h / 2)
        tryCompare(bar, "implicitHeight", data.h)
        verify(Qt.colorEqual(track.color, Theme.panel))
    }

    function test_colours_data() {
        return [
            { tag: "Primary", scheme: ProgressBar.Color.Primary, color: "primary" },
            { tag: "Success", scheme: ProgressBar.Color.Success, color: "success" },
            { tag: "Warning", scheme: ProgressBar.Color.Warning, color: "warning" },
            { tag: "Error", scheme: ProgressBar.Color.Error, color: "error" },
            { tag: "Info", scheme: ProgressBar.Color.Info, color: "info" },
            { tag: "out of range", scheme: 12, color: "primary" }
        ]
    }

    function test_colours(data) {
        const bar = make({ colorScheme: data.scheme, value: 0.5 })
        verify(Qt.colorEqual(part(bar, "_fill").color, Theme[data.color]))
        verify(Qt.colorEqual(part(bar, "_bar").color, Theme[data.color]))
    }

    function test_captionRow() {
        const bar = make({ label: "Uploading", showValue: true, value: 0.42 })
        const label = part(bar, "_label")
        const percent = part(bar, "_percent")
        tryVerify(() => percent.x > label.x)
        compare(percent.text, "42%")
        compare(percent.mapToItem(bar, 0, 0).x + percent.width, 200, "the percentage sits at the right end")
        const alone = make({ showValue: true, value: 0.42 })
        compare(part(alone, "_percent").mapToItem(alone, 0, 0).x, 0, "alone at the left")
        // Indeterminate hides the percentage, and with it an otherwise empty row.
        alone.indeterminate = true
        tryCompare(alone, "implicitHeight", 8)
        bar.indeterminate = true
        verify(part(bar, "_captionRow").visible)
        verify(!part(bar, "_percent").visible)
    }

    function test_fillAnimatesWithTheWidth() {
        const bar = make({ value: 0.5 })
        const fill = part(bar, "_fill")
        tryCompare(fill, "width", 100, 5000)
        Anim.animates(testCase, () => { bar.width = 300 }, () => fill.width === 150, Theme.durationNormal, "the fill grows")
    }

    function test_sweep() {
        const bar = make({ value: 0.5 })
        const sweep = part(bar, "_bar")
        verify(!sweep.visible)
        bar.indeterminate = true
        verify(sweep.visible)
        verify(!part(bar, "_fill").visible)
        compare(sweep.width, 0.38 * 200)
        const anim = findChild(bar, "_sweep")
        if (anim) {
            compare(anim.duration, 1100)
            compare(anim.easing.type, Easing.InOutSine)
            verify(anim.loops < 0, "loops without end")
        }
        wait(500)
        const midway = sweep.x
        verify(midway > -sweep.width && midway < 200, "crossing: " + midway)
        // Switching back and forth restarts the pass from the left.
        bar.indeterminate = false
        bar.indeterminate = true
        wait(30)
        verify(sweep.x < midway && sweep.x < -sweep.width + 40, "restarted: " + sweep.x)
        bar.value = 0.9
        verify(!part(bar, "_fill").visible, "value has no effect meanwhile")
    }

    Component { id: hostComponent; Item { width: 200; height: 20; ProgressBar { width: 200 } } }

    // A hidden sweep would have its window draw a frame for each step.
    function test_sweepOnlyWhileShown() {
        const host = createTemporaryObject(hostComponent, testCase)
        const bar = host.children[0]
        const anim = findChild(bar, "_sweep")
        verify(anim)
        bar.indeterminate = true
        verify(anim.running)
        host.visible = false
        verify(!anim.running, "an ancestor hidden stops it")
        host.visible = true
        verify(anim.running)
        bar.visible = false
        verify(!anim.running, "hidden itself")
        bar.visible = true
        verify(anim.running)
        bar.indeterminate = false
        verify(!anim.running)
    }
}
