pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A small dark pill with an icon and a short title that a click grows into a
// larger one with a subtitle, an accent ring and a pulsing dot, and a second
// click shrinks again. Every click is reported; the fill and the text keep
// their colours in both themes.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property string islandIcon: ""
    property string islandTitle: ""
    property string islandSubtitle: ""
    property color accentColor: Theme.primary
    property bool islandExpanded: false

    signal islandClicked()

    implicitWidth: islandExpanded ? 260 : 120
    implicitHeight: islandExpanded ? 60 : 32
    Behavior on implicitWidth { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
    Behavior on implicitHeight { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }

    function toggle() {
        islandExpanded = !islandExpanded
        islandClicked()
    }

    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (KeyActions.activates(event))
            root.toggle()
    }
    Accessible.role: Accessible.Button
    Accessible.name: islandTitle !== "" ? islandTitle : "Island"
    Accessible.description: islandExpanded ? islandSubtitle : ""
    Accessible.checkable: true
    Accessible.checked: islandExpanded
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: root.height / 2
    }

    Rectangle {
        id: _pill
        objectName: "_pill"
        anchors.fill: parent
        radius: height / 2
        color: "#0d0d0d"

        Rectangle {
            objectName: "_ring"
            anchors.fill: parent
            radius: _pill.radius
            color: "transparent"
            border.width: 1.5
            border.color: root.islandExpanded ? Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.4) : "transparent"
            Behavior on border.color { ColorAnimation { duration: 200 } }
        }

        Row {
            objectName: "_content"
            anchors.centerIn: parent
            spacing: 8

            Text {
                objectName: "_icon"
                anchors.verticalCenter: parent.verticalCenter
                text: root.islandIcon
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pixelSize: root.islandExpanded ? 20 : 14
                Behavior on font.pixelSize { NumberAnimation { duration: 200 } }
            }

            Column {
                objectName: "_expanded"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                visible: root.islandExpanded
                opacity: root.islandExpanded ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Text {
                    objectName: "_title"
                    text: root.islandTitle
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Font.Medium
                }
                Text {
                    objectName: "_subtitle"
                    width: 170
                    text: root.islandSubtitle
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.family: Theme.fontFamily
                    font.pixelSize: 9
                    elide: Text.ElideRight
                }
            }

            Text {
                objectName: "_label"
                anchors.verticalCenter: parent.verticalCenter
                width: 70
                visible: !root.islandExpanded && root.islandTitle !== ""
                opacity: root.islandExpanded ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 150 } }
                text: root.islandTitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                elide: Text.ElideRight
            }
        }

        Rectangle {
            id: _dot
            objectName: "_dot"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: root.accentColor
            visible: root.islandExpanded
            SequentialAnimation on opacity {
                loops: Animation.Infinite
                running: root.islandExpanded && root._shown
                NumberAnimation { to: 0.3; duration: 700 }
                NumberAnimation { to: 1.0; duration: 700 }
            }
        }

        // The whole bounding rectangle, the corners beside the round ends too.
        MouseArea {
            objectName: "_clickArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.toggle()
        }
    }
}
