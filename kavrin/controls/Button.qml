pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin

// The library's push button: four colour variants, three sizes, an optional
// leading icon, an icon-only square and a loading state with a spinner.
T.AbstractButton {
    id: root

    enum Variant { Filled, Outlined, Ghost, Danger }
    enum Size { Sm, Md, Lg }

    property int variant: Button.Variant.Filled
    property int size: Button.Size.Md
    property string iconName: ""
    property int iconWeight: Icon.Weight.Regular
    property bool loading: false
    property bool iconOnly: false

    enabled: !loading
    focusPolicy: Qt.TabFocus
    padding: 0

    readonly property real _hPad: size === Button.Size.Sm ? Theme.sp3 : size === Button.Size.Lg ? Theme.sp6 : Theme.sp4
    readonly property real _vPad: size === Button.Size.Sm ? Theme.sp1 + 2 : size === Button.Size.Lg ? Theme.sp3 : Theme.sp2
    readonly property real _fontSize: size === Button.Size.Sm ? Theme.textSm : size === Button.Size.Lg ? Theme.textLg : Theme.textBase
    readonly property real _iconSize: size === Button.Size.Sm ? 14 : size === Button.Size.Lg ? 20 : 16
    readonly property real _radius: Theme.radiusSm
    readonly property bool _hovered: _hover.hovered

    readonly property color _bg: {
        if (!enabled)
            return Theme.surfaceVariant
        if (variant === Button.Variant.Filled)
            return pressed ? Theme.primaryActive : _hovered ? Theme.primaryHover : Theme.primary
        if (variant === Button.Variant.Danger)
            return pressed ? Qt.darker(Theme.error, 1.15) : _hovered ? Qt.darker(Theme.error, 1.07) : Theme.error
        const subtle = Theme.primarySubtle
        // At rest the fill keeps the tint's own red, green and blue, so the
        // hover fade changes only its alpha.
        return (pressed || _hovered) ? subtle : Qt.rgba(subtle.r, subtle.g, subtle.b, 0)
    }
    readonly property color _fg: {
        if (!enabled)
            return Theme.textDisabled
        if (variant === Button.Variant.Filled || variant === Button.Variant.Danger)
            return Theme.textOnPrimary
        if (_hovered || pressed)
            return Theme.primary
        return variant === Button.Variant.Outlined ? Theme.primary : Theme.textPrimary
    }
    readonly property color _border: {
        if (!enabled)
            return Theme.border
        if (variant === Button.Variant.Outlined)
            return _hovered ? Theme.primaryHover : Theme.primary
        return "transparent"
    }

    implicitHeight: Math.max(_iconSize, _fontSize) + 2 * _vPad
    implicitWidth: iconOnly ? implicitHeight : _row.implicitWidth + 2 * _hPad

    HoverHandler {
        id: _hover
        objectName: "_hover"
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        color: root._bg
        radius: root._radius
        border.color: root._border
        border.width: root.variant === Button.Variant.Outlined ? 1 : 0
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
    }

    Rectangle {
        id: _focusRing
        objectName: "_focusRing"
        anchors.fill: parent
        anchors.margins: -3
        visible: root.activeFocus
        radius: root._radius + 3
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        opacity: 0.6
    }

    contentItem: Item {
        Row {
            id: _row
            objectName: "_row"
            anchors.centerIn: parent
            spacing: root.iconName !== "" && root.text !== "" ? Theme.sp2 : 0

            Icon {
                id: _icon
                objectName: "_icon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.iconName !== "" && !root.loading
                name: root.iconName
                weight: root.iconWeight
                size: root._iconSize
                color: root._fg
            }

            // Kept apart from the icon: a stopped animator writes its last
            // angle back to the rotated item, which must not be the icon.
            Icon {
                id: _spinner
                objectName: "_spinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.loading
                name: Icons.spinner
                weight: root.iconWeight
                size: root._iconSize
                color: root._fg

                RotationAnimator on rotation {
                    id: _spin
                    objectName: "_spin"
                    from: 0
                    to: 360
                    duration: 800
                    loops: Animation.Infinite
                    running: _spinner.visible
                }
            }

            Text {
                id: _label
                objectName: "_label"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.text !== "" && !root.iconOnly
                text: root.text
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root._fg
                font.family: Theme.fontFamily
                font.pixelSize: root._fontSize
                font.weight: Theme.weightMedium
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            }
        }
    }
}
