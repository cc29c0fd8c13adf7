/*
 * Checks how the client turns a prompt into a provider request, and how the answer, a failure or a
 * cancel comes back as signals and log entries. Tests that send something build a fresh Rig per
 * data row, so no key, queued reply or event carries over to the next row. The usual path is to
 * store or script the key, set the provider, queue the stub's reply, call generate and then
 * compare what was recorded. Keys, scripts and replies must be in place before generate, because
 * the client may use them as soon as the event loop runs. The prompt builder and the SQL extractor
 * are static and are tested as plain functions from tables.
 */
#include "aiclient.h"
#include "credentialstore.h"
#include "fakecredentialbackend.h"
#include "httpstub.h"
#include "logmanager.h"
#include "testmain.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>

#include <memory>

// AiClient against a loopback HTTP server standing in for each provider, a
// scripted keychain and the real activity log. No request leaves 127.0.0.1:
// the keyed providers are aimed at the stub, and Ollama addresses are either
// the stub or refused before any connection.
namespace {
// Spelled out a second time here, so a change of wording in the client fails the tests until this
// copy is changed too. The dash is given as UTF-8 bytes, which is why the text goes through
// fromUtf8.
const QString Start = QString::fromUtf8(
    "You are an expert SQL assistant. Generate a SQL query based on the user's natural language request.\n\n"
    "IMPORTANT: Return ONLY the raw SQL query. No markdown, no code blocks, no explanations, no comments "
    "\xE2\x80\x94 just the SQL statement itself.\n");
// Follows directly after the database name, hence the leading full stop: "Target database: SQLite"
// becomes "Target database: SQLite. Write the query in...".
const QString Dialect = QStringLiteral(". Write the query in this database's SQL dialect and avoid constructs it "
                                       "does not support.\n");

// A text as it appears inside a compact JSON document.
QByteArray jsonText(const QString &text)
{
    // Escapes just the quote, the backslash and the newline, which covers the texts used here;
    // other control characters would pass through raw. Each QChar is converted on its own, so
    // characters outside the basic plane, stored as two halves, must not be used. Example: t("a")
    // comes out as "t(\"a\")", outer quotes included.
    QByteArray out = "\"";
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += '\\' + QString(c).toUtf8();
        else if (c == QLatin1Char('\n'))
            out += "\\n";
        else
            out += QString(c).toUtf8();
    }
    return out + '"';
}

QByteArray anthropicAnswer(const QString &text)
{
    // The answer text sits in the first element of the content array; the failure rows use an
    // empty array to take it away.
    return "{\"content\":[{\"type\":\"text\",\"text\":" + jsonText(text) + "}],\"id\":\"msg\"}";
}

QByteArray openAiAnswer(const QString &text)
{
    // Here the text lies one level deeper, in the message of the first choice.
    return "{\"choices\":[{\"index\":0,\"message\":{\"role\":\"assistant\",\"content\":" + jsonText(text)
        + "}}]}";
}

QByteArray ollamaAnswer(const QString &text)
{
    // A single message object instead of a list, and the content is a plain string.
    return "{\"message\":{\"role\":\"assistant\",\"content\":" + jsonText(text) + "},\"done\":true}";
}

// The client under test with its keychain, log and provider stub.
struct Rig
{
    // Shared between the store and the test, so a test can script failures and look at the
    // recorded reads while the client works through the store.
    std::shared_ptr<FakeCredentialBackend> keychain = std::make_shared<FakeCredentialBackend>();
    CredentialStore credentials{keychain};
    LogManager log;
    HttpStub stub;
    // Declared after the store, the log and the stub, so it is destroyed before them; it holds
    // pointers to the first two. Moving it up would leave it with dangling pointers during
    // teardown.
    AiClient client{&credentials, &log};
    // "loading false", "log <level> <message>", "result <sql>", "error <message>".
    QStringList events;
    // Number of log entries at the end of the setup, so that newEntries counts just what the test
    // itself caused.
    int logBefore = 0;

