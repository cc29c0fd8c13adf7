.pragma library

// The chart pane's default axes and its number rule, on plain lists; the
// series themselves are worked out by ChartSeries.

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
