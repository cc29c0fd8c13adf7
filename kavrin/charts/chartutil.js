.pragma library
.import "NumberFormat.js" as NumberFormat

// What the chart documents share: the round-step value axis, colours at an alpha
// that survive a bad colour, the canvas font string and the legend row's
// rules. Pure functions; the charts keep their own state.

const LN10 = 2.302585092994046

// A value as the charts read it: missing, null or not a number is 0.
function num(v) {
    const n = Number(v)
    return (v === null || v === undefined || isNaN(n)) ? 0 : n
}

// The round step for a span: a quarter of it, rounded up to 1, 2, 2.5 or 5
// times a power of ten; whole data get whole steps (2.5 only from 25 up).
function niceStep(span, whole) {
    const raw = span / 4
    const mag = Math.pow(10, Math.floor(Math.log(raw) / LN10))
    const norm = raw / mag
    const quarter = !whole || mag >= 10
    let step = mag * (norm <= 1 ? 1 : norm <= 2 ? 2 : (quarter && norm <= 2.5) ? 2.5 : norm <= 5 ? 5 : 10)
    if (whole)
        step = Math.max(1, Math.round(step))
    return step
}

// Decimals that show every multiple of a step exactly: 0 for whole steps,
// else as many as its last digit needs (0.25 two, 2.5 one), at most 6.
function stepDecimals(step) {
    for (let d = 0; d < 6; ++d) {
        const scaled = step * Math.pow(10, d)
        if (Math.abs(scaled - Math.round(scaled)) < 1e-9 * Math.max(1, scaled))
            return d
    }
    return 6
}

// The ticks of an axis that runs from `lo` to `hi` without widening: every
// multiple of the round step for the span that lies in it, bottom to top,
// each with the text that shows it. [{ value, text }]; none for an empty span.
function ticksWithin(lo, hi) {
    if (!(hi > lo) || !isFinite(lo) || !isFinite(hi))
        return []
    const step = niceStep(hi - lo, false)
    const dec = stepDecimals(step)
    const out = []
    const first = Math.ceil(lo / step - 1e-9)
    const last = Math.floor(hi / step + 1e-9)
    for (let k = first; k <= last; ++k) {
        // Through the decimals, so 3 * 0.1 reads 0.3, not 0.30000000000000004.
        const v = Number((k * step).toFixed(dec)) + 0
        out.push({ value: v, text: NumberFormat.axisLabel(v, dec) })
    }
    return out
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

// The text colour readable on a fill: white or near-black, whichever has
// the higher WCAG contrast against it; black on the middle tones (luminance
// about 0.18 to 0.2) where neither reaches 4.5:1 and black still does.
// `fill` is a colour or colour text.
function textOn(fill) {
    const l = luminance(color(fill, Qt.rgba(0, 0, 0, 1)))
    const white = 1.05 / (l + 0.05)
    const nearBlack = (l + 0.05) / 0.0615
    if (nearBlack > white)
        return nearBlack >= 4.5 ? "#10131A" : "#000000"
    return white >= 4.5 ? "#FFFFFF" : "#000000"
}

// The plate laid beneath small text of colour `ink` on a data-coloured
// `fill`: the ink's opposite (black under light text, white under dark) at
// the least alpha that lifts the text to `target` against the fill seen
// through it; transparent where the fill alone reaches it. Mid tones give
// either ink barely 4.5:1, which 10-11 px strokes anti-aliased lose.
function plateUnder(fill, ink, target) {
    const f = color(fill, Qt.rgba(0, 0, 0, 1))
    const k = color(ink, Qt.rgba(0, 0, 0, 1))
    const v = luminance(k) > 0.18 ? 0 : 1
    for (let step = 0; step <= 50; ++step) {
        const plate = Qt.rgba(v, v, v, step / 50)
        if (contrast(k, over(plate, Qt.rgba(f.r, f.g, f.b, 1))) >= target)
            return plate
    }
    return Qt.rgba(v, v, v, 1)
}

// WCAG relative luminance of an opaque colour.
function luminance(c) {
    const f = (v) => v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
    return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b)
}

// WCAG contrast of two opaque colours.
function contrast(a, b) {
    const la = luminance(a), lb = luminance(b)
    return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
}

