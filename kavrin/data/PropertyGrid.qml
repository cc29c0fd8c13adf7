pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "keyactions.js" as KeyActions

// A read-only key/value inspector: one row per map of `model`, the value
// drawn as text, a badge, a colour swatch, a true/false mark or a link.
// A click on a link is only reported.
Item {
    id: root

    property var model: []
    property real keyWidth: 120
    property bool zebra: true
    property string emptyText: "No properties"

    signal linkClicked(int index, string value)

    readonly property int _count: model ? (model.length || 0) : 0

    implicitWidth: 300
    implicitHeight: _col.implicitHeight

    // Qt.color throws on a text that names no colour.
    function _parseColor(text) {
        try {
            return Qt.color(text)
        } catch (e) {
            return "transparent"
        }
    }

    Column {
        id: _col
        objectName: "_col"
        width: parent.width

        Repeater {
            model: root.model
            delegate: Rectangle {
                id: _row
                objectName: "_row"
                required property var modelData
                required property int index

                readonly property var _m: modelData !== null && typeof modelData === "object" ? modelData : ({})
                readonly property string _type: _m.type === undefined || _m.type === null ? "text" : String(_m.type)
                readonly property string _text: _m.value === undefined || _m.value === null ? "" : String(_m.value)
                readonly property bool _bval: _m.value === true || _m.value === "true"
                readonly property bool _hasBadgeColor: _m.badgeColor !== undefined && _m.badgeColor !== null

                width: _col.width
                height: 36
                color: root.zebra && index % 2 === 1 ? Theme.surfaceVariant : "transparent"

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    spacing: Theme.sp3

                    Text {
                        objectName: "_key"
                        Layout.preferredWidth: root.keyWidth
                        Layout.alignment: Qt.AlignVCenter
                        text: _row._m.key === undefined || _row._m.key === null ? "" : String(_row._m.key)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }

                    Item {
                        id: _cell
                        objectName: "_valueCell"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 24
                        Layout.alignment: Qt.AlignVCenter

                        Text {
                            objectName: "_textValue"
                            visible: _row._type === "text"
                            width: _cell.width
                            anchors.verticalCenter: parent.verticalCenter
                            text: _row._text
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }

                        Rectangle {
                            objectName: "_badge"
                            visible: _row._type === "badge"
                            anchors.verticalCenter: parent.verticalCenter
                            width: _badgeLabel.implicitWidth + 2 * Theme.sp3
                            height: 20
                            radius: Theme.radiusFull
                            color: !_row._hasBadgeColor ? Theme.primarySubtle
                                : typeof _row._m.badgeColor === "string" ? root._parseColor(_row._m.badgeColor)
                                : _row._m.badgeColor

                            Text {
                                id: _badgeLabel
                                objectName: "_badgeLabel"
                                anchors.centerIn: parent
                                text: _row._text
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: _row._m.badgeColor ? Theme.textOnPrimary : Theme.primaryText
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: Theme.weightMedium
                            }
                        }

                        Row {
                            objectName: "_colorValue"
                            visible: _row._type === "color"
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.sp2

                            Rectangle {
                                objectName: "_swatch"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16
                                height: 16
                                radius: Theme.radiusXs
                                color: _row._type === "color" ? root._parseColor(_row._text) : "transparent"
                                border.width: 1
                                border.color: Theme.border
                            }

                            Text {
                                objectName: "_colorCode"
                                anchors.verticalCenter: parent.verticalCenter
                                text: _row._text
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textPrimary
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: Theme.textSm
                            }
                        }

                        Row {
                            objectName: "_boolValue"
                            visible: _row._type === "boolean"
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.sp1

                            Icon {
                                objectName: "_boolIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                name: _row._bval ? Icons.checkCircle : Icons.xCircle
                                size: 16
                                color: _row._bval ? Theme.success : Theme.error
                            }

                            Text {
                                objectName: "_boolText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: _row._bval ? "true" : "false"
                                color: Theme.textPrimary
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: Theme.textSm
                            }
                        }

                        Text {
                            objectName: "_link"
                            visible: _row._type === "link"
                            width: _cell.width
                            anchors.verticalCenter: parent.verticalCenter
                            text: _row._text
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.primaryText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm

                            MouseArea {
                                objectName: "_linkMouse"
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.linkClicked(_row.index, _row._text)
                            }

                            // A link to the keyboard.
                            activeFocusOnTab: true
                            Accessible.role: Accessible.Link
                            Accessible.name: _row._text
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                if (KeyActions.activates(event))
                                    root.linkClicked(_row.index, _row._text)
                            }

                            FocusRing {
                                objectName: "_focusRing"
                                shapeRadius: Theme.radiusSm
                            }
                        }
                    }
                }
            }
        }

        Text {
            objectName: "_empty"
            visible: root._count === 0
            width: _col.width
            height: 48
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.emptyText
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
    }
}
