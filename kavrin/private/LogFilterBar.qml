pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "../keyactions.js" as KeyActions

// The filter bar both log views show above their lists: a text filter, one
// toggle per level in its level's colour, and a button that clears the
// text. It shows the host's filter and levels and says what the user asked
// for; the host changes them.
Rectangle {
    id: root

    // Each level's colour by level name: the theme's state colours as small
    // text unless the host names others. The bar stands on the theme's
    // surface, so these read on it and on the fills below in both modes.
    property var levelColors: ({ debug: Theme.textSecondary, info: Theme.infoText, warn: Theme.warningText,
                                 error: Theme.errorText })
    // The fill of a level's toggle while it is on: the theme's subtle fill of
    // its state, on which the state's small text reads at 6:1 (a tint of the
    // level colour itself fell short of 4.5:1).
    property var levelFills: ({ debug: Theme.surfaceVariant, info: Theme.infoSubtle, warn: Theme.warningSubtle,
                                error: Theme.errorSubtle })
    property string filterText: ""
    property var enabledLevels: []
    signal filterEdited(string text)
    signal levelToggled(string level)
    // The side of the clear button's square.
    property int clearSize: 20

    height: visible ? 40 : 0
    color: Theme.panel
    radius: Theme.radiusMd
    border.width: 1
    border.color: Theme.border

    Row {
        id: _barRow
        x: Theme.sp2
        width: parent.width - 2 * Theme.sp2
        height: parent.height
        spacing: Theme.sp2

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.funnel
            size: 13
            color: Theme.textSecondary
        }

        TextInput {
            id: _filterField
            objectName: "_filterField"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, _barRow.width - 13 - _toggles.width - (_clear.visible ? _clear.width + Theme.sp2 : 0) - 2 * Theme.sp2)
            clip: true
            selectByMouse: true
            text: root.filterText
            onTextChanged: root.filterEdited(text)
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: "Filter logs"
            Accessible.focusable: true
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm

            Text {
                objectName: "_placeholder"
                anchors.verticalCenter: parent.verticalCenter
                visible: _filterField.text.length === 0
                text: "Filter logs\u2026"
                textFormat: Text.PlainText
                color: Theme.textDisabled
                font: _filterField.font
            }
        }

        Row {
            id: _toggles
            objectName: "_toggles"
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.sp2

            Repeater {
                model: ["debug", "info", "warn", "error"]

                Rectangle {
                    id: _pill
                    objectName: "_toggle_" + modelData
                    required property string modelData
                    readonly property bool on: root.enabledLevels && root.enabledLevels.indexOf(modelData) >= 0
                    readonly property color tone: root.levelColors[modelData]
                    width: _pillLabel.implicitWidth + 10
                    height: 22
                    radius: Theme.radiusFull
                    color: on ? root.levelFills[modelData] : Theme.surfaceVariant
                    border.width: 1
                    border.color: on ? tone : Theme.border

                    Text {
                        id: _pillLabel
                        anchors.centerIn: parent
                        text: _pill.modelData
                        textFormat: Text.PlainText
                        color: _pill.on ? _pill.tone : Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightMedium
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.levelToggled(_pill.modelData)
                    }

                    // A toggle button to the keyboard.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    Accessible.checkable: true
                    Accessible.checked: on
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root.levelToggled(_pill.modelData)
                    }

                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: Theme.radiusFull
                        gap: 2
                    }
                }
            }
        }

        Item {
            id: _clear
            objectName: "_clear"
            visible: root.filterText !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: root.clearSize
            height: root.clearSize

            Icon {
                anchors.centerIn: parent
                name: Icons.x
                size: 12
                color: Theme.textSecondary
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.filterEdited("")
            }

            activeFocusOnTab: visible
            Accessible.role: Accessible.Button
            Accessible.name: "Clear filter"
            Accessible.focusable: visible
            Keys.onPressed: event => {
                // The keys go to the field first: the mark hides once the
                // text is gone.
                if (KeyActions.activates(event)) {
                    _filterField.forceActiveFocus(Qt.TabFocusReason)
                    root.filterEdited("")
                }
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusSm
                gap: 1
            }
        }
    }

    // The field's ring: its own border is the bar's.
    FocusRing {
        objectName: "_fieldRing"
        target: _filterField
        gap: 0
        shapeRadius: Theme.radiusMd
    }
}
