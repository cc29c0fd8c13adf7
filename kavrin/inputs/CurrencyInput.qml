pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// A money amount: out of focus the symbol and the grouped amount, in focus
// the plain number, all selected. Leaving the field reads a number out of the
// typed text and stores it clamped; Escape leaves without storing.
Item {
    id: root

    property string symbol: "$"
    property real value: 0
    property int decimals: 2
    property real min: 0
    property real max: 999999999
    property bool focused: false

    signal editingFinished()

    property bool _editing: false
    property string _raw: ""
    // The text the current edit began with: leaving it unchanged stores nothing.
    property string _startText: ""
    property bool _cancelled: false

    implicitWidth: 160
    implicitHeight: 40

    function _formatted() {
        return root.symbol + NumberFormat.grouped(root.value, root.decimals)
    }

    function _plain() {
        return NumberFormat.fixed(root.value, root.decimals)
    }

    function _show() {
        if (!_editing)
            _line.text = _formatted()
    }

    // The number of a typed text, or NaN where it stores nothing: everything
    // but digits, ".", "-" and "," dropped; a comma only between digits and
    // followed by exactly three before the next comma, the point or the end
    // (so "12,50" is not read as 1250).
    function _parse(text) {
        let kept = ""
        for (let i = 0; i < text.length; ++i) {
            const c = text.charAt(i)
            if ((c >= "0" && c <= "9") || c === "." || c === "-" || c === ",")
                kept += c
        }
        for (let i = kept.indexOf(","); i >= 0; i = kept.indexOf(",", i + 1)) {
            const after = kept.charAt(i + 4)
            if (i === 0 || !/[0-9]/.test(kept.charAt(i - 1)) || !/^[0-9]{3}$/.test(kept.substr(i + 1, 3))
                    || !(after === "" || after === "," || after === "."))
                return NaN
        }
        const n = NumberFormat.leadingNumber(kept.split(",").join(""))
        return Math.max(root.min, Math.min(root.max, isNaN(n) ? 0 : n))
    }

    function _commit() {
        const text = _raw
        _editing = false
        if (!_cancelled && text !== _startText) {
            const v = _parse(text)
            if (!isNaN(v))
                root.value = v
        }
        _cancelled = false
        _show()
        root.editingFinished()
    }

    onValueChanged: _show()
    onSymbolChanged: _show()
    onDecimalsChanged: _show()
    Component.onCompleted: _show()

    Rectangle {
        id: _box
        objectName: "_box"
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: root.focused ? 2 : 1
        border.color: root.focused ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }
    }

    TextInput {
        id: _line
        objectName: "_line"
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: "Amount in " + root.symbol
        x: Theme.sp3
        width: parent.width - 2 * Theme.sp3
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.textPrimary
        selectionColor: Theme.primarySubtle
        selectedTextColor: Theme.primary
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textSm
        horizontalAlignment: TextInput.AlignRight
        clip: true
        selectByMouse: true

        onTextChanged: if (root._editing) root._raw = text
        onActiveFocusChanged: {
            root.focused = activeFocus
            if (activeFocus) {
                root._editing = true
                root._startText = root._plain()
                text = root._startText
                root._raw = text
                selectAll()
            } else if (root._editing) {
                root._commit()
            }
        }

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return) {
                event.accepted = true
                focus = false
            } else if (event.key === Qt.Key_Escape) {
                event.accepted = true
                root._cancelled = true
                focus = false
            }
        }
    }
}
