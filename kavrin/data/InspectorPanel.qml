pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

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
                        color: Theme.primary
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
                Row {
                    id: _filterRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp2
                    anchors.rightMargin: Theme.sp2
                    spacing: Theme.sp2
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.magnifyingGlass
                        size: 11
                    }
                    TextInput {
                        id: _ipSearch
                        objectName: "_ipSearch"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _filterRow.width - 20 - Theme.sp2
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        clip: true
                        onTextChanged: root.searchText = text
                        Text {
                            objectName: "_placeholder"
                            visible: _ipSearch.text === ""
                            text: "Filter\u2026"
                            color: Theme.textDisabled
                            font: _ipSearch.font
                        }
                    }
                }
            }

            ListView {
                id: _list
                objectName: "_list"
                width: parent.width
                height: Math.max(0, root.height - 52 - 36)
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
                            onClicked: root.propertyClicked(root._nameOf(_ipRowR.prop), _ipRowR.prop.value)
                        }
                    }
                }
            }
        }
    }
}
