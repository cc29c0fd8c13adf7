#pragma once

#include <QAbstractListModel>
#include <QJSValue>
#include <QQmlParserStatus>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QtQml/qqmlregistration.h>

// The rows of one JSON-like value (as the QML engine holds it) in the layout
// of pretty-printed JSON, for JsonViewer: an opening row per object or array,
// one row per primitive member, a closing row per container; a collapsed
// container is its opening row alone. The value is walked once, in C++, into
// a compact index (per row: its container's row, depth, kind, member, size of
// its block), which costs far less than a walk in script; folding or opening
// one container removes or inserts that container's rows only, and the model
// says so with rowsRemoved / rowsInserted. A row's texts are made when the
// row is asked for (rowAt, or shownAt for what a view draws), so only the rows
// in sight pay for them.
//
// A large value is walked a member of the value at a time: a new value walks
// only as far as a first screen and a margin, and the rest in short pieces
// between frames, or at once when a row past the walked ones, the exact count
// or a fold is asked for. Until the walk is done, layoutCount is the count
// foreseen from the members walked so far, which a view lays out; count is
// always the exact one.
//
// Paths: the value is "root"; a member adds "/" and its key, with "~" written
// "~0" and "/" written "~1", so that a member named "a/b" and a member b
// inside a member a differ; an element adds "/" and its index. A closing row's
// path is its container's followed by "__close". A container met again inside
// itself is one row, "[Circular]", and is not walked.
class KavrinJsonRows : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QJSValue value READ value WRITE setValue NOTIFY valueChanged)
    // Paths that map to true are collapsed when the value is walked; read at
    // each new value, not watched (setCollapsed folds one container).
    Q_PROPERTY(QJSValue collapsed READ collapsed WRITE setCollapsedPaths NOTIFY collapsedChanged)
    // Reading it finishes the walk of a large value.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The rows a view lays out: count once the walk is done, before that the
    // count foreseen from the part walked.
    Q_PROPERTY(int layoutCount READ layoutCount NOTIFY layoutCountChanged)
    // Goes up at every change of the rows, for bindings that read rows by
    // position (rowAt) and must be read again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    // What a drawn row is, for its colour and its triangle: a value shown in
    // the plain colour (a closer, a cycle, undefined), a string, a number, a
    // boolean, null, an open container, a collapsed one.
    enum Line { PlainLine, StringLine, NumberLine, BooleanLine, NullLine, OpenLine, FoldedLine };
    Q_ENUM(Line)
    enum Role { KeyRole = Qt::UserRole + 1, ValueStrRole, TypeStrRole, DepthRole, PathRole, CountRole,
                IsCollapsedRole, IsCloserRole, ParentRowRole };

    explicit KavrinJsonRows(QObject *parent = nullptr);

    QJSValue value() const { return m_value; }
    void setValue(const QJSValue &value);
    QJSValue collapsed() const { return m_collapsedMap; }
    void setCollapsedPaths(const QJSValue &map);
    int count() const;
    int layoutCount() const { return m_pending ? m_foreseen : int(m_rows.size()); }
    int revision() const { return m_revision; }

    // The row at `row` as a plain object with key, valueStr, typeStr, depth,
    // path, count, isCollapsed, isCloser and parentRow (-1 for the value
    // itself); null outside the rows.
    Q_INVOKABLE QJSValue rowAt(int row) const;
    // rowAt under the name list models give it.
    Q_INVOKABLE QJSValue get(int row) const { return rowAt(row); }
    // The row at `row` as a view draws it, in fewer fields than rowAt and
    // without its path: depth, kind (a Line), key (the key as shown, quoted
    // and followed by ": ", empty for none) and text (the value as shown,
    // a collapsed container's summary included).
    struct Shown
    {
        int depth = 0;
        Line kind = PlainLine;
        QString key, text;
        QString spoken; // as spokenAt gives it
    };
    // False, and `out` left as it is, outside the rows.
    bool shownAt(int row, Shown &out) const;
    // The row at `row` as assistive tools read it: the key, then the value,
    // a container's kind and size ("b: array, 2 items"), or the end of a
    // container ("End of object"). Empty outside the rows.
    Q_INVOKABLE QString spokenAt(int row) const;
    // Folds (true) or opens (false) the container at `path`; a path that
    // names no shown container (one inside a collapsed container, say) is
    // only remembered, for when that container is shown. Returns whether
    // rows changed.
    Q_INVOKABLE bool setCollapsed(const QString &path, bool collapsed);
    // Walks the value again (a change made inside it in place shows then).
    Q_INVOKABLE void rebuild();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void valueChanged();
    void collapsedChanged();
    void countChanged();
    void layoutCountChanged();
    void revisionChanged();

private:
    enum Kind : quint8 { Primitive, Opener, Closer, Circular };
    struct Row
    {
        int parent = -1; // the row of the container it lies in
        int size = 1; // rows of its block: an open container's, closer included
        int member = 0; // its index among its container's members
        int box = -1; // openers and closers: its container in m_boxes
        int depth = 0;
        Kind kind = Primitive;
        bool collapsed = false;
    };
    struct Box
    {
        QJSValue value;
        QStringList keys; // an object's own enumerable keys; empty for arrays
        int count = 0;
        bool isArray = false;
    };
    struct Fields
    {
        QString key, valueStr, typeStr, path;
        int depth = 0, count = 0, parentRow = -1;
        bool isCollapsed = false, isCloser = false;
    };

    // Appends to `out` the rows of container `v` (its opener at depth
    // `depth`, member `member` of the container at row `parent`), with the
    // containers in `open` on the way down; `path` is only made when some
    // path is collapsed.
    // Rows go to `out`, whose first lies at row `base`.
    void walk(const QJSValue &v, int parent, int member, int depth, const QString &path, QVector<QJSValue> &open,
              int base, QVector<Row> &out);
    // Member `i` of the container at row `me` (at depth `depth`, path `path`):
    // a row of its own, or the rows of the container it is.
    void visit(const QJSValue &c, int me, int i, int depth, const QString &path, const QString &seg,
               QVector<QJSValue> &open, int base, QVector<Row> &out);
    // Walks the value's members until row `row` is walked, or until `budgetMs`
    // have gone (a negative budget: no limit), or to the end; then closes the
    // value. Returns whether the walk is done.
    bool advance(int row, qint64 budgetMs);
    // The rest of the walk at once, from a reader that needs it.
    void finish() const;
    void walkPiece();
    void changed(int oldCount, int oldLayout, bool wasPending);
    QString pathOf(int row) const;
    QString keyOf(int row) const;
    QJSValue valueOf(int row) const;
    QJSValue primitiveOf(const QJSValue &v) const;
    // The path, the costliest field, only when `withPath`.
    Fields fieldsOf(int row, bool withPath = true) const;
    // Walks on to `row` when it lies past the walked rows; whether it is a row.
    bool reach(int row) const;
    // The row of the container at `path`, or -1 when none is shown.
    int findPath(const QString &path) const;
    void reset();

    QJSValue m_value;
    QJSValue m_collapsedMap;
    QSet<QString> m_collapsed;
    QVector<Row> m_rows;
    QVector<Box> m_boxes;
    mutable QJSValue m_primitive;
    mutable QJSValue m_record;
    // The walk of the value's members, while it is not done: the next
    // member, an object value's members (an array's are read by index) and
    // the rows foreseen.
    bool m_pending = false;
    int m_next = 0;
    QVector<QJSValue> m_members;
    QVector<QJSValue> m_open;
    int m_foreseen = 0;
    QTimer m_pieces;
    int m_revision = 0;
    bool m_complete = true;
};
