import QtQuick
import QtTest
import Kavrin
import Vorla

// The theme editor form on its own, over the real Theme and ThemeManager:
// the draft, the live preview, Save and Cancel.
Item {
    id: top
    width: 900
    height: 1400

    Component {
        id: formComponent
        ThemeEditorForm {
            width: 860
        }
    }

    SignalSpy {
        id: savedSpy
        signalName: "saved"
    }
    SignalSpy {
        id: cancelledSpy
        signalName: "cancelled"
    }

    TestCase {
        id: tc
        name: "ThemeEditorForm"
        when: windowShown

        property Item form: null

        readonly property var accents: [
            ["primary", "#2196E8"], ["primaryHover", "#1A7CC7"], ["primaryActive", "#1565A8"],
            ["primarySubtle", "#E3F4FC"], ["textOnPrimary", "#FFFFFF"], ["success", "#59A14F"],
            ["successSubtle", "#EEF8ED"], ["warning", "#F28E2B"], ["warningSubtle", "#FEF4E7"],
            ["error", "#E15759"], ["errorSubtle", "#FEF0F0"], ["info", "#2196E8"], ["infoSubtle", "#EFF7FE"]
        ]
        readonly property var light: ({
            background: "#EDEEF6", panel: "#F4F4FA", surface: "#FFFFFF", surfaceVariant: "#F8F8FD",
            border: "#E2E5F0", borderStrong: "#C8CEDF", textPrimary: "#1E2030",
            textSecondary: "#697180", textDisabled: "#9AA3AF", overlay: "#40000000", shadowColor: "#141E2030"
        })
        readonly property var dark: ({
            background: "#151922", panel: "#171D27", surface: "#1E2430", surfaceVariant: "#222A36",
            border: "#313B4C", borderStrong: "#475569", textPrimary: "#F4F7FB",
            textSecondary: "#AAB4C4", textDisabled: "#7F8A9A", overlay: "#66000000", shadowColor: "#3D000000"
        })

        function init() {
            Theme.dark = false
            ThemeManager.setActiveTheme("builtin-default")
            Theme.reset()
            Theme.load(ThemeManager.activeThemeColors())
            form = createTemporaryObject(formComponent, top)
            verify(form)
            savedSpy.target = form
            cancelledSpy.target = form
            savedSpy.clear()
            cancelledSpy.clear()
            waitForRendering(form)
        }

        function cleanup() {
            Theme.dark = false
            Theme.reset()
            Theme.load(ThemeManager.activeThemeColors())
        }

        function find(name) {
            const it = findChild(form, name)
            verify(it, "no item " + name)
            return it
        }

        function picker(key) { return find("color:" + key) }

        // Opens a picker, types six hex digits into its field and ends the edit.
        function pick(key, hex) {
            const p = picker(key)
            waitForItemPolished(p)
            mouseClick(findChild(p, "_trigger"))
            tryVerify(() => p._pop.opened)
            const input = findChild(p._pop.contentItem, "_hexInput")
            verify(input)
            mouseClick(input)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            for (let i = 0; i < hex.length; ++i)
                keyClick(hex[i])
            keyClick(Qt.Key_Return)
            p._pop.close()
            tryVerify(() => !p._pop.visible)
        }

        function test_new_theme_defaults() {
            const d = form._draft
            compare(d.name, "")
            for (let i = 0; i < accents.length; ++i)
                compare(d[accents[i][0]], accents[i][1], accents[i][0])
            compare(d.light, light)
            compare(d.dark, dark)
            compare(find("_nameInput").text, "")
            compare(find("_nameInput").placeholderText, "My Theme")
            compare(find("_themeSave").text, "Save")
            verify(!find("_themeSave").enabled)
            compare(findChild(picker("primary"), "_label").text, "Primary")
            compare(findChild(picker("dark.textDisabled"), "_label").text, "Text Disabled")
            compare(findChild(picker("light.textDisabled"), "_valueText").text, "#9AA3AF")
        }

        function test_groups_and_grid() {
            const labels = findAllText(form).filter((t) => t.indexOf(" ") > 0 && t === t.toUpperCase()
                                                          && t.indexOf("#") < 0)
            compare(labels, ["PRIMARY PALETTE", "STATUS COLORS", "LIGHT MODE", "DARK MODE"])
            // Two equal columns, 12 px apart, rows 10 px apart.
            const a = picker("primary"), b = picker("primaryHover"), c = picker("primaryActive")
            waitForItemPolished(a.parent)
            compare(a.width, b.width)
            compare(b.x - (a.x + a.width), 12)
            compare(c.y - (a.y + a.height), 10)
            compare(c.x, a.x)
        }

        function findAllText(from) {
            const out = []
            const walk = (item) => {
                if (item.text !== undefined && item.font !== undefined && item.font.letterSpacing === 1.5)
                    out.push(String(item.text))
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(from)
            return out
        }

        function test_save_enabled_by_name_data() {
            return [
                { tag: "blank", name: "   ", enabled: false },
                { tag: "blanks around", name: "  Mine  ", enabled: true },
                { tag: "plain", name: "X", enabled: true }
            ]
        }

        function test_save_enabled_by_name(data) {
            mouseClick(find("_nameInput"))
            for (let i = 0; i < data.name.length; ++i)
                keyClick(data.name[i])
            compare(find("_themeSave").enabled, data.enabled)
            compare(form._draft.name, data.name)
            if (data.enabled) {
                mouseClick(find("_themeSave"))
                compare(savedSpy.count, 1)
                compare(savedSpy.signalArguments[0][0].name, data.name)
            }
        }

        function test_pick_previews_the_whole_draft() {
            mouseClick(find("_nameInput"))
            keyClick("Z")
            // The name never reaches Theme.
            verify(Qt.colorEqual(Theme.primary, "#1A60F2"))
            pick("primary", "ff0000")
            compare(form._draft.primary, "#ff0000")
            verify(Qt.colorEqual(Theme.primary, "#ff0000"))
            // The rest of the draft came with it.
            verify(Qt.colorEqual(Theme.success, "#59A14F"))
            verify(Qt.colorEqual(Theme.background, "#EDEEF6"))
            compare(findChild(picker("primary"), "_valueText").text, "#FF0000")
            pick("light.background", "010203")
            compare(form._draft.light.background, "#010203")
            verify(Qt.colorEqual(Theme.background, "#010203"))
            // overlay and shadowColor are carried, never edited.
            compare(form._draft.light.overlay, "#40000000")
            compare(form._draft.dark.shadowColor, "#3D000000")
        }

        function test_dark_pick_while_light_shows_nothing() {
            const before = Theme.background
            pick("dark.background", "ff00ff")
            compare(form._draft.dark.background, "#ff00ff")
            compare(form._draft.light.background, "#EDEEF6")
            verify(Qt.colorEqual(Theme.background, "#EDEEF6"))
            Theme.dark = true
            verify(Qt.colorEqual(Theme.background, "#ff00ff"))
        }

        function test_edit_keeps_other_keys_and_copies_deeply() {
            const theme = {
                id: "t-1", builtin: false, name: "Mine", primary: "#112233", fontFamily: "Inter Variable",
                light: { background: "#FAFAFA", hover: "#EEEEEE" }
            }
            form.isEditing = true
            form.initialTheme = theme
            compare(find("_themeSave").text, "Update")
            compare(find("_nameInput").text, "Mine")
            compare(form._draft, theme)
            // A later change of the host's map leaves the draft alone.
            theme.light.background = "#000000"
            theme.name = "Changed"
            compare(form._draft.light.background, "#FAFAFA")
            compare(form._draft.name, "Mine")
            // Missing tokens show fallbacks but are not filled in.
            compare(findChild(picker("success"), "_valueText").text, "#59A14F")
            verify(form._draft.success === undefined)
            pick("light.panel", "abcdef")
            mouseClick(find("_themeSave"))
            compare(savedSpy.count, 1)
            const saved = savedSpy.signalArguments[0][0]
            compare(saved.id, "t-1")
            compare(saved.builtin, false)
            compare(saved.fontFamily, "Inter Variable")
            compare(saved.light.hover, "#EEEEEE")
            compare(saved.light.panel, "#abcdef")
            verify(saved.success === undefined)
            verify(saved.dark === undefined)
        }

        function test_theme_without_dark_map() {
            form.initialTheme = { name: "NoDark", primary: "#112233" }
            compare(findChild(picker("dark.surface"), "_valueText").text, "#1E2430")
            pick("dark.border", "123456")
            compare(form._draft.dark, { border: "#123456" })
        }

        function test_translucent_primary() {
            form.initialTheme = { name: "Glass", primary: "#80FF0000" }
            const p = picker("primary")
            compare(findChild(p, "_valueText").text, "#FF0000")
            const swatch = findChild(p, "_swatch")
            verify(swatch.color.a < 0.6 && swatch.color.a > 0.4, "swatch alpha " + swatch.color.a)
            compare(form._draft.primary, "#80FF0000")
            pick("primary", "00ff00")
            compare(form._draft.primary, "#00ff00")
            verify(findChild(p, "_swatch").color.a === 1)
        }

        function test_same_initial_theme_reinitialises() {
            const theme = { id: "t-2", name: "Again", primary: "#445566" }
            form.initialTheme = theme
            pick("primary", "ff0000")
            mouseClick(find("_nameInput"))
            keyClick("!")
            compare(form._draft.name, "Again!")
            form.initialTheme = theme
            compare(form._draft.primary, "#445566")
            compare(form._draft.name, "Again")
            compare(find("_nameInput").text, "Again")
            compare(findChild(picker("primary"), "_valueText").text, "#445566")
        }

        function test_cancel_restores_the_active_theme_before_cancelled() {
            // A custom theme with colours of its own (the presets may have
            // been replaced by copies under new ids by other documents).
            const custom = ThemeManager.themes.filter((t) => !t.builtin && t.primary)
            verify(custom.length > 0)
            ThemeManager.setActiveTheme(String(custom[0].id))
            Theme.reset()
            Theme.load(ThemeManager.activeThemeColors())
            const active = String(ThemeManager.activeThemeColors().primary)
            pick("primary", "ff0000")
            pick("error", "00ff00")
            verify(Qt.colorEqual(Theme.primary, "#ff0000"))
            let seen = ""
            const check = () => { seen = String(Theme.primary) + " " + String(Theme.error) }
            form.cancelled.connect(check)
            mouseClick(find("_themeCancel"))
            form.cancelled.disconnect(check)
            compare(cancelledSpy.count, 1)
            // By the time `cancelled` is seen, the active theme is back, and
            // a token the active map lacks is back at the library's value.
            verify(Qt.colorEqual(Theme.primary, active))
            compare(seen, String(Theme.primary) + " " + String(Theme.error))
            // Cancel leaves the draft; the host's reset rebuilds it.
            compare(form._draft.primary, "#ff0000")
            form.initialTheme = {}
            compare(form._draft.primary, "#2196E8")
            compare(findChild(picker("primary"), "_valueText").text, "#2196E8")
        }

        function test_cancel_without_a_pick_still_restores() {
            Theme.primary = "#123123"
            mouseClick(find("_themeCancel"))
            compare(cancelledSpy.count, 1)
            verify(Qt.colorEqual(Theme.primary, "#1A60F2"))
        }
    }
}
