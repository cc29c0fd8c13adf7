/*
 * Answers whether an item model offers a role by scanning the names its roleNames() returns.
 */
#include "kavrinmodelroles.h"

#include <QAbstractItemModel>

KavrinModelRoles::KavrinModelRoles(QObject *parent)
    : QObject(parent)
{
}

bool KavrinModelRoles::hasRole(QObject *model, const QString &name) const
{
    const auto *items = qobject_cast<const QAbstractItemModel *>(model);
    if (!items)
        return false;
    // Role names are byte arrays, so the match is exact, case included.
    const QByteArray wanted = name.toUtf8();
    const QHash<int, QByteArray> roles = items->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == wanted)
            return true;
    }
    return false;
}
