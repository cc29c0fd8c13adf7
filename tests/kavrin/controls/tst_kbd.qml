import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Kbd"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component { id: kbdComponent; Kbd {} }

    TextMetrics { id: capMetrics; font.family: Theme.fontFamilyMono; font.pixelSize: Theme.textXs; font.weight: Theme.weightMedium }

    function make(props) {
        const kbd = createTemporaryObject(kbdComponent, testCase, props || {})
        verify(kbd !== null)
        return kbd
    }

    function caps(kbd) {
        const row = findChild(kbd, "_row")
        const out = []
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].objectName === "_cap")
                out.push(row.children[i])
        }
        out.sort((a, b) => a.index - b.index)
        return out
    }

    function labels(kbd) {
        return caps(kbd).map(c => findChild(c, "_label").text)
    }

    function cleanup() {
        KeyLabels.mac = false
    }

    function test_keycaps_data() {
        return [
            { tag: "two keys", shortcut: "Ctrl+K", labels: ["Ctrl", "K"] },
            { tag: "two keys on a Mac", shortcut: "Ctrl+K", mac: true, labels: ["\u2318", "K"] },
            { tag: "three keys", shortcut: "\u2318+Shift+P", labels: ["\u2318", "Shift", "P"] },
            { tag: "no plus is one key", shortcut: "\u2318K", labels: ["\u2318K"] },
            { tag: "blanks are trimmed", shortcut: "  Ctrl +  Shift+ P ", labels: ["Ctrl", "Shift", "P"] },
            { tag: "the plus key drops out", shortcut: "Ctrl++", labels: ["Ctrl"] },
            { tag: "only spaces", shortcut: "   ", labels: [] },
            { tag: "nothing", shortcut: "", labels: [] },
            { tag: "keys win", shortcut: "Ctrl+K", keys: ["Esc"], labels: ["Esc"] },
            { tag: "keys are not split", keys: ["Ctrl+Shift+P"], labels: ["Ctrl+Shift+P"] },
            { tag: "keys are not trimmed", keys: [" Esc "], labels: [" Esc "] },
            { tag: "the plus key through keys", keys: ["Ctrl", "+"], labels: ["Ctrl", "+"] },
            { tag: "a number in keys", keys: [5], labels: ["5"] },
            { tag: "glyphs pass", keys: ["\u2318", "\u21b5", "\u2191", "Esc"], mac: true, labels: ["\u2318", "\u21b5", "\u2191", "Esc"] },
            { tag: "native names off on a Mac", shortcut: "Ctrl+K", mac: true, nativeKeys: false, labels: ["Ctrl", "K"] }
        ]
    }

    function test_keycaps(data) {
        KeyLabels.mac = !!data.mac
        const kbd = make({ shortcut: data.shortcut || "", keys: data.keys || [], nativeKeys: data.nativeKeys !== false })
        compare(labels(kbd), data.labels)
        if (data.labels.length === 0) {
            compare(kbd.implicitWidth, 0)
            compare(kbd.implicitHeight, 0)
        } else {
            compare(kbd.implicitHeight, 20)
            let width = 0
            for (const cap of caps(kbd)) {
                capMetrics.text = findChild(cap, "_label").text
                compare(cap.implicitWidth, findChild(cap, "_label").implicitWidth + 16)
                verify(Math.abs(findChild(cap, "_label").implicitWidth - capMetrics.advanceWidth) < 1)
                width += cap.implicitWidth
            }
            width += 4 * (data.labels.length - 1)
            tryCompare(kbd, "implicitWidth", width)
        }
    }

    function test_emptyKeyIsAnEmptyCap() {
        const kbd = make({ keys: [""] })
        compare(caps(kbd).length, 1)
        compare(caps(kbd)[0].implicitWidth, 16)
    }

    function test_clearingKeysBringsTheShortcutBack() {
        const kbd = make({ shortcut: "Ctrl+K", keys: ["Esc"] })
        compare(labels(kbd), ["Esc"])
        kbd.keys = []
        compare(labels(kbd), ["Ctrl", "K"])
        KeyLabels.mac = true
        compare(labels(kbd), ["\u2318", "K"], "labels follow the platform naming")
        kbd.nativeKeys = false
        compare(labels(kbd), ["Ctrl", "K"])
    }

    function test_capLayers() {
        const kbd = make({ shortcut: "A+B" })
        const cap = caps(kbd)[1]
        const face = findChild(cap, "_face")
        const depth = findChild(cap, "_depth")
        compare(face.height, 18)
        compare(depth.height, 20)
        verify(Qt.colorEqual(depth.color, Theme.borderStrong))
        verify(Qt.colorEqual(face.color, Theme.panel))
        compare(face.border.width, 1)
        tryVerify(() => cap.x === caps(kbd)[0].width + 4)
        kbd.width = 300
        kbd.height = 100
        compare(findChild(kbd, "_row").x, 0)
        compare(findChild(kbd, "_row").y, 0)
    }
}
