pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "options.js" as Options

// A one-line search field that suggests entries while the user types.
// Static mode filters `model` itself; pass-through mode shows the first
// `maxItems` of whatever the host puts in `model` in answer to
// `searchChanged`. That signal carries the user's raw text: a host binds it
// as a parameter and never splices it into SQL or a command. `selected`
// hands back the picked entry as the host gave it.
Item {
    id: root

    property var model: []
    property bool staticFilter: true
    property string placeholder: "Search\u2026"
    property string label: ""
    property string helper: ""
    property string errorText: ""
    property bool disabled: false
    property int maxItems: 8

    signal searchChanged(string query)
    signal selected(var item)

    readonly property bool _hasError: errorText !== ""
    property bool _focused: false
    property string _query: ""
    readonly property var _list: Array.isArray(model) ? model : []
    // Lower-cased labels, made once per model rather than once a keystroke.
    readonly property var _lowered: staticFilter ? _list.map(e => Options.label(e).toLowerCase()) : []
    readonly property var _suggestions: {
        if (!staticFilter)
            return _list.slice(0, maxItems)
        const q = _query.toLowerCase()
        if (q === "")
            return []
        const low = _lowered
        const out = []
        // With a positive cap the scan stops at the cap; a negative one
        // drops entries from the end of the full list of matches.
        const stopAt = maxItems >= 0 ? maxItems : Infinity
        for (let i = 0; i < low.length && out.length < stopAt; ++i)
            if (low[i] !== "" && low[i].indexOf(q) >= 0)
                out.push(_list[i])
        return maxItems >= 0 ? out : out.slice(0, maxItems)
    }

    function _label(item) { return Options.label(item) }
    function _desc(item) { return typeof item === "string" ? "" : Options.key(item, "description") }
    function _icon(item) { return typeof item === "string" ? "" : Options.key(item, "icon") }

    function _pick(entry) {
        _input.text = _label(entry)
        root.selected(entry)
        _popup.close()
    }

    implicitWidth: 260
    implicitHeight: _frame.implicitHeight

    Column {
        id: _frame
        width: root.width
        spacing: Theme.sp1

        FieldCaption {
            objectName: "_label"
            visible: root.label !== ""
            text: root.label
        }

        PickerFrame {
            id: _trigger
            objectName: "_trigger"
            width: parent.width
            height: 40
            active: root._focused
            error: root._hasError
            disabled: root.disabled

            Row {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    name: Icons.magnifyingGlass
                    size: 16
                    color: Theme.textSecondary
                }

                TextInput {
                    id: _input
                    objectName: "_input"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.label !== "" ? root.label : root.placeholder
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 16 - parent.spacing - (_clear.visible ? _clear.width + parent.spacing : 0)
                    enabled: !root.disabled
                    color: root.disabled ? Theme.textDisabled : Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    clip: true
                    onTextChanged: {
                        root._query = text
                        root.searchChanged(text)
                        if (text !== "")
                            _popup.open()
                        else
                            _popup.close()
                    }
                    onActiveFocusChanged: root._focused = activeFocus
                    Keys.onEscapePressed: event => {
                        event.accepted = true
                        _popup.close()
                        root._focused = false
                    }
                    Keys.onReturnPressed: event => {
                        event.accepted = true
                        if (root._suggestions.length > 0)
                            root._pick(root._suggestions[0])
                    }
                }

                ClearMark {
                    id: _clear
                    objectName: "_clear"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: _input.text !== ""
                    onClicked: {
                        _input.text = ""
                        _popup.close()
                    }
                }
            }

            Text {
                objectName: "_placeholder"
                x: Theme.sp3 + 16 + Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                visible: _input.text === ""
                text: root.placeholder
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }

            PickerPopup {
                id: _popup
                objectName: "_popup"
                x: 0
                y: _trigger.height + Theme.sp1
                width: _trigger.width
                padding: Theme.sp1
                focus: false

                contentItem: Column {
                    Repeater {
                        id: _rows
                        objectName: "_rows"
                        model: root._suggestions

                        Rectangle {
                            id: _row
                            required property var modelData
                            required property int index
                            readonly property string _desc: root._desc(modelData)
                            readonly property string _icon: root._icon(modelData)
                            objectName: "_row" + index
                            width: _popup.width - Theme.sp2
                            height: _desc !== "" ? 50 : 36
                            radius: Theme.radiusSm
                            color: _rowHover.hovered ? Theme.hover : "transparent"
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                            HoverHandler { id: _rowHover }

                            Row {
                                anchors.fill: parent
                                anchors.leftMargin: Theme.sp3
                                anchors.rightMargin: Theme.sp3
                                spacing: Theme.sp2

                                Icon {
                                    objectName: "_rowIcon"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: _row._icon !== ""
                                    width: 16
                                    height: 16
                                    name: _row._icon
                                    size: 16
                                    color: Theme.textSecondary
                                }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - (_row._icon !== "" ? 16 + parent.spacing : 0)
                                    spacing: 2
                                    Text {
                                        objectName: "_rowLabel"
                                        width: parent.width
                                        text: root._label(_row.modelData)
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        color: Theme.textPrimary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textSm
                                    }
                                    Text {
                                        objectName: "_rowDesc"
                                        width: parent.width
                                        visible: _row._desc !== ""
                                        text: _row._desc
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        color: Theme.textDisabled
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textXs
                                    }
                                }
                            }

                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                // The entry as it stood when clicked, before its
                                // label's write re-derives the list.
                                onClicked: root._pick(root._suggestions[_row.index])
                            }
                        }
                    }
                }
            }
        }

        FieldNote {
            objectName: "_helper"
            visible: root.helper !== "" && !root._hasError
            text: root.helper
        }

        FieldNote {
            objectName: "_error"
            visible: root._hasError
            error: true
            text: root.errorText
        }
    }
}
