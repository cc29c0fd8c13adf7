#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// Removes every record whose "id", read as text, equals `id` exactly
// (case-sensitive); the others keep their order. Returns how many went.
// Serves the small record lists kept in the settings store: safety profiles,
// SSH configurations and custom themes.
int removeRecordById(QList<QVariantMap> &records, const QString &id);
