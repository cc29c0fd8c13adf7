pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "focusrings.js" as FocusRings

// A small pill for filters, tags and tokens: an optional icon, a label and
// an optional remove button. It reports clicks on its body (clicked) and on
// the "×" (removed) and changes nothing itself; `selected` is the owner's.
Item {
    id: root
    // Space or Return clicks an interactive chip, Delete or Backspace removes
    // a removable one.
    activeFocusOnTab: interactive || removable
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: interactive
    Accessible.checked: selected
    Accessible.focusable: interactive || removable
    Keys.onPressed: event => {
        const k = event.key
        if (interactive && (k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter)) {
            event.accepted = true
            clicked()
        } else if (removable && (k === Qt.Key_Delete || k === Qt.Key_Backspace)) {
            event.accepted = true
            removed()
        }
    }

    // The keyboard's ring, made the first time the keys bring the focus
    // here (see focusrings.js).
    property Item _focusRing: null
    readonly property bool _keyFocused: activeFocus && InputModality.keyboard
    on_KeyFocusedChanged: {
        if (_keyFocused && !_focusRing)
            _focusRing = FocusRings.make(root, { shapeRadius: Qt.binding(() => root.height / 2) })
    }

    enum Color { Default, Primary, Success, Warning, Error, Info }

    property string text: ""
    property string iconName: ""
    // Chip.Color.Default; the schemes are compared by their values (Default 0
    // to Info 5): an enum looked up by name is a lookup for every chip made.
    property int colorScheme: 0
    property bool selected: false
    property bool removable: false
    property bool interactive: true

    signal clicked()
    signal removed()

    readonly property color _accent: {
        switch (colorScheme) {
        case 1: return Theme.primary
        case 2: return Theme.success
        case 3: return Theme.warning
        case 4: return Theme.error
        case 5: return Theme.info
        default: return Theme.textSecondary
        }
    }
    // The label's colour: the accent as small text, which reads on the
    // chip's tint where the accent itself thins below 4.5:1.
    readonly property color _ink: {
        switch (colorScheme) {
        case 1: return Theme.primaryText
        case 2: return Theme.successText
        case 3: return Theme.warningText
        case 4: return Theme.errorText
        case 5: return Theme.infoText
        default: return Theme.textSecondary
        }
    }
    readonly property bool _schemed: colorScheme >= 1 && colorScheme <= 5
    readonly property color _fg: selected ? Theme.primaryText : _ink
    readonly property color _bg: {
        if (selected)
            return Theme.primarySubtle
        switch (colorScheme) {
        case 1: return Theme.primarySubtle
        case 2: return Theme.successSubtle
        case 3: return Theme.warningSubtle
        case 4: return Theme.errorSubtle
        case 5: return Theme.infoSubtle
        default: return _hover.hovered && interactive ? Theme.panel : Theme.surfaceVariant
        }
    }
    readonly property color _border: selected ? Theme.primary
        : _schemed ? Qt.rgba(_accent.r, _accent.g, _accent.b, 0.35)
        : Theme.border

    implicitHeight: 28
    implicitWidth: _rowWidth + 2 * Theme.sp3

    Rectangle {
        id: _fill
        objectName: "_fill"
        anchors.fill: parent
        radius: height / 2
        color: root._bg
        border.width: 1
        border.color: root._border
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }
    }

    HoverHandler {
        id: _hover
        objectName: "_hover"
        enabled: root.interactive || root.removable
    }

    // Beneath the row, so that the remove button takes the presses in its
    // own square; absent while not interactive, so presses reach beneath.
    MouseArea {
        objectName: "_clickArea"
        anchors.fill: parent
        enabled: root.interactive
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    // The icon, the label and the remove button in a line, placed by
    // bindings: a row layout is an object and a polish for every chip made.
    // As in a row layout, the label counts as shown even when empty.
    readonly property real _iconW: iconName !== "" ? 12 + Theme.sp2 : 0
    readonly property real _rowWidth: _iconW + _label.implicitWidth + (removable ? Theme.sp2 + 14 : 0)

    Item {
        id: _row
        objectName: "_row"
        x: (parent.width - width) / 2
        width: root._rowWidth
        height: parent.height

        Icon {
            objectName: "_icon"
            y: (_row.height - height) / 2
            visible: root.iconName !== ""
            name: root.iconName
            size: 12
            color: root._fg
        }

        Text {
            id: _label
            objectName: "_label"
            x: root._iconW
            y: (_row.height - height) / 2
            text: root.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root._fg
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: root.selected ? Theme.weightSemibold : Theme.weightMedium
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        }
    }

    // The remove button, made the first time the chip is removable: most
    // chips never are. The change of _removeWanted is told at creation too
    // when the chip starts removable.
    property Item _removeItem: null
    readonly property bool _removeWanted: removable
    on_RemoveWantedChanged: {
        if (_removeWanted && !_removeItem)
            _removeItem = Qt.createComponent(Qt.resolvedUrl("Private/ChipRemove.qml")).createObject(_row, { chip: root })
    }
}
