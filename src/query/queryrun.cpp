#include "queryrun.h"

#include "appsettings.h"
#include "connectionmanager.h"
#include "historymanager.h"
#include "profilemanager.h"
#include "queryexecutor.h"
#include "statementguard.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

bool takesLimit(const QString &driver)
{
    return driver == QLatin1String("QPSQL") || driver == QLatin1String("QMYSQL")
        || driver == QLatin1String("QMARIADB") || driver == QLatin1String("QSQLITE");
}

} // namespace

QueryRun::QueryRun(QueryExecutor *executor, ConnectionManager *connections, ProfileManager *profiles,
                   HistoryManager *history, AppSettings *settings, QObject *parent)
    : QObject(parent)
    , m_executor(executor)
    , m_connections(connections)
    , m_profiles(profiles)
    , m_history(history)
    , m_settings(settings)
{
    connect(m_executor, &QueryExecutor::executionStarted, this, &QueryRun::onStarted);
    connect(m_executor, &QueryExecutor::executionError, this, &QueryRun::onError);
    connect(m_executor, &QueryExecutor::executionCancelled, this, &QueryRun::onCancelled);
    connect(m_executor, &QueryExecutor::executionFinished, this, &QueryRun::onFinished);
    if (m_connections) {
        connect(m_connections, &ConnectionManager::connectionOpened, this, &QueryRun::onOpened);
        connect(m_connections, &ConnectionManager::connectionError, this, &QueryRun::onOpenFailed);
    }
}

QStringList QueryRun::limitDrivers() const
{
    return {QStringLiteral("QPSQL"), QStringLiteral("QMYSQL"), QStringLiteral("QMARIADB"), QStringLiteral("QSQLITE")};
}

QString QueryRun::savedDriver(const QString &connection) const
{
    const ConnectionParams *record = m_connections ? m_connections->record(connection) : nullptr;
    return record ? record->driver : QString();
}

// The driver that decides whether the clause may go is the connection's
// own, open or not (a closed connection's run fails and may be retried with
// its clause); the dialect of the lexing is the open session's, as the
// executor reads it.
SqlText QueryRun::plan(const QString &text, const QString &connection, int rowLimit, int &cap) const
{
    const RunPlan plan(text, m_executor->openDriver(connection));
    cap = rowLimit;
    const bool capped = rowLimit > 0 && takesLimit(savedDriver(connection)) && plan.limitable() && plan.readsOnly();
    return capped ? plan.limitedText(rowLimit) : plan.sqlText();
}

QString QueryRun::planned(const QString &text, const QString &connection, int rowLimit) const
{
    int cap = 0;
    return plan(text, connection, rowLimit, cap).text();
}

QueryRun::Run QueryRun::begin(int tabId, const QString &connection)
{
    Run run;
    if (m_executor->running() || m_inFlight)
        return run;
    run.id = m_nextId++;
    run.tabId = tabId;
    run.connection = connection;
    return run;
}

int QueryRun::start(int tabId, const QString &connection, const QString &text, int startLine,
                    const QVariantMap &options)
{
    Run run = begin(tabId, connection);
    if (run.id < 0)
        return -1;
    run.startLine = startLine;
    const ConnectionParams *record = m_connections ? m_connections->record(connection) : nullptr;
    if (record && m_profiles && !record->profileId.isEmpty())
        run.profile = m_profiles->profile(record->profileId);
    run.readOnly = StatementGuard::Profile::fromMap(run.profile).readOnly;
    const bool asIs = options.value(QStringLiteral("asIs")).toBool();
    const QVariant limit = options.value(QStringLiteral("rowLimit"));
    if (limit.isValid() && !asIs) {
        // The driver that decides whether the clause may go is the
        // connection's own, open or not (a closed connection's run fails and
        // may be retried with its clause); the dialect of the lexing is the
        // open session's, as the executor reads it.
        const RunPlan plan(text, m_executor->openDriver(connection));
        run.written = plan.sqlText();
        run.rowLimit = limit.toInt();
        run.planLimit = run.rowLimit;
        run.limitable = run.planLimit > 0 && takesLimit(savedDriver(connection)) && plan.limitable();
    } else {
        run.written = SqlText(text, m_executor->openDriver(connection));
        run.rowLimit = limit.isValid() ? limit.toInt() : -1;
    }
    m_waiting = Run();
    const bool filled = asIs || options.value(QStringLiteral("filled")).toBool();
    if (!filled && !run.written.placeholders().isEmpty()) {
        m_waiting = run;
        emit parametersWanted(run.id, run.tabId, run.written.text(), placeholderList(run.written),
                              QStringLiteral("run"));
        return run.id;
    }
    capWritten(run);
    guardAndSend(run);
    return run.id;
}

