.pragma library
.import "../common/activity.js" as Activity

// Texts and choices of the schema snapshots window, as pure functions.

// How long ago a capture was: "just now" under a minute (or ahead of the
// clock), then whole minutes, hours and days; "" for no value, the text
// unchanged when it is not an ISO local date-time.
function age(iso, nowMs) {
    const text = iso === undefined || iso === null ? "" : String(iso);
    if (text === "")
        return "";
    const then = Activity.parseLocal(text);
    if (then === null)
        return text;
    const s = Math.floor((nowMs - then) / 1000);
    if (s < 60)
        return "just now";
    if (s < 3600)
        return Math.floor(s / 60) + "m ago";
    if (s < 86400)
        return Math.floor(s / 3600) + "h ago";
    return Math.floor(s / 86400) + "d ago";
}

// "<conn> · <n> tables · <age>"; no singular form.
function detailLine(snapshot, nowMs) {
    return String(snapshot.connectionName) + " \u00B7 " + Number(snapshot.tableCount) + " tables \u00B7 "
        + age(snapshot.capturedAt, nowMs);
}

function firstId(snapshots) {
    return snapshots && snapshots.length > 0 ? Number(snapshots[0].id) : -1;
}

// [title, description] of the drift view's empty state: `report` is the
// last diffLive answer, {} when the snapshot could not be read.
function driftEmptyState(selectedId, liveConnected, report) {
    if (selectedId < 0)
        return ["Select a snapshot",
                "Pick a saved snapshot on the left, then choose a live connection to diff against it."];
    if (!liveConnected)
        return ["Connect a database to compare",
                "The live schema is read from an open connection \u2014 connect one above."];
    if (!report || (report.summary === undefined && report.schemas === undefined))
        return ["Snapshot unreadable", "The stored schema of this snapshot could not be read."];
    return ["No drift detected", "The live schema matches the saved snapshot exactly."];
}
