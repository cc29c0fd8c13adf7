#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A baseline of the diff pane kept as C++ values: a snapshot of a result
// (ResultModel::snapshot's map) that script code holds by this handle only,
// so that the script heap never carries a value per cell of a big result,
// which each of its garbage collections on the GUI thread would walk.
class DiffBaseline : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A baseline is taken by DiffAnalysis.hold.")
    Q_PROPERTY(int rowCount READ rowCount CONSTANT)
    // The snapshot itself, converted for script on each read.
    Q_PROPERTY(QVariantMap snapshot READ snapshot CONSTANT)

public:
    explicit DiffBaseline(QVariantMap snapshot, QObject *parent = nullptr);
    // The script engine drops a baseline on the GUI thread: its rows are
    // freed on the pool instead.
    ~DiffBaseline() override;

    int rowCount() const { return m_snapshot.value(QStringLiteral("rowCount")).toInt(); }
    QVariantMap snapshot() const { return m_snapshot; }

private:
    QVariantMap m_snapshot;
};
