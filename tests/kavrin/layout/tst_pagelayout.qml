import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "PageLayout"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: pageComponent
        PageLayout {
            width: 800
            height: 600
            title: "Connections"
            actions: Rectangle { objectName: "actionRow"; width: 120; height: 32; color: "green" }
            sidebar: Rectangle { objectName: "side"; anchors.fill: parent; color: "blue" }
            content: Rectangle { objectName: "tall"; width: parent.width; height: 1000; color: "red" }
        }
    }

    Component {
        id: bareComponent
        PageLayout {
            width: 800
            height: 600
        }
    }

    Component {
        id: itemComponent
        Rectangle { width: 50; height: 50; color: "orange" }
    }

    function part(item, name) { return findChild(item, name) }

    function make(component, props) {
        const page = createTemporaryObject(component || pageComponent, testCase, props || {})
        verify(page !== null)
        return page
    }

    function inPage(page, item) {
        const p = item.mapToItem(page, 0, 0)
        return { x: p.x, y: p.y, w: item.width, h: item.height }
    }

    function test_workedExample() {
        const page = make()
        const header = part(page, "_header")
        compare(inPage(page, header), { x: 0, y: 0, w: 800, h: 56 })
        compare(header.border.width, 1)
        verify(Qt.colorEqual(header.border.color, Theme.border))
        verify(Qt.colorEqual(header.color, Theme.surface))
        compare(inPage(page, part(page, "_sidebarPanel")), { x: 0, y: 56, w: 220, h: 544 })
        compare(inPage(page, part(page, "_sidebarSlot")), { x: 12, y: 68, w: 196, h: 520 })
        compare(part(page, "side").width, 196)
        const area = part(page, "_contentArea")
        compare(inPage(page, area), { x: 220, y: 56, w: 580, h: 544 })
        verify(Qt.colorEqual(area.color, Theme.background))
        compare(part(page, "_contentSlot").width, 548)
        compare(part(page, "tall").width, 548)
        const flick = part(page, "_flick")
        compare(flick.contentHeight, 1032)
        flick.contentY = 5000
        flick.returnToBounds()
        tryCompare(flick, "contentY", 488, 5000)
        compare(flick.contentY, 1032 - 544, "the scroll range")
        const title = part(page, "_title")
        compare(title.x, 16)
        verify(Math.abs(title.y - (56 - title.height) / 2) <= 0.5, "centred vertically")
        compare(title.font.pixelSize, 17)
        compare(title.font.weight, Theme.weightSemibold)
    }

    // While scrolled, the content is cut at the area's edges: the header
    // and the sidebar keep their own colours.
    function test_scrolledContentStaysInItsArea() {
        const page = make()
        part(page, "side").visible = false
        part(page, "actionRow").visible = false
        const flick = part(page, "_flick")
        flick.contentY = 300
        waitForRendering(page)
        const image = grabImage(page)
        verify(Qt.colorEqual(image.pixel(400, 100), "red"), "the content shows in its area")
        verify(Qt.colorEqual(image.pixel(400, 30), Theme.surface), "not over the header: " + image.pixel(400, 30))
        verify(Qt.colorEqual(image.pixel(600, 30), Theme.surface))
        verify(Qt.colorEqual(image.pixel(100, 300), Theme.panel), "not over the sidebar: " + image.pixel(100, 300))
    }

    function test_actions() {
        const page = make()
        const slot = part(page, "_actionsSlot")
        compare(slot.width, 120)
        compare(slot.height, 32)
        const at = inPage(page, part(page, "actionRow"))
        compare(at.x + at.w, 800 - 16)
        compare(at.y, 12)
        const bare = make(bareComponent)
        const empty = part(bare, "_actionsSlot")
        compare(empty.width, 0)
        compare(empty.height, 0)
        compare(bare.actions.length, 0)
    }

    function test_hasSidebarFollowsTheSlot() {
        const page = make(bareComponent)
        const panel = part(page, "_sidebarPanel")
        const area = part(page, "_contentArea")
        verify(!page.hasSidebar)
        verify(!panel.visible)
        compare(area.x, 0)
        compare(area.width, 800)
        const item = itemComponent.createObject(part(page, "_sidebarSlot"), { visible: false })
        verify(page.hasSidebar, "an invisible item counts")
        verify(panel.visible)
        compare(area.width, 580)
        tryCompare(area, "x", 220)
        item.destroy()
        tryCompare(page, "hasSidebar", false)
        compare(area.width, 800)
        // A host value ends the rule.
        page.hasSidebar = true
        verify(panel.visible, "an empty bordered panel")
        compare(panel.width, 220)
        compare(panel.border.width, 1)
        verify(Qt.colorEqual(panel.border.color, Theme.border))
        verify(Qt.colorEqual(panel.color, Theme.panel))
        const other = itemComponent.createObject(part(page, "_sidebarSlot"))
        page.hasSidebar = false
        verify(!panel.visible)
        verify(!other.visible, "the items hide with the panel")
        compare(area.width, 800)
        other.destroy()
        itemComponent.createObject(part(page, "_sidebarSlot"))
        verify(!page.hasSidebar, "no longer follows the slot")
    }

    function test_sizesFollow() {
        const page = make()
        const panel = part(page, "_sidebarPanel")
        const area = part(page, "_contentArea")
        page.headerHeight = 72
        compare(inPage(page, panel).y, 72)
        compare(panel.height, 528)
        compare(inPage(page, area).y, 72)
        compare(area.height, 528)
        compare(part(page, "_header").height, 72)
        page.sidebarWidth = 300
        compare(panel.width, 300)
        compare(area.width, 500)
        tryCompare(area, "x", 300)
        compare(part(page, "_contentSlot").width, 468)
    }

    function test_scrollHeight_data() {
        return [
            { tag: "short content", height: 100, scroll: 132, range: 0 },
            { tag: "exactly fitting", height: 512, scroll: 544, range: 0 },
            { tag: "tall content", height: 1000, scroll: 1032, range: 488 }
        ]
    }

    function test_scrollHeight(data) {
        const page = make()
        const tall = part(page, "tall")
        tall.height = data.height
        const flick = part(page, "_flick")
        compare(flick.contentHeight, data.scroll)
        flick.contentY = 2000
        flick.returnToBounds()
        tryCompare(flick, "contentY", data.range, 5000)
    }

    Component {
        id: fillingComponent
        PageLayout {
            width: 800
            height: 600
            content: Rectangle { objectName: "filler"; anchors.fill: parent; color: "red" }
        }
    }

    function test_contentThatFillsTheHolderCollapses() {
        const page = make(fillingComponent)
        compare(part(page, "_flick").contentHeight, 32)
        const second = itemComponent.createObject(part(page, "_contentSlot"), { y: 40, height: 200 })
        compare(part(page, "_flick").contentHeight, 240 + 32, "the bounding height of the children")
        second.destroy()
    }
}
