import QtQuick
import QtTest
import Kavrin
import GridFixtures

// The result grid over the fixture models: the model contract, cells, the sort
// cycle, clicks, hover, model changes and resets, and virtualisation.
Item {
    id: scene
    width: 1000
    height: 700

    // An opaque host background, so that the grid's translucent tints have a
    // known colour beneath them.
    Rectangle {
        id: host
        width: 600
        height: 400
        color: "#FFFFFF"
    }

    TestCase {
        id: tc
        name: "ModelTable"
        when: windowShown

        Component { id: plainComp; PlainModel {} }
        Component { id: sortOnlyComp; SortOnlyModel {} }
        Component { id: sortingComp; SortingModel {} }
        Component { id: sortStateComp; SortStateModel {} }
        Component { id: noNullComp; NoNullRoleModel {} }

        Component {
            id: gridComp
            ModelTable {
                width: 600
                height: 400
            }
        }

        Component {
            id: spyComp
            SignalSpy {}
        }

        function makeModel(comp, props) {
            return createTemporaryObject(comp, tc, Object.assign({ rows: 20, cols: 4 }, props || {}));
        }

        // A grid over the model, its first cells loaded (unless the model
        // cannot give any).
        function makeGrid(model, props, noCells) {
            const g = createTemporaryObject(gridComp, host, Object.assign({ model: model }, props || {}));
            verify(g);
            if (model && model.rows > 0 && model.cols > 0 && !noCells)
                tryVerify(() => cellAt(g, 0, 0) !== null, 5000, "first cell loaded");
            waitForItemPolished(view(g));
            wait(0);
            return g;
        }

        function view(g) { return findChild(g, "_tv"); }
        function header(g) { return findChild(g, "_header"); }
        function cellAt(g, r, c) { return view(g).itemAtCell(Qt.point(c, r)); }
        function headCell(g, c) { return header(g).itemAtCell(Qt.point(c, 0)); }
        // The text a cell shows: its value, or the NULL marker. The cell is
        // its text.
        function valueText(g, r, c) {
            const cell = cellAt(g, r, c);
            compare(cell.objectName, "_value");
            return cell;
        }

        function covers(item, cell) {
            return item.x <= cell.x && item.x + item.width >= cell.x + cell.width
                    && item.y <= cell.y && item.y + item.height >= cell.y + cell.height;
        }

        // The colour drawn under a cell: its row's fill, which must span it.
        function fillAt(g, r, c) { return fillUnder(g, cellAt(g, r, c)); }
        function fillUnder(g, cell) {
            const r = cell.row;
            const kids = findChild(g, "_rowFills").children;
            for (let i = 0; i < kids.length; ++i) {
                const k = kids[i];
                if (k.visible && k.row === r && k.objectName !== "_wash") {
                    verify(covers(k, cell), "the fill of row " + r + " spans column " + cell.column);
                    return k.color;
                }
            }
            fail("no fill under row " + r);
        }

        // The hover wash lies over the cell.
        function washedAt(g, r, c) {
            const wash = findChild(g, "_wash");
            return wash.visible && covers(wash, cellAt(g, r, c));
        }

        // Visible body cells, whatever the pool holds.
        function liveCells(g) {
            const out = [];
            const kids = view(g).contentItem.children;
            for (let i = 0; i < kids.length; ++i) {
                const k = kids[i];
                if (k.visible && k.row !== undefined && k.isNull !== undefined)
                    out.push(k);
            }
            return out;
        }

        function sameColor(actual, expected, msg) {
            verify(Qt.colorEqual(actual, expected), (msg || "") + ": " + actual + " != " + expected);
        }

        function tint() {
            return Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12);
        }

        function clickTitle(g, c, button) {
            const h = headCell(g, c);
            mouseClick(h, h.width / 2, h.height / 2, button === undefined ? Qt.LeftButton : button);
        }

        function clickCell(g, r, c, button) {
            const cell = cellAt(g, r, c);
            mouseClick(cell, cell.width / 2, cell.height / 2, button === undefined ? Qt.LeftButton : button);
        }

        function moveAway() {
            mouseMove(scene, scene.width - 5, scene.height - 5);
        }

        function cleanup() {
            moveAway();
        }

        // -- model contract ---------------------------------------------------

        function test_contract_data() {
            return [
                { tag: "own titles", comp: sortingComp, own: true, titles: ["id", "name", "note"],
                  expectHeaders: ["id", "name", "note"], cells: true },
                { tag: "default titles", comp: plainComp, own: false, titles: [],
                  expectHeaders: ["1", "2", "3"], cells: true },
                // Without an isNull role every cell is a value, never NULL.
                { tag: "no isNull role", comp: noNullComp, own: true, titles: ["a", "b", "c"],
                  expectHeaders: ["a", "b", "c"], cells: true },
                { tag: "no model", comp: null, expectHeaders: [], cells: false }
            ];
        }

        function test_contract(data) {
            let model = null;
            if (data.comp) {
                failOnWarning(/Required property/);
                model = makeModel(data.comp, { rows: 5, cols: 3, titles: data.titles, ownHeaders: data.own });
            }
            const g = makeGrid(model, {}, !data.cells);
            for (let c = 0; c < 3; ++c) {
                const h = headCell(g, c);
                if (c < data.expectHeaders.length) {
                    verify(h, "header cell " + c);
                    compare(findChild(h, "_title").text, data.expectHeaders[c]);
                } else {
                    verify(!h, "no header cell " + c);
                }
            }
            compare(liveCells(g).length, data.cells ? 15 : 0);
            if (data.cells) {
                compare(valueText(g, 2, 1).text, "r2c1");
                verify(!cellAt(g, 2, 1).isNull);
            }
        }

        // -- layout -----------------------------------------------------------

        function test_layout_data() {
            return [
                { tag: "header shown", showHeader: true, bodyY: 38 },
                { tag: "header hidden", showHeader: false, bodyY: 0 }
            ];
        }

        function test_layout(data) {
            const model = makeModel(sortingComp);
            const g = makeGrid(model, { showHeader: data.showHeader });
            compare(g.rowHeight, 36);
            compare(g.headerHeight, 38);
            compare(view(g).boundsBehavior, Flickable.StopAtBounds);
            compare(view(g).y, data.bodyY);
            compare(header(g).visible, data.showHeader);
            compare(header(g).height, data.showHeader ? 38 : 0);
            const c0 = cellAt(g, 0, 0);
            compare(c0.height, 36);
            compare(c0.mapToItem(g, 0, 0).y, data.bodyY);
            compare(cellAt(g, 1, 0).mapToItem(g, 0, 0).y, data.bodyY + 36);
            compare(g.isInHeader(0), data.showHeader);
            compare(g.isInHeader(20), data.showHeader);
            // A click at the very top reaches the body when there is no header:
            // no handle, no sort.
            mouseClick(g, 147, 10);
            compare(model.calls, []);
            compare(g.selectedRow, data.showHeader ? -1 : 0);
        }

        // -- cells ------------------------------------------------------------

        function test_cellText_data() {
            return [
                { tag: "NULL", value: null, text: "NULL", italic: true, mono: false, color: "textDisabled" },
                { tag: "the text NULL", value: "NULL", text: "NULL", italic: false, mono: true, color: "textPrimary" },
                { tag: "empty text", value: "", text: "", italic: false, mono: true, color: "textPrimary" },
                { tag: "plain text", value: "abc", text: "abc", italic: false, mono: true, color: "textPrimary" }
            ];
        }

        function test_cellText(data) {
            const model = makeModel(plainComp, { titles: ["v"] });
            model.setCells([[data.value], ["x"]]);
            const g = makeGrid(model);
            const t = valueText(g, 0, 0);
            compare(t.text, data.text);
            compare(t.font.italic, data.italic);
            compare(t.font.family, data.mono ? Theme.fontFamilyMono : Theme.fontFamily);
            compare(t.font.pixelSize, Theme.textSm);
            sameColor(t.color, Theme[data.color], "value colour");
            compare(t.textFormat, Text.PlainText);
            compare(t.leftPadding, 12);
            compare(t.elide, Text.ElideRight);
        }

        function test_rowColours_data() {
            return [
                { tag: "striped", striped: true },
                { tag: "plain", striped: false }
            ];
        }

        function test_rowColours(data) {
            const model = makeModel(sortingComp);
            const g = makeGrid(model, { striped: data.striped });
            for (let r = 0; r < 6; ++r) {
                const expected = data.striped && r % 2 === 1 ? Theme.surfaceVariant : Theme.surface;
                for (let c = 0; c < 4; ++c)
                    sameColor(fillAt(g, r, c), expected, "row " + r + " col " + c);
            }
            // A selected row takes the tint whatever its parity.
            for (const r of [2, 3]) {
                clickCell(g, r, 1);
                moveAway();
                for (let c = 0; c < 4; ++c)
                    tryVerify(() => Qt.colorEqual(fillAt(g, r, c), tint()), 5000, "tint on row " + r);
                sameColor(fillAt(g, r === 2 ? 3 : 2, 0),
                          data.striped && r === 2 ? Theme.surfaceVariant : Theme.surface, "other row");
            }
        }

        // The rows' fills are shared by the rows that scroll through them:
        // wherever the view stands, every row in view keeps its own stripe,
        // the selected row alone is tinted, and no fill is left on a row
        // past the last.
        function test_rowFillsScrolled_data() {
            return [
                { tag: "odd row at the top", rows: 200, contentY: 7 * 36, rowHeight: 36, select: 12 },
                { tag: "part of a row", rows: 200, contentY: 7 * 36 + 10, rowHeight: 36, select: 9 },
                { tag: "far down", rows: 20000, contentY: 12345 * 36 + 5, rowHeight: 36, select: 12350 },
                { tag: "short rows", rows: 200, contentY: 33 * 20 + 3, rowHeight: 20, select: 40 },
                { tag: "last rows", rows: 30, contentY: 1e9, rowHeight: 36, select: 29 }
            ];
        }

        function test_rowFillsScrolled(data) {
            const model = makeModel(sortingComp, { rows: data.rows });
            const g = makeGrid(model, { rowHeight: data.rowHeight });
            const v = view(g);
            v.contentY = Math.min(data.contentY, v.contentHeight - v.height);
            g.selectRow(data.select);
            waitForItemPolished(v);
            tryVerify(() => Qt.colorEqual(fillAt(g, data.select, 0), tint()), 5000, "tint on the selected row");
            const cells = liveCells(g);
            verify(cells.length > 0);
            for (const cell of cells) {
                const expected = cell.row === data.select ? tint()
                               : cell.row % 2 === 1 ? Theme.surfaceVariant : Theme.surface;
                sameColor(fillUnder(g, cell), expected, "row " + cell.row + " col " + cell.column);
            }
            const kids = findChild(g, "_rowFills").children;
            for (let i = 0; i < kids.length; ++i) {
                if (kids[i].visible && kids[i].row !== undefined)
                    verify(kids[i].row < data.rows, "no fill past the last row: " + kids[i].row);
            }
        }

        function test_selectionPixel() {
            const model = makeModel(sortingComp);
            const g = makeGrid(model);
            clickCell(g, 1, 1);
            moveAway();
            tryVerify(() => Qt.colorEqual(fillAt(g, 1, 2), tint()), 5000);
            // The grab renders the scene as it is now.
            const cell = cellAt(g, 1, 2);
            // A point of the cell away from its text and borders.
            const p = cell.mapToItem(host, cell.width - 10, 8);
            const px = grabImage(host).pixel(Math.floor(p.x), Math.floor(p.y));
            // The primary colour at 12 % over the white host.
            const expect = (ch) => Math.round((ch * 0.12 + 1.0 * 0.88) * 255);
            fuzzyCompare(px.r * 255, expect(Theme.primary.r), 2);
            fuzzyCompare(px.g * 255, expect(Theme.primary.g), 2);
            fuzzyCompare(px.b * 255, expect(Theme.primary.b), 2);
        }

        // The column lines stand at the column edges over every row in view,
        // after a scroll down as before it, and end with the last row.
        function test_columnLines_data() {
            return [
                { tag: "top", rows: 200, contentY: 0 },
                { tag: "scrolled", rows: 200, contentY: 1000 },
                { tag: "few rows", rows: 5, contentY: 0 }
            ];
        }
        function test_columnLines(data) {
            const model = makeModel(sortingComp, { rows: data.rows });
            const g = makeGrid(model);
            view(g).contentY = data.contentY;
            waitForItemPolished(view(g));
            // The grab polishes and renders the window as it is now.
            const img = grabImage(host);
            // Four columns of 150 px; the line of column 1 is its left pixel.
            const bodyTop = 38;
            const lastY = Math.min(400, bodyTop + data.rows * 36 - data.contentY);
            for (let y = bodyTop + 8; y < 400; y += 36) {
                const line = img.pixel(150, y);
                const cell = img.pixel(140, y);
                if (y < lastY)
                    verify(!Qt.colorEqual(line, cell), "line at y " + y);
                else
                    verify(Qt.colorEqual(line, "#FFFFFF"), "no line past the last row at y " + y + ": " + line);
            }
        }

        function test_hoverWash() {
            const model = makeModel(sortingComp);
            const g = makeGrid(model);
            const washOn = (r) => {
                for (let c = 0; c < 4; ++c) {
                    if (!washedAt(g, r, c))
                        return false;
                }
                return true;
            };
            const washOff = (r) => {
                for (let c = 0; c < 4; ++c) {
                    if (washedAt(g, r, c))
                        return false;
                }
                return true;
            };
            sameColor(findChild(g, "_wash").color, Theme.hover, "wash colour");
            // Along row 2, across every column: the whole row stays lit.
            const y2 = 38 + 2 * 36 + 18;
            for (let x = 10; x < 600; x += 60) {
                mouseMove(g, x, y2);
                verify(washOn(2), "row 2 lit at x " + x);
                verify(washOff(1) && washOff(3), "neighbours dark at x " + x);
            }
            // To row 4: the wash moves with the pointer.
            mouseMove(g, 300, 38 + 4 * 36 + 18);
            verify(washOn(4));
            verify(washOff(2));
            // Onto the header: gone at once.
            mouseMove(g, 300, 20);
            compare(g._hoverRow, -1);
            verify(washOff(4));
            // Back in and then out of the grid.
            mouseMove(g, 300, 38 + 18);
            verify(washOn(0));
            mouseMove(scene, 800, 650);
            compare(g._hoverRow, -1);
            verify(washOff(0));
        }

        // -- sort cycle -------------------------------------------------------

        function indicator(g, c) {
            const h = headCell(g, c);
            const a = findChild(h, "_sortArrow");
            return a.visible ? a.text : "";
        }

        // The header's keys sort by the current column as a click on its
        // title does: the same calls, arrows and order, row for row.
        function test_sortCycle_data() {
            const rows = [
                { tag: "sort and clearSort", comp: sortingComp,
                  calls: [["sort(1,0)"], ["sort(1,0)", "sort(1,1)"], ["sort(1,0)", "sort(1,1)", "clearSort()"],
                          ["sort(1,0)", "sort(1,1)", "clearSort()", "sort(1,0)"]],
                  // The source row at display row 0 after each click.
                  top: [0, 19, 0, 0] },
                { tag: "sort without clearSort", comp: sortOnlyComp,
                  calls: [["sort(1,0)"], ["sort(1,0)", "sort(1,1)"], ["sort(1,0)", "sort(1,1)"],
                          ["sort(1,0)", "sort(1,1)", "sort(1,0)"]],
                  // After the third click the model stays descending.
                  top: [0, 19, 19, 0] },
                { tag: "no sort at all", comp: plainComp,
                  calls: [[], [], [], []],
                  top: [0, 0, 0, 0] }
            ];
            const out = [];
            for (const by of ["click", "keys"])
                for (const r of rows)
                    out.push(Object.assign({}, r, { tag: r.tag + " by " + by, keys: by === "keys" }));
            return out;
        }

        // Column c sorted once from the header's stop: Tab from the body,
        // Home, Right to the column, then Space or Return (`turn` picks).
        function sortByKeys(g, c, turn) {
            g.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Tab);
            verify(header(g).activeFocus, "Tab goes from the body to the header");
            keyClick(Qt.Key_Home);
            for (let i = 0; i < c; ++i)
                keyClick(Qt.Key_Right);
            keyClick(turn % 2 === 0 ? Qt.Key_Space : Qt.Key_Return);
        }

        function test_sortCycle(data) {
            const model = makeModel(data.comp);
            // Values that sort differently from the source order: row 19 is the
            // greatest in column 1.
            const rows = [];
            for (let r = 0; r < 20; ++r)
                rows.push(["k" + r, "v" + String(r).padStart(2, "0"), "x", "y"]);
            model.setCells(rows);
            const g = makeGrid(model);
            const arrows = ["↑", "↓", "", "↑"];
            for (let i = 0; i < 4; ++i) {
                if (data.keys)
                    sortByKeys(g, 1, i);
                else
                    clickTitle(g, 1);
                tryCompare(header(g), "rows", 1);
                compare(indicator(g, 1), arrows[i], "arrow after click " + (i + 1));
                compare(model.calls, data.calls[i], "calls after click " + (i + 1));
                compare(model.sourceRow(0), data.top[i], "order after click " + (i + 1));
                sameColor(findChild(headCell(g, 1), "_title").color,
                          arrows[i] !== "" ? Theme.textPrimary : Theme.textSecondary, "title after click " + (i + 1));
                sameColor(findChild(headCell(g, 0), "_title").color, Theme.textSecondary, "other title");
                compare(indicator(g, 0), "");
            }
            const arrow = findChild(headCell(g, 1), "_sortArrow");
            sameColor(arrow.color, Theme.primaryText, "arrow colour");
            compare(arrow.font.weight, Theme.weightSemibold);
        }

        function test_sortOtherColumn() {
            const model = makeModel(sortingComp);
            const g = makeGrid(model);
            clickTitle(g, 1);
            clickTitle(g, 1);
            compare(indicator(g, 1), "↓");
            model.clearCalls();
            clickTitle(g, 2);
            compare(model.calls, ["sort(2,0)"]);
            compare(indicator(g, 1), "");
            compare(indicator(g, 2), "↑");
        }

        function test_sortEdgeAndRightClick() {
            const model = makeModel(sortingComp);
            const g = makeGrid(model);
            const h = headCell(g, 1);
            for (const x of [h.width - 6, h.width - 3, h.width - 1])
                mouseClick(h, x, h.height / 2);
            clickTitle(g, 1, Qt.RightButton);
            clickCell(g, 3, 1, Qt.RightButton);
            compare(model.calls, []);
            compare(indicator(g, 1), "");
            compare(g.selectedRow, -1);
            // Just left of the handle is still the title.
            mouseClick(h, h.width - 7, h.height / 2);
            compare(model.calls, ["sort(1,0)"]);
        }

        // -- clicks -----------------------------------------------------------

        function logSignals(g) {
            const log = [];
            g.rowClicked.connect((r) => log.push("row " + r + " sel " + g.selectedRow));
            g.cellClicked.connect((r, c, v) => log.push("cell " + r + " " + c + " [" + v + "] sel " + g.selectedRow));
            g.cellDoubleClicked.connect((r, c, v) => log.push("double " + r + " " + c + " [" + v + "]"));
            return log;
        }

        function test_clicks_data() {
            return [
                { tag: "value", row: 2, col: 1, value: "r2c1", double: false },
                { tag: "NULL cell", row: 1, col: 0, value: "", double: false },
                { tag: "double click", row: 3, col: 2, value: "r3c2", double: true }
            ];
        }

        function test_clicks(data) {
            const model = makeModel(sortingComp);
            const rows = [];
            for (let r = 0; r < 20; ++r)
                rows.push(["r" + r + "c0", "r" + r + "c1", "r" + r + "c2", "r" + r + "c3"]);
            rows[1][0] = null;
            model.setCells(rows);
            const g = makeGrid(model);
            const log = logSignals(g);
            const sel = findChild(g, "_sel");
            const cell = cellAt(g, data.row, data.col);
            if (data.double)
                mouseDoubleClickSequence(cell, cell.width / 2, cell.height / 2);
            else
                mouseClick(cell, cell.width / 2, cell.height / 2);
            const expected = ["row " + data.row + " sel " + data.row,
                              "cell " + data.row + " " + data.col + " [" + data.value + "] sel " + data.row];
            if (data.double)
                expected.push("double " + data.row + " " + data.col + " [" + data.value + "]");
            compare(log, expected);
            compare(g.selectedRow, data.row);
            compare(sel.currentIndex.row, data.row);
            compare(sel.currentIndex.column, 0);
            verify(sel.isRowSelected(data.row, sel.currentIndex.parent));
            compare(sel.selectedIndexes.length, 4);
            // Another row replaces the selection.
            clickCell(g, 5, 3);
            compare(g.selectedRow, 5);
            verify(!sel.isRowSelected(data.row, sel.currentIndex.parent));
            compare(sel.selectedIndexes.length, 4);
        }

        // Keys move the selected row (no click signals: nothing is copied or
        // opened) and the view follows it. 400 px of 36 px rows under a 38 px
        // header: ten whole rows, a page step of nine.
        function test_keysMoveTheSelectedRow_data() {
            return [
                { tag: "Down from nothing selects the first row", keys: [Qt.Key_Down], row: 0 },
                { tag: "Down twice", start: 0, keys: [Qt.Key_Down, Qt.Key_Down], row: 2 },
                { tag: "Up at the first row stays", start: 0, keys: [Qt.Key_Up], row: 0 },
                { tag: "Up", start: 5, keys: [Qt.Key_Up], row: 4 },
                { tag: "Page Down", start: 0, keys: [Qt.Key_PageDown], row: 9 },
                { tag: "Page Down twice then Page Up", start: 0, keys: [Qt.Key_PageDown, Qt.Key_PageDown, Qt.Key_PageUp], row: 9 },
                { tag: "End goes to the last row", start: 3, keys: [Qt.Key_End], row: 199 },
                { tag: "Down at the last row stays", start: 199, keys: [Qt.Key_Down], row: 199 },
                { tag: "Home from far down", start: 150, keys: [Qt.Key_Home], row: 0 },
                { tag: "Page Up past the top", start: 3, keys: [Qt.Key_PageUp], row: 0 },
                { tag: "Page Down past the end", start: 195, keys: [Qt.Key_PageDown], row: 199 }
            ];
        }

        function test_keysMoveTheSelectedRow(data) {
            const model = makeModel(sortingComp, { rows: 200 });
            const g = makeGrid(model);
            const sel = findChild(g, "_sel");
            const v = view(g);
            if (data.start !== undefined)
                g.selectRow(data.start);
            const log = logSignals(g);
            g.forceActiveFocus(Qt.TabFocusReason);
            for (const k of data.keys)
                keyClick(k);
            compare(g.selectedRow, data.row);
            compare(sel.currentIndex.row, data.row);
            verify(sel.isRowSelected(data.row, sel.currentIndex.parent));
            compare(log, [], "keys make no click");
            const top = data.row * g.rowHeight;
            verify(top >= v.contentY - 0.5 && top + g.rowHeight <= v.contentY + v.height + 0.5,
                   "row " + data.row + " in view: " + top + " in " + v.contentY + "+" + v.height);
            tryVerify(() => cellAt(g, data.row, 0) !== null, 5000, "its cells are loaded");
            verify(cellAt(g, data.row, 0).selected, "the cell draws as selected");
        }

        // The ring shows for focus from the keyboard, not after a click.
        function test_focusRing() {
            const model = makeModel(sortingComp);
            const g = makeGrid(model);
            const ring = findChild(g, "_focusRing");
            verify(g.activeFocusOnTab);
            verify(!ring.visible);
            g.forceActiveFocus(Qt.TabFocusReason);
            verify(ring.visible, "focus from the keyboard");
            compare(ring.border.color, Theme.primary);
            compare(ring.border.width, 2);
            scene.forceActiveFocus();
            verify(!ring.visible);
            clickCell(g, 2, 1);
            verify(g.activeFocus, "a click takes the focus");
            verify(!ring.visible, "without a ring");
            keyClick(Qt.Key_Down);
            compare(g.selectedRow, 3);
            verify(ring.visible, "the keyboard in use shows it again");
        }

        // -- the header from the keyboard ---------------------------------------

        // Which loaded header cells show the ring, by column: the header's
        // one ring, shown and lying exactly over the cell.
        function ringedHeaders(g) {
            const out = [];
            const ring = findChild(findChild(header(g), "_headRing"), "_focusRing");
            if (!ring.visible)
                return out;
            const at = ring.mapToItem(g, 0, 0);
            for (let c = 0; c < view(g).columns; ++c) {
                const h = headCell(g, c);
                if (!h)
                    continue;
                const cell = h.mapToItem(g, 0, 0);
                if (Math.abs(cell.x - at.x) < 0.5 && Math.abs(h.width - ring.width) < 0.5
                        && Math.abs(cell.y - at.y) < 0.5 && Math.abs(h.height - ring.height) < 0.5)
                    out.push(c);
            }
            return out;
        }

        // Ten columns of 80 px in 600: the last two lie out of view until
        // the current header goes there.
        function test_headerKeys_data() {
            return [
                { tag: "Right twice", keys: [Qt.Key_Right, Qt.Key_Right], at: 2, x: 0 },
                { tag: "Left at the first stays", keys: [Qt.Key_Left], at: 0, x: 0 },
                { tag: "End goes to the last, in view", keys: [Qt.Key_End], at: 9, x: 200 },
                { tag: "End then Home", keys: [Qt.Key_End, Qt.Key_Home], at: 0, x: 0 },
                { tag: "Right at the last stays", keys: [Qt.Key_End, Qt.Key_Right], at: 9, x: 200 },
                { tag: "Right past the edge scrolls the least", keys: Array(8).fill(Qt.Key_Right), at: 8, x: 120 },
                { tag: "Left back into the scrolled-off part", keys: [Qt.Key_End, Qt.Key_Home, Qt.Key_End,
                      Qt.Key_Left, Qt.Key_Left, Qt.Key_Left, Qt.Key_Left, Qt.Key_Left, Qt.Key_Left, Qt.Key_Left,
                      Qt.Key_Left], at: 1, x: 80 }
            ];
        }

        function test_headerKeys(data) {
            const model = makeModel(sortingComp, { cols: 10 });
            const g = makeGrid(model);
            const h = header(g);
            g.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Tab);
            verify(h.activeFocus, "the header is the stop after the body");
            for (const k of data.keys)
                keyClick(k);
            compare(h.Accessible.role, Accessible.ColumnHeader);
            compare(h.Accessible.name, "col" + data.at);
            compare(h.Accessible.description, "not sorted, 80 px wide");
            compare(view(g).contentX, data.x, "the view scrolled sideways");
            compare(h.contentX, data.x, "the header with it");
            waitForItemPolished(h);
            compare(ringedHeaders(g), [data.at], "the ring is on the current header alone");
            const cell = headCell(g, data.at);
            const left = cell.mapToItem(g, 0, 0).x;
            verify(left >= 0 && left + cell.width <= g.width, "the current header is in view: " + left);
            compare(model.calls, [], "moving sorts nothing");
            compare(g.selectedRow, -1, "nor moves the body's row");
        }

        // The header's stop: after the body's, its own keys only, its ring
        // instead of the body's, what it tells after a sort, and none of it
        // without a header.
        function test_headerStop() {
            const model = makeModel(sortingComp, { cols: 3, titles: ["id", "name", "total"] });
            const g = makeGrid(model);
            const h = header(g);
            const bodyRing = findChild(g, "_focusRing");
            verify(h.activeFocusOnTab);
            g.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Down);
            compare(g.selectedRow, 0);
            keyClick(Qt.Key_Tab);
            verify(h.activeFocus);
            verify(!bodyRing.visible, "the body's ring goes with its focus");
            compare(ringedHeaders(g), [0]);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_PageDown);
            compare(g.selectedRow, 0, "the body's keys are not the header's");
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Return);
            compare(model.calls, ["sort(1,0)"]);
            compare([h.Accessible.name, h.Accessible.description], ["name", "sorted ascending, 200 px wide"]);
            keyClick(Qt.Key_Space);
            compare(h.Accessible.description, "sorted descending, 200 px wide");
            keyClick(Qt.Key_Left);
            compare([h.Accessible.name, h.Accessible.description], ["id", "not sorted, 200 px wide"]);
            keyClick(Qt.Key_Backtab);
            verify(g.activeFocus, "Shift+Tab goes back to the body");
            verify(bodyRing.visible);
            compare(ringedHeaders(g), []);
            keyClick(Qt.Key_Up);
            compare(g.selectedRow, 0);
            // A click on a cell leaves no ring on the header either.
            keyClick(Qt.Key_Tab);
            clickCell(g, 2, 1);
            verify(g.activeFocus);
            compare(ringedHeaders(g), []);
            // The grid is these two stops and no more: alone in the window,
            // Tab from the header goes round to the body.
            h.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Tab);
            verify(g.activeFocus, "Tab from the header goes round: " + g.Window.activeFocusItem);
            // No header, no stop.
            g.showHeader = false;
            verify(!h.activeFocusOnTab);
            keyClick(Qt.Key_Tab);
            verify(g.activeFocus, "without a header the body is the only stop: " + g.Window.activeFocusItem);
        }

        // A press that ends on another cell is no click on either.
        function test_pressMovedToAnotherCell() {
            const model = makeModel(sortingComp);
            const g = makeGrid(model);
            const log = logSignals(g);
            const from = cellAt(g, 2, 1).mapToItem(g, 20, 18);
            const to = cellAt(g, 3, 2).mapToItem(g, 20, 18);
            mousePress(g, from.x, from.y);
            mouseRelease(g, to.x, to.y);
            compare(log, []);
            compare(g.selectedRow, -1);
        }

        function test_clearSelection() {
            const model = makeModel(sortingComp);
            const g = makeGrid(model);
            const log = logSignals(g);
            clickCell(g, 4, 0);
            moveAway();
            log.length = 0;
            const spy = createTemporaryObject(spyComp, tc, { target: g, signalName: "selectedRowChanged" });
            g.clearSelection();
            compare(g.selectedRow, -1);
            compare(spy.count, 1);
            compare(log, []);
            tryVerify(() => Qt.colorEqual(fillAt(g, 4, 0), Theme.surface), 5000);
            g.clearSelection();
            compare(spy.count, 1);
        }

        // -- new model, resets ------------------------------------------------

        function test_newModel() {
            const first = makeModel(sortingComp);
            const second = makeModel(sortingComp, { cols: 3 });
            const g = makeGrid(first);
            clickTitle(g, 1);
            g.fitColumn(2);
            verify(g._colWidths[2] !== undefined);
            clickCell(g, 2, 0);
            first.clearCalls();
            const relayouts = createTemporaryObject(spyComp, tc, { target: g, signalName: "_relayouted" });
            g.model = second;
            compare(g._sortCol, -1);
            compare(g._sortAsc, true);
            compare(Object.keys(g._colWidths).length, 0);
            compare(g.selectedRow, -1);
            // The layout follows once control is back in the event loop.
            compare(relayouts.count, 0);
            tryCompare(relayouts, "count", 1);
            waitForItemPolished(view(g));
            compare(indicator(g, 1), "");
            for (let c = 0; c < 3; ++c)
                compare(view(g).columnWidth(c), 200);
            compare(first.calls, []);
            compare(second.calls, []);
            clickTitle(g, 0);
            compare(second.calls, ["sort(0,0)"]);
        }

        // After a reset the indicator tells the truth: it follows a model that
        // reports its sort, and is dropped when another model resets by itself.
        function test_indicatorAfterReset_data() {
            return [
                { tag: "reported sort, new result", comp: sortStateComp, external: "", afterReset: "" },
                { tag: "reported sort, sorted by the host", comp: sortStateComp, external: "sort", afterReset: "↓" },
                { tag: "reported sort, cleared by the host", comp: sortStateComp, external: "clearSort", afterReset: "" },
                { tag: "unreported sort, new result", comp: sortingComp, external: "", afterReset: "" },
                { tag: "no sort, new result", comp: plainComp, external: "", afterReset: "" }
            ];
        }

        function test_indicatorAfterReset(data) {
            const model = makeModel(data.comp);
            const g = makeGrid(model);
            // The grid's own sort calls reset the model and keep the indicator.
            clickTitle(g, 1);
            compare(indicator(g, 1), "↑");
            if (data.comp === sortStateComp) {
                compare(model.sortColumn, 1);
                clickTitle(g, 1);
                compare(indicator(g, 1), "↓");
                compare(model.sortOrder, Qt.DescendingOrder);
                clickTitle(g, 1);
                compare(indicator(g, 1), "");
                clickTitle(g, 1);
                compare(indicator(g, 1), "↑");
            }
            if (data.external === "sort")
                model.sort(2, Qt.DescendingOrder);
            else if (data.external === "clearSort")
                model.clearSort();
            else
                model.reset();
            compare(indicator(g, 1), "");
            compare(indicator(g, 2), data.afterReset);
            model.clearCalls();
            // The next click on the same title starts again at ascending.
            clickTitle(g, 1);
            compare(indicator(g, 1), "↑");
            if (data.comp !== plainComp)
                compare(model.calls, ["sort(1,0)"]);
        }

        function test_selectionAfterReset_data() {
            return [
                { tag: "new result", action: "reset" },
                { tag: "header sort", action: "sort" },
                { tag: "new cells", action: "cells" }
            ];
        }

        function test_selectionAfterReset(data) {
            const model = makeModel(sortStateComp);
            const g = makeGrid(model);
            clickCell(g, 3, 1);
            moveAway();
            compare(g.selectedRow, 3);
            tryVerify(() => Qt.colorEqual(fillAt(g, 3, 0), tint()), 5000);
            const spy = createTemporaryObject(spyComp, tc, { target: g, signalName: "selectedRowChanged" });
            if (data.action === "reset")
                model.reset();
            else if (data.action === "sort")
                clickTitle(g, 2);
            else
                model.setCells([["a", "b", "c", "d"], ["e", "f", "g", "h"], ["i", "j", "k", "l"], ["m", "n", "o", "p"]]);
            compare(g.selectedRow, -1);
            compare(spy.count, 1);
            waitForItemPolished(view(g));
            for (const cell of liveCells(g))
                verify(!cell.selected && !Qt.colorEqual(fillUnder(g, cell), tint()),
                       "row " + cell.row + " untinted");
        }

        // A model that reorders without a reset: the selection follows its
        // record, and so does the selected row.
        function test_selectionFollowsMovedRows() {
            const model = makeModel(plainComp, { rows: 8 });
            const g = makeGrid(model);
            clickCell(g, 2, 1);
            moveAway();
            model.reverseRows();
            compare(g.selectedRow, 5);
            compare(model.sourceRow(g.selectedRow), 2);
            waitForItemPolished(view(g));
            tryVerify(() => Qt.colorEqual(fillAt(g, 5, 0), tint()), 5000);
            verify(!cellAt(g, 2, 0).selected);
        }

        // -- virtualisation ---------------------------------------------------

        // A reset with the view at the end of 100,000 rows loads what is in
        // view, not every row above it, and keeps the view where it was (or
        // at the new end when fewer rows came back).
        function test_resetFarDown_data() {
            return [
                { tag: "same rows", rowsAfter: 100000 },
                { tag: "fewer rows", rowsAfter: 50000 },
                { tag: "one screenful", rowsAfter: 5 }
            ];
        }
        function test_resetFarDown(data) {
            const model = makeModel(plainComp, { rows: 100000, cols: 10 });
            const g = makeGrid(model, { width: 600, height: 400 });
            const v = view(g);
            v.contentY = v.contentHeight - v.height;
            waitForItemPolished(v);
            tryVerify(() => v.itemAtCell(Qt.point(0, 99999)) !== null, 5000, "last row shown");
            model.resetCounters();
            if (data.rowsAfter === 100000)
                model.reset();
            else
                model.rows = data.rowsAfter;
            const lastRow = data.rowsAfter - 1;
            tryCompare(v, "contentY", Math.max(0, data.rowsAfter * 36 - v.height));
            waitForItemPolished(v);
            tryVerify(() => v.itemAtCell(Qt.point(0, lastRow)) !== null, 5000, "last row shown after the reset");
            compare(v.itemAtCell(Qt.point(0, lastRow)).text, "r" + lastRow + "c0");
            verify(model.dataCalls < 20000, "cells read for the reset: " + model.dataCalls);
        }

        function test_virtualisation() {
            const model = makeModel(plainComp, { rows: 500000, cols: 10 });
            const g = makeGrid(model, { width: 600, height: 400 });
            const v = view(g);
            const visible = Math.ceil(v.height / 36 + 1) * Math.ceil(v.width / 80 + 1);
            const created0 = g._cellsCreated;
            verify(created0 > 0 && created0 <= 2 * visible, "cells at first: " + created0 + " of " + visible);
            let maxAlive = 0;
            const step = v.height * 0.9;
            const end = v.contentHeight - v.height;
            for (let y = 0; y <= end; y = Math.min(end, y + step * 997)) {
                v.contentY = y;
                waitForItemPolished(v);
                maxAlive = Math.max(maxAlive, g._cellsCreated - g._cellsDestroyed);
                if (y === end)
                    break;
            }
            const last = v.itemAtCell(Qt.point(0, 499999));
            verify(last, "last row shown");
            compare(last.text, "r499999c0");
            // Small steps as well, where reuse carries the load.
            for (let i = 0; i < 60; ++i) {
                v.contentY = v.contentY - 3 * 36;
                waitForItemPolished(v);
                maxAlive = Math.max(maxAlive, g._cellsCreated - g._cellsDestroyed);
            }
            verify(maxAlive <= 2 * visible, "alive " + maxAlive + " of " + visible);
            verify(g._cellsCreated <= 2 * visible, "created " + g._cellsCreated + " of " + visible);
            verify(g._cellsReused > 0);
        }
    }
}
