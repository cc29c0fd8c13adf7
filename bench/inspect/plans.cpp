// Plan conversions without a database: a synthetic analysed PostgreSQL plan of
// 5000 nodes (fan-out 4 to 8, depth at most 12) from its JSON text, and 5000
// EXPLAIN QUERY PLAN rows of SQLite (children before and after their parents,
// orphans and one cycle). Each figure is the median of 21 repetitions.
//   build/bench/inspect/bench_plans
#include "explainplan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {
constexpr int kNodes = 5000;

struct Generated
{
    QJsonObject plan;
    double cost = 0;
    double time = 0;
};

// The shape breadth first (every inner node gets 4 to 8 children until the
// node count is reached), then the nodes from the leaves up, with inclusive
// figures as PostgreSQL reports them.
QJsonObject makePlan(std::mt19937 &rng, double *executionTime)
{
    struct Shape
    {
        int depth;
        QList<int> children;
    };
    QList<Shape> shape{{1, {}}};
    for (int i = 0; i < shape.size() && shape.size() < kNodes; ++i) {
        if (shape[i].depth >= 12)
            continue;
        const int fanOut = std::min(int(4 + rng() % 5), int(kNodes - shape.size()));
        for (int j = 0; j < fanOut; ++j) {
            shape[i].children << int(shape.size());
            shape << Shape{shape[i].depth + 1, {}};
        }
    }

    static const char *const types[] = {"Hash Join", "Seq Scan", "Index Scan", "Nested Loop", "Sort", "Hash"};
    QList<Generated> built(shape.size());
    for (int i = int(shape.size()) - 1; i >= 0; --i) {
        Generated &out = built[i];
        const int type = int(rng() % 6);
        out.plan.insert("Node Type", types[type]);
        if (type == 0 || type == 3)
            out.plan.insert("Join Type", "Inner");
        if (type == 1 || type == 2)
            out.plan.insert("Relation Name", QStringLiteral("t%1").arg(i));
        if (type == 2)
            out.plan.insert("Index Name", QStringLiteral("t%1_pkey").arg(i));
        QJsonArray children;
        for (int child : std::as_const(shape[i].children)) {
            out.cost += built[child].cost;
            out.time += built[child].time;
            children.append(built[child].plan);
            built[child].plan = QJsonObject();
        }
        out.cost += 1 + rng() % 1000 / 10.0;
        out.time += (rng() % 1000) / 100.0;
        const double loops = 1 + rng() % 3;
        out.plan.insert("Total Cost", out.cost);
        out.plan.insert("Plan Rows", double(rng() % 100000));
        out.plan.insert("Actual Total Time", out.time / loops);
        out.plan.insert("Actual Loops", loops);
        out.plan.insert("Actual Rows", double(rng() % 100000));
        if (!children.isEmpty())
            out.plan.insert("Plans", children);
    }
    *executionTime = built[0].time;
    return built[0].plan;
}

int countNodes(const QVariantMap &node)
{
    int n = 1;
    for (const QVariant &c : node.value("children").toList())
        n += countNodes(c.toMap());
    return n;
}

int depthOf(const QVariantMap &node)
{
    int d = 0;
    for (const QVariant &c : node.value("children").toList())
        d = std::max(d, depthOf(c.toMap()));
    return d + 1;
}

QString postgresPlanText()
{
    std::mt19937 rng(42);
    double executionTime = 0;
    const QJsonObject plan = makePlan(rng, &executionTime);
    return QString::fromUtf8(
        QJsonDocument(QJsonArray{QJsonObject{{"Plan", plan}, {"Execution Time", executionTime}}}).toJson());
}

// Ids 1..4948 form a tree (each node's parent is an id placed before it in a
// random order, a few are top-level); 50 rows name parents that do not exist
// and two rows point at each other. The rows come shuffled.
QList<QVariantList> sqliteRows(int *inTree)
{
    std::mt19937 rng(7);
    const int treeRows = kNodes - 52;
    QList<int> ids;
    for (int i = 1; i <= treeRows; ++i)
        ids << i;
    std::shuffle(ids.begin(), ids.end(), rng);
    QList<QVariantList> rows;
    for (int i = 0; i < ids.size(); ++i) {
        const int parent = (i == 0 || rng() % 50 == 0) ? 0 : ids.at(int(rng() % i));
        rows << QVariantList{ids.at(i), parent, 0, i % 3 == 0 ? QStringLiteral("SCAN t%1").arg(ids.at(i))
                                                             : QStringLiteral("SEARCH t%1 USING INDEX i (a=?)").arg(ids.at(i))};
    }
    for (int i = 0; i < 50; ++i)
        rows << QVariantList{100000 + i, 900000 + i, 0, QStringLiteral("SCAN orphan%1").arg(i)};
    rows << QVariantList{200001, 200002, 0, QStringLiteral("SCAN loop a")}
         << QVariantList{200002, 200001, 0, QStringLiteral("SCAN loop b")};
    std::shuffle(rows.begin(), rows.end(), rng);
    *inTree = treeRows;
    return rows;
}

void postgres(benchmark::State &state, const QString &text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ExplainPlan::buildPostgres(text, true));
}

// The part of the PostgreSQL figure that is the JSON parse alone.
void postgresParse(benchmark::State &state, const QString &text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text.toUtf8()));
}

void sqlite(benchmark::State &state, const QList<QVariantList> &rows)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ExplainPlan::buildSqlite(rows));
}
} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);

    // Correctness first: the whole tree comes out of both conversions.
    const QString text = postgresPlanText();
    const QVariantMap pg = ExplainPlan::buildPostgres(text, true);
    const QVariantMap pgRoot = pg.value("root").toMap();
    std::printf("postgres plan: %d nodes, depth %d, %d warnings, %lld bytes of JSON\n", countNodes(pgRoot),
                depthOf(pgRoot), int(pg.value("warnings").toStringList().size()), qint64(text.toUtf8().size()));
    if (countNodes(pgRoot) != kNodes || depthOf(pgRoot) > 12)
        return 1;
    int inTree = 0;
    const QList<QVariantList> rows = sqliteRows(&inTree);
    const QVariantMap lite = ExplainPlan::buildSqlite(rows);
    const int built = countNodes(lite.value("root").toMap()) - 1;
    std::printf("sqlite plan: %d rows, %d in the tree, %d warnings\n", int(rows.size()), built,
                int(lite.value("warnings").toStringList().size()));
    if (built != inTree || lite.value("text").toString().count('\n') != rows.size() - 1)
        return 1;

    benchmark::RegisterBenchmark("postgres_plan_5000_nodes", postgres, text)
        ->Repetitions(21)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("postgres_plan_5000_nodes/parse_only", postgresParse, text)
        ->Repetitions(21)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sqlite_plan_5000_rows", sqlite, rows)
        ->Repetitions(21)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
