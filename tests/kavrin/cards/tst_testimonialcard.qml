import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TestimonialCard"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component { id: cardComponent; TestimonialCard {} }

    function make(props) {
        const c = createTemporaryObject(cardComponent, testCase, props || {})
        verify(c !== null)
        waitForRendering(c)
        return c
    }
    function part(c, n) { return findChild(c, n) }

    function test_stars_data() {
        return [
            { tag: "0", rating: 0, lit: 0 },
            { tag: "negative", rating: -2, lit: 0 },
            { tag: "3", rating: 3, lit: 3 },
            { tag: "5", rating: 5, lit: 5 },
            { tag: "above 5", rating: 9, lit: 5 }
        ]
    }

    function test_stars(data) {
        const c = make({ rating: data.rating })
        for (let i = 0; i < 5; ++i) {
            const s = part(c, "_star" + i)
            compare(s.name, Icons.star)
            compare(s.weight, Icon.Weight.Fill)
            verify(Qt.colorEqual(s.color, i < data.lit ? "#F59E0B" : Theme.border), "star " + i)
        }
    }

    function test_quote_data() {
        return [
            { tag: "text", quote: "Great tool", shown: "\"Great tool\"" },
            { tag: "empty", quote: "", shown: "\"\"" }
        ]
    }

    function test_quote(data) {
        compare(part(make({ quote: data.quote }), "_quote").text, data.shown)
    }

    function test_initial() {
        const c = make({ name: "grace" })
        compare(c.avatarInitial, "G")
        c.name = " ada"
        compare(c.avatarInitial, " ")
        c.name = ""
        compare(c.avatarInitial, "")
        c.name = "\u00dfven"
        compare(c.avatarInitial, "SS")
        c.avatarInitial = "Q"
        c.name = "zed"
        compare(c.avatarInitial, "Q", "an assigned initial stays")
    }

    function test_picture() {
        const c = make({ name: "Ann", avatarSrc: Qt.resolvedUrl("missing.png") })
        compare(part(c, "_initial").visible, false)
        compare(part(c, "_photo").visible, true)
        tryCompare(part(c, "_photo"), "status", Image.Error)
        c.avatarSrc = ""
        compare(part(c, "_initial").visible, true)
    }

    function test_roleAndHeight() {
        const c = make({ name: "Ann", quote: "q" })
        compare(part(c, "_role").visible, false)
        const withoutRole = part(c, "_nameBlock").height
        c.role = "CTO"
        waitForRendering(c)
        verify(part(c, "_nameBlock").height > withoutRole)
        compare(c.implicitHeight, part(c, "_inner").implicitHeight + 40)
        compare(c.implicitWidth, 280)
    }
}
