/*
 * Moves the kept records forward, then erases the leftover tail once.
 */
#include "removerecordbyid.h"

#include <algorithm>

int removeRecordById(QList<QVariantMap> &records, const QString &id)
{
    const auto first = std::remove_if(records.begin(), records.end(), [&id](const QVariantMap &r) {
        // An empty `id` also matches records that have no "id" key.
        return r.value(QStringLiteral("id")).toString() == id;
    });
    const int removed = int(records.end() - first);
    records.erase(first, records.end());
    return removed;
}
