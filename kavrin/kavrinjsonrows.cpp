#include "kavrinjsonrows.h"

#include <QElapsedTimer>
#include <QJSEngine>
#include <QJSValueIterator>
#include <QQmlEngine>

#include <limits>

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

// The text and type of the usual primitives, as JSON.stringify and typeof
// give them, without a call into script: booleans, null, finite numbers and
// strings that need no escape. False for the rest.
bool plainText(const QJSValue &v, QString &text, QString &type)
{
    if (v.isBool()) {
        text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        type = QStringLiteral("boolean");
        return true;
    }
    if (v.isNull()) {
        text = type = QStringLiteral("null");
        return true;
    }
    if (v.isNumber()) {
        if (!qIsFinite(v.toNumber()))
            return false;
        text = v.toString();
        type = QStringLiteral("number");
        return true;
    }
    if (!v.isString())
        return false;
    const QString s = v.toString();
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\') || c.isSurrogate())
            return false;
    text = QLatin1Char('"') + s + QLatin1Char('"');
    type = QStringLiteral("string");
    return true;
}

// The rows a new value walks before its first frame: a screen of rows and a
// margin, so that a large value is shown before its walk is done.
constexpr int firstRows = 600;
// A piece of the rest of the walk between frames.
constexpr qint64 pieceMs = 4;

} // namespace

KavrinJsonRows::KavrinJsonRows(QObject *parent)
    : QAbstractListModel(parent)
{
    m_pieces.setSingleShot(true);
    m_pieces.setInterval(16);
    connect(&m_pieces, &QTimer::timeout, this, &KavrinJsonRows::walkPiece);
    reset();
}

int KavrinJsonRows::count() const
{
    finish();
    return int(m_rows.size());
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
    // The walk so far read the folds of before.
    finish();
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
    const int old = int(m_rows.size());
    const int oldLayout = layoutCount();
    const bool wasPending = m_pending;
    beginResetModel();
    reset();
    if (!advance(firstRows, -1)) {
        // The rest of the members as the walked ones: for a long run of
        // members of one shape (the usual large value) it is exact.
        const qint64 done = m_next;
        const qint64 walked = m_rows.size() - 1;
        const qint64 rest = m_boxes.at(0).count - done;
        m_foreseen = int(qMin<qint64>(std::numeric_limits<int>::max(), walked + 2 + walked * rest / done));
        m_pieces.start();
    }
    endResetModel();
    changed(old, oldLayout, wasPending || m_pending);
}

void KavrinJsonRows::changed(int oldCount, int oldLayout, bool wasPending)
{
    ++m_revision;
    emit revisionChanged();
    if (wasPending || m_rows.size() != oldCount)
        emit countChanged();
    if (layoutCount() != oldLayout)
        emit layoutCountChanged();
}

void KavrinJsonRows::reset()
{
    m_pieces.stop();
    m_pending = false;
    m_next = 0;
    m_members.clear();
    m_open.clear();
    m_rows.clear();
    m_boxes.clear();
    if (!isBox(m_value)) {
        m_rows.append(Row());
        return;
    }
    // The value's own row; advance walks its members.
    Box box;
    box.value = m_value;
    box.isArray = m_value.isArray();
    Row opener;
    opener.box = 0;
    opener.kind = Opener;
    opener.collapsed = !m_collapsed.isEmpty() && m_collapsed.contains(QStringLiteral("root"));
    if (box.isArray) {
        box.count = m_value.property(QStringLiteral("length")).toInt();
    } else {
        QJSValueIterator it(m_value);
        while (it.hasNext()) {
            it.next();
            box.keys.append(it.name());
            if (!opener.collapsed)
                m_members.append(it.value());
        }
        box.count = int(box.keys.size());
    }
    m_boxes.append(box);
    m_rows.append(opener);
    if (opener.collapsed)
        return;
    m_open.append(m_value);
    m_pending = true;
}

bool KavrinJsonRows::advance(int row, qint64 budgetMs)
{
    if (!m_pending)
        return true;
    QElapsedTimer clock;
    clock.start();
    const bool isArray = m_boxes.at(0).isArray;
    const int n = m_boxes.at(0).count;
    const bool track = !m_collapsed.isEmpty();
    const QString root = QStringLiteral("root");
    while (m_next < n && m_rows.size() <= row && (budgetMs < 0 || clock.elapsed() < budgetMs)) {
        const int i = m_next++;
        if (isArray)
            visit(m_value.property(quint32(i)), 0, i, 0, root, track ? QString::number(i) : QString(), m_open, 0, m_rows);
        else
            visit(m_members.at(i), 0, i, 0, root, track ? segment(m_boxes.at(0).keys.at(i)) : QString(), m_open, 0,
                  m_rows);
    }
    if (m_next < n)
        return false;
    Row closer;
    closer.box = 0;
    closer.kind = Closer;
    m_rows.append(closer);
    m_rows[0].size = int(m_rows.size());
    m_pending = false;
    m_members.clear();
    m_open.clear();
    m_pieces.stop();
    return true;
}

void KavrinJsonRows::finish() const
{
    if (!m_pending)
        return;
    auto *self = const_cast<KavrinJsonRows *>(this);
    const int layout = layoutCount();
    self->advance(std::numeric_limits<int>::max(), -1);
    if (layoutCount() != layout)
        emit self->layoutCountChanged();
}

void KavrinJsonRows::walkPiece()
{
    const int layout = layoutCount();
    if (!advance(std::numeric_limits<int>::max(), pieceMs)) {
        m_pieces.start();
        return;
    }
    if (layoutCount() != layout)
        emit layoutCountChanged();
}

