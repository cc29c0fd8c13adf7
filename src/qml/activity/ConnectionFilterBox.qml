pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "../common/activity.js" as Activity

// The connection box of an activity view: "All connections" first, then the
// connections the view has seen. It shows the view's `filter` (empty for all
// of them) and reports a pick through `picked`; the view keeps the filter.
Dropdown {
    id: root

    property var names: []
    property string filter: ""

    signal picked(string name)

    objectName: "_connBox"
    label: ""
    placeholder: "All connections"
    model: ["All connections"].concat(names)
    onCurrentIndexChanged: {
        const name = Activity.connAt(names, currentIndex)
        if (name !== filter)
            picked(name)
    }

    // A pick replaces a plain binding; keep the box on the filter.
    Binding {
        target: root
        property: "currentIndex"
        value: Activity.connIndex(root.filter, root.names)
    }
}
