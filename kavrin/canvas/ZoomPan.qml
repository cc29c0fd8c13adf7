pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions

// A clipping viewport that shows its content scaled by `zoomLevel` and
// shifted by `panX`, `panY`: the wheel zooms in steps about the pointer, a
// left-button drag pans, and a small overlay zooms out, resets and zooms in.
// The host may read and write the three values; its own are not clamped.
Item {
    id: root

    property real zoomLevel: 1.0
    property real minZoom: 0.1
    property real maxZoom: 8.0
    property real panX: 0
    property real panY: 0
    property bool showControls: true
    default property alias content: _inner.children

    // A step divides by the current level: one that is not positive and
    // finite would write NaN geometry, so steps leave it alone.
    readonly property bool _steppable: zoomLevel > 0 && isFinite(zoomLevel)

    function _wheelStep(up, mx, my) {
        if (!_steppable)
            return
        const factor = up ? 1.12 : 1 / 1.12
        const nz = Math.max(minZoom, Math.min(maxZoom, zoomLevel * factor))
        const ratio = nz / zoomLevel
        panX = mx + (panX - mx) * ratio
        panY = my + (panY - my) * ratio
        zoomLevel = nz
    }

    function _button(glyph) {
        if (glyph === "home") {
            zoomLevel = 1.0
            panX = 0
            panY = 0
        } else if (_steppable) {
            if (glyph === "+")
                zoomLevel = Math.min(maxZoom, zoomLevel * 1.25)
            else
                zoomLevel = Math.max(minZoom, zoomLevel / 1.25)
        }
    }

    // The keys of the view itself: the arrows pan by 40 px, + and - step
    // the zoom as the buttons do, 0 and Home reset.
    function _key(event) {
        const k = event.key
        const pan = 40
        if (k === Qt.Key_Left)
            panX += pan
        else if (k === Qt.Key_Right)
            panX -= pan
        else if (k === Qt.Key_Up)
            panY += pan
        else if (k === Qt.Key_Down)
            panY -= pan
        else if (k === Qt.Key_Plus || k === Qt.Key_Equal)
            _button("+")
        else if (k === Qt.Key_Minus || k === Qt.Key_Underscore)
            _button("-")
        else if (k === Qt.Key_0 || k === Qt.Key_Home)
            _button("home")
        else
            return
        event.accepted = true
    }

    clip: true
    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Pane
    Accessible.name: "Zoomable view"
    Accessible.description: "Zoom " + NumberFormat.fixed(zoomLevel, 1) + "\u00d7"
    Accessible.focusable: true

    // Inside the clipped view: the ring lies on its edge.
    FocusRing {
        objectName: "_focusRing"
        gap: 0
    }

    Item {
        id: _inner
        objectName: "_inner"
        width: root.width
        height: root.height
        transformOrigin: Item.TopLeft
        transform: [
            Scale { xScale: root.zoomLevel; yScale: root.zoomLevel },
            Translate { x: root.panX; y: root.panY }
        ]
    }

    WheelHandler {
        id: _wheel
        objectName: "_wheel"
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => root._wheelStep(event.angleDelta.y > 0, _wheel.point.position.x, _wheel.point.position.y)
    }
    // A vertical handler never sees an event without a vertical delta: this
    // one takes the purely horizontal ones, each a step out. An event with
    // both deltas reaches both and is stepped by the first alone.
    WheelHandler {
        id: _hwheel
        objectName: "_hwheel"
        target: null
        orientation: Qt.Horizontal
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            if (event.angleDelta.y === 0)
                root._wheelStep(false, _hwheel.point.position.x, _hwheel.point.position.y)
        }
    }

    // Clicks pass on to the content's mouse areas beneath; presses and
    // drags stay here.
    MouseArea {
        id: _pan
        objectName: "_pan"
        property real startX: 0
        property real startY: 0
        property real startPX: 0
        property real startPY: 0
        property bool panned: false
        anchors.fill: parent
        propagateComposedEvents: true
        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        onPressed: (mouse) => {
            startX = mouse.x
            startY = mouse.y
            startPX = root.panX
            startPY = root.panY
            panned = false
        }
        onPositionChanged: (mouse) => {
            if (!pressed)
                return
            if (Math.abs(mouse.x - startX) > Qt.styleHints.startDragDistance
                    || Math.abs(mouse.y - startY) > Qt.styleHints.startDragDistance)
                panned = true
            root.panX = startPX + (mouse.x - startX)
            root.panY = startPY + (mouse.y - startY)
        }
        // A release after a pan would count as a click and reach the content
        // beneath: only a press that stayed in place passes its click on.
        onClicked: (mouse) => { mouse.accepted = panned }
    }

    Item {
        objectName: "_controls"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.sp3
        width: 96
        height: 28
        visible: root.showControls

        Rectangle {
            objectName: "_controlsBg"
            anchors.fill: parent
            radius: Theme.radiusMd
            color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.9)
            border.width: 1
            border.color: Theme.border

            Row {
                id: _buttons
                anchors.fill: parent
                anchors.margins: 2
                spacing: 2
                Repeater {
                    model: ["-", "home", "+"]
                    Rectangle {
                        id: _rq1
                        required property string modelData
                        objectName: "_zoomButton" + modelData
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData === "-" ? "Zoom out" : modelData === "+" ? "Zoom in" : "Reset zoom"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root._button(_rq1.modelData)
                        }
                        FocusRing {
                            objectName: "_focusRing"
                            gap: 1
                            shapeRadius: Theme.radiusSm
                        }
                        width: (_buttons.width - 4) / 3
                        height: _buttons.height
                        radius: Theme.radiusSm
                        color: _btnH.hovered ? Theme.hover : "transparent"
                        HoverHandler { id: _btnH }
                        Icon {
                            anchors.centerIn: parent
                            name: _rq1.modelData === "-" ? Icons.minus
                                : _rq1.modelData === "+" ? Icons.plus : Icons.house
                            color: Theme.textSecondary
                            size: Theme.textSm
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._button(_rq1.modelData)
                        }
                    }
                }
            }
        }
    }

    Text {
        objectName: "_badge"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: Theme.sp3
        visible: root.showControls
        text: NumberFormat.fixed(root.zoomLevel, 1) + "\u00d7"
        textFormat: Text.PlainText
        color: Theme.textDisabled
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textXs
    }
}
