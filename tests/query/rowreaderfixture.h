#pragma once

#include "exactnumber.h"
#include "executorfixture.h"

#include <QDateTime>

#include <cmath>

// What the tests of a driver's own row reader share: a text run to its end
// through the reader or through Qt SQL, and the two reads held against each
// other value for value, type for type, and in the text the grid shows.
class RowReaderTestBase : public ExecutorTestBase
{
protected:
    struct Read
    {
        RunOutcome outcome;
        QStringList columns;
        QList<QVariantList> rows;
        QList<QStringList> texts; // the grid's text of each cell
        bool truncated = false;
        bool cutForMemory = false;
    };

    // The text run to its end on tab 5, through Qt SQL or the reader.
    Read read(const QString &sql, bool qtSql, bool readOnly = false)
    {
        Read out;
        m_ex->setQtSqlRows(qtSql);
        QSignalSpy ready(m_ex, &QueryExecutor::resultsReady);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        m_ex->execute(5, m_params.name, sql, {{QStringLiteral("readOnly"), readOnly}});
        if (!QTest::qWaitFor([&] { return !finished.isEmpty(); }, 60000))
            return out;
        out.outcome.finished = true;
        out.outcome.success = finished.first().at(0).toBool();
        out.outcome.rowCount = finished.first().at(2).toInt();
        out.outcome.rowsAffected = finished.first().at(3).toInt();
        for (const auto &e : std::as_const(errors))
            out.outcome.errors << e.at(0).toString();
        if (!ready.isEmpty()) {
            out.columns = ready.first().at(0).toStringList();
            out.rows = ready.first().at(1).value<CellStore>().toRows();
        }
        ResultModel *model = m_ex->tabResultModel(5);
        out.truncated = model->truncated();
        out.cutForMemory = model->cutForMemory();
        for (int r = 0; r < model->totalRowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < out.columns.size(); ++c)
                cells << model->cellValue(r, c);
            out.texts << cells;
        }
        return out;
    }

    // Why two values differ, or empty when they are the same value of the
    // same type (a typed NULL included; NaN equals NaN; a date-time also in
    // its time spec and offset).
    static QString difference(const QVariant &ours, const QVariant &qt)
    {
        const auto describe = [](const QVariant &v) {
            QString text = v.toString();
            if (const QString *exact = ExactNumber::textOf(v))
                text = *exact;
            if (v.typeId() == QMetaType::QDateTime)
                text = v.toDateTime().toString(Qt::ISODateWithMs) + QStringLiteral(" spec ")
                    + QString::number(int(v.toDateTime().timeSpec()));
            if (v.typeId() == QMetaType::QByteArray)
                text = QString::fromLatin1(v.toByteArray().toHex());
            return QStringLiteral("%1 %2%3").arg(QString::fromLatin1(v.metaType().name()), text,
                                                 v.isNull() ? QStringLiteral(" (null)") : QString());
        };
        const QString why = describe(ours) + QStringLiteral(" vs Qt SQL's ") + describe(qt);
        if (ours.metaType() != qt.metaType() || ours.isNull() != qt.isNull())
            return why;
        if (ours.isNull())
            return QString();
        if (ours.typeId() == QMetaType::Double) {
            const double a = ours.toDouble();
            const double b = qt.toDouble();
            const bool same = (std::isnan(a) && std::isnan(b))
                || (a == b && std::signbit(a) == std::signbit(b));
            return same ? QString() : why;
        }
        if (ours.typeId() == QMetaType::QDateTime) {
            const QDateTime a = ours.toDateTime();
            const QDateTime b = qt.toDateTime();
            const bool same = a.isValid() == b.isValid() && a == b && a.timeSpec() == b.timeSpec()
                && a.offsetFromUtc() == b.offsetFromUtc() && a.date() == b.date() && a.time() == b.time();
            return same ? QString() : why;
        }
        return ours == qt ? QString() : why;
    }

    static void compareReads(const Read &ours, const Read &qt)
    {
        QVERIFY(ours.outcome.finished && qt.outcome.finished);
        QCOMPARE(ours.outcome.success, qt.outcome.success);
        QCOMPARE(ours.outcome.errors, qt.outcome.errors);
        QCOMPARE(ours.outcome.rowCount, qt.outcome.rowCount);
        QCOMPARE(ours.outcome.rowsAffected, qt.outcome.rowsAffected);
        QCOMPARE(ours.columns, qt.columns);
        QCOMPARE(ours.truncated, qt.truncated);
        QCOMPARE(ours.cutForMemory, qt.cutForMemory);
        QCOMPARE(ours.rows.size(), qt.rows.size());
        for (qsizetype r = 0; r < ours.rows.size(); ++r) {
            QCOMPARE(ours.rows.at(r).size(), qt.rows.at(r).size());
            for (qsizetype c = 0; c < ours.rows.at(r).size(); ++c) {
                const QString why = difference(ours.rows.at(r).at(c), qt.rows.at(r).at(c));
                QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("row %1, column %2 (%3): %4")
                                                       .arg(r).arg(c).arg(ours.columns.value(c), why)));
            }
        }
        QCOMPARE(ours.texts, qt.texts);
    }


    // The text read to its end on both paths, one held against the other;
    // Qt SQL's read succeeds, with rows if `someRows`.
    void verifyValuesMatch(const QString &sql, bool someRows = true)
    {
        m_ex->setRowLimit(0);
        const Read qt = read(sql, true);
        QVERIFY2(qt.outcome.success, qPrintable(qt.outcome.errors.join('\n')));
        if (someRows)
            QVERIFY(!qt.rows.isEmpty());
        compareReads(read(sql, false), qt);
    }

    // The value of a one-cell result, the same on both paths.
    void verifyFirstValue(const QString &sql, const QVariant &expected)
    {
        for (const bool qtSql : {false, true}) {
            const Read got = read(sql, qtSql);
            QVERIFY2(got.outcome.success, qPrintable(got.outcome.errors.join('\n')));
            QCOMPARE(got.rows.size(), 1);
            const QString why = difference(got.rows.first().first(), expected);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }

    // A text that fails, the same on both paths: the error says `error`,
    // and the rows read before it are no result (the count says none).
    void verifyFailure(const QString &sql, bool readOnly, const QString &error)
    {
        const Read qt = read(sql, true, readOnly);
        const Read ours = read(sql, false, readOnly);
        QVERIFY(!ours.outcome.success);
        QVERIFY2(ours.outcome.errors.value(0).contains(error), qPrintable(ours.outcome.errors.join('\n')));
        QCOMPARE(ours.outcome.rowCount, 0);
        compareReads(ours, qt);
    }

    // The columns of a table of texts that fail: the text, whether the run
    // is read-only, and what its error says.
    static void addFailureColumns()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("error");
    }

    // The current row's text fails alike on both paths (verifyFailure), and
    // the connection then reads `nextSql` as ever, giving `value`.
    void verifyFailureRow(const QString &nextSql, const QVariant &value)
    {
        QFETCH(QString, sql);
        QFETCH(bool, readOnly);
        QFETCH(QString, error);
        verifyFailure(sql, readOnly, error);
        if (QTest::currentTestFailed())
            return;
        verifyNextRun(nextSql, value);
    }

    // The connection reads as ever afterwards: `sql` gives the one value.
    void verifyNextRun(const QString &sql, const QVariant &value, bool qtSql = false)
    {
        const Read next = read(sql, qtSql);
        QVERIFY(next.outcome.success);
        QCOMPARE(next.rows, (QList<QVariantList>{{value}}));
    }

    // The columns of a table of texts that succeed: the text, and the
    // columns, rows and affected rows of the reader's run of it.
    static void addShapeColumns()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("affected");
    }

    // The reader's run of the current row's text, of the row's shape.
    Read readShapeRow()
    {
        QFETCH(QString, sql);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, affected);
        return readShape(sql, columns, rows, affected);
    }

    // readShapeRow, and Qt SQL reads the same.
    void verifyShapeRow()
    {
        const Read ours = readShapeRow();
        if (QTest::currentTestFailed())
            return;
        QFETCH(QString, sql);
        compareReads(ours, read(sql, true));
    }

    // The reader's run of a text that succeeds, of that shape.
    Read readShape(const QString &sql, int columns, int rows, int affected)
    {
        const Read ours = read(sql, false);
        [&] {
            QVERIFY2(ours.outcome.success, qPrintable(ours.outcome.errors.join('\n')));
            QCOMPARE(int(ours.columns.size()), columns);
            QCOMPARE(ours.outcome.rowCount, rows);
            QCOMPARE(ours.outcome.rowsAffected, affected);
        }();
        return ours;
    }

    // A result cut by the row limit or the byte budget: `rows` rows (-1:
    // more than 10 and fewer than 40), the last one numbered so.
    static void verifyCut(const Read &ours, bool cut, int rows)
    {
        QVERIFY2(ours.outcome.success, qPrintable(ours.outcome.errors.join('\n')));
        QVERIFY(ours.truncated);
        QCOMPARE(ours.cutForMemory, cut);
        if (rows < 0)
            QVERIFY2(ours.outcome.rowCount > 10 && ours.outcome.rowCount < 40,
                     qPrintable(QString::number(ours.outcome.rowCount)));
        else
            QCOMPARE(ours.outcome.rowCount, rows);
        if (ours.outcome.rowCount > 0)
            QCOMPARE(ours.rows.constLast().first().toLongLong(), qlonglong(ours.outcome.rowCount));
    }

    // A table of cut results: the row limit, the byte budget, whether the
    // budget cuts, and the rows kept (as verifyCut takes them), for a
    // result of far more than 1,000 rows numbered from 1, each with a text
    // of 1,000 characters: a budget of 64 KiB cuts it before the limit
    // does, unless the limit is lower.
    static void addCutRows()
    {
        QTest::addColumn<int>("rowLimit");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("rows");
        QTest::newRow("budget before the limit") << 0 << qint64(64 * 1024) << true << -1;
        QTest::newRow("limit before the budget") << 10 << qint64(64 * 1024) << false << 10;
        QTest::newRow("no room for a row") << 0 << qint64(1) << true << 0;
        QTest::newRow("the limit of a large result") << 1000 << QueryExecutor::defaultResultByteBudget() << false
                                                     << 1000;
    }

    // The reader's run of `sql` under the current row's limit and budget,
    // cut as the row says.
    Read readCut(const QString &sql)
    {
        QFETCH(int, rowLimit);
        QFETCH(qint64, budget);
        QFETCH(bool, cut);
        QFETCH(int, rows);
        m_ex->setRowLimit(rowLimit);
        m_ex->setResultByteBudget(budget);
        const Read ours = read(sql, false);
        verifyCut(ours, cut, rows);
        return ours;
    }

    // readCut, and Qt SQL cuts the same result at the same row.
    void verifyCutRow(const QString &sql)
    {
        const Read ours = readCut(sql);
        if (QTest::currentTestFailed())
            return;
        compareReads(ours, read(sql, true));
    }

    // A run stopped by cancel(): over within `timeout` ms, cancelled once,
    // neither a success nor an error, and the rows read before the stop
    // are no result.
    static void verifyStopped(const QSignalSpy &finished, const QSignalSpy &cancelled, const QSignalSpy &errors,
                              int timeout)
    {
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, timeout);
        QCOMPARE(finished.first().at(0).toBool(), false);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(finished.first().at(2).toInt(), 0);
    }
};
