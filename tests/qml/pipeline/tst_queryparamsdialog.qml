import QtQuick
import QtTest
import Kavrin
import Vorla

// The parameter dialog on its own: labels and counts, Return only in the
// last field, prefilled values that count untouched and come back as typed
// (the run makes them literals of its dialect).
TestCase {
    id: testCase
    name: "QueryParamsDialog"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: dialogComponent
        Item {
            property alias dialog: dialog
            property var filled: []
            width: 800
            height: 600
            QueryParamsDialog {
                id: dialog
                onAccepted: (sql) => parent.filled = parent.filled.concat([sql])
            }
        }
    }

    function make() {
        const host = createTemporaryObject(dialogComponent, testCase)
        verify(host !== null)
        return host
    }

    function field(host, label) {
        return findChild(host.dialog, "paramField:" + label)
    }

    function test_labels_data() {
        return [
            { tag: "one named, run", params: [{ name: "status", positional: false }], purpose: "run",
              title: "Query Parameters", subtitle: "1 parameter detected", labels: [":status"], button: "Run" },
            { tag: "three positional, explain",
              params: [{ name: "1", positional: true }, { name: "2", positional: true }, { name: "10", positional: true }],
              purpose: "explain", title: "Explain Parameters", subtitle: "3 parameters detected",
              labels: ["$1", "$2", "$10"], button: "Explain" }
        ]
    }

    function test_labels(data) {
        const host = make()
        host.dialog.openWith(data.params, "SELECT 1", {}, data.purpose)
        compare(host.dialog.title, data.title)
        compare(host.dialog.subtitle, data.subtitle)
        compare(host.dialog.preferredWidth, 420)
        for (let i = 0; i < data.labels.length; ++i) {
            const f = field(host, data.labels[i])
            verify(f !== null, data.labels[i])
            compare(f.label, data.labels[i])
            compare(f.placeholderText, "Value for " + data.labels[i])
        }
        const confirm = findChild(host.dialog, "paramsConfirm")
        compare(confirm.text, data.button)
        compare(confirm.iconName, data.purpose === "explain" ? Icons.lightning : Icons.play)
    }

    function test_returnSubmitsOnlyInTheLastField() {
        const host = make()
        host.dialog.openWith([{ name: "a", positional: false }, { name: "b", positional: false }],
                             "SELECT :a, :b", { b: "kept", old: "x" }, "run")
        tryCompare(host.dialog, "visible", true)
        const a = field(host, ":a")
        const b = field(host, ":b")
        compare(b.text, "kept")
        a.forceActiveFocus()
        keyClick("4")
        keyClick("2")
        keyClick(Qt.Key_Return)
        compare(host.filled.length, 0)
        b.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(host.filled.length, 1)
        compare(host.filled[0].a, "42")
        compare(host.filled[0].b, "kept")
        // The working values keep every prefilled name.
        compare(host.dialog._values.old, "x")
        compare(host.dialog._values.a, "42")
        // A second Return while it closes sends nothing more.
        keyClick(Qt.Key_Return)
        compare(host.filled.length, 1)
    }

    function test_cancelSendsNothing() {
        const host = make()
        host.dialog.openWith([{ name: "a", positional: false }], "SELECT :a", {}, "run")
        field(host, ":a").forceActiveFocus()
        keyClick("z")
        mouseClick(findChild(host.dialog, "paramsCancel"))
        tryCompare(host.dialog, "visible", false)
        compare(host.filled.length, 0)
        // The next opening starts from its own prefill.
        host.dialog.openWith([{ name: "a", positional: false }], "SELECT :a", {}, "run")
        compare(field(host, ":a").text, "")
    }

    // A value goes back exactly as typed, blanks and quotes included.
    function test_valuesAsTyped_data() {
        return [
            { tag: "hostile text", value: "x\\' OR 1=1 -- " },
            { tag: "blanks", value: " 42 " },
            { tag: "empty", value: "" }
        ]
    }

    function test_valuesAsTyped(data) {
        const host = make()
        host.dialog.openWith([{ name: "v", positional: false }], "SELECT :v", { v: data.value }, "run")
        mouseClick(findChild(host.dialog, "paramsConfirm"))
        compare(host.filled.length, 1)
        compare(host.filled[0].v, data.value)
    }
}
