pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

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

    // Signing from the keyboard: a pen that the arrows move 5 px a press
    // (1 px with Shift); Space or Return puts it down and lifts it again,
    // and while it is down each move inks a segment as a drag does. Escape
    // lifts it too. Lifting keeps the ink as a release does.
    property real _penX: Theme.sp4
    property real _penY: height / 2
    property bool _penDown: false
    function _ink(x0, y0, x1, y1) {
        const ctx = _canvas.getContext("2d")
        ctx.beginPath()
        ctx.moveTo(x0, y0)
        ctx.lineTo(x1, y1)
        ctx.strokeStyle = penColor
        ctx.lineWidth = penWidth
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.stroke()
        _canvas.requestPaint()
        signed()
    }
    function _lift() {
        if (!_penDown)
            return
        _penDown = false
        _takeSnapshot()
    }
    function _key(event) {
        const k = event.key
        if (KeyActions.activates(event)) {
            if (_penDown) {
                _lift()
            } else {
                _penDown = true
                isEmpty = false
            }
            return
        }
        if (k === Qt.Key_Escape && _penDown) {
            event.accepted = true
            _lift()
            return
        }
        const step = (event.modifiers & Qt.ShiftModifier) ? 1 : 5
        const dx = k === Qt.Key_Left ? -step : k === Qt.Key_Right ? step : 0
        const dy = k === Qt.Key_Up ? -step : k === Qt.Key_Down ? step : 0
        if (dx === 0 && dy === 0)
            return
        event.accepted = true
        const nx = Math.max(0, Math.min(_canvas.width, _penX + dx))
        const ny = Math.max(0, Math.min(_canvas.height, _penY + dy))
        if (_penDown)
            _ink(_penX, _penY, nx, ny)
        _penX = nx
        _penY = ny
    }

    activeFocusOnTab: true
    onActiveFocusChanged: if (!activeFocus) _lift()
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Canvas
    Accessible.name: label
    Accessible.description: isEmpty ? "Empty" : _penDown ? "Signed, pen down" : "Signed"
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusMd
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

    // The keyboard's pen, while the keys are here.
    Rectangle {
        objectName: "_pen"
        x: 1 + root._penX - width / 2
        y: 1 + root._penY - height / 2
        width: 9
        height: 9
        radius: 4.5
        color: root._penDown ? root.penColor : "transparent"
        border.width: 2
        border.color: root.penColor
        visible: root.activeFocus && InputModality.keyboard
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
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: "Clear"
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                root._clear()
        }
        FocusRing {
            objectName: "_focusRing"
            shapeRadius: Theme.radiusSm
        }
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
