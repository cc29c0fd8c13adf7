pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Kavrin.Private

// A labelled password field, masked until the eye reveals it, with an
// optional four-bar strength meter. The text lives only in `value` and in the
// input; the field stores, logs and sends nothing.
Item {
    id: root

    property string value: ""
    property bool showStrength: true
    property string label: ""
    property string placeholder: "Password"
    property string helper: ""
    property string errorText: ""
    property bool disabled: false

    readonly property int strength: _score(value)

    readonly property bool _hasError: errorText !== ""
    property bool _focused: false
    property bool _showPwd: false
    readonly property color _strengthColor: strength === 1 ? Theme.error
        : strength === 2 ? Theme.warning
        : strength === 3 || strength === 4 ? Theme.success
        : Theme.border
    readonly property string _strengthLabel: strength === 1 ? "Weak"
        : strength === 2 ? "Fair"
        : strength === 3 ? "Strong"
        : strength === 4 ? "Very strong"
        : ""

    readonly property bool _showHelper: helper !== "" && !_hasError && !(showStrength && value !== "")

    // Set while the input writes its own text into `value`, so that such an
    // echo is told apart from a write by the host.
    property bool _echo: false

    implicitWidth: 300
    implicitHeight: _col.implicitHeight

    function _score(v) {
        if (v === "")
            return 0
        let s = 0
        if (v.length >= 8)
            s += 1
        if (/[A-Z]/.test(v))
            s += 1
        if (/[0-9]/.test(v))
            s += 1
        if (/[^A-Za-z0-9]/.test(v))
            s += 1
        return s
    }

    // A revealed secret goes back under the mask whenever the host replaces
    // the text, the field loses focus or it is disabled.
    onValueChanged: {
        if (!_echo)
            _showPwd = false
    }
    onDisabledChanged: {
        if (disabled)
            _showPwd = false
    }

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: parent.width
        spacing: Theme.sp1

        Text {
            id: _label
            objectName: "_label"
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }

        Rectangle {
            id: _box
            objectName: "_box"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            radius: Theme.radiusMd
            color: root.disabled ? Theme.panel : Theme.surface
            border.width: root._focused || root._hasError ? 2 : 1
            border.color: root._hasError ? Theme.error : root._focused ? Theme.primary : Theme.border
            Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp2
                spacing: 0

                TextInput {
                    id: _input
                    objectName: "_input"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root.value
                    echoMode: root._showPwd ? TextInput.Normal : TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    color: root.disabled ? Theme.textDisabled : Theme.textPrimary
                    selectionColor: Theme.primarySubtle
                    selectedTextColor: Theme.primary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    enabled: !root.disabled
                    activeFocusOnTab: true
                    clip: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.label !== "" ? root.label : root.placeholder
                    Accessible.description: root._hasError ? root.errorText : root.helper
                    // The echo mode itself tells assistive technology that
                    // this is a password field; setting passwordEdit here as
                    // well makes Qt drop the field's name, so that a screen
                    // reader would announce an unnamed edit.

                    onTextChanged: {
                        if (root.value !== text) {
                            root._echo = true
                            root.value = text
                            root._echo = false
                        }
                    }
                    onActiveFocusChanged: {
                        root._focused = activeFocus
                        if (!activeFocus)
                            root._showPwd = false
                    }
                }

                Rectangle {
                    id: _eye
                    objectName: "_eye"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    Layout.alignment: Qt.AlignVCenter
                    radius: Theme.radiusSm
                    enabled: !root.disabled
                    color: _eyeH.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                    HoverHandler {
                        id: _eyeH
                        objectName: "_eyeH"
                    }

                    // The eye is a toggle button of its own: Space or Return
                    // shows or hides the password.
                    activeFocusOnTab: !root.disabled
                    Accessible.role: Accessible.Button
                    Accessible.name: root._showPwd ? "Hide password" : "Show password"
                    Accessible.checkable: true
                    Accessible.checked: root._showPwd
                    Accessible.focusable: !root.disabled
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            event.accepted = true
                            root._showPwd = !root._showPwd
                        }
                    }

                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: Theme.radiusSm
                    }

                    Icon {
                        objectName: "_eyeIcon"
                        anchors.centerIn: parent
                        name: root._showPwd ? Icons.eyeSlash : Icons.eye
                        size: 16
                        color: Theme.textSecondary
                    }

                    MouseArea {
                        objectName: "_eyeMouse"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._showPwd = !root._showPwd
                    }
                }
            }

            Text {
                id: _placeholder
                objectName: "_placeholder"
                x: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                visible: _input.text === "" && !_input.activeFocus
                text: root.placeholder
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }

        ColumnLayout {
            id: _meter
            objectName: "_meter"
            Layout.fillWidth: true
            spacing: Theme.sp1
            visible: root.showStrength && root.value !== "" && !root._hasError

            Row {
                spacing: Theme.sp1

                Repeater {
                    model: 4
                    delegate: Rectangle {
                        id: _bar
                        objectName: "_bar"
                        required property int index
                        width: (root.implicitWidth - 3 * Theme.sp1) / 4
                        height: 3
                        radius: 2
                        color: index < root.strength ? root._strengthColor : Theme.border
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    }
                }
            }

            Text {
                id: _strengthText
                objectName: "_strengthText"
                text: root._strengthLabel
                color: root._strengthColor
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightMedium
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            }
        }

        RowLayout {
            objectName: "_messages"
            visible: root._showHelper || root._hasError

            FieldNote {
                id: _helper
                objectName: "_helper"
                visible: root._showHelper
                text: root.helper
            }

            FieldNote {
                id: _error
                objectName: "_error"
                visible: root._hasError
                error: true
                text: root.errorText
            }
        }
    }
}
