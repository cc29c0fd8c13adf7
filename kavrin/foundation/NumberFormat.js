.pragma library

// The library's number texts, in one place: every figure a component writes
// goes through here, so rounding and the decimal point never differ between
// components. Always "." and no grouping, whatever the locale.

// `decimals` clamped to 0..100 (toFixed throws outside), whole numbers.
function _clampDecimals(decimals) {
    const d = Math.floor(Number(decimals))
    if (!isFinite(d) || d < 0)
        return 0
    return d > 100 ? 100 : d
}

// Fixed-point text with `decimals` digits after the point, halves away from
// zero as toFixed rounds them: (-2.5, 0) "-3", (0.5, 0) "1", (2.75, 1) "2.8".
function fixed(value, decimals) {
    return Number(value).toFixed(_clampDecimals(decimals))
}

// The shortest text of a number (1500 "1500", 0.5 "0.5", 1e21 "1e+21"); a
// text is returned unchanged.
function plain(value) {
    if (typeof value === "string")
        return value
    return String(Number(value))
}

// An axis label: fixed-point at the axis's number of decimals.
function axisLabel(value, decimals) {
    return fixed(value, decimals)
}

// A fraction as a whole percentage, halves up as Math.round takes them and
// unclamped: 0.125 "13%", -0.125 "-12%", 1.5 "150%", -0.004 "0%" (the text
// of -0 is "0").
function percent(fraction) {
    return String(Math.round(Number(fraction) * 100)) + "%"
}
