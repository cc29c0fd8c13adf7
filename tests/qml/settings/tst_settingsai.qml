import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe

// AI ASSISTANT against the real AppSettings and AI client, with the API key
// saved to the test services' gnome-keyring on its private session bus.
Item {
    id: top
    width: 1600
    height: 1200

    SettingsTestCase {
        id: tc
        name: "SettingsAi"

        function init() {
            resetServices()
            AppSettings.aiProvider = "anthropic"
            AppSettings.aiModel = ""
            AppSettings.aiOllamaUrl = "http://localhost:11434"
        }

        function build(stored) {
            const keys = Object.keys(stored || {})
            for (let i = 0; i < keys.length; ++i)
                AppSettings[keys[i]] = stored[keys[i]]
            openSettings(1600, 1200)
        }

        function cleanup() {
            if (testEnv.DBUS_ADDRESS) {
                for (const account of ["ai_anthropic", "ai_openai", "ai_mistral"])
                    StoreProbe.secretClear(account)
            }
            AppSettings.aiProvider = "anthropic"
        }

        function stored(key) {
            return String(StoreProbe.storedValue(key))
        }

        function option(i) {
            return findAll(find("_aiProviderGroup"), "_item")[i]
        }

        function typeKey(text) {
            click(findIn(find("_aiKeyInput"), "_input"))
            typeText(text)
        }

        function requireKeyring() {
            if (testEnv.DBUS_ADDRESS === undefined || testEnv.DBUS_ADDRESS === "") {
                if (testEnv.CI)
                    fail("test service 'keyring' is not running")
                skip("test service 'keyring' is not running")
            }
        }

        function toasts() {
            const toaster = findChild(home, "homeToaster")
            if (!toaster)
                return []
            const out = []
            for (let i = 0; i < toaster._model.count; ++i)
                out.push(toaster._model.get(i).message + "|" + toaster._model.get(i).toastType)
            return out
        }

        function test_provider_rows_data() {
            return [
                { tag: "fresh", provider: "anthropic", index: 0, key: true, ollama: false,
                  placeholder: "claude-haiku-4-5-20251001 (default)" },
                { tag: "OpenAI any case", provider: "OpenAI", index: 1, key: true, ollama: false,
                  placeholder: "gpt-4o-mini (default)" },
                { tag: "ollama", provider: "ollama", index: 2, key: false, ollama: true,
                  placeholder: "llama3.2 (default)" },
                { tag: "unknown", provider: "mistral", index: -1, key: true, ollama: false,
                  placeholder: "llama3.2 (default)" }
            ]
        }

        function test_provider_rows(data) {
            build({ aiProvider: data.provider })
            compare(find("_aiProviderGroup").currentIndex, data.index)
            for (let i = 0; i < 3; ++i)
                compare(option(i).checked, i === data.index)
            compare(find("_aiKeyRow").visible, data.key)
            compare(find("_aiOllamaRow").visible, data.ollama)
            compare(find("_aiModelInput").placeholderText, data.placeholder)
            compare(find("_aiKeyInput").value, "")
            verify(!find("_aiKeySave").enabled)
            verify(!find("_aiKeyInput").showStrength)
            // The placeholder hints at a key's form and is none.
            const hint = find("_aiKeyInput").placeholder
            verify(hint.length > 0 && hint.length < 10, hint)
        }

        function test_choosing_ollama() {
            build({ aiOllamaUrl: "http://10.0.0.5:11434" })
            click(option(2))
            compare(AppSettings.aiProvider, "ollama")
            compare(stored("aiProvider"), "ollama")
            verify(!find("_aiKeyRow").visible)
            verify(find("_aiOllamaRow").visible)
            compare(find("_aiOllamaUrlInput").text, "http://10.0.0.5:11434")
            compare(find("_aiModelInput").placeholderText, "llama3.2 (default)")
            click(option(1))
            compare(stored("aiProvider"), "openai")
            verify(find("_aiKeyRow").visible)
        }

        function test_blank_key_cannot_be_saved() {
            build()
            typeKey("    ")
            verify(!find("_aiKeySave").enabled)
            typeKey("x")
            verify(find("_aiKeySave").enabled)
        }

        function test_changing_provider_empties_the_key() {
            build()
            typeKey("sk-typed-for-anthropic")
            click(option(1))
            compare(find("_aiKeyInput").value, "")
            verify(!find("_aiKeySave").enabled)
        }

        function test_model_and_url_written_whole_data() {
            return [
                { tag: "model with spaces", field: "_aiModelInput", key: "aiModel", start: "", text: "  gpt-4o  " },
                { tag: "model emptied", field: "_aiModelInput", key: "aiModel", start: "old-model", text: "" },
                { tag: "url emptied", field: "_aiOllamaUrlInput", key: "aiOllamaUrl", start: "http://h:1", text: "",
                  provider: "ollama" }
            ]
        }

        function test_model_and_url_written_whole(data) {
            const st = {}
            st[data.key] = data.start
            if (data.provider)
                st.aiProvider = data.provider
            build(st)
            const field = find(data.field)
            compare(field.text, data.start)
            retype(field, data.text)
            compare(AppSettings[data.key], data.text)
            compare(stored(data.key), data.text)
            // The field does not follow the setting afterwards.
            AppSettings[data.key] = "elsewhere"
            compare(field.text, data.text)
        }

        function test_key_saved_to_the_keyring_data() {
            return [
                { tag: "openai, spaces trimmed", provider: "openai", typed: "  sk-test-openai-1  ",
                  key: "sk-test-openai-1", account: "ai_openai" },
                { tag: "unknown provider", provider: "Mistral", typed: "mk-1", key: "mk-1", account: "ai_mistral" }
            ]
        }

        function test_key_saved_to_the_keyring(data) {
            requireKeyring()
            build({ aiProvider: data.provider })
            typeKey(data.typed)
            click(find("_aiKeySave"))
            tryVerify(() => toasts().length > 0, 20000)
            compare(toasts(), ["API key saved to keychain.|" + Toaster.Type.Success])
            compare(find("_aiKeyInput").value, "")
            compare(StoreProbe.secretLookup(data.account), data.key)
            // Never a setting.
            verify(StoreProbe.settingsFileText().indexOf(data.key) < 0)
        }

        function test_key_for_the_provider_picked_before_save() {
            requireKeyring()
            build()
            click(option(1))
            typeKey("sk-after-switch")
            click(find("_aiKeySave"))
            tryVerify(() => toasts().length > 0, 20000)
            compare(StoreProbe.secretLookup("ai_openai"), "sk-after-switch")
        }
    }
}
