pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// HISTORY: how many runs the history keeps, caret restoring, and clearing
// the whole history, which the page confirms first (`clearRequested`).
SettingsSection {
    id: root

    signal clearRequested()

    RowLayout {
        width: parent.width
        spacing: Theme.sp5

        NumberInput {
            id: _historyLimit
            objectName: "_historyLimit"
            Layout.alignment: Qt.AlignBottom
            label: "History limit"
            min: 10
            max: 1000
            step: 10
            onValueChanged: {
                if (value !== AppSettings.historyLimit)
                    AppSettings.historyLimit = value
            }
        }
        Binding {
            target: _historyLimit
            property: "value"
            value: AppSettings.historyLimit
        }
        SettingsToggle {
            objectName: "_preserveCursorToggle"
            Layout.alignment: Qt.AlignBottom
            text: "Restore cursor position in editor tabs"
            setting: "preserveCursorPosition"
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "_clearHistoryButton"
            Layout.alignment: Qt.AlignBottom
            text: "Clear history"
            iconName: Icons.trash
            variant: Button.Variant.Outlined
            onClicked: root.clearRequested()
        }
    }
}
