.pragma library

// How the settings page turns stored values into the choice it shows, and a
// theme's name into the file name an export proposes. Nothing here writes a
// setting: a stored value that matches no choice shows a fallback and stays
// as it is until the user picks.

var themeModes = ["light", "dark", "system"]

var fontWeights = [
    { label: "Thin", value: 100 },
    { label: "Light", value: 300 },
    { label: "Regular", value: 400 },
    { label: "Medium", value: 500 },
    { label: "SemiBold", value: 600 },
    { label: "Bold", value: 700 },
    { label: "ExtraBold", value: 800 },
    { label: "Black", value: 900 }
]
// The weight the box shows when the stored one is not offered ("Regular").
var fallbackWeightIndex = 2

var lineHeights = [
    { name: "Compact", value: 1.0 },
    { name: "Normal", value: 1.3 },
    { name: "Comfortable", value: 1.6 }
]

var tabSizes = [2, 4, 8]

var keywordCases = [
    { label: "UPPER (SELECT * FROM)", value: "upper" },
    { label: "lower (select * from)", value: "lower" }
]

var aiProviders = [
    { label: "Anthropic", id: "anthropic", model: "claude-haiku-4-5-20251001" },
    { label: "OpenAI", id: "openai", model: "gpt-4o-mini" },
    { label: "Ollama", id: "ollama", model: "llama3.2" }
]

// The segment of a stored appearance mode; anything else shows "Light".
function themeModeIndex(mode) {
    var at = themeModes.indexOf(String(mode))
    return at < 0 ? 0 : at
}

// Exact match, letter case included; -1 when the family is not installed.
function familyIndex(families, family) {
    for (var i = 0; i < families.length; ++i) {
        if (families[i] === family)
            return i
    }
    return -1
}

// The offered weight equal to the stored one, or -1.
function weightIndex(weight) {
    for (var i = 0; i < fontWeights.length; ++i) {
        if (fontWeights[i].value === weight)
            return i
    }
    return -1
}

// A line-height button counts as chosen within a hundredth of its value, so a
// stored 1.305 still reads as Normal; the setting itself compares exactly.
function lineHeightChosen(stored, value) {
    return Math.abs(Number(stored) - value) < 0.01
}

function lineHeightText(entry) {
    return entry.name + " (" + entry.value.toFixed(1) + ")"
}

// A stored provider in any letter case; -1 for one the page does not offer.
function providerIndex(provider) {
    var id = String(provider).toLowerCase()
    for (var i = 0; i < aiProviders.length; ++i) {
        if (aiProviders[i].id === id)
            return i
    }
    return -1
}

// The default model a blank model field stands for; an unknown provider is
// sent to the local server's default, so that is the one named.
function modelPlaceholder(provider) {
    var at = providerIndex(provider)
    return (at < 0 ? aiProviders[2].model : aiProviders[at].model) + " (default)"
}

// The file name an export proposes: the name in lower case, every run of
// white space one "-", then only a-z, 0-9 and "-" kept; "theme" when nothing
// is left. Ends are not trimmed and dashes are not merged.
function themeFileName(name) {
    var slug = String(name).toLowerCase().replace(/\s+/g, "-").replace(/[^a-z0-9-]/g, "")
    return (slug === "" ? "theme" : slug) + ".json"
}

// The local path a file dialog's URL names: percent escapes decoded, and a
// Windows drive letter without the slash the URL puts before it. Text that
// is no file URL is returned as it is.
function localPath(url) {
    var text = String(url)
    if (text.indexOf("file://") !== 0)
        return text
    var rest = text.substring(7)
    // "file://host/path": the path starts at the first slash after the host.
    var slash = rest.indexOf("/")
    var path = decodeURIComponent(slash < 0 ? "" : rest.substring(slash))
    return /^\/[A-Za-z]:/.test(path) ? path.substring(1) : path
}
