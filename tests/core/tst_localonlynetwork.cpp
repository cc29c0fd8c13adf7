// The QML engine's network access: markup in shown data must never make the
// program connect anywhere. A loopback listener sees every attempt.
#include "localonlynetworkaccessmanager.h"
#include "localonlynetworkaccessmanagerfactory.h"
#include "testmain.h"

#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

// Each listening test starts its own QTcpServer, so the connections one data row causes cannot be
// counted by another.
class TestLocalOnlyNetwork : public QObject
{
    Q_OBJECT

private slots:
    void textImageMakesNoConnection_data()
    {
        QTest::addColumn<bool>("refusing");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("program's engine, http") << true << QStringLiteral("http");
        QTest::newRow("program's engine, https") << true << QStringLiteral("https");
        // Without the factory the same document does connect: the listener
        // would see the attempt the rows above must not make.
        QTest::newRow("plain engine connects") << false << QStringLiteral("http");
    }

    void textImageMakesNoConnection()
    {
        QFETCH(bool, refusing);
        QFETCH(QString, scheme);

        QTcpServer server;
        // Port 0 lets the system pick a free port; serverPort() then supplies the number for the
        // address under test.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        int connections = 0;
        // The loop empties the whole queue on each signal, so several attempts arriving together
        // are all counted.
        connect(&server, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++connections;
                s->setParent(&server);
            }
        });

        // The engine does not own the factory, so the factory is declared first and outlives it.
        LocalOnlyNetworkAccessManagerFactory factory;
        auto engine = std::make_unique<QQmlEngine>();
        if (refusing)
            engine->setNetworkAccessManagerFactory(&factory);

        // The leading tag makes automatic format detection treat the string as markup. It holds
        // only double quotes, so it fits inside the single-quoted QML string below.
        const QString markup = QStringLiteral("<b>name</b><img src=\"%1://127.0.0.1:%2/x.png\">")
                                   .arg(scheme)
                                   .arg(server.serverPort());
        QQmlComponent component(engine.get());
        // AutoText, as a Text shows outside data unless told otherwise.
        component.setData(QStringLiteral("import QtQuick\n"
                                         "Window { width: 200; height: 100; visible: true\n"
                                         "  Text { text: '%1' } }\n")
                              .arg(markup)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tst/Shown.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // An absence cannot be waited for, so the refusing rows watch for a full second. The plain
        // row ends as soon as a connection arrives, within five seconds at most.
        if (refusing) {
            QTest::qWait(1000);
            QCOMPARE(connections, 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(connections > 0, 5000);
        }
        // The window goes before the engine that runs its bindings.
        root.reset();
        engine.reset();
    }

    void managerRefusesRemoteSchemes_data()
    {
        QTest::addColumn<QString>("url"); // %1 is the listener's port
        QTest::addColumn<bool>("post");
        // Every row aims at the loopback listener, so a refusal has to come from the scheme and
        // not from the host being out of reach.
        QTest::newRow("http get") << QStringLiteral("http://127.0.0.1:%1/x.png") << false;
        QTest::newRow("upper-case scheme") << QStringLiteral("HTTP://127.0.0.1:%1/x.png") << false;
        QTest::newRow("https get") << QStringLiteral("https://127.0.0.1:%1/x") << false;
        QTest::newRow("localhost name") << QStringLiteral("http://localhost:%1/x") << false;
        QTest::newRow("http post") << QStringLiteral("http://127.0.0.1:%1/upload") << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1:%1/x") << false;
    }

    void managerRefusesRemoteSchemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, post);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));

        LocalOnlyNetworkAccessManager nam;
        const QNetworkRequest request(QUrl(url.arg(server.serverPort())));
        std::unique_ptr<QNetworkReply> reply(post ? nam.post(request, QByteArray("secret=1")) : nam.get(request));
        // The listener never answers, so a request that did connect would stay unfinished and run
        // into this timeout.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 5000);
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QVERIFY(reply->readAll().isEmpty());
        // The event loop runs a little longer, so a late connection would still reach the
        // listener's queue.
        QTest::qWait(100);
        // Nothing takes connections from this server, so even a single attempt would still be
        // pending here. An error on the reply alone would not prove that no connection was made.
        QVERIFY(!server.hasPendingConnections());
    }

    void managerServesLocalSchemes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("qrc") << QStringLiteral("qrc");
        QTest::newRow("file") << QStringLiteral("file");
        QTest::newRow("data") << QStringLiteral("data");
    }

    // Each branch sets a URL and the bytes it must deliver; the shared end then checks that the
    // manager passes them through unchanged.
    void managerServesLocalSchemes()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QUrl url;
        QByteArray expected;
        if (kind == QLatin1String("qrc")) {
            // The help page: a resource of the ground floor, which every
            // test program links.
            url = QUrl(QStringLiteral("qrc:/vorla/docs/help.html"));
            // The ":/" path and the "qrc:/" URL name the same resource, so the expected bytes are
            // read without the manager.
            QFile f(QStringLiteral(":/vorla/docs/help.html"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            expected = f.readAll();
        } else if (kind == QLatin1String("file")) {
            QFile f(dir.filePath(QStringLiteral("local.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            expected = "local bytes";
            f.write(expected);
            // Closing flushes the buffered bytes to disk before the manager reads the file.
            f.close();
            url = QUrl::fromLocalFile(f.fileName());
        } else {
            url = QUrl(QStringLiteral("data:text/plain;base64,aGVsbG8="));
            expected = "hello";
        }
        LocalOnlyNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(url)));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 5000);
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), expected);
    }
};

VORLA_TEST_MAIN(TestLocalOnlyNetwork)
#include "tst_localonlynetwork.moc"
