pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions
import "cursorkeys.js" as CursorKeys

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

    // A push button to the keyboard: Space and Return ripple from the middle
    // and click. Its name is what its content says, unless the host names it.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: CursorKeys.contentName(_content)
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (!KeyActions.activates(event))
            return
        _rippleFrom(width / 2, height / 2)
        clicked()
    }

    function _rippleFrom(x, y) {
        _canvas.rX = x
        _canvas.rY = y
        // A press mid-ripple only moves the centre.
        if (_ripple.running)
            return
        _canvas.rRad = 0
        _canvas.rOpa = 0.5
        _ripple.start()
    }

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
        onPressed: mouse => root._rippleFrom(mouse.x, mouse.y)
        onClicked: root.clicked()
    }

    FocusRing {
        objectName: "_focusRing"
        // Inside the edge (the wrapper clips what lies outside it), on the
        // corners the host rounds.
        shapeRadius: root.radius + 2
        gap: -2
    }
}
