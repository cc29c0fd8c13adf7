pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The editor's bar: the tab strip, a new tab, the row limit, Run and Stop,
// Explain, the AI palette and the editor's menu of more actions.
Rectangle {
    id: root
    objectName: "editorBar"

    required property Item screen

    readonly property var menuItems: [
        { label: "Format SQL", icon: Icons.textAa, shortcut: "Ctrl+Shift+F" },
        null,
        { label: "Open .sql file", icon: Icons.folderOpen, shortcut: "Ctrl+O" },
        { label: "Save as snippet", icon: Icons.code, shortcut: "Ctrl+Shift+S" },
        { label: "Save to file", icon: Icons.downloadSimple, shortcut: "Ctrl+S" },
        { label: "Save to file as…", icon: Icons.downloadSimple },
        { label: "Export as Markdown…", icon: Icons.article },
        { label: "Export as Markdown + results…", icon: Icons.article },
        null,
        { label: "Share SQL…", icon: Icons.shareNetwork }
    ]

    function snippetText() {
        const selected = root.screen.queryEditor ? String(root.screen.queryEditor.selectedText || "") : ""
        return selected.trim() !== "" ? selected : root.screen.currentSql
    }

    function menuAction(index) {
        switch (index) {
        case 0: root.screen.workspaceCommands.formatSql(); break
        case 2: root.screen.files.openDialog.open(); break
        case 3: root.screen.forms.saveDialog.openFor(snippetText()); break
        case 4: root.screen.files.saveTabFile(); break
        case 5: root.screen.files.saveDialog.open(); break
        case 6:
        case 7: {
            const md = root.screen.exports.mdExportDialog
            md.includeResults = index === 7
            md.openSuggested()
            break
        }
        case 9: root.screen.openShareMenu(); break
        }
    }

    Layout.fillWidth: true
    Layout.preferredHeight: 36
    color: Theme.panel
    BottomRule {}
    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The tab strip's place.
        Item {
            id: _tabStripArea
            objectName: "tabStripArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            QueryTabStrip {
                objectName: "queryTabStrip"
                anchors.fill: parent
                screen: root.screen
            }
        }
        Button {
            id: _newTabButton
            objectName: "newTabButton"
            Layout.leftMargin: Theme.sp2
            Layout.rightMargin: Theme.sp2
            iconName: Icons.plus
            iconOnly: true
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: root.screen._newQueryTab("")
            Tooltip { target: _newTabButton; text: "New query tab" }
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 20
            Layout.leftMargin: Theme.sp1
            color: Theme.border
        }
        RowLayout {
            Layout.leftMargin: Theme.sp3
            Layout.rightMargin: Theme.sp3
            spacing: Theme.sp2

            RowLimitPicker {
                Layout.preferredHeight: 26
                screen: root.screen
                pipeline: root.screen.pipeline
            }
            Button {
                objectName: "runButton"
                size: Button.Size.Sm
                // An explain runs on the server like a run, and stops alike.
                readonly property bool _busy: root.screen._running || root.screen._explaining
                text: _busy ? "Stop" : "Run"
                iconName: _busy ? Icons.stop : Icons.play
                variant: _busy ? Button.Variant.Danger : Button.Variant.Filled
                enabled: root.screen._activeTabUsable || _busy
                onClicked: _busy ? root.screen._cancelQuery() : root.screen._runQuery()
            }
            Button {
                id: _explainButton
                objectName: "explainButton"
                size: Button.Size.Sm
                iconName: Icons.lightning
                iconOnly: true
                variant: Button.Variant.Ghost
                enabled: root.screen._activeTabUsable
                loading: root.screen._explaining
                onClicked: root.screen._runExplain(false)
                Tooltip {
                    target: _explainButton
                    text: "Explain query plan (" + KeyLabels.sequence("Ctrl+E") + ")"
                }
            }
            Button {
                id: _aiButton
                objectName: "aiButton"
                size: Button.Size.Sm
                iconName: AiClient.loading ? Icons.spinner : Icons.sparkle
                iconOnly: true
                variant: Button.Variant.Ghost
                enabled: root.screen._activeTabUsable && AppSettings.aiProvider !== ""
                onClicked: root.screen._openAiPalette()
                Tooltip { target: _aiButton; text: "Generate SQL with AI" }
            }
            // A block sent from the keyboard shows on the button
            // that it is being answered.
            RotationAnimation {
                id: _aiSpin
                target: _aiButton._iconItem
                property: "rotation"
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
                running: AiClient.loading && _aiButton._iconItem !== null && _aiButton.visible
                onRunningChanged: if (!running && _aiButton._iconItem) _aiButton._iconItem.rotation = 0
            }
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 20
            color: Theme.border
        }
        Button {
            id: _moreButton
            objectName: "moreActionsButton"
            Layout.leftMargin: Theme.sp1
            Layout.rightMargin: Theme.sp2
            size: Button.Size.Sm
            iconName: Icons.dotsThree
            iconOnly: true
            variant: Button.Variant.Ghost
            onClicked: _editorMenu.open()
            Tooltip { target: _moreButton; text: "More actions" }
            Menu {
                id: _editorMenu
                objectName: "editorMenu"
                anchor: _moreButton
                position: Menu.Position.BottomRight
                model: root.menuItems
                onTriggered: (index) => root.menuAction(index)
            }
        }
    }
}
