#pragma once

#include "runplan.h"
#include "sqltext.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class AppSettings;
class ConnectionManager;
class HistoryManager;
class ProfileManager;
class QueryExecutor;

// A run of an editor tab's text, from "run this" to its outcome, as one
// object: the screens hand it the tab, the connection, the text and the
// editor line the text starts on, and hear back by signal, each with the
// run's id and tab. The text is lexed once (SqlText, in the dialect of the
// connection's open session); the row-limit clause, the statement guard, the
// parameter finder, the executor, the masked text and the schema check all
// read that one value.
//
// The road: the row-limit clause goes to one read on a server that takes
// LIMIT, never stacked on the clause of a text sent before, nor to a read
// that also writes; a text with placeholders asks for its parameters
// (parametersWanted; the answer comes back through supplyParameters); the
// guard refuses (refused) or asks for a confirmation (confirmationWanted,
// answered by confirm or decline); then the executor runs the text for the
// run's tab with the run's row cap. A run whose connection was lost before
// any of it reached the server is sent once the connection is open again,
// whatever it does (reconnecting, retrying, reconnectFailed); one the
// server ended under a statement is not, but the connection is reopened for
// the next run. The history entry is written at the end, except for a text
// that sets a password in the clear.
//
// One run at a time, as the executor runs one: a start while a run is in
// flight answers -1 and the screen says so. A run waiting for its parameters
// or its confirmation is dropped by the next start.
class QueryRun : public QObject
{
    Q_OBJECT
    // A failed run waits for its connection to be opened again.
    Q_PROPERTY(bool retryPending READ retryPending NOTIFY retryPendingChanged)
    // The drivers whose servers take the row-limit clause.
    Q_PROPERTY(QStringList limitDrivers READ limitDrivers CONSTANT)
    // The last run handed to the executor, read by every screen from here:
    // its text as sent (with its clause and filled-in parameters), tab,
    // connection, start line (the editor line its marks count from), row
    // cap (-1 for a text sent with none of its own: the executor's) and
    // whether it is a cell edit (false again once the edit has ended).
    Q_PROPERTY(QString text READ text NOTIFY runChanged)
    Q_PROPERTY(int tabId READ tabId NOTIFY runChanged)
    Q_PROPERTY(QString connection READ connection NOTIFY runChanged)
    Q_PROPERTY(int startLine READ startLine NOTIFY runChanged)
    Q_PROPERTY(int rowLimit READ rowLimit NOTIFY runChanged)
    Q_PROPERTY(bool edit READ edit NOTIFY runChanged)
    // When the executor took it (ms since the epoch), whether it was stopped
    // on request, and whether the last run that finished may have moved the
    // database context (search path, USE): it succeeded and its text holds
    // a statement that moves it.
    Q_PROPERTY(qint64 startedAt READ startedAt NOTIFY runChanged)
    Q_PROPERTY(bool cancelled READ cancelled NOTIFY runChanged)
    Q_PROPERTY(bool movesContext READ movesContext NOTIFY runChanged)
    // The last Explain handed to the planner (explainReady): its request
    // id, tab and the text asked for; -1 and empty before the first.
    Q_PROPERTY(int explainId READ explainId NOTIFY explainChanged)
    Q_PROPERTY(int explainTabId READ explainTabId NOTIFY explainChanged)
    Q_PROPERTY(QString explainText READ explainText NOTIFY explainChanged)

public:
    // None of them is owned; without profiles no guard applies, without a
    // history no entry is written, without settings a run never reconnects.
    QueryRun(QueryExecutor *executor, ConnectionManager *connections, ProfileManager *profiles,
             HistoryManager *history, AppSettings *settings, QObject *parent = nullptr);

    // Starts a run; answers its id, or -1 when a run is in flight. The
    // connection's safety profile guards it (a read-only one also has the
    // server hold the run read-only). Options: "rowLimit" (int, the picked
    // limit: 0 or less for none; left out, the text goes as it is, under the
    // executor's own cap), "filled" (the text's parameters are filled in
    // already: none is asked for), "asIs" (no clause and no question: the
    // text goes as it is, "rowLimit" the executor's cap for it).
    Q_INVOKABLE int start(int tabId, const QString &connection, const QString &text, int startLine,
                          const QVariantMap &options = QVariantMap());
    // The parameter dialog's values for the waiting run or Explain (name to
    // typed text): its text is filled in from its one lexing, then goes on
    // to the guard. Nothing for another run.
    Q_INVOKABLE void supplyParameters(int runId, const QVariantMap &values);
    // Explain of one statement of a tab: read once like a run's text (its
    // parameters asked for, the guard's refusal), then explainReady with the
    // statement to plan, or explainFailed. Answers the request's id; it runs
    // beside a run in flight.
    Q_INVOKABLE int explain(int tabId, const QString &connection, const QString &text, bool analyze);
    // The placeholders a run of `text` on the connection asks for:
    // [{name, positional}], in the open session's dialect.
    Q_INVOKABLE QVariantList placeholders(const QString &text, const QString &connection) const;
    // The literal a typed value becomes in the driver's dialect.
    Q_INVOKABLE static QString literal(const QString &raw, const QString &driver);
    // The answer to confirmationWanted: sent, or dropped. Taken once.
    Q_INVOKABLE void confirm(int runId);
    Q_INVOKABLE void decline(int runId);
    // A cell edit's one UPDATE; editFinished follows, no history. Answers
    // the run's id, or -1 when a run is in flight. `readBack` selects the
    // edited cell, read once the edit has committed (QueryExecutor::executeEdit).
    Q_INVOKABLE int sendEdit(int tabId, const QString &connection, const QString &sql,
                             const QString &readBack = QString());

