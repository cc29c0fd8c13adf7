import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "BreadcrumbEditor"
    width: 500
    height: 200
    visible: true
    when: windowShown

    Component { id: editorComp; BreadcrumbEditor {} }
    Component { id: fieldComp; TextInput { x: 10; y: 150; width: 100; height: 20 } }
    Component { id: spyComp; SignalSpy {} }

    function make(props) {
        const e = createTemporaryObject(editorComp, testCase, props || {})
        verify(e !== null)
        return e
    }

    function spy(target, name) {
        return createTemporaryObject(spyComp, testCase, { target: target, signalName: name })
    }

    function seg(e, i) { return findChild(e, "_segment" + i) }

    function test_splits_data() {
        return [
            { tag: "plain path", path: "/home/user/documents/reports", sep: "/", want: ["home", "user", "documents", "reports"] },
            { tag: "doubled separators", path: "//a///b/", sep: "/", want: ["a", "b"] },
            { tag: "no separator", path: "reports", sep: "/", want: ["reports"] },
            { tag: "long separator", path: "a > b>c > d", sep: " > ", want: ["a", "b>c", "d"] },
            { tag: "spaces count", path: "a/ /b", sep: "/", want: ["a", " ", "b"] },
            { tag: "empty separator", path: "abc", sep: "", want: ["a", "b", "c"] },
            { tag: "empty path", path: "", sep: "/", want: [] },
            { tag: "only separators", path: "///", sep: "/", want: [] }
        ]
    }

    function test_splits(data) {
        const e = make({ crumbPath: data.path, separator: data.sep })
        compare(JSON.stringify(e.segments), JSON.stringify(data.want))
        for (let i = 0; i < data.want.length; ++i) {
            const text = findChild(seg(e, i), "_text")
            const last = i === data.want.length - 1
            compare(text.text, data.want[i])
            verify(Qt.colorEqual(text.color, last ? Theme.textPrimary : Theme.textSecondary))
            compare(text.font.weight, last ? Font.Medium : Font.Normal)
            const sep = findChild(seg(e, i), "_separator")
            compare(sep.visible, i > 0)
            compare(sep.text, data.sep)
            compare(findChild(seg(e, i), "_box").width, text.implicitWidth + 8)
        }
        compare(e.implicitWidth, 400)
        compare(e.implicitHeight, 32)
    }

    function test_segmentClick() {
        const e = make({ crumbPath: "//a///b/" })
        const clicks = spy(e, "segmentClicked")
        const box = findChild(seg(e, 1), "_box")
        compare(findChild(box, "_area").cursorShape, Qt.PointingHandCursor)
        mouseClick(box)
        compare(clicks.count, 1)
        compare(clicks.signalArguments[0][0], "b")
        compare(clicks.signalArguments[0][1], 1)
        verify(!e.editing)
        compare(e.crumbPath, "//a///b/")
    }

    function test_doubleClickEdits_data() {
        return [ { tag: "on a segment", where: "segment" }, { tag: "on a separator", where: "separator" }, { tag: "on the empty frame", where: "frame" } ]
    }

    function test_doubleClickEdits(data) {
        const e = make({ crumbPath: "/a/b/c" })
        const frame = findChild(e, "_frame")
        const field = findChild(e, "_field")
        Anim.animates(testCase, () => {
            if (data.where === "segment")
                mouseDoubleClickSequence(findChild(seg(e, 1), "_box"))
            else if (data.where === "separator")
                mouseDoubleClickSequence(findChild(seg(e, 1), "_separator"))
            else
                mouseDoubleClickSequence(e, 380, 16)
            verify(e.editing)
            verify(field.activeFocus)
            compare(field.selectedText, "/a/b/c")
            compare(frame.border.width, 2)
        }, () => Qt.colorEqual(frame.border.color, Theme.primary), 100, "the border colour fades")
        verify(!findChild(e, "_display").visible)
    }

    function test_placeholderWhileEmpty() {
        const e = make({ crumbPath: "" })
        mouseDoubleClickSequence(e, 200, 16)
        verify(e.editing)
        verify(findChild(e, "_placeholder").visible)
        compare(findChild(e, "_placeholder").text, "Enter path…")
        keyClick(Qt.Key_X)
        verify(!findChild(e, "_placeholder").visible)
    }

    // Return commits the exact text, also when unchanged, then leaves.
    function test_commit_data() {
        return [ { tag: "typed", typed: "/x//y/", segs: ["x", "y"] },
                 { tag: "unchanged", typed: null, segs: ["a", "b"] },
                 { tag: "empty", typed: "", segs: [] } ]
    }

    function test_commit(data) {
        const e = make({ crumbPath: "/a/b" })
        const commits = spy(e, "pathCommitted")
        let pathAtSignal, editingAtSignal
        e.pathCommitted.connect(p => { pathAtSignal = e.crumbPath; editingAtSignal = e.editing })
        mouseDoubleClickSequence(e, 380, 16)
        if (data.typed !== null) {
            keyClick(Qt.Key_Backspace)
            findChild(e, "_field").insert(0, data.typed)
        }
        keyClick(Qt.Key_Return)
        const want = data.typed === null ? "/a/b" : data.typed
        compare(commits.count, 1)
        compare(commits.signalArguments[0][0], want)
        compare(e.crumbPath, want)
        compare(pathAtSignal, want)
        compare(editingAtSignal, true)
        verify(!e.editing)
        compare(JSON.stringify(e.segments), JSON.stringify(data.segs))
    }

    function test_escapeRestores() {
        const e = make({ crumbPath: "/a/b" })
        const commits = spy(e, "pathCommitted")
        mouseDoubleClickSequence(e, 380, 16)
        keyClick(Qt.Key_Z)
        keyClick(Qt.Key_Escape)
        verify(!e.editing)
        compare(commits.count, 0)
        compare(e.crumbPath, "/a/b")
        compare(findChild(e, "_field").text, "/a/b")
    }

    function test_enterAndFocusLossChangeNothing() {
        const other = createTemporaryObject(fieldComp, testCase)
        const e = make({ crumbPath: "/a/b" })
        const commits = spy(e, "pathCommitted")
        mouseDoubleClickSequence(e, 380, 16)
        keyClick(Qt.Key_Z)
        keyClick(Qt.Key_Enter)
        verify(e.editing)
        other.forceActiveFocus()
        verify(e.editing)
        compare(findChild(e, "_field").text, "z")
        compare(commits.count, 0)
        compare(e.crumbPath, "/a/b")
    }

    // A host editing only switches the view: no reset, focus or selection.
    function test_hostEditing() {
        const other = createTemporaryObject(fieldComp, testCase)
        other.forceActiveFocus()
        const e = make({ crumbPath: "/a/b" })
        e.editing = true
        verify(findChild(e, "_editArea").visible)
        verify(other.activeFocus)
        compare(findChild(e, "_field").selectedText, "")
        e.editing = false
        verify(findChild(e, "_display").visible)
    }

    function test_firstCommitReplacesAHostBinding() {
        let hostPath = "/one"
        const e = make({})
        e.crumbPath = Qt.binding(() => hostPath)
        mouseDoubleClickSequence(e, 380, 16)
        keyClick(Qt.Key_Return)
        compare(e.crumbPath, "/one")
        hostPath = "/two"
        compare(e.crumbPath, "/one")
    }

    function test_longPathIsCutAtTheFrame() {
        const parts = []
        for (let i = 0; i < 40; ++i)
            parts.push("segment" + i)
        const e = make({ crumbPath: parts.join("/") })
        verify(findChild(e, "_frame").clip)
        verify(findChild(e, "_display").width > e.width)
    }

    function test_segmentHover() {
        const e = make({ crumbPath: "a/b" })
        const box = findChild(seg(e, 0), "_box")
        mouseMove(box, 3, 3)
        mouseMove(box, 4, 4)
        verify(!Qt.colorEqual(box.color, Theme.hover))
        tryVerify(() => Qt.colorEqual(box.color, Theme.hover))
        mouseMove(testCase, 490, 190)
        tryVerify(() => Qt.colorEqual(box.color, "transparent"))
    }
}
