#pragma once

#include <QJsonArray>
#include <QString>

// The small record lists kept in the settings store (safety profiles, SSH
// configurations, custom themes): each one JSON array text under one key of
// the native store, opened afresh for every read and write.

// The array under `key`; empty when the key is missing, its text does not
// parse, or the document is not an array.
QJsonArray readSettingsArray(const QString &key);
// Stores the array as one compact JSON text under `key`.
void writeSettingsArray(const QString &key, const QJsonArray &array);
// A new record id: a UUID written without braces.
QString newRecordId();
