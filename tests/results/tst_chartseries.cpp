/*
 * Tests the chart and histogram figures by working out the expected answer a second way, from the
 * script engine, from a plain loop over all values or from the model's own columns, and comparing.
 * Some tests call ChartSeries directly on vectors. Others load rows into a ResultModel and ask a
 * ResultTask, which answers at once through analyseNow or later through analyse and its finished
 * signal. QTest runs a slot once for each row that the slot of the same name ending in _data adds.
 * The models and tasks are local to their test, but the work pool is shared, so an asynchronous
 * test has to let it drain before it can claim that no further result comes.
 */
#include "chartseries.h"
#include "exactnumber.h"
#include "resultmodel.h"
#include "resultfixture.h"
#include "resulttask.h"
#include "testmain.h"
#include "workpool.h"

#include <QDate>
#include <QDateTime>
#include <QJSEngine>
#include <QSignalSpy>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

// The chart pane's series and the profile's histograms worked out for the
// plot's pixels: the numbers the script engine would read, a bar per
// distinct X with the sum of its rows, every pixel column's extremes kept,
// a scatter bounded with its axes unchanged; on the pool, a newer request
// supersedes the one before and an edit does not reach the rows read.
class TestChartSeries : public QObject
{
    Q_OBJECT

private:
    // id, label (one of seven), amount: i / 4.
    static QueryResult many(int count)
    {
        QList<QVariantList> rows;
        rows.reserve(count);
        // An amount is a whole number of quarters, which a double holds exactly, so sums over
        // these rows come out the same in whatever order they are added. Row 8, for example, is 8,
        // k1, 2.0.
        for (int i = 0; i < count; ++i)
            rows.append(QVariantList{i, QStringLiteral("k%1").arg(i % 7), i / 4.0});
        return resultOf({QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("amount")}, rows);
    }

    // Waits for the pool first and handles events second: a worker that has just ended may have
    // posted its result to this thread, and the other order could leave that result undelivered.
    // Used to show that a superseded request stays silent.
    static void settle()
    {
        WorkPool::instance()->waitForDone();
        QCoreApplication::processEvents();
    }

