pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "settingschoices.js" as Choices

// APPEARANCE: light, dark or following the desktop. Only the mode is written
// here; the main window turns it into Theme.dark.
SettingsSection {
    id: root

    readonly property var _modes: Choices.themeModes

    Column {
        width: parent.width
        spacing: 6

        SettingsText {
            text: "Appearance"
        }
        SegmentedControl {
            id: _themeMode
            objectName: "_themeMode"
            model: [
                { label: "Light", icon: Icons.sun },
                { label: "Dark", icon: Icons.moon },
                { label: "System", icon: Icons.desktop }
            ]
            onSelectionChanged: (index) => AppSettings.themeMode = root._modes[index]
        }
        // A click assigns currentIndex; the Binding keeps it on the setting.
        Binding {
            target: _themeMode
            property: "currentIndex"
            value: Choices.themeModeIndex(AppSettings.themeMode)
        }
        SettingsText {
            objectName: "_systemNote"
            kind: SettingsText.Kind.Note
            width: parent.width
            wrapMode: Text.WordWrap
            visible: AppSettings.themeMode === "system"
            text: "System follows your desktop's light/dark setting, including when it switches on its own at sunset."
        }
    }
}
