pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "formula.js" as Formula

// A one-line formula field with its result strip: every change of the text
// is evaluated at once by the library's own evaluator (no script engine sees
// the text), and the strip shows the value or the message. The host reads
// the result properties and the `evaluated` signal; it writes only the text
// and the variables.
Rectangle {
    id: root

    property var formulaVars: ({})
    property string formulaText: ""
    property var formulaResult: null
    property bool hasError: false
    property string errorText: ""

    signal evaluated(string formula, var result)

    readonly property var _functions: Formula.functions
    readonly property var _constants: Formula.constants
    readonly property int _maxDepth: Formula.maxDepth
    property bool _ready: false

    function _has(map, key) {
        return Formula._has(map, key)
    }

    function _evaluate(text) {
        if (Formula.isBlank(text)) {
            hasError = false
            errorText = ""
            formulaResult = null
            return
        }
        const r = Formula.evaluate(text, formulaVars)
        if (r.ok) {
            formulaResult = r.value
            hasError = false
            errorText = ""
            root.evaluated(text, r.value)
        } else {
            hasError = true
            errorText = r.message
            formulaResult = null
        }
    }

    readonly property string _resultText: hasError ? errorText
        : (formulaResult === null ? "\u2014" : Formula.display(formulaResult))

    implicitWidth: 340
    implicitHeight: 84
    radius: Theme.radiusMd
    color: Theme.surface
    border.width: hasError || _fInput.activeFocus ? 2 : 1
    border.color: hasError ? Theme.error : (_fInput.activeFocus ? Theme.primary : Theme.border)
    Behavior on border.color { ColorAnimation { duration: 120; easing.type: Easing.Linear } }

    Component.onCompleted: {
        _ready = true
        if (_fInput.text !== formulaText)
            formulaText = _fInput.text
        _evaluate(_fInput.text)
    }

    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

        Row {
            id: _inputRow
            width: parent.width
            height: 24
            spacing: 8

            Text {
                id: _fLabel
                objectName: "_fLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: "\u0192(x)"
                color: Theme.primaryText
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
                font.bold: true
            }

            TextInput {
                id: _fInput
                objectName: "_fInput"
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "Formula"
                Accessible.description: root.hasError ? root.errorText : ""
                anchors.verticalCenter: parent.verticalCenter
                width: _inputRow.width - 40
                text: root.formulaText
                color: Theme.textPrimary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textBase
                selectByMouse: true
                clip: true
                onTextChanged: {
                    if (!root._ready)
                        return
                    if (root.formulaText !== text)
                        root.formulaText = text
                    root._evaluate(text)
                }
            }
        }

        Rectangle {
            id: _strip
            objectName: "_strip"
            width: parent.width
            height: 24
            radius: Theme.radiusSm
            color: root.hasError ? Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.08) : Theme.surfaceVariant

            Row {
                id: _stripRow
                x: 8
                width: parent.width - 8
                height: parent.height
                spacing: 8

                Text {
                    objectName: "_equals"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "="
                    color: Theme.textDisabled
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                }

                Text {
                    id: _result
                    objectName: "_result"
                    anchors.verticalCenter: parent.verticalCenter
                    width: _stripRow.width - 28
                    text: root._resultText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: root.hasError ? Theme.errorText : Theme.textPrimary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                }
            }
        }
    }
}