// Never capped: a read that also writes (SELECT … INTO, WITH … INSERT).
void QueryRun::capWritten(Run &run) const
{
    const bool capped = run.limitable && StatementGuard::readsOnly(run.written.statementTexts());
    run.text = capped ? RunPlan::capped(run.written, run.planLimit) : run.written;
}

QVariantList QueryRun::placeholderList(const SqlText &text)
{
    QVariantList out;
    for (const SqlText::Placeholder &p : text.placeholders())
        out << QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("positional"), p.positional}};
    return out;
}

QVariantList QueryRun::placeholders(const QString &text, const QString &connection) const
{
    return placeholderList(SqlText(text, m_executor->openDriver(connection)));
}

QString QueryRun::literal(const QString &raw, const QString &driver)
{
    return SqlText::literal(raw, driver);
}

void QueryRun::supplyParameters(int runId, const QVariantMap &values)
{
    if (m_waiting.id != runId || runId < 0)
        return;
    Run run = std::exchange(m_waiting, Run());
    QMap<QString, QString> typed;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        typed.insert(it.key(), it.value().isNull() ? QString() : it.value().toString());
    // Filled in from the one lexing: the literals are pieces of their own.
    run.written = run.written.filled(typed);
    if (run.explain) {
        explainChecked(run);
        return;
    }
    capWritten(run);
    guardAndSend(run);
}

int QueryRun::explain(int tabId, const QString &connection, const QString &text, bool analyze)
{
    Run run;
    run.id = m_nextId++;
    run.tabId = tabId;
    run.connection = connection;
    run.explain = true;
    run.analyze = analyze;
    const ConnectionParams *record = m_connections ? m_connections->record(connection) : nullptr;
    if (record && m_profiles && !record->profileId.isEmpty())
        run.profile = m_profiles->profile(record->profileId);
    run.written = SqlText(text, m_executor->openDriver(connection));
    m_waiting = Run();
    if (!run.written.placeholders().isEmpty()) {
        m_waiting = run;
        emit parametersWanted(run.id, run.tabId, run.written.text(), placeholderList(run.written),
                              QStringLiteral("explain"));
        return run.id;
    }
    explainChecked(run);
    return run.id;
}

