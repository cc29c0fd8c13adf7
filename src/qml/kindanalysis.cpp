#include "kindanalysis.h"

KindAnalysis::KindAnalysis(QObject *parent)
    : AnalysisRequest(parent)
{
}

void KindAnalysis::setKind(const QString &kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
    request();
}

void KindAnalysis::setArgs(const QVariantList &args)
{
    // A pane's binding hands a new list on each change of what it reads.
    m_args = args;
    emit argsChanged();
    request();
}

QVariant KindAnalysis::analyseNow(ResultModel &model) const
{
    return task()->analyseNow(&model, m_kind, m_args);
}

void KindAnalysis::analyseOnPool(ResultTask &task, ResultModel &model) const
{
    task.analyse(&model, m_kind, m_args);
}
