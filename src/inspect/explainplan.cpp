/*
 * Turns the raw EXPLAIN answers of three drivers into one record shape, in which a success holds a
 * root node whose nested maps form the plan tree. PostgreSQL's JSON is converted recursively, and
 * a second walk sets the hot flags, because the largest share is known only after the whole tree
 * has been read. MySQL rows become a flat list under an invented root, while SQLite rows are
 * linked by parent id and built from the leaves up. Nothing is kept between calls: each function
 * works on its arguments and the constant keys below.
 */
#include "explainplan.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <vector>

namespace {
const QString kLabel = QStringLiteral("label");
const QString kDetail = QStringLiteral("detail");
const QString kMetrics = QStringLiteral("metrics");
const QString kChildren = QStringLiteral("children");
const QString kHot = QStringLiteral("hot");
const QString kEstRows = QStringLiteral("estRows");
const QString kActRows = QStringLiteral("actRows");
const QString kSelf = QStringLiteral("self");
// The underscore sorts before lowercase letters, so the two total keys are the first in a node's
// map. Code that inserts at the end of the map depends on that order.
const QString kTotalCost = QStringLiteral("_totalCost");
const QString kTotalActual = QStringLiteral("_totalActual");

QVariantMap metric(const QString &key, const QString &value)
{
    static const QString keyName = QStringLiteral("key");
    static const QString valueName = QStringLiteral("value");
    QVariantMap chip;
    chip.insert(chip.cend(), keyName, key);
    chip.insert(chip.cend(), valueName, value);
    return chip;
}

// QString::number ignores the locale, so the decimal sign is a point and no digits are grouped:
// fixed(1234.5, 2) gives "1234.50".
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// A value as text; SQL NULL and a missing value are empty.
QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The root carries no self share or totals, unlike a PostgreSQL node, and is not hot itself; only
// its children can be.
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

// Carries a subtree's figures up the recursion as plain numbers, so that a parent can sum its
// children without looking them up in their maps.
struct Converted
{
    QVariantMap node;
    double totalCost = 0;
    double totalActual = 0;
    double maxSelf = 0; // the largest self share in this subtree
};

void appendNodeWarnings(const QString &label, const QString &detail, double est, double act, QStringList &warnings)
{
    if (label.contains(QLatin1String("Seq Scan")))
        warnings << QStringLiteral("Sequential scan %1 \u2014 an index may help.").arg(detail).trimmed();
    // An actual count of -1 means the node was not measured, which skips the check. The factor
    // must be exceeded: for an estimate of 100, actual counts of 1001 and 9 warn, 1000 and 10 do
    // not. An estimate of 1 with no actual rows warns too.
    if (act >= 0 && est > 0 && (act > 10 * est || est > 10 * act)) {
        warnings << QStringLiteral("Row estimate off at %1 (est %2, actual %3).")
                        .arg(label, fixed(est, 0), fixed(act, 0));
    }
}

// One plan object and its children. With `warnings` the node's own warnings
// are appended before its children's, which is pre-order.
Converted convertPlan(const QJsonObject &plan, QStringList *warnings)
{
    // A missing member reads as "" or 0.
    const QString nodeType = plan.value(QLatin1String("Node Type")).toString();
    // Collects the parts that are present, in a fixed order with one space between them, such as
    // "on orders using orders_pkey" for an index scan.
    QString detail;
    auto addPart = [&detail, &plan](const char *member, const QString &before, const QString &after) {
        const QJsonValue value = plan.value(QLatin1String(member));
        if (value.isUndefined())
            return;
        if (!detail.isEmpty())
            detail += QLatin1Char(' ');
        detail += before + value.toString() + after;
    };
    addPart("Join Type", QString(), QStringLiteral(" join"));
    addPart("Relation Name", QStringLiteral("on "), QString());
    addPart("Index Name", QStringLiteral("using "), QString());

    const double cost = plan.value(QLatin1String("Total Cost")).toDouble();
    const double estRows = plan.value(QLatin1String("Plan Rows")).toDouble();
    const QJsonValue actualTime = plan.value(QLatin1String("Actual Total Time"));
    // Each node decides by its own members whether it was measured; the caller's analyzed flag
    // plays no part here.
    const bool analysed = !actualTime.isUndefined();
    const double loops = analysed ? plan.value(QLatin1String("Actual Loops")).toDouble() : 0;
    // PostgreSQL reports the time as an average per loop, so 0.5 ms over 200 loops counts as 100
    // ms. Without the factor, the inner side of a nested loop would look almost free. A loop count
    // of 0 is replaced by 1.
    const double totalActual = analysed ? actualTime.toDouble() * (loops > 0 ? loops : 1.0) : 0.0;
    // Actual rows stay a per-loop figure, like the planner's estimate, so the two can be compared
    // directly. The -1 keeps "not measured" apart from "no rows".
    const double actRows = analysed ? plan.value(QLatin1String("Actual Rows")).toDouble() : -1.0;

    QVariantList metrics;
    metrics.reserve(analysed ? 4 : 2);
    metrics << metric(QStringLiteral("cost"), fixed(cost, 2)) << metric(QStringLiteral("rows"), fixed(estRows, 0));
    if (analysed) {
        metrics << metric(QStringLiteral("actual"), fixed(totalActual, 2) + QStringLiteral(" ms"))
                << metric(QStringLiteral("rows\u00B7act"), fixed(actRows, 0));
    }
    if (warnings)
        appendNodeWarnings(nodeType, detail, estRows, actRows, *warnings);

    Converted out;
    QVariantList children;
    double childCost = 0;
    double childActual = 0;
    const QJsonArray plans = plan.value(QLatin1String("Plans")).toArray();
    children.reserve(plans.size());
    for (const QJsonValue &child : plans) {
        Converted converted = convertPlan(child.toObject(), warnings);
        childCost += converted.totalCost;
        childActual += converted.totalActual;
        out.maxSelf = std::max(out.maxSelf, converted.maxSelf);
        children << converted.node;
    }

    // Totals include the children, so a cost of 120.5 over children of 40 and 60 leaves a share of
    // 20.5. The children can add up to more than the parent, as under a LIMIT that stops early,
    // hence the floor at 0. The unit is milliseconds for a measured node, else planner cost.
    const double self = analysed ? std::max(0.0, totalActual - childActual) : std::max(0.0, cost - childCost);
    out.totalCost = cost;
    out.totalActual = totalActual;
    out.maxSelf = std::max(out.maxSelf, self);
    // Keys in ascending order, each appended at the end of the tree. `hot`
    // stays false until the largest share of the whole plan is known.
    QVariantMap &node = out.node;
    node.insert(node.cend(), kTotalActual, totalActual);
    node.insert(node.cend(), kTotalCost, cost);
    node.insert(node.cend(), kActRows, actRows);
    node.insert(node.cend(), kChildren, children);
    node.insert(node.cend(), kDetail, detail);
    node.insert(node.cend(), kEstRows, estRows);
    node.insert(node.cend(), kHot, false);
    node.insert(node.cend(), kLabel, nodeType);
    node.insert(node.cend(), kMetrics, metrics);
    node.insert(node.cend(), kSelf, self);
    return out;
}

// Calls `visit` on the node's children where they are stored: the tree is
// changed in place, never copied.
template<typename Visit>
void forEachChild(QVariantMap &node, Visit visit)
{
    const auto children = node.find(kChildren);
    // The exact type is checked because data() returns an untyped pointer, and casting a payload
    // of another type would be undefined behaviour. A node without a child list is simply a leaf.
    if (children == node.end() || children->metaType() != QMetaType::fromType<QVariantList>())
        return;
    // The non-const data() detaches a payload shared with another variant, so changes made by the
    // visitor do not show up in other copies of the tree.
    for (QVariant &entry : *static_cast<QVariantList *>(children->data())) {
        if (entry.metaType() == QMetaType::fromType<QVariantMap>())
            visit(*static_cast<QVariantMap *>(entry.data()));
    }
}

// Without the test for a positive maximum, a plan whose shares are all 0 would be hot throughout.
// The small tolerance absorbs rounding, and nodes tied for the largest share are all hot.
bool isHot(const QVariantMap &node, double maxSelf)
{
    return maxSelf > 0 && node.value(kSelf).toDouble() >= maxSelf - 0.000001;
}

void markHot(QVariantMap &node, double maxSelf)
{
    node[kHot] = isHot(node, maxSelf);
    forEachChild(node, [maxSelf](QVariantMap &child) { markHot(child, maxSelf); });
}
} // namespace

