pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import QtQuick.Templates as TT
import Kavrin
import "keyactions.js" as KeyActions

// A modal reference sheet of keyboard shortcuts in titled sections, centred
// in the window wherever the host declares it. It lists what the host gives
// in `sections` ({ heading, shortcuts: [{ keys, desc }] }), binds no key of
// its own, runs nothing on a click and emits nothing: `open` tells whether
// it shows, and every way of closing writes false back into it.
Item {
    id: root

    property bool open: false
    property bool closeOnEsc: true
    property var sections: []

    // The window's overlay layer; null until the item is in a window.
    readonly property Item _overlay: TT.Overlay.overlay

    function show() {
        open = true
    }

    function hide() {
        open = false
    }

    // A panel that has just left its window (the window going away, say)
    // closes with it: closing the pop-up then would touch the dying window.
    onOpenChanged: {
        if (open)
            _openPopup()
        else if (root.Window.window !== null)
            _popup.close()
    }

    // The item that had the keys when the panel opened; they go back to it
    // when it closes.
    property Item _returnFocus: null

    function _isInsidePopup(item) {
        for (let p = item; p; p = p.parent)
            if (p === _popup.contentItem || p === _popup.background)
                return true
        return false
    }

    function _openPopup() {
        const win = root.Window.window
        const current = win ? win.activeFocusItem : null
        if (!_popup.visible)
            _returnFocus = current && current !== win.contentItem && !_isInsidePopup(current) ? current : null
        _popup.open()
    }

    // The list scrolls from the keys: the arrows by a line, Page Up and Page
    // Down by a page, Home and End to either end.
    function _scrollBy(event) {
        const f = _scroll.contentItem
        const page = Math.max(20, f.height - 40)
        const last = Math.max(0, f.contentHeight - f.height)
        let y = f.contentY
        switch (event.key) {
        case Qt.Key_Up: y -= 40; break
        case Qt.Key_Down: y += 40; break
        case Qt.Key_PageUp: y -= page; break
        case Qt.Key_PageDown: y += page; break
        case Qt.Key_Home: y = 0; break
        case Qt.Key_End: y = last; break
        default: return false
        }
        f.contentY = Math.max(0, Math.min(last, y))
        return true
    }

    Component.onCompleted: {
        if (_overlay)
            _popup.parent = _overlay
        if (open)
            _openPopup()
    }

    // Onto the overlay once there is one, and never back to nothing: while a
    // window is torn down its overlay goes first, and moving an open pop-up
    // off it then would touch the dying window's focus.
    on_OverlayChanged: {
        if (_overlay)
            _popup.parent = _overlay
    }

    T.Popup {
        id: _popup
        objectName: "_popup"

        anchors.centerIn: root._overlay
        width: 560
        height: root._overlay ? Math.min(520, 0.85 * root._overlay.height) : 520
        modal: true
        padding: 0
        // Escape reaches a pop-up only while it holds the focus, and one
        // opened from a binding does not take it by itself.
        focus: visible
        closePolicy: root.closeOnEsc ? (T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape) : T.Popup.CloseOnPressOutside
        onClosed: {
            root.open = false
            const back = root._returnFocus
            root._returnFocus = null
            const win = root.Window.window
            const now = win ? win.activeFocusItem : null
            if (back && back.visible && (!now || now === win.contentItem || root._isInsidePopup(now)))
                back.forceActiveFocus()
        }

        background: Rectangle {
            objectName: "_panelBg"
            radius: Theme.radiusLg
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
        }

        contentItem: FocusScope {
            focus: true
            Accessible.role: Accessible.Dialog
            Accessible.name: "Keyboard Shortcuts"
            // Keys that nothing inside takes stop here, not at the window;
            // Escape goes on to the pop-up, which closes on it or not.
            Keys.onPressed: (event) => {
                root._scrollBy(event)
                event.accepted = event.key !== Qt.Key_Escape && event.key !== Qt.Key_Tab
                    && event.key !== Qt.Key_Backtab
            }

            Column {
                anchors.fill: parent

                Item {
                    id: _header
                    objectName: "_header"
                    width: parent.width
                    height: 52

                    Row {
                        id: _headerRow
                        x: Theme.sp5
                        width: parent.width - Theme.sp5 - Theme.sp4
                        anchors.verticalCenter: parent.verticalCenter

                        Text {
                            id: _title
                            objectName: "_title"
                            anchors.verticalCenter: parent.verticalCenter
                            width: _headerRow.width - 24
                            text: "Keyboard Shortcuts"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textLg
                            font.weight: Theme.weightSemibold
                        }

                        Rectangle {
                            id: _close
                            objectName: "_close"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            radius: 12
                            color: _closeHover.hovered ? Theme.hover : Theme.panel
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                            Icon {
                                anchors.centerIn: parent
                                name: Icons.x
                                color: Theme.textSecondary
                                size: 11
                            }

                            HoverHandler { id: _closeHover }

                            // The first stop: the panel opens with the keys here.
                            focus: true
                            activeFocusOnTab: true
                            Accessible.role: Accessible.Button
                            Accessible.name: "Close"
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                if (KeyActions.activates(event))
                                    root.open = false
                            }

                            FocusRing { objectName: "_focusRing"; shapeRadius: 12 }

                            MouseArea {
                                objectName: "_closeArea"
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.open = false
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "_rule"
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                T.ScrollView {
                    id: _scroll
                    objectName: "_scroll"
                    width: parent.width
                    height: _popup.height - 53
                    clip: true
                    contentWidth: availableWidth
                    T.ScrollBar.horizontal.policy: T.ScrollBar.AlwaysOff

                    Column {
                        id: _body
                        objectName: "_body"
                        width: _scroll.availableWidth
                        padding: Theme.sp4
                        spacing: Theme.sp5

                        Repeater {
                            model: root.sections

                            Column {
                                id: _section
                                objectName: "_section"
                                required property var modelData
                                readonly property var _rows: modelData && modelData.shortcuts ? modelData.shortcuts : []
                                width: _body.width - 2 * Theme.sp4
                                spacing: Theme.sp2

                                Text {
                                    objectName: "_heading"
                                    width: parent.width
                                    bottomPadding: Theme.sp1
                                    text: _section.modelData && _section.modelData.heading !== undefined && _section.modelData.heading !== null ? String(_section.modelData.heading) : ""
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textDisabled
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textXs
                                    font.weight: Theme.weightSemibold
                                }

                                Repeater {
                                    model: _section._rows

                                    Rectangle {
                                        id: _row
                                        objectName: "_row"
                                        required property var modelData
                                        required property int index
                                        readonly property var _keys: modelData && modelData.keys ? modelData.keys : []
                                        width: _section.width
                                        height: 36
                                        radius: Theme.radiusSm
                                        color: index % 2 === 1 ? Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0.5) : "transparent"

                                        Text {
                                            objectName: "_desc"
                                            x: Theme.sp2
                                            width: _caps.x - x
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: _row.modelData && _row.modelData.desc !== undefined && _row.modelData.desc !== null ? String(_row.modelData.desc) : ""
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            wrapMode: Text.NoWrap
                                            color: Theme.textSecondary
                                            font.family: Theme.fontFamily
                                            font.pixelSize: Theme.textSm
                                        }

                                        Row {
                                            id: _caps
                                            objectName: "_caps"
                                            x: _row.width - Theme.sp2 - width
                                            anchors.verticalCenter: parent.verticalCenter
                                            spacing: Theme.sp1

                                            Repeater {
                                                model: _row._keys

                                                ShortcutHint {
                                                    required property var modelData
                                                    keys: [modelData]
                                                    size: "sm"
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
