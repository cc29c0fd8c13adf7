pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "health.js" as Health

// The alert rules of the database window's connection: one row per stored
// rule with its switch, its live value and a delete button, then the form
// that adds a rule. The state lives in the window; every control only asks
// the rule store, and the window hears of each change through its signal.
Rectangle {
    id: root

    required property var window

    implicitHeight: _col.implicitHeight + 2 * Theme.sp3
    radius: Theme.radiusSm
    color: Theme.panel
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: _col
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.sp3
        spacing: Theme.sp2

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp2
            Icon {
                name: Icons.bell
                size: 15
                color: Theme.textSecondary
            }
            Text {
                text: "Alerts"
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }
            Text {
                text: "notify when a metric crosses a threshold"
                textFormat: Text.PlainText
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
            Item { Layout.fillWidth: true }
        }

        Repeater {
            model: root.window._rules
            RowLayout {
                id: _ruleRow
                required property var modelData
                readonly property var _eval: root.window._alerts.length >= 0 ? root.window._evaluationOf(modelData.id) : null
                readonly property bool _enabled: modelData.enabled === true
                objectName: "ruleRow"
                Layout.fillWidth: true
                spacing: Theme.sp2
                Toggle {
                    id: _ruleToggle
                    objectName: "_ruleToggle"
                    onToggled: HealthAlertManager.setEnabled(_ruleRow.modelData.id, checked)
                }
                Binding {
                    target: _ruleToggle
                    property: "checked"
                    value: _ruleRow._enabled
                }
                Text {
                    objectName: "_ruleText"
                    Layout.fillWidth: true
                    text: Health.ruleText(_ruleRow.modelData)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: _ruleRow._enabled ? Theme.textPrimary : Theme.textDisabled
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                }
                Badge {
                    objectName: "_ruleBadge"
                    visible: _ruleRow._enabled && Health.hasValue(_ruleRow._eval)
                    text: Health.hasValue(_ruleRow._eval) ? "now " + Health.shortValue(_ruleRow._eval.value) : ""
                    colorScheme: _ruleRow._eval && _ruleRow._eval.breached === true ? Badge.Color.Error : Badge.Color.Success
                }
                Button {
                    objectName: "_ruleRemove"
                    // Named for screen readers; an icon-only button does not draw it.
                    text: "Remove rule"
                    iconName: Icons.trash
                    iconOnly: true
                    size: Button.Size.Sm
                    variant: Button.Variant.Ghost
                    onClicked: HealthAlertManager.removeRule(_ruleRow.modelData.id)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.border
            opacity: 0.5
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp2
            Dropdown {
                id: _metricPick
                objectName: "_metricPick"
                Layout.fillWidth: true
                placeholder: "Metric"
                model: root.window._alertableLabels
                onCurrentIndexChanged: {
                    const label = root.window._alertableLabels[currentIndex]
                    const next = label === undefined ? "" : label
                    if (next !== root.window._newMetric)
                        root.window._newMetric = next
                }
            }
            Binding {
                target: _metricPick
                property: "currentIndex"
                value: root.window._alertableLabels.indexOf(root.window._newMetric)
            }
            Dropdown {
                id: _cmpPick
                objectName: "_cmpPick"
                Layout.preferredWidth: 110
                Layout.minimumWidth: 110
                // Words only: the full-width signs they once began with were
                // in no installed font and drew a box.
                model: [{ value: "gt", label: "above" }, { value: "lt", label: "below" }]
                onCurrentIndexChanged: root.window._newCmp = currentIndex === 1 ? "lt" : "gt"
            }
            Binding {
                target: _cmpPick
                property: "currentIndex"
                value: root.window._newCmp === "lt" ? 1 : 0
            }
            Input {
                id: _thresholdField
                objectName: "_thresholdField"
                Layout.preferredWidth: 110
                placeholderText: "Threshold"
                onTextEdited: root.window._newThreshold = text
            }
            Binding {
                target: _thresholdField
                property: "text"
                value: root.window._newThreshold
            }
            Button {
                objectName: "_addRule"
                text: "Add"
                iconName: Icons.plus
                size: Button.Size.Sm
                enabled: root.window._canAdd
                onClicked: root.window._addRule()
            }
        }
    }
}
