/*
 * Stores workspaces, their tabs and their member connections in three SQLite tables, reached
 * through the single connection of m_store. The constructor creates the tables and then repairs
 * the active flag, so that one workspace is active from the start. Replacing a set of rows or
 * moving the flag runs inside inTransaction(); simpler writes run as single statements. Reads go
 * to the database each time and build fresh maps. The exceptions held in memory are the store's
 * encoding and m_sessionMembers, the connections whose insert failed, which are merged into what
 * the table returns.
 */
#include "workspacemanager.h"

#include <QSqlQuery>

namespace {
// OR IGNORE makes a pair that is already stored succeed with no row affected, which
// addConnection() uses to see whether anything changed. It does not cover foreign keys: an unknown
// workspace id still fails.
const QString InsertMembership = QStringLiteral(
    "INSERT OR IGNORE INTO workspace_connections (workspace_id, connection_name) VALUES (?, ?)");
// The timestamps are ISO text, so sorting them as text sorts them by time. They have whole
// seconds, so the id breaks ties: of workspaces 3 and 5 opened in the same second, 5 wins. On an
// empty table the subquery gives NULL and no row matches.
const QString ActivateMostRecent = QStringLiteral(
    "UPDATE workspaces SET is_active = 1 WHERE id = "
    "(SELECT id FROM workspaces ORDER BY last_opened_at DESC, id DESC LIMIT 1)");

// Prepares and runs one statement on `q` with its values bound in order.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &values = {})
{
    return StoreConnection::exec(q, sql, values);
}

// The query ends with this call, so this form suits statements whose rows and affected count are
// not needed.
bool run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    return run(q, sql, values);
}

// The first column of the first row, or -1 when the statement fails.
qlonglong scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    // No row gives -1 as well. Neither a COUNT nor an id assigned by AUTOINCREMENT is negative, so
    // callers can tell it from a real value.
    if (!run(q, sql, values) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// A key missing from the map arrives as "". The columns are NOT NULL, and their DEFAULT '' would
// not step in for a NULL that is bound explicitly.
QString text(const QVariantMap &map, const char *key)
{
    return StoreConnection::boundText(map.value(QLatin1String(key)).toString());
}
}

// Numbers the connection names, so that two managers in one process do not share one: Qt replaces
// an existing connection when the same name is added again.
int WorkspaceManager::s_instances = 0;

WorkspaceManager::WorkspaceManager(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_store(StoreConnection::numberedName(QStringLiteral("vorla_workspaces_%1"), s_instances),
              databasePath)
{
    // SQLite has foreign keys off by default and keeps the setting per connection, so ON DELETE
    // CASCADE depends on the first statement. The NOCASE index keeps "Sales" and "sales" from
    // existing side by side even if nameTaken() is passed. IF NOT EXISTS leaves an existing table
    // as it is: a column added here would not appear in a file that already has the table.
    m_store.execAll({
        QStringLiteral("PRAGMA foreign_keys = ON"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS workspaces ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "name TEXT NOT NULL, "
                       "created_at TEXT NOT NULL, "
                       "last_opened_at TEXT NOT NULL, "
                       "is_active INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_workspaces_name "
                       "ON workspaces(name COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS workspace_tabs ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "workspace_id INTEGER NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE, "
                       "tab_order INTEGER NOT NULL, "
                       "connection_name TEXT NOT NULL DEFAULT '', "
                       "sql TEXT NOT NULL DEFAULT '', "
                       "cursor_position INTEGER NOT NULL DEFAULT 0, "
                       "title TEXT NOT NULL DEFAULT '', "
                       "is_active INTEGER NOT NULL DEFAULT 0, "
                       "file_path TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_workspace_tabs_ws ON workspace_tabs(workspace_id)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS workspace_connections ("
                       "workspace_id INTEGER NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE, "
                       "connection_name TEXT NOT NULL, "
                       "PRIMARY KEY (workspace_id, connection_name))"),
    });
    // Needs the tables created above.
    ensureActiveWorkspace();
}

// `work` gets the open database and returns false to cancel everything it did. SQLite does not
// nest transactions: if one is already open on this connection, the start fails, `work` does not
// run and the result is false.
template<typename Work>
bool WorkspaceManager::inTransaction(Work work, const QString &failure)
{
    QSqlDatabase db = m_store.database();
    const bool started = db.transaction();
    // The chain stops at the first failure, so nothing is committed unless `work` succeeded.
    const bool ok = started && work(db) && db.commit();
    // Has to stay ahead of the rollback, which would clear the error that noteWrite() reads. With
    // an empty `failure` the outcome is neither reported nor counted.
    if (!failure.isEmpty()) {
        const QString message = m_store.noteWrite(ok, failure);
        if (!message.isEmpty())
            emit writeFailed(message);
    }
    // Also needed after a failed commit, which can leave the transaction open, for example while
    // another connection holds a lock.
    if (started && !ok)
        db.rollback();
    return ok;
}

// Brings the table to one active workspace without emitting anything; callers that need listeners
// to know emit the signals themselves.
void WorkspaceManager::ensureActiveWorkspace()
{
    const QSqlDatabase db = m_store.database();
    const qlonglong count = scalar(db, QStringLiteral("SELECT COUNT(*) FROM workspaces"));
    if (count < 0)
        return; // the store is unusable
    if (count == 0) {
        const QString created = StoreConnection::timestampNow();
        const QString opened = StoreConnection::timestampNow();
        run(db, QStringLiteral("INSERT INTO workspaces (name, created_at, last_opened_at, is_active) "
                               "VALUES ('Default', ?, ?, 1)"),
            {created, opened});
        return;
    }
    // Catches no active row as well as several. With two flagged rows the count is 2, both are
    // cleared, and the most recently opened workspace gets the flag alone.
    if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM workspaces WHERE is_active = 1")) != 1) {
        run(db, QStringLiteral("UPDATE workspaces SET is_active = 0"));
        activateMostRecent();
    }
}

