// ctest-labels: unit
#include "executorfixture.h"
#include "testmain.h"

#include "appsettings.h"
#include "historymanager.h"
#include "profilemanager.h"
#include "queryrun.h"
#include "sqltext.h"

#include <QDateTime>
#include <QTemporaryDir>

// A run as one object on a real SQLite file: its text is lexed once whatever
// reads it (the limit clause, the guard, the parameter finder, the worker,
// the log's mask, the history and the schema check), and the row limit of a
// run is the one it was given, whatever another tab's run writes meanwhile.
class TestQueryRun : public ExecutorTestBase
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ProfileManager> m_profiles;
    std::unique_ptr<HistoryManager> m_history;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<QueryRun> m_run;

    // The id of a profile with `rules`, for the connection m_params.
    void guardWith(const QVariantMap &rules)
    {
        m_profiles->addProfile(rules);
        const QString id = m_profiles->profiles().constLast().toMap().value("id").toString();
        QVariantMap record = m_connections->manager()->connections().constFirst().toMap();
        record.insert(QStringLiteral("profileId"), id);
        QSignalSpy opened(m_connections->manager(), &ConnectionManager::connectionOpened);
        m_connections->manager()->updateConnection(m_params.name, record);
        QTRY_VERIFY_WITH_TIMEOUT(m_connections->manager()->isConnected(m_params.name), 30000);
        QCOMPARE(m_connections->manager()->record(m_params.name)->profileId, id);
    }

