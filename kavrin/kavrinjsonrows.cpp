#include "kavrinjsonrows.h"

#include <QJSEngine>
#include <QJSValueIterator>
#include <QQmlEngine>

namespace {

// A path segment with "~" and "/" escaped.
QString segment(const QString &key)
{
    if (!key.contains(QLatin1Char('~')) && !key.contains(QLatin1Char('/')))
        return key;
    QString s = key;
    s.replace(QLatin1Char('~'), QLatin1String("~0"));
    s.replace(QLatin1Char('/'), QLatin1String("~1"));
    return s;
}

// What the viewer walks into: an object or an array, not a function.
bool isBox(const QJSValue &v)
{
    return v.isObject() && !v.isCallable();
}

} // namespace

KavrinJsonRows::KavrinJsonRows(QObject *parent)
    : QAbstractListModel(parent)
{
    reset();
}

void KavrinJsonRows::setValue(const QJSValue &value)
{
    m_value = value;
    emit valueChanged();
    if (m_complete)
        rebuild();
}

void KavrinJsonRows::setCollapsedPaths(const QJSValue &map)
{
    m_collapsedMap = map;
    m_collapsed.clear();
    if (map.isObject()) {
        QJSValueIterator it(map);
        while (it.hasNext()) {
            it.next();
            const QJSValue v = it.value();
            if (v.isBool() && v.toBool())
                m_collapsed.insert(it.name());
        }
    }
    emit collapsedChanged();
}

void KavrinJsonRows::componentComplete()
{
    m_complete = true;
    rebuild();
}

void KavrinJsonRows::rebuild()
{
    const int old = count();
    beginResetModel();
    reset();
    endResetModel();
    changed(old);
}

void KavrinJsonRows::changed(int oldCount)
{
    ++m_revision;
    emit revisionChanged();
    if (count() != oldCount)
        emit countChanged();
}

void KavrinJsonRows::reset()
{
    m_rows.clear();
    m_boxes.clear();
    if (!isBox(m_value)) {
        m_rows.append(Row());
        return;
    }
    QVector<QJSValue> open;
    walk(m_value, -1, 0, 0, QStringLiteral("root"), open, 0, m_rows);
}

void KavrinJsonRows::walk(const QJSValue &v, int parent, int member, int depth, const QString &path,
                          QVector<QJSValue> &open, int base, QVector<Row> &out)
{
    Box box;
    box.value = v;
    box.isArray = v.isArray();
    const int me = base + int(out.size());
    Row opener;
    opener.parent = parent;
    opener.member = member;
    opener.box = int(m_boxes.size());
    opener.depth = depth;
    opener.kind = Opener;
    opener.collapsed = !m_collapsed.isEmpty() && m_collapsed.contains(path);
    const bool track = !m_collapsed.isEmpty();
    const qsizetype at = out.size();
    out.append(opener);

    // A member: a row of its own, or the rows of the container it is.
    auto visit = [&](const QJSValue &c, int i, const QString &seg) {
        if (isBox(c)) {
            for (const QJSValue &o : open) {
                if (o.strictlyEquals(c)) {
                    Row r;
                    r.parent = me;
                    r.member = i;
                    r.depth = depth + 1;
                    r.kind = Circular;
                    out.append(r);
                    return;
                }
            }
            walk(c, me, i, depth + 1, track ? path + QLatin1Char('/') + seg : QString(), open, base, out);
            return;
        }
        Row r;
        r.parent = me;
        r.member = i;
        r.depth = depth + 1;
        out.append(r);
    };

    if (box.isArray) {
        box.count = v.property(QStringLiteral("length")).toInt();
        m_boxes.append(box);
        if (opener.collapsed)
            return;
        open.append(v);
        for (int i = 0; i < box.count; ++i)
            visit(v.property(quint32(i)), i, track ? QString::number(i) : QString());
    } else {
        // The keys are kept for the rows' texts; the walk reads each member
        // once, as the iterator hands it over.
        const int slot = int(m_boxes.size());
        m_boxes.append(box);
        QJSValueIterator it(v);
        QStringList keys;
        if (opener.collapsed) {
            while (it.hasNext()) {
                it.next();
                keys.append(it.name());
            }
        } else {
            open.append(v);
            int i = 0;
            while (it.hasNext()) {
                it.next();
                const QString name = it.name();
                keys.append(name);
                visit(it.value(), i++, track ? segment(name) : QString());
            }
        }
        m_boxes[slot].count = int(keys.size());
        m_boxes[slot].keys = std::move(keys);
        if (opener.collapsed)
            return;
    }
    open.removeLast();
    Row closer;
    closer.parent = parent;
    closer.member = member;
    closer.box = opener.box;
    closer.depth = depth;
    closer.kind = Closer;
    out.append(closer);
    out[at].size = int(out.size() - at);
}

