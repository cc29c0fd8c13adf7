pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The opened detail of one activity-log entry: the full message, the SSH or
// connection parameters, the SQL with its timing, the AI prompt and answer,
// and the errors, each block only where the entry has it.
Item {
    id: root

    property var entry: ({})

    signal openSqlInEditor(string sql)

    readonly property var _e: entry !== null && typeof entry === "object" ? entry : ({})
    readonly property var _d: _e.detail !== null && typeof _e.detail === "object" ? _e.detail : ({})
    readonly property string _category: _text(_e.category)
    readonly property string _level: _text(_e.level)
    readonly property string _message: _text(_e.message)
    readonly property string _sql: _text(_d.sql)

    implicitHeight: _column.implicitHeight + 20
    height: implicitHeight

    function _text(v) {
        return v === undefined || v === null ? "" : String(v)
    }
    function _orDash(v) {
        const t = _text(v)
        return t === "" ? "\u2014" : t
    }
    function _number(v) {
        const n = Number(v)
        return isFinite(n) ? n : 0
    }

    readonly property var _sshRows: {
        const d = _d
        const rows = [{ key: "Remote", value: _text(d.remoteHost) + ":" + _text(d.remotePort) }]
        if (d.localPort !== undefined)
            rows.push({ key: "Local port", value: ":" + _text(d.localPort) })
        if (_text(d.sshConfigId) !== "")
            rows.push({ key: "SSH config", value: _text(d.sshConfigId) })
        if (_text(d.error) !== "")
            rows.push({ key: "Error", value: _text(d.error) })
        return rows
    }
    readonly property var _connRows: {
        const d = _d
        const ssl = d.ssl === true
        return [{ key: "Driver", value: _orDash(d.driver) },
                { key: "Host", value: _text(d.host) + ":" + _text(d.port) },
                { key: "Database", value: _orDash(d.database) },
                { key: "User", value: _orDash(d.user) },
                { key: "SSL", value: ssl ? "Yes" : "No", type: "badge", badgeColor: ssl ? Theme.success : Theme.textDisabled }]
    }

    component ErrorBlock: Rectangle {
        property string text: ""
        radius: Theme.radiusSm
        color: Qt.rgba(0.95, 0.24, 0.35, 0.08)
        border.width: 1
        border.color: Qt.rgba(0.95, 0.24, 0.35, 0.3)
        implicitHeight: _errorText.implicitHeight + 16
        Text {
            id: _errorText
            objectName: "_errorText"
            anchors.fill: parent
            anchors.margins: 8
            text: parent.text
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: "#f38ba8"
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXs
        }
    }

    ColumnLayout {
        id: _column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 10
        spacing: 8

        Rectangle {
            objectName: "_fullMessage"
            visible: root._message.indexOf("\n") >= 0
            Layout.fillWidth: true
            implicitHeight: _fullText.implicitHeight + 16
            radius: Theme.radiusSm
            color: Theme.surfaceVariant
            Text {
                id: _fullText
                anchors.fill: parent
                anchors.margins: 8
                text: root._message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textXs
            }
        }

        PropertyGrid {
            objectName: "_sshGrid"
            visible: root._category === "SSH"
            Layout.fillWidth: true
            keyWidth: 110
            model: visible ? root._sshRows : []
        }

        PropertyGrid {
            objectName: "_connGrid"
            visible: root._category === "CONN"
            Layout.fillWidth: true
            keyWidth: 110
            model: visible ? root._connRows : []
        }

        CodeBlock {
            objectName: "_querySql"
            visible: root._category === "QUERY" && root._sql !== ""
            Layout.fillWidth: true
            language: "sql"
            maxHeight: 200
            code: visible ? root._sql : ""
            // The copy button copies exactly, never through a text item.
            onCopyRequested: text => KavrinClipboard.setText(text)
        }

        RowLayout {
            objectName: "_queryTiming"
            visible: root._category === "QUERY"
            Layout.fillWidth: true
            spacing: Theme.sp3
            Icon {
                name: Icons.timer
                size: 13
                color: Theme.textSecondary
            }
            Text {
                objectName: "_duration"
                text: QueryExecutor.formatDuration(root._number(root._d.elapsedMs))
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
            }
            Text {
                objectName: "_rowsReturned"
                visible: root._number(root._d.rowCount) > 0
                text: root._number(root._d.rowCount) + " rows returned"
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
            }
            Text {
                objectName: "_rowsAffected"
                visible: root._number(root._d.rowsAffected) > 0
                text: root._number(root._d.rowsAffected) + " rows affected"
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "_openInEditor"
                visible: root._sql !== ""
                text: "Open in editor"
                variant: Button.Variant.Ghost
                size: Button.Size.Sm
                iconName: Icons.arrowSquareIn
                onClicked: root.openSqlInEditor(root._sql)
            }
        }

        ErrorBlock {
            objectName: "_queryError"
            visible: root._category === "QUERY" && root._level === "error" && text !== ""
            Layout.fillWidth: true
            text: root._text(root._d.error)
        }

        RowLayout {
            objectName: "_aiPrompt"
            visible: root._category === "AI" && root._text(root._d.prompt) !== ""
            Layout.fillWidth: true
            spacing: Theme.sp2
            Text {
                Layout.alignment: Qt.AlignTop
                topPadding: 1
                text: "Prompt"
                color: Theme.textDisabled
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textXs
            }
            Text {
                objectName: "_promptText"
                Layout.fillWidth: true
                text: root._text(root._d.prompt)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
            }
        }

        Row {
            objectName: "_aiBadges"
            visible: root._category === "AI"
            spacing: Theme.sp2
            Badge {
                objectName: "_providerBadge"
                text: root._text(root._d.provider)
                colorScheme: Badge.Color.Primary
            }
            Badge {
                objectName: "_modelBadge"
                text: root._text(root._d.model)
                colorScheme: Badge.Color.Default
            }
        }

        CodeBlock {
            objectName: "_aiSql"
            visible: root._category === "AI" && root._sql !== ""
            Layout.fillWidth: true
            language: "sql"
            maxHeight: 200
            code: visible ? root._sql : ""
            onCopyRequested: text => KavrinClipboard.setText(text)
        }

        ErrorBlock {
            objectName: "_aiError"
            visible: root._category === "AI" && root._level === "error" && text !== ""
            Layout.fillWidth: true
            text: root._text(root._d.message)
        }
    }
}
