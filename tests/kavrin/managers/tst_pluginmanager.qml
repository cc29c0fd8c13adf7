import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "PluginManager"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: managerComponent
        PluginManager { }
    }

    SignalSpy { id: toggled; signalName: "pluginToggled" }
    SignalSpy { id: install; signalName: "installRequested" }

    readonly property var list: [
        { id: "git", name: "Git Tools", description: "Blame and DIFF", author: "Vorla Team", version: "2.1", enabled: true, official: true },
        { id: "fmt", name: "formatter", description: "", author: "someone", enabled: 1, official: "true" },
        { id: "nameless", description: "has a space", official: 1 },
        { id: "vv", name: "v", version: "v2" }
    ]

    function make(props) {
        const m = createTemporaryObject(managerComponent, testCase, props || {})
        verify(m !== null)
        waitForRendering(m)
        toggled.clear(); toggled.target = m
        install.clear(); install.target = m
        return m
    }

    function row(m, i) {
        findChild(m, "_list").forceLayout()
        const r = findChild(findChild(m, "_list"), "_row" + i)
        verify(r !== null, "row " + i)
        return r
    }

    function test_filter_data() {
        return [
            { tag: "empty keeps all", q: "", ids: ["git", "fmt", "nameless", "vv"] },
            { tag: "case-insensitive", q: "diff", ids: ["git"] },
            { tag: "upper query", q: "FORMAT", ids: ["fmt"] },
            { tag: "author", q: "some", ids: ["fmt"] },
            { tag: "space", q: " ", ids: ["git", "nameless"] },
            { tag: "untrimmed", q: " git", ids: [] },
            { tag: "id not searched", q: "vv", ids: [] }
        ]
    }

    function test_filter(data) {
        const m = make({ plugins: list })
        findChild(m, "_search").text = data.q
        compare(m.searchText, data.q)
        compare(m._filtered.map(p => p.id), data.ids)
        if (data.q === "")
            verify(m._filtered === m.plugins, "the empty query shows the list itself")
    }

    function test_texts() {
        const m = make({ plugins: list })
        compare(findChild(row(m, 0), "_tileLetter").text, "G")
        compare(findChild(row(m, 0), "_version").text, "v2.1")
        compare(findChild(row(m, 0), "_author").text, "by Vorla Team")
        verify(findChild(row(m, 0), "_badge").visible)
        verify(Qt.colorEqual(findChild(row(m, 0), "_badge").color, Theme.info))
        compare(findChild(row(m, 1), "_tileLetter").text, "F")
        compare(findChild(row(m, 1), "_version").text, "v1.0")
        verify(!findChild(row(m, 1), "_badge").visible, "the text true is no badge")
        compare(findChild(row(m, 2), "_tileLetter").text, "P")
        compare(findChild(row(m, 2), "_title").text, "Unknown")
        compare(findChild(row(m, 2), "_author").text, "")
        verify(!findChild(row(m, 2), "_badge").visible, "the number 1 is no badge")
        compare(findChild(row(m, 3), "_version").text, "vv2")
        compare(findChild(m, "_placeholder").text, "Search plugins\u2026")
    }

    function test_switch() {
        const m = make({ plugins: list })
        compare(findChild(row(m, 1), "_switchLabel").text, "On", "the number 1 is on")
        compare(findChild(row(m, 3), "_switchLabel").text, "Off")
        compare(findChild(row(m, 0), "_knob").x, 24)
        compare(findChild(row(m, 3), "_knob").x, 3)
        mouseClick(findChild(row(m, 1), "_trackArea"))
        compare(toggled.count, 1)
        compare(Array.from(toggled.signalArguments[0]), ["fmt", false])
        compare(findChild(row(m, 1), "_knob").x, 24, "nothing moves until the host reassigns")
        mouseClick(findChild(row(m, 3), "_trackArea"))
        compare(Array.from(toggled.signalArguments[1]), ["vv", true])
        mouseClick(findChild(row(m, 3), "_switchLabel"))
        compare(toggled.count, 2, "the label takes no clicks")
        const knob = findChild(row(m, 3), "_knob")
        const seen = Anim.record(knob, "x")
        const copy = list.slice()
        copy[3] = Object.assign({}, list[3], { enabled: true })
        Anim.animates(testCase, () => {
            m.plugins = copy
            verify(findChild(row(m, 3), "_knob") === knob, "rows stay across a new list")
        }, () => knob.x === 24, 150, "the knob slides")
        verify(Anim.monotonic(seen, true))
    }

    function test_install() {
        const m = make()
        mouseClick(findChild(m, "_installArea"))
        compare(install.count, 1)
        compare(toggled.count, 0)
    }

    function test_hostSearchText() {
        const m = make({ plugins: list })
        m.searchText = "git"
        compare(m._filtered.length, 1)
        compare(findChild(m, "_search").text, "")
        verify(findChild(m, "_placeholder").visible)
    }
}
