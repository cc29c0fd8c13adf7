pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQml.Models
import Kavrin
import "headerkeys.js" as HeaderKeys
import "NumberFormat.js" as NumberFormat

// The grid over an item model. Rows, values and titles stay in the model: the
// grid copies nothing into script, and the view creates cells only for what
// is visible and reuses them while scrolling. The model gives the roles
// "display" (text, never null) and "isNull" (SQL NULL), titles through
// headerData, and optionally sort(column, order) and clearSort().
// The grid is a Tab stop: Up, Down, Page Up, Page Down, Home and End move the
// selected row and keep it in view; a ring shows while the keyboard brought
// the focus here (a click on a cell takes the focus without one). The header
// row is the next stop: Left, Right, Home and End move its current column,
// kept in view, Space and Return sort by it as a click on its title does,
// and Ctrl+Left and Ctrl+Right narrow and widen it as its edge's drag does
// (by 10 px, 50 px with Shift).
Item {
    id: root

    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: "Results grid"

    property var model: null
    property bool showHeader: true
    property bool striped: true
    property real rowHeight: 36
    property real headerHeight: 38
    property real minColumnWidth: 80
    property real maxFitWidth: 600
    property int fitSampleRows: 500
    readonly property int selectedRow: _selectedRow

    signal rowClicked(int row)
    signal cellClicked(int row, int column, string value)
    signal cellDoubleClicked(int row, int column, string value)

    // The selection model clears itself on a model reset without telling
    // anyone, so the selected row is kept here and cleared on every reset.
    property int _selectedRow: -1
    property int _sortCol: -1
    property bool _sortAsc: true
    property int _hoverRow: -1
    property var _colWidths: ({})
    // True while the grid's own sort or clearSort call runs, so that the reset
    // it causes keeps the indicator that the click has just set.
    property bool _inSortCall: false
    // Read again on every change of model and on every reset: a reset may
    // bring other roles.
    property bool _hasNullRole: KavrinModelRoles.hasRole(model, "isNull")
    // Cell bookkeeping: how many body cells were made, released and reused.
    property int _cellsCreated: 0
    property int _cellsDestroyed: 0
    property int _cellsReused: 0

    // Looks shared by every cell, computed once.
    readonly property color _selectionTint: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
    // The row fills, faded on a theme change as the cells once were.
    property color _evenFill: Theme.surface
    property color _oddFill: Theme.surfaceVariant
    Behavior on _evenFill { ColorAnimation { duration: Theme.durationFast } }
    Behavior on _oddFill { ColorAnimation { duration: Theme.durationFast } }
    // A change of the selected row fades the new row in and the one before
    // it out, over one animation for the whole grid.
    property int _fadingRow: -1
    property real _selFade: 1
    NumberAnimation on _selFade {
        id: _selFadeAnim
        running: false
        from: 0
        to: 1
        duration: Theme.durationFast
        onFinished: root._fadingRow = -1
    }

    // Every change of the selected row goes through here; a click or a key
    // fades the rows, new contents (a reset, rows moved) show at once.
    function _setSelectedRow(row, fade) {
        if (row === _selectedRow)
            return;
        _selFadeAnim.stop();
        _fadingRow = fade ? _selectedRow : -1;
        _selectedRow = row;
        if (fade) {
            _selFadeAnim.restart();
        } else {
            _selFade = 1;
        }
    }
    readonly property color _rowLine: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, 0.5 * Theme.border.a)
    readonly property color _columnLine: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, 0.4 * Theme.border.a)
    readonly property font _valueFont: Qt.font({ family: Theme.fontFamilyMono, pixelSize: Theme.textSm,
                                                 weight: Theme.weightRegular, preferShaping: false })
    readonly property font _nullFont: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.textSm,
                                                weight: Theme.weightRegular, italic: true })
    readonly property font _headFont: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.textSm,
                                                weight: Theme.weightSemibold })

    // Emitted after every layout the grid forces.
    signal _relayouted()

    function clearSelection() {
        _sel.clear();
        _setSelectedRow(-1, true);
    }

    // Selects a whole row (clamped to the rows there are) and scrolls the
    // least that brings it into view. No click signal: nothing is copied or
    // opened.
    function selectRow(row) {
        const m = model;
        const n = _tv.rows;
        if (!m || n <= 0)
            return;
        const r = Math.max(0, Math.min(n - 1, Math.floor(row)));
        _sel.setCurrentIndex(m.index(r, 0), ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows);
        _setSelectedRow(r, true);
        _showRow(r);
    }

    function _fade(from, to, t) {
        if (t >= 1)
            return to;
        return Qt.rgba(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                       from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
    }

    function _showRow(row) {
        const top = row * rowHeight;
        const view = _tv.height;
        let y = _tv.contentY;
        if (top < y)
            y = top;
        else if (top + rowHeight > y + view)
            y = top + rowHeight - view;
        _tv.contentY = Math.max(0, Math.min(y, Math.max(0, _tv.rows * rowHeight - view)));
    }

    // Whole rows in view, at least one: a page step.
    readonly property int _pageRows: Math.max(1, Math.floor(_tv.height / rowHeight) - 1)

    // True from a press on a cell until the focus leaves: the ring is for
    // focus the keyboard brought.
    property bool _pointerFocus: false
    onActiveFocusChanged: if (!activeFocus) _pointerFocus = false

    Keys.onPressed: (event) => {
        // (The header's keys it does not answer come by here on their way
        // to the host: they are not the body's.)
        if (!activeFocus || (event.modifiers & (Qt.AltModifier | Qt.MetaModifier)))
            return;
        const from = _selectedRow;
        let to = -2;
        switch (event.key) {
        case Qt.Key_Down: to = from < 0 ? 0 : from + 1; break;
        case Qt.Key_Up: to = from < 0 ? 0 : from - 1; break;
        case Qt.Key_PageDown: to = from < 0 ? _pageRows : from + _pageRows; break;
        case Qt.Key_PageUp: to = from < 0 ? 0 : from - _pageRows; break;
        case Qt.Key_Home: to = 0; break;
        case Qt.Key_End: to = _tv.rows - 1; break;
        }
        if (to === -2)
            return;
        event.accepted = true;
        _pointerFocus = false;
        selectRow(to);
    }

    // The header column under the pointer, -1 for none; two fills take
    // turns at it, so that the column the pointer left fades out while the
    // one it entered fades in.
    property int _hdrHover: -1

    function _hoverHeader(column, on) {
        if (!on) {
            if (_hdrHover === column)
                _hdrHover = -1;
            return;
        }
        if (column === _hdrHover)
            return;
        // A fill still fading out over this column comes back; else the
        // fainter one moves here.
        if (_headHoverA.column !== column && _headHoverB.column !== column)
            (_headHoverA.opacity <= _headHoverB.opacity ? _headHoverA : _headHoverB).column = column;
        _hdrHover = column;
    }

    // The resize edge lit by the pointer or a drag, and the one colour that
    // fades it in and out.
    property int _litEdge: -1
    property bool _edgeOn: false
    property color _edgeColor: _edgeOn ? Theme.primary : "transparent"
    Behavior on _edgeColor {
        ColorAnimation { duration: Theme.durationFast }
    }

    function _lightEdge(column, on) {
        if (on) {
            _litEdge = column;
            _edgeOn = true;
        } else if (_litEdge === column) {
            _edgeOn = false;
        }
    }

    // The header's keyboard column, clamped to the columns there are.
    property int _hdrCol: 0
    readonly property int _hdrAt: Math.max(0, Math.min(_hdrCol, _tv.columns - 1))
    // Counts resets and header changes, which the titles follow.
    property int _headTick: 0
    readonly property string _hdrLabel: {
        _headTick;
        const m = model;
        if (!m || _tv.columns <= 0 || typeof m.headerData !== "function")
            return "";
        return _text(m.headerData(_hdrAt, Qt.Horizontal, Qt.DisplayRole));
    }
    readonly property string _hdrState: (_sortCol !== _hdrAt ? "not sorted"
                                         : _sortAsc ? "sorted ascending" : "sorted descending")
                                        + ", " + NumberFormat.plain(Math.round(_widthOf(_hdrAt))) + " px wide"

    function _headerKey(event) {
        const n = _tv.columns;
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0;
        if (n > 0 && ctrl && (event.modifiers & (Qt.AltModifier | Qt.MetaModifier)) === 0
                && (event.key === Qt.Key_Left || event.key === Qt.Key_Right)) {
            event.accepted = true;
            const step = (event.modifiers & Qt.ShiftModifier) !== 0 ? 50 : 10;
            const by = event.key === Qt.Key_Left ? -step : step;
            _setColumnWidth(_hdrAt, Math.max(minColumnWidth, _widthOf(_hdrAt) + by));
            _showColumn(_hdrAt);
            return;
        }
        const c = HeaderKeys.step(event, _hdrAt, n, () => _headerClicked(_hdrAt));
        if (c < 0)
            return;
        _hdrCol = c;
        _showColumn(c);
    }

    // Scrolls sideways the least that brings column c into view (the
    // header follows the body).
    function _showColumn(c) {
        const left = _columnX(c);
        const right = left + _widthOf(c);
        const view = _tv.width;
        let x = _tv.contentX;
        if (left < x || right - left > view)
            x = left;
        else if (right > x + view)
            x = right - view;
        _tv.contentX = Math.max(0, Math.min(x, Math.max(0, _columnX(_tv.columns) - view)));
    }

    function fitColumn(column) {
        const w = _fitWidth(column);
        if (w >= 0)
            _setColumnWidth(column, w);
    }

    function fitColumns() {
        const n = _tv.columns;
        if (!model || n <= 0)
            return;
        const widths = Object.assign({}, _colWidths);
        for (let c = 0; c < n; ++c) {
            const w = _fitWidth(c);
            if (w >= 0)
                widths[c] = w;
        }
        _colWidths = widths;
        _relayout();
    }

    function resetColumnWidths() {
        _colWidths = ({});
        _widthsByTitle = ({});
        _relayout();
    }

    function columnAt(x) {
        const n = _tv.columns;
        if (n <= 0)
            return -1;
        let edge = -_tv.contentX;
        for (let c = 0; c < n; ++c) {
            edge += _widthOf(c);
            if (x < edge)
                return c;
        }
        return -1;
    }

    // Where a menu opened from the keyboard belongs, in the grid's
    // coordinates: over the current header cell while the header has the
    // keys, else over `column`'s cell (the first for -1) of the selected row,
    // or of the top row in view when none is selected.
    function keyboardMenuPoint(column) {
        const n = _tv.columns;
        const inView = (x0, w) => Math.max(0, Math.min(_tv.width - 1, x0 - _tv.contentX + Math.min(w / 2, 40)));
        if (_header.activeFocus) {
            const c = _hdrAt;
            return { x: inView(_columnX(c), _widthOf(c)), y: headerHeight / 2 };
        }
        const c = n > 0 ? Math.max(0, Math.min(n - 1, column)) : 0;
        const top = Math.floor(_tv.contentY / rowHeight);
        const row = _selectedRow >= 0 ? _selectedRow : top;
        const y = (showHeader ? headerHeight : 0) + row * rowHeight - _tv.contentY + rowHeight / 2;
        return { x: inView(_columnX(c), _widthOf(c)), y: Math.max(0, Math.min(height - 1, y)) };
    }

    // The body row under a point of the grid, -1 over the header or past
    // the last row.
    function rowAt(y) {
        const top = showHeader ? headerHeight : 0;
        if (y < top)
            return -1;
        // The model's count: the view's follows a new model only at its
        // next layout.
        const m = model;
        const n = m && typeof m.rowCount === "function" ? m.rowCount() : _tv.rows;
        const r = Math.floor((y - top + _tv.contentY) / rowHeight);
        return r >= 0 && r < n ? r : -1;
    }

    function isInHeader(y) {
        return showHeader && y >= 0 && y < headerHeight;
    }

    function _widthOf(column) {
        const override = _colWidths[column];
        if (override !== undefined && override !== 0)
            return override;
        const n = _tv.columns;
        if (n <= 0)
            return minColumnWidth;
        return Math.max(minColumnWidth, _tv.width / n);
    }

    // Every column's width by index, worked out once per change of the
    // overrides, the view's width or its columns: a body cell reads its
    // own from here rather than calling _widthOf (a script call in each of
    // a few hundred cells of a new result).
    readonly property var _widths: {
        const n = _tv.columns;
        const out = new Array(n);
        for (let c = 0; c < n; ++c)
            out[c] = _widthOf(c);
        return out;
    }

    // The left edge of a column in the table's content.
    function _columnX(column) {
        let x = 0;
        for (let c = 0; c < column; ++c)
            x += _widthOf(c);
        return x;
    }

    function _text(value) {
        return value === undefined || value === null ? "" : String(value);
    }

    function _fitWidth(column) {
        const m = model;
        if (!m || !(column >= 0) || !(column < _tv.columns))
            return -1;
        const rows = Math.min(_tv.rows, fitSampleRows);
        // Values are drawn in a monospaced font, so the longest text is the
        // widest and one measurement stands in for every row.
        // The model's methods are looked up once: a lookup per row would
        // cost as much as the reads themselves.
        const index = m.index;
        const data = m.data;
        const role = Qt.DisplayRole;
        let longest = "";
        for (let r = 0; r < rows; ++r) {
            const v = data(index(r, column), role);
            const t = v === undefined || v === null ? "" : String(v);
            if (t.length > longest.length)
                longest = t;
        }
        _fitCellText.text = longest;
        _fitHeadText.text = typeof m.headerData === "function"
                ? _text(m.headerData(column, Qt.Horizontal, Qt.DisplayRole)) : "";
        const cell = _fitCellText.advanceWidth + 2 * Theme.sp3;
        // The header always pays for the sort arrow, so that a column fitted
        // while unsorted does not clip its title once it is sorted.
        const head = _fitHeadText.advanceWidth + Theme.sp3 + Theme.sp1 + 20;
        return Math.max(minColumnWidth, Math.min(Math.max(cell, head), maxFitWidth));
    }

    // Every change copies the map, so that each is seen as a change.
    function _setColumnWidth(column, width) {
        const widths = Object.assign({}, _colWidths);
        widths[column] = width;
        _colWidths = widths;
        _relayout();
    }

    function _relayout() {
        _tv.forceLayout();
        _relayouted();
    }

    // The floor moves every even share: the view and the header would keep
    // the old widths until their next layout.
    onMinColumnWidthChanged: _relayout()

    function _callModel(name, args) {
        const m = model;
        if (!m || typeof m[name] !== "function")
            return;
        _inSortCall = true;
        try {
            m[name].apply(m, args);
        } finally {
            _inSortCall = false;
        }
    }

    function _headerClicked(column) {
        if (_sortCol !== column) {
            _sortCol = column;
            _sortAsc = true;
            _callModel("sort", [column, Qt.AscendingOrder]);
        } else if (_sortAsc) {
            _sortAsc = false;
            _callModel("sort", [column, Qt.DescendingOrder]);
        } else {
            _sortCol = -1;
            _callModel("clearSort", []);
        }
    }

    function _cellClicked(row, column, display) {
        const m = model;
        if (!m)
            return;
        _sel.setCurrentIndex(m.index(row, 0), ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows);
        _setSelectedRow(row, true);
        rowClicked(row);
        cellClicked(row, column, display);
    }

    // The cell under a point of the content item. The view's cellAtPos
    // takes a point of the view and adds the scroll offset itself: handed a
    // point of the content it would count the offset twice.
    function _cellAt(x, y) {
        return _tv.cellAtPosition(Qt.point(x, y));
    }

    // The loaded cell under a press or click in the content item, or null
    // when the pointer is between cells or left the cell it pressed.
    function _cellUnder(mouse, pressedCell) {
        const at = _cellAt(mouse.x, mouse.y);
        if (at.x < 0 || at.y < 0 || at.x !== pressedCell.x || at.y !== pressedCell.y)
            return null;
        return _tv.itemAtCell(at);
    }

    // The row under the pointer lights up; where the pointer is over no cell
    // the lit row stays, and only leaving the body clears it.
    function _trackHover() {
        if (!_tvHover.hovered)
            return;
        const scene = _tvHover.point.scenePosition;
        const p = _tv.contentItem.mapFromItem(null, scene.x, scene.y);
        const at = _cellAt(p.x, p.y);
        if (at.y >= 0)
            _hoverRow = at.y;
    }

    // A model that reports its own sort state is the truth for the indicator.
    function _reportsSort(m) {
        return m.sortColumn !== undefined && m.sortOrder !== undefined;
    }

    function _modelWasReset() {
        ++_headTick;
        _carryWidths();
        _setSelectedRow(-1, false);
        _hasNullRole = KavrinModelRoles.hasRole(model, "isNull");
        const m = model;
        if (!m)
            return;
        if (_reportsSort(m)) {
            const c = Number(m.sortColumn);
            _sortCol = c >= 0 ? c : -1;
            _sortAsc = _sortCol < 0 || Number(m.sortOrder) === Qt.AscendingOrder;
        } else if (!_inSortCall) {
            // New contents the grid did not ask for: whatever order the
            // indicator showed is gone.
            _sortCol = -1;
            _sortAsc = true;
        }
    }

    // Qt 6.4's table rebuilds from its first row after a model reset: with
    // the view far down it would load every row above it (a sort or a filter
    // of 100,000 rows, scrolled to the end, took seconds). So the view goes to
    // the top before the reset and comes back once the table is rebuilt
    // there, which loads one screenful at each end.
    property real _yBeforeReset: -1

    // The column titles, in order.
    function _titles() {
        const m = model;
        const out = [];
        if (!m || typeof m.headerData !== "function")
            return out;
        const n = typeof m.columnCount === "function" ? m.columnCount() : _tv.columns;
        for (let c = 0; c < n; ++c)
            out.push(_text(m.headerData(c, Qt.Horizontal, Qt.DisplayRole)));
        return out;
    }

    // A width set by hand belongs to a column by its title (the n-th column
    // of a title for a repeated one), not by its place: after a reset the
    // widths go to the columns of the same titles, and a column that the
    // new contents do not have takes no other's width. The widths by title
    // outlast contents without those columns (a model emptied between two
    // results), until the widths are reset or another model is shown.
    property var _titlesBeforeReset: null
    property var _widthsByTitle: ({})

    function _titleKey(titles, c) {
        let n = 0;
        for (let i = 0; i < c; ++i)
            if (titles[i] === titles[c])
                ++n;
        return titles[c] + "\u0000" + n;
    }

    function _carryWidths() {
        const before = _titlesBeforeReset;
        _titlesBeforeReset = null;
        const byTitle = Object.assign({}, _widthsByTitle);
        if (before) {
            for (const c in _colWidths)
                if (Number(c) < before.length)
                    byTitle[_titleKey(before, Number(c))] = _colWidths[c];
        }
        _widthsByTitle = byTitle;
        if (Object.keys(byTitle).length === 0)
            return;
        const after = _titles();
        const widths = {};
        for (let c = 0; c < after.length; ++c) {
            const w = byTitle[_titleKey(after, c)];
            if (w !== undefined)
                widths[c] = w;
        }
        _colWidths = widths;
        // The table may have laid out the new columns before this ran.
        Qt.callLater(_relayout);
    }

    function _modelAboutToReset() {
        _titlesBeforeReset = _titles();
        if (_tv.contentY <= 0)
            return;
        _yBeforeReset = _tv.contentY;
        _tv.contentY = 0;
    }

    function _restoreAfterReset() {
        const y = _yBeforeReset;
        _yBeforeReset = -1;
        if (y <= 0)
            return;
        _tv.forceLayout();
        _tv.contentY = Math.max(0, Math.min(y, _tv.contentHeight - _tv.height));
    }

    onModelChanged: {
        _hdrCol = 0;
        ++_headTick;
        _sortCol = -1;
        _sortAsc = true;
        _colWidths = ({});
        _widthsByTitle = ({});
        _setSelectedRow(-1, false);
        _hasNullRole = KavrinModelRoles.hasRole(model, "isNull");
        Qt.callLater(_relayout);
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onModelAboutToBeReset() { root._modelAboutToReset(); }
        function onModelReset() {
            root._modelWasReset();
            // Later, so that the table has taken the reset in whatever order
            // the model's receivers run.
            Qt.callLater(root._restoreAfterReset);
        }
        function onHeaderDataChanged() { ++root._headTick; }
        // Rows moved by the model: the selection followed its records.
        function onLayoutChanged() {
            root._setSelectedRow(_sel.hasSelection && _sel.currentIndex.valid ? _sel.currentIndex.row : -1, false);
        }
    }

    // The fonts in which values and titles are drawn.
    TextMetrics {
        id: _fitCellText
        font: root._valueFont
    }

    TextMetrics {
        id: _fitHeadText
        font: root._headFont
    }

    ItemSelectionModel {
        id: _sel
        objectName: "_sel"
        model: root.model
    }

    HorizontalHeaderView {
        id: _header
        objectName: "_header"
        visible: root.showHeader
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.showHeader ? root.headerHeight : 0
        clip: true
        syncView: _tv
        boundsBehavior: Flickable.StopAtBounds
        rowHeightProvider: function() { return root.headerHeight; }

        activeFocusOnTab: root.showHeader && _tv.columns > 0
        Accessible.role: Accessible.ColumnHeader
        Accessible.name: root._hdrLabel
        Accessible.description: _tv.columns > 0 ? root._hdrState : ""
        Accessible.focusable: activeFocusOnTab
        Keys.onPressed: (event) => root._headerKey(event)

        // The header's looks that change with the pointer or the keys are
        // shared by all its cells rather than carried by each: one fill and
        // bottom line under the row, one hover fill that fades in over the
        // column under the pointer and one that fades out where it was, one
        // ring on the current column. A header cell is then its titles, its
        // separator and its two click areas.
        Rectangle {
            id: _headBand
            objectName: "_headBand"
            parent: _header.contentItem
            z: -2
            width: root._columnX(_tv.columns)
            height: root.headerHeight
            color: Theme.panel
            Behavior on color {
                ColorAnimation { duration: Theme.durationFast }
            }

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.border
            }
        }

        HeadHover {
            id: _headHoverA
            objectName: "_headHoverA"
        }

        HeadHover {
            id: _headHoverB
            objectName: "_headHoverB"
        }

        Item {
            objectName: "_headRing"
            parent: _header.contentItem
            z: 1
            readonly property int column: root._hdrAt
            visible: _tv.columns > 0
            x: root._columnX(column)
            width: root._widthOf(column)
            height: root.headerHeight

            // Inside the cell: the header clips what passes its edge.
            FocusRing {
                objectName: "_focusRing"
                target: _header
                gap: 0
            }
        }

        delegate: Item {
            id: _hCell

            required property int column
            required property string display
            readonly property bool _sorted: root._sortCol === column

            implicitHeight: root.headerHeight
            implicitWidth: root.minColumnWidth

            Rectangle {
                visible: _hCell.column > 0
                width: 1
                height: parent.height
                color: Theme.border
            }

            Text {
                id: _sortArrow
                objectName: "_sortArrow"
                visible: _hCell._sorted
                x: parent.width - width - Theme.sp2
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: visible ? (root._sortAsc ? "↑" : "↓") : ""
                textFormat: Text.PlainText
                color: Theme.primaryText
                font: root._headFont
            }

            Text {
                id: _title
                objectName: "_title"
                width: (_sortArrow.visible ? _sortArrow.x : parent.width)
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                leftPadding: Theme.sp3
                rightPadding: Theme.sp1
                text: _hCell.display
                textFormat: Text.PlainText
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                color: _hCell._sorted ? Theme.textPrimary : Theme.textSecondary
                font: root._headFont
            }

            // The two click areas tell the grid whether the pointer is on
            // this cell; each hides it from the other.
            MouseArea {
                id: _sortArea
                objectName: "_sortArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                hoverEnabled: true
                onContainsMouseChanged: root._hoverHeader(_hCell.column, containsMouse || _resizeHandle.containsMouse)
                onClicked: root._headerClicked(_hCell.column)
            }

            MouseArea {
                id: _resizeHandle
                objectName: "_resizeHandle"

                property real _startX: 0
                property real _startW: 0

                x: parent.width - width
                width: 6
                height: parent.height
                cursorShape: Qt.SizeHorCursor
                hoverEnabled: true
                // The header is a flickable view: without this a horizontal
                // drag is taken over as a flick after a few pixels.
                preventStealing: true

                onContainsMouseChanged: {
                    root._hoverHeader(_hCell.column, containsMouse || _sortArea.containsMouse);
                    root._lightEdge(_hCell.column, containsMouse || pressed);
                }
                onPressedChanged: root._lightEdge(_hCell.column, containsMouse || pressed)
                onPressed: (mouse) => {
                    _startX = mapToItem(null, mouse.x, mouse.y).x;
                    _startW = _hCell.width;
                }
                onPositionChanged: (mouse) => {
                    if (!pressed)
                        return;
                    const delta = mapToItem(null, mouse.x, mouse.y).x - _startX;
                    root._setColumnWidth(_hCell.column, Math.max(root.minColumnWidth, _startW + delta));
                }
                onDoubleClicked: root.fitColumn(_hCell.column)

                // Lit while the pointer is on the handle or drags it, by
                // the grid's one fading edge colour.
                Rectangle {
                    objectName: "_resizeIndicator"
                    x: parent.width - width
                    width: 2
                    height: parent.height
                    opacity: 0.6
                    color: root._litEdge === _hCell.column ? root._edgeColor : "transparent"
                }
            }
        }
    }

    TableView {
        id: _tv
        objectName: "_tv"
        anchors.top: _header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: root.model
        selectionModel: _sel
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // Widths come from the override map and the even split alone. (From
        // Qt 6.5 on, resizableColumns must stay false, so that the view's own
        // resizing does not fight the header handles.)
        rowHeightProvider: function() { return root.rowHeight; }
        columnWidthProvider: function(column) { return root._widthOf(column); }
        // The even split depends on the width: lay out again on every change.
        onWidthChanged: root._relayout()

        // One hover handler and one click area serve every cell: a body of a
        // few hundred cells then carries no input objects of its own.
        HoverHandler {
            id: _tvHover
            onHoveredChanged: if (!hovered) root._hoverRow = -1
            onPointChanged: root._trackHover()
        }
        onContentYChanged: root._trackHover()
        onContentXChanged: root._trackHover()

        MouseArea {
            id: _cellArea
            objectName: "_cellArea"
            property point _pressedCell: Qt.point(-1, -1)
            // Inside the content item, above the cells, the size of the table.
            parent: _tv.contentItem
            anchors.fill: parent
            z: 1
            cursorShape: Qt.PointingHandCursor
            onPressed: (mouse) => {
                _pressedCell = root._cellAt(mouse.x, mouse.y);
                root._pointerFocus = true;
                root.forceActiveFocus(Qt.MouseFocusReason);
            }
            onClicked: (mouse) => {
                const cell = root._cellUnder(mouse, _pressedCell);
                if (cell)
                    root._cellClicked(cell.row, cell.column, cell.display);
            }
            onDoubleClicked: (mouse) => {
                const cell = root._cellUnder(mouse, _pressedCell);
                if (cell)
                    root.cellDoubleClicked(cell.row, cell.column, cell.display);
            }
        }

        // The rows' fills under the cells: one band per row in view, carrying
        // the stripe or the selection tint and the row's bottom line, and one
        // hover wash over them, instead of a rectangle or two in every cell.
        // Band k always shows a row r with r % count == k, and the count is
        // even, so a band keeps its stripe while rows scroll through it. The
        // line is the border blended over its row's fill beforehand, so that
        // only the selected row draws anything translucent.
        Item {
            id: _fills
            objectName: "_rowFills"
            parent: _tv.contentItem
            z: -1
            readonly property int _firstRow: Math.max(0, Math.floor(_tv.contentY / root.rowHeight))
            // Rows in view plus one partly shown at each end, rounded up to
            // an even count.
            readonly property int _count: {
                const n = Math.ceil(_tv.height / root.rowHeight) + 2;
                return n + n % 2;
            }
            readonly property real _rowsWidth: root._columnX(_tv.columns)

            Repeater {
                model: _fills._count
                delegate: Rectangle {
                    id: _band
                    required property int index
                    readonly property int row: _fills._firstRow
                                               + ((index - _fills._firstRow) % _fills._count + _fills._count) % _fills._count
                    readonly property bool _stripe: root.striped && index % 2 === 1
                    readonly property color _base: _stripe ? root._oddFill : root._evenFill

                    visible: row < _tv.rows
                    y: row * root.rowHeight
                    width: _fills._rowsWidth
                    height: root.rowHeight
                    color: row === root._selectedRow ? root._fade(_base, root._selectionTint, root._selFade)
                         : row === root._fadingRow ? root._fade(root._selectionTint, _base, root._selFade)
                         : _base

                    Rectangle {
                        y: root.rowHeight - 1
                        width: parent.width
                        height: 1
                        color: _band.row === root._selectedRow || _band.row === root._fadingRow
                               ? root._rowLine : Qt.tint(_band._base, root._rowLine)
                    }
                }
            }

            // Over the fills, under the text.
            Rectangle {
                id: _wash
                objectName: "_wash"
                readonly property int row: root._hoverRow
                visible: row >= 0 && row < _tv.rows
                y: row * root.rowHeight
                width: _fills._rowsWidth
                height: root.rowHeight
                color: Theme.hover
            }
        }

        // The column lines stand still while the rows scroll under them: they
        // lie over the view rather than in its content, so a scroll down
        // moves none of them (a full-height line that moved with the content
        // cost the software renderer about as much as all the cells). Under
        // the scroll bars. Each line is opaque, the border blended over the
        // plain row's fill: the raster engine splits a translucent fill taller
        // than about a hundred pixels over its thread pool, and nine of those
        // in every frame cost more than the rest of the drawing.
        Item {
            id: _columnLines
            objectName: "_columnLines"
            parent: _tv
            z: 1
            width: _tv.width
            height: Math.max(0, Math.min(_tv.height, _tv.rows * root.rowHeight - _tv.contentY))
            Repeater {
                model: Math.max(0, _tv.columns - 1)
                delegate: Rectangle {
                    required property int index
                    x: root._columnX(index + 1) - _tv.contentX
                    visible: x >= 0 && x < _columnLines.width
                    width: 1
                    height: _columnLines.height
                    color: Qt.tint(root._evenFill, root._columnLine)
                }
            }
        }

        ScrollBar.vertical: ScrollBar {
            id: _vbar
            z: 2
            policy: ScrollBar.AsNeeded
            contentItem: Rectangle {
                implicitWidth: 8
                implicitHeight: 8
                radius: 3
                color: Theme.textDisabled
                opacity: 0.6
                visible: _vbar.size < 1.0
            }
            background: Rectangle { color: "transparent" }
        }

        ScrollBar.horizontal: ScrollBar {
            id: _hbar
            z: 2
            policy: ScrollBar.AsNeeded
            contentItem: Rectangle {
                implicitWidth: 8
                implicitHeight: 8
                radius: 3
                color: Theme.textDisabled
                opacity: 0.6
                visible: _hbar.size < 1.0
            }
            background: Rectangle { color: "transparent" }
        }

        // A model without an isNull role has no NULLs; one with it hands the
        // role to every cell as a required property.
        delegate: root._hasNullRole ? _nullAwareCell : _valueCell
    }

    // A header fill over the column under the pointer, fading in while the
    // pointer stays and out once it has left.
    component HeadHover: Rectangle {
        // The column this fill lies over, -1 before its first use.
        property int column: -1

        parent: _header.contentItem
        z: -1
        visible: column >= 0 && opacity > 0
        x: column >= 0 ? root._columnX(column) : 0
        width: column >= 0 ? root._widthOf(column) : 0
        height: root.headerHeight - 1
        color: Theme.surfaceVariant
        opacity: column >= 0 && column === root._hdrHover ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: Theme.durationFast }
        }
    }

    // A body cell is its text alone: the fills, lines, wash, clicks and the
    // focus ring belong to the grid. Its width and height are set here as
    // well as by the view, so that its text is laid out (and elided) once,
    // at its real width, instead of once unbounded and again when the view
    // sizes it.
    component BodyCell: Text {
        id: _cell

        required property int row
        required property int column
        required property bool selected
        required property string display
        property bool isNull: false

        objectName: "_value"
        width: root._widths[column] ?? root.minColumnWidth
        height: root.rowHeight
        leftPadding: Theme.sp3
        verticalAlignment: Text.AlignVCenter
        // Values come from outside: never markup (an <img> would be
        // fetched), never more than one line over the rows below.
        text: isNull ? "NULL" : display
        textFormat: Text.PlainText
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        color: isNull ? Theme.textDisabled : Theme.textPrimary
        font: isNull ? root._nullFont : root._valueFont

        Component.onCompleted: ++root._cellsCreated
        Component.onDestruction: ++root._cellsDestroyed
        TableView.onReused: ++root._cellsReused
    }

    Component {
        id: _valueCell
        BodyCell {}
    }

    Component {
        id: _nullAwareCell
        BodyCell {
            required isNull
        }
    }

    // Over the header and the rows, inside the grid's edge.
    Rectangle {
        id: _focusRing
        objectName: "_focusRing"
        anchors.fill: parent
        z: 3
        visible: root.activeFocus && !root._pointerFocus
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
    }
}
