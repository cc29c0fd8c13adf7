pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "colortext.js" as ColorText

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

                    Icon {
                        objectName: "_check"
                        anchors.centerIn: parent
                        visible: _cell._selected
                        name: Icons.check
                        color: "white"
                        size: (Math.max(1, Math.floor(root.swatchSize * 0.35))) + 2
                        layer.enabled: true
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            root.selectedToken = _cell._name
                            root.tokenSelected(_cell._name, root._colorOf(_cell.modelData))
                        }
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
                    color: _cell._selected ? Theme.textPrimary : Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: 9
                    font.weight: _cell._selected ? Font.Medium : Font.Normal
                }
            }
        }
    }
}
