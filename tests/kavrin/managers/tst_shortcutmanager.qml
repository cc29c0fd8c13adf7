import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ShortcutManager"
    width: 600
    height: 600
    visible: true
    when: windowShown

    property int hostFired: 0
    Shortcut {
        sequence: "Ctrl+K"
        context: Qt.ApplicationShortcut
        onActivated: testCase.hostFired += 1
    }

    Component {
        id: managerComponent
        ShortcutManager { }
    }

    SignalSpy { id: changed; signalName: "shortcutChanged" }
    SignalSpy { id: reset; signalName: "resetRequested" }

    readonly property var cats: [
        { category: "File", shortcuts: [
            { id: "save", label: "Save", binding: "Ctrl+S" },
            { id: "open", label: "Open file", binding: "Ctrl+O" } ] },
        { category: "Run", shortcuts: [
            { id: "run", label: "Run query", binding: "F5" },
            { id: "", label: "No id", binding: "" } ] },
        { category: "Empty", shortcuts: [] }
    ]

    function make(props) {
        const p = props || {}
        if (p.shortcutCategories === undefined) p.shortcutCategories = cats
        const m = createTemporaryObject(managerComponent, testCase, p)
        verify(m !== null)
        waitForRendering(m)
        changed.clear(); changed.target = m
        reset.clear(); reset.target = m
        testCase.hostFired = 0
        return m
    }

    function rowsOf(m) {
        return m._rows.map(r => r.isHeader ? "[" + r.label + "]" : r.item.label)
    }

    function entry(m, i) {
        findChild(m, "_list").forceLayout()
        const e = findChild(findChild(m, "_list"), "_entry" + i)
        verify(e !== null, "entry " + i)
        return e
    }

    function box(m, i) {
        return findChild(entry(m, i), "_box")
    }

    function test_search_data() {
        return [
            { tag: "all", q: "", out: ["[File]", "Save", "Open file", "[Run]", "Run query", "No id"] },
            { tag: "binding in other case", q: "ctrl+o", out: ["[File]", "Open file"] },
            { tag: "category vanishes", q: "run", out: ["[Run]", "Run query"] },
            { tag: "space", q: " ", out: ["[File]", "Open file", "[Run]", "Run query", "No id"] },
            { tag: "nothing", q: "zzz", out: [] }
        ]
    }

    function test_search(data) {
        const m = make()
        findChild(m, "_search").text = data.q
        compare(m.searchText, data.q)
        compare(rowsOf(m), data.out)
    }

    function test_texts() {
        const m = make()
        compare(findChild(entry(m, 5), "_binding").text, "\u2014")
        compare(findChild(m, "_placeholder").text, "Search\u2026")
        compare(box(m, 1).width, 160)
        compare(box(m, 1).height, 28)
        compare(findChild(entry(m, 0), "_title").text, "File")
    }

    function test_record_data() {
        return [
            { tag: "shift ctrl s", keys: [[Qt.Key_Shift, Qt.ShiftModifier], [Qt.Key_Control, Qt.ShiftModifier | Qt.ControlModifier],
                                          [Qt.Key_S, Qt.ShiftModifier | Qt.ControlModifier]], out: "Ctrl+Shift+S" },
            { tag: "F5", keys: [[Qt.Key_F5, Qt.NoModifier]], out: "F5" },
            { tag: "ctrl k", keys: [[Qt.Key_K, Qt.ControlModifier]], out: "Ctrl+K" },
            { tag: "ctrl 5", keys: [[Qt.Key_5, Qt.ControlModifier]], out: "Ctrl+5" },
            { tag: "keypad ctrl 5", keys: [[Qt.Key_5, Qt.ControlModifier | Qt.KeypadModifier]], out: "Ctrl+5" },
            { tag: "meta k", keys: [[Qt.Key_K, Qt.MetaModifier]], out: "Meta+K" },
            { tag: "left", keys: [[Qt.Key_Left, Qt.NoModifier]], out: "Left" },
            { tag: "space", keys: [[Qt.Key_Space, Qt.NoModifier]], out: "Space" },
            { tag: "delete", keys: [[Qt.Key_Delete, Qt.NoModifier]], out: "Del" },
            { tag: "all modifiers", keys: [[Qt.Key_A, Qt.MetaModifier | Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier]],
              out: "Meta+Ctrl+Alt+Shift+A" }
        ]
    }

    function test_record(data) {
        const m = make()
        mouseClick(box(m, 1))
        compare(m._recordingId, "save")
        compare(findChild(entry(m, 1), "_binding").text, "Press keys\u2026")
        compare(box(m, 1).border.width, 2)
        for (let i = 0; i < data.keys.length; ++i)
            keyPress(data.keys[i][0], data.keys[i][1])
        for (let j = data.keys.length - 1; j >= 0; --j)
            keyRelease(data.keys[j][0], data.keys[j][1])
        compare(changed.count, 1)
        compare(Array.from(changed.signalArguments[0]), ["save", data.out])
        compare(m._recordingId, "")
        compare(findChild(entry(m, 1), "_binding").text, "Ctrl+S", "the old binding until the host assigns")
    }

    function test_loneModifierKeepsRecording() {
        const m = make()
        mouseClick(box(m, 4))
        keyClick(Qt.Key_Shift, Qt.ShiftModifier)
        compare(m._recordingId, "run")
        compare(changed.count, 0)
        keyClick(Qt.Key_R, Qt.AltModifier)
        compare(Array.from(changed.signalArguments[0]), ["run", "Alt+R"])
    }

    function test_escapeCancels_data() {
        return [ { tag: "plain", mods: Qt.NoModifier }, { tag: "ctrl", mods: Qt.ControlModifier } ]
    }

    function test_escapeCancels(data) {
        const m = make()
        mouseClick(box(m, 1))
        keyClick(Qt.Key_Escape, data.mods)
        compare(m._recordingId, "")
        compare(changed.count, 0)
    }

    function test_recordingMovesAndSurvives() {
        const m = make()
        mouseClick(box(m, 1))
        mouseClick(box(m, 2))
        compare(m._recordingId, "open")
        compare(changed.count, 0)
        mouseClick(box(m, 5))
        compare(m._recordingId, "open", "a box without id starts nothing")
        mouseClick(findChild(m, "_search"))
        keyClick("o")
        compare(m._recordingId, "open", "search edits keep the recording")
        compare(findChild(entry(m, 1), "_binding").text, "Press keys\u2026", "the rebuilt row shows it")
        m.shortcutCategories = [ { category: "X", shortcuts: [ { id: "save", label: "s", binding: "b" } ] } ]
        compare(m._recordingId, "open")
        mouseClick(findChild(m, "_resetArea"))
        compare(reset.count, 1)
        compare(m._recordingId, "open")
    }

    function test_hostShortcutStaysQuietWhileRecording() {
        const m = make()
        mouseClick(box(m, 1))
        keyClick(Qt.Key_K, Qt.ControlModifier)
        compare(changed.count, 1)
        compare(Array.from(changed.signalArguments[0]), ["save", "Ctrl+K"])
        compare(testCase.hostFired, 0)
        keyClick(Qt.Key_K, Qt.ControlModifier)
        compare(testCase.hostFired, 1)
        compare(changed.count, 1)
    }
}
