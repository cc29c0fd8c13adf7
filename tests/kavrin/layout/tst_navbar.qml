import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "NavBar"
    width: 500
    height: 200
    visible: true
    when: windowShown

    Component {
        id: barComponent
        NavBar {
            property alias first: a
            property alias second: b
            Rectangle { id: a; implicitWidth: 30; implicitHeight: 20 }
            Rectangle { id: b; implicitWidth: 40; implicitHeight: 20 }
        }
    }

    Component {
        id: emptyComponent
        NavBar { }
    }

    function test_defaults() {
        const n = createTemporaryObject(emptyComponent, testCase)
        compare(n.implicitWidth, 400)
        compare(n.implicitHeight, 60)
        verify(Qt.colorEqual(n.color, Theme.surface))
        verify(!findChild(n, "_title").visible)
    }

    function test_layout_data() {
        return [ { tag: "with title", title: "Dashboard" }, { tag: "without title", title: "" } ]
    }

    function test_layout(data) {
        const n = createTemporaryObject(barComponent, testCase, { width: 400, title: data.title })
        const a = n.first, b = n.second
        tryCompare(b, "x", 30 + 8, 5000)
        const bx = b.mapToItem(n, 0, 0).x
        compare(bx + 40, 400 - 24)
        compare(b.mapToItem(n, 0, 0).x - (a.mapToItem(n, 0, 0).x + 30), 8)
        compare(a.parent, findChild(n, "_trailing"))
        compare(a.mapToItem(n, 0, 0).y, 20)
        const t = findChild(n, "_title")
        compare(t.visible, data.title !== "")
        if (data.title !== "") {
            compare(t.mapToItem(n, 0, 0).x, 24)
            verify(Math.abs(t.mapToItem(n, 0, 0).y + t.height / 2 - 30) <= 1, "centred")
        }
    }

    function test_emptyTitleDropsItsSpacing() {
        // No room to spare: the filler is squeezed to nothing, so the
        // trailing row starts one spacing after the margin, or after the
        // title and two spacings.
        const n = createTemporaryObject(barComponent, testCase, { width: 24 + 16 + 78 + 24, title: "" })
        tryVerify(() => n.first.mapToItem(n, 0, 0).x === 24 + 16, 5000, "at " + n.first.mapToItem(n, 0, 0).x)
        n.title = "T"
        const t = findChild(n, "_title")
        n.width = 24 + t.implicitWidth + 16 + 16 + 78 + 24
        tryVerify(() => Math.abs(n.first.mapToItem(n, 0, 0).x - (24 + t.implicitWidth + 32)) < 1, 5000,
                  "at " + n.first.mapToItem(n, 0, 0).x)
        n.title = ""
        tryVerify(() => Math.abs(n.second.mapToItem(n, 0, 0).x + 40 - (n.width - 24)) < 1, 5000)
    }
}
