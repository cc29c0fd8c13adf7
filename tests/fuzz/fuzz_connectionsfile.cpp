// libFuzzer target of the connections file's loader (ConnectionsFile), the
// reader of connections.json and of the export file. The input is the file's
// bytes. Any broken property aborts with the input on standard error.
//
// The properties are what a user's file relies on: a file read without a
// reason loses nothing when it is saved again (every record kept, every known
// value written back as it was read, every key this version does not know,
// in the document and in each record, written back as it was), a saved file
// reads back without a
// reason and the same, and a reason always comes with the file's bytes kept
// (the manager's part: here, only that a reason is given).
#include "connectionsfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *property, const QByteArray &input, const QByteArray &detail = {})
{
    std::fprintf(stderr, "broken: %s\ninput: %s\n", property, input.constData());
    if (!detail.isEmpty())
        std::fprintf(stderr, "detail: %s\n", detail.constData());
    std::abort();
}

// The keys a save writes back, besides lastModified (a time, written in one
// ISO form whatever form it was read in).
const char *const kStoredKeys[] = {"name", "driver", "host", "port", "database", "username", "profileId",
                                   "sshConfigId", "ssl", "sslCaCert", "sslClientCert", "sslClientKey",
                                   "timeout", "schema"};

void check(const QByteArray &input)
{
    const ConnectionsFile::Contents read = ConnectionsFile::parse(input);
    if (read.reason.isEmpty() != (read.unreadable == 0) && read.unreadable > 0)
        fail("records at fault come with a reason", input);
    if (!read.reason.isEmpty())
        return;

    // Read without a reason: the input is a document whose records all
    // read as written.
    const QJsonArray records = QJsonDocument::fromJson(input).object().value(QStringLiteral("connections")).toArray();
    if (records.size() != read.connections.size())
        fail("no record is dropped without a reason", input);
    for (const ConnectionParams &p : read.connections)
        if (p.name.isEmpty())
            fail("every record has a name", input);

    const QJsonObject root = QJsonDocument::fromJson(input).object();
    for (const bool withLastModified : {true, false}) {
        const QByteArray saved = ConnectionsFile::document(read.connections, withLastModified, read.otherKeys, read.otherText);
        const ConnectionsFile::Contents again = ConnectionsFile::parse(saved);
        if (!again.reason.isEmpty())
            fail("a saved file reads without a reason", input, again.reason.toUtf8());
        if (ConnectionsFile::document(again.connections, withLastModified, again.otherKeys, again.otherText) != saved)
            fail("a saved file reads back the same", input, saved);

        const QJsonObject savedRoot = QJsonDocument::fromJson(saved).object();
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key() != QLatin1String("connections") && savedRoot.value(it.key()) != it.value())
                fail("a key of the document is saved as it was read", input, it.key().toUtf8());
        }

        const QJsonArray written =
            QJsonDocument::fromJson(saved).object().value(QStringLiteral("connections")).toArray();
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QJsonObject before = records.at(i).toObject();
            const QJsonObject after = written.at(i).toObject();
            for (const char *key : kStoredKeys) {
                const QJsonValue was = before.value(QLatin1String(key));
                if (!was.isUndefined() && was != after.value(QLatin1String(key)))
                    fail("a value read without a reason is saved as it was read", input, key);
            }
            for (auto it = before.begin(); it != before.end(); ++it) {
                const QString key = it.key();
                if (key == QLatin1String("password") || key == QLatin1String("lastModified"))
                    continue;
                if (after.value(key) != it.value())
                    fail("every key of a record but the password is saved as it was read", input, key.toUtf8());
            }
            if (!withLastModified && after.contains(QStringLiteral("lastModified")))
                fail("an export holds no lastModified", input);
            if (after.contains(QStringLiteral("password")))
                fail("no password is ever written", input);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
