#include "connectionmanager.h"
#include "connectionsfile.h"

#include "credentialstore.h"
#include "databaseadapter.h"
#include "jsonimportexport.h"
#include "knownhosts.h"
#include "localpath.h"
#include "logmanager.h"
#include "qtsqladapter.h"
#include "secretredactor.h"
#include "wholefile.h"
#include "sshmanager.h"
#include "sshtunnel.h"
#include "unreadablecopy.h"
#include "workpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QtConcurrent>

namespace {
const QString kConn = QStringLiteral("CONN");
const QString kSsh = QStringLiteral("SSH");
const QString kLoopback = QStringLiteral("127.0.0.1");

QString alreadyExists(const QString &name)
{
    return QStringLiteral("A connection named \"") + name + QStringLiteral("\" already exists.");
}

QString appDataPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

ConnectionManager::ConnectionManager(CredentialStore *store, SshManager *ssh, LogManager *log,
                                     QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_ssh(ssh)
    , m_log(log)
{
    m_openPool.setMaxThreadCount(MaxParallelOpens);
    m_tunnelPool.setExpiryTimeout(-1);
    // Made first, so that the list is built afresh before any receiver reads it.
    const auto stale = [this] { dropEntries(); };
    connect(this, &ConnectionManager::connectionsChanged, this, stale);
    connect(this, &ConnectionManager::connectionPending, this, stale);
    if (m_ssh)
        connect(m_ssh, &SshManager::tunnelClosed, this, &ConnectionManager::onTunnelClosed);
    load();
}

// Shared by a tunnel task and the manager, so that a tunnel started after the
// manager is gone is stopped rather than left running with nobody to stop it.
struct ConnectionManager::TunnelHandOff
{
    QMutex mutex;
    bool abandoned = false;  // the manager is gone
    bool handedOver = false; // a started tunnel was moved to the manager's thread
    QFuture<TunnelResult> future;
};

ConnectionManager::~ConnectionManager()
{
    // Tunnel tasks still under way: one that has not yet handed its tunnel
    // over stops it itself; one that has is waited for (it only has to
    // return) and its tunnel stopped here.
    for (const std::shared_ptr<TunnelHandOff> &task : std::as_const(m_tunnelTasks)) {
        bool handedOver = false;
        {
            QMutexLocker lock(&task->mutex);
            task->abandoned = true;
            handedOver = task->handedOver;
        }
        if (handedOver) {
            task->future.waitForFinished();
            delete task->future.result().tunnel;
        }
    }
    // Opens under way are waited for (each ends within its connect timeout)
    // and what they opened is closed; those still waiting never start.
    m_openQueue.clear();
    for (QFutureWatcher<OpenOutcome> *watcher : std::as_const(m_openWatchers)) {
        watcher->disconnect(this);
        watcher->waitForFinished();
        delete watcher->result().adapter;
    }
    m_openWatchers.clear();
    // Each adapter closes its connection (announcing it) and removes its Qt SQL
    // registration. The file is not written: it already holds the last change.
    const QList<DatabaseAdapter *> adapters = m_adapters.values();
    m_adapters.clear();
    qDeleteAll(adapters);
}

// ---- the saved list and its file -------------------------------------------

ConnectionParams ConnectionManager::paramsFromMap(const QVariantMap &map)
{
    ConnectionParams p = ConnectionsFile::fromMap(map);
    p.password = map.value(QStringLiteral("password")).toString();
    return p;
}

namespace {
bool holdsControl(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// A name as a message shows it: control characters as their escapes, so
// that "pg\0evil" does not read as "pg evil".
QString shownName(const QString &name)
{
    QString out;
    for (const QChar c : name.left(ConnectionManager::MaxNameLength)) {
        if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return name.size() > ConnectionManager::MaxNameLength ? out + QStringLiteral("…") : out;
}

// The first of a record's problems, in the form's order of its fields.
QString firstProblem(const QVariantMap &problems)
{
    for (const char *field : {"name", "host", "port"}) {
        const QString problem = problems.value(QLatin1String(field)).toString();
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}
} // namespace

QVariantMap ConnectionManager::problemsOf(const ConnectionParams &p)
{
    QVariantMap problems;
    if (p.name.size() > MaxNameLength)
        problems.insert(QStringLiteral("name"),
                        QStringLiteral("A connection name has at most %1 characters.").arg(MaxNameLength));
    else if (holdsControl(p.name))
        problems.insert(QStringLiteral("name"), QStringLiteral("A connection name cannot hold control characters."));
    // A SQLite file has no host; the form keeps what was typed there.
    bool badHost = false;
    if (p.driver != QLatin1String("QSQLITE")) {
        for (const QChar c : p.host)
            badHost = badHost || c.isSpace() || c == QLatin1Char(';') || c.category() == QChar::Other_Control;
    }
    if (badHost)
        problems.insert(QStringLiteral("host"),
                        QStringLiteral("A host name cannot hold blanks, \";\" or control characters."));
    if (p.port < 0 || p.port > 65535)
        problems.insert(QStringLiteral("port"), QStringLiteral("The port is a number from 1 to 65535."));
    return problems;
}

QVariantMap ConnectionManager::recordProblems(const QVariantMap &params) const
{
    return problemsOf(paramsFromMap(params));
}

QString ConnectionManager::connectionsFilePath()
{
    const QString folder = appDataPath();
    QDir().mkpath(folder);
    return folder + QStringLiteral("/connections.json");
}

QString ConnectionManager::importsFolderPath()
{
    return appDataPath() + QStringLiteral("/imports");
}


QString ConnectionManager::keepUnreadableCopy(const QString &path, const QByteArray &content)
{
    return ::keepUnreadableCopy(path, content);
}

void ConnectionManager::load()
{
    const QString path = connectionsFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    file.close();
    // Nothing to lose in a file that holds nothing.
    if (content.trimmed().isEmpty())
        return;

    ConnectionsFile::Contents contents = ConnectionsFile::parse(content);
    m_connections = std::move(contents.connections);
    // A name the form would refuse would be the keychain key of another
    // connection's password ("pg" for "pg\0evil"): such a record stays in
    // the file, out of reach.
    QString refusals;
    for (qsizetype i = 0; i < m_connections.size();) {
        const QString problem = problemsOf(m_connections.at(i)).value(QStringLiteral("name")).toString();
        if (problem.isEmpty()) {
            ++i;
            continue;
        }
        const qsizetype place = i + m_refused.size();
        refusals += QStringLiteral(" Record %1 (\"%2\") was not loaded. %3")
                        .arg(place + 1)
                        .arg(shownName(m_connections.at(i).name), problem);
        m_refused.append({place, m_connections.takeAt(i)});
    }
    if (!refusals.isEmpty()) {
        m_loadProblem = QStringLiteral("In ") + QDir::toNativeSeparators(path) + QLatin1Char(':') + refusals
            + QStringLiteral(" Such a record stays in the file as it is.");
        log(QStringLiteral("error"), QString(), m_loadProblem);
    }
    m_fileKeys = std::move(contents.otherKeys);
    m_fileText = std::move(contents.otherText);
    const QString &reason = contents.reason;
    const int unreadable = contents.unreadable;

    if (!reason.isEmpty()) {
        // The next save would lose what could not be read: its bytes are
        // kept beside the file first, and without a copy nothing is saved.
        const QString copy = keepUnreadableCopy(path, content);
        m_saveBlocked = copy.isEmpty();
        const QString what = unreadable > 0
            ? (unreadable == 1 ? QStringLiteral("One saved connection could not be read")
                               : QStringLiteral("%1 saved connections could not be read").arg(unreadable))
            : QStringLiteral("The saved connections could not be read");
        const QString said = what + QStringLiteral(" (") + reason + QStringLiteral("). ")
            + (m_saveBlocked ? QStringLiteral("No copy of the file could be made, so changes to connections are not "
                                              "saved in this session.")
                             : QStringLiteral("The file was kept as ") + copy + QLatin1Char('.'));
        log(QStringLiteral("error"), QString(), said);
        m_loadProblem = m_loadProblem.isEmpty() ? said : said + QLatin1Char(' ') + m_loadProblem;
    }
    const QString version = ConnectionsFile::unknownVersion(m_fileKeys);
    if (!version.isEmpty()) {
        // Said once, at start: every save keeps what this version does not
        // know, so there is nothing to warn about again.
        const QString note = QStringLiteral("The saved connections were written by another version of Vorla "
                                            "(file version %1). They are read as this version knows them; "
                                            "what it does not know is kept in the file as it was.")
                                 .arg(version);
        log(QStringLiteral("warn"), QString(), note);
        m_loadProblem = m_loadProblem.isEmpty() ? note : m_loadProblem + QLatin1Char(' ') + note;
    }

    emit connectionsChanged();
    // From the event loop, once opens are not held: a thousand keychain
    // reads asked for here would be served before the window's first frame.
    m_reopenSaved = !m_connections.isEmpty();
    if (m_reopenSaved)
        QMetaObject::invokeMethod(this, &ConnectionManager::reopenSaved, Qt::QueuedConnection);
}

void ConnectionManager::reopenSaved()
{
    if (!m_reopenSaved || m_opensHeld)
        return;
    m_reopenSaved = false;
    // A name added, edited or reconnected meanwhile keeps the open that
    // started then; the file's duplicates still supersede each other in order.
    const QList<QString> touched = m_attempts.keys();
    const QSet<QString> keep(touched.cbegin(), touched.cend());
    for (const ConnectionParams &p : std::as_const(m_connections)) {
        if (!keep.contains(p.name))
            tryReopen(p);
    }
}

void ConnectionManager::save()
{
    dropEntries();
    if (m_saveBlocked) {
        log(QStringLiteral("error"), QString(),
            QStringLiteral("The connections file was not saved: it holds connections that could not be read."));
        return;
    }
    QString failure;
    QList<ConnectionParams> records = m_connections;
    for (const auto &[place, record] : std::as_const(m_refused))
        records.insert(qMin(place, records.size()), record);
    if (!writeWholeFile(connectionsFilePath(), ConnectionsFile::document(records, true, m_fileKeys, m_fileText),
                        &failure)) {
        const QString message = failure
            + QStringLiteral(" The saved connections stay as they were; changes since then last only until the "
                             "program ends.");
        log(QStringLiteral("error"), QString(), message);
        emit saveFailed(message);
    }
}

bool ConnectionManager::exportConnections(const QUrl &fileUrl) const
{
    return writeWholeFile(localPath(fileUrl), ConnectionsFile::document(m_connections, false));
}

QVariantMap ConnectionManager::importConnections(const QUrl &fileUrl)
{
    const auto result = &JsonImportExport::result;
    const JsonImportExport::Read file = JsonImportExport::read(localPath(fileUrl));
    if (!file.failure.isEmpty())
        return result(false, file.failure);
    int imported = 0;
    int skipped = 0;
    int invalid = 0;
    QString firstInvalid;
    const QJsonArray records = file.records(QStringLiteral("connections"));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const ConnectionParams p = ConnectionsFile::fromJson(records.at(i).toObject());
        if (p.name.isEmpty())
            continue;
        QString problem = firstProblem(problemsOf(p));
        if (!problem.isEmpty()) {
            if (invalid++ == 0) {
                problem.chop(1);
                firstInvalid = QStringLiteral("entry %1, %2").arg(QString::number(i + 1), problem);
            }
            continue;
        }
        if (nameTaken(p.name)) {
            ++skipped;
            continue;
        }
        m_connections.append(p);
        emit connectionsChanged();
        ++imported;
    }
    if (imported > 0)
        save();

    const QString invalidNote = JsonImportExport::skippedInvalid(invalid, firstInvalid);
    if (imported == 0) {
        return result(false, (skipped > 0 ? QStringLiteral("All connections already exist. Nothing imported.")
                                          : QStringLiteral("No valid connections found in file."))
                                 + invalidNote);
    }
    QString message = QStringLiteral("Imported %1 connection(s).").arg(imported);
    message += JsonImportExport::skippedDuplicates(skipped);
    message += invalidNote;
    message += QStringLiteral(" Passwords must be re-entered to connect.");
    return result(true, message);
}

QVariantMap ConnectionManager::entryOf(const ConnectionParams &p) const
{
    const DatabaseAdapter *a = m_adapters.value(p.name);
    QVariantMap entry = ConnectionsFile::toMap(p);
    entry.insert(QStringLiteral("lastModified"), p.lastModified);
    entry.insert(QStringLiteral("connected"), a && a->isOpen());
    entry.insert(QStringLiteral("pending"), m_pendingTunnels.contains(p.name));
    return entry;
}

void ConnectionManager::dropEntries()
{
    m_entriesValid = false;
    m_entryAt.clear();
}

QVariantList ConnectionManager::connections() const
{
    // JavaScript reads this property afresh for every element it takes from
    // it, so a loop over the list would build it once per element.
    if (m_entriesValid)
        return m_entries;
    QVariantList list;
    list.reserve(m_connections.size());
    for (const ConnectionParams &p : m_connections)
        list << entryOf(p);
    m_entries = list;
    m_entriesValid = true;
    return list;
}

QVariantMap ConnectionManager::connection(int index) const
{
    if (index < 0 || index >= m_connections.size())
        return QVariantMap();
    if (m_entriesValid)
        return m_entries.at(index).toMap();
    auto kept = m_entryAt.constFind(index);
    if (kept == m_entryAt.cend())
        kept = m_entryAt.insert(index, entryOf(m_connections.at(index)));
    return *kept;
}

const ConnectionParams *ConnectionManager::record(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_connections.at(i);
}

QStringList ConnectionManager::availableDrivers() const
{
    return QSqlDatabase::drivers();
}

int ConnectionManager::indexOf(const QString &name) const
{
    for (int i = 0; i < m_connections.size(); ++i) {
        if (m_connections.at(i).name == name)
            return i;
    }
    return -1;
}

bool ConnectionManager::nameTaken(const QString &name) const
{
    return indexOf(name) >= 0 || m_adapters.contains(name);
}

void ConnectionManager::log(const QString &level, const QString &connection, const QString &message,
                            const QVariantMap &detail, const QString &category)
{
    if (m_log)
        m_log->append(level, category, connection, message, detail);
}

QString ConnectionManager::redactSecrets(const QString &text) const
{
    // Masked whole first, so that the cut never leaves part of a secret.
    QString shown = SecretRedactor::redact(text);
    if (shown.size() > ShownTextLength) {
        shown.truncate(ShownTextLength);
        shown += QChar(0x2026);
    }
    return shown;
}

// ---- opening and closing ----------------------------------------------------

quint64 ConnectionManager::nextAttempt(const QString &name)
{
    return ++m_attempts[name];
}

bool ConnectionManager::isCurrentAttempt(const QString &name, quint64 attempt) const
{
    return m_attempts.value(name) == attempt;
}

void ConnectionManager::tryReopen(const ConnectionParams &params)
{
    const quint64 attempt = nextAttempt(params.name);
    // The keychain answers through the credential store, which outlives this
    // manager: an answer after the manager is gone is dropped.
    const QPointer<ConnectionManager> self(this);
    const auto proceed = [this, self, attempt](ConnectionParams p, const QString &stored) {
        // Removed, renamed or reopened again while the keychain was asked.
        if (!self || !isCurrentAttempt(p.name, attempt))
            return;
        if (!stored.isEmpty())
            p.password = stored;
        // A connection with an sshConfigId takes the SSH service's tunnel
        // path when there is a service; without one it opens directly.
        if (!p.sshConfigId.isEmpty() && m_ssh)
            openThroughTunnel(p, attempt);
        else
            openAdapter(p, attempt);
    };
    if (!m_store) {
        proceed(params, QString());
        return;
    }
    m_store->read(params.name, [params, proceed](const QString &value, const QString &) {
        // A read error counts as no stored password.
        proceed(params, value);
    });
}

// The driver's connect can take as long as its timeout (a server that
// accepts and never answers), so opens run on a pool of their own, a few at
// a time, and only their outcome comes back to this thread.
void ConnectionManager::openAdapter(const ConnectionParams &params, quint64 attempt,
                                    std::function<void(bool)> done)
{
    m_openQueue.append(PendingOpen{params, attempt, std::move(done)});
    startQueuedOpens();
}

ConnectionManager::OpenOutcome ConnectionManager::openOnPool(const ConnectionParams &params, QThread *receiver)
{
    OpenOutcome outcome;
    auto *adapter = new QtSqlAdapter;
    const QMetaObject::Connection captured = QObject::connect(
        adapter, &DatabaseAdapter::errorOccurred, [&outcome](const QString &error) { outcome.error = error; });
    if (!adapter->open(params)) {
        delete adapter;
        return outcome;
    }
    QObject::disconnect(captured);
    adapter->moveWithConnection(receiver);
    outcome.adapter = adapter;
    return outcome;
}

void ConnectionManager::holdOpens()
{
    m_opensHeld = true;
}

void ConnectionManager::releaseOpens()
{
    if (!m_opensHeld)
        return;
    m_opensHeld = false;
    reopenSaved();
    startQueuedOpens();
}

void ConnectionManager::startQueuedOpens()
{
    if (m_opensHeld)
        return;
    while (m_openWatchers.size() < MaxParallelOpens && !m_openQueue.isEmpty()) {
        PendingOpen job = m_openQueue.takeFirst();
        // Removed, renamed or reopened while it waited for its turn.
        if (!isCurrentAttempt(job.params.name, job.attempt))
            continue;
        auto *watcher = new QFutureWatcher<OpenOutcome>(this);
        m_openWatchers.append(watcher);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, job]() {
            m_openWatchers.removeOne(watcher);
            const OpenOutcome outcome = watcher->result();
            watcher->deleteLater();
            finishOpen(job, outcome);
            startQueuedOpens();
        });
        watcher->setFuture(QtConcurrent::run(&m_openPool, &ConnectionManager::openOnPool, job.params, thread()));
    }
}

void ConnectionManager::finishOpen(const PendingOpen &job, const OpenOutcome &outcome)
{
    const QString name = job.params.name;
    // Superseded while it opened: it serves nobody, and says nothing.
    if (!isCurrentAttempt(name, job.attempt)) {
        delete outcome.adapter;
        return;
    }
    if (!outcome.adapter) {
        // Through a tunnel whose forward could not reach the database, the
        // driver only saw its connection dropped: the tunnel's failure says
        // what went wrong.
        const QVariantMap detail = m_ssh ? m_ssh->tunnelForwardFailure(name) : QVariantMap();
        if (!detail.isEmpty()) {
            const QString forward = detail.value(QStringLiteral("error")).toString();
            log(QStringLiteral("error"), name, QStringLiteral("SSH tunnel failed: ") + forward, detail, kSsh);
            emit connectionError(name, QStringLiteral("SSH tunnel failed: ") + forward);
            if (job.done)
                job.done(false);
            return;
        }
        const QString text = SecretRedactor::redact(outcome.error);
        log(QStringLiteral("error"), name, QStringLiteral("Connection error: ") + text,
            {{QStringLiteral("error"), text}});
        emit connectionError(name, text);
        if (job.done)
            job.done(false);
        return;
    }
    DatabaseAdapter *adapter = outcome.adapter;
    adapter->setParent(this);
    invalidateSchema(name);
    // Two opens for one name: the newer one stays, the older one goes now.
    releaseAdapter(name);
    m_adapters.insert(name, adapter);
    dropEntries();
    const ConnectionParams &params = job.params;
    log(QStringLiteral("info"), name,
        QStringLiteral("Connected · ") + params.driver + QStringLiteral(" · ") + params.database,
        {{QStringLiteral("driver"), params.driver},
         {QStringLiteral("host"), params.host},
         {QStringLiteral("port"), params.port},
         {QStringLiteral("database"), params.database},
         {QStringLiteral("user"), params.username},
         {QStringLiteral("ssl"), params.ssl}});
    emit connectionOpened(name);
    emit connectionsChanged();
    if (job.done)
        job.done(true);
}

bool ConnectionManager::releaseAdapter(const QString &name)
{
    DatabaseAdapter *adapter = m_adapters.take(name);
    if (!adapter)
        return false;
    dropEntries();
    adapter->close();
    delete adapter;
    return true;
}

void ConnectionManager::addConnection(const QVariantMap &map)
{
    ConnectionParams params = paramsFromMap(map);
    params.name = params.name.trimmed();
    if (params.name.isEmpty()) {
        emit connectionError(params.name, QStringLiteral("Give the connection a name."));
        return;
    }
    const QString problem = firstProblem(problemsOf(params));
    if (!problem.isEmpty()) {
        emit connectionError(params.name, problem);
        return;
    }
    if (nameTaken(params.name)) {
        emit connectionError(params.name, alreadyExists(params.name));
        return;
    }
    if (!params.password.isEmpty() && m_store)
        m_store->write(params.name, params.password);
    QDateTime now = QDateTime::currentDateTime();
    params.lastModified = now.addMSecs(-now.time().msec());
    m_connections.append(params);
    save();
    emit connectionAdded(params.name);
    emit connectionsChanged();
    tryReopen(params);
}

void ConnectionManager::updateConnection(const QString &oldName, const QVariantMap &map)
{
    ConnectionParams params = paramsFromMap(map);
    params.name = params.name.trimmed();
    const QString newName = params.name;
    if (newName.isEmpty()) {
        emit connectionError(oldName, QStringLiteral("Give the connection a name."));
        return;
    }
    const QString problem = firstProblem(problemsOf(params));
    if (!problem.isEmpty()) {
        emit connectionError(oldName, problem);
        return;
    }
    const bool rename = newName != oldName;
    if (rename && nameTaken(newName)) {
        emit connectionError(oldName, alreadyExists(newName));
        return;
    }

    invalidateSchema(oldName);
    releaseAdapter(oldName);
    m_pendingTunnels.remove(oldName);
    dropEntries();
    if (m_ssh)
        m_ssh->stopTunnel(oldName);
    nextAttempt(oldName);

    const int index = indexOf(oldName);
    if (index >= 0) {
        params.lastModified = m_connections.at(index).lastModified;
        // The form knows only this version's keys; a newer one's stay.
        params.otherKeys = m_connections.at(index).otherKeys;
        params.otherText = m_connections.at(index).otherText;
        m_connections[index] = params;
    }
    save();

    if (!params.password.isEmpty()) {
        if (m_store) {
            m_store->write(newName, params.password);
            if (rename)
                m_store->remove(oldName);
        }
        if (rename)
            emit connectionRenamed(oldName, newName);
        emit connectionsChanged();
        tryReopen(params);
        return;
    }
    if (!rename) {
        emit connectionsChanged();
        tryReopen(params);
        return;
    }
    // A rename with no password typed: the stored one moves to the new name.
    const quint64 attempt = nextAttempt(newName);
    if (!m_store) {
        finishRename(oldName, params, attempt);
        return;
    }
    const QPointer<ConnectionManager> self(this);
    m_store->read(oldName, [this, self, oldName, params, attempt](const QString &value, const QString &error) mutable {
        if (!self)
            return;
        if (!error.isEmpty() && !CredentialStore::isNotFound(error)) {
            // The old entry stays where it is rather than being lost.
            emit connectionError(params.name, QStringLiteral("The saved password could not be moved to the new name: ")
                                                  + error);
            finishRename(oldName, params, attempt);
            return;
        }
        if (value.isEmpty()) {
            m_store->remove(oldName);
            finishRename(oldName, params, attempt);
            return;
        }
        params.password = value;
        // The old entry goes only once the new one is safely written.
        m_store->write(params.name, value, [this, self, oldName, params, attempt](const QString &writeError) {
            if (!self)
                return;
            if (writeError.isEmpty())
                m_store->remove(oldName);
            else
                emit connectionError(params.name,
                                     QStringLiteral("The saved password could not be moved to the new name: ")
                                         + writeError);
            finishRename(oldName, params, attempt);
        });
    });
}

void ConnectionManager::finishRename(const QString &oldName, ConnectionParams params, quint64 attempt)
{
    emit connectionRenamed(oldName, params.name);
    emit connectionsChanged();
    // Removed or edited again in the meantime: nothing to open.
    if (!isCurrentAttempt(params.name, attempt))
        return;
    tryReopen(params);
}

void ConnectionManager::removeConnection(const QString &name)
{
    invalidateSchema(name);
    releaseAdapter(name);
    m_pendingTunnels.remove(name);
    dropEntries();
    nextAttempt(name);

    const int index = indexOf(name);
    if (index >= 0) {
        const ConnectionParams &p = m_connections.at(index);
        if (ownsImportFile(p.driver, p.database))
            QFile::remove(QFileInfo(p.database).canonicalFilePath());
    }
    m_connections.removeIf([&name](const ConnectionParams &p) { return p.name == name; });
    if (m_store)
        m_store->remove(name);
    if (m_ssh)
        m_ssh->stopTunnel(name);
    save();

    log(QStringLiteral("info"), name, QStringLiteral("Connection removed"));
    emit connectionRemoved(name);
    emit connectionsChanged();
}

void ConnectionManager::closeConnection(const QString &name)
{
    invalidateSchema(name);
    const bool hadAdapter = releaseAdapter(name);
    const bool hadTunnel = m_pendingTunnels.remove(name);
    dropEntries();
    if (!hadAdapter && !hadTunnel)
        return;
    if (m_ssh)
        m_ssh->stopTunnel(name);
    log(QStringLiteral("info"), name, QStringLiteral("Disconnected"));
    emit connectionsChanged();
}

void ConnectionManager::closeAllConnections()
{
    invalidateSchema(QString());
    for (DatabaseAdapter *adapter : std::as_const(m_adapters))
        adapter->close();
    emit connectionsChanged();
}

void ConnectionManager::onTunnelClosed(const QString &name, const QString &output)
{
    // The adapter would still count as open and reconnect() would do
    // nothing: the connection is taken down so that the user can reopen it.
    invalidateSchema(name);
    releaseAdapter(name);
    log(QStringLiteral("error"), name, QStringLiteral("SSH tunnel closed unexpectedly"),
        {{QStringLiteral("output"), output}}, kSsh);
    emit connectionError(name, QStringLiteral("SSH tunnel closed unexpectedly. Reconnect to open it again."));
    emit connectionsChanged();
}

void ConnectionManager::connectionLost(const QString &name, const QString &reason)
{
    // A run through a tunnel that has just died fails too: the tunnel's end,
    // when it is the cause, is what takes the connection down and is said.
    if (m_ssh)
        m_ssh->checkTunnel(name);
    invalidateSchema(name);
    if (!releaseAdapter(name))
        return;
    log(QStringLiteral("error"), name, QStringLiteral("The server ended the session"),
        {{QStringLiteral("error"), reason}});
    emit connectionsChanged();
}

void ConnectionManager::reconnect(const QString &name)
{
    if (isConnected(name))
        return;
    const int index = indexOf(name);
    if (index < 0)
        return;
    invalidateSchema(name);
    releaseAdapter(name);
    tryReopen(m_connections.at(index));
}

bool ConnectionManager::isConnected(const QString &name) const
{
    if (m_ssh)
        m_ssh->checkTunnel(name);
    const DatabaseAdapter *a = m_adapters.value(name);
    return a && a->isOpen();
}

DatabaseAdapter *ConnectionManager::adapter(const QString &connectionName)
{
    return m_adapters.value(connectionName);
}

// ---- connection tests ----------------------------------------------------------

void ConnectionManager::testConnection(const QVariantMap &map)
{
    ConnectionParams params = paramsFromMap(map);
    emit testPending(true);

    // A stored password is sent only to the peer it was saved for: the same
    // driver, server, database and SSH configuration as the saved record.
    const int index = indexOf(params.name);
    const bool samePeer = index >= 0 && [&] {
        const ConnectionParams &saved = m_connections.at(index);
        return saved.driver == params.driver && saved.host == params.host && saved.port == params.port
            && saved.database == params.database && saved.sshConfigId == params.sshConfigId;
    }();
    if (!params.password.isEmpty() || !samePeer || !m_store) {
        // Started from the event loop so that the outcome never arrives
        // inside this call, as with a keychain read.
        QMetaObject::invokeMethod(this, [this, params, map]() { startTest(params, map); }, Qt::QueuedConnection);
        return;
    }
    const QPointer<ConnectionManager> self(this);
    m_store->read(params.name, [this, self, params, map](const QString &value, const QString &) mutable {
        if (!self)
            return;
        params.password = value;
        startTest(params, map);
    });
}

void ConnectionManager::startTest(const ConnectionParams &params, const QVariantMap &form)
{
    // A test through an SSH configuration takes the SSH service's tunnel
    // path when there is a service; without one it connects directly.
    if (!params.sshConfigId.isEmpty() && m_ssh)
        testThroughTunnel(params, form);
    else
        runTest(params, nullptr);
}

void ConnectionManager::runTest(const ConnectionParams &params, SshTunnel *tunnel)
{
    // Held as a child while the test runs, so that it ends with the manager
    // at the latest.
    const QPointer<SshTunnel> heldTunnel(tunnel);
    if (tunnel)
        tunnel->setParent(this);
    auto *watcher = new QFutureWatcher<TestOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, heldTunnel]() {
        const TestOutcome outcome = watcher->result();
        watcher->deleteLater();
        // As for an opening: a forward that could not reach the database
        // is what the test reports, not the dropped connection.
        const QString forward = !outcome.success && heldTunnel ? heldTunnel->forwardFailure() : QString();
        delete heldTunnel.data(); // stops its ssh
        emit testPending(false);
        if (!forward.isEmpty())
            emit testResult(false, QStringLiteral("SSH tunnel failed: ") + forward);
        else
            emit testResult(outcome.success, SecretRedactor::redact(outcome.message));
    });
    watcher->setFuture(WorkPool::run(&ConnectionManager::runConnectionTest, params));
}

