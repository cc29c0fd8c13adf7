pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A text that types itself out one character at a time behind a blinking
// cursor glyph, starting over after a pause when `loop` is set. Decorative:
// the host only sets its properties.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property string text: ""
    property int speed: 50
    property bool loop: false
    property int pauseMs: 1200
    property bool showCursor: true
    property color color: Theme.textPrimary
    property real pixelSize: Theme.textBase
    property string fontFamily: Theme.fontFamily

    property int _pos: 0
    property bool _cursorVisible: true

    implicitWidth: _disp.implicitWidth
    implicitHeight: _disp.implicitHeight

    onTextChanged: {
        root._pos = 0
        _typeTimer.restart()
    }

    Text {
        id: _disp
        objectName: "_disp"
        text: root.text.substring(0, root._pos) + (root.showCursor && root._cursorVisible ? "|" : "")
        // The host's text is shown literally, never as markup.
        textFormat: Text.PlainText
        color: root.color
        font.family: root.fontFamily
        font.pixelSize: root.pixelSize
    }

    Timer {
        id: _typeTimer
        objectName: "_typeTimer"
        interval: root.speed
        repeat: true
        running: root.text !== "" && root._pos < root.text.length
        onTriggered: {
            if (root._pos < root.text.length)
                root._pos += 1
            // The next character a full interval from this one: a repeating
            // timer that fired late fires its next turn early to keep its
            // schedule.
            if (root._pos < root.text.length)
                restart()
            if (root._pos === root.text.length && root.loop)
                _pauseTimer.start()
        }
    }

    Timer {
        id: _pauseTimer
        objectName: "_pauseTimer"
        interval: root.pauseMs
        repeat: false
        onTriggered: root._pos = 0
    }

    SequentialAnimation {
        running: root.showCursor && root._shown
        loops: Animation.Infinite
        PropertyAction { target: root; property: "_cursorVisible"; value: true }
        PauseAnimation { duration: 530 }
        PropertyAction { target: root; property: "_cursorVisible"; value: false }
        PauseAnimation { duration: 530 }
    }
}
