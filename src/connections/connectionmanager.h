#pragma once

#include "adapterprovider.h"
#include "connectionparams.h"
#include "testoutcome.h"
#include "tunnelresult.h"

#include <QFutureWatcher>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

class CredentialStore;
class DatabaseAdapter;
class LogManager;
class QThread;
class QtSqlAdapter;
class SshManager;
class SshTunnel;

// Owns the saved connections (the list and connections.json) and every open
// database connection of the program: one QtSqlAdapter per opened saved
// connection, registered by name and handed out through AdapterProvider. Tests
// connection parameters on a pool thread, caches each connection's catalogue,
// and knows which SQLite files the CSV import made for it.
//
// Every open starts with a keychain read of the connection's password (a
// value found replaces the one in memory) and then opens on a thread pool of
// the manager's own, at most MaxParallelOpens at a time, so that a server that
// never answers holds up neither the interface nor more than one pool slot;
// the open adapter comes back to the GUI thread.
// Each attempt carries a number per name: an attempt whose record was removed,
// renamed or superseded by a newer attempt before it completed registers
// nothing and logs nothing.
//
// A connection that names an SSH configuration opens through a local port
// forward (SshTunnel) started on a pool thread; the running tunnel goes to the
// SSH service, which stops it when the connection is closed, removed or
// edited. When the SSH server's host key is not yet in known_hosts, the open
// (or test) stops and hostKeyConfirmationRequired asks the user. Prompts of one
// connection name are kept in the order they were raised, and each
// acceptHostKey / rejectHostKey answers the oldest one still open for that
// name, so every prompt is answered with the keys it showed.
//
// Records for QML: ConnectionEntry = the ConnectionParams keys except the
// password, plus `connected` (an open adapter is registered) and `pending`
// (its SSH tunnel is being opened). ImportResult = {success, message}.
class ConnectionManager : public QObject, public AdapterProvider
{
    Q_OBJECT
    Q_INTERFACES(AdapterProvider)
    Q_PROPERTY(QVariantList connections READ connections NOTIFY connectionsChanged)
    // The number of saved connections; with connection(index), a view reads
    // only the rows it shows (the whole list is a thousand maps for a
    // thousand connections).
    Q_PROPERTY(int connectionCount READ connectionCount NOTIFY connectionsChanged)
    Q_PROPERTY(QStringList availableDrivers READ availableDrivers CONSTANT)
    // Why the connections file could not be read in full at start, and where
    // its bytes were kept, or that another version wrote it; empty when it
    // was read as written.
    Q_PROPERTY(QString loadProblem READ loadProblem CONSTANT)

public:
    // The services are not owned; with a null log nothing is logged, and with
    // no SSH service every connection opens directly. Loads the connections
    // file and starts reopening every saved connection (later, in the event
    // loop).
    ConnectionManager(CredentialStore *store, SshManager *ssh, LogManager *log,
                      QObject *parent = nullptr);
    ~ConnectionManager() override;

    QVariantList connections() const;
    int connectionCount() const { return int(m_connections.size()); }
    // The ConnectionEntry at that place of `connections`, built alone and
    // kept until the next change; an empty map outside the list.
    Q_INVOKABLE QVariantMap connection(int index) const;
    // The saved records in list order, passwords read so far included.
    const QList<ConnectionParams> &records() const { return m_connections; }
    // The saved record of the connection by that name, open or not; null
    // for none. Valid until the connections change.
    const ConnectionParams *record(const QString &name) const;
    QStringList availableDrivers() const;
    QString loadProblem() const { return m_loadProblem; }

