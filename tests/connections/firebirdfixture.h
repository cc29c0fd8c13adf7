#pragma once

#include "../query/committedchange.h"
#include "connectionparams.h"
#include "testservices.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

// Tables of its own in the test database of the loopback Firebird server of
// scripts/test-services (Firebird makes databases only through its own
// tools, so every suite shares the one database and names its tables
// uniquely), dropped when the fixture goes. Set-up statements run through an
// administrative Qt SQL connection independent of what is under test.
class FirebirdFixture
{
public:
    FirebirdFixture()
        : m_suffix(QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper())
    {
    }

    ~FirebirdFixture()
    {
        QStringList drops;
        for (const QString &object : std::as_const(m_objects))
            drops << QStringLiteral("DROP ") + object;
        if (!drops.isEmpty())
            run(drops);
        QSqlDatabase::removeDatabase(adminName());
    }

    static QString env(const char *suffix) { return TestServices::value(QByteArray("FB_") + suffix); }

    ConnectionParams params(const QString &name = QStringLiteral("firebird")) const
    {
        ConnectionParams p;
        p.name = name;
        p.driver = QStringLiteral("QIBASE");
        p.host = env("HOST");
        p.port = env("PORT").toInt();
        p.username = env("USER");
        p.password = env("PASSWORD");
        p.database = env("DATABASE");
        return p;
    }

    // A name of this fixture's own, in the upper case the server keeps an
    // unquoted name in; `kind` ("TABLE", "VIEW", "PROCEDURE") says how it is
    // dropped, in the reverse order of the calls.
    QString name(const char *prefix, const char *kind = "TABLE")
    {
        const QString made = QString::fromLatin1(prefix).toUpper() + QLatin1Char('_') + m_suffix;
        m_objects.prepend(QString::fromLatin1(kind) + QLatin1Char(' ') + made);
        return made;
    }

    // Runs statements, each committed; the first failure is kept in error().
    bool run(const QStringList &statements)
    {
        QSqlDatabase db = admin();
        if (!db.isOpen()) {
            m_error = db.lastError().text();
            return false;
        }
        for (const QString &s : statements) {
            if (!execCommitted(db, s, &m_error))
                return false;
        }
        return true;
    }

    // The first column of every row as text, NULL as "-".
    QStringList column(const QString &sql)
    {
        QSqlQuery q(admin());
        QStringList values;
        if (!q.exec(sql))
            return {QStringLiteral("ERROR: ") + q.lastError().text()};
        while (q.next())
            values << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
        return values;
    }

    QString error() const { return m_error; }

private:
    QString adminName() const { return QStringLiteral("fb-fixture-") + m_suffix; }
    QSqlDatabase admin() const
    {
        if (QSqlDatabase::contains(adminName()))
            return QSqlDatabase::database(adminName());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), adminName());
        const ConnectionParams p = params();
        db.setHostName(p.host);
        db.setPort(p.port);
        db.setUserName(p.username);
        db.setPassword(p.password);
        db.setDatabaseName(p.database);
        db.open();
        return db;
    }

    QString m_suffix;
    QStringList m_objects;
    QString m_error;
};
