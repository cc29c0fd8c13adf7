/*
 * Carries one prompt through a chain of asynchronous steps: generate() takes a request number and
 * reads the key, dispatch() picks the provider's sender, post() waits for the reply, and succeed()
 * or fail() closes the request. The Ollama path skips the key read and goes straight to its
 * sender. The steps share m_loading, m_request and m_reply, by which a late callback finds out
 * that its request is over. m_prompt and m_dialect are kept from generate() because later steps
 * need them for the log and the system prompt.
 */
#include "aiclient.h"

#include "credentialstore.h"
#include "logmanager.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

// These are built during static initialisation, and each AiClient copies them into its members, so
// an AiClient must not be constructed as a static object of another file, where they might still
// be empty.
const QString AiClient::DefaultOllamaUrl = QStringLiteral("http://localhost:11434");
const QString AiClient::AnthropicEndpoint = QStringLiteral("https://api.anthropic.com");
const QString AiClient::OpenAiEndpoint = QStringLiteral("https://api.openai.com");

namespace {
// Provider ids are compared with lower-cased text, so they have to stay in lower case here.
const QString Anthropic = QStringLiteral("anthropic");
const QString OpenAi = QStringLiteral("openai");
const QString Ollama = QStringLiteral("ollama");
const QString Category = QStringLiteral("AI");

// Expects the lower-cased id, so "OpenAI" and "openai" both lead to "ai_openai". A change to the
// prefix would leave keys that are already stored unfound.
QString keyName(const QString &providerId)
{
    return QStringLiteral("ai_") + providerId;
}

// Base URL (with or without a trailing slash) followed by an API path.
QUrl endpoint(QString base, const QString &path)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

// One chat entry in the role and content form that all three providers accept.
QJsonObject message(const QString &role, const QString &content)
{
    return QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("content"), content}};
}

// The prompt and the whole schema go with every request: over plain HTTP
// only to this machine.
bool ollamaUrlAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
}

AiClient::AiClient(CredentialStore *credentials, LogManager *log, QObject *parent)
    : QObject(parent)
    , m_credentials(credentials)
    , m_log(log)
    , m_network(new QNetworkAccessManager(this))
{
    // Applies to requests posted from now on. A transfer that stalls this long is aborted by Qt
    // and ends as an error reply, which post() hands to fail(), so a silent server cannot keep
    // m_loading true.
    m_network->setTransferTimeout(TransferTimeoutMs);
}

// The text is kept as given and not checked against the known ids; an unknown one shows up as an
// error when a request is made. The comparison is exact, so going from "openai" to "OpenAI" emits
// although the id stays the same.
void AiClient::setProvider(const QString &value)
{
    if (value == m_provider)
        return;
    m_provider = value;
    emit providerChanged();
}

void AiClient::setModel(const QString &value)
{
    if (value == m_model)
        return;
    m_model = value;
    emit modelChanged();
}

void AiClient::setOllamaUrl(const QString &value)
{
    if (value == m_ollamaUrl)
        return;
    m_ollamaUrl = value;
    emit ollamaUrlChanged();
}

void AiClient::setTransferTimeout(int ms)
{
    m_network->setTransferTimeout(ms);
}

// An unknown provider gives an empty string. The ids of the provider constants above are the ones
// that have a default.
QString AiClient::defaultModel(const QString &provider)
{
    const QString id = provider.toLower();
    if (id == Anthropic)
        return QStringLiteral("claude-haiku-4-5-20251001");
    if (id == OpenAi)
        return QStringLiteral("gpt-4o-mini");
    if (id == Ollama)
        return QStringLiteral("llama3.2");
    return QString();
}

QString AiClient::effectiveModel() const
{
    return m_model.isEmpty() ? defaultModel(m_provider) : m_model;
}

// The answer is asked for without Markdown, but a model may add it all the same, which is why
// succeed() still runs the text through extractSql().
QString AiClient::systemPrompt(const QString &schema, const QString &dialect)
{
    QString text = QStringLiteral(
        "You are an expert SQL assistant. Generate a SQL query based on the user's natural language "
        "request.\n\nIMPORTANT: Return ONLY the raw SQL query. No markdown, no code blocks, no "
        "explanations, no comments \u2014 just the SQL statement itself.\n");
    if (!dialect.isEmpty())
        text += QStringLiteral("\nTarget database: ") + dialect
            + QStringLiteral(". Write the query in this database's SQL dialect and avoid constructs it "
                             "does not support.\n");
    if (!schema.isEmpty())
        text += QStringLiteral("\nDatabase schema:\n") + schema;
    return text;
}

