pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "options.js" as Options

// A field for choosing one entry of `model`. A click on the trigger opens
// the list; while it is open the trigger holds a search input that narrows
// the list to labels containing its text, and Return picks the first row.
// Picks and clears write `currentIndex`, then emit `selectionChanged`.
Item {
    id: root

    property var model: []
    property int currentIndex: -1
    property string placeholder: "Select\u2026"
    property bool searchable: true
    property bool clearable: false
    property string label: ""
    property string helper: ""
    property string errorText: ""
    property bool disabled: false

    signal selectionChanged(int index, var item)

    readonly property bool _hasError: errorText !== ""
    readonly property int _count: model ? model.length || 0 : 0
    readonly property var _selected: currentIndex >= 0 && currentIndex < _count ? model[currentIndex] : null
    readonly property string _selectedLabel: _selected === null ? "" : Options.label(_selected)
    property string _search: ""
    // The row the arrow keys stand on, as a position in `_filtered`; Return
    // picks it.
    property int _highlight: 0
    // Model indices of the rows shown, in model order: each row carries its
    // own index, so equal entries at several positions stay apart.
    readonly property var _filtered: {
        const out = []
        const n = _count
        const q = _search.toLowerCase()
        const all = !searchable || q === ""
        for (let i = 0; i < n; ++i) {
            if (all) {
                out.push(i)
                continue
            }
            const l = Options.label(model[i])
            if (l !== "" && l.toLowerCase().indexOf(q) >= 0)
                out.push(i)
        }
        return out
    }
    // The rows stay made across searches: a search only shows and hides
    // them, so a keystroke over a long list costs no delegates.
    // Rows below the window's lower edge cannot be seen: only the rows that
    // can are made, as slots showing the list's first entries, and a spacer
    // of the others' height keeps the list at its full height. A keystroke
    // over a long list then changes a screenful of slots, nothing more.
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
    // Fully open: from the end of the fade-in until closing begins.
    property bool _isOpen: false
    property bool _closing: false
    // A click on the trigger while the list closes (the press outside began
    // closing it) opens it again once the close has run.
    property bool _reopen: false

    function _open() {
        _updateRowCap()
        _search = ""
        _searchInput.text = ""
        // The list opens on the current row, as a platform combo box does.
        const at = _filtered.indexOf(currentIndex)
        _highlight = at >= 0 ? at : 0
        if (_closing)
            _reopen = true
        else
            _popup.open()
        if (searchable)
            _searchInput.forceActiveFocus()
        else
            _rowsColumn.forceActiveFocus()
    }

    function _pick(index) {
        root.currentIndex = index
        root.selectionChanged(root.currentIndex, root.model[index])
        _popup.close()
    }

    function _pickFirst() {
        if (!_popup.visible || _closing || _filtered.length === 0)
            return
        _pick(_filtered[Math.max(0, Math.min(_highlight, _filtered.length - 1))])
    }

    // Keys of the closed field and of the open list, as a platform combo box
    // answers them: Space, Return, Alt+Down and the arrows open; in the list
    // the arrows, Home, End, PageUp and PageDown move, Return picks and
    // Escape closes, giving the keys back to the field.
    function _key(event) {
        const k = event.key
        if (root.disabled)
            return
        const open = _popup.visible && !_closing
        if (!open) {
            if (k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter || k === Qt.Key_Down
                    || k === Qt.Key_Up || k === Qt.Key_F4) {
                event.accepted = true
                _open()
            }
            return
        }
        const n = _filtered.length
        let next = _highlight
        if (k === Qt.Key_Down)
            next = _highlight + 1
        else if (k === Qt.Key_Up)
            next = _highlight - 1
        else if (k === Qt.Key_PageDown)
            next = _highlight + 8
        else if (k === Qt.Key_PageUp)
            next = _highlight - 8
        else if (k === Qt.Key_Home && !searchable)
            next = 0
        else if (k === Qt.Key_End && !searchable)
            next = n - 1
        else if (k === Qt.Key_Return || k === Qt.Key_Enter || (k === Qt.Key_Space && !searchable)) {
            event.accepted = true
            _pickFirst()
            root.forceActiveFocus()
            return
        } else if (k === Qt.Key_Escape) {
            event.accepted = true
            _popup.close()
            root.forceActiveFocus()
            return
        } else
            return
        event.accepted = true
        _highlight = Math.max(0, Math.min(n - 1, next))
    }
    on_SearchChanged: _highlight = 0

    function _clear() {
        root.currentIndex = -1
        root.selectionChanged(-1, null)
    }

    implicitWidth: 260
    implicitHeight: _frame.implicitHeight

    activeFocusOnTab: !disabled
    Keys.onPressed: event => root._key(event)
    Accessible.role: Accessible.ComboBox
    Accessible.name: label !== "" ? label : placeholder
    Accessible.description: _selectedLabel !== "" ? _selectedLabel : helper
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
            height: 40
            active: root._isOpen
            error: root._hasError
            disabled: root.disabled

            FocusRing {
                objectName: "_focusRing"
                target: root
                shapeRadius: Theme.radiusMd
            }

            // Beneath the row: the texts and the caret let clicks through,
            // the search input and the clear button take their own.
            MouseArea {
                id: _triggerArea
                objectName: "_triggerArea"
                anchors.fill: parent
                enabled: !root.disabled
                cursorShape: Qt.PointingHandCursor
                onClicked: root._open()
            }

            Row {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp2
                spacing: Theme.sp2

                Item {
                    id: _slot
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (_clearButton.visible ? _clearButton.width + parent.spacing : 0)
                           - _caret.width - parent.spacing
                    height: parent.height

                    TextInput {
                        id: _searchInput
                        objectName: "_searchInput"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        visible: root._isOpen && root.searchable
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        clip: true
                        onTextChanged: root._search = text
                        Keys.onPressed: event => root._key(event)
                    }

                    Text {
                        id: _valueText
                        objectName: "_valueText"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !_searchInput.visible
                        text: root._selectedLabel !== "" ? root._selectedLabel : root.placeholder
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: root._selectedLabel === "" || root.disabled ? Theme.textDisabled : Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                }

                ClearMark {
                    id: _clearButton
                    objectName: "_clearButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.clearable && root.currentIndex >= 0
                    onClicked: root._clear()
                }

                Icon {
                    id: _caret
                    objectName: "_caret"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    name: root._isOpen ? Icons.caretUp : Icons.caretDown
                    size: 14
                    color: Theme.textSecondary
                }
            }

            PickerPopup {
                id: _popup
                objectName: "_popup"
                x: 0
                y: _trigger.height + Theme.sp1
                width: _trigger.width
                padding: Theme.sp1
                focus: !root.searchable

                onAboutToShow: {
                    root._closing = false
                    root._updateRowCap()
                }
                onOpened: root._isOpen = true
                onClosed: {
                    root._closing = false
                    // Closed from the keyboard (Escape, Return), the field
                    // takes the keys back.
                    if (InputModality.keyboard && !root._reopen)
                        root.forceActiveFocus()
                    if (root._reopen) {
                        root._reopen = false
                        _popup.open()
                        if (root.searchable)
                            _searchInput.forceActiveFocus()
                    }
                }
                // A closed list takes no more keys: the hidden search input
                // gives up its focus, so a later Return picks nothing.
                onAboutToHide: {
                    root._closing = true
                    root._isOpen = false
                    _searchInput.focus = false
                }

                contentItem: Column {
                    id: _rowsColumn
                    objectName: "_rowsColumn"
                    // A list without a search box takes the keys itself.
                    Keys.onPressed: event => root._key(event)

                    Item {
                        objectName: "_empty"
                        visible: root._filtered.length === 0
                        width: _popup.width - Theme.sp2
                        height: 48
                        Text {
                            anchors.centerIn: parent
                            text: "No results"
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }

                    Repeater {
                        id: _rows
                        objectName: "_rows"
                        // Slot i shows the list's i-th entry and carries that
                        // entry's own model index, so equal entries stay apart.
                        model: Math.min(root._filtered.length, root._rowCap)

                        Rectangle {
                            id: _row
                            required property int index
                            readonly property int modelIndex: root._filtered[index] === undefined ? -1 : root._filtered[index]
                            readonly property string _label: Options.label(root.model[modelIndex])
                            readonly property bool _sel: modelIndex === root.currentIndex
                            objectName: "_row" + index
                            width: _popup.width - Theme.sp2
                            height: 36
                            radius: Theme.radiusSm
                            readonly property bool _current: index === root._highlight
                            color: _sel ? Theme.primarySubtle : (_rowHover.hovered || _current ? Theme.hover : "transparent")
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                            HoverHandler { id: _rowHover }

                            Row {
                                anchors.fill: parent
                                anchors.leftMargin: Theme.sp3
                                anchors.rightMargin: Theme.sp3
                                spacing: 5

                                Text {
                                    objectName: "_rowLabel"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - (_check.visible ? _check.width + parent.spacing : 0)
                                    text: _row._label
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: _row._sel ? Theme.primaryText : Theme.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                    font.weight: _row._sel ? Theme.weightMedium : Theme.weightRegular
                                }
                                Icon {
                                    id: _check
                                    objectName: "_check"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: _row._sel
                                    width: 14
                                    height: 14
                                    name: Icons.check
                                    size: 14
                                    color: Theme.primary
                                }
                            }

                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root._pick(_row.modelIndex)
                            }
                        }
                    }

                    Item {
                        objectName: "_spacer"
                        width: 1
                        height: Math.max(0, root._filtered.length - root._rowCap) * 36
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
