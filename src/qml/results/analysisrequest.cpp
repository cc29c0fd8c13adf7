#include "analysisrequest.h"

#include "releaselater.h"


AnalysisRequest::AnalysisRequest(QObject *parent)
    : QObject(parent)
    , m_task(new ResultTask(this))
{
    connect(m_task, &ResultTask::runningChanged, this, &AnalysisRequest::workingChanged);
    // A run cancelled once its work was done still finishes: only the run
    // asked last lands, and not after an answer given at once since.
    connect(m_task, &ResultTask::finished, this, [this](const QVariant &value) {
        if (!m_awaiting)
            return;
        m_awaiting = false;
        setResult(value);
    });
}

void AnalysisRequest::setModel(QObject *model)
{
    if (m_model == model)
        return;
    m_model = model;
    emit modelChanged();
    request();
}

void AnalysisRequest::setSeen(int seen)
{
    if (m_seen == seen)
        return;
    m_seen = seen;
    emit seenChanged();
    request();
}

void AnalysisRequest::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    request();
}

void AnalysisRequest::setInlineRows(int rows)
{
    if (m_inlineRows == rows)
        return;
    m_inlineRows = rows;
    emit inlineRowsChanged();
}

void AnalysisRequest::componentComplete()
{
    m_complete = true;
    request();
}

void AnalysisRequest::request()
{
    if (!m_complete)
        return;
    ResultModel *model = qobject_cast<ResultModel *>(m_model.data());
    m_awaiting = false;
    if (!m_enabled || !model || !asks()) {
        m_task->cancel();
        setResult({});
        return;
    }
    // Few rows are answered at once, unless their cells are large: a few
    // values of hundreds of megabytes take as long to count and group as
    // millions of rows.
    if (readRows(*model) <= m_inlineRows && model->cellsFitInline()) {
        m_task->cancel();
        setResult(analyseNow(*model));
        return;
    }
    setResult({});
    m_awaiting = true;
    analyseOnPool(*m_task, *model);
}

void AnalysisRequest::setResult(QVariant result)
{
    if (!m_result.isValid() && !result.isValid())
        return;
    // The result that goes may hold a report of thousands of rows of maps:
    // it is freed on the pool, never on the GUI thread.
    QVariant old = std::exchange(m_result, std::move(result));
    emit resultChanged();
    releaseOnPool(std::move(old));
}
