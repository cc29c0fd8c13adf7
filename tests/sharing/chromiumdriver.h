/*
 * Launches a browser process on a scratch profile, reads its debugging port from a file in that
 * profile, and holds two WebSocket links to it: one to the browser endpoint, one to a page.
 * Commands go out as numbered JSON messages, and the caller spins the event loop until the reply
 * with the same number is stored, so nothing here needs a second thread. A successful start()
 * comes before eval(), waitFor() or download(), because it opens both links and sets the download
 * folder. The classes report trouble through false, an undefined value or empty bytes, which the
 * calling test has to check.
 */
#pragma once

// Debian's headless Chromium, started on one page and driven over its
// DevTools protocol from a QWebSocket: evaluate script in the page, let it
// save downloads into a folder of the test's own.

#include "livesharefixture.h"
#include "testservices.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// Chromium is needed: without it the test skips locally and fails in CI.
#define VORLA_REQUIRE_CHROMIUM()                                                                  \
    do {                                                                                          \
        if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty()) {              \
            if (TestServices::inCi())                                                             \
                QFAIL("chromium is not installed (scripts/install-deps installs it)");            \
            QSKIP("chromium is not installed");                                                   \
        }                                                                                         \
    } while (0)

// One DevTools connection (to the browser or to a page).
class DevToolsLink : public QObject
{
public:
    DevToolsLink()
    {
        // Runs while call() spins the event loop. Messages without an id are events rather than
        // replies and are dropped.
        connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
            if (m.contains(QLatin1String("id")))
                replies.insert(m.value(QLatin1String("id")).toInt(), m);
        });
    }
    bool open(const QUrl &url)
    {
        socket.open(url);
        return waitUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 15000);
    }
    // The reply's "result", or an object holding "error".
    QJsonObject call(const QString &method, const QJsonObject &params = {}, int timeoutMs = 30000)
    {
        // Ids begin at 1 and are not reused on a link, so a reply that arrives after its call
        // timed out cannot pass for a later call's.
        const int id = ++m_nextId;
        socket.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}}).toJson(QJsonDocument::Compact)));
        if (!waitUntil([this, id] { return replies.contains(id); }, timeoutMs))
            return QJsonObject{{"error", QStringLiteral("no reply to ") + method}};
        const QJsonObject reply = replies.take(id);
        // A protocol error comes back as the whole reply, a timeout as an object with just
        // "error"; on success the outer layer is gone: {"id":1,"result":{"x":2}} gives {"x":2}.
        return reply.contains(QLatin1String("error")) ? reply : reply.value(QLatin1String("result")).toObject();
    }

    QWebSocket socket;
    QHash<int, QJsonObject> replies;

private:
    int m_nextId = 0;
};

class Chromium
{
public:
    ~Chromium() { quit(); }

    // Starts the browser on `url`, then connects to the browser and to that
    // page. `ignoreCertificateErrors` only for a share over TLS.
    bool start(const QUrl &url, bool ignoreCertificateErrors = false)
    {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; the real
        // number has to be read back from the profile. The profile of its own keeps this instance
        // apart from a Chromium already running.
        QStringList args{QStringLiteral("--headless"),
                         QStringLiteral("--user-data-dir=") + profile.path(),
                         QStringLiteral("--no-sandbox"),
                         QStringLiteral("--disable-background-networking"),
                         QStringLiteral("--disable-component-update"),
                         QStringLiteral("--disable-sync"),
                         QStringLiteral("--disable-default-apps"),
                         QStringLiteral("--disable-extensions"),
                         QStringLiteral("--no-first-run"),
                         QStringLiteral("--no-default-browser-check"),
                         QStringLiteral("--metrics-recording-only"),
                         QStringLiteral("--remote-debugging-port=0")};
        if (ignoreCertificateErrors)
            args << QStringLiteral("--ignore-certificate-errors");
        args << url.toString();
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStandardPaths::findExecutable(QStringLiteral("chromium")), args);
        if (!process.waitForStarted(15000))
            return false;

