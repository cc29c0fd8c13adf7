pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A plain-text area that completes @mentions: while an "@" and the start of
// a name stand before the cursor, a list of matching names from
// `suggestions` shows under the field, and choosing one writes "@", the
// name and a space in place of what was typed.
Item {
    id: root

    property string text: ""
    property string placeholderText: "Type @ to mention someone\u2026"
    property var suggestions: []
    property int maxSuggestions: 6
    property string mentionQuery: ""
    property bool mentionOpen: false
    property int mentionStart: -1
    property int activeIdx: 0
    readonly property var filteredSuggestions: {
        const out = []
        const list = suggestions
        const max = maxSuggestions
        if (!list || max <= 0)
            return out
        const q = mentionQuery.toLowerCase()
        for (let i = 0; i < list.length && out.length < max; ++i) {
            const name = list[i]
            if (String(name).toLowerCase().startsWith(q))
                out.push(name)
        }
        return out
    }

    signal mentionInserted(string name)
    signal textEdited(string text)

    readonly property bool _listShown: mentionOpen && filteredSuggestions.length > 0

    implicitWidth: 320
    implicitHeight: 100

    function _updateMentionState() {
        const t = _area.text
        const cursor = _area.cursorPosition
        let at = -1
        for (let i = cursor - 1; i >= 0; --i) {
            const c = t.charAt(i)
            if (c === "@") {
                at = i
                break
            }
            if (c === " " || c === "\n")
                break
        }
        if (at >= 0) {
            mentionStart = at
            mentionQuery = t.slice(at + 1, cursor)
            mentionOpen = true
            activeIdx = 0
        } else {
            mentionOpen = false
            mentionStart = -1
            mentionQuery = ""
        }
    }

    function _insertMention(name) {
        const t = _area.text
        const before = t.slice(0, Math.max(0, mentionStart))
        const after = t.slice(_area.cursorPosition)
        _area.text = before + "@" + name + " " + after
        _area.cursorPosition = before.length + String(name).length + 2
        mentionOpen = false
        root.mentionInserted(name)
    }

    // A shorter list never leaves the highlight on a row that is not there.
    onFilteredSuggestionsChanged: {
        const last = Math.max(0, filteredSuggestions.length - 1)
        if (activeIdx > last)
            activeIdx = last
    }
    onTextChanged: if (_area.text !== text) _area.text = text

    Rectangle {
        id: _field
        objectName: "_field"
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: _area.activeFocus ? 2 : 1
        border.color: _area.activeFocus ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }
    }

    TextEdit {
        id: _area
        objectName: "_area"
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: root.placeholderText !== "" ? root.placeholderText : "Message"
        x: Theme.sp3
        y: Theme.sp3
        width: root.width - 2 * Theme.sp3
        textFormat: TextEdit.PlainText
        color: Theme.textPrimary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
        wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
        selectByMouse: true
        Component.onCompleted: text = root.text
        onTextChanged: {
            root.text = text
            root.textEdited(text)
            root._updateMentionState()
        }
        onCursorPositionChanged: root._updateMentionState()
        Keys.onPressed: event => {
            // Without a suggestion list Tab moves on, as in a form field, and
            // does not write a tab character.
            if (!root.mentionOpen) {
                const forward = event.key === Qt.Key_Tab
                if (!forward && event.key !== Qt.Key_Backtab)
                    return
                event.accepted = true
                const next = _area.nextItemInFocusChain(forward)
                if (next)
                    next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return
            }
            const n = root.filteredSuggestions.length
            switch (event.key) {
            case Qt.Key_Down:
                root.activeIdx = Math.min(root.activeIdx + 1, Math.max(0, n - 1))
                event.accepted = true
                break
            case Qt.Key_Up:
                root.activeIdx = Math.max(0, root.activeIdx - 1)
                event.accepted = true
                break
            case Qt.Key_Return:
            case Qt.Key_Tab:
                if (n > 0 && root.activeIdx >= 0 && root.activeIdx < n) {
                    root._insertMention(root.filteredSuggestions[root.activeIdx])
                    event.accepted = true
                }
                break
            case Qt.Key_Escape:
                root.mentionOpen = false
                event.accepted = true
                break
            }
        }
    }

    Text {
        id: _placeholder
        objectName: "_placeholder"
        x: Theme.sp3
        y: Theme.sp3
        width: root.width - 2 * Theme.sp3
        visible: _area.text.length === 0
        text: root.placeholderText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }

    Rectangle {
        id: _list
        objectName: "_list"
        z: 100
        x: 0
        y: root.height + 4
        width: 200
        height: 36 * root.filteredSuggestions.length + 2 * Theme.sp1
        visible: root._listShown
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Column {
            x: Theme.sp1
            y: Theme.sp1
            width: parent.width - 2 * Theme.sp1

            Repeater {
                id: _rows
                objectName: "_rows"
                model: root.filteredSuggestions

                Rectangle {
                    id: _row
                    required property var modelData
                    required property int index
                    readonly property bool active: index === root.activeIdx
                    objectName: "_row" + index
                    width: parent ? parent.width : 0
                    height: 36
                    radius: Theme.radiusSm
                    color: active ? Theme.primary : (_rowHover.hovered ? Theme.hover : "transparent")
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    HoverHandler { id: _rowHover; cursorShape: Qt.PointingHandCursor }

                    Row {
                        x: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp2
                        Text {
                            text: "@"
                            color: _row.active ? Theme.textOnPrimary : Theme.primaryText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                        Text {
                            objectName: "_name"
                            text: String(_row.modelData)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _row.active ? Theme.textOnPrimary : Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._insertMention(root.filteredSuggestions[_row.index])
                    }
                }
            }
        }
    }
}