    Q_INVOKABLE void addConnection(const QVariantMap &params);
    Q_INVOKABLE void removeConnection(const QString &name);
    Q_INVOKABLE void closeAllConnections();
    Q_INVOKABLE void closeConnection(const QString &name);
    Q_INVOKABLE void testConnection(const QVariantMap &params);
    // Whether the connection's adapter is open. A tunnel whose ssh has
    // ended is noticed here at once, before the event loop reports it: the
    // connection is then taken down (connectionError, connectionsChanged)
    // and the answer is false, so that a failed run can reconnect whichever
    // of its error and the tunnel's end arrived first.
    Q_INVOKABLE bool isConnected(const QString &name) const;
    Q_INVOKABLE void reconnect(const QString &name);
    // While held, the saved connections' reopening waits (not even their
    // keychain reads are asked) and opens wait in their queue. The program
    // holds them until its window has drawn its first frame, so that
    // reopening the saved connections (keychain reads, drivers loading,
    // sockets connecting on the pool) never competes with that frame.
    void holdOpens();
    void releaseOpens();
    Q_INVOKABLE void updateConnection(const QString &oldName, const QVariantMap &params);
    Q_INVOKABLE bool exportConnections(const QUrl &fileUrl) const;
    Q_INVOKABLE QVariantMap importConnections(const QUrl &fileUrl);
    Q_INVOKABLE QStringList tables(const QString &connectionName);
    Q_INVOKABLE QVariantList columns(const QString &connectionName, const QString &table);
    Q_INVOKABLE QStringList primaryKeys(const QString &connectionName, const QString &table);
    Q_INVOKABLE QVariantList schema(const QString &connectionName);
    Q_INVOKABLE QVariantList schemas(const QString &connectionName);
    // The schema as an AI request carries it: one line per table, then per
    // view, "name(column TYPE[ PRIMARY KEY], ...)". Kept per connection until
    // its schema is dropped. schemaSummary answers from memory, or answers
    // undefined and builds the text on the pool (the catalogue read on a
    // connection of its own), then emits schemaSummaryReady; a sweep of 1,000
    // tables takes seconds, which the GUI thread never waits for.
    // schemaSummaryNow builds it on the calling thread when not in memory.
    Q_INVOKABLE QVariant schemaSummary(const QString &connectionName);
    Q_INVOKABLE QString schemaSummaryNow(const QString &connectionName);
    static QString summaryOf(const QVariantList &schema);
    Q_INVOKABLE void refreshSchema(const QString &connectionName);
    Q_INVOKABLE bool ownsDatabaseFile(const QString &connectionName) const;
    // A connection text as it may be shown: the values of PWD=, PASSWORD= and
    // password= and a URL's password replaced by "***", and a text longer
    // than ShownTextLength cut there and ended with "…" (laying out a line
    // of millions of characters costs seconds and gigabytes).
    Q_INVOKABLE QString redactSecrets(const QString &text) const;
    static constexpr int ShownTextLength = 1000;
    Q_INVOKABLE void acceptHostKey(const QString &connectionName);
    Q_INVOKABLE void rejectHostKey(const QString &connectionName);

    // AdapterProvider
    DatabaseAdapter *adapter(const QString &connectionName) override;
    void invalidateSchema(const QString &connectionName) override;
    // Takes the connection down as a closed tunnel does (logged,
    // connectionsChanged), without connectionError: the failed run reports it.
    void connectionLost(const QString &connectionName, const QString &reason) override;

