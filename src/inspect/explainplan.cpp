#include "explainplan.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace {
const QString kLabel = QStringLiteral("label");
const QString kDetail = QStringLiteral("detail");
const QString kMetrics = QStringLiteral("metrics");
const QString kChildren = QStringLiteral("children");
const QString kHot = QStringLiteral("hot");
const QString kEstRows = QStringLiteral("estRows");
const QString kActRows = QStringLiteral("actRows");
const QString kSelf = QStringLiteral("self");
const QString kTotalCost = QStringLiteral("_totalCost");
const QString kTotalActual = QStringLiteral("_totalActual");

QVariantMap metric(const QString &key, const QString &value)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// A value as text; SQL NULL and a missing value are empty.
QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QVariantMap syntheticRoot(const QString &label, const QVariantList &children)
{
    return {{kLabel, label},
            {kDetail, QString()},
            {kMetrics, QVariantList()},
            {kChildren, children},
            {kHot, false}};
}

QVariantMap success(const QString &driver, bool analyzed, const QVariantMap &root,
                    const QStringList &warnings, const QString &planText)
{
    return {{QStringLiteral("success"), true},
            {QStringLiteral("driver"), driver},
            {QStringLiteral("analyzed"), analyzed},
            {QStringLiteral("root"), root},
            {QStringLiteral("warnings"), warnings},
            {QStringLiteral("text"), planText}};
}
} // namespace

