/*
 * Compares two lists of schemas level by level, schemas, then tables, then columns, and returns a
 * merged tree with a status on every entry plus summary counts. Each level hands its two lists to
 * pairByName, which matches elements by name and calls a lambda once per name; that lambda
 * descends a level before it settles its own status. Differences travel upwards through the
 * `changed` references, while one Counters and one AttributeMaps, both created in compare, are
 * shared by the whole run.
 */
#include "schemadiff.h"

#include <QHash>
#include <QStringList>

namespace {
const QString kName = QStringLiteral("name");
const QString kStatus = QStringLiteral("status");
const QString kType = QStringLiteral("type");
const QString kNullable = QStringLiteral("nullable");
const QString kPk = QStringLiteral("pk");
const QString kLeft = QStringLiteral("left");
const QString kRight = QStringLiteral("right");
const QString kChanges = QStringLiteral("changes");
const QString kTables = QStringLiteral("tables");
const QString kColumns = QStringLiteral("columns");
const QString kAdded = QStringLiteral("added");
const QString kRemoved = QStringLiteral("removed");
const QString kChanged = QStringLiteral("changed");
const QString kSame = QStringLiteral("same");

// The elements of one list by name, in first-seen order. The order lives in
// a list beside the hash: the output order must never come from the hash.
struct NameIndex
{
    QStringList order;
    QHash<QString, QVariantMap> byName;

    // When a name occurs twice in a list, the later element replaces the earlier one but keeps its
    // place: a, b, a gives the order a, b with the content of the third element. Names are matched
    // exactly, including case.
    explicit NameIndex(const QVariantList &list)
    {
        byName.reserve(list.size());
        for (const QVariant &element : list) {
            QVariantMap map = element.toMap();
            const QString name = map.value(kName).toString();
            auto it = byName.find(name);
            if (it == byName.end()) {
                order << name;
                byName.insert(name, std::move(map));
            } else {
                *it = std::move(map);
            }
        }
    }

    bool has(const QString &name) const { return byName.contains(name); }
    QVariantMap get(const QString &name) const { return byName.value(name); }
};

// The left side's names, then those only the right side has.
QStringList unionOrder(const NameIndex &left, const NameIndex &right)
{
    // Left [a, c] and right [b, c, d] give a, c, b, d: a name found only on the right goes to the
    // end, not next to its neighbours from the right side.
    QStringList order = left.order;
    for (const QString &name : right.order) {
        if (!left.has(name))
            order << name;
    }
    return order;
}

// One entry for every name on either side, in unionOrder: what `visit(name,
// onLeft, onRight, leftElement, rightElement)` makes of it, where the side
// without the name gives an empty element.
template <typename Visit>
QVariantList pairByName(const QVariantList &leftList, const QVariantList &rightList, Visit visit)
{
    const NameIndex left(leftList);
    const NameIndex right(rightList);
    const QStringList order = unionOrder(left, right);
    QVariantList entries;
    entries.reserve(order.size());
    // visit runs exactly once per name, so the lambdas can count as they go without counting an
    // element twice.
    for (const QString &name : order)
        entries << visit(name, left.has(name), right.has(name), left.get(name), right.get(name));
    return entries;
}

// The three compared attributes of one column, read once.
struct Attributes
{
    // Kept as the original variant, because the result returns the type as it came in; only
    // differences() trims it and ignores case. A missing key or nullable flag reads as false.
    QVariant type;
    bool pk = false;
    bool nullable = false;

