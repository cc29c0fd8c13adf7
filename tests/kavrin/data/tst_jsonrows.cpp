// ctest-links: Kavrin
// The native row index of JsonViewer against a plain walk of the same value
// in the engine: every row's fields after the value is walked and after each
// fold or opening in turn, and the rows the model says it removed or
// inserted, for a table of shapes.
#include "kavrinjsonrows.h"
#include "testmain.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The rows of pretty-printed JSON as a walk of the whole value gives them;
// `shut` lists the collapsed paths.
const char *oracle =
    "(function (v, shut) {\n"
    " const out = []\n"
    " const seg = k => String(k).split('~').join('~0').split('/').join('~1')\n"
    " const prim = x => x === null ? ['null', 'null']\n"
    "  : typeof x === 'undefined' || typeof x === 'function' ? ['undefined', 'undefined'] : [JSON.stringify(x), typeof x]\n"
    " const walk = (x, key, depth, path, open, parent) => {\n"
    "  const row = (valueStr, typeStr, count, collapsed) => out.push({ key: key, valueStr: valueStr, typeStr: typeStr,\n"
    "   depth: depth, path: path, count: count, isCollapsed: collapsed, isCloser: false, parentRow: parent })\n"
    "  if (typeof x !== 'object' || x === null) { const p = prim(x); row(p[0], p[1], 0, false); return }\n"
    "  if (open.indexOf(x) >= 0) { row('[Circular]', 'circular', 0, false); return }\n"
    "  const arr = Array.isArray(x)\n"
    "  const keys = arr ? x.map((e, i) => i) : Object.keys(x)\n"
    "  const collapsed = shut.indexOf(path) >= 0\n"
    "  row(arr ? '[' : '{', arr ? 'array' : 'object', keys.length, collapsed)\n"
    "  if (collapsed) return\n"
    "  const me = out.length - 1\n"
    "  for (const k of keys) walk(x[k], arr ? '' : k, depth + 1, path + '/' + (arr ? k : seg(k)), open.concat([x]), me)\n"
    "  out.push({ key: '', valueStr: arr ? ']' : '}', typeStr: 'close', depth: depth, path: path + '__close',\n"
    "   count: 0, isCollapsed: false, isCloser: true, parentRow: parent })\n"
    " }\n"
    " walk(v, '', 0, 'root', [], -1)\n"
    " return out\n"
    "})";

// The outer parentheses make this an object expression; a leading brace alone would parse as a
// block. The shapes are sized to be counted by hand. In "uneven" an element past the first 1000
// takes 12 rows (braces 2, id 1, tags 6, meta 3), so it has 1000 + 400 * 12 + 2 = 5802 rows. In
// "unevenObject" a late entry takes 10, so it has 4002.
const char *shapes =
    "({\n"
    " deep: (() => { let v = 'bottom'; for (let i = 0; i < 60; ++i) v = i % 2 ? [v, i] : { n: i, inner: v }; return v })(),\n"
    " wide: (() => { const a = []; for (let i = 0; i < 3000; ++i) a.push(i % 3 === 0 ? 'x' + i : i % 3 === 1 ? i : null);"
    " return a })(),\n"
    " mixed: { s: 'say \"hi\"\\nnow', n: 2.5, nan: NaN, t: true, f: false, z: null, u: undefined,"
    " fn: function () {}, e: [], o: {}, 'a/b~c': { x: [1, 2] }, '': 'empty key', list: [[], {}, [true, [null]]] },\n"
    " cycle: (() => { const c = { name: 'c', list: [1] }; c.list.push(c); c.me = c; return c })(),\n"
    " shared: (() => { const s = [1, { s: 2 }]; return { p: s, q: s } })(),\n"
    " objects: (() => { const a = []; for (let i = 0; i < 200; ++i) a.push({ id: i, tags: ['t', 'u'],"
    " meta: { rank: i, ok: i % 2 === 0 } }); return a })(),\n"
    // Flat at first, nested further on: its first screen foresees too few rows.
    " uneven: (() => { const a = []; for (let i = 0; i < 1000; ++i) a.push(i); for (let i = 0; i < 400; ++i)"
    " a.push({ id: i, tags: ['t' + i, [i]], meta: { rank: i } }); return a })(),\n"
    " unevenObject: (() => { const o = {}; for (let i = 0; i < 1000; ++i) o['k' + i] = 'v' + i;"
    " for (let i = 0; i < 300; ++i) o['x/' + i] = { list: [i, { deep: [i] }] }; return o })()\n"
    "})";

} // namespace

