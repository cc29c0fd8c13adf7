.pragma library

// Colour arithmetic of readable text, on plain {r, g, b} objects between 0
// and 1: WCAG luminance and contrast ratio, and the nearest colour of the
// same hue and saturation that reaches a ratio against a set of fills. Plain
// script calls: the theme runs the search for a dozen tokens at a time, and
// a call through a QML object's function costs many times the arithmetic.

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
