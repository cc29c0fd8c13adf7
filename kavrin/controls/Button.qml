pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin

// The library's push button: four colour variants, three sizes, an optional
// leading icon, an icon-only square and a loading state with a spinner.
T.AbstractButton {
    id: root

    enum Variant { Filled, Outlined, Ghost, Danger }
    enum Size { Sm, Md, Lg }

    // Button.Variant.Filled, Button.Size.Md and Icon.Weight.Regular, as
    // numbers: an enum looked up by name is a lookup for every button made.
    property int variant: 0
    property int size: 1
    property string iconName: ""
    property int iconWeight: 2
    property bool loading: false
    property bool iconOnly: false
    // The text of a Tooltip that explains this button (it sets it).
    property string _hint: ""

    enabled: !loading
    focusPolicy: Qt.TabFocus
    padding: 0

    // The size and the variant as plain column numbers, each worked out once
    // and compared with the enums' values (Sm 0, Md 1, Lg 2; Filled 0,
    // Outlined 1, Ghost 2, Danger 3): every measure and colour below reads
    // these instead of the enums.
    readonly property int _sizeColumn: size === 0 ? 0 : size === 2 ? 2 : 1
    // Every variant out of range draws as Ghost (2).
    readonly property int _look: variant === 0 ? 0 : variant === 1 ? 1 : variant === 3 ? 3 : 2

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

    // The icon (or the spinner in its place) and the label side by side,
    // centred together; the gap only between an icon and a text.
    readonly property bool _iconShown: iconName !== "" || loading
    readonly property real _gap: iconName !== "" && text !== "" ? Theme.sp2 : 0
    // The label counts by its own condition, not by its `visible`, which
    // reads false while the button is inside anything hidden (a closed
    // pop-up) and would make the button narrower until it is shown.
    readonly property bool _labelShown: text !== "" && !iconOnly
    readonly property real _rowWidth: (_iconShown ? _iconSize : 0) + _gap + (_labelShown ? _label.implicitWidth : 0)
    readonly property real _rowX: (width - _rowWidth) / 2

    implicitHeight: Math.max(_iconSize, _fontSize) + 2 * _vPad
    implicitWidth: iconOnly ? implicitHeight : _rowWidth + 2 * _hPad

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

    // The icon's glyph is drawn once per look and shared, so it is part of
    // every button; the spinner is made the first time the button loads,
    // from a document of its own (a Component declared here would be one
    // more object per button, and a Loader cannot make bound components in
    // Qt 6.4). The change of _spinnerWanted is told at creation too when the
    // button starts loading, possibly before the content item is made, so
    // the spinner sits on the button itself (the content fills it).
    readonly property Item _iconItem: _icon
    property Item _spinnerItem: null
    readonly property bool _spinnerWanted: loading
    on_SpinnerWantedChanged: {
        if (_spinnerWanted && !_spinnerItem)
            _spinnerItem = Qt.createComponent(Qt.resolvedUrl("Private/ButtonSpinner.qml")).createObject(root, { button: root })
    }

    contentItem: Item {
        Icon {
            id: _icon
            objectName: "_icon"
            x: root._rowX
            y: (parent.height - height) / 2
            visible: root.iconName !== "" && !root.loading
            name: root.iconName
            weight: root.iconWeight
            size: root._iconSize
            color: root._fg
        }

        Text {
            id: _label
            objectName: "_label"
            x: root._rowX + root._rowWidth - implicitWidth
            y: (parent.height - height) / 2
            visible: root._labelShown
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