namespace ExplainPlan {

QVariantMap failure(const QString &error)
{
    return {{QStringLiteral("success"), false}, {QStringLiteral("error"), error}};
}

QVariantMap postgresPlanNode(const QJsonObject &plan)
{
    QStringList detailParts;
    if (plan.contains(QLatin1String("Join Type")))
        detailParts << plan.value(QLatin1String("Join Type")).toString() + QStringLiteral(" join");
    if (plan.contains(QLatin1String("Relation Name")))
        detailParts << QStringLiteral("on ") + plan.value(QLatin1String("Relation Name")).toString();
    if (plan.contains(QLatin1String("Index Name")))
        detailParts << QStringLiteral("using ") + plan.value(QLatin1String("Index Name")).toString();

    const double cost = plan.value(QLatin1String("Total Cost")).toDouble();
    const double estRows = plan.value(QLatin1String("Plan Rows")).toDouble();
    const bool analysed = plan.contains(QLatin1String("Actual Total Time"));
    const double loops = plan.value(QLatin1String("Actual Loops")).toDouble();
    const double totalActual = analysed
        ? plan.value(QLatin1String("Actual Total Time")).toDouble() * (loops > 0 ? loops : 1.0)
        : 0.0;
    const double actRows = plan.value(QLatin1String("Actual Rows")).toDouble();

    QVariantList metrics{metric(QStringLiteral("cost"), fixed(cost, 2)),
                         metric(QStringLiteral("rows"), fixed(estRows, 0))};
    if (analysed) {
        metrics << metric(QStringLiteral("actual"), fixed(totalActual, 2) + QStringLiteral(" ms"))
                << metric(QStringLiteral("rows\u00B7act"), fixed(actRows, 0));
    }

    QVariantList children;
    double childCost = 0;
    double childActual = 0;
    const QJsonArray plans = plan.value(QLatin1String("Plans")).toArray();
    children.reserve(plans.size());
    for (const QJsonValue &child : plans) {
        const QVariantMap node = postgresPlanNode(child.toObject());
        childCost += node.value(kTotalCost).toDouble();
        childActual += node.value(kTotalActual).toDouble();
        children << node;
    }

    const double self = analysed ? std::max(0.0, totalActual - childActual) : std::max(0.0, cost - childCost);
    return {{kLabel, plan.value(QLatin1String("Node Type")).toString()},
            {kDetail, detailParts.join(QLatin1Char(' '))},
            {kMetrics, metrics},
            {kChildren, children},
            {kEstRows, estRows},
            {kActRows, analysed ? actRows : -1.0},
            {kSelf, self},
            {kTotalCost, cost},
            {kTotalActual, totalActual}};
}

double postgresMaxSelf(const QVariantMap &node)
{
    double best = node.value(kSelf).toDouble();
    for (const QVariant &child : node.value(kChildren).toList())
        best = std::max(best, postgresMaxSelf(child.toMap()));
    return best;
}

void postgresPlanWarnings(QVariantMap &node, double maxSelf, QStringList &warnings)
{
    node.insert(kHot, maxSelf > 0 && node.value(kSelf).toDouble() >= maxSelf - 0.000001);

    const QString label = node.value(kLabel).toString();
    if (label.contains(QLatin1String("Seq Scan"))) {
        warnings << QStringLiteral("Sequential scan %1 \u2014 an index may help.")
                        .arg(node.value(kDetail).toString())
                        .trimmed();
    }
    const double est = node.value(kEstRows).toDouble();
    const double act = node.value(kActRows).toDouble();
    if (act >= 0 && est > 0 && (act > 10 * est || est > 10 * act)) {
        warnings << QStringLiteral("Row estimate off at %1 (est %2, actual %3).")
                        .arg(label, fixed(est, 0), fixed(act, 0));
    }

    // Taken out of the node so that each child is changed in place, not copied.
    QVariantList children = node.take(kChildren).toList();
    for (QVariant &entry : children) {
        QVariantMap child = entry.toMap();
        entry.clear();
        postgresPlanWarnings(child, maxSelf, warnings);
        entry = child;
    }
    node.insert(kChildren, children);
}

QVariantMap buildPostgres(const QString &planText, bool analyzed)
{
    const QJsonDocument document = QJsonDocument::fromJson(planText.toUtf8());
    if (!document.isArray() || document.array().isEmpty())
        return failure(QStringLiteral("Could not parse the plan."));
    const QJsonObject plan = document.array().first().toObject().value(QLatin1String("Plan")).toObject();
    QVariantMap root = postgresPlanNode(plan);
    QStringList warnings;
    postgresPlanWarnings(root, postgresMaxSelf(root), warnings);
    return success(QStringLiteral("postgres"), analyzed, root, warnings, planText);
}

QVariantMap buildMysql(const QStringList &columns, const QList<QVariantList> &rows)
{
    auto find = [&columns](const char *name) {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    const int tableColumn = find("table");
    const int typeColumn = find("type");
    const int keyColumn = find("key");
    const int rowsColumn = find("rows");
    const int extraColumn = find("Extra");
    auto valueAt = [](const QVariantList &row, int column) {
        return column < 0 ? QString() : text(row.value(column));
    };

    QVariantList nodes;
    QStringList warnings;
    QString lines;
    for (const QVariantList &row : rows) {
        const QString table = valueAt(row, tableColumn);
        const QString type = valueAt(row, typeColumn);
        const QString key = valueAt(row, keyColumn);
        const QString rowsText = valueAt(row, rowsColumn);
        const QString extra = valueAt(row, extraColumn);

        QVariantList metrics;
        if (!type.isEmpty())
            metrics << metric(QStringLiteral("access"), type);
        metrics << metric(QStringLiteral("key"), key.isEmpty() ? QStringLiteral("none") : key);
        if (rowsColumn >= 0)
            metrics << metric(QStringLiteral("rows"), rowsText);
        if (!extra.isEmpty())
            metrics << metric(QStringLiteral("extra"), extra);

        const bool fullScan = type.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
        const bool sortOrTemporary = extra.contains(QLatin1String("filesort"), Qt::CaseInsensitive)
            || extra.contains(QLatin1String("temporary"), Qt::CaseInsensitive);
        nodes << QVariantMap{{kLabel, table.isEmpty() ? QStringLiteral("(step)") : table},
                             {kDetail, type},
                             {kMetrics, metrics},
                             {kChildren, QVariantList()},
                             {kHot, fullScan || sortOrTemporary}};
        if (fullScan)
            warnings << QStringLiteral("Full table scan on %1 (type=ALL).").arg(table);
        if (sortOrTemporary)
            warnings << QStringLiteral("%1 uses %2.").arg(table, extra);
        lines += QStringLiteral("%1  %2  key=%3  rows=%4  %5\n").arg(table, type, key, rowsText, extra);
    }
    return success(QStringLiteral("mysql"), false, syntheticRoot(QStringLiteral("Query plan"), nodes), warnings,
                   lines.trimmed());
}

QVariantMap buildSqlite(const QList<QVariantList> &rows)
{
    struct Entry
    {
        qint64 parent = 0;
        QVariantMap node;
    };
    QHash<qint64, Entry> byId;
    QList<qint64> order; // each id once, where it first appeared
    QStringList warnings;
    QString lines;
    byId.reserve(rows.size());

    for (const QVariantList &row : rows) {
        const qint64 id = row.value(0).toLongLong();
        const qint64 parent = row.value(1).toLongLong();
        const QString detailText = text(row.value(3));
        lines += detailText + QLatin1Char('\n');

        const qsizetype space = detailText.indexOf(QLatin1Char(' '));
        const bool split = space > 0;
        const bool fullScan = detailText.startsWith(QLatin1String("SCAN"))
            && !detailText.contains(QLatin1String("USING INDEX"))
            && !detailText.contains(QLatin1String("USING COVERING INDEX"));
        if (fullScan)
            warnings << QStringLiteral("Full scan: %1").arg(detailText);

        auto found = byId.find(id);
        if (found == byId.end()) {
            found = byId.insert(id, Entry());
            order << id;
        }
        found->parent = parent;
        found->node = QVariantMap{{kLabel, split ? detailText.left(space) : detailText},
                                  {kDetail, split ? detailText.mid(space + 1) : QString()},
                                  {kMetrics, QVariantList()},
                                  {kChildren, QVariantList()},
                                  {kHot, fullScan}};
    }

    // Parent id -> child ids in row order. The top level is parent id 0.
    QHash<qint64, QList<qint64>> childIds;
    childIds.reserve(order.size());
    for (qint64 id : std::as_const(order))
        childIds[byId.value(id).parent] << id;

    // Breadth first from the top: an id joins the first node that lists it and
    // is never placed twice, so no parent chain, looping or not, can make the
    // walk go on, and a row that names itself as parent is never its own child
    // (it is placed before its own list is read).
    QSet<qint64> placed;
    QList<qint64> visitOrder;
    QHash<qint64, QList<qint64>> placedChildren;
    QList<qint64> topLevel;
    for (qint64 id : childIds.value(0)) {
        if (!placed.contains(id)) {
            placed.insert(id);
            topLevel << id;
            visitOrder << id;
        }
    }
    for (qsizetype i = 0; i < visitOrder.size(); ++i) {
        const qint64 id = visitOrder.at(i);
        const auto listed = childIds.constFind(id);
        if (listed == childIds.constEnd())
            continue;
        for (qint64 child : *listed) {
            if (placed.contains(child))
                continue;
            placed.insert(child);
            placedChildren[id] << child;
            visitOrder << child;
        }
    }

    // Children are visited after their parents, so the reverse order builds
    // every subtree before the node that holds it.
    QHash<qint64, QVariantMap> built;
    built.reserve(visitOrder.size());
    for (qsizetype i = visitOrder.size() - 1; i >= 0; --i) {
        const qint64 id = visitOrder.at(i);
        QVariantMap node = byId.value(id).node;
        const QList<qint64> kids = placedChildren.value(id);
        if (!kids.isEmpty()) {
            QVariantList children;
            children.reserve(kids.size());
            for (qint64 child : kids)
                children << built.take(child);
            node.insert(kChildren, children);
        }
        built.insert(id, node);
    }
    QVariantList top;
    top.reserve(topLevel.size());
    for (qint64 id : std::as_const(topLevel))
        top << built.take(id);

    return success(QStringLiteral("sqlite"), false, syntheticRoot(QStringLiteral("QUERY PLAN"), top), warnings,
                   lines.trimmed());
}

} // namespace ExplainPlan
