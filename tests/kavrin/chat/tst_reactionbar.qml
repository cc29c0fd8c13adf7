import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ReactionBar"
    width: 600
    height: 400
    visible: true
    when: windowShown

    // The bar in a free parent with room above it for the picker.
    Component {
        id: barComponent
        Item {
            property alias bar: bar
            property int beneath: 0
            width: 600
            height: 400
            ReactionBar { id: bar; x: 20; y: 250 }
        }
    }

    // In a column: the closer must not become a laid-out sibling.
    Component {
        id: columnComponent
        Item {
            property alias bar: bar
            property alias after: after
            width: 600
            height: 400
            Column {
                y: 200
                Rectangle { width: 50; height: 20 }
                ReactionBar { id: bar }
                Rectangle { id: after; width: 50; height: 20 }
            }
        }
    }

    Component {
        id: boundComponent
        Item {
            id: host
            property alias bar: bar
            property var held: [{ emoji: "👍", count: 1 }]
            property bool open: false
            width: 600
            height: 400
            ReactionBar { id: bar; y: 250 }
            Binding { target: bar; property: "reactionItems"; value: host.held }
            Binding { target: bar; property: "showPicker"; value: host.open }
        }
    }

    SignalSpy { id: toggledSpy; signalName: "reactionToggled" }

    TextMetrics { id: countMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textXs; font.weight: Font.Medium }

    function make(props, comp) {
        const host = createTemporaryObject(comp || barComponent, testCase)
        verify(host !== null)
        for (const k in props)
            host.bar[k] = props[k]
        toggledSpy.target = host.bar
        toggledSpy.clear()
        waitForRendering(host)
        // The row places its pills at a polish, which the frame waited for
        // may have come before under a threaded render loop.
        tryVerify(() => {
            const p = pills(host.bar)
            for (let i = 0; i < p.length; ++i)
                if (p[i].width <= 0 || (i > 0 && p[i].x <= p[i - 1].x))
                    return false
            return true
        }, 5000, "the pills placed")
        return host
    }

    function pills(bar) {
        const out = []
        const row = findChild(bar, "_row")
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].objectName === "_pill")
                out.push(row.children[i])
        return out
    }

    function cells(bar) {
        const out = []
        const flow = findChild(findChild(bar, "_picker"), "_flow")
        for (let i = 0; i < flow.children.length; ++i)
            if (flow.children[i].objectName === "_cell")
                out.push(flow.children[i])
        return out
    }

    function test_defaults() {
        const bar = make({}).bar
        compare(bar.pickerEmojis.length, 12)
        compare(bar.pickerEmojis[1], "\u2764\uFE0F")
        compare(bar.implicitWidth, 30)
        compare(bar.implicitHeight, 36)
        compare(findChild(bar, "_picker"), null)
    }

    function test_sizes() {
        const bar = make({ reactionItems: [{ emoji: "👍", count: 3 }, { emoji: "🎉", count: 12 }] }).bar
        const p = pills(bar)
        compare(p.length, 2)
        let sum = 0
        for (const pill of p) {
            compare(pill.height, 30)
            compare(pill.width, findChild(pill, "_label").width + 22)
            compare(pill.y, 3)
            sum += pill.width
        }
        compare(bar.implicitWidth, sum + 30 + 2 * 6)
        bar.height = 50
        tryCompare(p[0], "y", 10)
    }

    function test_toggle_data() {
        return [
            { tag: "on", item: { emoji: "👍", count: 3 }, count: 4, active: true },
            { tag: "off", item: { emoji: "👍", count: 4, active: true }, count: 3, active: false },
            { tag: "no count", item: { emoji: "👍" }, count: 1, active: true },
            { tag: "active at 0", item: { emoji: "👍", count: 0, active: true }, count: -1, active: false },
            { tag: "no emoji", item: { count: 2 }, count: 3, active: true, emoji: "" }
        ]
    }

    function test_toggle(data) {
        const item = data.item
        item.id = "keep"
        const bar = make({ reactionItems: [item, { emoji: "x", count: 9, extra: [1] }] }).bar
        const before = bar.reactionItems
        mouseClick(pills(bar)[0])
        compare(toggledSpy.count, 1)
        compare(toggledSpy.signalArguments[0][0], data.emoji !== undefined ? data.emoji : "👍")
        compare(toggledSpy.signalArguments[0][1], data.active)
        verify(bar.reactionItems !== before)
        compare(bar.reactionItems[0].count, data.count)
        compare(bar.reactionItems[0].active, data.active)
        compare(bar.reactionItems[0].id, "keep")
        compare(bar.reactionItems[1].extra, [1])
        compare(before[0].count, item.count)
        compare(findChild(pills(bar)[0], "_count").text, String(data.count))
        verify(Qt.colorEqual(pills(bar)[0].border.color, data.active ? Theme.primary : Theme.border))
    }

    function test_pick_data() {
        return [
            { tag: "new one appended", items: [{ emoji: "👍", count: 3 }], pick: 6, result: [[ "👍", 3, undefined ], ["🎉", 1, true]] },
            { tag: "inactive in place", items: [{ emoji: "🎉", count: 2 }, { emoji: "x", count: 1 }], pick: 6, result: [["🎉", 3, true], ["x", 1, undefined]] },
            { tag: "active keeps its count", items: [{ emoji: "🎉", count: 2, active: true }], pick: 6, result: [["🎉", 2, true]] },
            { tag: "heart without selector", items: [{ emoji: "\u2764", count: 1 }], pick: 1, result: [["\u2764", 1, undefined], ["\u2764\uFE0F", 1, true]] },
            { tag: "only the first duplicate", items: [{ emoji: "🎉", count: 1 }, { emoji: "🎉", count: 5 }], pick: 6, result: [["🎉", 2, true], ["🎉", 5, undefined]] }
        ]
    }

    function test_pick(data) {
        const bar = make({ reactionItems: data.items }).bar
        mouseClick(findChild(bar, "_add"))
        verify(bar.showPicker)
        waitForRendering(bar)
        const c = cells(bar)
        compare(c.length, 12)
        mouseClick(c[data.pick])
        compare(bar.showPicker, false)
        compare(toggledSpy.count, 1)
        compare(toggledSpy.signalArguments[0][0], bar.pickerEmojis[data.pick])
        compare(toggledSpy.signalArguments[0][1], true)
        compare(bar.reactionItems.length, data.result.length)
        for (let i = 0; i < data.result.length; ++i) {
            compare(bar.reactionItems[i].emoji, data.result[i][0])
            compare(bar.reactionItems[i].count, data.result[i][1])
            compare(bar.reactionItems[i].active, data.result[i][2])
        }
    }

    function test_pickerLayout() {
        const host = make({ reactionItems: [{ emoji: "👍", count: 1 }] })
        const bar = host.bar
        bar.showPicker = true
        const picker = findChild(bar, "_picker")
        waitForRendering(bar)
        compare(picker.width, 220)
        compare(picker.height, 120)
        compare(picker.x, 0)
        compare(picker.y + picker.height, -6)
        const c = cells(bar)
        compare(c[4].y, c[0].y)
        verify(c[5].y > c[0].y)
        compare(c[5].x, c[0].x)
        bar.pickerEmojis = ["a", "b", "c", "d", "e", "f"]
        tryCompare(picker, "height", 84)
        bar.pickerEmojis = []
        tryCompare(picker, "height", 16)
    }

    function test_pickerClicks() {
        const host = make({})
        const bar = host.bar
        mouseClick(findChild(bar, "_add"))
        const picker = findChild(bar, "_picker")
        waitForRendering(bar)
        // The margin and a gap keep it open.
        mouseClick(picker, 3, 3)
        mouseClick(picker, 8 + 32 + 2, 20)
        verify(bar.showPicker)
        compare(toggledSpy.count, 0)
        // A click on the parent's free area closes it.
        mouseClick(host, 500, 50)
        verify(!bar.showPicker)
        mouseClick(findChild(bar, "_add"))
        verify(bar.showPicker)
        mouseClick(findChild(bar, "_add"))
        verify(!bar.showPicker)
    }

    function test_pillClickKeepsPicker() {
        const bar = make({ reactionItems: [{ emoji: "a", count: 1 }] }).bar
        bar.showPicker = true
        waitForRendering(bar)
        mouseClick(pills(bar)[0])
        compare(toggledSpy.count, 1)
        verify(bar.showPicker)
    }

    function test_closerInAColumn() {
        const host = make({}, columnComponent)
        const before = host.after.y
        mouseClick(findChild(host.bar, "_add"))
        verify(host.bar.showPicker)
        compare(host.after.y, before)
        const closer = findChild(host.bar, "_closer")
        verify(closer.parent === host)
        mouseClick(host, 500, 20)
        verify(!host.bar.showPicker)
    }

    function test_hostBindings() {
        const host = createTemporaryObject(boundComponent, testCase)
        const bar = host.bar
        waitForRendering(host)
        compare(bar.reactionItems[0].count, 1)
        host.held = [{ emoji: "👍", count: 5 }]
        compare(bar.reactionItems[0].count, 5)
        mouseClick(pills(bar)[0])
        compare(bar.reactionItems[0].count, 6)
        host.open = true
        verify(bar.showPicker)
        host.open = false
        verify(!bar.showPicker)
    }

    function test_hoverFades() {
        const bar = make({ reactionItems: [{ emoji: "a", count: 1 }] }).bar
        const pill = pills(bar)[0]
        waitForRendering(bar)
        Anim.animates(testCase, () => mouseMove(pill, 5, 5), () => Qt.colorEqual(pill.color, Theme.panel), 100,
                      "the fill fades")
        mouseMove(testCase, 590, 10)
        tryVerify(() => Qt.colorEqual(pill.color, Theme.surfaceVariant))
    }
}
