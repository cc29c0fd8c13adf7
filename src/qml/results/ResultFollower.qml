import QtQuick

// What a result pane reads to follow its result: `seen` moves on each new
// row count or column list while the pane is shown, and once for all of them
// when it is shown again. A pane out of sight so computes nothing as the grid
// is filtered or a run streams in, and catches up when the user turns to it.
QtObject {
    id: root

    property var model: null
    property bool shown: false
    property int seen: 0

    property bool _stale: false

    function _touch() {
        if (shown)
            ++seen
        else
            _stale = true
    }

    onShownChanged: if (shown && _stale) {
        _stale = false
        ++seen
    }

    readonly property Connections _changes: Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onCountChanged() { root._touch() }
        function onColumnNamesChanged() { root._touch() }
    }
}
