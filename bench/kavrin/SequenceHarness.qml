import QtQuick
import Kavrin
QtObject {
    readonly property var bindings: ["Ctrl+K", "Ctrl+Shift+P", "Esc", "F5", "Ctrl+Enter",
        "Alt+Left", "Shift+Tab", "Ctrl+Alt+Delete", " Meta + Up ", "Ctrl+Shift+Backspace"]
    function run(mac) {
        KeyLabels.mac = mac;
        const list = bindings;
        let n = 0;
        for (let i = 0; i < 10000; ++i)
            n += KeyLabels.sequence(list[i % list.length]).length;
        return n;
    }
    // Bindings never labelled before.
    function fresh(mac, round) {
        KeyLabels.mac = mac;
        const list = bindings;
        let n = 0;
        for (let i = 0; i < 10000; ++i)
            n += KeyLabels.sequence(list[i % list.length] + "+F" + round + "_" + i).length;
        return n;
    }
    // The floor: as many calls of a singleton function that does nothing.
    function calls() {
        KeyLabels.mac = false;
        const list = bindings;
        let n = 0;
        for (let i = 0; i < 10000; ++i)
            n += KeyLabels.key(list[i % list.length]).length;
        return n;
    }
}