TestOutcome ConnectionManager::runConnectionTest(const ConnectionParams &params)
{
    TestOutcome outcome;
    QString error;
    {
        QtSqlAdapter adapter;
        QObject::connect(&adapter, &DatabaseAdapter::errorOccurred,
                         [&error](const QString &message) { error = message; });
        outcome.success = adapter.open(params);
        adapter.close();
    }
    outcome.message = outcome.success ? QStringLiteral("Connection successful.") : error;
    return outcome;
}

// ---- the SSH path ---------------------------------------------------------------

TunnelResult ConnectionManager::openSshTunnel(const QVariantMap &config, const QString &remoteHost,
                                              int remotePort, QThread *receiver,
                                              const std::shared_ptr<TunnelHandOff> &handOff)
{
    TunnelResult result;
    // A name that may not reach ssh starts nothing, not even the lookup.
    result.error = sshConfigProblem(config);
    if (!result.error.isEmpty())
        return result;
    const QString host = config.value(QStringLiteral("host")).toString();
    const int port = sshPort(config);
    if (!isHostKnown(host, port)) {
        result.host = host + QLatin1Char(':') + QString::number(port);
        if (fetchHostKey(host, port, result.hostKeys, result.fingerprints, result.error))
            result.needsHostKeyConfirmation = true;
        return result;
    }
    auto *tunnel = new SshTunnel;
    const int localPort = tunnel->start(config, remoteHost, remotePort, result.error);
    if (localPort < 0) {
        delete tunnel;
        return result;
    }
    QMutexLocker lock(&handOff->mutex);
    if (handOff->abandoned) {
        delete tunnel; // stops its ssh
        return result;
    }
    // Only this thread may move the tunnel (and its process) to the one that
    // will use and stop it.
    tunnel->moveToThread(receiver);
    handOff->handedOver = true;
    result.localPort = localPort;
    result.tunnel = tunnel;
    return result;
}

