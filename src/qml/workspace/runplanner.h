#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// QML singleton "RunPlanner": the statement guard's entry for the screens
// (guard.js delegates here): check() applies a safety profile to
// statements, and the guard's messages are its constant properties. (A run's
// own text is read by the run, QueryRun.)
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
