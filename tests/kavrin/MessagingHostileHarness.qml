import QtQuick
import Kavrin

// Every host text of the canvas editors and the chat and messaging views fed
// from one hostile string; the picker open. Texts that wrap by design take
// the string only when it has no line break. The IRC pane escapes what it
// shows as rich text, so it only has to fetch nothing. Each instance is
// tagged with its component's name.
Flow {
    id: root
    property string h: ""
    readonly property string wrapped: h.indexOf("\n") >= 0 ? "m" : h
    width: 1600
    spacing: 4

    LayerPanel { objectName: "LayerPanel"; height: 120; layers: [{ id: "a", name: root.h, type: root.h }] }
    KeyframeEditor { objectName: "KeyframeEditor"; height: 120; tracks: [{ label: root.h, color: root.h, keyframes: [{ time: 1 }] }] }
    NodeEditor {
        objectName: "NodeEditor"
        width: 400
        height: 200
        graphNodes: [{ id: root.h, label: root.h, color: root.h, inputs: [{ label: root.h }], outputs: [{ label: root.h }] }]
        graphEdges: [{ fromNode: root.h, toNode: root.h }]
    }
    PrintPreview {
        objectName: "PrintPreview"
        width: 300
        height: 200
        paperColor: root.h
    }
    IrcTextView {
        objectName: "IrcTextView"
        width: 300
        height: 150
        selfNick: root.h
        highlightWords: [root.h]
        lines: [{ kind: "message", nick: root.h, prefix: root.h, time: root.h, text: root.h },
                { kind: "action", nick: root.h, text: root.h }, { kind: "join", nick: root.h, text: root.h },
                { kind: root.h, nick: root.h, text: "www." + root.h }]
    }
    IrcNickList {
        objectName: "IrcNickList"
        height: 150
        channelName: root.h
        selfNick: root.h
        nicks: [{ nick: root.h, mode: root.h }, { nick: "b", mode: "@" }]
    }
    Chat {
        objectName: "Chat"
        width: 300
        height: 200
        selfId: "me"
        messages: [{ sender: root.h, text: root.wrapped, timestamp: root.h }, { sender: "me", text: root.wrapped, timestamp: root.h }]
    }
    IrcInput { objectName: "IrcInput"; width: 300; prompt: root.h; placeholder: root.h; nicks: [root.h] }
    Item {
        width: 300
        height: 200
        ReactionBar {
            objectName: "ReactionBar"
            y: 150
            showPicker: true
            reactionItems: [{ emoji: root.h, count: 1 }]
            pickerEmojis: [root.h]
        }
    }
    ThreadedMessage {
        objectName: "ThreadedMessage"
        width: 300
        author: root.h
        initials: root.h
        body: root.wrapped
        time: root.h
        msgReactions: [{ emoji: root.h, count: 2 }]
        replyCount: 1
    }
    CommentThread {
        objectName: "CommentThread"
        width: 300
        threadComments: [{ author: root.h, initials: root.h, time: root.h, body: root.wrapped,
                           replies: [{ author: root.h, initials: root.h, time: root.h, body: root.wrapped }] }]
    }
    PresenceList {
        objectName: "PresenceList"
        heading: root.h
        members: [{ name: root.h, initials: root.h, status: root.h }, { name: root.h, lastSeen: root.h }]
    }
    TypingIndicator { objectName: "TypingIndicator"; typing: true; username: root.h }
}