void ConnectionManager::startTunnelTask(const QVariantMap &config, const QString &remoteHost, int remotePort,
                                        std::function<void(const TunnelResult &)> done)
{
    auto handOff = std::make_shared<TunnelHandOff>();
    m_tunnelTasks.append(handOff);
    auto *watcher = new QFutureWatcher<TunnelResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, handOff, done]() {
        m_tunnelTasks.removeOne(handOff);
        const TunnelResult result = watcher->result();
        watcher->deleteLater();
        done(result);
    });
    handOff->future = QtConcurrent::run(&m_tunnelPool, &ConnectionManager::openSshTunnel, config, remoteHost,
                                        remotePort, thread(), handOff);
    watcher->setFuture(handOff->future);
}

void ConnectionManager::openThroughTunnel(const ConnectionParams &params, quint64 attempt)
{
    const QString name = params.name;
    const QVariantMap config = m_ssh->configById(params.sshConfigId);
    if (config.isEmpty()) {
        emit connectionError(name, QStringLiteral("SSH config not found for \"") + name + QStringLiteral("\"."));
        return;
    }
    m_pendingTunnels.insert(name);
    dropEntries();
    emit connectionPending(name, true);
    emit connectionsChanged();
    const QVariantMap remote{{QStringLiteral("remoteHost"), params.host}, {QStringLiteral("remotePort"), params.port}};
    QVariantMap opening = remote;
    opening.insert(QStringLiteral("sshConfigId"), params.sshConfigId);
    log(QStringLiteral("info"), name,
        QStringLiteral("Opening SSH tunnel → ") + params.host + QLatin1Char(':') + QString::number(params.port),
        opening, kSsh);

    startTunnelTask(config, params.host, params.port, [this, params, attempt, remote](const TunnelResult &result) {
        const QString name = params.name;
        // Removed, renamed or reopened while the tunnel was being opened:
        // it serves nobody.
        if (!isCurrentAttempt(name, attempt)) {
            delete result.tunnel;
            return;
        }
        m_pendingTunnels.remove(name);
        dropEntries();
        emit connectionPending(name, false);

        if (result.needsHostKeyConfirmation) {
            m_pendingHostKeys[name].append(PendingHostKey{QVariantMap(), result.hostKeys, false});
            log(QStringLiteral("warn"), name,
                QStringLiteral("Unknown SSH host key for ") + result.host + QStringLiteral(" — confirmation required"),
                {{QStringLiteral("host"), result.host}, {QStringLiteral("fingerprints"), result.fingerprints}}, kSsh);
            emit hostKeyConfirmationRequired(name, result.host, result.fingerprints);
            emit connectionsChanged();
            return;
        }
        if (result.localPort < 0) {
            delete result.tunnel;
            QVariantMap detail = remote;
            detail.insert(QStringLiteral("error"), result.error);
            log(QStringLiteral("error"), name, QStringLiteral("SSH tunnel failed: ") + result.error, detail, kSsh);
            emit connectionError(name, QStringLiteral("SSH tunnel failed: ") + result.error);
            emit connectionsChanged();
            return;
        }
        QVariantMap detail = remote;
        detail.insert(QStringLiteral("localPort"), result.localPort);
        log(QStringLiteral("info"), name, QStringLiteral("SSH tunnel established on :") + QString::number(result.localPort),
            detail, kSsh);
        m_ssh->adoptTunnel(name, result.tunnel);
        ConnectionParams local = params;
        local.host = kLoopback;
        local.port = result.localPort;
        openAdapter(local, attempt, [this, name](bool opened) {
            // A database that refused the connection leaves no ssh running for it.
            if (!opened)
                m_ssh->stopTunnel(name);
        });
    });
}