void KavrinJsonRows::visit(const QJSValue &c, int me, int i, int depth, const QString &path, const QString &seg,
                           QVector<QJSValue> &open, int base, QVector<Row> &out)
{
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
        walk(c, me, i, depth + 1, m_collapsed.isEmpty() ? QString() : path + QLatin1Char('/') + seg, open, base, out);
        return;
    }
    Row r;
    r.parent = me;
    r.member = i;
    r.depth = depth + 1;
    out.append(r);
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

    if (box.isArray) {
        box.count = v.property(QStringLiteral("length")).toInt();
        m_boxes.append(box);
        if (opener.collapsed)
            return;
        open.append(v);
        for (int i = 0; i < box.count; ++i)
            visit(v.property(quint32(i)), me, i, depth, path, track ? QString::number(i) : QString(), open, base, out);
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
                visit(it.value(), me, i++, depth, path, track ? segment(name) : QString(), open, base, out);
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

KavrinJsonRows::Fields KavrinJsonRows::fieldsOf(int row, bool withPath) const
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
        if (withPath)
            f.path = pathOf(row);
        f.count = b.count;
        f.isCollapsed = x.collapsed;
        break;
    }
    case Closer: {
        const Box &b = m_boxes.at(x.box);
        f.valueStr = b.isArray ? QStringLiteral("]") : QStringLiteral("}");
        f.typeStr = QStringLiteral("close");
        if (withPath)
            f.path = pathOf(row) + QLatin1String("__close");
        f.isCloser = true;
        break;
    }
    case Circular:
        f.key = keyOf(row);
        f.valueStr = QStringLiteral("[Circular]");
        f.typeStr = QStringLiteral("circular");
        if (withPath)
            f.path = pathOf(row);
        break;
    case Primitive: {
        f.key = keyOf(row);
        const QJSValue v = valueOf(row);
        if (!plainText(v, f.valueStr, f.typeStr)) {
            const QJSValue p = primitiveOf(v);
            f.valueStr = p.property(0).toString();
            f.typeStr = p.property(1).toString();
        }
        if (withPath)
            f.path = pathOf(row);
        break;
    }
    }
    return f;
}

bool KavrinJsonRows::reach(int row) const
{
    if (row < 0)
        return false;
    // A row past the walked ones: the walk goes on to it. A view asks while
    // it makes its rows, so the count it lays out is told of a change once
    // that is over.
    if (m_pending && row >= m_rows.size()) {
        const int layout = layoutCount();
        auto *self = const_cast<KavrinJsonRows *>(this);
        if (self->advance(row, -1) && layoutCount() != layout)
            QMetaObject::invokeMethod(self, &KavrinJsonRows::layoutCountChanged, Qt::QueuedConnection);
    }
    return row < m_rows.size();
}

QJSValue KavrinJsonRows::rowAt(int row) const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !reach(row))
        return QJSValue(QJSValue::NullValue);
    const Fields f = fieldsOf(row);
    // One call that makes the object with its fields in one shape costs less
    // than nine property writes by name.
    if (m_record.isUndefined())
        m_record = engine->evaluate(QStringLiteral(
            "(function (key, valueStr, typeStr, depth, path, count, isCollapsed, isCloser, parentRow) {"
            " return { key: key, valueStr: valueStr, typeStr: typeStr, depth: depth, path: path, count: count,"
            " isCollapsed: isCollapsed, isCloser: isCloser, parentRow: parentRow } })"));
    return m_record.call({ f.key, f.valueStr, f.typeStr, f.depth, f.path, f.count, f.isCollapsed, f.isCloser,
                           f.parentRow });
}

bool KavrinJsonRows::shownAt(int row, Shown &out) const
{
    if (!qjsEngine(this) || !reach(row))
        return false;
    const Fields f = fieldsOf(row, false);
    const bool box = m_rows.at(row).kind == Opener;
    out.depth = f.depth;
    out.kind = box ? (f.isCollapsed ? FoldedLine : OpenLine)
        : f.typeStr == QLatin1String("string") ? StringLine
        : f.typeStr == QLatin1String("number") ? NumberLine
        : f.typeStr == QLatin1String("boolean") ? BooleanLine
        : f.typeStr == QLatin1String("null") ? NullLine : PlainLine;
    out.text = f.valueStr;
    if (out.kind == FoldedLine)
        out.text += QStringLiteral(" \u2026") + (f.typeStr == QLatin1String("array") ? QLatin1Char(']') : QLatin1Char('}'))
            + QLatin1String(" // ") + QString::number(f.count) + QLatin1String(f.count == 1 ? " item" : " items");
    out.key = f.key.isEmpty() ? QString() : QLatin1Char('"') + f.key + QLatin1String("\": ");
    const QString named = f.key.isEmpty() ? QString() : f.key + QLatin1String(": ");
    out.spoken = f.isCloser ? QLatin1String("End of ") + QLatin1String(f.valueStr == QLatin1String("]") ? "array" : "object")
        : box ? named + f.typeStr + QLatin1String(", ") + QString::number(f.count)
                + QLatin1String(f.count == 1 ? " item" : " items")
              : named + f.valueStr;
    return true;
}

QString KavrinJsonRows::spokenAt(int row) const
{
    Shown line;
    return shownAt(row, line) ? line.spoken : QString();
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
    finish();
    if (collapsed)
        m_collapsed.insert(path);
    else
        m_collapsed.remove(path);
    const int r = findPath(path);
    if (r < 0 || m_rows.at(r).kind != Opener || m_rows.at(r).collapsed == collapsed)
        return false;
    const int old = int(m_rows.size());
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
    changed(old, old, false);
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
