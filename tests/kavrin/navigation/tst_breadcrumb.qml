import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Breadcrumb"
    width: 600
    height: 200
    visible: true
    when: windowShown

    Component { id: trailComp; Breadcrumb {} }
    Component { id: spyComp; SignalSpy { signalName: "crumbClicked" } }
    Component {
        id: measureComp
        Text { font.family: Theme.fontFamily; font.pixelSize: Theme.textSm }
    }

    function make(props) {
        const trail = createTemporaryObject(trailComp, testCase, props || {})
        verify(trail !== null)
        return trail
    }

    function widthOf(text, weight) {
        const t = createTemporaryObject(measureComp, testCase, { text: text })
        if (weight !== undefined)
            t.font.weight = weight
        return Math.ceil(t.implicitWidth)
    }

    function crumb(trail, i) {
        const c = findChild(trail, "_crumb" + i)
        verify(c !== null, "crumb " + i)
        return c
    }

    function test_emptyModelIsNothing() {
        const trail = make({})
        compare(trail.implicitWidth, 0)
        compare(trail.implicitHeight, 0)
        verify(findChild(trail, "_crumb0") === null)
    }

    // Layout: a separator against the crumb before it, sp2 before the next.
    function test_layout_data() {
        return [
            { tag: "slash", sep: "/" },
            { tag: "arrow", sep: "›" },
            { tag: "empty separator", sep: "" }
        ]
    }

    function test_layout(data) {
        const trail = make({ model: ["Home", "Servers", "Production"], separator: data.sep })
        const sepW = widthOf(data.sep)
        const w0 = widthOf("Home"), w1 = widthOf("Servers"), w2 = widthOf("Production", Theme.weightMedium)
        compare(trail.implicitWidth, w0 + w1 + w2 + 2 * (sepW + Theme.sp2))
        verify(!findChild(crumb(trail, 0), "_separator").visible)
        const sep1 = findChild(crumb(trail, 1), "_separator")
        verify(sep1.visible)
        compare(sep1.text, data.sep)
        verify(Qt.colorEqual(sep1.color, Theme.textDisabled))
        const link0 = findChild(crumb(trail, 0), "_link")
        const link1 = findChild(crumb(trail, 1), "_link")
        compare(sep1.mapToItem(trail, 0, 0).x, link0.mapToItem(trail, 0, 0).x + link0.width)
        compare(link1.mapToItem(trail, 0, 0).x, sep1.mapToItem(trail, 0, 0).x + sep1.width + Theme.sp2)
    }

    function test_lastAndLinks_data() {
        return [
            { tag: "three strings", model: ["a", "b", "c"], last: 2 },
            { tag: "one entry", model: ["only"], last: 0 },
            { tag: "mixed maps", model: [{ label: "x" }, "y", { label: 7 }], last: 2 },
            { tag: "a count", model: 3, last: -1 }
        ]
    }

    function test_lastAndLinks(data) {
        const trail = make({ model: data.model })
        const n = typeof data.model === "number" ? data.model : data.model.length
        for (let i = 0; i < n; ++i) {
            const label = findChild(crumb(trail, i), "_label")
            const area = findChild(crumb(trail, i), "_area")
            const last = i === data.last
            verify(Qt.colorEqual(label.color, last ? Theme.textPrimary : Theme.textSecondary), "colour " + i)
            compare(label.font.weight, last ? Theme.weightMedium : Theme.weightRegular)
            compare(area.enabled, !last)
            if (typeof data.model === "number")
                compare(label.text, "")
        }
    }

    function test_labels() {
        const trail = make({ model: ["s", { label: "m" }, { other: 1 }, { label: null }, 42, null, { label: 0 }] })
        const want = ["s", "m", "", "", "", "", "0"]
        for (let i = 0; i < want.length; ++i)
            compare(findChild(crumb(trail, i), "_label").text, want[i], "crumb " + i)
    }

    function test_hoverAndClick() {
        const trail = make({ model: ["Home", "Servers", "Production"] })
        const spy = createTemporaryObject(spyComp, testCase, { target: trail })
        const link = findChild(crumb(trail, 1), "_link")
        const label = findChild(link, "_label")
        const underline = findChild(link, "_underline")
        compare(findChild(link, "_area").cursorShape, Qt.PointingHandCursor)
        verify(!underline.visible)
        mouseMove(link, 2, 2)
        mouseMove(link, 3, 3)
        verify(underline.visible)
        compare(underline.height, 1)
        compare(underline.y + underline.height, link.height)
        compare(underline.width, link.width)
        tryVerify(() => Qt.colorEqual(label.color, Theme.primaryText))
        mouseClick(link)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 1)
        compare(trail.model.length, 3)
        mouseMove(testCase, 590, 190)
        verify(!underline.visible)
        tryVerify(() => Qt.colorEqual(label.color, Theme.textSecondary))

        // The last crumb takes no hover and no click.
        const last = findChild(crumb(trail, 2), "_link")
        mouseMove(last, 2, 2)
        mouseMove(last, 3, 3)
        verify(!findChild(last, "_underline").visible)
        mouseClick(last)
        compare(spy.count, 1)
    }

    // An empty label is zero-wide but keeps its separator and gap.
    function test_emptyLabelKeepsSeparator() {
        const trail = make({ model: ["a", "", "c"] })
        const link = findChild(crumb(trail, 1), "_link")
        compare(link.width, 0)
        verify(findChild(crumb(trail, 1), "_separator").visible)
        compare(trail.implicitWidth, widthOf("a") + widthOf("c", Theme.weightMedium) + 2 * (widthOf("/") + Theme.sp2))
    }

    // A new model rebuilds the crumbs without hover.
    function test_modelChangeFollows() {
        const trail = make({ model: ["a", "b"] })
        trail.model = ["x", "y", "z"]
        compare(findChild(crumb(trail, 2), "_label").text, "z")
        verify(Qt.colorEqual(findChild(crumb(trail, 1), "_label").color, Theme.textSecondary))
        verify(Qt.colorEqual(findChild(crumb(trail, 2), "_label").color, Theme.textPrimary))
    }
}
