#pragma once

#include "storeconnection.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

// The user's named SQL snippets, grouped in folders, in the table "snippets"
// of the local store (a connection "vorla_snippets_N" of its own). A name is
// unique within its folder, compared trimmed and without regard to ASCII
// case; names and folders are stored trimmed, the SQL as given. Nothing is
// held in memory: `snippets` reads the table on every access. Failures show
// only in the results (-1, false, an empty list, an import message).
//
// Snippet: id, name, folder ("" for the top level), sql, createdAt,
// updatedAt (yyyy-MM-ddTHH:mm:ss, local).
// Snippet file: {"snippets": [{"folder", "name", "sql"}, ...], "version": 1},
// indented, in the order of `snippets`.
class SnippetManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList snippets READ snippets NOTIFY changed)

public:
    // An empty path means vorla.db in the application data folder.
    explicit SnippetManager(const QString &databasePath, QObject *parent = nullptr);

    // Folders byte-wise (the top level first, "B" before "a"), then names
    // ignoring ASCII case.
    QVariantList snippets() const;
    // The same list as a call. QML reads a list property as a reference
    // that fetches the property again on every element access, here a store
    // query per element; a returned list is read once.
    Q_INVOKABLE QVariantList list() const { return snippets(); }

    // The new id, or -1 for a blank name, a name taken in the folder, or a
    // failed insert.
    Q_INVOKABLE qlonglong save(const QString &name, const QString &folder, const QString &sql);
    // False for a blank name, a name another snippet of the folder has, an
    // unknown id or a failed write; `created_at` stays.
    Q_INVOKABLE bool update(qlonglong id, const QString &name, const QString &folder, const QString &sql);
    // False (and no signal) when no row went.
    Q_INVOKABLE bool remove(qlonglong id);
    // Whether another snippet of the folder (not `excludeId`) has the name.
    Q_INVOKABLE bool nameInUse(const QString &name, const QString &folder, qlonglong excludeId = -1) const;
    // Written whole or not at all: false when the file cannot be written,
    // and an existing file then keeps its content.
    Q_INVOKABLE bool exportSnippets(const QUrl &fileUrl) const;
    // {success, message}; success exactly when something was stored, and
    // `changed` is then emitted once.
    Q_INVOKABLE QVariantMap importSnippets(const QUrl &fileUrl);

signals:
    void changed();

private:
    qlonglong insert(const QString &name, const QString &folder, const QString &sql);

    static int s_instances;
    StoreConnection m_store;
};
