pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "colortext.js" as ColorText
import "keyactions.js" as KeyActions

// A palette of named colours as round swatches in wrapping rows. A click
// selects a swatch by its name and reports the name and colour through
// `tokenSelected`, again on every click; the picker neither edits nor
// stores colours.
Item {
    id: root

    property var tokens: []
    property string selectedToken: ""
    property int swatchSize: 36
    property int columns: 6

    signal tokenSelected(string name, color tokenColor)

    readonly property var _list: Array.isArray(tokens) ? tokens : []
    readonly property int _rows: Math.ceil(_list.length / Math.max(1, columns))

    implicitWidth: Math.max(1, columns) * (swatchSize + 8) - 8
    implicitHeight: _rows > 0 ? _rows * (swatchSize + 28) - 8 : 0

    function _choose(token) {
        const name = _nameOf(token)
        root.selectedToken = name
        root.tokenSelected(name, _colorOf(token))
    }

    // One Tab stop over the palette: the arrows move the keys' swatch (Up
    // and Down by a row), Home and End to either end, Space or Return
    // selects it. The keys come in on the selected swatch.
    property int _cursor: 0
    activeFocusOnTab: _list.length > 0
    onActiveFocusChanged: {
        if (!activeFocus)
            return
        const at = _list.findIndex(t => t && typeof t.name === "string" && t.name === selectedToken)
        _cursor = at >= 0 ? at : 0
    }
    Accessible.role: Accessible.List
    Accessible.name: _cursor < _list.length ? _nameOf(_list[_cursor]) : ""
    Accessible.description: _cursor < _list.length && _nameOf(_list[_cursor]) === selectedToken && selectedToken !== ""
        ? "selected" : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        const n = _list.length
        if (n === 0)
            return
        if (KeyActions.activates(event)) {
            _choose(_list[_cursor])
            return
        }
        const cols = Math.max(1, columns)
        let i = _cursor
        switch (event.key) {
        case Qt.Key_Left: i -= 1; break
        case Qt.Key_Right: i += 1; break
        case Qt.Key_Up: i -= cols; break
        case Qt.Key_Down: i += cols; break
        case Qt.Key_Home: i = 0; break
        case Qt.Key_End: i = n - 1; break
        default: return
        }
        event.accepted = true
        if (i >= 0 && i < n)
            _cursor = i
    }

    function _nameOf(token) {
        return token && typeof token.name === "string" ? token.name : ""
    }

    function _colorOf(token) {
        return token ? ColorText.orElse(token.color, "transparent") : "transparent"
    }

    Flow {
        anchors.fill: parent
        spacing: 8

        Repeater {
            model: root._list
            delegate: Item {
                id: _cell
                objectName: "_cell"
                required property var modelData
                required property int index
                readonly property string _name: root._nameOf(modelData)
                readonly property bool _selected: modelData && typeof modelData.name === "string"
                    && modelData.name === root.selectedToken
                width: root.swatchSize
                height: root.swatchSize + 20

                Rectangle {
                    id: _swatch
                    objectName: "_swatch"
                    width: root.swatchSize
                    height: root.swatchSize
                    radius: root.swatchSize / 2
                    color: root._colorOf(_cell.modelData)
                    border.width: 2
                    border.color: _cell._selected ? Theme.textPrimary
                        : _hov.hovered ? Theme.textSecondary : "transparent"
                    Behavior on border.color { ColorAnimation { duration: 100 } }
                    scale: _hov.hovered ? 1.1 : 1.0
                    Behavior on scale { NumberAnimation { duration: 100 } }

                    HoverHandler { id: _hov }
                    FocusRing {
                        objectName: "_focusRing"
                        target: root
                        shapeRadius: root.swatchSize / 2
                        visible: shown && root._cursor === _cell.index
                    }

                    Icon {
                        objectName: "_check"
                        anchors.centerIn: parent
                        visible: _cell._selected
                        name: Icons.check
                        color: Theme.textOn(parent.color)
                        size: (Math.max(1, Math.floor(root.swatchSize * 0.35))) + 2
                        layer.enabled: true
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._choose(_cell.modelData)
                    }
                }

                Text {
                    objectName: "_label"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: root.swatchSize + 4
                    horizontalAlignment: Text.AlignHCenter
                    text: _cell._name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    // Quiet grey at this size thins below 4.5:1 as drawn: the
                    // selected name stands out by its weight instead.
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: 9
                    font.weight: _cell._selected ? Font.Medium : Font.Normal
                }
            }
        }
    }
}