// `c` moved toward `ink` (a text colour that reads on every fill) just far
// enough to reach `target` against each of `fills`: a series colour made
// fit to write small text in.
function readable(c, ink, fills, target) {
    const base = color(c, ink)
    const worst = (x) => {
        let least = Infinity
        for (let i = 0; i < fills.length; ++i)
            least = Math.min(least, contrast(x, fills[i]))
        return least
    }
    // Whole 8-bit channels, as the colour will be stored.
    const q = (v) => Math.round(Math.max(0, Math.min(1, v)) * 255) / 255
    const mix = (t) => Qt.rgba(q(base.r + (ink.r - base.r) * t), q(base.g + (ink.g - base.g) * t),
                               q(base.b + (ink.b - base.b) * t), 1)
    if (worst(mix(0)) >= target)
        return mix(0)
    let lo = 0
    let hi = 1
    for (let step = 0; step < 16; ++step) {
        const mid = (lo + hi) / 2
        if (worst(mix(mid)) >= target)
            hi = mid
        else
            lo = mid
    }
    while (worst(mix(hi)) < target && hi < 1)
        hi = Math.min(1, hi + 1 / 255)
    return mix(hi)
}

// A fill as seen over an opaque backdrop (its alpha mixed away).
function over(fill, backdrop) {
    const c = color(fill, Qt.rgba(0, 0, 0, 1))
    const b = color(backdrop, Qt.rgba(1, 1, 1, 1))
    return Qt.rgba(c.r * c.a + b.r * (1 - c.a), c.g * c.a + b.g * (1 - c.a), c.b * c.a + b.b * (1 - c.a), 1)
}

// The canvas font for a pixel size (truncated towards zero) and a family.
// Below 12 px labels are set in the medium weight: the regular weight's thin
// strokes, anti-aliased over two pixel columns, lose up to a quarter of their
// colour's contrast there (axis ticks read at under 4.5:1 in a 5.3:1 grey).
function font(px, family, bold) {
    const size = Math.trunc(px)
    return (bold ? "bold " : size < 12 ? "500 " : "") + size + "px '" + family + "'"
}

// The legend row: shown while wanted and there is a series; one entry per
// series, the label empty when missing or null, the colour the fallback when
// missing or null.
function legendShown(showLegend, series) {
    return !!showLegend && !!series && series.length > 0
}

// The colour of series `i` that names none: `fallback` itself, or, when it
// is a palette (Theme.chartPalette), its colours in turn, so that series
// without colours stay apart.
function fallbackAt(fallback, i) {
    if (fallback === null || fallback === undefined || typeof fallback === "string" || fallback.length === undefined)
        return fallback
    return fallback.length > 0 ? fallback[i % fallback.length] : null
}

