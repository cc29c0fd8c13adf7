pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQCBasic
import QtQuick.Layouts
import Kavrin
import Vorla
import "schemadiff.js" as SchemaDiff
import "snapshots.js" as Snapshots

// Captures a connection's schema as a named snapshot and shows how a live
// connection has drifted from a saved one, through the shared difference
// list. The live schema is read afresh (the cache dropped) before every
// capture and every drift computation; as that refresh changes the
// connection list, the drift is computed on its own triggers only, never in
// a binding on the list.
Window {
    id: root

    property int _selectedId: -1
    property string _captureConn: ""
    property string _captureName: ""
    property string _liveConn: ""
    property bool _diffOnly: true

    readonly property var _connNames: SchemaDiff.connectedNames(ConnectionManager.connections)
    readonly property var _snapshots: SchemaSnapshotManager.snapshots
    readonly property bool _liveConnected: _liveConn !== "" && _connNames.indexOf(_liveConn) >= 0
    property var _diff: null
    readonly property var _flat: _list.flat
    readonly property var _badges: _list.badges
    // The clock the ages are read against; tests set it.
    property var _now: () => Date.now()

    function _colDetail(col) { return SchemaDiff.colDetail(col) }
    function _statusMark(status) { return SchemaDiff.statusMark(status) }
    function _statusColor(status) { return _list.statusColor(status) }
    function _relative(iso) { return Snapshots.age(iso, _now()) }

    title: "Schema Snapshots \u00B7 vorla"
    width: 980
    height: 660
    minimumWidth: 720
    minimumHeight: 440
    color: Theme.background
    flags: Qt.Window
    transientParent: null
    Component.onCompleted: transientParent = null

    function openWith(baseConn) {
        const names = _connNames
        const base = baseConn && names.indexOf(String(baseConn)) >= 0 ? String(baseConn) : (names[0] || "")
        _captureConn = base
        _liveConn = base
        _captureName = base !== "" ? base + " schema" : ""
        _selectedId = Snapshots.firstId(_snapshots)
        show()
        raise()
        requestActivate()
    }

    function _computeDiff() {
        // Read afresh: inside a change of the connection list the derived
        // _liveConnected may not have followed yet.
        const live = _liveConn !== "" && _connNames.indexOf(_liveConn) >= 0
        if (_selectedId < 0 || !live) {
            _diff = null
            return
        }
        ConnectionManager.refreshSchema(_liveConn)
        _diff = SchemaSnapshotManager.diffLive(_selectedId, ConnectionManager.schemas(_liveConn))
    }

    function _capture() {
        const name = _captureName.trim()
        if (_captureConn === "" || name === "")
            return
        ConnectionManager.refreshSchema(_captureConn)
        const id = SchemaSnapshotManager.capture(name, _captureConn, ConnectionManager.schemas(_captureConn))
        if (id > 0)
            _selectedId = id
    }

    function _delete(id) {
        const wasSelected = id === _selectedId
        SchemaSnapshotManager.remove(id)
        if (wasSelected)
            _selectedId = Snapshots.firstId(_snapshots)
    }

    on_SelectedIdChanged: _computeDiff()
    on_LiveConnChanged: _computeDiff()
    // Arrives while the connection list is being re-read; the refresh inside
    // the computation changes that list again, so it runs after this turn.
    on_LiveConnectedChanged: Qt.callLater(_computeDiff)
    // A picker whose connection closed is emptied, and stays so on reconnect.
    on_ConnNamesChanged: {
        if (_captureConn !== "" && _connNames.indexOf(_captureConn) < 0)
            _captureConn = ""
        if (_liveConn !== "" && _connNames.indexOf(_liveConn) < 0)
            _liveConn = ""
    }

    readonly property var _emptyTexts: Snapshots.driftEmptyState(_selectedId, _liveConnected, _diff)

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "_leftPane"
            Layout.preferredWidth: 280
            Layout.fillHeight: true
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0

                Rectangle {
                    objectName: "_captureBox"
                    Layout.fillWidth: true
                    Layout.preferredHeight: _captureCol.implicitHeight + 2 * Theme.sp3
                    color: Theme.surfaceVariant
                    border.width: 1
                    border.color: Theme.border
                    ColumnLayout {
                        id: _captureCol
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: Theme.sp3
                        spacing: Theme.sp2
                        Text {
                            text: "Capture snapshot"
                            textFormat: Text.PlainText
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightSemibold
                        }
                        Dropdown {
                            id: _capturePick
                            objectName: "_capturePick"
                            Layout.fillWidth: true
                            placeholder: "Connection"
                            model: root._connNames
                            onCurrentIndexChanged: {
                                const name = root._connNames[currentIndex]
                                if (name !== undefined && name !== root._captureConn)
                                    root._captureConn = name
                            }
                        }
                        Binding {
                            target: _capturePick
                            property: "currentIndex"
                            value: root._connNames.indexOf(root._captureConn)
                        }
                        Input {
                            id: _nameField
                            objectName: "_nameField"
                            Layout.fillWidth: true
                            placeholderText: "Snapshot name"
                            onTextEdited: root._captureName = text
                        }
                        Binding {
                            target: _nameField
                            property: "text"
                            value: root._captureName
                        }
                        Button {
                            objectName: "_captureButton"
                            Layout.fillWidth: true
                            text: "Capture"
                            iconName: Icons.camera
                            size: Button.Size.Sm
                            enabled: root._captureConn !== "" && root._captureName.trim() !== ""
                            onClicked: root._capture()
                        }
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ListView {
                        id: _snapList
                        objectName: "_snapList"
                        anchors.fill: parent
                        model: root._snapshots
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        QQCBasic.ScrollBar.vertical: QQCBasic.ScrollBar {}
                        delegate: Rectangle {
                            id: _snapRow
                            required property var modelData
                            readonly property bool _selected: Number(modelData.id) === root._selectedId
                            objectName: "snapshotRow"
                            width: ListView.view.width
                            height: 52
                            color: _selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                 : _rowHover.hovered ? Theme.surface : "transparent"
                            HoverHandler { id: _rowHover }
                            // Beneath the row's contents, so the delete button
                            // takes the presses in its own square.
                            TapHandler { onTapped: root._selectedId = Number(_snapRow.modelData.id) }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: Theme.sp3
                                anchors.rightMargin: Theme.sp2
                                spacing: Theme.sp2
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        objectName: "_snapName"
                                        Layout.fillWidth: true
                                        text: String(_snapRow.modelData.name)
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        color: Theme.textPrimary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textSm
                                        font.weight: Theme.weightSemibold
                                    }
                                    Text {
                                        objectName: "_snapDetail"
                                        Layout.fillWidth: true
                                        text: Snapshots.detailLine(_snapRow.modelData, root._now())
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        color: Theme.textDisabled
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textXs
                                    }
                                }
                                Button {
                                    objectName: "_deleteButton"
                                    // Named for screen readers; an icon-only button does not draw it.
                                    text: "Delete snapshot"
                                    iconName: Icons.trash
                                    iconOnly: true
                                    size: Button.Size.Sm
                                    variant: Button.Variant.Ghost
                                    onClicked: root._delete(Number(_snapRow.modelData.id))
                                }
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: Theme.border
                                opacity: 0.4
                            }
                        }
                    }
                    EmptyState {
                        objectName: "_listEmpty"
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.sp4
                        visible: root._snapshots.length === 0
                        icon: Icons.camera
                        iconSize: 32
                        title: "No snapshots yet"
                        description: "Capture a connection's schema above to start tracking drift."
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            SchemaDiffToolbar {
                objectName: "_driftToolbar"
                diffOnly: root._diffOnly
                onDiffOnlyToggled: checked => root._diffOnly = checked
                CaptionText {
                    text: "Live"
                }
                Dropdown {
                    id: _livePick
                    objectName: "_livePick"
                    Layout.preferredWidth: 200
                    placeholder: "Connection"
                    model: root._connNames
                    onCurrentIndexChanged: {
                        const name = root._connNames[currentIndex]
                        if (name !== undefined && name !== root._liveConn)
                            root._liveConn = name
                    }
                }
                Binding {
                    target: _livePick
                    property: "currentIndex"
                    value: root._connNames.indexOf(root._liveConn)
                }
                CaptionText {
                    text: "vs snapshot"
                }
            }

            SchemaDiffList {
                id: _list
                objectName: "_diffView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                diff: root._diff
                diffOnly: root._diffOnly
                emptyIcon: Icons.camera
                emptyTitle: root._emptyTexts[0]
                emptyDescription: root._emptyTexts[1]
            }
        }
    }
}
