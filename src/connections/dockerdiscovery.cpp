#include "dockerdiscovery.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

namespace {

const QString kDocker = QStringLiteral("docker");

// Runs docker with the arguments; its standard output when it finished in
// time with exit code 0, else false with `failure` saying why (docker's own
// error text where it wrote one). A command still running when the wait ends
// is killed and reaped before this returns.
bool runDocker(const QString &program, const QStringList &arguments, QByteArray &output, QString &failure)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(DockerDiscovery::CommandTimeoutMs)) {
        const bool started = process.state() != QProcess::NotRunning;
        if (started) {
            process.kill();
            process.waitForFinished(-1);
        }
        failure = started ? QStringLiteral("docker %1 did not answer within %2 s.")
                                .arg(arguments.value(0))
                                .arg(DockerDiscovery::CommandTimeoutMs / 1000)
                          : process.errorString();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The last lines docker wrote to standard error, cut to a length a
        // message can show.
        QString text = QString::fromUtf8(process.readAllStandardError()).trimmed();
        if (text.size() > 500)
            text = QStringLiteral("\u2026") + text.right(500);
        if (text.isEmpty())
            text = process.exitStatus() != QProcess::NormalExit
                ? QStringLiteral("docker %1 ended abnormally.").arg(arguments.value(0))
                : QStringLiteral("docker %1 ended with exit code %2.").arg(arguments.value(0)).arg(process.exitCode());
        failure = text;
        return false;
    }
    output = process.readAllStandardOutput();
    return true;
}

bool isWildcardOrLoopback(const QString &ip)
{
    return ip.isEmpty() || ip == QLatin1String("0.0.0.0") || ip == QLatin1String("127.0.0.1");
}

DockerDiscovery::Binding bindingOf(const QJsonValue &value)
{
    const QJsonObject b = value.toObject();
    bool ok = false;
    const int port = b.value(QLatin1String("HostPort")).toString().toInt(&ok, 10);
    // A TCP port lies in 1..65535; anything else is no binding.
    return {ok && port >= 1 && port <= 65535 ? port : 0, b.value(QLatin1String("HostIp")).toString()};
}

QVariantMap outcome(const QVariantList &candidates, const QString &error)
{
    return {{QStringLiteral("candidates"), candidates}, {QStringLiteral("error"), error}};
}

} // namespace

DockerDiscovery::DockerDiscovery(QObject *parent)
    : QObject(parent)
{
}

bool DockerDiscovery::available() const
{
    return !QStandardPaths::findExecutable(kDocker).isEmpty();
}

QVariantList DockerDiscovery::discover() const
{
    return search().value(QStringLiteral("candidates")).toList();
}

QVariantMap DockerDiscovery::search() const
{
    const QString program = QStandardPaths::findExecutable(kDocker);
    if (program.isEmpty())
        return outcome({}, QStringLiteral("Docker is not reachable: no docker command was found."));
    QByteArray listing;
    QString failure;
    if (!runDocker(program, {QStringLiteral("ps"), QStringLiteral("--no-trunc"), QStringLiteral("--format"),
                             QStringLiteral("{{.ID}}")},
                   listing, failure))
        return outcome({}, QStringLiteral("Docker is not reachable: ") + failure);
    QStringList arguments{QStringLiteral("inspect")};
    for (const QByteArray &line : listing.split('\n')) {
        const QString id = QString::fromLatin1(line).trimmed();
        if (!id.isEmpty())
            arguments << id;
    }
    if (arguments.size() == 1)
        return outcome({}, QString());
    QByteArray inspected;
    if (!runDocker(program, arguments, inspected, failure))
        return outcome({}, QStringLiteral("Docker could not inspect the running containers: ") + failure);
    return outcome(containerCandidates(inspected), QString());
}

DockerDiscovery::Family DockerDiscovery::driverForImage(const QString &image)
{
    static const struct
    {
        const char *needle;
        const char *driver;
        int port;
    } families[] = {
        {"postgres", "QPSQL", 5432}, {"postgis", "QPSQL", 5432},    {"timescale", "QPSQL", 5432},
        {"pgvector", "QPSQL", 5432}, {"citus", "QPSQL", 5432},      {"supabase", "QPSQL", 5432},
        {"mariadb", "QMARIADB", 3306}, {"mysql", "QMYSQL", 3306},
    };
    const QString lower = image.toLower();
    for (const auto &f : families)
        if (lower.contains(QLatin1String(f.needle)))
            return {QString::fromLatin1(f.driver), f.port};
    return {};
}