namespace ExplainPlan {

// Holds no root, warnings or text, so a caller has to look at success before reading those keys.
QVariantMap failure(const QString &error)
{
    return {{QStringLiteral("success"), false}, {QStringLiteral("error"), error}};
}

// Leaves every hot flag false and drops the warnings. To complete the tree, pass it to
// postgresMaxSelf and then hand that result to postgresPlanWarnings.
QVariantMap postgresPlanNode(const QJsonObject &plan)
{
    return convertPlan(plan, nullptr).node;
}

// Expects the root of the tree: started at an inner node, it gives the largest share of that
// subtree only, and too many nodes would then be marked hot.
double postgresMaxSelf(const QVariantMap &node)
{
    double best = node.value(kSelf).toDouble();
    for (const QVariant &child : node.value(kChildren).toList())
        best = std::max(best, postgresMaxSelf(child.toMap()));
    return best;
}

// Expects nodes made by convertPlan, since a missing actRows would read as 0 and pass for a
// measured count. Warnings are appended to the given list, so a second call on the same tree
// repeats them.
void postgresPlanWarnings(QVariantMap &node, double maxSelf, QStringList &warnings)
{
    node[kHot] = isHot(node, maxSelf);
    appendNodeWarnings(node.value(kLabel).toString(), node.value(kDetail).toString(),
                       node.value(kEstRows).toDouble(), node.value(kActRows).toDouble(), warnings);
    forEachChild(node, [maxSelf, &warnings](QVariantMap &child) { postgresPlanWarnings(child, maxSelf, warnings); });
}

QVariantMap buildPostgres(const QString &planText, bool analyzed)
{
    const QJsonDocument document = QJsonDocument::fromJson(planText.toUtf8());
    // Text that is not valid JSON gives a null document, which is no array either, so both cases
    // end here. Only the first array element is read below, and one without a "Plan" object yields
    // a node with an empty label and zero figures, not a failure.
    if (!document.isArray() || document.array().isEmpty())
        return failure(QStringLiteral("Could not parse the plan."));
    const QJsonObject plan = document.array().first().toObject().value(QLatin1String("Plan")).toObject();
    // One conversion collects the warnings in pre-order and the largest
    // share; a second walk marks the hot nodes.
    QStringList warnings;
    Converted root = convertPlan(plan, &warnings);
    markHot(root.node, root.maxSelf);
    return success(QStringLiteral("postgres"), analyzed, root.node, warnings, planText);
}

QVariantMap buildMysql(const QStringList &columns, const QList<QVariantList> &rows)
{
    // Columns are matched by name, ignoring case, so their number and order in the answer do not
    // matter. An absent column gives -1, which valueAt turns into empty text.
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
        // The key chip is added even without an index, since "none" is itself worth showing. The
        // rows chip depends on the column being there, not on its value, so a NULL count shows as
        // an empty chip.
        metrics << metric(QStringLiteral("key"), key.isEmpty() ? QStringLiteral("none") : key);
        if (rowsColumn >= 0)
            metrics << metric(QStringLiteral("rows"), rowsText);
        if (!extra.isEmpty())
            metrics << metric(QStringLiteral("extra"), extra);

        const bool fullScan = type.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
        // For example, "Using where; Using filesort" makes the node hot, and the whole Extra text
        // goes into the warning. A row can be a full scan as well and then gives two warnings.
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

// Reads column 0 as the id, 1 as the parent id and 3 as the detail text. It works in three passes
// without recursion: store the rows, link them to their parents, then build the maps. No rows give
// a successful plan whose root has no children.
QVariantMap buildSqlite(const QList<QVariantList> &rows)
{
    struct Entry
    {
        // This is an id from the answer, whereas the links below are positions in the entries
        // vector; positionOf translates the one into the other.
        qint64 parent = 0;
        QString label;
        QString detail;
        bool hot = false;
        int firstChild = -1; // entries by position; children in row order
        int lastChild = -1;
        int nextSibling = -1;
    };
    std::vector<Entry> entries; // each id once, where it first appeared
    QHash<qint64, int> positionOf;
    QStringList warnings;
    QString lines;
    entries.reserve(size_t(rows.size()));
    positionOf.reserve(rows.size());

    for (const QVariantList &row : rows) {
        const qint64 id = row.value(0).toLongLong();
        const QString detailText = text(row.value(3));
        lines += detailText + QLatin1Char('\n');

        // "SCAN users" counts as a full scan; "SCAN users USING INDEX i" and "SEARCH users" do
        // not.
        const bool fullScan = detailText.startsWith(QLatin1String("SCAN"))
            && !detailText.contains(QLatin1String("USING INDEX"))
            && !detailText.contains(QLatin1String("USING COVERING INDEX"));
        if (fullScan)
            warnings << QStringLiteral("Full scan: %1").arg(detailText);

        auto found = positionOf.constFind(id);
        if (found == positionOf.constEnd()) {
            // The size is read before the entry is added, so it is the new entry's position.
            // Swapping these two steps would point every id one place too far.
            found = positionOf.insert(id, int(entries.size()));
            entries.emplace_back();
        }
        // A later row of the same id replaces the earlier one.
        Entry &entry = entries[size_t(*found)];
        entry.parent = row.value(1).toLongLong();
        const qsizetype space = detailText.indexOf(QLatin1Char(' '));
        // "SCAN users" splits into the label "SCAN" and the detail "users"; a text without a space
        // is all label.
        entry.label = space > 0 ? detailText.left(space) : detailText;
        entry.detail = space > 0 ? detailText.mid(space + 1) : QString();
        entry.hot = fullScan;
    }

    // Parent id 0 is the top level; any other parent id names the row of that
    // id. Each row has one parent, so it sits in exactly one child list, and
    // walking down from the top reaches every row at most once: rows whose
    // parents loop among themselves, or name no row, are never reached and
    // stay out of the tree. A row that is its own parent is never reached
    // either, and a row of id 0 gets no children, since parent 0 means the
    // top.
    std::vector<int> visitOrder;
    visitOrder.reserve(entries.size());
    for (int i = 0; i < int(entries.size()); ++i) {
        Entry &entry = entries[size_t(i)];
        if (entry.parent == 0) {
            visitOrder.push_back(i);
            continue;
        }
        const auto parent = positionOf.constFind(entry.parent);
        if (parent == positionOf.constEnd())
            continue;
        Entry &holder = entries[size_t(*parent)];
        // Appending at the tail through lastChild keeps the children in row order without walking
        // the list.
        if (holder.lastChild < 0)
            holder.firstChild = i;
        else
            entries[size_t(holder.lastChild)].nextSibling = i;
        holder.lastChild = i;
    }
    // Has to be taken before the walk, which appends to the same vector. With (id, parent) rows
    // (2,0), (5,2), (7,2), (9,0) the order starts as positions 0, 3 and grows to 0, 3, 1, 2, so
    // the first two stay the top level.
    const size_t topLevel = visitOrder.size();
    for (size_t k = 0; k < visitOrder.size(); ++k) {
        for (int child = entries[size_t(visitOrder[k])].firstChild; child >= 0;
             child = entries[size_t(child)].nextSibling)
            visitOrder.push_back(child);
    }

    // Children come after their parents in the walk, so the reverse order
    // builds every subtree before the node that holds it; each map is made
    // once.
    std::vector<QVariantMap> built(entries.size());
    // Testing before the decrement lets the unsigned index reach 0 and stop without wrapping
    // round.
    for (size_t k = visitOrder.size(); k-- > 0;) {
        const Entry &entry = entries[size_t(visitOrder[k])];
        QVariantList children;
        for (int child = entry.firstChild; child >= 0; child = entries[size_t(child)].nextSibling) {
            children << built[size_t(child)];
            // The child now lives in its parent's list. Its slot is not read again, as a row has
            // one parent, so the extra reference is dropped.
            built[size_t(child)] = QVariantMap();
        }
        QVariantMap &node = built[size_t(visitOrder[k])];
        node.insert(node.cend(), kChildren, children);
        node.insert(node.cend(), kDetail, entry.detail);
        node.insert(node.cend(), kHot, entry.hot);
        node.insert(node.cend(), kLabel, entry.label);
        node.insert(node.cend(), kMetrics, QVariantList());
    }
    QVariantList top;
    top.reserve(qsizetype(topLevel));
    // The first entries of the walk are the top-level rows in row order, and their subtrees are
    // complete by now.
    for (size_t k = 0; k < topLevel; ++k)
        top << built[size_t(visitOrder[k])];

    return success(QStringLiteral("sqlite"), false, syntheticRoot(QStringLiteral("QUERY PLAN"), top), warnings,
                   lines.trimmed());
}

} // namespace ExplainPlan
