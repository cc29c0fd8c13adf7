import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CopyButton"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: buttonComponent
        Item {
            property alias button: button
            width: 300
            height: 200
            CopyButton { id: button; x: 40; y: 40; text: "select 1" }
        }
    }

    SignalSpy { id: copySpy; signalName: "copyRequested" }

    function make(props) {
        const host = createTemporaryObject(buttonComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.button[key] = props[key]
        waitForRendering(host)
        copySpy.target = host.button
        copySpy.clear()
        return host.button
    }

    function part(item, name) { return findChild(item, name) }

    function cleanup() { mouseMove(testCase, testCase.width - 1, testCase.height - 1) }

    function test_sizes_data() {
        return [
            { tag: "md", size: "md", side: 32, icon: 14, font: 13 },
            { tag: "sm", size: "sm", side: 26, icon: 12, font: 11 },
            { tag: "empty", size: "", side: 32, icon: 14, font: 13 },
            { tag: "SM capitalised", size: "SM", side: 32, icon: 14, font: 13 }
        ]
    }

    function test_sizes(data) {
        const b = make({ size: data.size })
        compare(b.implicitWidth, data.side)
        compare(b.implicitHeight, data.side)
        compare(part(b, "_icon").size, data.icon)
        compare(part(b, "_label").font.pixelSize, data.font)
        b.label = "Copy"
        compare(b.implicitWidth, part(b, "_row").implicitWidth + 24)
    }

    function test_clickOrder() {
        const b = make({ label: "Copy" })
        const icon = part(b, "_icon")
        const label = part(b, "_label")
        let seen = null
        b.copyRequested.connect(t => {
            seen = { copied: b._copied, glyph: icon.name, label: label.text, timer: part(b, "_resetTimer").running, text: t }
        })
        mouseClick(b)
        compare(copySpy.count, 1)
        compare(seen, { copied: true, glyph: Icons.check, label: "Copied!", timer: true, text: "select 1" })
        tryVerify(() => Qt.colorEqual(icon.color, Theme.success), 5000)
        // The width follows the text shown.
        compare(b.implicitWidth, icon.width + 4 + label.implicitWidth + 24)
        // The look ends two seconds after the latest click.
        tryCompare(b, "_copied", false, 5000)
        compare(icon.name, Icons.copy)
        compare(label.text, "Copy")
    }

    function test_emptyTextAndDoubleClick() {
        const b = make({ text: "" })
        mouseDoubleClickSequence(b)
        compare(copySpy.count, 2)
        compare(copySpy.signalArguments[0][0], "")
        compare(b._copied, true)
        compare(part(b, "_label").visible, false)
    }

    function test_labelChangedWhileCopied() {
        const b = make({ label: "Copy" })
        mouseClick(b)
        b.label = "Copy SQL"
        compare(part(b, "_label").text, "Copied!")
        b.label = ""
        compare(part(b, "_label").visible, false)
        compare(b.implicitWidth, 32)
    }

    function test_dragOutIsNoClick() {
        const b = make({})
        mouseDrag(b, b.width / 2, b.height / 2, 150, 100)
        compare(copySpy.count, 0)
        compare(b._copied, false)
    }

    function test_hoverLook() {
        const b = make({})
        const bg = part(b, "_background")
        mouseMove(b, b.width / 2, b.height / 2)
        verify(Qt.colorEqual(bg.border.color, Theme.border))
        tryVerify(() => Qt.colorEqual(bg.color, Theme.hover), 5000)
        mouseMove(testCase, 290, 190)
        verify(Qt.colorEqual(bg.border.color, "transparent"))
    }
}