QString KavrinJsonRows::pathOf(int row) const
{
    QStringList segs;
    for (int r = row; m_rows.at(r).parent >= 0; r = m_rows.at(r).parent) {
        const Row &x = m_rows.at(r);
        const Box &b = m_boxes.at(m_rows.at(x.parent).box);
        segs.prepend(b.isArray ? QString::number(x.member) : segment(b.keys.at(x.member)));
    }
    segs.prepend(QStringLiteral("root"));
    return segs.join(QLatin1Char('/'));
}

QString KavrinJsonRows::keyOf(int row) const
{
    const Row &x = m_rows.at(row);
    if (x.kind == Closer || x.parent < 0)
        return QString();
    const Box &b = m_boxes.at(m_rows.at(x.parent).box);
    return b.isArray ? QString() : b.keys.at(x.member);
}

QJSValue KavrinJsonRows::valueOf(int row) const
{
    const Row &x = m_rows.at(row);
    if (x.parent < 0)
        return m_value;
    const Box &b = m_boxes.at(m_rows.at(x.parent).box);
    return b.isArray ? b.value.property(quint32(x.member)) : b.value.property(b.keys.at(x.member));
}

// A primitive's text and type as the engine writes them: JSON.stringify's
// text ("null" for a number that is not finite), "undefined" for what has
// none, and the engine's own name of its type.
QJSValue KavrinJsonRows::primitiveOf(const QJSValue &v) const
{
    if (m_primitive.isUndefined()) {
        QJSEngine *engine = qjsEngine(this);
        if (!engine)
            return QJSValue();
        m_primitive = engine->evaluate(QStringLiteral(
            "(function (v) { if (v === null) return ['null', 'null'];"
            " const t = typeof v; if (t === 'undefined' || t === 'function') return ['undefined', 'undefined'];"
            " const s = JSON.stringify(v); return [s === undefined ? 'undefined' : s, t] })"));
    }
    return m_primitive.call({ v });
}

KavrinJsonRows::Fields KavrinJsonRows::fieldsOf(int row) const
{
    Fields f;
    const Row &x = m_rows.at(row);
    f.depth = x.depth;
    f.parentRow = x.parent;
    switch (x.kind) {
    case Opener: {
        const Box &b = m_boxes.at(x.box);
        f.key = keyOf(row);
        f.valueStr = b.isArray ? QStringLiteral("[") : QStringLiteral("{");
        f.typeStr = b.isArray ? QStringLiteral("array") : QStringLiteral("object");
        f.path = pathOf(row);
        f.count = b.count;
        f.isCollapsed = x.collapsed;
        break;
    }
    case Closer: {
        const Box &b = m_boxes.at(x.box);
        f.valueStr = b.isArray ? QStringLiteral("]") : QStringLiteral("}");
        f.typeStr = QStringLiteral("close");
        f.path = pathOf(row) + QLatin1String("__close");
        f.isCloser = true;
        break;
    }
    case Circular:
        f.key = keyOf(row);
        f.valueStr = QStringLiteral("[Circular]");
        f.typeStr = QStringLiteral("circular");
        f.path = pathOf(row);
        break;
    case Primitive: {
        f.key = keyOf(row);
        const QJSValue p = primitiveOf(valueOf(row));
        f.valueStr = p.property(0).toString();
        f.typeStr = p.property(1).toString();
        f.path = pathOf(row);
        break;
    }
    }
    return f;
}

QJSValue KavrinJsonRows::rowAt(int row) const
{
    QJSEngine *engine = qjsEngine(this);
    if (row < 0 || row >= count() || !engine)
        return QJSValue(QJSValue::NullValue);
    const Fields f = fieldsOf(row);
    QJSValue o = engine->newObject();
    o.setProperty(QStringLiteral("key"), f.key);
    o.setProperty(QStringLiteral("valueStr"), f.valueStr);
    o.setProperty(QStringLiteral("typeStr"), f.typeStr);
    o.setProperty(QStringLiteral("depth"), f.depth);
    o.setProperty(QStringLiteral("path"), f.path);
    o.setProperty(QStringLiteral("count"), f.count);
    o.setProperty(QStringLiteral("isCollapsed"), f.isCollapsed);
    o.setProperty(QStringLiteral("isCloser"), f.isCloser);
    o.setProperty(QStringLiteral("parentRow"), f.parentRow);
    return o;
}

