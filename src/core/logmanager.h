#pragma once

#include "storeconnection.h"

#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The activity log. Services record connection, SSH, query, health and AI
// events through append(); each entry goes to the table "logs" of the local
// store and to an in-memory list of the newest 2000, which the views read.
// The table keeps a week: older rows are deleted at the next start. The list
// is read from the table at its first use (reading 2000 entries costs tens of
// milliseconds, which the first frame of the program need not wait for).
//
// An entry (LogEntry) is a map with id, epoch (ms since the Unix epoch),
// timestamp ("yyyy-MM-dd HH:mm:ss.zzz", local time), level ("info", "warn",
// "error"), category ("CONN", "SSH", "QUERY", "HEALTH", "AI"), connection
// (the connection's name or ""), message and detail (a map, maybe empty).
class LogManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(int errorCount READ errorCount NOTIFY entriesChanged)
    Q_PROPERTY(int warnCount READ warnCount NOTIFY entriesChanged)

public:
    static constexpr int MaxEntries = 2000;

    explicit LogManager(QObject *parent = nullptr);
    ~LogManager() override;

    // Passwords in the message and in the detail's texts are masked, except
    // in QUERY entries, whose SQL stays what ran.
    void append(const QString &level, const QString &category, const QString &connection,
                const QString &message, const QVariantMap &detail = {});

    QVariantList entries() const { return loaded().m_entries; }
    int errorCount() const { return loaded().m_errorCount; }
    int warnCount() const { return loaded().m_warnCount; }

    // Reads the newest entries from the table unless that has been done;
    // every reader and writer calls it first, so calling it earlier (after
    // the first frame, say) only moves the cost.
    void ensureLoaded();

    Q_INVOKABLE void clear();
    Q_INVOKABLE QString exportJson() const;
    Q_INVOKABLE QString exportCsv() const;

signals:
    void entriesChanged();
    void entryAdded(const QVariantMap &entry);

private:
    void load();
    const LogManager &loaded() const;
    void count(const QString &level, int delta);

    StoreConnection m_store;
    QSqlQuery m_insert; // prepared once; goes before the connection closes
    QVariantList m_entries;
    qlonglong m_nextId = 0;
    int m_errorCount = 0;
    int m_warnCount = 0;
    bool m_loaded = false;
};
