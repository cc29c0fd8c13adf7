pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin

// The tree of one database's schemas, tables and columns under a header and
// a search field. It keeps its own expansion state, search text and selected
// (schema, table) pair and reports every gesture through signals that carry
// the raw names; copying, statistics, DDL, browsing and graphs are the host's.
//
// The tree is one list of the rows that show: a schema row, the table rows of
// an expanded schema that pass the search, the column rows of an expanded
// table. Expanding, collapsing and searching add and take away rows where
// they change, so the rows around them, and their hover, stay.
//
// From the keyboard the search field and the tree are two Tab stops. In the
// tree Up, Down, Page Up, Page Down, Home and End move the current row,
// Right opens a schema or a table and Left closes it, Space does what a
// click does and Enter what a double click does.
Item {
    id: root

    property var schemas: []
    property string databaseName: ""
    property string activeTable: ""
    property string activeSchema: ""
    property string searchText: ""
    property bool showBrowseAction: false
    property bool framed: true

    signal schemaDoubleClicked(string schema)
    signal tableSelected(string schema, string name)
    signal columnClicked(string schema, string table, string column)
    signal tableDoubleClicked(string schema, string name)
    signal columnDoubleClicked(string schema, string table, string column)
    signal tableQuickBrowseRequested(string schema, string name)
    signal tableStatsRequested(string schema, string name)
    signal tableDdlRequested(string schema, string name)
    signal tableCopyNameRequested(string schema, string name)
    signal schemaCopyNameRequested(string schema)
    signal schemaGraphRequested(string schema)

    implicitWidth: 260
    implicitHeight: 380

    // "s::" + schema and "t::" + schema + "::" + table to true or false. It
    // is only ever replaced whole, and keys are never removed.
    property var _expanded: ({})
    // Per schema (by position): the positions of its tables that pass the
    // search, in order.
    property var _passing: []
    // The rows the tree shows, as kind (0 schema, 1 table, 2 column) and the
    // positions of schema, table and column; _rows holds the same for the
    // list view.
    property var _flat: []
    property var _keys: []
    // Joins column names for the search; a query holding it is tested name
    // by name instead.
    readonly property string _sep: "\u0000"

    readonly property var _schemaMenuItems: [
        { label: "Copy name", icon: Icons.copy, act: "copy" },
        { label: "Schema graph", icon: Icons.graph, act: "graph" }
    ]
    readonly property var _tableMenuItems: [
        { label: "Copy name", icon: Icons.copy, act: "copy" },
        { label: "Statistics", icon: Icons.chartBar, act: "stats" },
        { label: "View DDL", icon: Icons.code, act: "ddl" }
    ]

    function _isSchemaExpanded(name) {
        return _expanded["s::" + name] !== false
    }

    function _isTableExpanded(schemaName, tableName) {
        return _expanded["t::" + schemaName + "::" + tableName] === true
    }

    function _toggleSchema(name) {
        const key = "s::" + name
        const copy = Object.assign({}, _expanded)
        copy[key] = !(copy[key] !== false)
        _expanded = copy
        _relayout()
    }

    function _toggleTable(schemaName, tableName) {
        const key = "t::" + schemaName + "::" + tableName
        const copy = Object.assign({}, _expanded)
        copy[key] = copy[key] !== true
        _expanded = copy
        _relayout()
    }

    // What a click and a double click on row `i` of the tree do.
    function _activateRow(i, twice) {
        const row = _flat[i]
        if (!row)
            return
        const sName = _name(_schemaAt(row.s))
        if (row.k === 0) {
            if (twice)
                schemaDoubleClicked(sName)
            else
                _toggleSchema(sName)
            return
        }
        const tName = _name(_tableAt(row.s, row.t))
        if (row.k === 1) {
            if (twice) {
                tableDoubleClicked(sName, tName)
            } else {
                _toggleTable(sName, tName)
                activeTable = tName
                activeSchema = sName
                tableSelected(sName, tName)
            }
            return
        }
        const cName = _name(_columnAt(row.s, row.t, row.c))
        if (twice)
            columnDoubleClicked(sName, tName, cName)
        else
            columnClicked(sName, tName, cName)
    }

    // Right opens, Left closes; Left on a closed row or a column goes to the
    // row it belongs to.
    function _openRow(i, open) {
        const row = _flat[i]
        if (!row)
            return
        const sName = _name(_schemaAt(row.s))
        if (row.k === 0) {
            if (_isSchemaExpanded(sName) !== open)
                _toggleSchema(sName)
            return
        }
        const tName = _name(_tableAt(row.s, row.t))
        if (row.k === 1 && _isTableExpanded(sName, tName) !== open) {
            _toggleTable(sName, tName)
            return
        }
        if (!open) {
            const up = row.k === 2 ? 1 : 0
            for (let j = i - 1; j >= 0; --j) {
                if (_flat[j].k === up && _flat[j].s === row.s) {
                    _setCurrent(j)
                    return
                }
            }
        }
    }

    function _setCurrent(i) {
        const n = _flat.length
        if (n === 0)
            return
        _tree.currentIndex = Math.max(0, Math.min(n - 1, i))
        _tree.positionViewAtIndex(_tree.currentIndex, ListView.Contain)
    }

    function _treeKey(event) {
        const i = _tree.currentIndex
        const page = Math.max(1, Math.floor(_tree.height / 30) - 1)
        switch (event.key) {
        case Qt.Key_Down: _setCurrent(i < 0 ? 0 : i + 1); break
        case Qt.Key_Up: _setCurrent(i < 0 ? 0 : i - 1); break
        case Qt.Key_PageDown: _setCurrent(i < 0 ? page : i + page); break
        case Qt.Key_PageUp: _setCurrent(i - page); break
        case Qt.Key_Home: _setCurrent(0); break
        case Qt.Key_End: _setCurrent(_flat.length - 1); break
        case Qt.Key_Right: _openRow(i, true); break
        case Qt.Key_Left: _openRow(i, false); break
        case Qt.Key_Space: _activateRow(i, false); break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (event.isAutoRepeat)
                break
            _activateRow(i, true)
            break
        default:
            return
        }
        event.accepted = true
    }

    function _list(value) {
        return value !== undefined && value !== null && value.length !== undefined ? value : []
    }

    function _name(map) {
        return map && map.name !== undefined && map.name !== null ? String(map.name) : ""
    }

    // A table passes when its lower-cased name, or that of one of its
    // columns, holds the lower-cased query; the query is not trimmed.
    function _passes(table, query) {
        if (!table)
            return false
        if (_name(table).toLowerCase().indexOf(query) >= 0)
            return true
        const columns = _list(table.columns)
        for (let i = 0; i < columns.length; ++i) {
            if (_name(columns[i]).toLowerCase().indexOf(query) >= 0)
                return true
        }
        return false
    }

    function _filteredTables(tables) {
        const list = _list(tables)
        const query = searchText.toLowerCase()
        if (query === "")
            return tables !== undefined && tables !== null ? tables : []
        const out = []
        for (let i = 0; i < list.length; ++i) {
            if (_passes(list[i], query))
                out.push(list[i])
        }
        return out
    }

    function _tableIcon(type) {
        if (type === "view")
            return Icons.eye
        if (type === "index")
            return Icons.hash
        return Icons.table
    }

    // From the icon font: a primary key, a foreign key, a nullable column
    // and one that is not.
    function _colIcon(col) {
        if (col && col.pk)
            return Icons.key
        if (col && col.fk)
            return Icons.linkSimple
        if (col && col.nullable)
            return Icons.circleDashed
        return Icons.diamond
    }

    // The tables of the schema at position s that pass the search.
    function _tablesOf(s) {
        const schema = _list(schemas)[s]
        const tables = _list(schema ? schema.tables : undefined)
        const passing = _passing[s] || []
        const out = []
        for (let i = 0; i < passing.length; ++i)
            out.push(tables[passing[i]])
        return out
    }

    function _schemaAt(s) {
        return _list(schemas)[s]
    }

    function _tableAt(s, t) {
        const schema = _schemaAt(s)
        return schema ? _list(schema.tables)[t] : undefined
    }

    function _columnAt(s, t, c) {
        const table = _tableAt(s, t)
        return table ? _list(table.columns)[c] : undefined
    }

    // Tests the lower-cased names that _indexSchemas keeps: the table's, and
    // its columns' joined by a character that the query is checked for.
    function _refilter() {
        const keys = _keys
        const query = searchText.toLowerCase()
        const joinable = query.indexOf(_sep) < 0
        const passing = []
        for (let s = 0; s < keys.length; ++s) {
            const sk = keys[s]
            const keep = []
            for (let t = 0; t < sk.tables.length; ++t) {
                if (query === "" || sk.lower[t].indexOf(query) >= 0
                        || (joinable ? sk.columnsLower[t].indexOf(query) >= 0
                                     : _passes(_tableAt(s, t), query)))
                    keep.push(t)
            }
            passing.push(keep)
        }
        _passing = passing
    }

    function _buildRows() {
        const list = _list(schemas)
        const open = _expanded
        const keys = _keys
        const passing = _passing
        const rows = []
        for (let s = 0; s < list.length; ++s) {
            rows.push({ k: 0, s: s, t: -1, c: -1 })
            const sk = keys[s]
            if (open[sk.key] === false)
                continue
            const pass = passing[s]
            for (let i = 0; i < pass.length; ++i) {
                const t = pass[i]
                rows.push({ k: 1, s: s, t: t, c: -1 })
                if (open[sk.tables[t]] !== true)
                    continue
                const n = sk.columns[t]
                for (let c = 0; c < n; ++c)
                    rows.push({ k: 2, s: s, t: t, c: c })
            }
        }
        return rows
    }

    // The expansion keys of every schema and table and the column counts,
    // worked out once per list.
    function _indexSchemas() {
        const list = _list(schemas)
        const keys = []
        for (let s = 0; s < list.length; ++s) {
            const sName = _name(list[s])
            const tables = _list(list[s] ? list[s].tables : undefined)
            const tableKeys = []
            const columns = []
            const lower = []
            const columnsLower = []
            for (let t = 0; t < tables.length; ++t) {
                const tName = _name(tables[t])
                const cols = _list(tables[t] ? tables[t].columns : undefined)
                tableKeys.push("t::" + sName + "::" + tName)
                columns.push(cols.length)
                lower.push(tName.toLowerCase())
                const names = []
                for (let c = 0; c < cols.length; ++c)
                    names.push(_name(cols[c]).toLowerCase())
                columnsLower.push(names.join(_sep))
            }
            keys.push({ key: "s::" + sName, tables: tableKeys, columns: columns, lower: lower, columnsLower: columnsLower })
        }
        _keys = keys
    }

    // Replaces only the stretch of rows between what stayed the same at the
    // start and at the end.
    function _relayout() {
        const rows = _buildRows()
        const old = _flat
        const n = old.length
        const m = rows.length
        const same = (a, b) => a.k === b.k && a.s === b.s && a.t === b.t && a.c === b.c
        let p = 0
        while (p < n && p < m && same(old[p], rows[p]))
            ++p
        let q = 0
        while (q < n - p && q < m - p && same(old[n - 1 - q], rows[m - 1 - q]))
            ++q
        if (n - p - q > 0)
            _rows.remove(p, n - p - q)
        if (m - p - q > 0)
            _rows.insert(p, rows.slice(p, m - q))
        _flat = rows
    }

    // A new list opens the schemas it has not seen before; every state the
    // map holds, of schemas gone or still there, stays.
    onSchemasChanged: {
        const copy = Object.assign({}, _expanded)
        const list = _list(schemas)
        for (let s = 0; s < list.length; ++s) {
            const key = "s::" + _name(list[s])
            if (copy[key] === undefined)
                copy[key] = true
        }
        _expanded = copy
        _indexSchemas()
        _refilter()
        _rows.clear()
        _flat = []
        _relayout()
    }

    onSearchTextChanged: {
        _refilter()
        _relayout()
    }

    Component.onCompleted: {
        if (_flat.length === 0 && _list(schemas).length > 0)
            schemasChanged()
    }

    ListModel {
        id: _rows
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.color: Theme.border
        border.width: root.framed ? 1 : 0
        radius: 0
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: _header
                objectName: "_header"
                width: parent.width
                height: 36
                color: Theme.panel

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                Row {
                    id: _hdrRow
                    objectName: "_hdrRow"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2

                    Icon {
                        id: _hdrIcon
                        objectName: "_hdrIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.database
                        size: 14
                        color: Theme.primary
                    }

                    Text {
                        id: _hdrTitle
                        objectName: "_hdrTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, Math.max(0, _hdrRow.width - _hdrIcon.width - _hdrCount.width - 2 * _hdrRow.spacing))
                        text: root.databaseName !== "" ? root.databaseName : "Schemas"
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Font.Medium
                    }

                    Text {
                        id: _hdrCount
                        objectName: "_hdrCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "(" + root._list(root.schemas).length + ")"
                        textFormat: Text.PlainText
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: 11
                    }
                }
            }

            Item {
                id: _searchBar
                objectName: "_searchBar"
                width: parent.width
                height: 32

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                Row {
                    id: _searchRow
                    objectName: "_searchRow"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.sp2
                    anchors.rightMargin: Theme.sp2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.magnifyingGlass
                        size: 12
                        color: Theme.textDisabled
                    }

                    TextInput {
                        id: _sbSearch
                        objectName: "_sbSearch"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _searchRow.width - 12 - Theme.sp2 - (text.length > 0 ? 16 + Theme.sp2 : 0)
                        clip: true
                        selectByMouse: true
                        activeFocusOnTab: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Search tables"
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        onTextChanged: root.searchText = text
                        // Down goes on to the tree.
                        Keys.onDownPressed: {
                            _tree.forceActiveFocus(Qt.TabFocusReason)
                            if (_tree.currentIndex < 0)
                                root._setCurrent(0)
                        }

                        Text {
                            objectName: "_sbPlaceholder"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _sbSearch.text.length === 0
                            text: "Search tables\u2026"
                            textFormat: Text.PlainText
                            color: Theme.textDisabled
                            font: _sbSearch.font
                        }
                    }

                    Item {
                        id: _sbClear
                        objectName: "_sbClear"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: _sbSearch.text.length > 0
                        width: 16
                        height: 16

                        HoverHandler {
                            id: _clearHover
                        }

                        Icon {
                            anchors.centerIn: parent
                            name: Icons.x
                            size: 11
                            color: _clearHover.hovered ? Theme.textSecondary : Theme.textDisabled
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: _sbSearch.clear()
                        }
                    }
                }
            }

            ListView {
                id: _tree
                objectName: "_tree"
                width: parent.width
                height: Math.max(0, root.height - 36 - 32)
                clip: true
                model: _rows
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                activeFocusOnTab: true
                // The keys are the browser's own (see _treeKey).
                keyNavigationEnabled: false
                Accessible.role: Accessible.Tree
                Accessible.name: "Schema tree"
                Keys.onPressed: (event) => root._treeKey(event)
                // The keyboard lands on the first row when it has none.
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) root._setCurrent(0)

                T.ScrollBar.vertical: T.ScrollBar {
                    objectName: "_treeScroll"
                }

                // One ring, over the current row while the tree has the
                // keyboard: it moves into that row's slot, after the row.
                Rectangle {
                    objectName: "_treeFocusRing"
                    parent: _tree.currentItem
                    anchors.fill: parent
                    z: 3
                    visible: _tree.activeFocus && InputModality.keyboard && parent !== null
                    color: "transparent"
                    radius: Theme.radiusSm
                    border.width: 2
                    border.color: Theme.primary
                }

                // Each slot makes the row of its kind; a slot never changes
                // kind, rows come and go instead.
                delegate: Item {
                    id: _slot
                    required property int k
                    required property int s
                    required property int t
                    required property int c

                    width: _tree.width
                    height: k === 0 ? 30 : k === 1 ? 32 : 26
                    // The current row takes the keys from the tree: it says
                    // what it is, by its schema's, table's or column's name.
                    Accessible.role: Accessible.TreeItem
                    Accessible.name: root._name(k === 0 ? root._schemaAt(s) : k === 1 ? root._tableAt(s, t)
                                                                                        : root._columnAt(s, t, c))

                    Component.onCompleted: {
                        if (k === 0)
                            _schemaRow.createObject(_slot, { s: s })
                        else if (k === 1)
                            _tableRow.createObject(_slot, { s: s, t: t })
                        else
                            _columnRow.createObject(_slot, { s: s, t: t, c: c })
                    }
                }
            }
        }
    }

    Component {
        id: _schemaRow

        Rectangle {
            id: _sDel
            objectName: "_schemaRow"
            required property int s
            readonly property var _sb: root
            readonly property var modelData: root._schemaAt(s)
            readonly property string _sName: root._name(modelData)
            readonly property bool _sExpanded: root._isSchemaExpanded(_sName)
            readonly property var _sTables: root._tablesOf(s)
            readonly property bool hovered: _sHover.hovered

            anchors.fill: parent
            color: hovered ? Theme.hover : "transparent"

            HoverHandler {
                id: _sHover
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }

            Row {
                id: _sContent
                objectName: "_content"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.sp2
                anchors.rightMargin: 6 + 22 + Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp2

                Icon {
                    id: _sCaret
                    objectName: "_caret"
                    anchors.verticalCenter: parent.verticalCenter
                    name: Icons.caretRight
                    size: 10
                    color: Theme.textSecondary
                    rotation: _sDel._sExpanded ? 90 : 0
                    Behavior on rotation {
                        NumberAnimation { objectName: "_caretTurn"; duration: Theme.durationFast; easing.type: Easing.Linear }
                    }
                }

                Icon {
                    id: _sIcon
                    objectName: "_icon"
                    anchors.verticalCenter: parent.verticalCenter
                    name: Icons.treeStructure
                    size: 13
                    color: Theme.primary
                }

                Text {
                    objectName: "_name"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, _sContent.width - _sCaret.width - _sIcon.width - _sCount.width - 3 * _sContent.spacing))
                    text: _sDel._sName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }

                Text {
                    id: _sCount
                    objectName: "_count"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "(" + _sDel._sTables.length + ")"
                    textFormat: Text.PlainText
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    // Medium: the regular weight's thin strokes read at
                    // under 4.5:1 in this grey at this size.
                    font.pixelSize: Theme.textXs
                    font.weight: Font.Medium
                }
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root._toggleSchema(_sDel._sName)
                onDoubleClicked: root.schemaDoubleClicked(_sDel._sName)
            }

            // The button is made when the pointer first comes over the
            // row: most rows are never hovered.
            property Item _moreButton: null
            onHoveredChanged: {
                if (hovered && !_moreButton)
                    _moreButton = _sMoreComponent.createObject(_sDel)
            }

            Component {
                id: _sMoreComponent

                Rectangle {
                    id: _sMore
                    objectName: "_moreButton"
                    visible: _sDel.hovered
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    radius: Theme.radiusSm
                    color: _sMoreHover.hovered ? Theme.hover : "transparent"
                    property Item menu: null

                    HoverHandler {
                        id: _sMoreHover
                    }

                    Icon {
                        anchors.centerIn: parent
                        name: Icons.dotsThree
                        size: 13
                        color: Theme.textSecondary
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: (mouse) => {
                            mouse.accepted = true
                            if (!_sMore.menu)
                                _sMore.menu = _schMenuComponent.createObject(_sMore)
                            _sMore.menu.open()
                        }
                    }

                    // Made on the first click: most rows never open theirs.
                    Component {
                        id: _schMenuComponent

                        Menu {
                            objectName: "_schMoreMenu"
                            model: root._schemaMenuItems
                            onTriggered: (index, item) => {
                                const name = _sDel._sName
                                if (item && item.act === "copy")
                                    root.schemaCopyNameRequested(name)
                                else if (item && item.act === "graph")
                                    root.schemaGraphRequested(name)
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: _tableRow

        Rectangle {
            id: _tDel
            objectName: "_tableRow"
            required property int s
            required property int t
            readonly property var _sb: root
            readonly property var modelData: root._tableAt(s, t)
            readonly property string _sName: root._name(root._schemaAt(s))
            readonly property string _tName: root._name(modelData)
            readonly property bool _active: modelData !== undefined && modelData !== null
                                            && modelData.name === root.activeTable && _sName === root.activeSchema
            readonly property bool _tExpanded: root._isTableExpanded(_sName, _tName)
            readonly property int _indent: Theme.sp4 + Theme.sp2
            readonly property bool hovered: _tHover.hovered
            readonly property var _columns: modelData ? modelData.columns : undefined

            anchors.fill: parent
            color: _active ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)
                           : hovered ? Theme.hover : "transparent"

            HoverHandler {
                id: _tHover
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }

            Row {
                id: _tContent
                objectName: "_content"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: _tDel._indent
                anchors.rightMargin: (root.showBrowseAction ? 32 + 22 : 6 + 22) + Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp2

                Icon {
                    id: _tCaret
                    objectName: "_caret"
                    anchors.verticalCenter: parent.verticalCenter
                    name: Icons.caretRight
                    size: 10
                    color: Theme.textSecondary
                    rotation: _tDel._tExpanded ? 90 : 0
                    Behavior on rotation {
                        NumberAnimation { objectName: "_caretTurn"; duration: Theme.durationFast; easing.type: Easing.Linear }
                    }
                }

                Icon {
                    id: _tIcon
                    objectName: "_icon"
                    anchors.verticalCenter: parent.verticalCenter
                    name: root._tableIcon(_tDel.modelData ? _tDel.modelData.type : undefined)
                    size: 13
                    color: _tDel.modelData && _tDel.modelData.type === "view" ? Theme.info : Theme.primary
                }

                Text {
                    objectName: "_name"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, _tContent.width - _tCaret.width - _tIcon.width - _tCount.width - 3 * _tContent.spacing))
                    text: _tDel._tName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: _tDel._active ? Theme.primaryText : Theme.textPrimary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    font.weight: _tDel._active ? Font.Medium : Font.Normal
                }

                Text {
                    id: _tCount
                    objectName: "_count"
                    anchors.verticalCenter: parent.verticalCenter
                    text: _tDel._columns !== undefined && _tDel._columns !== null ? "(" + root._list(_tDel._columns).length + ")" : ""
                    textFormat: Text.PlainText
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    // Medium: the regular weight's thin strokes read at
                    // under 4.5:1 in this grey at this size.
                    font.pixelSize: Theme.textXs
                    font.weight: Font.Medium
                }
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    const schemaName = _tDel._sName
                    const tableName = _tDel._tName
                    root._toggleTable(schemaName, tableName)
                    root.activeTable = tableName
                    root.activeSchema = schemaName
                    root.tableSelected(schemaName, tableName)
                }
                onDoubleClicked: root.tableDoubleClicked(_tDel._sName, _tDel._tName)
            }

            // The buttons are made when the pointer first comes over the
            // row: most rows are never hovered.
            property Item _buttons: null
            onHoveredChanged: {
                if (hovered && !_buttons)
                    _buttons = _tButtonsComponent.createObject(_tDel)
            }

            Component {
                id: _tButtonsComponent

                Item {
                    anchors.fill: parent

                    Rectangle {
                        id: _tMore
                        objectName: "_moreButton"
                        visible: _tDel.hovered
                        anchors.right: parent.right
                        anchors.rightMargin: root.showBrowseAction ? 32 : 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        radius: Theme.radiusSm
                        color: _tMoreHover.hovered ? Theme.hover : "transparent"
                        property Item menu: null

                        HoverHandler {
                            id: _tMoreHover
                        }

                        Icon {
                            anchors.centerIn: parent
                            name: Icons.dotsThree
                            size: 13
                            color: Theme.textSecondary
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: (mouse) => {
                                mouse.accepted = true
                                if (!_tMore.menu)
                                    _tMore.menu = _tableMenuComponent.createObject(_tMore)
                                _tMore.menu.open()
                            }
                        }

                        Component {
                            id: _tableMenuComponent

                            Menu {
                                objectName: "_moreMenu"
                                model: root._tableMenuItems
                                onTriggered: (index, item) => {
                                    const schemaName = _tDel._sName
                                    const tableName = _tDel._tName
                                    const act = item ? item.act : undefined
                                    if (act === "copy")
                                        root.tableCopyNameRequested(schemaName, tableName)
                                    else if (act === "stats")
                                        root.tableStatsRequested(schemaName, tableName)
                                    else if (act === "ddl")
                                        root.tableDdlRequested(schemaName, tableName)
                                }
                            }
                        }
                    }

                    Rectangle {
                        id: _tPlay
                        objectName: "_browseButton"
                        visible: root.showBrowseAction && _tDel.hovered
                        anchors.right: parent.right
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        radius: Theme.radiusSm
                        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, _tPlayHover.hovered ? 0.18 : 0.08)

                        HoverHandler {
                            id: _tPlayHover
                        }

                        Icon {
                            anchors.centerIn: parent
                            name: Icons.play
                            size: 11
                            color: Theme.primary
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: (mouse) => {
                                mouse.accepted = true
                                root.tableQuickBrowseRequested(_tDel._sName, _tDel._tName)
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: _columnRow

        Rectangle {
            id: _cDel
            objectName: "_columnRow"
            required property int s
            required property int t
            required property int c
            readonly property var _sb: root
            readonly property var modelData: root._columnAt(s, t, c)
            readonly property string _sName: root._name(root._schemaAt(s))
            readonly property string _tName: root._name(root._tableAt(s, t))
            readonly property int _indent: Theme.sp4 + Theme.sp2
            readonly property bool hovered: _cHover.hovered

            anchors.fill: parent
            color: hovered ? Theme.hover : "transparent"

            HoverHandler {
                id: _cHover
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
                opacity: 0.5
            }

            Row {
                id: _cContent
                objectName: "_content"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: _cDel._indent + 24
                anchors.rightMargin: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp2

                Icon {
                    id: _cGlyph
                    objectName: "_glyph"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    size: _cDel.modelData && (_cDel.modelData.pk || _cDel.modelData.fk) ? 13 : 9
                    name: root._colIcon(_cDel.modelData)
                    color: _cDel.modelData && _cDel.modelData.pk ? Theme.warning
                         : _cDel.modelData && _cDel.modelData.fk ? Theme.info : Theme.textDisabled
                }

                Text {
                    objectName: "_name"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, _cContent.width - _cGlyph.width - _cType.width
                                                            - (_cTag.visible ? _cTag.width + _cContent.spacing : 0)
                                                            - 2 * _cContent.spacing))
                    text: root._name(_cDel.modelData)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: 12
                }

                Text {
                    id: _cType
                    objectName: "_type"
                    anchors.verticalCenter: parent.verticalCenter
                    text: _cDel.modelData && _cDel.modelData.type ? String(_cDel.modelData.type) : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    // Medium: the regular weight's thin strokes read at
                    // under 4.5:1 in this grey at this size.
                    font.pixelSize: Theme.textXs
                    font.weight: Font.Medium
                }

                Text {
                    id: _cTag
                    objectName: "_notNull"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: _cDel.modelData !== undefined && _cDel.modelData !== null && _cDel.modelData.nullable === false
                    text: "NOT NULL"
                    textFormat: Text.PlainText
                    color: Theme.errorText
                    font.family: Theme.fontFamily
                    font.pixelSize: 9
                }
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.columnClicked(_cDel._sName, _cDel._tName, root._name(_cDel.modelData))
                onDoubleClicked: root.columnDoubleClicked(_cDel._sName, _cDel._tName, root._name(_cDel.modelData))
            }
        }
    }
}