// One statement, through the guard as a run; ANALYZE executes it, so only
// a read, as read-only mode judges it, gets it.
void QueryRun::explainChecked(const Run &run)
{
    const QStringList statements = run.written.statementTexts();
    if (statements.size() > 1) {
        emit explainFailed(run.id, run.tabId, run.written.text(), QStringLiteral("Explain takes one statement."));
        return;
    }
    const StatementGuard::Verdict verdict =
        StatementGuard::check(statements, StatementGuard::Profile::fromMap(run.profile));
    if (verdict.outcome == StatementGuard::Outcome::Blocked) {
        emit refused(run.id, run.tabId, verdict.message);
        return;
    }
    const QString statement = statements.isEmpty() ? run.written.text() : statements.first();
    static const QRegularExpression reading(QStringLiteral("^\\s*(?:select|with)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const bool reads = reading.match(statement).hasMatch() && StatementGuard::readsOnly({statement});
    m_explained = run;
    emit explainChanged();
    emit explainReady(run.id, run.tabId, statement, run.written.text(), run.analyze && reads);
}

void QueryRun::guardAndSend(Run run)
{
    const StatementGuard::Verdict verdict =
        StatementGuard::check(run.text.statementTexts(), StatementGuard::Profile::fromMap(run.profile));
    switch (verdict.outcome) {
    case StatementGuard::Outcome::Go:
        send(run);
        break;
    case StatementGuard::Outcome::Blocked:
        emit refused(run.id, run.tabId, verdict.message);
        break;
    case StatementGuard::Outcome::Confirm:
        m_waiting = run;
        emit confirmationWanted(run.id, run.tabId, verdict.message);
        break;
    }
}

void QueryRun::confirm(int runId)
{
    if (m_waiting.id != runId || runId < 0)
        return;
    send(std::exchange(m_waiting, Run()));
}

void QueryRun::decline(int runId)
{
    if (m_waiting.id == runId)
        m_waiting = Run();
}

int QueryRun::sendEdit(int tabId, const QString &connection, const QString &sql, const QString &readBack)
{
    Run run = begin(tabId, connection);
    if (run.id < 0)
        return -1;
    run.text = SqlText(sql, m_executor->openDriver(connection));
    run.written = run.text;
    run.edit = true;
    run.readBack = readBack;
    send(run);
    return run.id;
}

void QueryRun::send(const Run &run)
{
    if (m_executor->running())
        return;
    m_sent = run;
    // Fixed now: what another caller writes meanwhile is no cap of this run.
    m_sent.cap = run.rowLimit >= 0 ? run.rowLimit : m_executor->rowLimit();
    m_inFlight = true;
    m_cancelled = false;
    emit runChanged();
    emit sent(run.id, run.tabId,
              {{QStringLiteral("text"), run.text.text()},
               {QStringLiteral("connection"), run.connection},
               {QStringLiteral("startLine"), run.startLine},
               {QStringLiteral("rowLimit"), run.rowLimit},
               {QStringLiteral("edit"), run.edit}});
    if (run.edit) {
        m_executor->executeEdit(run.connection, run.text.text(), run.readBack);
    } else {
        QueryExecutor::Options options;
        options.readOnly = run.readOnly;
        options.rowLimit = m_sent.cap;
        m_executor->run(run.tabId, run.connection, run.text, options);
    }
    // A start the executor ignored (a text of white space only) or refused
    // (its error is out already): nothing of this run is under way.
    if (!m_executor->running())
        m_inFlight = false;
}

bool QueryRun::isConnectionError(const QString &message)
{
    // A write the read-only server refused names the connection, yet
    // nothing was lost.
    if (message.startsWith(StatementGuard::readOnlyMessage()))
        return false;
    static const QRegularExpression lost(QStringLiteral("connect|network|lost|gone|closed|refused|timeout|broken pipe"),
                                         QRegularExpression::CaseInsensitiveOption);
    return lost.match(message).hasMatch();
}

// Reconnect does nothing for a connection that still counts as open or
// that no longer exists: a retry would then wait for ever.
bool QueryRun::reconnectable(const QString &connection) const
{
    return m_connections && m_connections->record(connection) && !m_connections->isConnected(connection);
}

bool QueryRun::retryable(const QString &text, const QString &connection, bool sent) const
{
    Q_UNUSED(text);
    // Nothing of it reached the server: sent on the new session, it runs
    // once, whatever it does.
    return !sent && reconnectable(connection);
}

void QueryRun::setRetry(const Run &run, bool pending)
{
    m_retry = run;
    if (m_retryPending == pending)
        return;
    m_retryPending = pending;
    emit retryPendingChanged();
}

void QueryRun::onStarted()
{
    if (!m_inFlight)
        return;
    m_startedAt = QDateTime::currentMSecsSinceEpoch();
    m_cancelled = false;
    emit runChanged();
    emit started(m_sent.id, m_sent.tabId);
}

void QueryRun::onError(const QString &message, bool sent)
{
    if (!m_inFlight)
        return;
    // A start the executor refused: nothing of it will finish.
    if (!m_executor->running())
        m_inFlight = false;
    Run run = m_sent;
    run.resend = true;
    const bool autoReconnect = m_settings && m_settings->autoReconnect();
    const bool lost = isConnectionError(message) && autoReconnect && !m_retryPending;
    // Nothing of it reached the server (a session found dead before the
    // first statement went): it opens a new one and is sent there once. (A
    // cell edit is not: its grid has let it go.)
    if (lost && !sent && !run.edit && reconnectable(run.connection)) {
        setRetry(run, true);
        emit reconnecting(run.id, run.tabId);
        m_connections->reconnect(run.connection);
        return;
    }
    if (m_retryPending)
        setRetry(Run(), false);
    emit failed(run.id, run.tabId, message, run.text.lineOf(m_executor->failedStatement(), run.startLine));
    // The server ended the session under a statement: the error says so,
    // and the connection is opened again for the next run without sending
    // this one again.
    if (lost && sent && reconnectable(run.connection)) {
        run.resend = false;
        setRetry(run, true);
        m_connections->reconnect(run.connection);
    }
}

void QueryRun::onCancelled()
{
    if (!m_inFlight)
        return;
    m_cancelled = true;
    emit runChanged();
    if (!m_sent.edit)
        emit cancelled(m_sent.id, m_sent.tabId);
}

void QueryRun::onFinished(bool success, qlonglong elapsedMs, int rowCount, int rowsAffected)
{
    if (!m_inFlight)
        return;
    m_inFlight = false;
    const Run run = m_sent;
    // A cell edit keeps the tab's rows and adds no history.
    if (run.edit) {
        m_sent.edit = false;
        emit runChanged();
        emit editFinished(run.id, success, elapsedMs, rowsAffected);
        return;
    }
    m_movesContext = success && run.text.movesContext();
    emit runChanged();
    ResultModel *model = m_executor->tabResultModel(run.tabId);
    const QVariantMap outcome{
        {QStringLiteral("success"), success},
        {QStringLiteral("rowCount"), success ? rowCount : 0},
        {QStringLiteral("rowsAffected"), success ? rowsAffected : 0},
        {QStringLiteral("rowLimit"), run.cap},
        {QStringLiteral("elapsedMs"), elapsedMs},
        {QStringLiteral("cancelled"), m_cancelled},
        {QStringLiteral("truncated"), model && model->truncated()},
        {QStringLiteral("columns"), success && model && !model->columnNames().isEmpty()},
        {QStringLiteral("movesContext"), m_movesContext},
        {QStringLiteral("text"), run.text.text()},
        {QStringLiteral("startLine"), run.startLine},
    };
    // The history first: a handler of finished may start the next run. A
    // text that sets a password in the clear stays out of it: a re-run from
    // there could never carry the real one.
    // It keeps the text as written, without the clause the run added.
    if (m_history && !run.text.secrets().found)
        m_history->add(run.connection, run.written.text(), success, rowCount > 0 ? rowCount : rowsAffected,
                       elapsedMs);
    emit finished(run.id, run.tabId, outcome);
}

void QueryRun::onOpened(const QString &name)
{
    if (!m_retryPending || name != m_retry.connection)
        return;
    const Run again = m_retry;
    setRetry(Run(), false);
    if (!again.resend)
        return;
    emit retrying(again.id, again.tabId);
    sendWhenIdle(again);
}

void QueryRun::sendWhenIdle(const Run &run)
{
    if (m_executor->running()) {
        // The failed run is still being wound up: sent once it has ended.
        QMetaObject::invokeMethod(
            this, [this, run] { sendWhenIdle(run); }, Qt::QueuedConnection);
        return;
    }
    send(run);
}

void QueryRun::onOpenFailed(const QString &name, const QString &error)
{
    if (!m_retryPending || name != m_retry.connection)
        return;
    const Run again = m_retry;
    setRetry(Run(), false);
    emit reconnectFailed(again.id, again.tabId, QStringLiteral("Reconnect failed: ") + error, again.resend,
                         again.startLine);
}
