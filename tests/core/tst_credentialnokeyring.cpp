/*
 * Runs the store against a keychain that cannot be reached and follows each failure to where it
 * ends up. The environment is cut off once, before the first store exists. One test inspects the
 * QtKeychain jobs while they are still children of the store, which works only as long as the
 * event loop has not run. The other lets the jobs fail, checks the callbacks and the log, and then
 * searches the disk for the secret and its key.
 */
#include "credentialstore.h"
#include "logcapture.h"
#include "testenv.h"
#include "testmain.h"

#include <QSettings>
#include <QUuid>

#include <qt6keychain/keychain.h>

#include <cstdlib>

// The credential store when no keychain answers: the session bus address
// points at a socket that does not exist and there is no display to start a
// bus from. Every failure must reach the caller, and the secret must not end
// up anywhere on disk instead.
class TestCredentialNoKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::withoutKeychain();
    }

    void jobsAreConfiguredForTheStore()
    {
        CredentialStore store;
        store.write(QStringLiteral("conn"), QStringLiteral("v"));
        store.read(QStringLiteral("conn"), [](const QString &, const QString &) {});
        store.remove(QStringLiteral("conn"));
        // Nothing has turned the event loop since the three calls, so all jobs still exist, and
        // findChildren lists them in the order of their creation: write, read, remove.
        const QList<QKeychain::Job *> jobs = store.findChildren<QKeychain::Job *>();
        QCOMPARE(jobs.size(), 3);
        QVERIFY(qobject_cast<QKeychain::WritePasswordJob *>(jobs[0]));
        QVERIFY(qobject_cast<QKeychain::ReadPasswordJob *>(jobs[1]));
        QVERIFY(qobject_cast<QKeychain::DeletePasswordJob *>(jobs[2]));
        for (QKeychain::Job *job : jobs) {
            QCOMPARE(job->service(), QStringLiteral("vorla"));
            QCOMPARE(job->key(), QStringLiteral("conn"));
            // With the fallback on, QtKeychain would keep the password in plain settings when no
            // keychain answers.
            QVERIFY(!job->insecureFallback());
            QVERIFY(job->autoDelete());
            QCOMPARE(job->parent(), &store);
        }
        // Jobs delete themselves after they finish, so an empty child list means that all three
        // have ended before the store goes out of scope.
        QTest::qWaitFor([&store]() { return store.findChildren<QKeychain::Job *>().isEmpty(); }, 20000);
    }

    void failuresReachTheCallerAndNothingIsStored()
    {
        // Random texts make the file search below conclusive: a hit can only come from this run.
        const QString key = QStringLiteral("probe-key-") + QUuid::createUuid().toString(QUuid::Id128);
        const QString secret = QStringLiteral("probe-secret-") + QUuid::createUuid().toString(QUuid::Id128);
        CredentialStore store;

        int writeCalls = 0;
        QString writeError;
        store.write(key, secret, [&](const QString &e) {
            ++writeCalls;
            writeError = e;
        });
        int readCalls = 0;
        // Starts as a text no read should give, so an empty value at the end proves that the
        // callback set it.
        QString readValue = QStringLiteral("unset"), readError;
        store.read(key, [&](const QString &v, const QString &e) {
            ++readCalls;
            readValue = v;
            readError = e;
        });
        QTRY_VERIFY_WITH_TIMEOUT(writeCalls == 1 && readCalls == 1, 30000);
        // Leaves time for a wrong second callback, which the exact counts below would reveal.
        QTest::qWait(50);
        QCOMPARE(writeCalls, 1);
        QVERIFY(!writeError.isEmpty());
        QCOMPARE(readCalls, 1);
        QCOMPARE(readValue, QString());
        QVERIFY(!readError.isEmpty());

        // Without a callback the failure is logged: key and error, no value.
        {
            LogCapture capture("vorla.keychain");
            store.write(key, secret);
            QTRY_VERIFY_WITH_TIMEOUT(!capture.warnings().isEmpty(), 30000);
            QVERIFY(capture.warnings().constFirst().contains(key));
            QVERIFY(!capture.warnings().constFirst().contains(secret));
        }

        // Flushes pending settings first, so that the search sees what would otherwise be written
        // only later.
        QSettings().sync();
        QCOMPARE(TestEnv::filesHolding(secret.toUtf8()), QStringList());
        QCOMPARE(TestEnv::filesHolding(key.toUtf8()), QStringList());
        QVERIFY(!QSettings().childGroups().contains(key));
    }
};

VORLA_TEST_MAIN(TestCredentialNoKeyring)
#include "tst_credentialnokeyring.moc"
