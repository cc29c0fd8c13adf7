pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// Shortcut labels as the keyboard prints them. Bindings are written in Qt's
// notation ("Ctrl+Shift+K"); on macOS, where Qt maps Ctrl to Command, the keys
// a Mac keyboard shows as glyphs become those glyphs, joined without "+".
QtObject {
    property bool mac: Qt.platform.os === "osx"

    // Ctrl is Command and Meta the physical Control key, as Qt maps them.
    readonly property var _mac: ({
        "ctrl": "\u2318",
        "control": "\u2318",
        "cmd": "\u2318",
        "command": "\u2318",
        "meta": "\u2303",
        "alt": "\u2325",
        "option": "\u2325",
        "opt": "\u2325",
        "shift": "\u21e7",
        "enter": "\u21a9",
        "return": "\u21a9",
        "tab": "\u21e5",
        "backspace": "\u232b",
        "delete": "\u2326",
        "del": "\u2326",
        "up": "\u2191",
        "down": "\u2193",
        "left": "\u2190",
        "right": "\u2192"
    })

    // The label of one key; a name without a glyph comes back untouched.
    function key(name) {
        if (!mac || name === null || name === undefined)
            return name;
        const lookup = String(name).trim().toLowerCase();
        return Object.prototype.hasOwnProperty.call(_mac, lookup) ? _mac[lookup] : name;
    }

    // The label of a whole binding. Every "+" separates two parts, so a
    // binding on the plus key itself splits into empty parts.
    function sequence(seq) {
        if (seq === null || seq === undefined || seq === "")
            return seq;
        const parts = String(seq).split("+");
        for (let i = 0; i < parts.length; ++i)
            parts[i] = key(parts[i].trim());
        return parts.join(mac ? "" : "+");
    }
}
