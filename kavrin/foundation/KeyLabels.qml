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

    // Labels already made, per platform. Menus, palettes and hints label the
    // same few bindings again on every change, and the string work costs far
    // more than a look-up here. The tables have no prototype, so any text is
    // a plain key, and they start over past a thousand labels.
    readonly property var _made: ({ mac: Object.create(null), plain: Object.create(null), count: 0 })

    // The label of a whole binding: each part between two "+" trimmed and
    // passed through key(). Every "+" separates two parts, so a binding on
    // the plus key itself splits into empty parts. The parts are looked up
    // here rather than through key(), whose every call costs more than that.
    function sequence(seq) {
        if (seq === null || seq === undefined || seq === "")
            return seq;
        const onMac = mac;
        const text = String(seq);
        const made = _made;
        const known = (onMac ? made.mac : made.plain)[text];
        if (known !== undefined)
            return known;

        const parts = text.split("+");
        for (let i = 0; i < parts.length; ++i) {
            const part = parts[i].trim();
            if (onMac) {
                const lookup = part.toLowerCase();
                parts[i] = Object.prototype.hasOwnProperty.call(_mac, lookup) ? _mac[lookup] : part;
            } else {
                parts[i] = part;
            }
        }
        const label = parts.join(onMac ? "" : "+");
        if (++made.count > 1000) {
            made.mac = Object.create(null);
            made.plain = Object.create(null);
            made.count = 1;
        }
        (onMac ? made.mac : made.plain)[text] = label;
        return label;
    }
}
