pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A header bar above a scrolling view that shrinks from its expanded to its
// compressed height over the view's first `scrollThreshold` pixels, with a
// hairline that fades in as it shrinks. It neither places itself nor moves
// the view: only its height and the line follow the scroll position.
Item {
    id: root

    property Item scrollTarget: null
    property real expandedHeight: 80
    property real compressedHeight: 44
    property real scrollThreshold: 60
    property color bgColor: Theme.surface
    default property alias content: _headerContent.data

    // A target without a scroll position leaves the last one standing.
    property real _scrollY: 0
    readonly property real _progress: {
        if (!scrollTarget)
            return 0
        // Without a distance to shrink over, any scroll compresses at once.
        if (!(scrollThreshold > 0))
            return _scrollY > 0 ? 1 : 0
        return Math.max(0, Math.min(1, _scrollY / scrollThreshold))
    }
    readonly property real _targetH: expandedHeight + _progress * (compressedHeight - expandedHeight)
    property real _currentH: _targetH
    property bool _ready: false

    function _readScroll() {
        if (!scrollTarget)
            _scrollY = 0
        else if (typeof scrollTarget.contentY === "number")
            _scrollY = scrollTarget.contentY
    }

    implicitWidth: parent ? parent.width : 400
    implicitHeight: _currentH

    onScrollTargetChanged: _readScroll()
    Component.onCompleted: {
        _readScroll()
        _ready = true
    }

    // From the height shown towards the new target, a full 80 ms each time;
    // the first height is taken as it is.
    Behavior on _currentH {
        enabled: root._ready
        NumberAnimation {
            objectName: "_heightAnimation"
            duration: Theme.durationFast
            easing.type: Easing.Linear
        }
    }

    Connections {
        target: root.scrollTarget
        ignoreUnknownSignals: true
        function onContentYChanged() { root._readScroll() }
    }

    Rectangle {
        id: _background
        objectName: "_background"
        anchors.fill: parent
        color: root.bgColor
        opacity: 0.95

        Rectangle {
            objectName: "_line"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, root._progress)
        }
    }

    Item {
        id: _headerContent
        objectName: "_headerContent"
        anchors.fill: parent
        clip: true
    }
}
