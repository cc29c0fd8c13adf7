pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The bar over the result panes: the pane tabs, the summary of the tab's
// last run and the export menu. When the bar is short the summary elides and
// the pane tabs scroll (the current one kept in view); the export button
// always keeps its width. It reads the figures of the active tab's last run;
// the pane tabs and the export menu are its area's, which it tells by its
// signals.
Rectangle {
    id: root

    // The active tab, whose result model the export menu asks about.
    required property WorkspaceTabs tabs
    // The limit cut the active tab's last result.
    property bool truncated: false
    // The pane tabs' labels, the one on screen, and the active tab's last
    // run (undefined before its first).
    property var tabLabels: []
    property int tabIndex: 0
    property var runState: undefined
    readonly property int _rowCount: runState ? Number(runState.rowCount || 0) : 0
    readonly property int _elapsedMs: runState ? Number(runState.elapsedMs || 0) : 0
    // A pane tab or an export format was picked, by index.
    signal paneClicked(int index)
    signal exportPicked(int index)
    property bool exportRunning: false
    // The export whose rows done the bar shows (past half a second), and
    // the call that cancels it.
    property QtObject progressTask: null
    signal exportCancelRequested()
    // The tab's ResultModel: a sort or filter of many rows that takes past
    // half a second shows its rows done and a Cancel, which keeps the view
    // as it was.
    property QtObject resultModel: null

    // The current pane tab brought into view, no further than needed.
    function revealCurrentTab() {
        const row = _resultTabs.children[0]
        if (!row || typeof row.forceLayout !== "function")
            return
        row.forceLayout()
        let tab = null
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].index === _resultTabs.currentIndex)
                tab = row.children[i]
        }
        const view = _tabsView
        const most = Math.max(0, view.contentWidth - view.width)
        let x = Math.min(view.contentX, most)
        if (tab) {
            if (tab.x < x)
                x = tab.x
            else if (tab.x + tab.width > x + view.width)
                x = Math.min(most, tab.x + tab.width - view.width)
        }
        view.contentX = Math.max(0, x)
    }

    // The least width of the bar's items after the tabs, with their spacing.
    readonly property real _othersLeast: (_resultSummary.visible
                                          ? _summaryRule.implicitWidth + _resultSummary._least
                                            + _exportRule.implicitWidth + 3 * Theme.sp2 : 0)
                                         + (_viewProgress.visible ? _viewProgress.implicitWidth + Theme.sp2 : 0)
                                         + (_exportProgress.visible ? _exportProgress.implicitWidth + Theme.sp2 : 0)
                                         + _exportBtn.implicitWidth + Theme.sp2

    objectName: "resultsHeader"
    color: Theme.panel

    BottomRule {}
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.sp3
        anchors.rightMargin: Theme.sp3
        spacing: Theme.sp2

        Flickable {
            id: _tabsView
            objectName: "resultTabsView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: _resultTabs.implicitWidth
            // The summary elides before the tabs scroll: the tabs keep their
            // narrowed width while the bar holds it beside the others' least.
            Layout.minimumWidth: Math.max(0, Math.min(_resultTabs.compactWidth,
                                                      root.width - Theme.sp3 * 2 - root._othersLeast))
            clip: true
            // The tabs narrow before they scroll (see TabBar).
            contentWidth: Math.max(_resultTabs.width, _resultTabs.childrenRect.width)
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            onWidthChanged: Qt.callLater(root.revealCurrentTab)

            TabBar {
                id: _resultTabs
                objectName: "resultTabs"
                width: _tabsView.width
                height: _tabsView.height
                tabHeight: 36
                tabMinWidth: 72
                model: root.tabLabels
                onTabClicked: (index) => root.paneClicked(index)
                onCurrentIndexChanged: Qt.callLater(root.revealCurrentTab)
            }
        }
        // The bar sets its own index on a click; this keeps it on the pane
        // on screen.
        Binding {
            target: _resultTabs
            property: "currentIndex"
            value: root.tabIndex
            restoreMode: Binding.RestoreNone
        }
        Divider {
            id: _summaryRule
            vertical: true
            visible: _resultSummary.visible
            Layout.preferredHeight: 18
        }
        // The row count elides first; the duration stays whole.
        Row {
            id: _resultSummary
            objectName: "resultSummary"
            readonly property real _fixed: (_sep.visible ? _sep.implicitWidth + spacing : 0)
                                           + (_dur.visible ? _dur.implicitWidth + spacing : 0)
            visible: root._rowCount > 0 || root._elapsedMs > 0
            Layout.preferredWidth: (_rows.visible ? _rows.implicitWidth : 0) + _fixed
            // The tabs narrow before the summary elides: it keeps what the
            // narrowed tabs leave, down to its least.
            readonly property real _least: Math.min(Layout.preferredWidth, _fixed + 48)
            Layout.minimumWidth: Math.min(Layout.preferredWidth, _least + Math.max(0,
                root.width - Theme.sp3 * 2 - _resultTabs.compactWidth - root._othersLeast))
            // A layout item that does not fill keeps its preferred width; this
            // one fills up to it, so that it can give way down to its least.
            Layout.fillWidth: true
            Layout.maximumWidth: Layout.preferredWidth
            Layout.fillHeight: true
            spacing: Theme.sp2
            clip: true
            Text {
                id: _rows
                objectName: "summaryRows"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, _resultSummary.width - _resultSummary._fixed))
                visible: root._rowCount > 0
                text: root._rowCount + (root._rowCount === 1 ? " row" : " rows")
                      + (root.truncated ? " (limited)" : "")
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: root.truncated ? Theme.warning : Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
            Text {
                id: _sep
                objectName: "summarySeparator"
                anchors.verticalCenter: parent.verticalCenter
                visible: root._rowCount > 0 && root._elapsedMs > 0
                text: "·"
                textFormat: Text.PlainText
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
            Text {
                id: _dur
                objectName: "summaryDuration"
                anchors.verticalCenter: parent.verticalCenter
                visible: root._elapsedMs > 0
                text: QueryExecutor.formatDuration(root._elapsedMs)
                textFormat: Text.PlainText
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }
        Divider {
            id: _exportRule
            vertical: true
            visible: _resultSummary.visible
            Layout.preferredHeight: 18
        }
        WorkProgress {
            id: _viewProgress
            objectName: "viewProgress"
            task: root.resultModel ? root.resultModel.viewTask : null
            verb: root.resultModel && root.resultModel.viewChange === "filter" ? "Filtering" : "Sorting"
            onCancelRequested: root.resultModel.cancelViewChange()
        }
        WorkProgress {
            id: _exportProgress
            objectName: "exportProgress"
            task: root.progressTask
            verb: "Exporting"
            onCancelRequested: root.exportCancelRequested()
        }
        Button {
            id: _exportBtn
            objectName: "exportButton"
            // Named for screen readers; an icon-only button does not draw it.
            text: "Export"
            Layout.minimumWidth: implicitWidth
            Layout.preferredWidth: implicitWidth
            iconOnly: true
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            // After a cell edit the rows in view: the edit keeps them while
            // its run reports none.
            enabled: {
                // One export at a time.
                if (root.exportRunning)
                    return false
                if (root._rowCount > 0)
                    return true
                const m = QueryExecutor.tabResultModel(root.tabs.currentTabId)
                const state = root.runState
                return !!state && state.edit === true && !!m && m.count > 0
            }
            iconName: root.exportRunning ? Icons.spinner : Icons.downloadSimple
            onClicked: _exportMenu.open()
            Accessible.name: "Export results"
            RotationAnimation {
                target: _exportBtn._iconItem
                property: "rotation"
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
                running: root.exportRunning && _exportBtn._iconItem !== null && _exportBtn.visible
                onRunningChanged: if (!running && _exportBtn._iconItem) _exportBtn._iconItem.rotation = 0
            }
            Tooltip { target: _exportBtn; text: "Export results" }
            Menu {
                id: _exportMenu
                objectName: "exportMenu"
                anchor: _exportBtn
                position: Menu.Position.BottomRight
                model: [
                    { label: "CSV", icon: Icons.fileCsv },
                    { label: "TSV", icon: Icons.fileText },
                    { label: "JSON", icon: Icons.bracketsCurly },
                    { label: "Excel", icon: Icons.fileXls },
                    { label: "SQL INSERTs", icon: Icons.fileSql }
                ]
                onTriggered: (index) => root.exportPicked(index)
            }
        }
    }
}
