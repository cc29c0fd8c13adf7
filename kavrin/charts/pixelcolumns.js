.pragma library

// A line over evenly spaced values drawn with at most four points per pixel
// column of the plot: the first, lowest, highest and last value of each
// column, in their order. The line then covers the same pixels as one
// through every value, at a cost bound by the plot's width, not the series.

// The indexes to draw for `n` values over a plot `width` pixels wide (every
// index when there are few enough). `valueAt(i)` reads value i.
function indexes(n, width, valueAt) {
    const cols = Math.max(1, Math.ceil(width))
    if (n <= 4 * cols) {
        const all = new Array(n)
        for (let i = 0; i < n; ++i)
            all[i] = i
        return all
    }
    const out = []
    const last = n - 1
    let col = -1, first = 0, lo = 0, hi = 0, prev = 0
    const flush = () => {
        const pick = [first, lo, hi, prev].sort((a, b) => a - b)
        for (let k = 0; k < 4; ++k)
            if (k === 0 || pick[k] !== pick[k - 1])
                out.push(pick[k])
    }
    for (let i = 0; i < n; ++i) {
        // The same column rule as the x of point i: i / (n - 1) of the width.
        const c = Math.min(cols - 1, Math.floor(i / last * cols))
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
