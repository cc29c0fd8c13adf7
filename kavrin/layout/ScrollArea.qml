pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "scrollkeys.js" as ScrollKeys

// A scroll container for whatever is declared inside it: vertical by
// default, horizontal or both on request, with thin themed bars that show
// only while the content overflows and light up only while in use. Along an
// axis that does not scroll, the content item is exactly the view's size.
Item {
    id: root

    default property alias content: _inner.data
    property bool vertical: true
    property bool horizontal: false
    // Drives the view's clipping; the outer item itself never clips.
    property bool clip: true

    // A Tab stop while there is something to scroll: the keys scroll it.
    activeFocusOnTab: ScrollKeys.overflows(_flick)
    Keys.onPressed: event => ScrollKeys.scroll(_flick, event, 40)
    Accessible.role: Accessible.Pane
    Accessible.name: "Scrollable area"
    Accessible.focusable: activeFocusOnTab

    // The ring is made the first time the keys bring the focus here: most
    // scroll areas never see it, and the first frame holds several.
    property Item _focusRing: null
    readonly property bool _keyFocused: activeFocus && InputModality.keyboard
    on_KeyFocusedChanged: {
        if (_keyFocused && !_focusRing)
            _focusRing = Qt.createComponent(Qt.resolvedUrl("FocusRing.qml")).createObject(root, {
                objectName: "_focusRing",
                gap: -2,
                shapeRadius: 2
            })
    }

    Flickable {
        id: _flick
        objectName: "_flick"
        anchors.fill: parent
        clip: root.clip
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: root.horizontal ? _inner.implicitWidth : width
        contentHeight: root.vertical ? _inner.implicitHeight : height

        Item {
            id: _inner
            objectName: "_inner"
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            width: root.horizontal ? implicitWidth : _flick.width
            height: root.vertical ? implicitHeight : _flick.height
        }

        QQC.ScrollBar.vertical: QQC.ScrollBar {
            id: _vBar
            objectName: "_vBar"
            visible: root.vertical && _flick.contentHeight > _flick.height
            policy: QQC.ScrollBar.AsNeeded
            hoverEnabled: true
            contentItem: Rectangle {
                objectName: "_vHandle"
                implicitWidth: 6
                implicitHeight: 40
                radius: width / 2
                color: _vBar.pressed ? Theme.borderStrong : _vBar.hovered ? Theme.textDisabled : Theme.border
                opacity: _vBar.active ? 1 : 0
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                Behavior on opacity { NumberAnimation { duration: Theme.durationNormal } }
            }
            background: Rectangle {
                implicitWidth: 6
                color: "transparent"
            }
        }

        QQC.ScrollBar.horizontal: QQC.ScrollBar {
            id: _hBar
            objectName: "_hBar"
            visible: root.horizontal && _flick.contentWidth > _flick.width
            policy: QQC.ScrollBar.AsNeeded
            hoverEnabled: true
            contentItem: Rectangle {
                objectName: "_hHandle"
                implicitWidth: 40
                implicitHeight: 6
                radius: height / 2
                color: _hBar.pressed ? Theme.borderStrong : _hBar.hovered ? Theme.textDisabled : Theme.border
                opacity: _hBar.active ? 1 : 0
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                Behavior on opacity { NumberAnimation { duration: Theme.durationNormal } }
            }
            background: Rectangle {
                implicitHeight: 6
                color: "transparent"
            }
        }
    }
}
