#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QJSValue>
#include <QSet>
#include <QVector>
#include <QtQml/qqmlregistration.h>

// The rows of Tree: the host's nested node maps ({ label, icon, id, children })
// shown depth first, the children of an open node under it. The open part of
// the tree is walked in C++ into a compact index (per row: its parent's row,
// its index among its siblings, its depth and, for a node with children, its
// id), which costs far less than a walk in script; opening or closing a node
// inserts or removes that node's rows only, and the model says so with
// rowsInserted / rowsRemoved. A row's texts and the host's map are read when
// the row is asked for (rowAt). Nothing of a closed node's subtree is read,
// and the top-level nodes are read only once some node is open (and then
// once per model).
//
// A node's id: its own `id` in text form when it is neither null nor
// undefined; otherwise its label in text form, "@" and its index among its
// siblings, after its parent's id and "/" below the top.
class KavrinTreeRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Goes up at every change of the rows, for bindings that read rows by
    // position (rowAt) and must be read again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, IconRole, NodeIdRole, DepthRole, HasChildrenRole, ExpandedRole,
                ParentRole };

    explicit KavrinTreeRows(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    int revision() const { return m_revision; }

    // Walks `nodes` (an array; anything else shows no rows) with the ids
    // that `expanded` maps to a true value open.
    Q_INVOKABLE void reset(const QJSValue &nodes, const QJSValue &expanded);
    // Opens or closes every shown node with that id; an id no shown node has
    // is only remembered, for a node shown later. Returns whether rows changed.
    Q_INVOKABLE bool setOpen(const QString &id, bool open);
    // The row at `row` as a plain object: label, icon, nodeId, depth,
    // hasChildren, expanded, the host's map itself in _src and the row of its
    // parent in _parent (-1 at the top); null outside the rows.
    Q_INVOKABLE QJSValue rowAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void revisionChanged();

private:
    struct Row
    {
        int parent = -1;
        int member = 0;
        int depth = 0;
        int size = 1; // its rows: its own and, when open, its children's
        bool kids = false; // below the top: whether it has children
        QString id; // below the top, for a node with children: its id
        QJSValue node; // below the top: the host's map
    };
    // A top-level node: whether it has children and, if so, its id.
    struct Top
    {
        bool kids = false;
        QString id;
    };
    struct Fields
    {
        QString label, icon, nodeId;
        QJSValue node;
        int depth = 0, parent = -1;
        bool hasChildren = false, expanded = false;
    };

    static QString nodeId(const QJSValue &node, int index, const QString *parentId);
    static bool hasChildren(const QJSValue &node);
    void ensureTops() const;
    // Appends the rows of the children of `node` (at row `parentRow`, id
    // `parentId`) to `out`, whose first row lies at `base`; returns how many.
    int walk(const QJSValue &node, int parentRow, const QString &parentId, int depth, int base, QVector<Row> &out);
    QJSValue nodeOf(int row) const;
    QString idOf(int row) const;
    bool kidsOf(int row) const;
    Fields fieldsOf(int row) const;
    void changed(int oldCount);

    QJSValue m_nodes;
    int m_length = 0;
    QSet<QString> m_open;
    QVector<Row> m_rows;
    // The top-level nodes' facts, read once per model and only when needed;
    // the top-level nodes with children by id.
    mutable QVector<Top> m_tops;
    mutable QHash<QString, QVector<int>> m_topsById;
    mutable bool m_topsRead = false;
    int m_revision = 0;
};
