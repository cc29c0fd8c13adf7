/*
 * Flattens a nested tree of script objects into a list model with one row per visible node. reset
 * rebuilds the whole list, while setOpen splices a node's descendants in or out; both get the rows
 * below an open node from walk. Top-level rows hold just a position and share a cache read on
 * demand, deeper rows carry their object, and nodeOf, idOf and kidsOf hide that difference from
 * fieldsOf, which feeds rowAt and data.
 */
#include "kavrintreerows.h"

#include <QJSEngine>
#include <QJSValueIterator>

#include <algorithm>

KavrinTreeRows::KavrinTreeRows(QObject *parent)
    : QAbstractListModel(parent)
{
}

// An own id is used without the parent's, so equal ids in different places share one open state. A
// built id depends on position: label Docs at index 2 under a@0 gives a@0/Docs@2. A node that is
// not an object, at top index 3, gives undefined@3.
QString KavrinTreeRows::nodeId(const QJSValue &node, int index, const QString *parentId)
{
    const bool isObject = node.isObject();
    if (isObject) {
        const QJSValue id = node.property(QStringLiteral("id"));
        if (!id.isNull() && !id.isUndefined())
            return id.toString();
    }
    const QString own = (isObject ? node.property(QStringLiteral("label")) : QJSValue()).toString()
        + QLatin1Char('@') + QString::number(index);
    return parentId ? *parentId + QLatin1Char('/') + own : own;
}

bool KavrinTreeRows::hasChildren(const QJSValue &node)
{
    if (!node.isObject())
        return false;
    const QJSValue kids = node.property(QStringLiteral("children"));
    return kids.isObject() && kids.property(QStringLiteral("length")).toNumber() > 0;
}

// Only nodes with children get an id here; idOf builds a leaf's on request. m_tops may be indexed
// only after this has run.
void KavrinTreeRows::ensureTops() const
{
    if (m_topsRead)
        return;
    m_tops.resize(m_length);
    for (int i = 0; i < m_length; ++i) {
        const QJSValue node = m_nodes.property(quint32(i));
        Top &t = m_tops[i];
        t.kids = hasChildren(node);
        if (t.kids) {
            t.id = nodeId(node, i, nullptr);
            m_topsById[t.id].append(i);
        }
    }
    m_topsRead = true;
}

void KavrinTreeRows::reset(const QJSValue &nodes, const QJSValue &expanded)
{
    const int old = count();
    beginResetModel();
    // Compared before m_nodes is replaced: the very same array keeps the facts already read,
    // another value drops them.
    if (!nodes.strictlyEquals(m_nodes)) {
        m_tops.clear();
        m_topsById.clear();
        m_topsRead = false;
    }
    m_nodes = nodes;
    m_length = nodes.isObject() ? qMax(0, nodes.property(QStringLiteral("length")).toInt()) : 0;
    m_open.clear();
    if (expanded.isObject()) {
        QJSValueIterator it(expanded);
        while (it.hasNext()) {
            it.next();
            if (it.value().toBool())
                m_open.insert(it.name());
        }
    }
    m_rows.clear();
    m_rows.resize(m_length);
    for (int i = 0; i < m_length; ++i)
        m_rows[i].member = i;
    if (!m_open.isEmpty() && m_length > 0) {
        ensureTops();
        // Kept in the order of the rows: each open node's rows go in after
        // its own, so the rows are made anew from the top.
        QVector<Row> rows;
        rows.reserve(m_length);
        for (int i = 0; i < m_length; ++i) {
            const int me = int(rows.size());
            Row r;
            r.member = i;
            rows.append(r);
            const Top &t = m_tops.at(i);
            // Base is 0 because rows is the whole list. With A open over two leaves and B closed,
            // A is row 0 with size 3, its children are rows 1 and 2 with parent 0, and B is row 3.
            if (t.kids && m_open.contains(t.id))
                rows[me].size += walk(m_nodes.property(quint32(i)), me, t.id, 1, 0, rows);
        }
        m_rows = std::move(rows);
    }
    endResetModel();
    changed(old);
}

