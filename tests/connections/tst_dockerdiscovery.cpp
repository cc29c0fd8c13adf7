// ctest-labels: unit process
#include "dockerdiscovery.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <csignal>
#include <cerrno>

// Docker discovery: the candidate rules over inspect documents, and discover()
// against a fake `docker` first on the search path that logs its arguments,
// answers from fixture files and can sleep, fail, crash or print nonsense.
class TestDockerDiscovery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // PATH as it was before initTestCase() put bin() in front. available() rebuilds the search
    // path from it, and cleanupTestCase() puts it back.
    QByteArray m_oldPath;

    // Must sit directly under m_dir: the fake takes the parent of its own directory as the place
    // for its log, fixtures and pid file.
    QString bin() const { return m_dir.filePath(QStringLiteral("bin")); }
    // The same file the script appends to as calls.log, so the two names have to stay in step.
    QString logPath() const { return m_dir.filePath(QStringLiteral("calls.log")); }

    // Builds one inspect document. The name goes in as given, leading slash included, and ports is
    // a QJsonValue so that a row can pass null for a container that publishes nothing.
    static QJsonObject container(const QString &name, const QString &image, const QJsonValue &ports,
                                 const QStringList &env = {})
    {
        return QJsonObject{{"Id", "x"},
                           {"Name", name},
                           {"Config", QJsonObject{{"Image", image}, {"Env", QJsonArray::fromStringList(env)}}},
                           {"NetworkSettings", QJsonObject{{"Ports", ports}}}};
    }
    // Maps one container port to its host bindings, with port numbers as strings. The order of the
    // bindings is kept, which the rows on address preference depend on.
    static QJsonObject published(const QString &key, const QList<QPair<QString, QString>> &bindings)
    {
        QJsonArray list;
        for (const auto &b : bindings)
            list.append(QJsonObject{{"HostIp", b.first}, {"HostPort", b.second}});
        return QJsonObject{{key, list}};
    }

    // A failed check returns from this helper only. The test is then marked as failed, but its
    // caller runs on. The file is closed on return, so the bytes are on disk before the fake reads
    // them.
    void writeText(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // The fixtures the fake answers from, and its mode for the next calls.
    void prepare(const QByteArray &mode, const QByteArray &listing, const QByteArray &inspect)
    {
        writeText(m_dir.filePath(QStringLiteral("ps.txt")), listing);
        writeText(m_dir.filePath(QStringLiteral("inspect.json")), inspect);
        // The fake only appends to its log, so calls from an earlier run would otherwise be
        // counted again.
        QFile::remove(logPath());
        // Without this, timeoutKillsAndReaps() could read the pid of an earlier sleeper and pass
        // without testing anything.
        QFile::remove(m_dir.filePath(QStringLiteral("sleeper.pid")));
        // The script reads the mode from the environment it inherits, so this has to be set before
        // the process starts.
        qputenv("FAKE_DOCKER_MODE", mode);
    }

    // Splits the log into one string per call, its arguments joined by newlines:
    // "ps\n--no-trunc\n---\n" gives the single entry "ps\n--no-trunc". The empty piece after the
    // last separator is dropped. No log file means that the fake was never run.
    QStringList calls() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\n---\n"), Qt::SkipEmptyParts);
    }

    // Three documents but two candidates: the redis container is no supported database, so "maria"
    // moves up to index 1 in the results.
    static QByteArray twoContainers()
    {
        const QJsonArray docs{
            container("/pg-main", "postgres:16", published("5432/tcp", {{"0.0.0.0", "15432"}}),
                      {"POSTGRES_USER=app", "POSTGRES_PASSWORD=s3cret", "POSTGRES_DB=shop"}),
            container("/cache", "redis:7", published("6379/tcp", {{"0.0.0.0", "6379"}})),
            container("/maria", "mariadb:11", published("3306/tcp", {{"", "13306"}}),
                      {"MARIADB_ROOT_PASSWORD=rootpw", "MARIADB_DATABASE=crm"}),
        };
        return QJsonDocument(docs).toJson(QJsonDocument::Compact);
    }

