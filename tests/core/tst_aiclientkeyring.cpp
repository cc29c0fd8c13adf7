// ctest-labels: keyring
#include "aiclient.h"
#include "credentialstore.h"
#include "httpstub.h"
#include "testmain.h"
#include "testservices.h"

#include <QProcess>
#include <QSignalSpy>

// The AI client's keys on a real Secret Service (gnome-keyring on the private
// session bus of the test services): a key saved through the client is what
// secret-tool finds under "ai_<provider>", and it is what reaches the
// provider (a loopback stub).
namespace {
// Returns the exit code with the raw output, or -1 and no bytes when the process has not finished
// within ten seconds. The output stays untrimmed, so the caller's comparison is exact.
QPair<int, QByteArray> lookup(const QString &key)
{
    QProcess p;
    p.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("server"),
                                            QStringLiteral("vorla"), QStringLiteral("user"), key});
    if (!p.waitForFinished(10000))
        return {-1, QByteArray()};
    return {p.exitCode(), p.readAllStandardOutput()};
}

// The outcome is ignored, so clearing a key that is not stored does not fail the test.
void clear(const QString &key)
{
    QProcess p;
    p.start(QStringLiteral("secret-tool"), {QStringLiteral("clear"), QStringLiteral("server"),
                                            QStringLiteral("vorla"), QStringLiteral("user"), key});
    p.waitForFinished(10000);
}
}

class TestAiClientKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VORLA_REQUIRE_SERVICE("keyring"); }

    void aSavedKeyIsStoredAndSent()
    {
        // An entry left by an earlier run would make the first check below report true.
        clear("ai_openai");
        CredentialStore credentials;
        HttpStub stub;
        AiClient client(&credentials, nullptr);
        client.setOpenAiBaseUrl(stub.baseUrl());
        client.setProvider("OpenAI");

        // The spy has to exist before the call, since it records only signals emitted after its
        // construction.
        QSignalSpy present(&client, &AiClient::apiKeyPresent);
        client.checkApiKey();
        QTRY_COMPARE_WITH_TIMEOUT(present.size(), 1, 10000);
        // takeFirst empties the spy, so the second wait for one signal further down cannot be met
        // by this old one.
        QCOMPARE(present.takeFirst().first().toBool(), false);

        // The last two characters take two and three bytes in UTF-8, so a Latin-1 step on the way
        // would alter the key.
        const QString key = QString::fromUtf8("sk-test-\xC3\xA4\xE2\x82\xAC");
        QSignalSpy saved(&client, &AiClient::apiKeySaved);
        client.saveApiKey(key);
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
        QCOMPARE(saved.first(), (QVariantList{true, QString()}));
        const auto seen = lookup("ai_openai");
        QCOMPARE(seen.first, 0);
        QCOMPARE(QString::fromUtf8(seen.second), key);

        client.checkApiKey();
        QTRY_COMPARE_WITH_TIMEOUT(present.size(), 1, 10000);
        QCOMPARE(present.first().first().toBool(), true);

        stub.queue(HttpStub::json("{\"choices\":[{\"message\":{\"content\":\"SELECT 1\"}}]}"));
        QSignalSpy results(&client, &AiClient::resultReady);
        client.generate("one", QString());
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 10000);
        QCOMPARE(stub.requests().size(), 1);
        QCOMPARE(stub.requests().first().headers.value("authorization"), "Bearer " + key.toUtf8());
        // Not reached when a check above fails, because the macros return early; the clear at the
        // start covers that case.
        clear("ai_openai");
    }
};

VORLA_TEST_MAIN(TestAiClientKeyring)
#include "tst_aiclientkeyring.moc"
