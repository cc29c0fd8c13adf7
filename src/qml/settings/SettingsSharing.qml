pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Kavrin
import Vorla
import "settingschoices.js" as Choices

// SHARING: the Live Share preferences the workspace reads when a share starts
// or runs. Sharing over the LAN always goes with TLS: switching LAN on also
// switches TLS on, and TLS shows on and cannot be switched off while LAN is.
SettingsSection {
    id: root

    // Until the user clicks a certificate source, it follows the stored paths.
    property bool _certSourceChosen: false
    readonly property bool _lan: AppSettings.liveShareLanVisible

    function _certDialog() { return _certDialogSlot.get() }
    function _keyDialog() { return _keyDialogSlot.get() }

    SettingsToggle {
        objectName: "_allowDownloadToggle"
        text: "Allow viewers to download results (CSV, JSON, TSV)"
        setting: "liveShareAllowDownload"
    }
    SettingsToggle {
        objectName: "_warnOnStartToggle"
        text: "Show warning before starting Live Share"
        setting: "liveShareWarnOnStart"
    }
    SettingsToggle {
        objectName: "_buttonPingToggle"
        text: "Pulse the Live Share button while a session is running"
        setting: "liveShareButtonPing"
    }

    RowLayout {
        width: parent.width
        spacing: Theme.sp5

        NumberInput {
            id: _shareAutoStop
            objectName: "_shareAutoStop"
            Layout.alignment: Qt.AlignBottom
            label: "Stop sharing after (minutes)"
            min: 0
            max: 480
            step: 5
            onValueChanged: {
                if (value !== AppSettings.liveShareAutoStopMinutes)
                    AppSettings.liveShareAutoStopMinutes = value
            }
        }
        Binding {
            target: _shareAutoStop
            property: "value"
            value: AppSettings.liveShareAutoStopMinutes
        }
        Text {
            objectName: "_autoStopCaption"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            // Centred on the number field's box, not on the whole field.
            Layout.bottomMargin: (_shareAutoStop._fieldH - implicitHeight) / 2
            text: AppSettings.liveShareAutoStopMinutes > 0
                  ? "The toolbar counts down, and warns a minute before."
                  : "0 \u2014 a session stays up until you stop it."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
    }

    NumberInput {
        id: _shareMaxViewers
        objectName: "_shareMaxViewers"
        label: "Viewers at most"
        min: 1
        max: 500
        step: 10
        onValueChanged: {
            if (value !== AppSettings.liveShareMaxViewers)
                AppSettings.liveShareMaxViewers = value
        }
    }
    Binding {
        target: _shareMaxViewers
        property: "value"
        value: AppSettings.liveShareMaxViewers
    }

    SettingsToggle {
        objectName: "_warnOnStopToggle"
        text: "Show confirmation before stopping Live Share"
        setting: "liveShareWarnOnStop"
    }

    Toggle {
        id: _lanToggle
        objectName: "_lanToggle"
        text: "Allow other devices on the network to connect (LAN)"
        // Only the user's switching writes: LAN on takes TLS with it.
        onToggled: {
            AppSettings.liveShareLanVisible = checked
            if (checked)
                AppSettings.liveShareUseTls = true
        }
    }
    Binding {
        target: _lanToggle
        property: "checked"
        value: root._lan
    }
    SettingsText {
        objectName: "_lanNote"
        kind: SettingsText.Kind.Muted
        visible: root._lan
        x: Theme.sp2
        width: parent.width - Theme.sp2
        wrapMode: Text.WordWrap
        text: "TLS is required when sharing over the LAN and stays on while it is enabled."
    }

    Toggle {
        id: _tlsToggle
        objectName: "_tlsToggle"
        text: "Use HTTPS (TLS)"
        enabled: !root._lan
        onToggled: AppSettings.liveShareUseTls = checked
    }
    Binding {
        target: _tlsToggle
        property: "checked"
        value: AppSettings.liveShareUseTls || root._lan
    }

    Column {
        objectName: "_certBlock"
        width: parent.width
        spacing: 10
        visible: _tlsToggle.checked

        RowLayout {
            width: parent.width
            spacing: Theme.sp3
            SettingsText {
                kind: SettingsText.Kind.Field
                Layout.preferredWidth: 140
                Layout.alignment: Qt.AlignTop
                text: "Certificate source"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                RadioGroup {
                    id: _certSourceGroup
                    objectName: "_certSourceGroup"
                    Layout.fillWidth: true
                    model: ["Auto-generated (self-signed)", "Custom certificate"]
                    onSelectionChanged: (index) => {
                        root._certSourceChosen = true
                        if (index === 0) {
                            AppSettings.liveShareCertPath = ""
                            AppSettings.liveShareKeyPath = ""
                        }
                    }
                }
                Binding {
                    target: _certSourceGroup
                    property: "currentIndex"
                    when: !root._certSourceChosen
                    value: AppSettings.liveShareCertPath !== "" && AppSettings.liveShareKeyPath !== "" ? 1 : 0
                    // Once the user has chosen, the choice stays as clicked.
                    restoreMode: Binding.RestoreNone
                }
                SettingsText {
                    objectName: "_selfSignedWarning"
                    kind: SettingsText.Kind.Muted
                    Layout.fillWidth: true
                    visible: _certSourceGroup.currentIndex === 0
                    wrapMode: Text.WordWrap
                    text: "\u26A0 Browsers will show a security warning. Open the URL, click Advanced \u2192 Proceed to trust the certificate once per device."
                }
            }
        }

        Column {
            objectName: "_certFiles"
            width: parent.width
            spacing: 8
            visible: _certSourceGroup.currentIndex === 1

            RowLayout {
                width: parent.width
                spacing: Theme.sp3
                SettingsText {
                    kind: SettingsText.Kind.Field
                    Layout.preferredWidth: 140
                    text: "Certificate (.pem)"
                }
                FilePicker {
                    id: _certPicker
                    objectName: "_certPicker"
                    Layout.fillWidth: true
                    onBrowseClicked: root._certDialog().open()
                    onCleared: AppSettings.liveShareCertPath = ""
                }
                Binding {
                    target: _certPicker
                    property: "filePath"
                    value: AppSettings.liveShareCertPath
                }
            }
            RowLayout {
                width: parent.width
                spacing: Theme.sp3
                SettingsText {
                    kind: SettingsText.Kind.Field
                    Layout.preferredWidth: 140
                    text: "Private key (.pem)"
                }
                FilePicker {
                    id: _keyPicker
                    objectName: "_keyPicker"
                    Layout.fillWidth: true
                    onBrowseClicked: root._keyDialog().open()
                    onCleared: AppSettings.liveShareKeyPath = ""
                }
                Binding {
                    target: _keyPicker
                    property: "filePath"
                    value: AppSettings.liveShareKeyPath
                }
            }
        }
    }

    OnFirstUse {
        id: _certDialogSlot
        parentItem: root
        component: FileDialog {
            objectName: "_certDialog"
            title: "Select certificate file"
            fileMode: FileDialog.OpenFile
            nameFilters: ["PEM files (*.pem *.crt *.cer)", "All files (*)"]
            onAccepted: AppSettings.liveShareCertPath = Choices.localPath(selectedFile)
        }
    }
    OnFirstUse {
        id: _keyDialogSlot
        parentItem: root
        component: FileDialog {
            objectName: "_keyDialog"
            title: "Select private key file"
            fileMode: FileDialog.OpenFile
            nameFilters: ["PEM files (*.pem *.key)", "All files (*)"]
            onAccepted: AppSettings.liveShareKeyPath = Choices.localPath(selectedFile)
        }
    }
}
