pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A message's emoji reactions as pills with counts, and a "+" button that
// opens a small picker above the bar. A pill click toggles the viewer's own
// reaction, a pick adds it; the bar assigns its new list and reports the
// change, and storing or sending it is the host's part.
Item {
    id: root

    property var reactionItems: []
    property bool showPicker: false
    property var pickerEmojis: ["👍", "❤️", "😂", "😮", "😢", "😡", "🎉", "🔥", "✨", "👀", "🙌", "💯"]

    signal reactionToggled(string emoji, bool active)

    readonly property color _activeFill: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
    // Made on the first open and kept.
    property Item _picker: null

    implicitWidth: _row.implicitWidth
    implicitHeight: 36

    onShowPickerChanged: if (showPicker && !_picker) _picker = _pickerComponent.createObject(root)
    Component.onCompleted: if (showPicker && !_picker) _picker = _pickerComponent.createObject(root)

    function _emojiOf(entry) {
        const v = entry !== null && typeof entry === "object" ? entry.emoji : undefined
        return v === null || v === undefined ? "" : String(v)
    }

    function _countOf(entry) {
        const v = entry !== null && typeof entry === "object" ? entry.count : undefined
        return v === null || v === undefined ? 0 : Number(v) || 0
    }

    function _activeOf(entry) {
        return entry !== null && typeof entry === "object" && !!entry.active
    }

    // A copy of the entry with every key, `active` and `count` replaced.
    function _with(entry, active, count) {
        const out = {}
        if (entry !== null && typeof entry === "object")
            for (const k in entry)
                out[k] = entry[k]
        out.active = active
        out.count = count
        return out
    }

    function _toggle(i) {
        const list = root.reactionItems.slice()
        const entry = list[i]
        const active = !root._activeOf(entry)
        list[i] = root._with(entry, active, root._countOf(entry) + (active ? 1 : -1))
        const keys = _pills.itemAt(i) !== null && _pills.itemAt(i).activeFocus
        root.reactionItems = list
        // The pills are made anew: the keys stay on the one pressed.
        if (keys && _pills.itemAt(i))
            _pills.itemAt(i).forceActiveFocus(Qt.TabFocusReason)
        root.reactionToggled(root._emojiOf(entry), active)
    }

    function _pick(emoji) {
        root.showPicker = false
        const list = (root.reactionItems || []).slice()
        let found = -1
        for (let i = 0; i < list.length; ++i) {
            if (root._emojiOf(list[i]) === emoji) {
                found = i
                break
            }
        }
        if (found < 0)
            list.push({ emoji: emoji, count: 1, active: true })
        else if (!root._activeOf(list[found]))
            list[found] = root._with(list[found], true, root._countOf(list[found]) + 1)
        root.reactionItems = list
        root.reactionToggled(emoji, true)
    }

    // The item the outside closer lives in: the parent, unless that arranges
    // its children itself (a positioner or a layout), in which case the
    // nearest ancestor that does not, so opening moves no sibling.
    function _closerHost() {
        for (let p = root.parent; p; p = p.parent) {
            if (!root._arranges(p))
                return p
        }
        return null
    }

    function _arranges(item) {
        if ("populate" in item && "move" in item && "add" in item)
            return true
        return /^QQuick(RowLayout|ColumnLayout|GridLayout|StackLayout)\b/.test(String(item))
    }

    Row {
        id: _row
        objectName: "_row"
        height: parent.height
        spacing: 6

        Repeater {
            id: _pills
            objectName: "_pills"
            model: root.reactionItems

            delegate: Rectangle {
                id: _pill
                required property int index
                required property var modelData
                readonly property bool _active: root._activeOf(modelData)

                objectName: "_pill"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                width: _label.width + 22
                height: 30
                radius: Theme.radiusFull
                color: _active ? root._activeFill : _pillHover.hovered ? Theme.panel : Theme.surfaceVariant
                border.width: 1
                border.color: _active ? Theme.primary : Theme.border

                Behavior on color { ColorAnimation { duration: 100; easing.type: Easing.Linear } }

                HoverHandler { id: _pillHover }

                Row {
                    id: _label
                    objectName: "_label"
                    anchors.centerIn: parent
                    spacing: 5

                    Text {
                        objectName: "_emoji"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root._emojiOf(_pill.modelData)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font.family: Theme.fontFamilyEmoji
                        font.pixelSize: 14
                    }
                    Text {
                        objectName: "_count"
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(root._countOf(_pill.modelData))
                        textFormat: Text.PlainText
                        color: _pill._active ? Theme.primaryText : Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Font.Medium

                        Behavior on color { ColorAnimation { duration: 100; easing.type: Easing.Linear } }
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._toggle(_pill.index)
                }

                // A toggle button to the keyboard: Space and Return flip the
                // viewer's own reaction.
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: root._emojiOf(modelData) + " " + root._countOf(modelData)
                Accessible.checkable: true
                Accessible.checked: _active
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root._toggle(_pill.index)
                }

                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: Theme.radiusFull
                }
            }
        }

        Rectangle {
            id: _add
            objectName: "_add"
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            radius: Theme.radiusFull
            color: _addHover.hovered ? Theme.panel : Theme.surfaceVariant
            border.width: 1
            border.color: Theme.border

            Behavior on color { ColorAnimation { duration: 100; easing.type: Easing.Linear } }

            HoverHandler { id: _addHover }

            Text {
                anchors.centerIn: parent
                text: "+"
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.pixelSize: Theme.textBase
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.showPicker = !root.showPicker
            }

            // Space and Return open the picker with the keys on its first
            // emoji (or close it); Escape there comes back here.
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Add reaction"
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (!KeyActions.activates(event))
                    return
                root.showPicker = !root.showPicker
                if (root.showPicker && root._picker)
                    root._picker.focusCell(0)
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusFull
            }
        }
    }

    Component {
        id: _pickerComponent

        Rectangle {
            id: _popup
            objectName: "_picker"
            visible: root.showPicker
            x: 0
            y: -6 - height
            z: 10
            width: 220
            height: _flow.height + 16
            radius: Theme.radiusMd
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            // The arrows move between the emoji (Up and Down by a row),
            // Space and Return pick, Escape closes.
            readonly property int perRow: Math.max(1, Math.floor((_flow.width + _flow.spacing) / 36))
            function focusCell(i) {
                const n = _cells.count
                if (n > 0)
                    _cells.itemAt(Math.max(0, Math.min(n - 1, i))).forceActiveFocus(Qt.TabFocusReason)
            }
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Escape) {
                    event.accepted = true
                    root.showPicker = false
                    _add.forceActiveFocus(Qt.TabFocusReason)
                    return
                }
                let at = -1
                for (let i = 0; i < _cells.count; ++i)
                    if (_cells.itemAt(i).activeFocus)
                        at = i
                if (at < 0)
                    return
                const by = { [Qt.Key_Left]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: -perRow, [Qt.Key_Down]: perRow }[event.key]
                if (by === undefined)
                    return
                event.accepted = true
                focusCell(at + by)
            }

            // Beneath the cells: a click on the margin or a gap stays here.
            MouseArea {
                objectName: "_pickerGuard"
                anchors.fill: parent
            }

            Flow {
                id: _flow
                objectName: "_flow"
                x: 8
                y: 8
                width: 204
                spacing: 4

                Repeater {
                    id: _cells
                    model: root.pickerEmojis

                    delegate: Rectangle {
                        id: _cell
                        required property var modelData
                        objectName: "_cell"
                        width: 32
                        height: 32
                        radius: 6
                        color: _cellHover.hovered ? Theme.hover : "transparent"

                        HoverHandler { id: _cellHover }

                        Text {
                            anchors.centerIn: parent
                            text: String(_cell.modelData)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font.family: Theme.fontFamilyEmoji
                            font.pixelSize: 18
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._pick(String(_cell.modelData))
                        }

                        Accessible.role: Accessible.Button
                        Accessible.name: String(_cell.modelData)
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (!KeyActions.activates(event))
                                return
                            root._pick(String(_cell.modelData))
                            _add.forceActiveFocus(Qt.TabFocusReason)
                        }

                        FocusRing {
                            objectName: "_focusRing"
                            shapeRadius: 6
                            gap: 0
                        }
                    }
                }
            }
        }
    }

    // Lives in the parent, beneath everything there: a click that nothing
    // else takes closes the picker.
    MouseArea {
        id: _closer
        objectName: "_closer"
        parent: root._closerHost()
        anchors.fill: parent
        z: -1
        enabled: root.showPicker
        visible: root.showPicker && parent !== null
        onClicked: root.showPicker = false
    }
}
