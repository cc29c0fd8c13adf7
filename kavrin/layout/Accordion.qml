pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A collapsible panel: a header with a title and a caret over a body column
// that opens and closes with an animated height. Default style: a 48 px
// header with a hover tint and a line under it. Section style: a 32 px
// heading of a muted upper-case title and a rule.
Item {
    id: root

    enum Style { Default, Section }

    property string title: ""
    property bool expanded: false
    property bool disabled: false
    property int style: Accordion.Style.Default
    default property alias content: _body.data

    readonly property bool _isSection: style === Accordion.Style.Section

    signal toggled(bool expanded)

    implicitWidth: 300
    implicitHeight: _col.implicitHeight

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: parent.width
        height: implicitHeight
        spacing: 0

        Rectangle {
            id: _header
            objectName: "_header"
            Layout.fillWidth: true
            implicitHeight: root._isSection ? 32 : 48
            color: !root._isSection && _hHover.hovered && !root.disabled ? Theme.panel : "transparent"
            radius: !root._isSection && root.expanded ? 0 : Theme.radiusSm
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }

            HoverHandler {
                id: _hHover
                objectName: "_hHover"
                enabled: !root.disabled
            }

            // The header is the Tab stop: Space or Return opens and closes.
            activeFocusOnTab: !root.disabled
            Accessible.role: Accessible.Button
            Accessible.name: root.title
            Accessible.checkable: true
            Accessible.checked: root.expanded
            Accessible.focusable: !root.disabled
            Keys.onPressed: event => {
                if (root.disabled || !(event.key === Qt.Key_Space || event.key === Qt.Key_Return
                        || event.key === Qt.Key_Enter))
                    return
                event.accepted = true
                root.expanded = !root.expanded
                root.toggled(root.expanded)
            }

            FocusRing {
                objectName: "_focusRing"
                gap: 0
                shapeRadius: Theme.radiusSm
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: root._isSection ? 0 : Theme.sp4
                anchors.rightMargin: root._isSection ? 0 : Theme.sp4
                spacing: root._isSection ? Theme.sp2 : Theme.sp3

                Text {
                    objectName: "_defaultTitle"
                    visible: !root._isSection
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: root.disabled ? Theme.textDisabled : Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: Theme.weightMedium
                }

                Text {
                    objectName: "_sectionTitle"
                    visible: root._isSection
                    Layout.maximumWidth: implicitWidth
                    Layout.fillWidth: true
                    text: root.title.toUpperCase()
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.weightSemibold
                    font.letterSpacing: 1.5
                }

                Rectangle {
                    objectName: "_rule"
                    visible: root._isSection
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: Theme.border
                }

                Icon {
                    id: _caret
                    objectName: "_caret"
                    name: Icons.caretDown
                    size: root._isSection ? 12 : 16
                    color: root._isSection ? Theme.textDisabled : Theme.textSecondary
                    rotation: root.expanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
                }
            }

            MouseArea {
                id: _headerMouse
                objectName: "_headerMouse"
                anchors.fill: parent
                enabled: !root.disabled
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    root.expanded = !root.expanded
                    root.toggled(root.expanded)
                }
            }
        }

        Rectangle {
            objectName: "_line"
            visible: !root._isSection
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.border
        }

        Item {
            id: _bodyWrap
            objectName: "_bodyWrap"
            Layout.fillWidth: true
            clip: true
            implicitHeight: root.expanded ? _body.implicitHeight + Theme.sp4 + Theme.sp3 : 0
            Behavior on implicitHeight { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }

            ColumnLayout {
                id: _body
                objectName: "_body"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: Theme.sp3
                anchors.leftMargin: root._isSection ? 0 : Theme.sp4
                anchors.rightMargin: root._isSection ? 0 : Theme.sp4
                spacing: Theme.sp3
            }
        }
    }
}
