import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CommentThread"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: threadComponent
        CommentThread { width: 480 }
    }

    SignalSpy { id: replySpy; signalName: "replyClicked" }
    SignalSpy { id: likeSpy; signalName: "likeClicked" }

    readonly property var sample: [
        { id: "c1", author: "Ann", time: "1h", body: "First", likes: 3, initials: "AN",
          replies: [{ id: "r1", author: "Bo", body: "Re", extra: { k: 1 } },
                    { id: "r2", author: "Cy", body: "Re 2", replies: [{ author: "deep" }] },
                    { id: "r3" }] },
        { id: "c2", body: "Second" }
    ]

    function make(props) {
        const t = createTemporaryObject(threadComponent, testCase, props || {})
        verify(t !== null)
        replySpy.target = t
        replySpy.clear()
        likeSpy.target = t
        likeSpy.clear()
        return t
    }

    function named(item, name) {
        const out = []
        const walk = function (it) {
            for (let i = 0; i < it.children.length; ++i) {
                const c = it.children[i]
                if (c.objectName === name)
                    out.push(c)
                walk(c)
            }
        }
        walk(item)
        return out
    }

    function test_emptyDrawsNothing() {
        const t = make()
        compare(t.implicitHeight, 0)
        compare(t.implicitWidth, 480)
    }

    function test_heights() {
        const t = make({ threadComments: sample })
        const rows = named(t, "_topLevel")
        compare(rows.length, 2)
        const cb = named(rows[0], "_commentBody")[0]
        const col = named(rows[0], "_cbTextCol")[0]
        compare(cb.height, col.height + 52)
        const heading = named(col, "_heading")[0]
        const body = named(col, "_body")[0]
        compare(col.height, heading.height + 4 + body.height + 4 + 18)
        const replies = named(rows[0], "_rq1")
        compare(replies.length, 3)
        for (const r of replies)
            compare(r.height, named(r, "_rpTextCol")[0].height + 52)
        compare(named(rows[0], "_repliesSection")[0].height, replies[0].height + replies[1].height + replies[2].height)
        compare(rows[0].height, cb.height + named(rows[0], "_repliesSection")[0].height)
        compare(t.implicitHeight, rows[0].height + rows[1].height)
        // Geometry of a reply: avatar 36 and text 74 from the left.
        const avatarX = named(replies[0], "_rpBody")[0].mapToItem(t, 0, 0).x
        compare(avatarX, 36)
        const textCol = named(replies[0], "_rpTextCol")[0]
        compare(textCol.mapToItem(t, 0, 0).x, 74)
        compare(textCol.width, 480 - 74)
        compare(col.mapToItem(t, 0, 0).x, 46)
        compare(col.width, 480 - 50)
    }

    // A record without author, time or body keeps every line's height.
    function test_emptyRecordKeepsItsLines() {
        const t = make({ threadComments: [{ author: "Ann", time: "now", body: "x" }, {}] })
        const rows = named(t, "_topLevel")
        compare(rows[1].height, rows[0].height)
        const col = named(rows[1], "_cbTextCol")[0]
        verify(named(col, "_heading")[0].height > 0)
        compare(named(rows[1], "_initials")[0].text, "?")
        compare(named(rows[1], "_likes")[0].text, "0")
        verify(Qt.colorEqual(named(rows[1], "_cbAvatar")[0].color, Theme.primary))
    }

    function test_toggle_data() {
        return [
            { tag: "one reply", replies: [{}], closed: "1 reply" },
            { tag: "three replies", replies: [{}, {}, {}], closed: "3 replies" }
        ]
    }

    function test_toggle(data) {
        const t = make({ threadComments: [{ author: "a", replies: data.replies }] })
        const toggle = named(t, "_toggleTxt")[0]
        compare(toggle.text, "Hide replies")
        const open = t.implicitHeight
        const section = named(t, "_repliesSection")[0]
        const sectionHeight = section.height
        verify(sectionHeight > 0)
        mouseClick(toggle)
        compare(toggle.text, data.closed)
        compare(section.height, 0)
        tryCompare(t, "implicitHeight", open - sectionHeight)
        compare(replySpy.count + likeSpy.count, 0)
        mouseClick(toggle)
        tryCompare(t, "implicitHeight", open)
        // A new array opens every row again.
        mouseClick(toggle)
        t.threadComments = [{ author: "a", replies: data.replies }]
        compare(named(t, "_toggleTxt")[0].text, "Hide replies")
        tryCompare(t, "implicitHeight", open)
    }

    function test_noRepliesNoToggle() {
        const t = make({ threadComments: [{ author: "a" }, { author: "b", replies: [] }] })
        for (const toggle of named(t, "_toggle"))
            compare(toggle.visible, false)
        for (const s of named(t, "_repliesSection"))
            compare(s.height, 0)
    }

    function test_signalsCarryTheRecord() {
        const t = make({ threadComments: sample })
        const row = named(t, "_topLevel")[0]
        mouseClick(named(named(row, "_commentBody")[0], "_reply")[0])
        compare(replySpy.count, 1)
        compare(replySpy.signalArguments[0][0].id, "c1")
        compare(replySpy.signalArguments[0][0].replies.length, 3)
        const reply = named(row, "_rq1")[0]
        mouseClick(named(reply, "_reply")[0])
        compare(replySpy.count, 2)
        compare(replySpy.signalArguments[1][0].id, "r1")
        compare(replySpy.signalArguments[1][0].extra.k, 1)
        mouseClick(named(reply, "_like")[0])
        compare(likeSpy.count, 1)
        compare(likeSpy.signalArguments[0][0].id, "r1")
        compare(named(row, "_likes")[0].text, "3")
        // A reply's own replies are never shown and it has no toggle.
        const second = named(row, "_rq1")[1]
        compare(named(second, "_toggle")[0].visible, false)
        compare(named(second, "_rq1").length, 0)
    }
}
