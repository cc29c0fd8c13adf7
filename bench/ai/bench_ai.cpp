// The AI client's own cost per request: `generate` to `resultReady` against
// a loopback stub that answers at once (provider "ollama", so no keychain
// round trip), beside a bare QNetworkAccessManager POST of the same body to
// the same stub, in the same run. The difference is what the client adds
// (prompt building, JSON, the log entry, the answer's parsing).
//
//   build/bench/ai/bench_ai
#include "aiclient.h"
#include "benchsupport.h"
#include "credentialstore.h"
#include "httpstub.h"
#include "logmanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QtTest>

namespace {
QString g_root;

const QByteArray Answer =
    "{\"message\":{\"role\":\"assistant\",\"content\":\"```sql\\nSELECT id, total FROM orders WHERE total > 100;\\n```\"},"
    "\"done\":true}";

// A schema summary of a mid-sized database: 40 tables of 8 columns.
QString schemaText()
{
    QString out;
    for (int t = 0; t < 40; ++t) {
        out += QStringLiteral("table_%1(").arg(t);
        for (int c = 0; c < 8; ++c)
            out += QStringLiteral("%1column_%2 integer").arg(c ? ", " : "").arg(c);
        out += QStringLiteral(")\n");
    }
    return out;
}
}

class BenchAi : public QObject
{
    Q_OBJECT

private slots:
    void generateToResult()
    {
        HttpStub stub;
        QVERIFY(stub.isListening());
        stub.setDefaultReply(HttpStub::json(Answer));
        CredentialStore credentials;
        LogManager log;
        AiClient client(&credentials, &log);
        client.setProvider(QStringLiteral("ollama"));
        client.setOllamaUrl(stub.baseUrl());
        const QString schema = schemaText();
        const QString prompt = QStringLiteral("orders over 100 with their totals");

        QSignalSpy results(&client, &AiClient::resultReady);
        QNetworkAccessManager bare;
        QList<double> ours, peer, oursCpu;
        const int runs = 200;
        for (int i = 0; i < runs + 10; ++i) {
            // Ours.
            const int before = results.size();
            QElapsedTimer t;
            t.start();
            const double cpu0 = threadCpuMs();
            client.generate(prompt, schema, QStringLiteral("PostgreSQL"));
            while (results.size() == before)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double ms = t.nsecsElapsed() / 1e6;
            const double cpu = threadCpuMs() - cpu0;

            // The peer: the same body through a bare manager.
            const QByteArray body = stub.requests().constLast().body;
            QNetworkRequest request(QUrl(stub.baseUrl() + QStringLiteral("/api/chat")));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            QElapsedTimer p;
            p.start();
            QNetworkReply *reply = bare.post(request, body);
            while (!reply->isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            reply->readAll();
            const double peerMs = p.nsecsElapsed() / 1e6;
            reply->deleteLater();
            if (i >= 10) { // warm-up: connections and caches
                ours << ms;
                oursCpu << cpu;
                peer << peerMs;
            }
        }
        QCOMPARE(results.constLast().first().toString(), QStringLiteral("SELECT id, total FROM orders WHERE total > 100;"));
        const Stats o = statsOf(ours), p = statsOf(peer), c = statsOf(oursCpu);
        const double beyond = o.median - p.median;
        qInfo("generate to resultReady x%d (schema %lld chars): median %.2f ms (p90 %.2f, GUI-thread CPU %.2f ms); "
              "bare QNetworkAccessManager POST of the same body: median %.2f ms (p90 %.2f); beyond the peer "
              "%.2f ms, target < 5 ms: %s",
              runs, qlonglong(schema.size()), o.median, o.p90, c.median, p.median, p.p90, beyond,
              beyond < 5 ? "met" : "MISSED");
    }
};

int main(int argc, char **argv)
{
    return runBench<BenchAi>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("ai"), &g_root);
}

#include "bench_ai.moc"
