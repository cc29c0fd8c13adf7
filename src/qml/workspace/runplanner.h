#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// QML singleton "RunPlanner": the run pipeline's one reading of a text (a
// RunPlan), in the dialect of the connection's open session, as the executor
// will read it. plan() answers {text, statements, limitable, limited,
// limitedStatements}: `limitable` when `rowLimit` is positive and the text is
// one read the row-limit clause may go to, which the guard's read-only rules
// let through; `limited` is the text with the clause for `rowLimit` (the
// text itself when not limitable); `statements` are those of `text`,
// `limitedStatements` those of `limited`, what the guard judges when the
// capped text is sent.
//
// It is also the statement guard's entry for the screens (guard.js
// delegates here): check() applies a safety profile to statements, and the
// guard's messages are its constant properties.
class RunPlanner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString readOnlyMessage READ readOnlyMessage CONSTANT)
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)
    Q_PROPERTY(QString dropMessage READ dropMessage CONSTANT)
    Q_PROPERTY(QString truncateMessage READ truncateMessage CONSTANT)
    Q_PROPERTY(QString updateMessage READ updateMessage CONSTANT)

public:
    explicit RunPlanner(QObject *parent = nullptr);

    Q_INVOKABLE QVariantMap plan(const QString &sql, const QString &connectionName, int rowLimit) const;
    // The statements of a text as the executor splits it for that connection.
    Q_INVOKABLE QStringList statements(const QString &sql, const QString &connectionName) const;
    // null (go ahead), or {blocked, message}: blocked refuses the run,
    // otherwise the message asks for confirmation. A profile counts when its
    // map is not empty.
    Q_INVOKABLE QVariant check(const QStringList &statements, const QVariantMap &profile) const;
    // Whether read-only mode lets every statement through.
    Q_INVOKABLE bool readsOnly(const QStringList &statements) const;

    QString readOnlyMessage() const;
    QString deleteMessage() const;
    QString dropMessage() const;
    QString truncateMessage() const;
    QString updateMessage() const;
};
