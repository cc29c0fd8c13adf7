/*
 * Stores named SQL snippets in an SQLite table and moves them to and from JSON files. Single saves
 * and imports share the same name check and the same insert step; the check comes first, since the
 * table itself has no unique constraint. Each successful change emits `changed`, upon which
 * readers fetch the list again. Listing talks to SQLite directly through the driver's handle,
 * while the other queries go through Qt's SQL classes on the same connection.
 */
#include "snippetmanager.h"

#include "jsonimportexport.h"
#include "localpath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {
// Folders compare byte-wise (the default collation), names ignoring ASCII case.
const QString Order = QStringLiteral(" ORDER BY folder, name COLLATE NOCASE");

constexpr auto result = &JsonImportExport::result;
}

// Counts up per instance, so the first connection is vorla_snippets_1 and the next
// vorla_snippets_2. Qt replaces a connection that is added under a name already in use, so two
// instances must not share one.
int SnippetManager::s_instances = 0;

SnippetManager::SnippetManager(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_store(StoreConnection::numberedName(QStringLiteral("vorla_snippets_%1"), s_instances), databasePath)
{
    // Runs at each construction; an existing table and its rows stay as they are. AUTOINCREMENT
    // keeps the id of a deleted row from being given out again, so an id still held by a caller
    // cannot come to mean another snippet.
    m_store.execAll({QStringLiteral("CREATE TABLE IF NOT EXISTS snippets ("
                                    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                    "name TEXT NOT NULL, "
                                    "folder TEXT NOT NULL DEFAULT '', "
                                    "sql TEXT NOT NULL, "
                                    "created_at TEXT NOT NULL, "
                                    "updated_at TEXT NOT NULL)")});
}

QVariantList SnippetManager::snippets() const
{
    // Read again on every `changed`, so it skips Qt's row cache (which makes
    // a QVariant of every column before it is asked for) and builds each map
    // straight from the statement: keys in their sorted order, each appended
    // at the end of the map.
    QVariantList list;
    const QVariant handle = m_store.database().driver()->handle();
    // The handle is an untyped QVariant that holds the pointer itself. Its type name must match
    // before the cast below, which reads a sqlite3* out of the variant's storage.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return list;
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    if (!db)
        return list;
    const QByteArray sql = "SELECT id, name, folder, sql, created_at, updated_at FROM snippets" + Order.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        // After a failed prepare the statement is null, and finalizing null does nothing.
        sqlite3_finalize(statement);
        return list;
    }
    static const QString keys[] = {QStringLiteral("createdAt"), QStringLiteral("folder"), QStringLiteral("id"),
                                   QStringLiteral("name"),      QStringLiteral("sql"),    QStringLiteral("updatedAt")};
    // columns[i] is the SELECT position of keys[i]: i = 0 takes createdAt from column 4, i = 2
    // takes id from column 0. A new field must go into the SELECT, both arrays and the loop bound,
    // with the keys still ascending, because each insert below is hinted at the map's end.
    static const int columns[] = {4, 2, 0, 1, 3, 5};
    const auto text = [statement](int column) {
        // SQLite's pointer holds only until the next step or finalize, so the text is copied into
        // a QString here. The byte count spares a search for the terminator.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantMap row;
        for (int i = 0; i < 6; ++i) {
            const int column = columns[i];
            row.insert(row.cend(), keys[i],
                       column == 0 ? QVariant(qlonglong(sqlite3_column_int64(statement, 0))) : QVariant(text(column)));
        }
        list.append(row);
    }
    sqlite3_finalize(statement);
    return list;
}

// Folders are matched without regard to ASCII case as well, so "Load" in "Work" collides with
// "load" in "work", although the two folders sort apart. The default excludeId of -1 excludes
// nothing, as the ids SQLite assigns here start at 1. A query that fails also answers false.
bool SnippetManager::nameInUse(const QString &name, const QString &folder, qlonglong excludeId) const
{
    QSqlQuery q(m_store.database());
    return StoreConnection::exec(q,
               QStringLiteral("SELECT 1 FROM snippets WHERE name = ? COLLATE NOCASE "
                              "AND folder = ? COLLATE NOCASE AND id != ? LIMIT 1"),
               {StoreConnection::boundText(name.trimmed()), StoreConnection::boundText(folder.trimmed()),
                excludeId})
        && q.next();
}

// Neither checks the name nor emits `changed`: both are left to the caller, so that save() can
// signal per row and an import once for the whole file.
qlonglong SnippetManager::insert(const QString &name, const QString &folder, const QString &sql)
{
    QSqlQuery q(m_store.database());
    const QString createdAt = StoreConnection::timestampNow();
    const QString updatedAt = StoreConnection::timestampNow();
    if (!StoreConnection::exec(q,
             QStringLiteral("INSERT INTO snippets (name, folder, sql, created_at, updated_at) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {StoreConnection::boundText(name.trimmed()), StoreConnection::boundText(folder.trimmed()),
              StoreConnection::boundText(sql), createdAt, updatedAt}))
        return -1;
    const QVariant id = q.lastInsertId();
    return id.isValid() ? id.toLongLong() : -1;
}

qlonglong SnippetManager::save(const QString &name, const QString &folder, const QString &sql)
{
    if (name.trimmed().isEmpty() || nameInUse(name, folder))
        return -1;
    const qlonglong id = insert(name, folder, sql);
    if (id >= 0)
        emit changed();
    return id;
}

