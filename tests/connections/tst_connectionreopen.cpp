// ctest-labels: unit
// Start-up reopens many saved connections at servers that refuse or never
// answer: the opens run off the GUI thread, a bounded number at a time, each
// ends in its own error, and the manager can be destroyed while some hang.
#include "managerfixture.h"
#include "testmain.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {
// Accepts every connection and never says a word; counts how many are open
// at once.
class SilentServer : public QTcpServer
{
public:
    int open = 0;
    int mostAtOnce = 0;
    int accepted = 0;

    SilentServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // A client that gave up may have closed its socket just before
            // the next one connected, while this thread has not yet seen the
            // close: look at the open ones first, so that one place of the
            // pool is never counted twice.
            for (QTcpSocket *socket : findChildren<QTcpSocket *>()) {
                if (socket->state() == QAbstractSocket::ConnectedState)
                    socket->waitForReadyRead(0);
            }
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++accepted;
                mostAtOnce = qMax(mostAtOnce, ++open);
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    --open;
                    socket->deleteLater();
                });
            }
        });
    }
};

// A loopback port that nobody listens on.
quint16 refusingPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when the probe goes
}

QJsonObject pgRecord(const QString &name, quint16 port, int timeout)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("driver"), QStringLiteral("QPSQL")},
            {QStringLiteral("host"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("port"), int(port)},
            {QStringLiteral("database"), QStringLiteral("db")},
            {QStringLiteral("username"), QStringLiteral("u")},
            {QStringLiteral("timeout"), timeout}};
}

void writeRecords(const QJsonArray &records)
{
    ManagerFixture::writeFile(
        QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("connections"), records}}).toJson());
}
} // namespace

class TestConnectionReopen : public QObject
{
    Q_OBJECT

private slots:
    void init() { ManagerFixture::wipe(); }

    void manyOpensRunOffTheGuiThreadAFewAtATime()
    {
        SilentServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const quint16 refused = refusingPort();
        QJsonArray records;
        const int each = 20;
        for (int i = 0; i < each; ++i) {
            records.append(pgRecord(QStringLiteral("silent %1").arg(i), silent.serverPort(), 2));
            records.append(pgRecord(QStringLiteral("refused %1").arg(i), refused, 2));
        }
        writeRecords(records);

        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QSignalSpy errors(&m, &ConnectionManager::connectionError);
        // The listener lives on this thread: it sees the silent opens only
        // while this thread is free, that is, while they run elsewhere.
        // The refused ones free their places at once, so the silent ones
        // soon hold every place of the pool, side by side.
        QTRY_COMPARE_WITH_TIMEOUT(silent.open, 8, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(errors.size() == 2 * each, 60000);
        QVERIFY2(silent.mostAtOnce <= 8, qPrintable(QString::number(silent.mostAtOnce)));
        QCOMPARE(silent.accepted, each);
        QStringList failed;
        for (const QList<QVariant> &args : errors)
            failed << args.first().toString();
        failed.sort();
        failed.removeDuplicates();
        QCOMPARE(failed.size(), 2 * each);
        for (const QVariant &entry : m.connections())
            QVERIFY(!entry.toMap().value(QStringLiteral("connected")).toBool());
        // Every failure is logged once, and nothing is left registered.
        int logged = 0;
        for (const QString &line : fx.connLog())
            logged += line.startsWith(QLatin1String("error|Connection error: ")) ? 1 : 0;
        QCOMPARE(logged, 2 * each);
    }

    // The program holds the opens until its first frame: not even the saved
    // connections' keychain reads are asked, nothing connects until the
    // release, and then every one does, in file order, a few at a time as
    // before.
    void heldOpensWaitForTheRelease()
    {
        SilentServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QJsonArray records;
        for (int i = 0; i < 3; ++i)
            records.append(pgRecord(QStringLiteral("held %1").arg(i), silent.serverPort(), 2));
        writeRecords(records);

        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        m.holdOpens();
        QSignalSpy errors(&m, &ConnectionManager::connectionError);
        // Nothing happens while held: the keychain would have answered long
        // before this wait ends.
        QTest::qWait(500);
        QCOMPARE(fx.keychainRequests(), QStringList());
        QCOMPARE(silent.accepted, 0);
        QCOMPARE(errors.size(), 0);
        m.releaseOpens();
        QCOMPARE(fx.keychainRequests(), (QStringList{"read:held 0", "read:held 1", "read:held 2"}));
        QTRY_COMPARE_WITH_TIMEOUT(silent.accepted, 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 3, 30000);
        m.releaseOpens(); // a second release changes nothing
        QCOMPARE(silent.accepted, 3);
    }

    // A connection the user reconnects before the release is opened once,
    // from that reconnect; the others are reopened from the file.
    void reconnectedWhileHeldOpensOnce()
    {
        const quint16 refused = refusingPort();
        writeRecords({pgRecord(QStringLiteral("early"), refused, 2), pgRecord(QStringLiteral("later"), refused, 2)});
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        m.holdOpens();
        QSignalSpy errors(&m, &ConnectionManager::connectionError);
        m.reconnect(QStringLiteral("early"));
        QCOMPARE(fx.keychainRequests(), QStringList{QStringLiteral("read:early")});
        QTest::qWait(200);
        QCOMPARE(errors.size(), 0);
        m.releaseOpens();
        QCOMPARE(fx.keychainRequests(), (QStringList{"read:early", "read:later"}));
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 2, 30000);
        QStringList failed{errors.at(0).first().toString(), errors.at(1).first().toString()};
        failed.sort();
        QCOMPARE(failed, (QStringList{"early", "later"}));
        QTest::qWait(200);
        QCOMPARE(errors.size(), 2);
    }

    void destroyedWhileOpensHang()
    {
        SilentServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QJsonArray records;
        for (int i = 0; i < 12; ++i)
            records.append(pgRecord(QStringLiteral("silent %1").arg(i), silent.serverPort(), 3));
        writeRecords(records);
        const QStringList before = QSqlDatabase::connectionNames();
        {
            ManagerFixture fx;
            ConnectionManager &m = fx.start();
            QSignalSpy errors(&m, &ConnectionManager::connectionError);
            QTRY_VERIFY_WITH_TIMEOUT(silent.open >= 8, 10000);
            QCOMPARE(errors.size(), 0);
            fx.manager.reset();
        }
        // The hanging opens were waited for, the waiting ones never began.
        QCOMPARE(silent.accepted, 8);
        QCOMPARE(QSqlDatabase::connectionNames(), before);
    }
};

VORLA_TEST_MAIN(TestConnectionReopen)
#include "tst_connectionreopen.moc"