// Sets a flag without clearing others, so it must run when no row is active: after a clearing
// update or after the active row was deleted.
void WorkspaceManager::activateMostRecent()
{
    run(m_store.database(), ActivateMostRecent);
}

// A new workspace passes -1, which matches no id. A rename passes its own id, so "Sales" can
// become "SALES". NOCASE folds ASCII letters only. A failed query counts as not taken; the unique
// index still refuses a duplicate on writing.
bool WorkspaceManager::nameTaken(const QString &name, int excludeId) const
{
    QSqlQuery q(m_store.database());
    return run(q, QStringLiteral("SELECT id FROM workspaces WHERE name = ? COLLATE NOCASE AND id != ?"),
               {StoreConnection::boundText(name.trimmed()), excludeId})
        && q.next();
}

bool WorkspaceManager::utf8Store() const
{
    // Below zero means not asked yet. SQLite fixes the encoding when the database is created, so
    // one answer serves from then on. A failed query is remembered as 0, which selects the plain
    // text path.
    if (m_utf8 < 0) {
        QSqlQuery q(m_store.database());
        m_utf8 = run(q, QStringLiteral("PRAGMA encoding")) && q.next()
                         && q.value(0).toString().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0
                     ? 1
                     : 0;
    }
    return m_utf8 == 1;
}

bool WorkspaceManager::exists(int id) const
{
    QSqlQuery q(m_store.database());
    return run(q, QStringLiteral("SELECT id FROM workspaces WHERE id = ?"), {id})
        && q.next();
}

// The new workspace is not made active; that is a separate call to setActiveWorkspaceId(). The
// result is the new id, or -1 for a blank name, a name in use or a failed insert.
int WorkspaceManager::createWorkspace(const QString &name, const QStringList &connectionNames)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || nameTaken(trimmed, -1))
        return -1;
    const QSqlDatabase db = m_store.database();
    const QString now = StoreConnection::timestampNow();
    // Kept as an object of its own because lastInsertId() is read from it after the insert.
    QSqlQuery insert(m_store.database());
    if (!run(insert, QStringLiteral("INSERT INTO workspaces (name, created_at, last_opened_at, is_active) "
                                "VALUES (?, ?, ?, 0)"),
             {trimmed, now, now}))
        return -1;
    const int id = insert.lastInsertId().toInt();
    // A name listed twice ends up as one row, through OR IGNORE.
    for (const QString &connection : connectionNames)
        run(db, InsertMembership, {id, StoreConnection::boundText(connection)});
    emit workspacesChanged();
    return id;
}

