pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The small line under a field, shared by the library's fields: its helper
// text in `helperColor` (the disabled colour unless the field says
// otherwise) or, with `error`, its error in red; one plain line either way.
Text {
    property bool error: false
    property color helperColor: Theme.textDisabled

    textFormat: Text.PlainText
    maximumLineCount: 1
    color: error ? Theme.errorText : helperColor
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textXs
}
