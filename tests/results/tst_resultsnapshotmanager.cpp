// ctest-labels: unit
#include "resultmodel.h"
#include "resultsnapshotmanager.h"
#include "smalltmpfs.h"
#include "storeconnection.h"
#include "storepeer.h"
#include "testmain.h"
#include "testservices.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <memory>

// The result snapshot store on the real vorla.db of a scratch application
// data folder, checked through a second connection on the same file.
class TestResultSnapshotManager : public QObject
{
    Q_OBJECT

private:
    // File that the StorePeer connections open and that init() deletes. It is set in
    // initTestCase(), which Qt Test runs before the first init().
    QString m_path;

    // Builds one row of ten cells whose types or values a plain JSON number or string would lose.
    // The result stays in the caller's model too, so the model can later be diffed against what
    // the store gives back.
    static QVariantMap typedSnapshot(ResultModel &model)
    {
        QueryResult r;
        r.success = true;
        r.columns = QStringList{"big", "ubig", "blob", "day", "clock", "stamp", "nan", "inf", "tnull", "inull"};
        // 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992, and
        // 18446744073709551615 is beyond qlonglong. The byte 0xff is not valid UTF-8, the stamp
        // carries 123 ms, JSON has no number for NaN or infinity, and the two nulls differ only in
        // their type.
        r.rows = {{qlonglong(9007199254740993LL), qulonglong(18446744073709551615ULL), QByteArray("\xff\x01", 2),
                   QDate(2024, 1, 31), QTime(10, 0, 1), QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0, 123)),
                   std::nan(""), std::numeric_limits<double>::infinity(), QVariant(QMetaType::fromType<QString>()),
                   QVariant(QMetaType::fromType<int>())}};
        model.setResult(r);
        return model.snapshot();
    }

