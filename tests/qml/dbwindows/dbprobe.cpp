#include "dbprobe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QTcpSocket>

namespace {
QString runClient(const QString &program, const QStringList &args, const QString &script,
                  const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return program + QStringLiteral(" did not start");
    p.write(script.toUtf8());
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), env.value(QStringLiteral("VORLA_TEST_PG_PASSWORD")));
    const QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                           QStringLiteral("-h"), env.value(QStringLiteral("VORLA_TEST_PG_HOST")),
                           QStringLiteral("-p"), env.value(QStringLiteral("VORLA_TEST_PG_PORT")),
                           QStringLiteral("-U"), env.value(QStringLiteral("VORLA_TEST_PG_USER")),
                           QStringLiteral("-d"), database};
    return runClient(QStringLiteral("psql"), args, script, env);
}

QString DbProbe::sqlite(const QString &path, const QString &script) const
{
    return runClient(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), path}, script,
                     QProcessEnvironment::systemEnvironment());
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
