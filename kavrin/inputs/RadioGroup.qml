pragma ComponentBehavior: Bound
import QtQuick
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

    function _choose(index) {
        if (disabled)
            return
        currentIndex = index
        selectionChanged(index)
    }

    // Positioners rather than layouts: a layout is polished again for each
    // group made, where a column and a grid place their items as they come.
    Column {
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

        Grid {
            id: _grid
            objectName: "_grid"
            columns: root.horizontal ? Math.max(1, _rep.count) : 1
            verticalItemAlignment: Grid.AlignVCenter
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
                    // The entry's text written out rather than a call per radio made:
                    // a string, else a map's label, else the entry as a string.
                    text: typeof modelData === "string" ? modelData
                        : modelData === null || modelData === undefined ? ""
                        : modelData.label !== null && modelData.label !== undefined ? String(modelData.label)
                        : String(modelData)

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
