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

    // The error line, made the first time there is an error to show: most
    // check boxes and radios never have one. The change of _errorWanted is
    // told at creation too when the control starts with an error.
    property Item _errorLine: null
    readonly property bool _errorWanted: errorText !== ""
    on_ErrorWantedChanged: {
        if (_errorWanted && !_errorLine) {
            _errorLine = Qt.createComponent(Qt.resolvedUrl("FieldNote.qml")).createObject(root, {
                objectName: "_error",
                error: true,
                visible: Qt.binding(() => root.errorText !== ""),
                text: Qt.binding(() => root.errorText)
            })
        }
    }
}
