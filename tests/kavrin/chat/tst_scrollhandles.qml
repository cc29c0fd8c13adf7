import QtQuick
import QtTest
import Kavrin

// A scroll bar shows its handle only while there is something to scroll: an
// empty view's bar would otherwise draw a handle its whole length, which
// reads as a view holding exactly what it shows.
TestCase {
    id: testCase
    name: "ScrollHandles"
    width: 480
    height: 360
    visible: true
    when: windowShown

    Component { id: chat; Chat { width: 300; height: 200 } }
    Component { id: ircTextView; IrcTextView { width: 300; height: 200 } }
    Component { id: ircNickList; IrcNickList { width: 200; height: 200 } }
    Component { id: diffViewer; DiffViewer { width: 300; height: 200 } }

    // The scroll bars under `item` (the controls with a size, a policy and
    // a handle).
    function barsIn(item, found) {
        if (item.size !== undefined && item.policy !== undefined && item.contentItem !== undefined
                && item.orientation !== undefined)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            barsIn(item.children[i], found)
        return found
    }

    function test_handles_data() {
        const lines = []
        for (let i = 0; i < 80; ++i)
            lines.push({ sender: "ana", text: "line " + i, time: "09:00" })
        const diff = []
        for (let i = 0; i < 80; ++i)
            diff.push("line " + i)
        return [
            { tag: "Chat, empty", comp: chat, props: {}, shown: 0 },
            { tag: "Chat, a long talk", comp: chat, props: { messages: lines }, shown: 1 },
            { tag: "IrcTextView, empty", comp: ircTextView, props: {}, shown: 0 },
            { tag: "IrcNickList, empty", comp: ircNickList, props: {}, shown: 0 },
            { tag: "DiffViewer, empty", comp: diffViewer, props: {}, shown: 0 },
            { tag: "DiffViewer, a long text", comp: diffViewer,
              props: { original: diff.join("\n"), modified: diff.join("\n") + "\nmore" }, shown: 1 },
        ]
    }

    function test_handles(data) {
        const item = createTemporaryObject(data.comp, testCase, data.props)
        verify(item)
        waitForRendering(item)
        const bars = barsIn(item, [])
        verify(bars.length > 0, "has scroll bars")
        tryVerify(() => bars.filter(b => b.contentItem.visible).length === data.shown, 5000,
                  bars.map(b => "size " + b.size + (b.contentItem.visible ? " shown" : " hidden")).join(", "))
        for (const b of bars)
            verify(!b.contentItem.visible || b.size < 1, "a handle as long as its bar")
    }
}
