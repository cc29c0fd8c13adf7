// ctest-labels: unit
#include "schemasnapshotmanager.h"
#include "storepeer.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QStandardPaths>

// Schema snapshots on the real vorla.db of the test's private data folder,
// checked through a second connection on the same file.
namespace {
// Checks schema snapshots by driving SchemaSnapshotManager and then reading or altering the same
// database file through a StorePeer, so stored rows are judged apart from the manager's own reads.
// The database file is deleted before each test, which then builds its own managers and sees just
// the rows it wrote. The sample list of 2 schemas and 5 tables is the shared input, and several
// expected counts rest on it. Where a peer is used, a manager is constructed first, because the
// peer's statements need the schema_snapshots table in the fresh file.
QString dbPath()
{
    // Has to name the file the manager opens by default. Otherwise init() would delete the wrong
    // file and the peers would query a different database.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vorla.db");
}

// Builds a new list on each call, so a test may edit its copy. It holds just strings, bools, lists
// and maps, which come back from JSON as the same types, so tests can compare a decoded list with
// it directly.
QVariantList sampleSchemas()
{
    // A primary key column is never nullable here: "id" gets pk true and nullable false, "n" the
    // reverse.
    auto column = [](const char *name, bool pk) {
        return QVariantMap{{"name", name}, {"type", "integer"}, {"pk", pk}, {"nullable", !pk}, {"fk", false}};
    };
    auto table = [&](const char *name) {
        return QVariantMap{{"name", name}, {"type", "table"}, {"columns", QVariantList{column("id", true), column("n", false)}}};
    };
    // The last table name carries an apostrophe, a space and double quotes, so a round trip also
    // covers quoting in SQL and escaping in JSON.
    return {QVariantMap{{"name", "public"}, {"tables", QVariantList{table("a"), table("b"), table("c")}}},
            QVariantMap{{"name", "audit"}, {"tables", QVariantList{table("log"), table("o'brien \"x\"")}}}};
}
} // namespace

