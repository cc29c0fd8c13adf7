pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Text that looks like a label and turns into a one-line editor on a click.
// Return or a loss of focus commits (`editValue` replaced, then
// `committed`); Escape or the host clearing `editing` abandons the edit.
Item {
    id: root

    property string editValue: ""
    property string placeholder: "Click to edit"
    property real fontSize: Theme.textBase
    property bool editing: false

    signal committed(string text)

    readonly property int _px: Math.max(1, Math.trunc(fontSize))
    readonly property bool _hovered: _displayHover.hovered && !editing

    implicitWidth: Math.max(120, _display.implicitWidth + 16)
    implicitHeight: Math.max(32, _display.implicitHeight + 8)

    function _start() {
        editing = true
        _input.text = editValue
        _input.selectAll()
        _input.forceActiveFocus()
    }

    function _commit() {
        editing = false
        editValue = _input.text
        root.committed(editValue)
    }

    // Until the first click the editor shows the value; a click loads it.
    Component.onCompleted: _input.text = editValue
    onEditValueChanged: if (!_input._loaded && !editing) _input.text = editValue

    Rectangle {
        id: _displayLayer
        objectName: "_displayLayer"
        anchors.fill: parent
        visible: !root.editing
        radius: Theme.radiusSm
        color: root._hovered ? Theme.hover : "transparent"
        border.width: 1
        border.color: root._hovered ? Theme.border : "transparent"
        Behavior on color { ColorAnimation { duration: 100; easing.type: Easing.Linear } }
        Behavior on border.color { ColorAnimation { duration: 100; easing.type: Easing.Linear } }

        // A push button to the keyboard, read as one that edits.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.editValue !== "" ? root.editValue : root.placeholder
        Accessible.description: "Edit"
        Accessible.focusable: true
        Keys.onPressed: event => {
            // F2 or Space starts the edit; Return is left alone, so a Return
            // right after a commit starts nothing.
            if (event.key === Qt.Key_F2 || event.key === Qt.Key_Space) {
                event.accepted = true
                _displayLayer.edit()
            }
        }

        FocusRing {
            objectName: "_focusRing"
            shapeRadius: Theme.radiusSm
        }

        HoverHandler { id: _displayHover }

        function edit() {
            _input._loaded = true
            root._start()
        }

        Text {
            id: _display
            objectName: "_display"
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            verticalAlignment: Text.AlignVCenter
            text: root.editValue !== "" ? root.editValue : root.placeholder
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: root.editValue !== "" ? Theme.textPrimary : Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: root._px
        }

        Icon {
            id: _pencil
            objectName: "_pencil"
            visible: root._hovered
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.pencilSimple
            color: Theme.textDisabled
            size: Math.max(1, Math.trunc(root.fontSize * 0.75))
        }

        MouseArea {
            objectName: "_clickArea"
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            onClicked: _displayLayer.edit()
        }
    }

    Rectangle {
        id: _editLayer
        objectName: "_editLayer"
        anchors.fill: parent
        visible: root.editing
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: 2
        border.color: Theme.primary

        TextInput {
            id: _input
            objectName: "_input"
            // Set by the first click; from then on only clicks load the text.
            property bool _loaded: false
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            verticalAlignment: TextInput.AlignVCenter
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: root._px
            selectByMouse: true
            selectedTextColor: Theme.textOnPrimary
            selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.35)
            clip: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return && root.editing) {
                    event.accepted = true
                    root._commit()
                    _displayLayer.forceActiveFocus()
                } else if (event.key === Qt.Key_Escape && root.editing) {
                    event.accepted = true
                    root.editing = false
                    _displayLayer.forceActiveFocus()
                }
            }
            onActiveFocusChanged: if (!activeFocus && root.editing) root._commit()
        }
    }
}
