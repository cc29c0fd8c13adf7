pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as QQC
import Kavrin
import Vorla
import "checkrules.js" as CheckRules

// Data-quality rules on the active tab's result and their verdicts over the
// rows in view. The host keeps every tab's rules: each edit goes out as one
// new list through rulesEdited and shows once the host hands it back.
Item {
    id: root

    property var model: null
    property bool hasRun: false
    property var rules: []

    signal rulesEdited(var newRules)

    readonly property var _checkOptions: CheckRules.options
    readonly property var _cols: model ? model.columnNames : []
    // Every countChanged while shown evaluates again.
    ResultFollower {
        id: _follow
        model: root.model
        shown: root.visible
    }
    // On the thread pool for many rows; a newer count or rule list
    // supersedes it.
    PaneAnalysis {
        id: _analysis
        model: root.model
        kind: "checks"
        args: [root.rules]
        seen: _follow.seen
        enabled: !!root.model && root.hasRun && !!root.rules && root.rules.length > 0
    }
    readonly property var _results: _analysis.result || []
    readonly property int _passCount: {
        let n = 0
        for (let i = 0; i < _results.length; ++i)
            if (_results[i].passed === true)
                ++n
        return n
    }
    readonly property int _failCount: _results.length - _passCount

    function _checkIndex(v) { return CheckRules.checkIndex(v) }
    function _argNeeded(check) { return CheckRules.argNeeded(check) }
    function _argPlaceholder(check) { return CheckRules.argPlaceholder(check) }
    function _clone() { return CheckRules.clone(rules) }
    function _addRule() {
        rulesEdited(CheckRules.added(rules, _cols.length > 0 ? String(_cols[0]) : ""))
    }
    function _removeRule(i) {
        rulesEdited(CheckRules.removed(rules, i))
    }
    function _setField(i, field, val) {
        const next = CheckRules.withField(rules, i, field, val)
        if (next)
            rulesEdited(next)
    }

    WorkProgress {
        objectName: "analysisProgress"
        anchors.centerIn: parent
        z: 3
        task: _analysis.task
        verb: "Checking"
        onCancelRequested: task.cancel()
    }

    EmptyState {
        objectName: "checksBeforeRun"
        visible: !root.hasRun
        anchors.centerIn: parent
        icon: Icons.checkCircle
        iconSize: 40
        title: "Run a query to add checks"
        description: "Data-quality checks evaluate against the current result set."
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.hasRun

        PaneToolbar {
            objectName: "checksToolbar"

            Button {
                objectName: "addCheck"
                text: "Add check"
                iconName: Icons.plus
                size: Button.Size.Sm
                variant: Button.Variant.Outlined
                enabled: root._cols.length > 0
                onClicked: root._addRule()
            }
            Item { Layout.fillWidth: true }
            Badge {
                objectName: "checksPassed"
                visible: root._results.length > 0 && root._passCount > 0
                text: root._passCount + " passed"
                colorScheme: Badge.Color.Success
            }
            Badge {
                objectName: "checksFailed"
                visible: root._failCount > 0
                text: root._failCount + " failed"
                colorScheme: Badge.Color.Error
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: _list
                objectName: "checksList"
                anchors.fill: parent
                visible: root.rules && root.rules.length > 0
                clip: true
                spacing: 0
                boundsBehavior: Flickable.StopAtBounds
                model: root.rules
                QQC.ScrollBar.vertical: QQC.ScrollBar {}
                delegate: ExpectationRow {
                    required property var modelData
                    required property int index
                    objectName: "checkRow"
                    width: ListView.view.width
                    rule: modelData
                    position: index
                    columns: root._cols
                    result: index < root._results.length ? root._results[index] : null
                    onFieldEdited: (i, field, value) => root._setField(i, field, value)
                    onRemoveRequested: (i) => root._removeRule(i)
                }
            }

            EmptyState {
                objectName: "checksNone"
                visible: !root.rules || root.rules.length === 0
                anchors.centerIn: parent
                icon: Icons.checkCircle
                iconSize: 40
                title: "No data-quality checks yet"
                description: "Add a check to assert things about the result — e.g. a column has no nulls, values are unique, or numbers fall in a range."
            }
        }
    }
}
