pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "keyactions.js" as KeyActions

// A field that shows a time of day (24-hour or 12-hour) and opens an editor
// under itself. The editor steps copies of the hour and minute; Apply writes
// `hour` and `minute` and reports them through `timeSelected`. Host values
// are neither checked nor clamped, and the host's own writes are never
// reported.
Item {
    id: root

    property int hour: 0
    property int minute: 0
    property bool use24h: true
    property string label: ""
    property string helper: ""
    property string errorText: ""
    property bool disabled: false

    signal timeSelected(int hour, int minute)

    readonly property bool _hasError: errorText !== ""
    readonly property string _display: use24h ? _pad(hour) + ":" + _pad(minute)
        : _pad(_twelve(hour)) + ":" + _pad(minute) + " " + (hour < 12 ? "AM" : "PM")

    // The editor's copies: set afresh by every click on the field.
    property int _editHour: hour
    property int _editMinute: minute
    property bool _isAM: hour < 12

    implicitWidth: 200
    implicitHeight: _col.implicitHeight

    // The 24-hour steps keep the half of the day in step with the hour, so
    // that a switch to 12-hour form shows the right half.
    onUse24hChanged: if (root._popup.visible) _isAM = _editHour < 12

    function _pad(n) {
        const s = String(n)
        return s.length < 2 ? "0" + s : s
    }

    function _twelve(h) {
        const r = h % 12
        return r === 0 ? 12 : r
    }

    function _stepHour(up) {
        if (use24h) {
            let h = _editHour + (up ? 1 : -1)
            if (up && h > 23)
                h = 0
            else if (!up && h < 0)
                h = 23
            _editHour = h
            _isAM = _editHour < 12
        } else {
            let p = _editHour % 12 + (up ? 1 : -1)
            if (up && p > 11)
                p = 0
            else if (!up && p < 0)
                p = 11
            _editHour = _isAM ? p : p + 12
        }
    }

    function _stepMinute(up) {
        _editMinute = up ? (_editMinute + 5) % 60 : (_editMinute - 5 + 60) % 60
    }

    function _chooseHalf(am) {
        _isAM = am
        const h = _editHour % 12
        _editHour = _isAM ? h : h + 12
    }

    function _apply() {
        hour = _editHour
        minute = _editMinute
        timeSelected(hour, minute)
        root._popup.close()
    }

    // The field opens the editor from Space, Return, Down or F4.
    activeFocusOnTab: !disabled
    Accessible.role: Accessible.ComboBox
    Accessible.name: label !== "" ? label : "Time"
    Accessible.description: _display
    Accessible.focusable: !disabled
    Keys.onPressed: event => {
        const k = event.key
        if (disabled || !(k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter || k === Qt.Key_Down
                || k === Qt.Key_F4))
            return
        event.accepted = true
        _openEditor()
    }

    function _openEditor() {
        _editHour = hour
        _editMinute = minute
        _isAM = hour < 12
        root._popup.open()
    }

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: parent.width
        spacing: Theme.sp1

        FieldCaption {
            objectName: "_caption"
            visible: root.label !== ""
            text: root.label
        }

        PickerFrame {
            id: _trigger
            objectName: "_trigger"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            active: root._popup.opened
            error: root._hasError
            disabled: root.disabled

            FocusRing {
                objectName: "_focusRing"
                target: root
                shapeRadius: Theme.radiusMd
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2

                Text {
                    objectName: "_fieldText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root._display
                    color: root.disabled ? Theme.textDisabled : Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightMedium
                }

                Icon {
                    Layout.alignment: Qt.AlignVCenter
                    name: Icons.clock
                    size: 16
                    color: Theme.textSecondary
                }
            }

            MouseArea {
                objectName: "_fieldMouse"
                anchors.fill: parent
                enabled: !root.disabled
                cursorShape: Qt.PointingHandCursor
                onClicked: root._openEditor()
            }
        }

        FieldNote {
            objectName: "_helperText"
            visible: root.helper !== "" && !root._hasError
            text: root.helper
        }

        FieldNote {
            objectName: "_errorLine"
            visible: root._hasError
            error: true
            text: root.errorText
        }
    }

    // A step button of the editor: a caret that acts once per click.
    component StepButton: Rectangle {
        id: _step
        property string glyph: ""
        signal activated()
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 40
        Layout.preferredHeight: 28
        radius: Theme.radiusSm
        color: _stepHov.hovered ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        HoverHandler { id: _stepHov }
        Icon {
            anchors.centerIn: parent
            name: _step.glyph
            size: 14
            color: Theme.textSecondary
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: _step.activated()
        }
    }

    component ValueBox: Rectangle {
        id: _box
        property string value: ""
        property string name: ""
        signal stepped(bool up)

        // A spin box to the keyboard: Up and Down step the value.
        activeFocusOnTab: true
        Accessible.role: Accessible.SpinBox
        Accessible.name: name
        Accessible.description: value
        Accessible.focusable: true
        Keys.onUpPressed: event => {
            event.accepted = true
            _box.stepped(true)
        }
        Keys.onDownPressed: event => {
            event.accepted = true
            _box.stepped(false)
        }
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        radius: Theme.radiusMd
        color: Theme.panel
        border.width: 1
        border.color: Theme.border
        Text {
            anchors.centerIn: parent
            text: parent.value
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textLg
            font.weight: Theme.weightSemibold
        }

        FocusRing {
            objectName: "_focusRing"
            shapeRadius: Theme.radiusMd
        }
    }

    component Caption: Text {
        Layout.alignment: Qt.AlignHCenter
        color: Theme.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textXs
        font.weight: Theme.weightMedium
    }

    readonly property QQC.Popup _popup: PickerPopup {
        objectName: "_popup"
        parent: _trigger
        x: 0
        y: _trigger.height + Theme.sp1
        width: root.use24h ? 180 : 220
        padding: Theme.sp4
        dim: false
        focus: true

        // Return anywhere in the editor applies; Escape closes it and the
        // field takes the keys back.
        onOpened: _hourBox.forceActiveFocus(Qt.TabFocusReason)
        onClosed: if (InputModality.keyboard) root.forceActiveFocus()

        contentItem: ColumnLayout {
            spacing: Theme.sp4
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true
                    root._apply()
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.sp2

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.sp1
                    Caption { text: "Hour" }
                    StepButton {
                        objectName: "_hourUp"
                        glyph: Icons.caretUp
                        onActivated: root._stepHour(true)
                    }
                    ValueBox {
                        id: _hourBox
                        objectName: "_hourBox"
                        name: "Hour"
                        onStepped: up => root._stepHour(up)
                        value: root._pad(root.use24h ? root._editHour : root._twelve(root._editHour))
                    }
                    StepButton {
                        objectName: "_hourDown"
                        glyph: Icons.caretDown
                        onActivated: root._stepHour(false)
                    }
                }

                Text {
                    Layout.alignment: Qt.AlignVCenter
                    text: ":"
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXl
                    font.weight: Theme.weightBold
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.sp1
                    Caption { text: "Minute" }
                    StepButton {
                        objectName: "_minuteUp"
                        glyph: Icons.caretUp
                        onActivated: root._stepMinute(true)
                    }
                    ValueBox {
                        objectName: "_minuteBox"
                        name: "Minute"
                        onStepped: up => root._stepMinute(up)
                        value: root._pad(root._editMinute)
                    }
                    StepButton {
                        objectName: "_minuteDown"
                        glyph: Icons.caretDown
                        onActivated: root._stepMinute(false)
                    }
                }

                ColumnLayout {
                    objectName: "_halfColumn"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: !root.use24h
                    spacing: Theme.sp1
                    Text {
                        text: " "
                        font.pixelSize: Theme.textXs
                    }
                    Repeater {
                        model: ["AM", "PM"]
                        delegate: Rectangle {
                            id: _rq1
                            required property string modelData
                            required property int index
                            readonly property bool _sel: index === 0 ? root._isAM : !root._isAM
                            objectName: "_half" + modelData
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 28
                            radius: Theme.radiusSm
                            color: _sel ? Theme.primary : _amH.hovered ? Theme.hover : "transparent"
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                            HoverHandler { id: _amH }
                            Text {
                                anchors.centerIn: parent
                                text: _rq1.modelData
                                color: _rq1._sel ? "#ffffff" : Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: Theme.weightMedium
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root._chooseHalf(_rq1.index === 0)
                            }
                        }
                    }
                    Item { Layout.fillHeight: true }
                }
            }

            Rectangle {
                id: _applyButton
                objectName: "_apply"
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                radius: Theme.radiusMd
                color: _apH.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                // A push button to the keyboard.
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Apply"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root._apply()
                }

                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: Theme.radiusMd
                }

                HoverHandler { id: _apH }
                Text {
                    anchors.centerIn: parent
                    text: "Apply"
                    color: Theme.textOnPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightMedium
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._apply()
                }
            }
        }
    }
}
