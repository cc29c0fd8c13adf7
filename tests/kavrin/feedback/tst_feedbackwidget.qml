import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "FeedbackWidget"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: widgetComponent
        Item {
            property alias widget: widget
            property int outsidePresses: 0
            width: 600
            height: 600
            MouseArea { anchors.fill: parent; onPressed: parent.outsidePresses += 1 }
            FeedbackWidget { id: widget; x: 400; y: 500 }
        }
    }

    // A host that keeps `isOpen` and `feedbackRating` through Bindings.
    Component {
        id: boundComponent
        Item {
            id: hostRoot
            property alias widget: widget
            property bool hostOpen: true
            property int hostRating: 2
            width: 600
            height: 600
            FeedbackWidget {
                id: widget
                x: 400
                y: 500
                onIsOpenChanged: hostRoot.hostOpen = isOpen
                onFeedbackRatingChanged: hostRoot.hostRating = feedbackRating
            }
            Binding { target: widget; property: "isOpen"; value: hostRoot.hostOpen }
            Binding { target: widget; property: "feedbackRating"; value: hostRoot.hostRating }
        }
    }

    SignalSpy { id: submittedSpy; signalName: "submitted" }

    function make(props, component) {
        const host = createTemporaryObject(component || widgetComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.widget[key] = props[key]
        waitForRendering(host)
        submittedSpy.target = host.widget
        submittedSpy.clear()
        return host.widget
    }

    function part(item, name) { return findChild(item, name) }

    function stars(w) {
        const row = part(w, "_stars")
        const out = []
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].objectName === "_star")
                out.push(row.children[i])
        out.sort((a, b) => a.index - b.index)
        return out
    }

    function filled(w) {
        return stars(w).map(s => part(s, "_starGlyph").weight === Icon.Weight.Fill ? 1 : 0).reduce((a, b) => a + b, 0)
    }

    function test_texts() {
        const w = make({})
        // The widget is as large as its trigger, which it draws.
        compare(w.implicitWidth, part(w, "_trigger").width)
        compare(w.implicitHeight, 36)
        compare(part(w, "_glyph").name, Icons.sparkle)
        compare(part(w, "_triggerLabel").text, "Feedback")
        compare(part(w, "_trigger").width, part(w, "_trigRow").implicitWidth + 20)
        compare(part(w, "_formTitle").text, "Share your feedback")
        compare(part(w, "_prompt").text, "How would you rate your experience?")
        compare(part(w, "_placeholder").text, "Tell us what you think\u2026")
        compare(part(w, "_popup").visible, false)
    }

    function test_starsSetAndNeverGoBackToZero() {
        const w = make({ isOpen: true })
        const s = stars(w)
        mouseClick(s[4])
        compare(w.feedbackRating, 5)
        mouseClick(s[2])
        compare(w.feedbackRating, 3)
        mouseClick(s[2])
        compare(w.feedbackRating, 3)
        compare(filled(w), 3)
        mouseClick(s[0])
        compare(w.feedbackRating, 1)
        w.feedbackRating = 9
        compare(filled(w), 5)
        w.feedbackRating = -1
        compare(filled(w), 0)
    }

    function test_sendOrder() {
        const w = make({})
        mouseClick(part(w, "_trigger"))
        compare(w.isOpen, true)
        mouseClick(stars(w)[3])
        const edit = part(w, "_msgEdit")
        mouseClick(edit)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Space)
        compare(part(w, "_placeholder").visible, false)
        let seenOpen = null
        let seenRating = null
        w.submitted.connect(() => { seenOpen = w.isOpen; seenRating = w.feedbackRating; w.feedbackRating = 2 })
        w.submitted_ok = true
        mouseClick(part(w, "_send"))
        compare(submittedSpy.count, 1)
        compare(submittedSpy.signalArguments[0][0], 4)
        // The text goes out untouched: no trimming.
        compare(submittedSpy.signalArguments[0][1], "a \n ")
        compare(seenOpen, true)
        compare(seenRating, 4)
        compare(w.isOpen, false)
        compare(w.feedbackRating, 0)
        compare(edit.text, "")
        compare(w.submitted_ok, true)
        mouseClick(part(w, "_trigger"))
        compare(filled(w), 0)
        compare(part(w, "_placeholder").visible, true)
    }

    function test_sendEmpty() {
        const w = make({ isOpen: true })
        mouseClick(part(w, "_send"))
        compare(submittedSpy.count, 1)
        compare(submittedSpy.signalArguments[0][0], 0)
        compare(submittedSpy.signalArguments[0][1], "")
        compare(w.isOpen, false)
    }

    function test_closeKeepsRatingAndText() {
        const w = make({ isOpen: true })
        mouseClick(stars(w)[3])
        part(w, "_msgEdit").text = "kept"
        mouseClick(part(w, "_close"))
        compare(w.isOpen, false)
        compare(submittedSpy.count, 0)
        mouseClick(part(w, "_trigger"))
        compare(filled(w), 4)
        compare(part(w, "_msgEdit").text, "kept")
        // The trigger closes an open panel too, still without a signal.
        mouseClick(part(w, "_trigger"))
        compare(w.isOpen, false)
        compare(submittedSpy.count, 0)
    }

    function test_fadeInCloseAtOnce() {
        const w = make({})
        const popup = part(w, "_popup")
        Anim.animates(testCase, () => {
            w.isOpen = true
            compare(popup.visible, true)
        }, () => popup.opacity === 1, Theme.durationFast, "the panel fades in")
        w.isOpen = false
        compare(popup.visible, false)
    }

    // A click outside leaves the form open (the press goes on to what lies
    // there); Escape in it closes it, keeping what was typed, and gives the
    // keys to the trigger.
    function test_escapeClosesOutsideClicksDoNot() {
        const w = make({ isOpen: true })
        mouseClick(part(w, "_msgEdit"))
        keyClick(Qt.Key_A)
        mouseClick(w.parent, 50, 50)
        compare(w.isOpen, true)
        compare(w.parent.outsidePresses, 1)
        mouseClick(part(w, "_msgEdit"))
        keyClick(Qt.Key_Escape)
        compare(w.isOpen, false)
        compare(submittedSpy.count, 0)
        verify(part(w, "_trigger").activeFocus, "the trigger has the keys")
        compare(part(w, "_msgEdit").text, "a")
    }

    // The form opens below the trigger where the window has room, above it
    // near the window's bottom, and is moved sideways to stay in the window.
    function test_placementStaysInTheWindow_data() {
        return [
            { tag: "near the top", fromRight: 100, y: 20, below: true },
            { tag: "near the bottom", fromRight: 100, fromBottom: 60, below: false },
            { tag: "near the top left", x: 10, y: 10, below: true },
            { tag: "near the bottom right", fromRight: 10, fromBottom: 40, below: false }
        ]
    }

    function test_placementStaysInTheWindow(data) {
        const host = createTemporaryObject(widgetComponent, testCase)
        const w = host.widget
        const trig = part(w, "_trigger")
        const popup = part(w, "_popup")
        // The window the test runs in, whatever its size.
        const win = testCase.Window.window.contentItem
        w.x = data.x !== undefined ? data.x : win.width - data.fromRight - trig.width
        w.y = data.y !== undefined ? data.y : win.height - data.fromBottom - trig.height
        w.isOpen = true
        waitForRendering(host)
        if (data.below)
            compare(popup.y, trig.y + trig.height + 8, "below the trigger")
        else
            compare(popup.y + popup.height, trig.y - 8, "above the trigger")
        const at = popup.mapToItem(win, 0, 0)
        verify(at.x >= 0 && at.x + popup.width <= win.width, "inside the window across: " + at.x)
        verify(at.y >= 0 && at.y + popup.height <= win.height, "inside the window down: " + at.y)
        if (w.x + trig.width >= popup.width + 8)
            compare(popup.x + popup.width, trig.x + trig.width, "its right edge on the trigger's")
    }

    // The trigger, the close mark, the stars, the message box and the send
    // button are Tab stops in that order; the stars answer the arrows and
    // the send button Return.
    function test_keyboard() {
        const w = make({})
        const trig = part(w, "_trigger")
        trig.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(w.isOpen, true)
        compare(trig.Accessible.name, "Feedback")
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, part(w, "_close"))
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, part(w, "_stars"))
        // The stars keep their row with the ring shown about them.
        compare(part(w, "_stars").height, 28)
        compare(stars(w).map(c => c.x), [0, 32, 64, 96, 128])
        verify(findChild(part(w, "_stars").parent, "_focusRing").visible)
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Left)
        compare(w.feedbackRating, 4)
        compare(part(w, "_stars").Accessible.description, "4 of 5")
        keyClick(Qt.Key_Home)
        keyClick(Qt.Key_Left)
        compare(w.feedbackRating, 1, "the keys never go back to no star")
        keyClick(Qt.Key_Tab)
        verify(part(w, "_msgEdit").activeFocus)
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, part(w, "_send"))
        keyClick(Qt.Key_Return)
        compare(submittedSpy.count, 1)
        compare(Array.from(submittedSpy.signalArguments[0]), [1, "b"])
        compare(w.isOpen, false)
        verify(trig.activeFocus, "the keys go back to the trigger")
    }

    // Near the window's bottom right corner, where a host puts it.
    function test_placement() {
        const w = make({ buttonLabel: "Tell us more about it" })
        const trig = part(w, "_trigger")
        const popup = part(w, "_popup")
        const win = testCase.Window.window.contentItem
        w.x = win.width - trig.width - 30
        w.y = win.height - 60
        w.isOpen = true
        compare(popup.width, 300)
        compare(popup.x + popup.width, trig.x + trig.width)
        compare(popup.y + popup.height, trig.y - 8)
        verify(trig.width > 44)
        compare(w.implicitWidth, trig.width)
    }

    function test_hostBindingsHold() {
        const w = make({}, boundComponent)
        const host = w.parent
        compare(w.isOpen, true)
        compare(w.feedbackRating, 2)
        mouseClick(part(w, "_send"))
        compare(host.hostOpen, false)
        compare(host.hostRating, 0)
        host.hostOpen = true
        compare(w.isOpen, true)
        host.hostRating = 5
        compare(filled(w), 5)
    }
}
