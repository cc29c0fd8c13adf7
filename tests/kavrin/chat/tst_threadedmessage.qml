import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ThreadedMessage"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: msgComponent
        ThreadedMessage { width: 400 }
    }

    SignalSpy { id: replySpy; signalName: "replyClicked" }
    SignalSpy { id: reactionSpy; signalName: "reactionClicked" }

    TextMetrics { id: bodyLine; font.family: Theme.fontFamily; font.pixelSize: Theme.textSm; text: "x" }

    function make(props) {
        const m = createTemporaryObject(msgComponent, testCase, props || {})
        verify(m !== null)
        waitForRendering(m)
        replySpy.target = m
        replySpy.clear()
        reactionSpy.target = m
        reactionSpy.clear()
        return m
    }

    function pills(m) {
        const row = findChild(m, "_reactionRow")
        const out = []
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].objectName === "_pill")
                out.push(row.children[i])
        return out
    }

    function test_heights_data() {
        return [
            { tag: "defaults", props: {}, extra: 0, header: false },
            { tag: "with header", props: { author: "Ann", time: "9:00" }, extra: 0, header: true },
            { tag: "reactions", props: { msgReactions: [{ emoji: "a" }] }, extra: 28, header: false },
            { tag: "replies", props: { replyCount: 2 }, extra: 24, header: false },
            { tag: "both", props: { author: "A", msgReactions: [{ emoji: "a" }], replyCount: 1 }, extra: 52, header: true }
        ]
    }

    function test_heights(data) {
        const m = make(data.props)
        const col = findChild(m, "_bodyCol")
        const body = findChild(m, "_body")
        verify(body.height > 0)
        compare(col.height, data.header ? findChild(m, "_header").height + 2 + body.height : body.height)
        compare(m.implicitHeight, col.height + 52 + data.extra)
        compare(findChild(m, "_reactionRow").visible, data.extra === 28 || data.extra === 52)
        compare(findChild(m, "_replyBtn").visible, data.extra === 24 || data.extra === 52)
        if (data.extra === 52)
            compare(findChild(m, "_replyBtn").y, findChild(m, "_reactionRow").y + 28)
        if (data.extra === 24)
            compare(findChild(m, "_replyBtn").y, col.height + 4)
    }

    function test_replyLabel_data() {
        return [
            { tag: "one", n: 1, text: "1 reply" },
            { tag: "two", n: 2, text: "2 replies" },
            { tag: "eleven", n: 11, text: "11 replies" }
        ]
    }

    function test_replyLabel(data) {
        const m = make({ replyCount: data.n })
        compare(findChild(m, "_replyLabel").text, data.text)
        mouseClick(findChild(m, "_replyBtn"), 2, 10)
        compare(replySpy.count, 1)
    }

    function test_noReplyLink() {
        const m = make({ replyCount: 0 })
        compare(findChild(m, "_replyBtn").visible, false)
        m.replyCount = -3
        compare(findChild(m, "_replyBtn").visible, false)
        compare(m.implicitHeight, findChild(m, "_bodyCol").height + 52)
    }

    function test_bot() {
        const m = make({ isBot: true, initials: "AB", author: "Robo", time: "now" })
        const avatar = findChild(m, "_avatarRect")
        compare(avatar.radius, 8)
        verify(!findChild(m, "_avatarText").visible)
        verify(findChild(m, "_botIcon").visible)
        compare(findChild(m, "_botIcon").name, Icons.gear)
        const tag = findChild(m, "_tag")
        verify(tag.visible)
        const author = findChild(m, "_author")
        compare(tag.x, author.x + author.width + 8)
        compare(findChild(m, "_time").x, tag.x + tag.width + 8)
        m.isBot = false
        compare(avatar.radius, 16)
        compare(findChild(m, "_avatarText").text, "AB")
        tryCompare(findChild(m, "_time"), "x", author.x + author.width + 8)
    }

    function test_emptyInitialsLeaveTheDiscBlank() {
        const m = make()
        compare(findChild(m, "_avatarText").text, "")
        verify(Qt.colorEqual(findChild(m, "_avatarRect").color, Theme.primary))
        compare(findChild(m, "_header").visible, false)
    }

    function test_reactionClicks() {
        const m = make({ msgReactions: [{ emoji: "👍", count: 4, active: true }, { count: 2 }, {}] })
        const p = pills(m)
        compare(p.length, 3)
        verify(Qt.colorEqual(p[0].border.color, Theme.primary))
        verify(Qt.colorEqual(p[1].color, Theme.surfaceVariant))
        compare(findChild(p[2], "_count").text, "0")
        mouseClick(p[0])
        compare(reactionSpy.count, 1)
        compare(reactionSpy.signalArguments[0][0], "👍")
        compare(findChild(p[0], "_count").text, "4")
        mouseClick(p[1])
        compare(reactionSpy.signalArguments[1][0], "")
        compare(m.msgReactions[0].count, 4)
        compare(p[1].x, p[0].x + p[0].width + 4)
    }

    function test_inPlaceChangesShowNothing() {
        const m = make({ msgReactions: [{ emoji: "a", count: 1 }] })
        m.msgReactions.push({ emoji: "b", count: 1 })
        compare(pills(m).length, 1)
        m.msgReactions = [{ emoji: "a" }, { emoji: "b" }]
        compare(pills(m).length, 2)
    }

    function test_rewrapsWithWidth() {
        const m = make({ body: "word ".repeat(60) })
        const col = findChild(m, "_bodyCol")
        compare(col.width, 400 - 44)
        const tall = m.implicitHeight
        m.width = 250
        compare(col.width, 250 - 44)
        tryVerify(() => m.implicitHeight > tall)
    }

    function test_hovered() {
        const m = make()
        verify(!m.hovered)
        mouseMove(m, 300, m.height - 2)
        tryVerify(() => m.hovered)
        mouseMove(testCase, 590, 390)
        tryVerify(() => !m.hovered)
    }
}
