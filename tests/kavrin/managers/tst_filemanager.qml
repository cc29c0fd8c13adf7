import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FileManager"
    width: 700
    height: 600
    visible: true
    when: windowShown

    Component {
        id: managerComponent
        FileManager { }
    }

    SignalSpy { id: dirSpy; signalName: "directoryChanged" }
    SignalSpy { id: activated; signalName: "fileActivated" }
    SignalSpy { id: selection; signalName: "selectionChanged" }

    // The host pattern: a Binding that keeps currentPath in the host's hands.
    Component {
        id: hostComponent
        Item {
            id: _host
            property string path: "/srv"
            property alias manager: _fm
            width: 540
            height: 400
            FileManager { id: _fm; anchors.fill: parent }
            Binding { target: _fm; property: "currentPath"; value: _host.path }
        }
    }

    function test_hostBinding() {
        const h = createTemporaryObject(hostComponent, testCase)
        waitForRendering(h)
        compare(h.manager.currentPath, "/srv")
        mouseClick(findChild(h.manager, "_back"))
        compare(h.manager.currentPath, "/")
        h.path = "/var/log"
        compare(h.manager.currentPath, "/var/log")
    }

    function make(props) {
        const m = createTemporaryObject(managerComponent, testCase, props || {})
        verify(m !== null)
        waitForRendering(m)
        dirSpy.clear(); dirSpy.target = m
        activated.clear(); activated.target = m
        selection.clear(); selection.target = m
        return m
    }

    function names(m) {
        return m._sorted.map(e => e.name)
    }

    function entry(m, i) {
        findChild(m, "_list").forceLayout()
        const e = findChild(findChild(m, "_list"), "_entry" + i)
        verify(e !== null, "entry " + i)
        return e
    }

    readonly property var mixed: [
        { name: "zeta", type: "dir" }, { name: "b.txt", size: 3 }, { name: "Alpha", type: "dir" },
        { name: "A.txt", size: 9 }, { name: ".env" }, { name: ".git", type: "dir" }
    ]

    function test_sort_data() {
        return [
            { tag: "name up", field: "name", up: true, out: ["Alpha", "zeta", "A.txt", "b.txt"] },
            { tag: "name down", field: "name", up: false, out: ["zeta", "Alpha", "b.txt", "A.txt"] },
            { tag: "size up, missing is 0, ties keep order", field: "size", up: true,
              entries: [{ name: "ten", size: 10 }, { name: "none" }, { name: "zero", size: 0 }, { name: "d", type: "dir" }],
              out: ["d", "none", "zero", "ten"] },
            { tag: "size down", field: "size", up: false,
              entries: [{ name: "none" }, { name: "ten", size: 10 }, { name: "zero", size: 0 }, { name: "d", type: "dir" }],
              out: ["d", "ten", "none", "zero"] },
            { tag: "unknown field", field: "nope", up: true, out: ["zeta", "Alpha", "b.txt", "A.txt"] }
        ]
    }

    function test_sort(data) {
        const m = make({ fileEntries: data.entries || mixed, sortField: data.field, sortAscending: data.up })
        compare(names(m), data.out)
    }

    function test_tiesAreStable() {
        const many = []
        for (let i = 0; i < 40; ++i)
            many.push({ name: "f" + i, size: i % 2 })
        const m = make({ fileEntries: many, sortField: "size" })
        const expected = many.filter(e => e.size === 0).concat(many.filter(e => e.size === 1)).map(e => e.name)
        compare(names(m), expected)
    }

    function test_hidden() {
        const m = make({ fileEntries: mixed })
        verify(names(m).indexOf(".env") < 0)
        mouseClick(findChild(m, "_hiddenToggle"))
        verify(m.showHidden)
        compare(names(m), [".git", "Alpha", "zeta", ".env", "A.txt", "b.txt"])
        const toggle = findChild(m, "_hiddenToggle")
        mouseMove(toggle, 5, 5)
        verify(Qt.colorEqual(toggle.border.color, Theme.primary), "the tint stays under the pointer")
    }

    function test_fmtSize_data() {
        return [
            { tag: "missing", v: undefined, text: "" },
            { tag: "zero", v: 0, text: "" },
            { tag: "1", v: 1, text: "1 B" },
            { tag: "1023", v: 1023, text: "1023 B" },
            { tag: "1024", v: 1024, text: "1.0 KB" },
            { tag: "1280", v: 1280, text: "1.3 KB" },
            { tag: "1048575", v: 1048575, text: "1024.0 KB" },
            { tag: "1048576", v: 1048576, text: "1.0 MB" },
            { tag: "5 GiB", v: 5 * 1073741824, text: "5120.0 MB" }
        ]
    }

    function test_fmtSize(data) {
        compare(make()._fmtSize(data.v), data.text)
    }

    function test_icons_data() {
        return [
            { tag: "upper-case jpg", e: { name: "Photo.JPG" }, icon: Icons.fileImage },
            { tag: "tar.gz", e: { name: "backup.tar.gz" }, icon: Icons.fileZip },
            { tag: "no dot", e: { name: "Makefile" }, icon: Icons.file },
            { tag: "zip without dot", e: { name: "zip" }, icon: Icons.fileZip },
            { tag: "trailing dot", e: { name: "notes." }, icon: Icons.file },
            { tag: "dot file", e: { name: ".bashrc" }, icon: Icons.file },
            { tag: "json", e: { name: "a.json" }, icon: Icons.fileCode },
            { tag: "directory src.js", e: { name: "src.js", type: "dir" }, icon: Icons.folder },
            { tag: "override", e: { name: "x.js", type: "dir", icon: "*" }, icon: "*" }
        ]
    }

    function test_icons(data) {
        compare(make()._fileIcon(data.e), data.icon)
    }

    function test_crumbsAndBack() {
        const m = make({ currentPath: "/srv//data/" })
        compare(m._crumbs, [{ label: "", path: "/" }, { label: "srv", path: "/srv" }, { label: "data", path: "/srv/data" }])
        mouseClick(findChild(m, "_back"))
        compare(m.currentPath, "/srv")
        mouseClick(findChild(m, "_back"))
        compare(m.currentPath, "/")
        compare(dirSpy.count, 2)
        compare(dirSpy.signalArguments[1][0], "/")
        mouseClick(findChild(m, "_back"))
        compare(dirSpy.count, 2, "at / the back button does nothing")
        mouseClick(findChild(m, "_refresh"))
        compare(dirSpy.count, 3)
        compare(dirSpy.signalArguments[2][0], "/")
        m.currentPath = "/srv/data"
        mouseClick(findChild(findChild(m, "_crumb2"), "_crumbArea"))
        compare(dirSpy.count, 4)
        compare(dirSpy.signalArguments[3][0], "/srv/data")
        compare(findChild(findChild(m, "_crumb2"), "_sep").text, "\u203A")
        verify(!findChild(findChild(m, "_crumb0"), "_sep").visible)
    }

    function test_enter_data() {
        return [
            { tag: "from /srv", from: "/srv", to: "/srv/logs" },
            { tag: "from /srv/", from: "/srv/", to: "/srv/logs" },
            { tag: "from /", from: "/", to: "/logs" }
        ]
    }

    function test_enter(data) {
        const m = make({ currentPath: data.from, fileEntries: [{ name: "logs", type: "dir" }] })
        mouseDoubleClickSequence(entry(m, 0))
        compare(m.currentPath, data.to)
        compare(dirSpy.count, 1)
        compare(dirSpy.signalArguments[0][0], data.to)
        compare(m.selectedFiles, ["logs"], "the first click of the pair selects")
    }

    function test_unsafeNames_data() {
        return [
            { tag: "dot dot", name: ".." },
            { tag: "dot", name: "." },
            { tag: "slashes", name: "a/../../etc" },
            { tag: "empty", name: "" },
            { tag: "nul", name: "a\u0000b" }
        ]
    }

    function test_unsafeNames(data) {
        const m = make({ currentPath: "/srv", showHidden: true, fileEntries: [{ name: data.name, type: "dir" }] })
        mouseDoubleClickSequence(entry(m, 0))
        compare(dirSpy.count, 0)
        compare(m.currentPath, "/srv")
        compare(selection.count, 1, "its selection toggle stays")
    }

    function test_selectionAndActivation() {
        const m = make({ fileEntries: [{ name: "a.txt" }, { name: "a.txt" }, { name: "b" }], selectedFiles: ["old"] })
        mouseClick(entry(m, 0))
        compare(m.selectedFiles, ["old", "a.txt"])
        verify(Qt.colorEqual(entry(m, 1).color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)),
               "same-named entries select together")
        mouseClick(entry(m, 1))
        compare(m.selectedFiles, ["old"])
        compare(selection.count, 2)
        const order = []
        m.selectionChanged.connect(() => order.push("selection"))
        m.fileActivated.connect(n => order.push("activated " + n))
        mouseDoubleClickSequence(entry(m, 2))
        compare(order, ["selection", "activated b"])
    }

    function test_header() {
        const m = make({ fileEntries: mixed })
        const mark = f => findChild(findChild(m, "_hcell_" + f), "_mark")
        mouseClick(findChild(m, "_hcell_size"))
        compare([m.sortField, m.sortAscending], ["size", true])
        verify(mark("size").visible)
        compare(mark("size").name, Icons.caretUp)
        mouseClick(findChild(m, "_hcell_size"))
        compare([m.sortField, m.sortAscending], ["size", false])
        compare(mark("size").name, Icons.caretDown)
        mouseClick(findChild(m, "_hcell_name"))
        compare([m.sortField, m.sortAscending], ["name", true])
        verify(!mark("size").visible)
    }

    function test_cells() {
        const m = make({ fileEntries: [{ name: "d", type: "dir", size: 5 }, { name: "f", size: 0 }] })
        compare(findChild(entry(m, 0), "_size").text, "\u2014")
        compare(findChild(entry(m, 1), "_size").text, "")
        compare(findChild(entry(m, 1), "_modified").text, "\u2014")
        compare([findChild(m, "_back").glyph, findChild(m, "_refresh").glyph, findChild(m, "_hiddenToggle").glyph],
                [Icons.arrowLeft, Icons.arrowClockwise, Icons.eye])
    }
}
