.pragma library

// What a chart draws of a series longer than its plot is wide, so that the
// cost is bound by the plot's pixels, not the series, and the drawing covers
// the same pixels:
//  - a line: at most four points a pixel column, the first, lowest, highest
//    and last value of each column, in their order;
//  - bars: each column's highest and lowest bar, across the whole column
//    (more bars than pixels fill it, and the others stand inside those two);
//  - labels: the last in each pixel column (ChartUtil.paintLabelsAt);
//  - scatter points: the first in each cell of a pixel grid, the cells
//    growing until no more than a bound remain.

// The indexes to draw of the numbers `vals` when value k falls in pixel
// column min(cols - 1, max(0, floor((k + shift) / span * cols))), never
// falling with k: the same rule as indexesBy, in one loop over the array,
// for a series so long that a call per value would cost more than the rest.
function lineIndexes(vals, cols, shift, span) {
    const n = vals.length
    if (n <= 4 * cols)
        return _every(n)
    const out = []
    const last = cols - 1
    let col = -1, first = 0, lo = 0, hi = 0, loV = 0, hiV = 0
    for (let i = 0; i < n; ++i) {
        let c = Math.floor((i + shift) / span * cols)
        c = c < 0 ? 0 : c > last ? last : c
        const v = vals[i]
        if (c !== col) {
            if (col >= 0)
                _pushColumn(out, first, lo, hi, i - 1)
            col = c
            first = lo = hi = i
            loV = hiV = v
        } else if (v < loV) {
            lo = i
            loV = v
        } else if (v > hiV) {
            hi = i
            hiV = v
        }
    }
    _pushColumn(out, first, lo, hi, n - 1)
    return out
}

// 0 to n - 1.
function _every(n) {
    const all = new Array(n)
    for (let i = 0; i < n; ++i)
        all[i] = i
    return all
}

// A column's first, lowest, highest and last index, ascending, each once:
// the first is the least and the last the greatest, so only the lowest and
// highest need ordering.
function _pushColumn(out, first, lo, hi, last) {
    const a = lo < hi ? lo : hi, b = lo < hi ? hi : lo
    out.push(first)
    if (a !== first)
        out.push(a)
    if (b !== a)
        out.push(b)
    if (last !== b)
        out.push(last)
}

// The indexes to draw for `n` values over a plot `width` pixels wide (every
// index when there are few enough). `valueAt(i)` reads value i.
function indexes(n, width, valueAt) {
    const cols = Math.max(1, Math.ceil(width))
    const last = n - 1
    // The same column rule as the x of point i: i / (n - 1) of the width.
    return indexesBy(n, cols, i => Math.min(cols - 1, Math.floor(i / last * cols)), valueAt)
}

// The same for points whose pixel column, 0 to cols - 1 and never falling,
// is colOf(i).
function indexesBy(n, cols, colOf, valueAt) {
    if (n <= 4 * cols)
        return _every(n)
    const out = []
    let col = -1, first = 0, lo = 0, hi = 0, prev = 0
    const flush = () => {
        const pick = [first, lo, hi, prev].sort((a, b) => a - b)
        for (let k = 0; k < 4; ++k)
            if (k === 0 || pick[k] !== pick[k - 1])
                out.push(pick[k])
    }
    for (let i = 0; i < n; ++i) {
        const c = colOf(i)
        const v = valueAt(i)
        if (c !== col) {
            if (col >= 0)
                flush()
            col = c
            first = lo = hi = i
        } else {
            if (v < valueAt(lo))
                lo = i
            if (v > valueAt(hi))
                hi = i
        }
        prev = i
    }
    flush()
    return out
}

// Adds the line through `vals` to the context's current path: a moveTo at
// the first point unless `join` (then a lineTo, to go on from a path begun by
// the caller). xOf(i, n) and yOf(v) map to pixels.
function trace(ctx, vals, width, xOf, yOf, join) {
    const n = vals.length
    if (n === 0)
        return
    const picked = indexes(n, width, i => vals[i])
    for (let k = 0; k < picked.length; ++k) {
        const i = picked[k]
        if (k === 0 && !join)
            ctx.moveTo(xOf(i, n), yOf(vals[i]))
        else
            ctx.lineTo(xOf(i, n), yOf(vals[i]))
    }
}

// Bars of `n` side by side over `width` pixels, bar i standing in column
// floor(i * cols / n): null while there are no more bars than columns (each
// is drawn), else for every column the index of its highest bar and of its
// lowest (-1 for a column without a bar), { hi: [], lo: [] }. So many bars
// fill their column, so a chart draws the two across the whole column.
function barColumns(n, width, valueAt) {
    const cols = Math.max(1, Math.ceil(width))
    if (n <= cols)
        return null
    const hi = new Array(cols).fill(-1), lo = new Array(cols).fill(-1)
    for (let i = 0; i < n; ++i) {
        const c = Math.min(cols - 1, Math.floor(i * cols / n))
        const v = valueAt(i)
        if (hi[c] < 0 || v > valueAt(hi[c]))
            hi[c] = i
        if (lo[c] < 0 || v < valueAt(lo[c]))
            lo[c] = i
    }
    return { hi: hi, lo: lo }
}

// The points to draw of `n` at pixel (xOf(i), yOf(i)) inside a plot of
// width x height, in order, at most `cap` of them: the first in each cell of
// a grid of 1 px, 2 px, 4 px ... until they fit. A point larger than the one
// kept in its cell (sizeOf(i), its diameter) is kept as well.
function sample(n, width, height, xOf, yOf, sizeOf, cap) {
    let kept = new Array(n)
    for (let i = 0; i < n; ++i)
        kept[i] = i
    if (n <= cap)
        return kept
    const w = Math.max(1, Math.ceil(width)), h = Math.max(1, Math.ceil(height))
    for (let cell = 1; ; cell *= 2) {
        const gw = Math.ceil(w / cell) + 1, gh = Math.ceil(h / cell) + 1
        const taken = new Float32Array(gw * gh)
        const next = []
        for (let k = 0; k < kept.length; ++k) {
            const i = kept[k]
            const cx = Math.min(gw - 1, Math.max(0, Math.floor(xOf(i) / cell)))
            const cy = Math.min(gh - 1, Math.max(0, Math.floor(yOf(i) / cell)))
            const s = sizeOf(i)
            const at = cy * gw + cx
            if (s > taken[at]) {
                taken[at] = s
                next.push(i)
            }
        }
        kept = next
        if (kept.length <= cap || cell >= Math.max(w, h))
            return kept
    }
}
