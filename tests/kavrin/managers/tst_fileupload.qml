import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FileUpload"
    width: 500
    height: 600
    visible: true
    when: windowShown

    Component {
        id: uploadComponent
        FileUpload { width: 320 }
    }

    SignalSpy { id: added; signalName: "fileAdded" }
    SignalSpy { id: removed; signalName: "fileRemoved" }

    function make(props) {
        const u = createTemporaryObject(uploadComponent, testCase, props || {})
        verify(u !== null)
        waitForRendering(u)
        added.clear(); added.target = u
        removed.clear(); removed.target = u
        return u
    }

    function record(u) {
        const seen = []
        u.filesChanged.connect(() => seen.push(u.files.map(String)))
        return seen
    }

    function test_singleModeReplaces() {
        const u = make()
        const seen = record(u)
        u._dialogAccepted([], "file:///tmp/u1")
        u._dialogAccepted([], "file:///tmp/u2")
        u._dialogAccepted([], "file:///tmp/u3")
        compare(seen, [["file:///tmp/u1"], [], ["file:///tmp/u2"], [], ["file:///tmp/u3"]])
        compare(added.count, 3)
        compare(removed.count, 0)
    }

    function test_limitBeforeReplacement() {
        const u = make({ maxFiles: 1 })
        u._addUrl("file:///tmp/a")
        u._addUrl("file:///tmp/b")
        compare(u.files.map(String), ["file:///tmp/a"])
        compare(added.count, 1)
        verify(u._full)
        compare(findChild(u, "_helper").text, "Maximum files reached")
        verify(!findChild(u, "_browseArea").enabled, "clicks are inert while full")
        mouseClick(findChild(findChild(u, "_file0"), "_removeArea"))
        verify(!u._full)
        compare(findChild(u, "_helper").text, "Drag files here or click to browse")
    }

    function test_multipleUpToTheLimit() {
        const u = make({ multiple: true, maxFiles: 3, files: ["file:///tmp/held"] })
        u._dialogAccepted(["file:///tmp/1", "file:///tmp/2", "file:///tmp/3", "file:///tmp/4"], "")
        compare(u.files.map(String), ["file:///tmp/held", "file:///tmp/1", "file:///tmp/2"])
        compare(added.count, 2)
        const n = make({ multiple: true, maxFiles: -1 })
        n._addUrl("file:///x")
        n._addUrl("file:///x")
        compare(n.files.length, 2, "a negative limit is none, duplicates stay")
    }

    function test_onlyLocalFiles() {
        const u = make({ multiple: true, files: ["https://host/kept"] })
        u._addUrl("https://example.invalid/b.bin")
        u._addUrl("ftp://example.invalid/c")
        compare(added.count, 0)
        u._addUrl("file:///tmp/ok.txt")
        compare(u.files.map(String), ["https://host/kept", "file:///tmp/ok.txt"])
    }

    function test_removeMiddle() {
        const u = make({ multiple: true, files: ["file:///a", "file:///b", "file:///c"] })
        mouseClick(findChild(findChild(u, "_file1"), "_removeArea"))
        compare(u.files.map(String), ["file:///a", "file:///c"])
        compare(removed.count, 1)
        compare(Array.from(removed.signalArguments[0]), [1, "file:///b"])
    }

    function test_basename_data() {
        return [
            { tag: "path", url: "file:///home/u/report.pdf", name: "report.pdf" },
            { tag: "trailing slash", url: "file:///home/u/", name: "" },
            { tag: "no slash", url: "plain", name: "plain" },
            { tag: "encoded kept", url: "file:///a%20b", name: "a%20b" }
        ]
    }

    function test_basename(data) {
        const u = make()
        compare(u._basename(data.url), data.name)
    }

    function test_heights() {
        const u = make()
        compare(u.implicitHeight, 120)
        // The layout takes its new size when it is polished.
        u.files = ["file:///a", "file:///b", "file:///c"]
        tryCompare(u, "implicitHeight", 120 + 8 + 3 * 40 + 2 * 4)
        u.label = "Attachments"
        const caption = findChild(u, "_caption")
        tryCompare(u, "implicitHeight", caption.implicitHeight + 8 + 120 + 8 + 3 * 40 + 2 * 4)
    }

    function test_clickOpensTheDialogOnFirstUse() {
        const u = make({ disabled: true })
        mouseClick(findChild(u, "_zone"))
        compare(u._dialog, null, "a disabled zone opens nothing")
        u.disabled = false
        mouseClick(findChild(u, "_zone"))
        verify(u._dialog !== null)
        compare(u._dialog.fileMode, 0, "one file in single mode")
        u._dialog.close()
        u.multiple = true
        mouseClick(findChild(u, "_zone"))
        compare(u._dialog.fileMode, 1, "several in multiple mode")
        u._dialog.close()
    }

    function test_acceptAndDisabled() {
        const u = make({ accept: [".csv", "text/plain"], disabled: true })
        compare(findChild(u, "_accept").text, ".csv, text/plain")
        verify(findChild(u, "_accept").visible)
        verify(!findChild(u, "_zoneHover").enabled)
        verify(!findChild(u, "_browseArea").enabled)
        mouseMove(findChild(u, "_zone"), 50, 50)
        verify(Qt.colorEqual(findChild(u, "_zone").color, "transparent"))
        u.disabled = false
        mouseMove(findChild(u, "_zone"), 60, 60)
        tryVerify(() => Qt.colorEqual(findChild(u, "_zone").color, Theme.hover))
    }
}
