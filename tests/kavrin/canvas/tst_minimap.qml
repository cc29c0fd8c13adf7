import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "MiniMap"
    width: 600
    height: 700
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias map: map
            property alias view: view
            width: 600
            height: 700
            Flickable {
                id: view
                width: 300
                height: 600
                contentWidth: 1200
                contentHeight: 2400
                clip: true
            }
            MiniMap {
                id: map
                x: 400
                y: 20
            }
        }
    }

    Component {
        id: listHost
        Item {
            property alias map: map
            property alias list: list
            property alias rows: rows
            width: 600
            height: 700
            ListModel { id: rows }
            ListView {
                id: list
                width: 300
                height: 400
                model: rows
                delegate: Rectangle {
                    required property int index
                    width: 300
                    height: 40
                    color: index % 2 ? "#eeeeee" : "#dddddd"
                }
            }
            MiniMap {
                id: map
                x: 400
                y: 20
                scrollTarget: list
            }
        }
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.map[key] = props[key]
        return host
    }

    function part(item, name) { return findChild(item, name) }

    function test_thumbSize_data() {
        return [
            { tag: "600 of 2400 in 120", cw: 1200, ch: 2400, w: 25, h: 30 },
            { tag: "very long content: the minimums", cw: 100000, ch: 1000000, w: 12, h: 8 },
            { tag: "content smaller than the view", cw: 150, ch: 300, w: 200, h: 240 },
            { tag: "content 0: fully shown", cw: 0, ch: 0, w: 100, h: 120 },
            { tag: "content negative: fully shown", cw: -5, ch: -10, w: 100, h: 120 }
        ]
    }

    function test_thumbSize(data) {
        const host = make({})
        host.view.contentWidth = data.cw
        host.view.contentHeight = data.ch
        host.map.scrollTarget = host.view
        const thumb = part(host.map, "_thumb")
        compare([thumb.width, thumb.height], [data.w, data.h])
        verify(part(host.map, "_background").clip, "what overhangs is cut")
    }

    function test_noTarget() {
        const map = make({}).map
        compare([map.width, map.height], [100, 120])
        const thumb = part(map, "_thumb")
        compare([thumb.x, thumb.y, thumb.width, thumb.height], [0, 0, 100, 120])
        mouseClick(map, 80, 100)
        compare([thumb.x, thumb.y], [0, 0], "clicks ignored")
    }

    function test_look() {
        const map = make({ thumbColor: "#ff8000" }).map
        const thumb = part(map, "_thumb")
        verify(Qt.colorEqual(thumb.border.color, "#ff8000"))
        verify(Qt.colorEqual(thumb.color, Qt.rgba(1, 128 / 255, 0, 0.25)))
        compare(thumb.radius, 3)
        const bg = part(map, "_background")
        verify(Qt.colorEqual(bg.color, Theme.surfaceVariant))
        verify(Qt.colorEqual(bg.border.color, Theme.border))
        compare(bg.radius, Theme.radiusSm)
    }

    function test_clickJumps_data() {
        return [
            { tag: "top-left", at: [0, 0], to: [0, 0] },
            { tag: "bottom-right: both ends", at: [99, 119], to: [900, 1800] },
            { tag: "middle", at: [25, 30], to: [300, 600] }
        ]
    }

    function test_clickJumps(data) {
        const host = make({ scrollTarget: null })
        host.map.scrollTarget = host.view
        host.view.contentX = 450
        host.view.contentY = 700
        mouseClick(host.map, data.at[0], data.at[1])
        compare([host.view.contentX, host.view.contentY], data.to)
        const thumb = part(host.map, "_thumb")
        tryCompare(thumb, "y", data.to[1] / 2400 * 120, 5000)
        tryCompare(thumb, "x", data.to[0] / 1200 * 100, 5000)
    }

    function test_glideAndSize() {
        const host = make({})
        host.map.scrollTarget = host.view
        const thumb = part(host.map, "_thumb")
        const ys = Anim.record(thumb, "y")
        Anim.animates(testCase, () => { host.view.contentY = 1200 }, () => thumb.y === 60, 60, "glides")
        verify(Anim.monotonic(ys, true), "glided: " + ys)
        // A share change takes effect at once.
        host.view.height = 300
        compare(thumb.height, 15)
    }

    // A list whose content begins above 0 after rows were put at its head.
    function test_contentOrigin() {
        const host = createTemporaryObject(listHost, testCase)
        for (let i = 0; i < 20; ++i)
            host.rows.append({ n: i })
        const list = host.list
        tryCompare(list, "contentHeight", 800)
        list.contentY = 200
        for (let i = 0; i < 5; ++i)
            host.rows.insert(0, { n: -1 - i })
        tryVerify(() => list.originY === -200, 5000, "origin " + list.originY)
        list.positionViewAtBeginning()
        tryCompare(list, "contentY", -200)
        const thumb = part(host.map, "_thumb")
        tryCompare(thumb, "y", 0, 5000)
        // The end of the list puts the thumb at the bottom.
        list.positionViewAtEnd()
        tryVerify(() => Math.abs(thumb.y + thumb.height - 120) < 0.5, 5000, "thumb " + thumb.y)
        // A click at the top scrolls to the first row.
        mouseClick(host.map, 50, 0)
        compare(list.contentY, list.originY)
        compare(list.indexAt(10, list.contentY + 1), 0)
        tryCompare(thumb, "y", 0, 5000)
    }
}