        // Chromium writes the port on the first line and the browser's WebSocket path on the
        // second.
        const QString portFile = QDir(profile.path()).filePath(QStringLiteral("DevToolsActivePort"));
        QList<QByteArray> lines;
        waitUntil(
            [&] {
                QFile f(portFile);
                if (!f.open(QIODevice::ReadOnly))
                    return false;
                lines = f.readAll().split('\n');
                return lines.size() >= 2 && !lines.at(1).isEmpty();
            },
            30000);
        if (lines.size() < 2)
            return false;
        devtoolsPort = lines.at(0).trimmed().toUShort();
        if (!browser.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2")
                                   .arg(devtoolsPort)
                                   .arg(QString::fromUtf8(lines.at(1).trimmed())))))
            return false;

        // The page target that shows `url`.
        QString pageSocket;
        // Polled because the endpoint can answer before the page is listed; a failed request has
        // an empty body, parses to no targets and is tried again. The first target of type "page"
        // is taken, without comparing its address.
        waitUntil(
            [&] {
                const HttpAnswer list
                    = httpRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/json/list").arg(devtoolsPort)));
                const QJsonArray targets = QJsonDocument::fromJson(list.body).array();
                for (const QJsonValue &t : targets) {
                    if (t[QLatin1String("type")].toString() == QLatin1String("page")) {
                        pageSocket = t[QLatin1String("webSocketDebuggerUrl")].toString();
                        return true;
                    }
                }
                return false;
            },
            30000);
        if (pageSocket.isEmpty() || !page.open(QUrl(pageSocket)))
            return false;
        browser.call(QStringLiteral("Browser.setDownloadBehavior"),
                     {{"behavior", "allow"}, {"downloadPath", downloads.path()}});
        return true;
    }

    // Evaluates `expression` in the page (with a user gesture, so that
    // downloads are allowed) and returns its value.
    QJsonValue eval(const QString &expression, int timeoutMs = 30000)
    {
        // returnByValue asks for the JSON value instead of a handle to a remote object;
        // awaitPromise makes a promise yield what it resolves to.
        const QJsonObject r = page.call(QStringLiteral("Runtime.evaluate"),
                                        {{"expression", expression}, {"returnByValue", true},
                                         {"awaitPromise", true}, {"userGesture", true}},
                                        timeoutMs);
        // call() has stripped one "result" already, so {"result":{"type":"number","value":3}}
        // gives 3. After a timeout or protocol error the lookups end in an undefined value.
        return r.value(QLatin1String("result")).toObject().value(QLatin1String("value"));
    }
    // A value that is not a string gives an empty one: 3 becomes "", not "3".
    QString text(const QString &expression) { return eval(expression).toString(); }

    // Waits until `expression` evaluates to `expected`.
    bool waitFor(const QString &expression, const QJsonValue &expected, int timeoutMs = 15000)
    {
        // The comparison is strict about type, so "3" does not match 3. Each evaluation may itself
        // take up to timeoutMs, so a page that stops answering can hold this longer than
        // timeoutMs.
        return waitUntil([&] { return eval(expression, timeoutMs) == expected; }, timeoutMs);
    }

    // The bytes of a finished download named `name`.
    QByteArray download(const QString &name, int timeoutMs = 15000)
    {
        const QString path = QDir(downloads.path()).filePath(name);
        QByteArray bytes;
        waitUntil(
            [&] {
                // Chromium keeps unfinished data under the .crdownload name, so the file counts as
                // complete when that companion is gone.
                if (!QFile::exists(path) || QFile::exists(path + QStringLiteral(".crdownload")))
                    return false;
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly))
                    return false;
                bytes = f.readAll();
                return true;
            },
            timeoutMs);
        // Empty after a timeout, and equally for a finished download of zero bytes.
        return bytes;
    }

    void quit()
    {
        // Makes a second call harmless, such as the destructor's after an explicit quit().
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            // Waits again so that the killed process has ended before its QProcess and folders are
            // destroyed.
            process.waitForFinished(5000);
        }
    }

    // Members are destroyed in reverse order after the destructor has run quit(), so both folders
    // are removed once the links and the process object are gone.
    QTemporaryDir profile;
    QTemporaryDir downloads;
    QProcess process;
    quint16 devtoolsPort = 0;
    DevToolsLink browser;
    DevToolsLink page;
};
