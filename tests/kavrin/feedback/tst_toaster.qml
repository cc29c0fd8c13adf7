import QtQuick
import QtTest
import "../animation.js" as Anim
import "../canvas.js" as Canvas
import Kavrin

TestCase {
    id: testCase
    name: "Toaster"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias toaster: toaster
            property int presses: 0
            width: 1000
            height: 300
            MouseArea {
                anchors.fill: parent
                onPressed: host.presses += 1
            }
            Toaster {
                id: toaster
            }
        }
    }

    // A page with a dialog open in its upper panel: the dialog's own
    // backdrop dims that panel, its scrim the rest of the window, the
    // toaster's area with it.
    Component {
        id: modalPageComponent
        Item {
            id: page
            property alias toaster: pageToaster
            property alias dialog: pageDialog
            property int presses: 0
            width: 400
            height: 300
            MouseArea {
                anchors.fill: parent
                onPressed: page.presses += 1
            }
            Item {
                width: 400
                height: 140
                Dialog {
                    id: pageDialog
                    title: "Export"
                    preferredWidth: 240
                }
            }
            Toaster { id: pageToaster }
        }
    }

    // A page with one of the library's modal pop-ups: Qt draws their
    // dimming in the window's overlay, above every item of the page.
    Component {
        id: popupPageComponent
        Item {
            id: popupPage
            property alias toaster: popupToaster
            property alias progress: popupProgress
            property alias shortcuts: popupShortcuts
            property alias gallery: popupGallery
            property alias commands: popupCommands
            property int presses: 0
            width: 400
            height: 300
            MouseArea {
                anchors.fill: parent
                onPressed: popupPage.presses += 1
            }
            ProgressDialog {
                id: popupProgress
                title: "Exporting"
                cancelable: true
            }
            KeyboardShortcutsPanel {
                id: popupShortcuts
                sections: [{ heading: "Editor", shortcuts: [{ keys: "Ctrl+Enter", desc: "Run" }] }]
            }
            ImageGallery {
                id: popupGallery
                images: [{ src: "", caption: "Plan" }]
            }
            CommandBar {
                id: popupCommands
                commands: [{ label: "Run", shortcut: "Ctrl+Enter" }]
            }
            Toaster { id: popupToaster }
        }
    }

    function make(props, component) {
        const host = createTemporaryObject(component || hostComponent, testCase, props || {})
        verify(host !== null)
        return host
    }

    function toasts(toaster) {
        const column = findChild(toaster, "_column")
        const list = []
        for (let i = 0; i < column.children.length; ++i) {
            const c = column.children[i]
            if (c.toastId !== undefined)
                list.push(c)
        }
        return list
    }

    function record(toaster, i) {
        return toaster._model.get(i)
    }

    function test_showArguments_data() {
        return [
            { tag: "no arguments", args: [], message: "", type: Toaster.Type.Info, duration: 3500, copyable: false },
            { tag: "nulls and undefined", args: [null, null, undefined, null], message: "", type: 0, duration: 3500, copyable: false },
            { tag: "zero, false and empty are kept", args: ["", 0, 0, false], message: "", type: 0, duration: 0, copyable: false },
            { tag: "all given", args: ["Saved", Toaster.Type.Success, 1500, true], message: "Saved", type: 1, duration: 1500, copyable: true },
            { tag: "type 7 is stored", args: ["Odd", 7, 2000], message: "Odd", type: 7, duration: 2000, copyable: false }
        ]
    }

    function test_showArguments(data) {
        const host = make()
        const t = host.toaster
        t.show.apply(t, data.args)
        compare(t._model.count, 1)
        const r = record(t, 0)
        compare(r.toastId, 1)
        compare(r.message, data.message)
        compare(r.toastType, data.type)
        compare(r.duration, data.duration)
        compare(r.copyable, data.copyable)
    }

    function test_typeLook_data() {
        return [
            { tag: "Info", type: Toaster.Type.Info, accent: Theme.info, subtle: Theme.infoSubtle, icon: Icons.info },
            { tag: "Success", type: Toaster.Type.Success, accent: Theme.success, subtle: Theme.successSubtle, icon: Icons.checkCircle },
            { tag: "Warning", type: Toaster.Type.Warning, accent: Theme.warning, subtle: Theme.warningSubtle, icon: Icons.warningCircle },
            { tag: "Error", type: Toaster.Type.Error, accent: Theme.error, subtle: Theme.errorSubtle, icon: Icons.xCircle },
            { tag: "7 draws as Info", type: 7, accent: Theme.info, subtle: Theme.infoSubtle, icon: Icons.info },
            { tag: "-1 draws as Info", type: -1, accent: Theme.info, subtle: Theme.infoSubtle, icon: Icons.info }
        ]
    }

    function test_typeLook(data) {
        const host = make()
        host.toaster.show("Message", data.type)
        const toast = toasts(host.toaster)[0]
        verify(Qt.colorEqual(toast._accent, data.accent))
        verify(Qt.colorEqual(toast._subtle, data.subtle))
        compare(toast._icon, data.icon)
        verify(Qt.colorEqual(findStripe(toast).color, data.accent))
    }

    function findStripe(toast) {
        for (let i = 0; i < toast.children.length; ++i) {
            const c = toast.children[i]
            if (c.width === 3 && c.color !== undefined)
                return c
        }
        return null
    }

    function test_sixthToastDropsTheOldestAtOnce() {
        const host = make()
        const t = host.toaster
        for (let i = 1; i <= 5; ++i)
            t.show("Toast " + i)
        wait(Theme.durationNormal * 2)
        compare(t._model.count, 5)
        t.show("Toast 6")
        compare(t._model.count, 5)
        compare(record(t, 0).message, "Toast 2")
        compare(record(t, 4).message, "Toast 6")
        compare(record(t, 4).toastId, 6)
        // The newest stands at the bottom of the column.
        const list = toasts(t)
        compare(list.length, 5)
        compare(list[4].message, "Toast 6")
        tryVerify(() => list[4].y > list[0].y)
    }

    function test_smallLimitsKeepOneToast_data() {
        return [ { tag: "1", limit: 1 }, { tag: "0", limit: 0 }, { tag: "-3", limit: -3 } ]
    }

    function test_smallLimitsKeepOneToast(data) {
        const host = make()
        const t = host.toaster
        t.maxVisible = data.limit
        t.show("a")
        t.show("b")
        t.show("c")
        compare(t._model.count, 1)
        compare(record(t, 0).message, "c")
        compare(record(t, 0).toastId, 3)
    }

    function test_loweringTheLimitTrimsNothing() {
        const host = make()
        const t = host.toaster
        for (let i = 0; i < 5; ++i)
            t.show("x" + i)
        t.maxVisible = 2
        compare(t._model.count, 5)
        t.show("y")
        compare(t._model.count, 5)
    }

    function test_idsAreNeverReused() {
        const host = make()
        const t = host.toaster
        t.show("a", 0, 0)
        t.show("b")
        tryCompare(t._model, "count", 1, 5000)
        compare(record(t, 0).toastId, 2)
        t.show("c")
        compare(record(t, 1).toastId, 3)
    }

    function test_fadeInAndDismissFadeOut() {
        const host = make()
        const t = host.toaster
        const t0 = Date.now()
        t.show("Fading", Toaster.Type.Info, 60000)
        const toast = toasts(t)[0]
        compare(toast.opacity, 0)
        const entering = Anim.record(toast, "opacity")
        tryCompare(toast, "opacity", 1, 5000)
        const took = Date.now() - t0
        verify(took >= Theme.durationNormal / 2, "faded in in " + took + " ms")
        verify(Anim.monotonic(entering, true), "entering: " + entering)

        const dismiss = findChild(toast, "_dismissButton")
        const leaving = Anim.record(toast, "opacity")
        // The record stays until its fade has run.
        Anim.animates(testCase, () => {
            mouseClick(dismiss)
            // A second dismiss while fading must not start the fade over.
            if (t._model.count === 1 && toast.opacity > 0)
                mouseClick(dismiss)
        }, () => t._model.count === 0, Theme.durationNormal, "the toast fades out")
        verify(Anim.monotonic(leaving, false), "a second dismiss does not restart the fade: " + leaving)
    }

    function test_zeroDurationLeavesAfterTheFade() {
        const host = make()
        const t = host.toaster
        t.show("Gone soon", Toaster.Type.Info, 0)
        compare(t._model.count, 1)
        wait(60)
        compare(t._model.count, 1)
        tryCompare(t._model, "count", 0, 5000)
    }

    function test_timerDismisses() {
        const host = make()
        const t = host.toaster
        const t0 = Date.now()
        t.show("Short", Toaster.Type.Success, 200)
        wait(150)
        // Not before its 200 ms (a timer may fire 5 % early); a loaded
        // machine may have slept through them.
        if (Date.now() - t0 < 190)
            compare(t._model.count, 1)
        tryCompare(t._model, "count", 0, 5000)
    }

    function test_geometry_data() {
        return [
            { tag: "wide host", width: 1000, column: 420 },
            { tag: "484 host", width: 484, column: 420 },
            { tag: "narrow host", width: 400, column: 336 }
        ]
    }

    function test_geometry(data) {
        const host = make({ width: data.width })
        const t = host.toaster
        t.show("One line")
        t.show("Another line", Toaster.Type.Error, 3500, true)
        const column = findChild(t, "_column")
        compare(column.width, data.column)
        compare(column.x, (data.width - data.column) / 2)
        tryCompare(column, "height", 56 + 8 + 56, 5000)
        compare(column.y + column.height, host.height - 24)
        const list = toasts(t)
        compare(list[0].height, 56)
        compare(list[1].y - list[0].y, 56 + 8)
        if (data.column === 420) {
            compare(findChild(list[0], "_message").width, 313)
            compare(findChild(list[1], "_message").width, 277)
        }
    }

    function test_longMessageGrowsTheToast() {
        const host = make()
        host.toaster.show("A message long enough to wrap over more than two lines of the toast, "
                          + "since the text column is only three hundred and thirteen pixels wide here.")
        const toast = toasts(host.toaster)[0]
        tryVerify(() => toast.height > 56)
        compare(toast.height, findChild(toast, "_message").height + 24)
    }

    function test_clicksPassThroughTheStack() {
        const host = make({ width: 400 })
        const t = host.toaster
        t.show("Click through me", Toaster.Type.Info, 60000)
        const toast = toasts(t)[0]
        tryCompare(toast, "opacity", 1, 5000)
        mouseClick(findChild(toast, "_message"))
        compare(host.presses, 1)
        mouseClick(host, 10, 10)
        compare(host.presses, 2)
        mouseClick(findChild(toast, "_dismissButton"))
        compare(host.presses, 2)
    }

    // The item a press at (x, y) of `item` reaches first: the visible child
    // drawn last that holds the point, searched down the tree.
    function topmostAt(item, x, y) {
        const kids = []
        for (let i = 0; i < item.children.length; ++i)
            kids.push({ c: item.children[i], i: i })
        kids.sort((a, b) => a.c.z !== b.c.z ? a.c.z - b.c.z : a.i - b.i)
        for (let k = kids.length - 1; k >= 0; --k) {
            const c = kids[k].c
            if (!c.visible || c.opacity === 0)
                continue
            const p = item.mapToItem(c, x, y)
            if (p.x >= 0 && p.y >= 0 && p.x < c.width && p.y < c.height)
                return topmostAt(c, p.x, p.y) || c
        }
        return null
    }

    function inside(item, ancestor) {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true
        return false
    }

    // A toast shown while a dialog's scrim covers its area stands above the
    // scrim, undimmed: its buttons take clicks, a click on its body reaches
    // the scrim and never the page, and once the dialog has closed the
    // toasts are back in their toaster.
    function test_aboveAModalScrim() {
        const page = make(null, modalPageComponent)
        const t = page.toaster
        const dialog = page.dialog
        dialog.open()
        const scrim = findChild(dialog, "_modalScrim")
        tryVerify(() => scrim.visible && findChild(dialog, "_backdrop").opacity === 1, 5000, "the dialog is open")
        const top = scrim.parent
        verify(top !== dialog && !inside(top, page), "the scrim lies in the window's top item")
        t.show("Exported 3 rows", Toaster.Type.Success, 60000, true)
        const toast = toasts(t)[0]
        tryCompare(toast, "opacity", 1, 5000)
        const column = findChild(t, "_column")
        compare(column.parent, top)
        verify(column.z > scrim.z, "the toasts stand above the scrim")
        // Where the toaster would put it: bottom centre of its area.
        const at = column.mapToItem(t, 0, 0)
        compare(at.x, Math.round((t.width - column.width) / 2))
        compare(at.y + column.height, t.height - 24)
        const dismiss = findChild(toast, "_dismissButton")
        const copy = findChild(toast, "_copyButton")
        for (const button of [dismiss, copy]) {
            const c = button.mapToItem(top, button.width / 2, button.height / 2)
            verify(inside(topmostAt(top, c.x, c.y), button), button.Accessible.name + " is what a press reaches")
        }
        // Undimmed: the toast's fill as drawn is its own colour.
        const spot = toast.mapToItem(top, toast.width - 4, 4)
        let image = null
        tryVerify(() => {
            image = grabImage(top)
            return image.width > 0
        }, 5000, "the window is drawn")
        const drawn = image.pixel(Math.floor(spot.x), Math.floor(spot.y))
        verify(Qt.colorEqual(drawn, toast.color), "the toast is drawn undimmed: " + drawn + " for " + toast.color)

        KavrinClipboard.setText("not the message")
        mouseClick(copy)
        compare(KavrinClipboard.text(), "Exported 3 rows")
        mouseClick(dismiss)
        tryCompare(t._model, "count", 0, 5000)
        verify(dialog.visible, "the dialog stays open")
        compare(page.presses, 0, "no click reached the page")

        t.show("Click my body", Toaster.Type.Info, 60000)
        const second = toasts(t)[0]
        tryCompare(second, "opacity", 1, 5000)
        mouseClick(findChild(second, "_message"))
        compare(page.presses, 0, "a click on the body goes to the scrim, not the page")
        dialog.close()
        tryVerify(() => !dialog.visible, 5000, "the dialog closes")
        tryCompare(column, "parent", t)
        const back = column.mapToItem(t, 0, 0)
        compare(back.y + column.height, t.height - 24)
        mouseClick(findChild(second, "_message"))
        compare(page.presses, 1, "with no scrim a click on the body reaches the page")
    }

    // Each modal's pop-up, once open, as the page declares it.
    function test_aboveAModalPopup_data() {
        return [
            { tag: "ProgressDialog", open: (p) => p.progress.show(), close: (p) => p.progress.close(),
              popup: (p) => findChild(p.progress, "_popup") },
            { tag: "KeyboardShortcutsPanel", open: (p) => p.shortcuts.show(), close: (p) => p.shortcuts.hide(),
              popup: (p) => findChild(p.shortcuts, "_popup") },
            { tag: "ImageGallery viewer", open: (p) => p.gallery._open(0), close: (p) => { p.gallery._lightbox = -1 },
              popup: (p) => p.gallery._box },
            { tag: "CommandBar", open: (p) => p.commands.show(), close: (p) => p.commands.hide(),
              popup: (p) => findChild(p.commands, "_popup") }
        ]
    }

    // A toast shown while a modal pop-up dims the window stands above the
    // dimming, undimmed, and so does one shown before it opened; the dismiss
    // button takes the click and the pop-up stays open with the keys where
    // they were; a click on a toast's body reaches neither the page nor the
    // pop-up's outside.
    function test_aboveAModalPopup(data) {
        const page = make(null, popupPageComponent)
        const t = page.toaster
        const win = testCase.Window.window
        t.show("Connected", Toaster.Type.Info, 60000)
        const earlier = toasts(t)[0]
        data.open(page)
        const popup = data.popup(page)
        verify(popup !== null)
        tryCompare(popup, "opened", true)
        tryVerify(() => popup.activeFocus, 5000, "the pop-up has the keys")
        const focused = win.activeFocusItem
        const top = popup.parent.parent
        verify(!inside(top, page) && top.parent === null, "the pop-up lies in the window's overlay")

        t.show("Exported 3 rows", Toaster.Type.Success, 60000, true)
        const toast = toasts(t)[1]
        tryCompare(toast, "opacity", 1, 5000)
        const column = findChild(t, "_column")
        // Where the toaster would put it: bottom centre of its area.
        tryVerify(() => {
            const at = column.mapToItem(t, 0, 0)
            return at.x === Math.round((t.width - column.width) / 2) && at.y + column.height === t.height - 24
        }, 5000, "the toasts keep their place")
        for (const shown of [earlier, toast]) {
            const button = findChild(shown, "_dismissButton")
            const c = button.mapToItem(top, button.width / 2, button.height / 2)
            verify(inside(topmostAt(top, c.x, c.y), button), shown.message + ": the dismiss button is what a press reaches")
        }
        const dismiss = findChild(toast, "_dismissButton")
        compare(win.activeFocusItem, focused, "the toast took no keys")

        // Undimmed: the toast's fill and its stripe as drawn are their own
        // colours (the stripe is no colour of any pop-up's panel), once the
        // window has drawn the toast at full opacity. The software renderer
        // may keep a faded-in item's alpha at 254, a level off; the lightest
        // dimming takes five.
        const parts = [{ name: "fill", x: toast.width - 4, y: 4, color: toast.color },
                       { name: "stripe", x: 1, y: toast.height / 2, color: toast._accent }]
        const misdrawn = () => {
            const image = grabImage(top)
            let seen = ""
            for (const part of parts) {
                const spot = toast.mapToItem(top, part.x, part.y)
                const drawn = image.pixel(Math.floor(spot.x), Math.floor(spot.y))
                if (!Canvas.near(drawn, part.color, 2 / 255))
                    seen += " the " + part.name + " is drawn " + drawn + " for " + part.color
            }
            return seen
        }
        // As tryVerify polls, keeping what was last seen for the message.
        let seen = misdrawn()
        for (const until = Date.now() + 5000; seen !== "" && Date.now() < until; seen = misdrawn())
            wait(50)
        compare(seen, "", "the toast is drawn undimmed")

        mouseClick(findChild(toast, "_message"))
        verify(popup.opened, "a click on the body leaves the pop-up open")
        mouseClick(dismiss)
        tryCompare(t._model, "count", 1, 5000)
        compare(record(t, 0).message, "Connected")
        verify(popup.opened, "the pop-up stays open")
        compare(win.activeFocusItem, focused, "the pop-up keeps the keys")
        compare(page.presses, 0, "no click reached the page")

        // Once the pop-up has gone the toasts are back in their toaster and
        // a click on a body reaches the page again.
        data.close(page)
        tryVerify(() => !popup.visible, 5000, "the pop-up closes")
        tryCompare(column, "parent", t)
        mouseClick(findChild(earlier, "_message"))
        compare(page.presses, 1, "with nothing dimming a click on the body reaches the page")
    }

    function test_copyConfirmationLastsFromTheLastClick() {
        const host = make()
        const t = host.toaster
        t.show("Copy me", Toaster.Type.Info, 60000, true)
        const toast = toasts(t)[0]
        const button = findChild(toast, "_copyButton")
        mouseClick(button)
        verify(toast._copied)
        wait(1000)
        const again = Date.now()
        mouseClick(button)
        verify(toast._copied)
        wait(1000)
        // 1,500 ms from the second click: a loaded machine may sleep longer.
        if (Date.now() - again < 1400)
            verify(toast._copied, "still confirmed 1000 ms after the second click")
        tryCompare(toast, "_copied", false, 5000)
        compare(t._model.count, 1)
    }

    function test_copyIconFollowsState() {
        const host = make()
        host.toaster.show("Copy me", Toaster.Type.Info, 60000, true)
        const toast = toasts(host.toaster)[0]
        const button = findChild(toast, "_copyButton")
        let icon = null
        for (let i = 0; i < button.children.length; ++i) {
            if (button.children[i].name !== undefined)
                icon = button.children[i]
        }
        compare(icon.name, Icons.copy)
        mouseClick(button)
        compare(icon.name, Icons.check)
        tryVerify(() => Qt.colorEqual(icon.color, Theme.success), 5000)
    }
}
