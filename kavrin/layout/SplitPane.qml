pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Two panes side by side or stacked, with a 1 px seam between them that can be
// dragged. The grab zone is wider than the seam and overlaps both panes, so the
// split looks seamless and is still easy to catch. Every change of the split
// (a drag step, a new ratio, a pane shown or hidden) slides to its new place.
Item {
    id: root

    enum Orientation { Horizontal, Vertical }

    property int orientation: SplitPane.Orientation.Horizontal
    property real ratio: 0.5
    property real minRatio: 0.1
    property real maxRatio: 0.9
    property Item firstItem: null
    property Item secondItem: null
    property bool firstVisible: true
    property bool secondVisible: true

    readonly property bool _horiz: orientation === SplitPane.Orientation.Horizontal
    // A hidden pane gives its whole extent to the other; the first pane is
    // tested first, so with both hidden the value is 0.
    readonly property real _effectiveRatio: !firstVisible ? 0.0 : (!secondVisible ? 1.0 : ratio)
    // Every position and size below is computed from this one animated value.
    property real _animatedRatio: _effectiveRatio
    Behavior on _animatedRatio {
        NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
    }
    // Half the seam, taken from each pane only while there is a seam to make room for.
    readonly property real _ht: firstVisible && secondVisible ? _divider.halfThick : 0

    function _place(item, slot) {
        if (item)
            item.parent = slot;
    }

    onFirstItemChanged: _place(firstItem, _firstSlot)
    onSecondItemChanged: _place(secondItem, _secondSlot)
    Component.onCompleted: {
        _place(firstItem, _firstSlot);
        _place(secondItem, _secondSlot);
    }

    Item {
        id: _firstSlot
        objectName: "_firstSlot"
        visible: root.firstVisible
        clip: true
        x: 0
        y: 0
        width: root._horiz ? root._animatedRatio * root.width - root._ht : root.width
        height: root._horiz ? root.height : root._animatedRatio * root.height - root._ht
        onChildrenChanged: if (children.length > 0) children[0].anchors.fill = _firstSlot
    }

    Item {
        id: _divider
        objectName: "_divider"

        readonly property real lineThick: 1
        readonly property real halfThick: lineThick / 2
        readonly property real grabThick: 9
        readonly property bool _active: _divHov.hovered || _drag.pressed
        readonly property int _cursor: root._horiz ? Qt.SizeHorCursor : Qt.SizeVerCursor

        z: 10
        visible: root._animatedRatio > 0 && root._animatedRatio < 1
        x: root._horiz ? root._animatedRatio * root.width - grabThick / 2 : 0
        y: root._horiz ? 0 : root._animatedRatio * root.height - grabThick / 2
        width: root._horiz ? grabThick : root.width
        height: root._horiz ? root.height : grabThick

        Rectangle {
            id: _line
        objectName: "_line"
            anchors.centerIn: parent
            width: root._horiz ? _divider.lineThick : _divider.width
            height: root._horiz ? _divider.height : _divider.lineThick
            color: _divider._active ? Theme.primary : Theme.border
            Behavior on color {
                ColorAnimation { duration: Theme.durationFast }
            }
        }

        HoverHandler {
            id: _divHov
        objectName: "_divHov"
            cursorShape: _divider._cursor
        }

        // A Tab stop between the two panes, as a platform splitter: the
        // arrows move it by a twentieth, Home and End to its limits.
        activeFocusOnTab: true
        Accessible.role: Accessible.Splitter
        Accessible.name: "Pane divider"
        Accessible.description: Math.round(root.ratio * 100) + "%"
        Accessible.focusable: true
        Keys.onPressed: event => {
            let r = root.ratio
            switch (event.key) {
            case Qt.Key_Left:
            case Qt.Key_Up: r -= 0.05; break
            case Qt.Key_Right:
            case Qt.Key_Down: r += 0.05; break
            case Qt.Key_Home: r = root.minRatio; break
            case Qt.Key_End: r = root.maxRatio; break
            default: return
            }
            event.accepted = true
            root.ratio = Math.max(root.minRatio, Math.min(root.maxRatio, r))
        }

        FocusRing {
            objectName: "_focusRing"
            gap: 0
        }

        MouseArea {
            id: _drag
        objectName: "_drag"
            anchors.fill: parent
            cursorShape: _divider._cursor
            // The ratio follows the pointer's own position, not the offset at
            // which the zone was grabbed.
            onPositionChanged: (mouse) => {
                const extent = root._horiz ? root.width : root.height;
                if (!pressed || extent <= 0)
                    return;
                const candidate = (root._horiz ? _divider.x + mouse.x : _divider.y + mouse.y) / extent;
                root.ratio = Math.max(root.minRatio, Math.min(root.maxRatio, candidate));
            }
        }
    }

    Item {
        id: _secondSlot
        objectName: "_secondSlot"
        visible: root.secondVisible
        clip: true
        x: root._horiz ? root._animatedRatio * root.width + root._ht : 0
        y: root._horiz ? 0 : root._animatedRatio * root.height + root._ht
        width: root._horiz ? root.width - root._animatedRatio * root.width - root._ht : root.width
        height: root._horiz ? root.height : root.height - root._animatedRatio * root.height - root._ht
        onChildrenChanged: if (children.length > 0) children[0].anchors.fill = _secondSlot
    }
}
