pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A small status label: one line of text, optionally after an icon, on a
// tint of one of six colour schemes. backgroundOpacity fades the fill only.
Rectangle {
    id: root

    enum Color { Default, Primary, Success, Warning, Error, Info }

    property string text: ""
    property string iconName: ""
    property int colorScheme: Badge.Color.Default
    property bool pill: false
    property real backgroundOpacity: 1.0

    readonly property color _bg: {
        switch (colorScheme) {
        case Badge.Color.Primary: return Theme.primarySubtle
        case Badge.Color.Success: return Theme.successSubtle
        case Badge.Color.Warning: return Theme.warningSubtle
        case Badge.Color.Error: return Theme.errorSubtle
        case Badge.Color.Info: return Theme.infoSubtle
        default: return Theme.surfaceVariant
        }
    }
    // Light mode darkens the accent on its pastel; dark mode takes the
    // accents as small text, since a bold count of 11 px in the accent
    // itself thins below 4.5:1 on its dark tint as drawn.
    readonly property color _fg: {
        if (Theme.dark && colorScheme !== Badge.Color.Default)
            return colorScheme === Badge.Color.Primary ? Theme.primaryHover
                : colorScheme === Badge.Color.Success ? Theme.successText
                : colorScheme === Badge.Color.Warning ? Theme.warningText
                : colorScheme === Badge.Color.Error ? Theme.errorText : Theme.infoText
        switch (colorScheme) {
        case Badge.Color.Primary: return Theme.primaryHover
        case Badge.Color.Success: return Qt.darker(Theme.success, 1.4)
        case Badge.Color.Warning: return Qt.darker(Theme.warning, 1.4)
        case Badge.Color.Error: return Qt.darker(Theme.error, 1.3)
        case Badge.Color.Info: return Qt.darker(Theme.info, 1.3)
        default: return Theme.textSecondary
        }
    }

    implicitWidth: _row.implicitWidth + Theme.sp3 * 2
    implicitHeight: Theme.textSm + Theme.sp1 * 2
    radius: pill ? Theme.radiusFull : Theme.radiusSm
    color: Qt.rgba(_bg.r, _bg.g, _bg.b, _bg.a * backgroundOpacity)

    Row {
        id: _row
        objectName: "_row"
        anchors.centerIn: parent
        spacing: Theme.sp1

        Icon {
            objectName: "_icon"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.iconName !== ""
            name: root.iconName
            size: 11
            color: root._fg
        }

        Text {
            objectName: "_label"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.text !== ""
            text: root.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root._fg
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Theme.weightSemibold
        }
    }
}
