pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// One section of the settings page: a column inset 24 px from the content
// column's edges, its heading first, its rows 14 px apart. It shows while the
// page's query is empty or one of its keywords contains the query.
Column {
    id: root

    property string heading: ""
    // A section whose heading shares a row with controls draws its own.
    property bool showHeading: true
    property var keywords: []
    // The page's query, already lower-cased and trimmed.
    property string query: ""
    readonly property bool matches: {
        if (query === "")
            return true
        for (let i = 0; i < keywords.length; ++i) {
            if (String(keywords[i]).indexOf(query) >= 0)
                return true
        }
        return false
    }

    x: Theme.sp6
    width: parent ? parent.width - 2 * Theme.sp6 : implicitWidth
    spacing: 14
    visible: matches

    SectionHeading {
        objectName: "_heading"
        visible: root.showHeading
        text: root.heading
    }
}
