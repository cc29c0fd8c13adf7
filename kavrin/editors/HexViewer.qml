pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "keyactions.js" as KeyActions

// An addressed hexadecimal and character dump of a byte array. A click on a
// byte selects it and reports its offset and value; the data and the
// selection stay the host's (only the host clears `selectedOffset`).
Item {
    id: root

    property var hexBytes: []
    property int columns: 16
    property bool showAscii: true
    property int rowHeight: 22
    property int selectedOffset: -1

    signal byteSelected(int offset, int value)

    readonly property int _addrW: 52
    readonly property int _gapW: 16
    readonly property int _length: hexBytes ? hexBytes.length || 0 : 0
    // Fewer than one column has no sensible row count: nothing is shown.
    readonly property int _columns: columns < 1 ? 0 : columns
    readonly property int _rows: _columns === 0 ? 0 : Math.ceil(_length / _columns)
    readonly property color _tint: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)

    function _toHex2(n) {
        const s = Number(n).toString(16).toUpperCase()
        return s.length === 1 ? "0" + s : s
    }
    function _isPrint(n) {
        return n >= 0x20 && n < 0x7f
    }
    function _address(row) {
        let s = (row * _columns).toString(16).toUpperCase()
        while (s.length < 6)
            s = "0" + s
        return s
    }

    // The keyboard's byte: Left and Right move it by one, Up and Down by a
    // row, Home and End to the row's ends (with Ctrl to the dump's), PageUp
    // and PageDown by a screen; it stays in sight, and Space or Return
    // selects it as a click does.
    property int _cursor: -1
    on_LengthChanged: if (_cursor >= _length) _cursor = _length - 1
    onActiveFocusChanged: if (activeFocus && _cursor < 0 && _length > 0) _cursor = Math.max(0, selectedOffset)

    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: _cursor >= 0 && _cursor < _length
        ? "Offset " + _cursor.toString(16).toUpperCase() + ": " + _toHex2(hexBytes[_cursor]) : "Hex dump"
    Accessible.description: _length + (_length === 1 ? " byte" : " bytes")
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (_length === 0 || _columns === 0 || (event.modifiers & (Qt.AltModifier | Qt.MetaModifier)) !== 0)
            return
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const at = Math.max(0, _cursor)
        const rowStart = at - at % _columns
        const page = Math.max(1, Math.floor(_flick.height / rowHeight) - 1) * _columns
        let next
        switch (event.key) {
        case Qt.Key_Left: next = at - 1; break
        case Qt.Key_Right: next = at + 1; break
        case Qt.Key_Up: next = at - _columns; break
        case Qt.Key_Down: next = at + _columns; break
        case Qt.Key_PageUp: next = at - page; break
        case Qt.Key_PageDown: next = at + page; break
        case Qt.Key_Home: next = ctrl ? 0 : rowStart; break
        case Qt.Key_End: next = ctrl ? _length - 1 : rowStart + _columns - 1; break
        default:
            if (!ctrl && _cursor >= 0 && KeyActions.activates(event)) {
                selectedOffset = _cursor
                byteSelected(_cursor, hexBytes[_cursor])
            }
            return
        }
        event.accepted = true
        // A move past either end stays in its column where it can.
        if (next < 0)
            next = at % _columns
        _cursor = Math.max(0, Math.min(_length - 1, next))
        const top = Math.floor(_cursor / _columns) * rowHeight
        if (top < _flick.contentY)
            _flick.contentY = top
        else if (top + rowHeight + 8 > _flick.contentY + _flick.height)
            _flick.contentY = Math.min(_flick.contentHeight - _flick.height, top + rowHeight + 8 - _flick.height)
        // Sideways the byte's cell comes into sight, and its character with
        // it where the view is wide enough for both; the first column brings
        // the addresses back.
        const column = _cursor % _columns
        const left = _addrW + 8 + column * 26
        const charRight = showAscii ? _rowWidth - (_columns - column - 1) * 9 : left + 26
        const right = charRight - left <= _flick.width ? charRight : left + 26
        if (right > _flick.contentX + _flick.width)
            _flick.contentX = Math.min(Math.max(0, _flick.contentWidth - _flick.width), right - _flick.width)
        const home = column === 0 ? 0 : left
        if (home < _flick.contentX)
            _flick.contentX = home
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
        shapeRadius: Theme.radiusMd
    }

    // The full row, so that no cell is cut off at the implicit width; a
    // narrower host scrolls it sideways, header and all.
    readonly property int _rowWidth: _addrW + 8 + _columns * 26 + (showAscii ? _gapW + _columns * 9 : 0)
    implicitWidth: _rowWidth
    implicitHeight: 340

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.dark ? "#0d1117" : "#f6f8fa"
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: _header
                objectName: "_header"
                width: parent.width
                height: 24
                color: Theme.dark ? "#161b22" : "#eaeef2"

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }

                Row {
                    id: _headerRow
                    objectName: "_headerRow"
                    x: root._addrW + 8 - _flick.contentX
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0

                    Repeater {
                        model: root._columns
                        delegate: Text {
                            required property int index
                            objectName: "_label" + index
                            width: 26
                            horizontalAlignment: Text.AlignHCenter
                            text: root._toHex2(index)
                            color: Theme.textDisabled
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: 10
                            // Medium, as the library sets every label under
                            // 12 px: the regular strokes anti-alias too thin
                            // to keep the grey's contrast.
                            font.weight: Theme.weightMedium
                        }
                    }
                    Item { visible: root.showAscii; width: root._gapW; height: 1 }
                    Text {
                        objectName: "_asciiLabel"
                        visible: root.showAscii
                        text: "ASCII"
                        color: Theme.textDisabled
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: 10
                        font.weight: Theme.weightMedium
                    }
                }
            }

            Flickable {
                id: _flick
                objectName: "_flick"
                width: parent.width
                height: root.height - 24
                contentWidth: Math.max(width, root._rowWidth)
                contentHeight: root._rows * root.rowHeight + 8
                clip: true
                QQC.ScrollBar.vertical: QQC.ScrollBar { }
                QQC.ScrollBar.horizontal: QQC.ScrollBar { }

                Column {
                    id: _rowsColumn
                    objectName: "_rowsColumn"
                    width: _flick.contentWidth
                    spacing: 0
                    topPadding: 4

                    Repeater {
                        model: root._rows
                        delegate: Row {
                            id: _rq1
                            required property int index
                            objectName: "_row" + index
                            spacing: 0
                            height: root.rowHeight
                            width: parent ? parent.width : 0

                            Rectangle {
                                color: "transparent"
                                width: root._addrW + 8
                                height: _rq1.height
                                Text {
                                    objectName: "_address"
                                    anchors.right: parent.right
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: root._address(_rq1.index)
                                    color: Theme.textDisabled
                                    font.family: Theme.fontFamilyMono
                                    font.pixelSize: Theme.textSm
                                }
                            }

                            Row {
                                spacing: 0
                                height: _rq1.height
                                Repeater {
                                    model: root._columns
                                    delegate: Rectangle {
                                        id: _dg
                                        required property int index
                                        readonly property int offset: _rq1.index * root._columns + index
                                        readonly property bool valid: offset < root._length
                                        readonly property int value: valid ? root.hexBytes[offset] : 0
                                        objectName: "_cell" + offset
                                        width: 26
                                        height: root.rowHeight
                                        color: offset === root.selectedOffset ? root._tint
                                             : _hvH.hovered && valid ? Theme.hover
                                             : "transparent"
                                        border.width: offset === root._cursor && root.activeFocus && InputModality.keyboard ? 1 : 0
                                        border.color: Theme.primary

                                        HoverHandler { id: _hvH; objectName: "_hvH" }
                                        Text {
                                            objectName: "_hexText"
                                            width: _dg.width
                                            height: _dg.height
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                            text: _dg.valid ? root._toHex2(_dg.value) : ""
                                            color: !_dg.valid ? "transparent"
                                                 : _dg.value === 0 ? Theme.textDisabled
                                                 : (_dg.value < 0x20 || _dg.value >= 0x7f) ? Theme.warningText
                                                 : _dg.offset === root.selectedOffset ? Theme.primaryText
                                                 : Theme.textPrimary
                                            font.family: Theme.fontFamilyMono
                                            font.pixelSize: Theme.textSm
                                        }
                                        MouseArea {
                                            objectName: "_cellArea"
                                            anchors.fill: parent
                                            visible: _dg.valid
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: {
                                                root._cursor = _dg.offset
                                                root.selectedOffset = _dg.offset
                                                root.byteSelected(_dg.offset, root.hexBytes[_dg.offset])
                                            }
                                        }
                                    }
                                }
                            }

                            Item { visible: root.showAscii; width: root._gapW; height: _rq1.height }

                            Row {
                                visible: root.showAscii
                                spacing: 0
                                height: _rq1.height
                                Repeater {
                                    model: root._columns
                                    delegate: Text {
                                        id: _asciiCell
                                        required property int index
                                        readonly property int offset: _rq1.index * root._columns + index
                                        readonly property bool valid: offset < root._length
                                        readonly property int value: valid ? root.hexBytes[offset] : 0
                                        objectName: "_char" + offset
                                        width: 9
                                        height: _rq1.height
                                        verticalAlignment: Text.AlignVCenter
                                        horizontalAlignment: Text.AlignLeft
                                        textFormat: Text.PlainText
                                        text: !valid ? "" : root._isPrint(value) ? String.fromCharCode(value) : "\u00b7"
                                        color: !valid ? "transparent"
                                             : offset === root.selectedOffset ? Theme.primaryText
                                             : root._isPrint(value) ? Theme.textPrimary
                                             : Theme.textDisabled
                                        font.family: Theme.fontFamilyMono
                                        font.pixelSize: Theme.textSm
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
