pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
// The library has a ProfileCard of its own (a person's card): this pane's
// column cards are named through this folder.
import "." as Pane
import "profiledata.js" as ProfileData

// One card per column of the active tab's result, over the rows in view. The
// figures come from the model's profile; the pane formats and lays them out.
Rectangle {
    id: root

    color: Theme.surface

    property var model: null
    property bool hasRun: false

    // Every countChanged while shown profiles anew, also one that keeps the
    // number of rows; a sort alone emits none.
    ResultFollower {
        id: _follow
        model: root.model
        shown: root.visible
    }
    // On the thread pool for many rows; a newer count supersedes it.
    PaneAnalysis {
        id: _analysis
        model: root.model
        kind: "profile"
        seen: _follow.seen
        enabled: {
            _follow.seen
            return !!root.model && root.model.rowCount() > 0
        }
    }
    readonly property var _profile: _analysis.result || []
    readonly property bool _ready: _profile.length > 0
    // The profile the cards show: the last one that landed, kept (hidden)
    // while the next is worked out, so that each answer fills the cards in
    // place instead of making them all anew.
    property var _shown: []
    readonly property bool _asked: _analysis.enabled
    on_AskedChanged: if (!_asked) _show([])
    Connections {
        target: _analysis
        function onResultChanged() {
            if (root._ready || !_analysis.enabled)
                root._show(root._profile)
        }
    }
    // A wide result's cards are made a few at a time: a screenful at once,
    // the rest on the next turns of the event loop, so that twenty cards with
    // their histograms never hold the window for one long frame. Cards once
    // made are kept and filled in place by the next profile.
    readonly property int _firstCards: 4
    readonly property int _cardsPerTurn: 8
    property int _made: 0
    function _show(profile) {
        if (profile.length === 0)
            _made = 0
        else
            _made = Math.max(_made, Math.min(profile.length, _firstCards))
        _shown = profile
    }
    Timer {
        interval: 1
        repeat: true
        running: root.visible && root._made < root._shown.length
        onTriggered: root._made = Math.min(root._shown.length, root._made + root._cardsPerTurn)
    }

    function _fmt(x) {
        return ProfileData.fmt(x, Qt.locale())
    }
    function _pct(part, whole) {
        return ProfileData.pct(part, whole)
    }

    WorkProgress {
        objectName: "analysisProgress"
        anchors.centerIn: parent
        z: 3
        task: _analysis.task
        verb: "Profiling"
        onCancelRequested: task.cancel()
    }

    EmptyState {
        objectName: "profileEmpty"
        visible: !root._ready && !_analysis.working
        anchors.centerIn: parent
        icon: Icons.chartBar
        title: root.hasRun ? "Nothing to profile" : "Run a query to profile it"
        description: root.hasRun ? "This result has no rows. The profile summarises the rows currently in view."
                                 : "A per-column summary — types, nulls, distinct counts and distributions — appears here."
    }

    ScrollArea {
        objectName: "profileScroll"
        visible: root._ready
        anchors.fill: parent

        Column {
            width: parent.width
            spacing: Theme.sp3
            Item { width: 1; height: Theme.sp1 }
            Repeater {
                model: Math.min(root._made, root._shown.length)
                delegate: Pane.ProfileCard {
                    required property int index
                    objectName: "profileCard"
                    x: Theme.sp3
                    width: parent.width - 2 * Theme.sp3
                    height: implicitHeight
                    entry: root._shown[index] || ({})
                    colIndex: index
                    resultModel: root.model
                    seen: _follow.seen
                }
            }
            Item { width: 1; height: Theme.sp1 }
        }
    }
}
