// ctest-labels: unit pg
#include "executorfixture.h"
#include "resultsnapshotmanager.h"
#include "testmain.h"

#include <QTemporaryDir>

// The analyses on models filled by real runs of the executor, with the value
// kinds the drivers hand over: SQLite, and PostgreSQL with int8 above 2^53,
// numeric, date, time, timestamptz with milliseconds, bytea, bool, double
// NaN and Infinity, and NULLs of a text and of an int column. A snapshot of
// such a result diffs clean after a trip through the snapshot store.
class TestResultAnalysisRuns : public ExecutorTestBase
{
    Q_OBJECT

private:
    // Holds the SQLite database and the snapshot store, so both slots write their snapshots to the
    // same store file.
    QTemporaryDir m_dir;

    // Blocks until the run on tab 1 ends, then hands out that tab's model. A failed run prints its
    // errors and gives null, so callers check the pointer before using it.
    ResultModel *run(const QString &sql)
    {
        const RunOutcome out = runToEnd(*m_ex, 1, m_params.name, sql);
        if (!out.success) {
            qWarning().noquote() << out.errors;
            return nullptr;
        }
        return m_ex->tabResultModel(1);
    }

    // An unknown column gives an empty map, whose values read as 0 or an empty string. The
    // callers' expected values all differ from those, so a missing column fails the comparison.
    static QVariantMap profileOf(ResultModel *model, const QString &column)
    {
        for (const QVariant &p : model->profile()) {
            if (p.toMap().value("column").toString() == column)
                return p.toMap();
        }
        return {};
    }

