.pragma library

// Helpers the database-window documents share: items by objectName below an
// item, and the services a case needs (a missing one fails under CI=true).

function find(item, name) {
    if (!item)
        return null;
    if (item.objectName === name)
        return item;
    const kids = item.children !== undefined ? item.children : [];
    for (let i = 0; i < kids.length; ++i) {
        const f = find(kids[i], name);
        if (f)
            return f;
    }
    return null;
}

function findAll(item, name, out) {
    out = out || [];
    if (!item)
        return out;
    if (item.objectName === name)
        out.push(item);
    const kids = item.children !== undefined ? item.children : [];
    for (let i = 0; i < kids.length; ++i)
        findAll(kids[i], name, out);
    return out;
}

// True when the service runs; otherwise fails the case under CI, else skips it.
function requireService(tc, env, svc) {
    if (env[svc.toUpperCase() + "_OK"] === "1")
        return true;
    if (env.CI)
        tc.fail("test service '" + svc + "' is not running");
    tc.skip("test service '" + svc + "' is not running");
    return false;
}

function pgParams(env, database) {
    return { driver: "QPSQL", host: env.PG_HOST, port: Number(env.PG_PORT), database: database || env.PG_DATABASE,
             username: env.PG_USER, password: env.PG_PASSWORD };
}
