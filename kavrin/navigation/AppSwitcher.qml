pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A panel of application tiles that rolls open and shut with its implicit
// height. A click hands the tile's entry to the host, then closes the panel.
Item {
    id: root

    property bool open: false
    // Maps with "label", "icon" and "color" (and any keys of the host's own).
    property var apps: []
    property int columns: 3
    property real tileSize: 80

    signal appSelected(var app)

    readonly property real _pitch: tileSize + Theme.sp2
    readonly property int _count: apps ? (apps.length || 0) : 0

    implicitWidth: columns * _pitch - Theme.sp2 + 2 * Theme.sp3
    implicitHeight: open ? _grid.implicitHeight + 2 * Theme.sp3 : 0
    Behavior on implicitHeight {
        NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic }
    }
    clip: true

    // The item that had the keys when the panel opened: Escape or a choice
    // shuts it and gives them back.
    property Item _returnFocus: null
    onOpenChanged: {
        const win = root.Window.window
        const now = win ? win.activeFocusItem : null
        if (open) {
            _returnFocus = _isInside(now) ? null : now
            return
        }
        const back = _returnFocus
        _returnFocus = null
        // The shut panel drops the keys, maybe before this runs.
        if ((_isInside(now) || !now || now === win.contentItem) && back && back.visible)
            back.forceActiveFocus()
    }

    function _isInside(item) {
        for (let p = item; p; p = p.parent)
            if (p === root)
                return true
        return false
    }

    function _choose(i) {
        root.appSelected(root.apps[i])
        root.open = false
    }

    // The arrows walk the grid: Left and Right by a tile, Up and Down by a row.
    function _focusTile(i) {
        if (i < 0 || i >= _count)
            return
        for (let k = 0; k < _grid.children.length; ++k) {
            const c = _grid.children[k]
            if (c.objectName === "_tile" + i) {
                c.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    function _has(entry, key) {
        return entry !== null && entry !== undefined && typeof entry === "object"
            && entry[key] !== undefined && entry[key] !== null
    }

    Rectangle {
        anchors.fill: parent
        // A shut panel's tiles are no Tab stops.
        enabled: root.open
        color: Theme.surface
        radius: Theme.radiusLg
        border.width: 1
        border.color: Theme.border

        Item {
            id: _grid
            objectName: "_grid"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.sp3
            implicitHeight: Math.ceil(root._count / root.columns) * root._pitch - Theme.sp2

            Repeater {
                model: root.apps
                delegate: Rectangle {
                    id: _tile
                    required property var modelData
                    required property int index
                    objectName: "_tile" + index
                    x: (index % root.columns) * root._pitch
                    y: Math.floor(index / root.columns) * root._pitch
                    width: root.tileSize
                    height: root.tileSize
                    radius: Theme.radiusLg
                    color: _tileHover.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                    Column {
                        anchors.centerIn: parent
                        spacing: Theme.sp2

                        Rectangle {
                            objectName: "_square"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 40
                            height: 40
                            radius: Theme.radiusMd
                            color: root._has(_tile.modelData, "color") ? _tile.modelData.color : Theme.primary

                            Icon {
                                objectName: "_icon"
                                anchors.centerIn: parent
                                name: root._has(_tile.modelData, "icon") ? String(_tile.modelData.icon) : Icons.circle
                                color: Theme.textOn(parent.color)
                                size: Theme.textLg
                            }
                        }
                        Text {
                            objectName: "_caption"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: root._has(_tile.modelData, "label") ? String(_tile.modelData.label) : ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignHCenter
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }

                    HoverHandler { id: _tileHover }

                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: root._has(modelData, "label") ? String(modelData.label) : ""
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event)) {
                            root._choose(_tile.index)
                            return
                        }
                        switch (event.key) {
                        case Qt.Key_Left: root._focusTile(_tile.index - 1); break
                        case Qt.Key_Right: root._focusTile(_tile.index + 1); break
                        case Qt.Key_Up: root._focusTile(_tile.index - root.columns); break
                        case Qt.Key_Down: root._focusTile(_tile.index + root.columns); break
                        case Qt.Key_Escape: root.open = false; break
                        default: return
                        }
                        event.accepted = true
                    }
                    FocusRing { objectName: "_focusRing"; gap: -1; shapeRadius: Theme.radiusLg }
                    MouseArea {
                        objectName: "_area"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._choose(_tile.index)
                    }
                }
            }
        }
    }
}
