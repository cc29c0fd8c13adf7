pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import "profiledata.js" as ProfileData

// One column of the profile: its name and type, its figures, and a histogram
// (numbers) or its most frequent values (texts).
Rectangle {
    id: root

    property var entry: ({})
    property int colIndex: -1
    property var resultModel: null
    // The pane's ResultFollower.seen: each move counts the histogram anew.
    property int seen: 0

    readonly property string _type: entry && entry.type ? String(entry.type) : ""
    readonly property int _total: ProfileData.entryNumber(entry, "count") + ProfileData.entryNumber(entry, "nulls")
    readonly property var _top: entry && entry.topValues ? entry.topValues : []
    // Asked for each profile the card shows (the pane keeps its cards from
    // one profile to the next): the column's finite numbers while they are
    // few, else the bins counted on the thread pool, so that many rows never
    // pass through the GUI thread.
    PaneAnalysis {
        id: _hist
        model: root.resultModel
        kind: "histogram"
        args: [root.colIndex, 12]
        seen: root.seen
        enabled: root._type === "numeric" && !!root.resultModel
    }
    // Read once: each read of a C++ result makes it a script value anew.
    readonly property var _histResult: _hist.result
    readonly property var _histValues: _histResult && _histResult.values ? _histResult.values : []
    readonly property var _histBins: _histResult && _histResult.bins ? _histResult.bins : null

    function _statItems() {
        return ProfileData.statItems(entry, Qt.locale())
    }
    // The repeaters below count their rows, so that the next profile of the
    // column refills the same rows instead of making them anew.
    readonly property var _stats: _statItems()

    color: Theme.panel
    radius: Theme.radiusMd
    border.width: 1
    border.color: Theme.border
    implicitHeight: _content.implicitHeight + 2 * Theme.sp4

    ColumnLayout {
        id: _content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.sp4
        spacing: Theme.sp3

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp2
            Text {
                objectName: "profileName"
                Layout.fillWidth: true
                text: root.entry && root.entry.column !== undefined ? String(root.entry.column) : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textBase
                font.weight: Theme.weightSemibold
                color: Theme.textPrimary
            }
            Badge {
                objectName: "profileType"
                pill: true
                text: root._type
                colorScheme: root._type === "numeric" ? Badge.Color.Info
                           : root._type === "text" ? Badge.Color.Default : Badge.Color.Warning
            }
        }

        Flow {
            id: _statsFlow
            objectName: "profileStats"
            Layout.fillWidth: true
            spacing: Theme.sp5
            Repeater {
                model: root._stats.length
                delegate: Column {
                    id: _stat
                    required property int index
                    objectName: "profileStat"
                    readonly property var stat: root._stats[index] || ({})
                    readonly property string label: stat.label || ""
                    readonly property string value: stat.value || ""
                    spacing: 1
                    Text {
                        text: _stat.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        // Medium: the small grey words and counts read at
                        // under 4.5:1 in the regular weight.
                        font.weight: Font.Medium
                        color: Theme.textDisabled
                    }
                    // An exact figure of many digits is cut at the card's
                    // edge, the whole of it in a hover hint.
                    Text {
                        id: _statValue
                        objectName: "profileStatValue"
                        width: Math.min(implicitWidth, _statsFlow.width)
                        text: _stat.value
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                        font.weight: Theme.weightMedium
                        color: Theme.textPrimary
                        // A hint with no text shows nothing.
                        Tooltip {
                            target: _statValue
                            text: _statValue.truncated ? _stat.value : ""
                        }
                    }
                }
            }
        }

        Histogram {
            objectName: "profileHistogram"
            visible: root._type === "numeric"
            Layout.fillWidth: true
            Layout.preferredHeight: 110
            bins: 12
            color: Theme.primary
            values: root._histValues
            binned: root._histBins
        }

        ColumnLayout {
            objectName: "profileTop"
            visible: root._type === "text" && root._top.length > 0
            Layout.fillWidth: true
            spacing: Theme.sp1
            Text {
                text: "Top values"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Font.Medium
                color: Theme.textDisabled
            }
            Repeater {
                model: root._top.length
                delegate: RowLayout {
                    id: _topRow
                    required property int index
                    readonly property var topValue: root._top[index] || ({})
                    objectName: "profileTopRow"
                    readonly property string valueText: topValue.value === "" || topValue.value === null
                        || topValue.value === undefined ? "(empty)" : String(topValue.value)
                    readonly property real fraction: root._total > 0 ? Number(topValue.count) / root._total : 0
                    Layout.fillWidth: true
                    spacing: Theme.sp2
                    Text {
                        Layout.preferredWidth: 140
                        text: _topRow.valueText
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textXs
                        color: Theme.textSecondary
                    }
                    Rectangle {
                        objectName: "profileTrack"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 12
                        radius: 3
                        color: Theme.surfaceVariant
                        Rectangle {
                            objectName: "profileFill"
                            anchors.verticalCenter: parent.verticalCenter
                            height: 12
                            radius: 3
                            width: parent.width * _topRow.fraction
                            visible: _topRow.fraction > 0
                            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.55)
                        }
                    }
                    Text {
                        Layout.preferredWidth: 48
                        horizontalAlignment: Text.AlignRight
                        text: ProfileData.fmt(_topRow.topValue.count, Qt.locale())
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textXs
                        // Medium: the small grey words and counts read at
                        // under 4.5:1 in the regular weight.
                        font.weight: Font.Medium
                        color: Theme.textDisabled
                    }
                }
            }
        }
    }
}
