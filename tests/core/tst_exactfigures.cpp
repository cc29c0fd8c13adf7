// ctest-labels: unit
#include "exactfigures.h"
#include "testmain.h"

#include <limits>

// Sums, means, minima and maxima on the digits, at lengths no double and no
// 128-bit integer holds.
class TestExactFigures : public QObject
{
    Q_OBJECT

private slots:
    // Low and high come back as the text that went in, so "-.5" and "1." keep their form. The sum
    // has the largest scale among the values, and the mean has six decimals more: for 2, 12.50,
    // -0.125 and -3 the sum is 11.375 with three decimals and the mean 2.843750000 with nine.
    void figures_data()
    {
        QTest::addColumn<QStringList>("values"); // "i:" an integer, else a decimal text
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::newRow("numeric(30,6)")
            << QStringList{"123456789012345678.123456", "6172839450617061.979000", "-0.000001"}
            << "129629628462962740.102455" << "43209876154320913.367485000000" << "-0.000001"
            << "123456789012345678.123456";
        // With its point removed the sum has 39 digits, about 2.0e38, while a signed 128-bit
        // integer ends near 1.7e38.
        QTest::newRow("numeric(38,20) past 128 bits")
            << QStringList{"999999999999999999.99999999999999999999", "999999999999999999.99999999999999999999"}
            << "1999999999999999999.99999999999999999998" << "999999999999999999.99999999999999999999000000"
            << "999999999999999999.99999999999999999999" << "999999999999999999.99999999999999999999";
        // The first two values already add up to 18446744073709551614, past a signed 64-bit
        // integer. The third brings the sum back to 9223372036854775806.
        QTest::newRow("bigint extremes")
            << QStringList{"i:9223372036854775807", "i:9223372036854775807", "i:-9223372036854775808"}
            << "9223372036854775806" << "3074457345618258602.000000" << "-9223372036854775808"
            << "9223372036854775807";
        QTest::newRow("integers beside decimals, scales mixed")
            << QStringList{"i:2", "12.50", "-0.125", "i:-3"} << "11.375" << "2.843750000" << "-3" << "12.50";
        QTest::newRow("a mean that rounds, halves away from zero")
            << QStringList{"-1", "-1", "-0.000001"} << "-2.000001" << "-0.666667000000" << "-1" << "-0.000001";
        // Zero keeps the scale of its terms: two decimals in the sum and, with six more, eight in
        // the mean.
        QTest::newRow("a sum that cancels") << QStringList{"0.1", "-0.10"} << "0.00" << "0.00000000" << "-0.10"
                                            << "0.1";
        QTest::newRow("signs and bare points") << QStringList{"+.5", "-.5", "1."} << "1.0" << "0.3333333" << "-.5"
                                               << "1.";
    }
    void figures()
    {
        QFETCH(QStringList, values);
        ExactFigures f;
        for (const QString &v : std::as_const(values)) {
            // Takes the marker off and uses the integer entry point, so one row can mix both ways
            // of adding.
            if (v.startsWith(QLatin1String("i:")))
                f.addInteger(v.mid(2).toLongLong());
            else
                QVERIFY2(f.addDecimal(v), qPrintable(v));
        }
        QCOMPARE(f.count(), values.size());
        QTEST(f.sum(), "sum");
        QTEST(f.mean(), "mean");
        QTEST(f.low(), "low");
        QTEST(f.high(), "high");
    }

    // A refused text leaves no trace: count and sum stay as they were. With nothing added the sum
    // is "0", but mean and low are empty, since no value exists to give them.
    void refusesWhatIsNoPlainDecimal()
    {
        ExactFigures f;
        for (const char *text : {"NaN", "1e5", "", "-", "1.2.3", " 1"})
            QVERIFY2(!f.addDecimal(QString::fromLatin1(text)), text);
        QCOMPARE(f.count(), 0);
        QCOMPARE(f.sum(), QStringLiteral("0"));
        QCOMPARE(f.mean(), QString());
        QCOMPARE(f.low(), QString());
        // The same object goes on working after the refusals. Twice 18446744073709551615 is
        // 36893488147419103230, which no 64-bit type holds.
        f.addUnsigned(std::numeric_limits<quint64>::max());
        f.addUnsigned(std::numeric_limits<quint64>::max());
        QCOMPARE(f.sum(), QStringLiteral("36893488147419103230"));
        QCOMPARE(f.high(), QStringLiteral("18446744073709551615"));
    }
};

VORLA_TEST_MAIN(TestExactFigures)
#include "tst_exactfigures.moc"
