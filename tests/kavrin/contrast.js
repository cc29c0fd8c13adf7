.pragma library

// WCAG contrast of what a component draws: a translucent colour is seen over
// the opaque one beneath it.

function over(c, backdrop) {
    const a = c.a
    return Qt.rgba(c.r * a + backdrop.r * (1 - a), c.g * a + backdrop.g * (1 - a),
                   c.b * a + backdrop.b * (1 - a), 1)
}

function luminance(c) {
    const f = (v) => v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
    return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b)
}

function ratio(a, b) {
    const la = luminance(a)
    const lb = luminance(b)
    return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
}

// WCAG's large text: 18 px and more, or bold from 14 px, reads at 3:1,
// smaller text at 4.5:1.
function needed(pixelSize, bold) {
    return pixelSize >= 18 || (bold && pixelSize >= 14) ? 3 : 4.5
}
