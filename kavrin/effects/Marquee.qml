pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A one-line ticker: the text scrolls right to left at `speed` pixels per
// second without end, drawn twice one copy width apart so that a loop ends
// where it began. The host gives the width.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property string text: ""
    property real speed: 60
    property int gap: 64
    property color color: Theme.textPrimary
    property real pixelSize: Theme.textSm
    property string fontFamily: Theme.fontFamily

    readonly property real _cw: _t1.implicitWidth + gap
    // Halves go up; a width or speed that cannot move gives a slow loop.
    readonly property int _dur: _cw > 0 && speed > 0 ? Math.floor(_cw / speed * 1000 + 0.5) : 8000

    implicitHeight: _t1.implicitHeight
    clip: true

    Text {
        id: _t1
        objectName: "_t1"
        y: 0
        text: root.text
        textFormat: Text.PlainText
        color: root.color
        font.family: root.fontFamily
        font.pixelSize: root.pixelSize
        wrapMode: Text.NoWrap

        NumberAnimation on x {
            id: _anim
            from: 0
            to: -root._cw
            duration: root._dur
            loops: Animation.Infinite
            running: root.text !== "" && root._cw > 0 && root._shown
        }
    }

    Text {
        id: _t2
        objectName: "_t2"
        y: 0
        x: _t1.x + root._cw
        text: root.text
        textFormat: Text.PlainText
        color: root.color
        font.family: root.fontFamily
        font.pixelSize: root.pixelSize
        wrapMode: Text.NoWrap
    }
}