// A child is appended before its own open subtree, so a subtree is one unbroken run after its
// node. The result counts deeper rows too, and the caller adds it to the node's size.
int KavrinTreeRows::walk(const QJSValue &node, int parentRow, const QString &parentId, int depth, int base,
                         QVector<Row> &out)
{
    const QJSValue kids = node.property(QStringLiteral("children"));
    const int n = kids.property(QStringLiteral("length")).toInt();
    const qsizetype start = out.size();
    for (int j = 0; j < n; ++j) {
        Row r;
        r.parent = parentRow;
        r.member = j;
        r.depth = depth;
        r.node = kids.property(quint32(j));
        r.kids = hasChildren(r.node);
        if (r.kids)
            r.id = nodeId(r.node, j, &parentId);
        const qsizetype at = out.size();
        out.append(r);
        if (r.kids && m_open.contains(r.id)) {
            const QString id = r.id;
            const QJSValue child = r.node;
            // Adding base turns an index in out into a model row: base 5 and index 2 give parent
            // 7. The recursion may reallocate out; C++17 evaluates the right side of += first, so
            // out[at] is looked up afterwards.
            out[at].size += walk(child, base + int(at), id, depth + 1, base, out);
        }
    }
    return int(out.size() - start);
}

bool KavrinTreeRows::setOpen(const QString &id, bool open)
{
    // Ids of open nodes further down stay in the set when this one closes, so reopening it shows
    // them open again.
    if (open)
        m_open.insert(id);
    else
        m_open.remove(id);
    const int old = count();
    if (m_length > 0)
        ensureTops();
    // The shown nodes with children and that id, from the bottom up, so
    // that a change below leaves the rows above in place.
    QVector<int> hits;
    for (int r = 0; r < m_rows.size(); ++r) {
        const Row &x = m_rows.at(r);
        const bool match = x.parent < 0 ? (m_tops.at(x.member).kids && m_tops.at(x.member).id == id)
                                        : (x.kids && x.id == id);
        // Size exceeds 1 only while children are shown, so a node already in the wanted state is
        // no hit.
        if (match && (x.size > 1) != open)
            hits.append(r);
    }
    std::reverse(hits.begin(), hits.end());
    for (const int r : std::as_const(hits)) {
        int delta = 0;
        if (open) {
            QVector<Row> fresh;
            // Walked before beginInsertRows, which needs the count; base r + 1 gives the fresh
            // rows their final row numbers.
            const int inserted = walk(nodeOf(r), r, id, m_rows.at(r).depth + 1, r + 1, fresh);
            beginInsertRows(QModelIndex(), r + 1, r + inserted);
            // Only parents below r move: with r = 2 and 3 new rows, parent 4 becomes 7 and parent
            // 0 stays. The fresh rows are numbered already, so they go in afterwards.
            for (qsizetype i = r + 1; i < m_rows.size(); ++i)
                if (m_rows[i].parent > r)
                    m_rows[i].parent += inserted;
            m_rows.insert(r + 1, inserted, Row());
            std::move(fresh.begin(), fresh.end(), m_rows.begin() + r + 1);
            delta = inserted;
        } else {
            const int removed = m_rows.at(r).size - 1;
            beginRemoveRows(QModelIndex(), r + 1, r + removed);
            m_rows.remove(r + 1, removed);
            // No remaining row has a parent inside the removed run, so a parent greater than r lay
            // below it and shifts by the full count.
            for (qsizetype i = r + 1; i < m_rows.size(); ++i)
                if (m_rows[i].parent > r)
                    m_rows[i].parent -= removed;
            delta = -removed;
        }
        m_rows[r].size += delta;
        // Closing an ancestor later removes size - 1 rows, so the change must reach all of them up
        // to the top.
        for (int p = m_rows.at(r).parent; p >= 0; p = m_rows.at(p).parent)
            m_rows[p].size += delta;
        if (open)
            endInsertRows();
        else
            endRemoveRows();
    }
    // A row of a node with that id shows its new state, whether or not its
    // children moved.
    changed(old);
    return !hits.isEmpty();
}

