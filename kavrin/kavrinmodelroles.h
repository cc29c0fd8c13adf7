#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What an item model's role names hold, for views that build their
// delegates to fit the model: a delegate that requires a role the model
// lacks cannot be created at all, and one that looks every role up through
// its model object pays for that lookup in every cell.
class KavrinModelRoles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KavrinModelRoles(QObject *parent = nullptr);

    // True when `model` is an item model with a role of that name; false for
    // anything else, null included.
    Q_INVOKABLE bool hasRole(QObject *model, const QString &name) const;
};
