import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FontPicker"
    width: 600
    height: 400
    visible: true
    when: windowShown

    // A family the test knows is there: the library's monospaced face.
    FontLoader {
        id: fixtureFont
        source: "qrc:/qt/qml/Kavrin/assets/fonts/JetBrainsMono-Regular.ttf"
    }

    Component {
        id: hostComponent
        Item {
            property alias picker: picker
            property alias other: other
            width: 600
            height: 400
            FontPicker {
                id: picker
                x: 0
                y: 0
            }
            TextInput {
                id: other
                objectName: "other"
                x: 10
                y: 360
                width: 100
                height: 20
            }
        }
    }

    Component {
        id: boundHostComponent
        Item {
            id: host
            property string family: "Inter Variable"
            property alias picker: picker
            width: 600
            height: 400
            FontPicker { id: picker }
            Binding {
                target: picker
                property: "pickedFamily"
                value: host.family
            }
        }
    }

    SignalSpy {
        id: pickedSpy
        signalName: "fontPicked"
    }

    property Item other: null

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        const p = host.picker
        for (const k in (props || {}))
            p[k] = props[k]
        other = host.other
        pickedSpy.target = p
        pickedSpy.clear()
        return p
    }

    function part(p, name) {
        return findChild(p, name)
    }

    function expectedFamilies(query) {
        const q = query.toLowerCase()
        return Qt.fontFamilies().filter(f => query === "" || f.toLowerCase().indexOf(q) >= 0)
    }

    function typeInto(text) {
        for (const ch of text)
            keyClick(ch === " " ? Qt.Key_Space : ch)
    }

    function sizeInput(p) {
        return part(p, "_sizeInput")
    }

    function test_geometry() {
        const p = make()
        compare(p.implicitWidth, 460)
        compare(p.implicitHeight, 44)
        const slots = ["_familyField", "_weightField", "_sizeBox", "_italic"].map(n => part(p, n))
        compare(slots.map(s => s.width), [162, 130, 100, 44])
        compare(slots.map(s => s.x), [0, 170, 308, 416])
        compare(slots.map(s => s.height), [44, 44, 44, 44])
        const fam = part(p, "_familyPopup")
        compare([fam.x, fam.y, fam.width, fam.height, fam.z], [0, 48, 162, 260, 200])
        compare(part(p, "_familyList").height, 224)
        const w = part(p, "_weightPopup")
        compare([w.x, w.y, w.width, w.height, w.z], [170, 48, 130, 242, 200])
        verify(!fam.visible)
        verify(!w.visible)
        compare(sizeInput(p).width, 44)
        compare(sizeInput(p).text, "12")
        mouseClick(part(p, "_familyField"))
        compare(part(p, "_familyList").itemAtIndex(0).height, 28)
    }

    function test_weightLabel_data() {
        return [
            { tag: "100", w: 100, label: "Thin" },
            { tag: "300", w: 300, label: "Light" },
            { tag: "400", w: 400, label: "Regular" },
            { tag: "500", w: 500, label: "Medium" },
            { tag: "600", w: 600, label: "SemiBold" },
            { tag: "700", w: 700, label: "Bold" },
            { tag: "800", w: 800, label: "ExtraBold" },
            { tag: "900", w: 900, label: "Black" },
            { tag: "200 has no row", w: 200, label: "Regular" },
            { tag: "450", w: 450, label: "Regular" },
            { tag: "a text is no weight", w: "600", label: "Regular" }
        ]
    }

    function test_weightLabel(data) {
        const p = make()
        compare(p._weightLabel(data.w), data.label)
    }

    function test_weightTable() {
        const p = make()
        compare(p._weights.map(w => w.label), ["Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "ExtraBold", "Black"])
        compare(p._weights.map(w => w.value), [100, 300, 400, 500, 600, 700, 800, 900])
    }

    function test_popupsOpenAndCloseOnlyByFieldOrChoice() {
        const p = make()
        const fam = part(p, "_familyPopup")
        const w = part(p, "_weightPopup")
        mouseClick(part(p, "_familyField"))
        verify(fam.visible)
        compare(part(p, "_familyArrow").name, Icons.caretUp)
        compare(part(p, "_familyField").border.width, 2)
        compare(part(p, "_familyField").border.color, Theme.primary)
        mouseClick(part(p, "_weightField"))
        verify(w.visible)
        verify(fam.visible, "both may be open")
        compare(part(p, "_weightArrow").name, Icons.caretUp)
        mouseClick(testCase, 590, 390)
        keyClick(Qt.Key_Escape)
        mouseClick(part(p, "_italic"))
        mouseClick(part(p, "_sizeUp"))
        verify(fam.visible && w.visible, "nothing else closes them")
        mouseClick(part(p, "_weightField"))
        verify(!w.visible)
        compare(part(p, "_weightArrow").name, Icons.caretDown)
        mouseClick(part(p, "_familyField"))
        verify(!fam.visible)
        compare(part(p, "_familyField").border.width, 1)
        compare(pickedSpy.count, 2, "only the italic and the step reported")
    }

    function test_familyFilter_data() {
        return [
            { tag: "empty", q: "" },
            { tag: "the fixture's name", q: "jetbrains" },
            { tag: "in capitals", q: "JETBRAINS" },
            { tag: "inside a name", q: "brains m" },
            { tag: "a blank before counts", q: " mono" },
            { tag: "no match", q: "zzqqxx" }
        ]
    }

    function test_familyFilter(data) {
        tryCompare(fixtureFont, "status", FontLoader.Ready)
        const p = make()
        mouseClick(part(p, "_familyField"))
        verify(part(p, "_searchInput").activeFocus, "the field's click focuses the search")
        typeInto(data.q)
        const list = part(p, "_familyList")
        compare(list.query, data.q)
        const want = expectedFamilies(data.q)
        compare(list.count, want.length)
        compare(list.model, want)
        if (data.q.toLowerCase() === "jetbrains")
            verify(want.indexOf(fixtureFont.name) >= 0, "the fixture's family is listed")
        if (data.q === "zzqqxx")
            compare(part(p, "_familyPopup").height, 260, "the pop-up keeps its size")
        compare(pickedSpy.count, 0, "typing reports nothing")
    }

    function test_chooseFamily() {
        tryCompare(fixtureFont, "status", FontLoader.Ready)
        const p = make({ pickedSize: 20, pickedWeight: 700, pickedItalic: true })
        pickedSpy.clear()
        mouseClick(part(p, "_familyField"))
        typeInto("jetbrains")
        const list = part(p, "_familyList")
        const i = list.model.indexOf(fixtureFont.name)
        verify(i >= 0)
        list.positionViewAtIndex(i, ListView.Contain)
        let seen = null
        const handler = () => seen = [part(p, "_familyPopup").visible, part(p, "_searchInput").text]
        p.fontPicked.connect(handler)
        mouseClick(list.itemAtIndex(i))
        p.fontPicked.disconnect(handler)
        compare(seen, [false, ""], "closed and cleared before the report")
        compare(pickedSpy.count, 1)
        compare(Array.from(pickedSpy.signalArguments[0]), [fixtureFont.name, 20, 700, true])
        compare(p.pickedFamily, fixtureFont.name)
        compare(list.count, Qt.fontFamilies().length, "the whole list again")
        compare(part(p, "_familyName").font.family, fixtureFont.name)
        // The picked family again: unchanged, still reported.
        mouseClick(part(p, "_familyField"))
        const j = list.model.indexOf(fixtureFont.name)
        list.positionViewAtIndex(j, ListView.Contain)
        const row = list.itemAtIndex(j)
        compare(row.color, Theme.panel)
        compare(findChild(row, "_familyRowText").color, Theme.primaryText)
        mouseClick(row)
        compare(pickedSpy.count, 2)
        compare(Array.from(pickedSpy.signalArguments[1]), [fixtureFont.name, 20, 700, true])
    }

    function test_closingKeepsTheSearch() {
        const p = make()
        mouseClick(part(p, "_familyField"))
        typeInto("mono")
        mouseClick(part(p, "_familyField"))
        verify(!part(p, "_familyPopup").visible)
        mouseClick(part(p, "_familyField"))
        compare(part(p, "_searchInput").text, "mono")
        compare(part(p, "_familyList").count, expectedFamilies("mono").length)
    }

    // Rows exist only for the families in view and a little around them.
    function test_onlyRowsInViewExist() {
        const p = make()
        mouseClick(part(p, "_familyField"))
        const list = part(p, "_familyList")
        const all = Qt.fontFamilies().length
        let rows = 0
        for (let i = 0; i < list.contentItem.children.length; ++i)
            if (list.contentItem.children[i].objectName === "_familyRow")
                rows += 1
        verify(rows <= 8 + 4, rows + " rows made for " + all + " families")
        verify(rows >= Math.min(all, 8))
    }

    function test_chooseWeight() {
        const p = make({ pickedWeight: 450 })
        compare(part(p, "_weightName").text, "Regular")
        compare(part(p, "_weightName").font.weight, 450)
        mouseClick(part(p, "_weightField"))
        const list = part(p, "_weightList")
        compare(list.count, 8)
        for (let i = 0; i < 8; ++i)
            verify(!list.itemAtIndex(i)._current, "no current row for 450")
        mouseClick(list.itemAtIndex(4))
        compare(p.pickedWeight, 600)
        verify(!part(p, "_weightPopup").visible)
        compare(pickedSpy.count, 1)
        compare(part(p, "_weightName").text, "SemiBold")
        compare(part(p, "_familyName").font.weight, 600)
        mouseClick(part(p, "_weightField"))
        verify(list.itemAtIndex(4)._current)
        mouseClick(list.itemAtIndex(4))
        compare(pickedSpy.count, 2, "the current row again reports")
        compare(pickedSpy.signalArguments[1][2], 600)
    }

    function test_steps_data() {
        return [
            { tag: "host 3 down", size: 3, button: "_sizeDown", to: 6 },
            { tag: "host 3 up", size: 3, button: "_sizeUp", to: 4 },
            { tag: "host 200 up", size: 200, button: "_sizeUp", to: 144 },
            { tag: "host 200 down", size: 200, button: "_sizeDown", to: 199 },
            { tag: "144 up stays", size: 144, button: "_sizeUp", to: 144 },
            { tag: "6 down stays", size: 6, button: "_sizeDown", to: 6 },
            { tag: "12 up", size: 12, button: "_sizeUp", to: 13 }
        ]
    }

    function test_steps(data) {
        const p = make({ pickedSize: data.size })
        compare(sizeInput(p).text, String(data.size))
        mouseClick(part(p, data.button))
        compare(p.pickedSize, data.to)
        compare(sizeInput(p).text, String(data.to))
        compare(pickedSpy.count, 1)
        compare(pickedSpy.signalArguments[0][1], data.to)
        verify(!sizeInput(p).activeFocus, "a step button takes no focus")
    }

    function test_sizeEdit_data() {
        return [
            { tag: "18px", text: "18px", size: 18 },
            { tag: "12.7", text: "12.7", size: 12 },
            { tag: "007", text: "007", size: 7 },
            { tag: "0x10", text: "0x10", size: 16 },
            { tag: "6", text: "6", size: 6 },
            { tag: "144", text: "144", size: 144 },
            { tag: "-8", text: "-8", size: 20 },
            { tag: "abc", text: "abc", size: 20 },
            { tag: "5", text: "5", size: 20 },
            { tag: "145", text: "145", size: 20 },
            { tag: "200", text: "200", size: 20 },
            { tag: "empty", text: "", size: 20 }
        ]
    }

    function test_sizeEdit(data) {
        const p = make({ pickedSize: 20 })
        const input = sizeInput(p)
        mouseClick(input)
        verify(input.activeFocus)
        compare(part(p, "_sizeBox").border.color, Theme.primary)
        compare(part(p, "_sizeBox").border.width, 1)
        input.selectAll()
        keyClick(Qt.Key_Backspace)
        typeInto(data.text)
        keyClick(Qt.Key_Return)
        compare(p.pickedSize, data.size)
        compare(input.text, String(data.size), "the field shows the size again")
        compare(pickedSpy.count, 1)
        compare(pickedSpy.signalArguments[0][1], data.size)
        verify(input.activeFocus, "Return keeps the focus")
        // Leaving finishes once more.
        mouseClick(other)
        compare(pickedSpy.count, 2)
    }

    function test_focusPassEmitsOnce() {
        const p = make()
        mouseClick(sizeInput(p))
        mouseClick(other)
        compare(pickedSpy.count, 1)
        compare(Array.from(pickedSpy.signalArguments[0]), [p.pickedFamily, 12, 400, false])
    }

    function test_stepDiscardsTyping() {
        const p = make()
        const input = sizeInput(p)
        mouseClick(input)
        input.selectAll()
        typeInto("30")
        mouseClick(part(p, "_sizeUp"))
        compare(p.pickedSize, 13)
        compare(input.text, "13")
        compare(pickedSpy.count, 1)
        verify(input.activeFocus, "the step did not finish the edit")
        mouseClick(other)
        compare(pickedSpy.count, 2)
        compare(p.pickedSize, 13)
    }

    function test_familyFieldFinishesASizeEdit() {
        const p = make()
        const input = sizeInput(p)
        mouseClick(input)
        input.selectAll()
        typeInto("40")
        mouseClick(part(p, "_familyField"))
        compare(p.pickedSize, 40)
        compare(pickedSpy.count, 1)
        verify(part(p, "_searchInput").activeFocus)
    }

    function test_italic() {
        const p = make()
        const t = part(p, "_italic")
        mouseClick(t)
        verify(p.pickedItalic)
        tryVerify(() => Math.abs(t.color.a - 0.15) < 0.01, 5000)
        compare(t.border.width, 2)
        compare(t.border.color, Theme.primary)
        verify(part(p, "_familyName").font.italic)
        mouseClick(t)
        verify(!p.pickedItalic)
        compare(pickedSpy.count, 2)
        compare(pickedSpy.signalArguments.map(a => a[3]), [true, false])
        compare(t.border.width, 1)
    }

    function test_hostWritesAreNotReported() {
        const p = make()
        p.pickedFamily = "Inter Variable"
        p.pickedSize = 30
        p.pickedWeight = 800
        p.pickedItalic = true
        compare(pickedSpy.count, 0)
        compare(part(p, "_familyName").text, "Inter Variable")
        compare(part(p, "_familyName").font.family, "Inter Variable")
        compare(part(p, "_familyName").font.weight, 800)
        compare(sizeInput(p).text, "30")
        // After the user stepped, a host size still shows at once.
        mouseClick(part(p, "_sizeUp"))
        p.pickedSize = 9
        compare(sizeInput(p).text, "9")
    }

    function test_defaultFamilyFollowsTheApplicationFont() {
        const p = make()
        compare(p.pickedFamily, Qt.application.font.family)
    }

    function test_hostBindingKeepsControlAfterAPick() {
        const host = createTemporaryObject(boundHostComponent, testCase)
        const p = host.picker
        pickedSpy.target = p
        pickedSpy.clear()
        compare(p.pickedFamily, "Inter Variable")
        mouseClick(part(p, "_familyField"))
        typeInto("jetbrains")
        const list = part(p, "_familyList")
        const first = expectedFamilies("jetbrains")[0]
        mouseClick(list.itemAtIndex(0))
        compare(p.pickedFamily, first)
        host.family = "Phosphor"
        compare(p.pickedFamily, "Phosphor", "the host's binding still writes")
        compare(pickedSpy.count, 1)
    }
}