private slots:
    void initTestCase() { m_log = std::make_unique<LogManager>(); }

    void init()
    {
        QVERIFY(m_dir.isValid());
        makeSqlite(m_dir, QStringLiteral("runs"),
                   {QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)"),
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                                   "INSERT INTO t SELECT i, 'v' || i FROM n")});
        startRig();
        m_profiles = std::make_unique<ProfileManager>();
        for (const QVariant &p : m_profiles->profiles())
            m_profiles->removeProfile(p.toMap().value("id").toString());
        m_history = std::make_unique<HistoryManager>(m_dir.filePath(uniqueName("history") + QStringLiteral(".db")));
        m_settings = std::make_unique<AppSettings>();
        m_run = std::make_unique<QueryRun>(m_ex, m_connections->manager(), m_profiles.get(), m_history.get(),
                                           m_settings.get());
    }

    void cleanup()
    {
        m_run.reset();
        endRig(m_rig);
        m_profiles.reset();
        m_history.reset();
        m_settings.reset();
    }

    // Every reading of a run's text is made from one lexing: the clause,
    // the guard and its confirmation, the worker's statements, the log's
    // mask, the history's secret check and the schema check. A text with
    // parameters is filled in from that lexing too. The history keeps the
    // text as written (filled in), without the clause the run added.
    void oneLexingPerRun_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lexings");
        const QVariantMap none;
        QTest::newRow("a read, capped") << "SELECT id FROM t" << QVariantMap() << none << "SELECT id FROM t" << 5 << 1;
        QTest::newRow("a read with its own limit") << "SELECT id FROM t LIMIT 2" << QVariantMap() << none
                                                   << "SELECT id FROM t LIMIT 2" << 2 << 1;
        QTest::newRow("a script") << "UPDATE t SET v = 'w' WHERE id = 1; SELECT v FROM t WHERE id = 1"
                                  << QVariantMap() << none
                                  << "UPDATE t SET v = 'w' WHERE id = 1; SELECT v FROM t WHERE id = 1" << 1 << 1;
        QTest::newRow("read-only profile, a read")
            << "SELECT id FROM t WHERE id < 4" << QVariantMap{{"name", "ro"}, {"readOnly", true}} << none
            << "SELECT id FROM t WHERE id < 4" << 3 << 1;
        QTest::newRow("a confirmed DELETE") << "DELETE FROM t WHERE id = 20"
                                            << QVariantMap{{"name", "ask"}, {"confirmDelete", true}} << none
                                            << "DELETE FROM t WHERE id = 20" << 0 << 1;
        QTest::newRow("a password kept from the history")
            << "CREATE TABLE s (password TEXT); UPDATE s SET password = 'p'" << QVariantMap() << none << "" << 0 << 1;
        QTest::newRow("parameters, capped") << "SELECT id FROM t WHERE id > :id" << QVariantMap()
                                            << QVariantMap{{"id", "3"}} << "SELECT id FROM t WHERE id > 3" << 5 << 1;
        QTest::newRow("parameters and a comment after the last ;")
            << "SELECT v FROM t WHERE id = :id AND v <> ':no';\n-- done" << QVariantMap() << QVariantMap{{"id", "3"}}
            << "SELECT v FROM t WHERE id = 3 AND v <> ':no';\n-- done" << 1 << 1;
    }
    void oneLexingPerRun()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, profile);
        QFETCH(QVariantMap, values);
        QFETCH(QString, written);
        QFETCH(int, rows);
        QFETCH(int, lexings);
        if (!profile.isEmpty())
            guardWith(profile);
        QSignalSpy asked(m_run.get(), &QueryRun::parametersWanted);
        QSignalSpy confirm(m_run.get(), &QueryRun::confirmationWanted);
        QSignalSpy finished(m_run.get(), &QueryRun::finished);
        QSignalSpy failed(m_run.get(), &QueryRun::failed);
        const int entries = m_history->entries().size();

        const qint64 before = SqlText::lexings();
        const int id = m_run->start(2, m_params.name, sql, 1, {{"rowLimit", 5}});
        QVERIFY(id > 0);
        QCOMPARE(asked.size(), values.isEmpty() ? 0 : 1);
        if (!values.isEmpty()) {
            QCOMPARE(asked.first().at(4).toString(), QStringLiteral("run"));
            QVariantList names;
            for (const QString &name : values.keys())
                names << QVariantMap{{"name", name}, {"positional", false}};
            QCOMPARE(asked.first().at(3).toList(), names);
            m_run->supplyParameters(id, values);
        }
        if (profile.contains("confirmDelete")) {
            QCOMPARE(confirm.size(), 1);
            m_run->confirm(id);
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, 30000);
        QCOMPARE(SqlText::lexings() - before, qint64(lexings));

        QCOMPARE(failed.size(), 0);
        QCOMPARE(finished.first().at(0).toInt(), id);
        QCOMPARE(finished.first().at(1).toInt(), 2);
        const QVariantMap outcome = finished.first().at(2).toMap();
        QVERIFY(outcome.value("success").toBool());
        QCOMPARE(outcome.value("rowCount").toInt(), rows);
        QCOMPARE(m_ex->tabResultModel(2)->totalRowCount(), rows);
        const bool secret = sql.contains("password = 'p'");
        QCOMPARE(m_history->entries().size(), entries + (secret ? 0 : 1));
        if (!secret)
            QCOMPARE(m_history->entries().constFirst().toMap().value("sql").toString(), written);
    }

    // Explain reads its text once too, with its parameters filled in from
    // that lexing; what it plans is the one statement, ANALYZE only for a
    // read, and a text of more than one statement is refused.
    void explainReadsOnce_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("analyze");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("error");
        QTest::newRow("a read") << "SELECT id FROM t;\n-- done" << QVariantMap() << true << "SELECT id FROM t" << "";
        QTest::newRow("a read with parameters")
            << "SELECT id FROM t WHERE id = :id" << QVariantMap{{"id", "2"}} << true
            << "SELECT id FROM t WHERE id = 2" << "";
        QTest::newRow("a write gets no ANALYZE") << "DELETE FROM t WHERE id = :id" << QVariantMap{{"id", "2"}}
                                                 << false << "DELETE FROM t WHERE id = 2" << "";
        QTest::newRow("two statements") << "SELECT 1; SELECT 2" << QVariantMap() << false << ""
                                        << "Explain takes one statement.";
    }
    void explainReadsOnce()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, values);
        QFETCH(bool, analyze);
        QFETCH(QString, statement);
        QFETCH(QString, error);
        QSignalSpy asked(m_run.get(), &QueryRun::parametersWanted);
        QSignalSpy ready(m_run.get(), &QueryRun::explainReady);
        QSignalSpy failed(m_run.get(), &QueryRun::explainFailed);
        const qint64 before = SqlText::lexings();
        const int id = m_run->explain(4, m_params.name, sql, true);
        QVERIFY(id > 0);
        QCOMPARE(asked.size(), values.isEmpty() ? 0 : 1);
        if (!values.isEmpty()) {
            QCOMPARE(asked.first().at(4).toString(), QStringLiteral("explain"));
            m_run->supplyParameters(id, values);
        }
        QCOMPARE(SqlText::lexings() - before, qint64(1));
        if (!error.isEmpty()) {
            QCOMPARE(ready.size(), 0);
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed.first().at(3).toString(), error);
            return;
        }
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.first().at(0).toInt(), id);
        QCOMPARE(ready.first().at(1).toInt(), 4);
        QCOMPARE(ready.first().at(2).toString(), statement);
        QCOMPARE(ready.first().at(4).toBool(), analyze);
    }

    // Two tabs with their own limits: the run of one keeps its cap, in its
    // rows and in what it reports, while the other tab's limit is written
    // and its run sent; a run sent as it is keeps the program's cap of its
    // start.
    void limitStaysWithItsRun_data()
    {
        QTest::addColumn<QVariantMap>("first");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("firstRows");
        QTest::addColumn<int>("firstLimit");
        QTest::addColumn<QVariantMap>("second");
        QTest::addColumn<int>("secondRows");
        QTest::newRow("clause of 3, then 7") << QVariantMap{{"rowLimit", 3}} << 7 << 3 << 3
                                            << QVariantMap{{"rowLimit", 7}} << 7;
        QTest::newRow("no limit, then 1") << QVariantMap{{"rowLimit", 0}} << 1 << 20 << 0
                                         << QVariantMap{{"rowLimit", 1}} << 1;
        QTest::newRow("as is under the program's 4, then 9")
            << QVariantMap{{"asIs", true}} << 9 << 4 << 4 << QVariantMap{{"asIs", true}} << 9;
    }
    void limitStaysWithItsRun()
    {
        QFETCH(QVariantMap, first);
        QFETCH(int, written);
        QFETCH(int, firstRows);
        QFETCH(int, firstLimit);
        QFETCH(QVariantMap, second);
        QFETCH(int, secondRows);
        const QString sql = QStringLiteral("SELECT id FROM t ORDER BY id");
        m_ex->setRowLimit(4);
        QSignalSpy finished(m_run.get(), &QueryRun::finished);
        const int a = m_run->start(1, m_params.name, sql, 1, first);
        QVERIFY(a > 0);
        QVERIFY(m_ex->running());
        // While the first tab's run is in flight: the other tab's limit is
        // written, as the row-limit setting and as its run's argument.
        m_ex->setRowLimit(written);
        QCOMPARE(m_run->start(2, m_params.name, sql, 1, second), -1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        const int b = m_run->start(2, m_params.name, sql, 1, second);
        QVERIFY(b > a);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);

        QCOMPARE(finished.at(0).at(1).toInt(), 1);
        const QVariantMap one = finished.at(0).at(2).toMap();
        QCOMPARE(one.value("rowCount").toInt(), firstRows);
        QCOMPARE(one.value("rowLimit").toInt(), firstLimit);
        QCOMPARE(one.value("truncated").toBool(), firstRows < 20);
        QCOMPARE(m_ex->tabResultModel(1)->totalRowCount(), firstRows);

        QCOMPARE(finished.at(1).at(0).toInt(), b);
        QCOMPARE(finished.at(1).at(1).toInt(), 2);
        const QVariantMap two = finished.at(1).at(2).toMap();
        QCOMPARE(two.value("rowCount").toInt(), secondRows);
        QCOMPARE(two.value("rowLimit").toInt(), secondRows);
        QCOMPARE(m_ex->tabResultModel(2)->totalRowCount(), secondRows);
        QCOMPARE(m_ex->tabResultModel(1)->totalRowCount(), firstRows);
    }

    // What the screens show of the run in flight is read from the run:
    // the text as sent (its clause in), its tab, connection, start line
    // and cap, when the executor took it, and whether it is a cell edit,
    // which it is no more once the edit has ended.
    void theRunIsReadFromTheRun()
    {
        QSignalSpy changed(m_run.get(), &QueryRun::runChanged);
        QSignalSpy finished(m_run.get(), &QueryRun::finished);
        QSignalSpy edited(m_run.get(), &QueryRun::editFinished);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(m_run->start(5, m_params.name, QStringLiteral("SELECT id FROM t ORDER BY id"), 3,
                             {{"rowLimit", 2}}) > 0);
        QCOMPARE(m_run->text(), QStringLiteral("SELECT id FROM t ORDER BY id\nLIMIT 3 /* vorla:limit */"));
        QCOMPARE(m_run->tabId(), 5);
        QCOMPARE(m_run->connection(), m_params.name);
        QCOMPARE(m_run->startLine(), 3);
        QCOMPARE(m_run->rowLimit(), 2);
        QVERIFY(!m_run->edit());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QVERIFY(m_run->startedAt() >= before);
        QVERIFY(m_run->startedAt() <= QDateTime::currentMSecsSinceEpoch());
        QVERIFY(!m_run->cancelled());
        QVERIFY(!m_run->movesContext());
        QVERIFY(changed.size() >= 3); // sent, started, finished

        QVERIFY(m_run->sendEdit(6, m_params.name, QStringLiteral("UPDATE t SET v = 'x' WHERE id = 1")) > 0);
        QVERIFY(m_run->edit());
        QCOMPARE(m_run->tabId(), 6);
        QCOMPARE(m_run->text(), QStringLiteral("UPDATE t SET v = 'x' WHERE id = 1"));
        QTRY_COMPARE_WITH_TIMEOUT(edited.size(), 1, 30000);
        QVERIFY(edited.first().at(1).toBool());
        QVERIFY(!m_run->edit());
        QCOMPARE(finished.size(), 1);
    }
};

VORLA_TEST_MAIN(TestQueryRun)
#include "tst_queryrun.moc"
