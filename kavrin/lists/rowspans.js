.pragma library

// The rows of a run of siblings in a view that folds: each sibling shows one
// row, and an open one shows a block of rows (its own first, then what it
// opens into). Only the open siblings are written down, in order, with the
// row their block starts at and its size, so that a run of 100,000 closed
// siblings costs nothing to set up and any row is found by a binary search
// over the open ones. A view builds one span per open node, nested, and
// makes a row only when it is shown.
//
// A span is a plain map: `count` siblings, `rows` rows in all, and for each
// open sibling, ascending: `at` its index, `start` its first row, `size` its
// rows and `sub` what the caller keeps for it.

function span(count) {
    const n = count > 0 ? count : 0
    return { count: n, rows: n, at: [], start: [], size: [], sub: [] }
}

// Makes sibling `index` (above every index opened before) a block of `size`
// rows; a block of one row is no block and is left out.
function open(s, index, size, sub) {
    if (size <= 1)
        return
    s.at.push(index)
    s.start.push(index + s.rows - s.count)
    s.size.push(size)
    s.sub.push(sub)
    s.rows += size - 1
}

// Makes the last block `more` rows larger: a block still being walked, the
// last one opened while the rows below it are found.
function grow(s, more) {
    s.size[s.size.length - 1] += more
    s.rows += more
}

// Where row `r` (0 to rows - 1) of the span lies: `index` is the sibling it
// belongs to, `inner` the row within that sibling's block (0 for the sibling's
// own row) and `block` the number of that block in the span, or -1 for a
// sibling of one row.
function locate(s, r) {
    let lo = 0
    let hi = s.start.length - 1
    let k = -1
    while (lo <= hi) {
        const mid = (lo + hi) >> 1
        if (s.start[mid] <= r) {
            k = mid
            lo = mid + 1
        } else {
            hi = mid - 1
        }
    }
    if (k < 0)
        return { index: r, inner: 0, block: -1 }
    const past = r - s.start[k]
    if (past < s.size[k])
        return { index: s.at[k], inner: past, block: k }
    return { index: s.at[k] + 1 + past - s.size[k], inner: 0, block: -1 }
}
