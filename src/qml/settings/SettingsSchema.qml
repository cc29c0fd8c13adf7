pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// SCHEMA BROWSER: two conveniences of the workspace's schema tree.
SettingsSection {
    id: root

    SettingsToggle {
        objectName: "_schemaInsertToggle"
        text: "Insert table/column name on double-click in schema tree"
        setting: "schemaInsertOnDoubleClick"
    }
    SettingsToggle {
        objectName: "_schemaQuickBrowseToggle"
        text: "Show quick-browse button on schema tree tables"
        setting: "schemaQuickBrowse"
    }
}
