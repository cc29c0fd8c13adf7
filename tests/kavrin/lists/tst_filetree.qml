import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FileTree"
    width: 400
    height: 600
    visible: true
    when: windowShown

    Component {
        id: treeComponent
        FileTree { width: 300 }
    }

    Component {
        id: hostComponent
        Item {
            id: host
            property string chosen: "a.txt"
            property alias tree: _tree
            FileTree { id: _tree; width: 300 }
            Binding { target: _tree; property: "selectedPath"; value: host.chosen }
        }
    }

    SignalSpy { id: fileSpy; signalName: "fileSelected" }
    SignalSpy { id: dirSpy; signalName: "dirToggled" }

    function make(files) {
        // Assigned after creation: initial properties would convert the maps.
        const t = createTemporaryObject(treeComponent, testCase)
        verify(t !== null)
        t.treeFiles = files
        fileSpy.target = t
        fileSpy.clear()
        dirSpy.target = t
        dirSpy.clear()
        return t
    }

    function row(t, i) {
        waitForItemPolished(findChild(t, "_column"))
        const r = findChild(t, "_row" + i)
        verify(r !== null, "row " + i)
        return r
    }

    function test_fileSymbol_data() {
        return [
            { tag: "upper md", name: "README.MD", symbol: Icons.fileText },
            { tag: "last dot only", name: "archive.tar.gz", symbol: Icons.file },
            { tag: "leading dot", name: ".gitignore", symbol: Icons.file },
            { tag: "no dot json", name: "json", symbol: Icons.fileCode },
            { tag: "qml", name: "Main.qml", symbol: Icons.fileCode },
            { tag: "js", name: "a.js", symbol: Icons.fileCode },
            { tag: "ts", name: "a.ts", symbol: Icons.fileCode },
            { tag: "png", name: "a.png", symbol: Icons.fileImage },
            { tag: "jpg", name: "a.JPG", symbol: Icons.fileImage },
            { tag: "svg", name: "a.svg", symbol: Icons.fileImage },
            { tag: "cmake", name: "CMakeLists.cmake", symbol: Icons.file },
            { tag: "no name", name: undefined, symbol: Icons.file }
        ]
    }

    function test_fileSymbol(data) {
        const t = make([ { name: data.name } ])
        compare(findChild(row(t, 0), "_symbol").name, data.symbol)
        verify(!findChild(row(t, 0), "_chevron").visible)
    }

    function test_folderClickOpensAndWritesFlag() {
        const folder = { name: "src", isDir: true, children: [ { name: "a.qml" }, { name: "b.md" } ] }
        const files = [ folder, { name: "top.txt" } ]
        compare(make([]).implicitHeight, 0)
        const t = make(files)
        compare(t.implicitWidth, 280)
        compare(t.implicitHeight, 2 * 28)
        const chevron = findChild(row(t, 0), "_chevron")
        compare(chevron.name, Icons.caretRight)
        compare(chevron.width, 12)
        compare(chevron.size, 12)
        compare(findChild(row(t, 0), "_symbol").name, Icons.folder)
        compare(findChild(row(t, 0), "_name").font.weight, Theme.weightMedium)
        compare(findChild(row(t, 1), "_name").font.weight, Font.Normal)
        let seenAtSignal = null
        const probe = () => { seenAtSignal = { flag: folder._expanded, rows: t.flatTree.length, same: t.treeFiles === files } }
        t.dirToggled.connect(probe)
        mouseClick(row(t, 0), 100, 10)
        compare(dirSpy.count, 1)
        compare(dirSpy.signalArguments[0][0], "src")
        compare(dirSpy.signalArguments[0][1], true)
        compare(seenAtSignal.flag, true)
        compare(seenAtSignal.rows, 4)
        compare(seenAtSignal.same, false)
        compare(folder._expanded, true)
        compare(t.treeFiles[0], folder)
        compare(t.implicitHeight, 4 * 28)
        compare(findChild(row(t, 0), "_symbol").name, Icons.folderOpen)
        compare(findChild(row(t, 0), "_chevron").name, Icons.caretDown)
        // Children at depth 1: margin 22; a file's symbol starts where a chevron would.
        compare(findChild(row(t, 1), "_cells").x, 22)
        compare(t.flatTree[1].path, "src/a.qml")
        compare(t.selectedPath, "")
        // Every click rebuilds the rows, even when their number stays.
        const before = row(t, 0)
        mouseClick(row(t, 0), 100, 10)
        mouseClick(row(t, 0), 100, 10)
        verify(row(t, 0) !== before)
        mouseClick(row(t, 0), 100, 10)
        compare(dirSpy.signalArguments[1][1], false)
        compare(t.implicitHeight, 2 * 28)
        t.dirToggled.disconnect(probe)
    }

    function test_fileClickSelects() {
        const t = make([ { name: "a.txt" }, { name: "b.txt" } ])
        let seen = ""
        t.fileSelected.connect(() => seen = t.selectedPath)
        mouseClick(row(t, 1), 100, 10)
        compare(fileSpy.count, 1)
        compare(fileSpy.signalArguments[0][0], "b.txt")
        compare(seen, "b.txt")
        const r = row(t, 1)
        const p = Theme.primary
        tryVerify(() => Qt.colorEqual(r.color, Qt.rgba(p.r, p.g, p.b, 0.1)), 5000)
        verify(Qt.colorEqual(findChild(r, "_name").color, Theme.primaryText))
        // Hovering the selected row adds no tint; another row gets one.
        mouseMove(r, 150, 10)
        wait(0)
        verify(Qt.colorEqual(r.color, Qt.rgba(p.r, p.g, p.b, 0.1)))
        const other = row(t, 0)
        mouseMove(other, 150, 10)
        tryVerify(() => Qt.colorEqual(other.color, Theme.hover), 5000)
        compare(findChild(other, "_click").cursorShape, Qt.PointingHandCursor)
    }

    function test_presetNestedOpenShowsOnceParentOpens() {
        const inner = { name: "inner", isDir: true, _expanded: true, children: [ { name: "deep.js" } ] }
        const outer = { name: "outer", isDir: true, children: [ inner ] }
        const t = make([ outer, { name: "z" }, { name: "a" } ])
        compare(t.flatTree.length, 3)
        mouseClick(row(t, 0), 100, 10)
        compare(t.flatTree.map(r => r.path), [ "outer", "outer/inner", "outer/inner/deep.js", "z", "a" ])
        compare(findChild(row(t, 1), "_symbol").name, Icons.folderOpen)
    }

    function test_pathsCannotEscape() {
        const t = make([ { name: "root", isDir: true, _expanded: true, children: [
            { name: "a/b" }, { name: ".." }, { name: "." }, { name: "x%y" }, { name: "x%2Fy" },
            { name: "ok" }, { name: "ok" }, { name: "..", isDir: true, _expanded: true, children: [ { name: "etc" } ] }
        ] } ])
        const paths = t.flatTree.map(r => r.path)
        compare(paths, [ "root", "root/a%2Fb", "root/%2E%2E", "root/%2E", "root/x%25y", "root/x%252Fy",
                         "root/ok", "root/ok", "root/%2E%2E", "root/%2E%2E/etc" ])
        for (let i = 0; i < paths.length; ++i) {
            verify(("/" + paths[i] + "/").indexOf("/../") < 0, paths[i])
            for (let j = i + 1; j < paths.length; ++j)
                if (paths[i] === paths[j])
                    verify(t.flatTree[i].node.name === t.flatTree[j].node.name, paths[i])
        }
        mouseClick(row(t, 2), 100, 10)
        compare(fileSpy.signalArguments[0][0], "root/%2E%2E")
        // Names are shown as given.
        compare(findChild(row(t, 1), "_name").text, "a/b")
        // The two files named "ok" share a path, so both show as selected.
        mouseClick(row(t, 6), 100, 10)
        verify(row(t, 6).selected && row(t, 7).selected)
    }

    function test_emptyNameAndMissingName() {
        const t = make([ { name: "", isDir: true, _expanded: true, children: [ { name: "f" } ] }, {} ])
        compare(t.flatTree.map(r => r.path), [ "", "f", "undefined" ])
        verify(row(t, 0).selected)
        compare(findChild(row(t, 2), "_name").text, "")
    }

    function test_hostBindingKeepsControlAfterClick() {
        const h = createTemporaryObject(hostComponent, testCase, { })
        h.tree.treeFiles = [ { name: "a.txt" }, { name: "b.txt" } ]
        compare(h.tree.selectedPath, "a.txt")
        mouseClick(row(h.tree, 1), 100, 10)
        compare(h.tree.selectedPath, "b.txt")
        h.chosen = "other"
        compare(h.tree.selectedPath, "other")
    }
}