    explicit Attributes(const QVariantMap &column)
        : type(column.value(kType))
        , pk(column.value(kPk).toBool())
        , nullable(column.value(kNullable).toBool())
    {
    }
};

// The names come in the fixed order type, nullable, pk. " INT " and "int" count as equal, but
// "int" and "integer" differ, since no type aliases are resolved.
QStringList differences(const Attributes &left, const Attributes &right)
{
    QStringList changes;
    if (left.type.toString().trimmed().compare(right.type.toString().trimmed(), Qt::CaseInsensitive) != 0)
        changes << kType;
    if (left.nullable != right.nullable)
        changes << kNullable;
    if (left.pk != right.pk)
        changes << kPk;
    return changes;
}

// Attribute maps by their content: most columns of a schema share a few
// combinations of type, key and nullability, and equal maps can share one
// instance, which spares building hundreds of thousands of small maps.
class AttributeMaps
{
public:
    QVariantMap of(const Attributes &a)
    {
        // Only text types are shared; anything else is built as it comes.
        if (a.type.typeId() != QMetaType::QString)
            return {{kType, a.type}, {kPk, a.pk}, {kNullable, a.nullable}};
        // The two flags are always the last two characters, so different combinations cannot
        // collide even when a type ends in digits: "int1" with both flags off gives "int100". The
        // type is neither trimmed nor lowercased here, so "INT" and "int" get separate maps and
        // each side shows its own spelling.
        QString key = a.type.toString();
        key += QChar(a.pk ? u'1' : u'0');
        key += QChar(a.nullable ? u'1' : u'0');
        auto it = m_cache.find(key);
        if (it == m_cache.end())
            it = m_cache.insert(key, QVariantMap{{kType, a.type}, {kPk, a.pk}, {kNullable, a.nullable}});
        // Returns a copy, which is cheap because Qt containers share their data until one of them
        // is modified.
        return *it;
    }

private:
    QHash<QString, QVariantMap> m_cache;
};

// Totals for one comparison. A schema that differs only inside has no counter of its own; its
// tables and columns carry the count.
struct Counters
{
    int schemasAdded = 0;
    int schemasRemoved = 0;
    int tablesAdded = 0;
    int tablesRemoved = 0;
    int tablesChanged = 0;
    int columnsAdded = 0;
    int columnsRemoved = 0;
    int columnsChanged = 0;

