pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQCBasic
import QtQuick.Layouts
import Kavrin
import "schemadiff.js" as SchemaDiff

// A schema comparison as both comparison windows show it: the strip of
// summary badges while the report differs, then the indented rows, or the
// host's empty state in their place while there is no row. The host supplies
// the report and the filter and says what its empty state reads.
ColumnLayout {
    id: root

    property var diff: null
    property bool diffOnly: true
    property string emptyTitle: ""
    property string emptyDescription: ""
    property string emptyIcon: Icons.gitDiff

    readonly property var flat: SchemaDiff.flatten(diff, diffOnly)
    readonly property var badges: SchemaDiff.badges(diff, {
        Success: Badge.Color.Success, Error: Badge.Color.Error, Warning: Badge.Color.Warning
    })

    function statusColor(status) {
        return Theme[SchemaDiff.statusColorName(status)]
    }

    spacing: 0

    Rectangle {
        objectName: "_summaryStrip"
        Layout.fillWidth: true
        Layout.preferredHeight: 36
        visible: SchemaDiff.differs(root.diff)
        color: Theme.surfaceVariant
        border.width: 1
        border.color: Theme.border
        Row {
            objectName: "_badgeRow"
            anchors.left: parent.left
            anchors.leftMargin: Theme.sp3
            anchors.right: parent.right
            anchors.rightMargin: Theme.sp3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.sp2
            Repeater {
                model: root.badges
                Badge {
                    required property var modelData
                    text: modelData.text
                    colorScheme: modelData.scheme
                }
            }
        }
    }

    // The rows and the empty state share one place that the layout always
    // sees: two places that swap visibility as the first report arrives
    // left the rows at no height until the window was resized.
    Item {
        objectName: "_rowsPlace"
        Layout.fillWidth: true
        Layout.fillHeight: true

    ListView {
        id: _list
        objectName: "_diffList"
        anchors.fill: parent
        visible: root.flat.length > 0
        model: root.flat
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQCBasic.ScrollBar.vertical: QQCBasic.ScrollBar {}

        delegate: Rectangle {
            id: _row
            required property var modelData
            readonly property bool _isColumn: modelData.kind === "column"
            readonly property color _statusColor: root.statusColor(modelData.status)
            width: ListView.view.width
            height: _isColumn ? 26 : 30
            color: modelData.kind === "schema" ? Theme.surfaceVariant
                 : _isColumn ? "transparent" : Theme.surface

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
                opacity: _row.modelData.kind === "schema" ? 1 : 0.4
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3 + 22 * _row.modelData.level
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2
                Text {
                    objectName: "_mark"
                    Layout.preferredWidth: 12
                    horizontalAlignment: Text.AlignHCenter
                    text: SchemaDiff.statusMark(_row.modelData.status)
                    textFormat: Text.PlainText
                    color: _row._statusColor
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightBold
                }
                Text {
                    objectName: "_name"
                    text: _row.modelData.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: _row.modelData.status === "removed" ? Theme.textSecondary : Theme.textPrimary
                    font.family: _row._isColumn ? Theme.fontFamilyMono : Theme.fontFamily
                    font.weight: _row._isColumn ? Theme.weightRegular : Theme.weightSemibold
                    font.pixelSize: Theme.textSm
                }
                Badge {
                    visible: _row.modelData.kind === "view"
                    text: "view"
                    colorScheme: Badge.Color.Default
                }
                Text {
                    objectName: "_detail"
                    Layout.fillWidth: true
                    visible: _row._isColumn && _row.modelData.detail !== ""
                    text: _row.modelData.detail
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: _row._statusColor
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                }
                Item {
                    Layout.fillWidth: true
                    visible: !_row._isColumn
                }
            }
        }
    }

        EmptyState {
            objectName: "_emptyState"
            visible: root.flat.length === 0
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.sp4, 420)
            icon: root.emptyIcon
            iconSize: 40
            title: root.emptyTitle
            description: root.emptyDescription
        }
    }
}
