import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "FloatingIsland"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias island: island
            width: 500
            height: 300
            FloatingIsland {
                id: island
                x: 100
                y: 100
                islandIcon: "\u266a"
                islandTitle: "Now playing"
                islandSubtitle: "A subtitle long enough that the subtitle line has to be elided at its end"
            }
        }
    }

    Component {
        id: expandedAtStart
        Item {
            property alias island: island
            FloatingIsland { id: island; islandExpanded: true; islandTitle: "t" }
        }
    }

    SignalSpy { id: clickedSpy; signalName: "islandClicked" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.island[key] = props[key]
        clickedSpy.target = host.island
        clickedSpy.clear()
        return host
    }

    function part(item, name) { return findChild(item, name) }

    function cleanup() {
        Theme.dark = false
    }

    function test_collapsedDefaults() {
        const island = make({}).island
        compare([island.width, island.height], [120, 32])
        const pill = part(island, "_pill")
        compare(pill.radius, 16)
        verify(Qt.colorEqual(pill.color, "#0d0d0d"))
        compare(part(island, "_ring").border.color.a, 0)
        verify(!part(island, "_dot").visible)
        verify(!part(island, "_expanded").visible)
        const label = part(island, "_label")
        verify(label.visible)
        compare(label.width, 70)
        compare(label.elide, Text.ElideRight)
        verify(Qt.colorEqual(label.color, "white"))
        compare(part(island, "_icon").font.pixelSize, 14)
        island.islandTitle = ""
        verify(!label.visible, "an empty title hides the label")
    }

    function test_clickExpandsThenCollapses() {
        const island = make({}).island
        let widths = Anim.recordTimed(island, "width")
        const icon = part(island, "_icon")
        const grown = Anim.timeTo(icon, "font", f => f.pixelSize === 20)
        let seenState = null
        island.islandClicked.connect(() => { seenState = island.islandExpanded })
        Anim.animates(testCase, () => {
            mouseClick(island, 60, 16)
            compare(clickedSpy.count, 1)
            compare(seenState, true, "flipped before the signal")
        }, () => island.width === 260 && island.height === 60, 300, "it expands")
        // OutBack overshoots the new size over more than half of its 300 ms:
        // frames 50 ms apart show it; a loaded machine's may all miss it.
        verify(!Anim.dense(widths, 50) || widths.some(s => s.v > 260), "overshoot: " + JSON.stringify(widths))
        compare(part(island, "_pill").radius, 30)
        const a = Theme.primary
        tryVerify(() => Qt.colorEqual(part(island, "_ring").border.color, Qt.rgba(a.r, a.g, a.b, 0.4)), 5000)
        compare(part(island, "_ring").border.width, 1.5)
        verify(part(island, "_dot").visible)
        verify(!part(island, "_label").visible)
        tryCompare(part(island, "_icon").font, "pixelSize", 20)
        verify(grown.at >= 200 / 2, "the icon grew in " + grown.at + " ms")
        const title = part(island, "_title"), sub = part(island, "_subtitle")
        compare(title.font.pixelSize, Theme.textXs)
        compare(title.font.weight, Font.Medium)
        compare(sub.width, 170)
        compare(sub.font.pixelSize, 9)
        verify(sub.truncated)
        verify(Qt.colorEqual(sub.color, Qt.rgba(1, 1, 1, 0.6)))
        widths = Anim.recordTimed(island, "width")
        Anim.animates(testCase, () => {
            mouseClick(island, 130, 30)
            compare(clickedSpy.count, 2)
            verify(!island.islandExpanded)
        }, () => island.width === 120, 300, "it collapses")
        // Shrinking undershoots.
        verify(!Anim.dense(widths, 50) || widths.some(s => s.v < 120), "undershoot: " + JSON.stringify(widths))
    }

    function test_cornerClickOutsideTheRoundEnd() {
        const island = make({}).island
        mouseClick(island, 1, 1)
        verify(island.islandExpanded)
        compare(clickedSpy.count, 1)
    }

    function test_hostWriteAnimatesSilently() {
        const island = make({}).island
        Anim.animates(testCase, () => { island.islandExpanded = true }, () => island.width === 260, 300, "it expands")
        compare(clickedSpy.count, 0)
    }

    function test_dotPulses() {
        const island = make({ islandExpanded: true }).island
        const dot = part(island, "_dot")
        compare([dot.width, dot.height, dot.radius], [6, 6, 3])
        const seen = Anim.record(dot, "opacity")
        // Down to 0.3 and back up over one period.
        tryVerify(() => seen.some(v => v < 0.32), 5000, "fell to 0.3")
        const low = seen.length
        tryVerify(() => seen.slice(low).some(v => v > 0.98), 5000, "rose back to 1")
        verify(Math.min.apply(null, seen) >= 0.3 - 1e-6)
        // Collapsed: the pulse stops where it stands.
        island.islandExpanded = false
        const at = dot.opacity
        wait(100)
        compare(dot.opacity, at)
    }

    function test_createdExpanded() {
        const island = createTemporaryObject(expandedAtStart, testCase).island
        compare([island.width, island.height], [260, 60])
        verify(part(island, "_dot").visible)
    }

    function test_coloursKeepAcrossThemes() {
        const island = make({ islandExpanded: true }).island
        Theme.dark = true
        verify(Qt.colorEqual(part(island, "_pill").color, "#0d0d0d"))
        verify(Qt.colorEqual(part(island, "_title").color, "white"))
        island.accentColor = Qt.rgba(1, 0, 0, 0.2)
        tryVerify(() => Qt.colorEqual(part(island, "_ring").border.color, Qt.rgba(1, 0, 0, 0.4)), 5000)
        verify(Qt.colorEqual(part(island, "_dot").color, Qt.rgba(1, 0, 0, 0.2)), "the dot keeps the colour's own alpha")
    }
}
