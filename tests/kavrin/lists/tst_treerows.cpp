// ctest-links: Kavrin
// The native row index of Tree against a plain walk of the same nodes in the
// engine: every row's fields after the nodes are walked and after each
// opening or closing in turn, and the rows the model says it inserted or
// removed, for a table of shapes.
#include "kavrintreerows.h"
#include "testmain.h"

#include <QJSEngine>
#include <QtTest>

namespace {

// The rows shown, by the id rule Tree documents, with the ids in `open`
// open.
const char *oracle =
    "(function (nodes, open) {\n"
    " const out = []\n"
    " const walk = (ns, depth, parentId, parentRow) => {\n"
    "  const n = ns ? ns.length : 0\n"
    "  for (let i = 0; i < n; ++i) {\n"
    "   const node = ns[i]\n"
    "   const id = node && node.id !== undefined && node.id !== null ? String(node.id)\n"
    "    : (parentId === null ? '' : parentId + '/') + String(node ? node.label : undefined) + '@' + i\n"
    "   const kids = !!node && !!node.children && node.children.length > 0\n"
    "   const isOpen = open.indexOf(id) >= 0\n"
    "   out.push({ label: node && node.label !== undefined && node.label !== null ? String(node.label) : '',\n"
    "    icon: node && node.icon !== undefined && node.icon !== null ? String(node.icon) : '',\n"
    "    nodeId: id, depth: depth, hasChildren: kids, expanded: isOpen, _parent: parentRow, _src: node })\n"
    "   if (kids && isOpen) walk(node.children, depth + 1, id, out.length - 1)\n"
    "  }\n"
    " }\n"
    " walk(nodes, 0, null, -1)\n"
    " return out\n"
    "})";

// One object literal, so that a case picks its nodes with an expression such as `s.deep`. In
// `leaves`, the ids 0 and '' count as given, while `e` falls back to `e@4`. In `deep`, a, a0, a01,
// a010 and a0101 nest in one another, the last with a single leaf. In `wide`, every 500th node
// from 0 to 2500 has children, so 1500's second child is `1500/y@1`.
const char *shapes =
    "({\n"
    " empty: [],\n"
    " leaves: [{ label: 'a' }, { label: 'b', icon: 'i' }, { id: 0, label: 'zero' }, { id: '', label: 'blank' },"
    " { label: 'e', children: [] }, {}],\n"
    " deep: (() => { const branch = (id, levels) => ({ id: id, label: id, children: levels === 0 ? [{ label: id + ' leaf' }]"
    " : [branch(id + '0', levels - 1), { label: id + ' leaf' }, branch(id + '1', levels - 1)] });"
    " return [branch('a', 4), { label: 'b' }, branch('c', 4)] })(),\n"
    " wide: (() => { const a = []; for (let i = 0; i < 3000; ++i) a.push({ label: 'n' + i, id: i,"
    " children: i % 500 === 0 ? [{ label: 'x' }, { label: 'y', children: [{ label: 'z' }] }] : undefined }); return a })(),\n"
    " unnamed: [{ label: 'p', children: [{ label: 'x', children: [{ label: 'leaf' }] }] },"
    " { label: 'q', children: [{ label: 'x', children: [{ label: 'leaf' }] }] }],\n"
    " twins: [{ id: 'twin', label: 'a', children: [{ label: 'x' }] }, { label: 'b' },"
    " { id: 'twin', label: 'c', children: [{ label: 'y' }, { id: 'twin', label: 'inner', children: [{ label: 'z' }] }] }],\n"
    " members: ['constructor', '__proto__', 'toString'].map(n => ({ id: n, label: n, children: [{ label: n + ' child' }] }))\n"
    "})";

} // namespace

