// ctest-labels: unit
#include "exactnumber.h"
#include "testmain.h"

#include <cmath>

// Exact decimals compared, read and judged by their digits.
class TestExactNumber : public QObject
{
    Q_OBJECT

private slots:
    // The order is -1, 0 or 1 as a is below, equal to or above b.
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // Doubles of this size lie 2048 apart, so both texts would become the same number. Only
        // their digits tell them apart.
        QTest::newRow("past a double") << "12345678901234567890.000001" << "12345678901234567890.000002" << -1;
        QTest::newRow("scale does not count") << "12.50" << "12.5" << 0;
        QTest::newRow("negative zero") << "-0" << "0.000" << 0;
        QTest::newRow("signs") << "-0.001" << "0" << -1;
        // Among negatives the larger magnitude is the smaller number, so -2 ranks above -10.
        QTest::newRow("negatives reversed") << "-2" << "-10" << 1;
        QTest::newRow("longer whole part") << "100" << "99.999" << 1;
        QTest::newRow("leading zeros") << "007" << "7" << 0;
        QTest::newRow("fraction prefix") << "0.5" << "0.51" << -1;
        QTest::newRow("leading point") << ".5" << "0.50" << 0;
        QTest::newRow("plus sign") << "+3" << "3" << 0;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(ExactNumber::compare(a, b), order);
        // Swapping the arguments has to flip the sign, which runs each row through both sides of
        // the comparison.
        QCOMPARE(ExactNumber::compare(b, a), -order);
    }

    // A number cell of a workbook only when the double gives the text back.
    void survivesDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("survives");
        QTest::newRow("one decimal") << "12.5" << true;
        QTest::newRow("small") << "0.000001" << true;
        QTest::newRow("2^53") << "9007199254740992" << true;
        // Whole numbers are exact in a double up to here. The next one, 9007199254740993, falls
        // between two doubles and would come back as 9007199254740992.
        QTest::newRow("2^53 + 1") << "9007199254740993" << false;
        // The value is exact, but a double has no scale and gives back "12.5".
        QTest::newRow("trailing zero") << "12.50" << false;
        QTest::newRow("20 digits") << "12345678901234.123456" << false;
        // Not exact in binary, yet its shortest text is "0.1" again, and the text is what counts.
        QTest::newRow("0.1") << "0.1" << true;
        QTest::newRow("negative zero") << "-0" << true;
        QTest::newRow("leading zero") << "007" << false;
        QTest::newRow("NaN") << "NaN" << false;
        QTest::newRow("exponent") << "1e5" << false;
    }
    void survivesDouble()
    {
        QFETCH(QString, text);
        QFETCH(bool, survives);
        QCOMPARE(ExactNumber::survivesDouble(text), survives);
    }

    void toDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "-12.50" << -12.5;
        QTest::newRow("nearest double") << "9007199254740993" << 9007199254740992.0;
        QTest::newRow("infinity") << "-Infinity" << -std::numeric_limits<double>::infinity();
        // A 1 with 400 zeros is far beyond the largest double, about 1.8e308. It reads as infinity
        // and still counts as a successful conversion.
        QTest::newRow("too large") << QStringLiteral("1") + QString(400, QLatin1Char('0'))
                                   << std::numeric_limits<double>::infinity();
        // About -1e-401, below the smallest double above zero in size, so it becomes zero and
        // keeps its minus sign.
        QTest::newRow("too small") << QStringLiteral("-0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")
                                   << -0.0;
    }
    void toDouble()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        bool ok = false;
        const double read = ExactNumber::toDouble(text, &ok);
        QVERIFY(ok);
        QCOMPARE(read, value);
        // Needed because -0.0 and 0.0 compare equal. Only the sign bit shows that the minus
        // survived.
        QCOMPARE(std::signbit(read), std::signbit(value));
        QVERIFY(std::isnan(ExactNumber::toDouble(QStringLiteral("NaN"), &ok)) && ok);
        // A comma is no decimal point here, so ok, true since the line before, has to be reset to
        // false.
        ExactNumber::toDouble(QStringLiteral("12,5"), &ok);
        QVERIFY(!ok);
    }

    // A QVariant of one converts to its text and its double, and compares by
    // text.
    void inVariant()
    {
        const QVariant v = ExactNumber::variant(QStringLiteral("12.50"));
        QCOMPARE(v.toString(), QStringLiteral("12.50"));
        QCOMPARE(v.toDouble(), 12.5);
        QCOMPARE(*ExactNumber::textOf(v), QStringLiteral("12.50"));
        // A plain string with the same characters is not taken for an exact number: the type
        // decides, not the content.
        QVERIFY(!ExactNumber::textOf(QVariant(QStringLiteral("12.50"))));
        QVERIFY(v == ExactNumber::variant(QStringLiteral("12.50")));
        // Unlike ExactNumber::compare, which ranks 12.50 and 12.5 as equal, equality of variants
        // sees two different texts.
        QVERIFY(v != ExactNumber::variant(QStringLiteral("12.5")));
    }
};

VORLA_TEST_MAIN(TestExactNumber)
#include "tst_exactnumber.moc"
