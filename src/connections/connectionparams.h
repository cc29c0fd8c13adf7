#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

// One saved database connection. Copied by value wherever it goes (worker
// tasks, adapters, pending opens). The password lives in memory and in the
// credential store only; it is never written to a file.
struct ConnectionParams
{
    QString name;          // identity: unique (exact case), keychain key, registry key
    QString driver;        // Qt SQL driver key: QPSQL, QMYSQL, QMARIADB, QSQLITE, QOCI, QIBASE, QODBC
    QString host;          // not used by QSQLITE
    int port = 0;          // 0: the driver's default
    QString database;      // SQLite file path; with an empty host maybe a whole connection string
    QString username;
    QString password;      // memory and keychain only
    QString profileId;     // safety profile, or empty
    QString sshConfigId;   // SSH configuration, or empty for a direct connection
    bool ssl = false;      // honoured by QPSQL and the MySQL family
    QString sslCaCert;
    QString sslClientCert;
    QString sslClientKey;
    int timeout = 30;      // connect timeout in seconds; below 1 passes none
    QString schema;        // default schema (PostgreSQL) or database (MySQL family)
    QDateTime lastModified; // when the record was added; null for imported records
    // The record's keys in the file that this version does not know (written
    // by a newer one): kept as they were and written back with the record.
    QJsonObject otherKeys;
    // The JSON text of those keys' values as the file had it, written back
    // byte for byte (a QJsonValue holds a number as a double: 20 digits or a
    // long decimal would come back rounded).
    QHash<QString, QByteArray> otherText;
};
