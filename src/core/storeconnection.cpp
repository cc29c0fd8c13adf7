#include "storeconnection.h"

#include "savefilewriter.h"
#include "sqlitehandle.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>

#include <sys/statvfs.h>

const QString StoreConnection::LogsConnectionName = QStringLiteral("vorla_logs");
const QString StoreConnection::HistoryConnectionName = QStringLiteral("vorla_history");

void stampUserVersion(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
        return;
    if (!q.next())
        return;
    if (q.value(0).toInt() < 1) {
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA user_version = %1").arg(1));
    }
}

bool StoreConnection::exec(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    for (const QVariant &value : values)
        q.addBindValue(value);
    return q.exec();
}

QString StoreConnection::boundText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString StoreConnection::timestampNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString StoreConnection::numberedName(const QString &pattern, int &counter)
{
    return pattern.arg(++counter);
}

QString StoreConnection::resolvePath(const QString &databasePath)
{
    if (!databasePath.isEmpty())
        return databasePath;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/vorla.db");
}

namespace {
// What the stores of this process found at their files, by path: the time
// spent waiting for locks (shared by every store of a file) and, once a
// store could not use a file, why.
struct FileState
{
    qint64 waitedMs = 0;
    bool checked = false; // its pages were checked once
    QString failure;
};
QHash<QString, FileState> &fileStates()
{
    static QHash<QString, FileState> states;
    return states;
}
QString &firstProblem()
{
    static QString problem;
    return problem;
}

// Less room than this on the store's disk makes an I/O error a full disk:
// SQLite reports a journal or WAL file that cannot grow as "disk I/O error".
constexpr qint64 kFullDiskBytes = 1 << 20;

bool diskFull(const QString &folder)
{
    struct statvfs fs;
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize) < kFullDiskBytes;
}

bool folderWritable(const QString &folder)
{
    return QFileInfo(folder).isWritable();
}

// The reason for an SQLite result code on the store at `path`.
QString reasonFor(int code, const QString &text, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    switch (code & 0xff) {
    case SQLITE_FULL:
        return SaveFileWriter::reasonFor(ENOSPC);
    case SQLITE_IOERR:
        if (diskFull(folder))
            return SaveFileWriter::reasonFor(ENOSPC);
        break;
    case SQLITE_READONLY:
        return QFileInfo(path).fileName() + QStringLiteral(" is read-only");
    case SQLITE_CANTOPEN:
        if (QFileInfo(path).isFile() && !QFileInfo(path).isWritable())
            return QFileInfo(path).fileName() + QStringLiteral(" is read-only");
        if (QFileInfo(folder).isDir() && !folderWritable(folder))
            return QStringLiteral("its folder is read-only");
        break;
    default:
        break;
    }
    return text;
}

