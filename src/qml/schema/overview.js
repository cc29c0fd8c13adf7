.pragma library

// The database window's overview tiles and rows from a DatabaseOverview
// record: absent and null fields dropped (a count of 0 stays), values as
// plain text; the page formats nothing itself.

function _present(v) {
    return v !== undefined && v !== null;
}

// [label, field, icon name]
const _tileDefs = [
    ["Tables", "tableCount", "table"],
    ["Views", "viewCount", "eyeSlash"],
    ["Indexes", "indexCount", "arrowsDownUp"],
    ["Triggers", "triggerCount", "lightning"],
    ["Functions", "functionCount", "_function"],
    ["Connections", "activeConnections", "plugsConnected"]
];

const _rowDefs = [
    ["Size", "size"],
    ["Encoding", "encoding"],
    ["Collation", "collation"],
    ["Version", "version"],
    ["File", "filePath"]
];

function tiles(info, icons) {
    const out = [];
    for (let i = 0; i < _tileDefs.length; ++i) {
        const v = info ? info[_tileDefs[i][1]] : undefined;
        if (_present(v))
            out.push({ label: _tileDefs[i][0], value: String(v), icon: icons ? String(icons[_tileDefs[i][2]] || "") : "" });
    }
    return out;
}

function rows(info) {
    const out = [];
    for (let i = 0; i < _rowDefs.length; ++i) {
        const v = info ? info[_rowDefs[i][1]] : undefined;
        if (_present(v) && String(v) !== "")
            out.push({ key: _rowDefs[i][0], value: String(v) });
    }
    return out;
}
