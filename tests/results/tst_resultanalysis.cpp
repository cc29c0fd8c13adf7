// ctest-labels: unit
#include "exactnumber.h"
#include "pivotaccumulator.h"
#include "resultcells_p.h"
#include "resultdiff.h"
#include "resultmodel.h"
#include "testmain.h"
#include "textcounter.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

// The analyses of the result model over the rows in view: column values and
// texts, numeric columns, the profile, the pivot and its key order, the
// data-quality checks, and the snapshot and diff.
class TestResultAnalysis : public QObject
{
    Q_OBJECT

private:
    // Wraps columns and rows in a result marked as successful. Rows go in as they are given, so a
    // test may pass a row shorter than the column list, as pivotKeysOfMixedCells does.
    static QueryResult result(const QStringList &columns, const QList<QVariantList> &rows)
    {
        QueryResult r;
        r.success = true;
        r.columns = columns;
        r.rows = rows;
        return r;
    }

    // Each value becomes a row of one cell, so the position in the list is the row number. An
    // empty list still gives a result with one column and no rows.
    static QueryResult column(const QVariantList &values, const QString &name = QStringLiteral("v"))
    {
        QList<QVariantList> rows;
        for (const QVariant &v : values)
            rows << QVariantList{v};
        return result({name}, rows);
    }

    // A null that still carries the type QString. The model also has to recognise an invalid
    // QVariant() and a null of type int, which other tests here pass in.
    static QVariant null() { return QVariant(QMetaType::fromType<QString>()); }
    // Tests the type alone: results carry a null as a nullptr value. A missing map key or list
    // entry gives an invalid QVariant instead and fails this, so the test also proves that the
    // entry is there.
    static bool isJsNull(const QVariant &v) { return v.typeId() == QMetaType::Nullptr; }

    // Runs a single rule over a one-column model and returns its report. If the model returned no
    // report, value(0) would give an invalid QVariant and the map would be empty, so callers fail
    // on a comparison rather than on an index.
    static QVariantMap check(const QVariantList &values, const QString &name, const QString &arg)
    {
        ResultModel model;
        model.setResult(column(values));
        return model.checkExpectations({QVariantMap{{"column", "v"}, {"check", name}, {"arg", arg}}}).value(0).toMap();
    }

private slots:
    // --- Rows in view --------------------------------------------------------

    void filterNarrowsEveryAnalysis()
    {
        // Ids 0, 3, 6 and 9 get a tag with "keep"; the other six rows say "drop". x is 1.5 times
        // the id, except for id 3, where it is null, so the rows in view include one null.
        QList<QVariantList> rows;
        for (int i = 0; i < 10; ++i)
            rows << QVariantList{i, i % 3 == 0 ? QVariant(QStringLiteral("keep %1").arg(i)) : QVariant(QStringLiteral("drop")),
                                 i == 3 ? null() : QVariant(i * 1.5)};
        ResultModel model;
        model.setResult(result({"id", "tag", "x"}, rows));
        model.setFilterText(QStringLiteral("keep"));
        QCOMPARE(model.count(), 4);
        // Each kept tag has a blank after "keep", so the same four rows stay in view with the
        // longer filter.
        model.setFilterText(QStringLiteral("keep "));
        // Sorting after filtering puts the ids in the order 9, 6, 3, 0. The positions checked
        // below are positions in this view, not in the rows passed in.
        model.sort(0, Qt::DescendingOrder);
        const QVariantList profile = model.profile();
        for (const QVariant &p : profile) {
            const QVariantMap m = p.toMap();
            // "count" leaves the nulls out, so the two figures together give the rows in view. For
            // x that is 3 + 1 = 4.
            QCOMPARE(m.value("count").toInt() + m.value("nulls").toInt(), 4);
        }
        QCOMPARE(profile.at(2).toMap().value("nulls").toInt(), 1);
        const QVariantList values = model.columnValues(2);
        QCOMPARE(values.size(), 4);
        // The first row in view is id 9, and 9 * 1.5 = 13.5. Id 3, whose x is null, stands third,
        // at index 2.
        QCOMPARE(values.at(0).toDouble(), 13.5);
        QVERIFY(isJsNull(values.at(2)));
        // Values keep their type: a double must come back as a double and not as its text.
        QCOMPARE(values.at(0).typeId(), int(QMetaType::Double));
        QCOMPARE(model.columnTexts(1), QStringList({"keep 9", "keep 6", "keep 3", "keep 0"}));
        // Among the texts a null is an empty string, where columnValues gives a nullptr value for
        // the same cell.
        QCOMPARE(model.columnTexts(2).at(2), QString());
        // The model has columns 0 to 2. An index past the end or below zero gives an empty list,
        // not one filled with blanks for the four rows.
        QCOMPARE(model.columnTexts(3), QStringList());
        QCOMPARE(model.columnValues(-1), QVariantList());
        const QVariantMap snap = model.snapshot();
        QCOMPARE(snap.value("rowCount").toInt(), 4);
        QCOMPARE(snap.value("rows").toList().size(), 4);
        // The same column may serve as both row and column field. Counting needs no value column,
        // hence the -1, and the total covers the four rows in view instead of all ten.
        QCOMPARE(model.pivot(1, 1, -1, "count").value("grandTotal").toInt(), 4);
        // This rule has no "arg" entry, which a check without an argument accepts.
        const QVariantMap unique = model.checkExpectations({QVariantMap{{"column", "id"}, {"check", "unique"}}}).value(0).toMap();
        QCOMPARE(unique.value("checked").toInt(), 4);
        // A date keeps its grid text among the chart labels.
        model.setResult(column({QDate(2024, 1, 31), QDateTime(QDate(2024, 1, 31), QTime(10, 0, 0, 5))}));
        // Milliseconds are part of the text: a time of 10:00:00 with 5 ms ends in ".005", padded
        // to three digits. The plain date gets no time.
        QCOMPARE(model.columnTexts(0), QStringList({"2024-01-31", "2024-01-31 10:00:00.005"}));
    }

    // --- Profile and numeric columns --------------------------------------------

    void numericColumns_data()
    {
        // A column is numeric when it has at least one value that is not null and each such value
        // reads as a finite number. Texts of digits count as numbers; a column with nothing but
        // nulls does not.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("numbers") << QVariantList{1, 2.5, QStringLiteral("3")} << true;
        QTest::newRow("nulls skipped") << QVariantList{null(), 1, null()} << true;
        QTest::newRow("all null") << QVariantList{null(), null()} << false;
        QTest::newRow("no rows") << QVariantList{} << false;
        QTest::newRow("a text") << QVariantList{1, 2.5, QStringLiteral("x")} << false;
        QTest::newRow("infinity") << QVariantList{1, QStringLiteral("inf")} << false;
        QTest::newRow("nan double") << QVariantList{1.0, std::nan("")} << false;
        QTest::newRow("dates") << QVariantList{QDate(2024, 1, 31)} << false;
    }
    void numericColumns()
    {
        QFETCH(QVariantList, values);
        QFETCH(bool, numeric);
        ResultModel model;
        // The second column holds a text in each row, so it must come out false whatever the first
        // one holds. This shows that columns are judged separately and that the answer has one
        // entry per column, even with no rows.
        model.setResult(result({"v", "w"}, [&] {
            QList<QVariantList> rows;
            for (const QVariant &v : values)
                rows << QVariantList{v, QStringLiteral("t")};
            return rows;
        }()));
        QCOMPARE(model.numericColumns(), (QVariantList{numeric, false}));
    }

