pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A thin upright line between groups of tools in a strip.
Rectangle {
    Layout.preferredWidth: 1
    Layout.preferredHeight: 20
    color: Theme.border
}
