import QtQuick
import QtTest
import Kavrin
import GridFixtures
import "../animation.js" as Anim

// Column widths of the result grid: the even split, fits, hit tests and the
// header resize handle.
Item {
    id: scene
    width: 1000
    height: 700

    Component { id: plainComp; PlainModel {} }
    Component { id: sortingComp; SortingModel {} }
    Component { id: gridComp; ModelTable { width: 600; height: 400 } }
    Component { id: spyComp; SignalSpy {} }

    // The fonts the grid measures with.
    TextMetrics {
        id: cellMetrics
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textSm
        font.weight: Theme.weightRegular
    }
    TextMetrics {
        id: headMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
        font.weight: Theme.weightSemibold
    }

    TestCase {
        id: tc
        name: "ModelTableWidths"
        when: windowShown

        function makeModel(comp, props) {
            return createTemporaryObject(comp, scene, Object.assign({ rows: 20, cols: 4 }, props || {}));
        }

        // A grid over the model, its first cells loaded (unless the model
        // cannot give any).
        function makeGrid(model, props, noCells) {
            const g = createTemporaryObject(gridComp, scene, Object.assign({ model: model }, props || {}));
            verify(g);
            if (model && model.rows > 0 && model.cols > 0 && !noCells)
                tryVerify(() => cellAt(g, 0, 0) !== null, 5000, "first cell loaded");
            waitForItemPolished(view(g));
            wait(0);
            return g;
        }

        function view(g) { return findChild(g, "_tv"); }
        function cellAt(g, r, c) { return view(g).itemAtCell(Qt.point(c, r)); }
        function headCell(g, c) { return findChild(g, "_header").itemAtCell(Qt.point(c, 0)); }
        // The width the view lays a column out with; a column out of view
        // is scrolled to first, since the view knows only loaded columns.
        function widths(g, n) {
            const v = view(g);
            const out = [];
            for (let c = 0; c < n; ++c) {
                if (v.columnWidth(c) < 0) {
                    v.positionViewAtColumn(c, TableView.AlignLeft);
                    waitForItemPolished(v);
                }
                out.push(v.columnWidth(c));
            }
            v.contentX = 0;
            waitForItemPolished(v);
            return out;
        }

        function advance(metrics, text) {
            metrics.text = text;
            return metrics.advanceWidth;
        }

        function cleanup() {
            mouseMove(scene, scene.width - 5, scene.height - 5);
        }

        // -- even split ---------------------------------------------------

        function test_evenSplit_data() {
            return [
                { tag: "4 columns in 600", width: 600, cols: 4, overrides: {}, expected: [150, 150, 150, 150] },
                { tag: "10 columns in 600", width: 600, cols: 10, overrides: {},
                  expected: [80, 80, 80, 80, 80, 80, 80, 80, 80, 80] },
                { tag: "one widened", width: 600, cols: 4, overrides: { 1: 300 }, expected: [150, 300, 150, 150] },
                { tag: "a zero override is none", width: 600, cols: 4, overrides: { 2: 0 }, expected: [150, 150, 150, 150] },
                { tag: "grown to 800", width: 800, cols: 4, overrides: {}, expected: [200, 200, 200, 200] }
            ];
        }

        function test_evenSplit(data) {
            const model = makeModel(sortingComp, { cols: data.cols });
            // Created at 600 px and then resized, so that the width change
            // itself must bring the new split.
            const g = makeGrid(model);
            for (const c in data.overrides)
                g._setColumnWidth(Number(c), data.overrides[c]);
            g.width = data.width;
            waitForItemPolished(view(g));
            compare(widths(g, data.cols), data.expected);
            for (let c = 0; c < data.cols; ++c) {
                compare(g._widthOf(c), data.expected[c]);
                const h = headCell(g, c);
                if (h)
                    compare(h.width, data.expected[c], "header cell " + c);
            }
            const total = data.expected.reduce((a, b) => a + b, 0);
            compare(view(g).contentWidth, total);
            // Wider than the grid: the body scrolls sideways.
            if (total > data.width) {
                view(g).contentX = total - data.width;
                waitForItemPolished(view(g));
                compare(view(g).contentX, total - data.width);
            }
        }

        // -- fit ----------------------------------------------------------

        function longText(n) {
            return "m".repeat(n);
        }

        function test_fit_data() {
            const rows = (values) => values.map((v) => [v]);
            const many = [];
            for (let r = 0; r < 700; ++r)
                many.push(["abc"]);
            many[600] = [longText(60)];
            return [
                { tag: "short values, short title", cells: rows(["abc", "de"]), title: "id", measured: "abc" },
                { tag: "long title", cells: rows(["a"]), title: "A rather long column title here", measured: "a" },
                // Two emoji are four UTF-16 units, as long as "abcd", and drawn
                // narrower here by the fallback font.
                { tag: "ties keep the first (emoji)", cells: rows(["😀😀", "abcd"]), title: "", measured: "😀😀",
                  other: "abcd", props: { minColumnWidth: 10 } },
                { tag: "ties keep the first (letters)", cells: rows(["abcd", "😀😀"]), title: "", measured: "abcd",
                  other: "😀😀", props: { minColumnWidth: 10 } },
                { tag: "NULL is not measured", cells: rows([null, "ab"]), title: "", measured: "ab",
                  props: { minColumnWidth: 10 } },
                { tag: "beyond the ceiling", cells: rows([longText(90)]), title: "t", measured: longText(90),
                  exact: 600 },
                { tag: "empty column, short title", cells: rows(["", ""]), title: "ab", measured: "", exact: 80 },
                { tag: "floor above ceiling", cells: rows([longText(200)]), title: "t", measured: longText(200),
                  props: { minColumnWidth: 700 }, exact: 700 },
                { tag: "row 600 is not read", cells: many, title: "t", measured: "abc" }
            ];
        }

        function test_fit(data) {
            const model = makeModel(plainComp, { cols: 1, titles: [data.title] });
            model.setCells(data.cells);
            const g = makeGrid(model, data.props || {});
            const cell = advance(cellMetrics, data.measured) + 24;
            const head = advance(headMetrics, data.title) + 36;
            const expected = Math.max(g.minColumnWidth, Math.min(Math.max(cell, head), g.maxFitWidth));
            if (data.exact !== undefined)
                compare(expected, data.exact, "the case measures what it means to");
            if (data.other !== undefined)
                verify(advance(cellMetrics, data.other) !== advance(cellMetrics, data.measured),
                       "the tie is visible in the width");
            compare(g._fitWidth(0), expected);
            g.fitColumn(0);
            compare(g._colWidths[0], expected);
            compare(view(g).columnWidth(0), expected);
        }

        function test_fitReads_data() {
            return [
                { tag: "a million rows", rows: 1000000 },
                { tag: "fewer rows than the sample", rows: 120 }
            ];
        }

        function test_fitReads(data) {
            // Three columns, all in view before and after the fit, so that the
            // view itself reads nothing while the fit runs.
            const model = makeModel(plainComp, { rows: data.rows, cols: 3, titles: ["a", "b", "c"] });
            const g = makeGrid(model);
            const sample = Math.min(data.rows, 500);
            model.resetCounters();
            g.fitColumn(1);
            compare(model.dataCalls, sample);
            compare(model.headerCalls, 1);
            const writes = createTemporaryObject(spyComp, scene, { target: g, signalName: "_colWidthsChanged" });
            const layouts = createTemporaryObject(spyComp, scene, { target: g, signalName: "_relayouted" });
            model.resetCounters();
            g.fitColumns();
            compare(model.dataCalls, 3 * sample);
            compare(model.headerCalls, 3);
            compare(writes.count, 1);
            compare(layouts.count, 1);
            const fitted = widths(g, 3);
            for (let c = 0; c < 3; ++c)
                compare(fitted[c], g._fitWidth(c));
            g.resetColumnWidths();
            compare(Object.keys(g._colWidths).length, 0);
            compare(widths(g, 3), [200, 200, 200]);
        }

        function test_fitRefused_data() {
            return [
                { tag: "column -1", column: -1, model: true, all: false },
                { tag: "column count", column: 4, model: true, all: false },
                { tag: "undefined", column: undefined, model: true, all: false },
                { tag: "no model, one column", column: 0, model: false, all: false },
                { tag: "no model, every column", column: 0, model: false, all: true }
            ];
        }

        function test_fitRefused(data) {
            const model = makeModel(sortingComp);
            const g = makeGrid(data.model ? model : null);
            if (data.model)
                g._setColumnWidth(0, 123);
            const before = JSON.stringify(g._colWidths);
            const writes = createTemporaryObject(spyComp, scene, { target: g, signalName: "_colWidthsChanged" });
            const layouts = createTemporaryObject(spyComp, scene, { target: g, signalName: "_relayouted" });
            if (data.all)
                g.fitColumns();
            else
                g.fitColumn(data.column);
            compare(JSON.stringify(g._colWidths), before);
            compare(writes.count, 0);
            compare(layouts.count, 0);
            if (data.model)
                compare(g._fitWidth(data.column), -1);
        }

        // -- hit tests ----------------------------------------------------

        function test_columnAt_data() {
            return [
                { tag: "left of the grid", cols: 4, contentX: 0, x: -10, expected: 0 },
                { tag: "far left", cols: 4, contentX: 0, x: -5000, expected: 0 },
                { tag: "first column", cols: 4, contentX: 0, x: 0, expected: 0 },
                { tag: "boundary goes right", cols: 4, contentX: 0, x: 150, expected: 1 },
                { tag: "just before a boundary", cols: 4, contentX: 0, x: 149.5, expected: 0 },
                { tag: "inside the last column", cols: 4, contentX: 0, x: 599.5, expected: 3 },
                { tag: "right edge of the last column", cols: 4, contentX: 0, x: 600, expected: -1 },
                { tag: "scrolled, left edge", cols: 10, contentX: 100, x: 0, expected: 1 },
                { tag: "scrolled, boundary", cols: 10, contentX: 100, x: 60, expected: 2 },
                { tag: "scrolled, past the end", cols: 10, contentX: 100, x: 700, expected: -1 },
                { tag: "no columns", cols: 0, contentX: 0, x: 10, expected: -1 }
            ];
        }

        function test_columnAt(data) {
            const model = makeModel(sortingComp, { cols: data.cols });
            const g = makeGrid(data.cols > 0 ? model : null);
            view(g).contentX = data.contentX;
            waitForItemPolished(view(g));
            compare(view(g).contentX, data.contentX);
            compare(g.columnAt(data.x), data.expected);
            g.showHeader = false;
            compare(g.columnAt(data.x), data.expected, "with the header hidden");
        }

        function test_isInHeader_data() {
            return [
                { tag: "top", y: 0, shown: true, expected: true },
                { tag: "last header pixel", y: 37.5, shown: true, expected: true },
                { tag: "header height", y: 38, shown: true, expected: false },
                { tag: "above", y: -1, shown: true, expected: false },
                { tag: "body", y: 200, shown: true, expected: false },
                { tag: "hidden, top", y: 0, shown: false, expected: false },
                { tag: "hidden, inside the band", y: 20, shown: false, expected: false }
            ];
        }

        function test_isInHeader(data) {
            const g = makeGrid(makeModel(sortingComp), { showHeader: data.shown });
            compare(g.isInHeader(data.y), data.expected);
        }

        // -- resize handle ------------------------------------------------

        function handle(g, c) {
            return findChild(headCell(g, c), "_resizeHandle");
        }

        // Drags the right edge of column c through offsets from the press, in
        // 10 px steps and in grid coordinates (the handle moves with the edge).
        function dragEdge(g, c, path) {
            const h = handle(g, c);
            const start = h.mapToItem(g, h.width / 2, h.height / 2);
            mousePress(g, start.x, start.y);
            let at = 0;
            for (const target of path) {
                const steps = Math.max(1, Math.ceil(Math.abs(target - at) / 10));
                for (let i = 1; i <= steps; ++i)
                    mouseMove(g, start.x + at + (target - at) * i / steps, start.y, -1, Qt.LeftButton);
                at = target;
            }
            mouseRelease(g, start.x + at, start.y);
        }

        function test_handleShape() {
            const g = makeGrid(makeModel(sortingComp));
            const h = handle(g, 1);
            compare(h.width, 6);
            compare(h.height, 38);
            compare(h.cursorShape, Qt.SizeHorCursor);
            verify(h.hoverEnabled);
            verify(h.preventStealing);
            compare(h.mapToItem(headCell(g, 1), h.width, 0).x, headCell(g, 1).width);
        }

        function test_drag_data() {
            // Ten columns in 600 px: 80 each, and the header can flick, so
            // the drag must hold its grab against the flick.
            return [
                { tag: "wider", path: [150], expected: 230 },
                { tag: "narrower than the floor", path: [-300], expected: 80 },
                { tag: "past the fit ceiling", path: [700], expected: 780 },
                { tag: "out and back", path: [200, 35], expected: 115 },
                { tag: "below the floor and back", path: [-60, -20], expected: 80 },
                { tag: "narrower", path: [-50, 0, 0, 30], expected: 110 }
            ];
        }

        function test_drag(data) {
            const model = makeModel(sortingComp, { cols: 10 });
            const g = makeGrid(model);
            dragEdge(g, 1, data.path);
            compare(g._colWidths[1], data.expected);
            compare(widths(g, 3), [80, data.expected, 80]);
            compare(model.calls, []);
        }

        // The header's Ctrl+Left and Ctrl+Right size its current column as
        // the drag does: the same width map, the same floor, no sort; Shift
        // takes a larger step, and a key without Ctrl moves the column.
        function test_keyResize_data() {
            const ctrl = Qt.ControlModifier;
            const wide = Qt.ControlModifier | Qt.ShiftModifier;
            return [
                { tag: "wider", keys: [[Qt.Key_Right, ctrl]], column: 1, expected: 90 },
                { tag: "wider by a large step", keys: [[Qt.Key_Right, wide], [Qt.Key_Right, ctrl]], column: 1, expected: 140 },
                { tag: "narrower than the floor", keys: [[Qt.Key_Left, wide], [Qt.Key_Left, ctrl]], column: 1, expected: 80 },
                { tag: "out and back", keys: [[Qt.Key_Right, wide], [Qt.Key_Right, wide], [Qt.Key_Left, ctrl]], column: 1, expected: 170 },
                { tag: "the next column", keys: [[Qt.Key_Right, 0], [Qt.Key_Right, ctrl]], column: 2, expected: 90 },
                { tag: "the last column, kept in view", keys: [[Qt.Key_End, 0], [Qt.Key_Right, wide]], column: 9, expected: 130 }
            ];
        }

        function test_keyResize(data) {
            const model = makeModel(sortingComp, { cols: 10 });
            const g = makeGrid(model);
            const h = findChild(g, "_header");
            const relayouts = createTemporaryObject(spyComp, tc, { target: g, signalName: "_relayouted" });
            g.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Tab);
            verify(h.activeFocus);
            keyClick(Qt.Key_Right);
            for (const k of data.keys)
                keyClick(k[0], k[1]);
            const sized = {};
            sized[data.column] = data.expected;
            compare(g._colWidths, sized, "one override, for the current column");
            verify(relayouts.count > 0, "the grid lays out again as after a drag");
            compare(h.Accessible.name, "col" + data.column);
            compare(h.Accessible.description, "not sorted, " + data.expected + " px wide");
            compare(model.calls, []);
            const cell = headCell(g, data.column);
            const left = cell.mapToItem(g, 0, 0).x;
            compare(cell.width, data.expected);
            verify(left >= 0 && left + cell.width <= g.width + 0.5, "the column is in view: " + left);
            compare(view(g).columnWidth(data.column), data.expected, "the body's column too");
        }

        function test_pressWithoutMove() {
            const model = makeModel(sortingComp);
            const g = makeGrid(model);
            const h = handle(g, 1);
            mousePress(h, 3, 19);
            mouseRelease(h, 3, 19);
            compare(Object.keys(g._colWidths).length, 0);
            compare(model.calls, []);
            compare(findChild(headCell(g, 1), "_sortArrow").visible, false);
        }

        function test_doubleClickFitsLeftColumn() {
            const model = makeModel(sortingComp, { cols: 4 });
            const rows = [];
            for (let r = 0; r < 20; ++r)
                rows.push(["a", "b", "a much longer value in column two", "c"]);
            model.setCells(rows);
            const g = makeGrid(model);
            const expected = g._fitWidth(2);
            verify(expected !== 150);
            // The edge between columns 2 and 3 is the right edge of column 2.
            const h = handle(g, 2);
            mouseDoubleClickSequence(h, 3, 19);
            compare(g._colWidths[2], expected);
            compare(g._colWidths[3], undefined);
            compare(view(g).columnWidth(2), expected);
            compare(model.calls, []);
        }

        function test_indicator() {
            const g = makeGrid(makeModel(sortingComp));
            const h = handle(g, 0);
            const ind = findChild(h, "_resizeIndicator");
            compare(ind.width, 2);
            compare(ind.opacity, 0.6);
            compare(ind.mapToItem(h, ind.width, 0).x, h.width);
            verify(Qt.colorEqual(ind.color, "transparent"));
            mouseMove(h, 3, 19);
            tryVerify(() => Qt.colorEqual(ind.color, Theme.primary), 5000, "hovered");
            mouseMove(g, 60, 19);
            tryVerify(() => Qt.colorEqual(ind.color, "transparent"), 5000, "left");
            // Pressed, then moved off the handle while held.
            mousePress(h, 3, 19);
            mouseMove(g, 300, 19, -1, Qt.LeftButton);
            tryVerify(() => Qt.colorEqual(findChild(handle(g, 0), "_resizeIndicator").color, Theme.primary),
                      5000, "pressed");
            mouseRelease(g, 300, 19);
        }

        // The loaded body and header cells of every column are as wide as the
        // view lays the column out, after each way a width changes: the
        // cells keep widths of their own, which must follow.
        function test_cellsFollowWidths_data() {
            return [
                { tag: "a drag", change: (g) => dragEdge(g, 1, [90]) },
                { tag: "a fit", change: (g) => g.fitColumn(2) },
                { tag: "all fitted", change: (g) => g.fitColumns() },
                { tag: "a key", change: (g) => { g.forceActiveFocus(Qt.TabFocusReason); keyClick(Qt.Key_Tab);
                                                  keyClick(Qt.Key_Right, Qt.ControlModifier | Qt.ShiftModifier); } },
                { tag: "a wider grid", change: (g) => { g.width = 900; } },
                { tag: "a higher floor", change: (g) => { g.minColumnWidth = 200; } },
                { tag: "a drag, then the reset", change: (g) => { dragEdge(g, 0, [200]); g.resetColumnWidths(); } }
            ];
        }

        function test_cellsFollowWidths(data) {
            const model = makeModel(sortingComp, { cols: 4 });
            const rows = [];
            for (let r = 0; r < 20; ++r)
                rows.push(["a", "bb", "a much longer value in column two", "c"]);
            model.setCells(rows);
            const g = makeGrid(model);
            data.change(g);
            const v = view(g);
            waitForItemPolished(v);
            waitForItemPolished(findChild(g, "_header"));
            let seen = 0;
            for (let c = 0; c < 4; ++c) {
                const w = v.columnWidth(c);
                if (w < 0)
                    continue;
                compare(w, g._widthOf(c), "column " + c + " laid out by the width rule");
                compare(headCell(g, c).width, w, "header cell " + c);
                for (let r = 0; r < 5; ++r) {
                    compare(cellAt(g, r, c).width, w, "cell " + r + "," + c);
                    ++seen;
                }
            }
            verify(seen >= 10, "cells of at least two columns compared");
        }

        // -- the header's shared looks over moved edges ------------------------

        // The opacity of the hover fill lying exactly over header column c
        // (0 when none does): the header has two, taking turns.
        function hoverOver(g, c) {
            const h = headCell(g, c);
            const cell = h.mapToItem(g, 0, 0);
            let lit = 0;
            for (const name of ["_headHoverA", "_headHoverB"]) {
                const f = findChild(findChild(g, "_header"), name);
                const at = f.mapToItem(g, 0, 0);
                if (f.visible && Math.abs(at.x - cell.x) < 0.5 && Math.abs(f.width - h.width) < 0.5
                        && Math.abs(at.y - cell.y) < 0.5)
                    lit = Math.max(lit, f.opacity);
            }
            return lit;
        }

        // The pointer on a title, then on the next one, on a resize edge,
        // and off the header, after the edges moved (a drag, a fit, a scroll
        // sideways): the column under the pointer fades in, the one it left
        // fades out, the edge lights, and the header's one ring lies over
        // its current column at that column's new width.
        function test_sharedLooksFollowEdges_data() {
            return [
                { tag: "even split", drag: 0, fit: false, scroll: 0 },
                { tag: "after a drag", drag: 120, fit: false, scroll: 0 },
                { tag: "after a fit", drag: 0, fit: true, scroll: 0 },
                { tag: "scrolled sideways", drag: 250, fit: false, scroll: 200 }
            ];
        }

        function test_sharedLooksFollowEdges(data) {
            const model = makeModel(sortingComp, { cols: 6 });
            const rows = [];
            for (let r = 0; r < 20; ++r)
                rows.push(["a", "a somewhat longer value", "b", "c", "d", "e"]);
            model.setCells(rows);
            const g = makeGrid(model);
            if (data.drag !== 0)
                dragEdge(g, 0, [data.drag]);
            if (data.fit)
                g.fitColumn(1);
            const v = view(g);
            v.contentX = data.scroll;
            waitForItemPolished(v);
            waitForItemPolished(findChild(g, "_header"));
            const c = data.scroll > 0 ? 2 : 1;
            for (let k = 0; k < 6; ++k)
                compare(hoverOver(g, c), 0, "nothing lit before the pointer comes");

            const first = headCell(g, c);
            const rise = Anim.record(findChild(findChild(g, "_header"), "_headHoverA"), "opacity");
            mouseMove(first, first.width / 2, first.height / 2);
            tryVerify(() => hoverOver(g, c) === 1, 5000, "the column under the pointer lit");
            verify(rise.length > 0 && Anim.monotonic(rise, true), "it fades in: " + rise);
            compare(hoverOver(g, c + 1), 0);
            sameColor(findChild(findChild(g, "_header"), "_headHoverA").color, Theme.surfaceVariant, "hover fill");

            const next = headCell(g, c + 1);
            mouseMove(next, next.width / 2, next.height / 2);
            tryVerify(() => hoverOver(g, c + 1) === 1 && hoverOver(g, c) === 0, 5000,
                      "the next column lit, the one left dark");

            // On the edge between the two: the left one's handle, which
            // keeps its own column lit and lights the edge.
            const edge = findChild(headCell(g, c), "_resizeHandle");
            mouseMove(edge, 3, 19);
            tryVerify(() => hoverOver(g, c) === 1 && hoverOver(g, c + 1) === 0, 5000, "the handle's column lit");
            const ind = findChild(edge, "_resizeIndicator");
            tryVerify(() => Qt.colorEqual(ind.color, Theme.primary), 5000, "the edge lit");
            verify(Qt.colorEqual(findChild(findChild(headCell(g, c + 1), "_resizeHandle"), "_resizeIndicator").color,
                                 "transparent"), "no other edge");

            mouseMove(g, 300, 200);
            tryVerify(() => hoverOver(g, c) === 0 && hoverOver(g, c + 1) === 0, 5000, "off the header, all dark");
            tryVerify(() => Qt.colorEqual(ind.color, "transparent"), 5000, "the edge dark");

            g.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Tab);
            for (let k = 0; k < c; ++k)
                keyClick(Qt.Key_Right);
            waitForItemPolished(findChild(g, "_header"));
            const ring = findChild(findChild(findChild(g, "_header"), "_headRing"), "_focusRing");
            verify(ring.visible, "the ring on the keyboard's header");
            const at = ring.mapToItem(g, 0, 0);
            const cell = headCell(g, c).mapToItem(g, 0, 0);
            compare([Math.round(at.x), Math.round(ring.width)], [Math.round(cell.x), Math.round(headCell(g, c).width)],
                    "the ring over its column");
        }

        function sameColor(actual, expected, msg) {
            verify(Qt.colorEqual(actual, expected), (msg || "") + ": " + actual + " != " + expected);
        }
    }
}
