pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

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
        _familyPopup.visible = false
        _searchInput.text = ""
        _emit()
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
                onClicked: _weightPopup.visible = !_weightPopup.visible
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
            Text {
                anchors.centerIn: parent
                text: "I"
                color: root.pickedItalic ? Theme.primary : Theme.textSecondary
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

                Row {
                    id: _searchRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.sp2
                    anchors.rightMargin: Theme.sp2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.magnifyingGlass
                        size: 11
                    }

                    TextInput {
                        id: _searchInput
                        objectName: "_searchInput"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _searchRow.width - 20 - Theme.sp2
                        clip: true
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        onTextChanged: _familyList.query = text

                        Text {
                            visible: _searchInput.text === ""
                            text: "Search font…"
                            color: Theme.textDisabled
                            font: _searchInput.font
                        }
                    }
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
                    width: ListView.view.width
                    height: 28
                    color: _rowHov.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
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
                        color: _familyRow._current ? Theme.primary : Theme.textPrimary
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
                    color: _weightRow._current ? Theme.primary : Theme.textPrimary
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
