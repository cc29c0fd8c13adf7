.pragma library

// Database drivers are named by their Qt SQL keys everywhere; these are the
// fixed display labels and the order in which the connection form offers them.

var _labels = {
    "QPSQL": "PostgreSQL",
    "QMYSQL": "MySQL",
    "QMARIADB": "MariaDB",
    "QSQLITE": "SQLite",
    "QODBC": "ODBC",
    "QOCI": "Oracle",
    "QIBASE": "Firebird"
};

// The known keys in the order they are offered.
var keys = ["QPSQL", "QMYSQL", "QMARIADB", "QSQLITE", "QOCI", "QIBASE", "QODBC"];

// The display label of a driver key; any other key comes back unchanged.
function label(qtKey) {
    return Object.prototype.hasOwnProperty.call(_labels, qtKey) ? _labels[qtKey] : qtKey;
}

// The keys of `available` (what the running program can load) in the order
// they are offered: the known ones first, in their fixed order, then any
// others as given.
function offered(available) {
    var list = available || [];
    var out = [];
    for (var i = 0; i < keys.length; ++i) {
        if (list.indexOf(keys[i]) >= 0)
            out.push(keys[i]);
    }
    for (var j = 0; j < list.length; ++j) {
        if (keys.indexOf(list[j]) < 0 && out.indexOf(list[j]) < 0)
            out.push(list[j]);
    }
    return out;
}
