import QtQuick
import Kavrin
Item {
    Repeater { model: 250; Rectangle { width: 10; height: 10; color: Theme.surface; border.color: Theme.border } }
    Repeater { model: 250; Text { text: "Aa"; font.family: Theme.fontFamily; color: Theme.textPrimary } }
    function fullMap(c, families) {
        const accent = ["primary", "primaryHover", "primaryActive", "primarySubtle", "success",
            "warning", "error", "info", "successSubtle", "warningSubtle", "errorSubtle",
            "infoSubtle", "textOnPrimary"];
        const modes = ["background", "panel", "surface", "surfaceVariant", "hover", "overlay",
            "border", "borderStrong", "textPrimary", "textSecondary", "textDisabled", "shadowColor"];
        let m = families ? { fontFamily: "JetBrains Mono", fontFamilyMono: "Inter", light: {}, dark: {} }
                         : { id: "b1", name: "Bench", builtin: false, light: {}, dark: {} };
        for (const k of accent) m[k] = c;
        for (const k of modes) { m.light[k] = c; m.dark[k] = c; }
        return m;
    }
    // A stored colour theme (no families, as the application applies it) and
    // a map that also switches both families.
    property var stored: fullMap("#204060", false)
    property var withFamilies: fullMap("#204060", true)
    function apply(families) { Theme.reset(); Theme.load(families ? withFamilies : stored); }
}