    Rig()
    {
        client.setAnthropicBaseUrl(stub.baseUrl());
        // The extra slash is deliberate: the request tests expect the path /v1/chat/completions,
        // so the client has to join base and path without doubling it. The Anthropic base has no
        // slash and covers the other form.
        client.setOpenAiBaseUrl(stub.baseUrl() + QStringLiteral("/"));
        client.setOllamaUrl(stub.baseUrl());
        logBefore = log.entries().size();
        // The three client signals and the log signal feed one list, which is what lets a test
        // compare their order relative to each other and not just their number.
        QObject::connect(&client, &AiClient::loadingChanged, [this] {
            events << (client.loading() ? QStringLiteral("loading true") : QStringLiteral("loading false"));
        });
        QObject::connect(&log, &LogManager::entryAdded, [this](const QVariantMap &e) {
            events << QStringLiteral("log %1 %2").arg(e.value("level").toString(), e.value("message").toString());
        });
        QObject::connect(&client, &AiClient::resultReady, [this](const QString &sql) { events << "result " + sql; });
        QObject::connect(&client, &AiClient::errorOccurred,
                         [this](const QString &message) { events << "error " + message; });
    }

    // Runs one request to its end (or gives up after 20 s).
    void generate(const QString &prompt, const QString &schema = QString(), const QString &dialect = QString())
    {
        // A refused request may already be over when this returns; the wait below then ends at
        // once.
        client.generate(prompt, schema, dialect);
        // On a time-out the macro records the failure and returns from this helper, not from the
        // calling test. Callers read the events right afterwards, so they rely on the log entry
        // and the result or error following "loading false" without a return to the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!client.loading(), 20000);
    }

    // Needs at least one entry in the log, since constLast must not be called on an empty list.
    // New entries are expected at the end.
    QVariantMap lastEntry() const { return log.entries().constLast().toMap(); }
    int newEntries() const { return log.entries().size() - logBefore; }
};
}

