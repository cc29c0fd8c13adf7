import QtQuick
import QtTest
import Kavrin
import "qrc:/qt/qml/Kavrin/Initials.js" as Initials

TestCase {
    id: testCase
    name: "Chat"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: chatComponent
        Chat { width: 500; height: 400 }
    }

    TextMetrics { id: bodyMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textSm }

    readonly property string longText: "This message is long enough to wrap across several lines in every bubble that the test lays out."

    function make(props) {
        const c = createTemporaryObject(chatComponent, testCase, props || {})
        verify(c !== null)
        waitForRendering(c)
        return c
    }

    function rowAt(chat, i) {
        const list = findChild(chat, "_list")
        for (let k = 0; k < list.contentItem.children.length; ++k) {
            const r = list.contentItem.children[k]
            if (r.objectName === "_row" && r.index === i)
                return r
        }
        return null
    }

    function test_initials_data() {
        return [
            { tag: "two words", name: "Ann Lee", out: "AL" },
            { tag: "three words", name: "ann b lee", out: "AL" },
            { tag: "one word", name: "ann", out: "AN" },
            { tag: "one letter", name: "a", out: "A" },
            { tag: "surrounding blanks", name: "  ann\tlee \n", out: "AL" },
            { tag: "blanks only", name: " \t ", out: "" },
            { tag: "empty", name: "", out: "" },
            { tag: "absent", name: undefined, out: "?" },
            { tag: "null", name: null, out: "?" },
            { tag: "number", name: 42, out: "42" },
            { tag: "no-break space separates", name: "ann\u00a0lee", out: "AL" },
            { tag: "upper-casing may lengthen", name: "ß", out: "SS" }
        ]
    }

    function test_initials(data) {
        compare(Initials.initials(data.name), data.out)
    }

    function test_ownByStrictEquality_data() {
        return [
            { tag: "empty sender while selfId is empty", selfId: "", sender: "", own: true },
            { tag: "absent sender", selfId: "", own: false },
            { tag: "null sender", selfId: "", sender: null, own: false },
            { tag: "numeric sender", selfId: "7", sender: 7, own: false },
            { tag: "same text", selfId: "me", sender: "me", own: true },
            { tag: "other", selfId: "me", sender: "you", own: false }
        ]
    }

    function test_ownByStrictEquality(data) {
        const m = { text: "hi" }
        if (data.hasOwnProperty("sender"))
            m.sender = data.sender
        const c = make({ selfId: data.selfId, messages: [m] })
        const r = rowAt(c, 0)
        compare(r._isSelf, data.own)
        compare(findChild(r, "_avatar").visible, !data.own)
        compare(findChild(r, "_name").visible, !data.own)
        verify(Qt.colorEqual(findChild(r, "_bubble").color, data.own ? Theme.primary : Theme.surface))
    }

    function test_geometry() {
        const c = make({ selfId: "me", messages: [{ sender: "Ann Lee", text: testCase.longText, timestamp: "10:00" },
                                                  { sender: "me", text: testCase.longText },
                                                  { sender: "Bo", text: "hi" }] })
        const recv = findChild(rowAt(c, 0), "_bubble")
        compare(recv.width, 500 * 0.72 - 44)
        compare(recv.x, 52)
        const own = findChild(rowAt(c, 1), "_bubble")
        compare(own.width, 500 * 0.72 - 12)
        compare(own.x + own.width, 500 - 12)
        compare(findChild(rowAt(c, 0), "_initials").text, "AL")
        const avatar = findChild(rowAt(c, 0), "_avatar")
        compare(avatar.x, 12)
        compare(avatar.y + avatar.height, recv.y + recv.height)
        compare(findChild(rowAt(c, 0), "_name").x, 44)
        // A short message: its natural width plus 32, its height plus 24.
        const small = findChild(rowAt(c, 2), "_bubble")
        const body = findChild(rowAt(c, 2), "_body")
        bodyMetrics.text = "hi"
        compare(small.width, body.implicitWidth + 32)
        verify(Math.abs(body.implicitWidth - bodyMetrics.advanceWidth) < 1)
        compare(small.height, body.implicitHeight + 24)
        c.showAvatars = false
        compare(recv.width, 500 * 0.72 - 12)
        compare(recv.x, 8)
        compare(findChild(rowAt(c, 0), "_name").x, 12)
        compare(findChild(rowAt(c, 0), "_avatar").visible, false)
    }

    function test_rowHeights() {
        const c = make({ selfId: "me", messages: [{ text: "x" }, { sender: "me", text: "x" }] })
        const recv = rowAt(c, 0)
        const own = rowAt(c, 1)
        const name = findChild(recv, "_name")
        const time = findChild(recv, "_time")
        verify(name.height > 0)
        verify(time.height > 0)
        compare(name.text, "")
        compare(findChild(recv, "_initials").text, "?")
        const bubble = findChild(recv, "_bubble").height
        compare(recv.height, bubble + name.height + 4 + time.height + 2 + 8)
        compare(own.height, findChild(own, "_bubble").height + time.height + 2 + 8)
        c.showTimestamps = false
        compare(recv.height, bubble + name.height + 4 + 8)
        c.showSenderName = false
        compare(recv.height, bubble + 8)
    }

    function test_followsTheEnd() {
        const msgs = []
        for (let i = 0; i < 40; ++i)
            msgs.push({ sender: "a", text: "message " + i })
        const c = make({ messages: msgs })
        const list = findChild(c, "_list")
        // positionViewAtEnd shows the last row at the bottom edge.
        const atEnd = () => {
            const last = list.itemAtIndex(list.count - 1)
            // Rows made at the end may still settle their heights by a few
            // pixels after the move: the last row's top is in view.
            return last !== null && last.y >= list.contentY && last.y < list.contentY + list.height
        }
        tryVerify(atEnd)
        list.contentY = list.originY
        verify(!atEnd())
        c.showAvatars = false
        c.selfId = "a"
        c.showTimestamps = false
        wait(50)
        verify(!atEnd())
        c.messages = msgs.concat([{ sender: "b", text: "newest" }])
        // Deferred: not yet while the assignment is handled.
        verify(!atEnd())
        tryVerify(atEnd)
    }

    function test_narrowListCapsAtZero() {
        const c = make({ messages: [{ sender: "a", text: "hello" }] })
        c.width = 40
        const bubble = findChild(rowAt(c, 0), "_bubble")
        compare(bubble.width, 0)
        c.showAvatars = false
        compare(bubble.width, Math.min(findChild(rowAt(c, 0), "_body").implicitWidth + 32, 40 * 0.72 - 12))
    }

    function test_emptyList() {
        const c = make()
        compare(findChild(c, "_list").count, 0)
        c.messages = [5, "text"]
        compare(findChild(c, "_list").count, 2)
        compare(findChild(rowAt(c, 0), "_initials").text, "?")
    }
}
