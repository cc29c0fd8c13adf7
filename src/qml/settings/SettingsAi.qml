pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "settingschoices.js" as Choices

// AI ASSISTANT: the provider, its API key, the model and the Ollama server.
// The key never becomes a setting: it goes to the system keychain through
// the AI client and is never read back into the page. The page learns the
// write's outcome from the client and only then says so (`toast`).
SettingsSection {
    id: root

    signal toast(string message, int type)

    readonly property bool _ollama: String(AppSettings.aiProvider).toLowerCase() === "ollama"
    // A save of this section is waiting for the keychain's answer.
    property bool _saving: false

    function _saveKey() {
        const key = _aiKeyInput.value.trim()
        if (key === "")
            return
        // The key goes under the provider shown here, also before a
        // workspace has tied the client to the settings.
        if (AiClient.provider !== AppSettings.aiProvider)
            AiClient.provider = AppSettings.aiProvider
        _saving = true
        AiClient.saveApiKey(key)
    }

    Connections {
        target: AiClient
        function onApiKeySaved(ok, error) {
            if (!root._saving)
                return
            root._saving = false
            if (ok) {
                _aiKeyInput.value = ""
                root.toast("API key saved to keychain.", Toaster.Type.Success)
            } else {
                root.toast("Could not save the API key: " + error, Toaster.Type.Error)
            }
        }
    }
    // A key typed for one provider is never saved as another's.
    Connections {
        target: AppSettings
        function onAiProviderChanged() { _aiKeyInput.value = "" }
    }

    RowLayout {
        width: parent.width
        spacing: Theme.sp3
        SettingsText {
            kind: SettingsText.Kind.Field
            Layout.preferredWidth: 100
            text: "Provider"
        }
        RadioGroup {
            id: _aiProviderGroup
            objectName: "_aiProviderGroup"
            Layout.fillWidth: true
            horizontal: true
            model: Choices.aiProviders.map((p) => p.label)
            onSelectionChanged: (index) => AppSettings.aiProvider = Choices.aiProviders[index].id
        }
        Binding {
            target: _aiProviderGroup
            property: "currentIndex"
            value: Choices.providerIndex(AppSettings.aiProvider)
        }
    }

    RowLayout {
        objectName: "_aiKeyRow"
        width: parent.width
        spacing: Theme.sp3
        visible: !root._ollama
        SettingsText {
            kind: SettingsText.Kind.Field
            Layout.preferredWidth: 100
            text: "API Key"
        }
        PasswordInput {
            id: _aiKeyInput
            objectName: "_aiKeyInput"
            Layout.fillWidth: true
            showStrength: false
            placeholder: "sk-\u2026"
        }
        Button {
            objectName: "_aiKeySave"
            text: "Save"
            size: Button.Size.Sm
            variant: Button.Variant.Filled
            enabled: _aiKeyInput.value.trim() !== "" && !root._saving
            onClicked: root._saveKey()
        }
    }

    RowLayout {
        width: parent.width
        spacing: Theme.sp3
        SettingsText {
            kind: SettingsText.Kind.Field
            Layout.preferredWidth: 100
            text: "Model"
        }
        Input {
            id: _aiModelInput
            objectName: "_aiModelInput"
            Layout.fillWidth: true
            placeholderText: Choices.modelPlaceholder(AppSettings.aiProvider)
            // Taken once; from then on the field holds what the user types.
            Component.onCompleted: text = AppSettings.aiModel
            onEditingFinished: AppSettings.aiModel = text
        }
    }

    RowLayout {
        objectName: "_aiOllamaRow"
        width: parent.width
        spacing: Theme.sp3
        visible: root._ollama
        SettingsText {
            kind: SettingsText.Kind.Field
            Layout.preferredWidth: 100
            text: "Ollama URL"
        }
        Input {
            id: _aiOllamaUrlInput
            objectName: "_aiOllamaUrlInput"
            Layout.fillWidth: true
            placeholderText: "http://localhost:11434"
            Component.onCompleted: text = AppSettings.aiOllamaUrl
            onEditingFinished: AppSettings.aiOllamaUrl = text
        }
    }
}
