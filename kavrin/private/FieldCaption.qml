pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The caption over a field, shared by the library's fields: one plain line
// in the secondary colour, medium weight. The field binds its text and
// shows it only when there is one.
Text {
    textFormat: Text.PlainText
    maximumLineCount: 1
    color: Theme.textSecondary
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textSm
    font.weight: Theme.weightMedium
}
