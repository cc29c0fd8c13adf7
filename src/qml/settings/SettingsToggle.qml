pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// A toggle that shows one boolean AppSettings property, named by `setting`,
// and writes every change of its state back to it.
Toggle {
    id: root

    property string setting: ""

    // A click assigns `checked`, which would drop a property binding: the
    // Binding element keeps the toggle following the setting after clicks.
    Binding {
        target: root
        property: "checked"
        when: root.setting !== ""
        value: Boolean(AppSettings[root.setting])
    }
    onCheckedChanged: {
        if (setting !== "" && Boolean(AppSettings[setting]) !== checked)
            AppSettings[setting] = checked
    }
}
