pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A duration in whole seconds, edited as hours, minutes and seconds: three
// small number fields with step strips above and below. Steps carry and
// borrow between the parts; every step and finished edit writes
// `totalSeconds` and then emits `durationEdited`, also when nothing changed.
Item {
    id: root

    property int totalSeconds: 0
    property int maxHours: 99
    // JavaScript's % keeps the dividend's sign, as the parts of a negative
    // total need: -5 s is -1 h, -1 m, -5 s.
    readonly property int hours: Math.min(maxHours, Math.floor(totalSeconds / 3600))
    readonly property int minutes: Math.floor((totalSeconds % 3600) / 60)
    readonly property int seconds: totalSeconds % 60

    signal durationEdited(int seconds)

    implicitWidth: 220
    implicitHeight: 48

    function _rebuild(h, m, s) {
        h = Math.min(maxHours, Math.max(0, h))
        m = Math.max(0, Math.min(59, m))
        s = Math.max(0, Math.min(59, s))
        root.totalSeconds = h * 3600 + m * 60 + s
        root.durationEdited(root.totalSeconds)
    }

    function _step(part, up) {
        let h = hours, m = minutes, s = seconds
        const H = maxHours
        if (part === 0) {
            h = up ? Math.min(H, h + 1) : Math.max(0, h - 1)
        } else if (part === 1) {
            // Up carries only at 60 and down borrows only below 0, so the
            // signed parts of a negative total reach the clamp unchanged.
            if (up) {
                if (++m >= 60) { m = 0; h = Math.min(H, h + 1) }
            } else if (--m < 0) {
                m = 59
                h = Math.max(0, h - 1)
            }
        } else if (up) {
            if (++s >= 60) {
                s = 0
                if (++m >= 60) { m = 0; h = Math.min(H, h + 1) }
            }
        } else if (--s < 0) {
            s = 59
            if (--m < 0) { m = 59; h = Math.max(0, h - 1) }
        }
        _rebuild(h, m, s)
    }

    function _edited(part, v) {
        if (part === 0)
            _rebuild(v, minutes, seconds)
        else if (part === 1)
            _rebuild(hours, Math.min(59, v), seconds)
        else
            _rebuild(hours, minutes, Math.min(59, v))
    }

    // One integer with its two step strips; it knows nothing of time and
    // only reports clicks and typed numbers to its owner.
    component DurationField: Item {
        id: _df

        property int value: 0
        property int maxValue: 99
        property string label: ""
        // What the field is called to assistive technology.
        property string spokenName: ""

        signal incremented()
        signal decremented()
        signal edited(int value)

        // The text the number was last given; a commit of it unchanged only
        // shows the value again.
        property string _lastText: ""

        width: 60
        height: 48

        function _fmt(v) {
            return v >= 0 && v < 10 ? "0" + v : String(v)
        }

        // Leading white space, one sign, "0x" for base 16, then the longest
        // run of digits; no digits read as 0; clamped to 0..maxValue.
        function _read(text) {
            let t = String(text).replace(/^\s+/, "")
            let negative = false
            if (t.charAt(0) === "+" || t.charAt(0) === "-") {
                negative = t.charAt(0) === "-"
                t = t.slice(1)
            }
            let run
            let base = 10
            if (t.charAt(0) === "0" && (t.charAt(1) === "x" || t.charAt(1) === "X")) {
                base = 16
                run = /^[0-9a-fA-F]*/.exec(t.slice(2))[0]
            } else {
                run = /^[0-9]*/.exec(t)[0]
            }
            let n = run.length > 0 ? parseInt(run, base) : 0
            if (negative)
                n = -n
            return Math.max(0, Math.min(maxValue, n))
        }

        function _show() {
            _lastText = _fmt(value)
            _num.text = _lastText
        }

        function _commit() {
            if (_num.text === _lastText) {
                _show()
                return
            }
            _df.edited(_read(_num.text))
            _show()
        }

        onValueChanged: _show()
        Component.onCompleted: _show()

        Column {
            anchors.fill: parent

            Rectangle {
                id: _up
                objectName: "_up"
                width: _df.width
                height: 14
                radius: Theme.radiusSm
                color: _upHover.hovered ? Theme.hover : "transparent"
                HoverHandler { id: _upHover; cursorShape: Qt.PointingHandCursor }
                Icon {
                    anchors.centerIn: parent
                    name: Icons.caretUp
                    size: 9
                    color: _upHover.hovered ? Theme.textPrimary : Theme.textDisabled
                }
                MouseArea {
                    objectName: "_upArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: _df.incremented()
                }
            }

            Rectangle {
                id: _box
                objectName: "_box"
                width: _df.width
                height: _df.height - 28
                radius: Theme.radiusSm
                color: _num.activeFocus ? Theme.surface : Theme.panel
                border.width: 1
                border.color: _num.activeFocus ? Theme.primary : Theme.border

                Row {
                    anchors.centerIn: parent
                    spacing: 2

                    TextInput {
                        id: _num
                        objectName: "_num"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        horizontalAlignment: TextInput.AlignRight
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textBase
                        font.weight: Theme.weightMedium
                        color: Theme.textPrimary
                        selectByMouse: true
                        inputMethodHints: Qt.ImhDigitsOnly
                        onActiveFocusChanged: if (activeFocus) selectAll()
                        // A number field to the keyboard: a Tab stop that
                        // takes the typed part on Return or when left (the
                        // arrows do not step: only the strips do).
                        activeFocusOnTab: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: _df.spokenName
                        Accessible.description: String(_df.value)
                        onEditingFinished: _df._commit()
                    }

                    Text {
                        objectName: "_unit"
                        anchors.verticalCenter: parent.verticalCenter
                        text: _df.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        color: Theme.textDisabled
                    }
                }
            }

            Rectangle {
                id: _down
                objectName: "_down"
                width: _df.width
                height: 14
                radius: Theme.radiusSm
                color: _downHover.hovered ? Theme.hover : "transparent"
                HoverHandler { id: _downHover; cursorShape: Qt.PointingHandCursor }
                Icon {
                    anchors.centerIn: parent
                    name: Icons.caretDown
                    size: 9
                    color: _downHover.hovered ? Theme.textPrimary : Theme.textDisabled
                }
                MouseArea {
                    objectName: "_downArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: _df.decremented()
                }
            }
        }
    }

    Row {
        spacing: 4

        DurationField {
            id: _hours
            objectName: "_hours"
            value: root.hours
            maxValue: root.maxHours
            label: "h"
            spokenName: "Hours"
            onIncremented: root._step(0, true)
            onDecremented: root._step(0, false)
            onEdited: v => root._edited(0, v)
        }
        Text {
            objectName: "_colon1"
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textBase
            color: Theme.textSecondary
        }
        DurationField {
            id: _minutes
            objectName: "_minutes"
            value: root.minutes
            maxValue: 59
            label: "m"
            spokenName: "Minutes"
            onIncremented: root._step(1, true)
            onDecremented: root._step(1, false)
            onEdited: v => root._edited(1, v)
        }
        Text {
            objectName: "_colon2"
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textBase
            color: Theme.textSecondary
        }
        DurationField {
            id: _seconds
            objectName: "_seconds"
            value: root.seconds
            maxValue: 59
            label: "s"
            spokenName: "Seconds"
            onIncremented: root._step(2, true)
            onDecremented: root._step(2, false)
            onEdited: v => root._edited(2, v)
        }
    }
}
