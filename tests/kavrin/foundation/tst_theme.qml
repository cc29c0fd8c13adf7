import QtQuick
import QtTest
import Kavrin
import "../contrast.js" as Contrast

TestCase {
    id: testCase
    name: "Theme"

    function init() {
        Theme.dark = false;
        Theme.reset();
    }

    function cleanupTestCase() {
        Theme.dark = false;
        Theme.reset();
    }

    // Every token with its built-in value: `light` in light mode, `dark` in
    // dark mode (the same for tokens that do not depend on the mode).
    function test_defaults_data() {
        const c = (tag, light, dark) => ({ tag: tag, light: light, dark: dark === undefined ? light : dark, color: true });
        const n = (tag, value) => ({ tag: tag, light: value, dark: value, color: false });
        return [
            c("primary", "#1A60F2", "#6695F6"), c("primaryHover", "#0D51DF", "#78A2F7"), c("primaryActive", "#3A66D0", "#8BAEF8"),
            c("primarySubtle", "#EEF3FD", "#1D2F53"), c("success", "#43783B", "#5EA853"), c("warning", "#A6570A", "#E6790E"),
            c("error", "#D22528", "#E56D6F"), c("info", "#1270B2", "#319EEA"), c("successSubtle", "#EEF8ED", "#253332"),
            c("warningSubtle", "#FEF4E7", "#362D29"), c("errorSubtle", "#FEF0F0", "#3E242F"), c("infoSubtle", "#EFF7FE", "#1C3247"),
            c("textOnPrimary", "#FFFFFF", "#151922"),
            c("background", "#EDEEF6", "#151922"), c("panel", "#F4F4FA", "#171D27"),
            c("surface", "#FFFFFF", "#1E2430"), c("surfaceVariant", "#F8F8FD", "#222A36"),
            c("hover", "#14000000", "#14FFFFFF"), c("overlay", "#661E2030", "#99000000"),
            c("border", "#E2E5F0", "#313B4C"), c("borderStrong", "#C8CEDF", "#475569"),
            c("textPrimary", "#1E2030", "#F4F7FB"), c("textSecondary", "#505662", "#AAB4C4"),
            c("textDisabled", "#4F5764", "#A4ACB7"), c("shadowColor", "#1E2030", "#000000"),
            c("chart1", "#4E79A7", "#7FA6D6"), c("chart2", "#D36F0D", "#F28E2B"), c("chart3", "#C8373A", "#E8686A"), c("chart4", "#2B8C87", "#5FC4BD"),
            c("chart5", "#4E8F3E", "#8BC34A"), c("chart6", "#8A6BBE", "#C39BF0"), c("chart7", "#B5477F", "#F48FB1"), c("chart8", "#7F6A50", "#EDC948"),
            n("sp1", 4), n("sp2", 8), n("sp3", 12), n("sp4", 16), n("sp5", 20), n("sp6", 24),
            n("sp8", 32), n("sp10", 40), n("sp12", 48), n("sp16", 64),
            n("sp7", undefined), n("sp9", undefined), n("sp11", undefined), n("sp14", undefined),
            n("radiusXs", 2), n("radiusSm", 4), n("radiusMd", 8), n("radiusLg", 12),
            n("radiusXl", 16), n("radiusFull", 9999),
            n("fontFamily", "Inter"), n("fontFamilyMono", "JetBrains Mono"),
            n("textXs", 11), n("textSm", 13), n("textBase", 15), n("textLg", 17), n("textXl", 20),
            n("text2xl", 24), n("text3xl", 30), n("text4xl", 36),
            n("weightLight", 300), n("weightRegular", 400), n("weightMedium", 500),
            n("weightSemibold", 600), n("weightBold", 700),
            n("lineHeightTight", 1.25), n("lineHeightNormal", 1.5), n("lineHeightRelaxed", 1.75),
            n("durationFast", 80), n("durationNormal", 150), n("durationSlow", 250),
            n("easing", Easing.OutCubic),
            n("shadowSmBlur", 6), n("shadowSmYOffset", 1), n("shadowSmOpacity", 0.06),
            n("shadowMdBlur", 16), n("shadowMdYOffset", 4), n("shadowMdOpacity", 0.10),
            n("shadowLgBlur", 32), n("shadowLgYOffset", 8), n("shadowLgOpacity", 0.14),
            n("dark", false)
        ];
    }

    function test_defaults(data) {
        for (const mode of ["light", "dark"]) {
            if (data.tag !== "dark")
                Theme.dark = mode === "dark";
            const actual = Theme[data.tag];
            const expected = data[mode];
            if (data.color)
                verify(Qt.colorEqual(actual, expected),
                       mode + ": " + actual + " is not " + expected);
            else
                compare(actual, expected, mode);
        }
    }

    // The translucent tints are alpha-first: black or white at alpha 0x14.
    // The text on a fill reads there, in both modes: the theme's text on
    // accents on every accent and state colour, dark or white ink on a
    // colour a host chose.
    function test_textOn_data() {
        const rows = []
        for (const dark of [false, true]) {
            const mode = dark ? " dark" : " light"
            for (const k of ["primary", "primaryHover", "success", "warning", "error", "info"])
                rows.push({ tag: k + mode, dark: dark, token: k, fill: null, accent: true })
            for (const f of ["#F5C518", "#9BE3F0", "#1A1A2E", "#FFFFFF", "#000000", "#808080", "#E6790E"])
                rows.push({ tag: f + mode, dark: dark, token: "", fill: f, accent: false })
        }
        return rows
    }
    function test_textOn(data) {
        Theme.dark = data.dark
        const fill = data.token !== "" ? Theme[data.token] : Qt.tint(data.fill, "transparent")
        const ink = Theme.textOn(fill)
        const r = Contrast.ratio(ink, fill)
        verify(r >= 4.5, ink + " on " + fill + ": " + r.toFixed(2))
        if (data.accent)
            verify(Qt.colorEqual(ink, Theme.textOnPrimary), "the theme's text on accents")
    }

    function test_hoverIsAlphaFirst() {
        const light = Theme.hover;
        fuzzyCompare(light.a, 0x14 / 255, 1e-6);
        compare([light.r, light.g, light.b], [0, 0, 0]);
        Theme.dark = true;
        const dark = Theme.hover;
        fuzzyCompare(dark.a, 0x14 / 255, 1e-6);
        compare([dark.r, dark.g, dark.b], [1, 1, 1]);
    }

    readonly property var accentKeys: ["primary", "primaryHover", "primaryActive", "primarySubtle",
        "success", "warning", "error", "info", "successSubtle", "warningSubtle", "errorSubtle",
        "infoSubtle", "textOnPrimary"]
    readonly property var modeKeys: ["background", "panel", "surface", "surfaceVariant", "hover",
        "overlay", "border", "borderStrong", "textPrimary", "textSecondary", "textDisabled",
        "shadowColor"]
    readonly property var otherTokens: ["sp1", "sp2", "sp3", "sp4", "sp5", "sp6", "sp8", "sp10",
        "sp12", "sp16", "radiusXs", "radiusSm", "radiusMd", "radiusLg", "radiusXl", "radiusFull",
        "textXs", "textSm", "textBase", "textLg", "textXl", "text2xl", "text3xl", "text4xl",
        "weightLight", "weightRegular", "weightMedium", "weightSemibold", "weightBold",
        "lineHeightTight", "lineHeightNormal", "lineHeightRelaxed", "durationFast",
        "durationNormal", "durationSlow", "easing", "shadowSmBlur", "shadowSmYOffset",
        "shadowSmOpacity", "shadowMdBlur", "shadowMdYOffset", "shadowMdOpacity", "shadowLgBlur",
        "shadowLgYOffset", "shadowLgOpacity"]

    // The backing values in the order in which reset() restores them: token
    // by token, light before dark (the public accent tokens follow them).
    function writableOrder() {
        let keys = [];
        for (const k of accentKeys)
            keys.push("_" + k + "Light", "_" + k + "Dark");
        keys.push("fontFamily", "fontFamilyMono");
        for (const k of modeKeys)
            keys.push("_" + k + "Light", "_" + k + "Dark");
        return keys;
    }

    // The order in which load() reads a full map: the top level (the light
    // accents), then the light map, then the dark map, then the dark accents
    // it derives from the top level.
    function loadOrder() {
        const keys = accentKeys.map(k => "_" + k + "Light").concat(["fontFamily", "fontFamilyMono"]);
        return keys.concat(modeKeys.map(k => "_" + k + "Light"), modeKeys.map(k => "_" + k + "Dark"),
                           accentKeys.map(k => "_" + k + "Dark"));
    }

    function allTokens() {
        return writableOrder().concat(accentKeys, modeKeys, otherTokens, ["dark"]);
    }

    function snapshot() {
        let s = {};
        for (const k of allTokens())
            s[k] = String(Theme[k]);
        return s;
    }

    function changedSince(before) {
        const after = snapshot();
        return allTokens().filter(k => before[k] !== after[k]).sort();
    }

    // Records the change signals of the writable tokens, in emission order.
    function recordChanges(action) {
        let seen = [];
        let handlers = [];
        for (const k of writableOrder()) {
            const h = () => seen.push(k);
            Theme[k + "Changed"].connect(h);
            handlers.push([k, h]);
        }
        action();
        for (const [k, h] of handlers)
            Theme[k + "Changed"].disconnect(h);
        return seen;
    }

    function fullMap(accent, light, dark) {
        let map = { fontFamily: "Fam A", fontFamilyMono: "Fam B", light: {}, dark: {} };
        for (const k of accentKeys)
            map[k] = accent;
        for (const k of modeKeys) {
            map.light[k] = light;
            map.dark[k] = dark;
        }
        return map;
    }

    readonly property var chartKeys: ["chart1", "chart2", "chart3", "chart4", "chart5", "chart6",
        "chart7", "chart8", "chartPalette"]

    function test_readOnly_data() {
        return modeKeys.concat(otherTokens, chartKeys).map(k => ({ tag: k }));
    }

    function test_readOnly(data) {
        const before = String(Theme[data.tag]);
        let message = "";
        try {
            Theme[data.tag] = typeof Theme[data.tag] === "number" ? 7 : "#123456";
        } catch (e) {
            message = e.name + ": " + e.message;
        }
        verify(message.startsWith("TypeError: Cannot assign to read-only property"), message);
        compare(String(Theme[data.tag]), before);
    }

    function test_writable_data() {
        return writableOrder().concat(accentKeys).map(k => ({ tag: k }));
    }

    // Writing one token changes it alone (and, for a light backing value in
    // light mode, the public token it feeds).
    function test_writable(data) {
        const before = snapshot();
        const value = data.tag.startsWith("font") ? "Some Family" : "#80123456";
        Theme[data.tag] = value;
        if (data.tag.startsWith("font"))
            compare(Theme[data.tag], value);
        else
            verify(Qt.colorEqual(Theme[data.tag], value));
        const expected = [data.tag];
        if (data.tag.endsWith("Light"))
            expected.push(data.tag.slice(1, -5));
        compare(changedSince(before), expected.sort());
    }

    function test_loadAndResetOrder() {
        const loaded = recordChanges(() => Theme.load(fullMap("#010101", "#020202", "#030303")));
        compare(loaded, loadOrder());
        const restored = recordChanges(() => Theme.reset());
        compare(restored, writableOrder());
        compare(changedSince(snapshot()), []);
        Theme.load(fullMap("#010101", "#020202", "#030303"));
        Theme.dark = true;
        for (const k of modeKeys)
            verify(Qt.colorEqual(Theme[k], "#030303"), k);
        Theme.reset();
        compare(Theme.dark, true);
        const defaults = snapshot();
        Theme.dark = false;
        for (const k of modeKeys)
            verify(!Qt.colorEqual(Theme["_" + k + "Dark"], "#030303"), k);
        compare(defaults.primary, String(Qt.color("#6695F6")));
    }

    // The edge cases of loading and resetting, each against a fresh default theme.
    function test_loadEdgeCases_data() {
        return [
            { tag: "empty map changes nothing", run: function() {
                const before = snapshot();
                Theme.load({});
                Theme.load({ light: {}, dark: {} });
                compare(changedSince(before), []);
            } },
            { tag: "three keys change exactly three values", run: function() {
                const before = snapshot();
                Theme.load({ primary: "#112233", light: { background: "#445566", textPrimary: "#778899" } });
                compare(changedSince(before),
                        ["_backgroundLight", "_primaryDark", "_primaryLight", "_textPrimaryLight",
                         "background", "primary", "textPrimary"]);
                verify(Qt.colorEqual(Theme.primary, "#112233"));
                verify(Qt.colorEqual(Theme.background, "#445566"));
                verify(Qt.colorEqual(Theme.textPrimary, "#778899"));
            } },
            { tag: "dark-only map shows when dark flips", run: function() {
                const before = snapshot();
                Theme.load({ dark: { background: "#010203", hover: "#33FFFFFF" } });
                compare(changedSince(before), ["_backgroundDark", "_hoverDark"]);
                Theme.dark = true;
                verify(Qt.colorEqual(Theme.background, "#010203"));
                verify(Qt.colorEqual(Theme.hover, "#33FFFFFF"));
            } },
            { tag: "neither function touches dark", run: function() {
                Theme.load({ dark: true });
                compare(Theme.dark, false);
                Theme.load({ dark: { background: "#000001" } });
                compare(Theme.dark, false);
                Theme.dark = true;
                Theme.load({ dark: false });
                Theme.reset();
                compare(Theme.dark, true);
            } },
            { tag: "keys of an earlier map stay until reset", run: function() {
                Theme.load({ primary: "#111111", success: "#222222", light: { panel: "#333333" } });
                Theme.load({ primary: "#444444" });
                verify(Qt.colorEqual(Theme.primary, "#444444"));
                verify(Qt.colorEqual(Theme.success, "#222222"));
                verify(Qt.colorEqual(Theme.panel, "#333333"));
                Theme.reset();
                verify(Qt.colorEqual(Theme.success, "#43783B"));
                verify(Qt.colorEqual(Theme.panel, "#F4F4FA"));
            } },
            { tag: "hover in a sub-map, stored theme without it", run: function() {
                Theme.load({ light: { hover: "#22000000" }, dark: { hover: "#22FFFFFF" } });
                verify(Qt.colorEqual(Theme.hover, "#22000000"));
                Theme.reset();
                Theme.load({ id: "x", name: "Stored", builtin: false, primary: "#123123",
                             light: { background: "#FAFAFA" }, dark: { background: "#0A0A0A" } });
                verify(Qt.colorEqual(Theme.hover, "#14000000"));
                Theme.dark = true;
                verify(Qt.colorEqual(Theme.hover, "#14FFFFFF"));
            } },
            { tag: "id, name and builtin change nothing", run: function() {
                const before = snapshot();
                Theme.load({ id: "3f1c", name: "Ocean", builtin: true });
                compare(changedSince(before), []);
            } },
            { tag: "flipping dark changes the mode-aware tokens only", run: function() {
                const before = snapshot();
                Theme.dark = true;
                compare(changedSince(before), modeKeys.concat(accentKeys, ["dark"]).sort());
            } },
            { tag: "reset restores both families", run: function() {
                Theme.load({ fontFamily: "Serif", fontFamilyMono: "Courier" });
                compare(Theme.fontFamily, "Serif");
                compare(Theme.fontFamilyMono, "Courier");
                Theme.reset();
                compare(Theme.fontFamily, "Inter");
                compare(Theme.fontFamilyMono, "JetBrains Mono");
            } },
            { tag: "a public mode-aware token cannot be assigned", run: function() {
                let thrown = false;
                try {
                    Theme.surface = "#000000";
                } catch (e) {
                    thrown = e instanceof TypeError;
                }
                verify(thrown);
                verify(Qt.colorEqual(Theme.surface, "#FFFFFF"));
                Theme._surfaceLight = "#010101";
                verify(Qt.colorEqual(Theme.surface, "#010101"));
            } }
        ];
    }

    function test_loadEdgeCases(data) {
        data.run();
    }

    // A key is present unless missing or undefined; sub-maps count only when
    // they are maps, and a non-map argument is ignored.
    function test_absentAndNonMapValues() {
        failOnWarning(/.*/);
        const before = snapshot();
        Theme.load({ primary: undefined, fontFamily: undefined, light: { background: undefined } });
        Theme.load({ light: "#000000", dark: ["#000000"] });
        Theme.load({ light: null, dark: 42 });
        Theme.load(null);
        Theme.load(undefined);
        Theme.load("#000000");
        Theme.load([]);
        compare(changedSince(before), []);
    }

    // A value that is not a hex colour (or, for a family, not a non-empty
    // string) keeps the token and warns once, naming the key.
    function test_invalidValues_data() {
        const rows = [];
        const colours = [["null", null], ["number", 42], ["empty", ""], ["name", "red"],
                         ["five digits", "#12345"], ["not hex", "#GG0000"], ["map", {}],
                         ["seven digits", "#1234567"], ["no hash", "5B8DF6"]];
        for (const [what, value] of colours) {
            rows.push({ tag: "primary " + what, key: "primary", map: { primary: value } });
            rows.push({ tag: "dark.hover " + what, key: "hover", token: "_hoverDark",
                        map: { dark: { hover: value } } });
        }
        for (const [what, value] of [["null", null], ["number", 42], ["empty", ""], ["map", {}]])
            rows.push({ tag: "fontFamilyMono " + what, key: "fontFamilyMono",
                        map: { fontFamilyMono: value } });
        return rows;
    }

    function test_invalidValues(data) {
        const token = data.token || data.key;
        const before = snapshot();
        ignoreWarning(new RegExp("Theme\\.load: .*\"" + data.key + "\""));
        Theme.load(data.map);
        compare(changedSince(before), []);
        compare(String(Theme[token]), before[token]);
    }

    function test_validValues_data() {
        return [
            { tag: "lower case", key: "primary", map: { primary: "#5b8df6" }, value: "#5B8DF6" },
            { tag: "alpha first", key: "primary", map: { primary: "#805B8DF6" }, value: "#805B8DF6" },
            { tag: "sub-map lower case", key: "_overlayLight", map: { light: { overlay: "#40000000" } },
              value: "#40000000" },
            { tag: "family", key: "fontFamily", map: { fontFamily: "Noto Sans" }, value: "Noto Sans" }
        ];
    }

    function test_validValues(data) {
        failOnWarning(/.*/);
        Theme.load(data.map);
        if (data.key === "fontFamily")
            compare(Theme.fontFamily, data.value);
        else
            verify(Qt.colorEqual(Theme[data.key], data.value));
        fuzzyCompare(Theme.primary.a, data.value === "#805B8DF6" ? 0x80 / 255 : 1, 1e-6);
    }

    readonly property var derivedKeys: ["chart1", "chart2", "chart3", "chart4", "chart5", "chart6",
        "chart7", "chart8", "primaryText", "successText", "warningText", "errorText", "infoText"]

    function derived() {
        let d = {};
        for (const k of derivedKeys)
            d[k] = String(Theme[k]);
        d.chartPalette = String(Theme.chartPalette);
        return d;
    }

    // The colours worked out from the others (series colours and small-text
    // accents) come out of reset() and load() as they do when the same
    // backing values are written one at a time, in both modes, and keep
    // following later writes.
    function test_derivedAfterApply_data() {
        return [
            { tag: "dark fills, light mode", dark: false, map: fullMap("#204060", "#202020", "#F0F0F0"), fill: "#FFFFFF" },
            { tag: "light fills, dark mode", dark: true, map: fullMap("#E0C040", "#FAFAFA", "#FFFFFF"), fill: "#000000" },
            { tag: "accents only, dark mode", dark: true, map: { primary: "#3366CC", success: "#11AA44" },
              fill: "#FFFFFF" }
        ];
    }

    function test_derivedAfterApply(data) {
        Theme.dark = data.dark;
        Theme.load(data.map);
        const applied = derived();
        const backing = {};
        for (const k of writableOrder())
            backing[k] = String(Theme[k]);

        Theme.reset();
        for (const k of writableOrder())
            Theme[k] = backing[k];
        compare(derived(), applied);

        Theme.reset();
        Theme.load(data.map);
        compare(derived(), applied);
        const mode = data.dark ? "Dark" : "Light";
        for (const k of ["background", "panel", "surface", "surfaceVariant"])
            Theme["_" + k + mode] = data.fill;
        const moved = derived();
        verify(derivedKeys.some(k => moved[k] !== applied[k]));
        for (let i = 1; i <= 8; ++i)
            compare(moved["chart" + i], String(Theme._chartOnFills(Theme["_chart" + i + mode])));
        for (const k of ["primary", "success", "warning", "error", "info"])
            compare(moved[k + "Text"], String(Theme._smallTextOn(Theme[k], Theme[k + "Subtle"])));
    }
}
