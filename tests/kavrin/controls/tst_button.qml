import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Button"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: buttonComponent
        Button {
            x: 40
            y: 40
        }
    }

    Component {
        id: boundEnabledComponent
        Button {
            x: 40
            y: 40
            text: "Test"
            loading: true
            enabled: true
        }
    }

    Component {
        id: focusPairComponent
        Item {
            property alias field: field
            property alias button: button
            width: 300
            height: 100
            TextInput {
                id: field
                width: 100
                height: 20
                activeFocusOnTab: true
            }
            Button {
                id: button
                x: 40
                y: 40
                text: "Next"
            }
        }
    }

    SignalSpy {
        id: clickSpy
        signalName: "clicked"
    }

    // The pointer rests in a corner where nothing lies: on a real display it
    // is wherever the user left it, and a button made beneath it shows hovered.
    function init() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function make(props) {
        const b = createTemporaryObject(buttonComponent, testCase, props || {})
        verify(b !== null)
        return b
    }

    function parts(b) {
        return {
            label: findChild(b, "_label"),
            icon: findChild(b, "_icon"),
            spinner: findChild(b, "_spinner"),
            spin: findChild(b, "_spin"),
            row: findChild(b, "_row"),
            ring: findChild(b, "_focusRing")
        }
    }

    function cleanup() {
        mouseMove(testCase, 1, 1)
    }

    function test_enumsResolveOutsideTheLibrary() {
        compare(Button.Variant.Ghost, 2)
        compare(Button.Size.Lg, 2)
        compare(Menu.Position.Left, 2)
        compare(Menu.Position.TopRight, 5)
    }

    function test_sizes_data() {
        return [
            { tag: "Sm", size: Button.Size.Sm, height: 26 },
            { tag: "Md", size: Button.Size.Md, height: 32 },
            { tag: "Lg", size: Button.Size.Lg, height: 44 },
            { tag: "out of range takes Md", size: 7, height: 32 },
            { tag: "negative takes Md", size: -1, height: 32 }
        ]
    }

    function test_sizes(data) {
        const plain = make({ size: data.size, text: "Save" })
        compare(plain.implicitHeight, data.height)
        const hPad = data.height === 26 ? 12 : data.height === 44 ? 24 : 16
        compare(plain.implicitWidth, parts(plain).label.implicitWidth + 2 * hPad)

        const square = make({ size: data.size, iconName: Icons.gear, iconOnly: true, text: "Hidden" })
        compare(square.implicitWidth, data.height)
        compare(square.implicitHeight, data.height)
        verify(!parts(square).label.visible)
        compare(square.text, "Hidden")
    }

    Component {
        id: explainedComponent
        Item {
            property alias wrapped: wrapped
            property alias targeted: targeted
            property alias tip: tip
            width: 300
            height: 100
            Tooltip { text: "Delete row"; Button { id: wrapped; iconOnly: true; iconName: Icons.trash } }
            Button { id: targeted; x: 100; iconOnly: true; iconName: Icons.gear }
            Tooltip { id: tip; target: targeted; text: "Settings" }
        }
    }

    // An icon-only button is named by its text or by the Tooltip that
    // explains it, never by the icon's code point.
    function test_iconOnlyName() {
        compare(make({ iconName: Icons.gear, iconOnly: true, text: "Settings" }).Accessible.name, "Settings")
        compare(make({ iconName: Icons.gear, iconOnly: true }).Accessible.name, "")
        const host = createTemporaryObject(explainedComponent, testCase)
        verify(host)
        compare(host.wrapped.Accessible.name, "Delete row")
        compare(host.targeted.Accessible.name, "Settings")
        host.tip.text = "Preferences"
        compare(host.targeted.Accessible.name, "Preferences")
    }

    Component {
        id: hiddenHostComponent
        Item {
            property alias button: inner
            visible: false
            Button { id: inner; text: "Start"; iconName: Icons.gear }
        }
    }

    // A button inside something hidden (a closed pop-up) is as wide as it
    // will be when shown: a row that places it before it shows keeps it.
    function test_widthWhileHidden() {
        const host = createTemporaryObject(hiddenHostComponent, testCase)
        const shown = make({ text: "Start", iconName: Icons.gear })
        verify(shown.implicitWidth > 32 + 16 + 8)
        compare(host.button.implicitWidth, shown.implicitWidth)
        host.visible = true
        compare(host.button.implicitWidth, shown.implicitWidth)
    }

    function test_iconWithoutTextIsNotSquare() {
        const b = make({ iconName: Icons.gear })
        compare(b.implicitWidth, 48)
        compare(b.implicitHeight, 32)
        b.iconOnly = true
        compare(b.implicitWidth, 32)
    }

    function test_longLabelIsNeverElided() {
        const b = make({ text: "A rather long label for a button that keeps on going" })
        const label = parts(b).label
        compare(label.elide, Text.ElideNone)
        compare(b.implicitWidth, label.implicitWidth + 32)
    }

    // Expected colours per variant and state, straight from the colour table.
    function expected(variant, state) {
        const subtle = Theme.primarySubtle
        const restSubtle = Qt.rgba(subtle.r, subtle.g, subtle.b, 0)
        if (state === "disabled") {
            return { bg: Theme.surfaceVariant, border: variant === Button.Variant.Outlined ? Theme.border : null,
                     fg: Theme.textDisabled }
        }
        switch (variant) {
        case Button.Variant.Filled:
            return { bg: state === "pressed" ? Theme.primaryActive : state === "hovered" ? Theme.primaryHover : Theme.primary,
                     border: null, fg: Theme.textOnPrimary }
        case Button.Variant.Danger:
            return { bg: state === "pressed" ? Qt.darker(Theme.error, 1.15) : state === "hovered" ? Qt.darker(Theme.error, 1.07) : Theme.error,
                     border: null, fg: Theme.textOnPrimary }
        case Button.Variant.Outlined:
            return { bg: state === "normal" ? restSubtle : subtle,
                     border: state === "normal" ? Theme.primary : Theme.primaryHover, fg: Theme.primaryText }
        default:
            return { bg: state === "normal" ? restSubtle : subtle, border: null,
                     fg: state === "normal" ? Theme.textPrimary : Theme.primaryText }
        }
    }

    function test_colours_data() {
        const variants = [
            { name: "Filled", value: Button.Variant.Filled },
            { name: "Outlined", value: Button.Variant.Outlined },
            { name: "Ghost", value: Button.Variant.Ghost },
            { name: "Danger", value: Button.Variant.Danger },
            { name: "out of range as Ghost", value: 9 }
        ]
        const rows = []
        for (const v of variants) {
            for (const state of ["normal", "hovered", "pressed", "disabled"])
                rows.push({ tag: v.name + " " + state, variant: v.value, state: state })
        }
        return rows
    }

    function test_colours(data) {
        const b = make({ variant: data.variant, text: "Go", iconName: Icons.gear })
        if (data.state === "disabled")
            b.enabled = false
        if (data.state === "hovered" || data.state === "pressed")
            mouseMove(b, b.width / 2, b.height / 2)
        if (data.state === "pressed")
            mousePress(b, b.width / 2, b.height / 2)
        const e = expected(data.variant, data.state)
        const p = parts(b)
        // The fill and the label fade: waited for, not slept on.
        tryVerify(() => Qt.colorEqual(b.background.color, e.bg) && Qt.colorEqual(p.label.color, e.fg)
                  && Qt.colorEqual(p.icon.color, e.fg), 5000, "settled")
        verify(Qt.colorEqual(b.background.color, e.bg), "fill " + b.background.color + " expected " + e.bg)
        verify(Qt.colorEqual(p.label.color, e.fg), "label " + p.label.color + " expected " + e.fg)
        verify(Qt.colorEqual(p.icon.color, e.fg), "icon " + p.icon.color + " expected " + e.fg)
        if (e.border === null) {
            compare(b.background.border.width, 0)
        } else {
            compare(b.background.border.width, 1)
            verify(Qt.colorEqual(b.background.border.color, e.border), "border " + b.background.border.color)
        }
        if (data.state === "pressed")
            mouseRelease(b, b.width / 2, b.height / 2)
    }

    function test_restFillIsTransparentTint() {
        const b = make({ variant: Button.Variant.Ghost, text: "Go" })
        const fill = b.background.color
        const subtle = Theme.primarySubtle
        compare(fill.a, 0)
        fuzzyCompare(fill.r, subtle.r, 0.002)
        fuzzyCompare(fill.g, subtle.g, 0.002)
        fuzzyCompare(fill.b, subtle.b, 0.002)
    }

    function test_outlinedKeyboardPressKeepsPrimaryBorder() {
        const b = make({ variant: Button.Variant.Outlined, text: "Go" })
        b.forceActiveFocus(Qt.TabFocusReason)
        keyPress(Qt.Key_Space)
        verify(b.pressed)
        tryVerify(() => Qt.colorEqual(b.background.color, Theme.primarySubtle), 5000, String(b.background.color))
        verify(Qt.colorEqual(b.background.border.color, Theme.primary))
        keyRelease(Qt.Key_Space)
    }

    function test_dangerFollowsErrorToken() {
        const original = Theme.error
        try {
            Theme.error = "#208040"
            const b = make({ variant: Button.Variant.Danger, text: "Delete" })
            mouseMove(b, b.width / 2, b.height / 2)
            tryVerify(() => Qt.colorEqual(b.background.color, Qt.darker("#208040", 1.07)), 5000, String(b.background.color))
            mousePress(b, b.width / 2, b.height / 2)
            tryVerify(() => Qt.colorEqual(b.background.color, Qt.darker("#208040", 1.15)), 5000, String(b.background.color))
            mouseRelease(b, b.width / 2, b.height / 2)
        } finally {
            Theme.error = original
        }
    }

    function test_fillAndLabelAnimateIconAndBorderDoNot() {
        const b = make({ variant: Button.Variant.Outlined, text: "Go", iconName: Icons.gear })
        const p = parts(b)
        const before = b.background.color
        mouseMove(b, b.width / 2, b.height / 2)
        // The icon and the border switch with the hover itself ...
        verify(Qt.colorEqual(b.background.border.color, Theme.primaryHover))
        verify(Qt.colorEqual(p.icon.color, Theme.primaryText))
        // ... while the fill is still on its way.
        verify(Qt.colorEqual(b.background.color, before))
        tryVerify(() => Qt.colorEqual(b.background.color, Theme.primarySubtle), 5000)

        const g = make({ variant: Button.Variant.Ghost, text: "Go", x: 200 })
        const gp = parts(g)
        mouseMove(g, g.width / 2, g.height / 2)
        verify(Qt.colorEqual(gp.label.color, Theme.textPrimary))
        tryVerify(() => Qt.colorEqual(gp.label.color, Theme.primaryText), 5000)
    }

    function test_loadingLayout_data() {
        return [
            { tag: "with icon", iconName: Icons.gear, gap: 8 },
            { tag: "without icon", iconName: "", gap: 0 }
        ]
    }

    function test_loadingLayout(data) {
        const b = make({ text: "Testing…", iconName: data.iconName, loading: true })
        const p = parts(b)
        tryVerify(() => p.label.x > 0)
        verify(!p.icon.visible)
        verify(p.spinner.visible)
        verify(p.label.visible)
        // The spinner takes the icon's place, at the start of the row.
        compare(p.spinner.x, (b.width - (16 + data.gap + p.label.implicitWidth)) / 2)
        compare(p.spinner.x, p.icon.x)
        compare(p.label.x, p.spinner.x + p.spinner.width + data.gap)
        compare(b.implicitWidth, 16 + data.gap + p.label.implicitWidth + 32)
    }

    function test_loadingDisablesByDefault() {
        const b = make({ text: "Save", loading: true })
        clickSpy.target = b
        clickSpy.clear()
        verify(!b.enabled)
        mouseClick(b)
        compare(clickSpy.count, 0)
        verify(Qt.colorEqual(parts(b).spinner.color, Theme.textDisabled))
        b.loading = false
        verify(b.enabled)
        mouseClick(b)
        compare(clickSpy.count, 1)
    }

    function test_hostEnabledBindingKeepsClicks() {
        const b = createTemporaryObject(boundEnabledComponent, testCase)
        clickSpy.target = b
        clickSpy.clear()
        verify(b.enabled)
        tryVerify(() => Qt.colorEqual(b.background.color, Theme.primary), 5000, String(b.background.color))
        verify(Qt.colorEqual(parts(b).spinner.color, Theme.textOnPrimary))
        mouseClick(b)
        compare(clickSpy.count, 1)
    }

    function test_spinnerTurnsOnlyWhileShownAndRestartsAtZero() {
        const b = make({ text: "Save", iconName: Icons.check })
        verify(findChild(b, "_spin") === null || !findChild(b, "_spin").running)
        b.loading = true
        const p = parts(b)
        verify(p.spin.running)
        wait(600)
        // Hiding an ancestor stops the animator, which leaves its angle on the
        // spinner, never on the icon.
        b.visible = false
        verify(!p.spin.running)
        const firstAngle = p.spinner.rotation
        verify(firstAngle > 90, "the spinner turned: " + firstAngle)
        b.visible = true
        verify(p.spin.running)
        wait(60)
        b.visible = false
        verify(p.spinner.rotation < 180, "the second run started again from 0: " + p.spinner.rotation)
        b.visible = true
        b.loading = false
        verify(!p.spin.running)
        verify(!p.spinner.visible)
        compare(p.icon.rotation, 0)
        verify(p.icon.visible)
        // A new load starts at 0 again.
        b.loading = true
        verify(p.spin.running)
        wait(60)
        b.loading = false
        verify(p.spinner.rotation < 180, "the next load started from 0: " + p.spinner.rotation)
    }

    function test_focusRingOnlyFromTab() {
        const pair = createTemporaryObject(focusPairComponent, testCase)
        const b = pair.button
        mouseClick(b)
        verify(!b.activeFocus)
        const before = parts(b).ring
        verify(before === null || !before.visible)

        pair.field.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(b.activeFocus)
        const ring = parts(b).ring
        verify(ring.visible)
        compare(ring.mapToItem(b, 0, 0).x, -3)
        compare(ring.mapToItem(b, 0, 0).y, -3)
        compare(ring.width, b.width + 6)
        compare(ring.height, b.height + 6)
        compare(ring.radius, 7)
        compare(ring.border.width, 2)
        verify(Qt.colorEqual(ring.border.color, Theme.primary))
        compare(ring.color.a, 0)
        fuzzyCompare(ring.opacity, 0.6, 0.001)
        pair.field.forceActiveFocus()
        verify(!ring.visible)
    }
}
