pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "calendardays.js" as Days

// A field that shows one calendar date and opens a Monday-first month
// calendar under itself. A day click in the calendar sets `selectedDate` to
// that day's first instant and reports it through `dateSelected`; the host's
// own assignments are never reported, and nothing here checks them against
// `minDate` and `maxDate`.
Item {
    id: root

    property var selectedDate: null
    property string label: ""
    property string placeholder: "Select a date"
    property string helper: ""
    property string errorText: ""
    property bool disabled: false
    property var minDate: null
    property var maxDate: null
    readonly property bool hasError: errorText !== ""

    signal dateSelected(var date)

    readonly property string _displayText: _fmt(selectedDate)
    readonly property real _fieldH: Theme.textBase + 2 * Theme.sp2 + 2

    // The month on show: set from the clock once, moved only by the arrows.
    property int _viewYear: new Date().getFullYear()
    property int _viewMonth: new Date().getMonth()
    readonly property string _monthName: Qt.locale().monthName(_viewMonth)
    readonly property var _days: {
        const offset = (Days.firstWeekday(_viewYear, _viewMonth) + 6) % 7
        const length = Days.monthLength(_viewYear, _viewMonth)
        const out = []
        for (let i = 0; i < 42; ++i) {
            const d = i - offset + 1
            out.push(d >= 1 && d <= length ? d : 0)
        }
        return out
    }

    implicitWidth: 240
    implicitHeight: _col.implicitHeight

    function _fmt(d) {
        const date = Days.asDate(d)
        if (!date)
            return ""
        const pad = n => (n < 10 ? "0" : "") + n
        return date.getFullYear() + "-" + pad(date.getMonth() + 1) + "-" + pad(date.getDate())
    }

    function _isSelected(day) {
        const s = Days.asDate(selectedDate)
        return day !== 0 && s !== null && Days.isDay(s, _viewYear, _viewMonth, day)
    }

    function _isToday(day) {
        return day !== 0 && Days.isDay(new Date(), _viewYear, _viewMonth, day)
    }

    function _isDisabled(day) {
        if (day === 0)
            return true
        const lo = Days.asDate(minDate)
        const hi = Days.asDate(maxDate)
        if (lo === null && hi === null)
            return false
        const t = Days.dayStart(_viewYear, _viewMonth, day).getTime()
        return (lo !== null && t < lo.getTime()) || (hi !== null && t > hi.getTime())
    }

    function _prevMonth() {
        if (_viewMonth === 0) {
            _viewMonth = 11
            _viewYear -= 1
        } else {
            _viewMonth -= 1
        }
    }

    function _nextMonth() {
        if (_viewMonth === 11) {
            _viewMonth = 0
            _viewYear += 1
        } else {
            _viewMonth += 1
        }
    }

    function _choose(day) {
        selectedDate = Days.dayStart(_viewYear, _viewMonth, day)
        dateSelected(selectedDate)
        root._popup.close()
    }

    // The day the keyboard stands on in the open calendar (day of the month
    // on show, 0 for none); arrows move it by a day or a week, PageUp and
    // PageDown by a month, Home and End to the month's ends, and Space or
    // Return choose it, as a platform date picker does.
    property int _cursorDay: 0

    function _openFromKeys() {
        const s = Days.asDate(selectedDate)
        const at = s !== null ? s : new Date()
        _viewYear = at.getFullYear()
        _viewMonth = at.getMonth()
        _cursorDay = at.getDate()
        _popup.open()
        _calendarKeys.forceActiveFocus()
    }

    function _moveCursor(days) {
        const d = new Date(_viewYear, _viewMonth, _cursorDay + days)
        _viewYear = d.getFullYear()
        _viewMonth = d.getMonth()
        _cursorDay = d.getDate()
    }

    function _moveMonths(months) {
        const first = new Date(_viewYear, _viewMonth + months, 1)
        _viewYear = first.getFullYear()
        _viewMonth = first.getMonth()
        _cursorDay = Math.min(_cursorDay, Days.monthLength(_viewYear, _viewMonth))
    }

    function _calendarKey(event) {
        const k = event.key
        event.accepted = true
        if (k === Qt.Key_Left)
            _moveCursor(-1)
        else if (k === Qt.Key_Right)
            _moveCursor(1)
        else if (k === Qt.Key_Up)
            _moveCursor(-7)
        else if (k === Qt.Key_Down)
            _moveCursor(7)
        else if (k === Qt.Key_PageUp)
            _moveMonths(-1)
        else if (k === Qt.Key_PageDown)
            _moveMonths(1)
        else if (k === Qt.Key_Home)
            _cursorDay = 1
        else if (k === Qt.Key_End)
            _cursorDay = Days.monthLength(_viewYear, _viewMonth)
        else if (k === Qt.Key_Return || k === Qt.Key_Enter || k === Qt.Key_Space) {
            if (!_isDisabled(_cursorDay)) {
                _choose(_cursorDay)
                root.forceActiveFocus()
            }
        } else if (k === Qt.Key_Escape) {
            _popup.close()
            root.forceActiveFocus()
        } else
            event.accepted = false
    }

    activeFocusOnTab: !disabled
    Keys.onPressed: event => {
        const k = event.key
        if (disabled)
            return
        if (k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter || k === Qt.Key_Down || k === Qt.Key_F4) {
            event.accepted = true
            _openFromKeys()
        }
    }
    Accessible.role: Accessible.ComboBox
    Accessible.name: label !== "" ? label : placeholder
    Accessible.description: _displayText !== "" ? _displayText : helper
    Accessible.focusable: true

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: parent.width
        spacing: Theme.sp1

        Text {
            id: _caption
            objectName: "_caption"
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.hasError ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }

        PickerFrame {
            id: _trigger
            objectName: "_trigger"
            Layout.fillWidth: true
            Layout.preferredHeight: root._fieldH
            radius: Theme.radiusSm
            active: root._popup.opened
            error: root.hasError
            errorThickens: false
            hoverable: true
            hoverName: "_trigHov"

            FocusRing {
                objectName: "_focusRing"
                target: root
                shapeRadius: Theme.radiusSm
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2

                Icon {
                    Layout.alignment: Qt.AlignVCenter
                    name: Icons.calendarBlank
                    size: 16
                    color: Theme.textSecondary
                }

                Text {
                    id: _fieldText
                    objectName: "_fieldText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root._displayText !== "" ? root._displayText : root.placeholder
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: root._displayText !== "" ? Theme.textPrimary : Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                }
            }

            MouseArea {
                id: _fieldMouse
                objectName: "_fieldMouse"
                anchors.fill: parent
                enabled: !root.disabled
                cursorShape: Qt.PointingHandCursor
                // A press outside the open calendar already starts closing
                // it, so the click must not open it again.
                property bool _wasOpen: false
                onPressed: _wasOpen = root._popup.visible
                onClicked: {
                    if (_wasOpen || root._popup.opened)
                        root._popup.close()
                    else
                        root._popup.open()
                }
            }
        }

        Text {
            id: _under
            objectName: "_under"
            visible: root.errorText !== "" || root.helper !== ""
            text: root.errorText !== "" ? root.errorText : root.helper
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.errorText !== "" ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }

    readonly property QQC.Popup _popup: PickerPopup {
        objectName: "_popup"
        parent: _trigger
        x: 0
        y: _trigger.height + Theme.sp1
        width: 280
        padding: 0
        dim: false
        focus: true
        // Closed from the keyboard, the field takes the keys back.
        onClosed: if (InputModality.keyboard) root.forceActiveFocus()
        // Opened by a click, the calendar takes the keys all the same.
        onOpened: {
            if (root._cursorDay === 0)
                root._cursorDay = 1
            _calendarKeys.forceActiveFocus()
        }
        fadeIn: Theme.durationNormal
        fadeInEasing: Easing.OutCubic

        contentItem: ColumnLayout {
            id: _calendarKeys
            objectName: "_calendarKeys"
            spacing: 0
            Keys.onPressed: event => root._calendarKey(event)

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.sp4
                Layout.rightMargin: Theme.sp4
                Layout.topMargin: Theme.sp3
                Layout.bottomMargin: Theme.sp3

                Rectangle {
                    id: _prev
                    objectName: "_prev"
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    radius: Theme.radiusSm
                    color: _pmH.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    HoverHandler { id: _pmH }
                    Icon {
                        anchors.centerIn: parent
                        name: Icons.caretLeft
                        size: 14
                        color: Theme.textSecondary
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._prevMonth()
                    }
                }

                Text {
                    id: _title
                    objectName: "_title"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root._monthName + " " + root._viewYear
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightSemibold
                }

                Rectangle {
                    id: _next
                    objectName: "_next"
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    radius: Theme.radiusSm
                    color: _nmH.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    HoverHandler { id: _nmH }
                    Icon {
                        anchors.centerIn: parent
                        name: Icons.caretRight
                        size: 14
                        color: Theme.textSecondary
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._nextMonth()
                    }
                }
            }

            Grid {
                id: _weekdays
                objectName: "_weekdays"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.sp3
                Layout.rightMargin: Theme.sp3
                Layout.bottomMargin: Theme.sp1
                columns: 7

                Repeater {
                    model: ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"]
                    delegate: Item {
                        required property string modelData
                        width: (280 - 2 * Theme.sp3) / 7
                        height: 28
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightMedium
                        }
                    }
                }
            }

            Grid {
                id: _dayGrid
                objectName: "_dayGrid"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.sp3
                Layout.rightMargin: Theme.sp3
                Layout.bottomMargin: Theme.sp3
                columns: 7

                Repeater {
                    id: _dayRepeater
                    objectName: "_dayRepeater"
                    model: root._days
                    delegate: Item {
                        id: _dg
                        objectName: "_dg"
                        required property var modelData
                        readonly property int _day: modelData
                        readonly property bool _empty: _day === 0
                        readonly property bool _selected: root._isSelected(_day)
                        readonly property bool _today: root._isToday(_day)
                        readonly property bool _disabled: root._isDisabled(_day)
                        width: (280 - 2 * Theme.sp3) / 7
                        height: 32

                        Rectangle {
                            id: _cell
                            objectName: "_cell"
                            anchors.centerIn: parent
                            width: 28
                            height: 28
                            radius: 14
                            readonly property bool _cursor: !_dg._empty && _dg._day === root._cursorDay && _calendarKeys.activeFocus
                                && InputModality.keyboard
                            border.width: _cursor ? 2 : 1
                            border.color: _cursor || (_dg._today && !_dg._selected) ? Theme.primary : "transparent"
                            color: _dg._selected ? Theme.primary
                                : _hov.hovered && !_dg._disabled ? Theme.hover : "transparent"
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                            HoverHandler {
                                id: _hov
                                enabled: !_dg._disabled
                            }

                            Text {
                                objectName: "_dayText"
                                anchors.centerIn: parent
                                visible: !_dg._empty
                                text: String(_dg._day)
                                color: _dg._selected ? Theme.textOnPrimary
                                    : _dg._disabled ? Theme.textDisabled
                                    : _dg._today ? Theme.primaryText : Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: _dg._selected || _dg._today ? Theme.weightSemibold : Theme.weightRegular
                            }

                            MouseArea {
                                objectName: "_dayMouse"
                                anchors.fill: parent
                                enabled: !_dg._disabled
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root._choose(_dg._day)
                            }
                        }
                    }
                }
            }
        }
    }
}
