import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Sidebar"
    width: 400
    height: 600
    visible: true
    when: windowShown

    Component {
        id: sidebarComponent
        Sidebar {
        }
    }

    SignalSpy {
        id: clickedSpy
        signalName: "itemClicked"
    }

    function make(props) {
        const s = createTemporaryObject(sidebarComponent, testCase, props || {})
        verify(s !== null)
        clickedSpy.target = s
        clickedSpy.clear()
        return s
    }

    function rows(s) {
        const area = findChild(s, "_items")
        const out = []
        for (let i = 0; i < area.children.length; ++i) {
            if (area.children[i].objectName === "_item")
                out.push(area.children[i])
        }
        return out
    }

    function test_defaults() {
        const s = make()
        compare(s.implicitWidth, 220)
        compare(s.implicitHeight, 480)
        verify(Qt.colorEqual(s.color, Theme.surface))
        verify(!findChild(s, "_titleBlock").visible)
        verify(!findChild(s, "_footer").visible)
        compare(rows(s).length, 0)
    }

    function test_rowGeometry() {
        const s = make({ model: [{ label: "Home", icon: Icons.house }, "Plain", { label: "Other" }] })
        const r = rows(s)
        tryCompare(r[0], "height", 38, 5000)
        for (let i = 0; i < 3; ++i) {
            const p = r[i].mapToItem(s, 0, 0)
            compare(p.x, 12)
            compare(p.y, 12 + i * 40)
            compare(r[i].width, 220 - 24)
            const label = findChild(r[i], "_label")
            compare(label.mapToItem(r[i], 0, 0).x, 40)
            compare(label.width, 220 - 76)
        }
        compare(findChild(r[1], "_label").text, "Plain")
        compare(findChild(r[1], "_glyph").name, "")
        compare(findChild(r[1], "_glyph").width, 16)
    }

    function test_titleAndFooterBlocks_data() {
        return [
            { tag: "subtitle without title", title: "", subtitle: "v1", footer: "", firstRow: 12 },
            { tag: "title alone", title: "Vorla", subtitle: "", footer: "", firstRow: -1 },
            { tag: "title and subtitle", title: "Vorla", subtitle: "Workspace", footer: "", firstRow: -2 },
            { tag: "footer", title: "", subtitle: "", footer: "v1.0", firstRow: 12 }
        ]
    }

    function test_titleAndFooterBlocks(data) {
        const s = make({ model: ["A"], title: data.title, subtitle: data.subtitle, footerText: data.footer })
        const r = rows(s)[0]
        const t = findChild(s, "_title"), st = findChild(s, "_subtitle")
        let expect = data.firstRow
        if (expect === -1)
            expect = 20 + t.height + 20 + 1 + 12
        else if (expect === -2)
            expect = 20 + t.height + 4 + st.height + 20 + 1 + 12
        tryVerify(() => r.mapToItem(s, 0, 0).y === expect, 5000, "first row at " + r.mapToItem(s, 0, 0).y + ", not " + expect)
        compare(findChild(s, "_headerSeparator").visible, data.title !== "")
        compare(findChild(s, "_footerSeparator").visible, data.footer !== "")
        if (data.footer !== "") {
            const f = findChild(s, "_footer")
            compare(f.mapToItem(s, 0, 0).y + f.height + 12, s.height)
        }
    }

    function test_click() {
        const s = make({ model: ["A", "B", "C"] })
        let order = []
        const onIdx = () => order.push("index " + s.currentIndex)
        const onClick = (i) => order.push("clicked " + i)
        s.currentIndexChanged.connect(onIdx)
        s.itemClicked.connect(onClick)
        mouseClick(rows(s)[2])
        compare(order, ["index 2", "clicked 2"])
        mouseClick(rows(s)[2])
        compare(order, ["index 2", "clicked 2", "clicked 2"])
        s.currentIndexChanged.disconnect(onIdx)
        s.itemClicked.disconnect(onClick)
        compare(findChild(rows(s)[0], "_mouse").cursorShape, Qt.PointingHandCursor)
    }

    function test_selectionLook() {
        const s = make({ model: ["A", "B"] })
        const r = rows(s)
        verify(r[0].selected)
        tryVerify(() => Qt.colorEqual(r[0].color, Theme.primarySubtle), 5000)
        compare(findChild(r[0], "_label").font.weight, Theme.weightSemibold)
        mouseMove(r[1], 50, 19)
        tryVerify(() => Qt.colorEqual(r[1].color, Theme.panel), 5000)
        mouseMove(r[0], 50, 19)
        tryVerify(() => Qt.colorEqual(r[0].color, Theme.primarySubtle), 5000)
        tryVerify(() => Qt.colorEqual(r[1].color, "transparent"), 5000)
        mouseClick(r[1])
        compare(findChild(r[1], "_label").font.weight, Theme.weightSemibold)
        tryVerify(() => Qt.colorEqual(findChild(r[1], "_glyph").color, Theme.primary), 5000)
    }

    function test_shorterModelSelectsNothing() {
        const s = make({ model: ["A", "B", "C"], currentIndex: 2 })
        s.model = ["A"]
        compare(s.currentIndex, 2)
        verify(!rows(s)[0].selected)
    }
}