// Qt Test runs each private slot as a test; a slot named like another with _data added fills the
// table, and the test of that name then runs once per row.
class TestAiClient : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndSetters()
    {
        Rig rig;
        // A client without a log: the null pointer has to be accepted, at least for construction
        // and the setters.
        AiClient fresh(&rig.credentials, nullptr);
        QCOMPARE(fresh.provider(), QString("anthropic"));
        // An empty model means that none was chosen; the provider's default is then filled in when
        // a request is made, as the request tests show.
        QCOMPARE(fresh.model(), QString());
        QCOMPARE(fresh.ollamaUrl(), QString("http://localhost:11434"));
        QCOMPARE(fresh.loading(), false);
        // The network manager has no accessor, so it is looked up in the object tree. This works
        // as long as it is a child of the client.
        const auto nam = fresh.findChildren<QNetworkAccessManager *>();
        QCOMPARE(nam.size(), 1);
        // In milliseconds, so two minutes without progress.
        QCOMPARE(nam.first()->transferTimeout(), 120000);
        // The three spellings show that the lookup ignores case.
        QCOMPARE(AiClient::defaultModel("Anthropic"), QString("claude-haiku-4-5-20251001"));
        QCOMPARE(AiClient::defaultModel("openai"), QString("gpt-4o-mini"));
        QCOMPARE(AiClient::defaultModel("OLLAMA"), QString("llama3.2"));

        QSignalSpy provider(&fresh, &AiClient::providerChanged);
        QSignalSpy model(&fresh, &AiClient::modelChanged);
        QSignalSpy url(&fresh, &AiClient::ollamaUrlChanged);
        // Setting the value a property already has must not emit a change signal, or bindings
        // would be re-evaluated for nothing.
        fresh.setProvider("anthropic");
        fresh.setModel(QString());
        fresh.setOllamaUrl("http://localhost:11434");
        // Counts cannot be negative, so a sum of zero proves that all three spies stayed empty.
        QCOMPARE(provider.size() + model.size() + url.size(), 0);
        fresh.setProvider("OpenAI");
        // The repeat must stay silent, which is why the count below is one and not two.
        fresh.setProvider("OpenAI");
        fresh.setModel("m");
        fresh.setOllamaUrl("http://127.0.0.1:1");
        QCOMPARE(provider.size(), 1);
        QCOMPARE(model.size(), 1);
        QCOMPARE(url.size(), 1);
    }

    void systemPrompt_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare") << QString() << QString() << Start;
        // Start already ends in a newline, so the leading one here produces an empty line before
        // the section. A section whose input is empty is left out entirely, heading included.
        QTest::newRow("dialect") << QString() << "PostgreSQL" << Start + "\nTarget database: PostgreSQL" + Dialect;
        QTest::newRow("schema") << "t(a int)\nu(b text)" << QString()
                                << Start + "\nDatabase schema:\nt(a int)\nu(b text)";
        // With both present the dialect comes before the schema, and the schema closes the prompt
        // without a newline of its own.
        QTest::newRow("both") << "t(a)" << "SQLite" << Start + "\nTarget database: SQLite" + Dialect
                + "\nDatabase schema:\nt(a)";
    }

    void systemPrompt()
    {
        QFETCH(QString, schema);
        QFETCH(QString, dialect);
        QFETCH(QString, expected);
        // Guards the copy above against a wrongly decoded dash: the size counts UTF-16 units,
        // where the three bytes make one. Read as Latin-1 they would make three and give 236.
        QCOMPARE(Start.size(), 234);
        QCOMPARE(AiClient::systemPrompt(schema, dialect), expected);
    }

    void extractSql_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("sql");
        // Without any fence the whole answer is taken and trimmed at both ends.
        QTest::newRow("plain") << "  SELECT 1;\n" << "SELECT 1;";
        QTest::newRow("sql fence") << "```sql\nSELECT 1;\n```" << "SELECT 1;";
        QTest::newRow("tag in capitals") << "```SQL\nSELECT 1;\n```" << "SELECT 1;";
        QTest::newRow("bare fence, padded") << "\n ```\n  SELECT 2\n```  \n" << "SELECT 2";
        // No line break follows the opening backticks, so the word after them must be read as SQL
        // and not as a language tag.
        QTest::newRow("fence on one line") << "```SELECT 3```" << "SELECT 3";
        // Prose around a block once came along and the SQL then did not run;
        // another language tag was read as the first line of the SQL.
        QTest::newRow("other tag") << "```postgresql\nSELECT 1;\n```" << "SELECT 1;";
        QTest::newRow("words before") << "Here:\n```sql\nSELECT 1;\n```" << "SELECT 1;";
        QTest::newRow("words after") << "```sql\nSELECT 1;\n```\nDone." << "SELECT 1;";
        QTest::newRow("words around, bare fence") << "Try this:\n```\nSELECT 4\n```\nIt counts rows." << "SELECT 4";
        // A block tagged sql wins over an earlier block with another tag. Taking simply the first
        // block would return users(id) here.
        QTest::newRow("the sql block over an earlier one")
            << "Schema:\n```text\nusers(id)\n```\nQuery:\n```sql\nSELECT id FROM users\n```" << "SELECT id FROM users";
        QTest::newRow("the first of two sql blocks") << "```sql\nSELECT 1\n```\nor\n```sql\nSELECT 2\n```" << "SELECT 1";
        // With no block tagged sql the order decides, so the untagged first block is taken and the
        // json one ignored.
        QTest::newRow("no sql block: the first") << "```\nSELECT 5\n```\n```json\n{}\n```" << "SELECT 5";
        QTest::newRow("tag with words after it") << "```sql title=q\nSELECT 6\n```" << "SELECT 6";
        // An answer cut off before its closing fence still yields the text up to the end.
        QTest::newRow("unclosed block") << "Here:\n```sql\nSELECT 7" << "SELECT 7";
        QTest::newRow("backticks in a string stay") << "SELECT '`a`' AS x" << "SELECT '`a`' AS x";
        QTest::newRow("multi-line body") << "```sql\nSELECT a,\n  b\nFROM t;\n```" << "SELECT a,\n  b\nFROM t;";
        // A block ends only at a fence on a line of its own.
        QTest::newRow("MySQL name holding a backtick") << "```sql\nSELECT `a``` FROM t\n```" << "SELECT `a``` FROM t";
        // The backticks after x end a line but do not stand alone on it, so the block goes on
        // through FROM t to the next line, which holds nothing but the fence.
        QTest::newRow("backticks ending a line of the body")
            << "```sql\nSELECT 1 AS `x```\nFROM t\n```\nDone." << "SELECT 1 AS `x```\nFROM t";
        QTest::newRow("closing fence between blanks") << "```sql\nSELECT 8\n  ```  \nDone." << "SELECT 8";
        // Opened with four backticks, the block needs a fence at least that long to close. The
        // line of three is therefore part of the body and stays in the result.
        QTest::newRow("a longer fence holds a shorter one") << "````sql\nSELECT 9\n```\n````" << "SELECT 9\n```";
        QTest::newRow("empty") << "   " << "";
    }

    void extractSql()
    {
        QFETCH(QString, answer);
        QFETCH(QString, sql);
        QCOMPARE(AiClient::extractSql(answer), sql);
    }

    // What reaches each provider, byte for byte.
    void requestBodies_data()
    {
        // The expected bodies have their keys in alphabetical order, because Qt's JSON objects
        // keep keys sorted when written. A field added to a request has to be put in its sorted
        // place here.
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("ollamaSuffix"); // appended to the stub's URL
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QByteArrayList>>("headers"); // name, value ("" = absent)
        QTest::addColumn<QString>("keyRead");              // "" = no read at all

        // The schema contains quotes so that escaping in the system text is exercised as well; the
        // prompt below adds quotes and a line break.
        const QString system = Start + "\nTarget database: SQLite" + Dialect + "\nDatabase schema:\nt(\"a\")";
        const QByteArray user = jsonText(QStringLiteral("count \"rows\"\nplease"));
        // This provider takes the system prompt as a field of its own beside the messages, while
        // the other two take it as the first message. The key travels in x-api-key, so an
        // authorization header must be absent.
        QTest::newRow("anthropic, default model")
            << "anthropic" << QString() << QString() << anthropicAnswer("SELECT 1") << QByteArray("/v1/messages")
            << QByteArray("{\"max_tokens\":1024,\"messages\":[{\"content\":" + user
                          + ",\"role\":\"user\"}],\"model\":\"claude-haiku-4-5-20251001\",\"system\":"
                          + jsonText(system) + "}")
            << QList<QByteArrayList>{{"content-type", "application/json"}, {"x-api-key", "key-anthropic"},
                                     {"anthropic-version", "2023-06-01"}, {"authorization", ""}}
            << "ai_anthropic";
        // A model that was set replaces the default. The capitals also show that the provider is
        // matched without regard to case, since the key is read under ai_openai.
        QTest::newRow("OpenAI in capitals, own model")
            << "OpenAI" << "gpt-test" << QString() << openAiAnswer("SELECT 1")
            << QByteArray("/v1/chat/completions")
            << QByteArray("{\"messages\":[{\"content\":" + jsonText(system) + ",\"role\":\"system\"},{\"content\":"
                          + user + ",\"role\":\"user\"}],\"model\":\"gpt-test\"}")
            << QList<QByteArrayList>{{"content-type", "application/json"}, {"authorization", "Bearer key-openai"},
                                     {"x-api-key", ""}}
            << "ai_openai";
        const QByteArray ollama = "{\"messages\":[{\"content\":" + jsonText(system)
            + ",\"role\":\"system\"},{\"content\":" + user + ",\"role\":\"user\"}],\"model\":\"llama3.2\","
              "\"stream\":false}";
        // Shared by the Ollama rows: neither kind of key header may be sent.
        const QList<QByteArrayList> noKey{{"content-type", "application/json"}, {"authorization", ""},
                                          {"x-api-key", ""}};
        QTest::newRow("ollama, no slash") << "Ollama" << QString() << QString() << ollamaAnswer("SELECT 1")
                                          << QByteArray("/api/chat") << ollama << noKey << QString();
        QTest::newRow("ollama, trailing slash") << "ollama" << QString() << "/" << ollamaAnswer("SELECT 1")
                                                << QByteArray("/api/chat") << ollama << noKey << QString();
        // An existing path in the address is kept: the suffix /proxy/ plus the endpoint gives
        // /proxy/api/chat, with one slash between them.
        QTest::newRow("ollama, with a path") << "ollama" << QString() << "/proxy/" << ollamaAnswer("SELECT 1")
                                             << QByteArray("/proxy/api/chat") << ollama << noKey << QString();
    }

    void requestBodies()
    {
        QFETCH(QString, provider);
        QFETCH(QString, model);
        QFETCH(QString, ollamaSuffix);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(QList<QByteArrayList>, headers);
        QFETCH(QString, keyRead);

        Rig rig;
        // All three entries exist, so reading the wrong one would succeed and show up in the
        // header or in the list of reads instead of ending as a missing key.
        rig.keychain->setEntry("ai_anthropic", "key-anthropic");
        rig.keychain->setEntry("ai_openai", "key-openai");
        rig.keychain->setEntry("ai_ollama", "key-ollama-never-read");
        rig.client.setProvider(provider);
        rig.client.setModel(model);
        rig.client.setOllamaUrl(rig.stub.baseUrl() + ollamaSuffix);
        rig.stub.queue(HttpStub::json(answer));
        rig.generate("count \"rows\"\nplease", "t(\"a\")", "SQLite");

        // Checked first because it proves the request finished and its answer was understood,
        // before the recorded request is examined.
        QCOMPARE(rig.events.constLast(), QString("result SELECT 1"));
        const QList<HttpStub::Request> requests = rig.stub.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        QCOMPARE(requests.first().path, path);
        QCOMPARE(requests.first().body, body);
        for (const QByteArrayList &h : headers)
            QCOMPARE(requests.first().headers.value(h.at(0)), h.at(1));

        // The whole list is compared, so a second read of the right key fails just like a read of
        // a wrong one.
        QStringList reads;
        for (const FakeCredentialBackend::Request &r : rig.keychain->requests())
            reads << r.key;
        QCOMPARE(reads, keyRead.isEmpty() ? QStringList() : QStringList{keyRead});
    }

    void successReportsInOrder()
    {
        Rig rig;
        rig.keychain->setEntry("ai_openai", "sk-secret-value");
        rig.client.setProvider("OpenAI");
        rig.stub.queue(HttpStub::json(openAiAnswer("```sql\nSELECT * FROM t;\n```")));
        QSignalSpy results(&rig.client, &AiClient::resultReady);
        rig.generate("all of t");
        // Loading drops before the result is announced, so a receiver of the result finds the
        // client idle. The log line names the model really used, here the default.
        QCOMPARE(rig.events, (QStringList{"loading true", "loading false", "log info Generated SQL \u00B7 gpt-4o-mini",
                                          "result SELECT * FROM t;"}));
        QCOMPARE(rig.newEntries(), 1);
        const QVariantMap entry = rig.lastEntry();
        QCOMPARE(entry.value("category").toString(), QString("AI"));
        QCOMPARE(entry.value("connection").toString(), QString());
        // Unlike the message, the detail keeps provider and model as they were set, so the model
        // is empty here. The maps are compared as a whole, and an additional field would fail too.
        QCOMPARE(entry.value("detail").toMap(),
                 (QVariantMap{{"prompt", "all of t"}, {"provider", "OpenAI"}, {"model", ""},
                              {"sql", "SELECT * FROM t;"}}));
        // The key went only to the provider.
        for (const QVariant &e : rig.log.entries())
            QVERIFY(!QJsonDocument::fromVariant(e).toJson().contains("sk-secret-value"));
        QCOMPARE(results.size(), 1);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("status");      // 0: no answer at all
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message"); // "*": the network layer's own text
        // For an HTTP error status the provider's body is not passed on; a 200 whose body lacks
        // the text gets the client's own message.
        QTest::newRow("anthropic 401") << "anthropic" << 401
                                       << QByteArray("{\"error\":{\"message\":\"invalid x-api-key\"}}") << "*";
        QTest::newRow("openai 401") << "openai" << 401 << QByteArray("{\"error\":{\"message\":\"Incorrect key\"}}")
                                    << "*";
        QTest::newRow("anthropic empty content") << "anthropic" << 200 << QByteArray("{\"content\":[]}")
                                                 << "Empty response from Anthropic";
        // A body that is not JSON ends the same way as valid JSON without content.
        QTest::newRow("anthropic unparsable") << "anthropic" << 200 << QByteArray("<html>busy</html>")
                                              << "Empty response from Anthropic";
        QTest::newRow("openai no choices") << "openai" << 200 << QByteArray("{\"id\":\"x\"}")
                                           << "Empty response from OpenAI";
        QTest::newRow("openai empty choices") << "openai" << 200 << QByteArray("{\"choices\":[]}")
                                              << "Empty response from OpenAI";
        QTest::newRow("ollama 500") << "ollama" << 500 << QByteArray("{\"error\":\"model not found\"}") << "*";
        QTest::newRow("no answer") << "openai" << 0 << QByteArray() << "*";
    }

    void failures()
    {
        QFETCH(QString, provider);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        Rig rig;
        rig.keychain->setEntry("ai_" + provider, "k");
        rig.client.setProvider(provider);
        rig.client.setModel("m1");
        // Ends the row without an answer after half a second. With the default of 120 s the 20 s
        // wait in generate would give up first.
        rig.client.setTransferTimeout(500);
        rig.stub.queue(status ? HttpStub::json(answer, status) : HttpStub::silence());
        QSignalSpy errors(&rig.client, &AiClient::errorOccurred);
        rig.generate("p");

        QCOMPARE(errors.size(), 1);
        const QString got = errors.first().first().toString();
        if (message == QLatin1String("*")) {
            // Both 401 bodies contain the word "key" and the 500 body says "model not found", so
            // finding either in the message would mean that the provider's text had leaked into
            // it.
            QVERIFY2(!got.isEmpty() && !got.contains("key") && !got.contains("model not found"), qPrintable(got));
            // Exactly what a bare request to the same place gets.
            if (status) {
                // Comparing with Qt's own text avoids writing its wording into the test. The same
                // path and the same status are used because that text can depend on both.
                rig.stub.queue(HttpStub::json(answer, status));
                QNetworkAccessManager bare;
                QNetworkRequest request(QUrl(rig.stub.baseUrl() + QString::fromLatin1(rig.stub.requests().first().path)));
                QNetworkReply *reply = bare.post(request, QByteArray("{}"));
                QTRY_VERIFY(reply->isFinished());
                QCOMPARE(got, reply->errorString());
                delete reply;
            }
        } else {
            QCOMPARE(got, message);
        }
        QCOMPARE(rig.events, (QStringList{"loading true", "loading false", "log error AI error: " + got, "error " + got}));
        QCOMPARE(rig.newEntries(), 1);
        // The detail holds the bare message, without the "AI error: " prefix that the log line
        // carries.
        QCOMPARE(rig.lastEntry().value("detail").toMap(),
                 (QVariantMap{{"message", got}, {"provider", provider}, {"model", "m1"}}));
    }

    // Differs from the other two providers, where missing text is an error: here it counts as
    // success with empty SQL, and is logged as generated.
    void ollamaWithoutContentIsAnEmptyResult()
    {
        Rig rig;
        rig.client.setProvider("ollama");
        rig.stub.queue(HttpStub::json("{\"done\":true}"));
        rig.generate("p");
        QCOMPARE(rig.events, (QStringList{"loading true", "loading false", "log info Generated SQL \u00B7 llama3.2",
                                          "result "}));
    }

    void keyProblems_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("stored");      // "" = nothing stored
        QTest::addColumn<QString>("scriptError"); // a scripted keychain failure
        QTest::addColumn<QString>("message");
        QTest::newRow("no key, provider as set") << "OpenAI" << QString() << QString()
                                                 << "No API key saved for OpenAI. Add it in Settings \u2192 AI.";
        QTest::newRow("empty key") << "anthropic" << "" << QString()
                                   << "No API key saved for anthropic. Add it in Settings \u2192 AI.";
        QTest::newRow("locked keychain") << "openai" << "k" << FakeCredentialBackend::LockedText
                                         << FakeCredentialBackend::LockedText;
        QTest::newRow("access denied") << "anthropic" << QString() << FakeCredentialBackend::AccessDeniedText
                                       << FakeCredentialBackend::AccessDeniedText;
        // The key is looked up before the provider name is judged. With a key stored the name is
        // found to be unknown; in the next row, without one, the missing key is reported instead.
        QTest::newRow("unknown provider with a key") << "x" << "k" << QString() << "Unknown provider: x";
        QTest::newRow("unknown provider without one")
            << "Mistral" << QString() << QString() << "No API key saved for Mistral. Add it in Settings \u2192 AI.";
    }

    void keyProblems()
    {
        QFETCH(QString, provider);
        QFETCH(QString, stored);
        QFETCH(QString, scriptError);
        QFETCH(QString, message);
        Rig rig;
        // Tests for null, not for empty: an empty but non-null value really is stored, and the
        // client must treat that entry like a missing key.
        if (!stored.isNull())
            rig.keychain->setEntry("ai_" + provider.toLower(), stored);
        if (!scriptError.isEmpty())
            rig.keychain->script(FakeCredentialBackend::failure(scriptError));
        rig.client.setProvider(provider);
        rig.generate("p");
        // Entries are stored under the lower-case name, yet the message repeats the provider as it
        // was set, for example OpenAI.
        QCOMPARE(rig.events, (QStringList{"loading true", "loading false", "log error AI error: " + message,
                                          "error " + message}));
        // Whatever goes wrong with the key must be settled before any connection to the provider
        // is opened.
        QCOMPARE(rig.stub.connectionsSeen(), 0);
    }

    // Plain HTTP carries the prompt and the schema in clear: only to this
    // machine. 0.0.0.0 would reach the stub, so a refusal shows as no
    // connection at all.
    void ollamaAddresses_data()
    {
        QTest::addColumn<QString>("url"); // %1: the stub's port
        QTest::addColumn<bool>("allowed");
        QTest::newRow("localhost") << "http://localhost:%1" << true;
        QTest::newRow("LOCALHOST/") << "http://LOCALHOST:%1/" << true;
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:%1" << true;
        // This row proves only that a connection is attempted. The stub speaks plain HTTP, so the
        // request itself then fails with some other error.
        QTest::newRow("https elsewhere is fine") << "https://127.0.0.1:%1" << true;
        QTest::newRow("http to 0.0.0.0") << "http://0.0.0.0:%1" << false;
        QTest::newRow("http to a LAN address") << "http://192.168.1.20:%1" << false;
        QTest::newRow("http to a name") << "http://ollama.example.com:%1" << false;
        // Being on this machine is not enough; the scheme has to be http or https.
        QTest::newRow("another scheme") << "ftp://127.0.0.1:%1" << false;
        QTest::newRow("no scheme") << "127.0.0.1:%1" << false;
    }

    void ollamaAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        Rig rig;
        rig.client.setProvider("ollama");
        rig.client.setOllamaUrl(url.arg(rig.stub.port()));
        rig.client.setTransferTimeout(1000); // the https case gets no TLS answer
        rig.stub.setDefaultReply(HttpStub::json(ollamaAnswer("SELECT 1")));
        rig.generate("p");
        QCOMPARE(rig.stub.connectionsSeen() > 0, allowed);
        const QString refusal = "The Ollama URL must use https:// unless it points to this machine.";
        // Compares two truth values: a refused row must end with exactly this error, and an
        // allowed row must end with anything else, be it a result or the failed TLS attempt.
        QCOMPARE(rig.events.constLast() == "error " + refusal, !allowed);
    }

    void aSecondRequestWhileBusyIsDropped()
    {
        Rig rig;
        rig.keychain->setEntry("ai_openai", "k");
        // Keeps the key read open, so the client stays busy for as long as the test needs.
        rig.keychain->script(FakeCredentialBackend::never());
        rig.client.setProvider("openai");
        rig.stub.setDefaultReply(HttpStub::json(openAiAnswer("SELECT 1")));
        // Calls the client directly, as the helper of the rig would wait for the end of the
        // request.
        rig.client.generate("first", "", "");
        QVERIFY(rig.client.loading());
        rig.client.generate("second", "", "");
        // Ollama needs no key, so without the busy check this third request could go straight to
        // the stub while the first still waits.
        rig.client.setProvider("ollama");
        rig.client.generate("third", "", "");
        QCOMPARE(rig.keychain->requests().size(), 1);
        // Restored before the key arrives, so the outcome does not depend on whether the client
        // looks at the provider when it starts or when it sends.
        rig.client.setProvider("openai");
        rig.keychain->releaseHeld();
        QTRY_VERIFY(!rig.client.loading());
        QTest::qWait(50); // a stray second answer would show here
        QCOMPARE(rig.events, (QStringList{"loading true", "loading false", "log info Generated SQL \u00B7 gpt-4o-mini",
                                          "result SELECT 1"}));
        QCOMPARE(rig.stub.requests().size(), 1);
        // The quotes are part of the search, which matches the prompt as a complete JSON string.
        QVERIFY(rig.stub.requests().first().body.contains("\"first\""));
        QCOMPARE(rig.lastEntry().value("detail").toMap().value("prompt").toString(), QString("first"));
    }

    // A cancel aborts the reply in flight (or the key read still pending):
    // nothing of that request is reported afterwards, and the next one goes.
    void cancelEndsTheRequest_data()
    {
        QTest::addColumn<bool>("atKeyRead");
        QTest::newRow("while the provider answers") << false;
        QTest::newRow("while the key is read") << true;
    }

    void cancelEndsTheRequest()
    {
        QFETCH(bool, atKeyRead);
        Rig rig;
        rig.keychain->setEntry("ai_openai", "k");
        if (atKeyRead)
            rig.keychain->script(FakeCredentialBackend::never());
        rig.client.setProvider("openai");
        QSignalSpy cancelled(&rig.client, &AiClient::cancelled);
        if (!atKeyRead)
            rig.stub.queue(HttpStub::held());
        rig.client.generate("slow", "", "");
        QVERIFY(rig.client.loading());
        // Waits until the stub has the request. Cancelling earlier could still hit the key read,
        // which is the other row's case.
        if (!atKeyRead)
            QTRY_COMPARE(rig.stub.requests().size(), 1);
        rig.client.cancel();
        // No event loop runs between the cancel and these checks, so the state and the signal must
        // change within the call itself.
        QVERIFY(!rig.client.loading());
        QCOMPARE(cancelled.size(), 1);
        rig.client.cancel(); // idle: nothing more
        QCOMPARE(cancelled.size(), 1);
        // Lets the key or the answer arrive after all; a client that had merely reset its loading
        // flag would now report a result.
        if (atKeyRead)
            rig.keychain->releaseHeld();
        else
            rig.stub.release(HttpStub::json(openAiAnswer("SELECT 'late'")));
        QTest::qWait(100); // a stray answer would show here
        // A cancel is logged as information and produces neither a result nor an error.
        QCOMPARE(rig.events, (QStringList{"loading true", "loading false", "log info AI request cancelled"}));
        // Cancelled during the key read, the request must never have reached the provider, even
        // though the key came later.
        QCOMPARE(rig.stub.requests().size(), atKeyRead ? 0 : 1);

        rig.stub.setDefaultReply(HttpStub::json(openAiAnswer("SELECT 2")));
        rig.generate("next");
        QCOMPARE(rig.events.constLast(), QString("result SELECT 2"));
    }

    void checkApiKey_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("present");
        // The keychain is scripted as locked, yet the answer is yes, because this provider needs
        // no key.
        QTest::newRow("ollama") << "Ollama" << QString() << true << true;
        QTest::newRow("stored") << "OpenAI" << "k" << false << true;
        QTest::newRow("missing") << "anthropic" << QString() << false << false;
        QTest::newRow("empty") << "anthropic" << "" << false << false;
        // A key that cannot be read counts as not present, even though one is stored.
        QTest::newRow("locked") << "openai" << "k" << true << false;
    }

    void checkApiKey()
    {
        QFETCH(QString, provider);
        QFETCH(QString, stored);
        QFETCH(bool, locked);
        QFETCH(bool, present);
        Rig rig;
        if (!stored.isNull())
            rig.keychain->setEntry("ai_" + provider.toLower(), stored);
        if (locked)
            rig.keychain->script(FakeCredentialBackend::lockedCollection());
        rig.client.setProvider(provider);
        QSignalSpy answers(&rig.client, &AiClient::apiKeyPresent);
        rig.client.checkApiKey();
        // Checked before the event loop runs again, so the signal has to be emitted inside
        // checkApiKey and without asking the keychain.
        if (provider.toLower() == "ollama") {
            QCOMPARE(answers.size(), 1); // at once
            QCOMPARE(rig.keychain->requests().size(), 0);
        }
        QTRY_COMPARE(answers.size(), 1);
        // Gives a wrongly repeated answer time to arrive before the count is checked again.
        QTest::qWait(20);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().first().toBool(), present);
    }

    void saveApiKeyReportsTheWrite()
    {
        Rig rig;
        rig.client.setProvider("OpenAI");
        QSignalSpy saved(&rig.client, &AiClient::apiKeySaved);
        rig.client.saveApiKey("sk-new");
        QTRY_COMPARE(saved.size(), 1);
        // The signal carries the success flag and an error text, which is empty on success.
        QCOMPARE(saved.first(), (QVariantList{true, QString()}));
        QCOMPARE(rig.keychain->entry("ai_openai"), QString("sk-new"));

        rig.keychain->script(FakeCredentialBackend::lockedCollection());
        rig.client.saveApiKey("sk-other");
        QTRY_COMPARE(saved.size(), 2);
        QCOMPARE(saved.at(1), (QVariantList{false, FakeCredentialBackend::LockedText}));
        // A failed write must leave the earlier key as it was.
        QCOMPARE(rig.keychain->entry("ai_openai"), QString("sk-new"));
    }
};

// The moc output has to be included below because the Q_OBJECT class is defined in this source
// file and not in a header; without it the class would have no meta-object code to link.
VORLA_TEST_MAIN(TestAiClient)
#include "tst_aiclient.moc"
