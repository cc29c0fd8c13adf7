pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A generic clickable list row: a title and a subtitle at the left and, at
// the right, whatever the host declares inside the row. A tap anywhere that
// no control inside takes reports clicked().
Item {
    id: root
    // Space or Return clicks, as a click does.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            clicked()
        }
    }

    FocusRing {
        objectName: "_focusRing"
        gap: 0
        shapeRadius: Theme.radiusSm
    }


    property string title: ""
    property string subtitle: ""
    readonly property bool hovered: _hover.hovered
    default property alias actions: _trailing.data

    signal clicked()

    implicitWidth: 400
    implicitHeight: _inner.implicitHeight + 8

    Rectangle {
        objectName: "_highlight"
        anchors.fill: parent
        radius: Theme.radiusSm
        color: Theme.border
        opacity: _hover.hovered ? 0.5 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
    }

    HoverHandler {
        id: _hover
        objectName: "_hover"
        cursorShape: Qt.PointingHandCursor
    }

    TapHandler {
        objectName: "_tap"
        onTapped: root.clicked()
    }

    RowLayout {
        id: _inner
        objectName: "_inner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "_title"
                visible: root.title !== ""
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }

            Text {
                objectName: "_subtitle"
                visible: root.subtitle !== ""
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }

        Row {
            id: _trailing
            objectName: "_trailing"
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
        }
    }
}
