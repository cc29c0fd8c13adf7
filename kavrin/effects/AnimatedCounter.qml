pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// A number that glides to each new value: every change of `value` runs the
// shown number from where it stands to the new value, fast first, then
// slowing. One line of text with an optional prefix and suffix.
Item {
    id: root

    property real value: 0
    property int duration: 700
    property string prefix: ""
    property string suffix: ""
    property int decimals: 0
    property int pixelSize: Theme.textXl
    property color color: Theme.textPrimary
    property int fontWeight: Theme.weightBold
    property real displayedVal: 0

    implicitWidth: _text.implicitWidth
    implicitHeight: _text.implicitHeight

    function _retarget() {
        _run.stop()
        _run.from = root.displayedVal
        _run.to = root.value
        if (root.duration <= 0) {
            root.displayedVal = root.value
            return
        }
        _run.start()
    }

    onValueChanged: _retarget()
    // A counter made with a value counts from 0 once complete.
    Component.onCompleted: if (root.value !== root.displayedVal) _retarget()

    NumberAnimation {
        id: _run
        objectName: "_run"
        target: root
        property: "displayedVal"
        duration: Math.max(0, root.duration)
        easing.type: Easing.OutExpo
    }

    Text {
        id: _text
        objectName: "_text"
        text: root.prefix + NumberFormat.fixed(root.displayedVal, root.decimals) + root.suffix
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: root.color
        font.family: Theme.fontFamily
        font.pixelSize: root.pixelSize
        font.weight: root.fontWeight
    }
}