    void profileNumbers_data()
    {
        // The median of an even number of values is the mean of the middle two: 4, 1, 3, 2 sorts
        // to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5. The inputs are unsorted so that a median
        // taken in row order would fail.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("mean");
        QTest::newRow("even") << QVariantList{4, 1, 3, 2} << 2.5 << 1.0 << 4.0 << 2.5;
        QTest::newRow("odd") << QVariantList{5, 1, 3} << 3.0 << 1.0 << 5.0 << 3.0;
        // Digits in a text count, blanks around them included, and the null is left out. The
        // values are 10 and -2, so both mean and median are 8 / 2 = 4; counting the null as a
        // third value would change the mean.
        QTest::newRow("texts and nulls") << QVariantList{QStringLiteral("10"), null(), QStringLiteral(" -2 ")} << 4.0
                                         << -2.0 << 10.0 << 4.0;
    }
    void profileNumbers()
    {
        QFETCH(QVariantList, values);
        ResultModel model;
        model.setResult(column(values));
        const QVariantMap p = model.profile().value(0).toMap();
        QCOMPARE(p.value("type").toString(), QStringLiteral("numeric"));
        // QTEST compares with the data column of the given name, so that column needs no QFETCH of
        // its own.
        QTEST(p.value("median").toDouble(), "median");
        QTEST(p.value("min").toDouble(), "minimum");
        QTEST(p.value("max").toDouble(), "maximum");
        QTEST(p.value("mean").toDouble(), "mean");
        // A numeric column has figures instead of a list of its most frequent values.
        QVERIFY(!p.contains("topValues"));
    }

    // Many cells (here 320,000) are profiled a column to a thread: each
    // column's figures are those of the same column profiled alone (a model
    // too small for that), and a cancelled worker gives nothing.
    void profileOfManyCellsInParallel()
    {
        // Each column stresses a different path: integers, integers too wide for a double,
        // fractions, a few repeated texts, scattered nulls, nothing but nulls, numbers mixed with
        // texts, and 300 different texts.
        const QStringList names{"id", "wide", "ratio", "tag", "holes", "none", "mixed", "code"};
        QList<QVariantList> rows;
        constexpr int kRows = 40000;
        for (int i = 0; i < kRows; ++i)
            rows << QVariantList{i, qlonglong(9007199254740993LL) + i * 7, i * 0.25 - 300,
                                 QStringLiteral("tag %1").arg(i % 7), i % 5 ? QVariant(i % 11) : null(), null(),
                                 i % 3 ? QVariant(i) : QVariant(QStringLiteral("x%1").arg(i)),
                                 QStringLiteral("c%1").arg(i % 300)};
        ResultModel model;
        model.setResult(result(names, rows));
        QCOMPARE(model.count(), kRows);
        const QVariantList all = model.profile();
        QCOMPARE(all.size(), names.size());
        // Every column is rebuilt as a model of its own with the same 40,000 rows. Comparing whole
        // maps also catches a missing or extra field, and a column whose figures landed in another
        // column's place.
        for (int c = 0; c < names.size(); ++c) {
            QList<QVariantList> one;
            for (const QVariantList &row : rows)
                one << QVariantList{row.at(c)};
            ResultModel alone;
            alone.setResult(result({names.at(c)}, one));
            QCOMPARE(all.at(c).toMap(), alone.profile().value(0).toMap());
        }
        const QVariantMap wide = all.at(1).toMap();
        QCOMPARE(wide.value("type").toString(), QStringLiteral("numeric"));
        // The limits are compared as texts because converting to double would hide an error:
        // 9007199254740993 would round to 9007199254740992.
        QCOMPARE(wide.value("min").toString(), QStringLiteral("9007199254740993"));
        // The last row has i = 39999, so the maximum is 9007199254740993 + 279993 =
        // 9007199255020986.
        QCOMPARE(wide.value("max").toString(), QString::number(9007199254740993LL + (kRows - 1) * 7LL));
        // i % 5 is 0 for one row in five, which makes 8,000 nulls.
        QCOMPARE(all.at(4).toMap().value("nulls").toInt(), kRows / 5);
        QCOMPARE(all.at(5).toMap().value("type").toString(), QStringLiteral("empty"));
        QCOMPARE(all.at(6).toMap().value("type").toString(), QStringLiteral("text"));
        QCOMPARE(all.at(7).toMap().value("distinct").toInt(), 300);

        // The flag is set before the worker model starts, so the outcome does not depend on
        // timing. The worker is built from the view of the first model and shares the Work object
        // through which it learns of the cancellation.
        auto work = std::make_shared<ResultModel::Work>();
        work->cancelled.store(true);
        QVERIFY(ResultModel(model.view(), work).profile().isEmpty());
    }

    void profileTexts()
    {
        ResultModel model;
        model.setResult(column({"a", "a", "b", "c", "c", "c", "d", "e", "f", "A"}));
        QVariantMap p = model.profile().value(0).toMap();
        QCOMPARE(p.value("type").toString(), QStringLiteral("text"));
        // Case matters: "a" and "A" are two values, so the ten cells hold a, b, c, d, e, f and A,
        // seven in all.
        QCOMPARE(p.value("distinct").toLongLong(), 7);
        // "distinct" is a 64-bit integer while the counts are plain ints. Comparisons of whole
        // maps, such as the one for the empty result below, depend on such types.
        QCOMPARE(p.value("distinct").typeId(), int(QMetaType::LongLong));
        const QVariantList top = p.value("topValues").toList();
        // The list stops at five of the seven values, the most frequent first: c three times, a
        // twice, then three of those that occur once.
        QCOMPARE(top.size(), 5);
        QCOMPARE(top.at(0).toMap(), (QVariantMap{{"value", "c"}, {"count", 3}}));
        QCOMPARE(top.at(1).toMap(), (QVariantMap{{"value", "a"}, {"count", 2}}));
        // Which of the values that occur once make the list, and in what order, is left open; the
        // test holds them to their count alone.
        for (const QVariant &t : top.mid(2))
            QCOMPARE(t.toMap().value("count").toInt(), 1);

        // One text among numbers turns the whole column into a text column. The numbers are then
        // counted by their texts, which gives three top values and no median.
        model.setResult(column({1, 2.5, "x"}));
        p = model.profile().value(0).toMap();
        QCOMPARE(p.value("type").toString(), QStringLiteral("text"));
        QCOMPARE(p.value("topValues").toList().size(), 3);
        QVERIFY(!p.contains("median"));
        // "nan" reads as a double but is not a finite number, so it makes a text column just as an
        // ordinary word does. The infinity and the date below do the same.
        model.setResult(column({1, "nan"}));
        QCOMPARE(model.profile().value(0).toMap().value("type").toString(), QStringLiteral("text"));
        model.setResult(column({1.0, -std::numeric_limits<double>::infinity()}));
        QCOMPARE(model.profile().value(0).toMap().value("type").toString(), QStringLiteral("text"));
        model.setResult(column({QDate(2024, 1, 31)}));
        QCOMPARE(model.profile().value(0).toMap().value("type").toString(), QStringLiteral("text"));

        // With no rows there is still one entry per column. Comparing the whole map shows that an
        // empty column has neither figures nor a list of top values.
        model.setResult(result({"a", "b"}, {}));
        const QVariantList empty = model.profile();
        QCOMPARE(empty.size(), 2);
        QCOMPARE(empty.at(0).toMap(), (QVariantMap{{"column", "a"}, {"count", 0}, {"nulls", 0},
                                                   {"distinct", qlonglong(0)}, {"type", "empty"}}));
        // Many different texts, and a unique check over them.
        QVariantList many;
        // i % 1000 gives each of v0 to v999 three times. The extra v7 brings that one to four, so
        // it must lead the list with a clear margin.
        for (int i = 0; i < 3000; ++i)
            many << QStringLiteral("v%1").arg(i % 1000);
        many << QStringLiteral("v7");
        model.setResult(column(many));
        p = model.profile().value(0).toMap();
        QCOMPARE(p.value("distinct").toLongLong(), 1000);
        QCOMPARE(p.value("topValues").toList().at(0).toMap(), (QVariantMap{{"value", "v7"}, {"count", 4}}));
        QCOMPARE(p.value("topValues").toList().at(1).toMap().value("count").toInt(), 3);
        const QVariantMap unique = model.checkExpectations({QVariantMap{{"column", "v"}, {"check", "unique"}}}).value(0).toMap();
        // Each row whose value occurs more than once is a violation, the first one included: all
        // 3,001 rows, and not just the 2,001 repeats.
        QCOMPARE(unique.value("violations").toInt(), 3001);
        model.setResult(column({null(), null()}));
        QCOMPARE(model.profile().value(0).toMap().value("nulls").toInt(), 2);
        QCOMPARE(model.profile().value(0).toMap().value("type").toString(), QStringLiteral("empty"));
    }

