.pragma library

// Day arithmetic shared by the month grids. Weekdays and month lengths are
// taken in UTC, where every day has a midnight; a day's own date is made in
// local time. Where a clock change skips local midnight (São Paulo's spring
// change did until 2019) the engine resolves the missing hour backwards into
// the previous day, so the day starts at its first instant instead: an hour
// at a time forward until the local date is that day.

// Year and month with the month brought into 0..11 (14 is March of the next
// year), for months a host set out of range.
function normalised(year, month) {
    const y = Number(year) || 0
    const m = Number(month) || 0
    const carry = Math.floor(m / 12)
    return { year: y + carry, month: m - carry * 12 }
}

// The UTC instant of a calendar day. Years 0 to 99 are taken as written:
// Date.UTC alone reads them as 1900 to 1999.
function _utc(year, month, day) {
    const d = new Date(Date.UTC(2000, 0, 1))
    d.setUTCFullYear(year, month, day)
    return d
}

// Weekday of the 1st, 0 for Sunday to 6 for Saturday.
function firstWeekday(year, month) {
    return _utc(year, month, 1).getUTCDay()
}

// Days in the month by the Gregorian calendar, 28 to 31.
function monthLength(year, month) {
    return _utc(year, month + 1, 0).getUTCDate()
}

// The first local instant of the day: its midnight, or the first hour that
// exists when the clock skipped midnight.
function dayStart(year, month, day) {
    const want = _utc(year, month, day)
    const d = new Date(2000, 0, 1)
    d.setFullYear(want.getUTCFullYear(), want.getUTCMonth(), want.getUTCDate())
    d.setHours(0, 0, 0, 0)
    for (let i = 0; i < 48 && (d.getFullYear() !== want.getUTCFullYear()
                                || d.getMonth() !== want.getUTCMonth()
                                || d.getDate() !== want.getUTCDate()); ++i)
        d.setTime(d.getTime() + 3600000)
    return d
}

// A usable date, or null for anything else (a text, a number, an invalid date).
function asDate(v) {
    return v instanceof Date && !isNaN(v.getTime()) ? v : null
}

// Whether `d` is the local day year/month/day.
function isDay(d, year, month, day) {
    return d.getFullYear() === year && d.getMonth() === month && d.getDate() === day
}
