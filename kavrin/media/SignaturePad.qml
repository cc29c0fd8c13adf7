pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A framed surface to sign on with the pointer. The ink lives only in the
// canvas's pixels; `signed` follows every segment, `cleared` a wipe, and
// `isEmpty` tells whether the pad was pressed since creation or the last
// Clear.
Item {
    id: root

    property color penColor: Theme.textPrimary
    property real penWidth: 2
    property bool isEmpty: true
    property string label: "Sign here"

    signal signed()
    signal cleared()

    // The canvas loses its pixels when its size changes: the ink as of the
    // last release is kept as one picture and drawn back after a resize.
    property string _snapshot: ""
    property bool _restore: false

    implicitWidth: 400
    implicitHeight: 160

    function _takeSnapshot() {
        const old = _snapshot
        _snapshot = _canvas.toDataURL("image/png")
        _canvas.loadImage(_snapshot)
        if (old !== "")
            _canvas.unloadImage(old)
    }

    function _clear() {
        const ctx = _canvas.getContext("2d")
        ctx.clearRect(0, 0, _canvas.width, _canvas.height)
        _canvas.requestPaint()
        if (_snapshot !== "")
            _canvas.unloadImage(_snapshot)
        _snapshot = ""
        isEmpty = true
        cleared()
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        radius: Theme.radiusMd
        border.width: 1
        border.color: Theme.border
    }

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property real _lx: 0
        property real _ly: 0
        anchors.fill: parent
        anchors.margins: 1
        renderTarget: Canvas.Image

        onWidthChanged: { root._restore = true; requestPaint() }
        onHeightChanged: { root._restore = true; requestPaint() }
        onImageLoaded: if (root._restore) requestPaint()
        onPaint: {
            if (!root._restore || root._snapshot === "" || !isImageLoaded(root._snapshot))
                return
            getContext("2d").drawImage(root._snapshot, 0, 0)
            root._restore = false
        }

        MouseArea {
            id: _drawArea
            objectName: "_drawArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.CrossCursor
            onPressed: mouse => {
                _canvas._lx = mouse.x
                _canvas._ly = mouse.y
                root.isEmpty = false
            }
            onPositionChanged: mouse => {
                if (!pressed)
                    return
                const ctx = _canvas.getContext("2d")
                ctx.beginPath()
                ctx.moveTo(_canvas._lx, _canvas._ly)
                ctx.lineTo(mouse.x, mouse.y)
                ctx.strokeStyle = root.penColor
                ctx.lineWidth = root.penWidth
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                ctx.stroke()
                _canvas.requestPaint()
                _canvas._lx = mouse.x
                _canvas._ly = mouse.y
                root.signed()
            }
            onReleased: root._takeSnapshot()
        }
    }

    Text {
        objectName: "_placeholder"
        anchors.centerIn: parent
        visible: root.isEmpty
        text: root.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textBase
    }

    Rectangle {
        objectName: "_line"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.sp4
        anchors.rightMargin: Theme.sp4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        height: 1
        color: Theme.border
    }

    Rectangle {
        objectName: "_clearButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: Theme.sp2
        anchors.rightMargin: Theme.sp2
        width: 48
        height: 22
        radius: Theme.radiusSm
        color: Theme.panel
        visible: !root.isEmpty
        Text {
            anchors.centerIn: parent
            text: "Clear"
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root._clear()
        }
    }
}
