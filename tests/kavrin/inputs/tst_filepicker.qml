import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FilePicker"
    width: 500
    height: 200
    visible: true
    when: windowShown

    Component {
        id: pickerComponent
        FilePicker { x: 10; y: 10 }
    }

    // A host that keeps the path in a store of its own and follows it with a
    // Binding element, clearing the store on cleared.
    Component {
        id: hostComponent
        Item {
            id: host
            property string stored: "/etc/first.pem"
            property alias picker: _picker
            width: 400
            height: 40
            FilePicker {
                id: _picker
                onCleared: host.stored = ""
            }
            Binding { target: _picker; property: "filePath"; value: host.stored }
        }
    }

    SignalSpy { id: browseSpy; signalName: "browseClicked" }
    SignalSpy { id: clearedSpy; signalName: "cleared" }

    function make(props) {
        const p = createTemporaryObject(pickerComponent, testCase, props || {})
        verify(p !== null)
        browseSpy.target = p
        clearedSpy.target = p
        browseSpy.clear()
        clearedSpy.clear()
        return p
    }

    function part(p, name) { return findChild(p, name) }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_defaults() {
        const p = make({})
        compare(p.width, 320)
        compare(p.height, 36)
        compare(p.filePath, "")
        compare(p.placeholder, "No file selected")
        compare(p.buttonText, "Browse\u2026")
        compare(part(p, "_browseLabel").text, "Browse\u2026")
    }

    // The two states follow filePath alone; one space is a chosen path.
    function test_states_data() {
        return [
            { tag: "empty", path: "", icon: Icons.folder, shown: "No file selected", color: "textDisabled", clear: false },
            { tag: "path", path: "/home/u/db.sqlite", icon: Icons.file, shown: "/home/u/db.sqlite", color: "textPrimary", clear: true },
            { tag: "one space", path: " ", icon: Icons.file, shown: " ", color: "textPrimary", clear: true },
            { tag: "url kept as given", path: "file:///tmp/a%20b.pem", icon: Icons.file, shown: "file:///tmp/a%20b.pem", color: "textPrimary", clear: true },
            { tag: "markup kept as text", path: "<b>x</b><img src=\"http://127.0.0.1:9/x\">", icon: Icons.file, shown: "<b>x</b><img src=\"http://127.0.0.1:9/x\">", color: "textPrimary", clear: true },
            { tag: "empty placeholder", path: "", placeholder: "", icon: Icons.folder, shown: "", color: "textDisabled", clear: false }
        ]
    }

    function test_states(data) {
        const props = { filePath: data.path }
        if (data.placeholder !== undefined)
            props.placeholder = data.placeholder
        const p = make(props)
        compare(part(p, "_icon").name, data.icon)
        const text = part(p, "_path")
        compare(text.text, data.shown)
        compare(text.textFormat, Text.PlainText)
        verify(Qt.colorEqual(text.color, Theme[data.color]), "colour " + text.color)
        compare(part(p, "_clear").visible, data.clear)
    }

    function test_layout() {
        const p = make({ filePath: "/a" })
        const box = part(p, "_box")
        const browse = part(p, "_browse")
        const label = part(p, "_browseLabel")
        const clear = part(p, "_clear")
        const icon = part(p, "_icon")
        const path = part(p, "_path")
        compare(browse.width, label.implicitWidth + 20)
        compare(browse.x + browse.width, p.width)
        compare(browse.height, p.height)
        compare(box.x, 0)
        compare(box.width, browse.x - 6)
        compare(box.height, p.height)
        verify(box.clip)
        compare(box.border.width, 1)
        verify(Qt.colorEqual(box.border.color, Theme.border))
        verify(Qt.colorEqual(box.color, Theme.surface))
        compare(box.radius, Theme.radiusSm)
        compare(browse.radius, Theme.radiusSm)
        verify(Qt.colorEqual(browse.color, Theme.primary))
        verify(Qt.colorEqual(label.color, Theme.textOnPrimary))
        compare(icon.x, 8)
        compare(icon.size, 14)
        compare(path.x, icon.x + icon.width + 6)
        compare(path.x + path.width, clear.x - 4)
        compare(clear.width, 18)
        compare(clear.radius, 9)
        compare(clear.x + clear.width, box.width - 6)
        compare(path.font.pixelSize, Theme.textSm)

        // The clear control keeps its place while hidden.
        const room = path.width
        p.filePath = ""
        compare(part(p, "_clear").visible, false)
        compare(path.width, room)

        // A longer label widens the button and narrows the box alike.
        const boxWidth = box.width
        const buttonWidth = browse.width
        p.buttonText = "Choose a certificate file\u2026"
        verify(browse.width > buttonWidth)
        compare(boxWidth - box.width, browse.width - buttonWidth)
    }

    function test_longPathKeepsItsEnd() {
        const longPath = "/very/long/folder/name/that/goes/on/and/on/and/on/for/ever/and/ever/client-key.pem"
        const p = make({ filePath: longPath })
        const path = part(p, "_path")
        compare(path.elide, Text.ElideLeft)
        tryVerify(() => path.truncated, 5000)
        compare(path.text, longPath)
    }

    function test_clearShowsThePlaceholderAtOnce() {
        const p = make({ filePath: "/tmp/ca.pem" })
        mouseClick(part(p, "_clear"))
        compare(p.filePath, "")
        compare(clearedSpy.count, 1)
        compare(browseSpy.count, 0)
        compare(part(p, "_icon").name, Icons.folder)
        compare(part(p, "_path").text, "No file selected")
        compare(part(p, "_clear").visible, false)
        verify(!p.activeFocus)
    }

    function test_browseChangesNothing() {
        const p = make({ filePath: "/tmp/ca.pem" })
        mouseClick(part(p, "_browse"))
        compare(browseSpy.count, 1)
        compare(clearedSpy.count, 0)
        compare(p.filePath, "/tmp/ca.pem")
        mouseClick(part(p, "_browseLabel"))
        compare(browseSpy.count, 2)
        // Mouse only: no focus is taken and keys do nothing.
        verify(!p.activeFocus)
        keyClick(Qt.Key_Backspace)
        compare(p.filePath, "/tmp/ca.pem")
    }

    function test_hoverLooks() {
        const p = make({ filePath: "/tmp/ca.pem" })
        const browse = part(p, "_browse")
        const clear = part(p, "_clear")
        verify(Qt.colorEqual(clear.color, "transparent"))
        mouseMove(browse, browse.width / 2, browse.height / 2)
        tryVerify(() => Qt.colorEqual(browse.color, Qt.darker(Theme.primary, 1.1)), 5000, "browse " + browse.color)
        verify(!Qt.colorEqual(browse.color, Theme.primaryHover))
        mouseMove(clear, 9, 9)
        tryVerify(() => Qt.colorEqual(clear.color, Theme.hover), 5000, "clear " + clear.color)
        tryVerify(() => Qt.colorEqual(browse.color, Theme.primary), 5000)
    }

    // A host following its stored path sees a path chosen after a clear.
    function test_hostBindingSurvivesAClear() {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        const p = host.picker
        compare(p.filePath, "/etc/first.pem")
        mouseClick(part(p, "_clear"))
        compare(host.stored, "")
        compare(p.filePath, "")
        host.stored = "/etc/second.pem"
        compare(p.filePath, "/etc/second.pem")
        compare(part(p, "_path").text, "/etc/second.pem")
    }
}
