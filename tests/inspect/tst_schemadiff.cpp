// ctest-labels: unit
#include "schemadiff.h"
#include "testmain.h"

// The pure comparison of two schema lists: statuses, counters, the order of
// entries and the attribute rules, on small hand-made lists.
namespace {
// The defaults describe a plain integer column that is NOT NULL and has no key, so a test row
// spells out just what matters to it.
QVariantMap col(const QString &name, const QString &type = QStringLiteral("integer"), bool nullable = false,
                bool pk = false, bool fk = false)
{
    return {{"name", name}, {"type", type}, {"nullable", nullable}, {"pk", pk}, {"fk", fk}};
}

// Here type is the kind of the object, "table" or "view", not a data type as in col().
QVariantMap table(const QString &name, const QVariantList &columns, const QString &type = QStringLiteral("table"))
{
    return {{"name", name}, {"type", type}, {"columns", columns}};
}

QVariantMap schema(const QString &name, const QVariantList &tables)
{
    return {{"name", name}, {"tables", tables}};
}

// Keeps the order of the list, so comparing the result also checks the order of the entries.
QStringList names(const QVariantList &entries)
{
    QStringList out;
    for (const QVariant &e : entries)
        out << e.toMap().value("name").toString();
    return out;
}

// "name:status" for every entry of a list.
QStringList statuses(const QVariantList &entries)
{
    QStringList out;
    for (const QVariant &e : entries)
        out << e.toMap().value("name").toString() + ":" + e.toMap().value("status").toString();
    return out;
}

// Gives the first entry of that name, or an empty map. A missing entry then shows up as a failed
// check on its values.
QVariantMap entry(const QVariantList &entries, const QString &name)
{
    for (const QVariant &e : entries) {
        if (e.toMap().value("name").toString() == name)
            return e.toMap();
    }
    return {};
}

// The arguments run schemas, tables, columns, and within each added, removed, changed. So
// summary(0, 0, 1, 1, 0, 0, 0, 0) is one table added and one removed. There is no counter for
// changed schemas; that shows in a schema's status alone.
QVariantMap summary(int sa, int sr, int ta, int tr, int tc, int ca, int cr, int cc)
{
    return {{"schemasAdded", sa},  {"schemasRemoved", sr}, {"tablesAdded", ta},  {"tablesRemoved", tr},
            {"tablesChanged", tc}, {"columnsAdded", ca},   {"columnsRemoved", cr}, {"columnsChanged", cc}};
}
} // namespace


