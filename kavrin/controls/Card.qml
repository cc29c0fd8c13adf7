pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A plain content container: a rounded surface with an optional title and
// subtitle above a slot for the declared children. A borderless card draws
// through a layer, to which a host may give an effect (a drop shadow).
Rectangle {
    id: root

    property string title: ""
    property string subtitle: ""
    property bool outlined: true
    property bool hoverable: false
    default property alias content: _body.data

    color: Theme.surface
    radius: Theme.radiusLg
    border.color: outlined ? Theme.border : "transparent"
    border.width: outlined ? 1 : 0
    layer.enabled: !outlined
    layer.effect: null

    implicitWidth: 300
    implicitHeight: _layout.implicitHeight + 2 * Theme.sp6

    scale: hoverable && _hover.hovered ? 1.015 : 1.0
    Behavior on scale { NumberAnimation { duration: Theme.durationNormal; easing.type: Theme.easing } }

    HoverHandler {
        id: _hover
        objectName: "_hover"
        enabled: root.hoverable
    }

    ColumnLayout {
        id: _layout
        objectName: "_layout"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.sp6
        spacing: Theme.sp4

        ColumnLayout {
            objectName: "_header"
            visible: root.title !== "" || root.subtitle !== ""
            Layout.maximumWidth: root.width - 2 * Theme.sp6
            spacing: Theme.sp1

            Text {
                objectName: "_title"
                Layout.fillWidth: true
                visible: root.title !== ""
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textLg
                font.weight: Theme.weightSemibold
            }

            Text {
                objectName: "_subtitle"
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }

        Item {
            id: _body
            objectName: "_body"
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
    }
}