namespace {

// The end of the line at `from`: its line break, or the end of the text.
qsizetype lineEndAt(const QString &text, qsizetype from)
{
    const qsizetype nl = text.indexOf(QLatin1Char('\n'), from);
    return nl < 0 ? text.size() : nl;
}

// Whether `line` is a closing fence: only backticks, at least `length` of
// them, with blanks around.
bool closesFence(QStringView line, qsizetype length)
{
    const QStringView t = line.trimmed();
    if (t.size() < length)
        return false;
    for (const QChar c : t) {
        if (c != QLatin1Char('`'))
            return false;
    }
    return true;
}

} // namespace

// Example: in "```sql\nSELECT 1\n```" the fence at 0 has length 3 and its line ends at 6, so the
// tag is "sql" and the body starts at 7. The line at 16 closes the block, and the text from 7 to
// 16, trimmed, is "SELECT 1".
QString AiClient::extractSql(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QLatin1String fence("```");
    QString first;
    // A separate flag, since the first block may be empty and must still count as the first.
    bool found = false;
    qsizetype at = trimmed.indexOf(fence);
    while (at >= 0) {
        // A fence is a run of three backticks or more; the block ends at a
        // line of as many backticks or more, on its own, as Markdown reads
        // it: backticks inside the SQL (a MySQL name holding one) stay.
        qsizetype open = at;
        // Counting the whole run matters for the end: a block opened with four backticks is not
        // closed by a line of three.
        while (open < trimmed.size() && trimmed.at(open) == QLatin1Char('`'))
            ++open;
        const qsizetype length = open - at;
        const qsizetype lineEnd = lineEndAt(trimmed, open);
        QString tag;
        qsizetype from = open;
        // Without a closing line the block runs to the end of the text, as when an answer was cut
        // off; next then stays -1 and the search stops after this block.
        qsizetype end = trimmed.size();
        qsizetype next = -1; // where the search for the next block goes on
        const qsizetype sameLine = trimmed.indexOf(fence, open);
        if (sameLine >= 0 && sameLine < lineEnd) {
            // A block on one line (```SELECT 1```) names no language.
            end = sameLine;
            next = sameLine + fence.size();
        } else if (lineEnd < trimmed.size()) {
            // The fence's own line names the language.
            tag = trimmed.mid(open, lineEnd - open).trimmed().section(QLatin1Char(' '), 0, 0).toLower();
            from = lineEnd + 1;
            // Starts after the tag's line and tests whole lines, so a backtick run within a line
            // of SQL does not end the block.
            for (qsizetype line = from; line < trimmed.size();) {
                const qsizetype stop = lineEndAt(trimmed, line);
                if (closesFence(QStringView(trimmed).mid(line, stop - line), length)) {
                    end = line;
                    // Goes on behind the closing fence; a search from its start would take it for
                    // the opening of another block.
                    next = stop;
                    break;
                }
                line = stop + 1;
            }
        }
        const QString body = trimmed.mid(from, end - from).trimmed();
        // A block tagged "sql" wins at once, even when untagged or other blocks came before it.
        if (tag == QLatin1String("sql"))
            return body;
        if (!found) {
            first = body;
            found = true;
        }
        if (next < 0)
            break;
        at = trimmed.indexOf(fence, next);
    }
    return found ? first : trimmed;
}

void AiClient::setLoading(bool value)
{
    if (value == m_loading)
        return;
    m_loading = value;
    emit loadingChanged();
}