// The comparison has a direction: what is only on the right is added, and what is only on the left
// is removed.
class TestSchemaDiff : public QObject
{
    Q_OBJECT

private slots:
    // Whole comparisons: the schema and table statuses and the eight counters.
    void compare_data()
    {
        QTest::addColumn<QVariantList>("left");
        QTest::addColumn<QVariantList>("right");
        QTest::addColumn<QStringList>("schemaStatuses");
        QTest::addColumn<QStringList>("tableStatuses"); // of the first schema
        QTest::addColumn<QVariantMap>("summary");

        const QVariantList shop{schema("shop", {table("users", {col("id", "integer", false, true), col("email", "text", true)}),
                                                table("orders", {col("id")})})};
        QTest::newRow("identical") << shop << shop << QStringList{"shop:same"}
                                   << QStringList{"users:same", "orders:same"} << summary(0, 0, 0, 0, 0, 0, 0, 0);
        QTest::newRow("both empty") << QVariantList() << QVariantList() << QStringList() << QStringList()
                                    << summary(0, 0, 0, 0, 0, 0, 0, 0);
        // Names that differ in case make two separate tables, one removed and one added. Their
        // columns are not compared, so the column counters stay at 0.
        QTest::newRow("names are case-sensitive")
            << QVariantList{schema("s", {table("Users", {col("id")})})}
            << QVariantList{schema("s", {table("users", {col("id")})})} << QStringList{"s:changed"}
            << QStringList{"Users:removed", "users:added"} << summary(0, 0, 1, 1, 0, 0, 0, 0);
        // The three columns of t leave columnsAdded at 0; columns are counted only inside a table
        // that both sides have.
        QTest::newRow("a right-only table counts once, its columns not")
            << QVariantList{schema("s", {})}
            << QVariantList{schema("s", {table("t", {col("a"), col("b"), col("c")})})} << QStringList{"s:changed"}
            << QStringList{"t:added"} << summary(0, 0, 1, 0, 0, 0, 0, 0);
        // The schema and its two tables are counted, the columns are not. With nothing on the
        // right, the old entries are still listed.
        QTest::newRow("a left-only schema removes its tables")
            << QVariantList{schema("old", {table("a", {col("x")}), table("b", {col("y")})})} << QVariantList()
            << QStringList{"old:removed"} << QStringList{"a:removed", "b:removed"} << summary(0, 1, 0, 2, 0, 0, 0, 0);
        QTest::newRow("everything on the right is added against an empty left")
            << QVariantList() << shop << QStringList{"shop:added"} << QStringList{"users:added", "orders:added"}
            << summary(1, 0, 2, 0, 0, 0, 0, 0);
        // The table counts once as changed, however many of its columns differ; the columns add
        // one to each of their own counters.
        QTest::newRow("column added and removed in a table on both sides")
            << QVariantList{schema("s", {table("t", {col("a"), col("gone")})})}
            << QVariantList{schema("s", {table("t", {col("a"), col("new")})})} << QStringList{"s:changed"}
            << QStringList{"t:changed"} << summary(0, 0, 0, 0, 1, 1, 1, 0);
        // Types are compared as text, so int and integer differ although many databases treat them
        // as one type.
        QTest::newRow("a type change")
            << QVariantList{schema("s", {table("t", {col("a", "int")})})}
            << QVariantList{schema("s", {table("t", {col("a", "integer")})})} << QStringList{"s:changed"}
            << QStringList{"t:changed"} << summary(0, 0, 0, 0, 1, 0, 0, 1);
        // Both spellings reduce to "integer" once spaces and case are ignored.
        QTest::newRow("types trimmed and without case are the same")
            << QVariantList{schema("s", {table("t", {col("a", "INTEGER")})})}
            << QVariantList{schema("s", {table("t", {col("a", " integer")})})} << QStringList{"s:same"}
            << QStringList{"t:same"} << summary(0, 0, 0, 0, 0, 0, 0, 0);
        // The flag may be in the input without any effect: a difference in it changes neither
        // status nor counters.
        QTest::newRow("fk alone is not compared")
            << QVariantList{schema("s", {table("t", {col("a", "int", false, false, false)})})}
            << QVariantList{schema("s", {table("t", {col("a", "int", false, false, true)})})} << QStringList{"s:same"}
            << QStringList{"t:same"} << summary(0, 0, 0, 0, 0, 0, 0, 0);
        // A different kind is no difference either. The entry still reports a kind, which
        // duplicatesKindsAndOddInput checks.
        QTest::newRow("a table against a view of the same columns")
            << QVariantList{schema("s", {table("t", {col("a")}, "table")})}
            << QVariantList{schema("s", {table("t", {col("a")}, "view")})} << QStringList{"s:same"}
            << QStringList{"t:same"} << summary(0, 0, 0, 0, 0, 0, 0, 0);
        // The right side lists c, b, a. The shared names keep the left order a, b, and c comes
        // last although it is first on the right.
        QTest::newRow("order: left first-seen, then right-only")
            << QVariantList{schema("a", {}), schema("b", {})}
            << QVariantList{schema("c", {}), schema("b", {}), schema("a", {})}
            << QStringList{"a:same", "b:same", "c:added"} << QStringList() << summary(1, 0, 0, 0, 0, 0, 0, 0);
    }
    // Runs for each row above and checks the parts of the report on their own, so a failure shows
    // whether a status, a counter or the flag is off.
    void compare()
    {
        QFETCH(QVariantList, left);
        QFETCH(QVariantList, right);
        QFETCH(QStringList, schemaStatuses);
        QFETCH(QStringList, tableStatuses);
        QFETCH(QVariantMap, summary);

        const QVariantMap report = SchemaDiff::compare(left, right);
        QCOMPARE(report.keys(), (QStringList{"differs", "schemas", "summary"}));
        const QVariantList schemas = report.value("schemas").toList();
        QCOMPARE(statuses(schemas), schemaStatuses);
        // value(0) of an empty list is an invalid QVariant that converts to an empty map and list,
        // so a row without schemas gives an empty status list here.
        QCOMPARE(statuses(schemas.value(0).toMap().value("tables").toList()), tableStatuses);
        QCOMPARE(report.value("summary").toMap(), summary);
        // The flag must be true exactly when some counter is above 0. It is worked out from the
        // expected summary, so the fk and table-against-view rows also require it to be false.
        bool any = false;
        for (const QVariant &v : summary)
            any = any || v.toInt() > 0;
        QCOMPARE(report.value("differs").toBool(), any);
    }

