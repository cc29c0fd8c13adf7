#include "kindanalysis.h"

#include <QJSValue>

namespace {

// A value with no script value left inside: a list or an object that script
// handed over nested in the arguments stays a QJSValue, which a worker must
// never read (it belongs to the GUI thread's engine).
QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return plain(value.value<QJSValue>().toVariant());
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        QVariantList out;
        const QVariantList list = value.toList();
        out.reserve(list.size());
        for (const QVariant &v : list)
            out.append(plain(v));
        return out;
    }
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        QVariantMap out;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out.insert(it.key(), plain(it.value()));
        return out;
    }
    return value;
}

} // namespace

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
    m_args = plain(args).toList();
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
