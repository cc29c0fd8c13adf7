pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// RESULTS: the default row limit of runs and which optional result panes get
// a tab. Every change is written to AppSettings at once.
SettingsSection {
    id: root

    // The optional panes in the order of the workspace's result tab bar.
    readonly property var _panes: [
        { label: "Chart", key: "chart" },
        { label: "Profile", key: "profile" },
        { label: "Explain", key: "explain" },
        { label: "Pivot", key: "pivot" },
        { label: "Checks", key: "checks" },
        { label: "Diff", key: "diff" }
    ]

    // Hides a shown pane or shows a hidden one; keys of no chip stay as they are.
    function _togglePane(key) {
        const list = AppSettings.hiddenResultTabs.slice()
        const at = list.indexOf(key)
        if (at < 0)
            list.push(key)
        else
            list.splice(at, 1)
        AppSettings.hiddenResultTabs = list
    }

    NumberInput {
        id: _queryLimit
        objectName: "_queryLimit"
        label: "Default result limit (0 = no limit)"
        min: 0
        max: 100000
        step: 100
        // Written only on a difference, so value → setting → value settles.
        onValueChanged: {
            if (value !== AppSettings.queryLimit)
                AppSettings.queryLimit = value
        }
    }
    // The buttons and typed text assign `value`: a Binding element keeps it
    // following the setting where a property binding would be dropped.
    Binding {
        target: _queryLimit
        property: "value"
        value: AppSettings.queryLimit
    }

    Column {
        width: parent.width
        spacing: 8

        Text {
            text: "Result tabs"
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
        Text {
            text: "Switch off the ones you do not use. Results and Output always stay."
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
        Flow {
            objectName: "_resultTabChips"
            width: parent.width
            spacing: 6
            Repeater {
                model: root._panes
                Chip {
                    required property var modelData
                    objectName: "chip:" + modelData.key
                    text: modelData.label
                    selected: AppSettings.hiddenResultTabs.indexOf(modelData.key) < 0
                    onClicked: root._togglePane(modelData.key)
                }
            }
        }
    }
}
