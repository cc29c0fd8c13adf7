#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Carries the SQL of a "vorla://query?sql=…" link from the command line to the
// window, which offers it to the workspace (it is never run by itself).
class Startup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sql READ sql CONSTANT)

public:
    explicit Startup(QObject *parent = nullptr);

    QString sql() const { return m_sql; }
    // Called once by start-up, before QML can see the object.
    void setSql(const QString &sql) { m_sql = sql; }

    // The SQL of the first argument after the program path that begins with
    // "vorla://" (case-sensitive), or an empty string.
    static QString sqlFromArguments(const QStringList &arguments);

private:
    QString m_sql;
};
