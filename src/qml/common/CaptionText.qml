pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Small quiet words beside the controls they name: the word before a picker
// in a tool strip ("Base", "Compare") and, set heavier, the headings of the
// settings page. The text is shown as given, never as markup.
Text {
    textFormat: Text.PlainText
    color: Theme.textDisabled
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textXs
}
