pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The strip in which the rows of the result are narrowed to those holding a
// text. It filters nothing itself: every change of the field goes whole to
// the model's setFilterText, and the field follows the model's filterText,
// so it always shows the filter the grid applies.
Rectangle {
    id: root

    required property Item table
    readonly property alias input: _filterInput
    readonly property var _model: table.model

    height: 36
    color: Theme.panel
    z: 2
    visible: table.errorMessage === "" && !!_model && _model.totalRowCount > 0

    function _send(text) {
        const m = _model
        if (m && typeof m.setFilterText === "function")
            m.setFilterText(text)
    }

    // Another tab's model: the field empties and that model shows all its
    // rows, even when the field was empty already.
    on_ModelChanged: {
        _filterInput.text = ""
        _send("")
    }

    Connections {
        target: root._model
        ignoreUnknownSignals: true
        function onFilterTextChanged() {
            const t = root._model.filterText
            if (t !== _filterInput.text)
                _filterInput.text = t
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    Row {
        id: _fieldRow
        anchors.left: parent.left
        anchors.leftMargin: Theme.sp2
        anchors.right: _filterCount.visible ? _filterCount.left : parent.right
        anchors.rightMargin: _filterCount.visible ? Theme.sp1 : Theme.sp2 + Theme.sp1
        height: parent.height
        spacing: Theme.sp1

        Icon {
            objectName: "_filterIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.magnifyingGlass
            size: 14
            color: _filterInput.activeFocus ? Theme.primary : Theme.textDisabled
        }
        TextInput {
            id: _filterInput
            objectName: "_filterInput"
            anchors.verticalCenter: parent.verticalCenter
            width: _fieldRow.width - _fieldRow.spacing - 14
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            selectByMouse: true
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: "Filter rows"
            selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
            selectedTextColor: Theme.textPrimary
            onTextChanged: root._send(text)
            Keys.onEscapePressed: {
                text = ""
                focus = false
            }

            Text {
                objectName: "_filterPlaceholder"
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: !_filterInput.activeFocus && _filterInput.text === ""
                text: "Filter rows…"
                textFormat: Text.PlainText
                color: Theme.textDisabled
                font: _filterInput.font
            }
        }
    }

    Row {
        id: _filterCount
        objectName: "_filterCount"
        anchors.right: parent.right
        anchors.rightMargin: Theme.sp2
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.sp1
        visible: _filterInput.text !== ""

        Text {
            objectName: "_filterCountText"
            anchors.verticalCenter: parent.verticalCenter
            text: root._model ? root._model.count + " / " + root._model.totalRowCount : ""
            textFormat: Text.PlainText
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
        Rectangle {
            id: _clearButton
            objectName: "_clearButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: 8
            color: _clearHov.hovered ? Theme.border : "transparent"
            Behavior on color { ColorAnimation { duration: 60 } }

            Text {
                anchors.centerIn: parent
                text: "×"
                textFormat: Text.PlainText
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: 12
            }
            HoverHandler {
                id: _clearHov
                cursorShape: Qt.PointingHandCursor
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: _filterInput.text = ""
            }
        }
    }
}
