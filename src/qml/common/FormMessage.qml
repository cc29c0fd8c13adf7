pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// The line under a form that tells how its last test or save went: shown
// only while there is something to say, green when `ok`, red otherwise, as
// plain text across the form's width.
Text {
    property bool ok: false

    Layout.fillWidth: true
    visible: text !== ""
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: ok ? Theme.success : Theme.error
    font.pixelSize: Theme.textSm
    font.family: Theme.fontFamily
}
