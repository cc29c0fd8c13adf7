// ctest-labels: unit
#include "runoutcomes.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

// The tabs' run outcomes: each write lands on the tab it names, whichever
// tab is shown and whatever tab closes meanwhile, in place; a closed tab's
// row never comes back; the shown tab's figures change only with its own.
class TestRunOutcomes : public QObject
{
    Q_OBJECT

    static QVariantMap finishedState(qlonglong rows)
    {
        return {{"success", true}, {"rowCount", rows}, {"rowsAffected", 0}, {"rowLimit", 1000},
                {"elapsedMs", 12.0}, {"error", ""}, {"cancelled", false}, {"truncated", false}};
    }

private slots:
    // A run started on one tab ends after the user has switched to another
    // and closed a third: the outcome is on the run's tab, nowhere else, and
    // the shown tab is told nothing until it is shown.
    void outcomeLandsOnItsOwnTab_data()
    {
        QTest::addColumn<QList<int>>("closed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("lands");
        QTest::newRow("switched away") << QList<int>{} << 3 << true;
        QTest::newRow("another tab closed") << QList<int>{2} << 3 << true;
        QTest::newRow("the tab before it closed") << QList<int>{1} << 3 << true;
        QTest::newRow("still shown") << QList<int>{2} << 4 << true;
        QTest::newRow("its own tab closed") << QList<int>{4} << 3 << false;
        QTest::newRow("every tab closed") << QList<int>{1, 2, 3, 4} << 3 << false;
    }
    void outcomeLandsOnItsOwnTab()
    {
        QFETCH(QList<int>, closed);
        QFETCH(int, shown);
        QFETCH(bool, lands);
        RunOutcomes outcomes;
        QAbstractItemModelTester tester(&outcomes, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Tabs 1 to 3 ran before; tab 4 starts a run while it is shown.
        for (int tab = 1; tab <= 3; ++tab) {
            outcomes.setState(tab, finishedState(tab));
            outcomes.setTable(tab, QStringLiteral("t%1").arg(tab));
        }
        outcomes.setCurrentTabId(4);
        outcomes.updateState(4, {{"error", ""}});
        outcomes.setTable(4, QStringLiteral("items"));
        outcomes.setMarks(4, {QVariantMap{{"line", 2}, {"spin", true}}});

        outcomes.setCurrentTabId(shown);
        for (int tab : closed)
            outcomes.remove(tab);
        QSignalSpy current(&outcomes, &RunOutcomes::currentChanged);
        outcomes.setState(4, finishedState(7));
        outcomes.setResultSql(4, QStringLiteral("SELECT * FROM items"));
        outcomes.setMarks(4, {QVariantMap{{"line", 2}}});
        QCOMPARE(current.count(), shown == 4 && lands ? 3 : 0);

        QCOMPARE(outcomes.has(4), lands);
        if (lands) {
            QCOMPARE(outcomes.state(4).toMap(), finishedState(7));
            QCOMPARE(outcomes.state(4).toMap().value("rowCount").typeId(), QMetaType::LongLong);
            QCOMPARE(outcomes.state(4).toMap().value("elapsedMs").toLongLong(), 12LL);
            QCOMPARE(outcomes.table(4), QStringLiteral("items"));
            QCOMPARE(outcomes.resultSql(4), QStringLiteral("SELECT * FROM items"));
            QCOMPARE(outcomes.marksOf(4), (QVariantList{QVariantMap{{"line", 2}}}));
        } else {
            QVERIFY(!outcomes.state(4).isValid());
            QVERIFY(!outcomes.states().contains("4"));
        }
        // The others are as they were, or gone with their tab.
        for (int tab = 1; tab <= 3; ++tab) {
            const bool open = !closed.contains(tab);
            QCOMPARE(outcomes.has(tab), open);
            QCOMPARE(outcomes.states().value(QString::number(tab)).toMap(),
                     open ? finishedState(tab) : QVariantMap());
            QCOMPARE(outcomes.table(tab), open ? QStringLiteral("t%1").arg(tab) : QString());
        }
        QCOMPARE(outcomes.current(), outcomes.state(shown));
        QCOMPARE(outcomes.currentResultSql(), outcomes.resultSql(shown));
        QCOMPARE(outcomes.rowCount(), 4 - int(closed.size()));
        // The model's rows say the same.
        for (int row = 0; row < outcomes.rowCount(); ++row) {
            const QModelIndex at = outcomes.index(row);
            const int tab = at.data(RunOutcomes::TabIdRole).toInt();
            QCOMPARE(at.data(RunOutcomes::TableRole).toString(), outcomes.table(tab));
            QCOMPARE(at.data(RunOutcomes::StateRole), outcomes.state(tab));
            QCOMPARE(at.data(RunOutcomes::RowCountRole).toLongLong(), tab == 4 ? 7LL : qlonglong(tab));
        }
    }

    // A started run has its error cleared and no success yet; a failure
    // writes its error and keeps the rest; the finish replaces the state.
    void stateHoldsTheKeysWritten()
    {
        RunOutcomes outcomes;
        QVERIFY(!outcomes.current().isValid());
        outcomes.setCurrentTabId(1);
        outcomes.updateState(1, {{"error", ""}});
        QCOMPARE(outcomes.current().toMap(), (QVariantMap{{"error", ""}}));
        outcomes.updateState(1, {{"error", "no such table: x"}});
        outcomes.updateState(1, {{"success", false}, {"rowCount", 0}, {"unknown", 1}});
        QCOMPARE(outcomes.current().toMap(),
                 (QVariantMap{{"error", "no such table: x"}, {"success", false}, {"rowCount", 0LL}}));
        outcomes.setState(1, finishedState(3));
        QCOMPARE(outcomes.current().toMap(), finishedState(3));
        // Cleared, the tab has no state yet keeps its result's table.
        outcomes.setTable(1, QStringLiteral("t"));
        outcomes.setState(1, QVariant());
        QVERIFY(!outcomes.current().isValid());
        QVERIFY(outcomes.states().isEmpty());
        QCOMPARE(outcomes.currentTable(), QStringLiteral("t"));
    }

    // Another workspace: every row goes and none of the old tabs' late
    // writes comes back; the new workspace's tabs (new ids) are written.
    void clearForgetsEveryTab()
    {
        RunOutcomes outcomes;
        QAbstractItemModelTester tester(&outcomes, QAbstractItemModelTester::FailureReportingMode::QtTest);
        outcomes.setState(1, finishedState(1));
        outcomes.setMarks(2, {QVariantMap{{"line", 1}}});
        outcomes.clear();
        QCOMPARE(outcomes.rowCount(), 0);
        outcomes.setState(1, finishedState(5));
        outcomes.setTable(2, QStringLiteral("late"));
        QCOMPARE(outcomes.rowCount(), 0);
        outcomes.setState(3, finishedState(6));
        QCOMPARE(outcomes.states().keys(), QStringList{"3"});
        QVERIFY(outcomes.marks().isEmpty());
        QVERIFY(outcomes.tables().isEmpty());
    }
};

VORLA_TEST_MAIN(TestRunOutcomes)
#include "tst_runoutcomes.moc"