void AiClient::generate(const QString &prompt, const QString &schema, const QString &dialect)
{
    // Must come before the members are set: a second call would otherwise replace the prompt and
    // number of the request still running.
    if (m_loading)
        return;
    m_prompt = prompt;
    m_dialect = dialect;
    // The number tells requests apart where m_loading alone cannot: if request 1 is cancelled
    // (number 2) and a new one starts (number 3), the key read of request 1 finds m_loading true
    // but 1 is not 3, and returns.
    const quint64 request = ++m_request;
    setLoading(true);

    if (providerId() == Ollama) {
        sendOllama(prompt, schema);
        return;
    }
    // The key read may finish after this object is destroyed; the guarded pointer turns null then,
    // where a captured this would dangle.
    const QPointer<AiClient> self(this);
    m_credentials->read(keyName(providerId()), [self, request, prompt, schema](const QString &value, const QString &error) {
        if (!self || self->m_request != request || !self->m_loading)
            return;
        // Only "no entry" (or an empty one) means no key: a locked or
        // unreachable keychain says so in its own words.
        if (value.isEmpty() && (error.isEmpty() || CredentialStore::isNotFound(error)))
            self->fail(QStringLiteral("No API key saved for ") + self->m_provider
                       + QStringLiteral(". Add it in Settings \u2192 AI."));
        else if (!error.isEmpty())
            self->fail(error);
        else
            self->dispatch(value, prompt, schema);
    });
}

// An unknown provider gets this far only when a key is stored under its name; without one,
// generate() has already reported the missing key.
void AiClient::dispatch(const QString &key, const QString &prompt, const QString &schema)
{
    const QString id = providerId();
    if (id == Anthropic)
        sendAnthropic(key, prompt, schema);
    else if (id == OpenAi)
        sendOpenAi(key, prompt, schema);
    else
        fail(QStringLiteral("Unknown provider: ") + m_provider);
}

// Takes a reply that is already under way and makes it the one in flight. A template because each
// sender passes its own lambda; it is defined in this file, so it can be used only here.
template<typename Handler>
void AiClient::post(QNetworkReply *reply, Handler handle)
{
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, handle] {
        // The reply is emitting this signal, so it must not be deleted directly. This comes before
        // the check below so that a cancelled reply is freed too.
        reply->deleteLater();
        if (reply != m_reply)
            return;
        // Cleared before the outcome is reported: a slot may start the next request at once, and
        // clearing afterwards would drop that request's reply.
        m_reply = nullptr;
        if (reply->error() != QNetworkReply::NoError) {
            // The provider's error body is not read: the network layer's
            // text names the status.
            fail(reply->errorString());
            return;
        }
        // A body that is not a JSON object becomes an empty object, so the handlers see missing
        // members and need no parse check of their own.
        handle(QJsonDocument::fromJson(reply->readAll()).object());
    });
}

namespace {
QNetworkRequest jsonRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return request;
}

QByteArray compact(const QJsonObject &body)
{
    // Keys come out in ascending order.
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}
}

void AiClient::sendAnthropic(const QString &key, const QString &prompt, const QString &schema)
{
    QNetworkRequest request = jsonRequest(endpoint(m_anthropicBase, QStringLiteral("/v1/messages")));
    request.setRawHeader("x-api-key", key.toUtf8());
    request.setRawHeader("anthropic-version", "2023-06-01");
    // This API takes the system text as a field of its own, not as a message, and requires
    // max_tokens. An answer that reaches the limit is cut off, possibly before its closing fence.
    const QJsonObject body{
        {QStringLiteral("model"), effectiveModel()},
        {QStringLiteral("max_tokens"), 1024},
        {QStringLiteral("system"), systemPrompt(schema, m_dialect)},
        {QStringLiteral("messages"), QJsonArray{message(QStringLiteral("user"), prompt)}},
    };
    post(m_network->post(request, compact(body)), [this](const QJsonObject &answer) {
        const QJsonArray content = answer.value(QStringLiteral("content")).toArray();
        if (content.isEmpty()) {
            fail(QStringLiteral("Empty response from Anthropic"));
            return;
        }
        // Reads the first content block; if that holds no text, the result is an empty string and
        // not an error.
        succeed(content.first().toObject().value(QStringLiteral("text")).toString());
    });
}

void AiClient::sendOpenAi(const QString &key, const QString &prompt, const QString &schema)
{
    QNetworkRequest request = jsonRequest(endpoint(m_openAiBase, QStringLiteral("/v1/chat/completions")));
    request.setRawHeader("Authorization", QByteArray("Bearer ") + key.toUtf8());
    const QJsonObject body{
        {QStringLiteral("model"), effectiveModel()},
        {QStringLiteral("messages"), QJsonArray{message(QStringLiteral("system"), systemPrompt(schema, m_dialect)),
                                                 message(QStringLiteral("user"), prompt)}},
    };
    post(m_network->post(request, compact(body)), [this](const QJsonObject &answer) {
        const QJsonArray choices = answer.value(QStringLiteral("choices")).toArray();
        if (choices.isEmpty()) {
            fail(QStringLiteral("Empty response from OpenAI"));
            return;
        }
        // Each step of the chain yields an empty value when a member is missing, so an unexpected
        // shape ends as an empty result.
        succeed(choices.first()
                    .toObject()
                    .value(QStringLiteral("message"))
                    .toObject()
                    .value(QStringLiteral("content"))
                    .toString());
    });
}

