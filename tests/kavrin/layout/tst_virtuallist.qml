import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "VirtualList"
    width: 400
    height: 600
    visible: true
    when: windowShown

    property int creations: 0

    Component {
        id: rowComponent
        Rectangle {
            required property int index
            width: ListView.view ? ListView.view.width : 0
            height: 40
            color: "red"
            Component.onCompleted: testCase.creations += 1
        }
    }

    Component {
        id: otherRowComponent
        Rectangle {
            required property int index
            width: ListView.view ? ListView.view.width : 0
            height: 40
            color: "red"
            Component.onCompleted: testCase.creations += 1
        }
    }

    Component {
        id: hostComponent
        Rectangle {
            property alias list: list
            width: 400
            height: 600
            color: "white"
            VirtualList {
                id: list
                y: 100
                width: 300
                height: 400
            }
        }
    }

    ListModel { id: listModel }

    function part(item, name) { return findChild(item, name) }

    function make(props) {
        creations = 0
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.list[key] = props[key]
        return host
    }

    Component {
        id: declaredComponent
        VirtualList {
            width: 300
            height: 400
            model: 1000
        }
    }

    function test_cacheBuffer_data() {
        return [
            { tag: "56", h: 56, cache: 560 },
            { tag: "12.34", h: 12.34, cache: 123 },
            { tag: "0", h: 0, cache: 800 },
            { tag: "-5", h: -5, cache: 800 }
        ]
    }

    function test_cacheBuffer(data) {
        const list = make({}).list
        const view = part(list, "_list")
        compare(view.cacheBuffer, 800)
        list.itemHeight = data.h
        compare(view.cacheBuffer, data.cache, "followed live")
    }

    function test_reuse() {
        // A known row height given with the delegate at creation: reuse from
        // the first delegate on.
        const withHeight = createTemporaryObject(declaredComponent, testCase, { itemHeight: 56, delegate: rowComponent })
        compare(part(withHeight, "_list").reuseItems, true)
        compare(part(withHeight, "_list").cacheBuffer, 560)
        const without = createTemporaryObject(declaredComponent, testCase, { delegate: rowComponent })
        const view = part(without, "_list")
        compare(view.reuseItems, false)
        without.itemHeight = 40
        compare(view.cacheBuffer, 400)
        compare(view.reuseItems, false, "a height alone switches nothing on")
        without.delegate = otherRowComponent
        compare(view.reuseItems, true, "the next delegate switches reuse on")
        without.itemHeight = 0
        without.delegate = rowComponent
        compare(view.reuseItems, true, "never switched off")
        compare(view.cacheBuffer, 800)
    }

    // Reuse pools the rows that scroll out: a long scroll creates hardly
    // any rows, where the same scroll without reuse creates one per row.
    function test_reuseKeepsCreationsDown_data() {
        return [
            { tag: "reuse", itemHeight: 40, pooled: true },
            { tag: "no reuse", itemHeight: 0, pooled: false }
        ]
    }

    function test_reuseKeepsCreationsDown(data) {
        const list = make({ itemHeight: data.itemHeight, model: 1000, delegate: rowComponent }).list
        const view = part(list, "_list")
        tryVerify(() => view.count === 1000)
        waitForRendering(list)
        const before = creations
        verify(before > 0)
        for (let y = 0; y <= 20000; y += 200) {
            view.contentY = y
            view.forceLayout()
        }
        const made = creations - before
        if (data.pooled)
            // The cache above the view fills once (ten rows), and a jump may
            // need a few rows before the pool has any; every other row is
            // one handed on.
            verify(made <= 20, "rows handed on, " + made + " created")
        else
            verify(made > 400, "a row per row without reuse, " + made + " created")
    }

    function test_spacingAndClip() {
        const host = make({ model: 20, delegate: rowComponent, spacing_: 6 })
        const list = host.list
        const view = part(list, "_list")
        compare(view.spacing, 6)
        compare(view.clip, true)
        tryCompare(view, "contentHeight", 20 * 40 + 19 * 6)
        view.contentY = 60
        waitForRendering(host)
        let image = grabImage(host)
        verify(Qt.colorEqual(image.pixel(150, 95), "white"), "clipped above the list")
        verify(Qt.colorEqual(image.pixel(150, 120), "red"))
        list.clip_ = false
        compare(view.clip, false)
        waitForRendering(host)
        image = grabImage(host)
        verify(Qt.colorEqual(image.pixel(150, 95), "red"), "rows drawn past the list's top edge")
        verify(Qt.colorEqual(image.pixel(150, 510), "red"), "and past its bottom edge")
    }

    function test_scrollBarPolicy_data() {
        return [
            { tag: "2000 in 400", rows: 50, policy: 2 },
            { tag: "400 in 400", rows: 10, policy: 0 },
            { tag: "empty", rows: 0, policy: 0 }
        ]
    }

    function test_scrollBarPolicy(data) {
        const list = make({ model: data.rows, delegate: rowComponent }).list
        const view = part(list, "_list")
        tryCompare(view, "contentHeight", data.rows * 40)
        const bar = part(list, "_bar")
        // 0 AsNeeded, 2 AlwaysOn in Controls' enum.
        compare(bar.policy, data.policy === 2 ? 2 : 0)
        compare(bar.width, 6)
        compare(part(list, "_handle").radius, 3)
        compare(bar.height, 400)
        compare(bar.x, 300 - 6)
    }

    function test_handleLooks() {
        const list = make({ model: 100, delegate: rowComponent }).list
        const handle = part(list, "_handle")
        const bar = part(list, "_bar")
        tryVerify(() => handle.height > 0)
        verify(Qt.colorEqual(handle.color, Theme.border))
        Anim.animates(testCase, () => mouseMove(bar, 3, handle.y + 5),
                      () => Qt.colorEqual(handle.color, Theme.textDisabled), Theme.durationFast, "the hover fades in")
        mousePress(bar, 3, handle.y + 5)
        tryVerify(() => Qt.colorEqual(handle.color, Theme.textSecondary), 5000, "pressed beats hovered")
        mouseRelease(bar, 3, handle.y + 5)
        tryVerify(() => Qt.colorEqual(handle.color, Theme.textDisabled), 5000)
        mouseMove(list, 100, 200)
        tryVerify(() => Qt.colorEqual(handle.color, Theme.border), 5000)
    }

    function test_emptyState() {
        const host = make({})
        const list = host.list
        const empty = part(list, "_empty")
        verify(empty.visible)
        compare(list.count, 0)
        const icon = part(list, "_emptyIcon")
        const title = part(list, "_emptyTitle")
        const body = part(list, "_emptyBody")
        compare(icon.name, Icons.list)
        compare(icon.size, 40)
        verify(Qt.colorEqual(icon.color, Theme.textDisabled))
        compare(title.text, "Nothing here yet")
        compare(title.font.pixelSize, 15)
        compare(title.font.weight, Theme.weightMedium)
        verify(Qt.colorEqual(title.color, Theme.textSecondary))
        verify(!body.visible)
        const column = part(list, "_emptyColumn")
        tryCompare(title, "y", 40 + 12)
        compare(column.height, 40 + 12 + title.height, "the title is the last line")
        // Centred in the list's area, not in its content.
        verify(empty.parent !== part(list, "_list").contentItem)
        const c = column.mapToItem(list, column.width / 2, column.height / 2)
        verify(Math.abs(c.x - 150) <= 0.5 && Math.abs(c.y - 200) <= 0.5, "centred: " + c.x + "," + c.y)
        list.emptyBody = "Add a row\nor import some"
        verify(body.visible)
        tryCompare(body, "y", title.y + title.height + 12)
        compare(body.lineCount, 2, "the body keeps its lines")
        compare(body.horizontalAlignment, Text.AlignHCenter)
        compare(body.font.pixelSize, 13)
        verify(Qt.colorEqual(body.color, Theme.textDisabled))
        list.emptyBody = ""
        tryCompare(column, "height", 40 + 12 + title.height)
    }

    function test_emptyStateFollowsTheModel() {
        listModel.clear()
        const list = make({ model: listModel, delegate: rowComponent }).list
        verify(part(list, "_empty").visible)
        listModel.append({ name: "a" })
        tryCompare(list, "count", 1)
        verify(!part(list, "_empty").visible)
        listModel.remove(0)
        tryCompare(list, "count", 0)
        verify(part(list, "_empty").visible)
    }

    function test_positionAt() {
        const list = make({ model: 100000, delegate: rowComponent, itemHeight: 40 }).list
        const view = part(list, "_list")
        compare(list.count, 100000)
        list.positionAt(3)
        compare(view.contentY, 0, "a fully visible row stays")
        list.positionAt(30)
        compare(view.contentY, 31 * 40 - 400, "scrolled until the row is whole, at the bottom")
        list.positionAt(25)
        compare(view.contentY, 31 * 40 - 400, "now visible: nothing moves")
        list.positionAt("99999")
        compare(view.contentY, 100000 * 40 - 400)
        list.positionAt(50000.7)
        compare(view.contentY, 50000 * 40, "scrolled up: the row at the top")
        view.currentIndex = 7
        compare(list.currentIndex, 7)
    }
}
