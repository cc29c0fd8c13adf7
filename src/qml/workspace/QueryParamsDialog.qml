pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// Asks for one value per query parameter (the names the run's lexing found)
// and hands back the values, name to typed text; the run fills its text in.
// One instance serves every tab of a workspace; each opening replaces what
// the last one held.
Dialog {
    id: root

    // "run" or "explain": changes the labels, and tells the host what to do.
    property string purpose: "run"
    property var _params: []
    property string _rawSql: ""
    property var _initialValues: ({})
    property var _values: ({})

    signal accepted(var values)

    readonly property bool _explain: purpose === "explain"

    title: _explain ? "Explain Parameters" : "Query Parameters"
    subtitle: _params.length + " parameter" + (_params.length === 1 ? "" : "s") + " detected"
    preferredWidth: 420

    function openWith(params, sql, initialValues, purposeName) {
        _params = params || []
        _rawSql = sql === undefined || sql === null ? "" : String(sql)
        _initialValues = _copy(initialValues || ({}))
        _values = _copy(_initialValues)
        purpose = purposeName === "explain" ? "explain" : "run"
        open()
        Qt.callLater(_focusFirst)
    }

    function _copy(map) {
        const out = {}
        for (const k in map)
            out[k] = map[k]
        return out
    }

    function _label(param) {
        return (param.positional ? "$" : ":") + param.name
    }

    function _setValue(name, text) {
        const next = _copy(_values)
        next[name] = text
        _values = next
    }

    function _submit() {
        // A second Return or click while the dialog closes sends nothing more.
        if (!visible || _closing)
            return
        const values = _copy(_values)
        close()
        accepted(values)
    }

    function _focusFirst() {
        const first = _fields.itemAt(0)
        if (first)
            first.forceActiveFocus()
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: 12

        Repeater {
            id: _fields
            model: root._params

            Input {
                id: _field
                required property var modelData
                required property int index
                objectName: "paramField:" + root._label(modelData)
                Layout.fillWidth: true
                label: root._label(modelData)
                placeholderText: "Value for " + root._label(modelData)
                text: {
                    const v = root._initialValues[modelData.name]
                    return v === undefined || v === null ? "" : String(v)
                }
                onTextEdited: root._setValue(modelData.name, text)
                Keys.onReturnPressed: (event) => {
                    if (_field.index === root._params.length - 1)
                        root._submit()
                    event.accepted = true
                }
                Keys.onEnterPressed: (event) => {
                    if (_field.index === root._params.length - 1)
                        root._submit()
                    event.accepted = true
                }
            }
        }
    }

    footer: DialogFooter {
        dialog: root

        Button {
            objectName: "paramsCancel"
            text: "Cancel"
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            onClicked: root.close()
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "paramsConfirm"
            text: root._explain ? "Explain" : "Run"
            iconName: root._explain ? Icons.lightning : Icons.play
            size: Button.Size.Sm
            variant: Button.Variant.Filled
            onClicked: root._submit()
        }
    }
}
