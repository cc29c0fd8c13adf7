// The statement guard on 1 MB texts, without a database, as a run meets
// them on the window's thread (the text lexed once, then the guard over its
// statements) under a profile that asks every confirmation and a read-only
// one:
//   - a 1 MB INSERT of rows with quotes, backslashes and ";" in literals,
//     the peer;
//   - the same INSERT behind eight version comments of eight versions;
//   - the same INSERT with a version comment in every row.
// Targets: each at most 3 times the peer, and none over 100 ms (the frame
// budget). Thread CPU time, medians of eleven runs after a warm-up; the
// ratio is the median of the ratios of neighbouring runs.
//
//   build/bench/query/bench_guard
#include "benchsupport.h"
#include "sqltext.h"
#include "statementguard.h"

#include <QtTest>

namespace {

constexpr qsizetype kSize = 1024 * 1024;

QString rows(const QString &perRow, qsizetype size)
{
    QString text = QStringLiteral("INSERT INTO t (id, note, path) VALUES ");
    for (int i = 0; text.size() < size; ++i)
        text += perRow.arg(i) + QStringLiteral(", ");
    text.truncate(size - 8);
    text += QStringLiteral("(0,'x')");
    return text;
}

QString plain()
{
    return rows(QStringLiteral("(%1, 'it''s; a \\\\ b', \"c;d\")"), kSize);
}

QString behindVersions()
{
    QString head;
    for (int v = 0; v < 8; ++v)
        head += QStringLiteral("/*!%1 SET @a%2 = 1 */ ").arg(40101 + 1000 * v).arg(v);
    return head + rows(QStringLiteral("(%1, 'it''s; a \\\\ b', \"c;d\")"), kSize - head.size());
}

QString versionInEveryRow()
{
    return rows(QStringLiteral("(%1, 'it''s; a \\\\ b' /*!50%1 , 1 */, \"c;d\")"), kSize);
}

StatementGuard::Verdict guard(const QString &text, const QString &driver, const StatementGuard::Profile &profile)
{
    return StatementGuard::check(SqlText(text, driver).statementTexts(), profile);
}

} // namespace

class BenchGuard : public QObject
{
    Q_OBJECT

private slots:
    void oneMegabyte()
    {
        const QString peer = plain();
        const struct
        {
            const char *name;
            QString text;
        } texts[] = {{"behind eight version comments", behindVersions()},
                     {"a version comment in every row", versionInEveryRow()}};
        StatementGuard::Profile asking = StatementGuard::Profile::fromMap(
            {{"name", "Careful"}, {"confirmDelete", true}, {"confirmDrop", true}, {"confirmTruncate", true},
             {"confirmUpdateWithoutWhere", true}});
        const struct
        {
            const char *name;
            StatementGuard::Profile profile;
        } profiles[] = {{"confirm", asking}, {"read-only", StatementGuard::Profile::readOnlyProfile()}};
        for (const char *driver : {"QMARIADB", "QMYSQL", "QPSQL", "QSQLITE"}) {
            const QString d = QString::fromLatin1(driver);
            for (const auto &p : profiles) {
                for (const auto &t : texts) {
                    QCOMPARE(t.text.size(), peer.size());
                    const PairedTimes times = pairedCpuMs([&] { guard(peer, d, p.profile); },
                                                          [&] { guard(t.text, d, p.profile); });
                    const double a = times.a, b = times.b, ratio = times.ratio;
                    const bool met = ratio <= 3 && a <= 100 && b <= 100;
                    qInfo().noquote() << QStringLiteral("%1, %2: 1 MB INSERT %3 %4 ms, plain %5 ms, ratio %6 "
                                                        "(target <= 3, each <= 100 ms): %7")
                                             .arg(d, QLatin1String(p.name), QLatin1String(t.name))
                                             .arg(b, 0, 'f', 1).arg(a, 0, 'f', 1).arg(ratio, 0, 'f', 2)
                                             .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(BenchGuard)
#include "bench_guard.moc"