    // --- Pivot -------------------------------------------------------------------

    void pivotKeyOrder_data()
    {
        // Keys that read as finite numbers come first, in order of value, so 9 stands before 10.
        // The rest follow as texts by code unit, where "(" is lower than any letter and puts
        // "(null)" before "apple".
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("numbers, then texts") << QStringList{"10", "9", "100", "apple", "(null)"}
                                             << QStringList{"9", "10", "100", "(null)", "apple"};
        QTest::newRow("nan is a text") << QStringList{"1", "nan", "2", "x"} << QStringList{"1", "2", "nan", "x"};
        // "-1e3" is a finite number, -1000, and so comes before 0. The infinities go to the texts,
        // where "-" sorts before "i".
        QTest::newRow("infinities are texts") << QStringList{"inf", "-inf", "0", "-1e3"}
                                              << QStringList{"-1e3", "0", "-inf", "inf"};
        QTest::newRow("case and code units") << QStringList{"b", "B", "a", "\u00e9"} << QStringList{"B", "a", "b", "\u00e9"};
    }
    void pivotKeyOrder()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, sorted);
        std::sort(keys.begin(), keys.end(), pivotKeyLess);
        QCOMPARE(keys, sorted);
        // The pivot itself sorts its keys the same way.
        ResultModel model;
        // The expected order is turned round before it goes into the model, so a pivot that kept
        // its keys in the order met would fail. "(null)" goes in as a real null, which the pivot
        // has to show as that text.
        QList<QVariantList> rows;
        for (const QString &k : std::as_const(sorted))
            rows << QVariantList{k == QLatin1String("(null)") ? null() : QVariant(k), 1};
        std::reverse(rows.begin(), rows.end());
        model.setResult(result({"k", "c"}, rows));
        QStringList pivotRows;
        for (const QVariant &r : model.pivot(0, 1, -1, "count").value("rows").toList())
            pivotRows << r.toMap().value("key").toString();
        QCOMPARE(pivotRows, sorted);
    }

    // Scattered NaN keys among 10,000 must not break the sort's ordering
    // (the sanitizer build of the suite would report a bad comparator).
    void pivotManyKeysWithNan()
    {
        // A plain < on doubles says false both ways for NaN, which would make it equal to every
        // number while the numbers differ among themselves. std::sort requires a consistent order,
        // and its behaviour is undefined without one.
        QStringList keys;
        // Every 97th key, from the first on, is "nan", which makes 104 of them. The others are
        // integers from -50000 to 49999.
        for (int i = 0; i < 10000; ++i)
            keys << (i % 97 == 0 ? QStringLiteral("nan") : QString::number(QRandomGenerator::global()->bounded(100000) - 50000));
        std::sort(keys.begin(), keys.end(), pivotKeyLess);
        // "nan" is the only text here, so the sorted list must be numbers in ascending order up to
        // the first "nan", and nothing but "nan" from there to the end.
        const qsizetype firstNan = keys.indexOf(QStringLiteral("nan"));
        QVERIFY(firstNan > 0);
        for (qsizetype i = 1; i < firstNan; ++i)
            QVERIFY(keys.at(i - 1).toDouble() <= keys.at(i).toDouble());
        for (qsizetype i = firstNan; i < keys.size(); ++i)
            QCOMPARE(keys.at(i), QStringLiteral("nan"));
    }

    void pivotCounts()
    {
        ResultModel model;
        model.setResult(result({"r", "c"}, {{"a", "x"}, {"a", "y"}, {"b", "x"}}));
        const QVariantMap p = model.pivot(0, 1, -1, "count");
        QCOMPARE(p.value("rowField").toString(), QStringLiteral("r"));
        QCOMPARE(p.value("colField").toString(), QStringLiteral("c"));
        // A count reads no value column, so the report names none.
        QCOMPARE(p.value("valueField").toString(), QString());
        QCOMPARE(p.value("colKeys").toStringList(), QStringList({"x", "y"}));
        const QVariantList rows = p.value("rows").toList();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toMap().value("key").toString(), QStringLiteral("a"));
        // Cells follow the order of colKeys, here x and then y.
        QCOMPARE(rows.at(0).toMap().value("cells").toList(), (QVariantList{1, 1}));
        QCOMPARE(rows.at(0).toMap().value("total"), QVariant(2));
        const QVariantList bCells = rows.at(1).toMap().value("cells").toList();
        QCOMPARE(bCells.at(0), QVariant(1));
        // No row has b with y. The empty combination is null and not 0, so a reader can tell "no
        // rows" from a result of zero.
        QVERIFY(isJsNull(bCells.at(1)));
        QCOMPARE(rows.at(1).toMap().value("total"), QVariant(1));
        // x occurs in two rows and y in one; the empty cell adds nothing.
        QCOMPARE(p.value("colTotals").toList(), (QVariantList{2, 1}));
        QCOMPARE(p.value("grandTotal"), QVariant(3));
        // A count is a plain int, not a double or a 64-bit value. The type is checked because
        // QVariant comparison may convert between numeric types and let a change pass.
        QCOMPARE(p.value("grandTotal").typeId(), int(QMetaType::Int));
        QCOMPARE(p.value("rowsTruncated").toBool(), false);
        QCOMPARE(p.value("colsTruncated").toBool(), false);
    }

    void pivotAggregates_data()
    {
        // All values fall into a single cell, so the cell shows the aggregate directly. The type
        // of the expected value matters as much as the value: int for counts, double for ordinary
        // numbers, text for exact results and nullptr for no result.
        QTest::addColumn<QString>("agg");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariant>("cell");
        // The null counts neither in the sum nor in the divisor: (2 + 4) / 2 = 3, not 6 / 3 = 2.
        QTest::newRow("avg ignores nulls") << "avg" << QVariantList{2, null(), 4} << QVariant(3.0);
        QTest::newRow("count counts nulls") << "count" << QVariantList{2, null(), 4} << QVariant(3);
        // A text that reads as a number takes part: 2 + 3.5 + 4 = 9.5.
        QTest::newRow("sum") << "sum" << QVariantList{2, "3.5", 4} << QVariant(9.5);
        QTest::newRow("min") << "min" << QVariantList{2, -1, 4} << QVariant(-1.0);
        QTest::newRow("max") << "max" << QVariantList{2, -1, 4} << QVariant(4.0);
        // With no number to add up the sum is null and not 0. The next row counts the same three
        // values and gets 3, since a count takes every row whatever it holds.
        QTest::newRow("sum of nothing numeric") << "sum" << QVariantList{null(), "x", "nan"} << QVariant::fromValue(nullptr);
        QTest::newRow("count of the same") << "count" << QVariantList{null(), "x", "nan"} << QVariant(3);
        // Aggregate names are matched by case. "Sum" still gives a pivot with its keys, but the
        // cell has no result.
        QTest::newRow("exact names") << "Sum" << QVariantList{1, 2} << QVariant::fromValue(nullptr);
        // A date-time value reads through toString(), which is no number.
        QTest::newRow("date-times") << "max" << QVariantList{QDateTime(QDate(2024, 1, 1), QTime(1, 0))}
                                    << QVariant::fromValue(nullptr);
        // Exact decimals and integers past 2^53 are worked out on their
        // digits and come as texts; a double among them gives doubles.
        const auto exact = [](const char *text) { return ExactNumber::variant(QString::fromLatin1(text)); };
        // The sum has 22 digits, more than a double can carry, so the last place would be lost
        // there. The null is skipped.
        QTest::newRow("exact sum") << "sum" << QVariantList{exact("6172839450617061.979000"), exact("0.000001"), null()}
                                   << QVariant(QStringLiteral("6172839450617061.979001"));
        // An ordinary integer can join an exact decimal without giving up exactness: (1.5 + 2) / 2
        // = 1.75. The quotient is written with seven decimals, trailing zeros included.
        QTest::newRow("exact avg") << "avg" << QVariantList{exact("1.5"), 2} << QVariant(QStringLiteral("1.7500000"));
        QTest::newRow("exact min") << "min" << QVariantList{exact("-0.000001"), 0, exact("99999999999999.999999")}
                                   << QVariant(QStringLiteral("-0.000001"));
        // Both integers lie above 2^53, where doubles are two apart. As doubles, the two would be
        // the same value, ending in 992.
        QTest::newRow("wide integer max") << "max" << QVariantList{qlonglong(9007199254741993), qlonglong(9007199254741992)}
                                          << QVariant(QStringLiteral("9007199254741993"));
        // Twice 2^63 - 1 is 18446744073709551614, which does not fit a signed 64-bit integer, so
        // adding in that type would overflow.
        QTest::newRow("bigint sum past 2^63") << "sum"
                                              << QVariantList{qlonglong(9223372036854775807LL), qlonglong(9223372036854775807LL)}
                                              << QVariant(QStringLiteral("18446744073709551614"));
        // 0.25 is a double, so the whole cell falls back to double arithmetic and the result is
        // the double 0.75, not a text.
        QTest::newRow("a double among exact ones") << "sum" << QVariantList{exact("0.5"), 0.25} << QVariant(0.75);
    }
    void pivotAggregates()
    {
        QFETCH(QString, agg);
        QFETCH(QVariantList, values);
        QFETCH(QVariant, cell);
        QList<QVariantList> rows;
        for (const QVariant &v : values)
            rows << QVariantList{"k", "c", v};
        ResultModel model;
        model.setResult(result({"r", "c", "v"}, rows));
        const QVariantMap p = model.pivot(0, 1, 2, agg);
        QCOMPARE(p.value("agg").toString(), agg);
        // For "count" the report leaves the value field empty even though a valid column, 2, is
        // passed in.
        QCOMPARE(p.value("valueField").toString(), agg == QLatin1String("count") ? QString() : QStringLiteral("v"));
        const QVariant got = p.value("rows").toList().value(0).toMap().value("cells").toList().value(0);
        // The type comes first. For a null result it settles the matter alone, so the values are
        // compared just where there is one.
        QCOMPARE(got.typeId(), cell.typeId());
        if (!isJsNull(cell))
            QCOMPARE(got, cell);
        // With one cell the grand total rests on the same values, so it must have the cell's type:
        // an exact text stays a text in the totals too.
        QCOMPARE(p.value("grandTotal").typeId(), cell.typeId());
    }

    void pivotInvalid()
    {
        ResultModel model;
        model.setResult(result({"a", "b"}, {{1, 2}}));
        // A row or column field outside the columns, or an aggregate other than count without a
        // valid value column, gives an empty map instead of a partial report. The two columns here
        // are 0 and 1.
        QCOMPARE(model.pivot(-1, 0, -1, "count"), QVariantMap());
        QCOMPARE(model.pivot(0, 2, -1, "count"), QVariantMap());
        QCOMPARE(model.pivot(0, 1, -1, "sum"), QVariantMap());
        QCOMPARE(model.pivot(0, 1, 2, "avg"), QVariantMap());
        QVERIFY(!model.pivot(0, 1, -1, "count").isEmpty());
        // The fields are valid but no row is in view. That is a proper report with empty lists,
        // unlike the empty map above.
        model.setFilterText(QStringLiteral("nothing"));
        QVariantMap empty = model.pivot(0, 1, -1, "count");
        QCOMPARE(empty.value("colKeys").toStringList(), QStringList());
        QCOMPARE(empty.value("rows").toList(), QVariantList());
        QCOMPARE(empty.value("colTotals").toList(), QVariantList());
        // With no rows a count is the int 0, while a sum has nothing to add and is null.
        QCOMPARE(empty.value("grandTotal"), QVariant(0));
        empty = model.pivot(0, 1, 1, "sum");
        QVERIFY(isJsNull(empty.value("grandTotal")));
    }

    void pivotLimits()
    {
        QList<QVariantList> rows;
        // 250 different row keys are more than the 200 that the pivot keeps.
        for (int i = 0; i < 250; ++i)
            rows << QVariantList{QStringLiteral("r%1").arg(i), "c"};
        for (int i = 0; i < 250; ++i)
            rows << QVariantList{QStringLiteral("r%1").arg(i), "c"}; // a second pass, kept for the first 200
        ResultModel model;
        model.setResult(result({"r", "c"}, rows));
        QVariantMap p = model.pivot(0, 1, -1, "count");
        QCOMPARE(p.value("rows").toList().size(), 200);
        QVERIFY(p.value("rowsTruncated").toBool());
        // Rows of a dropped key count nowhere, not even in the grand total: 200 kept keys with two
        // rows each make 400, not 500.
        QCOMPARE(p.value("grandTotal").toInt(), 400);
        QCOMPARE(p.value("rows").toList().constFirst().toMap().value("key").toString(), QStringLiteral("r0"));
        // The keys kept are the first met in view order, not the smallest.
        model.sort(0, Qt::DescendingOrder);
        p = model.pivot(0, 1, -1, "count");
        QStringList kept;
        for (const QVariant &r : p.value("rows").toList())
            kept << r.toMap().value("key").toString();
        // In descending order r0 is the last key met and falls outside the first 200, although it
        // would be the first once the keys are sorted. Keys are chosen first and sorted
        // afterwards.
        QVERIFY(!kept.contains(QStringLiteral("r0")));
        QVERIFY(kept.contains(QStringLiteral("r99")));

        // A new row key with a 51st column key: the row goes, its key stays.
        rows.clear();
        // c0 to c49 use up the 50 column keys, so "c50" in the last row finds no place.
        for (int i = 0; i < 50; ++i)
            rows << QVariantList{"a", QStringLiteral("c%1").arg(i)};
        rows << QVariantList{"late", "c50"};
        model.setResult(result({"r", "c"}, rows));
        p = model.pivot(0, 1, -1, "count");
        QVERIFY(p.value("colsTruncated").toBool());
        QCOMPARE(p.value("colKeys").toList().size(), 50);
        // The row key was taken in before the column was turned away, so "late" is listed second,
        // after "a". It has no counted row: its total is the int 0, its cells are null, and the
        // grand total stays at 50.
        const QVariantMap late = p.value("rows").toList().at(1).toMap();
        QCOMPARE(late.value("key").toString(), QStringLiteral("late"));
        QCOMPARE(late.value("total"), QVariant(0));
        for (const QVariant &c : late.value("cells").toList())
            QVERIFY(isJsNull(c));
        QCOMPARE(p.value("grandTotal").toInt(), 50);
    }

    // Keys of every kind of cell one column can hold (SQLite types each
    // value on its own), read where the store holds them: a NULL, a missing
    // cell of a short row and the text "(null)" share a key, as do an
    // integer and the text of its digits; the values' sum skips what is no
    // number.
    void pivotKeysOfMixedCells()
    {
        const QList<QVariantList> rows{
            {7, "a", 1},
            {"7", "a", "2"},
            {2.5, "b", 3},
            {QDate(2024, 2, 29), "a", "x"},
            {true, "a", null()},
            {null(), "b", 4},
            {"(null)", "a", ExactNumber::variant(QStringLiteral("0.25"))},
            {ExactNumber::variant(QStringLiteral("10.50")), "b", qlonglong(5)},
            {"apple"}, // short row: its "c" and "v" are missing
        };
        ResultModel model;
        model.setResult(result({"k", "c", "v"}, rows));
        const QVariantMap p = model.pivot(0, 1, 2, "sum");
        // The short row has no "c" cell, and that is where the column key "(null)" comes from.
        QCOMPARE(p.value("colKeys").toStringList(), QStringList({"(null)", "a", "b"}));
        QStringList keys;
        QStringList totals;
        for (const QVariant &r : p.value("rows").toList()) {
            keys << r.toMap().value("key").toString();
            // A null total gives an empty string here, so the expected list shows a row without
            // any number as "".
            totals << r.toMap().value("total").toString();
        }
        // 2.5, 7 and 10.50 are ordered as numbers, and the exact decimal keeps its last zero. The
        // others are texts and go by their first character: "(" before "2", "a" and "t".
        QCOMPARE(keys, QStringList({"2.5", "7", "10.50", "(null)", "2024-02-29", "apple", "true"}));
        // 7: 1 + "2"; (null): 4 + 0.25 exactly; the date's "x" and true's
        // NULL are no numbers; apple has no value.
        QCOMPARE(totals, QStringList({"3", "3", "5", "4.25", "", "", ""}));
        const QVariantMap counts = model.pivot(0, 1, -1, "count");
        QStringList counted;
        for (const QVariant &r : counts.value("rows").toList())
            counted << r.toMap().value("total").toString();
        // A count takes in what the sum skipped: the date, true and apple rows each have one. 7
        // and "(null)" have two rows each, from different kinds of cell.
        QCOMPARE(counted, QStringList({"1", "2", "1", "2", "1", "1", "1"}));
        // In the order of the column keys: one row without a "c", five with a and three with b,
        // which together make the nine rows.
        QCOMPARE(counts.value("colTotals").toList(), (QVariantList{1, 5, 3}));
    }

    // A counted text that lies in the store is kept where it lies; any other
    // is copied, so that the buffer it came from may go. Which texts lie in
    // the store is CellText's to say: a text it wrote itself must never be
    // taken for one.
    void countedTextsLastOnlyInTheStore_data()
    {
        QTest::addColumn<QVariantList>("values"); // one column; the last row is read
        QTest::addColumn<bool>("inStore");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QVariantList{"abc"} << true << "abc";
        QTest::newRow("exact decimal") << QVariantList{ExactNumber::variant(QStringLiteral("1.50"))} << true << "1.50";
        QTest::newRow("integer") << QVariantList{42} << false << "42";
        QTest::newRow("double") << QVariantList{0.5} << false << "0.5";
        QTest::newRow("date") << QVariantList{QDate(2024, 1, 2)} << false << "2024-01-02";
        QTest::newRow("bool") << QVariantList{true} << false << "true";
        // The integer in front gives the column a mix of kinds. The text after it must still be
        // found in the store, while in the next case the double has to be written out.
        QTest::newRow("text among integers") << QVariantList{1, "beside"} << true << "beside";
        QTest::newRow("double among integers") << QVariantList{1, 2.25} << false << "2.25";
        QTest::newRow("date-time") << QVariantList{QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6))} << false
                                   << "2024-01-02 03:04:05.006";
        // The escape ends before "z", which is no hex digit, so this is two bytes. The expected
        // text comes from displayText, which ties the cell text to what the grid shows.
        QTest::newRow("bytes") << QVariantList{QByteArray("\x01z")} << false
                               << ResultModel::displayText(QVariant(QByteArray("\x01z")));
    }
    void countedTextsLastOnlyInTheStore()
    {
        QFETCH(QVariantList, values);
        QFETCH(bool, inStore);
        QFETCH(QString, text);
        QList<QVariantList> rows;
        for (const QVariant &v : values)
            rows << QVariantList{v};
        const CellStore cells = CellStore::fromRows(1, rows);
        // Only the last row is read; earlier ones are there to shape the column.
        const qsizetype row = cells.rowCount() - 1;
        QCOMPARE(resultcells::cellString(cells, row, 0), text);
        TextCounter counter;
        {
            // This block limits the life of the CellText. The checks after it would read freed
            // memory if the counter had kept a view into the buffer of a text that was written
            // out.
            const resultcells::CellText cell(cells, row, 0);
            QCOMPARE(cell.view(), QStringView(text));
            QCOMPARE(cell.inStore(), inStore);
            // The second argument tells the counter whether it may keep the view as it is or has
            // to take a copy.
            counter.add(cell.view(), cell.lasting());
            const QStringView counted = counter.view(counter.entries().front());
            // Compares addresses, not characters: the same address means the counter refers to the
            // text in place, a different one means it made a copy.
            QCOMPARE(counted.utf16() == cell.view().utf16(), inStore);
        }
        // The CellText and its buffer are gone: the counter still reads the
        // text, and finds it again.
        QCOMPARE(counter.view(counter.entries().front()), QStringView(text));
        // Lookup goes by content. The fetched string is a separate buffer, yet it finds entry 0,
        // and adding it again raises that entry's count to 2 instead of making a second entry. A
        // text that was not counted gives -1.
        QCOMPARE(counter.indexOf(text), 0);
        QCOMPARE(counter.add(text), 0);
        QCOMPARE(counter.entries().front().count, 2);
        QCOMPARE(counter.indexOf(u"other"), -1);
    }

    // --- Checks ------------------------------------------------------------------

    void checks_data()
    {
        // "sample" is the first violating value in view order, as text. A bad argument gives an
        // error and no violations, yet the check does not pass.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<int>("violations");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("error");
        const QVariant n = null();
        QTest::newRow("unique") << QVariantList{"a", "a", "b"} << "unique" << "" << 2 << "a" << "";
        // Nulls count as equal to each other, so two of them are duplicates. A single null, in the
        // next case, is unique.
        QTest::newRow("unique nulls") << QVariantList{"a", n, n} << "unique" << "" << 2 << "(null)" << "";
        QTest::newRow("unique one null") << QVariantList{"a", n} << "unique" << "" << 0 << "" << "";
        // Both bounds belong to the range, so 1 and 5 pass, and so does the text "3".
        QTest::newRow("range") << QVariantList{1, 5, "3"} << "range" << "1,5" << 0 << "" << "";
        // The blank after the comma is accepted. 0 and 6 lie outside, "abc" and "nan" are no
        // numbers, and all four count as violations; 0 is met first and becomes the sample.
        QTest::newRow("range blanks") << QVariantList{0, 6, "abc", "nan", 1, 5} << "range" << "1, 5" << 4 << "0" << "";
        QTest::newRow("range inf") << QVariantList{"inf"} << "range" << "-1e308,1e308" << 1 << "inf" << "";
        QTest::newRow("range one part") << QVariantList{1} << "range" << "1" << 0 << "" << "Range needs min,max";
        QTest::newRow("range three parts") << QVariantList{1} << "range" << "1,2,3" << 0 << "" << "Range needs min,max";
        QTest::newRow("range empty min") << QVariantList{1} << "range" << ",5" << 0 << "" << "Range needs min,max";
        QTest::newRow("range nan bound") << QVariantList{1} << "range" << "nan,5" << 0 << "" << "Range needs min,max";
        // The limit itself is allowed: "abc" has 3 characters and passes, "abcd" has 4 and fails.
        // A null passes.
        QTest::newRow("max_length") << QVariantList{"abc", "abcd", n} << "max_length" << "3" << 1 << "abcd" << "";
        QTest::newRow("max_length negative") << QVariantList{"a"} << "max_length" << "-1" << 0 << "" << "Length needs a number";
        QTest::newRow("max_length text") << QVariantList{"a"} << "max_length" << "x" << 0 << "" << "Length needs a number";
        // The pattern must match the whole text. "12a" contains digits but fails for the letter at
        // its end.
        QTest::newRow("matches") << QVariantList{"123", "12a"} << "matches" << "[0-9]+" << 1 << "12a" << "";
        // A null fails even against a pattern that matches any text, the empty one included.
        QTest::newRow("matches null") << QVariantList{n} << "matches" << ".*" << 1 << "(null)" << "";
        // An empty pattern is reported as invalid, although QRegularExpression itself would accept
        // it and match everywhere.
        QTest::newRow("matches empty") << QVariantList{"1"} << "matches" << "" << 0 << "" << "Invalid pattern";
        QTest::newRow("matches invalid") << QVariantList{"1"} << "matches" << "(" << 0 << "" << "Invalid pattern";
        // 0 is not positive, and "nan" and null are no numbers, so 0.5 alone passes.
        QTest::newRow("positive") << QVariantList{0.5, 0, -1, "nan", n} << "positive" << "" << 4 << "0" << "";
        QTest::newRow("positive null first") << QVariantList{n, 1} << "positive" << "" << 1 << "(null)" << "";
        // Here 0 passes. An infinity fails although it is greater than zero, because it is not a
        // finite number.
        QTest::newRow("non_negative") << QVariantList{0, 2, -0.5, "inf"} << "non_negative" << "" << 2 << "-0.5" << "";
        // A text of blanks counts as empty, but the sample gives it back untrimmed.
        QTest::newRow("not_empty") << QVariantList{"x", "   ", n} << "not_empty" << "" << 2 << "   " << "";
        // An empty text is a value and passes; null alone fails.
        QTest::newRow("not_null") << QVariantList{"", n} << "not_null" << "" << 1 << "(null)" << "";
        QTest::newRow("unknown check") << QVariantList{n} << "sparkles" << "" << 0 << "" << "";
        QTest::newRow("empty view") << QVariantList{} << "not_null" << "" << 0 << "" << "";
        // The argument is judged even when there are no rows, so a bad rule shows up on an empty
        // result too.
        QTest::newRow("empty view, bad argument") << QVariantList{} << "range" << "x" << 0 << "" << "Range needs min,max";
    }
    void checks()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, check);
        QFETCH(QString, arg);
        QFETCH(int, violations);
        QFETCH(QString, sample);
        QFETCH(QString, error);
        // The class name is needed because the local string "check" hides the static helper of the
        // same name.
        const QVariantMap r = TestResultAnalysis::check(values, check, arg);
        QCOMPARE(r.value("column").toString(), QStringLiteral("v"));
        QCOMPARE(r.value("check").toString(), check);
        QCOMPARE(r.value("arg").toString(), arg);
        QCOMPARE(r.value("violations").toInt(), violations);
        // "checked" is the number of rows in view, nulls included. It stays so even when the
        // argument was bad and no value was judged.
        QCOMPARE(r.value("checked").toInt(), int(values.size()));
        QCOMPARE(r.value("passed").toBool(), violations == 0 && error.isEmpty());
        // Checks that the key is present, not just its text: an empty sample would otherwise look
        // the same as none.
        QCOMPARE(r.contains("sample"), violations > 0);
        QCOMPARE(r.value("sample").toString(), sample);
        QCOMPARE(r.contains("error"), !error.isEmpty());
        QCOMPARE(r.value("error").toString(), error);
    }

    void checksUnknownColumnAndRuleFields()
    {
        ResultModel model;
        model.setResult(column({1, 2}, QStringLiteral("Id")));
        // Column names are matched by case, so "id" does not find "Id". The reports come in the
        // order of the rules, and an argument given as the number 7 comes back as text.
        const QVariantList results = model.checkExpectations(
            {QVariantMap{{"column", "id"}, {"check", "not_null"}}, QVariantMap{{"column", "Id"}, {"check", "unique"}, {"arg", 7}},
             QVariantMap{}});
        QCOMPARE(results.size(), 3);
        const QVariantMap unknown = results.at(0).toMap();
        // Unlike a bad argument, an unknown column reports 0 rows checked. The whole map is
        // compared, so no "sample" may appear.
        QCOMPARE(unknown, (QVariantMap{{"column", "id"}, {"check", "not_null"}, {"arg", ""}, {"passed", false},
                                       {"violations", 0}, {"checked", 0}, {"error", "Unknown column"}}));
        QCOMPARE(results.at(1).toMap().value("passed").toBool(), true);
        QCOMPARE(results.at(1).toMap().value("arg").toString(), QStringLiteral("7"));
        // A rule without any fields has an empty column name, which no column here matches.
        QCOMPARE(results.at(2).toMap().value("error").toString(), QStringLiteral("Unknown column"));
        QCOMPARE(model.checkExpectations({}), QVariantList());
    }

    // --- Diff --------------------------------------------------------------------

    void diffCellKeys()
    {
        // Three ways to say null, an invalid value, a typed null and nullptr, share one key. It
        // differs from the key of an empty text, which has "v" as its mark and nothing after it.
        QCOMPARE(ResultDiff::diffCellKey(QVariant()), QStringLiteral("\u0001n"));
        QCOMPARE(ResultDiff::diffCellKey(null()), QStringLiteral("\u0001n"));
        QCOMPARE(ResultDiff::diffCellKey(QVariant::fromValue(nullptr)), QStringLiteral("\u0001n"));
        QCOMPARE(ResultDiff::diffCellKey(QStringLiteral("")), QStringLiteral("\u0001v"));
        // The key is built from the text of a value, so 5, 5.0 and "5" are equal. This lets a live
        // result match a snapshot, whose cells are texts.
        QCOMPARE(ResultDiff::diffCellKey(5), ResultDiff::diffCellKey(5.0));
        QCOMPARE(ResultDiff::diffCellKey(5), ResultDiff::diffCellKey(QStringLiteral("5")));
        // Bytes go into the key as hex digits.
        QCOMPARE(ResultDiff::diffCellKey(QByteArray::fromHex("0aff")), QStringLiteral("\u0001v\\x0aff"));
        QCOMPARE(ResultDiff::diffCellTexts({QVariant(), 1, QByteArray("A")}), QStringList({"(null)", "1", "\\x41"}));
        // Neither byte is valid UTF-8. Decoded as text, both would become the same replacement
        // character and the two blobs would look equal.
        QVERIFY(ResultDiff::diffCellKey(QByteArray("\xff")) != ResultDiff::diffCellKey(QByteArray("\xfe")));
    }

    void diff_data()
    {
        // The expected statuses follow the report's order: the current rows as they stand in view,
        // then the baseline rows that were not found. Key -1 compares whole rows.
        QTest::addColumn<QStringList>("baseColumns");
        QTest::addColumn<QVariantList>("baseRows");
        QTest::addColumn<QVariantList>("current");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QVariantList>("summary"); // added, removed, changed, same
        const QStringList cols{"id", "name"};
        const QVariantList ab{QVariantList{1, "a"}, QVariantList{2, "b"}};
        // When the column names differ, no row is compared: the list is empty and the summary is
        // all zeros, even though the rows are the same here.
        QTest::newRow("columns differ") << QStringList{"id", "title"} << ab << ab << -1 << QStringList{}
                                        << QVariantList{0, 0, 0, 0};
        QTest::newRow("column case differs") << QStringList{"id", "Name"} << ab << ab << 0 << QStringList{}
                                             << QVariantList{0, 0, 0, 0};
        QTest::newRow("whole rows") << cols << ab << QVariantList{QVariantList{2, "b"}, QVariantList{3, "c"}} << -1
                                    << QStringList{"same", "added", "removed"} << QVariantList{1, 1, 0, 1};
        // The columns are 0 and 1, so 2 is no key and the diff falls back to whole rows. That is
        // why (2, x) is "added" and (2, b) "removed", instead of one "changed" row.
        QTest::newRow("key at column count is whole rows")
            << cols << ab << QVariantList{QVariantList{2, "x"}, QVariantList{1, "a"}} << 2
            << QStringList{"added", "same", "removed"} << QVariantList{1, 1, 0, 1};
        // Each baseline row can be matched once. The one current row uses up the first copy, and
        // the second is reported as removed.
        QTest::newRow("duplicates one for one")
            << cols << QVariantList{QVariantList{1, "a"}, QVariantList{1, "a"}} << QVariantList{QVariantList{1, "a"}} << -1
            << QStringList{"same", "removed"} << QVariantList{0, 1, 0, 1};
        QTest::newRow("keyed") << cols << ab << QVariantList{QVariantList{2, "x"}, QVariantList{1, "a"}} << 0
                               << QStringList{"changed", "same"} << QVariantList{0, 0, 1, 1};
        // The first row with key 1 takes the baseline row. The second finds it used and counts as
        // added, although its cells are the same.
        QTest::newRow("current key twice") << cols << ab
                                           << QVariantList{QVariantList{1, "a"}, QVariantList{1, "a"}, QVariantList{2, "b"}}
                                           << 0 << QStringList{"same", "added", "same"} << QVariantList{1, 0, 0, 2};
        // With a key, the first baseline row of key 1 is the one compared. The second, (1, z),
        // does not appear as removed and is not in the summary.
        QTest::newRow("baseline key twice") << cols << QVariantList{QVariantList{1, "a"}, QVariantList{1, "z"}}
                                            << QVariantList{QVariantList{1, "a"}} << 0 << QStringList{"same"}
                                            << QVariantList{0, 0, 0, 1};
        QTest::newRow("null is not empty") << cols << QVariantList{QVariantList{1, QVariant::fromValue(nullptr)}}
                                           << QVariantList{QVariantList{1, ""}} << 0 << QStringList{"changed"}
                                           << QVariantList{0, 0, 1, 0};
        // The baseline row has no second cell. A missing cell equals a null, so the rows are the
        // same.
        QTest::newRow("null equals null, short rows") << cols << QVariantList{QVariantList{1}}
                                                      << QVariantList{QVariantList{1, null()}} << -1
                                                      << QStringList{"same"} << QVariantList{0, 0, 0, 1};
        QTest::newRow("identical keyed") << cols << ab << ab << 0 << QStringList{"same", "same"} << QVariantList{0, 0, 0, 2};
    }
    void diff()
    {
        QFETCH(QStringList, baseColumns);
        QFETCH(QVariantList, baseRows);
        QFETCH(QVariantList, current);
        QFETCH(int, key);
        QFETCH(QStringList, statuses);
        QFETCH(QVariantList, summary);
        QList<QVariantList> rows;
        for (const QVariant &r : current)
            rows << r.toList();
        ResultModel model;
        model.setResult(result({"id", "name"}, rows));
        const QVariantMap report = model.diffAgainst({{"columns", baseColumns}, {"rows", baseRows}}, key);
        // The report repeats the key that was asked for, even 2, which is treated as whole rows.
        QCOMPARE(report.value("keyColumn").toInt(), key);
        QCOMPARE(report.value("columns").toStringList(), QStringList({"id", "name"}));
        QCOMPARE(report.value("columnsMatch").toBool(), baseColumns == QStringList({"id", "name"}));
        QStringList got;
        for (const QVariant &r : report.value("rows").toList())
            got << r.toMap().value("status").toString();
        QCOMPARE(got, statuses);
        const QVariantMap s = report.value("summary").toMap();
        QCOMPARE((QVariantList{s.value("added"), s.value("removed"), s.value("changed"), s.value("same")}), summary);
        // Different columns alone make the results differ, although the summary then counts
        // nothing. Rows that are merely in another order do not.
        const bool differs = !report.value("columnsMatch").toBool() || summary.at(0).toInt() > 0
            || summary.at(1).toInt() > 0 || summary.at(2).toInt() > 0;
        QCOMPARE(report.value("differs").toBool(), differs);
    }

    // With a cap the report lists the first cap + 1 rows and then only rows
    // that differ, until cap + 1 have differed; the summary counts them all.
    void diffCap_data()
    {
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("statuses");
        // In order: 1 and 2 same, 7 added, 3 same, 4 changed, 5 same, 8 added, and 6 removed at
        // the end.
        const QStringList all{"same", "same", "added", "same", "changed", "same", "added", "removed"};
        QTest::newRow("none") << -1 << 0 << all;
        QTest::newRow("0") << 0 << 0 << QStringList{"same", "added"};
        // Cap 1 lists the first two rows whatever they are. After that 7 is added, 3 is the same
        // and left out, and 4 is changed. Two rows have now differed, so the list ends.
        QTest::newRow("1") << 1 << 0 << QStringList{"same", "same", "added", "changed"};
        QTest::newRow("2") << 2 << 0 << QStringList{"same", "same", "added", "changed", "added"};
        QTest::newRow("past the rows") << 20 << 0 << all;
        // Without a key, (4, x) is not linked to (4, d) and comes out as added instead of changed.
        QTest::newRow("whole rows, 1") << 1 << -1 << QStringList{"same", "same", "added", "added"};
    }
    void diffCap()
    {
        QFETCH(int, cap);
        QFETCH(int, key);
        QFETCH(QStringList, statuses);
        ResultModel model;
        model.setResult(result({"id", "name"}, {{1, "a"}, {2, "b"}, {7, "g"}, {3, "c"}, {4, "x"}, {5, "e"}, {8, "h"}}));
        const QVariantList baseline{QVariantList{1, "a"}, QVariantList{2, "b"}, QVariantList{3, "c"},
                                    QVariantList{4, "d"}, QVariantList{5, "e"}, QVariantList{6, "f"}};
        const QVariantMap report = model.diffAgainst({{"columns", QStringList{"id", "name"}}, {"rows", baseline}}, key, cap);
        QStringList got;
        for (const QVariant &r : report.value("rows").toList())
            got << r.toMap().value("status").toString();
        QCOMPARE(got, statuses);
        const QVariantMap s = report.value("summary").toMap();
        // The summary does not depend on the cap. With a key: 7 and 8 added, 6 removed, 4 changed,
        // and 1, 2, 3 and 5 the same. By whole rows the changed row splits into one added and one
        // removed.
        QCOMPARE((QList<int>{s.value("added").toInt(), s.value("removed").toInt(), s.value("changed").toInt(),
                             s.value("same").toInt()}),
                 key < 0 ? (QList<int>{3, 2, 0, 4}) : (QList<int>{2, 1, 1, 4}));
    }

    void diffEntries()
    {
        ResultModel model;
        // The third row has a null of type int as its key. No baseline row has a null key, so it
        // counts as added and its key is shown as "(null)".
        model.setResult(result({"id", "name"}, {{2, "x"}, {1, "a"}, {QVariant(QMetaType::fromType<int>()), "n"}}));
        const QVariantList baseline{QVariantList{1, "a"}, QVariantList{2, "b"}, QVariantList{3, "c"}};
        const QVariantList rows = model.diffAgainst({{"columns", QStringList{"id", "name"}}, {"rows", baseline}}, 0)
                                      .value("rows").toList();
        QCOMPARE(rows.size(), 4);
        // Whole maps are compared, so each status has just these fields: "before" for changed and
        // removed rows, "cells" for rows of the current result, and "changedCols", with column
        // indexes from 0, for changed rows.
        QCOMPARE(rows.at(0).toMap(), (QVariantMap{{"status", "changed"}, {"key", "2"}, {"cells", QStringList{"2", "x"}},
                                                  {"before", QStringList{"2", "b"}}, {"changedCols", QVariantList{1}}}));
        QCOMPARE(rows.at(1).toMap(), (QVariantMap{{"status", "same"}, {"key", "1"}, {"cells", QStringList{"1", "a"}}}));
        QCOMPARE(rows.at(2).toMap(), (QVariantMap{{"status", "added"}, {"key", "(null)"}, {"cells", QStringList{"(null)", "n"}}}));
        QCOMPARE(rows.at(3).toMap(), (QVariantMap{{"status", "removed"}, {"key", "3"}, {"before", QStringList{"3", "c"}}}));
        const QVariantList whole = model.diffAgainst({{"columns", QStringList{"id", "name"}}, {"rows", baseline}}, -1)
                                       .value("rows").toList();
        // Without a key column the entries have no "key" field at all.
        QCOMPARE(whole.at(1).toMap(), (QVariantMap{{"status", "same"}, {"cells", QStringList{"1", "a"}}}));
        QCOMPARE(whole.constLast().toMap(), (QVariantMap{{"status", "removed"}, {"before", QStringList{"3", "c"}}}));
    }

    // A snapshot keeps its meaning: typed cells come back in the diff form,
    // and the model diffs clean against it in both modes.
    void snapshotDiffsClean()
    {
        ResultModel model;
        // Every column holds values that are easily lost on the way to text: integers beyond what
        // a double or a signed 64-bit type can hold, bytes that are no UTF-8, milliseconds, typed
        // nulls, NaN and infinity.
        model.setResult(result({"big", "blob", "day", "t", "n", "d", "s"},
                               {{qlonglong(9007199254740993LL), QByteArray("\xff\x01", 2), QDate(2024, 1, 31),
                                 QTime(10, 0), QVariant(QMetaType::fromType<int>()), std::nan(""), null()},
                                {qulonglong(18446744073709551615ULL), QByteArray("\xfe\x01", 2),
                                 QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0, 123)), QTime(11, 0), 1,
                                 std::numeric_limits<double>::infinity(), "x"}}));
        const QVariantMap snap = model.snapshot();
        QCOMPARE(snap.value("columns").toStringList(), model.columnNames());
        const QVariantList first = snap.value("rows").toList().at(0).toList();
        // The snapshot holds texts for these cells, so the wide integer keeps its last digit.
        QCOMPARE(first.at(0), QVariant(QStringLiteral("9007199254740993")));
        QCOMPARE(first.at(1), QVariant(QStringLiteral("\\xff01")));
        QCOMPARE(first.at(2), QVariant(QStringLiteral("2024-01-31")));
        // Nulls of type int and of type QString both come back as nullptr, while NaN is a value
        // and becomes the text "nan".
        QVERIFY(isJsNull(first.at(4)));
        QVERIFY(isJsNull(first.at(6)));
        QCOMPARE(first.at(5), QVariant(QStringLiteral("nan")));
        // Whole rows first, then the integer, blob and date columns as keys. NaN is not equal to
        // itself as a double; the rows come out the same because cells are compared by their
        // texts.
        for (int key : {-1, 0, 1, 2}) {
            const QVariantMap report = model.diffAgainst(snap, key);
            QVERIFY2(!report.value("differs").toBool(), qPrintable(QString::number(key)));
            QCOMPARE(report.value("summary").toMap().value("same").toInt(), 2);
        }
        // Blobs that differ only in bytes that are no UTF-8 still differ.
        QVariantMap other = snap;
        // toList() gives copies, so the edited cell has to be put back into its row, the row into
        // the list and the list into the map. snap itself stays as it was.
        QVariantList rows = other.value("rows").toList();
        QVariantList row = rows.at(1).toList();
        row[1] = QStringLiteral("\\xfd01");
        rows[1] = row;
        other.insert("rows", rows);
        // The key column is untouched, so the edited row is still found by its key and counts as
        // changed, not as one added and one removed.
        QCOMPARE(model.diffAgainst(other, 0).value("summary").toMap().value("changed").toInt(), 1);
        // The second row has the text "x" in its last column. A snapshot taken now holds the
        // filtered view, one row.
        model.setFilterText(QStringLiteral("x"));
        QCOMPARE(model.snapshot().value("rowCount").toInt(), 1);
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so the moc output has to be included
// after it. Without that include the class's meta-object code would be missing at link time.
VORLA_TEST_MAIN(TestResultAnalysis)
#include "tst_resultanalysis.moc"