QJSValue KavrinTreeRows::nodeOf(int row) const
{
    const Row &x = m_rows.at(row);
    return x.parent < 0 ? m_nodes.property(quint32(x.member)) : x.node;
}

QString KavrinTreeRows::idOf(int row) const
{
    const Row &x = m_rows.at(row);
    if (x.parent < 0)
        return m_topsRead && m_tops.at(x.member).kids ? m_tops.at(x.member).id : nodeId(nodeOf(row), x.member, nullptr);
    if (x.kids)
        return x.id;
    // The parent has children, so its id is at hand and the recursion ends there.
    const QString parentId = idOf(x.parent);
    return nodeId(x.node, x.member, &parentId);
}

bool KavrinTreeRows::kidsOf(int row) const
{
    const Row &x = m_rows.at(row);
    if (x.parent >= 0)
        return x.kids;
    return m_topsRead ? m_tops.at(x.member).kids : hasChildren(nodeOf(row));
}

KavrinTreeRows::Fields KavrinTreeRows::fieldsOf(int row) const
{
    Fields f;
    const Row &x = m_rows.at(row);
    f.node = nodeOf(row);
    if (f.node.isObject()) {
        const QJSValue label = f.node.property(QStringLiteral("label"));
        // Null and undefined leave the text empty, where toString would give those words.
        if (!label.isNull() && !label.isUndefined())
            f.label = label.toString();
        const QJSValue icon = f.node.property(QStringLiteral("icon"));
        if (!icon.isNull() && !icon.isUndefined())
            f.icon = icon.toString();
    }
    f.nodeId = idOf(row);
    f.depth = x.depth;
    f.parent = x.parent;
    f.hasChildren = kidsOf(row);
    f.expanded = m_open.contains(f.nodeId);
    return f;
}

QJSValue KavrinTreeRows::rowAt(int row) const
{
    QJSEngine *engine = qjsEngine(this);
    if (row < 0 || row >= count() || !engine)
        return QJSValue(QJSValue::NullValue);
    const Fields f = fieldsOf(row);
    QJSValue o = engine->newObject();
    o.setProperty(QStringLiteral("label"), f.label);
    o.setProperty(QStringLiteral("icon"), f.icon);
    o.setProperty(QStringLiteral("nodeId"), f.nodeId);
    o.setProperty(QStringLiteral("depth"), f.depth);
    o.setProperty(QStringLiteral("hasChildren"), f.hasChildren);
    o.setProperty(QStringLiteral("expanded"), f.expanded);
    o.setProperty(QStringLiteral("_src"), f.node);
    o.setProperty(QStringLiteral("_parent"), f.parent);
    return o;
}

void KavrinTreeRows::changed(int oldCount)
{
    ++m_revision;
    emit revisionChanged();
    if (count() != oldCount)
        emit countChanged();
}

int KavrinTreeRows::rowCount(const QModelIndex &parent) const
{
    // Views see a flat list; nesting shows only in the depth and parent roles.
    return parent.isValid() ? 0 : count();
}

QVariant KavrinTreeRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const Fields f = fieldsOf(index.row());
    switch (role) {
    case LabelRole: return f.label;
    case IconRole: return f.icon;
    case NodeIdRole: return f.nodeId;
    case DepthRole: return f.depth;
    case HasChildrenRole: return f.hasChildren;
    case ExpandedRole: return f.expanded;
    case ParentRole: return f.parent;
    default: return QVariant();
    }
}

QHash<int, QByteArray> KavrinTreeRows::roleNames() const
{
    return { { LabelRole, "label" }, { IconRole, "icon" }, { NodeIdRole, "nodeId" }, { DepthRole, "depth" },
             { HasChildrenRole, "hasChildren" }, { ExpandedRole, "expanded" }, { ParentRole, "parent" } };
}
