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
    // What start-up found it could not read or open, one text each, for the
    // home screen to say once.
    Q_PROPERTY(QStringList notices READ notices CONSTANT)
    // Start-up put the active colour theme on the library's tokens before the
    // window was made, so the window need not apply it again.
    Q_PROPERTY(bool themeApplied READ themeApplied CONSTANT)

public:
    explicit Startup(QObject *parent = nullptr);

    QString sql() const { return m_sql; }
    // Called once by start-up, before QML can see the object.
    void setSql(const QString &sql) { m_sql = sql; }
    QStringList notices() const { return m_notices; }
    void setNotices(const QStringList &notices) { m_notices = notices; }
    bool themeApplied() const { return m_themeApplied; }
    void setThemeApplied(bool applied) { m_themeApplied = applied; }

    // The SQL of the first argument after the program path that begins with
    // "vorla://" (case-sensitive), or an empty string.
    static QString sqlFromArguments(const QStringList &arguments);

    // A later start on the same profile handed over its command line.
    void takeArguments(const QStringList &arguments) { emit linkReceived(sqlFromArguments(arguments)); }

signals:
    // The window comes to the front and offers `sql` to the workspace, as it
    // does a link given at start (an empty text offers nothing).
    void linkReceived(const QString &sql);

private:
    QString m_sql;
    QStringList m_notices;
    bool m_themeApplied = false;
};
