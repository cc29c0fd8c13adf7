import QtQuick
import QtTest
import Kavrin

// What every QML test relies on from its runner: the library fonts registered
// as the program registers them, the pinned locale, and the library module
// reachable through the resource import path.
TestCase {
    name: "Harness"

    function test_fontFamilies_data() {
        return ["Inter", "JetBrains Mono", "Phosphor", "Phosphor-Thin", "Phosphor-Light",
                "Phosphor-Bold", "Phosphor-Fill", "Phosphor-Duotone"].map(function (f) {
            return { tag: f, family: f };
        });
    }

    function test_fontFamilies(data) {
        verify(Qt.fontFamilies().indexOf(data.family) >= 0, data.family + " is not registered");
    }

    function test_locale() {
        compare(Qt.locale().name, "en_US");
        compare(Number(1234567.5).toLocaleString(Qt.locale(), 'f', 1), "1,234,567.5");
    }

    function test_libraryImport() {
        const o = Qt.createQmlObject("import QtQuick\nimport Kavrin 1.0\nItem {}", this, "imports");
        verify(o !== null);
        o.destroy();
    }
}
