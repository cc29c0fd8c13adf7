pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "keyactions.js" as KeyActions

// One row for choosing a font: a family out of the system's (a searchable
// list), one of eight named weights, a pixel size and italic. Every user
// action writes its property and then reports all four through
// `fontPicked`, also when the value stays as it was; the host's writes are
// never reported. Both lists are plain children drawn under the row, and
// only their own field or a choice opens or closes them.
Item {
    id: root

    property string pickedFamily: Qt.application.font.family
    property int pickedSize: 12
    property int pickedWeight: Font.Normal
    property bool pickedItalic: false

    signal fontPicked(string family, int size, int weight, bool italic)

    readonly property var _weights: [
        { label: "Thin", value: Font.Thin },
        { label: "Light", value: Font.Light },
        { label: "Regular", value: Font.Normal },
        { label: "Medium", value: Font.Medium },
        { label: "SemiBold", value: Font.DemiBold },
        { label: "Bold", value: Font.Bold },
        { label: "ExtraBold", value: Font.ExtraBold },
        { label: "Black", value: Font.Black }
    ]
    readonly property real _familyW: width - 130 - 100 - 44 - 3 * Theme.sp2

    implicitWidth: 460
    implicitHeight: 44

    onPickedSizeChanged: _sizeInput.text = String(pickedSize)
    Component.onCompleted: _sizeInput.text = String(pickedSize)

    function _emit() {
        fontPicked(pickedFamily, pickedSize, pickedWeight, pickedItalic)
    }

    function _weightLabel(w) {
        for (let i = 0; i < _weights.length; ++i)
            if (_weights[i].value === w)
                return _weights[i].label
        return "Regular"
    }

    // The system's families, read afresh for every query.
    function _families(query) {
        const all = Qt.fontFamilies()
        if (query === "")
            return all
        const q = query.toLowerCase()
        return all.filter(f => f.toLowerCase().indexOf(q) >= 0)
    }

    function _chooseFamily(name) {
        pickedFamily = name
        _closeFamilies()
        _searchInput.text = ""
        _emit()
    }

    // Closes the family list; keys that were in its search go back to the
    // family field.
    property bool _familyByKeys: false
    property bool _weightByKeys: false

    function _closeFamilies() {
        const hadKeys = _searchInput.activeFocus
        _familyPopup.visible = false
        if (hadKeys)
            _familyField.forceActiveFocus()
    }

    function _familyKey(event) {
        const n = _familyList.count
        let i = _familyList.currentIndex
        switch (event.key) {
        case Qt.Key_Down: i += 1; break
        case Qt.Key_Up: i -= 1; break
        case Qt.Key_PageDown: i += 7; break
        case Qt.Key_PageUp: i -= 7; break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            event.accepted = true
            if (i >= 0 && i < n)
                _chooseFamily(_familyList.model[i])
            return
        case Qt.Key_Escape:
            // Only a list the keys opened: one the pointer opened closes by
            // its field or a choice alone.
            if (!_familyByKeys)
                return
            event.accepted = true
            _closeFamilies()
            return
        default:
            return
        }
        event.accepted = true
        if (n === 0)
            return
        _familyList.currentIndex = Math.max(0, Math.min(n - 1, i))
        _familyList.positionViewAtIndex(_familyList.currentIndex, ListView.Contain)
    }

    // The weight field's arrows choose the lighter or bolder weight at once.
    function _weightKey(event) {
        let at = 0
        for (let i = 0; i < _weights.length; ++i)
            if (_weights[i].value === pickedWeight)
                at = i
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            event.accepted = true
            const next = Math.max(0, Math.min(_weights.length - 1, at + (event.key === Qt.Key_Down ? 1 : -1)))
            if (next !== at || _weights[at].value !== pickedWeight)
                _chooseWeight(_weights[next].value)
        } else if (event.key === Qt.Key_Escape && _weightPopup.visible && _weightByKeys) {
            event.accepted = true
            _weightPopup.visible = false
        } else if (KeyActions.activates(event)) {
            _weightByKeys = true
            _weightPopup.visible = !_weightPopup.visible
        }
    }

    function _chooseWeight(value) {
        pickedWeight = value
        _weightPopup.visible = false
        _emit()
    }

    function _step(by) {
        pickedSize = by < 0 ? Math.max(6, pickedSize - 1) : Math.min(144, pickedSize + 1)
        _sizeInput.text = String(pickedSize)
        _emit()
    }

    function _finishSize() {
        const n = parseInt(_sizeInput.text)
        if (!isNaN(n) && n >= 6 && n <= 144)
            pickedSize = n
        _sizeInput.text = String(pickedSize)
        _emit()
    }

    function _toggleItalic() {
        pickedItalic = !pickedItalic
        _emit()
    }

    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 44
        spacing: Theme.sp2

        PickerFrame {
            id: _familyField
            objectName: "_familyField"
            width: root._familyW
            height: 44
            radius: Theme.radiusSm
            active: _familyPopup.visible
            fadeDuration: 0
            clip: true
            // A combo box to the keyboard: Space, Return or Down opens the
            // list with the keys in its search.
            activeFocusOnTab: true
            Accessible.role: Accessible.ComboBox
            Accessible.name: "Font family"
            Accessible.description: root.pickedFamily
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (_familyPopup.visible)
                    return
                if (event.key === Qt.Key_Down || KeyActions.activates(event)) {
                    event.accepted = true
                    root._familyByKeys = true
                    _familyPopup.visible = true
                    const at = _familyList.model.indexOf(root.pickedFamily)
                    _familyList.currentIndex = at >= 0 ? at : 0
                    _searchInput.forceActiveFocus()
                }
            }
            // Inside: the field clips what it draws.
            FocusRing { objectName: "_focusRing"; gap: -2; shapeRadius: Theme.radiusSm }

            Text {
                objectName: "_familyName"
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp3
                anchors.right: _familyArrow.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.pickedFamily
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.textPrimary
                font.family: root.pickedFamily
                font.weight: root.pickedWeight
                font.italic: root.pickedItalic
                font.pixelSize: Theme.textSm
            }

            Icon {
                id: _familyArrow
                objectName: "_familyArrow"
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                name: _familyPopup.visible ? Icons.caretUp : Icons.caretDown
                color: Theme.textSecondary
                size: 12
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    root._familyByKeys = false
                    _familyPopup.visible = !_familyPopup.visible
                    _searchInput.forceActiveFocus()
                }
            }
        }

        PickerFrame {
            id: _weightField
            objectName: "_weightField"
            width: 130
            height: 44
            radius: Theme.radiusSm
            active: _weightPopup.visible
            fadeDuration: 0
            activeFocusOnTab: true
            Accessible.role: Accessible.ComboBox
            Accessible.name: "Font weight"
            Accessible.description: root._weightLabel(root.pickedWeight)
            Accessible.focusable: true
            Keys.onPressed: event => root._weightKey(event)
            FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusSm }

            Text {
                objectName: "_weightName"
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp3
                anchors.right: _weightArrow.left
                anchors.verticalCenter: parent.verticalCenter
                text: root._weightLabel(root.pickedWeight)
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: root.pickedWeight
            }

            Icon {
                id: _weightArrow
                objectName: "_weightArrow"
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                name: _weightPopup.visible ? Icons.caretUp : Icons.caretDown
                color: Theme.textSecondary
                size: 12
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    root._weightByKeys = false
                    _weightPopup.visible = !_weightPopup.visible
                }
            }
        }

        Rectangle {
            objectName: "_sizeBox"
            width: 100
            height: 44
            radius: Theme.radiusSm
            color: Theme.surface
            border.width: 1
            border.color: _sizeInput.activeFocus ? Theme.primary : Theme.border
            clip: true

            Row {
                anchors.fill: parent

                Rectangle {
                    objectName: "_sizeDown"
                    width: 28
                    height: parent.height
                    color: _downHov.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: 80 } }
                    HoverHandler { id: _downHov }
                    Text {
                        anchors.centerIn: parent
                        text: "−"
                        color: Theme.textPrimary
                        font.pixelSize: 14
                    }
                    Rectangle {
                        anchors.right: parent.right
                        width: 1
                        height: parent.height
                        color: Theme.border
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._step(-1)
                    }
                }

                TextInput {
                    id: _sizeInput
                    objectName: "_sizeInput"
                    width: parent.width - 56
                    height: parent.height
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    selectByMouse: true
                    inputMethodHints: Qt.ImhDigitsOnly
                    clip: true
                    // A spin box to the keyboard: Up and Down step the size.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.SpinBox
                    Accessible.name: "Font size"
                    Keys.onUpPressed: root._step(1)
                    Keys.onDownPressed: root._step(-1)
                    // Return finishes an edit and keeps the focus, so the
                    // later loss of focus finishes it once more.
                    Keys.onReturnPressed: root._finishSize()
                    Keys.onEnterPressed: root._finishSize()
                    onActiveFocusChanged: if (!activeFocus) root._finishSize()
                }

                Rectangle {
                    objectName: "_sizeUp"
                    width: 28
                    height: parent.height
                    color: _upHov.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: 80 } }
                    HoverHandler { id: _upHov }
                    Text {
                        anchors.centerIn: parent
                        text: "+"
                        color: Theme.textPrimary
                        font.pixelSize: 14
                    }
                    Rectangle {
                        anchors.left: parent.left
                        width: 1
                        height: parent.height
                        color: Theme.border
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._step(1)
                    }
                }
            }
        }

        Rectangle {
            objectName: "_italic"
            width: 44
            height: 44
            radius: Theme.radiusSm
            color: root.pickedItalic ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)
                : _italicHov.hovered ? Theme.panel : Theme.surface
            Behavior on color { ColorAnimation { duration: 80 } }
            border.width: root.pickedItalic ? 2 : 1
            border.color: root.pickedItalic ? Theme.primary : Theme.border
            HoverHandler { id: _italicHov }
            activeFocusOnTab: true
            Accessible.role: Accessible.CheckBox
            Accessible.name: "Italic"
            Accessible.checkable: true
            Accessible.checked: root.pickedItalic
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root._toggleItalic()
            }
            FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusSm }
            Text {
                anchors.centerIn: parent
                text: "I"
                color: root.pickedItalic ? Theme.primaryText : Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
                font.italic: true
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root._toggleItalic()
            }
        }
    }

    Rectangle {
        id: _familyPopup
        objectName: "_familyPopup"
        visible: false
        x: 0
        y: 48
        z: 200
        width: root._familyW
        height: 260
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        clip: true

        Column {
            anchors.fill: parent

            Item {
                width: parent.width
                height: 36

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                SearchRow {
                    id: _searchInput
                    inputName: "_searchInput"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.sp2
                    anchors.rightMargin: Theme.sp2
                    anchors.verticalCenter: parent.verticalCenter
                    accessibleName: "Search font\u2026"
                    accessibleDescription: _familyList.currentIndex >= 0 && _familyList.currentIndex < _familyList.count
                        ? _familyList.model[_familyList.currentIndex] : ""
                    onTextChanged: {
                        _familyList.query = text
                        _familyList.currentIndex = 0
                    }
                    onKeyPressed: event => root._familyKey(event)
                    placeholder: "Search font…"
                }
            }

            ListView {
                id: _familyList
                objectName: "_familyList"
                property string query: ""
                width: parent.width
                height: 224
                clip: true
                // Only the rows in view and a row or two around them: each
                // row loads its own family to draw its name.
                cacheBuffer: 56
                model: root._families(query)
                QQC.ScrollBar.vertical: QQC.ScrollBar {}

                delegate: Rectangle {
                    id: _familyRow
                    objectName: "_familyRow"
                    required property string modelData
                    readonly property bool _current: modelData === root.pickedFamily
                    // The row the keys are on is lit as under the pointer.
                    readonly property bool _keyed: _searchInput.activeFocus && ListView.isCurrentItem
                    width: ListView.view.width
                    height: 28
                    color: _rowHov.hovered || _keyed ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                        : _current ? Theme.panel : "transparent"
                    HoverHandler { id: _rowHov }
                    Text {
                        objectName: "_familyRowText"
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        text: _familyRow.modelData
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: _familyRow._current ? Theme.primaryText : Theme.textPrimary
                        font.family: _familyRow.modelData
                        font.pixelSize: Theme.textSm
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._chooseFamily(_familyRow.modelData)
                    }
                }
            }
        }
    }

    Rectangle {
        id: _weightPopup
        objectName: "_weightPopup"
        visible: false
        x: root.width - 130 - 100 - 44 - 2 * Theme.sp2
        y: 48
        z: 200
        width: 130
        height: root._weights.length * 30 + 2
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        clip: true

        ListView {
            objectName: "_weightList"
            anchors.fill: parent
            interactive: false
            model: root._weights
            delegate: Rectangle {
                id: _weightRow
                objectName: "_weightRow"
                required property var modelData
                readonly property bool _current: modelData.value === root.pickedWeight
                width: ListView.view.width
                height: 30
                color: _wHov.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                    : _current ? Theme.panel : "transparent"
                HoverHandler { id: _wHov }
                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    text: _weightRow.modelData.label
                    color: _weightRow._current ? Theme.primaryText : Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: _weightRow.modelData.value
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._chooseWeight(_weightRow.modelData.value)
                }
            }
        }
    }
}
