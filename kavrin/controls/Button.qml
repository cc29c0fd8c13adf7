pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin

// The library's push button: four colour variants, three sizes, an optional
// leading icon, an icon-only square and a loading state with a spinner.
T.AbstractButton {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    enum Variant { Filled, Outlined, Ghost, Danger }
    enum Size { Sm, Md, Lg }

    property int variant: Button.Variant.Filled
    property int size: Button.Size.Md
    property string iconName: ""
    property int iconWeight: Icon.Weight.Regular
    property bool loading: false
    property bool iconOnly: false
    // The text of a Tooltip that explains this button (it sets it).
    property string _hint: ""

    enabled: !loading
    focusPolicy: Qt.TabFocus
    padding: 0

    // The size and the variant as plain column numbers, each worked out once:
    // every measure and colour below reads these instead of the enums.
    readonly property int _sizeColumn: size === Button.Size.Sm ? 0 : size === Button.Size.Lg ? 2 : 1
    // 0 Filled, 1 Outlined, 3 Danger; every other value draws as Ghost (2).
    readonly property int _look: variant === Button.Variant.Filled ? 0
        : variant === Button.Variant.Outlined ? 1
        : variant === Button.Variant.Danger ? 3 : 2

    readonly property real _hPad: _sizeColumn === 0 ? Theme.sp3 : _sizeColumn === 2 ? Theme.sp6 : Theme.sp4
    readonly property real _vPad: _sizeColumn === 0 ? Theme.sp1 + 2 : _sizeColumn === 2 ? Theme.sp3 : Theme.sp2
    readonly property real _fontSize: _sizeColumn === 0 ? Theme.textSm : _sizeColumn === 2 ? Theme.textLg : Theme.textBase
    readonly property real _iconSize: _sizeColumn === 0 ? 14 : _sizeColumn === 2 ? 20 : 16
    readonly property real _radius: Theme.radiusSm
    readonly property bool _hovered: _hover.hovered

    readonly property color _bg: {
        if (!enabled)
            return Theme.surfaceVariant
        if (_look === 0)
            return pressed ? Theme.primaryActive : _hovered ? Theme.primaryHover : Theme.primary
        if (_look === 3)
            return pressed ? Qt.darker(Theme.error, 1.15) : _hovered ? Qt.darker(Theme.error, 1.07) : Theme.error
        const subtle = Theme.primarySubtle
        // At rest the fill keeps the tint's own red, green and blue, so the
        // hover fade changes only its alpha.
        return (pressed || _hovered) ? subtle : Qt.rgba(subtle.r, subtle.g, subtle.b, 0)
    }
    readonly property color _fg: {
        if (!enabled)
            return Theme.textDisabled
        if (_look === 0 || _look === 3)
            return Theme.textOnPrimary
        // The accent as small text: on the hover tint, and on the page for
        // an outlined button, the accent itself only just reaches 4.5:1, and
        // a label in the middle of the tint's fade falls below it.
        if (_hovered || pressed)
            return Theme.primaryText
        return _look === 1 ? Theme.primaryText : Theme.textPrimary
    }
    readonly property color _border: {
        if (!enabled)
            return Theme.border
        if (_look === 1)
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
        border.width: root._look === 1 ? 1 : 0
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
    }

    // The keyboard's ring is made the first time the keys bring the focus
    // here: a screen holds many buttons and most never see it. (The module's
    // documents share one resource folder, so the ring's file is a sibling;
    // a Component declared here would itself be one more object per button.)
    property Item _focusRing: null
    readonly property bool _keyFocused: activeFocus && InputModality.keyboard
    on_KeyFocusedChanged: {
        if (_keyFocused && !_focusRing) {
            _focusRing = Qt.createComponent(Qt.resolvedUrl("FocusRing.qml")).createObject(root, {
                objectName: "_focusRing",
                shapeRadius: Qt.binding(() => root._radius),
                opacity: 0.6
            })
        }
    }

    // Space presses the button (the base type's own key); Return does too,
    // as on a platform push button.
    Keys.onReturnPressed: event => {
        event.accepted = true
        root.clicked()
    }
    Keys.onEnterPressed: event => {
        event.accepted = true
        root.clicked()
    }
    Accessible.role: Accessible.Button
    // An icon-only button is named by its text, which it does not draw, or
    // by the hint of a Tooltip that explains it; never by the icon's code
    // point, which a screen reader cannot say.
    Accessible.name: text !== "" ? text : _hint
    Accessible.focusable: true

    // The icon and the spinner are made the first time they are needed: an
    // icon costs as much as the rest of the button, many buttons have none
    // and most never load. (Made with createObject: a Loader cannot make
    // bound components in Qt 6.4.)
    property Item _iconItem: null
    property Item _spinnerItem: null

    function _makeParts() {
        if (iconName !== "" && !_iconItem)
            _iconItem = _iconComponent.createObject(_iconSlot)
        if (loading && !_spinnerItem)
            _spinnerItem = _spinnerComponent.createObject(_spinnerSlot)
    }

    onIconNameChanged: _makeParts()
    onLoadingChanged: _makeParts()
    Component.onCompleted: _makeParts()

    Component {
        id: _iconComponent
        Icon {
            id: _icon
            objectName: "_icon"
            name: root.iconName
            weight: root.iconWeight
            size: root._iconSize
            color: root._fg
        }
    }

    // Kept apart from the icon: a stopped animator writes its last angle back
    // to the rotated item, which must not be the icon.
    Component {
        id: _spinnerComponent
        Icon {
            id: _spinner
            objectName: "_spinner"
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
                running: _spinner.visible && root._shown
            }
        }
    }

    contentItem: Item {
        Row {
            id: _row
            objectName: "_row"
            anchors.centerIn: parent
            spacing: root.iconName !== "" && root.text !== "" ? Theme.sp2 : 0

            Item {
                id: _iconSlot
                objectName: "_iconSlot"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.iconName !== "" && !root.loading
                width: root._iconSize
                height: root._iconSize
            }

            Item {
                id: _spinnerSlot
                objectName: "_spinnerSlot"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.loading
                width: root._iconSize
                height: root._iconSize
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
