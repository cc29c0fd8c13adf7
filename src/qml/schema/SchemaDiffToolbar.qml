pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The strip above a schema comparison: the host's pickers at the left, the
// "Differences only" switch at the right end. The switch shows `diffOnly`
// and reports a flip through `diffOnlyToggled`; the host keeps the value,
// so a change made elsewhere moves the switch too.
PaneToolbar {
    id: root

    property bool diffOnly: true
    default property alias pickers: _pickers.data

    signal diffOnlyToggled(bool checked)

    Layout.preferredHeight: 52

    // As tall as the strip, so that the pickers are centred as the strip's
    // own row centres its items (a shorter row rounds them a pixel apart).
    RowLayout {
        id: _pickers
        Layout.fillHeight: true
        Layout.maximumHeight: Number.POSITIVE_INFINITY
        spacing: Theme.sp2
    }
    Item { Layout.fillWidth: true }
    Toggle {
        id: _diffOnlyToggle
        objectName: "_diffOnlyToggle"
        text: "Differences only"
        onToggled: root.diffOnlyToggled(checked)
    }
    // A flip replaces a plain binding on `checked`; this one holds.
    Binding {
        target: _diffOnlyToggle
        property: "checked"
        value: root.diffOnly
    }
}
