#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Query plans as the Explain pane draws them, built from what a database
// answered to its EXPLAIN statement. Pure functions: no database, no state.
//
// ExplainResult (QVariantMap), exactly one of two forms:
//   failure {success: false, error}
//   success {success: true, driver, analyzed, root, warnings, text}
// PlanNode (QVariantMap): label, detail, metrics (list of {key, value}, both
// texts), children, hot; PostgreSQL nodes also estRows, actRows (-1 when not
// analysed), self (exclusive time or cost, never negative), _totalCost and
// _totalActual.
namespace ExplainPlan {

QVariantMap failure(const QString &error);

// One PostgreSQL plan object ("Node Type", "Total Cost", "Plans", ...) and its
// children, converted recursively. `hot` is false until postgresPlanWarnings
// marks the nodes.
QVariantMap postgresPlanNode(const QJsonObject &plan);

// The largest `self` of the node and all its descendants.
double postgresMaxSelf(const QVariantMap &node);

// Marks `hot` on the node and its descendants (every node within 0.000001 of
// maxSelf, none when maxSelf is not positive) and appends the sequential-scan
// and row-estimate warnings in pre-order.
void postgresPlanWarnings(QVariantMap &node, double maxSelf, QStringList &warnings);

// The whole ExplainResult of an EXPLAIN (FORMAT JSON) answer: "Could not parse
// the plan." unless the text is a non-empty JSON array; `text` keeps the answer
// exactly as given.
QVariantMap buildPostgres(const QString &planText, bool analyzed);

// The ExplainResult of a tabular MySQL/MariaDB EXPLAIN answer: one flat node
// per row under the root "Query plan"; columns are found by name, in any case.
QVariantMap buildMysql(const QStringList &columns, const QList<QVariantList> &rows);

// The ExplainResult of an EXPLAIN QUERY PLAN answer (id, parent, notused,
// detail by position), nested by parent id under the root "QUERY PLAN". Each
// id takes its place in the tree at most once, so parent ids that loop always
// end; rows that no chain from the top reaches stay out of the tree but keep
// their warning and their line of text.
QVariantMap buildSqlite(const QList<QVariantList> &rows);

} // namespace ExplainPlan