// Whether the open file can serve as a store: it is an SQLite database that
// no one holds locked past the wait, its pages are whole, and it can be
// written (a read-only file or folder would fail every save later, a toast
// at a time). Reads only.
QString probe(const QSqlDatabase &db, bool wholeCheck, const QString &path)
{
    if (!db.isOpen()) {
        const QString text = db.lastError().databaseText().isEmpty() ? QStringLiteral("unable to open database file")
                                                                      : db.lastError().databaseText();
        return reasonFor(SQLITE_CANTOPEN, text, path);
    }
    sqlite3 *handle = sqliteConnection(db);
    QSqlQuery check(db);
    check.setForwardOnly(true);
    // The page check reads the whole file, so it runs for the first store of
    // a file only; the others just need their read lock.
    if (!check.exec(wholeCheck ? QStringLiteral("PRAGMA quick_check(1)")
                               : QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return handle ? reasonFor(sqlite3_extended_errcode(handle), check.lastError().databaseText(), path)
                      : check.lastError().databaseText();
    if (!check.next())
        return QStringLiteral("the file could not be checked");
    if (wholeCheck && check.value(0).toString() != QLatin1String("ok"))
        return QStringLiteral("database disk image is malformed");
    // SQLite falls back to reading a file it may not write; its journal
    // needs the folder.
    if (handle && sqlite3_db_readonly(handle, "main") == 1)
        return QFileInfo(path).fileName() + QStringLiteral(" is read-only");
    if (!folderWritable(QFileInfo(path).absolutePath()))
        return QStringLiteral("its folder is read-only");
    return QString();
}
// A file whose journal is a write-ahead log (the activity log makes it so)
// is synced at checkpoints only, on every store's connection: the setting
// is the connection's own, and at its default each history entry, snippet
// or workspace save waited on the GUI thread for a sync of the disk, over
// a second on a busy one. The file stays whole after a crash or a power
// failure; a power failure may lose the last commits. A file with a
// rollback journal keeps the full sync, which it needs to stay whole.
void syncAtCheckpoints(const QSqlDatabase &db)
{
    QSqlQuery mode(db);
    if (mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next()
        && mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
        QSqlQuery sync(db);
        sync.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
}
} // namespace

StoreConnection::StoreConnection(const QString &connectionName, const QString &databasePath)
    : m_name(connectionName)
    , m_path(resolvePath(databasePath))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    const QString key = QFileInfo(m_path).absoluteFilePath();
    FileState &state = fileStates()[key];
    if (state.failure.isEmpty()) {
        // Every store of one file waits for its locks out of one budget, so
        // a file held locked by another program delays start-up once.
        const qint64 budget = qMax<qint64>(0, BusyBudgetMs - state.waitedMs);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(budget));
        m_db.setDatabaseName(m_path);
        QElapsedTimer waited;
        waited.start();
        m_db.open();
        const QString failure = probe(m_db, !state.checked, m_path);
        state.checked = true;
        state.waitedMs += waited.elapsed();
        if (!failure.isEmpty()) {
            // The file is left exactly as it is: nothing is ever written to
            // it in this run, and every store of it works in memory.
            state.failure = failure;
            m_db.close();
            const QString problem = QStringLiteral("History, the activity log and workspaces are not saved in this "
                                                   "session because %1 cannot be used: %2.")
                                        .arg(QFileInfo(m_path).fileName(), failure);
            if (firstProblem().isEmpty())
                firstProblem() = problem;
            qWarning().noquote() << "vorla:" << problem << "(" + key + ")";
        }
    }
    if (state.failure.isEmpty())
        syncAtCheckpoints(m_db);
    if (!state.failure.isEmpty()) {
        m_inMemory = true;
        m_db.setConnectOptions(QString());
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        m_db.open();
    }
    stampUserVersion(m_db);
}

QString StoreConnection::problem()
{
    return firstProblem();
}

void StoreConnection::forgetProblems()
{
    fileStates().clear();
    firstProblem().clear();
}

StoreConnection::~StoreConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString StoreConnection::failureReason() const
{
    sqlite3 *handle = sqliteConnection(m_db);
    if (!handle)
        return QStringLiteral("the store is not open");
    return reasonFor(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)), m_path);
}

QString StoreConnection::noteWrite(bool ok, const QString &what)
{
    if (ok) {
        m_writeFailing = false;
        return QString();
    }
    if (m_writeFailing)
        return QString();
    m_writeFailing = true;
    return what + QStringLiteral(": ") + failureReason() + QLatin1Char('.');
}

void StoreConnection::execAll(const QStringList &statements) const
{
    const auto run = [this, &statements](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            QSqlQuery q(m_db);
            q.exec(statements.at(i));
        }
    };
    qsizetype pragmas = 0;
    while (pragmas < statements.size()
           && statements.at(pragmas).startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive))
        ++pragmas;
    run(0, pragmas);
    if (pragmas == statements.size())
        return;
    // SQLite takes back only the statement that failed, not the transaction.
    // Where the transaction cannot begin or commit, each statement runs on
    // its own, as without one.
    QSqlDatabase db = m_db;
    const bool inTransaction = db.transaction();
    run(pragmas, statements.size());
    if (inTransaction && !db.commit()) {
        db.rollback();
        run(pragmas, statements.size());
    }
}
