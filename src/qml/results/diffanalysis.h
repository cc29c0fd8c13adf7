#pragma once

#include "analysisrequest.h"
#include "diffbaseline.h"

#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The diff pane's comparison of the rows in view with a baseline, asked as
// every AnalysisRequest is: at once while the rows in view and the
// baseline's are few, else on the thread pool, a newer request superseding
// the one running.
//
// Two things stay off the GUI thread that a script-side request would do on
// it for every filter keystroke: the baseline is taken from script once per
// baseline (not once per request), and the report that lands holds only the
// rows the pane can list (ResultDiff::compare's cap: the first cap + 1 rows and
// the first cap + 1 that differ), not one map per row of the result.
class DiffAnalysis : public AnalysisRequest
{
    Q_OBJECT
    QML_ELEMENT
    // A DiffBaseline, or a snapshot as a map (ResultModel::snapshot's, or one
    // loaded from the store); anything else compares nothing.
    Q_PROPERTY(QVariant baseline READ baseline WRITE setBaseline NOTIFY baselineChanged)
    // ResultModel::diffAgainst's key column; outside the columns, whole rows.
    Q_PROPERTY(int keyColumn READ keyColumn WRITE setKeyColumn NOTIFY keyColumnChanged)
    // The most rows the pane lists: the report keeps one more of each kind.
    Q_PROPERTY(int cap READ cap WRITE setCap NOTIFY capChanged)
    // ResultModel::analyse's arguments for "diff" as this asks them.
    Q_PROPERTY(QVariantList args READ args NOTIFY argsChanged)
    // Takes a baseline of many rows on the thread pool (startHold).
    Q_PROPERTY(ResultTask *holdTask READ holdTask CONSTANT)

public:
    explicit DiffAnalysis(QObject *parent = nullptr);

    QVariant baseline() const { return m_baselineGiven; }
    void setBaseline(const QVariant &baseline);
    int keyColumn() const { return m_keyColumn; }
    void setKeyColumn(int column);
    int cap() const { return m_cap; }
    void setCap(int cap);
    QVariantList args() const { return {m_baseline, m_keyColumn}; }

    // The rows in view of `model` (a ResultModel) as a baseline, or null.
    Q_INVOKABLE DiffBaseline *hold(QObject *model) const;
    // The same handed to held(): at once while the rows in view are at most
    // inlineRows, else taken on the pool from the rows as they are now (a
    // newer start or cancelHold supersedes it).
    Q_INVOKABLE void startHold(QObject *model);
    Q_INVOKABLE void cancelHold() { m_holdTask->cancel(); }
    ResultTask *holdTask() const { return m_holdTask; }

signals:
    void baselineChanged();
    void keyColumnChanged();
    void capChanged();
    void argsChanged();
    // A baseline startHold took; script owns it.
    void held(DiffBaseline *baseline);

protected:
    qsizetype readRows(const ResultModel &model) const override;
    QVariant analyseNow(ResultModel &model) const override;
    void analyseOnPool(ResultTask &task, ResultModel &model) const override;

private:
    void handOver(DiffBaseline *baseline);

    ResultTask *m_holdTask;
    QVariant m_baselineGiven;
    QVariantMap m_baseline;
    int m_keyColumn = -1;
    int m_cap = 2000;
};
