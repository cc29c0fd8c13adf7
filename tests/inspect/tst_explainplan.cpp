// ctest-labels: unit
#include "explainplan.h"
#include "planrecords.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The plan conversions on their own, from fixed database answers: the
// PostgreSQL JSON plan, the tabular MySQL/MariaDB EXPLAIN and SQLite's EXPLAIN
// QUERY PLAN rows.
using PlanRecords::chips;
using PlanRecords::sortedKeys;

namespace {
// The key lists stand in ascending order because they are compared element by element with sorted
// keys; a new key has to go in at its sorted place.
const QStringList kSuccessKeys{"analyzed", "driver", "root", "success", "text", "warnings"};
// Node form shared by the MySQL and SQLite trees. The match is exact, so a surplus key fails as
// surely as a missing one.
const QStringList kNodeKeys{"children", "detail", "hot", "label", "metrics"};
// PostgreSQL nodes also carry the raw numbers behind their chips. The underscore sorts before the
// lower-case letters, which puts the two totals first.
const QStringList kPostgresNodeKeys{"_totalActual", "_totalCost", "actRows", "children", "detail",
                                    "estRows",      "hot",        "label",   "metrics",  "self"};

// The node at a path of child positions ("" is the root, "0.1" the second
// child of the first child).
QVariantMap nodeAt(const QVariantMap &root, const QString &path)
{
    // A position that doesn't exist gives an empty map instead of a crash, because QList::value()
    // and toMap() fall back to defaults. A wrong path therefore shows up as empty strings and
    // zeros in the caller's comparisons.
    QVariantMap node = root;
    // Splitting "" would give one empty step, which toInt() reads as 0, so without this return the
    // root path would land on the first child.
    if (path.isEmpty())
        return node;
    for (const QString &step : path.split(QLatin1Char('.')))
        node = node.value(QStringLiteral("children")).toList().value(step.toInt()).toMap();
    return node;
}

// The tree as "label detail*(child, child)"; "*" marks a hot node.
QString shape(const QVariantMap &node)
{
    // Works depth first: each child is rendered by the same function and joined in list order, so
    // the string pins labels, details, hot marks, nesting and sibling order in one comparison.
    QString out = node.value(QStringLiteral("label")).toString();
    const QString detail = node.value(QStringLiteral("detail")).toString();
    if (!detail.isEmpty())
        out += QLatin1Char(' ') + detail;
    // The mark follows the detail, so a hot scan reads "Seq Scan on orders*", and "Seq Scan*" when
    // there is no detail.
    if (node.value(QStringLiteral("hot")).toBool())
        out += QLatin1Char('*');
    QStringList children;
    for (const QVariant &c : node.value(QStringLiteral("children")).toList())
        children << shape(c.toMap());
    // Leaves get no parentheses, so "Append(A)" has one child and "Append" none.
    if (!children.isEmpty())
        out += QLatin1Char('(') + children.join(QStringLiteral(", ")) + QLatin1Char(')');
    return out;
}

// Every node's keys, checked against the expected set.
bool allNodesHaveKeys(const QVariantMap &node, const QStringList &keys)
{
    // Compares this node's key list as a whole, then goes down into the children; the first node
    // that differs ends the walk with false.
    QStringList own = node.keys();
    own.sort();
    if (own != keys)
        return false;
    for (const QVariant &c : node.value(QStringLiteral("children")).toList()) {
        if (!allNodesHaveKeys(c.toMap(), keys))
            return false;
    }
    return true;
}

// Wraps a bare plan node in the one-element array with a "Plan" member that PostgreSQL returns for
// EXPLAIN (FORMAT JSON). The argument is pasted in unchecked, so it has to be a complete JSON
// object.
QString pgPlan(const QByteArray &planObject)
{
    return QStringLiteral("[{\"Plan\": ") + QString::fromUtf8(planObject) + QStringLiteral("}]");
}
} // namespace

