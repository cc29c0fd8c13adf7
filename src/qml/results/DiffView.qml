pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as QQC
import Kavrin
import Vorla
import "diffdata.js" as DiffData

// The active tab's result against its baseline: which rows were added,
// removed or changed. The host keeps each tab's baseline and changes it only
// on baselineRequested; stored snapshots of this connection load as one.
Item {
    id: root

    property var model: null
    property bool hasRun: false
    property var baselineSnap: null
    property string connectionName: ""
    // The text the snapshot is taken with. A host that holds it elsewhere
    // names where (`sourceItem`, `sourceProperty`): it is read only when a
    // snapshot is taken, so typing copies nothing here.
    property alias sql: _sql.text
    property alias sourceItem: _sql.item
    property alias sourceProperty: _sql.itemProperty
    readonly property KavrinTextSource _sqlSource: KavrinTextSource { id: _sql }

    signal baselineRequested(var snap)

    property int _keyColumn: -1
    property bool _diffOnly: true
    readonly property int _cap: DiffData.cap
    readonly property bool _capped: _listing.capped

    readonly property var _savedForConn: {
        const all = ResultSnapshotManager.snapshots
        const out = []
        for (let i = 0; i < all.length; ++i)
            if (String(all[i].connectionName) === connectionName)
                out.push(all[i])
        return out
    }
    readonly property var _cols: model ? model.columnNames : []
    readonly property int _safeKey: _keyColumn >= 0 && _keyColumn < _cols.length ? _keyColumn : -1
    // Every countChanged while shown compares again.
    ResultFollower {
        id: _follow
        model: root.model
        shown: root.visible
    }
    // On the thread pool for many rows; a newer count, key or baseline
    // supersedes it. It takes the baseline from script once per baseline (a
    // baseline set here stays in C++ throughout) and hands back only the rows
    // the listing can show.
    readonly property DiffAnalysis _analysis: DiffAnalysis {
        model: root.model
        baseline: root.baselineSnap
        keyColumn: root._safeKey
        cap: DiffData.cap
        seen: _follow.seen
        enabled: !!root.model && root.hasRun && !!root.baselineSnap
    }
    readonly property var _diff: _analysis.result || null
    readonly property var _listing: DiffData.listing(_diff, _diffOnly)
    readonly property var _flat: _listing.rows
    readonly property var _summary: _diff && _diff.summary ? _diff.summary : ({ added: 0, removed: 0, changed: 0 })

    function _statusColor(status) {
        return status === "added" ? Theme.success : status === "removed" ? Theme.error
             : status === "changed" ? Theme.warning : Theme.textSecondary
    }
    function _statusMark(status) {
        return DiffData.mark(status)
    }
    function _rowText(row) {
        return DiffData.rowText(row, _cols)
    }

    // True once this opening of the dialog has stored its snapshot.
    property bool _stored: false

    function _openSave() {
        _stored = false
        _saveName.text = "result " + Qt.formatDateTime(new Date(), "MMM d HH:mm")
        _saveName.errorText = ""
        _saveDialog.open()
        _saveName.forceActiveFocus()
    }
    // Stores once per opening: a second click during the closing fade
    // stores nothing.
    function _save() {
        if (_stored || !_saveDialog.visible || _saveName.text.trim() === "" || !model)
            return
        const id = ResultSnapshotManager.capture(_saveName.text, connectionName, sql, model.snapshot())
        if (id < 0) {
            _saveName.errorText = "Could not save the snapshot."
            return
        }
        _stored = true
        _saveDialog.close()
    }

    WorkProgress {
        objectName: "analysisProgress"
        anchors.centerIn: parent
        z: 3
        task: _analysis.task
        verb: "Comparing"
        onCancelRequested: task.cancel()
    }

    Connections {
        target: root._analysis
        function onHeld(baseline) { root.baselineRequested(baseline) }
    }

    WorkProgress {
        objectName: "baselineProgress"
        anchors.centerIn: parent
        z: 3
        task: _analysis.holdTask
        verb: "Taking"
        onCancelRequested: task.cancel()
    }

    EmptyState {
        objectName: "diffBeforeRun"
        visible: !root.hasRun
        anchors.centerIn: parent
        icon: Icons.gitDiff
        iconSize: 40
        title: "Run a query to diff results"
        description: "Result diffing compares a saved baseline against the current result set."
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.hasRun

        // Two rows, so that a narrow pane never cuts a control: the
        // baseline's controls, then (once there is a baseline) how rows are
        // matched, the counts and the filter. Only texts elide.
        Rectangle {
            objectName: "diffToolbar"
            Layout.fillWidth: true
            Layout.preferredHeight: _bars.implicitHeight
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            ColumnLayout {
                id: _bars
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    spacing: Theme.sp2

                    Button {
                        objectName: "diffBaseline"
                        Layout.minimumWidth: implicitWidth
                        text: root.baselineSnap ? "Update baseline" : "Set baseline"
                        variant: root.baselineSnap ? Button.Variant.Ghost : Button.Variant.Outlined
                        size: Button.Size.Sm
                        iconName: Icons.camera
                        // Many rows are taken on the pool; a click meanwhile
                        // takes them again.
                        onClicked: if (root.model) root._analysis.startHold(root.model)
                    }
                    Text {
                        objectName: "diffBaselineRows"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        visible: !!root.baselineSnap
                        text: "baseline · " + (root.baselineSnap ? root.baselineSnap.rowCount : 0) + " rows"
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        color: Theme.textSecondary
                    }
                    Button {
                        objectName: "diffClear"
                        Layout.minimumWidth: implicitWidth
                        visible: !!root.baselineSnap
                        iconOnly: true
                        iconName: Icons.x
                        variant: Button.Variant.Ghost
                        size: Button.Size.Sm
                        onClicked: {
                            root._analysis.cancelHold()
                            root.baselineRequested(null)
                        }
                        Accessible.name: "Clear the baseline"
                    }
                    Item { Layout.fillWidth: true; visible: !root.baselineSnap }
                    Button {
                        objectName: "diffSave"
                        Layout.minimumWidth: implicitWidth
                        text: "Save…"
                        iconName: Icons.floppyDisk
                        variant: Button.Variant.Ghost
                        size: Button.Size.Sm
                        enabled: root.hasRun && !!root.model && root.model.count > 0
                        onClicked: root._openSave()
                    }
                    Button {
                        id: _loadBtn
                        objectName: "diffLoad"
                        Layout.minimumWidth: implicitWidth
                        text: "Load…"
                        iconName: Icons.folderOpen
                        variant: Button.Variant.Ghost
                        size: Button.Size.Sm
                        enabled: root._savedForConn.length > 0
                        onClicked: _loadMenu.open()
                    }
                    Menu {
                        id: _loadMenu
                        objectName: "_loadMenu"
                        anchor: _loadBtn
                        position: Menu.Position.Bottom
                        model: root._savedForConn.map(s => ({ label: String(s.name) + "  ·  " + s.rowCount + " rows",
                                                              icon: Icons.gitDiff }))
                        onTriggered: (index) => {
                            const info = root._savedForConn[index]
                            if (info)
                                root.baselineRequested(ResultSnapshotManager.snapshotOf(info.id))
                        }
                    }
                }

                RowLayout {
                    objectName: "diffSecondRow"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 36
                    visible: !!root.baselineSnap
                    spacing: Theme.sp2

                    Text {
                        Layout.minimumWidth: implicitWidth
                        text: "Match by"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        color: Theme.textSecondary
                    }
                    Dropdown {
                        objectName: "diffMatchBy"
                        // Gives way down to 96 px when the bar is short
                        // (a layout keeps an item that does not fill at its
                        // preferred width).
                        Layout.preferredWidth: 150
                        Layout.maximumWidth: 150
                        Layout.minimumWidth: 96
                        Layout.fillWidth: true
                        model: ["Whole row"].concat(root._cols)
                        currentIndex: root._keyColumn + 1
                        onCurrentIndexChanged: root._keyColumn = currentIndex - 1
                    }
                    Item { Layout.fillWidth: true }
                    Badge {
                        objectName: "diffAdded"
                        Layout.minimumWidth: implicitWidth
                        visible: !!root._diff && root._summary.added > 0
                        text: root._summary.added + " added"
                        colorScheme: Badge.Color.Success
                    }
                    Badge {
                        objectName: "diffRemoved"
                        Layout.minimumWidth: implicitWidth
                        visible: !!root._diff && root._summary.removed > 0
                        text: root._summary.removed + " removed"
                        colorScheme: Badge.Color.Error
                    }
                    Badge {
                        objectName: "diffChanged"
                        Layout.minimumWidth: implicitWidth
                        visible: !!root._diff && root._summary.changed > 0
                        text: root._summary.changed + " changed"
                        colorScheme: Badge.Color.Warning
                    }
                    Toggle {
                        objectName: "diffOnly"
                        Layout.minimumWidth: implicitWidth
                        text: "Differences only"
                        checked: root._diffOnly
                        onToggled: root._diffOnly = checked
                    }
                }
            }
        }

        Rectangle {
            objectName: "diffColumnsNotice"
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            visible: !!root._diff && root._diff.columnsMatch === false
            color: Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.12)
            Row {
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp2
                Icon { name: Icons.warning; size: 14; color: Theme.warning }
                Text {
                    text: "Baseline and current result have different columns — showing no rows."
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    color: Theme.warning
                }
            }
        }

        Rectangle {
            objectName: "diffCapNotice"
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            visible: root._capped
            color: Theme.surfaceVariant
            Text {
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                text: "Showing the first " + root._cap + " differing rows."
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                color: Theme.textDisabled
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: _list
                objectName: "_list"
                anchors.fill: parent
                visible: root._flat.length > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root._flat
                QQC.ScrollBar.vertical: QQC.ScrollBar {}
                delegate: Rectangle {
                    id: _rowItem
                    required property var modelData
                    required property int index
                    objectName: "rowItem"
                    readonly property string status: String(modelData.status)
                    readonly property string rowText: root._rowText(modelData)
                    readonly property string markText: root._statusMark(status)
                    width: ListView.view.width
                    height: 26
                    color: status === "same" ? (index % 2 === 0 ? Theme.surface : Theme.panel)
                         : Qt.rgba(root._statusColor(status).r, root._statusColor(status).g,
                                   root._statusColor(status).b, 0.08)
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.sp3
                        anchors.rightMargin: Theme.sp3
                        spacing: Theme.sp2
                        Text {
                            Layout.preferredWidth: 12
                            horizontalAlignment: Text.AlignHCenter
                            text: _rowItem.markText
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightBold
                            color: root._statusColor(_rowItem.status)
                        }
                        Text {
                            Layout.fillWidth: true
                            verticalAlignment: Text.AlignVCenter
                            text: _rowItem.rowText
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                            color: _rowItem.status === "removed" ? Theme.textSecondary : Theme.textPrimary
                        }
                    }
                }
            }

            EmptyState {
                objectName: "diffNoBaseline"
                visible: !root.baselineSnap
                anchors.centerIn: parent
                icon: Icons.gitDiff
                iconSize: 40
                title: "Set a baseline to compare"
                description: "Capture the current result as a baseline, then re-run this query (or edit and run again) to see which rows were added, removed, or changed."
            }
            EmptyState {
                objectName: "diffNone"
                visible: !!root.baselineSnap && !_analysis.working && root._flat.length === 0 && (!root._diff || root._diff.columnsMatch !== false)
                anchors.centerIn: parent
                icon: Icons.check
                iconSize: 40
                title: "No differences"
                description: "The current result matches the baseline. Toggle off “Differences only” to see unchanged rows too."
            }
        }
    }

    Dialog {
        id: _saveDialog
        objectName: "_saveDialog"
        title: "Save result snapshot"
        subtitle: "Store the current result so a later run can be diffed against it."
        preferredWidth: 440

        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: Theme.sp2
            Text {
                text: "Name"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                color: Theme.textSecondary
            }
            Input {
                id: _saveName
                objectName: "_saveName"
                Layout.fillWidth: true
                placeholderText: "e.g. before migration"
                onTextEdited: errorText = ""
                onAccepted: root._save()
            }
            Text {
                objectName: "_saveInfo"
                Layout.fillWidth: true
                text: (root.model ? root.model.count : 0) + " rows"
                      + (root.connectionName !== "" ? "  ·  " + root.connectionName : "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                color: Theme.textDisabled
            }
        }

        footer: [
            Button {
                text: "Cancel"
                variant: Button.Variant.Ghost
                onClicked: _saveDialog.close()
            },
            Button {
                id: _saveConfirm
                objectName: "_saveConfirm"
                text: "Save"
                iconName: Icons.floppyDisk
                variant: Button.Variant.Filled
                enabled: _saveName.text.trim() !== ""
                onClicked: root._save()
            }
        ]
    }
}
