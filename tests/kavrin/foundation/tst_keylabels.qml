import QtQuick
import QtTest
import Kavrin

TestCase {
    name: "KeyLabels"

    function init() {
        KeyLabels.mac = false;
    }

    function cleanupTestCase() {
        KeyLabels.mac = Qt.platform.os === "osx";
    }

    // The whole glyph table, and names that look like keys but have no glyph.
    function test_key_data() {
        const glyphs = {
            ctrl: "\u2318", control: "\u2318", cmd: "\u2318", command: "\u2318",
            meta: "\u2303", alt: "\u2325", option: "\u2325", opt: "\u2325", shift: "\u21e7",
            enter: "\u21a9", "return": "\u21a9", tab: "\u21e5", backspace: "\u232b",
            "delete": "\u2326", del: "\u2326", up: "\u2191", down: "\u2193", left: "\u2190",
            right: "\u2192"
        };
        const rows = Object.keys(glyphs).map(k => ({ tag: k, name: k, mac: glyphs[k] }));
        compare(rows.length, 19);
        return rows.concat([
            { tag: "CTRL", name: "CTRL", mac: "\u2318" },
            { tag: "Ctrl", name: "Ctrl", mac: "\u2318" },
            { tag: "padded Ctrl", name: "  Ctrl ", mac: "\u2318" },
            { tag: "Esc", name: "Esc", mac: "Esc" },
            { tag: "F5", name: "F5", mac: "F5" },
            { tag: "Home", name: "Home", mac: "Home" },
            { tag: "Space", name: "Space", mac: "Space" },
            { tag: "letter", name: "k", mac: "k" },
            { tag: "padded letter", name: " K ", mac: " K " },
            { tag: "glyph", name: "\u2318", mac: "\u2318" },
            { tag: "inherited member", name: "toString", mac: "toString" },
            { tag: "empty", name: "", mac: "" },
            { tag: "null", name: null, mac: null },
            { tag: "undefined", name: undefined, mac: undefined }
        ]);
    }

    function test_key(data) {
        compare(KeyLabels.key(data.name), data.name);
        KeyLabels.mac = true;
        compare(KeyLabels.key(data.name), data.mac);
    }

    function test_table() {
        compare(Object.keys(KeyLabels._mac).length, 19);
        compare(KeyLabels._mac["enter"].codePointAt(0), 0x21A9);
        let thrown = false;
        try {
            KeyLabels._mac = {};
        } catch (e) {
            thrown = e instanceof TypeError;
        }
        verify(thrown);
    }

    function test_sequence_data() {
        return [
            { tag: "Ctrl+Shift+K", seq: "Ctrl+Shift+K", other: "Ctrl+Shift+K", mac: "\u2318\u21e7K" },
            { tag: "Ctrl+K", seq: "Ctrl+K", other: "Ctrl+K", mac: "\u2318K" },
            { tag: "blanks around parts", seq: " Ctrl + k ", other: "Ctrl+k", mac: "\u2318k" },
            { tag: "Ctrl+Enter", seq: "Ctrl+Enter", other: "Ctrl+Enter", mac: "\u2318\u21a9" },
            { tag: "not re-sorted", seq: "Shift+Alt+Meta+Up", other: "Shift+Alt+Meta+Up",
              mac: "\u21e7\u2325\u2303\u2191" },
            { tag: "Esc", seq: "Esc", other: "Esc", mac: "Esc" },
            { tag: "Ctrl+F5", seq: "Ctrl+F5", other: "Ctrl+F5", mac: "\u2318F5" },
            { tag: "Shift+Home", seq: "Shift+Home", other: "Shift+Home", mac: "\u21e7Home" },
            { tag: "Ctrl+Space", seq: "Ctrl+Space", other: "Ctrl+Space", mac: "\u2318Space" },
            { tag: "Ctrl+Alt+Delete", seq: "ctrl+ALT+del", other: "ctrl+ALT+del", mac: "\u2318\u2325\u2326" },
            // Every "+" separates two parts, so the plus key splits into empty parts.
            { tag: "plus key", seq: "Ctrl++", other: "Ctrl++", mac: "\u2318" },
            { tag: "lone plus", seq: "+", other: "+", mac: "" },
            { tag: "empty", seq: "", other: "", mac: "" },
            { tag: "prototype member", seq: "toString", other: "toString", mac: "toString" },
            { tag: "__proto__", seq: "__proto__", other: "__proto__", mac: "__proto__" },
            { tag: "Ctrl+constructor", seq: "Ctrl+constructor", other: "Ctrl+constructor", mac: "\u2318constructor" },
            { tag: "null", seq: null, other: null, mac: null },
            { tag: "undefined", seq: undefined, other: undefined, mac: undefined }
        ];
    }

    function test_sequence(data) {
        compare(KeyLabels.sequence(data.seq), data.other);
        compare(KeyLabels.sequence(KeyLabels.sequence(data.seq)), data.other);
        KeyLabels.mac = true;
        compare(KeyLabels.sequence(data.seq), data.mac);
        compare(KeyLabels.sequence(KeyLabels.sequence(data.seq)), data.mac);
    }

    // Labels are remembered per platform: flipping `mac` back and forth and
    // labelling more bindings than are remembered keep every label right.
    function test_manyBindings() {
        for (let round = 0; round < 2; ++round) {
            for (let i = 0; i < 2500; ++i) {
                const seq = "Ctrl+Shift+F" + i;
                KeyLabels.mac = false;
                compare(KeyLabels.sequence(seq), seq);
                KeyLabels.mac = true;
                compare(KeyLabels.sequence(seq), "\u2318\u21e7F" + i);
            }
        }
        KeyLabels.mac = false;
        compare(KeyLabels.sequence(" Ctrl + Shift + F7 "), "Ctrl+Shift+F7");
    }

    // A binding on a label follows a change of `mac`, which the functions
    // read at every call.
    Text {
        id: hint
        text: KeyLabels.sequence("Ctrl+S")
    }

    function test_labelsFollowMac() {
        compare(hint.text, "Ctrl+S");
        KeyLabels.mac = true;
        compare(hint.text, "\u2318S");
    }
}
