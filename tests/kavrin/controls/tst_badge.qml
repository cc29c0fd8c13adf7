import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Badge"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: badgeComponent; Badge {} }

    // Colours go through 8-bit channels on their way into a Text.
    function near(a, b) {
        return Math.abs(a.r - b.r) < 0.006 && Math.abs(a.g - b.g) < 0.006
            && Math.abs(a.b - b.b) < 0.006 && Math.abs(a.a - b.a) < 0.006
    }

    function make(props) {
        const badge = createTemporaryObject(badgeComponent, testCase, props || {})
        verify(badge !== null)
        return badge
    }

    function test_palette_data() {
        return [
            { tag: "Default", scheme: Badge.Color.Default, bg: Theme.surfaceVariant, fg: Theme.textSecondary },
            { tag: "Primary", scheme: Badge.Color.Primary, bg: Theme.primarySubtle, fg: Theme.primaryHover },
            { tag: "Success", scheme: Badge.Color.Success, bg: Theme.successSubtle, fg: Qt.darker(Theme.success, 1.4) },
            { tag: "Warning", scheme: Badge.Color.Warning, bg: Theme.warningSubtle, fg: Qt.darker(Theme.warning, 1.4) },
            { tag: "Error", scheme: Badge.Color.Error, bg: Theme.errorSubtle, fg: Qt.darker(Theme.error, 1.3) },
            { tag: "Info", scheme: Badge.Color.Info, bg: Theme.infoSubtle, fg: Qt.darker(Theme.info, 1.3) },
            { tag: "9", scheme: 9, bg: Theme.surfaceVariant, fg: Theme.textSecondary },
            { tag: "-1", scheme: -1, bg: Theme.surfaceVariant, fg: Theme.textSecondary }
        ]
    }

    function test_palette(data) {
        const badge = make({ text: "QPSQL", iconName: Icons.info, colorScheme: data.scheme })
        verify(near(badge.color, data.bg), "fill " + badge.color)
        verify(near(findChild(badge, "_label").color, data.fg), "text " + findChild(badge, "_label").color + " " + data.fg)
        verify(near(findChild(badge, "_icon").color, data.fg))
    }

    function test_sizes() {
        const empty = make({})
        compare(empty.implicitWidth, 24)
        compare(empty.implicitHeight, 21)
        compare(empty.radius, 4)
        verify(Qt.colorEqual(empty.color, Theme.surfaceVariant))

        const labelled = make({ text: "A rather long label that keeps growing" })
        const label = findChild(labelled, "_label")
        tryCompare(labelled, "implicitWidth", label.implicitWidth + 24)
        compare(labelled.implicitHeight, 21)

        const both = make({ text: "Ok", iconName: Icons.check })
        const bothLabel = findChild(both, "_label")
        tryCompare(both, "implicitWidth", 11 + 4 + bothLabel.implicitWidth + 24)

        const iconOnly = make({ iconName: Icons.check })
        tryCompare(iconOnly, "implicitWidth", 11 + 24)
        const icon = findChild(iconOnly, "_icon")
        compare(icon.mapToItem(iconOnly, 0, 0).x, (iconOnly.width - 11) / 2)

        const pill = make({ text: "x", pill: true })
        compare(pill.radius, Theme.radiusFull)
    }

    function test_backgroundOpacityScalesTheFillAlphaOnly_data() {
        return [ { tag: "0", factor: 0 }, { tag: "0.5", factor: 0.5 }, { tag: "1", factor: 1 } ]
    }

    function test_backgroundOpacityScalesTheFillAlphaOnly(data) {
        const badge = make({ text: "5", colorScheme: Badge.Color.Success, backgroundOpacity: data.factor })
        const bg = Theme.successSubtle
        verify(Math.abs(badge.color.a - bg.a * data.factor) < 0.01, "alpha " + badge.color.a)
        verify(Math.abs(badge.color.r - bg.r) < 0.01 && Math.abs(badge.color.g - bg.g) < 0.01 && Math.abs(badge.color.b - bg.b) < 0.01)
        compare(badge.opacity, 1)
        const label = findChild(badge, "_label")
        verify(near(label.color, Qt.darker(Theme.success, 1.4)))
    }

    function test_followsTheTheme() {
        const badge = make({ text: "x", colorScheme: Badge.Color.Error })
        Theme.load({ error: "#AA0000", errorSubtle: "#FFEEEE" })
        verify(Qt.colorEqual(badge.color, "#FFEEEE"))
        verify(near(findChild(badge, "_label").color, Qt.darker("#AA0000", 1.3)))
        Theme.reset()
        verify(Qt.colorEqual(badge.color, Theme.errorSubtle))
    }
}
