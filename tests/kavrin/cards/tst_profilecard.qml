import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ProfileCard"
    width: 400
    height: 500
    visible: true
    when: windowShown
    property var spy: null

    Component { id: cardComponent; ProfileCard {} }
    Component {
        id: boundComponent
        Item {
            id: host
            property bool wanted: false
            property alias card: inner
            width: 280; height: 300
            ProfileCard { id: inner }
            Binding { target: inner; property: "isFollowing"; value: host.wanted }
        }
    }
    Component { id: spyComponent; SignalSpy { signalName: "followToggled" } }

    function make(props) {
        const c = createTemporaryObject(cardComponent, testCase, props || {})
        verify(c !== null)
        testCase.spy = createTemporaryObject(spyComponent, testCase, { target: c })
        waitForRendering(c)
        return c
    }
    function part(c, n) { return findChild(c, n) }

    function test_heights() {
        const c = make()
        compare(c.implicitHeight, 72 + 12 + 36 + 40)
        compare(part(c, "_initials").visible, true)
        compare(part(c, "_initials").text, "")
        c.bio = "Writes SQL"
        waitForRendering(c)
        const withBio = 72 + 12 + part(c, "_bio").height + 12 + 36 + 40
        compare(c.implicitHeight, withBio)
        c.stats = [{ value: 3, label: "Posts" }]
        waitForRendering(c)
        compare(c.implicitHeight, withBio + part(c, "_stats").height + 12)
        c.showFollowBtn = false
        waitForRendering(c)
        compare(c.implicitHeight, withBio + part(c, "_stats").height + 12 - 12 - 36)
    }

    function test_roleBelowAvatar() {
        const c = make({ role: "Engineer" })
        compare(part(c, "_role").y, 72 + 8)
    }

    function test_stats_data() {
        return [
            { tag: "missing", s: { label: "a" }, value: "0" },
            { tag: "empty text", s: { value: "", label: "a" }, value: "0" },
            { tag: "zero", s: { value: 0, label: "a" }, value: "0" },
            { tag: "false", s: { value: false, label: "a" }, value: "0" },
            { tag: "NaN", s: { value: NaN, label: "a" }, value: "0" },
            { tag: "null", s: { value: null, label: "a" }, value: "0" },
            { tag: "number", s: { value: 1234, label: "a" }, value: "1234" },
            { tag: "text", s: { value: "1.2k", label: "a" }, value: "1.2k" }
        ]
    }

    function test_stats(data) {
        const c = make({ stats: [data.s] })
        compare(part(c, "_value").text, data.value)
    }

    function test_statCells() {
        const c = make({ stats: [{ value: 1, label: "A" }, { value: 2 }, { value: 3, label: "C" }] })
        // The cells are placed at a polish, which the frame waited for may
        // have come before under a threaded render loop.
        tryVerify(() => part(c, "_stat2").x > 0)
        const w = part(c, "_mainCol").width / 3
        for (let i = 0; i < 3; ++i) {
            const cell = part(c, "_stat" + i)
            compare(cell.width, w)
            compare(cell.x, i * w)
            compare(findChild(cell, "_statDivider").visible, i > 0)
            compare(findChild(cell, "_value").mapToItem(c, 0, 0).y, findChild(part(c, "_stat0"), "_value").mapToItem(c, 0, 0).y)
        }
        const d = findChild(part(c, "_stat1"), "_statDivider")
        compare(d.width, 1)
        compare(d.height, 32)
        verify(part(c, "_stat1").height < part(c, "_stat0").height, "no label takes no room")
    }

    function test_follow() {
        const c = make()
        let seenInside = null
        c.followToggled.connect(v => seenInside = { arg: v, prop: c.isFollowing, label: part(c, "_followLabel").text })
        mouseClick(part(c, "_followBtn"))
        compare(c.isFollowing, true)
        compare(seenInside, { arg: true, prop: true, label: "Following" })
        verify(Qt.colorEqual(part(c, "_followBtn").border.color, Theme.primary))
        mouseClick(part(c, "_followBtn"))
        compare(spy.count, 2)
        compare(spy.signalArguments[1][0], false)
        // A press released outside is no click.
        mousePress(part(c, "_followBtn"), 10, 10)
        mouseMove(c, 5, 5)
        mouseRelease(c, 5, 5)
        compare(spy.count, 2)
        c.isFollowing = true
        compare(spy.count, 2, "host writes emit nothing")
    }

    function test_hoverColours_data() {
        return [
            { tag: "follow", following: false },
            { tag: "following", following: true }
        ]
    }

    function test_hoverColours(data) {
        const c = make({ isFollowing: data.following })
        const b = part(c, "_followBtn")
        const rest = data.following ? Theme.surfaceVariant : Theme.primary
        const hover = data.following ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1) : Qt.darker(Theme.primary, 1.1)
        tryVerify(() => Qt.colorEqual(b.color, rest))
        Anim.animates(testCase, () => mouseMove(b, 20, 10), () => Qt.colorEqual(b.color, hover), 120,
                      "the colour runs through an animation")
        mouseMove(c, 2, 2)
        tryVerify(() => Qt.colorEqual(b.color, rest), 5000)
    }

    function test_picture() {
        const c = make({ avatarInitials: "AL", avatarSrc: Qt.resolvedUrl("missing.png") })
        compare(part(c, "_initials").visible, false)
        tryCompare(part(c, "_photo"), "status", Image.Error)
        compare(part(c, "_initials").visible, false, "hidden even when the picture fails")
        c.avatarSrc = ""
        compare(part(c, "_initials").visible, true)
    }

    function test_bindingElementHost() {
        const h = createTemporaryObject(boundComponent, testCase)
        const c = h.card
        mouseClick(findChild(c, "_followBtn"))
        compare(c.isFollowing, true)
        h.wanted = true
        h.wanted = false
        compare(c.isFollowing, false, "the host's Binding applies again")
    }
}
