import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ColorPicker"
    width: 400
    height: 400
    visible: true
    when: windowShown

    property color hostColor: "#336699"

    Component {
        id: pickerComponent
        ColorPicker {
            x: 20
            y: 20
        }
    }

    Component {
        id: bindingHostComponent
        Item {
            id: host
            property color token: "#2196E8"
            property alias picker: p
            ColorPicker {
                id: p
                x: 20
                y: 20
                onColorPicked: (c) => host.token = String(c)
            }
            Binding {
                target: p
                property: "color"
                value: host.token
            }
        }
    }

    SignalSpy {
        id: pickedSpy
        signalName: "colorPicked"
    }

    function make(props) {
        const p = createTemporaryObject(pickerComponent, testCase, props || {})
        verify(p !== null)
        pickedSpy.target = p
        pickedSpy.clear()
        return p
    }

    function openPanel(p) {
        mouseClick(findChild(p, "_trigger"))
        tryVerify(() => p._pop.opened, 5000)
    }

    function square(p) { return findChild(p._pop.contentItem, "_square") }
    function hueBar(p) { return findChild(p._pop.contentItem, "_hueBar") }
    function hex(p) { return findChild(p._pop.contentItem, "_hexInput") }

    function near(a, b, eps) { return Math.abs(a - b) <= (eps === undefined ? 1e-3 : eps) }

    function test_toHsv_data() {
        return [
            { tag: "accent", c: "#5B8DF6", h: 220.645, s: 0.630, v: 0.965 },
            { tag: "red", c: "#FF0000", h: 0, s: 1, v: 1 },
            { tag: "green", c: "#00FF00", h: 120, s: 1, v: 1 },
            { tag: "blue", c: "#0000FF", h: 240, s: 1, v: 1 },
            { tag: "yellow ties to red", c: "#FFFF00", h: 60, s: 1, v: 1 },
            { tag: "cyan ties to green", c: "#00FFFF", h: 180, s: 1, v: 1 },
            { tag: "magenta wraps", c: "#FF00FF", h: 300, s: 1, v: 1 },
            { tag: "grey", c: Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1), h: 0, s: 0, v: 0.502 },
            { tag: "black", c: "#000000", h: 0, s: 0, v: 0 },
            { tag: "alpha ignored", c: "#805B8DF6", h: 220.645, s: 0.630, v: 0.965 }
        ]
    }

    function test_toHsv(data) {
        const p = make()
        const r = p._toHsv(Qt.color(data.c))
        verify(near(r.h, data.h, 0.01), "h " + r.h)
        verify(near(r.s, data.s), "s " + r.s)
        verify(near(r.v, data.v), "v " + r.v)
        verify(r.h >= 0 && r.h < 360)
    }

    function test_toHex_data() {
        return [
            { tag: "accent", c: "#5B8DF6", hex: "#5b8df6" },
            { tag: "translucent", c: "#805B8DF6", hex: "#5b8df6" },
            { tag: "leading zero", c: Qt.rgba(15 / 255, 0, 1, 1), hex: "#0f00ff" },
            { tag: "white", c: "#FFFFFF", hex: "#ffffff" }
        ]
    }

    function test_toHex(data) {
        compare(make()._toHex(Qt.color(data.c)), data.hex)
    }

    function test_fromHex_data() {
        return [
            { tag: "with hash", t: "#5B8DF6", ok: true },
            { tag: "without hash", t: "5B8DF6", ok: true },
            { tag: "lower case", t: "#5b8df6", ok: true },
            { tag: "five digits", t: "#5B8DF", ok: false },
            { tag: "seven characters", t: "5B8DF6A", ok: false },
            { tag: "two hashes", t: "##5B8DF6", ok: false },
            { tag: "two hashes, six after one", t: "##5B8DF", ok: false },
            { tag: "empty", t: "", ok: false },
            { tag: "not hex", t: "#5G8DF6", ok: false }
        ]
    }

    function test_fromHex(data) {
        const c = make()._fromHex(data.t)
        if (!data.ok) {
            compare(c, null)
            return
        }
        verify(Qt.colorEqual(c, "#5B8DF6"))
        compare(c.a, 1)
        compare(String(c), "#5b8df6")
    }

    function test_trigger() {
        const p = make()
        compare(p.implicitWidth, 200)
        compare(p.implicitHeight, 33)
        compare(findChild(p, "_trigger").height, 33)
        compare(findChild(p, "_valueText").text, "#5B8DF6")
        compare(findChild(p, "_trigMouse").cursorShape, Qt.PointingHandCursor)
        // The knobs stand on the colour the field shows.
        verify(near(p._hue, 220.645, 0.01))
        p.label = "Accent"
        p.helper = "Used for links"
        tryVerify(() => p.implicitHeight > 33 + 8, 5000)
        compare(p.implicitHeight, findChild(p, "_col").implicitHeight)
    }

    function test_border_data() {
        return [
            { tag: "rest", hover: false, open: false, error: false, colour: "border", width: 1 },
            { tag: "hover", hover: true, open: false, error: false, colour: "borderStrong", width: 1 },
            { tag: "open", hover: false, open: true, error: false, colour: "primary", width: 2 },
            { tag: "open beats hover", hover: true, open: true, error: false, colour: "primary", width: 2 },
            { tag: "error beats open", hover: true, open: true, error: true, colour: "error", width: 2 },
            { tag: "error", hover: false, open: false, error: true, colour: "error", width: 1 }
        ]
    }

    function test_border(data) {
        const p = make({ errorText: data.error ? "Bad colour" : "" })
        const t = findChild(p, "_trigger")
        if (data.open)
            openPanel(p)
        if (data.hover)
            mouseMove(t, 50, 10)
        tryVerify(() => Qt.colorEqual(t.border.color, Theme[data.colour]), 5000, "border " + t.border.color)
        compare(t.border.width, data.width)
        if (data.open)
            p._pop.close()
        mouseMove(testCase, 399, 399)
    }

    function test_panelGeometry() {
        const p = make()
        openPanel(p)
        compare(p._pop.width, 260)
        compare(p._pop.padding, 16)
        compare(square(p).width, 228)
        compare(square(p).height, 136.8)
        verify(square(p).clip)
        compare(hueBar(p).height, 16)
        compare(hex(p).maximumLength, 6)
        compare(hex(p).validator.regularExpression.source, "^[0-9A-Fa-f]{0,6}$")
        const bar = findChild(hueBar(p), "_hueRamp")
        compare(bar.gradient.stops.length, 7)
        compare(bar.gradient.orientation, Gradient.Horizontal)
        const t = findChild(p, "_trigger")
        const pos = p._pop.background.mapToItem(t, 0, 0)
        compare(pos.x, 0)
        compare(pos.y, 37)
        compare(findChild(p._pop.contentItem, "_hexBox").width, 180)
        compare(hex(p).text, "5B8DF6")
    }

    function test_squareCorners() {
        // Green at half saturation and value: the knob stands in the middle.
        const p = make({ color: "#408040" })
        openPanel(p)
        const sq = square(p)
        // grabImage crops by the item's position in its parent: grab the
        // whole window and find the square in it.
        const img = grabImage(testCase)
        const o = sq.mapToItem(null, 0, 0)
        const x0 = Math.ceil(o.x), y0 = Math.ceil(o.y)
        const x1 = Math.floor(o.x + sq.width) - 1, y1 = Math.floor(o.y + sq.height) - 1
        const tl = img.pixel(x0 + 1, y0 + 1), tr = img.pixel(x1 - 1, y0 + 1), bl = img.pixel(x0 + 1, y1 - 1)
        verify(tl.r > 0.97 && tl.g > 0.97 && tl.b > 0.97, "top-left white " + tl)
        verify(tr.g > 0.9 && tr.r < 0.1 && tr.b < 0.1, "top-right the pure hue " + tr)
        verify(bl.r < 0.05 && bl.g < 0.05 && bl.b < 0.05, "bottom black " + bl)
    }

    function test_knobClicks_data() {
        return [
            { tag: "top-left", on: "square", x: 0, y: 0, hex: "FFFFFF" },
            { tag: "hue bar left end", on: "hue", x: 0, y: 8, hex: "FF0000", hue: 0 },
            { tag: "hue bar middle", on: "hue", x: 114, y: 8, hex: "00FFFF", hue: 180 }
        ]
    }

    function test_knobClicks(data) {
        const p = make({ color: "#FF0000" })
        openPanel(p)
        const target = data.on === "square" ? square(p) : hueBar(p)
        mouseClick(target, data.x, data.y)
        compare(pickedSpy.count, 1)
        compare(hex(p).text, data.hex)
        compare(String(p.color), "#" + data.hex.toLowerCase())
        compare(String(pickedSpy.signalArguments[0][0]), String(p.color))
        if (data.hue !== undefined) {
            compare(p._hue, data.hue)
            const handle = findChild(p._pop.contentItem, "_hueHandle")
            compare(handle.x + handle.width / 2, data.hue / 360 * hueBar(p).width)
        }
    }

    function test_hueBarRightEnd() {
        const p = make({ color: "#FF0000" })
        openPanel(p)
        const bar = hueBar(p)
        mousePress(bar, 200, 8)
        mouseMove(bar, bar.width + 30, 8)
        mouseRelease(bar, bar.width + 30, 8)
        compare(p._hue, 360)
        compare(hex(p).text, "FF0000")
        const handle = findChild(p._pop.contentItem, "_hueHandle")
        compare(handle.x + handle.width / 2, bar.width, "the handle stays at the right end")
        compare(pickedSpy.count, 1)
    }

    function test_dragClampsAndCounts() {
        const p = make({ color: "#FF0000" })
        openPanel(p)
        const sq = square(p)
        mousePress(sq, 100, 60)
        compare(pickedSpy.count, 0, "a press alone changes nothing")
        mouseMove(sq, 150, 100)
        mouseMove(sq, sq.width + 40, sq.height + 40)
        compare(pickedSpy.count, 2)
        compare(p._sat, 1)
        compare(p._val, 0)
        compare(hex(p).text, "000000")
        const handle = findChild(p._pop.contentItem, "_svHandle")
        compare(handle.x + 6, sq.width)
        compare(handle.y + 6, sq.height)
        mouseRelease(sq, sq.width + 40, sq.height + 40)
        compare(pickedSpy.count, 2, "a release outside adds none")
        // A drag released inside adds one for the release.
        const bar = hueBar(p)
        mousePress(bar, 10, 8)
        mouseMove(bar, -50, 8)
        compare(p._hue, 0)
        mouseMove(bar, 60, 8)
        mouseRelease(bar, 60, 8)
        compare(pickedSpy.count, 5)
    }

    function test_hueOnGreySurvives() {
        const p = make({ color: "#808080" })
        compare(p._hue, 0)
        compare(p._sat, 0)
        openPanel(p)
        mouseClick(hueBar(p), 57, 8)
        compare(pickedSpy.count, 1)
        verify(near(p._hue, 90, 0.5))
        compare(p._sat, 0)
        compare(hex(p).text, "808080")
        // Leaving the untouched hex entry, or closing, keeps the chosen hue.
        mouseClick(hex(p))
        verify(hex(p).activeFocus)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !p._pop.visible, 5000)
        verify(near(p._hue, 90, 0.5))
        compare(pickedSpy.count, 1)
        openPanel(p)
        verify(near(p._hue, 90, 0.5))
    }

    function test_hostWritesEmitNothing() {
        const p = make()
        p.color = "#112233"
        p.color = "#112233"
        compare(pickedSpy.count, 0)
        compare(hex(p).text, "112233")
        compare(findChild(p, "_valueText").text, "#112233")
        const hsv = p._toHsv(Qt.color("#112233"))
        compare(p._hue, hsv.h)
        // A grey from the host: the hue knob goes to the left end.
        p.color = "#777777"
        compare(p._hue, 0)
        compare(findChild(p._pop.contentItem, "_svHandle").x, -6)
        compare(pickedSpy.count, 0)
    }

    function test_guardHoldsDuringColorPicked() {
        const p = make({ color: "#FF0000" })
        openPanel(p)
        const h = (c) => { p.color = "#00FF00" }
        p.colorPicked.connect(h)
        mouseClick(hueBar(p), 114, 8)
        p.colorPicked.disconnect(h)
        compare(p._hue, 180, "the knobs keep the picked hue")
        compare(String(p.color), "#00ff00")
    }

    function test_hexEntry() {
        const p = make()
        openPanel(p)
        mouseClick(hex(p))
        hex(p).selectAll()
        for (const ch of "ff8800")
            keyClick(ch)
        keyClick(Qt.Key_Return)
        compare(pickedSpy.count, 1)
        compare(String(p.color), "#ff8800")
        compare(hex(p).text, "FF8800")
        verify(near(p._hue, 32, 0.1))
        compare(p._sat, 1)
        compare(p._val, 1)
        compare(findChild(p._pop.contentItem, "_svHandle").x, 228 - 6)
    }

    function test_hexRefused_data() {
        return [
            { tag: "three digits", keys: "abc", shown: "abc" },
            { tag: "empty", keys: "", shown: "" },
            { tag: "hash", keys: "#", shown: "" },
            { tag: "letter past F", keys: "g", shown: "" },
            { tag: "space", keys: " ", shown: "" },
            { tag: "seventh digit", keys: "1234567", shown: "123456" }
        ]
    }

    function test_hexRefused(data) {
        const p = make({ color: "#5B8DF6" })
        openPanel(p)
        mouseClick(hex(p))
        hex(p).selectAll()
        keyClick(Qt.Key_Backspace)
        for (const ch of data.keys)
            keyClick(ch)
        compare(hex(p).text, data.shown)
        keyClick(Qt.Key_Return)
        if (data.shown.length === 6) {
            compare(pickedSpy.count, 1)
            compare(String(p.color), "#123456")
        } else {
            compare(pickedSpy.count, 0)
            compare(String(p.color), "#5b8df6")
            compare(hex(p).text, "5B8DF6")
        }
        // After a reset the host's colour still shows.
        p.color = "#010203"
        compare(hex(p).text, "010203")
    }

    function test_untouchedHexKeepsAnUnpickedColour_data() {
        return [
            { tag: "focus and leave", how: "leave" },
            { tag: "return", how: "return" },
            { tag: "escape", how: "escape" },
            { tag: "close after a knob move", how: "knob" }
        ]
    }

    function test_untouchedHexKeepsAnUnpickedColour(data) {
        const p = make({ color: "#80FF0000" })
        openPanel(p)
        if (data.how === "knob") {
            p.color = "#808080"
            mouseClick(hueBar(p), 57, 8)
            pickedSpy.clear()
        }
        const before = p.color
        const hue = p._hue
        mouseClick(hex(p))
        verify(hex(p).activeFocus)
        if (data.how === "return")
            keyClick(Qt.Key_Return)
        if (data.how === "escape" || data.how === "knob")
            keyClick(Qt.Key_Escape)
        else
            hex(p).focus = false
        verify(!hex(p).activeFocus || data.how === "return")
        tryVerify(() => data.how === "leave" || data.how === "return" || !p._pop.visible, 5000)
        compare(pickedSpy.count, 0)
        verify(Qt.colorEqual(p.color, before), "colour " + p.color)
        compare(p._hue, hue)
        if (data.how !== "knob")
            compare(p.color.a, before.a)
    }

    function test_closedPanelFollowsTheHost() {
        const p = make()
        openPanel(p)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !p._pop.visible, 5000)
        p.color = "#00FFFF"
        openPanel(p)
        compare(hex(p).text, "00FFFF")
        compare(p._hue, 180)
        verify(Qt.colorEqual(findChild(p._pop.contentItem, "_preview").color, "#00FFFF"))
    }

    function test_triggerToggles() {
        const p = make()
        openPanel(p)
        mouseClick(findChild(p, "_trigger"))
        tryVerify(() => !p._pop.visible, 5000)
        wait(Theme.durationNormal * 2)
        verify(!p._pop.visible, "a click on the open field leaves it closed")
        openPanel(p)
        mouseClick(testCase, 390, 390)
        tryVerify(() => !p._pop.visible, 5000)
    }

    function test_disabled() {
        const p = make({ disabled: true })
        mouseClick(findChild(p, "_trigger"))
        wait(Theme.durationNormal * 2)
        verify(!p._pop.visible)
        p.disabled = false
        openPanel(p)
        p.disabled = true
        wait(50)
        verify(p._pop.visible, "an open panel stays open")
        mouseClick(hueBar(p), 114, 8)
        compare(pickedSpy.count, 1)
    }

    function test_panelStaysInsideTheWindow() {
        const p = make({ y: testCase.height - 40 })
        openPanel(p)
        const bg = p._pop.background
        const top = bg.mapToItem(null, 0, 0)
        verify(top.y >= 0 && top.y + bg.height <= testCase.height, "inside: " + top.y + " + " + bg.height)
        mouseClick(hueBar(p), 0, 8)
        compare(pickedSpy.count, 1)
        // Where it fits, it opens at its place under the field.
        const q = make({ y: 10 })
        openPanel(q)
        compare(q._pop.background.mapToItem(findChild(q, "_trigger"), 0, 0).y, 37)
    }

    function test_bindingElementKeepsHostControl() {
        const host = createTemporaryObject(bindingHostComponent, testCase)
        const p = host.picker
        compare(String(p.color), "#2196e8")
        openPanel(p)
        mouseClick(hueBar(p), 0, 8)
        compare(String(host.token), String(p.color))
        host.token = "#123456"
        compare(String(p.color), "#123456")
        compare(hex(p).text, "123456")
    }

    function test_plainBindingEndsAtAPick() {
        const p = make()
        p.color = Qt.binding(() => testCase.hostColor)
        compare(String(p.color), "#336699")
        openPanel(p)
        mouseClick(square(p), 0, 0)
        testCase.hostColor = "#abcdef"
        compare(String(p.color), "#ffffff")
    }
}