void ConnectionManager::testThroughTunnel(const ConnectionParams &params, const QVariantMap &form)
{
    const QVariantMap config = m_ssh->configById(params.sshConfigId);
    if (config.isEmpty()) {
        emit testPending(false);
        emit testResult(false, QStringLiteral("SSH config not found."));
        return;
    }
    startTunnelTask(config, params.host, params.port, [this, params, form](const TunnelResult &result) {
        if (result.needsHostKeyConfirmation) {
            m_pendingHostKeys[params.name].append(PendingHostKey{form, result.hostKeys, true});
            emit testPending(false);
            emit hostKeyConfirmationRequired(params.name, result.host, result.fingerprints);
            return;
        }
        if (result.localPort < 0) {
            delete result.tunnel;
            emit testPending(false);
            emit testResult(false, QStringLiteral("SSH tunnel failed: ") + result.error);
            return;
        }
        ConnectionParams local = params;
        local.host = kLoopback;
        local.port = result.localPort;
        runTest(local, result.tunnel);
    });
}

bool ConnectionManager::takeHostKey(const QString &name, PendingHostKey &entry)
{
    const auto it = m_pendingHostKeys.find(name);
    if (it == m_pendingHostKeys.end())
        return false;
    entry = it->takeFirst();
    if (it->isEmpty())
        m_pendingHostKeys.erase(it);
    return true;
}

