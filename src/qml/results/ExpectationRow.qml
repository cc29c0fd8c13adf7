pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import "checkrules.js" as CheckRules

// One data-quality rule: its column, its check, the argument where the check
// takes one, the verdict on the rows in view and a delete button. Edits go
// out as requests; the row shows the rule it is given.
Rectangle {
    id: root

    property var rule: ({})
    property int position: 0
    property var columns: []
    property var result: null

    signal fieldEdited(int index, string field, var value)
    signal removeRequested(int index)

    readonly property string _check: rule && rule.check !== undefined ? String(rule.check) : ""
    readonly property int _colPos: columns.indexOf(rule ? rule.column : undefined)
    readonly property var _verdict: CheckRules.verdict(result)
    readonly property color _verdictColor: !_verdict ? Theme.textSecondary
        : _verdict.kind === "error" ? Theme.warning : _verdict.kind === "pass" ? Theme.success : Theme.error

    height: 52
    color: position % 2 === 0 ? Theme.surface : Theme.panel

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
        opacity: 0.4
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.sp3
        anchors.rightMargin: Theme.sp3
        spacing: Theme.sp2

        Dropdown {
            objectName: "ruleColumn"
            Layout.preferredWidth: 150
            Layout.alignment: Qt.AlignVCenter
            model: root.columns
            currentIndex: root._colPos
            // Only a pick of a column writes it: a selection lost to another
            // result (a run, a tab switch) keeps the rule's column.
            onCurrentIndexChanged: {
                if (currentIndex >= 0 && currentIndex < root.columns.length && currentIndex !== root._colPos)
                    root.fieldEdited(root.position, "column", String(root.columns[currentIndex]))
            }
        }
        Dropdown {
            objectName: "ruleCheck"
            Layout.preferredWidth: 160
            Layout.alignment: Qt.AlignVCenter
            model: CheckRules.options
            currentIndex: CheckRules.checkIndex(root._check)
            onCurrentIndexChanged: {
                if (currentIndex >= 0 && currentIndex < CheckRules.options.length)
                    root.fieldEdited(root.position, "check", CheckRules.options[currentIndex].value)
            }
        }
        Input {
            objectName: "ruleArg"
            visible: CheckRules.argNeeded(root._check)
            Layout.preferredWidth: 130
            Layout.alignment: Qt.AlignVCenter
            text: root.rule && root.rule.arg !== undefined ? String(root.rule.arg) : ""
            placeholderText: CheckRules.argPlaceholder(root._check)
            onEditingFinished: root.fieldEdited(root.position, "arg", text)
        }
        Item { Layout.fillWidth: true }
        Row {
            objectName: "ruleVerdict"
            visible: !!root._verdict
            spacing: Theme.sp2
            Layout.alignment: Qt.AlignVCenter
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                size: 15
                color: root._verdictColor
                name: !root._verdict ? "" : root._verdict.kind === "error" ? Icons.warning
                    : root._verdict.kind === "pass" ? Icons.checkCircle : Icons.xCircle
            }
            Text {
                objectName: "ruleVerdictText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 260)
                text: root._verdict ? root._verdict.text : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                color: root._verdictColor
            }
        }
        Button {
            objectName: "ruleDelete"
            // Named for screen readers; an icon-only button does not draw it.
            text: "Remove check"
            Layout.alignment: Qt.AlignVCenter
            iconOnly: true
            iconName: Icons.trash
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            onClicked: root.removeRequested(root.position)
        }
    }
}
