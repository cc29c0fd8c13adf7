// ctest-labels: pg
#include "databaseadapter.h"
#include "managerfixture.h"
#include "serverfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

// Runs a ConnectionManager against a real PostgreSQL database while a scripted credential backend
// stands in for the keychain, so the server's answer shows which password was sent. Cases that
// start from a saved connection write the record and fill the keychain before start(), because the
// start-up reopen uses both. Results arrive later through signals, so the cases wait on spies and
// then compare the manager's state, the keychain and the log. Registering the Answer type lets
// scripted answers travel through the test data columns.
Q_DECLARE_METATYPE(FakeCredentialBackend::Answer)

namespace {
// Flattens the log to one JSON text, so a single search for a secret covers the messages as well
// as the nested details.
QString entriesText(const LogManager &log)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(log.entries())).toJson());
}
}

// Which password reaches the PostgreSQL server, and what the log and the
// signals show of secrets in connection texts.
class TestManagerServer : public QObject
{
    Q_OBJECT

    ServerFixture m_pg{"pg"};
    // Holds what the ODBC case needs on disk. As a member it outlives that case's manager and its
    // open connection.
    QTemporaryDir m_dir;

    // Builds the map that a connection form would hand over. An empty password stands for a field
    // left blank, which sends the manager to the keychain.
    QVariantMap pgMap(const QString &name, const QString &password = QString()) const
    {
        const ConnectionParams p = m_pg.params();
        return {{QStringLiteral("name"), name},
                {QStringLiteral("driver"), p.driver},
                {QStringLiteral("host"), p.host},
                {QStringLiteral("port"), p.port},
                {QStringLiteral("database"), p.database},
                {QStringLiteral("username"), p.username},
                {QStringLiteral("password"), password}};
    }

    // A saved record as the file holds it: no password.
    void saveRecord(const QString &name, const QString &database = QString())
    {
        // pgMap() puts in a password key even when it is empty, so it has to be taken out to match
        // a saved record.
        QVariantMap map = pgMap(name);
        map.remove(QStringLiteral("password"));
        if (!database.isEmpty())
            map.insert(QStringLiteral("database"), database);
        ManagerFixture::writeFile(QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                                            {QStringLiteral("connections"),
                                                             QJsonArray{QJsonObject::fromVariantMap(map)}}})
                                      .toJson());
    }

