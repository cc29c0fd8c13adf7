pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A thin strip for a window's bottom edge with a left, a centre and a right
// group of items (a glyph and a label each); it reports clicked items.
Item {
    id: root

    property var leftItems: []
    property var centerItems: []
    property var rightItems: []
    property color backgroundColor: Theme.panel

    signal itemClicked(string section, int index)

    implicitWidth: 400
    implicitHeight: 28

    // The two spacers share what the groups leave free, so the centre group
    // sits midway between the other two.
    readonly property real _spacer: Math.max(0, (width - 2 * Theme.sp2 - _left.width - _center.width - _right.width) / 2)

    component StatusItem: Rectangle {
        id: _item
        objectName: "_item"
        required property var modelData
        required property int index
        property string section

        readonly property bool _isMap: modelData !== null && typeof modelData === "object"
        readonly property string _icon: _isMap && modelData.icon !== undefined && modelData.icon !== null ? String(modelData.icon) : ""
        readonly property string _text: _isMap && modelData.text !== undefined && modelData.text !== null ? String(modelData.text) : ""
        readonly property color _color: _isMap && modelData.color !== undefined && modelData.color !== null ? modelData.color : Theme.textSecondary

        signal activated(string section, int index)

        width: _content.implicitWidth + 2 * Theme.sp3
        height: 28
        color: _mouse.containsMouse ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

        Row {
            id: _content
            objectName: "_content"
            anchors.centerIn: parent
            spacing: Theme.sp1

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: _item._icon !== ""
                name: _item._icon
                size: 11
                color: _item._color
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: _item._text !== ""
                text: _item._text
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: _item._color
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                // Medium: at this size the regular weight's strokes thin an
                // accent colour (a driver's name in green) under 4.5:1.
                font.weight: Font.Medium
            }
        }

        // A push button to the keyboard.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: _item._text
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                _item.activated(_item.section, _item.index)
        }

        FocusRing {
            objectName: "_focusRing"
            shapeRadius: Theme.radiusSm
        }

        MouseArea {
            id: _mouse
            objectName: "_mouse"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: _item.activated(_item.section, _item.index)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.border
    }

    Row {
        id: _left
        objectName: "_left"
        x: Theme.sp2
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: root.leftItems
            delegate: StatusItem {
                section: "left"
                onActivated: (section, index) => root.itemClicked(section, index)
            }
        }
    }

    Row {
        id: _center
        objectName: "_center"
        x: Theme.sp2 + _left.width + root._spacer
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: root.centerItems
            delegate: StatusItem {
                section: "center"
                onActivated: (section, index) => root.itemClicked(section, index)
            }
        }
    }

    Row {
        id: _right
        objectName: "_right"
        x: root.width - Theme.sp2 - width
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: root.rightItems
            delegate: StatusItem {
                section: "right"
                onActivated: (section, index) => root.itemClicked(section, index)
            }
        }
    }
}
