pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import QtQuick.Templates as TT
import Kavrin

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
            _popup.open()
        else if (root.Window.window !== null)
            _popup.close()
    }

    Component.onCompleted: {
        if (_overlay)
            _popup.parent = _overlay
        if (open)
            _popup.open()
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
        onClosed: root.open = false

        background: Rectangle {
            objectName: "_panelBg"
            radius: Theme.radiusLg
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
        }

        contentItem: FocusScope {
            focus: true
            // Keys that nothing inside takes stop here, not at the window;
            // Escape goes on to the pop-up, which closes on it or not.
            Keys.onPressed: (event) => { event.accepted = event.key !== Qt.Key_Escape }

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