private slots:
    // One database serves the whole class. The cases differ in their saved record and keychain,
    // not in the server's contents.
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("pg");
        QVERIFY2(m_pg.create(), qPrintable(m_pg.error()));
    }

    // Without the wipe, the next manager would reopen a connection that an earlier case had saved.
    void init() { ManagerFixture::wipe(); }

    // The locked row stores the right password and must still fail, which shows that an unreadable
    // entry is not used. A default Answer lets the keychain respond normally, as the first row
    // proves by opening.
    void reopenTakesTheStoredPassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<FakeCredentialBackend::Answer>("answer");
        QTest::addColumn<bool>("opens");
        const QString right = TestServices::value("PG_PASSWORD");
        QTest::newRow("stored") << right << FakeCredentialBackend::Answer{} << true;
        QTest::newRow("nothing stored") << QString() << FakeCredentialBackend::Answer{} << false;
        QTest::newRow("keychain locked") << right << FakeCredentialBackend::lockedCollection() << false;
        QTest::newRow("wrong one stored") << QStringLiteral("wrong") << FakeCredentialBackend::Answer{} << false;
    }
    void reopenTakesTheStoredPassword()
    {
        QFETCH(QString, stored);
        QFETCH(FakeCredentialBackend::Answer, answer);
        QFETCH(bool, opens);
        saveRecord(QStringLiteral("saved"));
        ManagerFixture fx;
        if (!stored.isEmpty())
            fx.keychain->setEntry(QStringLiteral("saved"), stored);
        // Scripted before start(), since the start-up reopen is what reads the keychain.
        fx.keychain->script(answer);
        ConnectionManager &m = fx.start();
        QSignalSpy opened(&m, &ConnectionManager::connectionOpened);
        QSignalSpy errors(&m, &ConnectionManager::connectionError);
        // Waits for whichever signal comes first. The sum must be exactly 1, so a reopen that
        // reported both an opening and an error would not pass unnoticed.
        QTRY_COMPARE(opened.size() + errors.size(), 1);
        QCOMPARE(opened.size(), opens ? 1 : 0);
        QCOMPARE(m.isConnected(QStringLiteral("saved")), opens);
        if (opens) {
            const QVariantMap detail = fx.lastEntry().value(QStringLiteral("detail")).toMap();
            QCOMPARE(detail.value(QStringLiteral("host")).toString(), m_pg.env("HOST"));
            QCOMPARE(detail.value(QStringLiteral("port")).toInt(), m_pg.env("PORT").toInt());
            QCOMPARE(detail.value(QStringLiteral("user")).toString(), m_pg.env("USER"));
            QCOMPARE(fx.lastEntry().value(QStringLiteral("message")).toString(),
                     QStringLiteral("Connected · QPSQL · ") + m_pg.databaseName());
        } else {
            // A refused reopen must also leave an error as the last connection line in the log,
            // whichever of the three causes it had.
            QVERIFY(fx.connLog().last().startsWith(QStringLiteral("error|Connection error: ")));
        }
        // Runs for the failing rows too, as an error text could carry the password just as well as
        // a success message.
        QVERIFY(!entriesText(fx.log).contains(TestServices::value("PG_PASSWORD")));
    }

    void typedPasswordWhenTheKeychainFails()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        // No connection is saved in this case, so the first keychain request is the write made by
        // addConnection(), and that is the one denied. The typed password must still open the
        // connection.
        fx.keychain->script(FakeCredentialBackend::accessDenied()); // the write
        m.addConnection(pgMap(QStringLiteral("typed"), m_pg.env("PASSWORD")));
        QTRY_VERIFY(m.isConnected(QStringLiteral("typed")));
        // Edited without a password: the stored one (none) and the empty field
        // leave nothing, so the server refuses.
        QSignalSpy errors(&m, &ConnectionManager::connectionError);
        // The edit keeps the name and leaves the password blank. An error here also shows that the
        // typed password was not silently kept from the first open.
        m.updateConnection(QStringLiteral("typed"), pgMap(QStringLiteral("typed")));
        QTRY_COMPARE(errors.size(), 1);
    }

    // The edit to "B" types no password, so the connection can open only if the entry stored under
    // "A" is carried over to the new name.
    void renamedConnectionOpensWithTheMovedPassword()
    {
        saveRecord(QStringLiteral("A"));
        ManagerFixture fx;
        fx.keychain->setEntry(QStringLiteral("A"), m_pg.env("PASSWORD"));
        ConnectionManager &m = fx.start();
        QTRY_VERIFY(m.isConnected(QStringLiteral("A")));
        QSignalSpy renamed(&m, &ConnectionManager::connectionRenamed);
        m.updateConnection(QStringLiteral("A"), pgMap(QStringLiteral("B")));
        QTRY_VERIFY(m.isConnected(QStringLiteral("B")));
        QCOMPARE(renamed.size(), 1);
        // The old entry may go after the new connection has opened, so its removal is waited for
        // instead of checked at once.
        QTRY_VERIFY(!fx.keychain->hasEntry(QStringLiteral("A")));
        QCOMPARE(fx.keychain->entry(QStringLiteral("B")), m_pg.env("PASSWORD"));
    }

    // A typed password wins even when it is wrong and the stored one is right, so there is no
    // second try with the keychain. The stored one is used only for a blank field and the same
    // peer.
    void testUsesTheRightPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("samePeer");
        QTest::addColumn<bool>("success");
        const QString right = TestServices::value("PG_PASSWORD");
        QTest::newRow("typed wins over stored") << right << QStringLiteral("wrong") << true << true;
        QTest::newRow("wrong typed wins too") << QStringLiteral("wrong") << right << true << false;
        QTest::newRow("stored for the same peer") << QString() << right << true << true;
        QTest::newRow("stored, another database") << QString() << right << false << false;
        QTest::newRow("nothing stored") << QString() << QString() << true << false;
    }
    void testUsesTheRightPassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, samePeer);
        QFETCH(bool, success);
        // The record was saved for another database; its password must not go
        // to a server or database it was not saved for.
        saveRecord(QStringLiteral("peer"), samePeer ? QString() : m_pg.env("DATABASE"));
        ManagerFixture fx;
        if (!stored.isEmpty())
            fx.keychain->setEntry(QStringLiteral("peer"), stored);
        ConnectionManager &m = fx.start();
        m.holdOpens(); // the start-up reopen stays out of the way
        QSignalSpy results(&m, &ConnectionManager::testResult);
        QSignalSpy pending(&m, &ConnectionManager::testPending);
        // The tested map names the fixture's own database. With samePeer false the saved record
        // names another one on the same server, so that single difference must be enough to
        // withhold the stored password.
        m.testConnection(pgMap(QStringLiteral("peer"), typed));
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
        // One test emits testPending exactly twice, and both signals must have arrived by the time
        // the result is seen.
        QCOMPARE(pending.size(), 2);
        QVERIFY2(results.first().at(0).toBool() == success, qPrintable(results.first().at(1).toString()));
        if (success)
            QCOMPARE(results.first().at(1).toString(), QStringLiteral("Connection successful."));
        // A connection test leaves no log entry, whether it succeeds or fails.
        QVERIFY(fx.log.entries().isEmpty());
    }

    void secretsInConnectionTextsAreMasked()
    {
        // libpq does not expand a URL given as the database name, so the
        // server's refusal quotes it whole, password included.
        // (Short: the server cuts names at 63 bytes.)
        const QString secret = QStringLiteral("tops3cret-91");
        // The login password is the right one, so the server gets past authentication and refuses
        // because of the database name. The finished URL is 37 bytes long, well under the limit,
        // so its end is not cut off.
        QVariantMap map = pgMap(QStringLiteral("url"), m_pg.env("PASSWORD"));
        map.insert(QStringLiteral("database"),
                   QStringLiteral("postgresql://someone:%1@h/x").arg(secret));
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QSignalSpy errors(&m, &ConnectionManager::connectionError);
        QSignalSpy results(&m, &ConnectionManager::testResult);
        m.addConnection(map);
        // The same map goes through both paths, as an added connection and as a test. Each builds
        // its own message for the user, so masking has to hold in both.
        m.testConnection(map);
        QTRY_COMPARE(errors.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
        const QString error = errors.first().at(1).toString();
        QVERIFY2(error.contains(QStringLiteral("postgresql://someone:***@h/x")), qPrintable(error));
        QVERIFY(!error.contains(secret));
        QVERIFY(!results.first().at(1).toString().contains(secret));
        QVERIFY(results.first().at(1).toString().contains(QStringLiteral("someone:***@")));
        QVERIFY(!entriesText(fx.log).contains(secret));
        // The one line comes from the failed open. The test of the same map adds none.
        QCOMPARE(fx.connLog().size(), 1);
        // The form still edits the raw value; the list shows it masked.
        const QString raw = m.connections().first().toMap().value(QStringLiteral("database")).toString();
        QVERIFY(raw.contains(secret));
        QVERIFY(!m.redactSecrets(raw).contains(secret));
    }

    // With QODBC the whole connection string sits in the database field, so the password is in a
    // value that the log normally shows in full.
    void odbcConnectionStringIsMaskedInTheLog()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        const QString conn = m_pg.odbcConnectionString(m_dir.filePath(QStringLiteral("odbc")));
        m.addConnection({{QStringLiteral("name"), QStringLiteral("odbc")},
                         {QStringLiteral("driver"), QStringLiteral("QODBC")},
                         {QStringLiteral("database"), conn}});
        QTRY_VERIFY(m.isConnected(QStringLiteral("odbc")));
        const QString message = fx.lastEntry().value(QStringLiteral("message")).toString();
        QVERIFY2(message.startsWith(QStringLiteral("Connected · QODBC · Driver={Vorla PostgreSQL};")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("PWD=***")), qPrintable(message));
        // The detail map carries the database value separately from the message, so masking one
        // does not cover the other.
        QVERIFY(fx.lastEntry().value(QStringLiteral("detail")).toMap().value(QStringLiteral("database")).toString()
                    .contains(QStringLiteral("PWD=***")));
        QVERIFY(!entriesText(fx.log).contains(QStringLiteral("PWD=") + m_pg.env("PASSWORD")));
        // Reading the schemas proves that the connection works with the unmasked string and that
        // masking touches only what is shown.
        QVERIFY(m.schemas(QStringLiteral("odbc")).size() >= 1);
        QCOMPARE(m.redactSecrets(conn).contains(m_pg.env("PASSWORD")), false);
    }
};

VORLA_TEST_MAIN(TestManagerServer)
#include "tst_managerserver.moc"
