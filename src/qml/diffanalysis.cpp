/*
 * Compares a model's rows with a baseline and publishes the latest report. The setters that affect
 * the report end in request(), which waits for componentComplete() and then either analyses on the
 * spot or starts m_task. A background report comes back through the task's finished signal, and
 * m_awaiting decides whether it is still wanted. Both ways cut the report with listed() and
 * publish it through setResult().
 */
#include "diffanalysis.h"

#include <QJSValue>

DiffAnalysis::DiffAnalysis(QObject *parent)
    : QObject(parent)
    , m_task(new ResultTask(this))
{
    connect(m_task, &ResultTask::runningChanged, this, &DiffAnalysis::workingChanged);
    // A run cancelled once its work was done still finishes: only the run
    // asked last lands.
    connect(m_task, &ResultTask::finished, this, [this](const QVariant &report) {
        if (!m_awaiting)
            return;
        m_awaiting = false;
        setResult(report);
    });
}

QVariantMap DiffAnalysis::listed(QVariantMap report, int cap)
{
    const QVariantList rows = report.value(QStringLiteral("rows")).toList();
    const QString status = QStringLiteral("status");
    const QString same = QStringLiteral("same");
    // A negative cap counts as 0, and widening before the + 1 avoids int overflow. With cap 2,
    // keep is 3: for four "same" rows followed by four differing ones, rows 1 to 3 and 5 to 7 are
    // kept and the loop stops before row 8.
    const qsizetype keep = qsizetype(qMax(cap, 0)) + 1;
    QVariantList kept;
    qsizetype differing = 0;
    for (qsizetype i = 0; i < rows.size() && (i < keep || differing < keep); ++i) {
        const bool differs = rows.at(i).toMap().value(status).toString() != same;
        if (i < keep || differs)
            kept << rows.at(i);
        differing += differs;
    }
    report.insert(QStringLiteral("rows"), kept);
    return report;
}

void DiffAnalysis::setModel(QObject *model)
{
    if (m_model == model)
        return;
    m_model = model;
    emit modelChanged();
    request();
}

DiffBaseline *DiffAnalysis::hold(QObject *model) const
{
    auto *rows = qobject_cast<ResultModel *>(model);
    return rows ? new DiffBaseline(rows->snapshot()) : nullptr;
}

void DiffAnalysis::setBaseline(const QVariant &baseline)
{
    // The value as given is what the getter returns; m_baseline is the plain map the analysis
    // gets. There is no equality check, so each assignment asks again.
    m_baselineGiven = baseline;
    if (auto *held = qobject_cast<DiffBaseline *>(baseline.value<QObject *>()))
        m_baseline = held->snapshot();
    else if (baseline.metaType() == QMetaType::fromType<QJSValue>())
        m_baseline = baseline.value<QJSValue>().toVariant().toMap();
    else
        m_baseline = baseline.toMap();
    emit baselineChanged();
    emit argsChanged();
    request();
}

void DiffAnalysis::setKeyColumn(int column)
{
    if (m_keyColumn == column)
        return;
    m_keyColumn = column;
    emit keyColumnChanged();
    emit argsChanged();
    request();
}

void DiffAnalysis::setSeen(int seen)
{
    if (m_seen == seen)
        return;
    // The number itself does not enter the comparison; its change only triggers a new request.
    m_seen = seen;
    emit seenChanged();
    request();
}

void DiffAnalysis::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    request();
}

void DiffAnalysis::setInlineRows(int rows)
{
    if (m_inlineRows == rows)
        return;
    // Asks nothing: the new limit counts from the next request.
    m_inlineRows = rows;
    emit inlineRowsChanged();
}

void DiffAnalysis::setCap(int cap)
{
    if (m_cap == cap)
        return;
    m_cap = cap;
    emit capChanged();
    request();
}

void DiffAnalysis::componentComplete()
{
    // Setters called during creation return early from request(), so the initial properties lead
    // to a single comparison here.
    m_complete = true;
    request();
}

void DiffAnalysis::request()
{
    if (!m_complete)
        return;
    ResultModel *model = qobject_cast<ResultModel *>(m_model.data());
    // Cleared before cancelling, so a run that still finishes is dropped by the finished handler.
    m_awaiting = false;
    if (!m_enabled || !model) {
        m_task->cancel();
        setResult({});
        return;
    }
    // Copied into locals so that the task's function captures values and does not touch this
    // object from another thread.
    const QVariantList args = this->args();
    const int cap = m_cap;
    // The limit is inclusive: at the default, 20000 rows run here and 20001 go to the task.
    if (model->rowCount() <= m_inlineRows) {
        m_task->cancel();
        setResult(listed(model->analyse(QStringLiteral("diff"), args).toMap(), cap));
        return;
    }
    setResult({});
    m_awaiting = true;
    m_task->start(model->view(), [args, cap](const ResultModel &rows) -> QVariant {
        const QVariant report = rows.analyse(QStringLiteral("diff"), args);
        // Without this, an invalid report would pass through listed() and land as a valid map with
        // an empty "rows" list.
        if (!report.isValid() || rows.cancelRequested())
            return {};
        return listed(report.toMap(), cap);
    });
}

void DiffAnalysis::setResult(const QVariant &result)
{
    // Clearing an already empty result stays silent; a valid report is announced without comparing
    // it with the old one.
    if (!m_result.isValid() && !result.isValid())
        return;
    m_result = result;
    emit resultChanged();
}
