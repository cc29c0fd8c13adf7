/*
 * Tests the store's contract with its callers through a scripted back end in place of the
 * keychain. Each test hands the store a shared back end, scripts answers that are used up one per
 * request, and then turns the event loop until the callbacks have run. The contract covers when a
 * callback comes, how often, what it carries for hits, misses and failures, and what happens if
 * the store dies first. Keeping its own pointer to the back end lets a test inspect requests and
 * entries even after the store is gone.
 */
#include "credentialstore.h"
#include "fakecredentialbackend.h"
#include "logcapture.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

// Answers are a column type in the data tables below, and QTest stores and fetches its columns by
// meta type.
Q_DECLARE_METATYPE(FakeCredentialBackend::Answer)

namespace {
// The counter separates "not called yet" from "called with empty texts", which the other two
// fields alone cannot do.
struct ReadResult
{
    int calls = 0;
    QString value;
    QString error;
};

// A back end that answers inside start(): the store must still call back later.
class ImmediateBackend : public CredentialBackend
{
public:
    // The completion runs before the store has received the returned job object, the earliest
    // moment a back end can answer. The object belongs to the owner, so it is freed with it at the
    // latest.
    QObject *start(Operation, const QString &, const QString &, const QString &, QObject *owner,
                   Completion done) override
    {
        // The same answer serves every operation: reads get the text, while a write sees only the
        // empty error, which is success.
        done(QStringLiteral("at once"), QString());
        return new QObject(owner);
    }
};
}

class TestCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void readCallsBackOnceAfterReturning()
    {
        auto keychain = std::make_shared<FakeCredentialBackend>();
        // Planted directly in the fake, not through the store, so it does not count among the two
        // requests checked at the end.
        keychain->setEntry(QStringLiteral("main db"), QStringLiteral("s3cret"));
        CredentialStore store(keychain);

        ReadResult hit, miss;
        store.read(QStringLiteral("main db"), [&](const QString &v, const QString &e) {
            ++hit.calls;
            hit.value = v;
            hit.error = e;
        });
        store.read(QStringLiteral("never written"), [&](const QString &v, const QString &e) {
            ++miss.calls;
            miss.value = v;
            miss.error = e;
        });
        // No event loop has run since the calls, so a count above 0 would mean a callback made
        // from inside read().
        QCOMPARE(hit.calls, 0);
        QCOMPARE(miss.calls, 0);
        // Waits on the sum because either answer may come first. The pause after it gives a
        // repeated callback time to appear before each counter is compared with 1.
        QTRY_COMPARE(hit.calls + miss.calls, 2);
        QTest::qWait(20);
        QCOMPARE(hit.calls, 1);
        QCOMPARE(hit.value, QStringLiteral("s3cret"));
        QCOMPARE(hit.error, QString());
        QCOMPARE(miss.calls, 1);
        QCOMPARE(miss.value, QString());
        QVERIFY(!miss.error.isEmpty());

        const auto requests = keychain->requests();
        QCOMPARE(requests.size(), 2);
        for (const auto &r : requests) {
            QCOMPARE(r.service, QStringLiteral("vorla"));
            QCOMPARE(r.operation, CredentialBackend::Operation::Read);
        }
    }

    // Callers may rely on finishing their own statement before the callback runs, even with a back
    // end that has its answer ready during the call.
    void neverCallsBackInsideTheCall()
    {
        CredentialStore store(std::make_shared<ImmediateBackend>());
        int calls = 0;
        QString value;
        store.read(QStringLiteral("k"), [&](const QString &v, const QString &) {
            ++calls;
            value = v;
        });
        QCOMPARE(calls, 0);
        // Success is the empty text, so the variable starts as something else. Otherwise a
        // callback that never came would look like a successful write.
        QString writeError = QStringLiteral("unset");
        store.write(QStringLiteral("k"), QStringLiteral("v"), [&](const QString &e) { writeError = e; });
        QCOMPARE(writeError, QStringLiteral("unset"));
        QTRY_COMPARE(calls, 1);
        QCOMPARE(value, QStringLiteral("at once"));
        QTRY_COMPARE(writeError, QString());
    }

    // Each request is made from inside the callback of the one before, so the store has to accept
    // new work while it is delivering an answer. The recorded steps prove the order as well as the
    // results.
    void writeThenReadThenRemove()
    {
        auto keychain = std::make_shared<FakeCredentialBackend>();
        CredentialStore store(keychain);
        QStringList steps;
        store.write(QStringLiteral("ssh_1"), QStringLiteral("pw"), [&](const QString &error) {
            steps << QStringLiteral("written:") + error;
            store.read(QStringLiteral("ssh_1"), [&](const QString &v, const QString &e) {
                steps << QStringLiteral("read:%1:%2").arg(v, e);
                store.remove(QStringLiteral("ssh_1"), [&](const QString &e2) {
                    steps << QStringLiteral("removed:") + e2;
                    store.read(QStringLiteral("ssh_1"), [&](const QString &v2, const QString &e3) {
                        steps << QStringLiteral("reread:%1:%2").arg(v2, e3);
                    });
                });
            });
        });
        QTRY_COMPARE(steps.size(), 4);
        // A read step is "read:", value, ":", error. The value "pw" without an error gives
        // "read:pw:", and the read after the removal gives "reread::" followed by the not-found
        // text, because its value is empty.
        QCOMPARE(steps, (QStringList{"written:", "read:pw:", "removed:",
                                     "reread::" + FakeCredentialBackend::NotFoundText}));
        QVERIFY(CredentialStore::isNotFound(steps.last().mid(QStringLiteral("reread::").size())));
        QVERIFY(!keychain->hasEntry(QStringLiteral("ssh_1")));
        // Request 0 is the write, so this shows that the secret reached the back end unchanged.
        QCOMPARE(keychain->requests().at(0).value, QStringLiteral("pw"));
    }

    // The keychain ends a key at a NUL: "pg\0evil" would be "pg". Such a key
    // reaches no back end and fails, after the call, with its own error.
    void keyWithNulIsNeverCut()
    {
        auto keychain = std::make_shared<FakeCredentialBackend>();
        // This is the entry a shortened key would hit. The read would return its secret, the write
        // would replace it and the remove would delete it.
        keychain->setEntry(QStringLiteral("pg"), QStringLiteral("pg-secret"));
        CredentialStore store(keychain);
        const QString key = QStringLiteral("pg") + QChar(0) + QStringLiteral("evil");
        QStringList steps;
        store.read(key, [&](const QString &v, const QString &e) { steps << QStringLiteral("read:%1:%2").arg(v, e); });
        store.write(key, QStringLiteral("other"), [&](const QString &e) { steps << QStringLiteral("write:") + e; });
        store.remove(key, [&](const QString &e) { steps << QStringLiteral("remove:") + e; });
        QVERIFY(steps.isEmpty());
        QTRY_COMPARE(steps.size(), 3);
        QCOMPARE(steps, (QStringList{"read::" + CredentialStore::NulKeyError, "write:" + CredentialStore::NulKeyError,
                                     "remove:" + CredentialStore::NulKeyError}));
        // A caller that asks isNotFound must not take a refused key for an entry that simply does
        // not exist.
        QVERIFY(!CredentialStore::isNotFound(CredentialStore::NulKeyError));
        QVERIFY(keychain->requests().isEmpty());
        QCOMPARE(keychain->entries().value(QStringLiteral("pg")), QStringLiteral("pg-secret"));
    }

    void failuresReachTheCaller_data()
    {
        QTest::addColumn<FakeCredentialBackend::Answer>("answer");
        QTest::newRow("locked collection") << FakeCredentialBackend::lockedCollection();
        QTest::newRow("access denied") << FakeCredentialBackend::accessDenied();
        QTest::newRow("other") << FakeCredentialBackend::failure(QStringLiteral("No keychain service available"));
    }

    void failuresReachTheCaller()
    {
        QFETCH(FakeCredentialBackend::Answer, answer);
        auto keychain = std::make_shared<FakeCredentialBackend>();
        keychain->setEntry(QStringLiteral("k"), QStringLiteral("old"));
        // One copy of the answer for each of the three requests below: read, write and remove.
        keychain->script(answer);
        keychain->script(answer);
        keychain->script(answer);
        CredentialStore store(keychain);

        ReadResult read;
        QString writeError, removeError;
        store.read(QStringLiteral("k"), [&](const QString &v, const QString &e) {
            ++read.calls;
            read.value = v;
            read.error = e;
        });
        store.write(QStringLiteral("k"), QStringLiteral("new"), [&](const QString &e) { writeError = e; });
        store.remove(QStringLiteral("k"), [&](const QString &e) { removeError = e; });
        // The fake counts an answer for each request, so 3 means that all the operations have been
        // answered and their results can be compared.
        QTRY_COMPARE(keychain->answeredCount(), 3);
        QCOMPARE(read.calls, 1);
        QCOMPARE(read.value, QString());
        QCOMPARE(read.error, answer.error);
        // A locked or refusing keychain may well hold the entry, so its error must stay distinct
        // from a missing one.
        QVERIFY(!CredentialStore::isNotFound(read.error));
        QCOMPARE(writeError, answer.error);
        QCOMPARE(removeError, answer.error);
        // Neither the failed write ("new") nor the failed remove may have touched the stored
        // value.
        QCOMPARE(keychain->entry(QStringLiteral("k")), QStringLiteral("old"));
    }

    void failureWithoutCallbackIsLoggedWithoutTheValue_data()
    {
        QTest::addColumn<bool>("isWrite");
        QTest::newRow("write") << true;
        QTest::newRow("remove") << false;
    }

    void failureWithoutCallbackIsLoggedWithoutTheValue()
    {
        QFETCH(bool, isWrite);
        auto keychain = std::make_shared<FakeCredentialBackend>();
        // Answers are used in order: "conn one" meets the locked collection, and "conn two" gets
        // the default answer, which succeeds.
        keychain->script(FakeCredentialBackend::lockedCollection());
        keychain->script(FakeCredentialBackend::Answer{});
        CredentialStore store(keychain);
        // Has to exist before the requests are made, so that it catches what is logged as the
        // answers arrive.
        LogCapture capture("vorla.keychain");
        if (isWrite) {
            store.write(QStringLiteral("conn one"), QStringLiteral("pa55-word"));
            store.write(QStringLiteral("conn two"), QStringLiteral("pa55-word"));
        } else {
            store.remove(QStringLiteral("conn one"));
            store.remove(QStringLiteral("conn two"));
        }
        QTRY_COMPARE(keychain->answeredCount(), 2);
        const QStringList messages = capture.warnings();
        QCOMPARE(messages.size(), 1); // the successful one is not logged
        QVERIFY2(messages[0].contains(QLatin1String("conn one")), qPrintable(messages[0]));
        QVERIFY(messages[0].contains(FakeCredentialBackend::LockedText));
        // Looks for just the start of the secret, so a shortened value in the message would be
        // found too.
        QVERIFY(!messages[0].contains(QLatin1String("pa55")));
    }

    void slowAnswerArrivesLate()
    {
        auto keychain = std::make_shared<FakeCredentialBackend>();
        keychain->setEntry(QStringLiteral("k"), QStringLiteral("v"));
        // The answer is due after 300 ms. At 100 ms the callback must still be outstanding, with
        // at at -1, and the lower bound of 290 leaves 10 ms for a timer that fires a little early.
        keychain->script(FakeCredentialBackend::slow(300));
        CredentialStore store(keychain);
        QElapsedTimer timer;
        timer.start();
        qint64 at = -1;
        store.read(QStringLiteral("k"), [&](const QString &, const QString &) { at = timer.elapsed(); });
        QTest::qWait(100);
        QCOMPARE(at, -1);
        QTRY_VERIFY(at >= 0);
        QVERIFY(at >= 290);
    }

    void heldAnswerWaitsForRelease()
    {
        auto keychain = std::make_shared<FakeCredentialBackend>();
        keychain->setEntry(QStringLiteral("k"), QStringLiteral("v"));
        keychain->script(FakeCredentialBackend::never());
        CredentialStore store(keychain);
        int calls = 0;
        store.read(QStringLiteral("k"), [&](const QString &, const QString &) { ++calls; });
        QTest::qWait(100);
        QCOMPARE(calls, 0);
        QCOMPARE(keychain->pendingCount(), 1);
        keychain->releaseHeld();
        // Compared without turning the event loop, so a held answer has to be delivered from
        // within releaseHeld() itself.
        QCOMPARE(calls, 1);
        QCOMPARE(keychain->pendingCount(), 0);
    }

    // Destroying the store while jobs wait: no callback, no crash, and the
    // jobs are let go rather than deleted under the keychain's feet.
    void destroyedMidRequest_data()
    {
        QTest::addColumn<FakeCredentialBackend::Answer>("answer");
        QTest::newRow("pending this turn") << FakeCredentialBackend::Answer{};
        QTest::newRow("slow") << FakeCredentialBackend::slow(50);
        QTest::newRow("never") << FakeCredentialBackend::never();
    }

    void destroyedMidRequest()
    {
        QFETCH(FakeCredentialBackend::Answer, answer);
        auto keychain = std::make_shared<FakeCredentialBackend>();
        keychain->script(answer);
        keychain->script(answer);
        int calls = 0;
        // A guarded pointer becomes null when the job is deleted, which lets the test ask after
        // the store's death whether the job is still alive.
        QPointer<QObject> readJob;
        {
            CredentialStore store(keychain);
            store.read(QStringLiteral("k"), [&](const QString &, const QString &) { ++calls; });
            store.write(QStringLiteral("k"), QStringLiteral("v"), [&](const QString &) { ++calls; });
            // Taken while the store lives, since the jobs are its children until then. The read
            // was requested first, so it is the first child.
            const QObjectList jobs = store.children();
            QCOMPARE(jobs.size(), 2);
            readJob = jobs.first();
        }
        QVERIFY(readJob);
        // As a child the job would have been deleted along with the store. Having no parent shows
        // that it was detached beforehand.
        QCOMPARE(readJob->parent(), nullptr);
        // Longer than the 50 ms of the slow row, so its answers arrive here. The held row gets its
        // answers from releaseHeld() instead, and in no row may the count move.
        QTest::qWait(150);
        keychain->releaseHeld();
        QTest::qWait(20);
        QCOMPARE(calls, 0);
        if (!answer.held) {
            QCOMPARE(keychain->answeredCount(), 2);
            QVERIFY(!readJob); // deleted itself once it had answered
            // The write had been asked for, and the keychain did it.
            QCOMPARE(keychain->entry(QStringLiteral("k")), QStringLiteral("v"));
        }
    }
};

VORLA_TEST_MAIN(TestCredentialStore)
#include "tst_credentialstore.moc"
