pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// The design tokens of the library. Components only bind to them; the host
// applies a colour theme with reset() followed by load(map) and switches the
// colour mode through `dark`.
QtObject {
    id: theme

    // The built-in value of every writable token except `dark`, in the order
    // in which reset() restores them.
    readonly property var _defaults: ({
        primary: "#5B8DF6",
        primaryHover: "#4878E8",
        primaryActive: "#3A66D0",
        primarySubtle: "#EEF3FD",
        success: "#59A14F",
        warning: "#F28E2B",
        error: "#E15759",
        info: "#2196E8",
        successSubtle: "#EEF8ED",
        warningSubtle: "#FEF4E7",
        errorSubtle: "#FEF0F0",
        infoSubtle: "#EFF7FE",
        textOnPrimary: "#FFFFFF",
        fontFamily: "Inter Variable",
        fontFamilyMono: "JetBrains Mono",
        _backgroundLight: "#EDEEF6",
        _backgroundDark: "#151922",
        _panelLight: "#F4F4FA",
        _panelDark: "#171D27",
        _surfaceLight: "#FFFFFF",
        _surfaceDark: "#1E2430",
        _surfaceVariantLight: "#F8F8FD",
        _surfaceVariantDark: "#222A36",
        _hoverLight: "#14000000",
        _hoverDark: "#14FFFFFF",
        _overlayLight: "#661E2030",
        _overlayDark: "#99000000",
        _borderLight: "#E2E5F0",
        _borderDark: "#313B4C",
        _borderStrongLight: "#C8CEDF",
        _borderStrongDark: "#475569",
        _textPrimaryLight: "#1E2030",
        _textPrimaryDark: "#F4F7FB",
        _textSecondaryLight: "#697180",
        _textSecondaryDark: "#AAB4C4",
        _textDisabledLight: "#9AA3AF",
        _textDisabledDark: "#7F8A9A",
        _shadowColorLight: "#1E2030",
        _shadowColorDark: "#000000"
    })

    // Colour mode: true selects the dark value of every mode-aware colour.
    property bool dark: false

    // Accent and state colours, one value for both modes.
    property color primary: _defaults.primary
    property color primaryHover: _defaults.primaryHover
    property color primaryActive: _defaults.primaryActive
    property color primarySubtle: _defaults.primarySubtle
    property color success: _defaults.success
    property color warning: _defaults.warning
    property color error: _defaults.error
    property color info: _defaults.info
    property color successSubtle: _defaults.successSubtle
    property color warningSubtle: _defaults.warningSubtle
    property color errorSubtle: _defaults.errorSubtle
    property color infoSubtle: _defaults.infoSubtle
    property color textOnPrimary: _defaults.textOnPrimary

    // Backing values of the mode-aware colours, written by load() and reset().
    property color _backgroundLight: _defaults._backgroundLight
    property color _backgroundDark: _defaults._backgroundDark
    property color _panelLight: _defaults._panelLight
    property color _panelDark: _defaults._panelDark
    property color _surfaceLight: _defaults._surfaceLight
    property color _surfaceDark: _defaults._surfaceDark
    property color _surfaceVariantLight: _defaults._surfaceVariantLight
    property color _surfaceVariantDark: _defaults._surfaceVariantDark
    property color _hoverLight: _defaults._hoverLight
    property color _hoverDark: _defaults._hoverDark
    property color _overlayLight: _defaults._overlayLight
    property color _overlayDark: _defaults._overlayDark
    property color _borderLight: _defaults._borderLight
    property color _borderDark: _defaults._borderDark
    property color _borderStrongLight: _defaults._borderStrongLight
    property color _borderStrongDark: _defaults._borderStrongDark
    property color _textPrimaryLight: _defaults._textPrimaryLight
    property color _textPrimaryDark: _defaults._textPrimaryDark
    property color _textSecondaryLight: _defaults._textSecondaryLight
    property color _textSecondaryDark: _defaults._textSecondaryDark
    property color _textDisabledLight: _defaults._textDisabledLight
    property color _textDisabledDark: _defaults._textDisabledDark
    property color _shadowColorLight: _defaults._shadowColorLight
    property color _shadowColorDark: _defaults._shadowColorDark

    // Mode-aware colours: the dark backing value while `dark` is true.
    readonly property color background: dark ? _backgroundDark : _backgroundLight
    readonly property color panel: dark ? _panelDark : _panelLight
    readonly property color surface: dark ? _surfaceDark : _surfaceLight
    readonly property color surfaceVariant: dark ? _surfaceVariantDark : _surfaceVariantLight
    readonly property color hover: dark ? _hoverDark : _hoverLight
    readonly property color overlay: dark ? _overlayDark : _overlayLight
    readonly property color border: dark ? _borderDark : _borderLight
    readonly property color borderStrong: dark ? _borderStrongDark : _borderStrongLight
    readonly property color textPrimary: dark ? _textPrimaryDark : _textPrimaryLight
    readonly property color textSecondary: dark ? _textSecondaryDark : _textSecondaryLight
    readonly property color textDisabled: dark ? _textDisabledDark : _textDisabledLight
    readonly property color shadowColor: dark ? _shadowColorDark : _shadowColorLight

    // Spacing on a 4 px grid.
    readonly property real sp1: 4
    readonly property real sp2: 8
    readonly property real sp3: 12
    readonly property real sp4: 16
    readonly property real sp5: 20
    readonly property real sp6: 24
    readonly property real sp8: 32
    readonly property real sp10: 40
    readonly property real sp12: 48
    readonly property real sp16: 64

    // Corner radii; radiusFull turns any component into a pill or a circle.
    readonly property real radiusXs: 2
    readonly property real radiusSm: 4
    readonly property real radiusMd: 8
    readonly property real radiusLg: 12
    readonly property real radiusXl: 16
    readonly property real radiusFull: 9999

    // Typography: families of the embedded text fonts, pixel sizes, weights on
    // Qt's scale and line heights as multiples of the normal line height.
    property string fontFamily: _defaults.fontFamily
    property string fontFamilyMono: _defaults.fontFamilyMono
    readonly property real textXs: 11
    readonly property real textSm: 13
    readonly property real textBase: 15
    readonly property real textLg: 17
    readonly property real textXl: 20
    readonly property real text2xl: 24
    readonly property real text3xl: 30
    readonly property real text4xl: 36
    readonly property int weightLight: 300
    readonly property int weightRegular: 400
    readonly property int weightMedium: 500
    readonly property int weightSemibold: 600
    readonly property int weightBold: 700
    readonly property real lineHeightTight: 1.25
    readonly property real lineHeightNormal: 1.5
    readonly property real lineHeightRelaxed: 1.75

    // Animation.
    readonly property int durationFast: 80
    readonly property int durationNormal: 150
    readonly property int durationSlow: 250
    readonly property int easing: Easing.OutCubic

    // Elevation: blur radius, vertical offset and opacity of shadowColor.
    readonly property real shadowSmBlur: 6
    readonly property real shadowSmYOffset: 1
    readonly property real shadowSmOpacity: 0.06
    readonly property real shadowMdBlur: 16
    readonly property real shadowMdYOffset: 4
    readonly property real shadowMdOpacity: 0.10
    readonly property real shadowLgBlur: 32
    readonly property real shadowLgYOffset: 8
    readonly property real shadowLgOpacity: 0.14

    function _isMap(value) {
        return value !== null && typeof value === "object" && !Array.isArray(value);
    }

    // Theme maps come from imported files and the theme editor: a colour that
    // is not a hex string, or an empty family, would leave a token invalid or
    // invisible, so such a value keeps the token as it is.
    function _apply(map, key, property, isColor) {
        const value = map[key];
        if (value === undefined)
            return;
        const valid = typeof value === "string"
            && (isColor ? /^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$/.test(value) : value.length > 0);
        if (!valid) {
            console.warn("Theme.load: ignoring invalid value of \"" + key + "\"");
            return;
        }
        theme[property] = value;
    }

    // Applies a theme map: the accent and state colours and the two families
    // at its top level, then the sub-maps `light` and `dark` into the backing
    // values of the mode-aware colours. Absent keys keep their current value;
    // the `dark` key names the dark map and never changes the mode flag.
    function load(obj) {
        if (!_isMap(obj))
            return;
        const top = ["primary", "primaryHover", "primaryActive", "primarySubtle",
                     "success", "warning", "error", "info", "successSubtle",
                     "warningSubtle", "errorSubtle", "infoSubtle", "textOnPrimary"];
        for (let i = 0; i < top.length; ++i)
            _apply(obj, top[i], top[i], true);
        _apply(obj, "fontFamily", "fontFamily", false);
        _apply(obj, "fontFamilyMono", "fontFamilyMono", false);

        const modeKeys = ["background", "panel", "surface", "surfaceVariant", "hover",
                          "overlay", "border", "borderStrong", "textPrimary",
                          "textSecondary", "textDisabled", "shadowColor"];
        const modes = [["light", "Light"], ["dark", "Dark"]];
        for (let m = 0; m < modes.length; ++m) {
            const sub = obj[modes[m][0]];
            if (!_isMap(sub))
                continue;
            for (let k = 0; k < modeKeys.length; ++k)
                _apply(sub, modeKeys[k], "_" + modeKeys[k] + modes[m][1], true);
        }
    }

    // Restores the built-in value of every writable token except `dark`.
    function reset() {
        const keys = Object.keys(_defaults);
        for (let i = 0; i < keys.length; ++i)
            theme[keys[i]] = _defaults[keys[i]];
    }
}
