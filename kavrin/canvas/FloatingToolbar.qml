pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A small bar of icon buttons that floats centred above `target`, with a
// caret facing it. The host drives `open`; each button shows its action's
// label in a tooltip and calls its `onTriggered`. The bar never closes itself.
Item {
    id: root

    property bool open: false
    property Item target: null
    property var actions: []
    property real slideY: open ? 0 : 6

    readonly property int _count: actions && actions.length > 0 ? actions.length : 0

    // The target's point above its centre, mapped into the parent. Followed
    // on every change of the target's geometry and, while open, once a frame,
    // so a target that scrolls or that an ancestor moves keeps its bar.
    function _place() {
        if (!target || !parent) {
            x = 0
            y = 0
            return
        }
        const p = target.mapToItem(parent, (target.width - _bar.implicitWidth) / 2, -_bar.implicitHeight - 8)
        x = p.x
        y = p.y
    }

    visible: open
    opacity: open ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
    Behavior on slideY { NumberAnimation { duration: Theme.durationFast; easing.type: Easing.OutQuad } }
    z: 200
    implicitWidth: _bar.implicitWidth
    implicitHeight: _bar.implicitHeight
    width: implicitWidth
    height: implicitHeight
    transform: Translate { y: root.slideY }

    onTargetChanged: _place()
    onParentChanged: _place()
    Component.onCompleted: _place()

    Connections {
        target: root.target
        function onXChanged() { root._place() }
        function onYChanged() { root._place() }
        function onWidthChanged() { root._place() }
        function onHeightChanged() { root._place() }
    }

    FrameAnimation {
        objectName: "_follow"
        running: root.open
        onTriggered: root._place()
    }

    Rectangle {
        id: _bar
        objectName: "_bar"
        implicitWidth: _btnRow.implicitWidth + 2 * Theme.sp2
        implicitHeight: _btnRow.implicitHeight + 2 * Theme.sp2
        width: implicitWidth
        height: implicitHeight
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        onImplicitWidthChanged: root._place()
        onImplicitHeightChanged: root._place()

        Row {
            id: _btnRow
            objectName: "_btnRow"
            anchors.fill: parent
            anchors.margins: Theme.sp2
            spacing: 2

            Repeater {
                model: root._count
                Item {
                    id: _rq1
                    required property int index
                    readonly property var action: {
                        const a = root.actions && _rq1.index < root._count ? root.actions[_rq1.index] : null
                        return a && typeof a === "object" ? a : ({})
                    }
                    readonly property string label: action.label ? String(action.label) : ""
                    // Groups of four, a line before the fifth, ninth, ...
                    readonly property bool opensGroup: index > 0 && index % 4 === 0
                    objectName: "_slot" + index
                    width: 34
                    height: 30

                    Rectangle {
                        objectName: "_separator"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: 20
                        color: Theme.border
                        visible: _rq1.opensGroup
                    }

                    Rectangle {
                        id: _btn
                        objectName: "_btn"
                        anchors.fill: parent
                        anchors.leftMargin: _rq1.opensGroup ? 4 : 0
                        radius: Theme.radiusSm

                        function trigger() {
                            const f = _rq1.action.onTriggered
                            if (typeof f === "function")
                                f()
                        }

                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: _rq1.label !== "" ? _rq1.label : (_rq1.action.icon ? String(_rq1.action.icon) : "")
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                _btn.trigger()
                        }
                        FocusRing {
                            objectName: "_focusRing"
                            gap: 1
                            shapeRadius: Theme.radiusSm
                        }
                        color: _btnH.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        HoverHandler { id: _btnH }

                        Text {
                            objectName: "_face"
                            anchors.centerIn: parent
                            text: _rq1.action.icon ? String(_rq1.action.icon) : ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textBase
                            color: _btnH.hovered ? Theme.textPrimary : Theme.textSecondary
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        }
                        MouseArea {
                            objectName: "_btnArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: _btn.trigger()
                        }
                        Rectangle {
                            objectName: "_tip"
                            anchors.bottom: parent.top
                            anchors.bottomMargin: 4
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: _tipText.implicitWidth + Theme.sp3
                            height: 20
                            radius: 4
                            color: Theme.overlay
                            // Shown for the keyboard's focus as for the pointer.
                            visible: (_btnH.hovered || _btn.activeFocus && InputModality.keyboard) && _rq1.label !== ""
                            Text {
                                id: _tipText
                                objectName: "_tipText"
                                anchors.centerIn: parent
                                text: _rq1.label
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textOnPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "_caret"
        width: 10
        height: 6
        color: Theme.surface
        x: (_bar.width - width) / 2
        y: _bar.height
    }
}
