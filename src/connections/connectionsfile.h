#pragma once

#include "connectionparams.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

// The JSON form of the saved connections, for connections.json and for the
// export file: {"version": 1, "connections": [record, …]}, a record holding
// the fourteen stored keys of ConnectionParams (never a password) and, in
// connections.json, "lastModified". Keys a newer version wrote, in the
// document and in each record, are read as they are and written back
// unchanged. Only Qt Core: the loader's rules can be
// tested and fuzzed on their own.
class ConnectionsFile
{
public:
    // One stored key of a record: its name, its JSON type, the member it
    // fills and, for a number, the value it takes when absent. Every
    // converter of the record (the JSON record, the QML map, the check of a
    // file's record) walks this table, so that a key is named once.
    struct Key
    {
        enum Type { Text, Number, Flag };
        const char *name;
        Type type;
        QString ConnectionParams::*text;
        int ConnectionParams::*number;
        bool ConnectionParams::*flag;
        int fallback;
    };
    // The fourteen stored keys, in the order of ConnectionParams.
    static const QList<Key> &keys();

    // What a connections file's bytes hold. `reason` is empty when every
    // record reads back exactly as it was written; else it says why not (the
    // first fault) and `unreadable` counts the records at fault (0 when the
    // whole document is unreadable). `connections` holds every record with a
    // name, also those at fault, in file order.
    struct Contents
    {
        QList<ConnectionParams> connections;
        QString reason;
        int unreadable = 0;
        // The document's keys besides "connections", "version" among them,
        // and their values' JSON text as the file has it.
        QJsonObject otherKeys;
        QHash<QString, QByteArray> otherText;
    };
    static Contents parse(const QByteArray &content);

    // A record's values; keys of another JSON type than expected read as the
    // defaults; lastModified and any password are never read here. The keys
    // that are not stored keys go to otherKeys (a password never does).
    static ConnectionParams fromJson(const QJsonObject &o);
    // Why a record cannot be read as it was written, or empty when it can: a
    // save would write it back different (or not at all).
    static QString recordFault(const QJsonValue &value);
    // The record's fourteen stored keys, as the files and the QML list share
    // them.
    static QVariantMap toMap(const ConnectionParams &p);
    // A record from the QML map of toMap's keys: a missing key reads as its
    // default, any other value as its QVariant conversion. The password is
    // not among the stored keys and is not read here.
    static ConnectionParams fromMap(const QVariantMap &map);
    // The whole document, indented, with or without "lastModified": the
    // document's other keys as given ("version" 1 when they hold none), then
    // the records, each with its other keys. A key with a text in
    // `otherText` (or the record's) is written with that text as its value.
    // A record without a date-time is written without "lastModified",
    // unless it came with a value that is not one, which stays as it was.
    static QByteArray document(const QList<ConnectionParams> &list, bool withLastModified,
                               const QJsonObject &otherKeys = {}, const QHash<QString, QByteArray> &otherText = {});
    // The version of the document's other keys when it is not one this
    // version reads as its own (1, or none given), else empty: "2", or the
    // JSON of a value that is not a number.
    static QString unknownVersion(const QJsonObject &otherKeys);
};
