pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQCBasic
import QtQuick.Layouts
import Kavrin
import Vorla
import "../common/activity.js" as Activity

// Where query time goes: the history's statement groups ranked by total
// time, with calls, average, longest run, failures and the age of the last
// run. A click hands the group's most recent text to the host.
Item {
    id: root

    signal openSqlInEditor(string sql)

    property string _connFilter: ""
    property int _rev: 0
    // The clock the ages are read against; tests set it.
    property var _now: () => Date.now()

    readonly property var _allConns: {
        const groups = _rev >= 0 ? HistoryManager.slowQueries(500, "") : []
        const seen = Object.create(null)
        const names = []
        for (let i = 0; i < groups.length; ++i) {
            const name = _text(groups[i].connectionName)
            if (name === "" || seen[name] === true)
                continue
            seen[name] = true
            names.push(name)
        }
        return names
    }
    readonly property var _rows: {
        return _rev >= 0 ? HistoryManager.slowQueries(50, _connFilter) : []
    }
    readonly property int _wCalls: 64
    readonly property int _wTime: 86
    readonly property int _wFail: 64
    readonly property int _wLast: 96
    readonly property int _rowH: 34

    // A chosen connection whose name leaves the list returns the choice to
    // all connections, and it stays there.
    on_AllConnsChanged: {
        if (_connFilter !== "" && _allConns.indexOf(_connFilter) < 0)
            _connFilter = ""
    }

    function _text(v) {
        return v === undefined || v === null ? "" : String(v)
    }
    function _number(v) {
        const n = Number(v)
        return isFinite(n) ? n : 0
    }
    function _open(group) {
        const sql = _text(group.sql)
        if (sql !== "")
            openSqlInEditor(sql)
    }

    Connections {
        target: HistoryManager
        function onChanged() {
            root._rev += 1
        }
    }

    component HeadCell: Text {
        Layout.alignment: Qt.AlignVCenter
        horizontalAlignment: Text.AlignRight
        color: Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textXs
        font.weight: Theme.weightSemibold
    }
    component NumCell: Text {
        Layout.alignment: Qt.AlignVCenter
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.textSecondary
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textSm
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PaneToolbar {
            objectName: "_toolbar"

            Icon {
                name: Icons.timer
                size: 15
                color: Theme.textSecondary
            }
            Text {
                text: "Ranked by total time"
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
            ToolbarDivider {}
            ConnectionFilterBox {
                Layout.preferredWidth: 160
                names: root._allConns
                filter: root._connFilter
                onPicked: name => root._connFilter = name
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "_groupCount"
                text: Activity.counted(root._rows.length, "group")
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }

        Rectangle {
            objectName: "_header"
            visible: root._rows.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            color: Theme.surfaceVariant
            border.width: 1
            border.color: Theme.border

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: 0
                HeadCell { text: "Query"; Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft }
                HeadCell { text: "Calls"; Layout.preferredWidth: root._wCalls }
                HeadCell { text: "Total"; Layout.preferredWidth: root._wTime }
                HeadCell { text: "Avg"; Layout.preferredWidth: root._wTime }
                HeadCell { text: "Max"; Layout.preferredWidth: root._wTime }
                HeadCell { text: "Fails"; Layout.preferredWidth: root._wFail }
                HeadCell { text: "Last"; Layout.preferredWidth: root._wLast }
            }
        }

        ListView {
            id: _list
            objectName: "_groupList"
            visible: root._rows.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root._rows
            QQCBasic.ScrollBar.vertical: QQCBasic.ScrollBar {}

            delegate: Rectangle {
                id: _row
                required property var modelData
                required property int index
                readonly property var _g: modelData !== null && typeof modelData === "object" ? modelData : ({})
                // The age is read when the row is built, at each refresh.
                readonly property string _age: Activity.relative(root._text(_g.lastExecutedAt), root._now())

                objectName: "slowRow" + index
                width: ListView.view.width
                height: root._rowH
                color: _hover.hovered ? Theme.surfaceVariant : (index % 2 === 0 ? Theme.surface : Theme.panel)

                HoverHandler {
                    id: _hover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: root._open(_row._g)
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                    opacity: 0.5
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    spacing: 0

                    Column {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 0
                        Text {
                            objectName: "_query"
                            width: parent.width
                            text: Activity.oneLine(_row._g.sql)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textPrimary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                        }
                        Text {
                            objectName: "_connection"
                            width: parent.width
                            visible: root._connFilter === "" && text !== ""
                            text: root._text(_row._g.connectionName)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }
                    NumCell { objectName: "_calls"; Layout.preferredWidth: root._wCalls; text: String(root._number(_row._g.calls)) }
                    NumCell {
                        objectName: "_total"
                        Layout.preferredWidth: root._wTime
                        text: Activity.fmtMs(_row._g.totalMs)
                        color: Theme.textPrimary
                    }
                    NumCell { objectName: "_avg"; Layout.preferredWidth: root._wTime; text: Activity.fmtMs(_row._g.avgMs) }
                    NumCell { objectName: "_max"; Layout.preferredWidth: root._wTime; text: Activity.fmtMs(_row._g.maxMs) }
                    NumCell {
                        objectName: "_fails"
                        Layout.preferredWidth: root._wFail
                        text: String(root._number(_row._g.failures))
                        color: root._number(_row._g.failures) > 0 ? Theme.error : Theme.textDisabled
                    }
                    NumCell {
                        objectName: "_last"
                        Layout.preferredWidth: root._wLast
                        text: _row._age
                        color: Theme.textDisabled
                    }
                }
            }
        }

        EmptyState {
            objectName: "_empty"
            visible: root._rows.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            icon: Icons.timer
            iconSize: 40
            title: root._connFilter === "" ? "No query history yet" : "No queries for this connection"
            description: "Run some queries and their timings will be ranked here by total time spent."
        }
    }
}
