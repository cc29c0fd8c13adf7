pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin
import Kavrin.Private
import "focusrings.js" as FocusRings

// The library's radio button: an 18 px ring with an 8 px dot when checked, a
// label to its right and an error line under the label. Checking and
// exclusivity are the base control's.
T.RadioButton {
    id: root
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.description: errorText
    Accessible.checkable: true
    Accessible.checked: checked

    property string errorText: ""
    readonly property bool hasError: errorText !== ""

    focusPolicy: Qt.TabFocus
    spacing: Theme.sp2
    topPadding: 0
    bottomPadding: 0
    leftPadding: 0
    rightPadding: 0
    implicitWidth: _content.implicitWidth
    // The box stands even without a label.
    implicitHeight: Math.max(indicator ? indicator.implicitHeight : 0, _content.implicitHeight)

    indicator: Item {
        id: _indicator
        objectName: "_indicator"
        x: 0
        y: 0
        implicitWidth: 18
        implicitHeight: 18

        Rectangle {
            id: _ring
            objectName: "_ring"
            anchors.fill: parent
            radius: width / 2
            color: root.enabled ? Theme.surface : Theme.panel
            border.width: root.activeFocus ? 2 : 1
            border.color: root.hasError ? Theme.error
                : !root.enabled ? Theme.border
                : root.checked ? Theme.primary
                : _hover.hovered ? Theme.borderStrong
                : Theme.border
            Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

            // Only the ring counts as hovered.
            HoverHandler {
                id: _hover
                objectName: "_hover"
            }

            Rectangle {
                objectName: "_dot"
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: width / 2
                color: !root.checked ? "transparent" : root.enabled ? Theme.primary : Theme.textDisabled
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            }
        }
    }

    // The keyboard's ring, made the first time the keys bring the focus
    // here (see focusrings.js).
    property Item _focusRing: null
    readonly property bool _keyFocused: activeFocus && InputModality.keyboard
    on_KeyFocusedChanged: {
        if (_keyFocused && !_focusRing)
            _focusRing = FocusRings.make(indicator, { target: root, shapeRadius: Qt.binding(() => root.indicator.width / 2), opacity: 0.5 })
    }

    contentItem: CheckLabel {
        id: _content
        objectName: "_content"
        control: root
        errorText: root.errorText
    }
}
