import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "StickySection"
    width: 400
    height: 500
    visible: true
    when: windowShown

    Component {
        id: flickComponent
        Flickable {
            id: flick
            property alias section: section
            property alias column: column
            property alias spacer: spacer
            width: 300
            height: 400
            contentWidth: 300
            contentHeight: 4000
            Column {
                id: column
                width: 300
                Item { id: spacer; width: 1; height: 10 }
                StickySection { id: section; flickable: flick; label: "Recent" }
                Rectangle { width: 300; height: 3000; color: "white" }
            }
        }
    }

    function part(item, name) { return findChild(item, name) }

    function make(props) {
        const flick = createTemporaryObject(flickComponent, testCase)
        verify(flick !== null)
        for (const key in props) {
            const dot = key.indexOf(".")
            if (dot > 0)
                flick[key.slice(0, dot)][key.slice(dot + 1)] = props[key]
            else
                flick[key] = props[key]
        }
        flick.column.forceLayout()
        return flick
    }

    function copyOf(flick) { return part(flick.section, "_copy") }

    // The in-flow header's top in the view, and what the copy shows.
    function test_implicitHeight_data() {
        return [
            { tag: "top at 10", contentY: 0, shown: false },
            { tag: "top on the edge (T 0)", contentY: 10, shown: false },
            { tag: "top just above", contentY: 11, shown: true, y: -1 },
            { tag: "top at -20", contentY: 30, shown: true, y: -20 },
            { tag: "top at -35", contentY: 45, shown: true, y: -35 },
            { tag: "bottom on the edge (B 0)", contentY: 46, shown: false }
        ]
    }

    function test_implicitHeight(data) {
        const flick = make({})
        const copy = copyOf(flick)
        compare(flick.section.height, 36)
        flick.contentY = data.contentY
        compare(copy.visible, data.shown)
        if (data.shown) {
            compare(copy.y, data.y)
            const inFlow = flick.section.mapToItem(flick, 0, 0).y
            compare(copy.y, inFlow, "level with the in-flow header")
        }
    }

    function test_hostHeight_data() {
        return [
            { tag: "top on the edge", contentY: 0, shown: false },
            { tag: "just past", contentY: 1, shown: true, y: 0 },
            { tag: "held at -200", contentY: 200, shown: true, y: 0 },
            { tag: "pushed at -201", contentY: 201, shown: true, y: -1 },
            { tag: "pushed at -235", contentY: 235, shown: true, y: -35 },
            { tag: "gone at -236", contentY: 236, shown: false }
        ]
    }

    function test_hostHeight(data) {
        const flick = make({ "spacer.height": 0, "section.height": 236 })
        const copy = copyOf(flick)
        flick.contentY = data.contentY
        compare(copy.visible, data.shown)
        if (data.shown)
            compare(copy.y, data.y)
    }

    // A column d px below the content's top: B falls short by d.
    function test_columnOffset() {
        const flick = make({ "spacer.height": 0, "column.y": 10 })
        const copy = copyOf(flick)
        const shownAt = []
        for (let y = 0; y <= 60; ++y) {
            flick.contentY = y
            if (copy.visible) {
                shownAt.push(y)
                compare(copy.y, flick.section.mapToItem(flick, 0, 0).y - 10, "10 px above the in-flow header")
            }
        }
        compare(shownAt.length, 36 - 10 - 1, "the pinned stretch is 10 px shorter")
        compare(shownAt[0], 11)
        compare(shownAt[shownAt.length - 1], 35)
    }

    function test_theCopy() {
        const flick = make({})
        const section = flick.section
        const copy = copyOf(flick)
        verify(copy.parent === flick, "on the flickable, not its content")
        compare(copy.z, 10)
        compare(copy.x, 0)
        compare(copy.width, 300)
        compare(copy.height, 36)
        flick.width = 350
        compare(copy.width, 350)
        const copyLabel = part(copy, "_copyLabel")
        const label = part(section, "_label")
        compare(copyLabel.text, "Recent")
        verify(Qt.colorEqual(copyLabel.color, Theme.textPrimary))
        verify(Qt.colorEqual(label.color, Theme.textSecondary))
        for (const t of [copyLabel, label]) {
            compare(t.font.pixelSize, 11)
            compare(t.font.weight, Theme.weightSemibold)
            compare(t.x, 12)
        }
        const line = part(section, "_line")
        compare(line.height, 1)
        compare(line.y, 35)
        verify(Qt.colorEqual(line.color, Theme.border))
        verify(Qt.colorEqual(copy.color, Theme.surface))
        section.background = "#336699"
        verify(Qt.colorEqual(copy.color, "#336699"))
        verify(Qt.colorEqual(part(section, "_strip").color, "#336699"))
        section.headerHeight = 50
        compare(section.height, 50)
        compare(copy.height, 50)
    }

    function test_flickableCleared() {
        const flick = make({})
        const section = flick.section
        const copy = copyOf(flick)
        flick.contentY = 20
        verify(copy.visible)
        section.flickable = null
        verify(copy.parent === section, "back on the section")
        verify(!copy.visible)
        compare(copy.width, 0)
        section.flickable = flick
        verify(copy.parent === flick)
        verify(copy.visible)
        // Shows and hides any number of times.
        for (let i = 0; i < 3; ++i) {
            flick.contentY = 0
            verify(!copy.visible)
            flick.contentY = 20
            verify(copy.visible)
        }
    }
}
