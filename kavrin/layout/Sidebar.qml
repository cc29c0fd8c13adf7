pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "keyactions.js" as KeyActions

// A vertical navigation panel: an optional title block, rows of a glyph and
// a label of which one is current, and an optional footer line. A click
// makes the row current and reports it; the host navigates.
Rectangle {
    id: root

    property var model: []
    property int currentIndex: 0
    property string title: ""
    property string subtitle: ""
    property string footerText: ""

    signal itemClicked(int index)

    function _choose(i) {
        root.currentIndex = i
        root.itemClicked(i)
    }

    implicitWidth: 220
    implicitHeight: 480
    color: Theme.surface

    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.border
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "_titleBlock"
            visible: root.title !== ""
            Layout.fillWidth: true
            Layout.topMargin: Theme.sp5
            Layout.bottomMargin: Theme.sp5
            Layout.leftMargin: Theme.sp4
            Layout.rightMargin: Theme.sp4
            spacing: Theme.sp1

            Text {
                objectName: "_title"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
                font.weight: Theme.weightSemibold
            }

            Text {
                objectName: "_subtitle"
                visible: root.subtitle !== ""
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }

        Rectangle {
            objectName: "_headerSeparator"
            visible: root.title !== ""
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.border
        }

        ColumnLayout {
            objectName: "_items"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: Theme.sp3
            Layout.leftMargin: Theme.sp3
            Layout.rightMargin: Theme.sp3
            spacing: 2

            Repeater {
                model: root.model
                delegate: Rectangle {
                    id: _item
                    objectName: "_item"
                    required property var modelData
                    required property int index

                    readonly property bool selected: root.currentIndex === index
                    readonly property bool _isMap: modelData !== null && typeof modelData === "object"
                    readonly property string _glyph: _isMap && modelData.icon !== undefined ? String(modelData.icon) : ""
                    readonly property string _label: _isMap && modelData.label !== undefined ? String(modelData.label) : String(modelData)

                    Layout.fillWidth: true
                    Layout.preferredHeight: 38
                    radius: Theme.radiusSm
                    color: selected ? Theme.primarySubtle : _mouse.containsMouse ? Theme.panel : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                    // A navigation entry to the keyboard: Space or Return
                    // makes it current, Up and Down go to the neighbours.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: _label
                    Accessible.checkable: true
                    Accessible.checked: selected
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event)) {
                            root._choose(_item.index)
                            return
                        }
                        if (event.key !== Qt.Key_Down && event.key !== Qt.Key_Up)
                            return
                        event.accepted = true
                        const next = _item.nextItemInFocusChain(event.key === Qt.Key_Down)
                        if (next && next.objectName === "_item" && next.parent === _item.parent)
                            next.forceActiveFocus(Qt.TabFocusReason)
                    }
                    FocusRing { objectName: "_focusRing"; gap: 1; shapeRadius: Theme.radiusSm }

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.sp3
                        anchors.rightMargin: Theme.sp3
                        spacing: Theme.sp3

                        Icon {
                            objectName: "_glyph"
                            Layout.alignment: Qt.AlignVCenter
                            name: _item._glyph
                            size: 16
                            color: _item.selected ? Theme.primary : Theme.textSecondary
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        }

                        Text {
                            objectName: "_label"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: _item._label
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _item.selected ? Theme.primaryText : Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: _item.selected ? Theme.weightSemibold : Theme.weightRegular
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        }
                    }

                    MouseArea {
                        id: _mouse
                        objectName: "_mouse"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._choose(_item.index)
                    }
                }
            }

            Item {
                Layout.fillHeight: true
            }
        }

        Rectangle {
            objectName: "_footerSeparator"
            visible: root.footerText !== ""
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.border
        }

        Text {
            objectName: "_footer"
            visible: root.footerText !== ""
            Layout.fillWidth: true
            Layout.topMargin: Theme.sp3
            Layout.bottomMargin: Theme.sp3
            horizontalAlignment: Text.AlignHCenter
            text: root.footerText
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }
}
