import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "AddressInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: addressComponent
        AddressInput { x: 10; y: 10 }
    }

    Component {
        id: writeBackComponent
        Item {
            id: host
            property var kept: ({ street: "1 Main St", city: "Springfield", state: "", zip: "", country: "" })
            property int reports: 0
            property alias form: f
            AddressInput {
                id: f
                address: host.kept
                onAddressEdited: addr => {
                    host.reports += 1
                    host.kept = addr
                }
            }
        }
    }

    Component {
        id: countingComponent
        AddressInput {
            property int reports: 0
            property var last: null
            onAddressEdited: addr => {
                reports += 1
                last = addr
            }
        }
    }

    SignalSpy { id: editedSpy; signalName: "addressEdited" }

    readonly property var keys: ["street", "city", "state", "zip", "country"]

    function make(props) {
        const a = createTemporaryObject(addressComponent, testCase, props || {})
        verify(a !== null)
        editedSpy.target = a
        editedSpy.clear()
        return a
    }

    // Every report an assignment makes comes in the next turn of the event
    // loop; once a marker queued after it has run, none is still to come.
    function settle() {
        let done = false
        Qt.callLater(() => done = true)
        tryVerify(() => done)
    }

    function field(a, key) { return findChild(a, "_" + key) }
    function lastMap() { return editedSpy.signalArguments[editedSpy.count - 1][0] }

    function test_layout() {
        const a = make()
        const want = { street: [360, "Street address"], city: [212, "City"], state: [140, "State / Province"],
                       zip: [122, "ZIP / Postal"], country: [230, "Country"] }
        for (const k of keys) {
            compare(field(a, k).width, want[k][0], k)
            compare(field(a, k).placeholderText, want[k][1], k)
            compare(field(a, k).height, field(a, k).fieldHeight, k)
        }
        compare(a.implicitHeight, 3 * field(a, "city").fieldHeight + 2 * Theme.sp2)
        compare(a.implicitHeight, 115)
        settle()
        compare(editedSpy.count, 0)
    }

    function test_typingReportsAllFive() {
        const a = make({ address: { street: "s", city: "", state: "st", zip: "z", country: "c" } })
        settle()
        editedSpy.clear()
        mouseClick(field(a, "city"))
        keyClick("B")
        compare(editedSpy.count, 1)
        compare(JSON.stringify(lastMap()), JSON.stringify({ street: "s", city: "B", state: "st", zip: "z", country: "c" }))
    }

    function test_assignmentReportsOnce_data() {
        return [
            { tag: "three change", addr: { street: "x", city: "y", state: "z", zip: "", country: "" }, reports: 1 },
            { tag: "only city empties the rest", addr: { city: "Oslo" }, reports: 1 },
            { tag: "same texts", addr: { street: "a", city: "b", state: "c", zip: "d", country: "e" }, reports: 0 },
            { tag: "null leaves the texts", addr: null, reports: 0 },
            { tag: "not a map empties", addr: "text", reports: 1 },
            { tag: "null key and a number", addr: { street: null, city: "b", state: "c", zip: 12345, country: "e" }, reports: 1 },
            { tag: "other keys ignored", addr: { street: "a", city: "b", state: "c", zip: "d", country: "e", extra: "q" }, reports: 0 },
        ]
    }

    function test_assignmentReportsOnce(data) {
        const a = make({ address: { street: "a", city: "b", state: "c", zip: "d", country: "e" } })
        settle()
        editedSpy.clear()
        a.address = data.addr
        compare(editedSpy.count, 0)
        settle()
        compare(editedSpy.count, data.reports)
        const shown = {}
        for (const k of keys)
            shown[k] = field(a, k).text
        const src = data.addr === null ? { street: "a", city: "b", state: "c", zip: "d", country: "e" } : data.addr
        for (const k of keys) {
            const v = typeof src === "object" ? src[k] : undefined
            compare(shown[k], v === null || v === undefined ? "" : String(v), k)
        }
        if (data.reports > 0)
            compare(JSON.stringify(lastMap()), JSON.stringify(shown))
    }

    function test_creationReportsOnce() {
        const a = createTemporaryObject(countingComponent, testCase,
                                        { address: { street: "1", city: "2", state: "3" } })
        settle()
        compare(a.reports, 1)
        compare(JSON.stringify(a.last), JSON.stringify({ street: "1", city: "2", state: "3", zip: "", country: "" }))
        const empty = createTemporaryObject(countingComponent, testCase)
        settle()
        compare(empty.reports, 0)
    }

    function test_writeBackLosesNothing() {
        const h = createTemporaryObject(writeBackComponent, testCase)
        const f = h.form
        compare(field(f, "city").text, "Springfield")
        settle()
        const before = h.reports
        mouseClick(field(f, "zip"))
        keyClick("9"); keyClick("7")
        compare(h.reports, before + 2)
        compare(field(f, "zip").text, "97")
        compare(h.kept.zip, "97")
        compare(h.kept.street, "1 Main St")
        // A new address from the host replaces typed text too.
        h.kept = { street: "2 Elm", city: "", state: "", zip: "", country: "NO" }
        compare(field(f, "zip").text, "")
        compare(field(f, "country").text, "NO")
        settle()
        compare(h.reports, before + 3)
        compare(h.kept.country, "NO")
        compare(field(f, "street").text, "2 Elm")
    }
}