function legendEntries(series, fallback) {
    const out = []
    const list = series || []
    for (let i = 0; i < list.length; ++i) {
        const s = list[i] || {}
        const label = (s.label === undefined || s.label === null) ? "" : String(s.label)
        const f = fallbackAt(fallback, i)
        out.push({ label: label, color: (s.color === undefined || s.color === null) ? f : color(s.color, f) })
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
        const f = fallbackAt(fallback, s)
        out.push({ values: vals, color: (m.color === undefined || m.color === null) ? f : color(m.color, f) })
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

// The width left of a value grid that holds its widest label whole (and
// the gap before the plot), at least `least`: labels such as 150000000 ran
// past a fixed gutter and lost their first digits.
function valueGutter(axis, metrics, least) {
    let w = 0
    for (let g = 0; g <= axis.lines; ++g)
        w = Math.max(w, metrics.advanceWidth(NumberFormat.axisLabel(axis.bottom + g * axis.step, axis.dec)))
    return Math.max(least, Math.ceil(w) + 8)
}

// Labels centred at their x on one baseline, left to right, each drawn
// only where it clears the last one drawn by a few pixels: labels written
// over each other show none of them, and each costs a text drawing (a
// thousand of them took longer than the rest of a chart's frame). Of labels
// whose x falls in one pixel column only the last is looked at, and an
// empty one draws nothing. A label at either end of the axis is moved in
// to lie whole on the canvas, rather than cut by its edge.
function paintLabelsAt(ctx, labels, xOf, baseline, color) {
    ctx.fillStyle = color
    ctx.textAlign = "center"
    const gap = 4
    const edge = ctx.canvas && ctx.canvas.width > 0 ? ctx.canvas.width : Infinity
    const n = labels.length
    let right = -Infinity
    let x = n > 0 ? xOf(0) : 0
    for (let i = 0; i < n; ++i) {
        const next = i + 1 < n ? xOf(i + 1) : Infinity
        const at = x
        x = next
        const text = labels[i]
        if (Math.floor(next) === Math.floor(at) || text === "" || at < right + gap)
            continue
        const half = ctx.measureText(text).width / 2
        const c = Math.max(half, Math.min(at, edge - half))
        if (c - half < right + gap)
            continue
        ctx.fillText(text, c, baseline)
        right = c + half
    }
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

// Paints an open-high-low-close layout: grid lines with their value texts,
// then each candle's wick, body and text, in order. `layout` holds `grid`
// ([{ y, text }]) and `candles` ([{ cx, bodyW, yHigh, yLow, yTop, bodyH,
// color, text }], text null for none); `style` the strokes, fonts, colours,
// the grid's x span and where texts go.
function paintOhlc(ctx, layout, style) {
    ctx.lineWidth = style.gridWidth
    ctx.strokeStyle = style.gridColor
    ctx.fillStyle = style.valueColor
    ctx.font = style.valueFont
    ctx.textAlign = "right"
    for (const g of layout.grid) {
        ctx.beginPath()
        ctx.moveTo(style.gridLeft, g.y)
        ctx.lineTo(style.gridRight, g.y)
        ctx.stroke()
        ctx.fillText(g.text, style.valueRight, g.y + style.valueDrop)
    }
    ctx.textAlign = "center"
    ctx.font = style.labelFont
    for (const c of layout.candles) {
        ctx.lineWidth = style.wickWidth
        ctx.strokeStyle = c.color
        ctx.beginPath()
        ctx.moveTo(c.cx, c.yHigh)
        ctx.lineTo(c.cx, c.yLow)
        ctx.stroke()
        ctx.fillStyle = c.color
        ctx.fillRect(c.cx - c.bodyW / 2, c.yTop, c.bodyW, c.bodyH)
        if (c.text !== null) {
            ctx.fillStyle = style.labelColor
            ctx.fillText(c.text, c.cx, style.labelBaseline)
        }
    }
}

// Calendar days of the day-grid charts. A day read or moved as a Date is
// held at local noon, so setDate never lands on a day twice or skips one
// where a clock change falls at midnight; runs of days step as civil dates.

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

function _pad2(n) {
    return n < 10 ? "0" + n : String(n)
}

// The local "YYYY-MM-DD" of a date.
function dayKey(d) {
    return civilKey(civilOf(d))
}

// The noon of a date's local day.
function noonOf(d) {
    return new Date(d.getFullYear(), d.getMonth(), d.getDate(), 12)
}

// A "YYYY-MM-DD" text as the noon of that day: the leading integer of each
// piece; null when a piece does not begin with digits.
function parseDay(text) {
    const parts = String(text).split("-")
    if (parts.length < 3)
        return null
    const y = parseInt(parts[0], 10), m = parseInt(parts[1], 10), d = parseInt(parts[2], 10)
    if (isNaN(y) || isNaN(m) || isNaN(d))
        return null
    return new Date(y, m - 1, d, 12)
}

// The noon of the day `n` days after `d` (before, for a negative n).
function addDays(d, n) {
    const out = noonOf(d)
    out.setDate(out.getDate() + n)
    return out
}

// The Sunday on or before a day, at noon.
function sundayOf(d) {
    return addDays(d, -d.getDay())
}

// Civil days { y, m (1..12), d } stepped by arithmetic: no Date per day
// (local-time conversions are slow) and no clock change to trip over.
function civilOf(date) {
    return { y: date.getFullYear(), m: date.getMonth() + 1, d: date.getDate() }
}

function _daysInMonth(y, m) {
    if (m === 2)
        return ((y % 4 === 0 && y % 100 !== 0) || y % 400 === 0) ? 29 : 28
    return (m === 4 || m === 6 || m === 9 || m === 11) ? 30 : 31
}

// Moves a civil day to the next one, in place.
function nextCivil(c) {
    if (++c.d > _daysInMonth(c.y, c.m)) {
        c.d = 1
        if (++c.m > 12) {
            c.m = 1
            ++c.y
        }
    }
}

// A civil day as a number that orders days, and as its key.
function civilNum(c) {
    return c.y * 10000 + c.m * 100 + c.d
}
function civilKey(c) {
    return c.y + "-" + _pad2(c.m) + "-" + _pad2(c.d)
}

// The days of `weeks` whole weeks ending with the week that holds `today`,
// column by column, Sunday first: [{ key, col, row, month, later }],
// `later` for the days after today. `month` is the name to draw above the
// column's Sunday where the month changes (the first column always), else "".
function calendarWeeks(today, weeks) {
    const out = []
    const n = Math.max(0, Math.floor(weeks))
    if (n === 0)
        return out
    const day = civilOf(addDays(sundayOf(today), -7 * (n - 1)))
    const last = civilNum(civilOf(today))
    let lastMonth = -1
    for (let w = 0; w < n; ++w) {
        for (let r = 0; r < 7; ++r) {
            let name = ""
            if (r === 0 && day.m !== lastMonth) {
                lastMonth = day.m
                name = MONTHS[lastMonth - 1]
            }
            out.push({ key: civilKey(day), col: w, row: r, month: name, later: civilNum(day) > last })
            nextCivil(day)
        }
    }
    return out
}