void ConnectionManager::acceptHostKey(const QString &connectionName)
{
    PendingHostKey entry;
    if (!takeHostKey(connectionName, entry))
        return;
    if (!appendKnownHost(entry.hostKeys)) {
        const QString message = QStringLiteral("Could not save the host key to ~/.ssh/known_hosts.");
        if (entry.isTest) {
            emit testPending(false);
            emit testResult(false, message);
        } else {
            emit connectionError(connectionName, message);
        }
        return;
    }
    log(QStringLiteral("info"), connectionName, QStringLiteral("Host key trusted and saved to known_hosts"), {}, kSsh);
    if (entry.isTest) {
        testConnection(entry.testParams);
        return;
    }
    // The reopen starts again from the saved record and the keychain; a
    // connection removed or renamed since the prompt is not brought back.
    reconnect(connectionName);
}

void ConnectionManager::rejectHostKey(const QString &connectionName)
{
    PendingHostKey entry;
    if (!takeHostKey(connectionName, entry))
        return;
    const QString message = QStringLiteral("SSH host key was not trusted — connection cancelled.");
    log(QStringLiteral("warn"), connectionName, message, {}, kSsh);
    if (entry.isTest) {
        emit testPending(false);
        emit testResult(false, message);
    } else {
        emit connectionError(connectionName, message);
    }
}

