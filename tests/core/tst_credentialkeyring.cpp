// ctest-labels: keyring
#include "credentialstore.h"
#include "testmain.h"
#include "testservices.h"

#include <QProcess>
#include <QUuid>

#include <memory>

// The credential store against a real Secret Service (gnome-keyring on the
// private session bus of the test services), with secret-tool as a second
// client that sees what QtKeychain stored.
namespace {
// Zero calls means that no answer came at all. A successful read of an empty value leaves the same
// empty texts, so only the counter tells the two apart, and a count of 2 exposes a repeated
// callback.
struct ReadResult
{
    int calls = 0;
    QString value;
    QString error;
};

// Entries stay in the keyring after the store that wrote them is gone, so a fixed key could meet a
// leftover. The UUID rules that out, while the stem brings the characters under test.
QString uniqueKey(const QString &stem)
{
    return stem + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Turns the asynchronous read into a blocking one by running the event loop until the callback has
// counted itself, for at most 10 s. After a timeout the result comes back with calls still at 0.
ReadResult readNow(CredentialStore &store, const QString &key)
{
    ReadResult r;
    store.read(key, [&r](const QString &v, const QString &e) {
        ++r.calls;
        r.value = v;
        r.error = e;
    });
    QTest::qWaitFor([&r]() { return r.calls > 0; }, 10000);
    QTest::qWait(20); // a second call would show here
    return r;
}

// Blocks as readNow does. The error starts as "no answer", so a timeout cannot pass for success,
// which is the empty text the tests compare with.
QString writeNow(CredentialStore &store, const QString &key, const QString &value)
{
    bool done = false;
    QString error = QStringLiteral("no answer");
    store.write(key, value, [&](const QString &e) {
        done = true;
        error = e;
    });
    QTest::qWaitFor([&done]() { return done; }, 10000);
    return error;
}

// Returns the empty text on success, and also for a key that has no entry: removing what is absent
// counts as done.
QString removeNow(CredentialStore &store, const QString &key)
{
    bool done = false;
    QString error = QStringLiteral("no answer");
    store.remove(key, [&](const QString &e) {
        done = true;
        error = e;
    });
    QTest::qWaitFor([&done]() { return done; }, 10000);
    return error;
}

// secret-tool's view of the entry: (exit code, printed secret).
QPair<int, QByteArray> lookup(const QString &key)
{
    QProcess p;
    // The arguments go as a list and no shell splits them, so blanks and quotes in the key arrive
    // within one argument. The attribute pairs have to match those the entry is stored under, or
    // the tool finds nothing.
    p.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("server"),
                                            QStringLiteral("vorla"), QStringLiteral("user"), key});
    // An exit code of -1 stands for a tool that did not start or did not end within 10 s, as
    // opposed to a status it gave itself.
    if (!p.waitForFinished(10000))
        return {-1, QByteArray()};
    return {p.exitCode(), p.readAllStandardOutput()};
}
}

class TestCredentialKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("keyring");
        // The tests write and delete entries on whichever bus this variable names, so it has to be
        // the test services' own bus before the first of them runs.
        QCOMPARE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), TestServices::value("DBUS_ADDRESS"));
    }

    void neverWrittenKeyFails()
    {
        CredentialStore store;
        const ReadResult r = readNow(store, uniqueKey("never written"));
        QCOMPARE(r.calls, 1);
        QCOMPARE(r.value, QString());
        QVERIFY(!r.error.isEmpty());
        QVERIFY(CredentialStore::isNotFound(r.error));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << uniqueKey("main db") << "s3cret";
        QTest::newRow("non-ASCII value") << uniqueKey("db") << QString::fromUtf8("pässwörd €😀 ✓");
        QTest::newRow("4 KiB value") << uniqueKey("db") << QString(4096, QLatin1Char('k'));
        QTest::newRow("key with blanks and non-ASCII") << uniqueKey(QString::fromUtf8("ssh_ Bücher  db"))
                                                       << "v";
        QTest::newRow("quotes and backslashes") << uniqueKey("q") << "a'b\"c\\d;PWD=x";
    }

    void roundTrip()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        CredentialStore store;
        QCOMPARE(writeNow(store, key, value), QString());
        const ReadResult r = readNow(store, key);
        QCOMPARE(r.calls, 1);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.value, value);

        // The whole output is compared, so a changed encoding or one extra byte in the stored
        // secret would show here even if the store's own read reversed it.
        const auto seen = lookup(key);
        QCOMPARE(seen.first, 0);
        QCOMPARE(QString::fromUtf8(seen.second), value);

        // Writing again replaces the value.
        QCOMPARE(writeNow(store, key, value + QStringLiteral("2")), QString());
        QCOMPARE(readNow(store, key).value, value + QStringLiteral("2"));
        QCOMPARE(removeNow(store, key), QString());
    }

    void removeDeletesOnlyItsKey()
    {
        CredentialStore store;
        const QString kept = uniqueKey("kept");
        const QString gone = uniqueKey("gone");
        QCOMPARE(writeNow(store, kept, "keep me"), QString());
        QCOMPARE(writeNow(store, gone, "remove me"), QString());

        // A key that was never there: no error, and nothing changes.
        QCOMPARE(removeNow(store, uniqueKey("missing")), QString());
        QCOMPARE(readNow(store, kept).value, QStringLiteral("keep me"));
        QCOMPARE(readNow(store, gone).value, QStringLiteral("remove me"));

        QCOMPARE(removeNow(store, gone), QString());
        const ReadResult r = readNow(store, gone);
        QCOMPARE(r.value, QString());
        QVERIFY(CredentialStore::isNotFound(r.error));
        // Asking the second client proves that the entry left the service itself, and that the
        // store does not merely report it as missing.
        QVERIFY(lookup(gone).first != 0);
        QCOMPARE(readNow(store, kept).value, QStringLiteral("keep me"));
        removeNow(store, kept);
    }

    // The keychain answers into the job; destroying the store must neither
    // run the callback nor leave the answer a freed job to write into.
    void destroyedDuringRead_data()
    {
        QTest::addColumn<bool>("oneTurn");
        QTest::addColumn<int>("spinMs");
        QTest::newRow("right after read()") << false << 0;
        QTest::newRow("one turn of the loop: request sent") << true << 0;
        QTest::newRow("a few ms later") << false << 3;
    }

    void destroyedDuringRead()
    {
        QFETCH(bool, oneTurn);
        QFETCH(int, spinMs);
        const QString key = uniqueKey("destroyed");
        {
            CredentialStore store;
            QCOMPARE(writeNow(store, key, "v"), QString());
        }
        // Declared outside the block that destroys the store, so a callback that runs too late is
        // still counted.
        int calls = 0;
        {
            auto store = std::make_unique<CredentialStore>();
            store->read(key, [&](const QString &, const QString &) { ++calls; });
            // A second read for a key without an entry keeps a failing answer in flight beside the
            // successful one.
            store->read(uniqueKey("missing"), [&](const QString &, const QString &) { ++calls; });
            if (oneTurn)
                QCoreApplication::processEvents();
            if (spinMs) {
                QElapsedTimer t;
                t.start();
                while (t.elapsed() < spinMs && calls == 0)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            }
            // Once an answer has arrived, nothing is pending and the destruction would prove
            // nothing, so the row is skipped rather than passed.
            if (calls)
                QSKIP("the keychain answered before the store could be destroyed");
        }
        QTest::qWait(2000);
        QCOMPARE(calls, 0);
        // The keychain still works for the next store.
        CredentialStore next;
        QCOMPARE(readNow(next, key).value, QStringLiteral("v"));
        removeNow(next, key);
    }
};

VORLA_TEST_MAIN(TestCredentialKeyring)
#include "tst_credentialkeyring.moc"