private slots:
    void initTestCase()
    {
        m_path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("vorla.db");
        // init() deletes this file before each test, so a path outside the temp folder is accepted
        // only when XDG_DATA_HOME is set. A failure here ends the run before init() is called at
        // all.
        QVERIFY(m_path.startsWith(QDir::tempPath()) || qEnvironmentVariableIsSet("XDG_DATA_HOME"));
    }

    // The stores are locals of the tests, so those of the previous test are gone by now. The
    // result is ignored because the file may not exist yet.
    void init() { QFile::remove(m_path); }

    void twoInstancesShareTheTable()
    {
        ResultSnapshotManager first{QString()};
        ResultSnapshotManager second{QString()};
        QCOMPARE(QSqlDatabase::connectionNames().filter(QRegularExpression("^vorla_result_snapshots_\\d+$")).size(), 2);
        const QStringList names = QSqlDatabase::connectionNames().filter(QRegularExpression("^vorla_result_snapshots_"));
        // The exact suffixes are expected, and this is the first test slot, so no earlier test has
        // made a store that could have taken a number.
        QVERIFY(names.contains(QStringLiteral("vorla_result_snapshots_1")));
        QVERIFY(names.contains(QStringLiteral("vorla_result_snapshots_2")));
        const qlonglong id = first.capture("a", "c", "SELECT 1", {{"columns", QStringList{"x"}}, {"rows", QVariantList{}}});
        QVERIFY(id > 0);
        // The row was written through the first instance, so the second one has to read it from
        // the shared table.
        QCOMPARE(second.snapshots().size(), 1);
        QVERIFY(QFile::exists(m_path));

        StorePeer peer(m_path);
        QStringList columns;
        const QSqlRecord record = peer.database().record(QStringLiteral("result_snapshots"));
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        // The comparison covers the order of the columns as well as their names.
        QCOMPARE(columns, QStringList({"id", "name", "connection_name", "sql", "captured_at", "row_count", "col_count",
                                       "snapshot_json"}));
    }

    void capture()
    {
        ResultSnapshotManager store{QString()};
        QSignalSpy changed(&store, &ResultSnapshotManager::changed);
        // No list can have the size -2, so the check below also fails if the signal never comes.
        qlonglong emittedBefore = -2;
        // Lists the store from inside the signal, which shows what a listener would see at that
        // moment. A count from the spy alone could not tell whether the row was already stored.
        connect(&store, &ResultSnapshotManager::changed, this, [&] { emittedBefore = store.snapshots().size(); });
        // Taken on both sides of the capture to bracket captured_at. ISO strings of this fixed
        // width sort in time order, and the bounds are inclusive because all three can fall in the
        // same second.
        const QString before = QDateTime::currentDateTime().toString(Qt::ISODate);
        // The padded name must come back trimmed as "daily". There is no rowCount key here, so
        // row_count is expected to be 0 for the empty rows, while col_count is 3 from the columns.
        const qlonglong id = store.capture("  daily  ", "pg", "SELECT *",
                                           {{"columns", QStringList{"a", "b", "c"}}, {"rows", QVariantList{}}});
        const QString after = QDateTime::currentDateTime().toString(Qt::ISODate);
        QVERIFY(id > 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(emittedBefore, 1); // stored before the signal
        // rowCount says 7 although rows is empty, and 7 is what must be stored: a given count wins
        // over the length of the list.
        const qlonglong blank = store.capture("   ", QString(), QString(),
                                              {{"columns", QStringList{"a"}}, {"rowCount", 7}, {"rows", QVariantList{}}});
        QVERIFY(blank > id);

        StorePeer peer(m_path);
        const QList<QVariantList> rows = peer.rows(
            "SELECT name, connection_name, sql, captured_at, row_count, col_count FROM result_snapshots ORDER BY id");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("daily"));
        QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("pg"));
        QCOMPARE(rows.at(0).at(2).toString(), QStringLiteral("SELECT *"));
        const QString at = rows.at(0).at(3).toString();
        QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$").match(at).hasMatch());
        QVERIFY(at >= before && at <= after);
        QCOMPARE(rows.at(0).at(4).toInt(), 0);
        QCOMPARE(rows.at(0).at(5).toInt(), 3);
        QCOMPARE(rows.at(1).at(0).toString(), QString());
        QCOMPARE(rows.at(1).at(1).toString(), QString());
        // toString() gives an empty string for SQL NULL as well, so only isNull() shows that a
        // null QString was stored as empty text.
        QVERIFY(!rows.at(1).at(1).isNull());
        QCOMPARE(rows.at(1).at(4).toInt(), 7);

        // Listing: the keys, newest first, the higher id first within a second.
        const QVariantList list = store.snapshots();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toMap().keys(), QStringList({"capturedAt", "colCount", "connectionName", "id", "name",
                                                         "rowCount", "sql"}));
        QCOMPARE(list.at(0).toMap().value("id").toLongLong(), blank);
        QCOMPARE(list.at(0).toMap().value("id").typeId(), int(QMetaType::LongLong));
        QCOMPARE(list.at(1).toMap().value("name").toString(), QStringLiteral("daily"));
        // Makes the higher id the older capture, so time order and id order disagree. The lower id
        // must then come first, which shows that the time is compared before the id.
        QCOMPARE(peer.exec("UPDATE result_snapshots SET captured_at = '2000-01-01T00:00:00' WHERE id = ?", {blank}),
                 QString());
        QCOMPARE(store.snapshots().at(0).toMap().value("id").toLongLong(), id);
    }

    void removeAndLoad()
    {
        ResultSnapshotManager store{QString()};
        ResultModel model;
        const QVariantMap snap = typedSnapshot(model);
        const qlonglong id = store.capture("typed", "c", "s", snap);
        QVERIFY(id > 0);
        const QVariantMap loaded = store.snapshotOf(id);
        QCOMPARE(loaded.value("columns").toStringList(), model.columnNames());
        QCOMPARE(loaded.value("rowCount").toInt(), 1);
        // The baseline diffs clean after the round trip through the store.
        for (int key : {-1, 0, 2}) {
            const QVariantMap report = model.diffAgainst(loaded, key);
            // The message carries the key, so a failure tells which of the three passes broke.
            QVERIFY2(!report.value("differs").toBool(), qPrintable(QString::number(key)));
        }
        // Also when the store is given the typed rows themselves.
        QVariantList typedRows;
        QVariantMap typedMap{{"columns", model.columnNames()}, {"rowCount", 1}};
        {
            QVariantList row{qlonglong(9007199254740993LL), qulonglong(18446744073709551615ULL), QByteArray("\xff\x01", 2),
                             QDate(2024, 1, 31), QTime(10, 0, 1), QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0, 123)),
                             std::nan(""), std::numeric_limits<double>::infinity(), QVariant(QMetaType::fromType<QString>()),
                             QVariant(QMetaType::fromType<int>())};
            // The QVariant wrapper keeps the row as one element. Appending the bare list would
            // splice in its ten cells and give ten entries instead of one row.
            typedRows << QVariant(row);
        }
        typedMap.insert("rows", typedRows);
        const qlonglong typedId = store.capture("typed map", "c", "s", typedMap);
        QVERIFY(!model.diffAgainst(store.snapshotOf(typedId), 0).value("differs").toBool());

        QSignalSpy changed(&store, &ResultSnapshotManager::changed);
        QVERIFY(store.remove(id));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(store.snapshotOf(id), QVariantMap());
        // No row has this id, yet remove() returns true and signals again: a missing row does not
        // count as a failure.
        QVERIFY(store.remove(987654));
        QCOMPARE(changed.count(), 2);

        StorePeer peer(m_path);
        // Text that is not valid JSON must load as an empty map, the same answer as for an id that
        // does not exist.
        QCOMPARE(peer.exec("UPDATE result_snapshots SET snapshot_json = '{broken' WHERE id = ?", {typedId}), QString());
        QCOMPARE(store.snapshotOf(typedId), QVariantMap());
    }

    // What one run stored is listed and loads whole in the next run: the
    // store made anew on the same file, nothing kept in memory between them.
    void loadedAfterRestart()
    {
        ResultModel model;
        const QVariantMap snap = typedSnapshot(model);
        // Declared outside the block, like the model, because both are needed after the first
        // store is destroyed at its closing brace.
        qlonglong id = -1;
        {
            ResultSnapshotManager before{QString()};
            id = before.capture("before migration", "pg main", "SELECT *", snap);
            QVERIFY(id > 0);
        }
        ResultSnapshotManager after{QString()};
        const QVariantList list = after.snapshots();
        QCOMPARE(list.size(), 1);
        const QVariantMap entry = list.at(0).toMap();
        QCOMPARE(entry.value("id").toLongLong(), id);
        QCOMPARE(entry.value("name").toString(), QStringLiteral("before migration"));
        QCOMPARE(entry.value("connectionName").toString(), QStringLiteral("pg main"));
        QCOMPARE(entry.value("rowCount").toInt(), 1);
        const QVariantMap loaded = after.snapshotOf(id);
        QCOMPARE(loaded.value("columns").toStringList(), model.columnNames());
        for (int key : {-1, 0})
            QVERIFY2(!model.diffAgainst(loaded, key).value("differs").toBool(), qPrintable(QString::number(key)));
    }

    // A store on a full disk refuses the capture (-1, no signal), keeps what
    // it had, and takes the same capture once there is room again.
    void fullStore()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(512);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QString file = disk.path() + QStringLiteral("/vorla.db");
        // Declared after the disk, so it is destroyed first and lets go of its file before the
        // disk goes away.
        ResultSnapshotManager store(file);
        // Has to run while there is room, so that the table and one row exist before the disk
        // fills up.
        const qlonglong kept = store.capture("small", "c", "s", {{"columns", QStringList{"x"}}, {"rows", QVariantList{}}});
        QVERIFY(kept > 0);
        QVariantList rows;
        // Each text has at least 34 characters, so the 4000 rows hold more than 136,000
        // characters, far more than one filler block. Each row is wrapped in a QVariant to stay a
        // single element.
        for (int i = 0; i < 4000; ++i)
            rows << QVariant(QVariantList{i, QStringLiteral("a value long enough to need pages %1").arg(i)});
        const QVariantMap big{{"columns", QStringList{"n", "text"}}, {"rowCount", rows.size()}, {"rows", rows}};
        QFile filler(disk.path() + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // QFile buffers its writes, so a full disk may show only in flush(). The loop ends at the
        // first short write or failed flush.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();

        QSignalSpy changed(&store, &ResultSnapshotManager::changed);
        QCOMPARE(store.capture("big", "c", "s", big), qlonglong(-1));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(store.snapshots().size(), 1);
        // Reading must still work while the disk is full.
        QCOMPARE(store.snapshotOf(kept).value("columns").toStringList(), QStringList{"x"});

        QVERIFY(filler.remove());
        // The same store object is used again, so the refused capture must not have left it unable
        // to write.
        const qlonglong later = store.capture("big", "c", "s", big);
        QVERIFY(later > kept);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(store.snapshotOf(later).value("rowCount").toInt(), 4000);
    }

    void unusableStore()
    {
        {
            // A store that cannot open its file keeps the session's snapshots
            // in memory and creates nothing where the file should be.
            const QString missing = QDir::tempPath() + "/no/such/folder/vorla.db";
            ResultSnapshotManager store(missing);
            QSignalSpy changed(&store, &ResultSnapshotManager::changed);
            // The map has neither rows nor rowCount, and the capture is still accepted.
            const qlonglong kept = store.capture("a", "", "", {{"columns", QStringList{"x"}}});
            QVERIFY(kept > 0);
            QCOMPARE(store.snapshots().size(), 1);
            QVERIFY(store.remove(kept));
            // One signal for the capture and one for the removal, as with a store on disk.
            QCOMPARE(changed.count(), 2);
            QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/no/such/folder"));
            StoreConnection::forgetProblems();
        }
        // A store that another process holds locked.
        ResultSnapshotManager store{QString()};
        const qlonglong id = store.capture("kept", "", "", {{"columns", QStringList{"x"}}});
        QVERIFY(id > 0);
        StorePeer peer(m_path);
        // The exclusive lock shuts out readers as well as writers, which the empty reads below
        // depend on. In WAL mode other connections could still read.
        QCOMPARE(peer.exec("BEGIN EXCLUSIVE"), QString());
        QSignalSpy changed(&store, &ResultSnapshotManager::changed);
        QCOMPARE(store.capture("b", "", "", {{"columns", QStringList{"x"}}}), qlonglong(-1));
        QCOMPARE(store.remove(id), false);
        // A failed read gives the same empty value as missing data, so a caller cannot tell the
        // two apart from the result.
        QCOMPARE(store.snapshotOf(id), QVariantMap());
        QCOMPARE(store.snapshots(), QVariantList());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(peer.exec("ROLLBACK"), QString());
        // The one entry left is "kept": neither the refused capture nor the refused removal took
        // effect later, and the store reads its file again once the lock is gone.
        QCOMPARE(store.snapshots().size(), 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included here,
// after the class, for the slots and meta-object to be defined.
VORLA_TEST_MAIN(TestResultSnapshotManager)
#include "tst_resultsnapshotmanager.moc"
