import QtQuick
import QtTest
import "qrc:/qt/qml/Kavrin/cursorkeys.js" as CursorKeys

// The list cursor's keys: where each key moves the cursor, that a held
// modifier stops `step` (a host's shortcut) but not `move` (the lists that
// always answered it), and that only an answered key is accepted.
TestCase {
    name: "CursorKeys"

    function key(k, modifiers) {
        return { key: k, modifiers: modifiers || Qt.NoModifier, accepted: false }
    }

    function test_moves_data() {
        return [
            { tag: "down", k: Qt.Key_Down, at: 2, n: 10, page: 3, out: 3 },
            { tag: "up", k: Qt.Key_Up, at: 2, n: 10, page: 3, out: 1 },
            { tag: "up at the top stays", k: Qt.Key_Up, at: 0, n: 10, page: 3, out: 0 },
            { tag: "down at the end stays", k: Qt.Key_Down, at: 9, n: 10, page: 3, out: 9 },
            { tag: "page down", k: Qt.Key_PageDown, at: 2, n: 10, page: 3, out: 5 },
            { tag: "page down clamps", k: Qt.Key_PageDown, at: 8, n: 10, page: 3, out: 9 },
            { tag: "page up clamps", k: Qt.Key_PageUp, at: 1, n: 10, page: 3, out: 0 },
            { tag: "no page counts one", k: Qt.Key_PageDown, at: 2, n: 10, page: 0, out: 3 },
            { tag: "home", k: Qt.Key_Home, at: 6, n: 10, page: 3, out: 0 },
            { tag: "end", k: Qt.Key_End, at: 1, n: 10, page: 3, out: 9 },
            { tag: "no cursor, down", k: Qt.Key_Down, at: -1, n: 10, page: 3, out: 0 },
            { tag: "no cursor, page down", k: Qt.Key_PageDown, at: -1, n: 10, page: 3, out: 2 },
            { tag: "sideways right", k: Qt.Key_Right, at: 2, n: 10, page: 3, sideways: true, out: 3 },
            { tag: "sideways down is not asked", k: Qt.Key_Down, at: 2, n: 10, page: 3, sideways: true, out: -1 },
            { tag: "other key", k: Qt.Key_A, at: 2, n: 10, page: 3, out: -1 },
            { tag: "empty list", k: Qt.Key_Down, at: 0, n: 0, page: 3, out: -1 }
        ]
    }

    function test_moves(data) {
        for (const fn of ["step", "move"]) {
            const e = key(data.k)
            compare(CursorKeys[fn](e, data.at, data.n, data.page, data.sideways), data.out, fn)
            compare(e.accepted, data.out >= 0, fn + " accepts only what it answers")
        }
    }

    function test_modifiers_data() {
        return [
            { tag: "ctrl", modifiers: Qt.ControlModifier, step: -1 },
            { tag: "alt", modifiers: Qt.AltModifier, step: -1 },
            { tag: "shift", modifiers: Qt.ShiftModifier, step: 4 }
        ]
    }

    function test_modifiers(data) {
        const stepped = key(Qt.Key_Down, data.modifiers)
        compare(CursorKeys.step(stepped, 3, 10, 3), data.step)
        compare(stepped.accepted, data.step >= 0)
        const moved = key(Qt.Key_Down, data.modifiers)
        compare(CursorKeys.move(moved, 3, 10, 3), 4)
        verify(moved.accepted)
    }
}
