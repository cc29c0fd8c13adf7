pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "typedkeys.js" as TypedKeys

// A phone number of up to ten digits behind a fixed country code, shown as
// "(555) 123-4567". Only single digit keys add to `rawDigits`; every change
// the field makes to them is reported with the full number.
Item {
    id: root

    property string countryCode: "+1"
    property string rawDigits: ""
    property bool focused: false

    signal valueChanged(string full)
    signal editingFinished()

    readonly property string _formatted: {
        const d = rawDigits
        const n = d.length
        if (n === 0)
            return ""
        if (n <= 3)
            return "(" + d
        if (n <= 6)
            return "(" + d.slice(0, 3) + ") " + d.slice(3)
        return "(" + d.slice(0, 3) + ") " + d.slice(3, 6) + "-" + d.slice(6, 10)
    }

    implicitWidth: 260
    implicitHeight: 40

    function _report() { root.valueChanged(root.countryCode + root.rawDigits) }

    function clear() {
        if (rawDigits === "")
            return
        rawDigits = ""
        _report()
    }

    Rectangle {
        id: _badge
        objectName: "_badge"
        width: 60
        height: parent.height
        color: Theme.panel
        radius: Theme.radiusMd
        border.width: root.focused ? 2 : 1
        border.color: root.focused ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

        Text {
            objectName: "_code"
            anchors.centerIn: parent
            text: root.countryCode
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
        }
    }

    Rectangle {
        objectName: "_separator"
        x: 60
        width: 1
        height: parent.height
        color: Theme.border
    }

    Rectangle {
        id: _field
        objectName: "_field"
        x: 61
        width: parent.width - 61
        height: parent.height
        color: Theme.surface
        radius: Theme.radiusMd
        border.width: root.focused ? 2 : 1
        border.color: root.focused ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

        TextInput {
            id: _receiver
            objectName: "_receiver"
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: "Phone number"
            anchors.fill: parent
            anchors.leftMargin: Theme.sp3
            anchors.rightMargin: Theme.sp3
            readOnly: true
            text: root._formatted
            color: "transparent"
            selectionColor: "transparent"
            selectedTextColor: "transparent"
            cursorVisible: false
            cursorDelegate: Item {}
            onActiveFocusChanged: root.focused = activeFocus

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Backspace) {
                    event.accepted = true
                    if (root.rawDigits.length > 0) {
                        root.rawDigits = root.rawDigits.slice(0, -1)
                        root._report()
                    }
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true
                    root.editingFinished()
                } else if (TypedKeys.passesThrough(event.key, event.modifiers, event.text)) {
                    event.accepted = false
                } else if (event.text !== "") {
                    event.accepted = true
                    const t = event.text
                    if (t.length === 1 && t >= "0" && t <= "9" && root.rawDigits.length < 10) {
                        root.rawDigits += t
                        root._report()
                    }
                }
            }
        }

        Text {
            objectName: "_placeholder"
            x: Theme.sp3
            anchors.verticalCenter: parent.verticalCenter
            visible: root.rawDigits === "" && !root.focused
            text: "(___) ___-____"
            color: Theme.textDisabled
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
        }

        Text {
            objectName: "_display"
            x: Theme.sp3
            anchors.verticalCenter: parent.verticalCenter
            visible: root.rawDigits !== "" || root.focused
            text: root._formatted
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
        }

        MouseArea {
            objectName: "_pointer"
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            onClicked: _receiver.forceActiveFocus()
        }
    }
}
