.pragma library

// Clock texts of the players: "m:ss" of the magnitude, minutes never carried
// into hours, fractions dropped (59.9 s is 0:59), one leading "-" for a
// negative time; NaN and the infinities read 0:00.
function clock(seconds) {
    const s = Number(seconds)
    if (!isFinite(s))
        return "0:00"
    const a = Math.abs(s)
    const m = Math.floor(a / 60)
    const sec = Math.floor(a % 60)
    const sign = s < 0 && (m > 0 || sec > 0) ? "-" : ""
    return sign + m + ":" + (sec < 10 ? "0" : "") + sec
}
