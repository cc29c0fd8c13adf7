#pragma once

#include "diffbaseline.h"
#include "resultmodel.h"
#include "resulttask.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The diff pane's comparison of the rows in view with a baseline: at once
// while the view is small enough to stay inside a frame, else on the thread
// pool against the rows as they were at the request, the old report cleared
// at once; a newer request supersedes the one running.
//
// Two things stay off the GUI thread that a script-side request would do on
// it for every filter keystroke: the baseline is taken from script once per
// baseline (not once per request), and the report that lands holds only the
// rows the pane can list (`listed`), not one map per row of the result.
class DiffAnalysis : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A ResultModel; anything else compares nothing.
    Q_PROPERTY(QObject *model READ model WRITE setModel NOTIFY modelChanged)
    // A DiffBaseline, or a snapshot as a map (ResultModel::snapshot's, or one
    // loaded from the store); anything else compares nothing.
    Q_PROPERTY(QVariant baseline READ baseline WRITE setBaseline NOTIFY baselineChanged)
    // ResultModel::diffAgainst's key column; outside the columns, whole rows.
    Q_PROPERTY(int keyColumn READ keyColumn WRITE setKeyColumn NOTIFY keyColumnChanged)
    // A pane's ResultFollower.seen: each move asks again.
    Q_PROPERTY(int seen READ seen WRITE setSeen NOTIFY seenChanged)
    // False: nothing is asked and the result is null.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Rows in view up to which the comparison runs at once.
    Q_PROPERTY(int inlineRows READ inlineRows WRITE setInlineRows NOTIFY inlineRowsChanged)
    // The most rows the pane lists: the report keeps one more of each kind.
    Q_PROPERTY(int cap READ cap WRITE setCap NOTIFY capChanged)
    // ResultModel::analyse's arguments for "diff" as this asks them.
    Q_PROPERTY(QVariantList args READ args NOTIFY argsChanged)
    // The latest report (`listed`), or invalid while it is worked out (or
    // was cancelled).
    Q_PROPERTY(QVariant result READ result NOTIFY resultChanged)
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    Q_PROPERTY(ResultTask *task READ task CONSTANT)

public:
    explicit DiffAnalysis(QObject *parent = nullptr);

    // The report with its rows cut to those a listing of at most `cap` rows
    // reads, with or without the "same" ones: the first cap + 1 rows and the
    // first cap + 1 rows that differ, in the report's order. Every other
    // field stays.
    static QVariantMap listed(QVariantMap report, int cap);

    QObject *model() const { return m_model; }
    void setModel(QObject *model);
    QVariant baseline() const { return m_baselineGiven; }
    void setBaseline(const QVariant &baseline);
    int keyColumn() const { return m_keyColumn; }
    void setKeyColumn(int column);
    int seen() const { return m_seen; }
    void setSeen(int seen);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int inlineRows() const { return m_inlineRows; }
    void setInlineRows(int rows);
    int cap() const { return m_cap; }
    void setCap(int cap);
    QVariantList args() const { return {m_baseline, m_keyColumn}; }
    QVariant result() const { return m_result; }
    bool working() const { return m_task->running(); }
    ResultTask *task() const { return m_task; }

    Q_INVOKABLE void cancel() { m_task->cancel(); }
    // The rows in view of `model` (a ResultModel) as a baseline, or null.
    Q_INVOKABLE DiffBaseline *hold(QObject *model) const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void modelChanged();
    void baselineChanged();
    void keyColumnChanged();
    void seenChanged();
    void enabledChanged();
    void inlineRowsChanged();
    void capChanged();
    void argsChanged();
    void resultChanged();
    void workingChanged();

private:
    void request();
    void setResult(const QVariant &result);

    ResultTask *m_task;
    QPointer<QObject> m_model;
    QVariant m_baselineGiven;
    QVariantMap m_baseline;
    int m_keyColumn = -1;
    int m_seen = 0;
    bool m_enabled = true;
    int m_inlineRows = 20000;
    int m_cap = 2000;
    QVariant m_result;
    bool m_complete = false;
    bool m_awaiting = false;
};
