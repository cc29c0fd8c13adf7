/*
 * Checks that a CellStore gives back what was put into it, cell by cell, whichever way the cell
 * was appended. Rows go in through appendRow() or through typed appends closed by endRow(), and
 * are read back with value(), kindAt() and textAt(). Most comparisons go through describe(),
 * because QVariant's own equality converts between number types and finds NaN unequal to itself.
 * Several tests use 65537 to 70000 rows so that columns reach past one block. Others check that
 * copies are independent and that plain columns stay small in memory.
 */
#include "cellstore.h"
#include "exactnumber.h"

#include <QDateTime>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

// A value as a test names it: its type and its content, so that an int 1 and
// a qlonglong 1 differ, and NaN equals NaN.
static QString describe(const QVariant &v)
{
    // Comes first because an invalid variant has no type name to put before the colon.
    if (!v.isValid())
        return QStringLiteral("invalid");
    QString text = QString::fromLatin1(v.metaType().name()) + QLatin1Char(':');
    // A variant built from a type alone is null, so a NULL int reads "int:null". One that holds an
    // empty QString or QByteArray is not null itself and goes on to the lines below.
    if (v.isNull())
        return text + QStringLiteral("null");
    // The exact number's text is compared as spelled, so "-0.50" and "-0.5" count as different.
    if (const QString *exact = ExactNumber::textOf(v))
        return text + *exact;
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // The sign comes from signbit() and the digits from fabs(), so -0.0 gives "double:-0" and
        // 0.0 gives "double:0". With 17 significant digits, two different doubles never share a
        // text.
        return text + (std::signbit(d) ? QStringLiteral("-") : QString()) + QString::number(std::fabs(d), 'g', 17);
    }
    // Hex keeps bytes behind a NUL visible: the three bytes b, 0 and 1 read "QByteArray:620001".
    if (v.typeId() == QMetaType::QByteArray)
        return text + QString::fromLatin1(v.toByteArray().toHex());
    return text + v.toString();
}

