pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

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

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: height / 2 - gap
    }

    enum Color { Default, Primary, Success, Warning, Error, Info }

    property string text: ""
    property string iconName: ""
    property int colorScheme: Chip.Color.Default
    property bool selected: false
    property bool removable: false
    property bool interactive: true

    signal clicked()
    signal removed()

    readonly property color _accent: {
        switch (colorScheme) {
        case Chip.Color.Primary: return Theme.primary
        case Chip.Color.Success: return Theme.success
        case Chip.Color.Warning: return Theme.warning
        case Chip.Color.Error: return Theme.error
        case Chip.Color.Info: return Theme.info
        default: return Theme.textSecondary
        }
    }
    // The label's colour: the accent as small text, which reads on the
    // chip's tint where the accent itself thins below 4.5:1.
    readonly property color _ink: {
        switch (colorScheme) {
        case Chip.Color.Primary: return Theme.primaryText
        case Chip.Color.Success: return Theme.successText
        case Chip.Color.Warning: return Theme.warningText
        case Chip.Color.Error: return Theme.errorText
        case Chip.Color.Info: return Theme.infoText
        default: return Theme.textSecondary
        }
    }
    readonly property bool _schemed: colorScheme >= Chip.Color.Primary && colorScheme <= Chip.Color.Info
    readonly property color _fg: selected ? Theme.primaryText : _ink
    readonly property color _bg: {
        if (selected)
            return Theme.primarySubtle
        switch (colorScheme) {
        case Chip.Color.Primary: return Theme.primarySubtle
        case Chip.Color.Success: return Theme.successSubtle
        case Chip.Color.Warning: return Theme.warningSubtle
        case Chip.Color.Error: return Theme.errorSubtle
        case Chip.Color.Info: return Theme.infoSubtle
        default: return _hover.hovered && interactive ? Theme.panel : Theme.surfaceVariant
        }
    }
    readonly property color _border: selected ? Theme.primary
        : _schemed ? Qt.rgba(_accent.r, _accent.g, _accent.b, 0.35)
        : Theme.border

    implicitHeight: 28
    implicitWidth: _row.implicitWidth + 2 * Theme.sp3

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

    RowLayout {
        id: _row
        objectName: "_row"
        anchors.centerIn: parent
        spacing: Theme.sp2

        Icon {
            objectName: "_icon"
            Layout.alignment: Qt.AlignVCenter
            visible: root.iconName !== ""
            name: root.iconName
            size: 12
            color: root._fg
        }

        Text {
            objectName: "_label"
            Layout.alignment: Qt.AlignVCenter
            // A layout takes a zero implicit width for "none" and keeps the
            // old width: an emptied label must shrink the row.
            Layout.preferredWidth: implicitWidth
            text: root.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root._fg
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: root.selected ? Theme.weightSemibold : Theme.weightMedium
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        }

        Item {
            objectName: "_remove"
            Layout.alignment: Qt.AlignVCenter
            visible: root.removable
            implicitWidth: 14
            implicitHeight: 14

            Rectangle {
                objectName: "_removeCircle"
                anchors.fill: parent
                radius: 7
                color: _removeHover.containsMouse ? Qt.rgba(root._fg.r, root._fg.g, root._fg.b, 0.15) : "transparent"
            }

            Text {
                anchors.centerIn: parent
                text: "\u00d7"
                color: root._fg
                font.pixelSize: 12
                font.weight: Theme.weightRegular
            }

            MouseArea {
                id: _removeHover
                objectName: "_removeHover"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.removed()
            }
        }
    }
}