// Compares KavrinJsonRows with the script above, which rebuilds the full row list from the value
// and the list of folded paths on each call and so carries no state from step to step. One test
// folds and opens paths on a shown value, the other reaches into a value that is only partly
// walked. Both end in check(), which reads the rows back as script values, as model roles and as
// drawn lines. The engine and the two evaluated scripts are shared by all cases; the model is new
// in each.
class TestJsonRows : public QObject
{
    Q_OBJECT

private slots:
    // Both scripts are evaluated once: the first gives a callable function, the second the object
    // whose members the cases name. A syntax error in either is returned as an error value, not
    // thrown, so it has to be asked for here.
    void initTestCase()
    {
        m_walk = m_engine.evaluate(QLatin1String(oracle));
        m_shapes = m_engine.evaluate(QLatin1String(shapes));
        QVERIFY2(!m_walk.isError() && !m_shapes.isError(), qPrintable(m_walk.toString() + m_shapes.toString()));
    }

    // Each case walks `value`, then folds or opens each path of `steps` in
    // turn ("-" opens it again); after every step the rows match the walk
    // and the model reports the rows that came or went.
    void rowsMatchTheWalk_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("steps");
        // Folding the root of a scalar is a step that must change nothing: the walk returns a
        // scalar's single row before it looks at the folded paths.
        QTest::newRow("null") << "null" << QStringList{"root"};
        QTest::newRow("a number") << "7" << QStringList();
        QTest::newRow("a string") << "'text'" << QStringList();
        // The smallest fold there is: "[" and "]" are two rows, folding leaves one, and the model
        // must report exactly row 1 as removed, then as inserted again.
        QTest::newRow("empty array") << "[]" << QStringList{"root", "-root"};
        QTest::newRow("empty object") << "({})" << QStringList{"root", "-root"};
        QTest::newRow("deep nesting, folded in the middle and then above")
            << "s.deep"
            << QStringList{"root/inner/0/inner/0/inner", "root/inner/0", "-root/inner/0/inner/0/inner", "-root/inner/0"};
        // 3000 elements and two brackets are 3002 rows; the fold must report rows 1 to 3001 in one
        // removal, and the opening the same range in one insertion.
        QTest::newRow("wide and flat, the root folded") << "s.wide" << QStringList{"root", "-root"};
        // The key a/b~c is written a~1b~0c in a path: "~" is escaped first, then "/", since the
        // other order would escape the "~" of "~1" again. The steps also fold root/list/2/1 while
        // its parent is folded: no row changes then, but the fold must be remembered and show once
        // the parent opens.
        QTest::newRow("mixed scalars, odd keys")
            << "s.mixed"
            << QStringList{"root/a~1b~0c/x", "root/a~1b~0c", "root/e", "-root/a~1b~0c", "root/list/2", "root/list/2/1",
                           "-root/list/2", "-root/list/2/1", "root", "-root"};
        // The object appears again in its own list and under "me"; both places are one [Circular]
        // row, so the whole value is 8 rows. Folding root/list takes away 1, [Circular] and the
        // closing bracket, which leaves 5.
        QTest::newRow("cycles") << "s.cycle" << QStringList{"root/list", "-root/list", "root"};
        // The same array under p and q is no cycle, because only the containers open above a value
        // count as such. Folds go by path and not by object: folding root/q/1 must leave root/p/1
        // open.
        QTest::newRow("one value in two places") << "s.shared" << QStringList{"root/q/1", "root/p", "-root/p"};
        // Each element is 11 rows, so root/100 stands at row 1 + 100 * 11 = 1101 and its fold
        // removes rows 1102 to 1111. Its tags are then folded out of sight, so opening it again
        // inserts 7 rows and not 10.
        QTest::newRow("objects, folded in the middle, at the end and inside a folded one")
            << "s.objects"
            << QStringList{"root/100", "root/199/meta", "root/100/tags", "-root/100", "root/0/tags", "-root/100/tags",
                           "-root/199/meta", "-root/0/tags"};
        // Each step must return false and signal nothing: a scalar, an index past the 200
        // elements, a name in an array, an index with a leading zero (the walk writes root/1,
        // never root/01), a missing key, and the opening of a path that was not folded.
        QTest::newRow("paths that name nothing shown")
            << "s.objects" << QStringList{"root/5/id", "root/500", "root/x", "root/01", "root/5/nothing", "-root/7"};
    }

    void rowsMatchTheWalk()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, steps);
        m_engine.globalObject().setProperty(QStringLiteral("s"), m_shapes);
        // The parentheses make the text an expression, so that "({})" and "s.deep" can be
        // evaluated alike.
        const QJSValue v = m_engine.evaluate(QStringLiteral("(") + value + QStringLiteral(")"));
        QVERIFY(!v.isError());
        KavrinJsonRows rows;
        // Wrapping the model ties it to this engine. A wrapped object without a parent would by
        // default belong to the engine, whose garbage collector could then delete this stack
        // object; the explicit C++ ownership prevents that.
        m_engine.newQObject(&rows);
        QJSEngine::setObjectOwnership(&rows, QJSEngine::CppOwnership);
        rows.setValue(v);
        QStringList shut;
        QVERIFY(check(rows, v, shut));
        // The spies are made after the first setValue, so that they hear only what the steps
        // cause.
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy counts(&rows, &KavrinJsonRows::countChanged);
        for (const QString &step : steps) {
            const bool open = step.startsWith(QLatin1Char('-'));
            const QString path = open ? step.mid(1) : step;
            // The walk before the step has to be taken before `shut` changes. It gives the old row
            // count and the container's row, which holds after the step too, since a fold moves
            // nothing above it.
            const QJSValue before = m_walk.call({ v, m_engine.toScriptValue(shut) });
            const int at = rowOf(before, path);
            if (open)
                shut.removeAll(path);
            else if (!shut.contains(path))
                shut << path;
            const QJSValue after = m_walk.call({ v, m_engine.toScriptValue(shut) });
            const int was = before.property(QStringLiteral("length")).toInt();
            const int now = after.property(QStringLiteral("length")).toInt();
            removed.clear();
            inserted.clear();
            counts.clear();
            // The return value tells whether the shown rows changed, not whether the path was
            // recorded: a fold inside a folded container returns false and still counts later.
            QCOMPARE(rows.setCollapsed(path, !open), was != now);
            QVERIFY2(check(rows, v, shut), qPrintable(step));
            QCOMPARE(counts.count(), was != now ? 1 : 0);
            // A fold removes the rows below the container's own, an
            // opening inserts them there; nothing else moves.
            if (now < was) {
                QCOMPARE(removed.count(), 1);
                QCOMPARE(inserted.count(), 0);
                // Arguments 1 and 2 of the signal are the first and last row, both included. With
                // a container at row 0 that goes from 2 rows to 1, both are 1. When the path is
                // not shown, `at` is -1, but then the count does not change and this branch is not
                // reached.
                QCOMPARE(removed.at(0).at(1).toInt(), at + 1);
                QCOMPARE(removed.at(0).at(2).toInt(), at + was - now);
            } else if (now > was) {
                QCOMPARE(inserted.count(), 1);
                QCOMPARE(removed.count(), 0);
                QCOMPARE(inserted.at(0).at(1).toInt(), at + 1);
                QCOMPARE(inserted.at(0).at(2).toInt(), at + now - was);
            } else {
                QCOMPARE(removed.count() + inserted.count(), 0);
            }
        }
        // A new value is walked with the folds kept by path.
        QJSValue map = m_engine.newObject();
        for (const QString &p : shut)
            map.setProperty(p, true);
        rows.setCollapsedPaths(map);
        rows.setValue(v);
        QVERIFY(check(rows, v, shut));
    }

    // A value past a first screen is walked in pieces: whatever is asked of
    // it first (a row far down, a fold past the walked rows, the folds or the
    // value replaced), its rows match the walk, and the count a view lays out
    // becomes the exact one by itself when nothing asks.
    void walkInPieces_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("arg");
        for (const char *shape : { "s.uneven", "s.unevenObject" }) {
            // The tail paths lie in the last of 1400 elements and in the last key, x/299, written
            // with its slash escaped. Both are far behind the flat first 1000 entries.
            const QString v = QLatin1String(shape);
            const QString tail = v == QLatin1String("s.uneven") ? QStringLiteral("root/1399/meta")
                                                                 : QStringLiteral("root/x~1299/list");
            QTest::addRow("%s, the last row first", shape) << v << "row" << "last";
            // Row 700 is still among the flat entries: row 0 is the opening bracket, so it shows
            // entry 699, with row 0 as its parent.
            QTest::addRow("%s, a row just past the first screen", shape) << v << "row" << "700";
            QTest::addRow("%s, a fold near the end first", shape) << v << "fold" << tail;
            QTest::addRow("%s, folds set while walking", shape) << v << "folds" << tail;
            QTest::addRow("%s, another value while walking", shape) << v << "value" << "s.objects";
            QTest::addRow("%s, nothing asked", shape) << v << "wait" << "";
        }
    }

    void walkInPieces()
    {
        QFETCH(QString, value);
        QFETCH(QString, first);
        QFETCH(QString, arg);
        m_engine.globalObject().setProperty(QStringLiteral("s"), m_shapes);
        QJSValue v = m_engine.evaluate(value);
        QVERIFY(!v.isError());
        KavrinJsonRows rows;
        m_engine.newQObject(&rows);
        QJSEngine::setObjectOwnership(&rows, QJSEngine::CppOwnership);
        // This spy is made before setValue, so changes told during the first walk are heard as
        // well.
        QSignalSpy layout(&rows, &KavrinJsonRows::layoutCountChanged);
        rows.setValue(v);
        QStringList shut;
        const QJSValue want = m_walk.call({ v, m_engine.toScriptValue(shut) });
        const int n = want.property(QStringLiteral("length")).toInt();
        // Only the first screen is walked, and from it too few rows are
        // foreseen.
        QVERIFY2(rows.layoutCount() < n, qPrintable(QString::number(rows.layoutCount())));
        if (first == QLatin1String("row")) {
            const int r = arg == QLatin1String("last") ? n - 1 : arg.toInt();
            // The row is read straight after setValue, without a return to the event loop, so the
            // call itself has to get as far as row r. The parent is compared too, because it is an
            // absolute row number.
            QCOMPARE(rows.rowAt(r).property(QStringLiteral("path")).toString(),
                     want.property(quint32(r)).property(QStringLiteral("path")).toString());
            QCOMPARE(rows.rowAt(r).property(QStringLiteral("parentRow")).toInt(),
                     want.property(quint32(r)).property(QStringLiteral("parentRow")).toInt());
            QVERIFY(rows.rowAt(n).isNull());
        } else if (first == QLatin1String("fold")) {
            shut << arg;
            // True means that rows went away, so the fold has to find a container far behind the
            // first screen. Folding meta in "uneven" takes 2 rows, 5802 to 5800; folding list in
            // "unevenObject" takes 7, 4002 to 3995.
            QVERIFY(rows.setCollapsed(arg, true));
        } else if (first == QLatin1String("folds")) {
            shut << arg;
            QJSValue map = m_engine.newObject();
            map.setProperty(arg, true);
            // No setValue follows here, unlike in the other test, so rebuild() is what has the
            // value already held walked with the new folds.
            rows.setCollapsedPaths(map);
            rows.rebuild();
        } else if (first == QLatin1String("value")) {
            // `v` is replaced as well, so that the checks below expect the 2202 rows of the new
            // value; anything left from the unfinished walk would show up there.
            v = m_engine.evaluate(arg);
            rows.setValue(v);
        } else {
            // The waiting macro runs the event loop and reads only layoutCount, so the walk must
            // finish without a row being requested.
            QTRY_COMPARE(rows.layoutCount(), n);
        }
        // Counted anew, because a fold or another value may have made `n` out of date.
        const int shown = int(m_walk.call({ v, m_engine.toScriptValue(shut) }).property(QStringLiteral("length")).toInt());
        // What a view lays out ends at the exact count, told by a change.
        QTRY_COMPARE(rows.layoutCount(), shown);
        QVERIFY(layout.count() > 0);
        QVERIFY(check(rows, v, shut));
    }

