#pragma once

// Shared pieces of the query executor tests: open connections through the
// connection manager, a run that waits for its end, the signal log, and a
// second session for checking what a run left in the database.

#include "connectionmanager.h"
#include "connectionparams.h"
#include "credentialstore.h"
#include "fakecredentialbackend.h"
#include "logmanager.h"
#include "queryexecutor.h"
#include "testservices.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

#include <memory>

// The program's connection manager on a scratch store: a fake keychain, no
// saved file from an earlier test, no SSH service.
class TestConnections
{
public:
    explicit TestConnections(LogManager *log)
        : m_keychain(std::make_shared<FakeCredentialBackend>())
        , m_store(m_keychain)
        , m_manager(&m_store, nullptr, log)
    {
    }

    ConnectionManager *manager() { return &m_manager; }

    // Adds the connection and waits until it is open.
    bool open(const ConnectionParams &p)
    {
        QSignalSpy opened(&m_manager, &ConnectionManager::connectionOpened);
        QSignalSpy failed(&m_manager, &ConnectionManager::connectionError);
        m_manager.addConnection({{QStringLiteral("name"), p.name},
                                 {QStringLiteral("driver"), p.driver},
                                 {QStringLiteral("host"), p.host},
                                 {QStringLiteral("port"), p.port},
                                 {QStringLiteral("database"), p.database},
                                 {QStringLiteral("username"), p.username},
                                 {QStringLiteral("password"), p.password},
                                 {QStringLiteral("schema"), p.schema}});
        QDeadlineTimer deadline(30000);
        while (opened.isEmpty() && failed.isEmpty() && !deadline.hasExpired())
            QTest::qWait(5);
        if (!failed.isEmpty())
            qWarning().noquote() << "open failed:" << failed.first().value(1).toString();
        return !opened.isEmpty() && m_manager.isConnected(p.name);
    }
    void closeAll() { m_manager.closeAllConnections(); }

private:
    // Made before the manager, which loads the file.
    bool m_noSavedFile = QFile::remove(ConnectionManager::connectionsFilePath());
    std::shared_ptr<FakeCredentialBackend> m_keychain;
    CredentialStore m_store;
    ConnectionManager m_manager;
};

struct RunOutcome
{
    bool finished = false;
    bool success = false;
    qlonglong elapsedMs = -1;
    int rowCount = -1;
    int rowsAffected = -1;
    QStringList errors;
};

// Every signal of the executor, in order, with the arguments that matter;
// with a log manager also its new entries. The connections end with it.
struct ExecutorLog
{
    explicit ExecutorLog(QueryExecutor *ex, LogManager *logManager = nullptr)
    {
        QObject *c = &context;
        QObject::connect(ex, &QueryExecutor::runningChanged, c, [this, ex] {
            log << QStringLiteral("running:%1").arg(ex->running());
        });
        QObject::connect(ex, &QueryExecutor::executionStarted, c, [this](const QString &conn, const QString &s) {
            log << QStringLiteral("started:%1:%2").arg(conn, s);
        });
        QObject::connect(ex, &QueryExecutor::executionFinished, c, [this](bool ok, qlonglong, int rows, int affected) {
            log << QStringLiteral("finished:%1:%2:%3").arg(ok).arg(rows).arg(affected);
        });
        QObject::connect(ex, &QueryExecutor::executionError, c, [this](const QString &m) {
            log << QStringLiteral("error:") + m;
        });
        QObject::connect(ex, &QueryExecutor::schemaMayHaveChanged, c, [this](const QString &conn) {
            log << QStringLiteral("schema:") + conn;
        });
        QObject::connect(ex, &QueryExecutor::resultsReady, c, [this](const QStringList &, const QVariantList &rows, bool t) {
            log << QStringLiteral("results:%1:%2").arg(rows.size()).arg(t);
        });
        if (logManager) {
            QObject::connect(logManager, &LogManager::entryAdded, c, [this](const QVariantMap &e) {
                log << QStringLiteral("log:") + e.value(QStringLiteral("level")).toString();
            });
        }
    }
    QObject context;
    QStringList log;
};

inline RunOutcome runToEnd(QueryExecutor &ex, const QString &connection, const QString &sql,
                           bool edit = false, int timeoutMs = 120000)
{
    RunOutcome out;
    QSignalSpy finished(&ex, &QueryExecutor::executionFinished);
    QSignalSpy errors(&ex, &QueryExecutor::executionError);
    if (edit)
        ex.executeEdit(connection, sql);
    else
        ex.execute(connection, sql);
    if (!ex.running()) {
        for (const auto &e : std::as_const(errors))
            out.errors << e.at(0).toString();
        return out;
    }
    if (!finished.wait(timeoutMs))
        return out;
    out.finished = true;
    const QList<QVariant> args = finished.first();
    out.success = args.at(0).toBool();
    out.elapsedMs = args.at(1).toLongLong();
    out.rowCount = args.at(2).toInt();
    out.rowsAffected = args.at(3).toInt();
    for (const auto &e : std::as_const(errors))
        out.errors << e.at(0).toString();
    return out;
}

// Qt SQL connections of query workers that are still registered.
inline QStringList cloneNames()
{
    QStringList clones;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.contains(QLatin1String("_qry_")))
            clones << name;
    }
    return clones;
}

// A connection of the test's own, outside the executor, to check effects.
class SecondSession
{
public:
    explicit SecondSession(const ConnectionParams &p)
        : m_name(QStringLiteral("second-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(p.driver, m_name);
        if (p.driver != QLatin1String("QSQLITE")) {
            db.setHostName(p.host);
            if (p.port > 0)
                db.setPort(p.port);
            db.setUserName(p.username);
            db.setPassword(p.password);
        }
        db.setDatabaseName(p.database);
        if (!db.open())
            qWarning().noquote() << "second session:" << db.lastError().text();
    }
    ~SecondSession() { QSqlDatabase::removeDatabase(m_name); }

    bool exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(sql)) {
            qWarning().noquote() << sql << q.lastError().text();
            return false;
        }
        return true;
    }
    // The first column of every row, as text.
    QStringList column(const QString &sql)
    {
        QStringList values;
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(sql)) {
            values << QStringLiteral("ERROR: ") + q.lastError().text();
            return values;
        }
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
    QString value(const QString &sql)
    {
        const QStringList values = column(sql);
        return values.isEmpty() ? QString() : values.first();
    }

private:
    QString m_name;
};

inline ConnectionParams pgParams(const QString &name)
{
    ConnectionParams p;
    p.name = name;
    p.driver = QStringLiteral("QPSQL");
    p.host = TestServices::value("PG_HOST");
    p.port = TestServices::value("PG_PORT").toInt();
    p.username = TestServices::value("PG_USER");
    p.password = TestServices::value("PG_PASSWORD");
    p.database = TestServices::value("PG_DATABASE");
    return p;
}

inline ConnectionParams mariadbParams(const QString &name)
{
    ConnectionParams p;
    p.name = name;
    p.driver = QStringLiteral("QMARIADB");
    p.host = TestServices::value("MARIADB_HOST");
    p.port = TestServices::value("MARIADB_PORT").toInt();
    p.username = TestServices::value("MARIADB_USER");
    p.password = TestServices::value("MARIADB_PASSWORD");
    p.database = TestServices::value("MARIADB_DATABASE");
    return p;
}

// A name no other test process uses at the same time.
inline QString uniqueName(const char *prefix)
{
    return QString::fromLatin1(prefix) + QLatin1Char('_')
        + QUuid::createUuid().toString(QUuid::Id128).left(10);
}
