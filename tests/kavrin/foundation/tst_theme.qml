import QtQuick
import QtTest
import Kavrin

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
            c("primary", "#5B8DF6"), c("primaryHover", "#4878E8"), c("primaryActive", "#3A66D0"),
            c("primarySubtle", "#EEF3FD"), c("success", "#59A14F"), c("warning", "#F28E2B"),
            c("error", "#E15759"), c("info", "#2196E8"), c("successSubtle", "#EEF8ED"),
            c("warningSubtle", "#FEF4E7"), c("errorSubtle", "#FEF0F0"), c("infoSubtle", "#EFF7FE"),
            c("textOnPrimary", "#FFFFFF"),
            c("background", "#EDEEF6", "#151922"), c("panel", "#F4F4FA", "#171D27"),
            c("surface", "#FFFFFF", "#1E2430"), c("surfaceVariant", "#F8F8FD", "#222A36"),
            c("hover", "#14000000", "#14FFFFFF"), c("overlay", "#661E2030", "#99000000"),
            c("border", "#E2E5F0", "#313B4C"), c("borderStrong", "#C8CEDF", "#475569"),
            c("textPrimary", "#1E2030", "#F4F7FB"), c("textSecondary", "#697180", "#AAB4C4"),
            c("textDisabled", "#9AA3AF", "#7F8A9A"), c("shadowColor", "#1E2030", "#000000"),
            n("sp1", 4), n("sp2", 8), n("sp3", 12), n("sp4", 16), n("sp5", 20), n("sp6", 24),
            n("sp8", 32), n("sp10", 40), n("sp12", 48), n("sp16", 64),
            n("sp7", undefined), n("sp9", undefined), n("sp11", undefined), n("sp14", undefined),
            n("radiusXs", 2), n("radiusSm", 4), n("radiusMd", 8), n("radiusLg", 12),
            n("radiusXl", 16), n("radiusFull", 9999),
            n("fontFamily", "Inter Variable"), n("fontFamilyMono", "JetBrains Mono"),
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
    function test_hoverIsAlphaFirst() {
        const light = Theme.hover;
        fuzzyCompare(light.a, 0x14 / 255, 1e-6);
        compare([light.r, light.g, light.b], [0, 0, 0]);
        Theme.dark = true;
        const dark = Theme.hover;
        fuzzyCompare(dark.a, 0x14 / 255, 1e-6);
        compare([dark.r, dark.g, dark.b], [1, 1, 1]);
    }
}