// ---- import files -------------------------------------------------------------

bool ConnectionManager::ownsImportFile(const QString &driver, const QString &path)
{
    if (driver != QLatin1String("QSQLITE") || path.isEmpty())
        return false;
    const QString folder = QDir(importsFolderPath()).canonicalPath();
    const QFileInfo file(QFileInfo(path).canonicalFilePath());
    if (folder.isEmpty() || file.filePath().isEmpty() || !file.isFile())
        return false;
    return file.absolutePath() == folder;
}

bool ConnectionManager::ownsDatabaseFile(const QString &connectionName) const
{
    const int index = indexOf(connectionName);
    if (index < 0)
        return false;
    return ownsImportFile(m_connections.at(index).driver, m_connections.at(index).database);
}

// ---- schema cache -------------------------------------------------------------

void ConnectionManager::invalidateSchema(const QString &connectionName)
{
    ++m_schemaGeneration;
    if (connectionName.isEmpty())
        m_schemaCache.clear();
    else
        m_schemaCache.remove(connectionName);
    emit schemaInvalidated(connectionName);
}

void ConnectionManager::refreshSchema(const QString &connectionName)
{
    invalidateSchema(connectionName);
    emit connectionsChanged();
}

ConnectionManager::SchemaCacheEntry *ConnectionManager::cacheEntry(const QString &connectionName)
{
    if (!m_adapters.contains(connectionName))
        return nullptr;
    return &m_schemaCache[connectionName];
}

