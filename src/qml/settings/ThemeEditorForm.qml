pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The inline form that makes or edits a custom theme. It works on a copy of
// the theme, the draft, and previews every picked colour on the whole
// interface at once (Theme.load with the whole draft). Save hands the draft
// to the host; Cancel puts the active theme back first. It stores nothing.
Column {
    id: root

    property var initialTheme: ({})
    property bool isEditing: false

    signal saved(var draft)
    signal cancelled()

    spacing: 16

    readonly property var _accentDefaults: ({
        primary: "#2196E8", primaryHover: "#1A7CC7", primaryActive: "#1565A8",
        primarySubtle: "#E3F4FC", textOnPrimary: "#FFFFFF",
        success: "#59A14F", successSubtle: "#EEF8ED", warning: "#F28E2B",
        warningSubtle: "#FEF4E7", error: "#E15759", errorSubtle: "#FEF0F0",
        info: "#2196E8", infoSubtle: "#EFF7FE"
    })
    // overlay and shadowColor are written alpha first, the form every colour
    // reader takes: black at a quarter, and the text colour faintly.
    readonly property var _lightDefaults: ({
        background: "#EDEEF6", panel: "#F4F4FA", surface: "#FFFFFF", surfaceVariant: "#F8F8FD",
        border: "#E2E5F0", borderStrong: "#C8CEDF", textPrimary: "#1E2030",
        textSecondary: "#697180", textDisabled: "#9AA3AF",
        overlay: "#40000000", shadowColor: "#141E2030"
    })
    readonly property var _darkDefaults: ({
        background: "#151922", panel: "#171D27", surface: "#1E2430", surfaceVariant: "#222A36",
        border: "#313B4C", borderStrong: "#475569", textPrimary: "#F4F7FB",
        textSecondary: "#AAB4C4", textDisabled: "#7F8A9A",
        overlay: "#66000000", shadowColor: "#3D000000"
    })

    readonly property var _groups: [
        { title: "PRIMARY PALETTE", mode: "", entries: [
            ["Primary", "primary"], ["Primary Hover", "primaryHover"], ["Primary Active", "primaryActive"],
            ["Primary Subtle", "primarySubtle"], ["Text on Primary", "textOnPrimary"]] },
        { title: "STATUS COLORS", mode: "", entries: [
            ["Success", "success"], ["Success Subtle", "successSubtle"], ["Warning", "warning"],
            ["Warning Subtle", "warningSubtle"], ["Error", "error"], ["Error Subtle", "errorSubtle"],
            ["Info", "info"], ["Info Subtle", "infoSubtle"]] },
        { title: "LIGHT MODE", mode: "light", entries: _modeEntries },
        { title: "DARK MODE", mode: "dark", entries: _modeEntries }
    ]
    readonly property var _modeEntries: [
        ["Background", "background"], ["Panel", "panel"], ["Surface", "surface"],
        ["Surface Variant", "surfaceVariant"], ["Border", "border"], ["Border Strong", "borderStrong"],
        ["Text Primary", "textPrimary"], ["Text Secondary", "textSecondary"], ["Text Disabled", "textDisabled"]
    ]

    property var _draft: _makeDefaults()

    function _copy(map) {
        return JSON.parse(JSON.stringify(map))
    }

    function _makeDefaults() {
        const d = _copy(_accentDefaults)
        d.name = ""
        d.light = _copy(_lightDefaults)
        d.dark = _copy(_darkDefaults)
        return d
    }

    function _isMap(v) {
        return v !== null && typeof v === "object" && !Array.isArray(v)
    }

    function _init() {
        const source = _isMap(initialTheme) && Object.keys(initialTheme).length > 0
                     ? initialTheme : _makeDefaults()
        _draft = _copy(source)
        _nameInput.text = _draft.name === undefined || _draft.name === null ? "" : String(_draft.name)
    }

    // The draft's text for a token, or the table's default while it has none.
    function _value(mode, key) {
        const from = mode === "" ? _draft : _draft[mode]
        const v = _isMap(from) ? from[key] : undefined
        if (v !== undefined && v !== null && v !== "")
            return String(v)
        return mode === "" ? _accentDefaults[key] : mode === "light" ? _lightDefaults[key] : _darkDefaults[key]
    }

    function _colorStr(c) {
        return String(c)
    }

    function _set(key, value) {
        const d = _copy(_draft)
        d[key] = value
        _draft = d
        Theme.load(_draft)
    }

    function _setMode(mode, key, value) {
        const d = _copy(_draft)
        if (!_isMap(d[mode]))
            d[mode] = {}
        d[mode][key] = value
        _draft = d
        Theme.load(_draft)
    }

    function _setLight(key, value) { _setMode("light", key, value) }
    function _setDark(key, value) { _setMode("dark", key, value) }

    function _cancel() {
        Theme.reset()
        Theme.load(ThemeManager.activeThemeColors())
        cancelled()
    }

    onInitialThemeChanged: _init()
    Component.onCompleted: _init()

    component SectionLabel: CaptionText {
        font.weight: Theme.weightSemibold
        font.letterSpacing: 1.5
    }

    Input {
        id: _nameInput
        objectName: "_nameInput"
        width: parent.width
        label: "Name"
        placeholderText: "My Theme"
        onTextChanged: {
            if (root._draft.name === text)
                return
            const d = root._copy(root._draft)
            d.name = text
            root._draft = d
        }
    }

    Repeater {
        model: root._groups
        Column {
            id: _group
            required property var modelData
            width: root.width
            spacing: 16

            SectionLabel {
                text: _group.modelData.title
            }
            GridLayout {
                width: parent.width
                columns: 2
                columnSpacing: 12
                rowSpacing: 10
                Repeater {
                    model: _group.modelData.entries
                    ColorPicker {
                        id: _picker
                        required property var modelData
                        readonly property string key: modelData[1]
                        readonly property string mode: _group.modelData.mode
                        objectName: "color:" + (mode === "" ? "" : mode + ".") + key
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: modelData[0]
                        onColorPicked: (c) => {
                            if (mode === "")
                                root._set(key, root._colorStr(c))
                            else if (mode === "light")
                                root._setLight(key, root._colorStr(c))
                            else
                                root._setDark(key, root._colorStr(c))
                        }
                        // A pick assigns `color`; the Binding keeps it on the draft.
                        Binding {
                            target: _picker
                            property: "color"
                            value: root._value(_picker.mode, _picker.key)
                        }
                    }
                }
            }
        }
    }

    Divider {}

    Row {
        x: parent.width - width
        spacing: 8
        Button {
            objectName: "_themeCancel"
            text: "Cancel"
            variant: Button.Variant.Ghost
            onClicked: root._cancel()
        }
        Button {
            objectName: "_themeSave"
            text: root.isEditing ? "Update" : "Save"
            variant: Button.Variant.Filled
            enabled: String(root._draft.name === undefined ? "" : root._draft.name).trim() !== ""
            onClicked: root.saved(root._draft)
        }
    }
}
