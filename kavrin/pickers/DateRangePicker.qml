pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "calendardays.js" as Days

// Two Sunday-first months side by side in which two clicks choose the first
// and the last day of a range; while only the first is chosen, the days up
// to the pointer show the prospective range. The click that completes a
// range reports it through `rangeSelected`; values the host assigns are
// taken as they are and never reported. Anything but a date in the three
// date properties counts as none.
Item {
    id: root

    property var startDate: null
    property var endDate: null
    property var hoveredDate: null
    property int leftYear: new Date().getFullYear()
    property int leftMonth: new Date().getMonth()
    readonly property int rightYear: leftMonth === 11 ? leftYear + 1 : leftYear
    readonly property int rightMonth: (leftMonth + 1) % 12

    signal rangeSelected(var startDate, var endDate)

    // The cell under the pointer, so that leaving a cell clears the hovered
    // day only when no other cell has been entered since: a move from one
    // cell to the next may deliver the enter before the leave.
    property var _hoverCell: null

    // The range as numbers, worked out once per change so that each cell
    // compares numbers: the day keys (year, month, day) of the three dates
    // and the instants that bound the tint. They agree with `_sameDay` and
    // `_inRange`.
    readonly property real _startKey: _dayKey(startDate)
    readonly property real _endKey: _dayKey(endDate)
    readonly property real _hoverKey: _dayKey(hoveredDate)
    readonly property var _span: {
        const start = Days.asDate(startDate)
        const end = Days.asDate(endDate)
        const other = end !== null ? end : Days.asDate(hoveredDate)
        if (start === null || other === null)
            return { lo: 1, hi: 0 }
        return { lo: Math.min(start.getTime(), other.getTime()), hi: Math.max(start.getTime(), other.getTime()) }
    }

    function _dayKey(v) {
        const d = Days.asDate(v)
        return d === null ? -1e9 : (d.getFullYear() * 12 + d.getMonth()) * 32 + d.getDate()
    }

    implicitWidth: 560
    implicitHeight: 300

    function _sameDay(a, b) {
        const x = Days.asDate(a)
        const y = Days.asDate(b)
        return x !== null && y !== null && Days.isDay(x, y.getFullYear(), y.getMonth(), y.getDate())
    }

    function _inRange(d) {
        const start = Days.asDate(startDate)
        const day = Days.asDate(d)
        if (start === null || day === null)
            return false
        const other = Days.asDate(endDate) !== null ? Days.asDate(endDate) : Days.asDate(hoveredDate)
        if (other === null)
            return false
        const lo = Math.min(start.getTime(), other.getTime())
        const hi = Math.max(start.getTime(), other.getTime())
        return day.getTime() >= lo && day.getTime() <= hi
    }

    function _handleClick(d) {
        const start = Days.asDate(startDate)
        const end = Days.asDate(endDate)
        if (start === null || end !== null) {
            startDate = d
            endDate = null
        } else if (d.getTime() < start.getTime()) {
            endDate = startDate
            startDate = d
            rangeSelected(startDate, endDate)
        } else {
            endDate = d
            rangeSelected(startDate, endDate)
        }
    }

    // The keyboard's day: the arrows move it by a day or a week, PageUp and
    // PageDown by a month, Home and End to its month's ends, and Space or
    // Return choose it as a click does; with a start chosen, the range up to
    // it is shown as the pointer's would be. The months on show follow it.
    property var _cursor: null
    readonly property bool _cursorShown: activeFocus && InputModality.keyboard && _cursor !== null

    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: _cursor !== null ? Qt.formatDate(_cursor, "yyyy-MM-dd") : "Date range"
    Accessible.description: Days.asDate(startDate) === null ? "Choose the first day"
        : Days.asDate(endDate) === null ? "Choose the last day" : ""
    Accessible.focusable: true
    onActiveFocusChanged: {
        if (activeFocus && _cursor === null) {
            const s = Days.asDate(startDate)
            _cursor = s !== null ? s : new Date(leftYear, leftMonth, 1)
        }
    }
    Keys.onPressed: event => {
        if (_cursor === null)
            return
        const c = _cursor
        let next = null
        switch (event.key) {
        case Qt.Key_Left: next = new Date(c.getFullYear(), c.getMonth(), c.getDate() - 1); break
        case Qt.Key_Right: next = new Date(c.getFullYear(), c.getMonth(), c.getDate() + 1); break
        case Qt.Key_Up: next = new Date(c.getFullYear(), c.getMonth(), c.getDate() - 7); break
        case Qt.Key_Down: next = new Date(c.getFullYear(), c.getMonth(), c.getDate() + 7); break
        case Qt.Key_PageUp:
        case Qt.Key_PageDown: {
            const first = new Date(c.getFullYear(), c.getMonth() + (event.key === Qt.Key_PageUp ? -1 : 1), 1)
            const length = Days.monthLength(first.getFullYear(), first.getMonth())
            next = new Date(first.getFullYear(), first.getMonth(), Math.min(c.getDate(), length))
            break
        }
        case Qt.Key_Home: next = new Date(c.getFullYear(), c.getMonth(), 1); break
        case Qt.Key_End: next = new Date(c.getFullYear(), c.getMonth(), Days.monthLength(c.getFullYear(), c.getMonth())); break
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            event.accepted = true
            _handleClick(Days.dayStart(c.getFullYear(), c.getMonth(), c.getDate()))
            return
        default: return
        }
        event.accepted = true
        _cursor = next
        const at = next.getFullYear() * 12 + next.getMonth()
        const left = leftYear * 12 + leftMonth
        if (at < left || at > left + 1) {
            const first = at < left ? at : at - 1
            leftYear = Math.floor(first / 12)
            leftMonth = first % 12
        }
        if (Days.asDate(startDate) !== null && Days.asDate(endDate) === null)
            hoveredDate = next
    }

    FocusRing {
        objectName: "_focusRing"
        gap: 2
        shapeRadius: Theme.radiusMd
    }

    function _back() {
        leftMonth -= 1
        if (leftMonth < 0) {
            leftMonth = 11
            leftYear -= 1
        }
    }

    function _forward() {
        leftMonth += 1
        if (leftMonth > 11) {
            leftMonth = 0
            leftYear += 1
        }
    }

    // One month: a header with its arrow, the weekday row and the day grid.
    // Its cells ask the picker that holds it about the range.
    component MonthGrid: Item {
        id: _grid

        property int year: 2026
        property int month: 0
        property bool showPrev: true
        property bool showNext: true
        readonly property var monthNames: ["January", "February", "March", "April", "May", "June", "July",
            "August", "September", "October", "November", "December"]
        property Item picker: null

        signal dayClicked(var date)
        signal dayHovered(var date)
        signal dayUnhovered()
        signal prevClicked()
        signal nextClicked()

        readonly property var _shown: Days.normalised(year, month)
        readonly property var _cells: {
            const y = _shown.year
            const m = _shown.month
            const out = []
            const lead = Days.firstWeekday(y, m)
            const length = Days.monthLength(y, m)
            for (let i = 0; i < lead; ++i)
                out.push(null)
            for (let d = 1; d <= length; ++d)
                out.push(Days.dayStart(y, m, d))
            while (out.length % 7 !== 0)
                out.push(null)
            return out
        }

        Column {
            width: _grid.width
            spacing: Theme.sp2

            Row {
                width: _grid.width
                height: 28

                MonthArrow {
                    objectName: "_prevButton"
                    visible: _grid.showPrev
                    width: 28
                    height: 28
                    onClicked: _grid.prevClicked()
                }
                Item { width: 1; height: 1 }
                Text {
                    objectName: "_title"
                    width: _grid.width - 56
                    height: 28
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: _grid.monthNames[_grid._shown.month] + " " + _grid._shown.year
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightSemibold
                }
                Item { width: 1; height: 1 }
                MonthArrow {
                    objectName: "_nextButton"
                    visible: _grid.showNext
                    forward: true
                    width: 28
                    height: 28
                    onClicked: _grid.nextClicked()
                }
            }

            Row {
                width: _grid.width
                Repeater {
                    model: ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"]
                    delegate: Text {
                        required property string modelData
                        width: _grid.width / 7
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        // Regular 11 px thins the r of "Fr" below 4.5:1.
                        font.weight: Theme.weightMedium
                    }
                }
            }

            Grid {
                objectName: "_days"
                columns: 7
                spacing: 2

                Repeater {
                    model: _grid._cells
                    delegate: Item {
                        id: _cell
                        objectName: "_cell"
                        required property var modelData
                        readonly property var cellDate: modelData
                        readonly property bool _day: cellDate !== null
                        readonly property Item _p: _grid.picker
                        readonly property real _key: _day && _p !== null ? _p._dayKey(cellDate) : -2e9
                        readonly property real _time: _day ? cellDate.getTime() : NaN
                        readonly property bool isStart: _day && _p !== null && _key === _p._startKey
                        readonly property bool isEnd: _day && _p !== null && _key === _p._endKey
                        readonly property bool inRange: _day && _p !== null && _time >= _p._span.lo && _time <= _p._span.hi
                        readonly property bool isHovered: _day && _p !== null && _key === _p._hoverKey
                        readonly property bool isToday: _day && Days.isDay(new Date(), cellDate.getFullYear(),
                                                                          cellDate.getMonth(), cellDate.getDate())
                        width: _grid.width / 7
                        height: 30

                        Rectangle {
                            objectName: "_cellBg"
                            anchors.fill: parent
                            readonly property bool _isCursor: _cell._day && _cell._p !== null && _cell._p._cursorShown
                                && _cell._key === _cell._p._dayKey(_cell._p._cursor)
                            border.width: _isCursor ? 2 : 0
                            border.color: Theme.primary
                            radius: _cell.isStart || _cell.isEnd ? 15 : 4
                            color: _cell.isStart || _cell.isEnd ? Theme.primary
                                : _cell.inRange ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                : _cell.isHovered ? Theme.panel : "transparent"
                            Behavior on color { ColorAnimation { duration: 80 } }
                        }

                        Text {
                            objectName: "_dayText"
                            anchors.centerIn: parent
                            visible: _cell._day
                            text: _cell._day ? String(_cell.cellDate.getDate()) : ""
                            color: _cell.isStart || _cell.isEnd ? Theme.textOnPrimary
                                : _cell.isToday ? Theme.primaryText : Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: _cell.isToday ? Theme.weightSemibold : Theme.weightRegular
                        }

                        HoverHandler {
                            onHoveredChanged: {
                                const p = _grid.picker
                                if (hovered) {
                                    if (p)
                                        p._hoverCell = _cell
                                    _grid.dayHovered(_cell.cellDate)
                                } else if (!p || p._hoverCell === _cell) {
                                    if (p)
                                        p._hoverCell = null
                                    _grid.dayUnhovered()
                                }
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            enabled: _cell._day
                            cursorShape: Qt.PointingHandCursor
                            onClicked: _grid.dayClicked(_cell.cellDate)
                        }
                    }
                }
            }
        }
    }

    Row {
        anchors.fill: parent
        spacing: Theme.sp4

        Repeater {
            model: [0, 1]
            delegate: MonthGrid {
                id: _view
                required property int index
                objectName: index === 0 ? "_leftView" : "_rightView"
                picker: root
                width: (root.width - Theme.sp4) / 2
                height: root.height
                year: index === 0 ? root.leftYear : root.rightYear
                month: index === 0 ? root.leftMonth : root.rightMonth
                showPrev: index === 0
                showNext: index === 1
                onDayClicked: date => root._handleClick(date)
                onDayHovered: date => root.hoveredDate = date
                onDayUnhovered: root.hoveredDate = null
                onPrevClicked: if (_view.index === 0) root._back()
                onNextClicked: if (_view.index === 1) root._forward()
            }
        }
    }
}
