import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Chip"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: chipComponent
        Item {
            id: host
            property alias chip: chip
            property int beneathPresses: 0
            width: 400
            height: 300
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            Chip {
                id: chip
                x: 40
                y: 40
                text: "reports"
            }
        }
    }

    TextMetrics { id: labelMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textXs; font.weight: Theme.weightMedium; text: "reports" }

    SignalSpy { id: clickedSpy; signalName: "clicked" }
    SignalSpy { id: removedSpy; signalName: "removed" }

    function make(props) {
        const host = createTemporaryObject(chipComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.chip[key] = props[key]
        clickedSpy.target = host.chip
        clickedSpy.clear()
        removedSpy.target = host.chip
        removedSpy.clear()
        return host
    }

    function part(chip, name) { return findChild(chip, name) }

    function alpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_palette_data() {
        return [
            { tag: "Default", scheme: Chip.Color.Default, fg: "textSecondary", bg: "surfaceVariant", border: "border" },
            { tag: "Default hovered", scheme: Chip.Color.Default, hover: true, fg: "textSecondary", bg: "panel", border: "border" },
            { tag: "Primary", scheme: Chip.Color.Primary, hover: true, fg: "primaryText", bg: "primarySubtle", border: "primary", borderAlpha: 0.35 },
            { tag: "Success", scheme: Chip.Color.Success, fg: "successText", bg: "successSubtle", border: "success", borderAlpha: 0.35 },
            { tag: "Warning", scheme: Chip.Color.Warning, fg: "warningText", bg: "warningSubtle", border: "warning", borderAlpha: 0.35 },
            { tag: "Error", scheme: Chip.Color.Error, fg: "errorText", bg: "errorSubtle", border: "error", borderAlpha: 0.35 },
            { tag: "Info", scheme: Chip.Color.Info, hover: true, fg: "infoText", bg: "infoSubtle", border: "info", borderAlpha: 0.35 },
            { tag: "scheme 6", scheme: 6, fg: "textSecondary", bg: "surfaceVariant", border: "border" },
            { tag: "scheme -1", scheme: -1, fg: "textSecondary", bg: "surfaceVariant", border: "border" },
            { tag: "selected wins", scheme: Chip.Color.Error, selected: true, hover: true, fg: "primaryText", bg: "primarySubtle", border: "primary" },
            { tag: "not interactive, no hover fill", scheme: Chip.Color.Default, interactive: false, hover: true, fg: "textSecondary", bg: "surfaceVariant", border: "border" }
        ]
    }

    function test_palette(data) {
        const host = make({ colorScheme: data.scheme, selected: !!data.selected, interactive: data.interactive !== false, iconName: Icons.copy })
        const chip = host.chip
        if (data.hover)
            mouseMove(chip, 6, chip.height / 2)
        const fill = part(chip, "_fill")
        const border = data.borderAlpha ? alpha(Theme[data.border], data.borderAlpha) : Theme[data.border]
        tryVerify(() => Qt.colorEqual(fill.color, Theme[data.bg]), 5000, "fill " + fill.color)
        tryVerify(() => Qt.colorEqual(fill.border.color, border), 5000, "outline " + fill.border.color)
        tryVerify(() => Qt.colorEqual(part(chip, "_label").color, Theme[data.fg]), 5000)
        verify(Qt.colorEqual(part(chip, "_icon").color, Theme[data.fg]))
        compare(part(chip, "_label").font.weight, data.selected ? Theme.weightSemibold : Theme.weightMedium)
        compare(fill.radius, 14)
    }

    function test_sizes_data() {
        return [
            { tag: "empty", props: { text: "" }, width: 24 },
            { tag: "icon only", props: { text: "", iconName: Icons.copy }, width: 44 },
            { tag: "text", props: {}, width: -1 },
            { tag: "text and remove", props: { removable: true }, width: -2 }
        ]
    }

    function test_sizes(data) {
        const chip = make(data.props).chip
        compare(chip.implicitHeight, 28)
        const label = part(chip, "_label").implicitWidth
        const expected = data.width === -1 ? label + 24 : data.width === -2 ? label + 8 + 14 + 24 : data.width
        // The row layout rounds its items up to whole pixels.
        tryVerify(() => Math.abs(chip.implicitWidth - expected) < 1.01, 5000, chip.implicitWidth + " for " + expected)
        if (data.width === -1)
            verify(Math.abs(label - labelMetrics.advanceWidth) < 1)
    }

    function test_pointerRouting() {
        const host = make({ removable: true })
        const chip = host.chip
        const remove = part(chip, "_remove")
        tryVerify(() => remove.width === 14)
        mouseClick(remove, 7, 7)
        compare(removedSpy.count, 1)
        compare(clickedSpy.count, 0, "the × is not the body")
        mouseClick(chip, 6, chip.height / 2)
        compare(clickedSpy.count, 1)
        compare(removedSpy.count, 1)
        mouseClick(chip, 6, chip.height / 2, Qt.RightButton)
        compare(clickedSpy.count, 1, "left button only")
        compare(host.beneathPresses, 0, "the chip keeps its presses")
        verify(!chip.selected, "the chip changes nothing itself")
    }

    function test_staticChipPassesPressesThrough() {
        const host = make({ interactive: false })
        const chip = host.chip
        mouseClick(chip, chip.width / 2, chip.height / 2)
        compare(clickedSpy.count, 0)
        compare(host.beneathPresses, 1)
        chip.removable = true
        const remove = part(chip, "_remove")
        tryVerify(() => remove.width === 14)
        mouseClick(remove, 7, 7)
        compare(removedSpy.count, 1, "only the remove button reacts")
        compare(host.beneathPresses, 1)
    }

    function test_removeCircleLightsUnderThePointer() {
        const chip = make({ removable: true, interactive: false }).chip
        const remove = part(chip, "_remove")
        tryVerify(() => remove.width === 14)
        const circle = part(chip, "_removeCircle")
        compare(circle.color.a, 0)
        mouseMove(remove, 7, 7)
        tryVerify(() => Qt.colorEqual(circle.color, alpha(Theme.textSecondary, 0.15)), 5000)
    }
}
