pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin

// A hover hint: a dark pill with a short text that shows while the pointer
// rests on what the Tooltip wraps, or on `target` when that is set. The hover
// is the Tooltip's own, so a disabled control still explains itself.
Item {
    id: root

    property string text: ""
    property int delay: 500
    property Item target: null
    default property alias content: _slot.data

    implicitWidth: _slot.childrenRect.width
    implicitHeight: _slot.childrenRect.height

    readonly property bool _hovered: target ? _targetHover.hovered : _selfHover.hovered
    // The hint shows for the keyboard too: while what it explains has the
    // keys and they came from the keyboard.
    readonly property bool _keyFocused: {
        if (!_ready || !InputModality.keyboard)
            return false
        if (target)
            return target.activeFocus
        for (let p = root.Window.activeFocusItem; p; p = p.parent)
            if (p === _slot)
                return true
        return false
    }
    readonly property bool _shown: (_hovered && !_pressed) || _keyFocused
    // A press on what the hint explains puts the pill away until the pointer
    // leaves: the press opens a menu or starts what the hint described, and
    // a pill left standing would cover the menu's first entries.
    property bool _pressed: false
    on_HoveredChanged: if (!_hovered) _pressed = false
    // Read only once made: before, `target` may not be set yet, and making
    // the Window attached object inside the binding (a tooltip without a
    // target reads it) would ask for the binding again while it is written.
    property bool _ready: false
    Component.onCompleted: {
        if (!target)
            void root.Window.window
        _ready = true
        _explain()
    }

    // A library button the hint explains takes the hint as its name when it
    // has no text of its own (an icon-only button).
    function _explain() {
        const items = target ? [target] : _slot.children
        for (let i = 0; i < items.length; ++i) {
            if (items[i] && items[i]._hint !== undefined)
                items[i]._hint = text
        }
    }
    onTargetChanged: if (_ready) _explain()

    Item {
        id: _slot
        objectName: "_slot"
        anchors.fill: parent
    }

    HoverHandler {
        id: _selfHover
        objectName: "_selfHover"
        enabled: root.target === null
    }

    HoverHandler {
        id: _targetHover
        objectName: "_targetHover"
        parent: root.target ? root.target : root
        enabled: root.target !== null
    }

    // The pop-up is made the first time the area is hovered with a text to
    // show, then kept: a screen holds many tooltips, each pop-up costs about
    // as much as a button, and most are never shown. (Made with createObject:
    // a Loader cannot make bound components in Qt 6.4.)
    property T.ToolTip _tip: null

    function _makeTip() {
        if (_tip || !_shown || text === "")
            return
        _tip = _tipComponent.createObject(root)
        // Bound once made, so that the control's delay applies to this first
        // showing too (a pop-up made visible starts open at once).
        _tip.visible = Qt.binding(() => root._shown && root.text !== "")
    }

    // Shown for the keyboard, the pop-up is made after the focus change has
    // settled: making it moves the focus chain, which would ask for
    // _keyFocused again while it is being written.
    on_ShownChanged: {
        if (_hovered)
            _makeTip()
        else
            Qt.callLater(_makeTip)
    }
    onTextChanged: {
        _makeTip()
        if (_ready)
            _explain()
    }

    Component {
        id: _tipComponent
        // The pill shows against what is hovered: the Tooltip itself, or the
        // target in attach mode. Its visibility is only ever the binding set
        // in _makeTip: the control's delay and timeout act on it, and after the
        // timeout the pill stays hidden until the hover or the text changes.
        // The bare template, placed and sized as the platform's own tool tip
        // (centred 3 px above what it explains, 6 px from the window's
        // edges): the styled one is a document of its own that start-up
        // would load for a pop-up it may never show.
        T.ToolTip {
            id: _pop
            objectName: "_tip"
            parent: root.target ? root.target : root
            x: parent ? (parent.width - implicitWidth) / 2 : 0
            y: -implicitHeight - 3
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                    contentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                     contentHeight + topPadding + bottomPadding)
            margins: 6
            closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
                         | T.Popup.CloseOnReleaseOutsideParent
            text: root.text
            delay: root.delay
            timeout: 5000
            topPadding: Theme.sp1 + 2
            bottomPadding: Theme.sp1 + 2
            leftPadding: Theme.sp2 + 2
            rightPadding: Theme.sp2 + 2

            contentItem: Text {
                objectName: "_tipText"
                text: _pop.text
                textFormat: Text.PlainText
                color: "#FFFFFF"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                wrapMode: Text.WordWrap
                maximumLineCount: 4
            }

            // A fixed dark pill with a faint light rim, the same in both modes.
            background: Rectangle {
                objectName: "_pill"
                color: "#1E2030"
                radius: Theme.radiusSm

                // The press that puts the pill away, made with the pop-up
                // at the first hover, before any press on what is hovered:
                // made with every tooltip it would cost an object each on
                // every screen. Passive, so the control still takes the
                // press. It sits on the control itself: a press the wrapped
                // control takes never reaches the handlers of the items
                // around it. (Declared in an item: a handler whose parent is
                // the pop-up itself cannot move to another item.)
                PointHandler {
                    objectName: "_press"
                    parent: root.target ? root.target : (_slot.children.length > 0 ? _slot.children[0] : root)
                    acceptedButtons: Qt.AllButtons
                    onActiveChanged: if (active) root._pressed = true
                }

                Rectangle {
                    objectName: "_rim"
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: parent.radius - 1
                    color: "transparent"
                    border.width: 1
                    border.color: "#FFFFFF"
                    opacity: 0.08
                }
            }
        }
    }
}
