pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "options.js" as Options

// A field for choosing several entries of `model`: the chosen ones show as
// removable chips in the trigger, the pop-up lists every entry and each row
// click chooses or drops one. Every toggle writes a new `selectedIndices`,
// then emits `selectionChanged` with the chosen entries.
Item {
    id: root

    property var model: []
    property var selectedIndices: []
    property int maxSelections: 0
    property string placeholder: "Select options\u2026"
    property string label: ""
    property string helper: ""
    property string errorText: ""
    property bool disabled: false

    signal selectionChanged(var selectedItems)

    readonly property bool _hasError: errorText !== ""
    readonly property var _indices: Array.isArray(selectedIndices) ? selectedIndices : []
    readonly property bool _full: maxSelections > 0 && _indices.length >= maxSelections
    // One lookup per row instead of a scan of the selection; a Set compares
    // as strictly as indexOf, so an index held as text matches no row.
    readonly property var _selSet: new Set(_indices)
    property bool _isOpen: false
    readonly property int _count: Array.isArray(model) ? model.length : 0
    // Rows below the window's lower edge cannot be seen: only those that can
    // are made, and a spacer of the others' height keeps the list's height.
    // No row is made before the list first opens.
    property int _rowCap: 0
    function _updateRowCap() {
        _rowCap = Options.rowCap(root.Window.window, _trigger, Theme.sp1)
    }
    // A taller window shows more rows.
    Connections {
        target: root.Window.window
        function onHeightChanged() { if (_popup.visible) root._updateRowCap() }
    }

    // The chips follow the selection by the smallest edit (a toggle inserts
    // or removes one), so a toggle remakes no other chip.
    ListModel { id: _chipModel }

    function _syncChips() {
        const next = _indices
        const n = _chipModel.count
        let head = 0
        while (head < n && head < next.length && _chipModel.get(head).idx === next[head])
            ++head
        let tail = 0
        while (tail < n - head && tail < next.length - head
               && _chipModel.get(n - 1 - tail).idx === next[next.length - 1 - tail])
            ++tail
        if (n - head - tail > 0)
            _chipModel.remove(head, n - head - tail)
        for (let i = head; i < next.length - tail; ++i)
            _chipModel.insert(i, { idx: next[i] })
    }

    on_IndicesChanged: _syncChips()
    Component.onCompleted: _syncChips()

    function _label(item) {
        return Options.label(item)
    }

    function _toggleIndex(i) {
        const copy = _indices.slice()
        const at = copy.indexOf(i)
        if (at >= 0)
            copy.splice(at, 1)
        else if (!_full)
            copy.push(i)
        root.selectedIndices = copy
        const items = []
        for (let k = 0; k < copy.length; ++k)
            items.push(root.model ? root.model[copy[k]] : undefined)
        root.selectionChanged(items)
    }

    implicitWidth: 300
    implicitHeight: _frame.implicitHeight

    // The row the keys are on in the open list.
    property int _highlight: 0
    readonly property string _chosenText: {
        const out = []
        for (let k = 0; k < _indices.length; ++k)
            out.push(_label(model ? model[_indices[k]] : undefined))
        return out.join(", ")
    }

    // A list box to the keyboard: Space, Return, Down or F4 opens the list;
    // there the arrows, Page Up/Down, Home and End move, Space or Return
    // toggles the row and Escape closes; Backspace on the closed field
    // takes off the last chosen entry.
    function _key(event) {
        const k = event.key
        if (root.disabled)
            return
        if (!_popup.visible) {
            if (k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter || k === Qt.Key_Down
                    || k === Qt.Key_Up || k === Qt.Key_F4) {
                event.accepted = true
                _highlight = 0
                _popup.open()
            } else if (k === Qt.Key_Backspace && _indices.length > 0) {
                event.accepted = true
                _toggleIndex(_indices[_indices.length - 1])
            }
            return
        }
        let next = _highlight
        switch (k) {
        case Qt.Key_Down: next += 1; break
        case Qt.Key_Up: next -= 1; break
        case Qt.Key_PageDown: next += 8; break
        case Qt.Key_PageUp: next -= 8; break
        case Qt.Key_Home: next = 0; break
        case Qt.Key_End: next = _count - 1; break
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            event.accepted = true
            if (_highlight >= 0 && _highlight < _count)
                _toggleIndex(_highlight)
            return
        case Qt.Key_Escape:
            event.accepted = true
            _popup.close()
            return
        default:
            return
        }
        event.accepted = true
        _highlight = Math.max(0, Math.min(_count - 1, next))
        // The list makes rows as far as the window shows; one past them
        // is made when the keys go there.
        if (_highlight >= _rowCap)
            _rowCap = _highlight + 1
    }

    activeFocusOnTab: !disabled
    Keys.onPressed: event => root._key(event)
    Accessible.role: Accessible.ComboBox
    Accessible.name: label !== "" ? label : placeholder
    Accessible.description: {
        if (_popup.visible && _highlight >= 0 && _highlight < _count)
            return _label(model[_highlight]) + (_selSet.has(_highlight) ? ", chosen" : "")
        return _chosenText !== "" ? _chosenText : helper
    }
    Accessible.focusable: true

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
            height: Math.max(40, _flow.implicitHeight + 2 * Theme.sp2)
            active: root._isOpen
            error: root._hasError
            disabled: root.disabled

            FocusRing {
                objectName: "_focusRing"
                target: root
                shapeRadius: Theme.radiusMd
            }

            // Lowest of the trigger's children: chips and texts let clicks
            // through, only the remove circles take their own.
            MouseArea {
                objectName: "_triggerArea"
                anchors.fill: parent
                enabled: !root.disabled
                cursorShape: Qt.PointingHandCursor
                onClicked: _popup.open()
            }

            Flow {
                id: _flow
                objectName: "_flow"
                x: Theme.sp2
                y: Theme.sp2
                width: parent.width - Theme.sp2 - Theme.sp8
                spacing: Theme.sp1

                Text {
                    objectName: "_placeholder"
                    visible: root._indices.length === 0
                    height: 24
                    verticalAlignment: Text.AlignVCenter
                    text: root.placeholder
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                Repeater {
                    id: _chips
                    objectName: "_chips"
                    model: _chipModel

                    Rectangle {
                        id: _chip
                        required property var idx
                        required property int index
                        readonly property var modelData: idx
                        objectName: "_chip" + index
                        height: 24
                        width: _chipRow.implicitWidth + 2 * Theme.sp2
                        radius: Theme.radiusFull
                        color: Theme.primarySubtle
                        border.width: 1
                        border.color: Theme.primary

                        Row {
                            id: _chipRow
                            anchors.centerIn: parent
                            spacing: Theme.sp1

                            Text {
                                objectName: "_chipLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root._label(root.model ? root.model[_chip.modelData] : undefined)
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.primaryText
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: Theme.weightMedium
                            }
                            Rectangle {
                                objectName: "_remove"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 14
                                height: 14
                                radius: 7
                                color: _removeHover.hovered ? Theme.primary : "transparent"
                                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                                HoverHandler { id: _removeHover }
                                Icon {
                                    anchors.centerIn: parent
                                    name: Icons.x
                                    size: 8
                                    color: _removeHover.hovered ? Theme.textOnPrimary : Theme.primary
                                }
                                MouseArea {
                                    objectName: "_removeArea"
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: mouse => {
                                        mouse.accepted = true
                                        root._toggleIndex(_chip.modelData)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Icon {
                objectName: "_caret"
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                name: root._isOpen ? Icons.caretUp : Icons.caretDown
                size: 14
                color: Theme.textSecondary
            }

            PickerPopup {
                id: _popup
                objectName: "_popup"
                x: 0
                y: _trigger.height + Theme.sp1
                width: _trigger.width
                padding: Theme.sp1
                focus: true
                onAboutToShow: root._updateRowCap()
                onOpened: root._isOpen = true
                onAboutToHide: root._isOpen = false
                // Closed from the keyboard, the field takes the keys back.
                onClosed: if (InputModality.keyboard) root.forceActiveFocus()

                contentItem: Column {
                    // The open list's keys are the field's.
                    focus: true
                    Keys.onPressed: event => root._key(event)
                    Repeater {
                        id: _rows
                        objectName: "_rows"
                        model: Math.min(root._count, root._rowCap)

                        Rectangle {
                            id: _row
                            required property int index
                            readonly property var modelData: root.model[index]
                            readonly property bool _sel: root._selSet.has(index)
                            readonly property bool _dis: !_sel && root._full
                            objectName: "_row" + index
                            width: _popup.width - Theme.sp2
                            height: 36
                            radius: Theme.radiusSm
                            opacity: _dis ? 0.4 : 1.0
                            color: _sel ? Theme.primarySubtle : (_dis ? "transparent" : (_rowHover.hovered || _lit ? Theme.hover : "transparent"))
                            // The row the keys are on.
                            readonly property bool _lit: root._isOpen && root._highlight === index && InputModality.keyboard
                            border.width: _lit ? 2 : 0
                            border.color: Theme.primary
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                            HoverHandler { id: _rowHover; enabled: !_row._dis }

                            Row {
                                anchors.fill: parent
                                anchors.leftMargin: Theme.sp3
                                anchors.rightMargin: Theme.sp3
                                spacing: 5

                                Text {
                                    objectName: "_rowLabel"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - _box.width - parent.spacing
                                    text: root._label(_row.modelData)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: _row._sel ? Theme.primaryText : Theme.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                    font.weight: _row._sel ? Theme.weightMedium : Theme.weightRegular
                                }
                                Rectangle {
                                    id: _box
                                    objectName: "_box"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 18
                                    height: 18
                                    radius: 4
                                    color: _row._sel ? Theme.primary : "transparent"
                                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                                    border.width: 1
                                    border.color: _row._sel ? Theme.primary : Theme.border
                                    Icon {
                                        objectName: "_check"
                                        anchors.centerIn: parent
                                        visible: _row._sel
                                        name: Icons.check
                                        size: 11
                                        color: Theme.textOnPrimary
                                    }
                                }
                            }

                            MouseArea {
                                objectName: "_rowArea"
                                anchors.fill: parent
                                enabled: !_row._dis
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root._toggleIndex(_row.index)
                            }
                        }
                    }

                    Item {
                        objectName: "_spacer"
                        width: 1
                        height: Math.max(0, root._count - root._rowCap) * 36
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