private slots:
    // The script first matches mode and command together, as in "fail-ps:ps"; a pair with no match
    // falls through to the fixture files. So "fail-inspect" still lets ps answer normally. The
    // sleeping branch writes its pid and then uses exec, so that sleep keeps that same pid and the
    // recorded number is the process that must be killed.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(bin()));
        // Logs every argument on a line of its own, a call ending in "---".
        const QByteArray script =
            "#!/bin/sh\n"
            "here=\"$(dirname \"$0\")/..\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$here/calls.log\"; done\n"
            "printf -- '---\\n' >> \"$here/calls.log\"\n"
            "cmd=\"$1\"\n"
            "case \"$FAKE_DOCKER_MODE:$cmd\" in\n"
            "  sleep-ps:ps|sleep-inspect:inspect) echo $$ > \"$here/sleeper.pid\"; exec sleep 5 ;;\n"
            "  fail-ps:ps|fail-inspect:inspect) echo 'Cannot connect to the Docker daemon' >&2; exit 1 ;;\n"
            "  crash-ps:ps) kill -KILL $$ ;;\n"
            "  badjson:inspect) echo '[{\"Name\": '; exit 0 ;;\n"
            "  object:inspect) echo '{\"Name\": \"/x\"}'; exit 0 ;;\n"
            "esac\n"
            "case \"$cmd\" in\n"
            "  ps) cat \"$here/ps.txt\" ;;\n"
            "  inspect) cat \"$here/inspect.json\" ;;\n"
            "  *) exit 2 ;;\n"
            "esac\n";
        const QString docker = bin() + QStringLiteral("/docker");
        writeText(docker, script);
        // A newly written file has no execute permission, and without it the search path lookup
        // would pass over the fake.
        QVERIFY(QFile::setPermissions(docker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_oldPath = qgetenv("PATH");
        // First on the path, so it hides an installed docker. The old entries stay because the
        // script itself needs dirname, cat and sleep.
        qputenv("PATH", QFile::encodeName(bin()) + ':' + m_oldPath);
    }
    void cleanupTestCase() { qputenv("PATH", m_oldPath); }

    void candidates_data()
    {
        QTest::addColumn<QJsonObject>("doc");
        QTest::addColumn<QVariantMap>("expected"); // empty: skipped
        // Builds the full expected map. candidates() compares whole maps, so an extra or missing
        // key fails a row just as a wrong value does.
        const auto cand = [](const QString &name, const QString &image, const QString &driver, const QString &host,
                             int port, const QString &db, const QString &user, const QString &pw) {
            return QVariantMap{{"name", name}, {"image", image}, {"driver", driver}, {"host", host}, {"port", port},
                               {"database", db}, {"username", user}, {"password", pw}};
        };
        const QString lo = QStringLiteral("127.0.0.1");
        // With no environment, both the user and the database default to "postgres" and the
        // password is empty. The port is the host side, 15432, not the container's 5432.
        QTest::newRow("postgres on every address")
            << container("/pg", "postgres:16", published("5432/tcp", {{"0.0.0.0", "15432"}}))
            << cand("pg", "postgres:16", "QPSQL", lo, 15432, "postgres", "postgres", "");
        // The image name contains both words and mariadb wins. This family defaults to the user
        // "root" with no database.
        QTest::newRow("mariadb before mysql")
            << container("m", "acme/mariadb-mysql:1", published("3306/tcp", {{"0.0.0.0", "3307"}}))
            << cand("m", "acme/mariadb-mysql:1", "QMARIADB", lo, 3307, "", "root", "");
        // The capital letters also show that image names are matched without regard to case.
        QTest::newRow("postgres before mysql")
            << container("p", "Postgres-MySQL-bridge", published("5432/tcp", {{"0.0.0.0", "5433"}}))
            << cand("p", "Postgres-MySQL-bridge", "QPSQL", lo, 5433, "postgres", "postgres", "");
        // A database image alone is not enough: its own port, here 5432, must be published.
        QTest::newRow("another port only")
            << container("/web", "postgres:16", published("8080/tcp", {{"0.0.0.0", "8080"}})) << QVariantMap();
        QTest::newRow("nothing published") << container("/pg", "postgres:16", QJsonValue::Null) << QVariantMap();
        // The reverse case: the right port does not make up for an image that is not a database.
        QTest::newRow("not a database") << container("/r", "redis:7", published("5432/tcp", {{"0.0.0.0", "1"}}))
                                        << QVariantMap();
        QTest::newRow("port not a number")
            << container("/pg", "postgres", published("5432/tcp", {{"0.0.0.0", "abc"}})) << QVariantMap();
        // 80667 - 65536 = 15131, so narrowing to 16 bits before the range check would turn this
        // into a believable port.
        QTest::newRow("port past 65535")
            << container("/pg", "postgres", published("5432/tcp", {{"0.0.0.0", "80667"}})) << QVariantMap();
        QTest::newRow("port 0") << container("/pg", "postgres", published("5432/tcp", {{"0.0.0.0", "0"}}))
                                << QVariantMap();
        QTest::newRow("negative port")
            << container("/pg", "postgres", published("5432/tcp", {{"0.0.0.0", "-5432"}})) << QVariantMap();
        // The upper end of the valid range, which together with the port 0 row pins it to
        // 1..65535.
        QTest::newRow("port 65535")
            << container("/pg", "postgres", published("5432/tcp", {{"0.0.0.0", "65535"}}))
            << cand("pg", "postgres", "QPSQL", lo, 65535, "postgres", "postgres", "");
        // Preference goes by address, not by position, and the port comes from the chosen binding:
        // 2222, not 1111.
        QTest::newRow("IPv6 wildcard first, 0.0.0.0 wins")
            << container("/pg", "postgis/postgis", published("5432/tcp", {{"::", "1111"}, {"0.0.0.0", "2222"}}))
            << cand("pg", "postgis/postgis", "QPSQL", lo, 2222, "postgres", "postgres", "");
        QTest::newRow("IPv6 wildcard alone")
            << container("/pg", "timescale/timescaledb", published("5432/tcp", {{"::", "1111"}}))
            << cand("pg", "timescale/timescaledb", "QPSQL", lo, 1111, "postgres", "postgres", "");
        QTest::newRow("one LAN address: reached there")
            << container("/pg", "postgres", published("5432/tcp", {{"192.168.7.9", "5544"}}))
            << cand("pg", "postgres", "QPSQL", "192.168.7.9", 5544, "postgres", "postgres", "");
        // Loopback beats a specific address listed before it, and port 2 comes along with it.
        QTest::newRow("LAN address first, loopback second")
            << container("/pg", "postgres", published("5432/tcp", {{"192.168.7.9", "1"}, {"127.0.0.1", "2"}}))
            << cand("pg", "postgres", "QPSQL", lo, 2, "postgres", "postgres", "");
        // Without POSTGRES_DB the database takes the user's name, so "ann" appears twice.
        QTest::newRow("postgres user, no database")
            << container("/pg", "pgvector/pgvector", published("5432/tcp", {{"", "5"}}),
                         {"POSTGRES_USER=ann", "POSTGRES_PASSWORD=pw"})
            << cand("pg", "pgvector/pgvector", "QPSQL", lo, 5, "ann", "ann", "pw");
        // User and password must come from the same account: with MYSQL_USER set, the root
        // password is left alone.
        QTest::newRow("mysql user takes its password")
            << container("/my", "mysql:8", published("3306/tcp", {{"0.0.0.0", "3306"}}),
                         {"MYSQL_USER=app", "MYSQL_PASSWORD=apppw", "MYSQL_ROOT_PASSWORD=rootpw",
                          "MYSQL_DATABASE=shop"})
            << cand("my", "mysql:8", "QMYSQL", lo, 3306, "shop", "app", "apppw");
        // With no user named the account is root, so MYSQL_PASSWORD does not apply even though it
        // is set.
        QTest::newRow("mysql root")
            << container("/my", "mysql:8", published("3306/tcp", {{"0.0.0.0", "3306"}}),
                         {"MYSQL_ROOT_PASSWORD=rootpw", "MYSQL_PASSWORD=ignored"})
            << cand("my", "mysql:8", "QMYSQL", lo, 3306, "", "root", "rootpw");
        QTest::newRow("mariadb root")
            << container("/ma", "mariadb:11", published("3306/tcp", {{"0.0.0.0", "3306"}}),
                         {"MARIADB_ROOT_PASSWORD=mroot", "MARIADB_DATABASE=crm"})
            << cand("ma", "mariadb:11", "QMARIADB", lo, 3306, "crm", "root", "mroot");
        // An empty variable counts as unset, so the lookup moves on to MARIADB_USER. The root
        // password "r" is not used for that user.
        QTest::newRow("empty MYSQL_USER, MARIADB_USER set")
            << container("/ma", "mariadb:11", published("3306/tcp", {{"0.0.0.0", "3306"}}),
                         {"MYSQL_USER=", "MARIADB_USER=maria", "MARIADB_PASSWORD=mpw", "MYSQL_ROOT_PASSWORD=r"})
            << cand("ma", "mariadb:11", "QMARIADB", lo, 3306, "", "maria", "mpw");
        // Only one leading slash is removed, so "//pg" becomes "/pg". A value starts after the
        // first '=', and the last of two equal names wins, which also sets the database to
        // "later".
        QTest::newRow("values holding '=', odd entries skipped")
            << container("//pg", "supabase/postgres", published("5432/tcp", {{"0.0.0.0", "6543"}}),
                         {"POSTGRES_PASSWORD=a=b=c", "=x", "x", "POSTGRES_USER=first", "POSTGRES_USER=later"})
            << cand("/pg", "supabase/postgres", "QPSQL", lo, 6543, "later", "later", "a=b=c");
    }
    void candidates()
    {
        QFETCH(QJsonObject, doc);
        QFETCH(QVariantMap, expected);
        const QVariantList list =
            DockerDiscovery::containerCandidates(QJsonDocument(QJsonArray{doc}).toJson(QJsonDocument::Compact));
        if (expected.isEmpty()) {
            QCOMPARE(list.size(), 0);
            return;
        }
        // Must come before first(), which needs a non-empty list; a mismatch returns from the test
        // here.
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().toMap(), expected);
    }

    // "B=" is kept with an empty value, while "=x" has no name and "x" has no '=', so both are
    // dropped. firstEnvValue() then passes over the empty B and returns A2 before it gets to A,
    // following the order of the names asked for.
    void environment()
    {
        const QHash<QString, QString> env =
            DockerDiscovery::containerEnvironment(QJsonArray{"A=b=c", "=x", "x", "B=", "A2=1", "A2=2"});
        QCOMPARE(env, (QHash<QString, QString>{{"A", "b=c"}, {"B", ""}, {"A2", "2"}}));
        QCOMPARE(DockerDiscovery::firstEnvValue(env, {"B", "A2", "A"}), QStringLiteral("2"));
        QCOMPARE(DockerDiscovery::firstEnvValue(env, {"missing", "B"}), QString());
    }

    void notAnArray_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("object") << QByteArray("{\"Name\": \"/x\"}");
        QTest::newRow("broken") << QByteArray("[{\"Name\": ");
        QTest::newRow("empty") << QByteArray();
    }
    // Output that does not parse to an array must give an empty list; the rows cover a lone
    // object, JSON cut short and no output at all.
    void notAnArray()
    {
        QFETCH(QByteArray, output);
        QCOMPARE(DockerDiscovery::containerCandidates(output), QVariantList());
    }

    // The same object answers true and then false, so the search path has to be looked up on each
    // call and not remembered from the first.
    void available()
    {
        DockerDiscovery d;
        QVERIFY(d.available());
        QTemporaryDir other;
        // A file named docker that cannot be run is not a docker.
        writeText(other.filePath(QStringLiteral("docker")), "#!/bin/sh\n");
        QVERIFY(QFile::setPermissions(other.filePath(QStringLiteral("docker")), QFile::ReadOwner));
        qputenv("PATH", QFile::encodeName(other.path()));
        // Results are stored and PATH is restored before anything is checked: a failing check
        // returns at once and would leave the later tests without the fake.
        const bool withoutDocker = d.available();
        const QVariantList found = d.discover();
        qputenv("PATH", QFile::encodeName(bin()) + ':' + m_oldPath);
        QVERIFY(!withoutDocker);
        QCOMPARE(found, QVariantList());
    }

    // The two commands, each argument on its own, and the candidates in
    // docker's order.
    void discoverRunsPsThenInspect()
    {
        const QByteArray id1(64, 'a');
        const QByteArray id2(64, 'b');
        // The blank line and the spaces around the second id must not reach inspect as arguments.
        prepare("ok", id1 + "\n\n  " + id2 + "  \n", twoContainers());
        DockerDiscovery d;
        const QVariantList found = d.discover();
        QCOMPARE(calls(), (QStringList{QStringLiteral("ps\n--no-trunc\n--format\n{{.ID}}"),
                                       QStringLiteral("inspect\n") + QString::fromLatin1(id1) + QLatin1Char('\n')
                                           + QString::fromLatin1(id2)}));
        QCOMPARE(found, DockerDiscovery::containerCandidates(twoContainers()));
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(1).toMap().value("name").toString(), QStringLiteral("maria"));
    }

    // A listing of nothing but whitespace holds no ids, so the log shows the ps call alone.
    void emptyListingSkipsInspect()
    {
        prepare("ok", "\n  \n", twoContainers());
        DockerDiscovery d;
        QCOMPARE(d.discover(), QVariantList());
        QCOMPARE(calls().size(), 1);
    }

    // Every failure gives no candidates and a reason; a failed listing
    // carries docker's own error text.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("error");
        QTest::newRow("listing fails") << QByteArray("fail-ps") << 1
                                       << "Docker is not reachable: Cannot connect to the Docker daemon";
        QTest::newRow("listing crashes") << QByteArray("crash-ps") << 1
                                         << "Docker is not reachable: docker ps ended abnormally.";
        QTest::newRow("inspection fails")
            << QByteArray("fail-inspect") << 2
            << "Docker could not inspect the running containers: Cannot connect to the Docker daemon";
        // Here inspect exits with 0 and only its output is unusable; this row and the next expect
        // no candidates and an empty error.
        QTest::newRow("inspection not JSON") << QByteArray("badjson") << 2 << QString();
        QTest::newRow("inspection not an array") << QByteArray("object") << 2 << QString();
        // The fake sleeps for 5 s, longer than the 3 s wait. failures() runs each mode twice, so
        // this row takes about 6 s.
        QTest::newRow("listing hangs") << QByteArray("sleep-ps") << 1
                                       << "Docker is not reachable: docker ps did not answer within 3 s.";
    }
    void failures()
    {
        QFETCH(QByteArray, mode);
        QFETCH(int, calls);
        QFETCH(QString, error);
        prepare(mode, "abc\n", twoContainers());
        DockerDiscovery d;
        QCOMPARE(d.discover(), QVariantList());
        // The fetched column hides the method of the same name, hence this->.
        QCOMPARE(this->calls().size(), calls);
        // Clears the log and sets up the same failure again, now for search(), which also returns
        // the reason.
        prepare(mode, "abc\n", twoContainers());
        const QVariantMap outcome = d.search();
        QCOMPARE(outcome.value("candidates").toList(), QVariantList());
        QCOMPARE(outcome.value("error").toString(), error);
    }

    // Finding nothing is not an error: an empty listing gives the same empty error as a successful
    // search. The first comparison also fixes the result to exactly the two keys.
    void answersCarryNoError()
    {
        prepare("ok", "\n", twoContainers());
        DockerDiscovery d;
        QCOMPARE(d.search(), (QVariantMap{{"candidates", QVariantList()}, {"error", QString()}}));
        prepare("ok", "abc\n", twoContainers());
        const QVariantMap found = d.search();
        QCOMPARE(found.value("candidates").toList().size(), 2);
        QCOMPARE(found.value("error").toString(), QString());
    }

    // A command that outlives its wait is killed and reaped before
    // discover() returns: the sleeper's pid no longer exists at all.
    void timeoutKillsAndReaps_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("listing hangs") << QByteArray("sleep-ps");
        QTest::newRow("inspection hangs") << QByteArray("sleep-inspect");
    }
    void timeoutKillsAndReaps()
    {
        QFETCH(QByteArray, mode);
        prepare(mode, "abc\n", twoContainers());
        DockerDiscovery d;
        QCOMPARE(d.discover(), QVariantList());
        QFile pidFile(m_dir.filePath(QStringLiteral("sleeper.pid")));
        // Fails if the fake never reached its sleeping branch, in which case there would be no
        // timeout to test.
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
        // Unreadable text converts to 0, and kill(0, 0) would probe the test's own process group
        // instead of the sleeper.
        QVERIFY(pid > 1);
        // A zombie would still answer kill(pid, 0).
        QCOMPARE(::kill(pid, 0), -1);
        // ESRCH means that no such process exists; EPERM would also make kill() return -1, but for
        // a process that is still there.
        QCOMPARE(errno, ESRCH);
    }
};

VORLA_TEST_MAIN(TestDockerDiscovery)

#include "tst_dockerdiscovery.moc"
