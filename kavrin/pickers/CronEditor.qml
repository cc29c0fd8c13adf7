pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// Edits a five-part cron schedule (minute, hour, day, month, weekday) in one
// field per part, with five presets. Every change made here is reported
// through `expressionChanged`; the host's own writes are shown, never
// reported. Parts are neither parsed nor checked: a host must parse the
// expression itself and never paste it into a crontab line or a shell
// command. A typed or pasted blank or control character is refused, since
// it would move later parts into other fields or add a line.
Item {
    id: root

    property string cronExpression: "* * * * *"

    signal expressionChanged(string expr)

    readonly property var _fields: _partsOf(cronExpression)
    readonly property var _presets: [
        { label: "Every min", expr: "* * * * *" },
        { label: "Hourly", expr: "0 * * * *" },
        { label: "Daily", expr: "0 0 * * *" },
        { label: "Weekly", expr: "0 0 * * 0" },
        { label: "Monthly", expr: "0 0 1 * *" }
    ]
    readonly property list<Item> _cronFields: [_mF, _hF, _dF, _moF, _wF]
    readonly property real _fieldW: (width - 2 * Theme.sp3 - 4 * Theme.sp2) / 5

    implicitWidth: 440
    implicitHeight: 180

    onCronExpressionChanged: _follow()
    Component.onCompleted: _follow()

    // The five parts: split at every blank, padded with "*", cut to five.
    function _partsOf(text) {
        const parts = String(text).split(" ")
        for (let i = 0; i < 5; ++i)
            parts.push("*")
        return parts.slice(0, 5)
    }

    // The five fields show the parts of the expression. Read from the text
    // itself: a handler of its change may run before `_fields` follows.
    function _follow() {
        const parts = _partsOf(cronExpression)
        for (let i = 0; i < 5; ++i)
            _cronFields[i].show(parts[i])
    }

    function _rebuild() {
        cronExpression = [_mF.fieldValue, _hF.fieldValue, _dF.fieldValue, _moF.fieldValue, _wF.fieldValue].join(" ")
        expressionChanged(cronExpression)
    }

    function _applyPreset(expr) {
        cronExpression = expr
        _follow()
        expressionChanged(expr)
    }

    // One part: its text input and its range caption hanging below it.
    component CronField: Rectangle {
        id: _field

        property string fieldLabel: "*"
        property string fieldValue: "*"
        // What the part is called to assistive technology.
        property string spokenName: ""

        // The user changed the field's text to `fieldValue`.
        signal edited()

        function show(value) {
            fieldValue = value
            if (_cfInput.text !== value)
                _cfInput.text = value
        }

        function _unsafe(text) {
            let n = 0
            for (let i = 0; i < text.length; ++i) {
                const c = text.charCodeAt(i)
                if (c === 32 || c < 32 || c === 127)
                    n += 1
            }
            return n
        }

        width: 100
        height: 36
        radius: Theme.radiusSm
        color: Theme.surface
        border.width: _cfInput.activeFocus ? 2 : 1
        border.color: _cfInput.activeFocus ? Theme.primary : Theme.border

        TextInput {
            id: _cfInput
            objectName: "_cfInput"
            anchors.fill: parent
            anchors.leftMargin: Theme.sp3
            anchors.rightMargin: Theme.sp3
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            color: Theme.textPrimary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
            selectByMouse: true
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: _field.spokenName
            Accessible.description: _field.fieldLabel
            onTextChanged: {
                if (text === _field.fieldValue)
                    return
                // Blanks and control characters that a host text brought
                // stay; a user change may not add any.
                if (_field._unsafe(text) > _field._unsafe(_field.fieldValue)) {
                    text = _field.fieldValue
                    return
                }
                _field.fieldValue = text
                _field.edited()
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: -Theme.sp4
            text: _field.fieldLabel
            // A caption that tells the field's range, no disabled text: at
            // 10 px the disabled tone drew under 4.5:1.
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: 10
        }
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
            width: parent.width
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
                    spacing: Theme.sp3

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.timer
                        size: 14
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Cron Expression"
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Font.Medium
                    }
                    Rectangle {
                        objectName: "_pill"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _exprTxt.implicitWidth + 16
                        height: 28
                        radius: Theme.radiusSm
                        color: Theme.panel
                        border.width: 1
                        border.color: Theme.border
                        Text {
                            id: _exprTxt
                            objectName: "_exprTxt"
                            anchors.centerIn: parent
                            text: root.cronExpression
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.primaryText
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                        }
                    }
                }
            }

            Row {
                width: parent.width
                height: 24
                Repeater {
                    model: ["Minute", "Hour", "Day", "Month", "Weekday"]
                    delegate: Item {
                        required property string modelData
                        width: root.width / 5
                        height: 24
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                            font.weight: Font.Medium
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: 48
                Row {
                    x: Theme.sp3
                    y: Theme.sp3
                    spacing: Theme.sp2
                    CronField { id: _mF; objectName: "_mF"; spokenName: "Minute"; width: root._fieldW; fieldLabel: "0-59"; onEdited: root._rebuild() }
                    CronField { id: _hF; objectName: "_hF"; spokenName: "Hour"; width: root._fieldW; fieldLabel: "0-23"; onEdited: root._rebuild() }
                    CronField { id: _dF; objectName: "_dF"; spokenName: "Day"; width: root._fieldW; fieldLabel: "1-31"; onEdited: root._rebuild() }
                    CronField { id: _moF; objectName: "_moF"; spokenName: "Month"; width: root._fieldW; fieldLabel: "1-12"; onEdited: root._rebuild() }
                    CronField { id: _wF; objectName: "_wF"; spokenName: "Weekday"; width: root._fieldW; fieldLabel: "0-6"; onEdited: root._rebuild() }
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.border
            }

            Item {
                width: parent.width
                height: 44
                Row {
                    x: Theme.sp3
                    y: Theme.sp3
                    spacing: Theme.sp2
                    Repeater {
                        model: root._presets
                        delegate: Rectangle {
                            id: _preset
                            required property var modelData
                            objectName: "_preset"
                            width: (root.width - 24 - 4 * Theme.sp2) / 5
                            height: 28
                            radius: Theme.radiusSm
                            border.width: 1
                            border.color: Theme.border
                            color: _presetHov.hovered ? Theme.hover : "transparent"
                            Behavior on color { ColorAnimation { duration: 80 } }
                            HoverHandler { id: _presetHov }
                            activeFocusOnTab: true
                            Accessible.role: Accessible.Button
                            Accessible.name: _preset.modelData.label
                            Accessible.description: _preset.modelData.expr
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                if (KeyActions.activates(event))
                                    root._applyPreset(_preset.modelData.expr)
                            }
                            FocusRing { objectName: "_focusRing"; gap: 2; shapeRadius: Theme.radiusSm }
                            Text {
                                anchors.centerIn: parent
                                text: _preset.modelData.label
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: 11
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root._applyPreset(_preset.modelData.expr)
                            }
                        }
                    }
                }
            }
        }
    }
}