int KavrinJsonRows::findPath(const QString &path) const
{
    if (m_rows.isEmpty() || m_rows.at(0).kind != Opener)
        return -1;
    if (path == QLatin1String("root"))
        return 0;
    if (!path.startsWith(QLatin1String("root/")))
        return -1;
    int c = 0;
    const QStringList segs = path.mid(5).split(QLatin1Char('/'));
    for (const QString &seg : segs) {
        const Row &x = m_rows.at(c);
        if (x.kind != Opener || x.collapsed)
            return -1;
        const Box &b = m_boxes.at(x.box);
        int k = -1;
        if (b.isArray) {
            bool ok = false;
            k = seg.toInt(&ok);
            if (!ok || k < 0 || k >= b.count || QString::number(k) != seg)
                return -1;
        } else {
            for (int i = 0; i < b.keys.size() && k < 0; ++i)
                if (segment(b.keys.at(i)) == seg)
                    k = i;
            if (k < 0)
                return -1;
        }
        int pos = c + 1;
        for (int m = 0; m < k; ++m)
            pos += m_rows.at(pos).size;
        c = pos;
    }
    return c;
}

bool KavrinJsonRows::setCollapsed(const QString &path, bool collapsed)
{
    if (collapsed)
        m_collapsed.insert(path);
    else
        m_collapsed.remove(path);
    const int r = findPath(path);
    if (r < 0 || m_rows.at(r).kind != Opener || m_rows.at(r).collapsed == collapsed)
        return false;
    const int old = count();
    const Row row = m_rows.at(r);
    int delta = 0;
    if (collapsed) {
        const int removed = row.size - 1;
        beginRemoveRows(QModelIndex(), r + 1, r + removed);
        m_rows.remove(r + 1, removed);
        for (qsizetype i = r + 1; i < m_rows.size(); ++i)
            if (m_rows[i].parent > r)
                m_rows[i].parent -= removed;
        m_rows[r].size = 1;
        m_rows[r].collapsed = true;
        delta = -removed;
    } else {
        // The containers on the way down, for the cycles inside it.
        QVector<QJSValue> open;
        for (int p = row.parent; p >= 0; p = m_rows.at(p).parent)
            open.prepend(m_boxes.at(m_rows.at(p).box).value);
        // A copy: the walk adds boxes, which may move the one it reads.
        const QJSValue value = m_boxes.at(row.box).value;
        QVector<Row> fresh;
        walk(value, row.parent, row.member, row.depth, path, open, r, fresh);
        const int inserted = int(fresh.size()) - 1;
        beginInsertRows(QModelIndex(), r + 1, r + inserted);
        for (qsizetype i = r + 1; i < m_rows.size(); ++i)
            if (m_rows[i].parent > r)
                m_rows[i].parent += inserted;
        m_rows[r] = fresh.at(0);
        m_rows.insert(r + 1, inserted, Row());
        std::copy(fresh.cbegin() + 1, fresh.cend(), m_rows.begin() + r + 1);
        delta = inserted;
    }
    for (int p = row.parent; p >= 0; p = m_rows.at(p).parent)
        m_rows[p].size += delta;
    if (collapsed)
        endRemoveRows();
    else
        endInsertRows();
    emit dataChanged(index(r), index(r), { IsCollapsedRole, ValueStrRole });
    changed(old);
    return true;
}

int KavrinJsonRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant KavrinJsonRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const Fields f = fieldsOf(index.row());
    switch (role) {
    case KeyRole: return f.key;
    case ValueStrRole: return f.valueStr;
    case TypeStrRole: return f.typeStr;
    case DepthRole: return f.depth;
    case PathRole: return f.path;
    case CountRole: return f.count;
    case IsCollapsedRole: return f.isCollapsed;
    case IsCloserRole: return f.isCloser;
    case ParentRowRole: return f.parentRow;
    default: return QVariant();
    }
}

QHash<int, QByteArray> KavrinJsonRows::roleNames() const
{
    return { { KeyRole, "key" }, { ValueStrRole, "valueStr" }, { TypeStrRole, "typeStr" }, { DepthRole, "depth" },
             { PathRole, "path" }, { CountRole, "count" }, { IsCollapsedRole, "isCollapsed" },
             { IsCloserRole, "isCloser" }, { ParentRowRole, "parentRow" } };
}
