pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A path shown as clickable segments that turns into a text field on a
// double-click. Return commits the typed path, Escape abandons it.
//
// pathCommitted carries the user's raw text, exactly as typed: a host
// canonicalises it and checks that it stays inside what may be browsed
// before navigating anywhere.
Item {
    id: root

    property string crumbPath: ""
    property string separator: "/"
    property bool editing: false
    readonly property var segments: _split(crumbPath, separator)

    signal segmentClicked(string segment, int index)
    signal pathCommitted(string newPath)

    implicitWidth: 400
    implicitHeight: 32

    function _split(path, sep) {
        const parts = String(path).split(sep)
        const out = []
        for (let i = 0; i < parts.length; ++i)
            if (parts[i] !== "")
                out.push(parts[i])
        return out
    }

    function _beginEdit() {
        editing = true
        _field.text = crumbPath
        _field.forceActiveFocus()
        _field.selectAll()
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        radius: Theme.radiusSm
        border.width: root.editing ? 2 : 1
        border.color: root.editing ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: 100 } }
        clip: true

        // Below the segments: their own areas take single clicks.
        MouseArea {
            objectName: "_doubleClickArea"
            anchors.fill: parent
            visible: !root.editing
            onDoubleClicked: root._beginEdit()
        }

        Row {
            objectName: "_display"
            visible: !root.editing
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Repeater {
                model: root.segments
                delegate: Row {
                    id: _entry
                    required property var modelData
                    required property int index
                    readonly property bool _last: index === root.segments.length - 1
                    objectName: "_segment" + index
                    spacing: 0

                    Text {
                        objectName: "_separator"
                        visible: _entry.index > 0
                        text: root.separator
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                    Rectangle {
                        objectName: "_box"
                        width: _segText.implicitWidth + 8
                        height: 22
                        radius: Theme.radiusSm
                        color: _boxHover.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: 80 } }

                        Text {
                            id: _segText
                            objectName: "_text"
                            anchors.centerIn: parent
                            text: _entry.modelData
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _entry._last ? Theme.textPrimary : Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: _entry._last ? Font.Medium : Font.Normal
                        }
                        HoverHandler { id: _boxHover }
                        MouseArea {
                            objectName: "_area"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.segmentClicked(_entry.modelData, _entry.index)
                            onDoubleClicked: root._beginEdit()
                        }
                    }
                }
            }
        }

        Item {
            objectName: "_editArea"
            visible: root.editing
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8

            Text {
                objectName: "_placeholder"
                visible: _field.text === ""
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Enter path…"
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
            TextInput {
                id: _field
                objectName: "_field"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.crumbPath
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                selectByMouse: true

                // Only the main Return commits; keypad Enter and a lost
                // focus change nothing.
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return) {
                        const typed = _field.text
                        root.crumbPath = typed
                        root.pathCommitted(typed)
                        root.editing = false
                        event.accepted = true
                    } else if (event.key === Qt.Key_Escape) {
                        _field.text = root.crumbPath
                        root.editing = false
                        event.accepted = true
                    }
                }
            }
        }
    }
}
