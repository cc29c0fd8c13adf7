pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// One row of mutually exclusive segments in a framed panel, with a pill that
// slides under the current one. A click sets currentIndex and then reports
// it through selectionChanged.
Item {
    id: root
    // One Tab stop, as a platform segmented control: Left and Right choose the
    // neighbouring segment, Home and End the first and the last.
    activeFocusOnTab: !disabled
    Accessible.role: Accessible.PageTabList
    Accessible.name: _target ? _target._label : ""
    Accessible.focusable: !disabled
    Keys.onPressed: event => {
        const n = _repeater.count
        let next = -1
        switch (event.key) {
        case Qt.Key_Left: next = currentIndex - 1; break
        case Qt.Key_Right: next = currentIndex + 1; break
        case Qt.Key_Home: next = 0; break
        case Qt.Key_End: next = n - 1; break
        default: return
        }
        event.accepted = true
        if (disabled || next < 0 || next >= n || next === currentIndex)
            return
        currentIndex = next
        selectionChanged(next)
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusMd
    }

    property var model: []
    property int currentIndex: 0
    property bool disabled: false

    signal selectionChanged(int index)

    implicitWidth: _row.implicitWidth + 2 * Theme.sp1
    implicitHeight: 36

    // Bumped whenever the repeater makes or drops a segment, so that the
    // pill looks its target up again.
    property int _segmentsVersion: 0
    // The pill moves without animation until the segments have first been
    // placed.
    property bool _placed: false
    // The pill's slide, for tests that read what a change starts.
    readonly property NumberAnimation _pillSlideAnimation: _pillSlide
    readonly property Item _target: {
        _segmentsVersion
        return _repeater.count > 0 ? _repeater.itemAt(currentIndex) : null
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.panel
        border.width: 1
        border.color: Theme.border

        Rectangle {
            id: _pill
            objectName: "_pill"
            x: root._target ? _row.x + root._target.x : Theme.sp1
            width: root._target ? root._target.width : 0
            y: Theme.sp1
            height: _frame.height - 2 * Theme.sp1
            radius: Theme.radiusSm
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            Behavior on x {
                enabled: root._placed
                NumberAnimation { id: _pillSlide; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
            }
            Behavior on width {
                enabled: root._placed
                NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic }
            }
        }

        Row {
            id: _row
            objectName: "_row"
            anchors.fill: parent
            anchors.margins: Theme.sp1
            onPositioningComplete: root._placed = true

            Repeater {
                id: _repeater
                objectName: "_repeater"
                model: root.model
                onItemAdded: root._segmentsVersion += 1
                onItemRemoved: root._segmentsVersion += 1

                delegate: Item {
                    id: _segment
                    objectName: "_segment"
                    required property var modelData
                    required property int index

                    readonly property bool _isString: typeof modelData === "string"
                    readonly property bool _isMap: modelData !== null && typeof modelData === "object"
                    readonly property string _label: _isString ? modelData
                        : _isMap && modelData.label !== undefined && modelData.label !== null ? String(modelData.label) : ""
                    readonly property string _icon: _isMap && modelData.icon !== undefined && modelData.icon !== null ? String(modelData.icon) : ""
                    readonly property bool _selected: index === root.currentIndex

                    width: Math.max(64, _innerRow.implicitWidth + 2 * Theme.sp4)
                    height: _row.height

                    Row {
                        id: _innerRow
                        objectName: "_innerRow"
                        anchors.centerIn: parent
                        spacing: Theme.sp1

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _segment._icon !== ""
                            name: _segment._icon
                            size: 14
                            color: _segment._selected ? Theme.textPrimary : Theme.textSecondary
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        }

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _segment._label !== ""
                            text: _segment._label
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _segment._selected ? Theme.textPrimary : Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: _segment._selected ? Theme.weightMedium : Theme.weightRegular
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        enabled: !root.disabled
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            root.currentIndex = _segment.index
                            root.selectionChanged(_segment.index)
                        }
                    }
                }
            }
        }
    }
}
