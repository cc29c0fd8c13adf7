pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// CONNECTION: what happens to open connections when a workspace is left and
// when a run loses its connection.
SettingsSection {
    SettingsToggle {
        objectName: "_autoCloseToggle"
        text: "Always close connection when leaving a workspace"
        setting: "autoCloseOnLeave"
    }
    SettingsToggle {
        objectName: "_autoReconnectToggle"
        text: "Auto-reconnect and retry query on connection drop"
        setting: "autoReconnect"
    }
}
