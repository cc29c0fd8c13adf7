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

// Exponent form with the fewest digits that give the number back: 1e300
// "1e+300", -1.5e20 "-1.5e+20", 123 "1.23e+2"; "NaN" and "Infinity" as they
// are.
function scientific(value) {
    return Number(value).toExponential()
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

// An amount with "," between thousands: "-" before the grouped digits of
// |value| at `decimals` places (-1234.5, 2 "-1,234.50"; -0.004, 2 "-0.00").
// From 1e21 on the exponent form is kept ungrouped ("1e+21"); "NaN" and
// "Infinity" as they are.
function grouped(value, decimals) {
    const n = Number(value)
    const digits = fixed(Math.abs(n), decimals)
    const sign = n < 0 ? "-" : ""
    if (!/^[0-9]+(\.[0-9]*)?$/.test(digits))
        return sign + digits
    const point = digits.indexOf(".")
    const whole = point < 0 ? digits : digits.slice(0, point)
    let out = ""
    for (let i = 0; i < whole.length; ++i) {
        if (i > 0 && (whole.length - i) % 3 === 0)
            out += ","
        out += whole.charAt(i)
    }
    return sign + out + (point < 0 ? "" : digits.slice(point))
}

// The longest leading decimal number of a typed text after leading white
// space: a sign, digits with at most one ".", an exponent, or Infinity; what
// follows is ignored, and a comma ends the number ("12,5" 12, "1e3" 1000,
// ".5" 0.5). NaN when the text starts with no number.
function leadingNumber(text) {
    return parseFloat(String(text))
}

// A number in the default locale's general format: six significant digits
// and group separators ("10,000" in English). Qt's own conversion, so large
// values take its exponent form ("1.5E+06").
function general(value) {
    return Number(value).toLocaleString()
}

// The nearest whole number, halves up as Math.round takes them, with an
// ASCII minus: 2.5 "3", -2.5 "-2", -0.4 "0".
function rounded(value) {
    return String(Math.round(Number(value)))
}

// A plain decimal text ("-1234.5675", "9007199254740993"; a sign, digits, at
// most one ".") rounded to at most `decimals` places, halves away from zero,
// worked on the digits so that no double rounds it; trailing zeros after the
// point and the point itself go, and a zero has no sign ("-0.0004", 3 "0").
// Null for a text of any other form.
function roundedDecimal(text, decimals) {
    const m = /^([+-]?)([0-9]*)(?:\.([0-9]*))?$/.exec(String(text))
    if (!m || (m[2] === "" && (m[3] === undefined || m[3] === "")))
        return null
    const d = _clampDecimals(decimals)
    let whole = m[2] === "" ? "0" : m[2]
    let fraction = m[3] === undefined ? "" : m[3]
    const roundUp = fraction.length > d && fraction.charAt(d) >= "5"
    fraction = fraction.slice(0, d)
    if (roundUp) {
        // Add one at the last kept place, carrying leftwards.
        const digits = (whole + fraction).split("")
        let i = digits.length - 1
        while (i >= 0 && digits[i] === "9") {
            digits[i] = "0"
            --i
        }
        if (i < 0)
            digits.unshift("1")
        else
            digits[i] = String(Number(digits[i]) + 1)
        const joined = digits.join("")
        whole = joined.slice(0, joined.length - fraction.length)
        fraction = joined.slice(joined.length - fraction.length)
    }
    fraction = fraction.replace(/0+$/, "")
    whole = whole.replace(/^0+(?=[0-9])/, "")
    const zero = /^0*$/.test(whole) && fraction === ""
    return (m[1] === "-" && !zero ? "-" : "") + whole + (fraction === "" ? "" : "." + fraction)
}

// The digits before the point of a plain decimal text with `separator`
// between thousands ("-9007199254740993", "," "-9,007,199,254,740,993");
// the text as it is when it is no plain decimal.
function groupedDecimal(text, separator) {
    const m = /^([+-]?)([0-9]+)(\.[0-9]*)?$/.exec(String(text))
    if (!m)
        return String(text)
    let out = ""
    for (let i = 0; i < m[2].length; ++i) {
        if (i > 0 && (m[2].length - i) % 3 === 0)
            out += separator
        out += m[2].charAt(i)
    }
    return m[1] + out + (m[3] === undefined ? "" : m[3])
}
