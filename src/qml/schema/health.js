.pragma library
.import "qrc:/qt/qml/Kavrin/NumberFormat.js" as NumberFormat

// The database window's health figures as pure functions: which metrics a
// driver has, their series over the sample history, value and change texts,
// the alert values and the texts of alert rules.
//
// A sample is {t: epoch ms, m: DatabaseMetrics map}. A counter the metrics
// call could not read is absent (or null): it is unknown, never 0, so a
// sample without it adds no point.

const maxSamples = 40;

// The definitions in display order; `colors` maps a colour name ("primary",
// "info", …) to its value.
function defs(driver, colors) {
    const c = name => colors ? colors[name] : name;
    if (driver === "postgres")
        return [
            { label: "Active connections", kind: "gauge", key: "connections", color: c("primary") },
            { label: "Rows read / sec", kind: "rate", key: "tuples", unit: "/s", color: c("info") },
            { label: "Commits / sec", kind: "rate", key: "commits", unit: "/s", color: c("success") },
            { label: "Cache hit ratio", kind: "ratio", totalKeys: ["blksHit", "blksRead"], subKeys: ["blksRead"], color: c("warning") },
            { label: "Lock waits", kind: "gauge", key: "blocked", color: c("error") },
            { label: "Database size", kind: "bytes", key: "dbSize", color: c("textSecondary") }
        ];
    if (driver === "mysql")
        return [
            { label: "Threads connected", kind: "gauge", key: "connections", color: c("primary") },
            { label: "Queries / sec", kind: "rate", key: "queries", unit: "/s", color: c("info") },
            { label: "Rows read / sec", kind: "rate", key: "rowsRead", unit: "/s", color: c("success") },
            { label: "Buffer pool hit", kind: "ratio", totalKeys: ["bpReadReq"], subKeys: ["bpReads"], color: c("warning") },
            { label: "Commits / sec", kind: "rate", key: "commits", unit: "/s", color: c("textSecondary") },
            { label: "Database size", kind: "bytes", key: "dbSize", color: c("textSecondary") }
        ];
    return [{ label: "Database size", kind: "bytes", key: "dbSize", color: c("primary") }];
}

function alertable(definitions) {
    return definitions.filter(d => d.kind !== "bytes");
}

function _known(m, key) {
    return !!m && m[key] !== undefined && m[key] !== null && m[key] !== "" && !isNaN(Number(m[key]));
}

function _allKnown(m, keys) {
    for (let i = 0; i < keys.length; ++i) {
        if (!_known(m, keys[i]))
            return false;
    }
    return true;
}

function _sum(m, keys) {
    let s = 0;
    for (let i = 0; i < keys.length; ++i)
        s += Number(m[keys[i]]);
    return s;
}

// The points of one metric over the samples, oldest first.
function series(def, samples) {
    const out = [];
    const list = samples || [];
    if (def.kind === "gauge" || def.kind === "bytes") {
        for (let i = 0; i < list.length; ++i) {
            if (_known(list[i].m, def.key))
                out.push(Number(list[i].m[def.key]));
        }
        return out;
    }
    if (def.kind === "rate") {
        for (let i = 1; i < list.length; ++i) {
            const a = list[i - 1], b = list[i];
            if (!_known(a.m, def.key) || !_known(b.m, def.key))
                continue;
            const dt = (b.t - a.t) / 1000;
            const dv = Number(b.m[def.key]) - Number(a.m[def.key]);
            out.push(dt > 0 ? Math.max(0, dv / dt) : 0);
        }
        return out;
    }
    if (def.kind === "ratio") {
        const keys = def.totalKeys.concat(def.subKeys);
        for (let i = 1; i < list.length; ++i) {
            const a = list[i - 1], b = list[i];
            if (!_allKnown(a.m, keys) || !_allKnown(b.m, keys))
                continue;
            const dTot = _sum(b.m, def.totalKeys) - _sum(a.m, def.totalKeys);
            const dSub = _sum(b.m, def.subKeys) - _sum(a.m, def.subKeys);
            let p = dTot > 0 ? (dTot - dSub) / dTot * 100 : (out.length > 0 ? out[out.length - 1] : 100);
            out.push(Math.min(100, Math.max(0, p)));
        }
        return out;
    }
    return out;
}

function fmtBytes(b) {
    const n = Number(b);
    if (b === null || b === undefined || b === "" || isNaN(n) || n < 0)
        return "\u2014";
    if (n < 1024)
        return NumberFormat.plain(n) + " B";
    if (n < 1048576)
        return NumberFormat.fixed(n / 1024, 1) + " KB";
    if (n < 1073741824)
        return NumberFormat.fixed(n / 1048576, 1) + " MB";
    return NumberFormat.fixed(n / 1073741824, 2) + " GB";
}

function fmtValue(def, points) {
    if (!points || points.length === 0)
        return "\u2014";
    const v = points[points.length - 1];
    switch (def.kind) {
    case "bytes": return fmtBytes(v);
    case "ratio": return NumberFormat.fixed(v, 1) + "%";
    case "rate": return (v >= 100 ? NumberFormat.fixed(v, 0) : NumberFormat.fixed(v, 1)) + (def.unit || "");
    default: return String(Math.round(v));
    }
}

function delta(points) {
    if (!points || points.length < 2)
        return 0;
    const prev = points[points.length - 2];
    const last = points[points.length - 1];
    if (prev === 0)
        return 0;
    return (last - prev) / Math.abs(prev) * 100;
}

function gridColumns(width) {
    return Math.max(1, Math.floor(width / 250));
}

// label → last point, for the alertable metrics that have one.
function alertValues(definitions, samples) {
    const values = {};
    const list = alertable(definitions);
    for (let i = 0; i < list.length; ++i) {
        const pts = series(list[i], samples);
        if (pts.length > 0)
            values[list[i].label] = pts[pts.length - 1];
    }
    return values;
}

// The samples with one more at the end, the oldest dropped beyond the cap.
function appended(samples, sample) {
    const next = (samples || []).slice();
    next.push(sample);
    while (next.length > maxSamples)
        next.shift();
    return next;
}

// The number a typed threshold reads as (the longest leading decimal
// number, as parseFloat takes it), NaN when it reads as none.
function readThreshold(text) {
    const s = text === undefined || text === null ? "" : String(text);
    if (s.trim() === "")
        return NaN;
    return parseFloat(s);
}

// Shortest form after rounding to one decimal, halves up: 123.456 "123.5",
// 12.04 "12".
function shortValue(v) {
    return NumberFormat.plain(Math.round(Number(v) * 10) / 10);
}

function cmpSign(comparator) {
    return comparator === "lt" ? "<" : ">";
}

function bannerTitle(count) {
    return count + " alert" + (count === 1 ? "" : "s") + " active";
}

function bannerLine(evaluation) {
    return evaluation.metric + " " + cmpSign(evaluation.comparator) + " " + NumberFormat.plain(Number(evaluation.threshold))
        + "  \u00B7  now " + shortValue(evaluation.value);
}

function ruleText(rule) {
    return rule.metric + "  " + cmpSign(rule.comparator) + "  " + NumberFormat.plain(Number(rule.threshold));
}

function hasValue(evaluation) {
    return !!evaluation && evaluation.value !== undefined && evaluation.value !== null;
}
