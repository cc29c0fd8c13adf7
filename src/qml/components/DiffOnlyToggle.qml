pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The "Differences only" switch of a schema comparison. It shows the host's
// `diffOnly` and reports a flip through `toggled`; the host keeps the value,
// so a change made elsewhere moves the switch too.
Toggle {
    id: root

    property bool diffOnly: true

    objectName: "_diffOnlyToggle"
    text: "Differences only"

    // A flip replaces a plain binding on `checked`; this one holds.
    Binding {
        target: root
        property: "checked"
        value: root.diffOnly
    }
}
