import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "AvatarGroup"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component { id: groupComponent; AvatarGroup {} }

    function make(props) {
        const g = createTemporaryObject(groupComponent, testCase, props || {})
        verify(g !== null)
        return g
    }
    function part(g, n) { return findChild(g, n) }
    function people(n) {
        const a = []
        for (let i = 0; i < n; ++i)
            a.push({ name: "Person " + i })
        return a
    }

    function test_layout() {
        let g = make()
        compare(g.implicitWidth, 8)
        compare(g.implicitHeight, 32)
        compare(part(g, "_chip").visible, false)
        g = make({ model: people(7) })
        for (let i = 0; i < 5; ++i) {
            compare(part(g, "_avatar" + i).x, i * 24)
            compare(part(g, "_avatar" + i).z, 5 - i)
        }
        compare(part(g, "_avatar5"), null)
        const chip = part(g, "_chip")
        compare(chip.visible, true)
        compare(chip.x, 120)
        compare(chip.z, 0)
        compare(part(g, "_chipText").text, "+2")
        compare(g.implicitWidth, 152)
        g.model = people(5)
        compare(part(g, "_chip").visible, false)
        compare(g.implicitWidth, 5 * 24 + 8)
    }

    function test_noAvatars_data() {
        return [{ tag: "max 0", max: 0 }, { tag: "negative max", max: -3 }]
    }

    function test_noAvatars(data) {
        const g = make({ model: people(4), max: data.max })
        compare(part(g, "_avatar0"), null)
        compare(part(g, "_chip").x, 0)
        compare(part(g, "_chipText").text, "+4")
        compare(g.implicitWidth, 32)
    }

    function test_notAnArray() {
        const g = make({ model: "people" })
        compare(g.implicitWidth, 8)
        g.model = null
        compare(part(g, "_avatar0"), null)
    }

    function test_initials_data() {
        return [
            { tag: "two words", item: { name: "Ada Lovelace" }, text: "AL" },
            { tag: "three words", item: { name: "ada byron lovelace" }, text: "AL" },
            { tag: "one word", item: { name: "red" }, text: "RE" },
            { tag: "one character", item: { name: "x" }, text: "X" },
            { tag: "white space", item: { name: "  " }, text: "" },
            { tag: "surrounding white space", item: { name: "\t ada  lovelace \n" }, text: "AL" },
            { tag: "no-break spaces", item: { name: "\u00a0ann\u3000lee" }, text: "AL" },
            { tag: "absent", item: {}, text: "?" },
            { tag: "null name", item: { name: null }, text: "?" },
            { tag: "a number", item: { name: 42 }, text: "42" },
            { tag: "sharp s", item: { name: "\u00dfx" }, text: "SSX" },
            { tag: "a null element", item: null, text: "?" },
            { tag: "a bare text", item: "Ada Lovelace", text: "?" }
        ]
    }

    function test_initials(data) {
        const g = make({ model: [data.item] })
        compare(part(g, "_initialsText").text, data.text)
        if (data.item === null || typeof data.item !== "object")
            verify(Qt.colorEqual(part(g, "_circle").color, Theme.primary))
    }

    function test_pixelSizes_data() {
        return [
            { tag: "24", size: 24, initials: 8, chip: 7 },
            { tag: "32", size: 32, initials: 10, chip: 9 },
            { tag: "40", size: 40, initials: 13, chip: 11 },
            { tag: "48", size: 48, initials: 15, chip: 13 },
            { tag: "64", size: 64, initials: 20, chip: 18 }
        ]
    }

    function test_pixelSizes(data) {
        const g = make({ model: people(6), size: data.size })
        compare(part(g, "_initialsText").font.pixelSize, data.initials)
        compare(part(g, "_chipText").font.pixelSize, data.chip)
        compare(part(g, "_circle").radius, data.size / 2)
    }

    function test_colourAndPhoto() {
        const g = make({ model: [{ name: "A B", color: "#00ff00", src: Qt.resolvedUrl("red.png") },
                                 { name: "C D", src: Qt.resolvedUrl("missing.png") }] })
        verify(Qt.colorEqual(findChild(part(g, "_avatar0"), "_circle").color, "#00ff00"))
        const photo = findChild(part(g, "_avatar0"), "_photo")
        tryCompare(photo, "status", Image.Ready)
        compare(photo.visible, true)
        const text = findChild(part(g, "_avatar0"), "_initialsText")
        verify(text.visible, "initials above the photo")
        const failing = findChild(part(g, "_avatar1"), "_photo")
        tryCompare(failing, "status", Image.Error)
        compare(failing.visible, false)
        verify(Qt.colorEqual(findChild(part(g, "_avatar1"), "_circle").color, Theme.primary))
    }
}
