/*
 * Lets QML tests prepare databases through command-line clients and observe connections. One-off
 * scripts run to completion and report an empty string or an error text, while background psql
 * sessions are kept in a list until they are stopped or the probe is destroyed. The test server's
 * address and login are read from environment variables at each call, so these must be set
 * beforehand.
 */
#include "dbprobe.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QTcpSocket>

namespace {
// -X skips the user's psqlrc, so personal settings cannot alter a run. ON_ERROR_STOP makes psql
// exit with a nonzero code at the first failing statement, which runClient relies on to notice it.
QStringList psqlArgs(const QProcessEnvironment &env, const QString &database)
{
    return {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
            QStringLiteral("-h"), env.value(QStringLiteral("VORLA_TEST_PG_HOST")),
            QStringLiteral("-p"), env.value(QStringLiteral("VORLA_TEST_PG_PORT")),
            QStringLiteral("-U"), env.value(QStringLiteral("VORLA_TEST_PG_USER")),
            QStringLiteral("-d"), database};
}

// psql takes the password from PGPASSWORD instead of prompting for it, and it stays off the
// command line.
QProcessEnvironment pgEnv()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), env.value(QStringLiteral("VORLA_TEST_PG_PASSWORD")));
    return env;
}

// Blocks the caller until the client ends. Success returns an empty string even if the client
// printed something, so query results are not available this way; for example, exit code 3 with
// output returns that output, and without output it returns "psql failed".
QString runClient(const QString &program, const QStringList &args, const QString &script,
                  const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    // Errors go to stderr, so merging puts them in the returned text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return program + QStringLiteral(" did not start");
    p.write(script.toUtf8());
    // End of input is what makes the client exit after the script; without it the wait below would
    // run to its two-minute limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        return program + QStringLiteral(" did not finish");
    const QString out = QString::fromUtf8(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return out.isEmpty() ? program + QStringLiteral(" failed") : out;
    return QString();
}
} // namespace

DbProbe::DbProbe(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_seen;
            socket->deleteLater();
        }
    });
}

QString DbProbe::clipboard() const
{
    return QGuiApplication::clipboard()->text();
}

void DbProbe::setClipboard(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

QString DbProbe::psql(const QString &database, const QString &script) const
{
    const QProcessEnvironment env = pgEnv();
    return runClient(QStringLiteral("psql"), psqlArgs(env, database), script, env);
}

// Errors in the script are not reported here, and the script may still be running on return. A
// test that depends on its effect, such as a lock, has to wait for that effect.
void DbProbe::startPsql(const QString &database, const QString &script)
{
    const QProcessEnvironment env = pgEnv();
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QStringLiteral("psql"), psqlArgs(env, database));
    p->waitForStarted(10000);
    p->write(script.toUtf8());
    // The input stays open, so psql waits for more after the script.
    m_sessions.push_back(std::move(p));
}

void DbProbe::stopSessions()
{
    for (auto &p : m_sessions) {
        p->kill();
        // Waiting lets the killed process end before its QProcess is destroyed.
        p->waitForFinished(10000);
    }
    m_sessions.clear();
}

// Defined here because the header merely declares QProcess, and destroying the session list needs
// the full type.
DbProbe::~DbProbe()
{
    stopSessions();
}

// -bail stops at the first error, the counterpart of ON_ERROR_STOP for psql.
QString DbProbe::sqlite(const QString &path, const QString &script) const
{
    return runClient(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), path}, script,
                     QProcessEnvironment::systemEnvironment());
}

QString DbProbe::odbcConnectionString(const QString &folder, const QString &database) const
{
    QDir().mkpath(folder);
    QFile ini(folder + QStringLiteral("/odbcinst.ini"));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ini.write("[Vorla PostgreSQL]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n");
    // Changes the environment of the whole process, and unixODBC looks here for odbcinst.ini. Call
    // this before opening a connection with the returned string. The section name in the file must
    // match the name in braces below.
    qputenv("ODBCSYSINI", folder.toLocal8Bit());
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // One arg call with all values substitutes them in a single pass, so a password containing
    // "%1" is left as it is.
    return QStringLiteral("Driver={Vorla PostgreSQL};Server=%1;Port=%2;Database=%3;UID=%4;PWD=%5;")
        .arg(env.value(QStringLiteral("VORLA_TEST_PG_HOST")), env.value(QStringLiteral("VORLA_TEST_PG_PORT")), database,
             env.value(QStringLiteral("VORLA_TEST_PG_USER")), env.value(QStringLiteral("VORLA_TEST_PG_PASSWORD")));
}

int DbProbe::listen()
{
    if (!m_server.isListening())
        m_server.listen(QHostAddress::LocalHost, 0);
    return m_server.serverPort();
}

static void registerDbProbe()
{
    qmlRegisterSingletonType<DbProbe>("DbProbe", 1, 0, "Probe",
                                      [](QQmlEngine *, QJSEngine *) -> QObject * { return new DbProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerDbProbe)
