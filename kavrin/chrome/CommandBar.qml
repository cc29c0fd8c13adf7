pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import QtQuick.Templates as T
import Kavrin

// A keyboard-first command launcher: Ctrl+K (or show()) opens a modal panel
// in the middle of the window with a search field and at most eight commands
// whose label contains the query. Choosing one runs its "action" and closes.
Item {
    id: root

    // Maps with "label", "icon", "shortcut" and "action".
    property var commands: []
    property bool open: false
    property string query: ""
    property int maxHeight: 360

    readonly property var _filtered: _filter(query, commands)
    property int _selected: 0
    // Where the focus was before show() took it.
    property Item _returnFocus: null
    readonly property Item _overlay: T.Overlay.overlay

    function _text(entry, key) {
        if (entry === null || entry === undefined || typeof entry !== "object")
            return ""
        const v = entry[key]
        return v === undefined || v === null ? "" : String(v)
    }

    function _filter(text, list) {
        const q = String(text).toLowerCase()
        const all = list && list.length !== undefined ? list : []
        const out = []
        for (let i = 0; i < all.length && out.length < 8; ++i) {
            if (q === "" || _text(all[i], "label").toLowerCase().indexOf(q) >= 0)
                out.push(all[i])
        }
        return out
    }

    // A new list never leaves the highlight past its end, so Return always
    // chooses a shown row when there is one.
    on_FilteredChanged: _selected = Math.max(0, Math.min(_selected, _filtered.length - 1))
    onQueryChanged: _selected = 0

    function show() {
        const win = root.Window.window
        const current = win ? win.activeFocusItem : null
        if (!open)
            _returnFocus = current !== _search ? current : null
        open = true
        query = ""
        _search.forceActiveFocus()
    }

    function hide() {
        open = false
        query = ""
    }

    function toggle() {
        if (open)
            hide()
        else
            show()
    }

    function _choose(index) {
        if (index < 0 || index >= _filtered.length)
            return
        const entry = _filtered[index]
        if (entry && entry.action)
            entry.action()
        hide()
    }

    // A shortcut in a hidden item would still fire.
    Shortcut {
        enabled: root.visible
        sequence: "Ctrl+K"
        onActivated: root.toggle()
    }

    QQC.Popup {
        id: _popup
        objectName: "_popup"
        parent: root._overlay
        anchors.centerIn: parent
        width: 480
        height: Math.min(root.maxHeight, 52 + 44 * root._filtered.length + 16)
        visible: root.open
        modal: true
        padding: 0
        clip: true
        closePolicy: QQC.Popup.CloseOnEscape | QQC.Popup.CloseOnPressOutside
        enter: null
        exit: null
        onClosed: {
            root.open = false
            const back = root._returnFocus
            root._returnFocus = null
            if (back && back.visible)
                back.forceActiveFocus()
        }

        background: Rectangle {
            radius: Theme.radiusLg
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
        }

        contentItem: Column {
            spacing: 0

            Rectangle {
                width: parent.width
                height: 52
                color: "transparent"
                radius: Theme.radiusLg

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp4
                    anchors.rightMargin: Theme.sp4
                    spacing: Theme.sp2

                    Icon {
                        objectName: "_glyph"
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.magnifyingGlass
                        color: Theme.textDisabled
                        size: Theme.textLg
                    }

                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40
                        height: parent.height

                        Text {
                            objectName: "_placeholder"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _search.text === ""
                            text: "Search commands…"
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textBase
                        }

                        TextInput {
                            id: _search
                            objectName: "_search"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.query
                            onTextChanged: root.query = text
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textBase
                            selectByMouse: true
                            clip: true
                            // The search field tells what Return would run.
                            Accessible.role: Accessible.EditableText
                            Accessible.name: "Search commands\u2026"
                            Accessible.description: root._text(root._filtered[root._selected], "label")

                            Keys.onPressed: (event) => {
                                const n = root._filtered.length
                                switch (event.key) {
                                case Qt.Key_Up:
                                    root._selected = Math.max(0, root._selected - 1)
                                    break
                                case Qt.Key_Down:
                                    root._selected = Math.max(0, Math.min(n - 1, root._selected + 1))
                                    break
                                case Qt.Key_PageUp:
                                    root._selected = 0
                                    break
                                case Qt.Key_PageDown:
                                    root._selected = Math.max(0, n - 1)
                                    break
                                case Qt.Key_Return:
                                case Qt.Key_Enter:
                                    root._choose(root._selected)
                                    break
                                case Qt.Key_Escape:
                                    root.hide()
                                    break
                                default:
                                    return
                                }
                                event.accepted = true
                            }
                        }
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.border
            }

            // Rows scroll inside the capped panel; the highlighted row is
            // kept in view.
            Flickable {
                id: _list
                objectName: "_list"
                width: parent.width
                height: _popup.height - 53
                contentWidth: width
                contentHeight: _rows.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                interactive: contentHeight > height

                function _reveal() {
                    const top = Theme.sp2 + 40 * root._selected
                    if (top < contentY)
                        contentY = Math.max(0, top - Theme.sp2)
                    else if (top + 40 > contentY + height)
                        contentY = Math.min(contentHeight - height, top + 40 + Theme.sp2 - height)
                }

                Connections {
                    target: root
                    function on_SelectedChanged() { _list._reveal() }
                    function on_FilteredChanged() { _list.contentY = 0; _list._reveal() }
                }

                Column {
                    id: _rows
                    width: parent.width
                    spacing: 0
                    padding: Theme.sp2

                    // A count model keeps the rows while the number shown
                    // stays the same; each row reads its entry.
                    Repeater {
                        model: root._filtered.length
                        delegate: Rectangle {
                            id: _row
                            required property int index
                            readonly property var modelData: index < root._filtered.length ? root._filtered[index] : null
                            objectName: "_row" + index
                            width: _rows.width - 2 * Theme.sp2
                            height: 40
                            radius: Theme.radiusMd
                            color: index === root._selected ? Theme.surfaceVariant : "transparent"
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                            MouseArea {
                                anchors.fill: parent
                                hoverEnabled: true
                                onEntered: root._selected = _row.index
                                onClicked: root._choose(_row.index)
                            }

                            Row {
                                anchors.fill: parent
                                anchors.leftMargin: Theme.sp3
                                anchors.rightMargin: Theme.sp3
                                spacing: Theme.sp2

                                Text {
                                    objectName: "_icon"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: text !== ""
                                    text: root._text(_row.modelData, "icon")
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textSecondary
                                    font.family: "Phosphor"
                                    font.pixelSize: Theme.textBase
                                }
                                Text {
                                    objectName: "_label"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 100
                                    text: root._text(_row.modelData, "label")
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    color: Theme.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                }
                                Text {
                                    objectName: "_shortcut"
                                    anchors.verticalCenter: parent.verticalCenter
                                    readonly property string _seq: root._text(_row.modelData, "shortcut")
                                    visible: _seq !== ""
                                    text: _seq === "" ? "" : KeyLabels.sequence(_seq)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textDisabled
                                    font.family: Theme.fontFamilyMono
                                    font.pixelSize: Theme.textXs
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
