// ctest-labels: unit
#include "exactnumber.h"
#include "resultmodel.h"
#include "testmain.h"
#include "workpool.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cmath>
#include <memory>
#include <tuple>

namespace {
// A value that notes the thread it was last destroyed on: the thread that
// let the store holding it go.
struct Witness
{
    // Shared by the copies of one Witness, so the test can read the slot after its own Witness is
    // gone. It is atomic because the last copy may be destroyed on a pool thread while the slot is
    // read from the test's thread.
    std::shared_ptr<std::atomic<QThread *>> where = std::make_shared<std::atomic<QThread *>>(nullptr);
    // The declared destructor leaves the struct with copying and no implicit move, so a copy
    // shares the slot with its source. Each copy that dies overwrites the slot, and what remains
    // at the end is the thread of the last one to go.
    ~Witness()
    {
        if (where)
            where->store(QThread::currentThread());
    }
};
} // namespace
// Lets a QVariant carry a Witness as a cell value. The macro specialises a Qt template, so it has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Witness)

// The result grid model: roles, header, text forms, filter, sort, cell updates
// and the signals that the grid and its bars rely on.
class TestResultModel : public QObject
{
    Q_OBJECT

private:
    // Cells built here carry the decimal by its digits, not as a double: "12.50" is expected to
    // come back as "12.50" and 20 digits as the same 20 digits.
    static QVariant exact(const char *text) { return ExactNumber::variant(QString::fromLatin1(text)); }

    // Builds a result by hand, without a database. The rows are taken as given, so each inner list
    // should hold one value per entry in columns.
    static QueryResult result(const QStringList &columns, const QList<QVariantList> &rows,
                              bool truncated = false)
    {
        QueryResult r;
        r.success = true;
        r.columns = columns;
        r.rows = rows;
        r.truncated = truncated;
        return r;
    }

    // One text column per row, for the filter and sort tables.
    static QueryResult column(const QVariantList &values)
    {
        QList<QVariantList> rows;
        for (const QVariant &v : values)
            rows << QVariantList{v};
        // The name "v" is part of the contract with columnStats_data(), whose expected maps carry
        // it under "column".
        return result({QStringLiteral("v")}, rows);
    }

    // The source rows in display order, read back through a second column
    // that holds each row's source number.
    static QList<int> displayOrder(const ResultModel &model)
    {
        // Works only on results whose column 1 is an integer source number, as numbered() builds
        // them. cellValue() returns text, hence the conversion back to int.
        QList<int> rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << model.cellValue(r, 1).toInt();
        return rows;
    }

    // Puts the value in column 0 and its position in column 1: {"b", "a"} becomes the rows {"b",
    // 0} and {"a", 1}. Sorting column 0 then shows through column 1 where each row came from,
    // which is how ties are told apart.
    static QueryResult numbered(const QVariantList &values)
    {
        QList<QVariantList> rows;
        for (int i = 0; i < values.size(); ++i)
            rows << QVariantList{values.at(i), i};
        return result({QStringLiteral("v"), QStringLiteral("source")}, rows);
    }

