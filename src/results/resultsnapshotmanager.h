#pragma once

#include "storeconnection.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Named result snapshots in the local store (table result_snapshots of
// vorla.db), kept as diff baselines across restarts. A snapshot is a
// ResultModel::snapshot() map {columns, rows, rowCount}; every cell is stored
// in the diff form of ResultDiff (null, "\x…" for bytes, else the text), also
// when a typed map is given, so a loaded baseline compares clean against the
// result it was taken from.
//
// snapshots: [{id, name, connectionName, sql, capturedAt, rowCount,
// colCount}], newest first (higher id first within one second). Failures
// show only in the results: -1, false, {} or [] and no `changed`.
class ResultSnapshotManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList snapshots READ snapshots NOTIFY changed)

public:
    // An empty path means vorla.db in the application data folder.
    explicit ResultSnapshotManager(const QString &databasePath, QObject *parent = nullptr);

    QVariantList snapshots() const;

    // Stores the snapshot under the trimmed name; its id, or -1.
    Q_INVOKABLE qlonglong capture(const QString &name, const QString &connectionName, const QString &sql,
                                  const QVariantMap &snapshot);
    // True when the delete ran, also for an unknown id.
    Q_INVOKABLE bool remove(qlonglong id);
    // The stored snapshot, or {} when there is none or its text is unreadable.
    Q_INVOKABLE QVariantMap snapshotOf(qlonglong id) const;

signals:
    void changed();

private:
    static int s_instances;
    StoreConnection m_store;
};
