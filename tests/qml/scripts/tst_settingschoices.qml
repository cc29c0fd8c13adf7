import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/settings/settingschoices.js" as Choices

// How the settings page reads stored values into its choices, and the file
// name a theme export proposes.
TestCase {
    name: "SettingsChoices"

    function test_themeFileName_data() {
        return [
            { tag: "one word", name: "Dracula", expect: "dracula.json" },
            { tag: "two words", name: "My Theme", expect: "my-theme.json" },
            { tag: "spaces around are not trimmed", name: " a b ", expect: "-a-b-.json" },
            { tag: "spaced dash gives three dashes", name: "a - b", expect: "a---b.json" },
            { tag: "accented letter dropped", name: "Café Noir", expect: "caf-noir.json" },
            { tag: "non-Latin name", name: "Тёмная", expect: "theme.json" },
            { tag: "empty name", name: "", expect: "theme.json" },
            { tag: "tabs, line breaks and no-break spaces are one run", name: "a\t\n\u00a0\u2003b", expect: "a-b.json" },
            { tag: "digits kept, punctuation and quotes dropped", name: "Solar \"2\" <img src=x>", expect: "solar-2-img-srcx.json" },
            { tag: "non-BMP characters dropped", name: "Night \uD83C\uDF19", expect: "night-.json" },
            { tag: "path separators dropped", name: "../../etc/passwd", expect: "etcpasswd.json" }
        ]
    }

    function test_themeFileName(data) {
        compare(Choices.themeFileName(data.name), data.expect)
    }

    function test_lineHeight_data() {
        return [
            { tag: "exact normal", stored: 1.3, expect: ["Compact", "Normal", "Comfortable"].map((n) => n === "Normal") },
            { tag: "1.305 is normal", stored: 1.305, expect: [false, true, false] },
            { tag: "1.29 is normal", stored: 1.2901, expect: [false, true, false] },
            { tag: "1.31 is none", stored: 1.31, expect: [false, false, false] },
            { tag: "1.45 is none", stored: 1.45, expect: [false, false, false] },
            { tag: "1.0 compact", stored: 1.0, expect: [true, false, false] },
            { tag: "1.6 comfortable", stored: 1.6, expect: [false, false, true] }
        ]
    }

    function test_lineHeight(data) {
        const got = Choices.lineHeights.map((e) => Choices.lineHeightChosen(data.stored, e.value))
        compare(got, data.expect)
    }

    function test_lineHeightText() {
        compare(Choices.lineHeights.map(Choices.lineHeightText),
                ["Compact (1.0)", "Normal (1.3)", "Comfortable (1.6)"])
    }

    function test_weightIndex_data() {
        return [
            { tag: "100 thin", weight: 100, expect: 0 },
            { tag: "400 regular", weight: 400, expect: 2 },
            { tag: "600 semibold", weight: 600, expect: 4 },
            { tag: "900 black", weight: 900, expect: 7 },
            { tag: "200 not offered", weight: 200, expect: -1 },
            { tag: "450 not offered", weight: 450, expect: -1 }
        ]
    }

    function test_weightIndex(data) {
        compare(Choices.weightIndex(data.weight), data.expect)
    }

    function test_weights() {
        compare(Choices.fontWeights.map((w) => w.label + " " + w.value),
                ["Thin 100", "Light 300", "Regular 400", "Medium 500", "SemiBold 600", "Bold 700",
                 "ExtraBold 800", "Black 900"])
        compare(Choices.fontWeights[Choices.fallbackWeightIndex].label, "Regular")
    }

    function test_familyIndex_data() {
        return [
            { tag: "exact", family: "JetBrains Mono", expect: 1 },
            { tag: "letter case counts", family: "jetbrains mono", expect: -1 },
            { tag: "not installed", family: "Nope Sans", expect: -1 },
            { tag: "first of duplicates", family: "Inter", expect: 0 }
        ]
    }

    function test_familyIndex(data) {
        compare(Choices.familyIndex(["Inter", "JetBrains Mono", "Inter"], data.family), data.expect)
    }

    function test_themeModeIndex_data() {
        return [
            { tag: "light", mode: "light", expect: 0 },
            { tag: "dark", mode: "dark", expect: 1 },
            { tag: "system", mode: "system", expect: 2 },
            { tag: "upper case is unknown", mode: "Dark", expect: 0 },
            { tag: "other text", mode: "auto", expect: 0 },
            { tag: "empty", mode: "", expect: 0 }
        ]
    }

    function test_themeModeIndex(data) {
        compare(Choices.themeModeIndex(data.mode), data.expect)
    }

    function test_provider_data() {
        return [
            { tag: "anthropic", provider: "anthropic", index: 0, placeholder: "claude-haiku-4-5-20251001 (default)" },
            { tag: "OpenAI any case", provider: "OpenAI", index: 1, placeholder: "gpt-4o-mini (default)" },
            { tag: "ollama", provider: "ollama", index: 2, placeholder: "llama3.2 (default)" },
            { tag: "unknown", provider: "mistral", index: -1, placeholder: "llama3.2 (default)" }
        ]
    }

    function test_provider(data) {
        compare(Choices.providerIndex(data.provider), data.index)
        compare(Choices.modelPlaceholder(data.provider), data.placeholder)
    }

    function test_localPath_data() {
        return [
            { tag: "plain", url: "file:///tmp/cert.pem", expect: "/tmp/cert.pem" },
            { tag: "escapes decoded", url: "file:///tmp/my%20certs/k%C3%A9y.pem", expect: "/tmp/my certs/kéy.pem" },
            { tag: "windows drive", url: "file:///C:/certs/cert.pem", expect: "C:/certs/cert.pem" },
            { tag: "localhost host", url: "file://localhost/tmp/a.pem", expect: "/tmp/a.pem" },
            { tag: "no file url", url: "/tmp/a.pem", expect: "/tmp/a.pem" }
        ]
    }

    function test_localPath(data) {
        compare(Choices.localPath(data.url), data.expect)
    }
}
