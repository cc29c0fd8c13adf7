pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "globaldrag.js" as GlobalDrag
import "keyactions.js" as KeyActions
import "NumberFormat.js" as NumberFormat

// A window drawn inside the host's scene: a title bar with close, minimise
// and expand dots and a centred title, dragged by the bar and resized from
// its right edge, bottom edge and bottom-right corner, or from the keyboard.
// Closing and minimising are only reported; what they do is the host's
// decision.
Rectangle {
    id: root

    property string title: ""
    property bool closable: true
    property bool minimizable: true
    property bool resizable: true
    property bool showShadow: true
    readonly property int titleBarH: 36
    readonly property int resizeMargin: 6
    default property alias content: _contentArea.data

    signal closeRequested()
    signal minimized()

    // Built afresh when a flag changes, so the repeater makes the dots again.
    readonly property var _dots: [
        { visible: closable, color: "#ff5f57" },
        { visible: minimizable, color: "#febc2e" },
        { visible: true, color: "#28c840" }
    ]

    // Moving and sizing from the keyboard, as a desktop's window manager
    // offers them: the title bar is a Tab stop whose arrows move the frame
    // and whose Ctrl+arrows size it, and Alt+F7 (move) or Alt+F8 (size)
    // anywhere in the frame hands the keys to the bar in that mode, where
    // the plain arrows then do it. A step is 10 px, 50 with Shift; sizes
    // keep the drags' minimum. Return ends and keeps, Escape puts the frame
    // back where the mode began, and leaving the bar ends and keeps.
    property string _mode: ""
    property rect _start: Qt.rect(0, 0, 0, 0)

    function _begin(mode) {
        if (_mode === "")
            _start = Qt.rect(x, y, width, height)
        _mode = mode
    }

    function _end(keep) {
        if (_mode === "")
            return
        if (!keep) {
            x = _start.x
            y = _start.y
            width = _start.width
            height = _start.height
        }
        _mode = ""
    }

    function _barKey(event) {
        const k = event.key
        const mods = event.modifiers
        if ((mods & (Qt.AltModifier | Qt.MetaModifier)) !== 0)
            return
        if (k === Qt.Key_Escape || k === Qt.Key_Return || k === Qt.Key_Enter) {
            // Without a mode the key is the host's.
            if (_mode === "")
                return
            event.accepted = true
            _end(k !== Qt.Key_Escape)
            return
        }
        const dx = k === Qt.Key_Left ? -1 : k === Qt.Key_Right ? 1 : 0
        const dy = k === Qt.Key_Up ? -1 : k === Qt.Key_Down ? 1 : 0
        if (dx === 0 && dy === 0)
            return
        const sizing = (mods & Qt.ControlModifier) !== 0 || _mode === "size"
        if (sizing && !resizable)
            return
        event.accepted = true
        _begin(sizing ? "size" : "move")
        const step = (mods & Qt.ShiftModifier) !== 0 ? 50 : 10
        if (sizing) {
            width = Math.max(180, width + dx * step)
            height = Math.max(120, height + dy * step)
        } else {
            x += dx * step
            y += dy * step
        }
    }

    Keys.onPressed: event => {
        const k = event.key
        if ((k !== Qt.Key_F7 && k !== Qt.Key_F8) || (event.modifiers & Qt.AltModifier) === 0
                || (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier)) !== 0)
            return
        if (k === Qt.Key_F8 && !resizable)
            return
        event.accepted = true
        _bar.forceActiveFocus(Qt.ShortcutFocusReason)
        _begin(k === Qt.Key_F7 ? "move" : "size")
    }

    width: 400
    height: 280
    radius: Theme.radiusMd
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    // A host gives the layer its effect (a drop shadow); the frame sets none.
    layer.enabled: showShadow
    layer.effect: null

    Rectangle {
        id: _titleBar
        objectName: "_titleBar"
        width: root.width
        height: root.titleBarH
        radius: root.radius
        color: Theme.surfaceVariant
        border.width: 0

        // Squares the bar's lower corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: _titleBar.radius
            color: _titleBar.color
        }

        MouseArea {
            id: _dragArea
            objectName: "_dragArea"
            anchors.fill: parent
            drag.target: root
            drag.axis: Drag.XAndYAxis
            cursorShape: Qt.SizeAllCursor
        }

        // Above the drag area: a press on a dot never starts a drag.
        Row {
            objectName: "_dotRow"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            Repeater {
                model: root._dots
                Rectangle {
                    id: _dot
                    required property var modelData
                    required property int index
                    objectName: "_dot" + index
                    width: 12
                    height: 12
                    radius: 6
                    color: modelData.color
                    visible: modelData.visible

                    function press() {
                        if (_dot.index === 0)
                            root.closeRequested()
                        else if (_dot.index === 1)
                            root.minimized()
                    }

                    // The close and minimise dots are stops; the expand dot
                    // does nothing and is none.
                    activeFocusOnTab: index < 2
                    Accessible.role: Accessible.Button
                    Accessible.name: index === 0 ? "Close" : index === 1 ? "Minimise" : "Expand"
                    Accessible.focusable: index < 2
                    Keys.onPressed: event => {
                        if (_dot.index < 2 && KeyActions.activates(event))
                            _dot.press()
                    }
                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: 6
                    }
                    MouseArea {
                        objectName: "_dotArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        // The expand dot takes its click and does nothing.
                        onClicked: _dot.press()
                    }
                }
            }
        }

        Text {
            objectName: "_title"
            anchors.centerIn: parent
            width: _titleBar.width - 80
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Font.Medium
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }

        // The bar's keys, after the dots in the Tab order; it takes no
        // pointer input.
        Item {
            id: _bar
            objectName: "_bar"
            anchors.fill: parent
            activeFocusOnTab: true
            Accessible.role: Accessible.TitleBar
            Accessible.name: root.title !== "" ? root.title : "Window"
            Accessible.description: root._mode === "move"
                ? "Moving: " + NumberFormat.rounded(root.x) + ", " + NumberFormat.rounded(root.y)
                : root._mode === "size"
                ? "Sizing: " + NumberFormat.rounded(root.width) + " \u00d7 " + NumberFormat.rounded(root.height)
                : root.resizable ? "Arrows move, Ctrl+arrows size" : "Arrows move"
            Accessible.focusable: true
            Keys.onPressed: event => root._barKey(event)
            onActiveFocusChanged: if (!activeFocus) root._end(true)

            FocusRing {
                objectName: "_focusRing"
                gap: 0
                shapeRadius: root.radius
            }
        }
    }

    Rectangle {
        objectName: "_separator"
        anchors.top: _titleBar.bottom
        width: root.width
        height: 1
        color: Theme.border
    }

    Item {
        id: _contentArea
        objectName: "_contentArea"
        anchors.top: _titleBar.bottom
        anchors.topMargin: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
    }

    // The minimum size, 180 x 120, holds for resize drags only; no maximum.
    MouseArea {
        id: _resizeRight
        objectName: "_resizeRight"
        property real startW: 0
        property real startX: 0
        visible: root.resizable
        x: root.width - root.resizeMargin
        y: root.resizeMargin
        width: root.resizeMargin
        height: root.height - 2 * root.resizeMargin
        cursorShape: Qt.SizeHorCursor
        onPressed: (mouse) => {
            startW = root.width
            startX = GlobalDrag.at(_resizeRight, mouse).x
        }
        onPositionChanged: (mouse) => {
            if (pressed)
                root.width = Math.max(180, startW + GlobalDrag.travel(_resizeRight, mouse, startX, 0).dx)
        }
    }

    MouseArea {
        id: _resizeBottom
        objectName: "_resizeBottom"
        property real startH: 0
        property real startY: 0
        visible: root.resizable
        x: root.resizeMargin
        y: root.height - root.resizeMargin
        width: root.width - 2 * root.resizeMargin
        height: root.resizeMargin
        cursorShape: Qt.SizeVerCursor
        onPressed: (mouse) => {
            startH = root.height
            startY = GlobalDrag.at(_resizeBottom, mouse).y
        }
        onPositionChanged: (mouse) => {
            if (pressed)
                root.height = Math.max(120, startH + GlobalDrag.travel(_resizeBottom, mouse, 0, startY).dy)
        }
    }

    // While a keyboard move or size goes on, the frame's outline says so.
    Rectangle {
        objectName: "_modeMark"
        anchors.fill: parent
        visible: root._mode !== ""
        radius: root.radius
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
    }

    MouseArea {
        id: _resizeCorner
        objectName: "_resizeCorner"
        property real startW: 0
        property real startH: 0
        property real startX: 0
        property real startY: 0
        visible: root.resizable
        x: root.width - root.resizeMargin
        y: root.height - root.resizeMargin
        width: root.resizeMargin
        height: root.resizeMargin
        cursorShape: Qt.SizeFDiagCursor
        onPressed: (mouse) => {
            startW = root.width
            startH = root.height
            const p = GlobalDrag.at(_resizeCorner, mouse)
            startX = p.x
            startY = p.y
        }
        onPositionChanged: (mouse) => {
            if (!pressed)
                return
            const t = GlobalDrag.travel(_resizeCorner, mouse, startX, startY)
            root.width = Math.max(180, startW + t.dx)
            root.height = Math.max(120, startH + t.dy)
        }
    }
}