    // Turns a list out of a result map into numbers that compare with a vector in one step. A key
    // missing from the map gives an empty vector, so it fails against any expectation that has
    // values.
    static std::vector<double> doubles(const QVariant &list)
    {
        std::vector<double> out;
        for (const QVariant &v : list.toList())
            out.push_back(v.toDouble());
        return out;
    }

private slots:
    // Every form a cell reaches the chart in, read as the engine's Number().
    void scriptNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        // Takes the value as a QVariant, so that literals of different types all fit the one
        // column declared above.
        const auto row = [](const char *tag, const QVariant &v) { QTest::newRow(tag) << v; };
        row("null", QVariant::fromValue(nullptr));
        row("int", 42);
        // One past 2^53 in size, the first whole number a double cannot hold: it has to round to
        // -9007199254740992, as it does in the engine.
        row("negative bigint", qlonglong(-9007199254740993LL));
        row("double", 2.5);
        row("true", true);
        row("false", false);
        row("empty text", QStringLiteral(""));
        row("blanks", QStringLiteral("  \t "));
        row("padded", QStringLiteral(" 12 "));
        row("no-break space", QStringLiteral("\u00a07\u3000"));
        // U+0085 counts as a space for QChar but not for the script language, so trimming with
        // Qt's idea of white space would read 7 where Number() gives NaN.
        row("next line is no blank", QStringLiteral("\u00857"));
        row("hex", QStringLiteral("0x1F"));
        // The script language takes a sign before decimal digits but not before a 0x prefix, so
        // this is NaN although 0x1F alone is 31.
        row("signed hex", QStringLiteral("-0x1F"));
        row("octal", QStringLiteral("0o17"));
        row("binary", QStringLiteral("0b101"));
        row("bad binary", QStringLiteral("0b102"));
        row("exponent", QStringLiteral("1.5e3"));
        row("bare exponent", QStringLiteral("1e"));
        row("leading point", QStringLiteral(".5"));
        row("trailing point", QStringLiteral("5."));
        row("lone point", QStringLiteral("."));
        row("plus", QStringLiteral("+3"));
        row("Infinity", QStringLiteral("-Infinity"));
        // Only the spelling Infinity, with or without a sign, is a number to Number(). This row
        // and the next ones hold the short or differently cased forms that common C and C++
        // parsers accept and that must be NaN here.
        row("inf", QStringLiteral("inf"));
        row("INF", QStringLiteral("INF"));
        row("+inf", QStringLiteral("+inf"));
        row("-inf", QStringLiteral("-inf"));
        row("-Inf", QStringLiteral("-Inf"));
        row("infinity", QStringLiteral("infinity"));
        row("nan", QStringLiteral("nan"));
        row("byte order mark", QStringLiteral("\ufeff7"));
        row("line separators", QStringLiteral("\u20287\u2029"));
        row("mongolian vowel separator", QStringLiteral("\u180e7"));
        // Out of range is not the same as malformed: this one overflows to Infinity, and the next
        // underflows to zero, neither of them to NaN.
        row("too large", QStringLiteral("1e400"));
        row("too small", QStringLiteral("-1e-400"));
        row("bare 0x", QStringLiteral("0x"));
        row("upper hex", QStringLiteral("0X1f"));
        row("hex fraction", QStringLiteral("0x1.8"));
        row("negative zero", QStringLiteral("-0"));
        row("Infinity and more", QStringLiteral("Infinityx"));
        row("point before exponent", QStringLiteral("1.e5"));
        row("signed fraction", QStringLiteral("+.5e-2"));
        row("signed exponent without digits", QStringLiteral("1e+"));
        row("word", QStringLiteral("abc"));
        row("grouped", QStringLiteral("1,000"));
        row("decimal digits", QStringLiteral("12345678901234567890.125"));
        row("date", QDate(2024, 3, 5));
        row("date-time", QDateTime(QDate(2024, 3, 5), QTime(10, 30), Qt::UTC));
    }
    void scriptNumber()
    {
        QFETCH(QVariant, value);
        QJSEngine engine;
        // The expected values are not written down but asked of a real engine. The value passes
        // through toScriptValue, so dates and decimals are converted as they would be on their way
        // into a script.
        QJSValue number = engine.evaluate(QStringLiteral("(function (v) { return Number(v) })"));
        const double expected = number.call({engine.toScriptValue(value)}).toNumber();
        const double ours = ChartSeries::scriptNumber(value);
        // NaN is checked by itself, and the message prints the number that came in its place.
        if (std::isnan(expected))
            QVERIFY2(std::isnan(ours), qPrintable(QString::number(ours)));
        else
            QCOMPARE(ours, expected);
    }

    // A bar per distinct X text in the order it first appears, the sum of
    // its rows' Y, a NULL X as empty text and a Y without a number as 0.
    void barsPerDistinctX_data()
    {
        QTest::addColumn<QVariantList>("xs");
        QTest::addColumn<QVariantList>("ys");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QVariantList>("values");
        // A QVariant that is valid but null, the form in which these rows hold an SQL NULL.
        const QVariant null = QVariant::fromValue(nullptr);
        QTest::newRow("distinct") << QVariantList{"fr", "de", "it"} << QVariantList{3, 5, 7}
                                  << QStringList{"fr", "de", "it"} << QVariantList{3.0, 5.0, 7.0};
        // b is 1 + 3 = 4 and a is 2 + 5.5 = 7.5; c stays 4. The order is b, a, c because that is
        // how they first appear, not how they sort.
        QTest::newRow("repeats summed in first order")
            << QVariantList{"b", "a", "b", "c", "a"} << QVariantList{1, 2, 3, 4, 5.5}
            << QStringList{"b", "a", "c"} << QVariantList{4.0, 7.5, 4.0};
        QTest::newRow("null X and empty X share a bar")
            << QVariantList{null, "", "x"} << QVariantList{1, 2, 3} << QStringList{"", "x"} << QVariantList{3.0, 3.0};
        // a gets 0 from the NULL and 0 from the word, yet keeps its bar. b adds the padded 12 and
        // 0x1F, which is 31, to 43.
        QTest::newRow("no number counts 0")
            << QVariantList{"a", "a", "b", "b"} << QVariantList{null, "word", " 12 ", "0x1F"}
            << QStringList{"a", "b"} << QVariantList{0.0, 43.0};
        QTest::newRow("numbers as X keep their texts")
            << QVariantList{1, 2.5, 1} << QVariantList{1, 1, 1} << QStringList{"1", "2.5"} << QVariantList{2.0, 1.0};
        QTest::newRow("losses") << QVariantList{"a", "a"} << QVariantList{-3, 1} << QStringList{"a"}
                                << QVariantList{-2.0};
    }
    void barsPerDistinctX()
    {
        QFETCH(QVariantList, xs);
        QFETCH(QVariantList, ys);
        QFETCH(QStringList, labels);
        QFETCH(QVariantList, values);
        QList<QVariantList> rows;
        for (int i = 0; i < xs.size(); ++i)
            rows.append({xs.at(i), ys.at(i)});
        ResultModel model;
        model.setResult(resultOf({QStringLiteral("x"), QStringLiteral("y")}, rows));
        ResultTask task;
        // The arguments are the kind of chart, the X column, the Y column, and the plot's width
        // and height in pixels. At 400 pixels these few bars are far below two a column, so none
        // is dropped.
        const QVariantMap bars = task.analyseNow(&model, QStringLiteral("chart"), {"bar", 0, 1, 400, 0}).toMap();
        QCOMPARE(bars.value("labels").toStringList(), labels);
        QCOMPARE(bars.value("values").toList(), values);
    }

    // A line of more values than four a pixel column keeps four a column,
    // and each column the same lowest and highest value as all its values;
    // the axis keeps its whole or fractional steps.
    void lineKeepsColumnExtremes_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("columns");
        for (const char *shape : {"wave", "spikes", "steps", "one fraction"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, 5000 over 100").arg(shape))) << shape << 5000 << 100;
            // 401 values are one more than the 4 * 100 that may stay, the smallest input that has
            // to be thinned. The next row has a width that does not divide the count, so its
            // columns hold unequal numbers of values.
            QTest::newRow(qPrintable(QStringLiteral("%1, 401 over 100").arg(shape))) << shape << 401 << 100;
            QTest::newRow(qPrintable(QStringLiteral("%1, 100000 over 1337").arg(shape))) << shape << 100000 << 1337;
        }
    }
    void lineKeepsColumnExtremes()
    {
        QFETCH(QString, shape);
        QFETCH(int, n);
        QFETCH(int, columns);
        std::vector<double> values(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (shape == QLatin1String("wave"))
                values[size_t(i)] = std::sin(i / 37.0) * 100 + (i * 7919) % 13;
            else if (shape == QLatin1String("spikes"))
                values[size_t(i)] = i % 997 == 0 ? 1000 : i % 991 == 0 ? -1000 : 1;
            else if (shape == QLatin1String("steps"))
                values[size_t(i)] = i / (n / 5);
            else
                values[size_t(i)] = i % 3 == 0 ? 1 : 0;
        }
        if (shape == QLatin1String("one fraction"))
            values[size_t(n / 2 + 1)] = 0.5;
        const std::vector<int> kept = ChartSeries::lineIndexes(values, columns);
        QCOMPARE(int(kept.size()), 4 * columns);
        QVERIFY(std::is_sorted(kept.begin(), kept.end()));
        // Index 0 lies on the left edge and n - 1 on the right, so the last index works out as the
        // column count itself and is brought back by one. With 5000 values over 100 columns, 4999
        // gives 100 and becomes 99.
        const auto columnOf = [&](int i) { return std::min(columns - 1, int(double(i) / (n - 1) * columns)); };
        std::vector<double> lo(size_t(columns), INFINITY), hi(size_t(columns), -INFINITY);
        std::vector<double> keptLo = lo, keptHi = hi;
        for (int i = 0; i < n; ++i) {
            const size_t c = size_t(columnOf(i));
            lo[c] = std::min(lo[c], values[size_t(i)]);
            hi[c] = std::max(hi[c], values[size_t(i)]);
        }
        // The kept values are drawn evenly spaced, so the position k in the kept list decides
        // where a value appears: positions 0 to 3 fall in column 0, 4 to 7 in column 1. A column
        // that kept three or five would shift all those after it.
        for (int k = 0; k < int(kept.size()); ++k) {
            const int i = kept[size_t(k)];
            const size_t c = size_t(columnOf(i));
            // Spaced evenly, the kept value still falls in its own column.
            QCOMPARE(size_t(std::min(columns - 1, k / 4)), c);
            keptLo[c] = std::min(keptLo[c], values[size_t(i)]);
            keptHi[c] = std::max(keptHi[c], values[size_t(i)]);
        }
        QCOMPARE(keptLo, lo);
        QCOMPARE(keptHi, hi);
        const auto whole = [](const std::vector<double> &v) {
            return std::all_of(v.begin(), v.end(), [](double x) { return std::floor(x) == x; });
        };
        std::vector<double> shown;
        for (const int i : kept)
            shown.push_back(values[size_t(i)]);
        // Must agree both ways: a lost fraction would make the axis whole, and one that was never
        // in the data would make it fractional.
        QCOMPARE(whole(shown), whole(values));
    }

    void shortLineKeepsAll()
    {
        const std::vector<double> values{3, 1, 4, 1, 5, 9, 2, 6};
        // Eight values over two columns are exactly four a column, the most that passes without
        // thinning, so the indexes come back unbroken.
        const std::vector<int> kept = ChartSeries::lineIndexes(values, 2);
        QCOMPARE(kept, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }

    // Past two bars a pixel column each column keeps its highest and lowest
    // bar; the whole-number rule of the axis follows all of them.
    void barsKeepColumnExtremes_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("fraction");
        QTest::newRow("50000 over 1000") << 50000 << 1000 << false;
        // One bar more than the two a column that may stay. The row below has 30000 bars over 700
        // columns, which do not divide evenly.
        QTest::newRow("2001 over 1000") << 2001 << 1000 << false;
        QTest::newRow("one fraction among whole bars") << 30000 << 700 << true;
    }
    void barsKeepColumnExtremes()
    {
        QFETCH(int, n);
        QFETCH(int, columns);
        QFETCH(bool, fraction);
        ChartSeries::Bars bars;
        for (int i = 0; i < n; ++i) {
            bars.labels.append(QStringLiteral("c%1").arg(i));
            // Without the fraction the values are whole and run from -100 to 899, so a column can
            // have its lowest bar below zero. With it they alternate between 0 and 1.
            bars.values.push_back(fraction ? (i % 2) : double((i * 7919) % 1000) - 100);
        }
        if (fraction)
            bars.values[size_t(n / 3)] = 0.5;
        const ChartSeries::Bars shown = ChartSeries::reduceBars(bars, columns);
        QCOMPARE(int(shown.values.size()), 2 * columns);
        QCOMPARE(int(shown.labels.size()), 2 * columns);
        for (int c = 0; c < columns; ++c) {
            double lo = INFINITY, hi = -INFINITY;
            for (int i = 0; i < n; ++i) {
                // Bars share the width by count, unlike the line's points, which are spread from
                // edge to edge over n - 1. With 50000 bars over 1000 columns, bars 0 to 49 belong
                // to column 0 and 49950 to 49999 to column 999.
                if (std::min<qint64>(columns - 1, qint64(i) * columns / n) != c)
                    continue;
                lo = std::min(lo, bars.values[size_t(i)]);
                hi = std::max(hi, bars.values[size_t(i)]);
            }
            const double a = shown.values[size_t(2 * c)], b = shown.values[size_t(2 * c + 1)];
            // Skipped when there is a fraction: the column with 0.5 has room for two bars, so it
            // cannot show 0, 1 and 0.5 together and has to give up an extreme. Which of the pair
            // comes first is left open.
            if (!fraction) {
                QCOMPARE(std::min(a, b), lo);
                QCOMPARE(std::max(a, b), hi);
            }
            // Only the first bar of a pair may carry a label; the second is blank, so that a pixel
            // column has one at most.
            QCOMPARE(shown.labels.at(2 * c + 1), QString());
        }
        const bool anyFraction = std::any_of(shown.values.begin(), shown.values.end(),
                                             [](double v) { return std::floor(v) != v; });
        QCOMPARE(anyFraction, fraction);
    }

    // The scatter keeps at most its cap, in order, with the four points that
    // fit its axes; a few points stay all.
    void scatterSample()
    {
        std::vector<QPointF> few{{1, 2}, {3, 4}};
        QCOMPARE(ChartSeries::scatterSample(few, 800, 400), (std::vector<int>{0, 1}));

        std::vector<QPointF> points;
        // The products need 64 bits: 199999 * 104729 is about 21 thousand million. The remainders
        // spread the points over X from 0 to 10006 and Y from 0 to 7000.
        for (int i = 0; i < 200000; ++i)
            points.emplace_back(double((qint64(i) * 7919) % 10007), double((qint64(i) * 104729) % 7001));
        // This point alone has the lowest X and the next alone the highest Y. A sample that lost
        // either would shorten an axis, while the other two ends are each shared by several
        // points.
        points[123456] = QPointF(-50, 3000);
        points[777] = QPointF(5000, 9000);
        const std::vector<int> kept = ChartSeries::scatterSample(points, 1140, 326);
        QVERIFY(kept.size() <= size_t(ChartSeries::kScatterCap));
        // The lower bound catches a sample that respects the cap by throwing nearly everything
        // away.
        QVERIFY(kept.size() > size_t(ChartSeries::kScatterCap / 8));
        QVERIFY(std::is_sorted(kept.begin(), kept.end()));
        QVERIFY(std::find(kept.begin(), kept.end(), 123456) != kept.end());
        QVERIFY(std::find(kept.begin(), kept.end(), 777) != kept.end());
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        for (const int i : kept) {
            x0 = std::min(x0, points[size_t(i)].x());
            x1 = std::max(x1, points[size_t(i)].x());
            y0 = std::min(y0, points[size_t(i)].y());
            y1 = std::max(y1, points[size_t(i)].y());
        }
        QCOMPARE(x0, -50.0);
        QCOMPARE(x1, 10006.0);
        QCOMPARE(y0, 0.0);
        QCOMPARE(y1, 9000.0);

        // The dense cloud's cells are covered by grown dots at their
        // centres; the ends of the axes stay where they are.
        const std::vector<ChartSeries::Dot> dots = ChartSeries::scatterDots(points, 1140, 326);
        QCOMPARE(dots.size(), kept.size());
        // A size of 0 means a dot that was not grown, as the few points at the end show. In a
        // cloud this dense more than half must be larger than 8.
        const auto grown = std::count_if(dots.begin(), dots.end(), [](const ChartSeries::Dot &d) { return d.size > 8; });
        QVERIFY2(grown > qsizetype(dots.size()) / 2, qPrintable(QString::number(grown)));
        // Compares exactly on purpose: a point at the end of an axis must keep its own place and
        // not be moved to the centre of its cell.
        const auto at = [&](double x, double y) {
            return std::any_of(dots.begin(), dots.end(), [&](const ChartSeries::Dot &d) { return d.x == x && d.y == y; });
        };
        QVERIFY(at(-50, 3000));
        QVERIFY(at(5000, 9000));
        // Few points stay as they are.
        for (const ChartSeries::Dot &d : ChartSeries::scatterDots(few, 800, 400))
            QCOMPARE(d.size, 0.0);
    }

    // Few finite numbers reach the histogram as values, many as the bins it
    // would count from them (the last bin holds the greatest value).
    void histogram()
    {
        ResultModel model;
        QList<QVariantList> rows;
        const QVariant null = QVariant::fromValue(nullptr);
        for (int i = 0; i < 30000; ++i)
            rows.append({i % 3 == 0 ? null : QVariant(i % 100), i < 3 ? QVariant(QStringLiteral("NaN")) : QVariant(i)});
        model.setResult(resultOf({QStringLiteral("n"), QStringLiteral("m")}, rows));
        ResultTask task;
        const QVariantMap big = task.analyseNow(&model, QStringLiteral("histogram"), {1, 12}).toMap();
        const QVariantList bins = big.value("bins").toList();
        QCOMPARE(bins.size(), 12);
        int total = 0;
        for (int b = 0; b < 12; ++b) {
            const QVariantMap bin = bins.at(b).toMap();
            const double lo = bin.value("lo").toDouble(), hi = bin.value("hi").toDouble();
            int inside = 0;
            // Counts from 3 because rows 0 to 2 have no number. A value on a border belongs to the
            // bin above it, except in the last bin, which has none above and so includes its upper
            // end, 29999.
            for (int v = 3; v < 30000; ++v)
                inside += v >= lo && (v < hi || b == 11);
            QCOMPARE(bin.value("count").toInt(), inside);
            total += inside;
        }
        // Together the bins hold each finite number once: none is lost or counted twice at a
        // border, and the NaN texts are in none.
        QCOMPARE(total, 30000 - 3);

        // Row 29999 alone, and the NULLs of the column left out.
        model.setFilterText(QStringLiteral("29999"));
        const QVariantMap one = task.analyseNow(&model, QStringLiteral("histogram"), {0, 12}).toMap();
        QVERIFY(!one.contains("bins"));
        // Row 29999 holds 29999 % 100 = 99. Row 29997 in the next filter is divisible by three, so
        // its n is NULL and the list is empty rather than holding a 0.
        QCOMPARE(doubles(one.value("values")), std::vector<double>{99});
        model.setFilterText(QStringLiteral("29997"));
        QCOMPARE(task.analyseNow(&model, QStringLiteral("histogram"), {0, 12}).toMap().value("values").toList().size(), 0);
    }

    // The series read the store's cells as the script engine reads the
    // values columnValues hands to QML, and the labels as the grid's texts:
    // every kind a cell is held as, a column of mixed kinds, edited cells, a
    // filtered view and rows narrower than the columns, against the series
    // worked out from columnValues and columnTexts.
    void seriesReadCellsAsQml_data()
    {
        QTest::addColumn<QVariantList>("cells");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("narrow");
        const QVariant null = QVariant::fromValue(nullptr);
        const auto cycle = [](const QVariantList &kinds) {
            QVariantList out;
            // Only values of type int are varied, so that a column has many different numbers: in
            // the first data row, cell 0 stays 1 and cell 1 becomes 5 + 7919 % 113 = 14. The other
            // kinds repeat unchanged.
            for (int i = 0; i < 3000; ++i)
                out.append(kinds.at(i % kinds.size()).typeId() == QMetaType::Int
                               ? QVariant(kinds.at(i % kinds.size()).toInt() + (i * 7919) % 113)
                               : kinds.at(i % kinds.size()));
            return out;
        };
        QTest::newRow("integers and NULLs") << cycle({1, 5, null, 9, -3}) << false << QString() << false;
        QTest::newRow("big integers") << cycle({qlonglong(9007199254740993LL), qlonglong(-4), null}) << false
                                      << QString() << false;
        QTest::newRow("doubles with NaN and infinity")
            << cycle({2.5, qQNaN(), -0.125, qInf(), 1e300}) << false << QString() << false;
        QTest::newRow("booleans") << cycle({true, false, null}) << false << QString() << false;
        QTest::newRow("texts of numbers and words")
            << cycle({QStringLiteral(" 12 "), QStringLiteral("0x1F"), QStringLiteral("word"), QStringLiteral(""),
                      QStringLiteral("1e3"), null})
            << false << QString() << false;
        QTest::newRow("exact decimals")
            << cycle({ExactNumber::variant(QStringLiteral("12345678901234567890.125")),
                      ExactNumber::variant(QStringLiteral("-0.5")), ExactNumber::variant(QStringLiteral("NaN")), null})
            << false << QString() << false;
        QTest::newRow("dates and times")
            << cycle({QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(10, 30), Qt::UTC), QTime(8, 15), null})
            << false << QString() << false;
        QTest::newRow("mixed kinds in one column")
            << cycle({7, QStringLiteral("7"), 7.5, true, null, QStringLiteral("x"), QDate(2020, 1, 2),
                      ExactNumber::variant(QStringLiteral("7"))})
            << false << QString() << false;
        QTest::newRow("edited cells") << cycle({1, 2, 3, null}) << true << QString() << false;
        QTest::newRow("filtered view") << cycle({1, 2.5, QStringLiteral("3"), null}) << false
                                       << QStringLiteral("7") << false;
        QTest::newRow("narrow rows") << cycle({4, 8, null}) << false << QString() << true;
    }
    void seriesReadCellsAsQml()
    {
        QFETCH(QVariantList, cells);
        QFETCH(bool, edit);
        QFETCH(QString, filter);
        QFETCH(bool, narrow);
        // x and y hold the cells; y shifted so that a row pairs two kinds.
        QList<QVariantList> rows;
        for (int i = 0; i < cells.size(); ++i) {
            // With five kinds, row 0 pairs the first with the fourth. The third column is the
            // row's number.
            QVariantList row{cells.at(i), cells.at((i + 3) % cells.size()), i};
            if (narrow && i % 5 == 0)
                row.resize(1);
            rows.append(row);
        }
        ResultModel model;
        model.setResult(resultOf({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("i")}, rows));
        if (edit) {
            // Every eleventh row gets a text no number can be read from as X, one of e0 to e3, and
            // as Y either 2.25 or the text 0b11, which reads as 3. Text thus lands in a column
            // that was loaded as numbers.
            for (int r = 0; r < cells.size(); r += 11) {
                model.setSourceCellValue(r, 0, QStringLiteral("e%1").arg(r % 4));
                model.setSourceCellValue(r, 1, r % 2 ? QVariant(2.25) : QVariant(QStringLiteral("0b11")));
            }
        }
        if (!filter.isEmpty())
            model.setFilterText(filter);
        // An empty view would make the comparisons below pass with nothing compared, and
        // texts.first() needs at least one entry.
        QVERIFY(model.rowCount() > 0);

        // Read after the edits and the filter, so that the expectation and the series describe the
        // same rows.
        const QVariantList xs = model.columnValues(0), ys = model.columnValues(1);
        const QStringList texts = model.columnTexts(0);
        // Bars and lines keep a place for every row, so what is not finite is plotted as 0. The
        // scatter and the histogram further down leave such cells out instead.
        const auto plot = [](const QVariant &v) {
            const double n = ChartSeries::scriptNumber(v);
            return std::isfinite(n) ? n : 0.0;
        };
        std::vector<double> yNumbers;
        for (const QVariant &v : ys)
            yNumbers.push_back(plot(v));
        ResultTask task;
        // At 4000 pixels there is room for 16000 line values and all 3000 stay; at 100 only 400
        // may, so both the untouched and the thinned path are compared.
        for (const int width : {4000, 100}) {
            // Bars: one per distinct X text, reduced to the plot.
            const ChartSeries::Bars bars =
                ChartSeries::reduceBars(ChartSeries::aggregate(texts, yNumbers), width);
            const QVariantMap barChart = task.analyseNow(&model, QStringLiteral("chart"), {"bar", 0, 1, width, 0}).toMap();
            QCOMPARE(barChart.value("labels").toStringList(), bars.labels);
            QCOMPARE(doubles(barChart.value("values")), bars.values);

            // Line: the kept values and a label a pixel column.
            const std::vector<int> kept = ChartSeries::lineIndexes(yNumbers, width);
            std::vector<double> shown;
            for (const int i : kept)
                shown.push_back(yNumbers[size_t(i)]);
            const QVariantMap line = task.analyseNow(&model, QStringLiteral("chart"), {"line", 0, 1, width, 0}).toMap();
            QCOMPARE(doubles(line.value("values")), shown);
            const QStringList lineLabels = line.value("labels").toStringList();
            if (kept.size() == yNumbers.size()) {
                QCOMPARE(lineLabels, texts);
            } else {
                // Once values are dropped there is one label for each pixel column instead of one
                // for each value, the first being that of the first row.
                QCOMPARE(lineLabels.size(), width);
                QCOMPARE(lineLabels.first(), texts.first());
            }
        }

        // Scatter: the points the engine's numbers give.
        std::vector<QPointF> points;
        for (int i = 0; i < xs.size(); ++i) {
            const double x = ChartSeries::scriptNumber(xs.at(i)), y = ChartSeries::scriptNumber(ys.at(i));
            // A point needs both numbers. A NULL reads as 0, as Number(null) does, so it still
            // makes a point.
            if (std::isfinite(x) && std::isfinite(y))
                points.emplace_back(x, y);
        }
        const QVariantList scatter =
            task.analyseNow(&model, QStringLiteral("chart"), {"scatter", 0, 1, 300, 200}).toMap().value("points").toList();
        // Beyond the cap the result is a sample, which cannot be matched point by point.
        if (points.size() <= size_t(ChartSeries::kScatterCap)) {
            QCOMPARE(scatter.size(), qsizetype(points.size()));
            for (size_t k = 0; k < points.size(); ++k) {
                const QVariantMap p = scatter.at(qsizetype(k)).toMap();
                QCOMPARE(p.value("x").toDouble(), points[k].x());
                QCOMPARE(p.value("y").toDouble(), points[k].y());
            }
        }

        // Histogram: the finite numbers of the cells that are not NULL.
        std::vector<double> finite;
        for (const QVariant &v : xs) {
            // NULLs have to be skipped by name: scriptNumber reads them as 0, which is finite and
            // would add a pile of zeros to the histogram.
            if (!v.isValid() || v.isNull())
                continue;
            const double n = ChartSeries::scriptNumber(v);
            if (std::isfinite(n))
                finite.push_back(n);
        }
        const QVariantMap hist = task.analyseNow(&model, QStringLiteral("histogram"), {0, 12}).toMap();
        QCOMPARE(doubles(hist.value("values")), finite);
    }

    // Two quick requests: only the second's series lands, and the first
    // never does, however late it ends.
    void supersession()
    {
        ResultModel model;
        model.setResult(many(300000));
        ResultTask task;
        QSignalSpy finished(&task, &ResultTask::finished);
        task.analyse(&model, QStringLiteral("chart"), {"line", 0, 0, 500, 0});
        // Both requests are made before events are handled again, so the first cannot be delivered
        // in between. They differ only in the Y column, which is how the result shows whose it is.
        task.analyse(&model, QStringLiteral("chart"), {"line", 0, 2, 500, 0});
        QTRY_COMPARE(finished.count(), 1);
        settle();
        // Counted again after the pool has drained: the first wait ends at the first signal and
        // would not notice a late second one.
        QCOMPARE(finished.count(), 1);
        const std::vector<double> values = doubles(finished.at(0).at(0).toMap().value("values"));
        // 500 columns of four values. The highest is 299999 / 4 = 74999.75, an extreme that
        // thinning must keep; the superseded request would have shown 299999.
        QCOMPARE(int(values.size()), 2000);
        QCOMPARE(*std::max_element(values.begin(), values.end()), 299999 / 4.0);
    }

    // An edit made while the series is worked out does not reach it: the
    // rows are read as they were at the request.
    void editDuringComputation()
    {
        ResultModel model;
        model.setResult(many(200000));
        ResultTask task;
        QSignalSpy finished(&task, &ResultTask::finished);
        task.analyse(&model, QStringLiteral("chart"), {"bar", 1, 2, 800, 0});
        model.setSourceCellValue(0, 1, QStringLiteral("edited"));
        // Either edit would show in the result: row 0 would start a bar of its own, and row 1
        // would raise the sum of k1 by about 1e9.
        model.setSourceCellValue(1, 2, 1e9);
        QTRY_COMPARE(finished.count(), 1);
        const QVariantMap bars = finished.at(0).at(0).toMap();
        QCOMPARE(bars.value("labels").toStringList(), (QStringList{"k0", "k1", "k2", "k3", "k4", "k5", "k6"}));
        // Rows 1, 8, 15 and so on are those labelled k1, the bar at index 1. Row 1 counts with its
        // old amount, 0.25.
        double sum = 0;
        for (int i = 1; i < 200000; i += 7)
            sum += i / 4.0;
        QCOMPARE(bars.value("values").toList().at(1).toDouble(), sum);
        // The same request now reads the edits.
        const QVariantMap now = task.analyseNow(&model, QStringLiteral("chart"), {"bar", 1, 2, 800, 0}).toMap();
        // Row 0 now opens the list with its new label, and k0 first appears at row 7. This shows
        // that the edits did reach the model and were only kept from the earlier request.
        QCOMPARE(now.value("labels").toStringList().first(), QStringLiteral("edited"));
    }
};

VORLA_TEST_MAIN(TestChartSeries)
#include "tst_chartseries.moc"
