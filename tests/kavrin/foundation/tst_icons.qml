import QtQuick
import QtTest
import Kavrin

TestCase {
    name: "Icons"

    function test_lookup_data() {
        return [
            { tag: "gear", value: Icons.gear, expected: "\ue270" },
            { tag: "by key", value: Icons["magnifyingGlass"], expected: "\ue30c" },
            { tag: "reserved word", value: Icons._function, expected: "\uebe4" },
            { tag: "unknown", value: Icons.noSuchIcon, expected: undefined },
            { tag: "alias", value: Icons.activity, expected: undefined },
            { tag: "hyphenated", value: Icons["magnifying-glass"], expected: undefined }
        ];
    }

    function test_lookup(data) {
        compare(data.value, data.expected);
    }

    function test_constant() {
        let thrown = false;
        try {
            Icons.gear = "x";
        } catch (e) {
            thrown = e instanceof TypeError;
        }
        verify(thrown);
        compare(Icons.gear, "\ue270");
    }
}
