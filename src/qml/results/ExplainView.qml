pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as QQC
import Kavrin
import Vorla

// The query plan of the active tab as an indented list of operations. The
// pane only presents the plan the host hands it and asks the host for a new
// one; which nodes are hot, the chips and the warnings come from the plan.
Rectangle {
    id: root

    color: Theme.surface

    property var plan: null
    property bool loading: false
    property string sql: ""

    signal runRequested(bool analyze)

    readonly property bool _ok: !!plan && plan.success === true
    readonly property bool _failed: !!plan && plan.success === false
    readonly property var _warns: _ok && plan.warnings ? plan.warnings : []
    // EXPLAIN ANALYZE executes the statement: offered only for a read.
    readonly property bool _analyzeable: /^\s*(select|with)\b/i.test(String(sql || "").trim())
    readonly property var _flat: _flatten(_ok ? plan.root : null)

    // Looks shared by every row, computed once.
    readonly property color _hotTint: Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.07)
    readonly property color _ruleColor: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, 0.5 * Theme.border.a)
    readonly property font _monoSm: Qt.font({ family: Theme.fontFamilyMono, pixelSize: Theme.textSm })
    readonly property font _monoSmBold: Qt.font({ family: Theme.fontFamilyMono, pixelSize: Theme.textSm,
                                                  weight: Theme.weightSemibold })
    readonly property font _monoXs: Qt.font({ family: Theme.fontFamilyMono, pixelSize: Theme.textXs })
    readonly property font _monoXsMedium: Qt.font({ family: Theme.fontFamilyMono, pixelSize: Theme.textXs,
                                                    weight: Theme.weightMedium })

    // Pre-order, one entry per node; iterative, so a deep plan cannot
    // exhaust the script stack.
    function _flatten(top) {
        const out = []
        if (!top)
            return out
        const stack = [{ node: top, depth: 0 }]
        while (stack.length > 0) {
            const e = stack.pop()
            out.push(e)
            const kids = e.node.children || []
            for (let i = kids.length - 1; i >= 0; --i)
                stack.push({ node: kids[i], depth: e.depth + 1 })
        }
        return out
    }

    EmptyState {
        objectName: "explainEmpty"
        visible: !root._ok && !root._failed
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.sp6, 480)
        icon: Icons.lightning
        title: "Explain a query"
        description: "Press " + KeyLabels.sequence("Ctrl+E") + " (or the Explain button) to see how the database will run "
                     + "the current statement — scan types, join order, costs and hot spots."
    }

    Alert {
        objectName: "explainError"
        visible: root._failed
        type: Alert.Type.Error
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.sp3
        message: root._failed && root.plan.error !== undefined && root.plan.error !== null
                 ? String(root.plan.error) : ""
    }

    Rectangle {
        id: _toolbar
        objectName: "explainToolbar"
        visible: root._ok
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 34
        color: Theme.panel

        BottomRule {}

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.sp3
            anchors.rightMargin: Theme.sp2
            spacing: Theme.sp2

            Badge {
                objectName: "driverBadge"
                text: root._ok ? String(root.plan.driver || "") : ""
                colorScheme: Badge.Color.Default
            }
            Badge {
                objectName: "measureBadge"
                readonly property bool _measured: root._ok && root.plan.analyzed === true
                text: _measured ? "measured" : "estimated"
                colorScheme: _measured ? Badge.Color.Success : Badge.Color.Info
            }
            Item { Layout.fillWidth: true }

            // The tooltip hangs on a wrapper: a disabled button takes no hover.
            Item {
                id: _analyzeWrap
                implicitWidth: _analyze.implicitWidth
                implicitHeight: _analyze.implicitHeight
                Button {
                    id: _analyze
                    objectName: "analyzeButton"
                    anchors.fill: parent
                    text: "Analyze"
                    size: Button.Size.Sm
                    variant: Button.Variant.Outlined
                    enabled: root._analyzeable && !root.loading
                    onClicked: root.runRequested(true)
                }
                Tooltip {
                    objectName: "analyzeTip"
                    target: _analyzeWrap
                    text: root._analyzeable ? "Run EXPLAIN ANALYZE — executes the query for real timings"
                                            : "ANALYZE runs the statement, so it's limited to SELECT/WITH"
                }
            }
            Item {
                id: _rerunWrap
                implicitWidth: _rerun.implicitWidth
                implicitHeight: _rerun.implicitHeight
                Button {
                    id: _rerun
                    objectName: "rerunButton"
                    anchors.fill: parent
                    iconName: Icons.arrowClockwise
                    iconOnly: true
                    size: Button.Size.Sm
                    variant: Button.Variant.Ghost
                    enabled: !root.loading
                    onClicked: root.runRequested(false)
                }
                Tooltip {
                    target: _rerunWrap
                    text: "Re-run EXPLAIN"
                }
            }
        }
    }

    // The rows of the plan: one flat list, one row per node. The view makes
    // the rows in sight only, so a plan of thousands of nodes opens at once.
    ListView {
        id: _rows
        objectName: "explainScroll"
        visible: root._ok
        anchors.top: _toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // By count: a list of script objects as the model would be copied
        // into the view entry by entry, each with its whole subtree.
        model: root._flat.length
        topMargin: _warnings.height
        bottomMargin: Theme.sp3
        onTopMarginChanged: positionViewAtBeginning()

        // The warnings lead the rows and scroll with them: they sit in the
        // top margin of the content. (A header component would not load
        // under bound components in this Qt.)
        Column {
            id: _warnings
            parent: _rows.contentItem
            y: -height
            width: _rows.width
            Repeater {
                model: root._warns
                delegate: Item {
                    id: _warnLine
                    required property var modelData
                    width: _warnings.width
                    height: _warnRow.height + Theme.sp2
                    Row {
                        id: _warnRow
                        x: Theme.sp3
                        y: Theme.sp2
                        width: _warnLine.width - 2 * Theme.sp3
                        spacing: Theme.sp2
                        Icon {
                            name: Icons.warning
                            size: 14
                            color: Theme.warning
                        }
                        Text {
                            objectName: "warningText"
                            width: _warnRow.width - 14 - Theme.sp2
                            text: String(_warnLine.modelData)
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }
                }
            }

            Item { width: 1; height: Theme.sp2 }
        }

        QQC.ScrollBar.vertical: QQC.ScrollBar {
            id: _vBar
            policy: QQC.ScrollBar.AsNeeded
            contentItem: Rectangle {
                implicitWidth: 8
                implicitHeight: 8
                radius: 3
                color: Theme.textDisabled
                opacity: 0.6
                visible: _vBar.size < 1.0
            }
            background: Rectangle { color: "transparent" }
        }

        delegate: Rectangle {
            id: _row
            objectName: "planRow"
            required property int index
            readonly property var _entry: root._flat[index]
            readonly property var node: _entry ? _entry.node : ({})
            readonly property int depth: _entry ? _entry.depth : 0
            readonly property bool hot: node.hot === true
            readonly property string _detail: node.detail === undefined || node.detail === null
                                              ? "" : String(node.detail)

            width: ListView.view ? ListView.view.width : 0
            height: Math.max(_label.height, _chips.height) + Theme.sp3
            color: hot ? root._hotTint : "transparent"

            Rectangle {
                visible: _row.hot
                width: 2
                height: parent.height
                color: Theme.warning
            }
            Text {
                id: _mark
                objectName: "planMark"
                visible: _row.depth > 0
                x: Theme.sp3 + _row.depth * Theme.sp4
                anchors.verticalCenter: parent.verticalCenter
                text: "└"
                textFormat: Text.PlainText
                color: Theme.textDisabled
                font: root._monoSm
            }
            Text {
                id: _label
                objectName: "planLabel"
                x: _row.depth > 0 ? _mark.x + _mark.width + Theme.sp2 : _mark.x
                anchors.verticalCenter: parent.verticalCenter
                text: String(_row.node.label === undefined ? "" : _row.node.label)
                textFormat: Text.PlainText
                color: _row.hot ? Theme.warning : Theme.textPrimary
                font: root._monoSmBold
            }
            Text {
                objectName: "planDetail"
                visible: _row._detail !== ""
                x: _label.x + _label.width + Theme.sp2
                width: Math.min(implicitWidth, 260)
                anchors.verticalCenter: parent.verticalCenter
                text: _row._detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.textSecondary
                font: root._monoXs
            }
            Row {
                id: _chips
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp2
                Repeater {
                    model: _row.node.metrics || []
                    delegate: Rectangle {
                        id: _chip
                        objectName: "planChip"
                        required property var modelData
                        height: 18
                        width: _key.implicitWidth + 3 + _value.implicitWidth + Theme.sp3
                        radius: Theme.radiusSm
                        color: Theme.surfaceVariant
                        Text {
                            id: _key
                            x: Theme.sp3 / 2
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(_chip.modelData.key)
                            textFormat: Text.PlainText
                            color: Theme.textDisabled
                            font: root._monoXs
                        }
                        Text {
                            id: _value
                            x: _key.x + _key.implicitWidth + 3
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(_chip.modelData.value)
                            textFormat: Text.PlainText
                            color: Theme.textSecondary
                            font: root._monoXsMedium
                        }
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: root._ruleColor
            }
        }
    }
}
