pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The small line under a field, shared by the library's fields: its helper
// text in the disabled colour or, with `error`, its error in red; one plain
// line either way.
Text {
    property bool error: false

    textFormat: Text.PlainText
    maximumLineCount: 1
    color: error ? Theme.error : Theme.textDisabled
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textXs
}
