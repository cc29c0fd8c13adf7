#pragma once

#include "resultmodel.h"
#include "resulttask.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One analysis of a pane over the rows in view, asked again on each move of
// `seen` (a pane's ResultFollower) and on each change of what it asks: worked
// out at once while the rows it reads are few enough to stay inside a frame,
// else on the thread pool against the rows as they were at the request, the
// old result cleared at once. A newer request supersedes the one running, so
// a filter keystroke cancels the analysis of the one before: only the request
// made last lands. What is asked (and how) is a subclass's.
class AnalysisRequest : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    // A ResultModel; anything else analyses nothing.
    Q_PROPERTY(QObject *model READ model WRITE setModel NOTIFY modelChanged)
    // A pane's ResultFollower.seen: each move asks again.
    Q_PROPERTY(int seen READ seen WRITE setSeen NOTIFY seenChanged)
    // False: nothing is asked and the result is null.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Rows read (see readRows) up to which the analysis runs at once.
    Q_PROPERTY(int inlineRows READ inlineRows WRITE setInlineRows NOTIFY inlineRowsChanged)
    // The latest result, or null while it is worked out (or was cancelled).
    Q_PROPERTY(QVariant result READ result NOTIFY resultChanged)
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    Q_PROPERTY(ResultTask *task READ task CONSTANT)

public:
    QObject *model() const { return m_model; }
    void setModel(QObject *model);
    int seen() const { return m_seen; }
    void setSeen(int seen);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int inlineRows() const { return m_inlineRows; }
    void setInlineRows(int rows);
    QVariant result() const { return m_result; }
    bool working() const { return m_task->running(); }
    ResultTask *task() const { return m_task; }

    Q_INVOKABLE void cancel() { m_task->cancel(); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void modelChanged();
    void seenChanged();
    void enabledChanged();
    void inlineRowsChanged();
    void resultChanged();
    void workingChanged();

protected:
    explicit AnalysisRequest(QObject *parent = nullptr);

    // Asks again, once the component is complete.
    void request();
    // Whether there is anything to ask, besides a model and `enabled`.
    virtual bool asks() const { return true; }
    // The rows the analysis reads: those in view, and a subclass's own.
    virtual qsizetype readRows(const ResultModel &model) const { return model.rowCount(); }
    // The analysis of the rows in view, on the calling thread.
    virtual QVariant analyseNow(ResultModel &model) const = 0;
    // The same started on `task`, over the rows as they are now.
    virtual void analyseOnPool(ResultTask &task, ResultModel &model) const = 0;

private:
    void setResult(QVariant result);

    ResultTask *m_task;
    QPointer<QObject> m_model;
    int m_seen = 0;
    bool m_enabled = true;
    int m_inlineRows = 20000;
    QVariant m_result;
    bool m_complete = false;
    // A run on the pool was asked last: its result lands.
    bool m_awaiting = false;
};