private:
    // Finds a container by its opening row: the closer's path ends in __close and so does not
    // match. Gives -1 for a path that is not shown, be it hidden in a fold or absent from the
    // value.
    int rowOf(const QJSValue &walked, const QString &path)
    {
        const int n = walked.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < n; ++i)
            if (walked.property(quint32(i)).property(QStringLiteral("path")).toString() == path)
                return i;
        return -1;
    }

    // A row as a view draws it: the key quoted with ": " (none on a closer or
    // an element), the value or a collapsed container's summary, and a kind
    // per type.
    static bool lineMatches(const KavrinJsonRows::Shown &line, const QJSValue &row)
    {
        const QString key = row.property(QStringLiteral("key")).toString();
        const QString type = row.property(QStringLiteral("typeStr")).toString();
        const bool collapsed = row.property(QStringLiteral("isCollapsed")).toBool();
        const int count = row.property(QStringLiteral("count")).toInt();
        QString text = row.property(QStringLiteral("valueStr")).toString();
        // A folded array of two elements reads "[ …] // 2 items", and one of a single element ends
        // in "1 item". The count is that of direct children, not of the rows hidden.
        if (collapsed)
            text += QStringLiteral(" \u2026%1 // %2 %3")
                        .arg(type == QLatin1String("array") ? QLatin1Char(']') : QLatin1Char('}'))
                        .arg(count)
                        .arg(count == 1 ? QLatin1String("item") : QLatin1String("items"));
        const bool box = type == QLatin1String("object") || type == QLatin1String("array");
        // A closer, an undefined value or function and a [Circular] mark have no kind of their own
        // and are plain lines. NaN has the text null but the type number, so it must be drawn as a
        // number.
        const int kind = box ? (collapsed ? KavrinJsonRows::FoldedLine : KavrinJsonRows::OpenLine)
            : type == QLatin1String("string") ? KavrinJsonRows::StringLine
            : type == QLatin1String("number") ? KavrinJsonRows::NumberLine
            : type == QLatin1String("boolean") ? KavrinJsonRows::BooleanLine
            : type == QLatin1String("null") ? KavrinJsonRows::NullLine : KavrinJsonRows::PlainLine;
        // An object entry whose key is the empty string is drawn without a key, just like an array
        // element, since only the emptiness of the key is looked at.
        return line.key == (key.isEmpty() ? QString() : QLatin1Char('"') + key + QLatin1String("\": "))
            && line.text == text && int(line.kind) == kind
            && line.depth == row.property(QStringLiteral("depth")).toInt();
    }

    // Compares the whole model with a fresh walk for the folds in `shut`, and stops at the first
    // row that differs. It returns a bool so that the caller can name the step in its own message.
    bool check(const KavrinJsonRows &rows, const QJSValue &v, const QStringList &shut)
    {
        const QJSValue want = m_walk.call({ v, m_engine.toScriptValue(shut) });
        const int n = want.property(QStringLiteral("length")).toInt();
        // QCOMPARE leaves its function with a plain return, which a function returning bool does
        // not allow; the lambda takes that return. The failure is recorded but this function runs
        // on, hence the second comparison below.
        [&] { QCOMPARE(rows.count(), n); }();
        if (rows.count() != n)
            return false;
        // The order is that of the model's roles from KeyRole on, as the loop adds the field's
        // index to KeyRole: "path" is KeyRole + 4. A role added or moved in between has to be
        // matched here and in the loop's bound.
        static const char *fields[] = { "key", "valueStr", "typeStr", "depth", "path", "count", "isCollapsed",
                                        "isCloser", "parentRow" };
        for (int i = 0; i < n; ++i) {
            const QJSValue got = rows.rowAt(i);
            const QJSValue w = want.property(quint32(i));
            for (int f = 0; f < 9; ++f) {
                const QString name = QLatin1String(fields[f]);
                const QJSValue g = got.property(name);
                const QJSValue e = w.property(name);
                // Strict equality compares the type too, so a depth given as the string "2" would
                // not pass for the number 2.
                if (!g.strictlyEquals(e)) {
                    qWarning("row %d (%s): %s is %s, the walk gives %s", i,
                             qPrintable(w.property(QStringLiteral("path")).toString()), fields[f],
                             qPrintable(g.toString()), qPrintable(e.toString()));
                    return false;
                }
                // The model's roles hold the same.
                const QVariant role = rows.data(rows.index(i), KavrinJsonRows::KeyRole + f);
                if (role != g.toVariant()) {
                    qWarning("row %d: role %s differs from the row", i, fields[f]);
                    return false;
                }
            }
            KavrinJsonRows::Shown line;
            if (!rows.shownAt(i, line) || !lineMatches(line, w)) {
                qWarning("row %d (%s): the drawn line differs from the row", i,
                         qPrintable(w.property(QStringLiteral("path")).toString()));
                return false;
            }
        }
        // One row before the first and one past the last must give null and false, and not a
        // neighbouring row.
        KavrinJsonRows::Shown outside;
        return rows.rowAt(-1).isNull() && rows.rowAt(n).isNull() && !rows.shownAt(-1, outside)
            && !rows.shownAt(n, outside);
    }

    // The engine is declared first so that it is destroyed last, after the two script values that
    // live in it.
    QJSEngine m_engine;
    QJSValue m_walk;
    QJSValue m_shapes;
};

VORLA_TEST_MAIN(TestJsonRows)
#include "tst_jsonrows.moc"
