pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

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

    // After an edit the keys go back to the path: its last segment, or the
    // frame when the path is empty.
    function _endEdit() {
        editing = false
        Qt.callLater(() => {
            if (editing)
                return
            const last = _lastSegment()
            if (last)
                last.forceActiveFocus()
            else
                _frame.forceActiveFocus()
        })
    }

    function _lastSegment() {
        for (let k = 0; k < _display.children.length; ++k) {
            const c = _display.children[k]
            if (c.objectName === "_segment" + (segments.length - 1))
                return c.box
        }
        return null
    }

    // A segment or the empty frame: F2 edits the path.
    function _editKey(event) {
        if (event.key !== Qt.Key_F2)
            return false
        event.accepted = true
        _beginEdit()
        return true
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
        // An empty path is one Tab stop that F2, Space or Return edits.
        activeFocusOnTab: root.segments.length === 0
        Accessible.role: Accessible.Button
        Accessible.name: "Edit path"
        Accessible.focusable: true
        Keys.onPressed: event => {
            // Keys the edit field leaves pass through here: they edit nothing.
            if (root.editing)
                return
            if (!root._editKey(event) && KeyActions.activates(event))
                root._beginEdit()
        }
        FocusRing { objectName: "_focusRing"; target: _frame; gap: -1; shapeRadius: Theme.radiusSm }

        // Below the segments: their own areas take single clicks.
        MouseArea {
            objectName: "_doubleClickArea"
            anchors.fill: parent
            visible: !root.editing
            onDoubleClicked: root._beginEdit()
        }

        Row {
            id: _display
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
                    readonly property Item box: _box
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
                        id: _box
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

                        // A link to the keyboard: Space or Return follows it,
                        // F2 edits the whole path.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Link
                        Accessible.name: _entry.modelData
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (!root._editKey(event) && KeyActions.activates(event))
                                root.segmentClicked(_entry.modelData, _entry.index)
                        }
                        FocusRing { objectName: "_focusRing"; gap: 0; shapeRadius: Theme.radiusSm }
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
                Accessible.role: Accessible.EditableText
                Accessible.name: "Path"

                // Only the main Return commits; keypad Enter and a lost
                // focus change nothing.
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Return) {
                        const typed = _field.text
                        root.crumbPath = typed
                        root.pathCommitted(typed)
                        root._endEdit()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Escape) {
                        _field.text = root.crumbPath
                        root._endEdit()
                        event.accepted = true
                    }
                }
            }
        }
    }
}
