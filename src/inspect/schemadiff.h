#pragma once

#include <QVariantList>
#include <QVariantMap>

// The comparison of two schema lists (as ConnectionManager::schemas and the
// snapshots hand them out) into one tree of every schema, table and column
// found on either side, each marked "added" (right side only), "removed"
// (left side only), "changed" or "same".
//
// SchemaDiffReport {schemas, summary, differs}
//   schema entry {name, status, tables}
//   table entry  {name, type (the right side's kind when it has the table),
//                 status, columns}
//   column entry {name, status, left?, right?, changes? ("type", "nullable",
//                 "pk" in that order, only when "changed")}
//   left/right   {type, nullable, pk}
//   summary      schemasAdded, schemasRemoved, tablesAdded, tablesRemoved,
//                tablesChanged, columnsAdded, columnsRemoved, columnsChanged
//
// Names match exactly. Each level lists the left side's names in first-seen
// order, then the names only the right side has; a name seen twice keeps its
// first place and the later element's content. Column types are compared
// trimmed and without regard to case; the table kind and `fk` are not compared.
// Columns of a table found on one side only carry their status but are not
// counted.
class SchemaDiff
{
public:
    static QVariantMap compare(const QVariantList &left, const QVariantList &right);
};
