pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A quotation with a five-star rating above it and its author below it.
// Display only: no input, no signals.
Item {
    id: root

    property string quote: ""
    property string name: ""
    property string role: ""
    property int rating: 5
    property color avatarColor: Theme.primary
    property string avatarSrc: ""
    property string avatarInitial: name.charAt(0).toUpperCase()

    implicitWidth: 280
    implicitHeight: _inner.implicitHeight + 2 * Theme.sp5

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
    }

    Column {
        id: _inner
        objectName: "_inner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.sp5
        spacing: Theme.sp4

        Row {
            objectName: "_stars"
            spacing: Theme.sp1
            Repeater {
                model: 5
                delegate: Icon {
                    required property int index
                    objectName: "_star" + index
                    name: Icons.star
                    weight: Icon.Weight.Fill
                    size: Theme.textBase
                    color: index < root.rating ? "#F59E0B" : Theme.border
                }
            }
        }
        Text {
            objectName: "_quote"
            width: _inner.width
            text: "\"" + root.quote + "\""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            lineHeight: Theme.lineHeightRelaxed
            lineHeightMode: Text.ProportionalHeight
        }
        Row {
            objectName: "_author"
            width: _inner.width
            spacing: Theme.sp3
            Rectangle {
                objectName: "_avatar"
                width: 40
                height: 40
                radius: 20
                color: root.avatarColor
                Image {
                    objectName: "_photo"
                    anchors.fill: parent
                    source: root.avatarSrc
                    fillMode: Image.PreserveAspectCrop
                    visible: root.avatarSrc !== ""
                }
                Text {
                    objectName: "_initial"
                    anchors.centerIn: parent
                    visible: root.avatarSrc === ""
                    text: root.avatarInitial
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textOn(parent.color)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: Theme.weightBold
                }
            }
            Column {
                objectName: "_nameBlock"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "_name"
                    text: root.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightSemibold
                }
                Text {
                    objectName: "_role"
                    visible: root.role !== ""
                    text: root.role
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }
        }
    }
}
