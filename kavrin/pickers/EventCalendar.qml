pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "calendardays.js" as Days

// A Sunday-first month in which every day that carries events shows up to
// three markers. Events are the host's maps; a day matches an event whose
// `date` is exactly the day's "YYYY-MM-DD" text. A click on a day reports
// it with all its events through `dayClicked`; the calendar keeps no
// selection. A value of `events` that is not an array counts as no events.
Item {
    id: root

    property int year: new Date().getFullYear()
    property int month: new Date().getMonth()
    property var events: []
    readonly property var monthNames: ["January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December"]

    signal dayClicked(var date, var events)

    readonly property var _shown: Days.normalised(year, month)
    readonly property var _cells: {
        const out = []
        const lead = Days.firstWeekday(_shown.year, _shown.month)
        const length = Days.monthLength(_shown.year, _shown.month)
        for (let i = 0; i < lead; ++i)
            out.push(-1)
        for (let d = 1; d <= length; ++d)
            out.push(d)
        while (out.length % 7 !== 0)
            out.push(-1)
        return out
    }
    readonly property real _cellH: Math.max(36, (height - 44 - 24 - 2 * Theme.sp2) / 6)
    readonly property var _list: Array.isArray(events) ? events : []

    // The events of the shown month by day, made in one pass over `events`
    // whenever the month or the list changes, so that a cell need not scan
    // the whole list. It matches exactly as `_eventsOn` does.
    readonly property var _byDay: {
        const keys = Object.create(null)
        const length = Days.monthLength(_shown.year, _shown.month)
        for (let d = 1; d <= length; ++d)
            keys[_key(_shown.year, _shown.month, d)] = d
        const out = []
        for (let d = 0; d <= length; ++d)
            out.push([])
        const list = _list
        for (let i = 0; i < list.length; ++i) {
            const e = list[i]
            const date = e !== null && e !== undefined ? e.date : undefined
            if (typeof date === "string" && keys[date] !== undefined)
                out[keys[date]].push(e)
        }
        return out
    }

    implicitWidth: 420
    implicitHeight: 340

    function _key(y, m, d) {
        return String(y) + "-" + (m + 1 < 10 ? "0" : "") + (m + 1) + "-" + (d < 10 ? "0" : "") + d
    }

    function _eventsOn(y, m, d) {
        const key = _key(y, m, d)
        const list = _list
        const out = []
        for (let i = 0; i < list.length; ++i) {
            const e = list[i]
            if (e !== null && e !== undefined && e.date === key)
                out.push(e)
        }
        return out
    }

    // The keyboard's day in the month on show: the arrows move it by a day
    // or a week (into the next or previous month past an edge), PageUp and
    // PageDown by a month, Home and End to the month's ends; Space or Return
    // report it as a click does.
    property int _cursorDay: 1
    readonly property bool _cursorShown: activeFocus && InputModality.keyboard

    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: _key(_shown.year, _shown.month, _cursorDay)
    Accessible.description: {
        const n = (_byDay[_cursorDay] || []).length
        return n === 0 ? "No events" : n === 1 ? "1 event" : n + " events"
    }
    Accessible.focusable: true
    Keys.onPressed: event => {
        const y = _shown.year
        const m = _shown.month
        let next = null
        switch (event.key) {
        case Qt.Key_Left: next = new Date(y, m, _cursorDay - 1); break
        case Qt.Key_Right: next = new Date(y, m, _cursorDay + 1); break
        case Qt.Key_Up: next = new Date(y, m, _cursorDay - 7); break
        case Qt.Key_Down: next = new Date(y, m, _cursorDay + 7); break
        case Qt.Key_PageUp:
        case Qt.Key_PageDown: {
            const first = new Date(y, m + (event.key === Qt.Key_PageUp ? -1 : 1), 1)
            next = new Date(first.getFullYear(), first.getMonth(),
                            Math.min(_cursorDay, Days.monthLength(first.getFullYear(), first.getMonth())))
            break
        }
        case Qt.Key_Home: next = new Date(y, m, 1); break
        case Qt.Key_End: next = new Date(y, m, Days.monthLength(y, m)); break
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            event.accepted = true
            dayClicked(Days.dayStart(y, m, _cursorDay), _byDay[_cursorDay] || [])
            return
        default: return
        }
        event.accepted = true
        year = next.getFullYear()
        month = next.getMonth()
        _cursorDay = next.getDate()
    }

    FocusRing {
        objectName: "_focusRing"
        gap: 2
        shapeRadius: Theme.radiusMd
    }

    function _prev() {
        month -= 1
        if (month < 0) {
            month = 11
            year -= 1
        }
    }

    function _next() {
        month += 1
        if (month > 11) {
            month = 0
            year += 1
        }
    }

    Column {
        width: root.width
        spacing: Theme.sp2

        Rectangle {
            objectName: "_header"
            width: root.width
            height: 44
            color: Theme.panel
            radius: Theme.radiusMd

            Row {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3

                MonthArrow {
                    objectName: "_prevButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    onClicked: root._prev()
                }

                Text {
                    objectName: "_title"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 64
                    horizontalAlignment: Text.AlignHCenter
                    text: root.monthNames[root._shown.month] + " " + root._shown.year
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: Theme.weightSemibold
                }

                MonthArrow {
                    objectName: "_nextButton"
                    anchors.verticalCenter: parent.verticalCenter
                    forward: true
                    width: 32
                    height: 32
                    onClicked: root._next()
                }
            }
        }

        Row {
            Repeater {
                model: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
                delegate: Text {
                    required property string modelData
                    width: root.width / 7
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.weightSemibold
                }
            }
        }

        Grid {
            objectName: "_days"
            columns: 7
            spacing: 2

            Repeater {
                objectName: "_dayRepeater"
                model: root._cells
                delegate: Item {
                    id: _cell
                    objectName: "_cell"
                    required property var modelData
                    readonly property int dayNum: modelData
                    readonly property bool valid: dayNum > 0
                    // A cell of the month before may read the new index once before
                    // the cells are made anew.
                    readonly property var dayEvts: valid ? (root._byDay[dayNum] || []) : []
                    readonly property bool isToday: valid && Days.isDay(new Date(), root._shown.year,
                                                                       root._shown.month, dayNum)
                    width: root.width / 7
                    height: root._cellH

                    Rectangle {
                        id: _bg
                        objectName: "_cellBg"
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: Theme.radiusSm
                        readonly property bool _isCursor: _cell.valid && root._cursorShown && _cell.dayNum === root._cursorDay
                        border.width: _isCursor ? 2 : 1
                        border.color: _isCursor || _cell.isToday ? Theme.primary : "transparent"
                        color: _cell.isToday ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
                            : _cell.valid && _hov.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: 80 } }

                        HoverHandler {
                            id: _hov
                            enabled: _cell.valid
                        }

                        Column {
                            anchors.fill: parent
                            anchors.margins: 4
                            spacing: 2

                            Text {
                                objectName: "_dayText"
                                visible: _cell.valid
                                text: _cell.valid ? String(_cell.dayNum) : ""
                                color: _cell.isToday ? Theme.primaryText : Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: _cell.isToday ? Theme.weightBold : Theme.weightRegular
                            }

                            Repeater {
                                model: Math.min(_cell.dayEvts.length, 3)
                                delegate: Rectangle {
                                    objectName: "_marker"
                                    required property int index
                                    readonly property var _event: _cell.dayEvts[index]
                                    width: _cell.width - 10
                                    height: 4
                                    radius: 2
                                    color: _event && _event.color ? _event.color : Theme.primary
                                }
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            enabled: _cell.valid
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.dayClicked(Days.dayStart(root._shown.year, root._shown.month, _cell.dayNum),
                                                       _cell.dayEvts)
                        }
                    }
                }
            }
        }
    }
}
