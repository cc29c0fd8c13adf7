pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin
import Kavrin.Private

// A search box: a leading magnifying glass, the text, and a clear button that
// shows while there is text. It filters nothing itself; hosts follow `text`.
// Escape or the clear button empties the text and reports cleared().
Item {
    id: root

    property alias text: _field.text
    // Drawn by a plain text of the component's own rather than the field's
    // placeholder, which would render markup from the host.
    property string placeholder: "Search…"
    property string helper: ""
    property string errorText: ""
    property bool disabled: false
    property bool clearable: true

    readonly property bool hasError: errorText !== ""
    readonly property real _fieldH: Theme.textBase + Theme.sp2 * 2 + 2

    signal cleared()

    implicitWidth: 240
    implicitHeight: _col.implicitHeight

    // The component's own clearing: one write of `text`, which ends a host
    // binding on it, then the report.
    function _clear() {
        root.text = ""
        root.cleared()
    }

    Column {
        id: _col
        objectName: "_col"
        width: parent.width
        spacing: Theme.sp1

        Rectangle {
            id: _box
            objectName: "_box"
            width: parent.width
            height: root._fieldH
            radius: Theme.radiusSm
            color: Theme.surface
            border.width: _field.activeFocus ? 2 : 1
            border.color: root.hasError ? Theme.error
                : _field.activeFocus ? Theme.primary
                : _boxHover.hovered ? Theme.borderStrong : Theme.border
            Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }
            Behavior on border.width { NumberAnimation { duration: Theme.durationFast } }

            HoverHandler {
                id: _boxHover
                objectName: "_boxHover"
            }

            Icon {
                id: _searchIcon
                objectName: "_searchIcon"
                x: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                name: Icons.magnifyingGlass
                size: 16
                color: root.hasError ? Theme.error : _field.activeFocus ? Theme.primary : Theme.textSecondary
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            }

            T.TextField {
                id: _field
                objectName: "_field"
                Accessible.role: Accessible.EditableText
                Accessible.name: root.placeholder
                Accessible.description: root.hasError ? root.errorText : root.helper
                readonly property bool _showsClear: root.clearable && text !== ""
                x: Theme.sp3 + 16 + Theme.sp2
                width: parent.width - x - (_showsClear ? Theme.sp3 + 20 + Theme.sp2 : Theme.sp3)
                anchors.verticalCenter: parent.verticalCenter
                padding: 0
                background: null
                enabled: !root.disabled
                color: Theme.textPrimary
                selectionColor: Theme.primarySubtle
                selectedTextColor: Theme.primary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
                verticalAlignment: Text.AlignVCenter

                Keys.onEscapePressed: {
                    if (text !== "")
                        root._clear()
                    else
                        focus = false
                }

                Text {
                    id: _placeholder
                    objectName: "_placeholder"
                    anchors.fill: parent
                    visible: _field.text === "" && _field.preeditText === ""
                    text: root.placeholder
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.textDisabled
                    font: _field.font
                }
            }

            Item {
                id: _clearBtn
                objectName: "_clearBtn"
                width: 20
                height: 20
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp2 + 1
                anchors.verticalCenter: parent.verticalCenter
                visible: _field._showsClear

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: _cHover.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                }

                HoverHandler {
                    id: _cHover
                    objectName: "_cHover"
                }

                Icon {
                    anchors.centerIn: parent
                    name: Icons.x
                    size: 11
                    color: Theme.textSecondary
                }

                MouseArea {
                    id: _clearMouse
                    objectName: "_clearMouse"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root._clear()
                        _field.forceActiveFocus()
                    }
                }
            }
        }

        FieldNote {
            id: _helper
            objectName: "_helper"
            visible: root.errorText !== "" || root.helper !== ""
            error: root.errorText !== ""
            text: error ? root.errorText : root.helper
            helperColor: Theme.textSecondary
        }
    }
}
