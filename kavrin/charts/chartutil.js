.pragma library
.import "NumberFormat.js" as NumberFormat

// What the chart documents share: the 1-2-5 value axis, colours at an alpha
// that survive a bad colour, the canvas font string and the legend row's
// rules. Pure functions; the charts keep their own state.

const LN10 = 2.302585092994046

// A value as the charts read it: missing, null or not a number is 0.
function num(v) {
    const n = Number(v)
    return (v === null || v === undefined || isNaN(n)) ? 0 : n
}

// The 1-2-5 step for a span: a quarter of it, rounded up to 1, 2 or 5 times
// a power of ten; whole data get whole steps.
function niceStep(span, whole) {
    const raw = span / 4
    const mag = Math.pow(10, Math.floor(Math.log(raw) / LN10))
    const norm = raw / mag
    let step = mag * (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10)
    if (whole)
        step = Math.max(1, Math.round(step))
    return step
}

// Decimals that show a step: 0 from 1 up, else enough for its first digit.
function stepDecimals(step) {
    if (step >= 1)
        return 0
    return Math.min(6, Math.ceil(-Math.log(step) / LN10))
}

// The value axis of a list of series maps (their `values`). The axis starts
// at 0 unless a value lies below it; then it starts at the multiple of the
// step at or below the lowest value, so losses hang below the zero line.
// { peak, low, whole, step, bottom, max, lines, dec }
function valueAxis(series) {
    let peak = 1
    let low = 0
    let whole = true
    const list = series || []
    for (let s = 0; s < list.length; ++s) {
        const vals = (list[s] && list[s].values) || []
        for (let i = 0; i < vals.length; ++i) {
            const raw = vals[i]
            const v = (raw === null || raw === undefined) ? 0 : Number(raw)
            if (v > peak)
                peak = v
            if (v < low)
                low = v
            if (!Number.isInteger(v))
                whole = false
        }
    }
    return axisFor(peak, low, whole)
}

function axisFor(peak, low, whole) {
    const step = niceStep(peak - low, whole)
    const bottom = low < 0 ? Math.floor(low / step) * step : 0
    const max = Math.ceil(peak / step) * step
    const lines = Math.max(1, Math.round((max - bottom) / step))
    return { peak: peak, low: low, whole: whole, step: step, bottom: bottom, max: max,
             lines: lines, dec: stepDecimals(step) }
}

// The texts of an axis's gridlines, bottom to top.
function axisLabels(axis) {
    const out = []
    for (let g = 0; g <= axis.lines; ++g)
        out.push(NumberFormat.axisLabel(axis.bottom + g * axis.step, axis.dec))
    return out
}

// A colour value or colour text as a colour; `fallback` when it is missing,
// empty or names no colour (Qt.color throws for those).
function color(c, fallback) {
    if (c === undefined || c === null || c === "")
        return fallback
    if (typeof c === "string") {
        try {
            return Qt.color(c)
        } catch (e) {
            return fallback
        }
    }
    return (c.r !== undefined) ? c : fallback
}

// The colour's red, green and blue at alpha `a`, whatever alpha it had.
function alpha(c, a, fallback) {
    const col = color(c, fallback)
    return Qt.rgba(col.r, col.g, col.b, a)
}

// The canvas font for a pixel size (truncated towards zero) and a family.
function font(px, family, bold) {
    return (bold ? "bold " : "") + Math.trunc(px) + "px '" + family + "'"
}

// The legend row: shown while wanted and there is a series; one entry per
// series, the label empty when missing or null, the colour the fallback when
// missing or null.
function legendShown(showLegend, series) {
    return !!showLegend && !!series && series.length > 0
}

function legendEntries(series, fallback) {
    const out = []
    const list = series || []
    for (let i = 0; i < list.length; ++i) {
        const s = list[i] || {}
        const label = (s.label === undefined || s.label === null) ? "" : String(s.label)
        out.push({ label: label, color: (s.color === undefined || s.color === null) ? fallback : color(s.color, fallback) })
    }
    return out
}

// The series as they were when assigned: values as numbers (missing, null or
// not a number 0), colours resolved. The charts paint from this copy, so an
// edit made inside the host's arrays shows nothing until it assigns anew.
function seriesSnapshot(series, fallback) {
    const out = []
    const list = series || []
    for (let s = 0; s < list.length; ++s) {
        const m = list[s] || {}
        const raw = m.values || []
        const vals = new Array(raw.length)
        for (let i = 0; i < raw.length; ++i)
            vals[i] = num(raw[i])
        out.push({ values: vals, color: (m.color === undefined || m.color === null) ? fallback : color(m.color, fallback) })
    }
    return out
}

// Items drawn as text: a copy of the list, null and missing as empty text.
function texts(list) {
    const out = []
    const src = list || []
    for (let i = 0; i < src.length; ++i)
        out.push((src[i] === null || src[i] === undefined) ? "" : String(src[i]))
    return out
}

// Gridlines of a value axis across the plot, each labelled at the axis's
// decimals, the text ending 4 px left of the plot, 4 px below its line.
function paintValueGrid(ctx, axis, left, plotW, yOf, lineColor, textColor) {
    ctx.lineWidth = 1
    ctx.strokeStyle = lineColor
    ctx.fillStyle = textColor
    ctx.textAlign = "right"
    for (let g = 0; g <= axis.lines; ++g) {
        const v = axis.bottom + g * axis.step
        const y = yOf(v)
        ctx.beginPath()
        ctx.moveTo(left, y)
        ctx.lineTo(left + plotW, y)
        ctx.stroke()
        ctx.fillText(NumberFormat.axisLabel(v, axis.dec), left - 4, y + 4)
    }
}

// Every label centred at its x, on one baseline; none skipped.
function paintLabelsAt(ctx, labels, xOf, baseline, color) {
    ctx.fillStyle = color
    ctx.textAlign = "center"
    for (let i = 0; i < labels.length; ++i)
        ctx.fillText(labels[i], xOf(i), baseline)
}

// Equal-width bins from the least to the greatest value: [{ lo, hi, count }].
// A bin holds its lower bound up to its upper one; the last also holds the
// maximum. All values equal: bins 1 wide from that value.
function binned(values, bins) {
    const vals = values || []
    const n = vals.length
    if (n === 0)
        return []
    let min = +vals[0]
    let max = min
    for (let i = 1; i < n; ++i) {
        const v = +vals[i]
        if (v < min)
            min = v
        else if (v > max)
            max = v
    }
    let width = (max - min) / bins
    if (width === 0)
        width = 1
    const counts = new Array(bins).fill(0)
    const last = bins - 1
    for (let i = 0; i < n; ++i) {
        let b = Math.floor((vals[i] - min) / width)
        if (b > last)
            b = last
        else if (b < 0)
            b = 0
        counts[b] += 1
    }
    const out = new Array(bins)
    for (let b = 0; b < bins; ++b)
        out[b] = { lo: min + b * width, hi: min + (b + 1) * width, count: counts[b] }
    return out
}