// Keeps one list of open ids per case and gives it to both sides: as an array to the script walk,
// and as a map or single setOpen calls to KavrinTreeRows. Expected counts come from the walk
// alone, so a mistake in the model cannot slip into them.
class TestTreeRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_walk = m_engine.evaluate(QLatin1String(oracle));
        // Built once and shared by the cases: the model and the walk get the same objects, which
        // the identity check on `_src` needs.
        m_shapes = m_engine.evaluate(QLatin1String(shapes));
        QVERIFY2(!m_walk.isError() && !m_shapes.isError(), qPrintable(m_walk.toString() + m_shapes.toString()));
    }

    // Each case walks `nodes` with `first` open, then opens or closes each
    // id of `steps` in turn ("-" closes it); after every step the rows
    // match the walk and the model reports the rows that came or went.
    void rowsMatchTheWalk_data()
    {
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("no nodes") << "s.empty" << QStringList() << QStringList{"a"};
        QTest::newRow("not an array") << "null" << QStringList{"a"} << QStringList{"a"};
        // Opening a leaf adds no rows, yet its `expanded` field turns true, since the walk sets
        // that from the id list alone.
        QTest::newRow("leaves, ids of 0 and the empty string")
            << "s.leaves" << QStringList() << QStringList{"0", "", "e@4", "a@0", "-0"};
        // The first five steps take the rows from 3 to 6, 9, 12, 15 and 16. Closing a0 removes 10
        // at once; c1 is opened while c is closed, so no row changes; reopening a0 brings all 10
        // back, because the ids below it are still open.
        QTest::newRow("deep, opened from the top down and closed in the middle")
            << "s.deep" << QStringList()
            << QStringList{"a", "a0", "a01", "a010", "a0101", "-a0", "c1", "a0", "-a", "a"};
        // c111 is opened while its parent c1 is closed, so its children show up only with the last
        // step: 3 rows each for c1, c11 and c111 make 9.
        QTest::newRow("deep, walked open and closed from below")
            << "s.deep" << QStringList{"a", "a0", "a00", "a000", "a0000", "c", "c1", "c11"}
            << QStringList{"-a00", "-a", "a", "-c1", "c111", "c1"};
        QTest::newRow("wide and flat, nodes opened in the middle and at the end")
            << "s.wide" << QStringList() << QStringList{"1500", "1500/y@1", "2500", "0", "-1500", "1500", "-2500"};
        QTest::newRow("wide, opened before it is walked") << "s.wide" << QStringList{"500", "500/y@1"}
                                                           << QStringList{"-500", "500"};
        QTest::newRow("equal labels under different parents") << "s.unnamed" << QStringList{"p@0", "q@1"}
                                                               << QStringList{"p@0/x@0", "q@1/x@0", "-p@0"};
        // Opening `twin` goes from 3 rows to 7: one comes below the first node and three below the
        // second, as the inner twin opens along with it.
        QTest::newRow("nodes that share an id, one inside another")
            << "s.twins" << QStringList() << QStringList{"twin", "-twin", "twin"};
        QTest::newRow("ids named like members of every object")
            << "s.members" << QStringList{"__proto__"} << QStringList{"constructor", "-__proto__", "toString"};
    }

    void rowsMatchTheWalk()
    {
        QFETCH(QString, nodes);
        QFETCH(QStringList, first);
        QFETCH(QStringList, steps);
        m_engine.globalObject().setProperty(QStringLiteral("s"), m_shapes);
        const QJSValue v = m_engine.evaluate(QStringLiteral("(") + nodes + QStringLiteral(")"));
        QVERIFY(!v.isError());
        KavrinTreeRows rows;
        m_engine.newQObject(&rows);
        // newQObject gives the script engine ownership, but `rows` lives on the stack: without
        // this the garbage collector could delete it.
        QJSEngine::setObjectOwnership(&rows, QJSEngine::CppOwnership);
        QStringList open = first;
        rows.reset(v, map(open));
        QVERIFY(check(rows, v, open));
        // Each range that comes or goes lies right below a row of a node
        // with the id, read as the model reports it.
        QString id;
        int moved = 0;
        QStringList above;
        // Connected after the first reset, so that just the steps are counted. The signal comes
        // once the rows are in place, and an opened node's own row stays above its children, so
        // from - 1 is that node's row.
        connect(&rows, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int from, int to) {
            moved += to - from + 1;
            above << rows.data(rows.index(from - 1), KavrinTreeRows::NodeIdRole).toString();
        });
        // The range is gone by now, but row from - 1 lies before it and has kept its number.
        connect(&rows, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int from, int to) {
            moved -= to - from + 1;
            above << rows.data(rows.index(from - 1), KavrinTreeRows::NodeIdRole).toString();
        });
        for (const QString &step : steps) {
            const bool close = step.startsWith(QLatin1Char('-'));
            id = close ? step.mid(1) : step;
            const int was = m_walk.call({ v, m_engine.toScriptValue(open) }).property(QStringLiteral("length")).toInt();
            if (close)
                open.removeAll(id);
            else if (!open.contains(id))
                open << id;
            const int now = m_walk.call({ v, m_engine.toScriptValue(open) }).property(QStringLiteral("length")).toInt();
            moved = 0;
            above.clear();
            // True is expected just when the number of shown rows changes. Opening a leaf, an
            // unknown id or a node under a closed parent gives false, though the id still counts
            // as open afterwards.
            QCOMPARE(rows.setOpen(id, !close), was != now);
            QVERIFY2(check(rows, v, open), qPrintable(step));
            QCOMPARE(moved, now - was);
            // The number of ranges is left free: opening the twins may report several, and each
            // must then have a row with the id `twin` right above it.
            QCOMPARE(above, QStringList(above.size(), id));
            QCOMPARE(above.isEmpty(), was == now);
        }
        // The nodes walked anew with the same ids open give the same rows.
        rows.reset(v, map(open));
        QVERIFY(check(rows, v, open));
    }