namespace {
// One answer per connection and kind, asked once until the entry is dropped;
// an empty answer counts as an answer.
template <typename Entry, typename List>
List cachedWhole(Entry *entry, DatabaseAdapter *adapter, bool Entry::*has, List Entry::*stored,
                 List (DatabaseAdapter::*read)() const)
{
    if (!entry)
        return {};
    if (!(entry->*has)) {
        entry->*stored = (adapter->*read)();
        entry->*has = true;
    }
    return entry->*stored;
}
}

QStringList ConnectionManager::tables(const QString &connectionName)
{
    return cachedWhole(cacheEntry(connectionName), m_adapters.value(connectionName), &SchemaCacheEntry::hasTables,
                       &SchemaCacheEntry::tables, &DatabaseAdapter::tables);
}

QVariantList ConnectionManager::schema(const QString &connectionName)
{
    return cachedWhole(cacheEntry(connectionName), m_adapters.value(connectionName), &SchemaCacheEntry::hasSchema,
                       &SchemaCacheEntry::schema, &DatabaseAdapter::schema);
}

QVariantList ConnectionManager::schemas(const QString &connectionName)
{
    return cachedWhole(cacheEntry(connectionName), m_adapters.value(connectionName), &SchemaCacheEntry::hasSchemas,
                       &SchemaCacheEntry::schemas, &DatabaseAdapter::schemas);
}