    // The text as a run would send it with the limit `rowLimit` (0 or less:
    // none) on the connection: the row-limit clause added where it may go.
    Q_INVOKABLE QString planned(const QString &text, const QString &connection, int rowLimit) const;
    // Whether a failed run may be sent again after a reconnect: nothing of it
    // reached the server and the connection can be reopened.
    Q_INVOKABLE bool retryable(const QString &text, const QString &connection, bool sent) const;
    // Whether an error reads as a lost connection.
    Q_INVOKABLE static bool isConnectionError(const QString &message);

    QString text() const { return m_sent.text.text(); }
    int tabId() const { return m_sent.tabId; }
    QString connection() const { return m_sent.connection; }
    int startLine() const { return m_sent.startLine; }
    int rowLimit() const { return m_sent.rowLimit; }
    bool edit() const { return m_sent.edit; }
    qint64 startedAt() const { return m_startedAt; }
    bool cancelled() const { return m_cancelled; }
    bool movesContext() const { return m_movesContext; }
    int explainId() const { return m_explained.id; }
    int explainTabId() const { return m_explained.tabId; }
    QString explainText() const { return m_explained.written.text(); }
    bool retryPending() const { return m_retryPending; }
    QStringList limitDrivers() const;

signals:
    void retryPendingChanged();
    void runChanged();
    void explainChanged();
    // `params`: [{name, positional}] as the run's one lexing found them;
    // `purpose`: "run" or "explain".
    void parametersWanted(int runId, int tabId, const QString &text, const QVariantList &params,
                          const QString &purpose);
    // Explain may go: `statement` is the one to plan, `text` what was asked
    // for (filled in), `analyze` granted only to a read.
    void explainReady(int runId, int tabId, const QString &statement, const QString &text, bool analyze);
    void explainFailed(int runId, int tabId, const QString &text, const QString &message);
    void confirmationWanted(int runId, int tabId, const QString &message);
    void refused(int runId, int tabId, const QString &message);
    // The run goes to the executor (also a retry): `run` holds its text as
    // sent, connection, startLine, rowLimit and edit, as the getters above.
    void sent(int runId, int tabId, const QVariantMap &run);
    // The executor took it.
    void started(int runId, int tabId);
    // `outcome`: success, rowCount, rowsAffected, rowLimit (the cap the run
    // was sent with), elapsedMs, cancelled, truncated, columns (the result
    // has columns), movesContext, and the run's text and startLine.
    void finished(int runId, int tabId, const QVariantMap &outcome);
    // The run failed; `line` is the editor line of the statement it failed
    // in (the server counts an error's line from there).
    void failed(int runId, int tabId, const QString &message, int line);
    void cancelled(int runId, int tabId);
    void reconnecting(int runId, int tabId);
    void retrying(int runId, int tabId);
    // The reopen failed; `resend` when the run was to be sent again (its
    // running mark then gives way).
    void reconnectFailed(int runId, int tabId, const QString &message, bool resend, int line);
    void editFinished(int runId, bool success, qlonglong elapsedMs, int rowsAffected);

private:
    struct Run
    {
        int id = -1;
        int tabId = -1;
        QString connection;
        SqlText written; // as written, parameters filled: what the history keeps
        SqlText text;    // as sent: with its clause
        int startLine = 1;
        int rowLimit = -1;
        int cap = 0; // the cap it was sent with: rowLimit, or the executor's then
        bool readOnly = false;
        bool edit = false;
        QString readBack; // an edit's SELECT of the cell it writes
        QVariantMap profile;
        bool resend = true; // sent again once reconnected
        int planLimit = 0;  // the clause's limit, when one may be added
        bool limitable = false;
        bool explain = false; // an Explain waiting for its parameters
        bool analyze = false;
    };

    // A new run's id, tab and connection; id -1 while a run is in flight.
    Run begin(int tabId, const QString &connection);
    // The connection's own driver, open or not; empty for no such connection.
    QString savedDriver(const QString &connection) const;
    // The run's text planned: its clause added, lexed once.
    SqlText plan(const QString &text, const QString &connection, int rowLimit, int &cap) const;
    // The written text of a run made into the one it sends: with its clause
    // where it may go.
    void capWritten(Run &run) const;
    void explainChecked(const Run &run);
    static QVariantList placeholderList(const SqlText &text);
    void guardAndSend(Run run);
    void send(const Run &run);
    void sendWhenIdle(const Run &run);
    void setRetry(const Run &run, bool pending);
    bool reconnectable(const QString &connection) const;

    void onStarted();
    void onError(const QString &message, bool sent);
    void onCancelled();
    void onFinished(bool success, qlonglong elapsedMs, int rowCount, int rowsAffected);
    void onOpened(const QString &name);
    void onOpenFailed(const QString &name, const QString &error);

    QueryExecutor *m_executor;
    ConnectionManager *m_connections;
    ProfileManager *m_profiles;
    HistoryManager *m_history;
    AppSettings *m_settings;
    int m_nextId = 1;
    Run m_waiting; // for its parameters or its confirmation
    Run m_sent;    // the last run handed to the executor
    bool m_inFlight = false;
    bool m_cancelled = false;
    qint64 m_startedAt = 0;
    bool m_movesContext = false;
    Run m_explained; // the last Explain handed to the planner
    Run m_retry;
    bool m_retryPending = false;
};