    // Records every change signal of the model, in order.
    struct Recorder
    {
        // The lambdas capture this and are connected without a context object, so the connections
        // last as long as the model. Declare a Recorder after its model, don't copy or move it,
        // and don't change the model once it is gone.
        explicit Recorder(ResultModel *m)
        {
            // The slots run inside the emit, so the log has the exact order of emission. Tests
            // compare the whole list, which also catches a signal too many or one in the wrong
            // place.
            QObject::connect(m, &QAbstractItemModel::modelAboutToBeReset, [this] { log << "aboutToReset"; });
            QObject::connect(m, &QAbstractItemModel::modelReset, [this] { log << "reset"; });
            QObject::connect(m, &ResultModel::truncatedChanged, [this] { log << "truncated"; });
            QObject::connect(m, &ResultModel::sortColumnChanged, [this] { log << "sortColumn"; });
            QObject::connect(m, &ResultModel::sortOrderChanged, [this] { log << "sortOrder"; });
            QObject::connect(m, &ResultModel::columnNamesChanged, [this] { log << "columnNames"; });
            QObject::connect(m, &ResultModel::filterTextChanged, [this] { log << "filterText"; });
            QObject::connect(m, &ResultModel::totalRowCountChanged, [this] { log << "totalRowCount"; });
            QObject::connect(m, &ResultModel::countChanged, [this] { log << "count"; });
            // These four are recorded although sorting and filtering are expected to go through a
            // reset: if one of them turned up as well, the list comparison would fail.
            QObject::connect(m, &QAbstractItemModel::dataChanged, [this] { log << "dataChanged"; });
            QObject::connect(m, &QAbstractItemModel::layoutChanged, [this] { log << "layoutChanged"; });
            QObject::connect(m, &QAbstractItemModel::rowsInserted, [this] { log << "rowsInserted"; });
            QObject::connect(m, &QAbstractItemModel::rowsRemoved, [this] { log << "rowsRemoved"; });
        }
        QStringList log;
    };

private slots:
    void rolesAndHeader()
    {
        ResultModel model;
        // 0 is Qt::DisplayRole and 257 is Qt::UserRole + 1. The names are what a QML delegate
        // binds its required properties to, so renaming one here means renaming it in the
        // delegates.
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{0, "display"}, {257, "isNull"}}));

        // Three kinds of missing text: row 1 has NULLs that know their type, row 2 an invalid
        // QVariant, and row 2 also an empty string, which counts as a value.
        model.setResult(result({"id", "name"},
                               {{1, QStringLiteral("ann")},
                                {QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QString>())},
                                {QVariant(), QStringLiteral("")}}));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 2);
        const QModelIndex cell = model.index(0, 0);
        // A table has no children below its cells. A model that answered 3 here would look like a
        // tree to views and to QAbstractItemModelTester.
        QCOMPARE(model.rowCount(cell), 0);
        QCOMPARE(model.columnCount(cell), 0);

        // Display data is the text "1", not the number 1, since the delegate takes it as a string
        // property.
        QCOMPARE(model.data(model.index(0, 0)), QVariant(QStringLiteral("1")));
        QCOMPARE(model.data(model.index(0, 0), 257), QVariant(false));
        // A NULL of a number column must not show as "0".
        for (int col = 0; col < 2; ++col) {
            // The display of a NULL has to be a real, empty QString. An invalid or null variant
            // can't be assigned to a required string property without a warning, and the NULL mark
            // travels in role 257 instead.
            const QVariant display = model.data(model.index(1, col));
            QCOMPARE(display.typeId(), int(QMetaType::QString));
            QVERIFY(!display.isNull());
            QCOMPARE(display.toString(), QString());
            QCOMPARE(model.data(model.index(1, col), 257), QVariant(true));
        }
        QCOMPARE(model.data(model.index(2, 0), 257), QVariant(true)); // invalid value
        QCOMPARE(model.data(model.index(2, 1), 257), QVariant(false)); // empty text is no NULL
        // Roles other than the two named ones yield an invalid variant, and so do indexes past the
        // last row or column, for which index() returns an invalid QModelIndex.
        QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
        QVERIFY(!model.data(model.index(3, 0)).isValid());
        QVERIFY(!model.data(model.index(0, 2)).isValid());

        QCOMPARE(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("name")));
        QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
        QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
        // Row headers are the section plus one, so section 3 reads 4. The model has three rows
        // here, so the number is given even for a section past the last row.
        const QVariant rowNumber = model.headerData(3, Qt::Vertical);
        QCOMPARE(rowNumber.typeId(), int(QMetaType::Int));
        QCOMPARE(rowNumber.toInt(), 4);
        // Headers answer the display role alone; the NULL role has no meaning for them.
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(!model.headerData(0, Qt::Vertical, 257).isValid());
    }

    void displayText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("date") << QVariant(QDate(2024, 5, 1)) << "2024-05-01";
        // As a date-time: milliseconds when they are not 0.
        QTest::newRow("time, 7 ms") << QVariant(QTime(13, 45, 0, 7)) << "13:45:00.007";
        // Milliseconds are left out when they are 0 and padded to three digits otherwise: 7 ms
        // gives ".007" and 120 ms gives ".120".
        QTest::newRow("time, 0 ms") << QVariant(QTime(13, 45, 0)) << "13:45:00";
        QTest::newRow("date-time, 0 ms") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(13, 45)))
                                         << "2024-05-01 13:45:00";
        QTest::newRow("date-time, 7 ms") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(13, 45, 0, 7)))
                                         << "2024-05-01 13:45:00.007";
        QTest::newRow("date-time, 120 ms") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3, 120)))
                                           << "2024-05-01 09:05:03.120";
        QTest::newRow("int") << QVariant(-42) << "-42";
        // 9007199254740993 is 2^53 + 1, which a double can't hold. A detour through double would
        // print 9007199254740992.
        QTest::newRow("qlonglong") << QVariant(qlonglong(9007199254740993)) << "9007199254740993";
        QTest::newRow("double") << QVariant(2.5) << "2.5";
        // The sign of a negative zero is kept, so the text tells -0.0 from 0.0.
        QTest::newRow("negative zero") << QVariant(-0.0) << "-0";
        QTest::newRow("bool") << QVariant(true) << "true";
        // Markup, quotes and line breaks go through unchanged: escaping is not the job of this
        // function, and copies need the value as it is.
        QTest::newRow("text with markup") << QVariant(QStringLiteral("<img src=x>\n'\"")) << "<img src=x>\n'\"";
        // A typed NULL of int would convert to "0" through QVariant's own toString(), so NULL has
        // to be handled before the value is formatted.
        QTest::newRow("null int") << QVariant(QMetaType::fromType<int>()) << "";
        QTest::newRow("null date-time") << QVariant(QMetaType::fromType<QDateTime>()) << "";
        QTest::newRow("invalid") << QVariant() << "";
        // Exact decimals digit for digit, as the server wrote them.
        QTest::newRow("numeric, 20 digits") << exact("12345678901234.123456") << "12345678901234.123456";
        QTest::newRow("numeric, small") << exact("0.000001") << "0.000001";
        // The trailing zero belongs to the value's scale; "12.5" would be a different text even
        // though the number is equal.
        QTest::newRow("numeric, scale kept") << exact("12.50") << "12.50";
        QTest::newRow("numeric NaN") << exact("NaN") << "NaN";
    }
    void displayText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        // displayText() is static and needs no model. Other tests here use it as the reference for
        // what a cell reads as, so a mistake in it has to be caught by these literal texts.
        QCOMPARE(ResultModel::displayText(value), text);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("rows");
        // rows: 0 xabcx | 1 AB, C | 2 "a b" | 3 NULL, 12 | 4 Abc-1
        QTest::newRow("substring, any case") << "ABC" << QList<int>{0, 4};
        // Only "a b" holds a blank. If the filter were trimmed it would become empty and let all
        // five rows through.
        QTest::newRow("one blank, not trimmed") << " " << QList<int>{2};
        // The int 12 is matched by its display text, in a row whose first cell is NULL, so a NULL
        // must not end the search of its row.
        QTest::newRow("number cell") << "12" << QList<int>{3};
        QTest::newRow("nothing") << "zzz" << QList<int>{};
        // Read as a wildcard or a regular expression, "a*" would match several rows. As plain text
        // it is found in none.
        QTest::newRow("no syntax") << "a*" << QList<int>{};
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QList<int>, rows);
        ResultModel model;
        // Row 1 holds "AB" and "C" side by side: the filter "ABC" must not match across two cells.
        // The third column carries the source number, and no filter in the table is a part of 0 to
        // 4, so that column adds no matches.
        model.setResult(result({"a", "b", "source"},
                               {{"xabcx", "", 0},
                                {"AB", "C", 1},
                                {"a b", "", 2},
                                {QVariant(QMetaType::fromType<QString>()), 12, 3},
                                {"Abc-1", "", 4}}));
        model.setFilterText(filter);
        // count() and rowCount() follow the filter, while totalRowCount() stays at the five rows
        // of the result.
        QCOMPARE(model.count(), rows.size());
        QCOMPARE(model.rowCount(), rows.size());
        QCOMPARE(model.totalRowCount(), 5);
        QList<int> shown;
        for (int r = 0; r < model.rowCount(); ++r)
            shown << model.cellValue(r, 2).toInt();
        QCOMPARE(shown, rows);
    }

    void columnStats_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QVariantMap>("expected");
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        // The text "3.5" counts as a number here: 2 + 3.5 - 1.5 = 4, and the mean divides by the 3
        // values, not by the 4 rows. The NULL is counted under "nulls" alone. The sums are doubles
        // because the column holds one.
        QTest::newRow("numbers, texts and a NULL")
            << QVariantList{2, QStringLiteral("3.5"), null, -1.5} << QString()
            << QVariantMap{{"column", "v"}, {"count", 3}, {"nulls", 1}, {"distinct", 3}, {"numeric", true},
                           {"sum", 4.0}, {"avg", 4.0 / 3}, {"min", -1.5}, {"max", 3.5}};
        // One text that is no number drops sum, avg, min and max from the map altogether. The two
        // equal 1s make "distinct" 2 out of a count of 3.
        QTest::newRow("one word makes it text")
            << QVariantList{1, QStringLiteral("x"), 1} << QString()
            << QVariantMap{{"column", "v"}, {"count", 3}, {"nulls", 0}, {"distinct", 2}, {"numeric", false}};
        // "nan" would parse as a double, yet it makes the column text, since a sum or minimum with
        // a NaN in it means nothing.
        QTest::newRow("NaN is no number")
            << QVariantList{1, QStringLiteral("nan")} << QString()
            << QVariantMap{{"column", "v"}, {"count", 2}, {"nulls", 0}, {"distinct", 2}, {"numeric", false}};
        // NULLs are neither values nor distinct values, and a column without values is not
        // numeric.
        QTest::newRow("only NULLs")
            << QVariantList{null, null} << QString()
            << QVariantMap{{"column", "v"}, {"count", 0}, {"nulls", 2}, {"distinct", 0}, {"numeric", false}};
        // The filter "2" keeps 25 and 20 and drops 10, so the sum is 45 and the mean 22.5.
        // Statistics are taken over the view, not over the whole result.
        QTest::newRow("over the rows in view")
            << QVariantList{10, 25, 20} << QStringLiteral("2")
            << QVariantMap{{"column", "v"}, {"count", 2}, {"nulls", 0}, {"distinct", 2}, {"numeric", true},
                           {"sum", 45.0}, {"avg", 22.5}, {"min", 20.0}, {"max", 25.0}};
        // Integers and exact decimals: sum, min and max digit for digit (as
        // texts, so that QML's doubles never round them).
        QTest::newRow("integers past 2^53")
            << QVariantList{qlonglong(9007199254740993LL), 1, qlonglong(-9007199254740993LL), qlonglong(9007199254740993LL)}
            << QString()
            << QVariantMap{{"column", "v"}, {"count", 4}, {"nulls", 0}, {"distinct", 3}, {"numeric", true},
                           {"sum", "9007199254740994"}, {"avg", "2251799813685248.500000"},
                           {"min", "-9007199254740993"}, {"max", "9007199254740993"}};
        // 0.1 + 0.20 + 7 - 0.000001 = 7.299999, added to 12345678901234.123456 gives
        // 12345678901241.423455. Divided by 5 the mean is 2469135780248.284691, written with six
        // decimals more than the sum has. The text "-0.000001" takes part exactly, too.
        QTest::newRow("exact decimals")
            << QVariantList{exact("0.1"), exact("0.20"), exact("12345678901234.123456"), 7, QStringLiteral("-0.000001")}
            << QString()
            << QVariantMap{{"column", "v"}, {"count", 5}, {"nulls", 0}, {"distinct", 5}, {"numeric", true},
                           {"sum", "12345678901241.423455"}, {"avg", "2469135780248.284691000000"},
                           {"min", "-0.000001"}, {"max", "12345678901234.123456"}};
        // -9007199254740993 / 3 is exactly -3002399751580331. A sum held as a double would already
        // have been rounded to -9007199254740992. The two zeros count once in "distinct".
        QTest::newRow("mean on the digits, halves away from zero")
            << QVariantList{qlonglong(-9007199254740993LL), 0, 0} << QString()
            << QVariantMap{{"column", "v"}, {"count", 3}, {"nulls", 0}, {"distinct", 2}, {"numeric", true},
                           {"sum", "-9007199254740993"}, {"avg", "-3002399751580331.000000"},
                           {"min", "-9007199254740993"}, {"max", "0"}};
        // The exact NaN has the same effect as the text "nan" above, whatever type holds it.
        QTest::newRow("exact NaN makes it no number")
            << QVariantList{exact("1"), exact("NaN")} << QString()
            << QVariantMap{{"column", "v"}, {"count", 2}, {"nulls", 0}, {"distinct", 2}, {"numeric", false}};
        // With no row in view the map still has the keys of a text column, so a reader can rely on
        // the counts being there.
        QTest::newRow("nothing in view")
            << QVariantList{1} << QStringLiteral("zzz")
            << QVariantMap{{"column", "v"}, {"count", 0}, {"nulls", 0}, {"distinct", 0}, {"numeric", false}};
    }
    void columnStats()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, filter);
        QFETCH(QVariantMap, expected);
        ResultModel model;
        model.setResult(column(values));
        model.setFilterText(filter);
        const QVariantMap stats = model.columnStats(0);
        // Comparing the key lists first proves that sum, avg, min and max are absent when the
        // column is not numeric. The loop below would not notice extra keys, since it walks the
        // expected ones.
        QCOMPARE(stats.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // The type of the expected value picks the comparison: doubles are compared with a
            // relative tolerance, anything else, the digit-for-digit texts included, must be
            // equal. The tolerance is relative, so an expected 0.0 would match nothing but an
            // exact zero.
            if (it.value().typeId() == QMetaType::Double)
                QVERIFY2(qFuzzyCompare(stats.value(it.key()).toDouble(), it.value().toDouble()), qPrintable(it.key()));
            else
                QCOMPARE(stats.value(it.key()), it.value());
        }
        // A column the result does not have.
        QVERIFY(model.columnStats(1).isEmpty());
        // A column number outside the result gives an empty map, not one filled with zeros.
        QVERIFY(model.columnStats(-1).isEmpty());
    }

    void sortOrderOfValues_data()
    {
        QTest::addColumn<QVariantList>("values");
        // The numbers are those of Qt::SortOrder: 0 is ascending, 1 descending. "rows" lists
        // source rows in the order they should be shown.
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("rows");
        const QVariant nullText = QVariant(QMetaType::fromType<QString>());
        const QVariant nullInt = QVariant(QMetaType::fromType<int>());
        // 3 and 10 come first by value, then "2x", which does not parse as a number as a whole and
        // so sorts as text after them.
        QTest::newRow("numbers before texts")
            << QVariantList{"10", "2x", "3"} << 0 << QList<int>{2, 0, 1};
        // As texts "10" would come before "9". The values are strings here, so the order has to
        // parse them.
        QTest::newRow("numbers by value")
            << QVariantList{"10", "9", "-1.5"} << 0 << QList<int>{2, 1, 0};
        QTest::newRow("typed numbers")
            << QVariantList{qlonglong(10), 9.5, -3} << 0 << QList<int>{2, 1, 0};
        QTest::newRow("texts without case")
            << QVariantList{"b", "A", "c"} << 0 << QList<int>{1, 0, 2};
        // "nan" must sort as text after "abc". Taken as a double it would compare false with
        // everything and leave the sort without a valid order.
        QTest::newRow("nan is a text")
            << QVariantList{"nan", "1", "abc"} << 0 << QList<int>{1, 2, 0};
        // Blanks around a number are ignored when it is parsed: " 5 " sorts as 5, between 4 and
        // the text "x".
        QTest::newRow("blanks around a number")
            << QVariantList{" 5 ", "4", "x"} << 0 << QList<int>{1, 0, 2};
        // Ties keep source order in descending order as well. Simply reversing the ascending order
        // 1, 0, 2 would give 2, 0, 1 and swap the two equal rows.
        QTest::newRow("descending keeps ties in source order")
            << QVariantList{"2", "1", "2"} << 1 << QList<int>{0, 2, 1};
        QTest::newRow("ascending ties in source order")
            << QVariantList{"a", "B", "A", "b"} << 0 << QList<int>{0, 2, 1, 3};
        // "B" and "b" are equal without case, so rows 1 and 3 stay in source order, followed by
        // rows 0 and 2.
        QTest::newRow("descending ties in source order")
            << QVariantList{"a", "B", "A", "b"} << 1 << QList<int>{1, 3, 0, 2};
        // A NULL takes the place of an empty text. Texts come after numbers, so it ends up last
        // here; in the text column below the empty text comes before "a", so it ends up first.
        // Descending turns that around.
        QTest::newRow("NULL last in a number column")
            << QVariantList{3, nullInt, 1} << 0 << QList<int>{2, 0, 1};
        QTest::newRow("NULL first in a text column")
            << QVariantList{"b", nullText, "a"} << 0 << QList<int>{1, 2, 0};
        QTest::newRow("NULL last descending in a text column")
            << QVariantList{"b", nullText, "a"} << 1 << QList<int>{0, 2, 1};
        // The blank sorts before letters, so "a b" precedes "ab", and a text that is the beginning
        // of another, as "b" is of "ba", goes first.
        QTest::newRow("letter by letter") << QVariantList{"ba", "ab", "b", "a b"} << 0 << QList<int>{3, 1, 2, 0};
        // The texts differ only after eleven shared characters and in case, so comparing a short
        // beginning is not enough. Rows 1 and 3 are equal once folded and keep their source order.
        QTest::newRow("long shared beginnings")
            << QVariantList{"prefix-long-b", "PREFIX-LONG-a", "prefix-long", "prefix-lonG-a"} << 0
            << QList<int>{2, 1, 3, 0};
        // The capital and small forms of the non-ASCII letter fold to the same one, so the next
        // letters decide between rows 0 and 1. Row 3 lies outside the 16-bit range and is stored
        // as a surrogate pair.
        QTest::newRow("non-ASCII case")
            << QVariantList{QStringLiteral("\u00C4Bc"), QStringLiteral("\u00E4bd"), "abc", QStringLiteral("\U0001D400")}
            << 0 << QList<int>{2, 0, 1, 3};
        // Neighbours that one double cannot tell apart keep their order.
        QTest::newRow("exact decimals past a double")
            << QVariantList{exact("12345678901234567.5"), exact("12345678901234567.25"), exact("-0.000001"),
                            exact("12345678901234567"), exact("12345678901234567.50")}
            << 0 << QList<int>{2, 3, 1, 0, 4};
        QTest::newRow("exact decimals descending")
            << QVariantList{exact("0.30000000000000001"), exact("0.3"), exact("0.30000000000000002")}
            << 1 << QList<int>{2, 0, 1};
        // As doubles, 2^53 + 1 and 2^53 would tie and stay in source order, 0 before 1; by exact
        // value row 1 goes first. The largest unsigned value must come last, although its bits
        // read as a signed integer would be -1.
        QTest::newRow("integers past 2^53")
            << QVariantList{qlonglong(9007199254740993LL), qlonglong(9007199254740992LL),
                            qulonglong(18446744073709551615ULL), qlonglong(-9007199254740993LL), qlonglong(-9007199254740992LL)}
            << 0 << QList<int>{3, 4, 1, 0, 2};
        // The NaN sorts after both numbers, as the text "nan" does, although its column is
        // otherwise numeric.
        QTest::newRow("exact NaN is a text") << QVariantList{exact("NaN"), exact("1.5"), 1} << 0 << QList<int>{2, 1, 0};
        // The display form puts year, month and day in falling weight with padding, so text order
        // is date order for these values.
        QTest::newRow("dates as text")
            << QVariantList{QDate(2024, 1, 2), QDate(2023, 12, 31), QDate(2024, 1, 1)} << 0
            << QList<int>{1, 2, 0};
    }
    void sortOrderOfValues()
    {
        QFETCH(QVariantList, values);
        QFETCH(int, order);
        QFETCH(QList<int>, rows);
        ResultModel model;
        // numbered() adds the source column that displayOrder() reads back. Without it equal
        // values could not be told apart and the tie rows would prove nothing.
        model.setResult(numbered(values));
        model.sort(0, Qt::SortOrder(order));
        QCOMPARE(displayOrder(model), rows);
        QCOMPARE(model.sortColumn(), 0);
        QCOMPARE(model.sortOrder(), order);
    }

    void sortSignals()
    {
        ResultModel model;
        model.setResult(numbered({"b", "a", "c"}));
        Recorder rec(&model);

        // The result has columns 0 and 1. A request for -1 or 2 is ignored without a reset, so a
        // view keeps its scroll position and selection.
        model.sort(-1);
        model.sort(2);
        QCOMPARE(rec.log, QStringList());
        QCOMPARE(displayOrder(model), (QList<int>{0, 1, 2}));

        // The first sort reports both the column and the order, after the reset, so a handler that
        // reads the model sees rows and sort state that agree.
        model.sort(0, Qt::AscendingOrder);
        QCOMPARE(rec.log, (QStringList{"aboutToReset", "reset", "sortColumn", "sortOrder"}));
        rec.log.clear();
        // The column is the same, so only the order is reported.
        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(rec.log, (QStringList{"aboutToReset", "reset", "sortOrder"}));
        QCOMPARE(displayOrder(model), (QList<int>{2, 0, 1}));
        rec.log.clear();

        // Clearing takes the column back to -1 and leaves the order as it was, at descending,
        // which is why sortOrder is not signalled.
        model.clearSort();
        QCOMPARE(rec.log, (QStringList{"aboutToReset", "reset", "sortColumn"}));
        QCOMPARE(model.sortColumn(), -1);
        QCOMPARE(model.sortOrder(), 1);
        rec.log.clear();
        // With no sort in force there is nothing to undo, so not even a reset is sent.
        model.clearSort();
        QCOMPARE(rec.log, QStringList());

        // The order survives a new result and clearing.
        model.setResult(numbered({"x"}));
        QCOMPARE(model.sortOrder(), 1);
        model.clear();
        QCOMPARE(model.sortOrder(), 1);
        QCOMPARE(model.sortColumn(), -1);
    }

    void clearSortKeepsFilter()
    {
        ResultModel model;
        model.setResult(numbered({"ab", "x", "b", "ba"}));
        model.setFilterText(QStringLiteral("b"));
        model.sort(0, Qt::DescendingOrder);
        // "b" is found in "ab", "b" and "ba"; descending that is "ba", "b", "ab", the source rows
        // 3, 2 and 0.
        QCOMPARE(displayOrder(model), (QList<int>{3, 2, 0}));
        model.clearSort();
        QCOMPARE(model.filterText(), QStringLiteral("b"));
        QCOMPARE(displayOrder(model), (QList<int>{0, 2, 3}));
        // A new filter re-applies an active sort.
        model.sort(0, Qt::AscendingOrder);
        // The filter goes from "b" to "a" with the sort still set: "ab" and "ba" remain, in
        // ascending order. With the filter emptied, "x" returns at its sorted place at the end and
        // not at its source row 1.
        model.setFilterText(QStringLiteral("a"));
        QCOMPARE(displayOrder(model), (QList<int>{0, 3}));
        model.setFilterText(QString());
        QCOMPARE(displayOrder(model), (QList<int>{0, 2, 3, 1}));
    }

    void contentSignals()
    {
        ResultModel model;
        model.sort(0, Qt::DescendingOrder); // no columns yet: ignored
        Recorder rec(&model);
        // What a change of content sends, in order: the reset first, then each property. The list
        // is the same whether or not a value changed, so the first setResult() reports filterText
        // although the filter was empty before. sortOrder is missing on purpose, since the order
        // survives.
        const QStringList content{"aboutToReset", "reset", "truncated", "columnNames", "filterText",
                                  "sortColumn", "totalRowCount", "count"};

        model.setResult(result({"a"}, {{1}, {2}, {3}}, true));
        QCOMPARE(rec.log, content);
        QVERIFY(model.truncated());
        QCOMPARE(model.columnNames(), QStringList{"a"});
        QCOMPARE(model.count(), 3);
        QCOMPARE(model.totalRowCount(), 3);
        rec.log.clear();

        // One row of three is left, so count is reported; the total has not changed and stays
        // silent.
        model.setFilterText(QStringLiteral("2"));
        QCOMPARE(rec.log, (QStringList{"aboutToReset", "reset", "filterText", "count"}));
        rec.log.clear();
        // Setting the filter it already has does nothing, which spares a reset while bindings
        // write the same text back.
        model.setFilterText(QStringLiteral("2"));
        QCOMPARE(rec.log, QStringList());

        // Puts a sort in force besides the filter, so that the next result has both to drop. Its
        // signals are cleared away because the sort itself is covered elsewhere.
        model.sort(0);
        rec.log.clear();
        model.setResult(result({"a", "b"}, {{1, 2}}));
        QCOMPARE(rec.log, content);
        QCOMPARE(model.filterText(), QString());
        QCOMPARE(model.sortColumn(), -1);
        QVERIFY(!model.truncated());
        QCOMPARE(model.count(), 1);
        rec.log.clear();

        // clear() sends the same list as a new result, so listeners need no separate path for it.
        model.clear();
        QCOMPARE(rec.log, content);
        QCOMPARE(model.columnCount(), 0);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.totalRowCount(), 0);
    }

    void setCellValueChangesOneCell()
    {
        // Kept beside the model on purpose: Qt's lists are implicitly shared, and the edit below
        // must not show through in this copy.
        const QueryResult original = numbered({"a", "c", "b"});
        ResultModel model;
        model.setResult(original);
        model.sort(0, Qt::DescendingOrder); // c, b, a
        Recorder rec(&model);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Display row 0 is source row 1, the "c", since the view is sorted descending.
        // setCellValue() takes display rows; setSourceCellValue() is the one for source rows.
        model.setCellValue(0, 0, QStringLiteral("a0"));
        QCOMPARE(rec.log, QStringList{"dataChanged"});
        QCOMPARE(changed.size(), 1);
        // Both corners are the same index, so a view refreshes one cell. Both roles are listed
        // because an edit can change the text and the NULL mark at once.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(0, 0));
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), (QList<int>{0, 257}));
        // The row keeps its place although it no longer fits the order.
        QCOMPARE(displayOrder(model), (QList<int>{1, 2, 0}));
        QCOMPARE(model.cellValue(0, 0), QStringLiteral("a0"));
        // The executor's copy of the result is not written through.
        QCOMPARE(original.rows.at(1).at(0).toString(), QStringLiteral("c"));

        // An edit to NULL has to raise the NULL mark, not merely empty the text.
        model.setCellValue(1, 0, QVariant(QMetaType::fromType<QString>()));
        QCOMPARE(model.data(model.index(1, 0), 257), QVariant(true));

        rec.log.clear();
        // With three rows and two columns, each of these lies just outside one edge. They are
        // dropped without a signal.
        model.setCellValue(3, 0, 1);
        model.setCellValue(-1, 0, 1);
        model.setCellValue(0, 2, 1);
        model.setCellValue(0, -1, 1);
        QCOMPARE(rec.log, QStringList());
    }

    // An edit sent for one row lands on that row although the view was
    // sorted and filtered while it was in flight.
    void sourceRowSurvivesSortAndFilter()
    {
        ResultModel model;
        model.setResult(numbered({"pear", "apple", "plum", "apricot"}));
        model.sort(0, Qt::AscendingOrder); // apple, apricot, pear, plum
        // The source row is the stable handle for an edit: display row 2 shows "pear", which is
        // source row 0, and that number stays valid while the view is rearranged.
        const int source = model.sourceRowAt(2);
        QCOMPARE(source, 0);
        // A display row outside the view has no source row and gives -1, which
        // setSourceCellValue() ignores in turn.
        QCOMPARE(model.sourceRowAt(4), -1);
        QCOMPARE(model.sourceRowAt(-1), -1);

        model.setFilterText(QStringLiteral("p")); // every row still, sorted
        model.sort(0, Qt::DescendingOrder); // plum, pear, apricot, apple
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The view is now plum, pear, apricot, apple, so source row 0 is found at display row 1
        // and the signal must carry that index, not row 0 or the old row 2.
        model.setSourceCellValue(source, 0, QStringLiteral("peach"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(1, 0));
        QCOMPARE(model.cellValue(1, 0), QStringLiteral("peach"));
        // Column 1 still reads 0, which shows that the value went into the row it was meant for
        // and not into whichever row had that place.
        QCOMPARE(model.cellValue(1, 1), QStringLiteral("0"));
        QCOMPARE(model.cellValue(0, 0), QStringLiteral("plum"));

        // A row filtered out of the view takes the value without a signal.
        model.setFilterText(QStringLiteral("plu"));
        changed.clear();
        // "apple" is filtered out and has no index in the view, so there is nothing to signal. The
        // value is stored all the same and shows once the filter is gone.
        model.setSourceCellValue(1, 0, QStringLiteral("quince"));
        QCOMPARE(changed.size(), 0);
        model.setFilterText(QString());
        // Without filter and sort, display rows are source rows again, so row 1 can be read
        // directly.
        model.clearSort();
        QCOMPARE(model.cellValue(1, 0), QStringLiteral("quince"));

        // Row 9, column 5 and row -1 are outside the four rows and two columns and are ignored, as
        // in setCellValue().
        model.setSourceCellValue(9, 0, QStringLiteral("x"));
        model.setSourceCellValue(0, 5, QStringLiteral("x"));
        model.setSourceCellValue(-1, 0, QStringLiteral("x"));
        QCOMPARE(changed.size(), 0);
    }

    void columnKinds_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("kind");
        QTest::newRow("ints") << QVariantList{1, 2} << "number";
        // NULLs say nothing about the kind; integers and doubles together are still numbers.
        QTest::newRow("ints, doubles and NULL") << QVariantList{qlonglong(1), 2.5, QVariant()} << "number";
        // With no value to go by, the kind falls back to text.
        QTest::newRow("only NULL") << QVariantList{QVariant(), QVariant()} << "text";
        QTest::newRow("no rows") << QVariantList{} << "text";
        // The kind follows the type a value is held as, not what its text parses to. This differs
        // from columnStats() and sort(), which do read "3.5" as a number.
        QTest::newRow("digits as text") << QVariantList{QStringLiteral("007")} << "text";
        QTest::newRow("one text among numbers") << QVariantList{1, QStringLiteral("x"), 3} << "text";
        QTest::newRow("typed NULL of text") << QVariantList{QVariant(QMetaType::fromType<QString>()), 4} << "number";
        // An exact NaN is still held as a decimal and leaves the kind at number, although
        // statistics and sorting treat it as text.
        QTest::newRow("exact decimals") << QVariantList{exact("12.50"), exact("NaN"), 3} << "number";
    }

    void columnKinds()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, kind);
        ResultModel model;
        QList<QVariantList> rows;
        // A text column goes in front, so the kinds have to be worked out per column and returned
        // in column order.
        for (const QVariant &v : values)
            rows << QVariantList{QStringLiteral("t"), v};
        model.setResult(result({QStringLiteral("label"), QStringLiteral("v")}, rows));
        QCOMPARE(model.columnKinds(), (QStringList{QStringLiteral("text"), kind}));
        // An edit stores text; the kind stays until the next result.
        if (!values.isEmpty()) {
            // The kind is a property of the result as it came. If it followed edits, typing one
            // word into a number column would change how the whole column is treated.
            model.setCellValue(0, 1, QStringLiteral("new"));
            QCOMPARE(model.columnKinds().at(1), kind);
        }
        model.setResult(result({QStringLiteral("n")}, {{QStringLiteral("a")}}));
        QCOMPARE(model.columnKinds(), QStringList{QStringLiteral("text")});
    }

    // A column's kind is read from how it is held: the one cell that makes
    // it text (or a number) may lie in any block of rows, in the arrays or
    // beside them.
    void columnKindsOfManyRows_data()
    {
        QTest::addColumn<QVariant>("fill");
        QTest::addColumn<int>("at");
        QTest::addColumn<QVariant>("odd");
        QTest::addColumn<QString>("kind");
        const QVariant nullInt(QMetaType::fromType<int>());
        // One text at row 69000, after tens of thousands of integers, has to be enough. Looking at
        // the first rows, or at the first block alone, would miss it.
        QTest::newRow("ints, a text in the second block") << QVariant(7) << 69000 << QVariant(QStringLiteral("x"))
                                                          << "text";
        QTest::newRow("ints, a double in the last row") << QVariant(7) << 69999 << QVariant(2.5) << "number";
        // The opposite case: nothing but NULLs until the last row, so the search for a first value
        // must not give up early.
        QTest::newRow("NULLs, one number at the end") << nullInt << 69999 << QVariant(3) << "number";
        QTest::newRow("NULLs, one text at the end") << nullInt << 69999 << QVariant(QStringLiteral("3")) << "text";
        QTest::newRow("NULLs alone") << nullInt << 69999 << nullInt << "text";
        // A single number among texts does not change the kind, even when it is the first value
        // met.
        QTest::newRow("texts, a number in the first row") << QVariant(QStringLiteral("a")) << 0 << QVariant(1)
                                                          << "text";
        // The odd cell is a NULL that carries the type text. Its type must be ignored, or the
        // column of doubles would turn into text.
        QTest::newRow("doubles, a NULL of text") << QVariant(0.5) << 65536 << QVariant(QMetaType::fromType<QString>())
                                                 << "number";
    }
    void columnKindsOfManyRows()
    {
        QFETCH(QVariant, fill);
        QFETCH(int, at);
        QFETCH(QVariant, odd);
        QFETCH(QString, kind);
        QVariantList column(70000, fill);
        column[at] = odd;
        ResultModel model;
        model.setResult(numbered(column));
        // The second column holds the row numbers from numbered(), which are integers, so its kind
        // is number in each case.
        QCOMPARE(model.columnKinds(), (QStringList{kind, QStringLiteral("number")}));
    }

    void cellTexts()
    {
        ResultModel model;
        model.setResult(result({"n", "t", "s"},
                               {{1, QVariant(QMetaType::fromType<QString>()), "a b"},
                                {2, "tab\there", "line\nbreak"}}));
        // A NULL becomes an empty field: its two tabs stay next to each other, so the fields after
        // it keep their columns.
        QCOMPARE(model.rowAsTsv(0), QStringLiteral("1\t\ta b"));
        // Tabs and line breaks inside a cell are copied as they are, without quoting.
        QCOMPARE(model.rowAsTsv(1), QStringLiteral("2\ttab\there\tline\nbreak"));
        // Rows outside the view give an empty string, as cellValue() does for rows and columns
        // outside it.
        QCOMPARE(model.rowAsTsv(2), QString());
        QCOMPARE(model.rowAsTsv(-1), QString());
        QCOMPARE(model.cellValue(1, 2), QStringLiteral("line\nbreak"));
        QCOMPARE(model.cellValue(1, 3), QString());
        QCOMPARE(model.cellValue(2, 0), QString());
        // Both functions take display rows: after the descending sort the old row 0 is read as row
        // 1. With a filter that matches nothing there is no row 0 at all.
        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(model.cellValue(0, 0), QStringLiteral("2"));
        QCOMPARE(model.rowAsTsv(1), QStringLiteral("1\t\ta b"));
        model.setFilterText(QStringLiteral("zzz"));
        QCOMPARE(model.cellValue(0, 0), QString());
    }

    // What the grid is handed of a long value: its start, cut at a line
    // break or before the thousandth character, never inside a surrogate
    // pair, with an ellipsis; copies and exports read the whole value.
    void longValuesShowTheirStart_data()
    {
        const qsizetype n = ResultModel::kShownChars;
        // One character to a reader but two UTF-16 units in a QString, so it can be used to place
        // a pair on either side of the cut.
        const QString clef = QStringLiteral("\U0001D11E");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        // A value of exactly the limit is shown whole. The line break in the next row doesn't cut
        // either, since the value as a whole is short enough.
        QTest::newRow("short") << QVariant(QString(n, u'a')) << QString(n, u'a');
        QTest::newRow("short with a break") << QVariant(QStringLiteral("a\nb")) << QStringLiteral("a\nb");
        // The ellipsis comes on top of the limit: n + 1 characters become n characters and the
        // ellipsis.
        QTest::newRow("one past") << QVariant(QString(n + 1, u'a')) << QString(n, u'a') + QChar(0x2026);
        QTest::newRow("megabytes") << QVariant(QString(3000000, u'x')) << QString(n, u'x') + QChar(0x2026);
        // The pair takes the units n - 1 and n, so a cut at n would leave half of it. The cut
        // moves back by one and n - 1 characters are shown.
        QTest::newRow("pair across the cut") << QVariant(QString(n - 1, u'a') + clef + QString(10, u'b'))
                                             << QString(n - 1, u'a') + QChar(0x2026);
        // Here the pair takes the units n - 2 and n - 1 and just fits, so it must not be dropped
        // by too careful a cut.
        QTest::newRow("pair before the cut") << QVariant(QString(n - 2, u'a') + clef + QString(10, u'b'))
                                             << QString(n - 2, u'a') + clef + QChar(0x2026);
        QTest::newRow("first line") << QVariant(QStringLiteral("first\n") + QString(n, u'b'))
                                    << QStringLiteral("first") + QChar(0x2026);
        // The cut comes before the CR, so no stray control character is left in front of the
        // ellipsis.
        QTest::newRow("CR") << QVariant(QStringLiteral("first\r\n") + QString(n, u'b'))
                            << QStringLiteral("first") + QChar(0x2026);
        // A break at the very start leaves nothing to show but the ellipsis, which still tells the
        // cell apart from an empty one.
        QTest::newRow("break at the start") << QVariant(QStringLiteral("\n") + QString(n, u'b')) << QString(QChar(0x2026));
        QTest::newRow("bytes") << QVariant(QByteArray(n + 5, 'z')) << QString(n, u'z') + QChar(0x2026);
    }

    void longValuesShowTheirStart()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        ResultModel model;
        model.setResult(result({"v"}, {{value}}));
        QCOMPARE(model.data(model.index(0, 0)).toString(), shown);
        // The expected whole text is built here and not through displayText(). The bytes in the
        // table are plain ASCII, so Latin-1 gives the same text as UTF-8 would.
        const QString whole = value.typeId() == QMetaType::QByteArray ? QString::fromLatin1(value.toByteArray())
                                                                       : value.toString();
        QCOMPARE(model.cellValue(0, 0), whole);
        // The row has one cell and so no tabs; equal length is enough to show that the copy wasn't
        // cut.
        QCOMPARE(model.rowAsTsv(0).size(), whole.size());
    }

    void modelTesterStaysSilent()
    {
        ResultModel model;
        // Attached before the first result, so it sees each change that follows. In Fatal mode an
        // inconsistent signal or index ends the test, so the calls need few checks of their own.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setResult(result({"id", "name", "at"},
                               {{3, "c", QDateTime(QDate(2024, 1, 1), QTime(1, 2))},
                                {1, QVariant(QMetaType::fromType<QString>()), QVariant()},
                                {2, "b", QDateTime(QDate(2023, 1, 1), QTime(1, 2, 3, 4))}}));
        // Leaves just the row with "b", so the edit that follows lands on the only row in view and
        // the next filter change brings rows back.
        model.setFilterText(QStringLiteral("b"));
        model.sort(0, Qt::DescendingOrder);
        model.setCellValue(0, 1, QStringLiteral("bb"));
        model.setFilterText(QString());
        // Sorts the date column, which holds an invalid value among the dates.
        model.sort(2);
        model.setCellValue(2, 2, QVariant());
        model.clearSort();
        model.clear();
        // Columns without rows: sorting and filtering have to work on an empty view as well.
        model.setResult(result({"x"}, {}));
        model.sort(0);
        model.setFilterText(QStringLiteral("q"));
        QCOMPARE(model.rowCount(), 0);
    }

    // Every kind of column with NULLs, as the model holds it: each cell reads
    // as displayText of its value, NULL as NULL, the filter finds each value
    // by its text, and the column's kind follows the values.
    void storedKinds_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("kind");
        const QDateTime when(QDate(2024, 5, 1), QTime(9, 5, 3, 120));
        QTest::newRow("int") << QVariantList{-42, 7, 1000000} << "number";
        QTest::newRow("qlonglong") << QVariantList{qlonglong(9007199254740993LL), qlonglong(-3)} << "number";
        // 4000000000 is above the range of a signed int and would come back negative if it were
        // stored as one.
        QTest::newRow("uint") << QVariantList{uint(4000000000u), uint(5)} << "number";
        // Negative zero, a very large value and NaN are the doubles whose text is easily lost when
        // a column is packed. The NaN does not change the kind.
        QTest::newRow("double") << QVariantList{2.5, -0.0, 1e300, qQNaN(), 0.1} << "number";
        QTest::newRow("bool") << QVariantList{true, false} << "text";
        QTest::newRow("text") << QVariantList{QStringLiteral("Grüße"), QStringLiteral("a\tb"), QString(""),
                                              QStringLiteral("\U0001F600x")}
                              << "text";
        QTest::newRow("exact") << QVariantList{exact("12345678901234.123456"), exact("12.50"), exact("NaN")}
                               << "number";
        // Years of five digits and years before the common era go past the usual four-digit form.
        // The test asks only that the stored cell reads like displayText() of the original value.
        QTest::newRow("date") << QVariantList{QDate(2024, 5, 1), QDate(12000, 1, 1), QDate(-44, 3, 15)} << "text";
        QTest::newRow("time") << QVariantList{QTime(13, 45, 0, 7), QTime(0, 0)} << "text";
        QTest::newRow("date-time") << QVariantList{when, QDateTime(QDate(2024, 5, 1), QTime(13, 45))} << "text";
        QTest::newRow("bytes") << QVariantList{QByteArray("raw"), QByteArray("\x01")} << "text";
    }
    void storedKinds()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, kind);
        // A NULL of the same type as the values, so that it belongs to the same kind of column and
        // has to be marked apart from the type's default, such as 0 or false.
        const QVariant null(values.first().metaType());
        QVariantList column{null};
        // Lays the column out as NULL, value, NULL, value, NULL: value i stands at row 1 + 2 * i.
        // Each value thus has a NULL on both sides, which would show a mark that is off by one
        // row.
        for (const QVariant &v : std::as_const(values))
            column << v << null;
        ResultModel model;
        model.setResult(numbered(column));
        QCOMPARE(model.columnKinds().at(0), kind);
        for (int r = 0; r < column.size(); ++r) {
            const QVariant &v = column.at(r);
            const bool isNull = v.isNull();
            QCOMPARE(model.data(model.index(r, 0), 257).toBool(), isNull);
            // None of these values is long enough to be cut, so the grid's text and the whole text
            // are the same here.
            QCOMPARE(model.data(model.index(r, 0)).toString(), isNull ? QString() : ResultModel::displayText(v));
            QCOMPARE(model.cellValue(r, 0), ResultModel::displayText(v));
            QCOMPARE(model.rowAsTsv(r), ResultModel::displayText(v) + QLatin1Char('\t') + QString::number(r));
        }
        for (int i = 0; i < values.size(); ++i) {
            const QString text = ResultModel::displayText(values.at(i));
            // An empty filter keeps every row and would prove nothing, so the empty text is
            // skipped.
            if (text.isEmpty())
                continue;
            model.setFilterText(text);
            QList<int> shown;
            // The check below asks only that the value's own row is among those shown, since
            // another row may contain the same text.
            for (int r = 0; r < model.rowCount(); ++r)
                shown << model.cellValue(r, 1).toInt();
            // The value's row, after the leading NULL and one NULL per value.
            QVERIFY2(shown.contains(1 + 2 * i), qPrintable(text));
        }
    }

    // An edit replaces one cell with a value of any kind: it reads, sorts and
    // filters as that value, and the column keeps its kind.
    void editsOfEachKind_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariant>("edit");
        QTest::addColumn<QList<int>>("ascending");
        // The edited row is always source row 0. "x" sorts after the numbers 1 and 2, so the row
        // goes last.
        QTest::newRow("int to text") << QVariantList{3, 1, 2} << QVariant(QStringLiteral("x")) << QList<int>{1, 2, 0};
        QTest::newRow("int to NULL") << QVariantList{3, 1, 2} << QVariant(QMetaType::fromType<int>())
                                     << QList<int>{1, 2, 0};
        // The 5 goes before the texts "a" and "c", as numbers do, even though the column was read
        // as text.
        QTest::newRow("text to number") << QVariantList{"b", "a", "c"} << QVariant(5) << QList<int>{0, 1, 2};
        QTest::newRow("double to exact") << QVariantList{2.5, 0.5, 1.5} << exact("0.10") << QList<int>{0, 1, 2};
        // The text "10" sorts by its value after 1 and 2, not as a word. By letters it would fall
        // between them.
        QTest::newRow("exact to text") << QVariantList{exact("3"), exact("1"), exact("2")}
                                       << QVariant(QStringLiteral("10")) << QList<int>{1, 2, 0};
        QTest::newRow("date to date") << QVariantList{QDate(2024, 1, 3), QDate(2024, 1, 1), QDate(2024, 1, 2)}
                                      << QVariant(QDate(2023, 12, 31)) << QList<int>{0, 1, 2};
        // Booleans sort by their text: "a", "false", "true".
        QTest::newRow("bool to text") << QVariantList{true, false, true} << QVariant(QStringLiteral("a"))
                                      << QList<int>{0, 1, 2};
    }
    void editsOfEachKind()
    {
        QFETCH(QVariantList, values);
        QFETCH(QVariant, edit);
        QFETCH(QList<int>, ascending);
        ResultModel model;
        model.setResult(numbered(values));
        const QStringList kinds = model.columnKinds();
        // Kept so that the end of the test can show that a filter on the old text doesn't find the
        // row any more.
        const QString oldText = model.cellValue(0, 0);
        model.setCellValue(0, 0, edit);
        QCOMPARE(model.columnKinds(), kinds);
        QCOMPARE(model.data(model.index(0, 0), 257).toBool(), edit.isNull());
        QCOMPARE(model.cellValue(0, 0), ResultModel::displayText(edit));
        QCOMPARE(model.data(model.index(0, 0)).toString(), ResultModel::displayText(edit));
        model.sort(0);
        QCOMPARE(displayOrder(model), ascending);
        model.clearSort();
        // An edit to NULL has an empty text, and an empty filter would not search for anything.
        if (!ResultModel::displayText(edit).isEmpty()) {
            model.setFilterText(ResultModel::displayText(edit));
            // The sort is cleared, so row 0 comes first if it matches at all. The default of -1
            // turns an empty view into a failed comparison instead of an access out of range.
            QCOMPARE(displayOrder(model).value(0, -1), 0);
        }
        model.setFilterText(oldText);
        // A match on the old text is allowed only when the new text contains it as well.
        QVERIFY(!displayOrder(model).contains(0) || ResultModel::displayText(edit).contains(oldText, Qt::CaseInsensitive));
    }

    // Ties keep their source order in both directions over many rows (more
    // than one block of the store), among numbers, texts and NULLs.
    void sortStableOverManyRows()
    {
        QList<QVariantList> rows;
        for (int i = 0; i < 150000; ++i) {
            QVariant v;
            switch (i % 5) {
            // The five cases make ties across types: the integer 1 ties with the double 1.0 of
            // case 3, and "t1" ties with "T1" of the last case. A fifth of the rows are NULL, and
            // column 1 holds the source row to settle each tie.
            case 0: v = i % 3; break;
            case 1: v = QStringLiteral("t%1").arg(i % 4); break;
            case 2: v = QVariant(QMetaType::fromType<int>()); break;
            case 3: v = (i % 3) * 1.0; break;
            default: v = QStringLiteral("T%1").arg(i % 4); break;
            }
            rows << QVariantList{v, i};
        }
        ResultModel model;
        model.setResult(result({"v", "source"}, rows));
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            model.sort(0, order);
            QCOMPARE(model.rowCount(), 150000);
            // Each key as the order reads it: a number, or the folded text.
            auto key = [&](int r) {
                // The key is built from the text alone, apart from the model's own comparison. The
                // empty text of a NULL doesn't parse, so its key is that of an empty text: after
                // the numbers and before "t0".
                const QString text = model.cellValue(r, 0);
                bool number = false;
                const double value = text.toDouble(&number);
                return std::make_tuple(number ? 0 : 1, number ? value : 0.0, text.toCaseFolded());
            };
            // Checking neighbours is enough, since an order that holds between each pair of
            // neighbours holds for the whole list.
            for (int r = 0; r + 1 < model.rowCount(); ++r) {
                const auto a = key(r);
                const auto b = key(r + 1);
                const bool tie = a == b;
                const bool inOrder = order == Qt::AscendingOrder ? a < b : b < a;
                // The tie rule is the same in both directions: on equal keys the smaller source
                // row comes first, in descending order too.
                QVERIFY2(inOrder || (tie && model.cellValue(r, 1).toInt() < model.cellValue(r + 1, 1).toInt()),
                         qPrintable(QStringLiteral("row %1").arg(r)));
            }
        }
    }

    // The pool's sort and filter against the same request at once: a table
    // of columns of each kind (NULLs among them, exact decimals and integers
    // past a double, NaN, case and non-ASCII texts, dates), each sorted both
    // ways with and without a filter, the rows compared one by one.
    static QueryResult mixedKinds()
    {
        const QVariant nullInt(QMetaType::fromType<int>());
        const QVariant nullText(QMetaType::fromType<QString>());
        const QVariantList ints{3, nullInt, -7, 3, 120, 0, nullInt, 15};
        // "10" is a text that sorts as a number, "b" and "B" tie without case, and the two
        // non-ASCII texts differ in case on their first letter.
        const QVariantList texts{"b", nullText, QStringLiteral("\u00C4x"), "a", "B", QStringLiteral("\u00E4y"), "10", "a1"};
        // 1.10 and 1.1 are equal as numbers but differ as texts, and the three long decimals lie
        // closer together than a double can tell.
        const QVariantList exacts{exact("12345678901234567.5"), exact("12345678901234567.25"), exact("NaN"),
                                  QVariant(QMetaType::fromType<QString>()), exact("-0.000001"),
                                  exact("12345678901234567"), exact("1.10"), exact("1.1")};
        const QVariantList wide{qlonglong(9007199254740993LL), qlonglong(9007199254740992LL),
                                qulonglong(18446744073709551615ULL), qlonglong(-9007199254740993LL), nullInt,
                                qlonglong(1), qlonglong(9007199254740993LL), qlonglong(-1)};
        // NaN, a negative zero and a NULL of another type are mixed into the doubles, and 2.5 is
        // there twice for a tie.
        const QVariantList doubles{2.5, std::nan(""), -0.0, 1e300, nullInt, 0.1, 2.5, -3.0};
        const QVariantList dates{QDate(2024, 1, 2), QDate(2023, 12, 31), QVariant(QMetaType::fromType<QDate>()),
                                 QDate(2024, 1, 1), QDate(2024, 1, 2), QDate(1999, 5, 5), QDate(2024, 11, 1),
                                 QDate(2010, 1, 1)};
        QList<QVariantList> rows;
        // Row 24, for example, takes entry 0 of ints and texts, entry 4 of exacts, 3 of wide, 4 of
        // doubles and 2 of dates. The lists have eight entries each, so values repeat often and
        // ties are plenty.
        for (int i = 0; i < 2000; ++i) {
            // Different strides, so that the columns do not move in step.
            rows << QVariantList{ints.at(i % 8), texts.at((i / 3) % 8), exacts.at((i / 5) % 8), wide.at((i / 7) % 8),
                                 doubles.at((i / 2) % 8), dates.at((i / 11) % 8), i};
        }
        return result({"int", "text", "exact", "wide", "double", "date", "source"}, rows);
    }

    // The counterpart of displayOrder() for mixedKinds(), where the source number is in column 6.
    static QList<int> sourceOrder(const ResultModel &model)
    {
        QList<int> rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << model.cellValue(r, 6).toInt();
        return rows;
    }

    // Every source row of the pooled model's view has left the pool.
    static void settle()
    {
        // The order matters: first the work has to end, then the events it posted to this thread
        // have to run. The other way round, a late result could still arrive after the checks.
        WorkPool::instance()->waitForDone();
        QCoreApplication::processEvents();
    }

    void pooledOrderIsTheSame_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("filter");
        const char *names[] = {"int", "text", "exact", "wide", "double", "date"};
        // Six columns, two directions and three filters make 36 rows. The empty filter covers a
        // sort alone, and the row added after the loop covers a filter without a sort, with column
        // -1.
        for (int c = 0; c < 6; ++c) {
            for (const int order : {0, 1}) {
                for (const char *filter : {"", "1", "a"}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 filter '%3'")
                                                 .arg(QLatin1String(names[c]), order ? "desc" : "asc",
                                                      QLatin1String(filter))))
                        << c << order << QString::fromLatin1(filter);
                }
            }
        }
        QTest::newRow("filter alone") << -1 << 0 << "2";
    }
    void pooledOrderIsTheSame()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QString, filter);
        const QueryResult rows = mixedKinds();
        ResultModel atOnce;
        atOnce.setResult(rows);
        ResultModel pooled;
        // Lowers the bar for using the pool to a single row. At 2000 rows the other model, left at
        // its default, still works at once, and the test depends on that difference.
        pooled.setPoolFromRows(1);
        pooled.setResult(rows);
        // Both models get the same two requests in the same order. In the pooled one the sort
        // arrives while the filter is still under way, so the result has to take in both.
        for (ResultModel *m : {&atOnce, &pooled}) {
            m->setFilterText(filter);
            if (column >= 0)
                m->sort(column, Qt::SortOrder(order));
        }
        // Checked before the event loop has run again, so the pooled model is still waiting for
        // its result even if the work itself has ended.
        QVERIFY(pooled.viewBusy());
        QVERIFY(!atOnce.viewBusy());
        QTRY_VERIFY(!pooled.viewBusy());
        QCOMPARE(pooled.rowCount(), atOnce.rowCount());
        QCOMPARE(sourceOrder(pooled), sourceOrder(atOnce));
        QCOMPARE(pooled.sortColumn(), atOnce.sortColumn());
        QCOMPARE(pooled.filterText(), filter);
        // The order on the pool is the one of the same call on its rows.
        QCOMPARE(ResultModel::viewOrder(pooled.view().rows, filter, column, order, nullptr), pooled.view().viewIndex);
    }

    // Two quick keystrokes: the view keeps its order until the second's
    // lands, in one reset, and the first's never does.
    void pooledKeystrokesSupersede()
    {
        const QueryResult rows = mixedKinds();
        ResultModel pooled;
        pooled.setPoolFromRows(1);
        pooled.setResult(rows);
        Recorder rec(&pooled);
        pooled.setFilterText(QStringLiteral("1"));
        pooled.setFilterText(QStringLiteral("12"));
        // The field's text at once, the rows not yet.
        QCOMPARE(pooled.filterText(), QStringLiteral("12"));
        QCOMPARE(pooled.viewChange(), QStringLiteral("filter"));
        // The unfiltered view stays in place, with its 2000 rows, until the new order arrives.
        QCOMPARE(pooled.rowCount(), 2000);
        // Each keystroke reports the text at once; no reset so far.
        QCOMPARE(rec.log, (QStringList{"filterText", "filterText"}));
        QTRY_VERIFY(!pooled.viewBusy());
        // Gives the work of the first keystroke the time to arrive if it was going to. The log
        // compared next would then have a second reset.
        settle();
        QCOMPARE(rec.log, (QStringList{"filterText", "filterText", "aboutToReset", "reset", "count"}));
        ResultModel atOnce;
        atOnce.setResult(rows);
        atOnce.setFilterText(QStringLiteral("12"));
        QCOMPARE(sourceOrder(pooled), sourceOrder(atOnce));

        // A sort changes no count; a filter back to nothing lands at once.
        rec.log.clear();
        // On the pool the sort state is reported first and the reset follows when the order
        // arrives, the reverse of what sortSignals() expects from a model that sorts at once.
        pooled.sort(1, Qt::DescendingOrder);
        QCOMPARE(pooled.viewChange(), QStringLiteral("sort"));
        QTRY_VERIFY(!pooled.viewBusy());
        QCOMPARE(rec.log, (QStringList{"sortColumn", "sortOrder", "aboutToReset", "reset"}));
        // The filter "12" is still set here, so this may start work on the pool. Emptying the
        // filter next leaves source order, which needs no work and replaces whatever is under way.
        pooled.clearSort();
        pooled.setFilterText(QString());
        QVERIFY(!pooled.viewBusy());
        QCOMPARE(pooled.rowCount(), 2000);
        QCOMPARE(pooled.cellValue(1999, 6), QStringLiteral("1999"));
        // Any work that clearSort() left behind must not land on top of the full view afterwards.
        settle();
        QCOMPARE(pooled.rowCount(), 2000);
    }

    // An edit while the order is worked out: the work read the rows before
    // it, so it starts again and the view that lands places the edited row
    // by its new value, as a sort after the edit would.
    void editDuringPooledSort_data()
    {
        QTest::addColumn<bool>("bySource");
        QTest::newRow("by display row") << false;
        QTest::newRow("by source row") << true;
    }
    void editDuringPooledSort()
    {
        QFETCH(bool, bySource);
        const QueryResult rows = mixedKinds();
        ResultModel pooled;
        pooled.setPoolFromRows(1);
        pooled.setResult(rows);
        pooled.sort(0, Qt::AscendingOrder);
        QVERIFY(pooled.viewBusy());
        // Display row 5 is still source row 5: the old view is on screen.
        QCOMPARE(pooled.sourceRowAt(5), 5);
        // Both calls reach the same cell, because the old view on screen is still in source order.
        // An edit by either route has to restart the work.
        if (bySource)
            pooled.setSourceCellValue(5, 0, -1000000);
        else
            pooled.setCellValue(5, 0, -1000000);
        // The edit is readable at once in the old view, without waiting for the sort.
        QCOMPARE(pooled.cellValue(5, 0), QStringLiteral("-1000000"));
        QTRY_VERIFY(!pooled.viewBusy());
        settle();
        // The reference model is edited first and sorted after. The pooled one must end up the
        // same although there the sort was asked for first.
        ResultModel atOnce;
        atOnce.setResult(rows);
        atOnce.setSourceCellValue(5, 0, -1000000);
        atOnce.sort(0, Qt::AscendingOrder);
        QCOMPARE(sourceOrder(pooled), sourceOrder(atOnce));
        // -1000000 is below every other integer in the column. Had the order been worked out from
        // the old rows, source row 5 would be placed by its old value 0.
        QCOMPARE(sourceOrder(pooled).first(), 5);
    }

    // Cancel keeps the view and puts the sort and filter back to what it
    // shows; a new result drops the work in flight.
    void cancelKeepsTheView()
    {
        const QueryResult rows = mixedKinds();
        ResultModel pooled;
        pooled.setPoolFromRows(1);
        pooled.setResult(rows);
        // A sort that has landed gives cancel a state to return to that differs from the defaults,
        // so going back to no sort at all would fail.
        pooled.sort(1, Qt::DescendingOrder);
        QTRY_VERIFY(!pooled.viewBusy());
        const QList<int> before = sourceOrder(pooled);
        Recorder rec(&pooled);
        // Two changes are pending on top of each other. One cancel has to take back both, not just
        // the latest.
        pooled.setFilterText(QStringLiteral("a"));
        pooled.sort(2, Qt::AscendingOrder);
        QVERIFY(pooled.viewBusy());
        pooled.cancelViewChange();
        QVERIFY(!pooled.viewBusy());
        // The dropped work may still finish on the pool; its order must not replace the view after
        // the cancel.
        settle();
        QCOMPARE(pooled.filterText(), QString());
        QCOMPARE(pooled.sortColumn(), 1);
        QCOMPARE(pooled.sortOrder(), int(Qt::DescendingOrder));
        QCOMPARE(sourceOrder(pooled), before);
        // The first three entries come from the two requests. The other five come from the cancel:
        // a reset, although the rows are the same as before, then the sort and filter going back
        // to what the view shows.
        QCOMPARE(rec.log, (QStringList{"filterText", "sortColumn", "sortOrder", "aboutToReset", "reset",
                                       "sortColumn", "sortOrder", "filterText"}));
        // The same filter asked again is worked out again.
        pooled.setFilterText(QStringLiteral("a"));
        // After the cancel the model must not take "a" for the filter it already has and skip the
        // work.
        QTRY_VERIFY(!pooled.viewBusy());
        QVERIFY(pooled.rowCount() < 2000);

        // Work is under way for 2000 rows when a result of two rows replaces them. An order for
        // the old rows would point far outside the new ones, so it has to be dropped.
        pooled.setFilterText(QStringLiteral("b"));
        pooled.setResult(numbered({"x", "y"}));
        QVERIFY(!pooled.viewBusy());
        settle();
        QCOMPARE(pooled.rowCount(), 2);
        QCOMPARE(pooled.filterText(), QString());
    }

    void largeResultReplaced()
    {
        // Big row lists are released on a pool thread; the model must be
        // fully usable at once and nothing may be freed twice.
        QList<QVariantList> rows;
        // The test keeps its own copy of the list, which shares its data with the one handed to
        // the model. Releasing the model's share on another thread must leave this one whole.
        for (int i = 0; i < 50000; ++i)
            rows << QVariantList{i, QString::number(i)};
        ResultModel model;
        model.setResult(result({"i", "s"}, rows));
        QCOMPARE(model.totalRowCount(), 50000);
        // Read right after the swap, without waiting for the pool, since the old rows are let go
        // independently of the new ones.
        model.setResult(result({"i"}, {{7}}));
        QCOMPARE(model.cellValue(0, 0), QStringLiteral("7"));
        model.clear();
        // The wait has a limit and returns false when it runs out, so work that never ends fails
        // the test instead of hanging it.
        QVERIFY(WorkPool::instance()->waitForDone(10000));
        // The caller's copy is intact after the model let go of it.
        QCOMPARE(rows.at(49999).at(1).toString(), QStringLiteral("49999"));
    }

    // A replaced result is let go on the pool when it is big: by its rows,
    // or by its bytes, as one text of megabytes in a single row is.
    void bigResultsAreLetGoOnThePool_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("textLength");
        QTest::addColumn<bool>("onPool");
        // The small case is let go on the calling thread; the two below each pass one of the
        // limits, the first by bytes with a single row and the second by rows with texts of four
        // characters.
        QTest::newRow("one short row") << 1 << 10 << false;
        QTest::newRow("one row of a 5 MB text") << 1 << 5 * 1024 * 1024 << true;
        QTest::newRow("25,000 short rows") << 25000 << 4 << true;
    }
    void bigResultsAreLetGoOnThePool()
    {
        QFETCH(int, rows);
        QFETCH(int, textLength);
        QFETCH(bool, onPool);
        ResultModel model;
        // Declared outside the block so that the slot can still be read when the Witness and the
        // list are gone.
        std::shared_ptr<std::atomic<QThread *>> where;
        {
            // The block ends the test's own copies of the Witness and of the rows before the
            // replacement, which leaves the model's copy as the last. Their destructors write this
            // thread into the slot, so it is reset to null after the block.
            Witness witness;
            where = witness.where;
            QList<QVariantList> values;
            values.reserve(rows);
            const QString text(textLength, u'x');
            // Only row 0 carries the Witness; the other rows have plain integers in that column,
            // so one object stands for the whole store.
            for (int r = 0; r < rows; ++r)
                values << QVariantList{text, r == 0 ? QVariant::fromValue(witness) : QVariant(r)};
            model.setResult(result({"t", "w"}, values));
        }
        where->store(nullptr);
        // Replacing the result is what lets the old store go, on this thread or on the pool.
        model.setResult(result({"t"}, {{"next"}}));
        // The slot may not be read before the pool is done, or it could still be null.
        QVERIFY(WorkPool::instance()->waitForDone(30000));
        // Null would mean that the Witness was never destroyed, that is, that something still
        // holds the old rows. Without this check a leak would pass as "on the pool", since null is
        // not this thread either.
        QVERIFY(where->load() != nullptr);
        QCOMPARE(where->load() != QThread::currentThread(), onPool);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc code is
// included after it, where the full class is known.
VORLA_TEST_MAIN(TestResultModel)
#include "tst_resultmodel.moc"
