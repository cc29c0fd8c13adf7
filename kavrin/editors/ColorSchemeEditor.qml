pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "colortext.js" as ColorText
import "keyactions.js" as KeyActions

// A framed list of a colour scheme's tokens: swatch, name, description and
// a hex field per row, one row at a time expanded to its red, green and
// blue bars. It only reports: a typed value that reads as a colour goes out
// through `tokenChanged`, "Export" hands out the list as assigned through
// `schemeExported`. The host applies changes by assigning a new list.
Item {
    id: root

    property var colorTokens: []
    property string activeToken: ""

    signal tokenChanged(string name, string value)
    signal schemeExported(var tokens)

    // Only the forms Qt reads as colours: three, six or eight hex digits.
    readonly property var _hexPattern: /^#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$/

    implicitWidth: 400
    implicitHeight: 360

    function _isActive(token) {
        return token !== null && token !== undefined && typeof token.name === "string" && token.name === activeToken
    }

    function _toggle(token) {
        if (token === null || token === undefined || typeof token.name !== "string")
            return
        activeToken = activeToken === token.name ? "" : token.name
    }

    function _finish(token, text) {
        const t = String(text).trim()
        if (!_hexPattern.test(t))
            return
        tokenChanged(token && token.name !== undefined && token.name !== null ? String(token.name) : "", t)
    }

    function _text(v) {
        return v === undefined || v === null ? "" : String(v)
    }

    Rectangle {
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "_header"
                width: parent.width
                height: 44
                color: Theme.panel

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.palette
                        size: 14
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Color Scheme"
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Font.Medium
                    }
                    Rectangle {
                        id: _export
                        objectName: "_export"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 80
                        height: 28
                        radius: Theme.radiusSm
                        color: _exportHov.hovered ? Theme.primary
                            : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                        Behavior on color { ColorAnimation { duration: 80 } }
                        HoverHandler { id: _exportHov }
                        Text {
                            objectName: "_exportText"
                            anchors.centerIn: parent
                            text: "Export"
                            color: _exportHov.hovered ? Theme.textOnPrimary : Theme.primaryText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.schemeExported(root.colorTokens)
                        }

                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Export"
                        Accessible.description: "Color scheme"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root.schemeExported(root.colorTokens)
                        }

                        FocusRing {
                            objectName: "_focusRing"
                            shapeRadius: Theme.radiusSm
                            gap: 2
                        }
                    }
                }
            }

            ListView {
                id: _list
                objectName: "_list"
                width: parent.width
                height: root.height - 44
                clip: true
                model: root.colorTokens
                QQC.ScrollBar.vertical: QQC.ScrollBar {}

                delegate: Rectangle {
                    id: _row
                    objectName: "_row"
                    required property var modelData
                    readonly property var _token: modelData
                    readonly property bool _active: root._isActive(_token)
                    readonly property string _value: _token ? root._text(_token.value) : ""
                    readonly property var _read: ColorText.readable(_value)
                    readonly property color _bars: _read !== null ? _read : "#000000"
                    width: ListView.view.width
                    height: _active ? 80 : 48
                    Behavior on height { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                    color: _active ? Theme.panel : _rowHov.hovered ? Theme.hover : "transparent"
                    clip: true

                    HoverHandler { id: _rowHov }

                    // Beneath the swatch and the hex field, which take
                    // their own presses.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root._toggle(_row._token)
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: Theme.border
                    }

                    Column {
                        x: Theme.sp3
                        y: Theme.sp2
                        width: parent.width - 2 * Theme.sp3
                        spacing: Theme.sp2

                        Row {
                            width: parent.width
                            height: 32
                            spacing: Theme.sp3

                            Rectangle {
                                objectName: "_swatch"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 32
                                height: 32
                                radius: Theme.radiusSm
                                border.width: 1
                                border.color: Theme.border
                                color: _row._read !== null ? _row._read : "#888888"
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root._toggle(_row._token)
                                }

                                // Opens and closes the row's channels: a toggle
                                // button to the keyboard.
                                activeFocusOnTab: true
                                Accessible.role: Accessible.Button
                                Accessible.name: _row._token ? root._text(_row._token.name) : ""
                                Accessible.description: _row._value
                                Accessible.checkable: true
                                Accessible.checked: _row._active
                                Accessible.focusable: true
                                Keys.onPressed: event => {
                                    if (KeyActions.activates(event))
                                        root._toggle(_row._token)
                                }

                                FocusRing {
                                    objectName: "_focusRing"
                                    shapeRadius: Theme.radiusSm
                                    gap: 2
                                }
                            }

                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 32 - 80 - 2 * Theme.sp3
                                spacing: 2
                                Text {
                                    objectName: "_name"
                                    text: _row._token ? root._text(_row._token.name) : ""
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                    font.weight: Font.Medium
                                }
                                Text {
                                    objectName: "_second"
                                    text: _row._token && root._text(_row._token.description) !== ""
                                        ? root._text(_row._token.description) : _row._value
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 11
                                }
                            }

                            Rectangle {
                                objectName: "_hexBox"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 80
                                height: 28
                                radius: Theme.radiusSm
                                color: Theme.surface
                                border.width: _hex.activeFocus ? 2 : 1
                                border.color: _hex.activeFocus ? Theme.primary : Theme.border
                                TextInput {
                                    id: _hex
                                    objectName: "_hex"
                                    anchors.fill: parent
                                    anchors.leftMargin: 6
                                    anchors.rightMargin: 6
                                    verticalAlignment: TextInput.AlignVCenter
                                    clip: true
                                    text: _row._value
                                    color: Theme.textPrimary
                                    font.family: Theme.fontFamilyMono
                                    font.pixelSize: 11
                                    selectByMouse: true
                                    Keys.onReturnPressed: root._finish(_row._token, text)
                                    Keys.onEnterPressed: root._finish(_row._token, text)
                                    onActiveFocusChanged: if (!activeFocus) root._finish(_row._token, text)
                                    activeFocusOnTab: true
                                    Accessible.role: Accessible.EditableText
                                    Accessible.name: (_row._token ? root._text(_row._token.name) : "") + " value"
                                    Accessible.focusable: true
                                }
                            }
                        }

                        Row {
                            objectName: "_channels"
                            visible: _row._active
                            height: 24
                            spacing: Theme.sp2
                            Repeater {
                                model: [{ letter: "R", part: _row._bars.r }, { letter: "G", part: _row._bars.g },
                                        { letter: "B", part: _row._bars.b }]
                                delegate: Row {
                                    id: _channel
                                    required property var modelData
                                    y: (24 - height) / 2
                                    spacing: 4
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: _channel.modelData.letter
                                        color: Theme.textSecondary
                                        font.family: Theme.fontFamilyMono
                                        font.pixelSize: 11
                                    }
                                    Rectangle {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 80
                                        height: 6
                                        radius: 3
                                        color: Theme.border
                                        Rectangle {
                                            objectName: "_bar" + _channel.modelData.letter
                                            width: 80 * _channel.modelData.part
                                            height: 6
                                            radius: 3
                                            color: Theme.primary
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
