pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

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
        root.reactionItems = list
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
                anchors.verticalCenter: parent.verticalCenter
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
                        font.pixelSize: 14
                    }
                    Text {
                        objectName: "_count"
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(root._countOf(_pill.modelData))
                        textFormat: Text.PlainText
                        color: _pill._active ? Theme.primary : Theme.textSecondary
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
                            font.pixelSize: 18
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._pick(String(_cell.modelData))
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