// Qt Test runs each private slot as a test. A slot ending in _data fills the table whose rows are
// fed one by one to the slot of the same name.
class TestCellStore : public QObject
{
    Q_OBJECT

private slots:
    // One column of each kind, NULLs before, between and after its values,
    // also a column whose first value comes only after a whole block of
    // NULLs: every value comes back with its type and content, every NULL
    // as NULL.
    void columnKinds_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("kind"); // of the non-null cells
        QTest::addColumn<int>("leadingNulls");
        const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 6, 7));
        // The middle character lies outside the basic plane and takes two UTF-16 units, so this
        // text has a length of 4.
        const QString astral = QStringLiteral("a\U0001F600b");
        for (const int lead : {0, 70000}) {
            const QByteArray tag = lead ? " after a block of NULLs" : "";
            QTest::newRow("int" + tag) << QVariantList{1, -7, std::numeric_limits<int>::min()}
                                       << int(CellStore::Kind::Int64) << lead;
            // 9007199254740993 is 2^53 + 1. A double cannot hold it, so a detour through double
            // would come back as 9007199254740992.
            QTest::newRow("qlonglong" + tag)
                << QVariantList{qlonglong(9007199254740993LL), qlonglong(-1), std::numeric_limits<qlonglong>::max()}
                << int(CellStore::Kind::Int64) << lead;
            // 4000000000 is above the largest int, 2147483647. The cell's kind is Int64, yet the
            // value must come back as a uint.
            QTest::newRow("uint" + tag) << QVariantList{uint(4000000000u), uint(0)} << int(CellStore::Kind::Int64)
                                        << lead;
            QTest::newRow("double" + tag)
                << QVariantList{2.5, -0.0, qQNaN(), qInf(), -qInf(), 1e300} << int(CellStore::Kind::Double) << lead;
            QTest::newRow("bool" + tag) << QVariantList{true, false} << int(CellStore::Kind::Bool) << lead;
            QTest::newRow("text" + tag) << QVariantList{QStringLiteral("x"), QString(""), astral, QString(100000, 'y')}
                                        << int(CellStore::Kind::Text) << lead;
            QTest::newRow("exact" + tag)
                << QVariantList{ExactNumber::variant(QStringLiteral("12345678901234.123456")),
                                ExactNumber::variant(QStringLiteral("NaN")), ExactNumber::variant(QStringLiteral("-0.50"))}
                << int(CellStore::Kind::Exact) << lead;
            // Dates far from today, one of them in a negative year, must survive as well.
            QTest::newRow("date" + tag) << QVariantList{QDate(2024, 1, 2), QDate(1, 1, 1), QDate(-44, 3, 15)}
                                        << int(CellStore::Kind::Date) << lead;
            QTest::newRow("time" + tag) << QVariantList{QTime(13, 5, 6, 7), QTime(0, 0)}
                                        << int(CellStore::Kind::Time) << lead;
            QTest::newRow("date-time" + tag) << QVariantList{when, when.toUTC()} << int(CellStore::Kind::Other)
                                             << lead;
            // The length 3 is given because a C string would end at the NUL. The empty QByteArray
            // is a value and not a NULL, so its kind is Other.
            QTest::newRow("bytes" + tag) << QVariantList{QByteArray("b\x00\x01", 3), QByteArray()}
                                         << int(CellStore::Kind::Other) << lead;
            // This is 2^64 - 1, beyond the range of a signed 64-bit integer, hence the kind Other
            // and not Int64.
            QTest::newRow("qulonglong" + tag) << QVariantList{qulonglong(18446744073709551615ULL)}
                                              << int(CellStore::Kind::Other) << lead;
        }
    }
    void columnKinds()
    {
        QFETCH(QVariantList, values);
        QFETCH(int, kind);
        QFETCH(int, leadingNulls);
        // The values of one row share a type, so the first one's type serves for the typed NULLs
        // and for what a NULL must read back as.
        const QMetaType type = values.first().metaType();
        QVariantList column;
        for (int i = 0; i < leadingNulls; ++i)
            column << QVariant(type);
        // With no leading NULLs, the three int values give seven cells: 1, NULL, -7, NULL, the
        // minimum, NULL, and the invalid variant added last.
        for (const QVariant &v : std::as_const(values))
            column << v << QVariant(type);
        column << QVariant();

        CellStore store(2);
        // The second column holds the row number. It shows that the columns stay aligned when the
        // first one takes a NULL.
        for (int r = 0; r < column.size(); ++r)
            store.appendRow({column.at(r), r});
        store.squeeze();
        QCOMPARE(store.rowCount(), column.size());
        for (int r = 0; r < column.size(); ++r) {
            const QVariant &expected = column.at(r);
            // The untyped cell at the end counts as NULL too, and is expected back as a NULL of
            // the column's type.
            const bool null = !expected.isValid() || expected.isNull();
            QCOMPARE(int(store.kindAt(r, 0)), null ? int(CellStore::Kind::Null) : kind);
            QCOMPARE(describe(store.value(r, 0)), null ? describe(QVariant(type)) : describe(expected));
            QCOMPARE(store.value(r, 1), QVariant(r));
            if (!null && (kind == int(CellStore::Kind::Text)))
                QCOMPARE(store.textAt(r, 0), expected.toString());
        }
        // As value lists, too.
        QCOMPARE(describe(store.toRows().at(leadingNulls).at(0)), describe(values.first()));
    }

    // SQLite types each value on its own: a text or a double in an integer
    // column keeps its type and its text.
    void mixedColumnKeepsEachType()
    {
        const QVariantList cells{qlonglong(1), QStringLiteral("two"), 3.5, QVariant(), qlonglong(5),
                                 QByteArray("6"), QVariant(QDate(2024, 1, 7))};
        CellStore store(1);
        for (const QVariant &v : cells)
            store.appendRow({v});
        for (int r = 0; r < cells.size(); ++r)
            QCOMPARE(describe(store.value(r, 0)), describe(cells.at(r)));
        // The first cell keeps its integer kind although the cells after it do not fit an integer
        // column and are reported as Other.
        QCOMPARE(store.kindAt(0, 0), CellStore::Kind::Int64);
        QCOMPARE(store.kindAt(1, 0), CellStore::Kind::Other);
        QCOMPARE(store.kindAt(3, 0), CellStore::Kind::Null);
    }

    // The appends a reader uses without QVariants, into declared column types.
    void typedAppends()
    {
        CellStore store(5);
        store.setColumnType(0, QMetaType::fromType<int>());
        store.setColumnType(1, QMetaType::fromType<ExactNumber>());
        store.setDriverType(1, 1700);
        // Typed appends fill a row from left to right, and endRow() closes it. The first row gives
        // all five cells, the second four and the third two.
        store.appendInt64(42);
        store.appendText(u"12.50");
        store.appendUtf8("plain");
        store.appendDouble(0.25);
        store.appendBool(true);
        store.endRow();
        // 2^40 is 1099511627776. The column is declared int, but the value reads back as a
        // qlonglong and is not cut to 32 bits.
        store.appendInt64(qint64(1) << 40); // past int: kept as it is
        store.appendUtf8(QByteArrayView("-Infinity"));
        store.appendUtf8("gr\xc3\xbc\xc3\x9f \xf0\x9f\x98\x80");
        store.appendNull();
        store.endRow(); // the last cell not given: NULL
        store.appendNull();
        store.appendNull();
        store.endRow();

        QCOMPARE(describe(store.value(0, 0)), describe(QVariant(42)));
        QCOMPARE(describe(store.value(1, 0)), describe(QVariant(qlonglong(1) << 40)));
        QCOMPARE(describe(store.value(2, 0)), describe(QVariant(QMetaType::fromType<int>())));
        QCOMPARE(describe(store.value(0, 1)), describe(ExactNumber::variant(QStringLiteral("12.50"))));
        QCOMPARE(describe(store.value(1, 1)), describe(ExactNumber::variant(QStringLiteral("-Infinity"))));
        QCOMPARE(store.driverType(1), 1700);
        // A column whose driver type was never set reports -1.
        QCOMPARE(store.driverType(2), -1);
        QCOMPARE(store.value(1, 2), QVariant(QStringLiteral("grüß 😀")));
        QCOMPARE(store.textAt(0, 2), u"plain");
        QCOMPARE(describe(store.value(0, 3)), describe(QVariant(0.25)));
        QCOMPARE(store.kindAt(1, 3), CellStore::Kind::Null);
        QCOMPARE(store.value(0, 4), QVariant(true));
        QCOMPARE(store.kindAt(1, 4), CellStore::Kind::Null);
    }

    // A typed append keeps what append() keeps for the same value, and
    // charges the same bytes: in a fresh column, in one declared of a type,
    // after a NULL, and in one whose arrays hold another type.
    void typedAppendsKeepWhatAppendKeeps_data()
    {
        QTest::addColumn<int>("declared"); // a QMetaType id, 0 for none
        QTest::addColumn<QVariant>("first"); // the column's first cell; invalid for none
        QTest::newRow("fresh column") << 0 << QVariant();
        QTest::newRow("declared date-time") << int(QMetaType::QDateTime) << QVariant();
        QTest::newRow("declared text") << int(QMetaType::QString) << QVariant();
        QTest::newRow("after a NULL") << 0 << QVariant(QMetaType::fromType<QDateTime>());
        QTest::newRow("after an integer") << 0 << QVariant(7);
        QTest::newRow("after a text") << 0 << QVariant(QStringLiteral("x"));
        QTest::newRow("after bytes") << 0 << QVariant(QByteArray("b"));
        QTest::newRow("after a date-time") << 0 << QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    }
    void typedAppendsKeepWhatAppendKeeps()
    {
        QFETCH(int, declared);
        QFETCH(QVariant, first);
        // In central Europe the clocks jump from 02:00 to 03:00 on this date, so 02:30 does not
        // exist there. Both stores get the same QDateTime and must agree on it in whatever zone
        // the test runs.
        const QDateTime when(QDate(2024, 3, 31), QTime(2, 30, 0, 5), Qt::LocalTime);
        // Each pair holds the value for append() and the typed call that must match it. The
        // Latin-1 literal is split before its "e", which would otherwise be read as a further hex
        // digit of \xdf.
        const std::vector<std::pair<QVariant, std::function<void(CellStore &)>>> cells = {
            {QVariant(when), [&](CellStore &s) { s.appendDateTimeValue(when); }},
            {QVariant(when.toUTC()), [&](CellStore &s) { s.appendDateTimeValue(when.toUTC()); }},
            {QVariant(QDateTime()), [](CellStore &s) { s.appendDateTimeValue(QDateTime()); }},
            {QVariant(QStringLiteral("Gr\u00fc\u00dfe")), [](CellStore &s) { s.appendLatin1Value("Gr\xfc\xdf" "e"); }},
            {QVariant(QString()), [](CellStore &s) { s.appendLatin1Value(""); }},
            {QVariant(QStringLiteral("plain")), [](CellStore &s) { s.appendUtf8Value("plain"); }},
            {QVariant(QDate(2024, 2, 29)), [](CellStore &s) { s.appendDateValue(QDate(2024, 2, 29)); }},
            {QVariant(QTime(1, 2, 3, 4)), [](CellStore &s) { s.appendTimeValue(QTime(1, 2, 3, 4)); }},
        };
        for (size_t i = 0; i < cells.size(); ++i) {
            // Two fresh stores for each cell, prepared alike, so that a difference in cellBytes()
            // can only come from the one append under test.
            CellStore typed(1);
            CellStore plain(1);
            for (CellStore *s : {&typed, &plain}) {
                if (declared)
                    s->setColumnType(0, QMetaType(declared));
                if (first.isValid())
                    s->appendRow({first});
            }
            cells[i].second(typed);
            typed.endRow();
            plain.append(cells[i].first);
            plain.endRow();
            const qsizetype last = plain.rowCount() - 1;
            const QByteArray what = "cell " + QByteArray::number(qulonglong(i));
            QVERIFY2(typed.rowCount() == plain.rowCount(), what);
            QVERIFY2(describe(typed.value(last, 0)) == describe(plain.value(last, 0)),
                     qPrintable(what + ": " + describe(typed.value(last, 0)) + " vs " + describe(plain.value(last, 0))));
            QVERIFY2(typed.value(last, 0) == plain.value(last, 0), what);
            QVERIFY2(typed.kindAt(last, 0) == plain.kindAt(last, 0), what);
            QVERIFY2(typed.cellBytes() == plain.cellBytes(), what);
        }
    }

    // A copy is what a worker reads while the grid goes on: an edit or an
    // append of the original never reaches it, nor one of the copy the
    // original.
    void copiesStayApart()
    {
        CellStore store(2);
        for (int i = 0; i < 70000; ++i)
            store.appendRow({i, QStringLiteral("t%1").arg(i)});
        // Taken before the edits, and const, so that a later change in it could only come through
        // data shared with the original.
        const CellStore before = store;
        store.setValue(5, 0, QStringLiteral("edited"));
        store.setValue(69999, 1, QVariant());
        store.appendRow({-1, QStringLiteral("more")});
        store.removeLastRow();
        // The first removal takes the row just added, the second takes row 69999. The append below
        // then fills place 69999 again, and the count is back at 70000.
        store.removeLastRow();
        store.appendRow({-2, QStringLiteral("other")});

        QCOMPARE(before.rowCount(), 70000);
        QCOMPARE(before.value(5, 0), QVariant(5));
        QCOMPARE(before.value(69999, 1), QVariant(QStringLiteral("t69999")));
        QCOMPARE(before.value(69998, 0), QVariant(69998));
        QCOMPARE(store.rowCount(), 70000);
        QCOMPARE(store.value(5, 0), QVariant(QStringLiteral("edited")));
        QCOMPARE(store.kindAt(5, 0), CellStore::Kind::Other);
        QCOMPARE(store.value(69999, 0), QVariant(-2));
        QCOMPARE(store.value(69999, 1), QVariant(QStringLiteral("other")));
        QCOMPARE(store.value(69998, 1), QVariant(QStringLiteral("t69998")));

        // The other direction: an edit of a copy must leave its source alone, here by putting a
        // double into a text column.
        CellStore copy = before;
        copy.setValue(0, 1, 3.5);
        QCOMPARE(before.value(0, 1), QVariant(QStringLiteral("t0")));
        QCOMPARE(copy.value(0, 1), QVariant(3.5));
    }

    // Rows removed across a block's end, then appended again.
    void removeLastRowAcrossBlocks()
    {
        CellStore store(2);
        for (int i = 0; i < 65537; ++i)
            store.appendRow({i, QStringLiteral("r%1").arg(i)});
        // Of 65537 rows, 65535 are left, so the last valid row is 65534 and the next append lands
        // at 65535.
        store.removeLastRow();
        store.removeLastRow();
        QCOMPARE(store.rowCount(), 65535);
        QCOMPARE(store.value(65534, 1), QVariant(QStringLiteral("r65534")));
        // The NULL goes where the integer 65535 stood before its removal, so a leftover of the old
        // value would show up here.
        store.appendRow({QVariant(), QStringLiteral("new")});
        store.appendRow({7, QStringLiteral("newer")});
        QCOMPARE(store.rowCount(), 65537);
        QCOMPARE(store.kindAt(65535, 0), CellStore::Kind::Null);
        QCOMPARE(store.value(65535, 1), QVariant(QStringLiteral("new")));
        QCOMPARE(store.value(65536, 0), QVariant(7));
        QCOMPARE(store.value(65536, 1), QVariant(QStringLiteral("newer")));
    }

    // What a result of plain columns takes: about its text's size, not a
    // QVariant per cell.
    void holdsPlainColumnsCompactly()
    {
        constexpr int rows = 200000;
        CellStore store(4);
        for (int i = 0; i < rows; ++i)
            store.appendRow({i, qlonglong(i) * 1000003, i * 0.5, QStringLiteral("name-%1").arg(i, 7, 10, QLatin1Char('0'))});
        store.squeeze();
        // There are 200000 x 4 = 800000 cells, so the limit of 14 bytes each allows 11200000 bytes
        // in all, with the 12-character names included.
        const double perCell = double(store.heldBytes()) / (rows * 4.0);
        QVERIFY2(perCell < 14, qPrintable(QString::number(perCell)));
    }
};

QTEST_GUILESS_MAIN(TestCellStore)
#include "tst_cellstore.moc"
