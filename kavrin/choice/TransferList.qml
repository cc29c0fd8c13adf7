pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "keyactions.js" as KeyActions

// Divides text entries between an available list (left) and a selected list
// (right). Row clicks check values; the four buttons move the checked or all
// entries across. Every move writes new arrays, then emits
// `selectionChanged` with the new `selected`; the host's arrays are never
// changed in place.
Item {
    id: root

    property var available: []
    property var selected: []
    property string availableLabel: "Available"
    property string selectedLabel: "Selected"

    signal selectionChanged(var newSelected)

    property var _availChecked: []
    property var _selChecked: []

    implicitWidth: 480
    implicitHeight: 300

    function _arr(a) {
        return Array.isArray(a) ? a : []
    }

    function _moveToSelected() {
        const checked = new Set(_availChecked)
        const sel = _arr(selected).slice()
        const remaining = []
        const avail = _arr(available)
        for (let i = 0; i < avail.length; ++i) {
            if (checked.has(avail[i]))
                sel.push(avail[i])
            else
                remaining.push(avail[i])
        }
        root.available = remaining
        root.selected = sel
        root._availChecked = []
        root.selectionChanged(root.selected)
    }

    function _moveAllToSelected() {
        root.selected = _arr(selected).concat(_arr(available))
        root.available = []
        root._availChecked = []
        root.selectionChanged(root.selected)
    }

    function _moveToAvailable() {
        const checked = new Set(_selChecked)
        const avail = _arr(available).slice()
        const remaining = []
        const sel = _arr(selected)
        for (let i = 0; i < sel.length; ++i) {
            if (checked.has(sel[i]))
                avail.push(sel[i])
            else
                remaining.push(sel[i])
        }
        root.available = avail
        root.selected = remaining
        root._selChecked = []
        root.selectionChanged(root.selected)
    }

    function _moveAllToAvailable() {
        root.available = _arr(available).concat(_arr(selected))
        root.selected = []
        root._selChecked = []
        root.selectionChanged(root.selected)
    }

    // One of the two lists: a header with its count and a list of rows that
    // propose a new checked set on each click; the owner binds `checked`.
    component TListPanel: Rectangle {
        id: _panel

        property string panelLabel: ""
        property var items: []
        property var checked: []

        signal checkedUpdated(var newChecked)

        readonly property var _items: Array.isArray(items) ? items : []
        readonly property var _checkedSet: new Set(Array.isArray(checked) ? checked : [])

        radius: Theme.radiusSm
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        clip: true

        // One Tab stop: Up and Down, Home and End move along the rows,
        // Space checks or clears the row the keys are on.
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: panelLabel
        Accessible.description: {
            const i = _list.currentIndex
            if (!activeFocus || i < 0 || i >= _items.length)
                return _items.length + " entries"
            return String(_items[i]) + (_checkedSet.has(_items[i]) ? ", checked" : "")
        }
        Accessible.focusable: true
        Keys.onPressed: event => {
            const n = _items.length
            let i = _list.currentIndex
            switch (event.key) {
            case Qt.Key_Up: i -= 1; break
            case Qt.Key_Down: i += 1; break
            case Qt.Key_Home: i = 0; break
            case Qt.Key_End: i = n - 1; break
            case Qt.Key_Space:
                event.accepted = true
                if (i >= 0 && i < n)
                    _toggle(_items[i])
                return
            default: return
            }
            event.accepted = true
            if (n === 0)
                return
            _list.currentIndex = Math.max(0, Math.min(n - 1, i))
            _list.positionViewAtIndex(_list.currentIndex, ListView.Contain)
        }
        FocusRing { objectName: "_focusRing"; target: _panel; gap: -2; shapeRadius: Theme.radiusSm }

        function _toggle(value) {
            const c = (Array.isArray(checked) ? checked : []).slice()
            const at = c.indexOf(value)
            if (at >= 0)
                c.splice(at, 1)
            else
                c.push(value)
            _panel.checkedUpdated(c)
        }

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "_header"
                width: _panel.width
                height: 32
                color: Theme.panel

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2

                    Text {
                        objectName: "_panelLabel"
                        text: _panel.panelLabel
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: 500
                    }
                    Rectangle {
                        objectName: "_badge"
                        visible: _panel._items.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        height: 18
                        width: _panel._items.length > 0 ? _countText.implicitWidth + 8 : 0
                        radius: Theme.radiusFull
                        color: Theme.primary
                        Text {
                            id: _countText
                            objectName: "_countText"
                            anchors.centerIn: parent
                            text: String(_panel._items.length)
                            color: Theme.textOnPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                            // Light type of this size on the accent thins
                            // below 4.5:1 as drawn; a count in a pill is bold.
                            font.weight: Font.Bold
                        }
                    }
                }
            }

            ListView {
                id: _list
                objectName: "_list"
                width: _panel.width
                height: _panel.height - 32
                clip: true
                model: _panel._items
                QQC.ScrollBar.vertical: QQC.ScrollBar {}

                delegate: Rectangle {
                    id: _row
                    required property var modelData
                    required property int index
                    readonly property bool isChecked: _panel._checkedSet.has(modelData)
                    objectName: "_row" + index
                    width: ListView.view ? ListView.view.width : 0
                    height: 32
                    color: isChecked ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                     : (_rowHover.hovered ? Theme.hover : "transparent")
                    HoverHandler { id: _rowHover }
                    // The row the keys are on.
                    Rectangle {
                        objectName: "_cursor"
                        anchors.fill: parent
                        visible: _panel.activeFocus && _list.currentIndex === _row.index
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.primary
                    }

                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp2

                        Rectangle {
                            objectName: "_box"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            radius: 3
                            border.width: 1
                            color: _row.isChecked ? Theme.primary : "transparent"
                            border.color: _row.isChecked ? Theme.primary : Theme.border
                            Icon {
                                objectName: "_mark"
                                anchors.centerIn: parent
                                visible: _row.isChecked
                                name: Icons.check
                                color: Theme.textOnPrimary
                                size: 12
                            }
                        }
                        Text {
                            objectName: "_value"
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(_row.modelData)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }

                    MouseArea {
                        objectName: "_rowArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: _panel._toggle(_panel._items[_row.index])
                    }
                }
            }
        }
    }

    component MoveButton: Rectangle {
        id: _button
        property string glyph: ""
        property string label: ""
        signal activated()
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                _button.activated()
        }
        FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusSm }
        width: 60
        height: 32
        radius: Theme.radiusSm
        border.width: 1
        border.color: _buttonHover.hovered ? Theme.primary : Theme.border
        color: _buttonHover.hovered ? Theme.primary : Theme.surface
        Behavior on color { ColorAnimation { duration: 80 } }
        HoverHandler { id: _buttonHover }
        Text {
            anchors.centerIn: parent
            text: _button.glyph
            color: _buttonHover.hovered ? Theme.textOnPrimary : Theme.textPrimary
            font.pixelSize: 16
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: _button.activated()
        }
    }

    Row {
        id: _row
        anchors.fill: parent
        spacing: Theme.sp3

        TListPanel {
            id: _availPanel
            objectName: "_availPanel"
            width: (_row.width - 60 - 2 * Theme.sp3) / 2
            height: _row.height
            panelLabel: root.availableLabel
            items: root.available
            checked: root._availChecked
            onCheckedUpdated: c => root._availChecked = c
        }

        Column {
            id: _buttons
            objectName: "_buttons"
            width: 60
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.sp2

            MoveButton { objectName: "_toSelected"; glyph: "\u203A"; label: "Move checked to " + root.selectedLabel; onActivated: root._moveToSelected() }
            MoveButton { objectName: "_allToSelected"; glyph: "\u00BB"; label: "Move all to " + root.selectedLabel; onActivated: root._moveAllToSelected() }
            MoveButton { objectName: "_toAvailable"; glyph: "\u2039"; label: "Move checked to " + root.availableLabel; onActivated: root._moveToAvailable() }
            MoveButton { objectName: "_allToAvailable"; glyph: "\u00AB"; label: "Move all to " + root.availableLabel; onActivated: root._moveAllToAvailable() }
        }

        TListPanel {
            id: _selPanel
            objectName: "_selPanel"
            width: (_row.width - 60 - 2 * Theme.sp3) / 2
            height: _row.height
            panelLabel: root.selectedLabel
            items: root.selected
            checked: root._selChecked
            onCheckedUpdated: c => root._selChecked = c
        }
    }
}