// Qt Test runs each slot here as a test. Where a slot has a partner ending in _data, the partner
// fills a table first and the slot then runs once for each of its rows, so a new case is normally
// just a new row.
class TestExplainPlan : public QObject
{
    Q_OBJECT

private slots:
    // One plan node's figures: detail, chips, rows, totals and self share.
    void postgresNode_data()
    {
        // Values are streamed into a row in the order of these columns and must have the column's
        // type, which is why whole numbers in the double columns are written 0.0 or -1.0.
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("chips");
        QTest::addColumn<double>("estRows");
        QTest::addColumn<double>("actRows");
        QTest::addColumn<double>("self");
        QTest::addColumn<double>("totalActual");
        QTest::addColumn<double>("totalCost");

        // Without actual times, self is the node's total cost less that of its direct children:
        // 120.456 - 20.5 - 60 = 39.956.
        const QByteArray join = R"({"Node Type": "Hash Join", "Join Type": "Inner", "Total Cost": 120.456,
            "Plan Rows": 99.5, "Plans": [
              {"Node Type": "Index Scan", "Relation Name": "users", "Index Name": "users_pkey",
               "Total Cost": 20.5, "Plan Rows": 10},
              {"Node Type": "Seq Scan", "Relation Name": "orders", "Total Cost": 60, "Plan Rows": 1000}]})";
        // Rounding is for the chips alone: 99.5 rows show as 100 and the cost as 120.46, while
        // estRows and _totalCost keep the plan's figures. An actRows of -1 means that the plan
        // holds no actual rows, which keeps it apart from a measured 0.
        QTest::newRow("join node") << join << "" << "Inner join" << "cost=120.46, rows=100" << 99.5 << -1.0
                                   << 39.956 << 0.0 << 120.456;
        QTest::newRow("index scan leaf: self is the whole cost")
            << join << "0" << "on users using users_pkey" << "cost=20.50, rows=10" << 10.0 << -1.0 << 20.5 << 0.0 << 20.5;
        // A missing "Plan Rows" counts as 0, and the rows chip is still there.
        QTest::newRow("no detail members") << QByteArray(R"({"Node Type": "Result", "Total Cost": 0.01})") << ""
                                           << "" << "cost=0.01, rows=0" << 0.0 << -1.0 << 0.01 << 0.0 << 0.01;
        // The children add up to 8 + 5 = 13 against a parent of 10; the difference of -3 is held
        // at 0.
        QTest::newRow("children above the parent give self 0")
            << QByteArray(R"({"Node Type": "Append", "Total Cost": 10, "Plan Rows": 2, "Plans": [
                 {"Node Type": "Seq Scan", "Total Cost": 8}, {"Node Type": "Seq Scan", "Total Cost": 5}]})")
            << "" << "" << "cost=10.00, rows=2" << 2.0 << -1.0 << 0.0 << 0.0 << 10.0;

        // PostgreSQL reports the actual time as an average per loop, so a node's total is time
        // times loops. This plan gives 2.5 * 3 = 7.5 ms for the first child and 2.5 ms for the
        // second.
        const QByteArray loops = R"({"Node Type": "Nested Loop", "Join Type": "Left", "Total Cost": 50,
            "Plan Rows": 30, "Actual Total Time": 40.0, "Actual Loops": 1, "Actual Rows": 28, "Plans": [
              {"Node Type": "Index Scan", "Relation Name": "t", "Index Name": "t_i", "Total Cost": 4,
               "Plan Rows": 1, "Actual Total Time": 2.5, "Actual Loops": 3, "Actual Rows": 1.4},
              {"Node Type": "Materialize", "Total Cost": 4, "Plan Rows": 1, "Actual Total Time": 2.5,
               "Actual Loops": 0, "Actual Rows": 0}]})";
        // The rows are not multiplied: actRows stays 1.4 for three loops, and its chip rounds to
        // 1.
        QTest::newRow("analysed loops multiply the time")
            << loops << "0" << "on t using t_i" << "cost=4.00, rows=1, actual=7.50 ms, rows\u00B7act=1" << 1.0
            << 1.4 << 7.5 << 7.5 << 4.0;
        // Multiplying by 0 loops would wipe out the time, so the factor is at least 1 and the
        // total stays 2.5 ms. The actual rows are a real 0 here, not the -1 of a plan without
        // them.
        QTest::newRow("loops 0 counts once")
            << loops << "1" << "" << "cost=4.00, rows=1, actual=2.50 ms, rows\u00B7act=0" << 1.0 << 0.0 << 2.5
            << 2.5 << 4.0;
        // Once times are there, self is worked out from them and not from the cost: 40 - 7.5 - 2.5
        // = 30, where the costs would give 50 - 4 - 4 = 42.
        QTest::newRow("analysed self is exclusive time")
            << loops << "" << "Left join" << "cost=50.00, rows=30, actual=40.00 ms, rows\u00B7act=28" << 30.0
            << 28.0 << 30.0 << 40.0 << 50.0;
        // The child's two loops make 1 * 2 = 2 ms against the parent's 1 ms, so the time share is
        // held at 0 just as the cost share is.
        QTest::newRow("analysed children above the parent give self 0")
            << QByteArray(R"({"Node Type": "Gather", "Total Cost": 9, "Actual Total Time": 1, "Actual Loops": 1,
                 "Actual Rows": 5, "Plans": [{"Node Type": "Parallel Seq Scan", "Total Cost": 9,
                 "Actual Total Time": 1, "Actual Loops": 2, "Actual Rows": 2}]})")
            << "" << "" << "cost=9.00, rows=0, actual=1.00 ms, rows\u00B7act=5" << 0.0 << 5.0 << 0.0 << 1.0 << 9.0;
    }
    void postgresNode()
    {
        QFETCH(QByteArray, plan);
        QFETCH(QString, path);
        // The flag is false even for the plans with actual times, whose expected figures still
        // include them: what a node holds depends on the plan's own members, not on this argument.
        const QVariantMap result = ExplainPlan::buildPostgres(pgPlan(plan), false);
        QVERIFY(result.value(QStringLiteral("success")).toBool());
        // Runs over the entire tree before a node is picked, so a missing key can't pass unnoticed
        // as a default 0 or empty string in the comparisons below.
        QVERIFY(allNodesHaveKeys(result.value(QStringLiteral("root")).toMap(), kPostgresNodeKeys));
        const QVariantMap node = nodeAt(result.value(QStringLiteral("root")).toMap(), path);
        QTEST(node.value(QStringLiteral("detail")).toString(), "detail");
        QTEST(chips(node), "chips");
        QTEST(node.value(QStringLiteral("estRows")).toDouble(), "estRows");
        QTEST(node.value(QStringLiteral("actRows")).toDouble(), "actRows");
        QFETCH(double, self);
        // Self comes from subtraction, so its last binary digits may differ from the decimal in
        // the table. QTEST compares doubles relatively, which leaves no slack where 0 is expected;
        // hence the absolute tolerance.
        QVERIFY2(qAbs(node.value(QStringLiteral("self")).toDouble() - self) < 1e-9,
                 qPrintable(node.value(QStringLiteral("self")).toString()));
        QTEST(node.value(QStringLiteral("_totalActual")).toDouble(), "totalActual");
        QTEST(node.value(QStringLiteral("_totalCost")).toDouble(), "totalCost");
    }

    // Which nodes are hot and which warnings come, in pre-order.
    void postgresHotAndWarnings_data()
    {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QStringList>("warnings");

        // The selfs are 100 - 70 - 20 = 10 for the join, 70 for orders, 20 - 15 = 5 for Hash and
        // 15 for users, so orders alone is hot. The warnings don't depend on that: users is warned
        // of too, and a parallel scan counts as a sequential one.
        QTest::newRow("largest self is hot, seq scans warned in pre-order")
            << QByteArray(R"({"Node Type": "Hash Join", "Join Type": "Inner", "Total Cost": 100, "Plans": [
                 {"Node Type": "Seq Scan", "Relation Name": "orders", "Total Cost": 70},
                 {"Node Type": "Hash", "Total Cost": 20, "Plans": [
                   {"Node Type": "Parallel Seq Scan", "Relation Name": "users", "Total Cost": 15}]}]})")
            << "Hash Join Inner join(Seq Scan on orders*, Hash(Parallel Seq Scan on users))"
            << QStringList{"Sequential scan on orders \u2014 an index may help.",
                           "Sequential scan on users \u2014 an index may help."};
        // A has the largest self, 5.0000005; B is 0.0000005 below it and still counts as equal.
        // The parent's own share comes to about 0 after its children are taken off.
        QTest::newRow("ties within 0.000001 are all hot")
            << QByteArray(R"({"Node Type": "Append", "Total Cost": 10.0000005, "Plans": [
                 {"Node Type": "A", "Total Cost": 5.0000005}, {"Node Type": "B", "Total Cost": 5},
                 {"Node Type": "C", "Total Cost": 0}]})")
            << "Append(A*, B*, C)" << QStringList();
        // Both selfs are 0 and so equal the maximum; a maximum of 0 must mark nothing, or the
        // whole tree would be hot.
        QTest::newRow("nothing positive: nothing hot")
            << QByteArray(R"({"Node Type": "Append", "Total Cost": 0, "Plans": [{"Node Type": "A"}]})")
            << "Append(A)" << QStringList();
        // The detail goes into the message between two spaces, and both stay when it is empty.
        QTest::newRow("seq scan without detail keeps both spaces")
            << QByteArray(R"({"Node Type": "Seq Scan", "Total Cost": 1})") << "Seq Scan*"
            << QStringList{"Sequential scan  \u2014 an index may help."};
        // The limit itself passes: 100 actual against 10 estimated is exactly tenfold and silent,
        // 101 warns; likewise 1000 against 100 is silent and 1010 warns. D warns because 3
        // estimated rows met none. E shows that an estimate of 0 gives no warning, however many
        // rows came.
        QTest::newRow("row estimates: strict factor 10 both ways, actual 0 always")
            << QByteArray(R"({"Node Type": "Append", "Total Cost": 1, "Plan Rows": 10, "Actual Total Time": 9,
                 "Actual Loops": 1, "Actual Rows": 101, "Plans": [
                 {"Node Type": "A", "Plan Rows": 10, "Actual Total Time": 1, "Actual Loops": 1, "Actual Rows": 100},
                 {"Node Type": "B", "Plan Rows": 1010, "Actual Total Time": 1, "Actual Loops": 1, "Actual Rows": 100},
                 {"Node Type": "C", "Plan Rows": 1000, "Actual Total Time": 1, "Actual Loops": 1, "Actual Rows": 100},
                 {"Node Type": "D", "Plan Rows": 3, "Actual Total Time": 1, "Actual Loops": 1, "Actual Rows": 0},
                 {"Node Type": "E", "Plan Rows": 0, "Actual Total Time": 1, "Actual Loops": 1, "Actual Rows": 50}]})")
            << "Append*(A, B, C, D, E)"
            << QStringList{"Row estimate off at Append (est 10, actual 101).",
                           "Row estimate off at B (est 1010, actual 100).",
                           "Row estimate off at D (est 3, actual 0)."};
        // The node has "Actual Rows" but neither time nor loops, so it counts as not analysed;
        // otherwise 5000 against 0 would warn.
        QTest::newRow("unanalysed plans never warn of estimates")
            << QByteArray(R"({"Node Type": "Limit", "Total Cost": 2, "Plan Rows": 5000, "Actual Rows": 0})")
            << "Limit*" << QStringList();
    }
    void postgresHotAndWarnings()
    {
        QFETCH(QByteArray, plan);
        // Here the flag is true for all rows, including plans with costs alone, and the hot node
        // is still found from the cost.
        const QVariantMap result = ExplainPlan::buildPostgres(pgPlan(plan), true);
        QVERIFY(result.value(QStringLiteral("success")).toBool());
        QTEST(shape(result.value(QStringLiteral("root")).toMap()), "shape");
        QTEST(result.value(QStringLiteral("warnings")).toStringList(), "warnings");

        // The single functions, step by step, come to the same tree.
        QVariantMap root = ExplainPlan::postgresPlanNode(
            QJsonDocument::fromJson(pgPlan(plan).toUtf8()).array().first().toObject().value("Plan").toObject());
        QStringList warnings;
        ExplainPlan::postgresPlanWarnings(root, ExplainPlan::postgresMaxSelf(root), warnings);
        QCOMPARE(root, result.value(QStringLiteral("root")).toMap());
        QTEST(warnings, "warnings");
    }

    void postgresResultForm()
    {
        // The extra spaces and the final newline are there on purpose: the text has to come back
        // exactly as the database sent it, neither trimmed nor written anew from the parsed JSON.
        const QString answer = pgPlan(R"({"Node Type": "Result",   "Total Cost": 0.01})") + QStringLiteral("\n");
        // The flag is handed through as given, even though this plan holds no actual figures.
        for (bool analyzed : {false, true}) {
            const QVariantMap result = ExplainPlan::buildPostgres(answer, analyzed);
            QCOMPARE(sortedKeys(result), kSuccessKeys);
            QCOMPARE(result.value(QStringLiteral("driver")).toString(), QStringLiteral("postgres"));
            QCOMPARE(result.value(QStringLiteral("analyzed")).toBool(), analyzed);
            QCOMPARE(result.value(QStringLiteral("text")).toString(), answer);
        }
        // An element without a plan object still converts, to an empty node.
        const QVariantMap empty = ExplainPlan::buildPostgres(QStringLiteral("[7]"), false);
        QVERIFY(empty.value(QStringLiteral("success")).toBool());
        QCOMPARE(nodeAt(empty.value(QStringLiteral("root")).toMap(), "").value("label").toString(), QString());
        // Cost and rows read as 0 when absent, and without a time there are no actual chips.
        QCOMPARE(chips(empty.value(QStringLiteral("root")).toMap()), QStringLiteral("cost=0.00, rows=0"));
    }

    void postgresUnparsable_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty") << QString();
        // Valid JSON, but the outermost value has to be an array.
        QTest::newRow("object") << QStringLiteral("{\"Plan\": {}}");
        // An array needs a first element to convert; what that element is matters less, as "[7]"
        // is accepted above.
        QTest::newRow("empty array") << QStringLiteral("[]");
        QTest::newRow("not JSON") << QStringLiteral("Seq Scan on t");
        // Qt's JSON parser gives up beyond 1024 levels, and this text has 1 + 1100 = 1101. The
        // parse error must end in the ordinary failure answer.
        QTest::newRow("nested beyond the parser's depth")
            << QStringLiteral("[") + QString(1100, QLatin1Char('[')) + QString(1100, QLatin1Char(']'))
                   + QStringLiteral("]");
    }
    void postgresUnparsable()
    {
        QFETCH(QString, answer);
        const QVariantMap result = ExplainPlan::buildPostgres(answer, false);
        // Comparing the whole map also proves that a failure carries no driver, text or root. The
        // extra parentheses keep the commas of the initializer from being read as macro arguments.
        QCOMPARE(result, (QVariantMap{{"success", false}, {"error", "Could not parse the plan."}}));
    }

    // The tabular EXPLAIN of MySQL and MariaDB.
    void mysql_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("text");

        // Row values are matched to these names by position, so each row below lists its values in
        // this order.
        const QStringList maria{"id", "select_type", "table", "type", "possible_keys", "key",
                                "key_len", "ref", "rows", "Extra"};
        // An invalid QVariant plays the part of an SQL NULL.
        const QVariant null;
        // A NULL key reads "none" in the chip but stays empty in the text line. An empty Extra
        // adds neither a chip nor a trailing part.
        QTest::newRow("full scan")
            << maria << QList<QVariantList>{{1, "SIMPLE", "orders", "ALL", null, null, null, null, 1000, ""}}
            << "Query plan(orders ALL*)" << QStringList{"access=ALL, key=none, rows=1000"}
            << QStringList{"Full table scan on orders (type=ALL)."} << "orders  ALL  key=  rows=1000";
        // The warning quotes the whole Extra value, "Using where" included, and the node is hot
        // although its access type is not a full scan.
        QTest::newRow("temporary and filesort")
            << maria
            << QList<QVariantList>{{1, "SIMPLE", "orders", "ref", "ix", "ix", "4", "const", 12,
                                    "Using where; Using temporary; Using filesort"}}
            << "Query plan(orders ref*)"
            << QStringList{"access=ref, key=ix, rows=12, extra=Using where; Using temporary; Using filesort"}
            << QStringList{"orders uses Using where; Using temporary; Using filesort."}
            << "orders  ref  key=ix  rows=12  Using where; Using temporary; Using filesort";
        // One row can give two warnings, the scan first. The message always writes "type=ALL",
        // while the node and the text keep the server's spelling.
        QTest::newRow("full scan in any case, then the temporary table; lines keep inner spaces")
            << maria
            << QList<QVariantList>{{1, "SIMPLE", "a", "all", null, null, null, null, 5, "Using temporary"},
                                   {1, "SIMPLE", "b", "eq_ref", "PRIMARY", "PRIMARY", "4", "a.id", 1, null}}
            << "Query plan(a all*, b eq_ref)"
            << QStringList{"access=all, key=none, rows=5, extra=Using temporary", "access=eq_ref, key=PRIMARY, rows=1"}
            << QStringList{"Full table scan on a (type=ALL).", "a uses Using temporary."}
            << "a  all  key=  rows=5  Using temporary\nb  eq_ref  key=PRIMARY  rows=1";
        // Filling a message with one QString::arg() call after another would take "%2" in a table
        // name for the next placeholder, so names and Extra values have to go in without being
        // scanned again.
        QTest::newRow("percent signs in names stay as they are")
            << maria
            << QList<QVariantList>{{1, "SIMPLE", "p%1%2", "ALL", null, "k%3", null, null, 7, "Using temporary %1"}}
            << "Query plan(p%1%2 ALL*)" << QStringList{"access=ALL, key=k%3, rows=7, extra=Using temporary %1"}
            << QStringList{"Full table scan on p%1%2 (type=ALL).", "p%1%2 uses Using temporary %1."}
            << "p%1%2  ALL  key=k%3  rows=7  Using temporary %1";
        // The node is named "(step)", but the text line leaves the table out and loses its leading
        // spaces. The rows chip stays, with an empty value, because the column exists.
        QTest::newRow("no table")
            << maria << QList<QVariantList>{{1, "SIMPLE", null, null, null, null, null, null, null, "No tables used"}}
            << "Query plan((step))" << QStringList{"key=none, rows=, extra=No tables used"} << QStringList()
            << "key=  rows=  No tables used";
        // The warning uses the empty table name and not "(step)", hence the two spaces before the
        // bracket.
        QTest::newRow("no table, full scan")
            << maria << QList<QVariantList>{{1, "SIMPLE", null, "ALL", null, null, null, null, 3, ""}}
            << "Query plan((step) ALL*)" << QStringList{"access=ALL, key=none, rows=3"}
            << QStringList{"Full table scan on  (type=ALL)."} << "ALL  key=  rows=3";
        // Columns are found whatever their case. With no rows column the chip is dropped
        // altogether, unlike a NULL value, while the text line still writes "rows=".
        QTest::newRow("names in other cases, no rows column")
            << QStringList{"ID", "TABLE", "TYPE", "KEY", "EXTRA"}
            << QList<QVariantList>{{1, "users", "const", "PRIMARY", "Using index"}}
            << "Query plan(users const)" << QStringList{"access=const, key=PRIMARY, extra=Using index"}
            << QStringList() << "users  const  key=PRIMARY  rows=  Using index";
        // Values missing at the end of a row read as empty. The four spaces in the text are the
        // separators on both sides of the empty type; trimming touches the ends of the line, not
        // its middle.
        QTest::newRow("short row") << maria << QList<QVariantList>{{1, "SIMPLE", "t"}} << "Query plan(t)"
                                   << QStringList{"key=none, rows="} << QStringList() << "t    key=  rows=";
        QTest::newRow("no rows") << maria << QList<QVariantList>() << "Query plan" << QStringList() << QStringList()
                                 << "";
    }
    void mysql()
    {
        QFETCH(QStringList, columns);
        QFETCH(QList<QVariantList>, rows);
        const QVariantMap result = ExplainPlan::buildMysql(columns, rows);
        QCOMPARE(sortedKeys(result), kSuccessKeys);
        QCOMPARE(result.value(QStringLiteral("driver")).toString(), QStringLiteral("mysql"));
        QCOMPARE(result.value(QStringLiteral("analyzed")).toBool(), false);
        const QVariantMap root = result.value(QStringLiteral("root")).toMap();
        QVERIFY(allNodesHaveKeys(root, kNodeKeys));
        QTEST(shape(root), "shape");
        // The root stands for the statement and the rows are its direct children, so one level is
        // enough to collect the chips, one string per row in row order.
        QStringList rowChips;
        for (const QVariant &child : root.value(QStringLiteral("children")).toList())
            rowChips << chips(child.toMap());
        QTEST(rowChips, "chips");
        QTEST(result.value(QStringLiteral("warnings")).toStringList(), "warnings");
        QTEST(result.value(QStringLiteral("text")).toString(), "text");
    }

    // EXPLAIN QUERY PLAN rows (id, parent, notused, detail) to a tree.
    void sqlite_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("text");

        // A SCAN without an index makes the node hot and gives a warning with the full detail
        // text.
        QTest::newRow("full scan and its split")
            << QList<QVariantList>{{2, 0, 0, "SCAN users"}} << "QUERY PLAN(SCAN users*)"
            << QStringList{"Full scan: SCAN users"} << "SCAN users";
        // The rule goes by the wording: "USING COVERING INDEX" clears the first scan, while "SCAN
        // CONSTANT ROW" names no index and so counts as a full scan.
        QTest::newRow("index use is no full scan")
            << QList<QVariantList>{{2, 0, 0, "SCAN users USING COVERING INDEX idx_a"},
                                   {3, 0, 0, "SEARCH users USING INDEX idx_b (col=?)"},
                                   {4, 0, 0, "USE TEMP B-TREE FOR ORDER BY"},
                                   {5, 0, 0, "SCAN CONSTANT ROW"}}
            << "QUERY PLAN(SCAN users USING COVERING INDEX idx_a, SEARCH users USING INDEX idx_b (col=?), "
               "USE TEMP B-TREE FOR ORDER BY, SCAN CONSTANT ROW*)"
            << QStringList{"Full scan: SCAN CONSTANT ROW"}
            << "SCAN users USING COVERING INDEX idx_a\nSEARCH users USING INDEX idx_b (col=?)\n"
               "USE TEMP B-TREE FOR ORDER BY\nSCAN CONSTANT ROW";
        QTest::newRow("nested by parent")
            << QList<QVariantList>{{2, 0, 0, "CO-ROUTINE x"}, {5, 2, 0, "SCAN a"}, {9, 2, 0, "SCAN b"}}
            << "QUERY PLAN(CO-ROUTINE x(SCAN a*, SCAN b*))" << QStringList{"Full scan: SCAN a", "Full scan: SCAN b"}
            << "CO-ROUTINE x\nSCAN a\nSCAN b";
        // A child may come before its parent, so links can't be resolved while reading the rows
        // one by one. The tree is the same as in the case above; the text keeps the order of the
        // rows.
        QTest::newRow("children listed first")
            << QList<QVariantList>{{5, 2, 0, "SCAN a"}, {9, 2, 0, "SCAN b"}, {2, 0, 0, "CO-ROUTINE x"}}
            << "QUERY PLAN(CO-ROUTINE x(SCAN a*, SCAN b*))" << QStringList{"Full scan: SCAN a", "Full scan: SCAN b"}
            << "SCAN a\nSCAN b\nCO-ROUTINE x";
        // The tree holds one node per id, but warnings and text are made from each row, so the
        // replaced "SCAN a" still appears in both.
        QTest::newRow("a later row of the same id replaces the earlier")
            << QList<QVariantList>{{2, 0, 0, "SCAN a"}, {3, 0, 0, "SEARCH c"}, {2, 0, 0, "SEARCH b"}}
            << "QUERY PLAN(SEARCH b, SEARCH c)" << QStringList{"Full scan: SCAN a"} << "SCAN a\nSEARCH c\nSEARCH b";
        // No row has the id 42, so the scan can't be reached from the top and is absent from the
        // tree.
        QTest::newRow("orphan keeps its warning and line")
            << QList<QVariantList>{{2, 0, 0, "SEARCH a"}, {7, 42, 0, "SCAN lost"}} << "QUERY PLAN(SEARCH a)"
            << QStringList{"Full scan: SCAN lost"} << "SEARCH a\nSCAN lost";
        // Following this link would never end; the row hangs below itself, not below parent 0, and
        // stays out of the tree.
        QTest::newRow("self parent is not its own child")
            << QList<QVariantList>{{2, 0, 0, "SEARCH a"}, {4, 4, 0, "SCAN self"}} << "QUERY PLAN(SEARCH a)"
            << QStringList{"Full scan: SCAN self"} << "SEARCH a\nSCAN self";
        // Rows 4 and 5 name each other as parent, so neither leads back to 0 and both are left
        // out, with their warnings and lines kept.
        QTest::newRow("two-row cycle")
            << QList<QVariantList>{{1, 0, 0, "SEARCH top"}, {4, 5, 0, "SCAN a"}, {5, 4, 0, "SCAN b"}}
            << "QUERY PLAN(SEARCH top)" << QStringList{"Full scan: SCAN a", "Full scan: SCAN b"}
            << "SEARCH top\nSCAN a\nSCAN b";
        // Parent 0 marks the top level, yet a row here has the id 0 itself. Its children would be
        // "SEARCH top" and "SEARCH other" again, so the descent has to stop at it instead of going
        // round.
        QTest::newRow("cycle through a top-level row")
            << QList<QVariantList>{{1, 0, 0, "SEARCH top"}, {0, 1, 0, "SCAN zero"}, {3, 0, 0, "SEARCH other"}}
            << "QUERY PLAN(SEARCH top(SCAN zero*), SEARCH other)" << QStringList{"Full scan: SCAN zero"}
            << "SEARCH top\nSCAN zero\nSEARCH other";
        // A bare "SCAN" counts as a full scan. With a leading space the label is empty and the
        // detail "SCAN x", so it doesn't. The row with just an id gets parent 0 and an empty node,
        // and adds no line to the text.
        QTest::newRow("no space, leading space, missing values")
            << QList<QVariantList>{{1, 0, 0, "SCAN"}, {2, 0, 0, " SCAN x"}, {3}}
            << "QUERY PLAN(SCAN*,  SCAN x, )" << QStringList{"Full scan: SCAN"} << "SCAN\n SCAN x";
        QTest::newRow("no rows") << QList<QVariantList>() << "QUERY PLAN" << QStringList() << "";
    }
    void sqlite()
    {
        QFETCH(QList<QVariantList>, rows);
        const QVariantMap result = ExplainPlan::buildSqlite(rows);
        QCOMPARE(sortedKeys(result), kSuccessKeys);
        QCOMPARE(result.value(QStringLiteral("driver")).toString(), QStringLiteral("sqlite"));
        QCOMPARE(result.value(QStringLiteral("analyzed")).toBool(), false);
        const QVariantMap root = result.value(QStringLiteral("root")).toMap();
        QVERIFY(allNodesHaveKeys(root, kNodeKeys));
        QTEST(shape(root), "shape");
        QTEST(result.value(QStringLiteral("warnings")).toStringList(), "warnings");
        QTEST(result.value(QStringLiteral("text")).toString(), "text");
    }

    // The shape strings join label and detail with a space again, so they can't show where the
    // split was made; this test looks at the two parts separately.
    void sqliteSplitsAtTheFirstSpace()
    {
        const QVariantMap node = nodeAt(
            ExplainPlan::buildSqlite({{2, 0, 0, "USE TEMP B-TREE FOR ORDER BY"}}).value("root").toMap(), "0");
        QCOMPARE(node.value(QStringLiteral("label")).toString(), QStringLiteral("USE"));
        QCOMPARE(node.value(QStringLiteral("detail")).toString(), QStringLiteral("TEMP B-TREE FOR ORDER BY"));
        // SQLite's rows carry no figures, so the list is empty; the key itself must still be there
        // for the node form to match.
        QCOMPARE(node.value(QStringLiteral("metrics")).toList(), QVariantList());
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file:
// the generated code has to be compiled where the class definition is visible.
VORLA_TEST_MAIN(TestExplainPlan)
#include "tst_explainplan.moc"
