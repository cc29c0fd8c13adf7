pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A row of filter chips and an optional "Clear all" pill. The bar keeps the
// chip state in its own filterItems, replacing the whole array on every
// click, and reports each change; it filters nothing itself.
Item {
    id: root

    property var filterItems: []
    property bool showClearAll: true
    property bool multiSelect: true

    readonly property bool hasActive: {
        const items = filterItems || []
        for (let i = 0; i < (items.length || 0); ++i) {
            if (items[i] && items[i].active === true)
                return true
        }
        return false
    }

    signal filterToggled(var filterItem, bool active)
    signal cleared()

    implicitHeight: 36
    implicitWidth: _row.implicitWidth

    // A new map with every entry of `item` and `active` set.
    function _with(item, active) {
        const out = {}
        if (item) {
            for (const k in item)
                out[k] = item[k]
        }
        out.active = active
        return out
    }

    function _toggle(i) {
        const copy = Array.prototype.slice.call(filterItems || [])
        if (!multiSelect) {
            for (let j = 0; j < copy.length; ++j)
                copy[j] = _with(copy[j], false)
        }
        const next = !(copy[i] && copy[i].active === true)
        copy[i] = _with(copy[i], next)
        filterItems = copy
        filterToggled(copy[i], next)
    }

    // A toggle writes a new list, which makes the chips anew: the keys stay
    // on the chip that was toggled.
    function _toggleFromKeys(i) {
        _toggle(i)
        const chip = _chips.itemAt(i)
        if (chip)
            chip.children[0].forceActiveFocus(Qt.TabFocusReason)
    }

    function _clearAll() {
        const copy = Array.prototype.slice.call(filterItems || [])
        for (let j = 0; j < copy.length; ++j)
            copy[j] = _with(copy[j], false)
        filterItems = copy
        cleared()
    }

    Row {
        id: _row
        objectName: "_row"
        height: parent.height
        spacing: Theme.sp2

        Repeater {
            id: _chips
            model: root.filterItems
            delegate: Item {
                id: _chip
                objectName: "_chip"
                required property var modelData
                required property int index
                readonly property bool chipActive: modelData ? modelData.active === true : false

                width: _pill.width
                height: _row.height

                Rectangle {
                    id: _pill
                    objectName: "_pill"
                    anchors.verticalCenter: parent.verticalCenter
                    width: _chipLabel.implicitWidth + 20
                    height: 28
                    radius: Theme.radiusFull
                    border.width: 1
                    border.color: _chip.chipActive ? Theme.primary : Theme.border
                    color: _chip.chipActive ? Theme.primary : _pillHover.hovered ? Theme.panel : Theme.surfaceVariant
                    Behavior on color { ColorAnimation { duration: 120 } }

                    HoverHandler {
                        id: _pillHover
                        cursorShape: Qt.PointingHandCursor
                    }

                    Text {
                        id: _chipLabel
                        objectName: "_chipLabel"
                        anchors.centerIn: parent
                        text: _chip.modelData && _chip.modelData.label ? String(_chip.modelData.label) : ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: _chip.chipActive ? Theme.textOnPrimary : Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        Behavior on color { ColorAnimation { duration: 120 } }
                    }

                    // A toggle button to the keyboard.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: _chipLabel.text
                    Accessible.checkable: true
                    Accessible.checked: _chip.chipActive
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root._toggleFromKeys(_chip.index)
                    }

                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: height / 2 - gap
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root._toggle(_chip.index)
                    }
                }
            }
        }

        Item {
            objectName: "_clearAll"
            visible: root.showClearAll && root.hasActive
            width: _clearPill.width
            height: _row.height

            Rectangle {
                id: _clearPill
                objectName: "_clearPill"
                anchors.verticalCenter: parent.verticalCenter
                width: _clearLabel.implicitWidth + 20
                height: 28
                radius: Theme.radiusFull
                border.width: 1
                border.color: Theme.border
                color: _clearHover.hovered ? Theme.error : "transparent"
                Behavior on color { ColorAnimation { duration: 120 } }

                HoverHandler {
                    id: _clearHover
                    cursorShape: Qt.PointingHandCursor
                }

                Text {
                    id: _clearLabel
                    anchors.centerIn: parent
                    text: "Clear all"
                    color: _clearHover.hovered ? Theme.textOnPrimary : Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    Behavior on color { ColorAnimation { duration: 120 } }
                }

                // A push button to the keyboard.
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Clear all"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root._clearAll()
                }

                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: height / 2 - gap
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: root._clearAll()
                }
            }
        }
    }
}
