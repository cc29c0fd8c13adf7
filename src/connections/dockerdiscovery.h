#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

// Finds database servers in the running local Docker containers through the
// `docker` command line ("ps" for the ids, then one "inspect" of them all)
// and turns each into a connection suggestion. It only reads, keeps no
// state, and blocks the caller while docker runs (each command at most 3 s).
//
// A candidate is {name, image, driver ("QPSQL", "QMARIADB" or "QMYSQL"),
// host, port, database, username, password}, in docker's order.
class DockerDiscovery : public QObject
{
    Q_OBJECT

public:
    // How long one docker command may take.
    static constexpr int CommandTimeoutMs = 3000;

    struct Family
    {
        QString driver;
        int port = 0; // the server's port inside the container
    };
    struct Binding
    {
        int port = 0;
        QString hostIp;
    };

    explicit DockerDiscovery(QObject *parent = nullptr);

    // An executable "docker" on the search path.
    Q_INVOKABLE bool available() const;
    // The candidates of the running containers; empty when docker is
    // missing, fails, takes too long or nothing qualifies.
    Q_INVOKABLE QVariantList discover() const;
    // The same search that tells a failure from an empty answer:
    // {candidates, error}, the error "" when docker answered, else a
    // sentence with docker's own error text ("Docker is not reachable: …"
    // when the listing failed).
    Q_INVOKABLE QVariantMap search() const;

    // The driver and default port of an image, by the first database family
    // its lower-cased name contains; an empty driver when none.
    static Family driverForImage(const QString &image);
    // The host port published for `containerPort`/tcp, 0 when none: the
    // first binding on every address or the loopback, else the first one.
    // A port outside 1..65535 counts as none.
    static int hostPortMapping(const QJsonObject &ports, int containerPort);
    // Like hostPortMapping, with the address of the binding chosen.
    static Binding hostBinding(const QJsonObject &ports, int containerPort);
    // NAME=value entries (the value may hold "="); the later of two wins,
    // an entry without a name is skipped.
    static QHash<QString, QString> containerEnvironment(const QJsonArray &env);
    static QString firstEnvValue(const QHash<QString, QString> &env, const QStringList &names);
    // The candidates of a docker inspect output; empty unless a JSON array.
    static QVariantList containerCandidates(const QByteArray &inspectOutput);
};
