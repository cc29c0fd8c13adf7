.pragma library

// What the schema graph draws of one schema: a node per table (views too,
// never related: they hold no keys) and an edge per ordered pair of tables
// joined by a foreign key of that schema. Pure function over the connection
// layer's schema list and the inspector's key list.

function _list(v) {
    return v && typeof v === "object" && typeof v.length === "number" ? v : [];
}

function _tablesOf(schemas, schemaName) {
    const list = _list(schemas);
    for (let i = 0; i < list.length; ++i) {
        if (list[i] && String(list[i].name) === schemaName)
            return _list(list[i].tables);
    }
    return [];
}

// {nodes, edges, tableCount, relatedCount, tooMany}. `links` is a function
// that reads the key list, called only for a schema that has tables;
// `colors` gives `related` and `unrelated`.
function build(schemas, links, schemaName, relatedOnly, maxNodes, colors) {
    const out = { nodes: [], edges: [], tableCount: 0, relatedCount: 0, tooMany: false };
    if (!schemaName)
        return out;
    const tables = _tablesOf(schemas, schemaName);
    out.tableCount = tables.length;
    if (tables.length === 0)
        return out;
    const isTable = Object.create(null);
    for (let i = 0; i < tables.length; ++i)
        isTable[String(tables[i].name)] = tables[i].type === "view" ? "view" : "table";
    const related = Object.create(null);
    const pairSeen = Object.create(null);
    const pairs = [];
    let relatedCount = 0;
    const keys = _list(typeof links === "function" ? links() : links);
    for (let i = 0; i < keys.length; ++i) {
        const k = keys[i];
        if (!k || String(k.fromSchema) !== schemaName || String(k.toSchema) !== schemaName)
            continue;
        const from = String(k.fromTable), to = String(k.toTable);
        if (from === to || isTable[from] !== "table" || isTable[to] !== "table")
            continue;
        if (!related[from]) {
            related[from] = true;
            ++relatedCount;
        }
        if (!related[to]) {
            related[to] = true;
            ++relatedCount;
        }
        let targets = pairSeen[from];
        if (!targets) {
            targets = Object.create(null);
            pairSeen[from] = targets;
        }
        if (!targets[to]) {
            targets[to] = true;
            pairs.push([from, to]);
        }
    }
    out.relatedCount = relatedCount;
    const drawn = [];
    for (let i = 0; i < tables.length; ++i) {
        const name = String(tables[i].name);
        if (!relatedOnly || related[name])
            drawn.push(name);
    }
    if (drawn.length > maxNodes) {
        out.tooMany = true;
        return out;
    }
    const position = Object.create(null);
    for (let i = 0; i < drawn.length; ++i) {
        position[drawn[i]] = i;
        out.nodes.push({ id: i, label: drawn[i], color: related[drawn[i]] ? colors.related : colors.unrelated });
    }
    for (let i = 0; i < pairs.length; ++i)
        out.edges.push({ source: position[pairs[i][0]], target: position[pairs[i][1]] });
    return out;
}

function countsText(nodeCount, edgeCount) {
    return nodeCount + " tables \u00B7 " + edgeCount + " relations";
}

function tooManyText(schemaName, tableCount, maxNodes) {
    return schemaName + " has " + tableCount + " tables. Above " + maxNodes + " the graph is unreadable and slow to lay out.";
}

function bannerText(nodeCount, tableCount) {
    return "Showing the " + nodeCount + " tables that have foreign keys, of " + tableCount;
}

function title(schemaName) {
    return "Schema Graph" + (schemaName ? " \u2014 " + schemaName : "");
}
