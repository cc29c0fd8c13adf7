#pragma once

#include "storeconnection.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Named copies of a connection's schema list in the local store (table
// schema_snapshots of vorla.db), kept as compact JSON so that the live schema
// can be compared with them later to show drift. `snapshots` is read from the
// store on every access, newest first (by capture time, then the higher id).
//
// SchemaSnapshotInfo {id, name, connectionName, capturedAt, tableCount}
//
// Failures are reported by the return values only: -1, false, an empty list
// or map; `changed` follows only a statement that succeeded.
class SchemaSnapshotManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList snapshots READ snapshots NOTIFY changed)

public:
    // An empty path means vorla.db in the application data folder.
    explicit SchemaSnapshotManager(const QString &databasePath, QObject *parent = nullptr);

    QVariantList snapshots() const;

    // Stores the list under the trimmed name (an empty name or list is stored
    // like any other); the new id, or -1.
    Q_INVOKABLE qlonglong capture(const QString &name, const QString &connectionName, const QVariantList &schemas);
    // True when the delete ran, also for an id no snapshot has.
    Q_INVOKABLE bool remove(qlonglong id);
    // The stored list; empty for an unknown id or a text that is not a JSON array.
    Q_INVOKABLE QVariantList schemaOf(qlonglong id) const;
    // The snapshot (left) against the live list (right) as a SchemaDiffReport;
    // empty only for an unknown id or an unreadable text. A snapshot of an
    // empty list is a real left side: everything live then reads as added.
    Q_INVOKABLE QVariantMap diffLive(qlonglong id, const QVariantList &liveSchemas) const;

signals:
    void changed();

private:
    // The stored text parsed, or false in `ok` when there is no such row or
    // the text is not a JSON array.
    QVariantList storedList(qlonglong id, bool *ok) const;

    static int s_instances;
    StoreConnection m_store;
};
