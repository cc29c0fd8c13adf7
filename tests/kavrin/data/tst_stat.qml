import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Stat"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: statComponent
        Stat { }
    }

    function make(props) {
        const s = createTemporaryObject(statComponent, testCase, props || {})
        verify(s !== null)
        return s
    }

    function test_defaults() {
        const s = make({ label: "Tables" })
        compare(s.implicitWidth, 180)
        compare(findChild(s, "_value").text, "—")
        verify(!findChild(s, "_trend").visible)
        const l = findChild(s, "_label"), v = findChild(s, "_value")
        tryCompare(s, "implicitHeight", l.height + 8 + v.height, 5000)
    }

    function test_trend_data() {
        return [
            { tag: "rise", t: 12.5, text: "12.5%", up: true },
            { tag: "fall", t: -4.2, text: "4.2%", up: false },
            { tag: "tiny", t: 0.01, text: "0.0%", up: true },
            { tag: "half up", t: 2.25, text: "2.3%", up: true },
            { tag: "whole", t: 7, text: "7.0%", up: true },
            { tag: "whole fall", t: -7, text: "7.0%", up: false }
        ]
    }

    function test_trend(data) {
        const s = make({ label: "Rows", value: "1,204", trend: data.t })
        verify(findChild(s, "_trend").visible)
        compare(findChild(s, "_trendText").text, data.text)
        compare(findChild(s, "_arrow").name, data.up ? Icons.arrowUp : Icons.arrowDown)
        verify(Qt.colorEqual(findChild(s, "_badge").color, data.up ? Theme.successSubtle : Theme.errorSubtle))
        verify(Qt.colorEqual(findChild(s, "_trendText").color, data.up ? Theme.successText : Theme.errorText))
        const before = s.implicitHeight
        const row = findChild(s, "_trend")
        const rowH = row.height
        s.trend = 0
        tryCompare(s, "implicitHeight", before - rowH - 8, 5000)
    }

    function test_trendLabelLivesInTheTrendRow() {
        const s = make({ trendLabel: "vs last week" })
        verify(!findChild(s, "_trend").visible)
        s.trend = 3
        verify(findChild(s, "_trendLabel").visible)
    }

    function test_icon() {
        const s = make({ label: "Size" })
        const label = findChild(s, "_label")
        tryCompare(label, "x", 0, 5000)
        s.icon = Icons.database
        tryCompare(label, "x", 20 + 8, 5000)
        s.iconSize = 32
        tryVerify(() => findChild(s, "_labelRow").height >= 32, 5000)
        s.icon = ""
        tryCompare(label, "x", 0, 5000)
        const h = findChild(s, "_labelRow").height
        s.iconSize = 48
        wait(20)
        compare(findChild(s, "_labelRow").height, h)
    }

    function test_longTexts() {
        const s = make({ width: 120, label: "A label much wider than the tile", value: "123456789012345" })
        verify(findChild(s, "_label").truncated)
        const v = findChild(s, "_value")
        verify(!v.truncated)
        verify(v.implicitWidth > 120)
    }
}
