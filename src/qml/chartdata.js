.pragma library

// What the chart pane plots, computed from the lists the result model hands
// over; no model access here, so the rules can be checked on plain lists.

// Default axes [x, y] for n columns with their numeric flags: X is the first
// category column (column 0 when all are numbers), Y the first numeric column
// that is not X, else X's neighbour so that two axes stay to change.
function defaultCols(n, flags) {
    if (n <= 0)
        return [-1, -1]
    if (n === 1)
        return [0, 0]
    let x = -1
    for (let i = 0; i < n; ++i) {
        if (!flags[i]) {
            x = i
            break
        }
    }
    if (x < 0)
        x = 0
    let y = -1
    for (let i = 0; i < n; ++i) {
        if (flags[i] && i !== x) {
            y = i
            break
        }
    }
    if (y < 0)
        y = x === 0 ? 1 : 0
    return [x, y]
}

// A value as a bar height: the standard conversion, with what gives no finite
// number (text, NaN, the infinities) counting as 0.
function num(v) {
    const n = Number(v)
    return isFinite(n) ? n : 0
}

// Scatter points of the rows where both values read as finite numbers; a
// null converts to 0 and stays.
function points(xs, ys) {
    const out = []
    const n = Math.min(xs.length, ys.length)
    for (let i = 0; i < n; ++i) {
        const x = Number(xs[i])
        const y = Number(ys[i])
        if (isFinite(x) && isFinite(y))
            out.push({ x: x, y: y })
    }
    return out
}

function numbers(values) {
    const out = new Array(values.length)
    for (let i = 0; i < values.length; ++i)
        out[i] = num(values[i])
    return out
}