    // In whole-row mode and keyed on each column of unique values.
    void verifyCleanBaselines(ResultModel *model, const QList<int> &keys)
    {
        const QVariantMap snap = model->snapshot();
        ResultSnapshotManager store{m_dir.filePath(QStringLiteral("snapshots.db"))};
        const qlonglong id = store.capture(QStringLiteral("base"), m_params.name, QStringLiteral("q"), snap);
        // On failure this macro leaves only this helper, not the slot that called it. Both slots
        // call the helper last, so nothing runs on after a failure.
        QVERIFY(id > 0);
        const QVariantMap loaded = store.snapshotOf(id);
        for (const QVariantMap &baseline : {snap, loaded}) {
            for (int key : keys) {
                const QVariantMap report = model->diffAgainst(baseline, key);
                QVERIFY2(!report.value("differs").toBool(), qPrintable(QStringLiteral("key %1").arg(key)));
                // A missing "differs" key would also read as false, so the count of matched rows
                // has to equal the model's as well.
                QCOMPARE(report.value("summary").toMap().value("same").toInt(), model->count());
            }
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
    }

    // Runs after each slot, failed ones too, so the next startRig() doesn't meet the old rig.
    void cleanup() { endRig(m_rig); }

    void sqlite()
    {
        // The settings are a member shared by the slots, so they start from defaults here.
        m_params = ConnectionParams();
        m_params.name = QStringLiteral("lite");
        m_params.driver = QStringLiteral("QSQLITE");
        m_params.database = m_dir.filePath(QStringLiteral("a.db"));
        startRig();
        // The first integer is 2^53 + 1, which a double can't hold exactly.
        ResultModel *model = run(QStringLiteral(
            "SELECT 9007199254740993 AS big, 2.5 AS r, 'x' AS t, NULL AS n, x'ff01' AS b "
            "UNION ALL SELECT 1, 0.5, 'y', NULL, x'fe01' UNION ALL SELECT 2, 3.5, 'x', NULL, x'fd01'"));
        QVERIFY(model);
        QCOMPARE(model->numericColumns(), (QVariantList{true, true, false, false, false}));
        // Sorted, the values are 0.5, 2.5, 3.5. The middle one in row order would be 0.5.
        QCOMPARE(profileOf(model, "r").value("median").toDouble(), 2.5);
        QCOMPARE(profileOf(model, "n").value("type").toString(), QStringLiteral("empty"));
        // Arguments are row column, key column, value column and aggregate. The first row is key
        // 'x', with values 9007199254740993 and 2. The comparison is between doubles, so the last
        // digit isn't told apart.
        const QVariantMap pivot = model->pivot(2, 2, 0, QStringLiteral("max"));
        QCOMPARE(pivot.value("rows").toList().value(0).toMap().value("total").toDouble(), 9007199254740993.0);
        // Columns 2 and 3 are no keys: 'x' occurs twice and n is NULL throughout.
        verifyCleanBaselines(model, {-1, 0, 1, 4});
    }

    void postgres()
    {
        VORLA_REQUIRE_SERVICE("pg");
        m_params = pgParams(QStringLiteral("pg analyses"));
        startRig();
        // ORDER BY fixes the row order that the samples and the row index below rely on.
        ResultModel *model = run(QStringLiteral(
            "SELECT * FROM (VALUES "
            "(1, 9007199254740993::int8, 12.345::numeric, date '2024-01-31', time '13:45:01', "
            "  timestamptz '2024-01-01 10:00:00.123+00', '\\xff01'::bytea, true, 'NaN'::float8, 'a'::text, NULL::int), "
            "(2, 9007199254740994::int8, 0.5::numeric, date '2024-02-01', time '00:00:00', "
            "  timestamptz '2024-06-01 10:00:00.007+00', '\\xfe01'::bytea, false, 'Infinity'::float8, NULL::text, 5), "
            "(3, -1::int8, 7::numeric, NULL::date, NULL::time, NULL::timestamptz, NULL::bytea, NULL::bool, 2.5::float8, "
            "  'a', NULL)) "
            "v(id, big, num, day, clock, stamp, blob, flag, dbl, txt, n) ORDER BY id"));
        QVERIFY(model);
        QCOMPARE(model->count(), 3);
        // Numbers: int8 and numeric; NaN and Infinity make the column text.
        const QVariantList numeric = model->numericColumns();
        // The last column stays numeric with a single 5 beside two NULLs.
        QCOMPARE(numeric, (QVariantList{true, true, true, false, false, false, false, false, false, false, true}));
        QCOMPARE(profileOf(model, "dbl").value("type").toString(), QStringLiteral("text"));
        QCOMPARE(profileOf(model, "day").value("type").toString(), QStringLiteral("text"));
        QCOMPARE(profileOf(model, "txt").value("nulls").toInt(), 1);
        QCOMPARE(profileOf(model, "num").value("median").toDouble(), 7.0);
        // Checks read display texts: NaN and Infinity are no numbers.
        const QVariantList checks = model->checkExpectations(
            {QVariantMap{{"column", "dbl"}, {"check", "positive"}}, QVariantMap{{"column", "day"}, {"check", "not_null"}},
             QVariantMap{{"column", "stamp"}, {"check", "matches"}, {"arg", "2024-0[16]-01 ..:00:00\\.\\d{3}"}}});
        // NaN and Infinity violate "positive", 2.5 passes, and the sample is the first violation
        // in row order.
        QCOMPARE(checks.at(0).toMap().value("violations").toInt(), 2);
        QCOMPARE(checks.at(0).toMap().value("sample").toString(), QStringLiteral("nan"));
        QCOMPARE(checks.at(1).toMap().value("sample").toString(), QStringLiteral("(null)"));
        // The pattern leaves the hour open because a timestamptz's shown hour depends on the time
        // zone. Both stamps fit, which leaves the NULL of the third row.
        QCOMPARE(checks.at(2).toMap().value("violations").toInt(), 1);
        // Pivot keys are display texts; the value reads through toString().
        const QVariantMap pivot = model->pivot(7, 3, 1, QStringLiteral("sum"));
        // The third row is NULL in both columns and gets a "(null)" key on each axis instead of
        // being dropped.
        QCOMPARE(pivot.value("colKeys").toStringList(), QStringList({"(null)", "2024-01-31", "2024-02-01"}));
        QStringList rowKeys;
        for (const QVariant &r : pivot.value("rows").toList())
            rowKeys << r.toMap().value("key").toString();
        QCOMPARE(rowKeys, QStringList({"(null)", "false", "true"}));
        // Seven milliseconds must keep their leading zeros. Comparing only the last four
        // characters keeps the time zone out of it.
        QCOMPARE(model->columnTexts(5).value(1).right(4), QStringLiteral(".007"));
        // One NULL in a key column still counts as a unique value, so 3 to 7 qualify. Column 9
        // repeats 'a' and column 10 has two NULLs.
        verifyCleanBaselines(model, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    }
};

VORLA_TEST_MAIN(TestResultAnalysisRuns)
#include "tst_resultanalysisruns.moc"
