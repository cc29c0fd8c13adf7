#pragma once

#include "connectionparams.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

// A scratch database of its own on the loopback PostgreSQL or MariaDB server
// of scripts/test-services, made on demand and dropped when the fixture goes.
// Statements of set-up run through an administrative Qt SQL connection that is
// independent of the adapters under test.
class ServerFixture
{
public:
    // "pg" or "mariadb"
    explicit ServerFixture(const char *service)
        : m_service(service)
        , m_database(QStringLiteral("vorla_conn_")
                     + QUuid::createUuid().toString(QUuid::Id128).left(12))
    {
    }

    ~ServerFixture()
    {
        if (!m_created)
            return;
        {
            QSqlDatabase admin = adminDatabase(adminDefaultDatabase());
            if (admin.open()) {
                QSqlQuery q(admin);
                if (isPg())
                    q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_database));
                else
                    q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_database));
                if (!m_readOnlyUser.isEmpty()) {
                    if (isPg())
                        q.exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(m_readOnlyUser));
                    else
                        q.exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(m_readOnlyUser, env("HOST")));
                }
            }
        }
        QSqlDatabase::removeDatabase(adminName());
    }

    // A login that may only read the scratch database's tables (made once,
    // dropped with the fixture). Its name is returned; the password is
    // readOnlyPassword(). Tables created later need grantRead().
    QString readOnlyUser()
    {
        if (!m_readOnlyUser.isEmpty() || !create())
            return m_readOnlyUser;
        const QString user = QStringLiteral("ro_") + m_database.mid(11);
        const QString password = QUuid::createUuid().toString(QUuid::Id128);
        const QStringList statements = isPg()
            ? QStringList{QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%2'").arg(user, password)}
            : QStringList{QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(user, env("HOST"), password),
                          QStringLiteral("GRANT SELECT ON `%1`.* TO '%2'@'%3'").arg(m_database, user, env("HOST"))};
        if (run(statements)) {
            m_readOnlyUser = user;
            m_readOnlyPassword = password;
        }
        return m_readOnlyUser;
    }
    QString readOnlyPassword() const { return m_readOnlyPassword; }
    bool grantRead(const QString &table)
    {
        if (!isPg())
            return true; // the grant covers the whole database
        return run({QStringLiteral("GRANT SELECT ON \"%1\" TO \"%2\"").arg(table, m_readOnlyUser)});
    }

    bool isPg() const { return qstrcmp(m_service, "pg") == 0; }
    QString databaseName() const { return m_database; }
    const char *service() const { return m_service; }

    QString env(const char *suffix) const
    {
        return TestServices::value((QByteArray(isPg() ? "PG_" : "MARIADB_") + suffix).constData());
    }

    // Parameters of a connection to the scratch database; `driver` empty
    // takes QPSQL or QMYSQL.
    ConnectionParams params(const QString &driver = QString()) const
    {
        ConnectionParams p;
        p.name = QStringLiteral("server");
        p.driver = driver.isEmpty() ? (isPg() ? QStringLiteral("QPSQL") : QStringLiteral("QMYSQL")) : driver;
        p.host = env("HOST");
        p.port = env("PORT").toInt();
        p.username = env("USER");
        p.password = env("PASSWORD");
        p.database = m_database;
        return p;
    }

    // Creates the scratch database when needed.
    bool create()
    {
        if (m_created)
            return true;
        bool ok = false;
        {
            QSqlDatabase admin = adminDatabase(adminDefaultDatabase());
            if (!admin.open()) {
                m_error = admin.lastError().text();
            } else {
                QSqlQuery q(admin);
                ok = isPg() ? q.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(m_database))
                            : q.exec(QStringLiteral("CREATE DATABASE `%1`").arg(m_database));
                if (!ok)
                    m_error = q.lastError().text();
            }
            admin.close();
        }
        QSqlDatabase::removeDatabase(adminName());
        m_created = ok;
        return ok;
    }

    // Runs statements in the scratch database; the first failure is kept in
    // error().
    bool run(const QStringList &statements)
    {
        if (!create())
            return false;
        bool ok = true;
        {
            QSqlDatabase db = adminDatabase(m_database);
            if (!db.open()) {
                m_error = db.lastError().text();
                ok = false;
            } else {
                QSqlQuery q(db);
                for (const QString &s : statements) {
                    if (!q.exec(s)) {
                        m_error = s + QStringLiteral(": ") + q.lastError().text();
                        ok = false;
                        break;
                    }
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(adminName());
        return ok;
    }

    // The first value of a query in the scratch database.
    QVariant scalar(const QString &sql)
    {
        QVariant value;
        {
            QSqlDatabase db = adminDatabase(m_database);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    value = q.value(0);
                else
                    m_error = q.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(adminName());
        return value;
    }

    QString error() const { return m_error; }

    // Registers Debian's PostgreSQL ODBC driver as "Vorla PostgreSQL" in an
    // odbcinst.ini inside `folder` and points unixODBC at it; returns a
    // DSN-less connection string for the scratch database, password included.
    QString odbcConnectionString(const QString &folder)
    {
        QDir().mkpath(folder);
        QFile ini(folder + QStringLiteral("/odbcinst.ini"));
        if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ini.write("[Vorla PostgreSQL]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n");
        qputenv("ODBCSYSINI", folder.toLocal8Bit());
        return QStringLiteral("Driver={Vorla PostgreSQL};Server=%1;Port=%2;Database=%3;UID=%4;PWD=%5;")
            .arg(env("HOST"), env("PORT"), m_database, env("USER"), env("PASSWORD"));
    }

private:
    QString adminName() const { return QStringLiteral("fixture-admin-") + m_database; }
    QString adminDefaultDatabase() const
    {
        return isPg() ? QStringLiteral("postgres") : QString();
    }
    QSqlDatabase adminDatabase(const QString &database) const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(isPg() ? QStringLiteral("QPSQL") : QStringLiteral("QMYSQL"),
                                                    adminName());
        db.setHostName(env("HOST"));
        db.setPort(env("PORT").toInt());
        db.setUserName(env("USER"));
        db.setPassword(env("PASSWORD"));
        db.setDatabaseName(database);
        return db;
    }

    const char *m_service;
    QString m_database;
    QString m_error;
    QString m_readOnlyUser;
    QString m_readOnlyPassword;
    bool m_created = false;
};
