pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin
import Kavrin.Private
import "focusrings.js" as FocusRings

// The library's check box: an 18 px box with a check mark or, for the
// partially checked state, a dash; a label to its right and an error line
// under the label. The check state and its cycle are the base control's.
T.CheckBox {
    id: root
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.description: errorText
    Accessible.checkable: true
    Accessible.checked: checked
    // The dash: neither checked nor unchecked.
    Accessible.checkStateMixed: checkState === Qt.PartiallyChecked

    property string errorText: ""
    readonly property bool hasError: errorText !== ""

    spacing: Theme.sp2
    padding: 0
    topPadding: 0
    bottomPadding: 0
    leftPadding: 0
    rightPadding: 0
    focusPolicy: Qt.TabFocus
    implicitWidth: _content.implicitWidth
    // The box stands even without a label.
    implicitHeight: Math.max(indicator ? indicator.implicitHeight : 0, _content.implicitHeight)

    indicator: Rectangle {
        id: _box
        objectName: "_box"
        readonly property bool partiallyChecked: root.checkState === Qt.PartiallyChecked
        readonly property bool _marked: root.checked || partiallyChecked

        x: 0
        y: 0
        implicitWidth: 18
        implicitHeight: 18
        radius: Theme.radiusSm
        color: !root.enabled ? Theme.panel : _marked ? Theme.primary : Theme.surface
        border.width: root.activeFocus ? 2 : 1
        border.color: root.hasError ? Theme.error
            : !root.enabled ? Theme.border
            : _marked ? Theme.primary
            : _boxHover.hovered ? Theme.borderStrong
            : Theme.border
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

        // Only the box itself counts as hovered, not the label.
        HoverHandler {
            id: _boxHover
            objectName: "_boxHover"
        }

        Icon {
            objectName: "_check"
            anchors.centerIn: parent
            visible: root.checked && !_box.partiallyChecked
            name: Icons.check
            color: Theme.textOnPrimary
            size: 13
        }

        Rectangle {
            objectName: "_dash"
            anchors.centerIn: parent
            visible: _box.partiallyChecked
            width: 10
            height: 2
            radius: 1
            color: Theme.textOnPrimary
        }

    }

    // The keyboard's ring, made the first time the keys bring the focus
    // here (see focusrings.js).
    property Item _focusRing: null
    readonly property bool _keyFocused: activeFocus && InputModality.keyboard
    on_KeyFocusedChanged: {
        if (_keyFocused && !_focusRing)
            _focusRing = FocusRings.make(indicator, { target: root, shapeRadius: Qt.binding(() => root.indicator.radius), opacity: 0.5 })
    }

    contentItem: CheckLabel {
        id: _content
        objectName: "_content"
        control: root
        errorText: root.errorText
    }
}
