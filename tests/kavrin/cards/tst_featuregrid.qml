import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FeatureGrid"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component { id: gridComponent; FeatureGrid {} }

    function make(props) {
        const g = createTemporaryObject(gridComponent, testCase, props || {})
        verify(g !== null)
        return g
    }
    function part(g, n) { return findChild(g, n) }
    function features(n) {
        const a = []
        for (let i = 0; i < n; ++i)
            a.push({ icon: "*", title: "T" + i, desc: "D" + i })
        return a
    }

    function test_placement() {
        const g = make({ width: 500, features: features(7) })
        compare(g._cellW, 156)
        const xs = [0, 172, 344]
        for (let i = 0; i < 7; ++i) {
            const c = part(g, "_cell" + i)
            compare(c.x, xs[i % 3])
            compare(c.y, Math.floor(i / 3) * 136)
            compare(c.width, 156)
            compare(c.height, 120)
        }
        g.features = features(4)
        compare(g.implicitHeight, 256)
        g.features = features(1)
        compare(g.implicitHeight, 120)
        compare(part(g, "_cell0").width, (500 - 32) / 3)
    }

    function test_guards_data() {
        return [
            { tag: "empty", features: [], columns: 3, height: 0 },
            { tag: "not an array", features: "features", columns: 3, height: 0 },
            { tag: "columns 0", features: null, columns: 0, height: 0 },
            { tag: "columns 0 with two", features: [{}, {}], columns: 0, height: 256 },
            { tag: "columns -2 with one", features: [{}], columns: -2, height: 120 }
        ]
    }

    function test_guards(data) {
        const g = make({ width: 500, features: data.features, columns: data.columns })
        compare(g.implicitHeight, data.height)
        verify(isFinite(g._cellW))
        if (data.columns < 1 && data.height > 0)
            compare(part(g, "_cell0").width, 500)
    }

    function test_keys_data() {
        return [
            { tag: "missing icon", f: { title: "a" }, icon: Icons.circle, title: "a", desc: "" },
            { tag: "null icon", f: { icon: null, title: null }, icon: Icons.circle, title: "", desc: "" },
            { tag: "empty icon", f: { icon: "" }, icon: "", title: "", desc: "" },
            { tag: "number title", f: { title: 42, desc: 0 }, icon: Icons.circle, title: "42", desc: "0" },
            { tag: "null element", f: null, icon: Icons.circle, title: "", desc: "" }
        ]
    }

    function test_keys(data) {
        const g = make({ width: 500, features: [data.f] })
        compare(part(g, "_icon").name, data.icon)
        compare(part(g, "_title").text, data.title)
        compare(part(g, "_desc").text, data.desc)
        const tile = part(g, "_tile")
        verify(Qt.colorEqual(tile.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)))
    }

    function test_narrowing() {
        const g = make({ width: 500, features: features(3) })
        g.width = 32
        compare(part(g, "_cell1").width, 0)
        g.width = 200
        compare(part(g, "_cell2").x, 2 * ((200 - 32) / 3 + 16))
        compare(part(g, "_desc").width, (200 - 32) / 3 - 32)
    }

    function test_inPlaceEditIsNotSeen() {
        const list = features(2)
        const g = make({ width: 500, features: list })
        list[0].title = "changed"
        list.push({ title: "new" })
        compare(part(g, "_title").text, "T0")
        compare(part(g, "_cell2"), null)
        g.features = list.slice()
        compare(part(g, "_cell2").visible, true)
    }
}