    // The column entries: which sides they carry and the changes in order.
    void columnEntries()
    {
        // Four cases in one table: a changes type and nullability, gone is only on the left, new
        // is only on the right, and k loses its primary key.
        const QVariantList left{schema("s", {table("t", {col("a", "int", false), col("gone"), col("k", "int", false, true)})})};
        const QVariantList right{schema("s", {table("t", {col("a", "bigint", true), col("new"), col("k", "int", false, false)})})};
        const QVariantList columns =
            SchemaDiff::compare(left, right).value("schemas").toList().value(0).toMap().value("tables").toList()
                .value(0).toMap().value("columns").toList();
        // new is second on the right but comes last, since right-only columns follow all those of
        // the left.
        QCOMPARE(names(columns), (QStringList{"a", "gone", "k", "new"}));

        const QVariantMap a = entry(columns, "a");
        QCOMPARE(a.value("status").toString(), QStringLiteral("changed"));
        // The changed attributes come in a fixed order, with type before nullable.
        QCOMPARE(a.value("changes").toStringList(), (QStringList{"type", "nullable"}));
        // A side carries just the attributes that are compared; the name stands on the entry
        // itself, and fk is left out.
        QCOMPARE(a.value("left").toMap(), (QVariantMap{{"type", "int"}, {"nullable", false}, {"pk", false}}));
        QCOMPARE(a.value("right").toMap(), (QVariantMap{{"type", "bigint"}, {"nullable", true}, {"pk", false}}));

        const QVariantMap gone = entry(columns, "gone");
        QCOMPARE(gone.value("status").toString(), QStringLiteral("removed"));
        // A column found on one side has that side only and no list of changes, since there is
        // nothing to compare it with.
        QVERIFY(gone.contains("left") && !gone.contains("right") && !gone.contains("changes"));
        const QVariantMap added = entry(columns, "new");
        QVERIFY(!added.contains("left") && added.contains("right") && !added.contains("changes"));
        QCOMPARE(entry(columns, "k").value("changes").toStringList(), QStringList{"pk"});

        // The unchanged type is kept as given, not trimmed.
        const QVariantList padded{schema("s", {table("t", {col("a", " INT ")})})};
        const QVariantMap same = SchemaDiff::compare(padded, padded).value("schemas").toList().value(0).toMap()
                                     .value("tables").toList().value(0).toMap().value("columns").toList()
                                     .value(0).toMap();
        QCOMPARE(same.value("left").toMap().value("type").toString(), QStringLiteral(" INT "));
        // For an unchanged column the key is absent, not an empty list, so contains() is enough to
        // test for it.
        QVERIFY(!same.contains("changes"));
    }

    // A name seen twice keeps its first place and the later content; the
    // table kind comes from the right side, else the left; missing keys and
    // elements that are not maps read as empty.
    void duplicatesKindsAndOddInput()
    {
        // t stands first and third on the left. The later content, column a, matches the right
        // side; had the first been kept, t would come out as changed, with old removed and a
        // added.
        const QVariantList left{schema("s", {table("t", {col("old")}), table("u", {col("x")}), table("t", {col("a")})})};
        const QVariantList right{schema("s", {table("u", {col("x")}, "view"), table("t", {col("a")})})};
        const QVariantList tables =
            SchemaDiff::compare(left, right).value("schemas").toList().value(0).toMap().value("tables").toList();
        QCOMPARE(statuses(tables), (QStringList{"t:same", "u:same"}));
        // u is a table on the left and a view on the right. Its status is same, but the kind shown
        // is the right side's.
        QCOMPARE(entry(tables, "u").value("type").toString(), QStringLiteral("view"));

        // With w missing on the right, the left side is the one source for its kind.
        const QVariantList leftOnly{schema("s", {table("w", {}, "view")})};
        const QVariantMap removed = SchemaDiff::compare(leftOnly, {schema("s", {})}).value("schemas").toList()
                                        .value(0).toMap().value("tables").toList().value(0).toMap();
        QCOMPARE(removed.value("type").toString(), QStringLiteral("view"));

        // No `type`, no `tables`, a non-map element: nothing throws, null kind.
        const QVariantList odd{QVariantMap{{"name", "s"}, {"tables", QVariantList{QVariantMap{{"name", "t"}}, 42}}},
                               QStringLiteral("not a map")};
        // The same odd list is given on both sides, so whatever it is read as, nothing may be
        // reported as different.
        const QVariantMap report = SchemaDiff::compare(odd, odd);
        // The plain string is read as a schema with an empty name, hence the entry with nothing
        // before the colon.
        QCOMPARE(statuses(report.value("schemas").toList()), (QStringList{"s:same", ":same"}));
        const QVariantMap t = report.value("schemas").toList().value(0).toMap().value("tables").toList().value(0).toMap();
        // A missing kind stays null; it is not filled in as "table".
        QVERIFY(t.value("type").isNull());
        QCOMPARE(report.value("differs").toBool(), false);
    }
};

VORLA_TEST_MAIN(TestSchemaDiff)
#include "tst_schemadiff.moc"
