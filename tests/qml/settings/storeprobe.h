#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QTcpServer>
#include <QVariantList>

// What the settings documents check outside the program's own objects: the
// history table counted through a connection of its own, an exclusive lock
// held on the local store, the profiles as the settings file holds them, and
// a loopback listener that counts every connection made to it.
class StoreProbe : public QObject
{
    Q_OBJECT

public:
    explicit StoreProbe(QObject *parent = nullptr);
    ~StoreProbe() override;

    // Rows of "history" in vorla.db, read through a second connection; -1
    // when the count fails.
    Q_INVOKABLE int historyRows();
    // Takes (true) or releases (false) an exclusive lock on vorla.db from the
    // second connection; returns whether that worked.
    Q_INVOKABLE bool holdExclusiveLock(bool hold);
    // The "profiles" value read from a copy of the settings file after sync().
    Q_INVOKABLE QVariantList storedProfiles() { return storedArray(QStringLiteral("profiles")); }
    // The JSON array text under `key`, read the same way.
    Q_INVOKABLE QVariantList storedArray(const QString &key);
    // Starts the listener on 127.0.0.1 and returns its port.
    Q_INVOKABLE int listen();
    Q_INVOKABLE int connectionsSeen() const { return m_seen; }

private:
    QSqlDatabase db();

    QTcpServer m_server;
    int m_seen = 0;
    int m_reads = 0;
};