bool SnippetManager::update(qlonglong id, const QString &name, const QString &folder, const QString &sql)
{
    // Passing the snippet's own id lets it keep its name or change only the case of it, say from
    // "load" to "Load".
    if (name.trimmed().isEmpty() || nameInUse(name, folder, id))
        return false;
    QSqlQuery q(m_store.database());
    // An UPDATE that matches no row still succeeds in SQL, so an unknown id shows only in the row
    // count. SQLite counts matched rows even when the new values equal the old, so saving without
    // an edit is still a success.
    if (!StoreConnection::exec(q, QStringLiteral("UPDATE snippets SET name=?, folder=?, sql=?, updated_at=? WHERE id=?"),
             {StoreConnection::boundText(name.trimmed()), StoreConnection::boundText(folder.trimmed()),
              StoreConnection::boundText(sql), StoreConnection::timestampNow(), id})
        || q.numRowsAffected() < 1)
        return false;
    emit changed();
    return true;
}

bool SnippetManager::remove(qlonglong id)
{
    QSqlQuery q(m_store.database());
    if (!StoreConnection::exec(q, QStringLiteral("DELETE FROM snippets WHERE id=?"), {id}) || q.numRowsAffected() < 1)
        return false;
    emit changed();
    return true;
}

bool SnippetManager::exportSnippets(const QUrl &fileUrl) const
{
    QJsonArray array;
    QSqlQuery q(m_store.database());
    if (StoreConnection::exec(q, QStringLiteral("SELECT name, folder, sql FROM snippets") + Order)) {
        while (q.next()) {
            // Ids and timestamps are left out; an import assigns fresh ones.
            array.append(QJsonObject{{QStringLiteral("name"), q.value(0).toString()},
                                     {QStringLiteral("folder"), q.value(1).toString()},
                                     {QStringLiteral("sql"), q.value(2).toString()}});
        }
    }
    const QJsonObject root{{QStringLiteral("version"), 1}, {QStringLiteral("snippets"), array}};
    return JsonImportExport::write(localPath(fileUrl), root);
}

QVariantMap SnippetManager::importSnippets(const QUrl &fileUrl)
{
    const JsonImportExport::Read file = JsonImportExport::read(localPath(fileUrl));
    if (!file.failure.isEmpty())
        return result(false, file.failure);
    const QJsonArray entries = file.records(QStringLiteral("snippets"));
    int imported = 0;
    int duplicates = 0;
    int malformed = 0; // not an object, no name, or a folder or SQL that is not text
    int unstored = 0;  // refused by the store
    // One transaction for the whole file: a commit per row would cost a disk
    // flush each. The checks below run on the same connection, so they see
    // the rows stored before them.
    QSqlDatabase db = m_store.database();
    // If no transaction could begin, each insert commits on its own and the import still goes
    // ahead; the commit below is then skipped.
    const bool inTransaction = db.transaction();
    for (const QJsonValue &value : entries) {
        // toObject() turns a value that is not an object into an empty one, whose missing name
        // then counts it as malformed.
        const QJsonObject entry = value.toObject();
        const QString name = entry.value(QStringLiteral("name")).toString().trimmed();
        // A missing or non-string folder or SQL would be stored as "" by the
        // binding, so such an entry is refused here, as malformed.
        const QJsonValue folder = entry.value(QStringLiteral("folder"));
        const QJsonValue sql = entry.value(QStringLiteral("sql"));
        if (name.isEmpty() || !folder.isString() || !sql.isString()) {
            ++malformed;
            continue;
        }
        // Stored one by one, so a second equal entry of the file is a duplicate.
        if (nameInUse(name, folder.toString())) {
            ++duplicates;
            continue;
        }
        if (insert(name, folder.toString(), sql.toString()) >= 0)
            ++imported;
        else
            ++unstored;
    }

    // A failed commit loses every row of the file, so the counts must follow: 3 imported and 1
    // unstored become 0 and 4. The import then ends in a failure message, without `changed`.
    if (inTransaction && !db.commit()) {
        db.rollback();
        unstored += imported;
        imported = 0;
    }
    QString skipped;
    if (malformed > 0)
        skipped = malformed == 1 ? QStringLiteral(" Skipped 1 malformed entry.")
                                 : QStringLiteral(" Skipped %1 malformed entries.").arg(malformed);
    if (imported > 0) {
        emit changed();
        QString message = QStringLiteral("Imported %1 snippet(s).").arg(imported);
        message += JsonImportExport::skippedDuplicates(duplicates);
        if (unstored > 0)
            message += QStringLiteral(" Could not store %1 snippet(s).").arg(unstored);
        return result(true, message + skipped);
    }
    // Unstored entries take precedence over duplicates: with 1 unstored and 4 duplicates, the
    // message names only the unstored one. Malformed entries are added in each case.
    if (unstored > 0)
        return result(false, QStringLiteral("Could not store %1 snippet(s). Nothing imported.").arg(unstored) + skipped);
    if (duplicates > 0)
        return result(false, QStringLiteral("All snippets already exist. Nothing imported.") + skipped);
    return result(false, QStringLiteral("No valid snippets found in file.") + skipped);
}
