import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "SchemaBrowser"
    width: 500
    height: 700
    visible: true
    when: windowShown

    Component {
        id: browserComponent
        SchemaBrowser {
            width: 320
            height: 640
        }
    }

    Component {
        id: bareComponent
        SchemaBrowser { }
    }

    // Two schemas that each hold "users", a view, an index, a table without
    // columns, one with an empty list, and a schema without tables.
    function fixture() {
        return [
            { name: "public", tables: [
                { name: "users", type: "table", columns: [
                    { name: "id", type: "integer", pk: true, fk: false, nullable: false },
                    { name: "email", type: "text", pk: false, fk: false, nullable: true },
                    { name: "team_id", type: "integer", pk: false, fk: true, nullable: true }
                ] },
                { name: "orders", type: "table", columns: [
                    { name: "order_no", type: "integer", pk: true, fk: false, nullable: false },
                    { name: "usr_id", type: "integer", pk: false, fk: true, nullable: false },
                    { name: "note" }
                ] },
                { name: "active_users", type: "view", columns: [{ name: "id", type: "integer", nullable: true }] },
                { name: "orders_idx", type: "index", columns: [] },
                { name: "nocols", type: "table" }
            ] },
            { name: "audit", tables: [
                { name: "users", type: "table", columns: [{ name: "changed_at", type: "timestamp", nullable: false }] }
            ] },
            { name: "empty" }
        ]
    }

    property var events: []
    readonly property var signalNames: ["schemaDoubleClicked", "tableSelected", "columnClicked", "tableDoubleClicked",
        "columnDoubleClicked", "tableQuickBrowseRequested", "tableStatsRequested", "tableDdlRequested",
        "tableCopyNameRequested", "schemaCopyNameRequested", "schemaGraphRequested"]

    function make(props) {
        const b = createTemporaryObject(browserComponent, testCase, props || { schemas: fixture() })
        verify(b !== null)
        events = []
        for (const name of signalNames) {
            b[name].connect(function () {
                const args = Array.prototype.slice.call(arguments)
                events.push([name].concat(args).join("|"))
            })
        }
        waitForRendering(b)
        return b
    }

    function tree(b) { return findChild(b, "_tree") }

    // The rows that exist, in list order.
    function rows(b) {
        const t = tree(b)
        t.forceLayout()
        const out = []
        for (let i = 0; i < t.count; ++i) {
            const slot = t.itemAtIndex(i)
            if (slot && slot.children.length > 0)
                out.push(slot.children[0])
        }
        return out
    }

    function describe(row) {
        if (row.objectName === "_schemaRow")
            return "S:" + row._sName
        if (row.objectName === "_tableRow")
            return "T:" + row._sName + "." + row._tName
        return "C:" + row._sName + "." + row._tName + "." + part(row, "_name").text
    }

    function layout(b) {
        return rows(b).map(describe).join(" ")
    }

    function rowOf(b, label) {
        for (const row of rows(b)) {
            if (describe(row) === label)
                return row
        }
        fail("no row " + label + " in " + layout(b))
        return null
    }

    function part(item, name) {
        return findChild(item, name)
    }

    function click(b, label) {
        const row = rowOf(b, label)
        mouseClick(row, 40, row.height / 2)
        waitForRendering(b)
    }

    function hover(row) {
        mouseMove(row, 60, row.height / 2)
        tryVerify(() => row.hovered, 5000)
    }

    function button(row, name) {
        hover(row)
        const found = part(row, name)
        verify(found !== null, name)
        return found
    }

    // Opens the row's ··· menu and chooses the entry with that label.
    function choose(b, label, entry) {
        const row = rowOf(b, label)
        const more = button(row, "_moreButton")
        mouseClick(more, 11, 11)
        const menu = part(more, row.objectName === "_schemaRow" ? "_schMoreMenu" : "_moreMenu")
        verify(menu !== null, "menu made on the click")
        tryVerify(() => menu._popup.opened, 5000)
        const list = findChild(menu._popup.contentItem, "_list")
        let target = null
        for (let i = 0; i < list.count; ++i) {
            const item = list.itemAtIndex(i)
            if (item && item.modelData && item.modelData.label === entry)
                target = item
        }
        verify(target !== null, entry)
        mouseClick(target, target.width / 2, target.height / 2)
        tryVerify(() => !menu._popup.visible, 5000)
        return menu
    }

    // ---- header and search -------------------------------------------

    function test_implicitSize() {
        const b = createTemporaryObject(bareComponent, testCase)
        compare(b.implicitWidth, 260)
        compare(b.implicitHeight, 380)
        compare(tree(b).height, 380 - 36 - 32)
    }

    function test_header_data() {
        return [
            { tag: "no name", name: "", width: 320, schemas: [], title: "Schemas", count: "(0)", elided: false },
            { tag: "a name", name: "shop", width: 320, schemas: [{ name: "a" }, { name: "b" }], title: "shop", count: "(2)", elided: false },
            { tag: "a long name", name: "a database name far too long for a narrow browser", width: 200, schemas: [{ name: "a" }],
              title: "a database name far too long for a narrow browser", count: "(1)", elided: true },
            { tag: "no room", name: "shop", width: 40, schemas: [{ name: "a" }], title: "shop", count: "(1)", elided: true, zero: true }
        ]
    }

    function test_header(data) {
        const b = make({ schemas: data.schemas, databaseName: data.name })
        b.width = data.width
        waitForRendering(b)
        const header = findChild(b, "_header")
        compare(header.height, 36)
        verify(Qt.colorEqual(header.color, Theme.panel))
        const title = findChild(b, "_hdrTitle")
        const count = findChild(b, "_hdrCount")
        const icon = findChild(b, "_hdrIcon")
        compare(title.text, data.title)
        compare(title.textFormat, Text.PlainText)
        compare(count.text, data.count)
        compare(count.width, count.implicitWidth)
        compare(icon.x, 0)
        compare(icon.mapToItem(b, 0, 0).x, 12)
        if (data.zero)
            compare(title.width, 0)
        else if (data.elided)
            verify(title.width < title.implicitWidth && title.width > 0)
        else
            compare(title.width, title.implicitWidth)
        if (!data.zero)
            compare(count.x, title.x + title.width + 8, "the count sits right beside the title")
        else
            compare(count.x, icon.width + 8, "a zero-width title takes no room")
    }

    function test_searchRow() {
        const b = make()
        const bar = findChild(b, "_searchBar")
        compare(bar.height, 32)
        const field = findChild(b, "_sbSearch")
        const placeholder = findChild(b, "_sbPlaceholder")
        const clear = findChild(b, "_sbClear")
        compare(placeholder.text, "Search tables\u2026")
        verify(placeholder.visible)
        verify(!clear.visible)
        const rowWidth = findChild(b, "_searchRow").width
        compare(rowWidth, 320 - 16)
        compare(field.width, rowWidth - 12 - 8)
        mouseClick(field, 5, field.height / 2)
        keyClick(Qt.Key_O)
        compare(b.searchText, "o")
        verify(clear.visible)
        verify(!placeholder.visible)
        compare(clear.width, 16)
        compare(clear.height, 16)
        compare(field.width, rowWidth - 12 - 8 - 16 - 8)
        mouseClick(clear, 8, 8)
        compare(field.text, "")
        compare(b.searchText, "")
        verify(!clear.visible)
        verify(placeholder.visible)
    }

    // ---- expansion -------------------------------------------------------

    function test_expansionMap() {
        const b = make()
        compare(b._expanded["s::public"], true)
        compare(b._expanded["s::audit"], true)
        compare(b._expanded["s::empty"], true)
        compare(layout(b), "S:public T:public.users T:public.orders T:public.active_users T:public.orders_idx T:public.nocols"
                           + " S:audit T:audit.users S:empty")
        const before = b._expanded
        click(b, "S:public")
        verify(b._expanded !== before, "replaced whole")
        compare(before["s::public"], true, "the old map is left as it was")
        compare(b._expanded["s::public"], false)
        click(b, "T:audit.users")
        compare(b._expanded["t::audit::users"], true)
        compare(layout(b), "S:public S:audit T:audit.users C:audit.users.changed_at S:empty")
        // A new list that adds a schema: the collapsed one stays collapsed.
        const next = fixture()
        next.push({ name: "added", tables: [{ name: "t", columns: [] }] })
        b.schemas = next
        waitForRendering(b)
        compare(layout(b), "S:public S:audit T:audit.users C:audit.users.changed_at S:empty S:added T:added.t")
        // A schema that leaves and comes back keeps its state.
        b.schemas = [{ name: "added" }]
        b.schemas = fixture()
        waitForRendering(b)
        compare(layout(b), "S:public S:audit T:audit.users C:audit.users.changed_at S:empty")
        compare(b._expanded["s::added"], true)
    }

    function test_keysJoinNames() {
        const b = make({ schemas: [
            { name: "a::b", tables: [{ name: "c", columns: [{ name: "x" }] }] },
            { name: "a", tables: [{ name: "b::c", columns: [{ name: "y" }] }] }
        ] })
        click(b, "T:a::b.c")
        compare(layout(b), "S:a::b T:a::b.c C:a::b.c.x S:a T:a.b::c C:a.b::c.y", "one key for both")
    }

    function test_caretTurns() {
        const b = make()
        const row = rowOf(b, "T:public.users")
        const caret = part(row, "_caret")
        compare(caret.rotation, 0)
        // Checked before the event loop runs again: a loaded machine may
        // finish 80 ms between two frames.
        mouseClick(row, 40, row.height / 2)
        const turn = findChild(caret, "_caretTurn")
        verify(turn !== null)
        verify(turn.running, "it turns over time")
        compare(turn.duration, Theme.durationFast)
        compare(turn.easing.type, Easing.Linear)
        verify(caret.rotation < 90)
        tryCompare(caret, "rotation", 90, 5000)
        const schemaRow = rowOf(b, "S:audit")
        const schemaCaret = part(schemaRow, "_caret")
        compare(schemaCaret.rotation, 90)
        mouseClick(schemaRow, 40, schemaRow.height / 2)
        verify(findChild(schemaCaret, "_caretTurn").running)
        verify(schemaCaret.rotation > 0)
        tryCompare(schemaCaret, "rotation", 0, 5000)
    }

    // ---- search ----------------------------------------------------------

    // The filter is a plain substring test of the lower-cased text: "USR"
    // finds the column usr_id; "users" itself holds no "usr".
    function test_search_data() {
        return [
            { tag: "USR", text: "USR", layout: "S:public T:public.orders S:audit S:empty",
              counts: { "public": "(1)", "audit": "(0)", "empty": "(0)" } },
            { tag: "User", text: "User", layout: "S:public T:public.users T:public.active_users S:audit T:audit.users S:empty",
              counts: { "public": "(2)", "audit": "(1)" } },
            { tag: "a column name only", text: "team", layout: "S:public T:public.users S:audit S:empty",
              counts: { "public": "(1)", "audit": "(0)" } },
            { tag: "no match", text: "zzz", layout: "S:public S:audit S:empty", counts: { "public": "(0)", "audit": "(0)", "empty": "(0)" } },
            { tag: "a leading space is kept", text: " users", layout: "S:public S:audit S:empty", counts: { "public": "(0)" } },
            { tag: "schema names are not searched", text: "audit", layout: "S:public S:audit S:empty", counts: { "audit": "(0)" } }
        ]
    }

    function test_search(data) {
        const b = make()
        b.searchText = data.text
        waitForRendering(b)
        compare(layout(b), data.layout)
        for (const schema in data.counts)
            compare(part(rowOf(b, "S:" + schema), "_count").text, data.counts[schema], schema)
    }

    function test_matchingTableKeepsAllColumns() {
        const b = make()
        const field = findChild(b, "_sbSearch")
        mouseClick(field, 5, field.height / 2)
        for (const key of [Qt.Key_T, Qt.Key_E, Qt.Key_A, Qt.Key_M])
            keyClick(key)
        compare(b.searchText, "team")
        compare(layout(b), "S:public T:public.users S:audit S:empty", "stays collapsed")
        click(b, "T:public.users")
        compare(layout(b), "S:public T:public.users C:public.users.id C:public.users.email C:public.users.team_id S:audit S:empty")
        compare(part(rowOf(b, "T:public.users"), "_count").text, "(3)")
    }

    function test_hostSearchText() {
        const b = make()
        const field = findChild(b, "_sbSearch")
        b.searchText = "orders"
        waitForRendering(b)
        compare(layout(b), "S:public T:public.orders T:public.orders_idx S:audit S:empty")
        compare(field.text, "")
        verify(findChild(b, "_sbPlaceholder").visible)
        verify(!findChild(b, "_sbClear").visible)
        mouseClick(field, 5, field.height / 2)
        keyClick(Qt.Key_N)
        compare(b.searchText, "n", "the field's whole text replaces the host's")
    }

    // ---- icons and tags --------------------------------------------------

    function test_tableIcon_data() {
        return [
            { tag: "view", type: "view", icon: Icons.eye },
            { tag: "index", type: "index", icon: Icons.hash },
            { tag: "table", type: "table", icon: Icons.table },
            { tag: "View in capitals", type: "View", icon: Icons.table },
            { tag: "INDEX", type: "INDEX", icon: Icons.table },
            { tag: "missing", type: undefined, icon: Icons.table }
        ]
    }

    function test_tableIcon(data) {
        const b = make({ schemas: [{ name: "s", tables: [{ name: "t", type: data.type }] }] })
        compare(b._tableIcon(data.type), data.icon)
        const icon = part(rowOf(b, "T:s.t"), "_icon")
        compare(icon.name, data.icon)
        verify(Qt.colorEqual(icon.color, data.type === "view" ? Theme.info : Theme.primary))
    }

    function test_columnGlyph_data() {
        return [
            // Marks come from the icon font: the key emoji they once were is
            // in no installed font and drew a box.
            { tag: "pk and fk", col: { name: "c", pk: true, fk: true, nullable: false }, glyph: Icons.key, size: 13, color: "warning", tag_: true },
            { tag: "pk truthy", col: { name: "c", pk: 1 }, glyph: Icons.key, size: 13, color: "warning", tag_: false },
            { tag: "fk", col: { name: "c", fk: true, nullable: true }, glyph: Icons.linkSimple, size: 13, color: "info", tag_: false },
            { tag: "nullable", col: { name: "c", nullable: true }, glyph: Icons.circleDashed, size: 9, color: "textDisabled", tag_: false },
            { tag: "nullable truthy", col: { name: "c", nullable: "yes" }, glyph: Icons.circleDashed, size: 9, color: "textDisabled", tag_: false },
            { tag: "not null", col: { name: "c", nullable: false }, glyph: Icons.diamond, size: 9, color: "textDisabled", tag_: true },
            { tag: "nullable 0 is no tag", col: { name: "c", nullable: 0 }, glyph: Icons.diamond, size: 9, color: "textDisabled", tag_: false },
            { tag: "no flags", col: { name: "c" }, glyph: Icons.diamond, size: 9, color: "textDisabled", tag_: false }
        ]
    }

    function test_columnGlyph(data) {
        const b = make({ schemas: [{ name: "s", tables: [{ name: "t", columns: [data.col] }] }] })
        compare(b._colIcon(data.col), data.glyph)
        click(b, "T:s.t")
        const row = rowOf(b, "C:s.t.c")
        const glyph = part(row, "_glyph")
        compare(glyph.name, data.glyph)
        compare(glyph.width, 14)
        compare(glyph.size, data.size)
        verify(Qt.colorEqual(glyph.color, Theme[data.color]))
        const tag = part(row, "_notNull")
        compare(tag.visible, data.tag_)
        compare(tag.text, "NOT NULL")
        verify(Qt.colorEqual(tag.color, Theme.errorText))
    }

    // ---- rows ------------------------------------------------------------

    function test_rowGeometry_data() {
        return [
            { tag: "schema", row: "S:public", height: 30, start: 8, lane: 36, lanes: 36 },
            { tag: "table", row: "T:public.users", height: 32, start: 24, lane: 36, lanes: 62 },
            { tag: "column", row: "C:public.users.id", height: 26, start: 48, lane: 8, lanes: 8 }
        ]
    }

    function test_rowGeometry(data) {
        const b = make()
        click(b, "T:public.users")
        let row = rowOf(b, data.row)
        compare(row.height, data.height)
        compare(row.width, tree(b).width)
        const content = part(row, "_content")
        compare(content.x, data.start)
        compare(row.width - (content.x + content.width), data.lane)
        b.showBrowseAction = true
        row = rowOf(b, data.row)
        const c2 = part(row, "_content")
        compare(row.width - (c2.x + c2.width), data.lanes)
        // Hovering shows buttons and moves no text.
        const name = part(row, "_name")
        const before = [name.mapToItem(row, 0, 0).x, name.width, part(row, data.tag === "column" ? "_type" : "_count").mapToItem(row, 0, 0).x]
        hover(row)
        const after = [name.mapToItem(row, 0, 0).x, name.width, part(row, data.tag === "column" ? "_type" : "_count").mapToItem(row, 0, 0).x]
        compare(JSON.stringify(after), JSON.stringify(before))
        if (data.tag !== "table")
            verify(Qt.colorEqual(row.color, Theme.hover))
    }

    function test_counts() {
        const b = make()
        compare(part(rowOf(b, "S:public"), "_count").text, "(5)")
        compare(part(rowOf(b, "S:empty"), "_count").text, "(0)")
        compare(part(rowOf(b, "T:public.users"), "_count").text, "(3)")
        compare(part(rowOf(b, "T:public.orders_idx"), "_count").text, "(0)")
        compare(part(rowOf(b, "T:public.nocols"), "_count").text, "")
        // Tables without columns still toggle, to nothing.
        click(b, "T:public.nocols")
        compare(part(rowOf(b, "T:public.nocols"), "_caret").rotation > 0 || b._isTableExpanded("public", "nocols"), true)
        compare(layout(b).indexOf("C:public.nocols"), -1)
        click(b, "S:empty")
        compare(b._isSchemaExpanded("empty"), false)
    }

    function test_activeTint() {
        const b = make()
        b.activeSchema = "audit"
        b.activeTable = "users"
        waitForRendering(b)
        const mine = rowOf(b, "T:audit.users")
        const other = rowOf(b, "T:public.users")
        verify(mine._active)
        verify(!other._active)
        verify(Qt.colorEqual(mine.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)))
        compare(other.color.a, 0)
        verify(Qt.colorEqual(part(mine, "_name").color, Theme.primaryText))
        compare(part(mine, "_name").font.weight, Font.Medium)
        verify(Qt.colorEqual(part(other, "_name").color, Theme.textPrimary))
        compare(part(other, "_name").font.weight, Font.Normal)
        // The tint wins over hover; a plain row takes the hover tint.
        hover(mine)
        verify(Qt.colorEqual(mine.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)))
        hover(other)
        verify(Qt.colorEqual(other.color, Theme.hover))
        // A table name alone selects nothing.
        b.activeSchema = "elsewhere"
        verify(!mine._active && !other._active)
    }

    // A narrow browser gives way with the names first.
    function test_narrow() {
        const b = make()
        click(b, "T:public.orders")
        b.width = 90
        waitForRendering(b)
        for (const label of ["S:public", "T:public.orders", "C:public.orders.usr_id"]) {
            const row = rowOf(b, label)
            compare(part(row, "_name").width, 0, label)
            const count = part(row, label.startsWith("C:") ? "_type" : "_count")
            compare(count.width, count.implicitWidth, label)
        }
        const tag = part(rowOf(b, "C:public.orders.usr_id"), "_notNull")
        verify(tag.visible)
        compare(tag.width, tag.implicitWidth)
        // A little more room goes to the names, elided.
        b.width = 150
        waitForRendering(b)
        const name = part(rowOf(b, "T:public.orders"), "_name")
        verify(name.width > 0 && name.width <= name.implicitWidth)
    }

    // ---- buttons and menus -------------------------------------------------

    function test_moreButton_data() {
        return [
            { tag: "schema row", row: "S:public", browse: false, margin: 6 },
            { tag: "table row", row: "T:public.users", browse: false, margin: 6 },
            { tag: "table row with browse", row: "T:public.users", browse: true, margin: 32 }
        ]
    }

    function test_moreButton(data) {
        const b = make({ schemas: fixture(), showBrowseAction: data.browse })
        const row = rowOf(b, data.row)
        verify(part(row, "_moreButton") === null || !part(row, "_moreButton").visible, "hidden until hovered")
        const more = button(row, "_moreButton")
        verify(more.visible)
        compare(more.width, 22)
        compare(more.height, 22)
        compare(row.width - (more.mapToItem(row, 0, 0).x + more.width), data.margin)
        compare(more.mapToItem(row, 0, 0).y, (row.height - 22) / 2)
        compare(more.color.a, 0)
        mouseMove(more, 11, 11)
        tryVerify(() => Qt.colorEqual(more.color, Theme.hover), 5000)
        const before = layout(b)
        mouseClick(more, 11, 11)
        waitForRendering(b)
        compare(layout(b), before, "nothing toggles")
        compare(b.activeTable, "")
        compare(events.length, 0)
        mouseMove(tree(b), 5, tree(b).height - 3)
        tryVerify(() => !more.visible, 5000)
    }

    function test_browseButton() {
        const b = make()
        let row = rowOf(b, "T:public.orders")
        hover(row)
        verify(part(row, "_browseButton") === null || !part(row, "_browseButton").visible, "only with showBrowseAction")
        b.showBrowseAction = true
        row = rowOf(b, "T:public.orders")
        const play = button(row, "_browseButton")
        verify(play.visible)
        compare(row.width - (play.mapToItem(row, 0, 0).x + play.width), 6)
        const more = part(row, "_moreButton")
        compare(play.mapToItem(row, 0, 0).x - (more.mapToItem(row, 0, 0).x + more.width), 4)
        compare(play.color.a.toFixed(2), "0.08")
        mouseMove(play, 11, 11)
        tryVerify(() => play.color.a.toFixed(2) === "0.18", 5000)
        mouseClick(play, 11, 11)
        waitForRendering(b)
        compare(JSON.stringify(events), JSON.stringify(["tableQuickBrowseRequested|public|orders"]))
        compare(b.activeTable, "")
        compare(b._isTableExpanded("public", "orders"), false)
    }

    function test_menus_data() {
        return [
            { tag: "schema copy", row: "S:audit", entry: "Copy name", event: "schemaCopyNameRequested|audit" },
            { tag: "schema graph", row: "S:audit", entry: "Schema graph", event: "schemaGraphRequested|audit" },
            { tag: "table copy", row: "T:audit.users", entry: "Copy name", event: "tableCopyNameRequested|audit|users" },
            { tag: "table statistics", row: "T:audit.users", entry: "Statistics", event: "tableStatsRequested|audit|users" },
            { tag: "table DDL", row: "T:public.users", entry: "View DDL", event: "tableDdlRequested|public|users" }
        ]
    }

    function test_menus(data) {
        const b = make()
        const menu = choose(b, data.row, data.entry)
        compare(JSON.stringify(events), JSON.stringify([data.event]))
        const expected = data.row.startsWith("S:")
            ? [["Copy name", Icons.copy, "copy"], ["Schema graph", Icons.graph, "graph"]]
            : [["Copy name", Icons.copy, "copy"], ["Statistics", Icons.chartBar, "stats"], ["View DDL", Icons.code, "ddl"]]
        compare(JSON.stringify(menu.model.map((m) => [m.label, m.icon, m.act])), JSON.stringify(expected))
        verify(menu.anchor === menu.parent && menu.parent.objectName === "_moreButton", "anchored to its button")
        compare(b.activeTable, "")
    }

    function test_menuChoiceGoesByAct() {
        const b = make()
        const row = rowOf(b, "T:public.orders")
        const more = button(row, "_moreButton")
        mouseClick(more, 11, 11)
        const menu = part(more, "_moreMenu")
        tryVerify(() => menu._popup.opened, 5000)
        menu.triggered(0, { label: "Statistics", act: "ddl" })
        menu.triggered(2, { label: "Copy name", act: "unknown" })
        menu.triggered(1, null)
        compare(JSON.stringify(events), JSON.stringify(["tableDdlRequested|public|orders"]))
    }

    // ---- signals -----------------------------------------------------------

    function test_signals_data() {
        return [
            { tag: "table click", row: "T:audit.users", gesture: "click",
              events: ["tableSelected|audit|users"], active: ["audit", "users"] },
            { tag: "table double click", row: "T:public.orders", gesture: "double",
              events: ["tableSelected|public|orders", "tableDoubleClicked|public|orders"], active: ["public", "orders"] },
            { tag: "column click", row: "C:public.users.email", gesture: "click", events: ["columnClicked|public|users|email"], active: ["public", "users"] },
            { tag: "column double click", row: "C:public.users.email", gesture: "double",
              events: ["columnClicked|public|users|email", "columnDoubleClicked|public|users|email"], active: ["public", "users"] },
            { tag: "schema click", row: "S:audit", gesture: "click", events: [], active: ["", ""] },
            { tag: "schema double click", row: "S:audit", gesture: "double", events: ["schemaDoubleClicked|audit"], active: ["", ""] },
            { tag: "play button of the second users", row: "T:audit.users", gesture: "browse",
              events: ["tableQuickBrowseRequested|audit|users"], active: ["", ""] }
        ]
    }

    function test_signals(data) {
        const b = make({ schemas: fixture(), showBrowseAction: data.gesture === "browse" })
        if (data.row.startsWith("C:")) {
            click(b, "T:public.users")
            events = []
        }
        const expandedBefore = data.row.startsWith("S:") ? b._isSchemaExpanded("audit") : false
        const row = rowOf(b, data.row)
        if (data.gesture === "click")
            mouseClick(row, 40, row.height / 2)
        else if (data.gesture === "browse")
            mouseClick(button(row, "_browseButton"), 11, 11)
        else
            mouseDoubleClickSequence(row, 40, row.height / 2)
        waitForRendering(b)
        compare(JSON.stringify(events), JSON.stringify(data.events))
        compare(b.activeSchema, data.active[0])
        compare(b.activeTable, data.active[1])
        if (data.row.startsWith("S:"))
            compare(b._isSchemaExpanded("audit"), !expandedBefore, "toggled once")
        if (data.row === "T:public.orders")
            compare(b._isTableExpanded("public", "orders"), true, "toggled once")
        if (data.gesture === "browse")
            compare(b._isTableExpanded("audit", "users"), false, "the button does not toggle")
    }

    // By the time the host hears tableSelected, the browser holds the new
    // state; a second click collapses and keeps the selection.
    function test_tableClickOrder() {
        const b = make()
        const seen = []
        b.tableSelected.connect(function (schema, name) {
            seen.push([schema, name, b.activeSchema, b.activeTable, b._isTableExpanded(schema, name)].join(","))
        })
        const activeSpy = []
        b.activeTableChanged.connect(() => activeSpy.push("table:" + b._isTableExpanded("public", "users") + ":" + b.activeSchema))
        click(b, "T:public.users")
        compare(JSON.stringify(activeSpy), JSON.stringify(["table:true:"]), "toggle, then activeTable, then activeSchema")
        click(b, "T:public.users")
        compare(JSON.stringify(seen), JSON.stringify(["public,users,public,users,true", "public,users,public,users,false"]))
        verify(rowOf(b, "T:public.users")._active)
        verify(!rowOf(b, "T:audit.users")._active)
        compare(layout(b).indexOf("C:public.users"), -1)
    }
}
