#pragma once

#include "analysisrequest.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// An analysis of a pane by its name and arguments (ResultTask.analyse's:
// ResultModel::analyse's, or a chart's series or a histogram of
// ChartSeries), asked as every AnalysisRequest is. PaneAnalysis is its
// document.
class KindAnalysis : public AnalysisRequest
{
    Q_OBJECT
    QML_ELEMENT
    // Empty: nothing is asked and the result is null.
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    // Each new list asks again.
    Q_PROPERTY(QVariantList args READ args WRITE setArgs NOTIFY argsChanged)

public:
    explicit KindAnalysis(QObject *parent = nullptr);

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QVariantList args() const { return m_args; }
    void setArgs(const QVariantList &args);

signals:
    void kindChanged();
    void argsChanged();

protected:
    bool asks() const override { return !m_kind.isEmpty(); }
    QVariant analyseNow(ResultModel &model) const override;
    void analyseOnPool(ResultTask &task, ResultModel &model) const override;

private:
    QString m_kind;
    QVariantList m_args;
};
