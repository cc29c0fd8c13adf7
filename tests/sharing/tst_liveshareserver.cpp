// ctest-labels: unit
#include "exactnumber.h"
#include "appservices.h"
#include "../query/executorfixture.h"
#include "livesharefixture.h"
#include "testmain.h"

#include <QHttpServer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>

#include <cmath>
#include <QTemporaryDir>

// The live-share server over plain HTTP on 127.0.0.1: the token gate in
// front of the page and the WebSocket upgrade, the frames that real runs of
// the query executor (SQLite) produce, and the share's life: start, stop and
// the countdown.
class TestLiveShareServer : public ExecutorTestBase
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<LiveShareServer> m_server;


    static QString series(int n)
    {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "SELECT count(*) AS c FROM n")
            .arg(n);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
    }

    void init()
    {
        m_params = ConnectionParams();
        m_params.name = QStringLiteral("local");
        m_params.driver = QStringLiteral("QSQLITE");
        m_params.database = m_dir.filePath(uniqueName("share") + QStringLiteral(".db"));
        {
            SecondSession seed(m_params);
            QVERIFY(seed.exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)")));
            QVERIFY(seed.exec(QStringLiteral("INSERT INTO t VALUES (1, NULL), (2, '<img src=x>')")));
        }
        startRig();
        m_server = std::make_unique<LiveShareServer>();
        AppServices::linkLiveShare(*m_ex, *m_server);
    }

    void cleanup()
    {
        m_server.reset();
        endRig(m_rig);
    }

    void pageResourceIsBuiltIn()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/vorla/live/index.html")));
        QVERIFY(pageResource().contains("<title>vorla · Live Share</title>"));
    }

    // The token decides before anything is upgraded: only the share's own
    // token at exactly "/live/ws" (after decoding) gets 101.
    void upgradeGate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token"); // "right", "earlier", or the text sent
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("right token") << "/live/ws" << "right" << QByteArray("101");
        QTest::newRow("percent-encoded path") << "/live/%77s" << "right" << QByteArray("101");
        QTest::newRow("wrong token") << "/live/ws" << "0e0c9ab5-42c9-4c7c-9a8c-5e0a3c1f1c11" << QByteArray("403");
        QTest::newRow("no token") << "/live/ws" << "" << QByteArray("403");
        QTest::newRow("earlier share's token") << "/live/ws" << "earlier" << QByteArray("403");
        QTest::newRow("right token at the page") << "/live" << "right" << QByteArray("403");
        QTest::newRow("right token, trailing slash") << "/live/ws/" << "right" << QByteArray("403");
        QTest::newRow("right token elsewhere") << "/other" << "right" << QByteArray("403");
    }
    void upgradeGate()
    {
        QFETCH(QString, path);
        QFETCH(QString, token);
        QFETCH(QByteArray, status);

        m_server->start();
        const QString earlier = shareToken(*m_server);
        m_server->stop();
        m_server->start();
        QVERIFY(m_server->active());
        const QString sent = token == "right" ? shareToken(*m_server) : token == "earlier" ? earlier : token;
        QVERIFY(sent != earlier || token == "earlier");

        QSignalSpy counted(m_server.get(), &LiveShareServer::clientCountChanged);
        const QByteArray line = rawUpgradeStatus(m_server->port(), path.toUtf8() + "?token=" + sent.toUtf8());
        QVERIFY2(line.startsWith("HTTP/1.1 " + status), line.constData());
        if (status == "101") {
            QTRY_COMPARE(m_server->clientCount(), 1);
        } else {
            QTest::qWait(100);
            QCOMPARE(m_server->clientCount(), 0);
            QCOMPARE(counted.count(), 0);
        }
    }

    void page_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::newRow("GET") << QByteArray("GET") << "/live" << "right" << 200;
        QTest::newRow("POST") << QByteArray("POST") << "/live" << "right" << 200;
        QTest::newRow("PUT") << QByteArray("PUT") << "/live" << "right" << 200;
        QTest::newRow("DELETE") << QByteArray("DELETE") << "/live" << "right" << 200;
        QTest::newRow("no token") << QByteArray("GET") << "/live" << "" << 403;
        QTest::newRow("wrong token") << QByteArray("GET") << "/live" << "abc" << 403;
        QTest::newRow("earlier share's token") << QByteArray("GET") << "/live" << "earlier" << 403;
        QTest::newRow("socket path without upgrade") << QByteArray("GET") << "/live/ws" << "right" << 403;
    }
    void page()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, token);
        QFETCH(int, status);

        m_server->start();
        const QString earlier = shareToken(*m_server);
        m_server->stop();
        m_server->start();
        const QString sent = token == "right" ? shareToken(*m_server) : token == "earlier" ? earlier : token;
        const HttpAnswer answer = httpRequest(
            QUrl(QStringLiteral("http://127.0.0.1:%1%2?token=%3").arg(m_server->port()).arg(path, sent)), method);
        QCOMPARE(answer.status, status);
        if (status == 200) {
            QCOMPARE(answer.contentType, QByteArray("text/html; charset=utf-8"));
            QCOMPARE(answer.body, pageResource());
        } else {
            QCOMPARE(answer.body, QByteArray());
        }
    }

    void pageUnreadable()
    {
        m_server->setPagePath(m_dir.filePath(QStringLiteral("missing.html")));
        m_server->start();
        const HttpAnswer answer = httpRequest(QUrl(m_server->url()));
        QCOMPARE(answer.status, 500);
        QCOMPARE(answer.body, QByteArray());
    }

    // A path without a route gets what a bare HTTP server answers there.
    void otherPathsKeepTheDefaultAnswer()
    {
        QHttpServer bare;
        auto *tcp = new QTcpServer(&bare);
        QVERIFY(tcp->listen(QHostAddress::LocalHost, 0));
        bare.bind(tcp);
        const HttpAnswer expected
            = httpRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/other").arg(tcp->serverPort())));
        QVERIFY(expected.status >= 400);

        m_server->start();
        const HttpAnswer answer = httpRequest(QUrl(
            QStringLiteral("http://127.0.0.1:%1/other?token=%2").arg(m_server->port()).arg(shareToken(*m_server))));
        QCOMPARE(answer.status, expected.status);
        QCOMPARE(answer.body, expected.body);
    }

    void startAndLink()
    {
        QStringList events;
        QObject context;
        connect(m_server.get(), &LiveShareServer::activeChanged, &context, [&] { events << "active"; });
        connect(m_server.get(), &LiveShareServer::clientCountChanged, &context, [&] { events << "count"; });
        connect(m_server.get(), &LiveShareServer::secondsLeftChanged, &context, [&] { events << "seconds"; });

        m_server->start();
        QVERIFY(m_server->active());
        QVERIFY(!m_server->usingTls());
        const QString token = shareToken(*m_server);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                    .match(token)
                    .hasMatch());
        QVERIFY(m_server->port() > 0);
        QCOMPARE(m_server->url(), QStringLiteral("http://localhost:%1/live?token=%2").arg(m_server->port()).arg(token));
        QCOMPARE(m_server->secondsLeft(), 0);
        QCOMPARE(m_server->lanUrls(), QStringList());
        QCOMPARE(events, (QStringList{"active", "count"}));

        // A second start while active changes nothing.
        const QString url = m_server->url();
        m_server->start(false, {}, {}, false, 30);
        QCOMPARE(m_server->url(), url);
        QCOMPARE(events.size(), 2);

        m_server->stop();
        m_server->start(false, {}, {}, false, 30);
        QVERIFY(shareToken(*m_server) != token);
        QCOMPARE(m_server->secondsLeft(), 30);
        QCOMPARE(events.mid(2), (QStringList{"active", "count", "seconds", "active", "count"}));
    }

    // LAN visibility over plain HTTP is refused before anything listens.
    void lanWithoutTlsIsRefused()
    {
        QSignalSpy failed(m_server.get(), &LiveShareServer::startFailed);
        QSignalSpy active(m_server.get(), &LiveShareServer::activeChanged);
        QSignalSpy count(m_server.get(), &LiveShareServer::clientCountChanged);
        m_server->start(false, {}, {}, true, 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("LAN visibility requires TLS. Enable \"Use TLS\" in Live Share settings, or keep "
                                "the session on this machine only."));
        QCOMPARE(active.count(), 0);
        QCOMPARE(count.count(), 0);
        QVERIFY(!m_server->active());
        QVERIFY(!m_server->lanVisible());
        QCOMPARE(m_server->port(), quint16(0));
        QCOMPARE(m_server->url(), QString());
    }

    void tokenMatches_data()
    {
        QTest::addColumn<QString>("presented");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "SAME" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("prefix") << "PREFIX" << false;
        QTest::newRow("longer") << "LONGER" << false;
        QTest::newRow("upper case") << "UPPER" << false;
        QTest::newRow("braced") << "BRACED" << false;
    }
    void tokenMatches()
    {
        QFETCH(QString, presented);
        QFETCH(bool, matches);
        QVERIFY(!m_server->tokenMatches(QString())); // no share, no token
        m_server->start();
        const QString token = shareToken(*m_server);
        const QString sent = presented == "SAME"     ? token
                             : presented == "PREFIX" ? token.left(35)
                             : presented == "LONGER" ? token + "0"
                             : presented == "UPPER"  ? token.toUpper()
                             : presented == "BRACED" ? "{" + token + "}"
                                                     : presented;
        QCOMPARE(m_server->tokenMatches(sent), matches);
        m_server->stop();
        QVERIFY(!m_server->tokenMatches(token));
    }

    // Frames of real runs, byte for byte, in order.
    void runFrames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("result set")
            << "SELECT a, b FROM t ORDER BY a"
            << QStringList{R"({"sql":"SELECT a, b FROM t ORDER BY a","type":"query"})",
                           R"({"columns":["a","b"],"type":"columns"})",
                           R"({"rows":[[1,null],[2,"<img src=x>"]],"truncated":false,"type":"rows"})",
                           R"({"elapsedMs":ELAPSED,"rowCount":2,"rowsAffected":0,"success":true,"type":"done"})"};
        QTest::newRow("columns without rows")
            << "SELECT a, b FROM t WHERE a > 5"
            << QStringList{R"({"sql":"SELECT a, b FROM t WHERE a > 5","type":"query"})",
                           R"({"columns":["a","b"],"type":"columns"})",
                           R"({"rows":[],"truncated":false,"type":"rows"})",
                           R"({"elapsedMs":ELAPSED,"rowCount":0,"rowsAffected":0,"success":true,"type":"done"})"};
        QTest::newRow("failure")
            << "SELECT nope FROM t"
            << QStringList{R"({"sql":"SELECT nope FROM t","type":"query"})",
                           R"({"message":"ERROR","type":"error"})",
                           R"({"elapsedMs":ELAPSED,"rowCount":0,"rowsAffected":0,"success":false,"type":"done"})"};
        QTest::newRow("no result set")
            << "UPDATE t SET b = 'x' WHERE a = 1"
            << QStringList{R"({"sql":"UPDATE t SET b = 'x' WHERE a = 1","type":"query"})",
                           R"({"elapsedMs":ELAPSED,"rowCount":0,"rowsAffected":1,"success":true,"type":"done"})"};
        QTest::newRow("password masked")
            << "SELECT 'keep' AS password_hint; -- ALTER USER u PASSWORD 'c'\nCREATE USER u IDENTIFIED BY 'hunter2'"
            << QStringList{R"({"sql":"SELECT 'keep' AS password_hint; -- ALTER USER u PASSWORD 'c'\nCREATE USER u IDENTIFIED BY '***'","type":"query"})",
                           R"({"message":"ERROR","type":"error"})",
                           R"({"elapsedMs":ELAPSED,"rowCount":0,"rowsAffected":0,"success":false,"type":"done"})"};
    }
    void runFrames()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, frames);
        m_server->start();
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(*m_server, shareToken(*m_server))));
        QCOMPARE(viewer.frames, QStringList{R"({"allowDownload":false,"type":"init"})"});

        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, sql);
        QVERIFY(out.finished);
        QVERIFY(viewer.waitFrames(1 + frames.size()));
        QTest::qWait(50);
        QCOMPARE(viewer.frames.size(), 1 + frames.size());
        for (int i = 0; i < frames.size(); ++i) {
            QString expected = frames.at(i);
            expected.replace("ELAPSED", QString::number(out.elapsedMs));
            if (!errors.isEmpty()) {
                const QByteArray message = QJsonDocument(QJsonArray{errors.first().first().toString()}).toJson(QJsonDocument::Compact);
                expected.replace("\"ERROR\"", QString::fromUtf8(message.mid(1, message.size() - 2)));
            }
            QCOMPARE(viewer.frames.at(1 + i), expected);
        }
        // Neither the link nor the token reaches the activity log.
        const QByteArray entries = QJsonDocument::fromVariant(m_log->entries()).toJson();
        QVERIFY(!entries.contains(shareToken(*m_server).toUtf8()));
    }

    // A refused execute (no open connection) is one lone "error".
    void refusedExecute()
    {
        m_server->start();
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(*m_server, shareToken(*m_server))));
        m_ex->execute(-1, QStringLiteral("gone"), QStringLiteral("SELECT 1"));
        QVERIFY(viewer.waitFrames(2));
        QTest::qWait(100);
        QCOMPARE(viewer.frames.mid(1), QStringList{R"({"message":"No active connection: gone","type":"error"})"});
    }

    // Whatever the type of a cell, the "rows" frame is what Qt's own
    // variant-to-JSON conversion gives for it, except for numbers that a
    // viewer's JSON reader (a double) would round: an integer past 2^53 and
    // an exact decimal go as strings of their digits. Half a surrogate pair
    // is its \u escape, as Qt writes it.
    void rowsAsQtConvertsThem()
    {
        const QString lone = QStringLiteral("a") + QChar(char16_t(0xD800)) + QStringLiteral("b")
            + QChar(char16_t(0xDC00));
        const QVariantList row{QVariant(qlonglong(9007199254740993LL)),
                               QVariant(-7),
                               QVariant(2.5),
                               QVariant(1e300),
                               QVariant(true),
                               QVariant(QStringLiteral("quote \" back \\ tab \t nl \n cr \r nul ") + QChar(0)
                                        + QChar(0x1f) + QStringLiteral(" é 😀 \u2028 </script>")),
                               QVariant(QString()),
                               QVariant(),
                               QVariant(QMetaType::fromType<QString>()),
                               QVariant(QByteArray("bytes")),
                               QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 6, 7))),
                               QVariant(QDate(2024, 1, 2)),
                               QVariant(uint(4000000000u)),
                               QVariant(qlonglong(-9007199254740992LL)),
                               QVariant(qulonglong(18446744073709551615ULL)),
                               ExactNumber::variant(QStringLiteral("12345678901234.123456")),
                               QVariant(lone)};
        QJsonArray cells;
        for (const QVariant &v : row) {
            if (const QString *exact = ExactNumber::textOf(v))
                cells.append(*exact);
            else if (v.typeId() == QMetaType::LongLong && std::abs(v.toLongLong()) > (1LL << 53))
                cells.append(v.toString());
            else if (v.typeId() == QMetaType::ULongLong)
                cells.append(v.toString());
            else
                cells.append(v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(v));
        }
        const QJsonObject expected{{"type", "rows"}, {"truncated", true}, {"rows", QJsonArray{cells, QJsonArray()}}};

        m_server->start();
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(*m_server, shareToken(*m_server))));
        // Each value in a column of its own, as the first of its column.
        m_server->onResultsReady(QStringList{"x"}, CellStore::fromRows(int(row.size()), {row, QVariantList()}), true);
        QVERIFY(viewer.waitFrames(3));
        QCOMPARE(viewer.frames.at(2), QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
        QVERIFY(viewer.frames.at(2).contains(QStringLiteral("\"a\\ud800b\\udc00\"")));
        QVERIFY(viewer.frames.at(2).contains(QStringLiteral("\"9007199254740993\",-7,")));
        // A JSON parser reads the frame, the lone halves unit for unit.
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(viewer.frames.at(2).toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray first = parsed.object().value(QStringLiteral("rows")).toArray().at(0).toArray();
        QCOMPARE(first.at(16).toString(), lone);
        QCOMPARE(first.at(15).toString(), QStringLiteral("12345678901234.123456"));
    }

    // "init" goes to the new viewer only; "config" to everyone, once per
    // change; the value outlives the share.
    void allowDownload()
    {
        m_server->start();
        Viewer first;
        QVERIFY(first.open(socketUrl(*m_server, shareToken(*m_server))));
        Viewer second;
        QVERIFY(second.open(socketUrl(*m_server, shareToken(*m_server))));
        QCOMPARE(m_server->clientCount(), 2);

        QSignalSpy changed(m_server.get(), &LiveShareServer::allowDownloadChanged);
        m_server->setAllowDownload(true);
        m_server->setAllowDownload(true);
        QCOMPARE(changed.count(), 1);
        QVERIFY(first.waitFrames(2) && second.waitFrames(2));
        QTest::qWait(100);
        const QStringList expected{R"({"allowDownload":false,"type":"init"})",
                                   R"({"allowDownload":true,"type":"config"})"};
        QCOMPARE(first.frames, expected);
        QCOMPARE(second.frames, expected);

        m_server->stop();
        QVERIFY(m_server->allowDownload());
        m_server->start();
        Viewer later;
        QVERIFY(later.open(socketUrl(*m_server, shareToken(*m_server))));
        QCOMPARE(later.frames, QStringList{R"({"allowDownload":true,"type":"init"})"});
    }

    // A viewer who joins while a run is under way sees only what follows.
    void joinMidRun()
    {
        m_server->start();
        m_ex->execute(-1, m_params.name, series(3000000));
        QVERIFY(m_ex->running());
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(*m_server, shareToken(*m_server))));
        QVERIFY2(m_ex->running(), "the run ended before the viewer joined");
        QTRY_VERIFY_WITH_TIMEOUT(!m_ex->running(), 60000);
        QVERIFY(viewer.waitFrames(4));
        QTest::qWait(50);
        QCOMPARE(viewer.frames.size(), 4);
        QCOMPARE(viewer.frames.at(0), QStringLiteral(R"({"allowDownload":false,"type":"init"})"));
        QCOMPARE(viewer.frames.at(1), QStringLiteral(R"({"columns":["c"],"type":"columns"})"));
        QCOMPARE(viewer.frames.at(2), QStringLiteral(R"({"rows":[[3000000]],"truncated":false,"type":"rows"})"));
        QVERIFY(viewer.frames.at(3).startsWith(R"({"elapsedMs":)"));
    }

    // Runs of a connection whose profile forbids sharing never reach a
    // viewer, also when the run began before the share and the list came
    // later, and the next allowed run is shown again.
    void blockedConnections()
    {
        m_server->setBlockedConnections({m_params.name});
        m_ex->execute(-1, m_params.name, series(3000000));
        QVERIFY(m_ex->running());
        m_server->start();
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(*m_server, shareToken(*m_server))));
        QTRY_VERIFY_WITH_TIMEOUT(!m_ex->running(), 60000);
        QVERIFY(runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT a FROM t")).finished);
        QTest::qWait(200);
        QCOMPARE(viewer.frames, QStringList{R"({"allowDownload":false,"type":"init"})"});

        // Blocked while the run is in flight: the rest of it is dropped.
        m_server->setBlockedConnections({});
        auto blocker = std::make_unique<QObject>();
        connect(m_ex, &QueryExecutor::executionStarted, blocker.get(),
                [this] { m_server->setBlockedConnections({m_params.name}); });
        QVERIFY(runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT a FROM t")).finished);
        QVERIFY(viewer.waitFrames(2));
        QTest::qWait(200);
        QCOMPARE(viewer.frames.size(), 2);
        QVERIFY(viewer.frames.at(1).contains("\"type\":\"query\""));
        blocker.reset();

        m_server->setBlockedConnections({QStringLiteral("another")});
        QVERIFY(runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT a FROM t")).finished);
        QVERIFY(viewer.waitFrames(6));
    }

    void stopClosesViewers()
    {
        m_server->start(false, {}, {}, false, 100);
        const quint16 port = m_server->port();
        Viewer first, second;
        QVERIFY(first.open(socketUrl(*m_server, shareToken(*m_server))));
        QVERIFY(second.open(socketUrl(*m_server, shareToken(*m_server))));

        QStringList events;
        QObject context;
        connect(m_server.get(), &LiveShareServer::activeChanged, &context, [&] { events << "active"; });
        connect(m_server.get(), &LiveShareServer::clientCountChanged, &context,
                [&] { events << QStringLiteral("count:%1").arg(m_server->clientCount()); });
        connect(m_server.get(), &LiveShareServer::secondsLeftChanged, &context, [&] { events << "seconds"; });
        m_server->stop();
        QVERIFY(first.waitClosed() && second.waitClosed());
        QTest::qWait(100);
        QCOMPARE(events, (QStringList{"seconds", "active", "count:0"}));
        QCOMPARE(m_server->clientCount(), 0);
        QVERIFY(!m_server->active());
        QCOMPARE(m_server->url(), QString());
        QCOMPARE(m_server->publicUrl(), QString());
        QCOMPARE(m_server->port(), quint16(0));
        QCOMPARE(m_server->secondsLeft(), 0);

        QVERIFY(first.waitClosed() && second.waitClosed());
        QCOMPARE(first.closeCode, QWebSocketProtocol::CloseCodeNormal);
        QCOMPARE(second.closeCode, QWebSocketProtocol::CloseCodeNormal);
        QCOMPARE(first.closeReason, QString());

        // Nothing listens on the old port any more.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!probe.waitForConnected(2000));
        m_server->stop(); // a second stop does nothing
        QCOMPARE(events.size(), 3);
    }

    void countdown()
    {
        QStringList events;
        QElapsedTimer clock;
        QList<qint64> ticks;
        QObject context;
        connect(m_server.get(), &LiveShareServer::secondsLeftChanged, &context, [&] {
            events << QStringLiteral("seconds:%1").arg(m_server->secondsLeft());
            ticks << clock.elapsed();
        });
        connect(m_server.get(), &LiveShareServer::activeChanged, &context,
                [&] { events << QStringLiteral("active:%1").arg(m_server->active()); });
        connect(m_server.get(), &LiveShareServer::autoStopped, &context, [&] { events << "autoStopped"; });
        clock.start();
        m_server->start(false, {}, {}, false, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->active(), 5000);
        QCOMPARE(events, (QStringList{"seconds:2", "active:1", "seconds:1", "seconds:0", "active:0",
                                      "autoStopped"}));
        QVERIFY2(ticks.at(1) >= 900 && ticks.at(2) - ticks.at(1) >= 900, qPrintable(QString::number(ticks.at(1))));

        events.clear();
        m_server->start(false, {}, {}, false, -5);
        QCOMPARE(m_server->secondsLeft(), 0);
        QTest::qWait(1200);
        QVERIFY(m_server->active());
        QCOMPARE(events, QStringList{"active:1"});
    }

    // The destructor stops the share: viewers are told, the port closes.
    void destructorStops()
    {
        m_server->start();
        const quint16 port = m_server->port();
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(*m_server, shareToken(*m_server))));
        m_server.reset();
        QVERIFY(viewer.waitClosed());
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!probe.waitForConnected(2000));
    }
};

VORLA_TEST_MAIN(TestLiveShareServer)
#include "tst_liveshareserver.moc"
