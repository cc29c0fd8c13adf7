pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A tag field: the tags as chips, then an inline input. Return or "," commits
// the typed text, Backspace in an empty input takes the last tag off, a chip's
// mark removes its tag. The component writes `tags` itself (always a new
// array) before it signals, so a handler already sees the new list.
Item {
    id: root

    property var tags: []
    property string placeholder: "Add tag…"
    property string label: ""
    property string helper: ""
    property int maxTags: 0
    property alias inputPlaceholder: root.placeholder

    signal tagAdded(string tag)
    signal tagRemoved(string tag)

    readonly property color _chipFill: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)

    implicitWidth: 300
    implicitHeight: Math.max(40, _flow.implicitHeight + 10)

    function _removeAt(i) {
        const removed = root.tags[i]
        const next = root.tags.slice()
        next.splice(i, 1)
        root.tags = next
        root.tagRemoved(removed)
    }

    Rectangle {
        id: _field
        objectName: "_field"
        anchors.fill: parent
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: _input.activeFocus ? 2 : 1
        border.color: _input.activeFocus ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: 100 } }
        clip: true

        // Beneath the chips: a click on the empty field focuses the input.
        MouseArea {
            objectName: "_focusArea"
            anchors.fill: parent
            onClicked: _input.forceActiveFocus()
        }

        Flow {
            id: _flow
            objectName: "_flow"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 5
            spacing: 4

            Repeater {
                id: _chips
                objectName: "_chips"
                model: root.tags

                Rectangle {
                    id: _chip
                    required property var modelData
                    required property int index

                    objectName: "_chip" + index
                    height: 26
                    // Placed by hand rather than in a row: a list of 200 tags
                    // is rebuilt whole on every change.
                    width: _chipText.implicitWidth + 4 + _remove.implicitWidth + 14
                    radius: Theme.radiusSm
                    color: root._chipFill

                    Text {
                        id: _chipText
                        objectName: "_chipText"
                        x: 7
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(_chip.modelData)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.primaryText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }

                    Icon {
                        id: _remove
                        objectName: "_remove"
                        x: _chipText.x + _chipText.implicitWidth + 4
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.x
                        color: Theme.primary
                        size: 8

                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -3
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._removeAt(_chip.index)
                        }
                    }
                }
            }

            Item {
                id: _inputBox
                objectName: "_inputBox"
                width: Math.max(80, _input.contentWidth + 12)
                height: 28

                Text {
                    objectName: "_placeholder"
                    x: 2
                    anchors.verticalCenter: parent.verticalCenter
                    visible: _input.length === 0 && _input.preeditText === "" && root.tags.length === 0
                    text: root.placeholder
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                TextInput {
                    id: _input
                    objectName: "_input"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.label !== "" ? root.label : root.placeholder
                    anchors.left: parent.left
                    anchors.leftMargin: 2
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.textPrimary
                    selectionColor: Theme.primarySubtle
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    clip: true

                    function _addTag() {
                        const t = text.trim().split(",").join("")
                        if (t === "")
                            return
                        if (root.maxTags > 0 && root.tags.length >= root.maxTags)
                            return
                        if (root.tags.indexOf(t) >= 0) {
                            clear()
                            return
                        }
                        const next = root.tags.slice()
                        next.push(t)
                        root.tags = next
                        root.tagAdded(t)
                        clear()
                    }

                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Return) {
                            _addTag()
                            event.accepted = true
                        } else if (event.key === Qt.Key_Comma) {
                            _addTag()
                            event.accepted = true
                        } else if (event.key === Qt.Key_Backspace && length === 0 && root.tags.length > 0) {
                            // The key goes on to the empty input, where it does nothing.
                            root._removeAt(root.tags.length - 1)
                        }
                    }
                }
            }
        }
    }
}
