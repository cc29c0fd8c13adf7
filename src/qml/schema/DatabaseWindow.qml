pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "overview.js" as Overview
import "health.js" as Health

// One connection's database in a window of its own: the overview read on
// opening and on Refresh, and live health figures sampled every 3 s while
// the window shows, with the connection's alert rules. Re-targeted by
// openFor; closing only hides it.
Window {
    id: root

    property string connectionName: ""
    property int _tab: 0
    property var _info: ({})
    property string _error: ""

    // Health state.
    property var _samples: []
    readonly property int _maxSamples: Health.maxSamples
    property var _lastMap: ({})
    property bool _unavailable: false
    readonly property bool _serverMetrics: _lastMap.serverMetrics === true
    readonly property string _driver: _lastMap.driver !== undefined && _lastMap.driver !== null ? String(_lastMap.driver) : ""
    readonly property var _defs: Health.defs(_driver, Theme)
    // The poll's clock; tests move it.
    property var _clock: () => Date.now()

    // Alert state.
    property var _alerts: []
    readonly property var _activeAlerts: _alerts.filter(a => a.breached === true)
    property int _rulesRev: 0
    readonly property var _alertableDefs: Health.alertable(_defs)
    readonly property var _alertableLabels: _alertableDefs.map(d => d.label)
    readonly property var _rules: _rulesRev >= 0 && connectionName !== "" ? HealthAlertManager.rulesFor(connectionName) : []
    property string _newMetric: ""
    property string _newCmp: "gt"
    property string _newThreshold: ""
    readonly property bool _canAdd: _newMetric !== "" && !isNaN(Health.readThreshold(_newThreshold))

    readonly property var _tiles: Overview.tiles(_info, Icons)
    readonly property var _rows: Overview.rows(_info)

    title: "Database \u00B7 " + connectionName
    width: 780
    height: 560
    minimumWidth: 520
    minimumHeight: 360
    color: Theme.background
    flags: Qt.Window
    transientParent: null
    Component.onCompleted: transientParent = null

    function openFor(name) {
        connectionName = name === undefined || name === null ? "" : String(name)
        _info = ({})
        _error = ""
        _samples = []
        _lastMap = ({})
        _unavailable = false
        show()
        raise()
        requestActivate()
        DatabaseInspector.inspect(connectionName)
        _poll()
    }

    function _refresh() {
        _error = ""
        DatabaseInspector.inspect(connectionName)
    }

    function _poll() {
        if (connectionName === "")
            return
        const m = DatabaseInspector.metrics(connectionName)
        if (!m || Object.keys(m).length === 0) {
            _unavailable = true
            return
        }
        _unavailable = false
        _lastMap = m
        _samples = Health.appended(_samples, { t: _clock(), m: m })
        _alerts = HealthAlertManager.checkAndNotify(connectionName, _alertValues())
    }

    function _series(def) { return Health.series(def, _samples) }
    function _alertValues() { return Health.alertValues(_defs, _samples) }
    function _refreshAlerts() {
        _alerts = connectionName === "" ? [] : HealthAlertManager.evaluate(connectionName, _alertValues())
    }
    function _evaluationOf(id) {
        for (let i = 0; i < _alerts.length; ++i) {
            if (Number(_alerts[i].id) === Number(id))
                return _alerts[i]
        }
        return null
    }
    function _addRule() {
        if (!_canAdd)
            return
        HealthAlertManager.addRule(connectionName, _newMetric, _newCmp, Health.readThreshold(_newThreshold))
        _newThreshold = ""
    }

    // A chosen metric the list no longer offers is dropped.
    on_AlertableLabelsChanged: if (_newMetric !== "" && _alertableLabels.indexOf(_newMetric) < 0) _newMetric = ""

    Connections {
        target: DatabaseInspector
        function onResultReady(info) { if (root.visible) root._info = info }
        function onErrorOccurred(msg) { if (root.visible) root._error = msg }
    }
    Connections {
        target: HealthAlertManager
        function onChanged() {
            root._rulesRev += 1
            root._refreshAlerts()
        }
    }
    readonly property Timer _pollTimer: _timer
    Timer {
        id: _timer
        interval: 3000
        repeat: true
        // Polls while shown with a name, whichever tab is up; the first tick
        // comes one interval after it starts.
        running: root.visible && root.connectionName !== ""
        onTriggered: root._poll()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PaneToolbar {
            objectName: "_header"
            Icon {
                name: Icons.database
                size: 16
                color: Theme.primary
            }
            Text {
                objectName: "_headerName"
                Layout.maximumWidth: root.width / 2
                text: root.connectionName !== "" ? root.connectionName : "No connection"
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
                font.weight: Theme.weightSemibold
            }
            Badge {
                objectName: "_driverBadge"
                visible: root._driver !== ""
                text: root._driver
                colorScheme: Badge.Color.Default
            }
            Item { Layout.fillWidth: true }
            Row {
                objectName: "_liveMark"
                visible: root._tab === 1 && root._serverMetrics
                spacing: Theme.sp2
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: 3.5
                    color: Theme.success
                }
                Text {
                    text: "Live \u00B7 every 3s"
                    textFormat: Text.PlainText
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            color: Theme.surface
            BottomRule {}
            TabBar {
                objectName: "_tabBar"
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp3
                height: parent.height
                model: ["Overview", "Health"]
                tabHeight: 36
                tabMinWidth: 90
                currentIndex: root._tab
                onTabClicked: index => root._tab = index
            }
        }

        StackLayout {
            objectName: "_pages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root._tab

            // Overview.
            Flickable {
                id: _overview
                clip: true
                contentHeight: _overviewCol.height + 2 * Theme.sp4
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: _overviewCol
                    x: Theme.sp4
                    y: Theme.sp4
                    width: _overview.width - 2 * Theme.sp4
                    spacing: Theme.sp3
                    Text {
                        objectName: "_statusLine"
                        Layout.fillWidth: true
                        visible: root._error !== "" || DatabaseInspector.loading
                        text: root._error !== "" ? root._error : "Loading\u2026"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: root._error !== "" ? Theme.error : Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                    GridLayout {
                        objectName: "_tileGrid"
                        Layout.fillWidth: true
                        columns: 3
                        columnSpacing: Theme.sp2
                        rowSpacing: Theme.sp2
                        visible: !DatabaseInspector.loading && root._error === "" && root._info.tableCount !== undefined
                        Repeater {
                            model: root._tiles
                            StatTile {}
                        }
                    }
                    PropertyGrid {
                        objectName: "_propertyList"
                        Layout.fillWidth: true
                        keyWidth: 90
                        visible: !DatabaseInspector.loading && root._error === "" && root._info.size !== undefined
                        model: root._rows
                    }
                    Button {
                        objectName: "_refreshButton"
                        visible: !DatabaseInspector.loading
                        text: "Refresh"
                        iconName: Icons.arrowClockwise
                        size: Button.Size.Sm
                        variant: Button.Variant.Ghost
                        onClicked: root._refresh()
                    }
                }
            }

            // Health.
            Item {
                id: _healthPage
                EmptyState {
                    objectName: "_unavailableState"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.sp6
                    visible: root._unavailable
                    icon: Icons.warningCircle
                    title: "Metrics unavailable"
                    description: "Couldn't read metrics \u2014 the connection may be down."
                }
                Flickable {
                    id: _health
                    anchors.fill: parent
                    visible: !root._unavailable
                    clip: true
                    contentHeight: _healthCol.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    ColumnLayout {
                        id: _healthCol
                        width: _health.width
                        spacing: Theme.sp3

                        Rectangle {
                            objectName: "_embeddedNote"
                            Layout.fillWidth: true
                            Layout.leftMargin: Theme.sp4
                            Layout.rightMargin: Theme.sp4
                            Layout.topMargin: Theme.sp4
                            Layout.preferredHeight: _noteRow.implicitHeight + 2 * Theme.sp3
                            visible: root._driver !== "" && !root._serverMetrics
                            radius: Theme.radiusSm
                            color: Theme.panel
                            border.width: 1
                            border.color: Theme.border
                            RowLayout {
                                id: _noteRow
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: Theme.sp3
                                anchors.rightMargin: Theme.sp3
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Theme.sp2
                                Icon {
                                    name: Icons.info
                                    size: 15
                                    color: Theme.textSecondary
                                }
                                Text {
                                    objectName: "_embeddedNoteText"
                                    Layout.fillWidth: true
                                    // A server whose counters the program does not read (Firebird, ODBC) is no
                                    // embedded database.
                                    text: root._driver === "sqlite"
                                          ? "This is an embedded database with no server-side counters. Only the file size is tracked."
                                          : "The program reads no server counters for this driver."
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    color: Theme.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                }
                            }
                        }

                        Rectangle {
                            objectName: "_alertBanner"
                            Layout.fillWidth: true
                            Layout.leftMargin: Theme.sp4
                            Layout.rightMargin: Theme.sp4
                            Layout.topMargin: Theme.sp4
                            Layout.preferredHeight: _bannerCol.implicitHeight + 2 * Theme.sp3
                            visible: root._activeAlerts.length > 0
                            radius: Theme.radiusSm
                            color: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.1)
                            border.width: 1
                            border.color: Theme.error
                            ColumnLayout {
                                id: _bannerCol
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: Theme.sp3
                                anchors.rightMargin: Theme.sp3
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Theme.sp1
                                RowLayout {
                                    spacing: Theme.sp2
                                    Icon {
                                        name: Icons.warningCircle
                                        size: 15
                                        color: Theme.error
                                    }
                                    Text {
                                        objectName: "_bannerTitle"
                                        text: Health.bannerTitle(root._activeAlerts.length)
                                        textFormat: Text.PlainText
                                        color: Theme.error
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textSm
                                        font.weight: Theme.weightSemibold
                                    }
                                }
                                Repeater {
                                    model: root._activeAlerts
                                    Text {
                                        required property var modelData
                                        objectName: "_bannerLine"
                                        Layout.fillWidth: true
                                        text: Health.bannerLine(modelData)
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        color: Theme.textPrimary
                                        font.family: Theme.fontFamilyMono
                                        font.pixelSize: Theme.textXs
                                    }
                                }
                            }
                        }

                        GridLayout {
                            id: _cardGrid
                            objectName: "_cardGrid"
                            Layout.fillWidth: true
                            Layout.margins: Theme.sp4
                            columns: Health.gridColumns(_healthCol.width)
                            columnSpacing: Theme.sp3
                            rowSpacing: Theme.sp3
                            Repeater {
                                model: root._defs
                                MetricCard {
                                    id: _card
                                    required property var modelData
                                    readonly property var _points: root._series(modelData)
                                    readonly property real _change: Health.delta(_points)
                                    objectName: "metricCard"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    Layout.preferredHeight: 132
                                    cardLabel: modelData.label
                                    metricValue: Health.fmtValue(modelData, _points)
                                    delta: _change
                                    deltaLabel: _change !== 0 ? "vs prev" : ""
                                    sparkData: _points
                                    accentColor: modelData.color
                                }
                            }
                        }

                        HealthAlertsPanel {
                            objectName: "_alertsPanel"
                            Layout.fillWidth: true
                            Layout.leftMargin: Theme.sp4
                            Layout.rightMargin: Theme.sp4
                            Layout.bottomMargin: Theme.sp4
                            visible: root._alertableDefs.length > 0
                            window: root
                        }
                    }
                }
            }
        }
    }
}
