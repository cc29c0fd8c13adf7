.pragma library
.import "qrc:/qt/qml/Kavrin/NumberFormat.js" as NumberFormat

// The workspace status bar's three lists of items ({icon, text, color}) and
// its compact numbers. Pure functions: `look` carries the Icons and Theme
// singletons, `locale` the locale integers are grouped by.

// The locale's thousands separator as its own integer format writes it.
function _separator(locale) {
    const thousand = Number(1000).toLocaleString(locale, "f", 0);
    return thousand.length > 4 ? thousand.slice(1, thousand.length - 3) : "";
}

// Past 2^53 a double's digits are no longer the number's own.
var WHOLE_DOUBLE_MAX = 9007199254740992;

// A number as the bar shows it. A plain decimal text (an exact sum, min or
// max) keeps every digit it has, its whole part grouped, never through a
// double. A double: an integer (within 1e-9) with the locale's group
// separators, anything else rounded to three decimals in its shortest plain
// text, and past 2^53 in exponent form (its full digits would be noise and
// run past the bar's end); a value that is no finite number as its own text.
function fmtNum(x, locale) {
    if (typeof x === "string" && NumberFormat.roundedDecimal(x, 100) !== null)
        return NumberFormat.groupedDecimal(x, _separator(locale));
    const n = Number(x);
    if (!isFinite(n))
        return String(x);
    if (Math.abs(n) > WHOLE_DOUBLE_MAX)
        return NumberFormat.scientific(n);
    const whole = Math.round(n);
    if (Math.abs(n - whole) <= 1e-9)
        return Number(whole + 0).toLocaleString(locale, "f", 0);
    return String(Math.round(n * 1000) / 1000 + 0);
}

// A mean: an exact one (a plain decimal text) rounded to three places on its
// digits, marked "≈ " where that dropped digits; a double as fmtNum writes it.
function fmtMean(x, locale) {
    if (typeof x === "string") {
        const rounded = NumberFormat.roundedDecimal(x, 3);
        if (rounded !== null)
            return (rounded === NumberFormat.roundedDecimal(x, 100) ? "" : "\u2248 ")
                + NumberFormat.groupedDecimal(rounded, _separator(locale));
    }
    return fmtNum(x, locale);
}

var SEP = "  \u00b7  ";

function statsText(s, locale) {
    if (!s || s.count === undefined || s.count === null || Number(s.count) === 0)
        return "";
    if (s.numeric)
        return "\u03a3 " + fmtNum(s.sum, locale) + SEP + "avg " + fmtMean(s.avg, locale) + SEP + "min "
            + fmtNum(s.min, locale) + SEP + "max " + fmtNum(s.max, locale) + SEP + "n " + fmtNum(s.count, locale);
    return "n " + fmtNum(s.count, locale) + SEP + "nulls " + fmtNum(s.nulls, locale) + SEP + "distinct "
        + fmtNum(s.distinct, locale);
}

// Where the next statement lands: the kind of database with the connection's
// state on it, then the database and schema the connection reports.
function left(connection, usable, entry, context, driverLabel, look) {
    const icons = look.icons;
    const theme = look.theme;
    if (connection === "")
        return [{ icon: icons.database, text: "No connection", color: theme.textDisabled }];
    if (!usable || !entry)
        return [{ icon: icons.warningCircle, text: connection + " — not in workspace", color: theme.warning }];
    const up = entry.connected === true;
    const items = [{ icon: up ? icons.checkCircle : icons.xCircle, text: driverLabel,
                     color: up ? theme.success : theme.textSecondary }];
    const ctx = context || {};
    if (ctx.database)
        items.push({ icon: icons.database, text: String(ctx.database), color: theme.textDisabled });
    if (ctx.schema)
        items.push({ icon: icons.treeStructure, text: String(ctx.schema), color: theme.textDisabled });
    return items;
}

function _count(n, one, many) {
    return n + (n === 1 ? one : many);
}

// The active tab's last run: `run` holds running, success, cancelled,
// rowCount, rowsAffected, elapsedMs, truncated, the duration text and the
// aggregate text of the selected column. A run stopped on request is no
// error: it reads "Cancelled".
function center(run, look) {
    const icons = look.icons;
    const theme = look.theme;
    if (run.running)
        return [{ icon: icons.spinner, text: "Running…", color: theme.primary }];
    if (!(run.elapsedMs > 0))
        return [];
    if (!run.success && run.cancelled)
        return [{ icon: icons.stopCircle, text: "Cancelled", color: theme.textSecondary }];
    if (!run.success)
        return [{ icon: icons.warningCircle, text: "Query error", color: theme.error }];
    const label = run.rowCount > 0 ? _count(run.rowCount, " row", " rows")
                : run.rowsAffected > 0 ? _count(run.rowsAffected, " row affected", " rows affected")
                : "0 rows";
    const items = [
        { icon: icons.rows, text: label + (run.truncated ? " (limited)" : ""),
          color: run.truncated ? theme.warning : theme.textSecondary },
        { icon: icons.timer, text: run.duration, color: theme.textDisabled }
    ];
    if (run.stats !== "")
        items.push({ icon: icons.calculator, text: run.stats, color: theme.textSecondary });
    return items;
}

// The profile's name in its colour, then the shortcuts item, always last.
function right(profile, look) {
    const items = [];
    if (profile && profile.name)
        items.push({ text: String(profile.name),
                     color: profile.unreadable ? look.theme.error
                                               : profile.color ? profile.color : look.theme.textSecondary });
    items.push({ icon: look.icons.question, text: "Shortcuts", color: look.theme.textDisabled });
    return items;
}