QString ConnectionManager::summaryOf(const QVariantList &schema)
{
    QString out;
    for (qsizetype i = 0; i < schema.size(); ++i) {
        const QVariantMap table = schema.at(i).toMap();
        if (i > 0)
            out += QLatin1Char('\n');
        out += table.value(QStringLiteral("name")).toString() + QLatin1Char('(');
        const QVariantList columns = table.value(QStringLiteral("columns")).toList();
        for (qsizetype j = 0; j < columns.size(); ++j) {
            const QVariantMap column = columns.at(j).toMap();
            if (j > 0)
                out += QLatin1String(", ");
            out += column.value(QStringLiteral("name")).toString() + QLatin1Char(' ')
                   + column.value(QStringLiteral("type")).toString();
            if (column.value(QStringLiteral("pk")).toBool())
                out += QLatin1String(" PRIMARY KEY");
        }
        out += QLatin1Char(')');
    }
    return out;
}

QVariant ConnectionManager::schemaSummary(const QString &connectionName)
{
    SchemaCacheEntry *entry = cacheEntry(connectionName);
    if (!entry)
        return QString();
    if (entry->hasSummary)
        return entry->summary;
    if (entry->summaryPending)
        return {};
    std::function<QVariantList()> read;
    QVariantList swept;
    if (entry->hasSchema)
        swept = entry->schema;
    else
        read = m_adapters.value(connectionName)->schemaReader();
    if (!entry->hasSchema && !read) {
        entry->summary = summaryOf(schema(connectionName));
        entry->hasSummary = true;
        return entry->summary;
    }
    entry->summaryPending = true;
    struct Built
    {
        QVariantList schema;
        QString summary;
    };
    auto *watcher = new QFutureWatcher<Built>(this);
    const quint64 generation = m_schemaGeneration;
    connect(watcher, &QFutureWatcher<Built>::finished, this, [this, watcher, connectionName, generation]() {
        Built built = watcher->future().takeResult();
        watcher->deleteLater();
        if (generation != m_schemaGeneration || !m_schemaCache.contains(connectionName))
            return;
        SchemaCacheEntry &e = m_schemaCache[connectionName];
        e.summaryPending = false;
        if (!e.hasSchema) {
            e.schema = std::move(built.schema);
            e.hasSchema = true;
        }
        e.summary = std::move(built.summary);
        e.hasSummary = true;
        emit schemaSummaryReady(connectionName);
    });
    watcher->setFuture(WorkPool::run([read, swept]() {
        Built built;
        built.schema = read ? read() : swept;
        built.summary = summaryOf(built.schema);
        return built;
    }));
    return {};
}

QString ConnectionManager::schemaSummaryNow(const QString &connectionName)
{
    SchemaCacheEntry *entry = cacheEntry(connectionName);
    if (!entry)
        return QString();
    if (!entry->hasSummary) {
        entry->summary = summaryOf(schema(connectionName));
        entry->hasSummary = true;
    }
    return entry->summary;
}

namespace {
// Per-table answers, at most 512 tables per connection and kind: a full hash
// is emptied before the next table goes in.
template <typename List, typename Read>
List cachedPerTable(QHash<QString, List> &hash, const QString &table, Read read)
{
    const auto it = hash.constFind(table);
    if (it != hash.constEnd())
        return it.value();
    if (hash.size() >= 512)
        hash.clear();
    const List answer = read();
    hash.insert(table, answer);
    return answer;
}
}

QVariantList ConnectionManager::columns(const QString &connectionName, const QString &table)
{
    SchemaCacheEntry *entry = cacheEntry(connectionName);
    if (!entry)
        return {};
    DatabaseAdapter *a = m_adapters.value(connectionName);
    return cachedPerTable(entry->columns, table, [a, &table]() { return a->columns(table); });
}

QStringList ConnectionManager::primaryKeys(const QString &connectionName, const QString &table)
{
    SchemaCacheEntry *entry = cacheEntry(connectionName);
    if (!entry)
        return {};
    DatabaseAdapter *a = m_adapters.value(connectionName);
    return cachedPerTable(entry->primaryKeys, table, [a, &table]() { return a->primaryKeys(table); });
}
