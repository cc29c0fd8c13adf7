import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Avatar"
    width: 300
    height: 300
    visible: true
    when: windowShown

    Component { id: avatarComponent; Avatar {} }

    function make(props) {
        const o = createTemporaryObject(avatarComponent, testCase, props || {})
        verify(o !== null)
        waitForRendering(o)
        return o
    }

    function part(item, name) { return findChild(item, name) }

    function test_sizes_data() {
        return [
            { tag: "Xs", size: Avatar.Size.Xs, sz: 24, dot: 8, initials: 9, icon: 12, sq: 4 },
            { tag: "Sm", size: Avatar.Size.Sm, sz: 32, dot: 8, initials: 12, icon: 17, sq: 4 },
            { tag: "Md", size: Avatar.Size.Md, sz: 40, dot: 9, initials: 14, icon: 21, sq: 8 },
            { tag: "Lg", size: Avatar.Size.Lg, sz: 56, dot: 12, initials: 20, icon: 29, sq: 8 },
            { tag: "Xl", size: Avatar.Size.Xl, sz: 72, dot: 16, initials: 26, icon: 37, sq: 8 },
            { tag: "out of range", size: 9, sz: 40, dot: 9, initials: 14, icon: 21, sq: 8 }
        ]
    }

    function test_sizes(data) {
        const a = make({ size: data.size, name: "Ann Lee", status: Avatar.Status.Online })
        compare(a.implicitWidth, data.sz)
        compare(a.implicitHeight, data.sz)
        compare(part(a, "_body").radius, data.sz / 2)
        compare(part(a, "_dot").width, data.dot)
        compare(part(a, "_initialsText").font.pixelSize, data.initials)
        a.square = true
        compare(part(a, "_body").radius, data.sq)
        a.name = ""
        compare(part(a, "_personIcon").size, data.icon)
    }

    function test_initials_data() {
        return [
            { tag: "three words", name: "Value out of range", initials: "VR" },
            { tag: "extra white space", name: "  Value \t out\nof   range  ", initials: "VR" },
            { tag: "one word", name: "red", initials: "R" },
            { tag: "leading spaces", name: "   red", initials: "R" },
            { tag: "x", name: "x", initials: "X" },
            { tag: "no-break spaces are white space", name: "\u00a0ann\u2003lee", initials: "AL" },
            { tag: "empty", name: "", initials: "" },
            { tag: "white space alone", name: "  ", initials: "" }
        ]
    }

    function test_initials(data) {
        const a = make({ name: data.name })
        compare(a._initials, data.initials)
        compare(part(a, "_initialsText").visible, data.initials !== "")
        compare(part(a, "_personIcon").visible, data.initials === "")
        verify(Qt.colorEqual(part(a, "_initialsText").color, "#FFFFFF"))
    }

    function test_hashColour_data() {
        return [
            { tag: "abc", name: "abc", colour: "#B15E0B" },
            { tag: "a", name: "a", colour: "#488240" },
            { tag: "red", name: "red", colour: "#488240" },
            { tag: "red and a space", name: "red ", colour: "#B85176" },
            { tag: "two spaces", name: "  ", colour: "#2B6BF3" },
            // Long enough that the hash passes 2^31: a signed hash would
            // index the palette from a negative number.
            { tag: "long name", name: "Value out of range", colour: null },
            { tag: "empty", name: "", colour: "surfaceVariant" }
        ]
    }

    function test_hashColour(data) {
        const a = make({ name: data.name })
        let expected = data.colour
        if (expected === "surfaceVariant") {
            expected = Theme.surfaceVariant
        } else if (expected === null) {
            let h = 0
            for (let i = 0; i < data.name.length; ++i)
                h = (h * 31 + data.name.charCodeAt(i)) % 4294967296
            verify(h > 2147483647, "the fixture passes 2^31")
            expected = a._palette[h % 8]
        }
        verify(Qt.colorEqual(a._bgColor, expected), a._bgColor + " against " + expected)
        tryVerify(() => Qt.colorEqual(part(a, "_body").color, expected), 5000)
    }

    function test_paletteIgnoresThemeLoad() {
        const a = make({ name: "abc" })
        const empty = make({ name: "" })
        const wasDark = Theme.dark
        Theme.load({ primary: "#000000", success: "#000000", light: { surfaceVariant: "#123456" }, dark: { surfaceVariant: "#654321" } })
        for (const dark of [false, true]) {
            Theme.dark = dark
            verify(Qt.colorEqual(a._bgColor, "#B15E0B"))
            verify(Qt.colorEqual(empty._bgColor, dark ? "#654321" : "#123456"))
            verify(Qt.colorEqual(part(a, "_initialsText").color, "#FFFFFF"))
        }
        Theme.dark = wasDark
        Theme.reset()
    }

    function test_statusDot_data() {
        return [
            { tag: "none", status: Avatar.Status.None, shown: false },
            { tag: "online", status: Avatar.Status.Online, shown: true, token: "success" },
            { tag: "away", status: Avatar.Status.Away, shown: true, token: "warning" },
            { tag: "busy", status: Avatar.Status.Busy, shown: true, token: "error" },
            { tag: "offline", status: Avatar.Status.Offline, shown: true, token: "textDisabled" },
            { tag: "out of range", status: 12, shown: true, token: "textDisabled" }
        ]
    }

    function test_statusDot(data) {
        const a = make({ status: data.status, width: 60, height: 60 })
        const dot = part(a, "_dot")
        compare(dot.visible, data.shown)
        if (data.shown) {
            verify(Qt.colorEqual(dot.color, Theme[data.token]))
            verify(Qt.colorEqual(dot.border.color, Theme.surface))
            // A larger item: the body stays top-left, the dot moves.
            compare(dot.x + dot.width, 60)
            compare(dot.y + dot.height, 60)
            compare(part(a, "_body").width, 40)
        }
    }

    function test_source_data() {
        return [
            { tag: "PNG fixture", file: "avatar-red.png", loads: true },
            { tag: "missing file", file: "no-such-avatar.png", loads: false }
        ]
    }

    function test_source(data) {
        const a = make({ name: "abc", source: Qt.resolvedUrl(data.file) })
        const body = part(a, "_body")
        const photo = part(a, "_photo")
        // Plain until the image is ready, no initials nor icon.
        compare(part(a, "_initialsText").visible, false)
        compare(part(a, "_personIcon").visible, false)
        tryVerify(() => Qt.colorEqual(body.color, Theme.surfaceVariant), 5000)
        tryVerify(() => photo.status === (data.loads ? Image.Ready : Image.Error), 5000)
        compare(photo.visible, data.loads)
        verify(Qt.colorEqual(body.color, Theme.surfaceVariant))
    }
}