    // The form's map (ConnectionParams keys without lastModified); missing
    // keys take the defaults, nothing is trimmed.
    static ConnectionParams paramsFromMap(const QVariantMap &map);
    // What in a record cannot work, by field ("name", "host", "port"), one
    // sentence each, for beside the form's field; empty when nothing. A name
    // longer than MaxNameLength or holding a control character (the keychain
    // would store its password under another name), a host with white space,
    // ";" or a control character, a port outside 0 (the driver's default)
    // to 65535. An empty name is the save's to say. Saves and imports refuse
    // such a record; one stored earlier is kept as it is, and one in the file
    // whose name breaks these rules is neither listed nor opened (its name
    // would reach another connection's password) but written back in its
    // place.
    Q_INVOKABLE QVariantMap recordProblems(const QVariantMap &params) const;
    static QVariantMap problemsOf(const ConnectionParams &params);
    static constexpr int MaxNameLength = 200;
    // <AppData>/connections.json; the folder is made when missing.
    static QString connectionsFilePath();
    // <AppData>/imports, where the CSV import writes its SQLite files.
    static QString importsFolderPath();
    // Writes `content` beside `path` as "<file name>.unreadable-yyyyMMdd-HHmmss"
    // (or reuses an earlier copy with the same bytes) and returns the copy's
    // file name, or empty when it could not be written.
    static QString keepUnreadableCopy(const QString &path, const QByteArray &content);
    // A SQLite file that the CSV import made: the file itself (links
    // resolved) lies directly inside the imports folder.
    static bool ownsImportFile(const QString &driver, const QString &path);
    // Opens and closes a throw-away adapter on the calling thread.
    static TestOutcome runConnectionTest(const ConnectionParams &params);

    struct TunnelHandOff;
    // Pool thread: checks the SSH server's host key and, when it is known,
    // starts a tunnel to remoteHost:remotePort as seen from the server. A
    // started tunnel is moved to `receiver` unless the hand-off was abandoned,
    // in which case it is stopped here.
    static TunnelResult openSshTunnel(const QVariantMap &config, const QString &remoteHost,
                                      int remotePort, QThread *receiver,
                                      const std::shared_ptr<TunnelHandOff> &handOff);

signals:
    void connectionsChanged();
    void connectionAdded(const QString &name);
    void connectionOpened(const QString &name);
    void connectionRenamed(const QString &oldName, const QString &newName);
    void connectionRemoved(const QString &name);
    // Emitted by the SSH path while a connection's tunnel is being opened.
    void connectionPending(const QString &name, bool pending);
    void connectionError(const QString &name, const QString &error);
    // The swept schema of a connection was dropped (every connection's when
    // the name is empty); whoever keeps something derived from it rebuilds.
    void schemaInvalidated(const QString &connectionName);
    void schemaSummaryReady(const QString &connectionName);
    void testPending(bool pending);
    void testResult(bool success, const QString &message);
    // connections.json could not be rewritten: the message names the file
    // and the reason; the previous file is kept as it was.
    void saveFailed(const QString &message);
    // Emitted by the SSH path when a server's host key needs the user's word.
    void hostKeyConfirmationRequired(const QString &connectionName, const QString &host,
                                     const QString &fingerprints);

private:
    struct SchemaCacheEntry
    {
        bool hasTables = false;
        QStringList tables;
        bool hasSchema = false;
        QVariantList schema;
        bool hasSchemas = false;
        QVariantList schemas;
        bool hasSummary = false;
        QString summary;
        bool summaryPending = false;
        QHash<QString, QVariantList> columns;
        QHash<QString, QStringList> primaryKeys;
    };

    // A prompt waiting for the user's word on an SSH server's host key.
    struct PendingHostKey
    {
        QVariantMap testParams; // the form's map, for a test
        QString hostKeys;
        bool isTest = false;
    };

    void load();
    void save();
    QVariantMap entryOf(const ConnectionParams &p) const;
    // Makes `connections` and the kept entries stale.
    void dropEntries();
    // An open that waits for its turn on the pool; `done` hears whether it
    // opened, unless the attempt was superseded by then.
    struct PendingOpen
    {
        ConnectionParams params;
        quint64 attempt = 0;
        std::function<void(bool)> done;
    };
    // What an open on the pool hands back: the open adapter, moved to the
    // manager's thread, or the error text.
    struct OpenOutcome
    {
        QtSqlAdapter *adapter = nullptr;
        QString error;
    };
    static constexpr int MaxParallelOpens = 8;

