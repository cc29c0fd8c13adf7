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
        _primaryLight: "#1A60F2",
        _primaryDark: "#6695F6",
        _primaryHoverLight: "#0D51DF",
        _primaryHoverDark: "#78A2F7",
        _primaryActiveLight: "#3A66D0",
        _primaryActiveDark: "#8BAEF8",
        _primarySubtleLight: "#EEF3FD",
        _primarySubtleDark: "#1D2F53",
        _successLight: "#43783B",
        _successDark: "#5EA853",
        _warningLight: "#A6570A",
        _warningDark: "#E6790E",
        _errorLight: "#D22528",
        _errorDark: "#E56D6F",
        _infoLight: "#1270B2",
        _infoDark: "#319EEA",
        _successSubtleLight: "#EEF8ED",
        _successSubtleDark: "#253332",
        _warningSubtleLight: "#FEF4E7",
        _warningSubtleDark: "#362D29",
        _errorSubtleLight: "#FEF0F0",
        _errorSubtleDark: "#3E242F",
        _infoSubtleLight: "#EFF7FE",
        _infoSubtleDark: "#1C3247",
        _textOnPrimaryLight: "#FFFFFF",
        _textOnPrimaryDark: "#151922",
        fontFamily: "Inter",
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
        _textSecondaryLight: "#505662",
        _textSecondaryDark: "#AAB4C4",
        _textDisabledLight: "#4F5764",
        _textDisabledDark: "#A4ACB7",
        _shadowColorLight: "#1E2030",
        _shadowColorDark: "#000000",
        _chart1Light: "#4E79A7",
        _chart1Dark: "#7FA6D6",
        _chart2Light: "#D36F0D",
        _chart2Dark: "#F28E2B",
        _chart3Light: "#C8373A",
        _chart3Dark: "#E8686A",
        _chart4Light: "#2B8C87",
        _chart4Dark: "#5FC4BD",
        _chart5Light: "#4E8F3E",
        _chart5Dark: "#8BC34A",
        _chart6Light: "#8A6BBE",
        _chart6Dark: "#C39BF0",
        _chart7Light: "#B5477F",
        _chart7Dark: "#F48FB1",
        _chart8Light: "#7F6A50",
        _chart8Dark: "#EDC948"
    })

    // Colour mode: true selects the dark value of every mode-aware colour.
    property bool dark: false

    // Accent and state colours and the text drawn on them: a value per mode,
    // each bound to its mode's backing value. They stay writable (a host may
    // pin one); reset() and load() bind them to the mode again.
    property color primary: dark ? _primaryDark : _primaryLight
    property color primaryHover: dark ? _primaryHoverDark : _primaryHoverLight
    property color primaryActive: dark ? _primaryActiveDark : _primaryActiveLight
    property color primarySubtle: dark ? _primarySubtleDark : _primarySubtleLight
    property color success: dark ? _successDark : _successLight
    property color warning: dark ? _warningDark : _warningLight
    property color error: dark ? _errorDark : _errorLight
    property color info: dark ? _infoDark : _infoLight
    property color successSubtle: dark ? _successSubtleDark : _successSubtleLight
    property color warningSubtle: dark ? _warningSubtleDark : _warningSubtleLight
    property color errorSubtle: dark ? _errorSubtleDark : _errorSubtleLight
    property color infoSubtle: dark ? _infoSubtleDark : _infoSubtleLight
    property color textOnPrimary: dark ? _textOnPrimaryDark : _textOnPrimaryLight

    // Backing values of the accent and state colours.
    property color _primaryLight: _defaults._primaryLight
    property color _primaryDark: _defaults._primaryDark
    property color _primaryHoverLight: _defaults._primaryHoverLight
    property color _primaryHoverDark: _defaults._primaryHoverDark
    property color _primaryActiveLight: _defaults._primaryActiveLight
    property color _primaryActiveDark: _defaults._primaryActiveDark
    property color _primarySubtleLight: _defaults._primarySubtleLight
    property color _primarySubtleDark: _defaults._primarySubtleDark
    property color _successLight: _defaults._successLight
    property color _successDark: _defaults._successDark
    property color _warningLight: _defaults._warningLight
    property color _warningDark: _defaults._warningDark
    property color _errorLight: _defaults._errorLight
    property color _errorDark: _defaults._errorDark
    property color _infoLight: _defaults._infoLight
    property color _infoDark: _defaults._infoDark
    property color _successSubtleLight: _defaults._successSubtleLight
    property color _successSubtleDark: _defaults._successSubtleDark
    property color _warningSubtleLight: _defaults._warningSubtleLight
    property color _warningSubtleDark: _defaults._warningSubtleDark
    property color _errorSubtleLight: _defaults._errorSubtleLight
    property color _errorSubtleDark: _defaults._errorSubtleDark
    property color _infoSubtleLight: _defaults._infoSubtleLight
    property color _infoSubtleDark: _defaults._infoSubtleDark
    property color _textOnPrimaryLight: _defaults._textOnPrimaryLight
    property color _textOnPrimaryDark: _defaults._textOnPrimaryDark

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

    // Mode-aware colours: the dark backing value while `dark` is true. The
    // built-in secondary and disabled text reach 6:1 on every fill of their
    // mode rather than 4.5:1: small type drawn anti-aliased loses up to a
    // quarter of its contrast, and still reads at 4.5:1 as drawn.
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

    // Series colours for charts whose series name none: eight distinct hues
    // per mode, each raised where a theme's fills need it to 3:1 against
    // every fill of the mode.
    property color _chart1Light: _defaults._chart1Light
    property color _chart1Dark: _defaults._chart1Dark
    property color _chart2Light: _defaults._chart2Light
    property color _chart2Dark: _defaults._chart2Dark
    property color _chart3Light: _defaults._chart3Light
    property color _chart3Dark: _defaults._chart3Dark
    property color _chart4Light: _defaults._chart4Light
    property color _chart4Dark: _defaults._chart4Dark
    property color _chart5Light: _defaults._chart5Light
    property color _chart5Dark: _defaults._chart5Dark
    property color _chart6Light: _defaults._chart6Light
    property color _chart6Dark: _defaults._chart6Dark
    property color _chart7Light: _defaults._chart7Light
    property color _chart7Dark: _defaults._chart7Dark
    property color _chart8Light: _defaults._chart8Light
    property color _chart8Dark: _defaults._chart8Dark
    readonly property color chart1: _hold.on ? _hold.held.chart1 : _chartOnFills(dark ? _chart1Dark : _chart1Light)
    readonly property color chart2: _hold.on ? _hold.held.chart2 : _chartOnFills(dark ? _chart2Dark : _chart2Light)
    readonly property color chart3: _hold.on ? _hold.held.chart3 : _chartOnFills(dark ? _chart3Dark : _chart3Light)
    readonly property color chart4: _hold.on ? _hold.held.chart4 : _chartOnFills(dark ? _chart4Dark : _chart4Light)
    readonly property color chart5: _hold.on ? _hold.held.chart5 : _chartOnFills(dark ? _chart5Dark : _chart5Light)
    readonly property color chart6: _hold.on ? _hold.held.chart6 : _chartOnFills(dark ? _chart6Dark : _chart6Light)
    readonly property color chart7: _hold.on ? _hold.held.chart7 : _chartOnFills(dark ? _chart7Dark : _chart7Light)
    readonly property color chart8: _hold.on ? _hold.held.chart8 : _chartOnFills(dark ? _chart8Dark : _chart8Light)
    readonly property var chartPalette: [chart1, chart2, chart3, chart4, chart5, chart6, chart7, chart8]

    function _chartOnFills(c) {
        const r = _readable.reaching(_plain(c), [_plain(background), _plain(panel), _plain(surface),
                                        _plain(surfaceVariant)], 3)
        return Qt.rgba(r.r, r.g, r.b, 1)
    }

    // The accent and state colours as small text (a trend or a count in its
    // pill, a level toggle, a button's label on its tint, today's date, a
    // selected row's label, a match): each moved just far enough to read at
    // 6:1 on the mode's four fills, on its own subtle fill and on its own
    // tint over each fill, up to the quarter-strength tint the types lay
    // under a selection or a match. The colours themselves reach 4.5:1 on
    // the plain fills only, and type of 11 to 13 px loses some of that to
    // anti-aliasing, as the quiet text tokens would. Derived, so they follow
    // a loaded theme and a pinned accent.
    readonly property color primaryText: _hold.on ? _hold.held.primaryText : _smallTextOn(primary, primarySubtle)
    readonly property color successText: _hold.on ? _hold.held.successText : _smallTextOn(success, successSubtle)
    readonly property color warningText: _hold.on ? _hold.held.warningText : _smallTextOn(warning, warningSubtle)
    readonly property color errorText: _hold.on ? _hold.held.errorText : _smallTextOn(error, errorSubtle)
    readonly property color infoText: _hold.on ? _hold.held.infoText : _smallTextOn(info, infoSubtle)

    function _smallTextOn(c, subtle) {
        const fills = [_plain(background), _plain(panel), _plain(surface), _plain(surfaceVariant)]
        const tints = fills.map(f => _readable.mix(_plain(c), f, 0.25))
        const r = _readable.reaching(_plain(c), fills.concat(tints, [_plain(Qt.tint(surface, subtle))]), 6)
        return Qt.rgba(r.r, r.g, r.b, 1)
    }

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
    // The embedded emoji face, for texts that are emoji (pickers, reactions):
    // fallback would take whatever face the machine has, or draw boxes.
    readonly property string fontFamilyEmoji: "Noto Color Emoji"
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

    // Colour arithmetic of readable text, on plain {r, g, b} objects between
    // 0 and 1: WCAG luminance and contrast ratio, and the nearest colour of
    // the same hue and saturation that reaches a ratio against a set of
    // fills. Plain script functions: the search calls them thousands of
    // times, and a call of one of this object's own functions costs many
    // times the arithmetic.
    readonly property var _readable: (function () {
        // Rounded to whole 8-bit channels, as a colour token stores it.
        function round(c) {
            const q = (v) => Math.round(Math.max(0, Math.min(1, v)) * 255) / 255
            return { r: q(c.r), g: q(c.g), b: q(c.b) }
        }

        function channel(v) {
            return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        }

        function luminance(c) {
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
        }

        function ratioOf(la, lb) {
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }

        function ratio(a, b) {
            return ratioOf(luminance(a), luminance(b))
        }

        // The lowest ratio of a colour of luminance `l` against fills of the
        // luminances `lums`.
        function worstOf(l, lums) {
            let least = Infinity
            for (let i = 0; i < lums.length; ++i)
                least = Math.min(least, ratioOf(l, lums[i]))
            return least
        }

        function mix(a, b, t) {
            return { r: a.r * t + b.r * (1 - t), g: a.g * t + b.g * (1 - t), b: a.b * t + b.b * (1 - t) }
        }

        // `c` with its HSL lightness moved `t` (0 to 1) of the way to white
        // (`lighter`) or to black.
        function toward(c, lighter, t) {
            const max = Math.max(c.r, c.g, c.b)
            const min = Math.min(c.r, c.g, c.b)
            let l = (max + min) / 2
            const d = max - min
            const s = d === 0 ? 0 : (l > 0.5 ? d / (2 - max - min) : d / (max + min))
            let h = d === 0 ? 0 : max === c.r ? (c.g - c.b) / d + (c.g < c.b ? 6 : 0)
                  : max === c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4
            h /= 6
            l = lighter ? l + (1 - l) * t : l * (1 - t)
            if (s === 0)
                return { r: l, g: l, b: l }
            const q = l < 0.5 ? l * (1 + s) : l + s - l * s
            const p = 2 * l - q
            const f = (x) => {
                x = x < 0 ? x + 1 : x > 1 ? x - 1 : x
                return x < 1 / 6 ? p + (q - p) * 6 * x : x < 1 / 2 ? q : x < 2 / 3 ? p + (q - p) * (2 / 3 - x) * 6 : p
            }
            return { r: f(h + 1 / 3), g: f(h), b: f(h - 1 / 3) }
        }

        // The colour nearest to `c` (lighter over dark fills, darker over light
        // ones) that reaches `target` against every fill; `c` when it does.
        function reaching(c, fills, target) {
            const lums = fills.map(luminance)
            const base = round(c)
            if (worstOf(luminance(base), lums) >= target)
                return base
            let mean = 0
            for (let i = 0; i < lums.length; ++i)
                mean += lums[i] / lums.length
            const lighter = mean < 0.18
            let lo = 0
            let hi = 1
            for (let step = 0; step < 24; ++step) {
                const mid = (lo + hi) / 2
                if (worstOf(luminance(toward(base, lighter, mid)), lums) >= target)
                    hi = mid
                else
                    lo = mid
            }
            let out = round(toward(base, lighter, hi))
            while (worstOf(luminance(out), lums) < target && hi < 1) {
                hi = Math.min(1, hi + 1 / 255)
                out = round(toward(base, lighter, hi))
            }
            return out
        }
        return { round: round, luminance: luminance, ratio: ratio, mix: mix, toward: toward,
                 reaching: reaching }
    })()

    // The derived tokens search for a readable colour against several
    // fills; reset() and load() write dozens of the values they read, and
    // each write would search again. While `_hold.on`, they keep the values
    // in `_hold.held` and read none of their inputs, so a whole theme costs one
    // search per token when the hold ends.
    readonly property var _derivedKeys: ["chart1", "chart2", "chart3", "chart4", "chart5", "chart6",
        "chart7", "chart8", "primaryText", "successText", "warningText", "errorText", "infoText"]
    // Kept in an object of their own: the theme's writable properties are
    // its tokens.
    readonly property QtObject _hold: QtObject {
        property bool on: false
        property var held: ({})
    }

    function _holdWhile(work) {
        if (_hold.on) {
            work();
            return;
        }
        const held = {};
        for (let i = 0; i < _derivedKeys.length; ++i)
            held[_derivedKeys[i]] = theme[_derivedKeys[i]];
        _hold.held = held;
        _hold.on = true;
        try {
            work();
        } finally {
            _hold.on = false;
        }
    }

    function _isMap(value) {
        return value !== null && typeof value === "object" && !Array.isArray(value);
    }

    // Theme maps come from imported files and the theme editor: a colour that
    // is not a hex string, or an empty family, would leave a token invalid or
    // invisible, so such a value keeps the token as it is.
    function _apply(map, key, property, isColor) {
        const value = map[key];
        if (value === undefined)
            return false;
        const valid = typeof value === "string"
            && (isColor ? /^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$/.test(value) : value.length > 0);
        if (!valid) {
            console.warn("Theme.load: ignoring invalid value of \"" + key + "\"");
            return false;
        }
        theme[property] = value;
        return true;
    }

    readonly property var _accentKeys: ["primary", "primaryHover", "primaryActive", "primarySubtle",
        "success", "warning", "error", "info", "successSubtle", "warningSubtle", "errorSubtle",
        "infoSubtle", "textOnPrimary"]
    readonly property var _modeKeys: ["background", "panel", "surface", "surfaceVariant", "hover",
        "overlay", "border", "borderStrong", "textPrimary", "textSecondary", "textDisabled",
        "shadowColor", "chart1", "chart2", "chart3", "chart4", "chart5", "chart6", "chart7",
        "chart8"]

    // Binds an accent token to its backing value of the current mode again
    // (after a host pinned it).
    function _bindToMode(key) {
        const light = "_" + key + "Light"
        const dark = "_" + key + "Dark"
        theme[key] = Qt.binding(() => theme.dark ? theme[dark] : theme[light])
    }

    readonly property var _stateKeys: ["primary", "success", "warning", "error", "info"]

    // The text to draw on a fill: the theme's text on accents where it reads
    // there (it does on every accent and state colour), else whichever of
    // white and near-black reads better (a fill a host chose, such as an
    // avatar's colour).
    function textOn(fill) {
        const c = Qt.tint(fill, "transparent")
        if (_readable.ratio(textOnPrimary, c) >= 4.5)
            return textOnPrimary
        const ink = Qt.rgba(0x10 / 255, 0x13 / 255, 0x1A / 255, 1)
        return _readable.ratio(ink, c) >= _readable.ratio(Qt.rgba(1, 1, 1, 1), c) ? ink : Qt.rgba(1, 1, 1, 1)
    }

    function _plain(c) {
        return { r: c.r, g: c.g, b: c.b }
    }

    // The contrast ratio of two colours, for hosts and tests that check one.
    function _ratio(a, b) {
        return _readable.ratio(a, b)
    }

    // The accent and state colours of one mode made readable from the
    // theme's own choices (`given`, keyed as the tokens) over the mode's four
    // fills. The text on accents is the given one where it lies on the far
    // side of the fills (lighter in light mode, darker in dark), else white
    // or the background. A subtle fill of the other mode's kind (a pastel in
    // dark mode) is remade as a tint of its accent over the surface. Each
    // accent then reaches 4.5:1 against the fills, its own subtle fill and
    // the text on accents; hover and press step further from the fills.
    function _readableMode(given, mode, dark) {
        const fills = [mode.background, mode.panel, mode.surface, mode.surfaceVariant]
        const out = {}
        const onGiven = given.textOnPrimary
        const on = dark ? (_readable.luminance(onGiven) < _readable.luminance(mode.background) ? onGiven : mode.background)
                        : (_readable.luminance(onGiven) >= _readable.luminance(mode.surface) ? onGiven : { r: 1, g: 1, b: 1 })
        out.textOnPrimary = on
        for (let i = 0; i < _stateKeys.length; ++i) {
            const k = _stateKeys[i]
            let subtle = given[k + "Subtle"]
            if ((_readable.luminance(subtle) < 0.18) !== dark)
                subtle = _readable.round(_readable.mix(given[k], mode.surface, dark ? 0.18 : 0.12))
            out[k + "Subtle"] = subtle
            out[k] = _readable.reaching(given[k], fills.concat([subtle, on]), 4.5)
        }
        const steps = [["primaryHover", 0.12], ["primaryActive", 0.24]]
        for (let i = 0; i < steps.length; ++i) {
            const k = steps[i][0]
            let c = _readable.reaching(given[k], [on], 4.5)
            if (dark ? _readable.luminance(c) <= _readable.luminance(out.primary) : _readable.luminance(c) >= _readable.luminance(out.primary))
                c = _readable.round(_readable.toward(out.primary, dark, steps[i][1]))
            out[k] = c
        }
        return out
    }

    // Applies a theme map: the accent and state colours and the two families
    // at its top level, then the sub-maps `light` and `dark` into the backing
    // values of their mode. A top-level colour is the light value; where the
    // `dark` map does not name it, its dark value is derived from it, moved
    // just far enough to read at 4.5:1 on the dark fills (a pastel subtle
    // fill becomes a tint of its accent over the dark surface). Absent keys
    // keep their current value; the `dark` key names the dark map and never
    // changes the mode flag.
    function load(obj) {
        if (!_isMap(obj))
            return;
        _holdWhile(() => _load(obj));
    }

    function _load(obj) {
        const given = [];
        for (let i = 0; i < _accentKeys.length; ++i) {
            const k = _accentKeys[i];
            if (_apply(obj, k, "_" + k + "Light", true))
                given.push(k);
        }
        _apply(obj, "fontFamily", "fontFamily", false);
        _apply(obj, "fontFamilyMono", "fontFamilyMono", false);

        const modes = [["light", "Light"], ["dark", "Dark"]];
        const keys = _modeKeys.concat(_accentKeys);
        const named = {};
        for (let m = 0; m < modes.length; ++m) {
            const sub = obj[modes[m][0]];
            if (!_isMap(sub))
                continue;
            for (let k = 0; k < keys.length; ++k) {
                if (_apply(sub, keys[k], "_" + keys[k] + modes[m][1], true))
                    named[modes[m][0] + "." + keys[k]] = true;
            }
        }

        const derive = given.filter(k => !named["dark." + k]);
        if (derive.length > 0) {
            const source = {};
            for (let i = 0; i < _accentKeys.length; ++i)
                source[_accentKeys[i]] = _plain(theme["_" + _accentKeys[i] + "Light"]);
            const fills = {
                background: _plain(_backgroundDark), panel: _plain(_panelDark),
                surface: _plain(_surfaceDark), surfaceVariant: _plain(_surfaceVariantDark)
            };
            const readable = _readableMode(source, fills, true);
            for (let i = 0; i < derive.length; ++i) {
                const c = readable[derive[i]];
                theme["_" + derive[i] + "Dark"] = Qt.rgba(c.r, c.g, c.b, 1);
            }
        }
        for (let i = 0; i < given.length; ++i)
            _bindToMode(given[i]);
        for (let i = 0; i < _accentKeys.length; ++i) {
            if (named["light." + _accentKeys[i]] || named["dark." + _accentKeys[i]])
                _bindToMode(_accentKeys[i]);
        }
    }

    // Restores the built-in value of every writable token except `dark`.
    function reset() {
        _holdWhile(_reset);
    }

    function _reset() {
        const keys = Object.keys(_defaults);
        for (let i = 0; i < keys.length; ++i)
            theme[keys[i]] = _defaults[keys[i]];
        for (let i = 0; i < _accentKeys.length; ++i)
            _bindToMode(_accentKeys[i]);
    }
}