// Qt Test runs the private slots in declaration order. A new test therefore belongs below
// numberedConnectionsShareTheFile(), since a manager built earlier would take connection number 1.
class TestSchemaSnapshotManager : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // SQLite creates a missing database file but not a missing folder.
        QDir().mkpath(QFileInfo(dbPath()).path());
        QFile::remove(dbPath());
    }

    // Runs first: the instances of this process are numbered from 1.
    void numberedConnectionsShareTheFile()
    {
        SchemaSnapshotManager first{QString()};
        SchemaSnapshotManager second{QString()};
        QVERIFY(QSqlDatabase::contains(QStringLiteral("vorla_schema_snapshots_1")));
        QVERIFY(QSqlDatabase::contains(QStringLiteral("vorla_schema_snapshots_2")));
        // The second manager never saw this capture, so an equal list from it must have come
        // through the shared file.
        const qlonglong id = first.capture(QStringLiteral("shared"), QStringLiteral("db"), sampleSchemas());
        QCOMPARE(second.schemaOf(id), sampleSchemas());
    }

    // Reads the raw columns back through the peer, so trimming, time format, table count and JSON
    // text are each checked as stored.
    void captureStoresWhatWasGiven()
    {
        SchemaSnapshotManager snapshots{QString()};
        QSignalSpy changed(&snapshots, &SchemaSnapshotManager::changed);
        const qlonglong id = snapshots.capture(QStringLiteral("  before migration \t"), QStringLiteral("prod"),
                                               sampleSchemas());
        QVERIFY(id > 0);
        QCOMPARE(changed.count(), 1);

        StorePeer peer(dbPath());
        const QList<QVariantList> rows =
            peer.rows("SELECT name, connection_name, captured_at, table_count, schema_json FROM schema_snapshots");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("before migration"));
        QCOMPARE(rows[0][1].toString(), QStringLiteral("prod"));
        QVERIFY(QDateTime::fromString(rows[0][2].toString(), Qt::ISODate).isValid());
        QCOMPARE(rows[0][2].toString().size(), 19); // yyyy-MM-ddTHH:mm:ss
        // 3 tables in "public" plus 2 in "audit".
        QCOMPARE(rows[0][3].toLongLong(), 5);
        const QString json = rows[0][4].toString();
        // The stored JSON is the compact form. The test for a comma and a space works because no
        // sample value contains that pair itself.
        QVERIFY2(!json.contains(QLatin1Char('\n')) && !json.contains(QStringLiteral(", ")), qPrintable(json));
        // Ascending keys in every object.
        QVERIFY2(json.startsWith(QStringLiteral("[{\"name\":\"public\",\"tables\":[{\"columns\":[{\"fk\":false,"
                                                "\"name\":\"id\",\"nullable\":false,\"pk\":true,\"type\":\"integer\"}")),
                 qPrintable(json));
        QCOMPARE(QJsonDocument::fromJson(json.toUtf8()).toVariant().toList(), sampleSchemas());
        QCOMPARE(snapshots.schemaOf(id), sampleSchemas());

        // An empty name and an empty list are stored like any other.
        QVERIFY(snapshots.capture(QStringLiteral("   "), QString(), {}) > id);
        QCOMPARE(peer.scalar("SELECT count(*) FROM schema_snapshots WHERE name = '' AND table_count = 0"
                             " AND schema_json = '[]'").toInt(), 1);
    }

    // Rows "a" and "b" share a second, so time alone cannot order them; "b" went in later and has
    // to come first. "now" carries the current time and so sorts above the seeded rows.
    void listNewestFirst()
    {
        SchemaSnapshotManager snapshots{QString()};
        StorePeer peer(dbPath());
        // Older captures seeded beneath the service: two within one second.
        const QString seed = QStringLiteral("INSERT INTO schema_snapshots (name, connection_name, captured_at,"
                                            " table_count, schema_json) VALUES (?, 'x', ?, 1, '[]')");
        QCOMPARE(peer.exec(seed, {"old", "2020-01-01T00:00:00"}), QString());
        QCOMPARE(peer.exec(seed, {"a", "2021-05-05T10:00:00"}), QString());
        QCOMPARE(peer.exec(seed, {"b", "2021-05-05T10:00:00"}), QString());
        QVERIFY(snapshots.capture(QStringLiteral("now"), QStringLiteral("db"), sampleSchemas()) > 0);
        const QVariantList list = snapshots.snapshots();
        QStringList order;
        for (const QVariant &v : list)
            order << v.toMap().value("name").toString();
        QCOMPARE(order, (QStringList{"now", "b", "a", "old"}));
        // QVariantMap keeps its keys sorted, hence the alphabetical list. The entries leave out
        // the schema itself, which is fetched by id with schemaOf().
        QCOMPARE(list[0].toMap().keys(), (QStringList{"capturedAt", "connectionName", "id", "name", "tableCount"}));
        QCOMPARE(list[0].toMap().value("tableCount").toLongLong(), 5);
        QCOMPARE(list[1].toMap().value("capturedAt").toString(), QStringLiteral("2021-05-05T10:00:00"));
    }

    void removeAndUnknownIds()
    {
        SchemaSnapshotManager snapshots{QString()};
        const qlonglong id = snapshots.capture(QStringLiteral("s"), QStringLiteral("db"), sampleSchemas());
        QSignalSpy changed(&snapshots, &SchemaSnapshotManager::changed);
        // Removing an unknown id still returns true and emits changed(), so true does not mean
        // that a row went away.
        QVERIFY(snapshots.remove(id + 100));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(snapshots.snapshots().size(), 1);
        QVERIFY(snapshots.remove(id));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(snapshots.snapshots(), QVariantList());
        QCOMPARE(snapshots.schemaOf(id), QVariantList());
        // An unknown id gives an empty map, unlike a snapshot of an empty list, which gives a full
        // report.
        QCOMPARE(snapshots.diffLive(id, sampleSchemas()), QVariantMap());
    }

    void diffLiveAgainstTheSnapshot()
    {
        SchemaSnapshotManager snapshots{QString()};
        const qlonglong id = snapshots.capture(QStringLiteral("s"), QStringLiteral("db"), sampleSchemas());
        const QVariantMap same = snapshots.diffLive(id, sampleSchemas());
        QCOMPARE(same.value("differs").toBool(), false);
        for (const QVariant &s : same.value("schemas").toList())
            QCOMPARE(s.toMap().value("status").toString(), QStringLiteral("same"));

        // A table dropped since the snapshot reads as removed (the snapshot is the left side).
        QVariantList live = sampleSchemas();
        QVariantMap audit = live[1].toMap();
        // Keeps just "log", so exactly one table is missing from the live side. toMap() returned a
        // copy, which is why the edited map is put back into the list afterwards.
        audit["tables"] = QVariantList{audit["tables"].toList().first()};
        live[1] = audit;
        const QVariantMap drift = snapshots.diffLive(id, live);
        QCOMPARE(drift.value("summary").toMap().value("tablesRemoved").toInt(), 1);
        QVERIFY(drift.value("differs").toBool());

        // A snapshot of an empty list is a real baseline: everything is added.
        const qlonglong empty = snapshots.capture(QStringLiteral("empty"), QStringLiteral("db"), {});
        const QVariantMap fromNothing = snapshots.diffLive(empty, sampleSchemas());
        QCOMPARE(fromNothing.value("summary").toMap().value("tablesAdded").toInt(), 5);

        // A stored text that is not a JSON array gives no report.
        StorePeer peer(dbPath());
        // Valid JSON, but an object instead of an array. The manager that captured the row must
        // notice the change, so it cannot answer from a remembered list.
        QCOMPARE(peer.exec("UPDATE schema_snapshots SET schema_json = '{\"a\":1}' WHERE id = ?", {id}), QString());
        QCOMPARE(snapshots.schemaOf(id), QVariantList());
        QCOMPARE(snapshots.diffLive(id, sampleSchemas()), QVariantMap());
    }

    // A store that cannot be opened reports by its return values alone.
    void unusableStore()
    {
        QTemporaryDir dir;
        const QString folderAsFile = dir.filePath("vorla.db");
        // SQLite cannot open a folder as a database, whatever rights the test's user has.
        QVERIFY(QDir().mkpath(folderAsFile)); // a folder where the file should be
        SchemaSnapshotManager snapshots(folderAsFile);
        QSignalSpy changed(&snapshots, &SchemaSnapshotManager::changed);
        QCOMPARE(snapshots.capture(QStringLiteral("s"), QStringLiteral("db"), sampleSchemas()), -1);
        QCOMPARE(snapshots.snapshots(), QVariantList());
        QCOMPARE(snapshots.remove(1), false);
        // Neither the failed capture nor the failed remove may announce a change.
        QCOMPARE(changed.count(), 0);
    }
};

VORLA_TEST_MAIN(TestSchemaSnapshotManager)
#include "tst_schemasnapshotmanager.moc"
