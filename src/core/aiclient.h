#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CredentialStore;
class LogManager;
class QNetworkAccessManager;
class QNetworkReply;

// Turns a request in plain language into one SQL statement through an AI
// provider: "anthropic" (messages API), "openai" (chat completions) or
// "ollama" (a chat server the user runs), compared in lower case. One
// request at a time; a `generate` while busy is dropped without a word.
// Every busy period ends with exactly one `resultReady`, `errorOccurred` or
// `cancelled`, after `loading` turned false, and one "AI" entry in the
// activity log.
//
// API keys live only in the credential store, under "ai_" + the lower-cased
// provider (never read for ollama); they are sent only to the provider's
// HTTPS endpoint and never logged. Ollama is reached over https://, or over
// plain http:// only on this machine, since the prompt and the schema go with
// every request.
class AiClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString ollamaUrl READ ollamaUrl WRITE setOllamaUrl NOTIFY ollamaUrlChanged)

public:
    static const QString DefaultOllamaUrl;    // "http://localhost:11434", as in AppSettings
    static const QString AnthropicEndpoint;   // "https://api.anthropic.com"
    static const QString OpenAiEndpoint;      // "https://api.openai.com"
    static constexpr int TransferTimeoutMs = 120000;

    // Neither is owned; the log may be null.
    AiClient(CredentialStore *credentials, LogManager *log, QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString provider() const { return m_provider; }
    QString model() const { return m_model; }
    QString ollamaUrl() const { return m_ollamaUrl; }
    // Each emits only on a change; the next request sent uses the new value.
    void setProvider(const QString &value);
    void setModel(const QString &value);
    void setOllamaUrl(const QString &value);

    // C++ only: where the keyed providers are reached (scheme, host and port;
    // the API paths are appended), and the idle time after which a transfer
    // is aborted. Tests aim these at a loopback server.
    void setAnthropicBaseUrl(const QString &url) { m_anthropicBase = url; }
    void setOpenAiBaseUrl(const QString &url) { m_openAiBase = url; }
    void setTransferTimeout(int ms);

    // The provider's default model for an empty `model`.
    static QString defaultModel(const QString &provider);
    // The instructions sent with every request; the dialect and the schema
    // paragraphs only when they are not empty.
    static QString systemPrompt(const QString &schema, const QString &dialect);
    // The SQL of an answer: where it holds fenced blocks (``` with an
    // optional language tag, in any case), the inside of the first block
    // tagged "sql", else of the first block, trimmed; otherwise the whole
    // answer trimmed. Prose around a block never reaches the editor.
    static QString extractSql(const QString &text);

    Q_INVOKABLE void generate(const QString &prompt, const QString &schema, const QString &dialect = QString());
    // Ends the pending request, if any: its network reply is aborted, and
    // neither its answer nor its error is reported; `cancelled` follows.
    Q_INVOKABLE void cancel();
    // Stores the key for the current provider; `apiKeySaved` reports the outcome.
    Q_INVOKABLE void saveApiKey(const QString &key);
    // Answers with `apiKeyPresent`: at once for ollama, else after the read
    // (a failed read counts as absent).
    Q_INVOKABLE void checkApiKey();

signals:
    void loadingChanged();
    void providerChanged();
    void modelChanged();
    void ollamaUrlChanged();
    void resultReady(const QString &sql);
    void errorOccurred(const QString &message);
    void cancelled();
    void apiKeyPresent(bool present);
    // `error` is empty when the key was stored.
    void apiKeySaved(bool ok, const QString &error);

private:
    QString providerId() const { return m_provider.toLower(); }
    QString effectiveModel() const;
    void dispatch(const QString &key, const QString &prompt, const QString &schema);
    void sendAnthropic(const QString &key, const QString &prompt, const QString &schema);
    void sendOpenAi(const QString &key, const QString &prompt, const QString &schema);
    void sendOllama(const QString &prompt, const QString &schema);
    // Posts the body; the answer goes to `handle` with the parsed top-level
    // object, unless the reply failed.
    template<typename Handler>
    void post(QNetworkReply *reply, Handler handle);
    void succeed(const QString &text);
    void fail(const QString &message);
    void setLoading(bool value);

    CredentialStore *m_credentials;
    LogManager *m_log;
    QNetworkAccessManager *m_network;
    bool m_loading = false;
    // Counts requests, so that a key read finishing after a cancel is
    // recognised as stale; the reply in flight, if any.
    quint64 m_request = 0;
    QPointer<QNetworkReply> m_reply;
    QString m_provider = QStringLiteral("anthropic");
    QString m_model;
    QString m_ollamaUrl = DefaultOllamaUrl;
    QString m_prompt;
    QString m_dialect;
    QString m_anthropicBase = AnthropicEndpoint;
    QString m_openAiBase = OpenAiEndpoint;
};
