pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A panel that slides in from the right edge of its parent over a dim
// overlay, with a title, a close button, a clipped body and a handle along
// its left edge that drags it wider or narrower. The host owns `panelOpen`:
// the overlay and the close button only ask for closing (closeRequested).
Item {
    id: root

    property bool panelOpen: false
    property real panelWidth: 300
    property real minWidth: 180
    property real maxWidth: 600
    property string panelTitle: ""
    property bool resizable: true
    default property alias content: _panelBody.data

    signal closeRequested()

    anchors.fill: parent

    readonly property real _targetX: panelOpen ? width - panelWidth : width

    // Every move of a panel that is out, or on its way, slides; a closed
    // panel at rest follows the edge unseen, so that it does not sweep
    // across the host when the host grows, and nothing slides before the
    // host has first given the panel a width to stand in.
    property bool _placed: false
    function _moveTo() {
        if (!_placed || (!panelOpen && !_overlay.visible && !_slide.running)) {
            _placed = _placed || width > 0
            _slide.stop()
            _panel.x = _targetX
            return
        }
        _slide.stop()
        _slide.to = _targetX
        _slide.start()
    }
    on_TargetXChanged: _moveTo()

    // The item that had the keys when the panel opened: the panel takes them
    // (on its close button) and gives them back when it closes.
    property Item _returnFocus: null

    function _isInside(item) {
        for (let p = item; p; p = p.parent)
            if (p === _panel)
                return true
        return false
    }

    onPanelOpenChanged: {
        const win = root.Window.window
        const now = win ? win.activeFocusItem : null
        if (panelOpen) {
            if (!_isInside(now))
                _returnFocus = now
            // Once the panel is enabled for the keys.
            Qt.callLater(() => { if (root.panelOpen) _close.forceActiveFocus() })
            return
        }
        const back = _returnFocus
        _returnFocus = null
        if ((_isInside(now) || !now || now === win.contentItem) && back && back.visible)
            back.forceActiveFocus()
    }
    Component.onCompleted: _moveTo()

    NumberAnimation {
        id: _slide
        objectName: "_slide"
        target: _panel
        property: "x"
        duration: Theme.durationNormal
        easing.type: Easing.OutCubic
    }

    Rectangle {
        id: _overlay
        objectName: "_overlay"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.3)
        opacity: root.panelOpen ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation {
                objectName: "_overlayFade"
                duration: Theme.durationNormal
            }
        }

        MouseArea {
            objectName: "_overlayArea"
            anchors.fill: parent
            onClicked: root.closeRequested()
        }
    }

    Rectangle {
        id: _panel
        objectName: "_panel"
        // Parked past the edge while closed: hidden there, so that nothing
        // shows beside an unclipped host and no Tab reaches it.
        visible: root.panelOpen || _slide.running
        // A closed panel, out of sight past the edge, is no Tab stop.
        enabled: root.panelOpen
        Accessible.role: Accessible.Dialog
        Accessible.name: root.panelTitle
        // Escape asks for closing, as the close button does.
        Keys.onEscapePressed: event => {
            event.accepted = true
            root.closeRequested()
        }
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.panelWidth
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        // Beneath the content: a click on the title, the header or an empty
        // part of the body stays on the panel and asks for nothing.
        MouseArea {
            objectName: "_panelArea"
            anchors.fill: parent
        }

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "_header"
                width: parent.width
                height: 48
                color: Theme.surfaceVariant

                Row {
                    id: _headerRow
                    objectName: "_headerRow"
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp4
                    anchors.rightMargin: Theme.sp2
                    spacing: 0

                    Text {
                        objectName: "_title"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _headerRow.width - 36
                        text: root.panelTitle
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textBase
                        font.weight: Font.Medium
                    }

                    Rectangle {
                        id: _close
                        objectName: "_close"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        radius: Theme.radiusSm
                        color: _closeH.hovered ? Theme.hover : "transparent"
                        Behavior on color {
                            ColorAnimation {
                                objectName: "_closeFade"
                                duration: Theme.durationFast
                            }
                        }

                        HoverHandler {
                            id: _closeH
                            objectName: "_closeH"
                        }

                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Close"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root.closeRequested()
                        }
                        FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusSm }

                        Icon {
                            objectName: "_closeGlyph"
                            anchors.centerIn: parent
                            name: Icons.x
                            color: Theme.textSecondary
                            size: 12
                        }

                        MouseArea {
                            objectName: "_closeArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.closeRequested()
                        }
                    }
                }

                Rectangle {
                    objectName: "_headerLine"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }
            }

            Item {
                id: _panelBody
                objectName: "_panelBody"
                width: parent.width
                height: _panel.height - 48
                clip: true
            }
        }

        Rectangle {
            objectName: "_handle"
            x: 0
            y: 0
            width: 5
            height: _panel.height
            visible: root.resizable
            color: _rH.hovered ? Theme.primary : "transparent"
            Behavior on color {
                ColorAnimation {
                    objectName: "_handleFade"
                    duration: 100
                }
            }

            HoverHandler {
                id: _rH
                objectName: "_rH"
                cursorShape: Qt.SizeHorCursor
            }

            // A splitter to the keyboard: Left widens the panel, Right
            // narrows it, Home and End go to the widest and narrowest.
            activeFocusOnTab: root.resizable
            Accessible.role: Accessible.Splitter
            Accessible.name: "Panel width"
            Accessible.description: Math.round(root.panelWidth) + " px"
            Accessible.focusable: true
            Keys.onPressed: event => {
                let w = root.panelWidth
                switch (event.key) {
                case Qt.Key_Left: w += 10; break
                case Qt.Key_Right: w -= 10; break
                case Qt.Key_Home: w = root.maxWidth; break
                case Qt.Key_End: w = root.minWidth; break
                default: return
                }
                event.accepted = true
                root.panelWidth = Math.max(root.minWidth, Math.min(root.maxWidth, w))
            }
            FocusRing { objectName: "_focusRing"; gap: 1 }

            // Travel is measured on the screen: the handle moves with every
            // pixel the panel grows, so its own coordinates would feed the
            // resize back into the drag.
            MouseArea {
                id: _resizeArea
                objectName: "_resizeArea"
                property real pressX: 0
                property real pressW: 0
                anchors.fill: parent
                cursorShape: Qt.SizeHorCursor
                onPressed: (mouse) => {
                    pressX = mapToGlobal(mouse.x, mouse.y).x
                    pressW = root.panelWidth
                }
                onPositionChanged: (mouse) => {
                    if (!pressed)
                        return
                    const delta = pressX - mapToGlobal(mouse.x, mouse.y).x
                    root.panelWidth = Math.max(root.minWidth, Math.min(root.maxWidth, pressW + delta))
                }
            }
        }
    }
}
