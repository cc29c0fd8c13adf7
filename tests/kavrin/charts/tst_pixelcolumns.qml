import QtQuick
import QtTest
import "qrc:/qt/qml/Kavrin/pixelcolumns.js" as PixelColumns

// What the cartesian charts draw of a series longer than their plot is wide:
// a line's points of each pixel column, the bars that stand out of each pixel
// column and the scatter points of a bounded grid sample.
TestCase {
    name: "PixelColumns"

    function series(n, f) {
        const v = new Array(n)
        for (let i = 0; i < n; ++i)
            v[i] = f(i)
        return v
    }

    // With more bars than pixel columns each column gives its highest and
    // lowest bar; no more bars than columns are all drawn as they are.
    function test_barColumns_data() {
        return [
            { tag: "few, every bar", vals: series(300, i => i % 7), width: 300, all: true },
            { tag: "noise, 100,000 over 1140 px", vals: series(100000, i => (i * 7919) % 1000 - 300), width: 1140 },
            { tag: "one spike a column apart", vals: series(20000, i => i % 173 === 0 ? 900 : i % 171 === 0 ? -900 : 1), width: 400 },
            { tag: "flat, 5,000 over 2 px", vals: series(5000, i => 3), width: 2 },
            { tag: "just past one a column", vals: series(301, i => (i * 31) % 11), width: 300 }
        ]
    }
    function test_barColumns(data) {
        const vals = data.vals
        const n = vals.length
        const dense = PixelColumns.barColumns(n, data.width, i => vals[i])
        if (data.all) {
            compare(dense, null)
            return
        }
        const cols = Math.ceil(data.width)
        compare(dense.hi.length, cols)
        compare(dense.lo.length, cols)
        const colOf = i => Math.min(cols - 1, Math.floor(i * cols / n))
        const lo = new Array(cols).fill(Infinity), hi = new Array(cols).fill(-Infinity)
        for (let i = 0; i < n; ++i) {
            lo[colOf(i)] = Math.min(lo[colOf(i)], vals[i])
            hi[colOf(i)] = Math.max(hi[colOf(i)], vals[i])
        }
        for (let c = 0; c < cols; ++c) {
            compare(colOf(dense.hi[c]), c)
            compare(colOf(dense.lo[c]), c)
            compare(vals[dense.hi[c]], hi[c])
            compare(vals[dense.lo[c]], lo[c])
        }
    }

    // A line's points, one loop over the array: every pixel column keeps its
    // first and last point and a point at its lowest and at its highest
    // value, ascending, each once, and the same points as the rule read
    // through calls; no more points than four a column are all drawn. A
    // streaming chart's readings sit right-aligned (`shift` columns of
    // positions before the first), or start left of the plot when there are
    // more of them than positions (the first columns clamp to 0).
    function test_lineIndexes_data() {
        return [
            { tag: "few, every point", vals: series(400, i => i % 9), cols: 100, shift: 0, span: 399, all: true },
            { tag: "noise, 100,000 over 1140 px", vals: series(100000, i => (i * 7919) % 1000 - 300), cols: 1140,
              shift: 0, span: 99999 },
            { tag: "a spike up and one down inside a column", vals: series(50000, i => i === 20017 ? 900
                                                                          : i === 20020 ? -900 : Math.sin(i / 900)),
              cols: 300, shift: 0, span: 49999 },
            { tag: "flat, the first point is every extreme", vals: series(20000, i => 3), cols: 50, shift: 0,
              span: 19999 },
            { tag: "falling, lowest last in each column", vals: series(20000, i => -i), cols: 64, shift: 0, span: 19999 },
            { tag: "right-aligned in a longer window", vals: series(30000, i => (i * 31) % 101), cols: 400,
              shift: 70000, span: 99999 },
            { tag: "more readings than the window", vals: series(30000, i => (i * 17) % 55), cols: 200,
              shift: -10000, span: 19999 }
        ]
    }
    function test_lineIndexes(data) {
        const vals = data.vals
        const n = vals.length
        const cols = data.cols
        const colOf = i => Math.min(cols - 1, Math.max(0, Math.floor((i + data.shift) / data.span * cols)))
        const got = PixelColumns.lineIndexes(vals, cols, data.shift, data.span)
        if (data.all) {
            compare(got.length, n)
            return
        }
        compare(got, PixelColumns.indexesBy(n, cols, colOf, i => vals[i]))
        for (let k = 1; k < got.length; ++k)
            verify(got[k] > got[k - 1], "ascending at " + k)
        const lo = {}, hi = {}, first = {}, last = {}
        for (let i = 0; i < n; ++i) {
            const c = colOf(i)
            if (first[c] === undefined)
                first[c] = i
            last[c] = i
            lo[c] = lo[c] === undefined ? vals[i] : Math.min(lo[c], vals[i])
            hi[c] = hi[c] === undefined ? vals[i] : Math.max(hi[c], vals[i])
        }
        const kept = {}
        for (const i of got) {
            const c = colOf(i)
            if (!kept[c])
                kept[c] = []
            kept[c].push(i)
        }
        for (const key in first) {
            const in_ = kept[key] || []
            verify(in_.length >= 1 && in_.length <= 4, "column " + key + " keeps " + in_.length)
            verify(in_.indexOf(first[key]) >= 0, "column " + key + " keeps its first point")
            verify(in_.indexOf(last[key]) >= 0, "column " + key + " keeps its last point")
            compare(Math.min(...in_.map(i => vals[i])), lo[key], "column " + key + " lowest")
            compare(Math.max(...in_.map(i => vals[i])), hi[key], "column " + key + " highest")
        }
        compare(Object.keys(kept).length, Object.keys(first).length)
    }

    // At most the cap, in order; every point dropped shares its grid cell
    // with a kept one at least as large, and a lone point is never dropped.
    function test_sample_data() {
        const grid = n => series(n, i => ({ x: (i * 7919) % 1000, y: (i * 104729) % 777, s: 8 }))
        return [
            { tag: "under the cap, all", pts: grid(500), cap: 1000, all: true },
            { tag: "100,000 over 1140 x 364", pts: grid(100000), cap: 10000 },
            { tag: "a dense blob and one outlier",
              pts: series(30000, i => i === 29999 ? { x: 999, y: 999, s: 8 } : { x: i % 50, y: (i * 7) % 50, s: 8 }), cap: 2000,
              lone: 29999 },
            { tag: "a larger point under a smaller one",
              pts: series(20000, i => ({ x: i % 10, y: 0, s: i === 15000 ? 30 : 8 })), cap: 100, lone: 15000 }
        ]
    }
    function test_sample(data) {
        const pts = data.pts
        const w = 1140, h = 364
        const xOf = i => pts[i].x / 1000 * w, yOf = i => pts[i].y / 1000 * h
        const kept = PixelColumns.sample(pts.length, w, h, xOf, yOf, i => pts[i].s, data.cap)
        if (data.all) {
            compare(kept.length, pts.length)
            return
        }
        verify(kept.length <= data.cap, kept.length + " points")
        for (let k = 1; k < kept.length; ++k)
            verify(kept[k] > kept[k - 1], "in order at " + k)
        if (data.lone !== undefined)
            verify(kept.indexOf(data.lone) >= 0, "point " + data.lone + " kept")
        // Every dropped point has a kept one as large in its cell, for a
        // cell no larger than the first whose grid fits the cap.
        let bound = 1
        while ((Math.ceil(w / bound) + 1) * (Math.ceil(h / bound) + 1) > data.cap)
            bound *= 2
        let covered = false
        for (let cell = 1; cell <= bound && !covered; cell *= 2) {
            const best = {}
            for (const i of kept) {
                const key = Math.floor(xOf(i) / cell) + ":" + Math.floor(yOf(i) / cell)
                best[key] = Math.max(best[key] || 0, pts[i].s)
            }
            covered = true
            for (let i = 0; i < pts.length && covered; ++i) {
                const key = Math.floor(xOf(i) / cell) + ":" + Math.floor(yOf(i) / cell)
                covered = best[key] !== undefined && best[key] >= pts[i].s
            }
        }
        verify(covered, "every dropped point stands in a kept one's cell")
    }
}
