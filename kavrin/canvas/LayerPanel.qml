pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// A layer tree shown as one flat, indented list: a row per layer with its
// visibility and lock toggles, a type badge and its name. The panel never
// changes the tree; toggles are reported, and the one value it writes is
// `activeLayerId`, when a row is clicked.
Item {
    id: root

    property var layers: []
    property string activeLayerId: ""
    property int rowHeight: 32

    signal layerSelected(string id)
    signal visibilityToggled(string id, bool visible)
    signal lockToggled(string id, bool locked)
    signal layerRenamed(string id, string newName)

    readonly property var _rows: _flatten(layers, 0)
    readonly property color _tint: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)

    implicitWidth: 260
    implicitHeight: 340

    // The keyboard's row: the arrows, Home, End, Page Up and Page Down move
    // it, Space or Return makes its layer the active one as a click does,
    // V and L report its visibility and lock toggles as its buttons do.
    property int _kbRow: 0
    readonly property var _kbEntry: _rows.length > 0 ? _rows[Math.min(_kbRow, _rows.length - 1)] : null
    function _rowOf(id) {
        for (let i = 0; i < _rows.length; ++i)
            if (_rows[i].id === id)
                return i
        return -1
    }
    function _key(event) {
        const n = _rows.length
        if (n === 0)
            return
        const page = Math.max(1, Math.floor(_list.height / rowHeight))
        const k = event.key
        let row = Math.min(_kbRow, n - 1)
        if (k === Qt.Key_Up)
            row -= 1
        else if (k === Qt.Key_Down)
            row += 1
        else if (k === Qt.Key_Home)
            row = 0
        else if (k === Qt.Key_End)
            row = n - 1
        else if (k === Qt.Key_PageUp)
            row -= page
        else if (k === Qt.Key_PageDown)
            row += page
        else if (k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter) {
            event.accepted = true
            activeLayerId = _rows[row].id
            layerSelected(activeLayerId)
            return
        } else if (k === Qt.Key_V) {
            event.accepted = true
            visibilityToggled(_rows[row].id, !_rows[row].visible)
            return
        } else if (k === Qt.Key_L) {
            event.accepted = true
            lockToggled(_rows[row].id, !_rows[row].locked)
            return
        } else
            return
        event.accepted = true
        _kbRow = Math.max(0, Math.min(n - 1, row))
        _list.positionViewAtIndex(_kbRow, ListView.Contain)
    }

    activeFocusOnTab: true
    onActiveFocusChanged: if (activeFocus && _rowOf(activeLayerId) >= 0) _kbRow = _rowOf(activeLayerId)
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.List
    Accessible.name: _kbEntry && _kbEntry.name !== undefined && _kbEntry.name !== null ? String(_kbEntry.name) : "Layers"
    Accessible.description: _kbEntry ? (_kbEntry.visible ? "visible" : "hidden") + (_kbEntry.locked ? ", locked" : "")
        + (_kbEntry.id === activeLayerId ? ", active" : "") : ""
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
        gap: 0
        shapeRadius: Theme.radiusMd
    }

    // Depth-first, every entry before its descendants.
    function _flatten(list, depth) {
        const out = []
        if (!Array.isArray(list))
            return out
        for (let i = 0; i < list.length; ++i) {
            const e = list[i]
            const children = e.children
            const hasChildren = Array.isArray(children) && children.length > 0
            out.push({ id: e.id, name: e.name, type: e.type ? e.type : "shape", visible: e.visible !== false,
                       locked: e.locked === true, depth: depth, hasChildren: hasChildren })
            if (hasChildren) {
                const sub = root._flatten(children, depth + 1)
                for (let j = 0; j < sub.length; ++j)
                    out.push(sub[j])
            }
        }
        return out
    }

    // The icon of a layer's kind, from the icon font.
    function _typeIcon(type) {
        switch (type) {
        case "group": return Icons.folder
        case "text": return Icons.textT
        case "image": return Icons.image
        default: return Icons.square
        }
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "_header"
                width: parent.width
                height: 36
                color: Theme.panel

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.stack
                        color: Theme.textSecondary
                        size: 13
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Layers"
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Font.Medium
                    }
                }
            }

            ListView {
                id: _list
                objectName: "_list"
                width: parent.width
                height: parent.height - 36
                clip: true
                model: root._rows

                QQC.ScrollBar.vertical: QQC.ScrollBar {}

                delegate: Rectangle {
                    id: _row
                    required property var modelData
                    required property int index
                    readonly property bool _active: modelData.id === root.activeLayerId
                    readonly property real _indent: Theme.sp2 + 16 * modelData.depth

                    objectName: "_row"
                    width: _list.width
                    height: root.rowHeight
                    color: _active ? root._tint : _rowHover.hovered ? Theme.hover : "transparent"

                    HoverHandler { id: _rowHover }
                    // The keyboard's row, while the keys are here.
                    Rectangle {
                        objectName: "_kbMark"
                        anchors.fill: parent
                        anchors.margins: 2
                        radius: Theme.radiusSm
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.primary
                        visible: root.activeFocus && InputModality.keyboard && _row.index === root._kbRow
                    }

                    // Beneath the buttons, which take the clicks in their
                    // own squares.
                    MouseArea {
                        objectName: "_rowArea"
                        anchors.fill: parent
                        onClicked: {
                            root.activeLayerId = _row.modelData.id
                            root.layerSelected(root.activeLayerId)
                        }
                    }

                    Row {
                        id: _content
                        objectName: "_content"
                        x: _row._indent
                        width: _row.width - _row._indent
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp2

                        Rectangle {
                            objectName: "_visButton"
                            width: 22
                            height: 22
                            radius: 4
                            color: _visHover.hovered ? Theme.hover : "transparent"
                            HoverHandler { id: _visHover }
                            Icon {
                                objectName: "_visGlyph"
                                anchors.centerIn: parent
                                name: _row.modelData.visible ? Icons.eye : Icons.eyeSlash
                                color: _row.modelData.visible ? Theme.textPrimary : Theme.textDisabled
                                size: 12
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.visibilityToggled(_row.modelData.id, !_row.modelData.visible)
                            }
                        }
                        Rectangle {
                            objectName: "_badge"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18
                            radius: 3
                            color: root._tint
                            Icon {
                                objectName: "_typeGlyph"
                                anchors.centerIn: parent
                                name: root._typeIcon(_row.modelData.type)
                                color: Theme.primary
                                size: 10
                            }
                        }
                        Text {
                            objectName: "_name"
                            anchors.verticalCenter: parent.verticalCenter
                            width: _content.width - 22 - 18 - 22 - 3 * Theme.sp2
                            text: _row.modelData.name === undefined || _row.modelData.name === null ? "" : String(_row.modelData.name)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: _row._active ? Theme.primaryText : _row.modelData.visible ? Theme.textPrimary : Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: _row._active ? Font.Medium : Font.Normal
                        }
                        Rectangle {
                            objectName: "_lockButton"
                            width: 22
                            height: 22
                            radius: 4
                            color: _lockHover.hovered ? Theme.hover : "transparent"
                            HoverHandler { id: _lockHover }
                            Icon {
                                objectName: "_lockGlyph"
                                anchors.centerIn: parent
                                name: _row.modelData.locked ? Icons.lock : Icons.lockOpen
                                color: _row.modelData.locked ? Theme.warning : Theme.textDisabled
                                size: 11
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.lockToggled(_row.modelData.id, !_row.modelData.locked)
                            }
                        }
                    }
                }
            }
        }
    }
}
