import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TableOfContents"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component { id: tocComp; TableOfContents {} }
    Component { id: spyComp; SignalSpy { signalName: "itemSelected" } }

    function make(props) {
        const t = createTemporaryObject(tocComp, testCase, props || {})
        verify(t !== null)
        return t
    }

    function row(t, i) {
        const list = findChild(t, "_list")
        let r = null
        tryVerify(() => (r = list.itemAtIndex(i)) !== null, 5000, "row " + i)
        return r
    }

    function headings() {
        return [
            { id: "intro", level: 1, title: "Introduction" },
            { id: "setup", level: 2, title: "Setting up" },
            { id: "deep", level: 3, title: "Details" }
        ]
    }

    function test_frame() {
        const t = make({ tocItems: headings() })
        compare(t.implicitWidth, 220)
        compare(t.implicitHeight, 300)
        compare(findChild(t, "_header").height, 36)
        compare(findChild(t, "_glyph").name, Icons.list)
        compare(findChild(t, "_title").text, "Contents")
        compare(row(t, 0).height, 30)
        compare(row(t, 0).mapToItem(t, 0, 0).y, 36)
    }

    function test_insets_data() {
        return [
            { tag: "1", level: 1, indent: 14, x: 12 },
            { tag: "2", level: 2, indent: 14, x: 26 },
            { tag: "3", level: 3, indent: 14, x: 40 },
            { tag: "4", level: 4, indent: 14, x: 54 },
            { tag: "0", level: 0, indent: 14, x: -2 },
            { tag: "text 3", level: "3", indent: 14, x: 40 },
            { tag: "indent 0", level: 3, indent: 0, x: 12 }
        ]
    }

    function test_insets(data) {
        const t = make({ tocItems: [{ id: "a", level: data.level, title: "Heading" }], indentSize: data.indent })
        const text = findChild(row(t, 0), "_text")
        compare(text.x, data.x)
        const top = data.level === 1
        compare(text.font.pixelSize, top ? 13 : 12)
        compare(text.font.weight, top ? Font.Medium : Font.Normal)
        verify(Qt.colorEqual(text.color, top ? Theme.textPrimary : Theme.textSecondary))
    }

    function test_clickMarksAndReports() {
        const t = make({ tocItems: headings() })
        const spy = createTemporaryObject(spyComp, testCase, { target: t })
        const seen = []
        t.itemSelected.connect(id => seen.push(t.activeId))
        const r = row(t, 1)
        compare(findChild(r, "_area").cursorShape, Qt.PointingHandCursor)
        mouseClick(r)
        compare(t.activeId, "setup")
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "setup")
        compare(seen[0], "setup")
        verify(findChild(r, "_bar").visible)
        compare(findChild(r, "_bar").width, 3)
        verify(Qt.colorEqual(findChild(r, "_text").color, Theme.primaryText))
        const c = r.color
        verify(Math.abs(c.a - 0.10) < 0.01 && Math.abs(c.r - Theme.primary.r) < 0.01)
        // The bar and the tint as drawn.
        waitForRendering(t)
        const img = grabImage(testCase)
        const p = r.mapToItem(testCase, 1, 15)
        verify(Qt.colorEqual(img.pixel(p.x, p.y), Theme.primary), "bar " + img.pixel(p.x, p.y))
        mouseClick(r)
        compare(spy.count, 2)
    }

    function test_idRules() {
        const t = make({ tocItems: [{ id: 7, level: 1, title: "Numeric" }, { id: "x", level: 1, title: "A" }, { id: "x", level: 2, title: "B" }, { level: 1, title: "No id" }] })
        const spy = createTemporaryObject(spyComp, testCase, { target: t })
        mouseClick(row(t, 0))
        compare(t.activeId, "7")
        compare(spy.signalArguments[0][0], "7")
        verify(!findChild(row(t, 0), "_bar").visible, "a number never matches its text")
        t.activeId = "x"
        verify(findChild(row(t, 1), "_bar").visible)
        verify(findChild(row(t, 2), "_bar").visible)
        t.activeId = "nobody"
        for (let i = 0; i < 4; ++i)
            verify(!findChild(row(t, i), "_bar").visible)
        failOnWarning(/./)
        mouseClick(row(t, 3))
        compare(t.activeId, "nobody")
        compare(spy.count, 1)
    }

    function test_emptyIdIsActiveByDefault() {
        const t = make({ tocItems: [{ id: "", level: 1, title: "Blank" }, { id: "a", level: 1, title: "A" }] })
        verify(findChild(row(t, 0), "_bar").visible)
        verify(!findChild(row(t, 1), "_bar").visible)
    }

    function test_hostBindingReplacedByAClick() {
        let hostId = "intro"
        const t = make({ tocItems: headings() })
        t.activeId = Qt.binding(() => hostId)
        mouseClick(row(t, 2))
        hostId = "setup"
        compare(t.activeId, "deep")
    }

    function test_elide() {
        const t = make({ tocItems: [{ id: "a", level: 1, title: "A very long heading title that cannot fit in the panel at all" }] })
        const text = findChild(row(t, 0), "_text")
        compare(text.elide, Text.ElideRight)
        verify(text.truncated)
        compare(text.x + text.width, row(t, 0).width - 12)
    }

    function test_hover() {
        const t = make({ tocItems: headings(), activeId: "intro" })
        const r = row(t, 1)
        mouseMove(r, 20, 10)
        mouseMove(r, 21, 10)
        verify(Qt.colorEqual(r.color, Theme.hover))
        const active = row(t, 0)
        const before = active.color
        mouseMove(active, 20, 10)
        mouseMove(active, 21, 10)
        verify(Qt.colorEqual(active.color, before))
    }

    // Many rows scroll; the view makes only the rows in sight and its cache.
    function test_manyRowsScroll() {
        const many = []
        for (let i = 0; i < 200; ++i)
            many.push({ id: "h" + i, level: 1 + i % 3, title: "Heading " + i })
        const t = make({ tocItems: many })
        const list = findChild(t, "_list")
        verify(list.contentHeight > list.height)
        verify(list.itemAtIndex(150) === null)
        list.positionViewAtEnd()
        verify(row(t, 199) !== null)
        verify(findChild(t, "_scrollBar").size < 1)
    }
}
