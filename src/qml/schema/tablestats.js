.pragma library

// What the table statistics pop-up shows of one DatabaseInspector.tableStats
// map: the metric cards, the grid's column count and the metadata rows. Pure
// functions over the map; the driver is the Qt driver key the map carries.

function _driver(stats) {
    return stats && stats.driver !== undefined && stats.driver !== null ? String(stats.driver) : "";
}

function isPg(stats) {
    return _driver(stats).indexOf("PSQL") >= 0;
}

function isMysql(stats) {
    const d = _driver(stats);
    return d.indexOf("MYSQL") >= 0 || d.indexOf("MARIADB") >= 0;
}

function isSqlite(stats) {
    return _driver(stats).indexOf("SQLITE") >= 0;
}

// A count with the locale's grouping ("1,000,000"); a text stays as it is,
// null reads "—". Without an explicit format a million would print "1e+06".
function number(value, locale) {
    if (value === null || value === undefined)
        return "\u2014";
    if (typeof value === "string")
        return value;
    return Number(value).toLocaleString(locale, "f", 0);
}

function text(value) {
    return value === null || value === undefined ? "\u2014" : String(value);
}

// [label, key, "number" or "text", icon name]
const _pgCards = [
    ["Live rows", "liveRows", "number", "check"],
    ["Dead rows", "deadRows", "number", "warning"],
    ["Pages", "pages", "number", "database"],
    ["Total size", "totalSize", "text", ""],
    ["Table size", "tableSize", "text", "table"],
    ["Indexes size", "indexesSize", "text", "lightning"]
];
const _mysqlCards = [
    ["Total size", "totalSize", "text", ""],
    ["Table size", "tableSize", "text", "table"],
    ["Indexes size", "indexesSize", "text", "lightning"],
    ["Avg row size", "avgRowLength", "text", "rows"]
];
const _sqliteCards = [
    ["Table size", "tableSize", "text", ""],
    ["Indexes", "indexCount", "number", "lightning"]
];

// The cards for the keys the map holds (a key holding null still gives its
// card), each {label, value, icon}; `icons` maps an icon name to its glyph.
function cards(stats, icons, locale) {
    if (!stats)
        return [];
    let defs = [["Row estimate", "rowEstimate", "number", "rows"]];
    if (isPg(stats))
        defs = defs.concat(_pgCards);
    else if (isMysql(stats))
        defs = defs.concat(_mysqlCards);
    else if (isSqlite(stats))
        defs = defs.concat(_sqliteCards);
    const out = [];
    for (let i = 0; i < defs.length; ++i) {
        const d = defs[i];
        const v = stats[d[1]];
        if (v === undefined)
            continue;
        out.push({
            label: d[0],
            value: d[2] === "number" ? number(v, locale) : text(v),
            icon: d[3] !== "" && icons ? String(icons[d[3]] || "") : ""
        });
    }
    return out;
}

// n columns up to three cards, then four on PostgreSQL and three elsewhere.
function gridColumns(cardCount, pg) {
    if (cardCount <= 3)
        return Math.max(1, cardCount);
    return pg ? 4 : 3;
}

function _dated(v) {
    return !!v && v !== "null";
}

function metaRows(stats) {
    const rows = [];
    if (!stats)
        return rows;
    if (isPg(stats)) {
        if (_dated(stats.lastVacuum))
            rows.push({ key: "Last vacuum", value: String(stats.lastVacuum) });
        if (_dated(stats.lastAnalyze))
            rows.push({ key: "Last analyze", value: String(stats.lastAnalyze) });
    } else if (isMysql(stats)) {
        if (stats.engine)
            rows.push({ key: "Engine", value: String(stats.engine) });
        if (_dated(stats.createTime))
            rows.push({ key: "Created", value: String(stats.createTime) });
        if (_dated(stats.lastAnalyze))
            rows.push({ key: "Updated", value: String(stats.lastAnalyze) });
    }
    return rows;
}

function hasColumns(stats) {
    const cols = stats ? stats.columns : null;
    return !!cols && typeof cols === "object" && typeof cols.length === "number" && cols.length > 0;
}

function isEmpty(stats) {
    return !stats || Object.keys(stats).length === 0;
}
