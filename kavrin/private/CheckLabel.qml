pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin

// The words beside a check box or radio button, shared by both: the label,
// as tall as the indicator and after it, and under it the error line, each
// shown only when it has text.
Column {
    id: root

    property T.AbstractButton control
    property string errorText: ""

    spacing: Theme.sp1
    leftPadding: control.indicator.width + control.spacing

    Text {
        objectName: "_label"
        visible: root.control.text !== ""
        height: root.control.indicator.implicitHeight
        verticalAlignment: Text.AlignVCenter
        text: root.control.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: root.control.enabled ? Theme.textPrimary : Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }

    FieldNote {
        objectName: "_error"
        visible: root.errorText !== ""
        error: true
        text: root.errorText
    }
}
