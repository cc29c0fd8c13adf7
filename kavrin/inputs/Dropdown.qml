pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import Kavrin
import Kavrin.Private

// A labelled single-choice field: the box shows the chosen option (or a
// placeholder) and opens a pop-up list of every option beneath itself.
Item {
    id: root

    property var model: []
    property int currentIndex: 0
    property string label: ""
    property string placeholder: "Select an option"
    property string helper: ""
    property string errorText: ""
    property bool disabled: false

    readonly property bool hasError: errorText !== ""
    readonly property bool _inRange: model !== null && model !== undefined
        && currentIndex >= 0 && currentIndex < (model.length || 0)
    readonly property string currentLabel: _inRange ? _shownText(model[currentIndex]) : ""
    readonly property var currentValue: {
        if (!_inRange)
            return null
        const item = model[currentIndex]
        return _isMap(item) ? item.value : item
    }
    readonly property bool _open: _popup.visible

    readonly property int _count: model !== null && model !== undefined ? (model.length || 0) : 0
    readonly property real _listHeight: _count > 0 ? 34 * _count + 2 * (_count - 1) : 0

    implicitWidth: 240
    implicitHeight: _column.implicitHeight

    // Keys of a platform drop-down: Space, Return, Down or F4 open the list
    // on the chosen option; in the list the arrows, Home, End, PageUp and
    // PageDown move, Space or Return choose and Escape closes, and the field
    // takes the keys back.
    activeFocusOnTab: !disabled
    Accessible.role: Accessible.ComboBox
    Accessible.name: label !== "" ? label : placeholder
    Accessible.description: currentLabel !== "" ? currentLabel : helper
    Accessible.focusable: !disabled
    Keys.onPressed: event => {
        const k = event.key
        if (disabled || !(k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter || k === Qt.Key_Down
                || k === Qt.Key_F4))
            return
        event.accepted = true
        open()
        _list.currentIndex = _inRange ? currentIndex : 0
        _list.forceActiveFocus()
    }

    function _listKey(event) {
        const k = event.key
        const last = _count - 1
        const page = Math.max(1, Math.floor(_list.height / 36))
        let at = _list.currentIndex
        if (k === Qt.Key_Home)
            at = 0
        else if (k === Qt.Key_End)
            at = last
        else if (k === Qt.Key_PageUp)
            at -= page
        else if (k === Qt.Key_PageDown)
            at += page
        else if (k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter) {
            event.accepted = true
            if (at >= 0 && at <= last)
                currentIndex = at
            close()
            return
        } else if (k === Qt.Key_Escape) {
            event.accepted = true
            close()
            return
        } else
            return
        event.accepted = true
        _list.currentIndex = Math.max(0, Math.min(last, at))
    }

    function open() {
        if (!disabled)
            _popup.open()
    }

    function close() {
        _popup.close()
    }

    function _isMap(item) {
        return item !== null && typeof item === "object"
    }

    function _shownText(item) {
        if (_isMap(item))
            return item.label ? String(item.label) : ""
        return String(item)
    }

    Column {
        id: _column
        objectName: "_column"
        width: parent.width
        spacing: Theme.sp1

        Text {
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.hasError ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }

        PickerFrame {
            id: _trigger
            objectName: "_trigger"
            width: parent.width
            height: Theme.textBase + 2 * Theme.sp2 + 2
            radius: Theme.radiusSm
            active: root._open
            error: root.hasError
            disabled: root.disabled
            errorThickens: false
            hoverable: true
            hoverName: "_hover"

            FocusRing {
                objectName: "_focusRing"
                target: root
                shapeRadius: Theme.radiusSm
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2

                Text {
                    id: _shown
                    objectName: "_shown"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    readonly property bool _placeholderShown: root.currentLabel === ""
                    text: _placeholderShown ? root.placeholder : root.currentLabel
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: _placeholderShown || root.disabled ? Theme.textDisabled : Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                }

                Icon {
                    Layout.alignment: Qt.AlignVCenter
                    size: 14
                    name: root._open ? Icons.caretUp : Icons.caretDown
                    color: root._open ? Theme.primary : Theme.textSecondary
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                }
            }

            MouseArea {
                id: _triggerMouse
                objectName: "_triggerMouse"
                anchors.fill: parent
                enabled: !root.disabled
                cursorShape: Qt.PointingHandCursor
                // A press outside the open list already starts closing it;
                // the click must then not open it again.
                property bool _wasOpen: false
                onPressed: _wasOpen = root._open
                onClicked: {
                    if (_wasOpen)
                        root.close()
                    else
                        root.open()
                }
            }
        }

        Text {
            visible: root.hasError || root.helper !== ""
            text: root.hasError ? root.errorText : root.helper
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.hasError ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }

    readonly property T.Popup _popup: T.Popup {
        parent: _trigger
        x: 0
        y: _trigger.height + Theme.sp1
        width: _trigger.width
        height: Math.min(root._listHeight + 2 * Theme.sp1, 240)
        padding: Theme.sp1
        // Keep the list inside the window when the field is near an edge.
        margins: Theme.sp1
        modal: false
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        // Closed from the keyboard, the field takes the keys back.
        onClosed: if (InputModality.keyboard) root.forceActiveFocus()

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.durationFast }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.durationFast }
        }

        background: Rectangle {
            color: Theme.surface
            radius: Theme.radiusSm
            border.width: 1
            border.color: Theme.border

            Rectangle {
                anchors.fill: parent
                anchors.margins: -1
                z: -1
                radius: parent.radius + 1
                color: "transparent"
                border.width: 1
                border.color: Theme.shadowColor
                opacity: Theme.shadowSmOpacity * 1.5
            }
        }

        contentItem: ListView {
            id: _list
            objectName: "_list"
            clip: true
            spacing: 2
            boundsBehavior: Flickable.StopAtBounds
            // Options are made while the list shows: a closed field whose
            // options change (a result's columns, on every run) makes none.
            model: root._open ? root.model : []
            // Up and Down are the list's own; the rest are the field's.
            keyNavigationEnabled: true
            Keys.onPressed: event => root._listKey(event)

            delegate: Rectangle {
                id: _option
                objectName: "_option"
                required property var modelData
                required property int index
                readonly property bool selected: root.currentIndex === index
                readonly property string optLabel: root._shownText(modelData)

                width: ListView.view.width
                height: 34
                radius: Theme.radiusSm
                color: selected ? Theme.primarySubtle
                    : _optionHover.hovered || ListView.isCurrentItem && InputModality.keyboard ? Theme.panel : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                HoverHandler { id: _optionHover }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    spacing: Theme.sp2

                    Text {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: _option.optLabel
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: _option.selected ? Theme.primaryText : Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: _option.selected ? Theme.weightSemibold : Theme.weightRegular
                    }

                    Icon {
                        Layout.alignment: Qt.AlignVCenter
                        visible: _option.selected
                        name: Icons.check
                        color: Theme.primary
                        size: (Theme.textSm) + 2
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.currentIndex = _option.index
                        root.close()
                    }
                }
            }
        }
    }
}
