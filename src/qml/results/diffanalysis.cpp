/*
 * Compares a model's rows with a baseline kept as a plain map. Setters store a change, announce it
 * and call request(), which uses readRows to choose between analyseNow and analyseOnPool. Taking a
 * baseline runs on a second task, so it does not supersede a comparison.
 */
#include "diffanalysis.h"

#include "releaselater.h"

#include <QJSValue>
#include <QQmlEngine>

DiffAnalysis::DiffAnalysis(QObject *parent)
    : AnalysisRequest(parent)
    , m_holdTask(new ResultTask(this))
{
    connect(m_holdTask, &ResultTask::finished, this, [this](const QVariant &snapshot) {
        handOver(new DiffBaseline(snapshot.toMap()));
    });
}

DiffBaseline *DiffAnalysis::hold(QObject *model) const
{
    auto *rows = qobject_cast<ResultModel *>(model);
    return rows ? new DiffBaseline(rows->snapshot()) : nullptr;
}

void DiffAnalysis::startHold(QObject *model)
{
    auto *rows = qobject_cast<ResultModel *>(model);
    if (!rows) {
        m_holdTask->cancel();
        return;
    }
    // Every cell becomes a value of its own: half a million rows take a
    // second or more.
    if (rows->rowCount() <= inlineRows()) {
        m_holdTask->cancel();
        handOver(hold(model));
        return;
    }
    m_holdTask->start(rows->view(), [](const ResultModel &view) -> QVariant {
        QVariantMap snapshot = view.snapshot();
        // A cancelled run gives an invalid value instead of the snapshot it gathered.
        if (view.cancelRequested())
            return {};
        return snapshot;
    });
}

void DiffAnalysis::handOver(DiffBaseline *baseline)
{
    // The baseline has no parent, so script is made its owner before a handler can see it.
    QQmlEngine::setObjectOwnership(baseline, QQmlEngine::JavaScriptOwnership);
    emit held(baseline);
}

// There is no equality test, so setting the same baseline asks again. A value that converts to no
// map leaves the baseline empty.
void DiffAnalysis::setBaseline(const QVariant &baseline)
{
    // The old baseline may be the last reference to a whole result's rows.
    QVariantMap old = std::exchange(m_baseline, {});
    releaseOnPool(std::move(old));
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

void DiffAnalysis::setCap(int cap)
{
    if (m_cap == cap)
        return;
    m_cap = cap;
    emit capChanged();
    // The cap is not part of args(), so argsChanged is not emitted here.
    request();
}

qsizetype DiffAnalysis::readRows(const ResultModel &model) const
{
    // The comparison reads the baseline's rows as well as those in view.
    const QVariant counted = m_baseline.value(QStringLiteral("rowCount"));
    // A valid rowCount entry spares measuring the row list. With 15000 rows in view and 6000 in
    // the baseline the sum is 21000, above the default inlineRows of 20000, so the pool is used.
    const qsizetype baselineRows = counted.isValid() ? counted.toLongLong()
                                                     : m_baseline.value(QStringLiteral("rows")).toList().size();
    return model.rowCount() + baselineRows;
}

QVariant DiffAnalysis::analyseNow(ResultModel &model) const
{
    return model.analyse(QStringLiteral("diff"), args() << qMax(m_cap, 0));
}

void DiffAnalysis::analyseOnPool(ResultTask &task, ResultModel &model) const
{
    // Built here and captured by value, so the pool run does not read this object's fields.
    const QVariantList args = this->args() << qMax(m_cap, 0);
    task.start(model.view(), [args](const ResultModel &rows) -> QVariant {
        const QVariant report = rows.analyse(QStringLiteral("diff"), args);
        if (!report.isValid() || rows.cancelRequested())
            return {};
        return report;
    });
}