bool WorkspaceManager::renameWorkspace(int id, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || nameTaken(trimmed, id))
        return false;
    QSqlQuery update(m_store.database());
    // An UPDATE for an unknown id succeeds in SQL with no row affected, so the count is what
    // reveals it. SQLite counts matched rows even if the value stays the same, so saving an
    // unchanged name returns true.
    if (!run(update, QStringLiteral("UPDATE workspaces SET name = ? WHERE id = ?"),
             {trimmed, id})
        || update.numRowsAffected() < 1)
        return false;
    emit workspacesChanged();
    return true;
}

void WorkspaceManager::deleteWorkspace(int id)
{
    // Read before the delete: afterwards the row and its flag are gone, and the comparison below
    // could not be made.
    const int active = activeWorkspaceId();
    const QSqlDatabase db = m_store.database();
    run(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    QSqlQuery del(db);
    if (!run(del, QStringLiteral("DELETE FROM workspaces WHERE id = ?"), {id})
        || del.numRowsAffected() == 0)
        return;
    if (id == active) {
        // If other workspaces remain, the latest one takes over here. If the last one was deleted,
        // this matches nothing, and ensureActiveWorkspace() counts 0 and inserts a new active
        // "Default".
        activateMostRecent();
        ensureActiveWorkspace();
        // The signals follow once a successor is active, so a slot that asks for
        // activeWorkspaceId() does not get the deleted id.
        emit workspaceDeleted(id);
        emit workspacesChanged();
        emit activeWorkspaceIdChanged();
    } else {
        emit workspaceDeleted(id);
        emit workspacesChanged();
    }
}

void WorkspaceManager::setConnections(int id, const QStringList &names)
{
    // All or nothing: a failed insert must not leave the workspace with its
    // old memberships deleted and only part of the new ones.
    const bool stored = inTransaction([&](const QSqlDatabase &db) {
        if (!run(db, QStringLiteral("DELETE FROM workspace_connections WHERE workspace_id = ?"), {id}))
            return false;
        for (const QString &name : names) {
            if (!run(db, InsertMembership, {id, StoreConnection::boundText(name)}))
                return false;
        }
        return true;
    });
    // The stored list now says everything, so members held only in memory must not be merged back
    // in. After a failure they stay.
    if (stored)
        m_sessionMembers.remove(id);
    emit workspacesChanged();
}

void WorkspaceManager::addConnection(int id, const QString &name)
{
    if (name.isEmpty())
        return;
    QSqlQuery insert(m_store.database());
    if (run(insert, InsertMembership, {id, name})) {
        // No affected row means the connection was already a member, and there is nothing to
        // announce.
        if (insert.numRowsAffected() > 0)
            emit workspacesChanged();
        return;
    }
    // Must be read before exists(), which runs another statement on the same connection and would
    // replace the error.
    const QString reason = m_store.failureReason();
    // An unknown workspace fails on the foreign key and also lands here; it must not get a list in
    // memory.
    if (!exists(id))
        return;
    QStringList &members = m_sessionMembers[id];
    if (!members.contains(name))
        members.append(name);
    emit writeFailed(QStringLiteral("Could not add '%1' to the workspace: %2. It stays in the workspace until "
                                    "the program ends.")
                         .arg(name, reason));
    emit workspacesChanged();
}

// Merges in the connections that addConnection() could only keep in memory, skipping those the
// table also holds.
QStringList WorkspaceManager::withSessionMembers(int id, QStringList names) const
{
    bool added = false;
    for (const QString &name : m_sessionMembers.value(id)) {
        if (!names.contains(name)) {
            names.append(name);
            added = true;
        }
    }
    // The names come sorted from the query, so sorting again is needed only after an addition.
    if (added)
        names.sort();
    return names;
}

void WorkspaceManager::removeConnection(int id, const QString &name)
{
    // A name can be in both places, when its first insert failed and a later one worked, so both
    // are cleared. contains() comes first because operator[] would create an empty entry for the
    // id.
    if (m_sessionMembers.contains(id) && m_sessionMembers[id].removeAll(name) > 0)
        emit workspacesChanged();
    QSqlQuery del(m_store.database());
    if (run(del, QStringLiteral("DELETE FROM workspace_connections WHERE workspace_id = ? AND connection_name = ?"),
            {id, StoreConnection::boundText(name)})
        && del.numRowsAffected() > 0)
        emit workspacesChanged();
}

void WorkspaceManager::renameConnectionReferences(const QString &oldName, const QString &newName)
{
    const QString from = oldName.trimmed();
    const QString to = newName.trimmed();
    if (from.isEmpty() || to.isEmpty() || from == to)
        return;
    // Insert and delete instead of one UPDATE, because a workspace may already hold the new name,
    // and an UPDATE would then break the primary key. If workspace 4 has "a" and "b" and "a" is
    // renamed to "b", the insert is ignored, the row for "a" is deleted and a single "b" remains.
    inTransaction([&](const QSqlDatabase &db) {
        return run(db,
                   QStringLiteral("INSERT OR IGNORE INTO workspace_connections (workspace_id, connection_name) "
                                  "SELECT workspace_id, ? FROM workspace_connections WHERE connection_name = ?"),
                   {to, from})
            && run(db, QStringLiteral("DELETE FROM workspace_connections WHERE connection_name = ?"), {from})
            && run(db, QStringLiteral("UPDATE workspace_tabs SET connection_name = ? WHERE connection_name = ?"),
                   {to, from});
    });
    for (QStringList &members : m_sessionMembers) {
        // The same merge for the lists in memory: the new name is added only where the old one was
        // and the new one is not yet present.
        if (members.removeAll(from) > 0 && !members.contains(to))
            members.append(to);
    }
    emit workspacesChanged();
}

QStringList WorkspaceManager::connections(int id) const
{
    QStringList names;
    QSqlQuery q(m_store.database());
    if (!run(q,
             QStringLiteral("SELECT connection_name FROM workspace_connections WHERE workspace_id = ? "
                            "ORDER BY connection_name"),
             {id}))
        return names;
    while (q.next())
        names.append(q.value(0).toString());
    return withSessionMembers(id, names);
}

QVariantMap WorkspaceManager::workspace(int id) const
{
    const QSqlDatabase db = m_store.database();
    // Stays on its row until the name is read at the end, so the tabs need a second query object.
    // An unknown id gives an empty map.
    QSqlQuery named(m_store.database());
    if (!run(named, QStringLiteral("SELECT name FROM workspaces WHERE id = ?"), {id}) || !named.next())
        return {};
    QVariantList tabs;
    QSqlQuery q(m_store.database());
    // Qt then does not cache rows already passed, which matters with large tab texts.
    q.setForwardOnly(true);
    // The text comes as its UTF-8 bytes where the store is UTF-8 (as this
    // program makes it): SQLite's own conversion to UTF-16 takes a fifth of a
    // second for a 20 MB tab, Qt's decoder a few milliseconds.
    const bool utf8 = utf8Store();
    // Both statements return the same columns in the same order, so the indexes below fit either;
    // only column 1 differs in type.
    if (run(q, utf8 ? QStringLiteral("SELECT connection_name, CAST(sql AS BLOB), cursor_position, title, is_active, "
                                     "file_path FROM workspace_tabs WHERE workspace_id = ? ORDER BY tab_order")
                    : QStringLiteral("SELECT connection_name, sql, cursor_position, title, is_active, file_path "
                                     "FROM workspace_tabs WHERE workspace_id = ? ORDER BY tab_order"),
            {id})) {
        while (q.next()) {
            tabs.append(QVariantMap{
                {QStringLiteral("connectionName"), q.value(0).toString()},
                {QStringLiteral("sql"), utf8 ? QString::fromUtf8(q.value(1).toByteArray()) : q.value(1).toString()},
                {QStringLiteral("cursorPosition"), q.value(2).toLongLong()},
                {QStringLiteral("title"), q.value(3).toString()},
                {QStringLiteral("isActive"), q.value(4).toLongLong() == 1},
                {QStringLiteral("filePath"), q.value(5).toString()},
            });
        }
    }
    return QVariantMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), named.value(0).toString()},
        {QStringLiteral("connections"), connections(id)},
        {QStringLiteral("tabs"), tabs},
    };
}