    QVariantMap toMap() const
    {
        return {{QStringLiteral("schemasAdded"), schemasAdded},     {QStringLiteral("schemasRemoved"), schemasRemoved},
                {QStringLiteral("tablesAdded"), tablesAdded},       {QStringLiteral("tablesRemoved"), tablesRemoved},
                {QStringLiteral("tablesChanged"), tablesChanged},   {QStringLiteral("columnsAdded"), columnsAdded},
                {QStringLiteral("columnsRemoved"), columnsRemoved}, {QStringLiteral("columnsChanged"), columnsChanged}};
    }
    // This decides `differs`, so every kind of difference must reach at least one counter. A new
    // kind of difference needs a field here as well as in toMap.
    bool any() const
    {
        return schemasAdded || schemasRemoved || tablesAdded || tablesRemoved || tablesChanged || columnsAdded
            || columnsRemoved || columnsChanged;
    }
};

enum class Status { Same, Added, Removed, Changed };

// Presence outranks content: an element on one side only is Added or Removed whatever `changed`
// says. Pairing guarantees that at least one side is present.
Status presenceStatus(bool onLeft, bool onRight, bool changed)
{
    if (!onLeft)
        return Status::Added;
    if (!onRight)
        return Status::Removed;
    return changed ? Status::Changed : Status::Same;
}

// Returning a reference is sound because the texts are constants at namespace scope. Same leaves
// the switch and is handled by the final return.
const QString &statusText(Status status)
{
    switch (status) {
    case Status::Added:
        return kAdded;
    case Status::Removed:
        return kRemoved;
    case Status::Changed:
        return kChanged;
    case Status::Same:
        break;
    }
    return kSame;
}

// One table's column entries; sets `changed` when any column differs.
QVariantList compareColumns(const QVariantMap &leftTable, const QVariantMap &rightTable, bool tableOnBoth,
                            bool &changed, Counters &counters, AttributeMaps &attributes)
{
    const auto column = [&](const QString &name, bool onLeft, bool onRight, const QVariantMap &leftColumn,
                            const QVariantMap &rightColumn) {
        QVariantMap entry{{kName, name}};
        // Built for an absent side too, from an empty element, but those defaults are neither
        // output nor compared, as each use below checks presence first.
        const Attributes leftAttributes(leftColumn);
        const Attributes rightAttributes(rightColumn);
        if (onLeft)
            entry.insert(kLeft, attributes.of(leftAttributes));
        if (onRight)
            entry.insert(kRight, attributes.of(rightAttributes));
        QStringList changes;
        if (onLeft && onRight)
            changes = differences(leftAttributes, rightAttributes);
        const Status status = presenceStatus(onLeft, onRight, !changes.isEmpty());
        entry.insert(kStatus, statusText(status));
        if (!changes.isEmpty())
            entry.insert(kChanges, changes);
        if (status != Status::Same)
            changed = true;
        // Changed needs no tableOnBoth test, as a column on both sides implies a table on both
        // sides. Columns of an added or removed table still get their status but are not counted,
        // so a new table with five columns adds one to tablesAdded and nothing to columnsAdded.
        if (status == Status::Changed)
            ++counters.columnsChanged;
        else if (tableOnBoth && status == Status::Added)
            ++counters.columnsAdded;
        else if (tableOnBoth && status == Status::Removed)
            ++counters.columnsRemoved;
        return entry;
    };
    return pairByName(leftTable.value(kColumns).toList(), rightTable.value(kColumns).toList(), column);
}

QVariantList compareTables(const QVariantMap &leftSchema, const QVariantMap &rightSchema, bool &changed,
                           Counters &counters, AttributeMaps &attributes)
{
    const auto table = [&](const QString &name, bool onLeft, bool onRight, const QVariantMap &leftTable,
                           const QVariantMap &rightTable) {
        // Starts true for a one-sided table, so one without columns still counts as a difference.
        // compareColumns can only turn it on, never off.
        bool tableChanged = onLeft != onRight;
        const QVariantList columns = compareColumns(leftTable, rightTable, onLeft && onRight, tableChanged, counters, attributes);
        const Status status = presenceStatus(onLeft, onRight, tableChanged);
        // Unlike columns, tables are counted even when their schema is on one side only: an added
        // schema with two tables gives schemasAdded 1 and tablesAdded 2.
        if (status == Status::Added)
            ++counters.tablesAdded;
        else if (status == Status::Removed)
            ++counters.tablesRemoved;
        else if (status == Status::Changed)
            ++counters.tablesChanged;
        if (status != Status::Same)
            changed = true;
        // A table map without `type` gives a null value, not an invalid one.
        const QVariant kind = (onRight ? rightTable : leftTable).value(kType);
        // For a table on both sides the right side's type is shown. It is only reported: the
        // status comes from presence and columns.
        return QVariantMap{{kName, name},
                           {kType, kind.isValid() ? kind : QVariant::fromValue(nullptr)},
                           {kStatus, statusText(status)},
                           {kColumns, columns}};
    };
    return pairByName(leftSchema.value(kTables).toList(), rightSchema.value(kTables).toList(), table);
}
} // namespace

QVariantMap SchemaDiff::compare(const QVariantList &left, const QVariantList &right)
{
    Counters counters;
    AttributeMaps attributes;
    const auto schema = [&](const QString &name, bool onLeft, bool onRight, const QVariantMap &leftSchema,
                            const QVariantMap &rightSchema) {
        // Same scheme as for tables: seeded from presence, then raised by compareTables when any
        // table differs, and read only after that call.
        bool changed = onLeft != onRight;
        const QVariantList tables = compareTables(leftSchema, rightSchema, changed, counters, attributes);
        const Status status = presenceStatus(onLeft, onRight, changed);
        if (status == Status::Added)
            ++counters.schemasAdded;
        else if (status == Status::Removed)
            ++counters.schemasRemoved;
        return QVariantMap{{kName, name}, {kStatus, statusText(status)}, {kTables, tables}};
    };
    // This call runs the whole comparison and fills the counters, so it must come before the
    // summary and `differs` are read.
    const QVariantList schemas = pairByName(left, right, schema);
    return {{QStringLiteral("schemas"), schemas},
            {QStringLiteral("summary"), counters.toMap()},
            {QStringLiteral("differs"), counters.any()}};
}
