pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// One element's typed properties in a framed panel: a header naming the
// element, a name filter, and the properties grouped under their categories,
// each value coloured by its declared type. A click on a property reports its
// name and value through propertyClicked; what follows is the host's.
Item {
    id: root

    property var element: null
    property string searchText: ""

    signal propertyClicked(string name, var value)

    readonly property var _grouped: {
        const el = root.element
        if (!el || !el.properties)
            return []
        const query = root.searchText.toLowerCase()
        const order = []
        const members = {}
        const props = el.properties
        for (let i = 0; i < props.length; ++i) {
            const p = props[i]
            const name = root._nameOf(p)
            if (query !== "" && name.toLowerCase().indexOf(query) < 0)
                continue
            const cat = (p && p.category) ? String(p.category) : "General"
            if (!Object.prototype.hasOwnProperty.call(members, cat)) {
                members[cat] = []
                order.push(cat)
            }
            members[cat].push(p)
        }
        const out = []
        for (let c = 0; c < order.length; ++c) {
            out.push({ isHeader: true, label: order[c] })
            const list = members[order[c]]
            for (let m = 0; m < list.length; ++m)
                out.push({ isHeader: false, prop: list[m] })
        }
        return out
    }

    implicitWidth: 280
    implicitHeight: 360

    // The keyboard's property, a position among the property rows (headers
    // are passed over): Up, Down, PageUp, PageDown, Home and End move it (in
    // sight), Space and Return report it as a click.
    property int _cursor: -1
    readonly property var _propRows: {
        const out = []
        const g = _grouped
        for (let i = 0; i < g.length; ++i)
            if (g[i] && !g[i].isHeader)
                out.push(i)
        return out
    }
    readonly property var _cursorProp: _cursor >= 0 && _cursor < _propRows.length ? _grouped[_propRows[_cursor]].prop : null
    on_PropRowsChanged: if (_cursor >= _propRows.length) _cursor = _propRows.length - 1

    function _nameOf(p) {
        return (p && p.name !== undefined && p.name !== null) ? String(p.name) : ""
    }

    function _valueText(v) {
        if (v === undefined || v === null)
            return "null"
        if (typeof v === "boolean")
            return v ? "true" : "false"
        return v.toString()
    }

    function _valueColor(type) {
        if (type === "number")
            return Theme.info
        if (type === "boolean")
            return Theme.warning
        if (type === "color")
            return Theme.success
        if (type === "string")
            return Theme.primary
        return Theme.textPrimary
    }

    // A value that is no colour the platform can read fills the swatch black.
    function _swatchColor(v) {
        if (!v)
            return "#000000"
        const s = String(v)
        return KavrinPlatform.isColorName(s) ? s : "#000000"
    }

    Rectangle {
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "_elementHeader"
                width: parent.width
                height: 52
                color: Theme.panel
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }
                Column {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.sp3
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "_tagLine"
                        text: root.element ? "<" + (root.element.tag ? String(root.element.tag) : "unknown") + ">"
                                           : "No element"
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.primaryText
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                        font.bold: true
                    }
                    Text {
                        objectName: "_idLine"
                        text: root.element ? "#" + (root.element.id ? String(root.element.id) : "anonymous") : ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textDisabled
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: 11
                    }
                }
            }

            Rectangle {
                objectName: "_filterBar"
                width: parent.width
                height: 36
                color: "transparent"
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }
                SearchRow {
                    id: _ipSearch
                    inputName: "_ipSearch"
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp2
                    anchors.rightMargin: Theme.sp2
                    tabStop: true
                    accessibleName: "Filter properties"
                    onTextChanged: root.searchText = text
                    placeholderName: "_placeholder"
                    placeholder: "Filter\u2026"
                }
                FocusRing {
                    objectName: "_focusRing"
                    target: _ipSearch.input
                    gap: 0
                }
            }

            Item {
                id: _listBox
                objectName: "_listBox"
                width: parent.width
                height: Math.max(0, root.height - 52 - 36)

                ListView {
                    id: _list
                    objectName: "_list"
                    anchors.fill: parent
                    // A count: the rows read their entries from _grouped, which is
                    // never converted as a whole.
                    model: root._grouped.length
                    clip: true
                    QQC.ScrollBar.vertical: QQC.ScrollBar { objectName: "_scrollBar" }


                    // One delegate shows a category header or a property row by
                    // the entry's isHeader.
                    // Entries are read from _grouped itself, so that a click reports
                    // the host's value and not a converted copy of it.
                    delegate: Item {
                        id: _entry
                        required property int index
                        readonly property var rowData: root._grouped[index]
                        readonly property bool _isHeader: !!(rowData && rowData.isHeader)
                        objectName: "_entry" + index
                        width: parent ? parent.width : 0
                        height: _isHeader ? 24 : 30

                        Rectangle {
                            id: _ipHeader
                            objectName: "_ipHeader"
                            visible: _entry._isHeader
                            anchors.fill: parent
                            color: Theme.panel
                            Rectangle {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                height: 1
                                color: Theme.border
                            }
                            Text {
                                objectName: "_catLabel"
                                anchors.left: parent.left
                                anchors.leftMargin: Theme.sp3
                                anchors.verticalCenter: parent.verticalCenter
                                text: _entry._isHeader ? String(_entry.rowData.label) : ""
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: 10
                                font.weight: Font.Medium
                            }
                        }

                        Rectangle {
                            id: _ipRowR
                            objectName: "_ipRowR"
                            readonly property var prop: (!_entry._isHeader && _entry.rowData && _entry.rowData.prop) || ({})
                            readonly property bool _isColor: prop.type === "color"
                            visible: !_entry._isHeader
                            anchors.fill: parent
                            color: _ipH.hovered ? Theme.hover : "transparent"
                            border.width: root._cursor >= 0 && root._propRows[root._cursor] === _entry.index
                                          && _listKeys.activeFocus && InputModality.keyboard ? 1 : 0
                            border.color: Theme.primary
                            HoverHandler {
                                id: _ipH
                                objectName: "_ipH"
                            }
                            Rectangle {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                height: 1
                                color: Theme.border
                            }
                            Row {
                                id: _propRow
                                anchors.fill: parent
                                anchors.leftMargin: Theme.sp3
                                anchors.rightMargin: Theme.sp3
                                spacing: Theme.sp3
                                Text {
                                    objectName: "_name"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: _ipRowR.width * 0.45
                                    text: root._nameOf(_ipRowR.prop)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    color: Theme.textSecondary
                                    font.family: Theme.fontFamilyMono
                                    font.pixelSize: 11
                                }
                                Rectangle {
                                    objectName: "_swatch"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: _ipRowR._isColor
                                    width: 14
                                    height: 14
                                    radius: 3
                                    color: _ipRowR._isColor ? root._swatchColor(_ipRowR.prop.value) : "#000000"
                                    border.width: 1
                                    border.color: Theme.border
                                }
                                Text {
                                    objectName: "_value"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: _ipRowR.width * 0.55 - Theme.sp3 - (_ipRowR._isColor ? 18 : 0)
                                    text: root._valueText(_ipRowR.prop.value)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    color: root._valueColor(_ipRowR.prop.type)
                                    font.family: Theme.fontFamilyMono
                                    font.pixelSize: 11
                                }
                            }
                            MouseArea {
                                objectName: "_ipArea"
                                anchors.fill: parent
                                enabled: !_entry._isHeader
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    root._cursor = root._propRows.indexOf(_entry.index)
                                    root.propertyClicked(root._nameOf(_ipRowR.prop), _ipRowR.prop.value)
                                }
                            }
                        }
                    }
                }

                // Over the view, not in it: a view with the keys hands them to
                // its current item.
                Item {
                    id: _listKeys
                    objectName: "_listKeys"
                    anchors.fill: parent
                    activeFocusOnTab: true
                    Accessible.role: Accessible.List
                    Accessible.name: root._cursorProp === null ? "Properties"
                        : root._nameOf(root._cursorProp) + ": " + root._valueText(root._cursorProp.value)
                    Accessible.description: root._cursorProp === null ? "" : String(root._cursorProp.type || "")
                    Accessible.focusable: true
                    onActiveFocusChanged: if (activeFocus && root._cursor < 0 && root._propRows.length > 0) root._cursor = 0
                    Keys.onPressed: event => {
                        const n = root._propRows.length
                        const to = CursorKeys.step(event, root._cursor, n, Math.max(1, Math.floor(_list.height / 30) - 1), false)
                        if (to >= 0) {
                            root._cursor = to
                            // A category's header shows with its first row.
                            const at = root._propRows[to]
                            _list.positionViewAtIndex(at > 0 && root._grouped[at - 1].isHeader ? at - 1 : at, ListView.Contain)
                            _list.positionViewAtIndex(at, ListView.Contain)
                        } else if (root._cursorProp !== null && KeyActions.activates(event)) {
                            root.propertyClicked(root._nameOf(root._cursorProp), root._cursorProp.value)
                        }
                    }

                    FocusRing {
                        objectName: "_listRing"
                        target: _listKeys
                        gap: 0
                    }
                }
            }
        }
    }
}
