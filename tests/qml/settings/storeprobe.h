#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QTcpServer>
#include <QVariant>
#include <QVariantList>

#include <memory>

class SmallTmpfs;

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
    // The raw value under `key` in a copy of the settings file after sync()
    // (undefined when the key is absent), and the whole file's text.
    Q_INVOKABLE QVariant storedValue(const QString &key);
    Q_INVOKABLE QString settingsFileText();
    // A file's whole text (empty when it cannot be read), and a fixture
    // written whole; false when the write failed.
    Q_INVOKABLE QString readText(const QString &path) const;
    Q_INVOKABLE bool writeText(const QString &path, const QString &text) const;
    Q_INVOKABLE bool removeFile(const QString &path) const;
    // A tiny tmpfs of its own (mounting needs root): its path, or empty when
    // it could not be mounted. `fillSmallDisk` writes until it is full;
    // `setSmallDiskReadOnly` turns it read-only or writable again.
    Q_INVOKABLE bool canMountSmallDisk() const;
    Q_INVOKABLE QString mountSmallDisk(int kibibytes);
    Q_INVOKABLE bool fillSmallDisk();
    Q_INVOKABLE bool setSmallDiskReadOnly(bool readOnly);
    Q_INVOKABLE void unmountSmallDisk();
    // What another client of the keychain reads under the program's service
    // for `account` (secret-tool on the test services' session bus).
    Q_INVOKABLE QString secretLookup(const QString &account) const;
    // Removes that entry again, so no other suite finds a key left behind.
    Q_INVOKABLE bool secretClear(const QString &account) const;
    // Starts the listener on 127.0.0.1 and returns its port.
    Q_INVOKABLE int listen();
    Q_INVOKABLE int connectionsSeen() const { return m_seen; }

private:
    QSqlDatabase db();
    QString copySettings();

    QTcpServer m_server;
    std::unique_ptr<SmallTmpfs> m_disk;
    int m_seen = 0;
    int m_reads = 0;
};