void AiClient::sendOllama(const QString &prompt, const QString &schema)
{
    const QUrl url(m_ollamaUrl
                   + (m_ollamaUrl.endsWith(QLatin1Char('/')) ? QStringLiteral("api/chat")
                                                             : QStringLiteral("/api/chat")));
    // Tested on the final URL before anything is sent. Since no key is read for Ollama, this error
    // is emitted while generate() is still running.
    if (!ollamaUrlAllowed(url)) {
        fail(QStringLiteral("The Ollama URL must use https:// unless it points to this machine."));
        return;
    }
    // Streaming is switched off because Ollama otherwise answers with a series of JSON objects,
    // which the single parse in post() could not read.
    const QJsonObject body{
        {QStringLiteral("model"), effectiveModel()},
        {QStringLiteral("messages"), QJsonArray{message(QStringLiteral("system"), systemPrompt(schema, m_dialect)),
                                                 message(QStringLiteral("user"), prompt)}},
        {QStringLiteral("stream"), false},
    };
    post(m_network->post(jsonRequest(url), compact(body)), [this](const QJsonObject &answer) {
        // No emptiness check: an answer without content is an empty result.
        succeed(answer.value(QStringLiteral("message")).toObject().value(QStringLiteral("content")).toString());
    });
}

void AiClient::succeed(const QString &text)
{
    const QString sql = extractSql(text);
    // Loading ends before resultReady goes out, so a slot on that signal can call generate() again
    // without being turned away.
    setLoading(false);
    if (m_log) {
        m_log->append(QStringLiteral("info"), Category, QString(),
                      QStringLiteral("Generated SQL \u00B7 ") + effectiveModel(),
                      {{QStringLiteral("prompt"), m_prompt},
                       {QStringLiteral("provider"), m_provider},
                       {QStringLiteral("model"), m_model},
                       {QStringLiteral("sql"), sql}});
    }
    emit resultReady(sql);
}

// Shared end for a missing key, a refused URL, a network error and an empty answer. The message
// reaches the log and the signal in the same words.
void AiClient::fail(const QString &message)
{
    setLoading(false);
    if (m_log) {
        m_log->append(QStringLiteral("error"), Category, QString(), QStringLiteral("AI error: ") + message,
                      {{QStringLiteral("message"), message},
                       {QStringLiteral("provider"), m_provider},
                       {QStringLiteral("model"), m_model}});
    }
    emit errorOccurred(message);
}

void AiClient::cancel()
{
    if (!m_loading)
        return;
    // Makes a key read that is still pending stale, since at that stage there is no reply to
    // abort.
    ++m_request;
    if (QNetworkReply *reply = m_reply) {
        // The order matters: abort() emits finished at once, and the handler in post() must find
        // m_reply changed, or it would report the abort as an error.
        m_reply = nullptr;
        reply->abort();
    }
    setLoading(false);
    if (m_log) {
        m_log->append(QStringLiteral("info"), Category, QString(), QStringLiteral("AI request cancelled"),
                      {{QStringLiteral("prompt"), m_prompt},
                       {QStringLiteral("provider"), m_provider},
                       {QStringLiteral("model"), m_model}});
    }
    emit cancelled();
}

// The key name is fixed when the call is made, so a provider change before the write finishes does
// not redirect the key.
void AiClient::saveApiKey(const QString &key)
{
    const QPointer<AiClient> self(this);
    m_credentials->write(keyName(providerId()), key, [self](const QString &error) {
        if (self)
            emit self->apiKeySaved(error.isEmpty(), error);
    });
}

void AiClient::checkApiKey()
{
    // Ollama needs no key, so it counts as present without a read, and the signal is emitted from
    // inside this call.
    if (providerId() == Ollama) {
        emit apiKeyPresent(true);
        return;
    }
    const QPointer<AiClient> self(this);
    m_credentials->read(keyName(providerId()), [self](const QString &value, const QString &error) {
        if (self)
            emit self->apiKeyPresent(error.isEmpty() && !value.isEmpty());
    });
}