    void tryReopen(const ConnectionParams &params);
    // Starts reopening the file's connections, once, when opens are not held;
    // a name whose open is already under way keeps it.
    void reopenSaved();
    void openAdapter(const ConnectionParams &params, quint64 attempt, std::function<void(bool)> done = {});
    static OpenOutcome openOnPool(const ConnectionParams &params, QThread *receiver);
    void startQueuedOpens();
    void finishOpen(const PendingOpen &job, const OpenOutcome &outcome);
    // Takes the adapter out of the registry, closes and deletes it.
    bool releaseAdapter(const QString &name);
    // Makes every attempt under way for the name stale.
    quint64 nextAttempt(const QString &name);
    bool isCurrentAttempt(const QString &name, quint64 attempt) const;
    void finishRename(const QString &oldName, ConnectionParams params, quint64 attempt);
    void startTest(const ConnectionParams &params, const QVariantMap &form);
    void openThroughTunnel(const ConnectionParams &params, quint64 attempt);
    // The adopted tunnel of an open connection died under it.
    void onTunnelClosed(const QString &name, const QString &output);
    void testThroughTunnel(const ConnectionParams &params, const QVariantMap &form);
    // Runs openSshTunnel on the pool; `done` gets the result on this thread,
    // unless the manager is gone by then (the tunnel is then stopped).
    void startTunnelTask(const QVariantMap &config, const QString &remoteHost, int remotePort,
                         std::function<void(const TunnelResult &)> done);
    // Runs a connection test on the pool; a tunnel it goes through is
    // stopped once the test has run.
    void runTest(const ConnectionParams &params, SshTunnel *tunnel);
    bool takeHostKey(const QString &name, PendingHostKey &entry);
    int indexOf(const QString &name) const;
    bool nameTaken(const QString &name) const;
    void log(const QString &level, const QString &connection, const QString &message,
             const QVariantMap &detail = {}, const QString &category = QStringLiteral("CONN"));
    SchemaCacheEntry *cacheEntry(const QString &connectionName);

    CredentialStore *m_store;
    SshManager *m_ssh;
    LogManager *m_log;
    QList<ConnectionParams> m_connections;
    // The file's keys besides its records, written back as they were read.
    QJsonObject m_fileKeys;
    QHash<QString, QByteArray> m_fileText;
    // Records of the file whose names the form would refuse, by their place
    // among the file's records: kept out of the list, written back as read.
    QList<QPair<qsizetype, ConnectionParams>> m_refused;
    QString m_loadProblem;
    // `connections` as last built; stale from every connectionsChanged on.
    mutable QVariantList m_entries;
    mutable bool m_entriesValid = false;
    // Entries built one at a time, by place, while the list is stale.
    mutable QHash<int, QVariantMap> m_entryAt;
    // The file holds what could not be read and no copy of it could be made.
    bool m_saveBlocked = false;
    bool m_opensHeld = false;
    // The file's connections wait to be reopened.
    bool m_reopenSaved = false;
    QMap<QString, DatabaseAdapter *> m_adapters;
    QSet<QString> m_pendingTunnels;
    QHash<QString, SchemaCacheEntry> m_schemaCache;
    QHash<QString, quint64> m_attempts;
    // Oldest first, per connection name.
    QHash<QString, QList<PendingHostKey>> m_pendingHostKeys;
    // Tunnel tasks still running on the pool.
    QList<std::shared_ptr<TunnelHandOff>> m_tunnelTasks;
    QThreadPool m_openPool;
    // Starts the ssh of each tunnel. The kernel ends a tunnel's ssh when the
    // thread that started it ends, so these threads never expire.
    QThreadPool m_tunnelPool;
    // Counts the drops of swept schemas, so that a summary built on the pool
    // from a schema dropped meanwhile is not kept.
    quint64 m_schemaGeneration = 0;
    QList<PendingOpen> m_openQueue;
    QList<QFutureWatcher<OpenOutcome> *> m_openWatchers;
};
