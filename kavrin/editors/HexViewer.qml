pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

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

    // The full row, so that no cell is cut off at the implicit width.
    implicitWidth: _addrW + 8 + _columns * 26 + (showAscii ? _gapW + _columns * 9 : 0)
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
                    x: root._addrW + 8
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
                    }
                }
            }

            Flickable {
                id: _flick
                objectName: "_flick"
                width: parent.width
                height: root.height - 24
                contentWidth: width
                contentHeight: root._rows * root.rowHeight + 8
                clip: true
                QQC.ScrollBar.vertical: QQC.ScrollBar { }

                Column {
                    id: _rowsColumn
                    objectName: "_rowsColumn"
                    width: _flick.width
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
                                                 : (_dg.value < 0x20 || _dg.value >= 0x7f) ? Theme.warning
                                                 : _dg.offset === root.selectedOffset ? Theme.primary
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
                                             : offset === root.selectedOffset ? Theme.primary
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
