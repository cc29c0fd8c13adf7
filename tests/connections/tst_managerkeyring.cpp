// ctest-labels: keyring pg
#include "connectionmanager.h"
#include "credentialstore.h"
#include "logmanager.h"
#include "managerfixture.h"
#include "serverfixture.h"
#include "testmain.h"

#include <QProcess>
#include <QSignalSpy>

#include <memory>

namespace {
// What another client of the Secret Service sees under the program's service.
QString lookup(const QString &key)
{
    QProcess p;
    p.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("server"),
                                            QStringLiteral("vorla"), QStringLiteral("user"), key});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
}

// Passwords of saved connections in the real keyring (gnome-keyring on the
// private session bus of the test services), across a restart and a rename.
class TestManagerKeyring : public QObject
{
    Q_OBJECT

    ServerFixture m_pg{"pg"};

    QVariantMap pgMap(const QString &name, const QString &password = QString()) const
    {
        const ConnectionParams p = m_pg.params();
        return {{QStringLiteral("name"), name},     {QStringLiteral("driver"), p.driver},
                {QStringLiteral("host"), p.host},   {QStringLiteral("port"), p.port},
                {QStringLiteral("database"), p.database}, {QStringLiteral("username"), p.username},
                {QStringLiteral("password"), password}};
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("keyring");
        VORLA_REQUIRE_SERVICE("pg");
        QVERIFY2(m_pg.create(), qPrintable(m_pg.error()));
        ManagerFixture::wipe();
    }

    void passwordLivesInTheKeyring()
    {
        const QString a = QStringLiteral("Keyring A ") + m_pg.databaseName();
        const QString b = QStringLiteral("Keyring B ") + m_pg.databaseName();
        const QString password = m_pg.env("PASSWORD");
        CredentialStore store;
        LogManager log;
        {
            ConnectionManager m(&store, nullptr, &log);
            m.addConnection(pgMap(a, password));
            QTRY_VERIFY_WITH_TIMEOUT(m.isConnected(a), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(lookup(a), password, 10000);
            QVERIFY(!ManagerFixture::readFile().contains(password.toUtf8()));
        }
        {
            // A restart: the file has no password, the keyring does.
            ConnectionManager m(&store, nullptr, &log);
            QTRY_VERIFY_WITH_TIMEOUT(m.isConnected(a), 20000);

            // A rename without a typed password takes the stored one along.
            QSignalSpy errors(&m, &ConnectionManager::connectionError);
            m.updateConnection(a, pgMap(b));
            QTRY_VERIFY_WITH_TIMEOUT(m.isConnected(b), 20000);
            QVERIFY(errors.isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(lookup(a), QString(), 10000);
            QCOMPARE(lookup(b), password);

            // Nothing stored under the old name is no failure of the move.
            const QString c = QStringLiteral("Keyring C ") + m_pg.databaseName();
            bool removed = false;
            store.remove(b, [&](const QString &) { removed = true; });
            QTRY_VERIFY(removed);
            bool readBack = false;
            store.read(b, [&](const QString &, const QString &error) {
                QVERIFY(CredentialStore::isNotFound(error));
                readBack = true;
            });
            QTRY_VERIFY(readBack);
            m.updateConnection(b, pgMap(c));
            QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 20000); // only the server's refusal
            QCOMPARE(errors.first().at(0).toString(), c);
            QVERIFY(!errors.first().at(1).toString().contains(QStringLiteral("could not be moved")));

            m.removeConnection(c);
            QVERIFY(m.connections().isEmpty());
        }
    }
};

VORLA_TEST_MAIN(TestManagerKeyring)
#include "tst_managerkeyring.moc"
