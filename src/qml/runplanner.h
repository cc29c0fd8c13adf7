#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// QML singleton "RunPlanner": the run pipeline's one reading of a text (a
// RunPlan), in the dialect of the connection's open session, as the executor
// will read it. plan() answers {text, statements, limitable, limited,
// limitedStatements}:
// `limited` is the text with the row-limit clause for `rowLimit` (the text
// itself when not limitable); `statements` are those of `text`,
// `limitedStatements` those of `limited`, what the guard judges when the
// capped text is sent.
class RunPlanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString readOnlyMessage READ readOnlyMessage CONSTANT)

public:
    explicit RunPlanner(QObject *parent = nullptr);

    Q_INVOKABLE QVariantMap plan(const QString &sql, const QString &connectionName, int rowLimit) const;
    // The statements of a text as the executor splits it for that connection.
    Q_INVOKABLE QStringList statements(const QString &sql, const QString &connectionName) const;
    QString readOnlyMessage() const;
};
