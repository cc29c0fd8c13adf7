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

    // The connection reads as ever afterwards: `sql` gives the one value.
    void verifyNextRun(const QString &sql, const QVariant &value)
    {
        const Read next = read(sql, false);
        QVERIFY(next.outcome.success);
        QCOMPARE(next.rows, (QList<QVariantList>{{value}}));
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
};
