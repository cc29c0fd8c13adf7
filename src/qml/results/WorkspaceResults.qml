pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The workspace's results area: the header with the pane bar, the summary
// and the export menu over the stack of the eight result panes of the active
// tab (results, output, chart, profile, explain, pivot, checks, diff). The
// panes after the first are made the first time they are shown, then kept.
Item {
    id: root
    objectName: "resultsArea"

    // Where the area's confirmations show.
    required property Toaster toaster
    required property ResultExports exports
    // The grid's in-place edits and its jumps to a tab of their own.
    required property CellEdits cellEdits
    // The active tab and what it keeps.
    required property WorkspaceTabs tabs
    // The run in flight, the row limit, the foreign keys and Explain.
    required property RunPipeline pipeline
    // The active tab's connection is one the workspace may use.
    property bool usable: false
    // The limit cut the active tab's last result.
    property bool truncated: false
    property string driver: ""

    // The active tab's last run, undefined before its first.
    readonly property var _state: tabs.outcomes.current
    readonly property bool _hasRun: _state !== undefined
    // The grid of the Results pane.
    readonly property alias table: _resultsTable

    // The pane on screen, the tabs the pane bar shows and the console's
    // unseen errors of the active connection.
    readonly property var panes: [
        { key: "results", label: "Results", pane: 0, fixed: true },
        { key: "output", label: "Output", pane: 1, fixed: true },
        { key: "chart", label: "Chart", pane: 2, fixed: false },
        { key: "profile", label: "Profile", pane: 3, fixed: false },
        { key: "explain", label: "Explain", pane: 4, fixed: false },
        { key: "pivot", label: "Pivot", pane: 5, fixed: false },
        { key: "checks", label: "Checks", pane: 6, fixed: false },
        { key: "diff", label: "Diff", pane: 7, fixed: false }
    ]
    property int pane: 0
    readonly property var visiblePanes: {
        const hidden = AppSettings.hiddenResultTabs || []
        return panes.filter(p => p.fixed || p.pane === root.pane || hidden.indexOf(p.key) < 0)
    }
    property int outputUnseenErrors: 0
    onPaneChanged: if (pane === 1) outputUnseenErrors = 0
    readonly property var tabLabels: visiblePanes.map(p => {
        if (p.pane !== 1 || outputUnseenErrors <= 0)
            return p.label
        return p.label + " · " + (outputUnseenErrors > 9 ? "9+" : String(outputUnseenErrors))
    })
    readonly property int tabIndex: {
        for (let i = 0; i < visiblePanes.length; ++i)
            if (visiblePanes[i].pane === root.pane)
                return i
        return 0
    }
    function pickPane(visibleIndex) {
        const entry = visiblePanes[visibleIndex]
        if (entry)
            pane = entry.pane
    }

    Connections {
        target: LogManager
        function onEntryAdded(entry) {
            if (root.pane !== 1 && entry.level === "error" && entry.connection === root.tabs.activeConnection
                    && root.tabs.activeConnection !== "")
                root.outputUnseenErrors += 1
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ResultsHeader {
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            tabs: root.tabs
            truncated: root.truncated
            tabLabels: root.tabLabels
            tabIndex: root.tabIndex
            runState: root._state
            onPaneClicked: (index) => root.pickPane(index)
            onExportPicked: (index) => root.exports.menuAction(index)
            exportRunning: root.exports.exportRunning
            progressTask: root.exports.progressTask
            resultModel: _resultsTable.model
            onExportCancelRequested: root.exports.cancelExport()
        }

        StackLayout {
            id: _resultStack
            objectName: "resultStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.pane

            ResultsTable {
                id: _resultsTable
                objectName: "resultsTable"
                model: QueryExecutor.tabResultModel(root.tabs.currentTabId)
                errorMessage: (root._state ? String(root._state.error || "") : "")
                hasRun: root._hasRun
                cancelled: !!root._state && root._state.cancelled === true
                running: QueryExecutor.running && !QueryRun.edit && QueryRun.tabId === root.tabs.currentTabId
                runStartedAt: QueryRun.startedAt
                // The limit the shown result ran under, not the box's now.
                rowLimit: root._state && root._state.rowLimit !== undefined ? Number(root._state.rowLimit)
                                                                            : root.pipeline.limit
                editable: root.cellEdits.editable
                tableName: root.tabs.outcomes.currentTable
                pkColumns: root.cellEdits.pkCols
                editableColumns: root.cellEdits.editableColumns
                foreignKeys: root.pipeline.fkList
                driver: root.driver
                onCellCopied: root.toaster.show("Copied to clipboard.", Toaster.Type.Info, 1500)
                onExportRequested: root.exports.csvDialog.open()
                onEditCommitted: (row, col, colName, newValue, oldValue) =>
                                 root.cellEdits.applyInlineEdit(row, col, colName, newValue)
                onNavigateRequested: (sql, table) => root.cellEdits.runInNewTab(sql, table)
            }
            // Output and Explain are made the first time
            // their pane is shown, then kept.
            Item {
                id: _outputSlot
                onVisibleChanged: if (visible) _outputConsole.get()
                OnFirstUse {
                    id: _outputConsole
                    parentItem: _outputSlot
                    component: OutputConsole {
                        objectName: "outputConsole"
                        anchors.fill: parent
                        connectionName: root.usable ? root.tabs.activeConnection : ""
                    }
                }
            }
            // Chart and Profile.
            Item {
                id: _chartSlot
                objectName: "chartSlot"
                // A `var` property takes Qt.binding() only by assignment.
                onVisibleChanged: if (visible && !_chartView.object)
                    _chartView.get().model = Qt.binding(() => QueryExecutor.tabResultModel(root.tabs.currentTabId))
                OnFirstUse {
                    id: _chartView
                    parentItem: _chartSlot
                    source: Qt.resolvedUrl("ChartView.qml")
                    properties: ({
                        objectName: "chartView",
                        "anchors.fill": _chartSlot,
                        hasRun: Qt.binding(() => root._hasRun)
                    })
                }
            }
            Item {
                id: _profileSlot
                objectName: "profileSlot"
                // A `var` property takes Qt.binding() only by assignment.
                onVisibleChanged: if (visible && !_profilePanel.object)
                    _profilePanel.get().model = Qt.binding(() => QueryExecutor.tabResultModel(root.tabs.currentTabId))
                OnFirstUse {
                    id: _profilePanel
                    parentItem: _profileSlot
                    source: Qt.resolvedUrl("ProfilePanel.qml")
                    properties: ({
                        objectName: "profilePanel",
                        "anchors.fill": _profileSlot,
                        hasRun: Qt.binding(() => root._hasRun)
                    })
                }
            }
            Item {
                id: _explainSlot
                onVisibleChanged: if (visible) _explainView.get()
                OnFirstUse {
                    id: _explainView
                    parentItem: _explainSlot
                    component: ExplainView {
                        objectName: "explainView"
                        anchors.fill: parent
                        plan: root.tabs.current.explain || null
                        loading: DatabaseInspector.explaining
                        sql: root.tabs.current.explainSql || ""
                        onRunRequested: (analyze) => root.pipeline.explain(analyze)
                    }
                }
            }
            // Pivot, Checks and Diff.
            Item {
                id: _pivotSlot
                objectName: "pivotSlot"
                onVisibleChanged: if (visible && !_pivotView.object)
                    _pivotView.get().model = Qt.binding(() => QueryExecutor.tabResultModel(root.tabs.currentTabId))
                OnFirstUse {
                    id: _pivotView
                    parentItem: _pivotSlot
                    source: Qt.resolvedUrl("PivotView.qml")
                    properties: ({
                        objectName: "pivotView",
                        "anchors.fill": _pivotSlot,
                        hasRun: Qt.binding(() => root._hasRun)
                    })
                }
            }
            Item {
                id: _checksSlot
                objectName: "checksSlot"
                onVisibleChanged: if (visible && !_expectationsView.object) {
                    const v = _expectationsView.get()
                    v.model = Qt.binding(() => QueryExecutor.tabResultModel(root.tabs.currentTabId))
                    v.rules = Qt.binding(() => root.tabs.current.expectations || [])
                }
                OnFirstUse {
                    id: _expectationsView
                    parentItem: _checksSlot
                    source: Qt.resolvedUrl("ExpectationsView.qml")
                    properties: ({
                        objectName: "expectationsView",
                        "anchors.fill": _checksSlot,
                        hasRun: Qt.binding(() => root._hasRun)
                    })
                }
                Connections {
                    target: _expectationsView.object
                    function onRulesEdited(newRules) {
                        root.tabs.setField(root.tabs.currentTabId, "expectations", newRules)
                    }
                }
            }
            Item {
                id: _diffSlot
                objectName: "diffSlot"
                onVisibleChanged: if (visible && !_diffView.object) {
                    const v = _diffView.get()
                    v.model = Qt.binding(() => QueryExecutor.tabResultModel(root.tabs.currentTabId))
                    v.baselineSnap = Qt.binding(() => root.tabs.current.baseline || null)
                }
                OnFirstUse {
                    id: _diffView
                    parentItem: _diffSlot
                    source: Qt.resolvedUrl("DiffView.qml")
                    properties: ({
                        objectName: "diffView",
                        "anchors.fill": _diffSlot,
                        hasRun: Qt.binding(() => root._hasRun),
                        connectionName: Qt.binding(() => root.tabs.activeConnection),
                        sourceItem: root.tabs,
                        sourceProperty: "currentSql"
                    })
                }
                Connections {
                    target: _diffView.object
                    function onBaselineRequested(snap) {
                        root.tabs.setField(root.tabs.currentTabId, "baseline", snap ? snap : undefined)
                    }
                }
            }
        }
    }
}
