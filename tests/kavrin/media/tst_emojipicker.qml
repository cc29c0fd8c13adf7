import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "EmojiPicker"
    width: 400
    height: 400
    visible: true
    when: windowShown
    property var spy: null

    Component { id: pickerComponent; EmojiPicker {} }
    Component {
        id: boundComponent
        Item {
            id: host
            property string wanted: ""
            property alias picker: inner
            width: 300; height: 320
            EmojiPicker { id: inner }
            Binding { target: inner; property: "searchText"; value: host.wanted }
        }
    }
    Component { id: spyComponent; SignalSpy { signalName: "emojiSelected" } }

    function make(props) {
        const p = createTemporaryObject(pickerComponent, testCase, props || {})
        verify(p !== null)
        testCase.spy = createTemporaryObject(spyComponent, testCase, { target: p })
        waitForRendering(p)
        return p
    }
    function part(p, n) { return findChild(p, n) }
    function codePoints(s) {
        const out = []
        for (let i = 0; i < s.length; ++i) {
            const c = s.codePointAt(i)
            out.push(c.toString(16).toUpperCase())
            if (c > 0xFFFF)
                ++i
        }
        return out.join(" ")
    }

    // The category tabs draw icon-font glyphs, one per category, never the
    // category's emoji.
    function test_tabIcons() {
        const p = make({})
        const want = [Icons.smiley, Icons.handWaving, Icons.heart, Icons.leaf, Icons.forkKnife,
                      Icons.soccerBall, Icons.airplane, Icons.lightbulb]
        for (let i = 0; i < want.length; ++i)
            compare(part(part(p, "_tab" + i), "_tabGlyph").name, want[i])
    }

    function test_table() {
        const p = make()
        const cats = p.categories
        compare(cats.length, 8)
        compare(cats.map(c => c.emojis.length), [100, 64, 52, 177, 108, 71, 100, 114])
        compare(cats.map(c => c.title), ["Smileys", "Gestures", "Hearts", "Nature", "Food", "Activities", "Travel", "Objects"])
        let all = []
        for (const c of cats)
            all = all.concat(c.emojis)
        compare(all.length, 786)
        const distinct = {}
        for (const e of all)
            distinct[e] = true
        compare(Object.keys(distinct).length, 761)
    }

    function test_duplicates_data() {
        // category, 1-based positions that hold the same entry
        return [
            { tag: "coral in Nature", cat: 3, at: [54, 130], cp: "1FAB8" },
            { tag: "pool 8 ball in Activities", cat: 5, at: [10, 30], cp: "1F3B1" },
            { tag: "boomerang in Activities", cat: 5, at: [18, 29], cp: "1FA83" },
            { tag: "shinto shrine in Travel", cat: 6, at: [60, 100], cp: "26E9 FE0F" },
            { tag: "shield in Objects", cat: 7, at: [85, 102], cp: "1F6E1 FE0F" },
            { tag: "magnet in Objects", cat: 7, at: [97, 114], cp: "1F9F2" }
        ]
    }

    function test_duplicates(data) {
        const list = make().categories[data.cat].emojis
        compare(codePoints(list[data.at[0] - 1]), data.cp)
        compare(list[data.at[1] - 1], list[data.at[0] - 1])
    }

    function test_joinedSequences_data() {
        return [
            { tag: "heart on fire", cat: 2, at: 11, cp: "2764 FE0F 200D 1F525" },
            { tag: "mending heart", cat: 2, at: 12, cp: "2764 FE0F 200D 1FA79" },
            { tag: "polar bear", cat: 3, at: 9, cp: "1F43B 200D 2744 FE0F" },
            { tag: "service dog", cat: 3, at: 91, cp: "1F415 200D 1F9BA" },
            { tag: "black cat", cat: 3, at: 93, cp: "1F408 200D 2B1B" }
        ]
    }

    function test_joinedSequences(data) {
        compare(codePoints(make().categories[data.cat].emojis[data.at - 1]), data.cp)
    }

    function test_layout() {
        const p = make()
        compare(p.implicitWidth, 300)
        compare(p.implicitHeight, 320)
        compare(part(p, "_tab0").width, 37.5)
        compare(part(p, "_search").width, 248)
        compare(part(p, "_cell0").width, 33.75)
        const last = part(p, "_cell7")
        compare(last.mapToItem(p, 0, 0).x + last.width, 300 - 8)
        compare(part(p, "_gridArea").height, 242)
        p.searchText = " "
        compare(part(p, "_gridArea").height, 279)
        compare(part(p, "_cats").visible, false)
    }

    function test_content_data() {
        return [
            { tag: "Hearts", cat: 2, content: 7 * 33.75 + 6 * 2 + 16 },
            { tag: "Gestures", cat: 1, content: 300 },
            { tag: "Nature", cat: 3, content: 23 * 33.75 + 22 * 2 + 16 },
            { tag: "none at -1", cat: -1, content: 16 },
            { tag: "none at 8", cat: 8, content: 16 }
        ]
    }

    function test_content(data) {
        const p = make({ activeCategory: data.cat })
        fuzzyCompare(part(p, "_flick").contentHeight, data.content, 1e-9)
        if (data.cat === 3) {
            const lone = part(p, "_cell176")
            compare(lone.x, 0, "Nature ends with a lone cell")
            compare(part(p, "_cell175").x, 7 * (33.75 + 2))
        }
    }

    function test_activeCategory() {
        const p = make({ activeCategory: 5 })
        compare(p.filteredEmojis.length, 71)
        verify(Qt.colorEqual(part(p, "_tab5").color, Theme.surface))
        verify(Qt.colorEqual(part(p, "_tab0").color, "transparent"))
        p.activeCategory = 8
        compare(p.filteredEmojis.length, 0)
        for (let i = 0; i < 8; ++i)
            verify(Qt.colorEqual(part(p, "_tab" + i).color, "transparent"))
        mouseClick(part(p, "_tab2"))
        compare(p.activeCategory, 2)
        compare(p.filteredEmojis.length, 52)
    }

    function test_search_data() {
        return [
            { tag: "blanks keep all", text: "   ", count: 786 },
            { tag: "a title: hea", text: "hea", count: 52 },
            { tag: "upper case and spaces", text: "  HEA ", count: 52 },
            { tag: "o: Food and Objects", text: "o", count: 222 },
            { tag: "nothing", text: "zzz", count: 0 },
            { tag: "an emoji itself", text: "\uD83E\uDDF2", count: 3 }
        ]
    }

    function test_search(data) {
        const p = make()
        part(p, "_search").text = data.text
        compare(p.searchText, data.text)
        compare(p.filteredEmojis.length, data.count)
        if (data.count === 786) {
            compare(p.filteredEmojis[0], p.categories[0].emojis[0])
            compare(p.filteredEmojis[785], p.categories[7].emojis[113])
        }
    }

    function test_typingAndEmptying() {
        const p = make({ activeCategory: 4 })
        mouseClick(part(p, "_search"))
        keyClick("o")
        compare(p.searchText, "o")
        compare(part(p, "_cats").visible, false)
        keyClick(Qt.Key_Backspace)
        compare(p.searchText, "")
        compare(p.activeCategory, 4)
        compare(p.filteredEmojis.length, 108)
    }

    function test_hostSearchWrite() {
        const h = createTemporaryObject(boundComponent, testCase)
        const p = h.picker
        h.wanted = "hea"
        compare(p.filteredEmojis.length, 52)
        compare(findChild(p, "_search").text, "", "the field keeps its own text")
        mouseClick(findChild(p, "_search"))
        keyClick("z")
        compare(p.searchText, "z", "the field's next change overwrites")
        h.wanted = "o"
        compare(p.searchText, "o", "the host's Binding applies again")
    }

    function test_clicks() {
        const p = make({ activeCategory: 2 })
        mouseClick(part(p, "_cell10"))
        compare(spy.count, 1)
        compare(codePoints(spy.signalArguments[0][0]), "2764 FE0F 200D 1F525")
        p.activeCategory = 5
        waitForRendering(p)
        mouseClick(part(p, "_cell17"))
        const flick = part(p, "_flick")
        flick.contentY = 100
        waitForRendering(p)
        mouseClick(part(p, "_cell28"))
        compare(spy.count, 3)
        compare(spy.signalArguments[1][0], spy.signalArguments[2][0], "both boomerangs give the same text")
        compare(p.activeCategory, 5)
        compare(flick.contentY, 100)
        const cell = part(p, "_cell30")
        mouseMove(cell, 10, 10)
        tryVerify(() => Qt.colorEqual(cell.color, Theme.hover))
    }
}
