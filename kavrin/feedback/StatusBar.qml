pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A thin strip for a window's bottom edge with a left, a centre and a right
// group of items (a glyph and a label each); it reports clicked items. When
// the groups need more than the strip's width, the centre's last item gives
// up the room: its label is cut, the whole of it in a hover hint, and no
// group is drawn over another.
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
    // The room between the side groups, and what the centre's items take
    // at their full widths.
    readonly property real _centerRoom: width - 4 * Theme.sp2 - _left.width - _right.width
    // Counts the centre's items made and removed: itemAt tells of neither.
    property int _centerMade: 0
    readonly property real _centerNatural: {
        _centerMade
        let w = 0
        for (let i = 0; i < _centerItems.count; ++i) {
            const item = _centerItems.itemAt(i)
            if (item)
                w += item.naturalWidth
        }
        return w
    }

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

        // The widest the item may be; its label is cut to fit.
        property real maxWidth: Infinity
        readonly property real _iconRoom: _item._icon !== "" ? 11 + (_item._text !== "" ? Theme.sp1 : 0) : 0
        readonly property real naturalWidth: (_item._text !== "" ? _label.implicitWidth : 0) + _iconRoom + 2 * Theme.sp3

        signal activated(string section, int index)

        width: Math.min(naturalWidth, maxWidth)
        clip: _label.truncated
        height: 28
        color: _mouse.containsMouse ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

        Row {
            id: _content
            objectName: "_content"
            x: Theme.sp3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.sp1

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: _item._icon !== ""
                name: _item._icon
                size: 11
                color: _item._color
            }

            Text {
                id: _label
                objectName: "_label"
                anchors.verticalCenter: parent.verticalCenter
                visible: _item._text !== ""
                width: Math.max(0, Math.min(implicitWidth, _item.maxWidth - _item._iconRoom - 2 * Theme.sp3))
                text: _item._text
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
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

        // A hint with no text shows nothing.
        Tooltip {
            objectName: "_hint"
            target: _item
            text: _label.truncated ? _item._text : ""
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
            id: _centerItems
            model: root.centerItems
            onItemAdded: ++root._centerMade
            onItemRemoved: ++root._centerMade
            delegate: StatusItem {
                section: "center"
                maxWidth: index === _centerItems.count - 1
                          ? Math.max(48, root._centerRoom - (root._centerNatural - naturalWidth)) : Infinity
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