DockerDiscovery::Binding DockerDiscovery::hostBinding(const QJsonObject &ports, int containerPort)
{
    const QJsonArray bindings = ports.value(QString::number(containerPort) + QLatin1String("/tcp")).toArray();
    if (bindings.isEmpty())
        return {};
    for (const QJsonValue &b : bindings)
        if (isWildcardOrLoopback(b.toObject().value(QLatin1String("HostIp")).toString()))
            return bindingOf(b);
    return bindingOf(bindings.first());
}

int DockerDiscovery::hostPortMapping(const QJsonObject &ports, int containerPort)
{
    return hostBinding(ports, containerPort).port;
}

QHash<QString, QString> DockerDiscovery::containerEnvironment(const QJsonArray &env)
{
    QHash<QString, QString> table;
    for (const QJsonValue &entry : env) {
        const QString text = entry.toString();
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        if (eq > 0)
            table.insert(text.left(eq), text.mid(eq + 1));
    }
    return table;
}

QString DockerDiscovery::firstEnvValue(const QHash<QString, QString> &env, const QStringList &names)
{
    for (const QString &name : names) {
        const QString value = env.value(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QVariantList DockerDiscovery::containerCandidates(const QByteArray &inspectOutput)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(inspectOutput, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isArray())
        return {};
    QVariantList candidates;
    for (const QJsonValue &element : doc.array()) {
        const QJsonObject container = element.toObject();
        const QJsonObject config = container.value(QLatin1String("Config")).toObject();
        const QString image = config.value(QLatin1String("Image")).toString();
        const Family family = driverForImage(image);
        if (family.driver.isEmpty())
            continue;
        const QJsonObject ports =
            container.value(QLatin1String("NetworkSettings")).toObject().value(QLatin1String("Ports")).toObject();
        const Binding binding = hostBinding(ports, family.port);
        if (binding.port <= 0)
            continue;
        const QHash<QString, QString> env = containerEnvironment(config.value(QLatin1String("Env")).toArray());
        QString name = container.value(QLatin1String("Name")).toString();
        if (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);

        QString username;
        QString password;
        QString database;
        if (family.driver == QLatin1String("QPSQL")) {
            username = firstEnvValue(env, {QStringLiteral("POSTGRES_USER")});
            if (username.isEmpty())
                username = QStringLiteral("postgres");
            password = firstEnvValue(env, {QStringLiteral("POSTGRES_PASSWORD")});
            database = firstEnvValue(env, {QStringLiteral("POSTGRES_DB")});
            if (database.isEmpty())
                database = username;
        } else {
            username = firstEnvValue(env, {QStringLiteral("MYSQL_USER"), QStringLiteral("MARIADB_USER")});
            if (username.isEmpty()) {
                username = QStringLiteral("root");
                password = firstEnvValue(env, {QStringLiteral("MYSQL_ROOT_PASSWORD"),
                                               QStringLiteral("MARIADB_ROOT_PASSWORD")});
            } else {
                password = firstEnvValue(env, {QStringLiteral("MYSQL_PASSWORD"), QStringLiteral("MARIADB_PASSWORD")});
            }
            database = firstEnvValue(env, {QStringLiteral("MYSQL_DATABASE"), QStringLiteral("MARIADB_DATABASE")});
        }
        // A server published only on one specific address (a LAN address, say)
        // is reached there: the loopback would refuse the connection.
        const bool specific = !binding.hostIp.isEmpty() && binding.hostIp != QLatin1String("0.0.0.0")
                              && binding.hostIp != QLatin1String("::");
        candidates.append(QVariantMap{
            {QStringLiteral("name"), name},
            {QStringLiteral("image"), image},
            {QStringLiteral("driver"), family.driver},
            {QStringLiteral("host"), specific ? binding.hostIp : QStringLiteral("127.0.0.1")},
            {QStringLiteral("port"), binding.port},
            {QStringLiteral("database"), database},
            {QStringLiteral("username"), username},
            {QStringLiteral("password"), password},
        });
    }
    return candidates;
}
