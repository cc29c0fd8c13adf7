pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// The workspace's query tabs and everything kept per tab, in one record per
// tab id: its text and caret while it is not in the editor, the file it is
// bound to, its plan and the text explained, the parameter values last
// given, its checks and its diff baseline. What its runs leave (the last
// outcome, gutter marks, the table its result reads and the text its result
// came from) is kept apart, in `outcomes` (RunOutcomes, in C++), written in
// place for the run's own tab: a run touches no record. The field names are
// the same for both (state, decorations, table, resultSql).
//
// The list and the records change by replacement, so each change notifies
// once (the compiled form of a function writes an element into a copy of a
// map, which is then lost). The editor shows the active tab: its text and
// caret are read from it when the tab is left, and written to it when a tab
// is shown.
QtObject {
    id: root

    // The one editor of every tab; null while it is not made.
    property Item editor: null
    // The active tab's text while there is no editor.
    property string editorText: ""
    // The editor's text (editorText while there is none), read only when
    // asked: a keystroke in a long script would otherwise copy it here.
    readonly property alias currentSql: _currentSql.text
    property KavrinTextSource _current: KavrinTextSource {
        id: _currentSql
        item: root.editor ? root.editor : root
        itemProperty: root.editor ? "sql" : "editorText"
    }

    // Tab strip: records of exactly {id, label, connectionName}.
    property var list: []
    property int activeIndex: 0
    property int nextTabId: 1
    // Tab ids keep counting across workspace loads, so a late result of a
    // replaced workspace can never land on a tab of the new one.
    property int idBase: 0
    // Per-tab records keyed by tab id: {sql, cursor, file, explain,
    // explainSql, paramValues, expectations, baseline}.
    property var records: ({})
    // What each tab's runs left, by tab id.
    readonly property RunOutcomes outcomes: RunOutcomes {
        id: _outcomes
        currentTabId: root.currentTabId
    }
    // The fields kept in `outcomes`, by the name a record would give them.
    readonly property var _outcomeFields: ["state", "decorations", "table", "resultSql"]
    function _isOutcome(name) {
        return _outcomeFields.indexOf(name) >= 0
    }

    readonly property int currentTabId: {
        const tab = list[activeIndex]
        return tab ? tab.id : -1
    }
    readonly property string activeConnection: {
        const tab = list[activeIndex]
        return tab ? String(tab.connectionName || "") : ""
    }

    // One field of every tab: {id: value} for the tabs that have it.
    function view(name) {
        switch (name) {
        case "state": return _outcomes.states
        case "decorations": return _outcomes.marks
        case "table": return _outcomes.tables
        case "resultSql": return _outcomes.resultTexts
        }
        const out = {}
        const all = records
        for (const id in all)
            if (all[id][name] !== undefined)
                out[id] = all[id][name]
        return out
    }
    readonly property var sqlMap: view("sql")
    readonly property var cursorMap: view("cursor")
    readonly property var fileMap: view("file")
    readonly property alias stateMap: _outcomes.states
    readonly property alias decorationMap: _outcomes.marks
    readonly property alias tableMap: _outcomes.tables
    readonly property var explainMap: view("explain")
    readonly property var explainSqlMap: view("explainSql")
    readonly property var paramValuesMap: view("paramValues")
    readonly property var expectationsMap: view("expectations")
    readonly property var baselineMap: view("baseline")
    readonly property alias resultSqlMap: _outcomes.resultTexts

    // The active tab's record (its run's outcome is outcomes.current).
    readonly property var current: records[currentTabId] || ({})

    function copy(map) {
        const out = {}
        for (const k in map)
            out[k] = map[k]
        return out
    }

    function has(tabId) {
        for (let i = 0; i < list.length; ++i)
            if (list[i].id === tabId)
                return true
        return false
    }
    function field(tabId, name) {
        switch (name) {
        case "state": return _outcomes.state(tabId)
        case "decorations": return _outcomes.has(tabId) ? _outcomes.marksOf(tabId) : undefined
        case "table": return _outcomes.table(tabId) || undefined
        case "resultSql": return _outcomes.resultSql(tabId) || undefined
        }
        const record = records[tabId]
        return record ? record[name] : undefined
    }
    // One outcome field of one tab, in place (undefined clears it).
    function _setOutcome(tabId, name, value) {
        switch (name) {
        case "state": _outcomes.setState(tabId, value === undefined ? null : value); break
        case "decorations": _outcomes.setMarks(tabId, value === undefined ? [] : value); break
        case "table": _outcomes.setTable(tabId, value === undefined ? "" : String(value)); break
        case "resultSql": _outcomes.setResultSql(tabId, value === undefined ? "" : String(value)); break
        }
    }
    // Sets the named fields of one tab (undefined clears one).
    function setFields(tabId, fields) {
        let all = null
        let record = null
        for (const k in fields) {
            if (_isOutcome(k)) {
                _setOutcome(tabId, k, fields[k])
                continue
            }
            if (!record) {
                all = copy(records)
                record = copy(all[tabId] || ({}))
            }
            if (fields[k] === undefined)
                delete record[k]
            else
                record[k] = fields[k]
        }
        if (!record)
            return
        all[tabId] = record
        records = all
    }
    function setField(tabId, name, value) {
        const fields = {}
        fields[name] = value
        setFields(tabId, fields)
    }
    // One key of the tab's run outcome; the others stay.
    function setStateField(tabId, key, value) {
        const keys = {}
        keys[key] = value
        _outcomes.updateState(tabId, keys)
    }
    // Sets one field of every tab from {id: value}; a tab left out loses it.
    function setView(name, map) {
        if (_isOutcome(name)) {
            const had = view(name)
            for (const id in had)
                if (!(id in map))
                    _setOutcome(Number(id), name, undefined)
            for (const id in map)
                _setOutcome(Number(id), name, map[id])
            return
        }
        const all = {}
        for (const id in records) {
            all[id] = copy(records[id])
            delete all[id][name]
        }
        for (const id in map) {
            if (all[id] === undefined)
                all[id] = {}
            all[id][name] = map[id]
        }
        records = all
    }
    function drop(tabId) {
        _outcomes.remove(tabId)
        if (records[tabId] === undefined)
            return
        const all = copy(records)
        delete all[tabId]
        records = all
    }

    function setDecorations(tabId, decs) {
        const marks = (decs || []).slice()
        _outcomes.setMarks(tabId, marks)
        if (tabId === currentTabId && editor)
            editor.setDecorations(marks)
    }

    // The text of a tab: the editor's for the active one.
    function sqlOf(tabId) {
        if (tabId === currentTabId)
            return currentSql
        const text = field(tabId, "sql")
        return text !== undefined ? text : ""
    }

    // Editor access: the text and caret of the active tab live in the editor
    // when there is one.
    function editorSetSql(text) {
        editorText = text
        if (editor)
            editor.setSql(text)
    }
    function editorCursor() {
        return editor ? editor.cursorPosition : (field(currentTabId, "cursor") || 0)
    }
    function applyCursor(tabId) {
        if (AppSettings.preserveCursorPosition && editor)
            editor.setCursorPosition(field(tabId, "cursor") || 0)
    }
    function loadIntoEditor(tabId) {
        const text = field(tabId, "sql")
        editorSetSql(text !== undefined ? text : "")
        if (editor)
            editor.setDecorations(_outcomes.marksOf(tabId))
        applyCursor(tabId)
    }
    function saveActive() {
        const id = currentTabId
        if (id < 0)
            return
        setFields(id, { sql: currentSql, cursor: editorCursor() })
    }

    // What the workspace store keeps of each tab.
    function collect() {
        saveActive()
        const out = []
        for (let i = 0; i < list.length; ++i) {
            const t = list[i]
            const record = records[t.id] || ({})
            out.push({
                connectionName: t.connectionName || "",
                sql: record.sql !== undefined ? record.sql : "",
                cursorPosition: record.cursor || 0,
                title: t.label,
                isActive: i === activeIndex,
                filePath: record.file ? String(record.file.path) : ""
            })
        }
        return out
    }

    // The tabs of a loaded workspace; `fallback` is the connection of the
    // one tab made when the store has none.
    function apply(saved, fallback) {
        const tabs = []
        const all = {}
        let active = 0
        const given = saved || []
        for (let i = 0; i < given.length; ++i) {
            const s = given[i]
            const id = idBase + i + 1
            const title = String(s.title || "")
            tabs.push({ id: id, label: title !== "" ? title : _freeQueryLabel(given.concat(tabs), i + 1),
                        connectionName: String(s.connectionName || "") })
            all[id] = { sql: String(s.sql || ""), cursor: Number(s.cursorPosition || 0) }
            if (s.filePath)
                all[id].file = { path: String(s.filePath), savedSql: all[id].sql }
            if (s.isActive)
                active = i
        }
        if (tabs.length === 0) {
            const id = idBase + 1
            tabs.push({ id: id, label: "Query 1", connectionName: fallback })
            all[id] = { sql: "", cursor: 0 }
        }
        nextTabId = tabs.length + 1
        records = all
        list = tabs
        activeIndex = active
        const activeId = tabs[active].id
        editorSetSql(all[activeId].sql)
        if (editor)
            editor.setDecorations([])
        applyCursor(activeId)
    }

    // Forgets every tab: their ids are never given out again.
    function closeAll() {
        for (let i = 0; i < list.length; ++i)
            QueryExecutor.closeTab(list[i].id)
        idBase += nextTabId - 1
        records = ({})
        _outcomes.clear()
    }

    // "Query <n>" for the first n from `from` on that no tab of `tabs` is
    // named (saved tabs keep the names they had, so a restart's count can
    // reach one of them).
    function _freeQueryLabel(tabs, from) {
        const taken = {}
        for (let i = 0; i < tabs.length; ++i)
            taken[String(tabs[i].label !== undefined ? tabs[i].label : tabs[i].title || "")] = true
        let n = from
        while (taken["Query " + n])
            ++n
        return "Query " + n
    }

    function newTab(connectionName) {
        const local = nextTabId
        nextTabId = local + 1
        const id = idBase + local
        saveActive()
        setFields(id, { sql: "", cursor: 0 })
        list = list.concat([{ id: id, label: _freeQueryLabel(list, local), connectionName: connectionName }])
        activeIndex = list.length - 1
        editorSetSql("")
        if (editor)
            editor.setDecorations([])
        applyCursor(id)
    }

    function switchTo(idx) {
        if (idx === activeIndex || idx < 0 || idx >= list.length)
            return false
        saveActive()
        activeIndex = idx
        loadIntoEditor(list[idx].id)
        return true
    }

    function close(idx) {
        if (list.length <= 1 || idx < 0 || idx >= list.length)
            return false
        const wasActive = idx === activeIndex
        if (!wasActive)
            saveActive()
        const closedId = list[idx].id
        drop(closedId)
        const tabs = list.slice()
        tabs.splice(idx, 1)
        let active = activeIndex
        if (wasActive)
            active = Math.min(idx, tabs.length - 1)
        else if (idx < active)
            active -= 1
        list = tabs
        activeIndex = active
        if (wasActive)
            loadIntoEditor(tabs[active].id)
        QueryExecutor.closeTab(closedId)
        return true
    }

    function setConnection(idx, name) {
        const tab = list[idx]
        if (!tab || tab.connectionName === name)
            return false
        const tabs = list.slice()
        tabs[idx] = { id: tab.id, label: tab.label, connectionName: name }
        list = tabs
        return true
    }

    // Renames every tab of a renamed connection; true when one changed.
    function renameConnection(oldName, newName) {
        let changed = false
        const tabs = list.map(t => {
            if (t.connectionName !== oldName)
                return t
            changed = true
            return { id: t.id, label: t.label, connectionName: newName }
        })
        if (changed)
            list = tabs
        return changed
    }

    // A tab label of at most 32 characters that no other tab has.
    function name(tabId, label) {
        const text = String(label || "").substring(0, 32)
        if (text === "")
            return
        let at = -1
        for (let i = 0; i < list.length; ++i) {
            if (list[i].id === tabId)
                at = i
            else if (list[i].label === text)
                return
        }
        if (at < 0)
            return
        const tabs = list.slice()
        tabs[at] = { id: tabId, label: text, connectionName: tabs[at].connectionName }
        list = tabs
    }
}