private:
    QJSValue map(const QStringList &open)
    {
        // Without a prototype, `__proto__` and `constructor` are plain keys. On an ordinary
        // object, setting `__proto__` to true would store nothing, and `constructor` would seem
        // present without having been set.
        QJSValue m = m_engine.evaluate(QStringLiteral("Object.create(null)"));
        for (const QString &id : open)
            m.setProperty(id, true);
        // An id mapped to false is closed.
        m.setProperty(QStringLiteral("never opened"), false);
        return m;
    }

    bool check(const KavrinTreeRows &rows, const QJSValue &v, const QStringList &open)
    {
        const QJSValue want = m_walk.call({ v, m_engine.toScriptValue(open) });
        const int n = want.property(QStringLiteral("length")).toInt();
        // QCOMPARE returns without a value when it fails, which a bool function cannot do. The
        // lambda takes that return, so the count is compared again below to stop here.
        [&] { QCOMPARE(rows.count(), n); }();
        if (rows.count() != n)
            return false;
        // The order must be that of the model's roles, since data() is asked for LabelRole + f:
        // `depth`, at index 3, is read as LabelRole + 3.
        static const char *fields[] = { "label", "icon", "nodeId", "depth", "hasChildren", "expanded", "_parent" };
        for (int i = 0; i < n; ++i) {
            const QJSValue got = rows.rowAt(i);
            const QJSValue w = want.property(quint32(i));
            for (int f = 0; f < 7; ++f) {
                const QString name = QLatin1String(fields[f]);
                // Strict, so types count too: the node with id 0 must give the string "0", not the
                // number.
                if (!got.property(name).strictlyEquals(w.property(name))) {
                    qWarning("row %d (%s): %s is %s, the walk gives %s", i,
                             qPrintable(w.property(QStringLiteral("nodeId")).toString()), fields[f],
                             qPrintable(got.property(name).toString()), qPrintable(w.property(name).toString()));
                    return false;
                }
                if (rows.data(rows.index(i), KavrinTreeRows::LabelRole + f) != got.property(name).toVariant()) {
                    qWarning("row %d: role %s differs from the row", i, fields[f]);
                    return false;
                }
            }
            // The host's own map, not a copy.
            if (!got.property(QStringLiteral("_src")).strictlyEquals(w.property(QStringLiteral("_src")))) {
                qWarning("row %d: not the host's map", i);
                return false;
            }
        }
        // Valid rows run from 0 to n - 1, and just outside them rowAt must give null; for an empty
        // tree these are rows -1 and 0.
        return rows.rowAt(-1).isNull() && rows.rowAt(n).isNull();
    }

    // Declared before the values made in it, so it is destroyed after them.
    QJSEngine m_engine;
    QJSValue m_walk;
    QJSValue m_shapes;
};

VORLA_TEST_MAIN(TestTreeRows)
#include "tst_treerows.moc"
