pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// One number stepped by the buttons either side of its field or typed in.
// Clicks round to nine decimals and clamp; typed numbers are clamped only;
// `decimals` governs the display alone. Every click and every commit that
// reads a number writes `stepperValue`, then emits `valueModified`.
Item {
    id: root

    property real stepperValue: 0
    property real from: 0
    property real to: 100
    property real stepSize: 1
    property int decimals: 0
    property string suffix: ""

    signal valueModified(real val)

    // The text the field was last given; a commit of it unchanged stores
    // nothing and only shows the value again.
    property string _lastText: ""

    implicitWidth: 130
    implicitHeight: 36

    function _clamp(v) {
        return Math.max(from, Math.min(to, v))
    }

    function _fmt(v) {
        return NumberFormat.fixed(v, decimals) + suffix
    }

    function _show() {
        _lastText = _fmt(stepperValue)
        _field.text = _lastText
    }

    // Math.round takes an exact half of the scaled product up, towards
    // +Infinity, which the nine-decimal rounding asks for.
    function _step(up) {
        const raw = up ? stepperValue + stepSize : stepperValue - stepSize
        root.stepperValue = _clamp(Math.round(raw * 1e9) / 1e9)
        root.valueModified(root.stepperValue)
        _show()
    }

    function _commit() {
        if (_field.text !== _lastText) {
            let t = _field.text
            if (suffix !== "") {
                const at = t.indexOf(suffix)
                if (at >= 0)
                    t = t.slice(0, at) + t.slice(at + suffix.length)
            }
            const n = NumberFormat.leadingNumber(t)
            if (!isNaN(n)) {
                root.stepperValue = _clamp(n)
                root.valueModified(root.stepperValue)
            }
        }
        _show()
    }

    onStepperValueChanged: _show()
    onDecimalsChanged: _show()
    onSuffixChanged: _show()
    Component.onCompleted: _show()

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: 1
        border.color: _field.activeFocus ? Theme.primary : Theme.border
        clip: true

        Rectangle {
            id: _dec
            objectName: "_dec"
            width: 32
            height: parent.height
            color: _decHover.hovered ? Theme.hover : "transparent"
            Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }
            HoverHandler { id: _decHover }
            Text {
                objectName: "_decGlyph"
                anchors.centerIn: parent
                text: "\u2212"
                color: Theme.textPrimary
                font.pixelSize: 16
            }
            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: Theme.border
            }
            MouseArea {
                objectName: "_decArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root._step(false)
            }
        }

        // The field between the buttons, inset 4 px on either side.
        TextInput {
            id: _field
            objectName: "_field"
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: "Number"
            x: 32 + 4
            width: parent.width - 64 - 8
            height: parent.height
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            selectByMouse: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onEditingFinished: root._commit()
        }

        Rectangle {
            id: _inc
            objectName: "_inc"
            x: parent.width - 32
            width: 32
            height: parent.height
            color: _incHover.hovered ? Theme.hover : "transparent"
            Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }
            HoverHandler { id: _incHover }
            Text {
                objectName: "_incGlyph"
                anchors.centerIn: parent
                text: "+"
                color: Theme.textPrimary
                font.pixelSize: 16
            }
            Rectangle {
                width: 1
                height: parent.height
                color: Theme.border
            }
            MouseArea {
                objectName: "_incArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root._step(true)
            }
        }
    }
}
