#pragma once

#include <QJsonArray>
#include <QString>

// The small record lists kept in the settings store (safety profiles, SSH
// configurations, custom themes): each one JSON array text under one key of
// the native store, opened afresh for every read and write.

// The array under `key`; empty when the key is missing, its text does not
// parse, or the document is not an array. `problem`, when given, is set to
// why a stored text could not be read as an array of records (it does not
// parse, is not an array, or holds an element that is not an object), and
// to "" when it could (a missing or empty text holds no records).
QJsonArray readSettingsArray(const QString &key, QString *problem = nullptr);
// Stores the array as one compact JSON text under `key`.
void writeSettingsArray(const QString &key, const QJsonArray &array);
// A new record id: a UUID written without braces.
QString newRecordId();

// Whether the settings file on disk cannot be read in full (it is not in
// QSettings' format; the lines QSettings cannot read are dropped at its next
// save).
bool settingsFileDamaged();
// Keeps the settings file's bytes as they are now beside it (see
// unreadablecopy.h) and returns the sentence that names the copy, or says
// that none could be made.
QString keepSettingsFile();
