pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Kavrin.Private

// A one-time-code field: `length` square cells showing the text of one hidden
// input, a character per cell, the next cell to fill marked by a blinking
// caret. `completed` hands over the code each time it becomes full. A host
// that writes `value` writes the input too, so the next key continues from
// what the cells show.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property int length: 6
    property string value: ""
    property bool masked: false
    property string label: ""
    property string helper: ""
    property string errorText: ""
    property bool disabled: false
    property real cellSize: 44
    property real cellSpacing: Theme.sp2

    signal completed(string value)

    readonly property bool _hasError: errorText !== ""
    property bool _focused: false
    // Set while a host write is copied into the input: that is no typing.
    property bool _syncing: false

    implicitWidth: Math.max(0, length * (cellSize + cellSpacing) - cellSpacing)
    implicitHeight: _col.implicitHeight

    onValueChanged: {
        if (value === _input.text)
            return
        _syncing = true
        _input.text = value.slice(0, Math.max(0, length))
        _input.cursorPosition = _input.text.length
        _syncing = false
    }

    onLengthChanged: {
        // A shorter code cuts what was typed; the cut code is full, so it completes.
        if (_input.text.length > Math.max(0, length))
            _input.text = _input.text.slice(0, Math.max(0, length))
    }

    // Beneath everything: a click anywhere gives the input focus.
    MouseArea {
        objectName: "_rootArea"
        anchors.fill: parent
        z: -1
        enabled: !root.disabled
        onClicked: _input.forceActiveFocus()
    }

    // Never drawn and taking no room; the cells show its text.
    TextInput {
        id: _input
        objectName: "_input"
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: root.label !== "" ? root.label : "One-time code"
        Accessible.description: root.helper
        width: 0
        height: 0
        opacity: 0
        cursorVisible: false
        enabled: !root.disabled
        maximumLength: Math.max(0, root.length)
        // Masked, the code behaves as a password: no copy or cut, no
        // prediction, nothing remembered by input methods.
        echoMode: root.masked ? TextInput.Password : TextInput.Normal
        inputMethodHints: root.masked
            ? (Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText)
            : Qt.ImhDigitsOnly
        onTextChanged: {
            root.value = text
            if (!root._syncing && text.length === root.length)
                root.completed(text)
        }
        onActiveFocusChanged: root._focused = activeFocus
    }

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: root.width
        spacing: Theme.sp1

        FieldCaption {
            objectName: "_caption"
            visible: root.label !== ""
            text: root.label
        }

        Row {
            id: _cells
            objectName: "_cells"
            spacing: root.cellSpacing

            Repeater {
                model: Math.max(0, root.length)

                Rectangle {
                    id: _cell
                    required property int index
                    readonly property string _char: {
                        if (index >= root.value.length)
                            return ""
                        return root.masked ? "•" : root.value.charAt(index)
                    }
                    readonly property bool _active: _input.activeFocus && index === root.value.length

                    objectName: "_cell" + index
                    width: root.cellSize
                    height: root.cellSize
                    radius: Theme.radiusMd
                    color: root.disabled ? Theme.panel : Theme.surface
                    border.width: _active || root._hasError ? 2 : 1
                    border.color: root._hasError ? Theme.error
                        : _active ? Theme.primary
                        : root._focused && _char !== "" ? Theme.borderStrong
                        : Theme.border
                    Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

                    Text {
                        objectName: "_char"
                        anchors.centerIn: parent
                        text: _cell._char
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textLg
                        font.weight: Theme.weightSemibold
                    }

                    Rectangle {
                        id: _caret
                        objectName: "_caret"
                        anchors.centerIn: parent
                        width: 2
                        height: 0.45 * root.cellSize
                        color: Theme.primary
                        visible: _cell._active

                        SequentialAnimation on opacity {
                            running: root._focused && _caret.visible && root._shown
                            loops: Animation.Infinite
                            NumberAnimation { to: 0; duration: 500; easing.type: Easing.Linear }
                            NumberAnimation { to: 1; duration: 500; easing.type: Easing.Linear }
                            onRunningChanged: if (!running) _caret.opacity = 1
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        enabled: !root.disabled
                        onClicked: _input.forceActiveFocus()
                    }
                }
            }
        }

        Row {
            objectName: "_messages"
            visible: root._hasError || root.helper !== ""

            FieldNote {
                objectName: "_error"
                visible: root._hasError
                error: true
                text: root.errorText
            }

            FieldNote {
                objectName: "_helper"
                visible: root.helper !== "" && !root._hasError
                text: root.helper
            }
        }
    }
}
