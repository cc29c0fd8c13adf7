pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "settingschoices.js" as Choices

// EDITOR: the query editor's font, completion, current-line highlight, line
// height, tab handling and the keyword case of generated SQL. A stored value
// that no control offers shows a fallback and is not rewritten until the
// user picks.
SettingsSection {
    id: root

    // Taken once: families installed later appear after the next start.
    readonly property var _families: Qt.fontFamilies()
    readonly property int _familyAt: Choices.familyIndex(_families, AppSettings.fontFamily)
    readonly property int _weightAt: Choices.weightIndex(AppSettings.fontWeight)

    RowLayout {
        width: parent.width
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            SettingsText { kind: SettingsText.Kind.Note; text: "Font" }
            SettingsFontPicker {
                id: _fontFamilyPicker
                objectName: "_fontFamilyPicker"
                Layout.fillWidth: true
                familyRows: true
                model: root._families
                markedIndex: root._familyAt
                boxFamily: root._families.length > 0 ? root._families[Math.max(0, root._familyAt)] : ""
                onActivated: (index) => AppSettings.fontFamily = root._families[index]
            }
            Binding {
                target: _fontFamilyPicker
                property: "currentIndex"
                value: Math.max(0, root._familyAt)
            }
        }
        ColumnLayout {
            spacing: 4
            SettingsText { kind: SettingsText.Kind.Note; text: "Weight" }
            SettingsFontPicker {
                id: _fontWeightPicker
                objectName: "_fontWeightPicker"
                // Wide enough for "ExtraBold" beside the arrow, and never
                // squeezed by the family beside it.
                Layout.preferredWidth: 150
                Layout.minimumWidth: 150
                model: Choices.fontWeights
                markedIndex: root._weightAt
                boxWeight: AppSettings.fontWeight
                onActivated: (index) => AppSettings.fontWeight = Choices.fontWeights[index].value
            }
            Binding {
                target: _fontWeightPicker
                property: "currentIndex"
                value: root._weightAt < 0 ? Choices.fallbackWeightIndex : root._weightAt
            }
        }
        ColumnLayout {
            spacing: 4
            SettingsText { kind: SettingsText.Kind.Note; text: "Size" }
            NumberInput {
                id: _fontSize
                objectName: "_fontSize"
                min: 10
                max: 24
                step: 1
                onValueChanged: {
                    if (value !== AppSettings.fontSize)
                        AppSettings.fontSize = value
                }
            }
            Binding {
                target: _fontSize
                property: "value"
                value: AppSettings.fontSize
            }
        }
    }

    SettingsToggle {
        objectName: "_autoCompleteToggle"
        text: "Auto-complete table and column names in the query editor"
        setting: "autoComplete"
    }
    SettingsToggle {
        objectName: "_highlightLineToggle"
        text: "Highlight current line in the query editor"
        setting: "highlightCurrentLine"
    }

    Column {
        spacing: 8
        SettingsText { text: "Line height" }
        Row {
            spacing: 6
            Repeater {
                model: Choices.lineHeights
                Button {
                    required property var modelData
                    objectName: "lineHeight:" + modelData.name
                    text: Choices.lineHeightText(modelData)
                    variant: Choices.lineHeightChosen(AppSettings.lineHeight, modelData.value)
                             ? Button.Variant.Filled : Button.Variant.Outlined
                    onClicked: AppSettings.lineHeight = modelData.value
                }
            }
        }
    }

    Column {
        width: parent.width
        spacing: 8
        SettingsText { text: "Tab size" }
        Row {
            spacing: 6
            Repeater {
                model: Choices.tabSizes
                Button {
                    required property int modelData
                    objectName: "tabSize:" + modelData
                    text: modelData + " spaces"
                    variant: AppSettings.tabSize === modelData ? Button.Variant.Filled : Button.Variant.Outlined
                    onClicked: AppSettings.tabSize = modelData
                }
            }
            Item {
                width: Theme.sp5 - 2 * parent.spacing
                height: 1
            }
            Tooltip {
                objectName: "_insertSpacesTip"
                anchors.verticalCenter: parent.verticalCenter
                text: "Off, Tab inserts a tab character"
                SettingsToggle {
                    objectName: "_insertSpacesToggle"
                    text: "Insert spaces when pressing Tab"
                    setting: "insertSpacesForTab"
                }
            }
        }
    }

    Column {
        spacing: 8
        SettingsText { text: "Keyword case in generated SQL" }
        Row {
            spacing: 6
            Repeater {
                model: Choices.keywordCases
                Button {
                    required property var modelData
                    objectName: "keywordCase:" + modelData.value
                    text: modelData.label
                    variant: AppSettings.sqlKeywordCase === modelData.value
                             ? Button.Variant.Filled : Button.Variant.Outlined
                    onClicked: AppSettings.sqlKeywordCase = modelData.value
                }
            }
        }
    }
}
