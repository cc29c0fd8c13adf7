import QtQuick
import Vorla

// One analysis of a pane over the rows in view: worked out at once while the
// view is small enough to stay inside a frame, else on the thread pool
// against the rows as they were at the request, the old result cleared at
// once. Each new request supersedes the one still running, so a filter
// keystroke cancels the analysis of the one before.
QtObject {
    id: root

    property var model: null
    // ResultTask.analyse's name and arguments: ResultModel.analyse's, or a
    // chart's series or a histogram (ChartSeries).
    property string kind: ""
    property var args: []
    // A pane's ResultFollower.seen: each move asks again.
    property int seen: 0
    // False: nothing is asked and the result is null.
    property bool enabled: true
    // Rows in view up to which the analysis runs at once.
    property int inlineRows: 20000

    // The latest result, or null while it is worked out (or was cancelled).
    property var result: null
    readonly property bool working: task.running
    readonly property ResultTask task: ResultTask {
        onFinished: (value) => root.result = value
    }

    function cancel() { task.cancel() }

    function _request() {
        const m = model
        if (!enabled || !m || kind === "") {
            task.cancel()
            result = null
            return
        }
        if (m.count <= inlineRows) {
            task.cancel()
            result = task.analyseNow(m, kind, args)
            return
        }
        result = null
        task.analyse(m, kind, args)
    }

    readonly property var _asked: [model, kind, args, seen, enabled]
    on_AskedChanged: _request()
    Component.onCompleted: _request()
}
