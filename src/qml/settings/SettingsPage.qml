pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// The home screen's Settings page: a fixed search bar over one scrolling
// column of ten sections. It fills the whole content area (not the centred
// column of the other pages), because its bar spans the full width and
// centres its own column.
Item {
    id: _settingsPage
    objectName: "homePageSettings"

    // The width of the centred column.
    property int contentMaxW: 900

    // The confirmations cover the whole home screen, so its owner shows them.
    signal clearHistoryRequested()
    signal deleteProfileRequested(string profileId, string name)
    signal toastRequested(string message, int type)
    signal exportThemeRequested(url suggested)
    signal importThemeRequested()

    // The home screen's theme file dialogs hand the chosen file back here.
    readonly property Item themeSection: _themeSection

    readonly property real _fieldMargin: Math.max(24, (width - contentMaxW) / 2 + 24)

    Item {
        id: _searchBar
        objectName: "_searchBar"
        z: 1
        width: parent.width
        height: _settingsSearch.implicitHeight + 24
        Rectangle {
            objectName: "_searchBackdrop"
            anchors.fill: parent
            color: Theme.panel
            opacity: _settingsFlick.contentY > 0 ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: Theme.durationFast; easing.type: Easing.Linear }
            }
        }
        SearchInput {
            id: _settingsSearch
            objectName: "_settingsSearch"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: _settingsPage._fieldMargin
            anchors.rightMargin: _settingsPage._fieldMargin
            placeholder: "Search settings\u2026"
        }
    }

    Flickable {
        id: _settingsFlick
        objectName: "_settingsFlick"
        anchors.top: _searchBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        flickableDirection: Flickable.VerticalFlick
        contentWidth: width
        contentHeight: _settings.implicitHeight

        Column {
            id: _settings
            objectName: "_settings"
            // Derived from the field at every keystroke, never stored.
            readonly property string _q: _settingsSearch.text.toLowerCase().trim()
            x: (_settingsFlick.width - width) / 2
            width: Math.min(_settingsFlick.width, _settingsPage.contentMaxW)
            spacing: 28

            component SectionDivider: Rectangle {
                objectName: "_divider"
                property SettingsSection above
                property SettingsSection below
                width: parent ? parent.width : 0
                height: 1
                color: Theme.border
                visible: above.matches && below.matches
            }

            Item { width: 1; height: 4 }
            SettingsAppearance {
                id: _secAppearance
                objectName: "_secAppearance"
                heading: "APPEARANCE"
                keywords: ["appearance", "dark", "mode", "light", "theme", "system", "os", "automatic"]
                query: _settings._q
            }
            SectionDivider { above: _secAppearance; below: _secConnection }
            SettingsConnection {
                id: _secConnection
                objectName: "_secConnection"
                heading: "CONNECTION"
                keywords: ["connection", "close", "leave", "workspace", "always", "reconnect", "drop", "retry"]
                query: _settings._q
            }
            SectionDivider { above: _secConnection; below: _secEditor }
            SettingsEditor {
                id: _secEditor
                objectName: "_secEditor"
                heading: "EDITOR"
                keywords: ["editor", "font", "size", "font size", "family", "typeface", "autocomplete",
                    "auto-complete", "complete", "highlight", "current line", "line height", "spacing",
                    "compact", "comfortable", "tab", "indent", "spaces"]
                query: _settings._q
            }
            SectionDivider { above: _secEditor; below: _secResults }
            SettingsResults {
                id: _secResults
                objectName: "_secResults"
                heading: "RESULTS"
                keywords: ["results", "result", "limit", "rows", "tabs", "tab", "pane", "panes", "chart",
                    "profile", "explain", "pivot", "checks", "diff", "hide", "show"]
                query: _settings._q
            }
            SectionDivider { above: _secResults; below: _secSchema }
            SettingsSchema {
                id: _secSchema
                objectName: "_secSchema"
                heading: "SCHEMA BROWSER"
                keywords: ["schema", "tree", "double-click", "doubleclick", "browse", "quick", "table", "column"]
                query: _settings._q
            }
            SectionDivider { above: _secSchema; below: _secHistory }
            SettingsHistory {
                id: _secHistory
                objectName: "_secHistory"
                heading: "HISTORY"
                keywords: ["history", "limit", "restore", "cursor", "caret", "position", "clear", "erase",
                    "delete", "forget"]
                query: _settings._q
                onClearRequested: _settingsPage.clearHistoryRequested()
            }
            SectionDivider { above: _secHistory; below: _secSharing }
            SettingsSharing {
                id: _secSharing
                objectName: "_secSharing"
                heading: "SHARING"
                keywords: ["share", "live", "sharing", "warning", "broadcast", "https", "tls", "ssl",
                    "certificate", "cert", "download", "csv", "json", "tsv", "export", "timer", "minutes",
                    "stop", "pulse", "ping", "viewers", "viewer"]
                query: _settings._q
            }
            SectionDivider { above: _secSharing; below: _secAi }
            SettingsAi {
                id: _secAi
                objectName: "_secAi"
                heading: "AI ASSISTANT"
                keywords: ["ai", "llm", "model", "anthropic", "openai", "ollama", "api key", "key",
                    "generate", "sql", "assistant", "provider"]
                query: _settings._q
                onToast: (message, type) => _settingsPage.toastRequested(message, type)
            }
            SectionDivider { above: _secAi; below: _profilesSection }
            SettingsProfiles {
                id: _profilesSection
                objectName: "_profilesSection"
                heading: "PROFILES"
                keywords: ["profile", "read-only", "readonly", "delete", "drop", "truncate", "update",
                    "where", "rule", "confirm", "safety", "color", "share", "live"]
                query: _settings._q
                onDeleteRequested: (profileId, name) => _settingsPage.deleteProfileRequested(profileId, name)
            }
            SectionDivider { above: _profilesSection; below: _themeSection }
            SettingsThemes {
                id: _themeSection
                objectName: "_themeSection"
                heading: "THEMES"
                keywords: ["theme", "color", "palette", "dracula", "solarized", "solvane", "import",
                    "export", "custom", "dark", "light"]
                query: _settings._q
                overlayParent: _settingsPage
                onExportRequested: (suggested) => _settingsPage.exportThemeRequested(suggested)
                onImportRequested: _settingsPage.importThemeRequested()
            }
            Item { width: 1; height: 16 }
        }
    }
}
