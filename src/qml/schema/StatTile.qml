pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// One tile of a grid of figures, made by a Repeater from a {label, value,
// icon} map; the tiles of a row share its width evenly.
Stat {
    required property var modelData

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    label: modelData.label
    value: modelData.value
    icon: modelData.icon
}