QVariantList WorkspaceManager::workspaces() const
{
    QVariantList list;
    QSqlQuery q(m_store.database());
    // Counting in a subquery avoids loading the tab texts just to show a number.
    if (!run(q, QStringLiteral("SELECT w.id, w.name, w.last_opened_at, "
                            "(SELECT COUNT(*) FROM workspace_tabs t WHERE t.workspace_id = w.id) "
                            "FROM workspaces w ORDER BY w.last_opened_at DESC, w.id DESC"),
             {}))
        return list;
    while (q.next()) {
        const int id = q.value(0).toInt();
        // connections() runs its own query while `q` is still open, which SQLite allows on one
        // connection.
        list.append(QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), q.value(1).toString()},
            {QStringLiteral("lastOpenedAt"), q.value(2).toString()},
            {QStringLiteral("tabCount"), q.value(3).toLongLong()},
            {QStringLiteral("connections"), connections(id)},
        });
    }
    return list;
}

// An empty list is valid: it removes the stored tabs and returns true.
bool WorkspaceManager::saveTabs(int id, const QVariantList &tabs)
{
    // Checked before the transaction, so a save for a workspace that no longer exists ends quietly
    // instead of being reported as a failed write.
    if (!exists(id))
        return false;
    // The saved set replaces the previous one as a whole or not at all: a
    // failed write must not leave the workspace with its tabs deleted.
    const bool saved = inTransaction([&](const QSqlDatabase &db) {
        if (!run(db, QStringLiteral("DELETE FROM workspace_tabs WHERE workspace_id = ?"), {id}))
            return false;
        QSqlQuery insert(db);
        // As in workspace(): the text goes in as UTF-8 bytes, stored as text.
        const bool utf8 = utf8Store();
        // Prepared once and run for each tab. After an exec(), addBindValue() starts again at the
        // first placeholder, so the binds below must keep the order of the column list.
        if (!insert.prepare(utf8 ? QStringLiteral(
                "INSERT INTO workspace_tabs (workspace_id, tab_order, connection_name, sql, "
                "cursor_position, title, is_active, file_path) VALUES (?, ?, ?, CAST(? AS TEXT), ?, ?, ?, ?)")
                                 : QStringLiteral(
                "INSERT INTO workspace_tabs (workspace_id, tab_order, connection_name, sql, "
                "cursor_position, title, is_active, file_path) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
            return false;
        for (int i = 0; i < tabs.size(); ++i) {
            // An element that is not a map turns into an empty one and is stored as a blank tab
            // with cursor position 0.
            const QVariantMap tab = tabs.at(i).toMap();
            insert.addBindValue(id);
            // The position in the list becomes tab_order, so three tabs get 0, 1 and 2, and
            // workspace() returns them in that order.
            insert.addBindValue(i);
            insert.addBindValue(text(tab, "connectionName"));
            // A byte array is bound as a BLOB, and the CAST reads its bytes in the database's own
            // encoding. That is why this path is limited to UTF-8 stores.
            if (utf8)
                insert.addBindValue(text(tab, "sql").toUtf8());
            else
                insert.addBindValue(text(tab, "sql"));
            insert.addBindValue(tab.value(QStringLiteral("cursorPosition")).toLongLong());
            insert.addBindValue(text(tab, "title"));
            insert.addBindValue(tab.value(QStringLiteral("isActive")).toBool() ? 1 : 0);
            insert.addBindValue(text(tab, "filePath"));
            // The first tab that fails ends the work, and the rollback brings back the tabs
            // deleted above.
            if (!insert.exec())
                return false;
        }
        return true;
    }, QStringLiteral("The workspace's tabs could not be saved"));
    if (saved)
        emit workspacesChanged();
    return saved;
}

// Asks the database on each call, so there is no copy to keep in step. It gives -1 when no
// workspace is active or the query fails.
int WorkspaceManager::activeWorkspaceId() const
{
    return int(scalar(m_store.database(),
                      QStringLiteral("SELECT id FROM workspaces WHERE is_active = 1 LIMIT 1")));
}

void WorkspaceManager::setActiveWorkspaceId(int id)
{
    if (id == activeWorkspaceId() || !exists(id))
        return;
    // Both flags change together, so a failed write never leaves the store
    // without an active workspace.
    const QString now = StoreConnection::timestampNow();
    const bool switched = inTransaction([&](const QSqlDatabase &db) {
        QSqlQuery update(m_store.database());
        // The order counts: clearing after setting would wipe the new flag too.
        return run(db, QStringLiteral("UPDATE workspaces SET is_active = 0"))
            && run(update, QStringLiteral("UPDATE workspaces SET is_active = 1, last_opened_at = ? WHERE id = ?"),
                   {now, id})
            && update.numRowsAffected() == 1;
    });
    if (!switched)
        return;
    // The list changes as well: the new last_opened_at moves this workspace up in workspaces(),
    // which sorts by it.
    emit activeWorkspaceIdChanged();
    emit workspacesChanged();
}
