pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A press ripple around whatever is declared inside: a left press grows a
// translucent circle from the press point across the wrapper while it fades,
// and a release inside reports a click. The content itself gets no presses.
Item {
    id: root

    // Held for the host and the content to bind to; nothing here draws it.
    property real radius: 0
    property color rippleColor: Qt.rgba(1, 1, 1, 0.25)
    default property alias content: _content.data

    signal clicked()

    clip: true

    Item {
        id: _content
        objectName: "_content"
        anchors.fill: parent
    }

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property real rX: 0
        property real rY: 0
        property real rRad: 0
        property real rOpa: 0
        property int paints: 0
        anchors.fill: parent

        onRRadChanged: requestPaint()
        onROpaChanged: requestPaint()

        onPaint: {
            paints += 1
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            if (rRad <= 0)
                return
            const c = root.rippleColor
            ctx.fillStyle = Qt.rgba(c.r, c.g, c.b, rOpa)
            ctx.beginPath()
            ctx.arc(rX, rY, rRad, 0, 2 * Math.PI)
            ctx.fill()
        }
    }

    ParallelAnimation {
        id: _ripple
        objectName: "_ripple"
        NumberAnimation {
            target: _canvas
            property: "rRad"
            from: 0
            to: Math.sqrt(root.width * root.width + root.height * root.height)
            duration: 450
            easing.type: Easing.OutQuad
        }
        SequentialAnimation {
            PauseAnimation { duration: 200 }
            NumberAnimation { target: _canvas; property: "rOpa"; to: 0; duration: 250 }
        }
    }

    MouseArea {
        objectName: "_pressArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => {
            _canvas.rX = mouse.x
            _canvas.rY = mouse.y
            // A press mid-ripple only moves the centre.
            if (_ripple.running)
                return
            _canvas.rRad = 0
            _canvas.rOpa = 0.5
            _ripple.start()
        }
        onClicked: root.clicked()
    }
}
