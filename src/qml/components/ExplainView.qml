pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin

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

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }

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

    ScrollArea {
        objectName: "explainScroll"
        visible: root._ok
        anchors.top: _toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Column {
            width: parent.width

            Repeater {
                model: root._warns
                delegate: Item {
                    id: _warnLine
                    required property var modelData
                    width: parent.width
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

            Repeater {
                objectName: "planRows"
                model: root._flat
                delegate: Rectangle {
                    id: _row
                    objectName: "planRow"
                    required property var modelData
                    readonly property var node: modelData.node
                    readonly property int depth: modelData.depth
                    readonly property bool hot: node.hot === true
                    readonly property var _metrics: node.metrics || []
                    readonly property string _detail: node.detail === undefined || node.detail === null
                                                      ? "" : String(node.detail)

                    width: parent.width
                    height: Math.max(_content.height, _chips.height) + Theme.sp3
                    color: hot ? Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.07) : "transparent"

                    Rectangle {
                        visible: _row.hot
                        width: 2
                        height: parent.height
                        color: Theme.warning
                    }

                    Row {
                        id: _content
                        objectName: "planContent"
                        x: Theme.sp3 + _row.depth * Theme.sp4
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp2
                        Text {
                            visible: _row.depth > 0
                            text: "└"
                            textFormat: Text.PlainText
                            color: Theme.textDisabled
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                        }
                        Text {
                            objectName: "planLabel"
                            text: String(_row.node.label === undefined ? "" : _row.node.label)
                            textFormat: Text.PlainText
                            color: _row.hot ? Theme.warning : Theme.textPrimary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightSemibold
                        }
                        Text {
                            objectName: "planDetail"
                            visible: _row._detail !== ""
                            width: Math.min(implicitWidth, 260)
                            text: _row._detail
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Theme.textSecondary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textXs
                        }
                    }

                    Row {
                        id: _chips
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp2
                        Repeater {
                            model: _row._metrics
                            delegate: Rectangle {
                                id: _chip
                                objectName: "planChip"
                                required property var modelData
                                height: 18
                                width: _chipRow.implicitWidth + Theme.sp3
                                radius: Theme.radiusSm
                                color: Theme.surfaceVariant
                                Row {
                                    id: _chipRow
                                    anchors.centerIn: parent
                                    spacing: 3
                                    Text {
                                        text: String(_chip.modelData.key)
                                        textFormat: Text.PlainText
                                        color: Theme.textDisabled
                                        font.family: Theme.fontFamilyMono
                                        font.pixelSize: Theme.textXs
                                    }
                                    Text {
                                        text: String(_chip.modelData.value)
                                        textFormat: Text.PlainText
                                        color: Theme.textSecondary
                                        font.family: Theme.fontFamilyMono
                                        font.pixelSize: Theme.textXs
                                        font.weight: Theme.weightMedium
                                    }
                                }
                            }
                        }
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: Theme.border
                        opacity: 0.5
                    }
                }
            }

            Item { width: 1; height: Theme.sp3 }
        }
    }
}
