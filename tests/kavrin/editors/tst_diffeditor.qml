import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "DiffEditor"
    width: 700
    height: 500
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        DiffEditor { width: 600; height: 380 }
    }

    Component {
        id: boundHost
        Item {
            id: bhost
            property string source: "first"
            property alias editor: ed
            width: 600
            height: 380
            DiffEditor { id: ed; anchors.fill: parent }
            Binding { target: ed; property: "leftText"; value: bhost.source }
        }
    }

    SignalSpy { id: leftSpy; signalName: "leftEdited" }
    SignalSpy { id: rightSpy; signalName: "rightEdited" }

    function make(props) {
        const e = createTemporaryObject(editorComponent, testCase, props || {})
        verify(e !== null)
        leftSpy.target = e
        rightSpy.target = e
        leftSpy.clear()
        rightSpy.clear()
        return e
    }
    function lines(n, prefix) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push((prefix || "line ") + i)
        return out.join("\n")
    }
    // Counts each pane's contentY changes from now on.
    function moves(e) {
        const m = { left: 0, right: 0 }
        findChild(e, "_leftFlick").contentYChanged.connect(() => m.left += 1)
        findChild(e, "_rightFlick").contentYChanged.connect(() => m.right += 1)
        return m
    }

    function test_labels() {
        const e = make()
        const left = findChild(e, "_leftHalf")
        const right = findChild(e, "_rightHalf")
        compare(findChild(left, "_caption").text, "Before")
        compare(findChild(right, "_caption").text, "After")
        const ld = findChild(left, "_dot")
        compare(ld.width, 10)
        compare(ld.height, 10)
        verify(Qt.colorEqual(ld.color, Theme.error))
        verify(Qt.colorEqual(findChild(right, "_dot").color, Theme.success))
        compare(findChild(left, "_caption").textFormat, Text.PlainText)
        const lp = findChild(e, "_leftPlaceholder")
        compare(lp.text, "Left side\u2026")
        compare(lp.x, Theme.sp3)
        compare(lp.y, Theme.sp3)
        verify(lp.visible)
        verify(Qt.colorEqual(lp.color, Theme.textDisabled))
        compare(lp.font.family, Theme.fontFamilyMono)
        compare(findChild(e, "_rightPlaceholder").text, "Right side\u2026")
        e.readOnly = true
        verify(lp.visible, "also read-only")
    }

    function test_signals() {
        const e = make()
        const order = []
        e.leftEdited.connect(t => order.push("left:" + t + ":" + e.leftText))
        e.leftText = "host"
        compare(leftSpy.count, 1)
        compare(rightSpy.count, 0)
        compare(order, ["left:host:host"])
        compare(findChild(e, "_leftEdit").text, "host")
        const re = findChild(e, "_rightEdit")
        re.forceActiveFocus()
        keyClick(Qt.Key_Q)
        compare(rightSpy.count, 1)
        compare(rightSpy.signalArguments[0][0], "q")
        compare(e.rightText, "q")
        compare(leftSpy.count, 1)
        verify(!findChild(e, "_rightPlaceholder").visible)
    }

    function test_readOnly() {
        const e = make({ leftText: "fixed", readOnly: true })
        leftSpy.clear()
        const le = findChild(e, "_leftEdit")
        le.forceActiveFocus()
        keyClick(Qt.Key_Z)
        compare(e.leftText, "fixed")
        compare(leftSpy.count, 0)
        verify(le.selectByMouse)
        e.leftText = "host"
        compare(leftSpy.count, 1, "a host write still emits")
    }

    function test_sync() {
        const e = make({ leftText: lines(10), rightText: lines(500) })
        const lf = findChild(e, "_leftFlick")
        const rf = findChild(e, "_rightFlick")
        const m = moves(e)
        rf.contentY = 300
        compare(lf.contentY, 300)
        compare(rf.contentY, 300)
        compare(m.left, 1)
        compare(m.right, 1)
        verify(!e._syncingScroll)
        // Past the left pane's own range.
        rf.contentY = 4000
        compare(lf.contentY, 4000)
        verify(lf.contentHeight - lf.height < 4000)
        // contentX is never coupled.
        e.rightText = "x".repeat(400) + "\n" + lines(500)
        rf.contentX = 50
        compare(lf.contentX, 0)
    }

    function test_syncOff() {
        const e = make({ leftText: lines(200), rightText: lines(200) })
        const lf = findChild(e, "_leftFlick")
        const rf = findChild(e, "_rightFlick")
        e.syncScroll = false
        rf.contentY = 200
        compare(lf.contentY, 0)
        lf.contentY = 50
        compare(rf.contentY, 200)
        e.syncScroll = true
        compare(lf.contentY, 50, "turning it on does not realign")
        compare(rf.contentY, 200)
        lf.contentY = 60
        compare(rf.contentY, 60)
    }

    function test_wheelSyncs() {
        const e = make({ leftText: lines(300), rightText: lines(300) })
        const lf = findChild(e, "_leftFlick")
        const rf = findChild(e, "_rightFlick")
        mouseWheel(rf, 100, 100, 0, -120)
        tryVerify(() => rf.contentY > 0, 5000)
        tryVerify(() => lf.contentY === rf.contentY, 5000)
    }

    function test_scrollBars() {
        const e = make({ leftText: lines(300), rightText: lines(300) })
        const lf = findChild(e, "_leftFlick")
        const rf = findChild(e, "_leftFlick")
        const bar = findChild(e, "_leftVSB")
        waitForRendering(e)
        // Declared in place: along the pane's right edge, its full height.
        const pos = bar.mapToItem(lf, 0, 0)
        compare(pos.y, 0)
        compare(bar.height, lf.height)
        compare(pos.x + bar.width, lf.width)
        const m = moves(e)
        mousePress(bar, bar.width / 2, 5)
        mouseMove(bar, bar.width / 2, 80)
        mouseRelease(bar, bar.width / 2, 80)
        verify(lf.contentY > 0, "the drag scrolls the pane")
        compare(findChild(e, "_rightFlick").contentY, lf.contentY)
        compare(m.left, m.right, "each move synced once")
        const rbar = findChild(e, "_rightVSB")
        const rpos = rbar.mapToItem(findChild(e, "_rightFlick"), 0, 0)
        compare(rpos.y, 0)
        compare(rbar.height, findChild(e, "_rightFlick").height)
    }

    function test_sizes() {
        const e = make()
        compare(e.implicitWidth, 680)
        compare(e.implicitHeight, 380)
        compare(findChild(e, "_leftHalf").width, 300)
        compare(findChild(e, "_rightHalf").width, 300)
        compare(findChild(e, "_leftFlick").width, 300)
        compare(findChild(e, "_divider").width, 1)
        compare(findChild(e, "_rightFlick").width, 299)
        compare(findChild(e, "_paneRow").height, 344)
    }

    function test_longLineScrollsOnlyItsPane() {
        const e = make({ leftText: "x".repeat(200), rightText: "short" })
        const lf = findChild(e, "_leftFlick")
        const rf = findChild(e, "_rightFlick")
        const le = findChild(e, "_leftEdit")
        verify(le.contentWidth + Theme.sp3 > lf.width)
        compare(lf.contentWidth, le.contentWidth + Theme.sp3)
        compare(le.width, le.contentWidth + Theme.sp3)
        compare(rf.contentWidth, rf.width)
        compare(lf.contentHeight, le.contentHeight + Theme.sp6)
    }

    function test_hostBindingReachesFieldAfterEdit() {
        const host = createTemporaryObject(boundHost, testCase)
        const le = findChild(host.editor, "_leftEdit")
        compare(le.text, "first")
        le.forceActiveFocus()
        le.cursorPosition = le.length
        keyClick(Qt.Key_Y)
        compare(host.editor.leftText, "firsty")
        host.source = "second"
        compare(le.text, "second", "the host's Binding still reaches the pane")
    }
}
