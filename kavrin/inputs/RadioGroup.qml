pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// One choice among the entries of `model` (strings, or maps whose `label` is
// the text), held as `currentIndex`. A click on a radio sets currentIndex,
// replacing any binding of the host's, and reports it by selectionChanged();
// changes the host makes report nothing.
Item {
    id: root

    property var model: []
    property int currentIndex: 0
    property string label: ""
    property string helper: ""
    property string errorText: ""
    property bool disabled: false
    property bool horizontal: false

    signal selectionChanged(int index)

    implicitWidth: 200
    implicitHeight: _col.implicitHeight

    function _text(entry) {
        if (typeof entry === "string")
            return entry
        if (entry === null || entry === undefined)
            return ""
        if (entry.label !== null && entry.label !== undefined)
            return String(entry.label)
        return String(entry)
    }

    function _choose(index) {
        if (disabled)
            return
        currentIndex = index
        selectionChanged(index)
    }

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: parent.width
        spacing: Theme.sp2

        Text {
            objectName: "_caption"
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.disabled ? Theme.textDisabled : Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }

        GridLayout {
            id: _grid
            objectName: "_grid"
            Layout.fillWidth: true
            columns: root.horizontal ? Math.max(1, _rep.count) : 1
            columnSpacing: Theme.sp4
            rowSpacing: Theme.sp2

            Repeater {
                id: _rep
                objectName: "_rep"
                model: root.model

                Radio {
                    id: _item
                    objectName: "_item"
                    required property var modelData
                    required property int index

                    // The group alone decides which radio is checked.
                    checkable: false
                    autoExclusive: false
                    checked: index === root.currentIndex
                    enabled: !root.disabled
                    text: root._text(modelData)

                    // One Tab stop for the group, the checked radio (the
                    // first when none is): the arrows choose and move to the
                    // neighbour, Space chooses the focused one.
                    focusPolicy: index === Math.max(0, Math.min(_rep.count - 1, root.currentIndex)) ? Qt.TabFocus : Qt.NoFocus
                    Keys.onPressed: event => {
                        const k = event.key
                        let next = -1
                        if (k === Qt.Key_Up || k === Qt.Key_Left)
                            next = index - 1
                        else if (k === Qt.Key_Down || k === Qt.Key_Right)
                            next = index + 1
                        else if (k === Qt.Key_Space) {
                            event.accepted = true
                            root._choose(index)
                            return
                        } else
                            return
                        event.accepted = true
                        if (next < 0 || next >= _rep.count)
                            return
                        // The focus moves first: the radio that has it must
                        // not lose its Tab stop while it holds the keys.
                        const radio = _rep.itemAt(next)
                        if (radio)
                            radio.forceActiveFocus(Qt.TabFocusReason)
                        root._choose(next)
                    }

                    MouseArea {
                        anchors.fill: parent
                        enabled: !root.disabled
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._choose(_item.index)
                    }
                }
            }
        }

        Text {
            objectName: "_helperLine"
            visible: root.errorText !== "" || root.helper !== ""
            text: root.errorText !== "" ? root.errorText : root.helper
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.errorText !== "" ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }
}
