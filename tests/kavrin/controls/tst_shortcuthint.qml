import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ShortcutHint"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: hintComponent
        ShortcutHint { }
    }


    property bool _macBefore: false

    function init() {
        _macBefore = KeyLabels.mac
    }

    function cleanup() {
        KeyLabels.mac = _macBefore
    }

    function caps(hint) {
        const row = findChild(hint, "_row")
        const out = []
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].objectName === "_cap")
                out.push(row.children[i])
        }
        out.sort((a, b) => a.x - b.x)
        return out
    }

    function test_caps_data() {
        return [
            { tag: "sm", keys: ["Ctrl", "K"], size: "sm", h: 18, fsz: 9, labels: ["Ctrl", "K"] },
            { tag: "md", keys: ["Ctrl", "K"], size: "md", h: 22, fsz: 11, labels: ["Ctrl", "K"] },
            { tag: "lg reads as md", keys: ["A"], size: "lg", h: 22, fsz: 11, labels: ["A"] },
            { tag: "empty size reads as md", keys: ["A"], size: "", h: 22, fsz: 11, labels: ["A"] },
            { tag: "SM reads as md", keys: ["A"], size: "SM", h: 22, fsz: 11, labels: ["A"] },
            { tag: "no keys", keys: [], size: "sm", h: 18, fsz: 9, labels: [] },
            { tag: "an empty name", keys: [""], size: "md", h: 22, fsz: 11, labels: [""] },
            { tag: "one element is one cap", keys: ["Ctrl+K"], size: "md", h: 22, fsz: 11, labels: ["Ctrl+K"] },
            { tag: "one element on mac", keys: ["Ctrl+K"], size: "md", mac: true, h: 22, fsz: 11, labels: ["Ctrl+K"] },
            { tag: "mac glyphs", keys: ["Ctrl", "Shift", "P"], size: "sm", mac: true, h: 18, fsz: 9, labels: ["\u2318", "\u21e7", "P"] },
            { tag: "mac, names as given", keys: ["Ctrl", "Shift", "P"], size: "sm", mac: true, native: false, h: 18, fsz: 9, labels: ["Ctrl", "Shift", "P"] },
            { tag: "glyph passes through", keys: ["\u2318"], size: "sm", mac: true, h: 18, fsz: 9, labels: ["\u2318"] },
            { tag: "elsewhere as given, case included", keys: ["ctrl"], size: "sm", mac: false, h: 18, fsz: 9, labels: ["ctrl"] },
            { tag: "markup", keys: ["<b>x</b>"], size: "sm", h: 18, fsz: 9, labels: ["<b>x</b>"] }
        ]
    }

    function test_caps(data) {
        KeyLabels.mac = !!data.mac
        const hint = createTemporaryObject(hintComponent, testCase,
            { keys: data.keys, size: data.size, nativeKeys: data.native !== false })
        verify(hint !== null)
        compare(hint.implicitHeight, data.h)
        const c = caps(hint)
        compare(c.length, data.labels.length)
        let x = 0
        for (let i = 0; i < c.length; ++i) {
            const label = findChild(c[i], "_label")
            compare(label.text, data.labels[i])
            compare(label.textFormat, Text.PlainText)
            compare(label.font.pixelSize, data.fsz)
            compare(c[i].height, data.h)
            compare(c[i].width, label.implicitWidth + 8, "4 a side")
            compare(c[i].x, x, "2 apart")
            x += c[i].width + 2
        }
        if (data.labels.length === 0)
            compare(hint.implicitWidth, 0)
        else
            compare(hint.implicitWidth, x - 2)
        if (data.tag === "an empty name")
            compare(c[0].width, 8)
    }

    function test_followsMacAndKeys() {
        KeyLabels.mac = false
        const hint = createTemporaryObject(hintComponent, testCase, { keys: ["Ctrl"] })
        compare(findChild(caps(hint)[0], "_label").text, "Ctrl")
        KeyLabels.mac = true
        compare(findChild(caps(hint)[0], "_label").text, "\u2318")
        hint.keys = ["Alt", "X"]
        compare(caps(hint).length, 2)
    }

    function test_look() {
        const hint = createTemporaryObject(hintComponent, testCase, { keys: ["K"] })
        const cap = caps(hint)[0]
        verify(Qt.colorEqual(cap.color, Theme.panel))
        verify(Qt.colorEqual(cap.border.color, Theme.borderStrong))
        compare(cap.radius, Theme.radiusXs)
        const edge = findChild(cap, "_edge")
        compare(edge.height, 2)
        compare(edge.y, cap.height - 2)
        verify(Qt.colorEqual(findChild(cap, "_label").color, Theme.textSecondary))
        compare(findChild(cap, "_label").font.family, Theme.fontFamily)
    }
}
