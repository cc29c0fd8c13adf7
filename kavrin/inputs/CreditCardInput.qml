pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A payment card number: after every user edit only the digits stay, the
// brand is recognised from the leading ones, the digits are shown in the
// brand's groups and a complete number is reported. Completeness is the
// count of digits alone; nothing is checked, stored or sent.
Item {
    id: root

    property string cardNumber: ""
    property string rawNumber: ""
    property string brand: ""

    signal cardNumberEntered(string number, string brand)

    // True while an edit writes `cardNumber`: the edit sets the field itself.
    property bool _editing: false

    implicitWidth: 320
    implicitHeight: 48

    function _detectBrand(d) {
        if (d.charAt(0) === "4")
            return "visa"
        if (/^5[1-5]/.test(d))
            return "mastercard"
        if (/^3[47]/.test(d))
            return "amex"
        if (d.slice(0, 4) === "6011")
            return "discover"
        return ""
    }

    function _formatNumber(d) {
        const groups = root.brand === "amex"
            ? [d.slice(0, 4), d.slice(4, 10), d.slice(10, 15)]
            : (d.match(/[0-9]{1,4}/g) || [])
        return groups.filter(g => g !== "").join(" ")
    }

    function _badgeText(b) {
        switch (b) {
        case "visa": return "VISA"
        case "mastercard": return "MC"
        case "amex": return "AMEX"
        case "discover": return "DISC"
        }
        return ""
    }

    function _edited() {
        const caret = _input.cursorPosition
        const before = root.cardNumber
        let digits = _input.text.replace(/[^0-9]/g, "")
        const b = _detectBrand(digits)
        const full = b === "amex" ? 15 : 16
        if (digits.length > full)
            digits = digits.slice(0, full)
        root._editing = true
        root.rawNumber = digits
        root.brand = b
        root.cardNumber = _formatNumber(digits)
        root._editing = false
        if (_input.text !== root.cardNumber) {
            _input.text = root.cardNumber
            _input.cursorPosition = root.cardNumber !== before
                ? root.cardNumber.length
                : Math.min(caret, root.cardNumber.length)
        }
        if (digits.length === full)
            root.cardNumberEntered(root.rawNumber, root.brand)
    }

    // The field shows `cardNumber` whoever wrote it, a host's text as written.
    onCardNumberChanged: {
        if (!_editing && _input.text !== cardNumber)
            _input.text = cardNumber
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: _input.activeFocus ? 2 : 1
        border.color: _input.activeFocus ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast; easing.type: Easing.Linear } }
    }

    Row {
        id: _row
        objectName: "_row"
        x: Theme.sp4
        width: parent.width - Theme.sp4 - Theme.sp3
        height: parent.height
        spacing: Theme.sp3

        Rectangle {
            objectName: "_brandBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.brand !== ""
            width: 36
            height: 24
            radius: 4
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            Text {
                objectName: "_brandText"
                anchors.centerIn: parent
                text: root._badgeText(root.brand)
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightBold
            }
        }

        Rectangle {
            objectName: "_genericBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.brand === ""
            width: 36
            height: 24
            radius: 4
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            Icon {
                objectName: "_genericText"
                anchors.centerIn: parent
                name: Icons.creditCard
                size: 14
            }
        }

        TextInput {
            id: _input
            objectName: "_input"
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: "Card number"
            anchors.verticalCenter: parent.verticalCenter
            width: _row.width - 48 - Theme.sp3
            color: Theme.textPrimary
            selectionColor: Theme.primarySubtle
            selectedTextColor: Theme.primary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textBase
            inputMethodHints: Qt.ImhDigitsOnly
            clip: true
            selectByMouse: true
            onTextEdited: root._edited()
        }
    }

    Text {
        objectName: "_placeholder"
        x: 36 + Theme.sp3 + Theme.sp4 + Theme.sp3
        anchors.verticalCenter: parent.verticalCenter
        visible: _input.text === "" && !_input.activeFocus
        text: "0000 0000 0000 0000"
        color: Theme.textDisabled
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textBase
    }
}
