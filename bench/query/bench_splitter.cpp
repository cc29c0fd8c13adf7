// The statement splitter, per dialect, without a database:
//   - a 10 MB script (ten million characters) of mixed statements and
//     bodies, against a plain scan of the same text that cuts at every ";"
//     into trimmed statements (the least any splitter does; target: at most
//     3 times its time);
//   - one body holding 100,000 statements and the same body with 200,000
//     (linear: twice the text in at most 2.2 times the time).
// Times are the thread's CPU time, medians of eleven runs after a warm-up;
// the two sides of a ratio run in turn and the ratio is the median of the
// ratios of neighbouring runs.
//
//   build/bench/query/bench_splitter
#include "benchsupport.h"
#include "sqlstatements.h"

#include <QtTest>

namespace {

struct DialectCase
{
    const char *driver;
    // Statements, each ended by ";"; "%1" takes a running number.
    QList<const char *> shapes;
    // A body around "%1": the statements it holds.
    const char *bodyOpen;
    const char *bodyStatement;
    const char *bodyClose;
};

const QList<DialectCase> &cases()
{
    static const QList<DialectCase> all = {
        {"QPSQL",
         {"SELECT id, name, 'it''s; %1' AS note FROM items WHERE id = %1 -- look; here\n;",
          "UPDATE items SET qty = qty + 1 WHERE id IN (SELECT id FROM stock WHERE n > %1);",
          "CREATE OR REPLACE FUNCTION f%1(a int) RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT a + 1; "
          "SELECT CASE WHEN a > %1 THEN 1 ELSE 2 END; END;",
          "CREATE FUNCTION g%1() RETURNS text AS $body$ BEGIN RETURN 'x;y'; END $body$ LANGUAGE plpgsql;",
          "CREATE RULE r%1 AS ON INSERT TO t DO ALSO (INSERT INTO log VALUES (%1); NOTIFY t);",
          "/* a block; comment */ INSERT INTO t VALUES (%1, E'a\\';b', \"Col;x\");"},
         "CREATE FUNCTION big() RETURNS void LANGUAGE sql BEGIN ATOMIC ", "INSERT INTO t VALUES (%1, 'v'); ", "END;"},
        {"QMYSQL",
         {"SELECT id, name, 'it\\'s; %1' AS note FROM items WHERE id = %1 # look; here\n;",
          "UPDATE `items;x` SET qty = qty + 1 WHERE id = %1 -- note; more\n;",
          "CREATE DEFINER=`root`@`%` PROCEDURE p%1(IN n INT) BEGIN DECLARE i INT DEFAULT 0; "
          "WHILE i < n DO SET i = i + 1; END WHILE; END;",
          "CREATE TRIGGER tr%1 BEFORE INSERT ON t FOR EACH ROW BEGIN IF NEW.a > %1 THEN SET NEW.a = 0; END IF; END;",
          "CREATE FUNCTION f%1(x INT) RETURNS INT BEGIN CASE x WHEN 1 THEN RETURN 1; ELSE RETURN x; END CASE; END;",
          "INSERT INTO t VALUES (%1, \"a;b\", 'c');"},
         "CREATE PROCEDURE big() BEGIN ", "INSERT INTO t VALUES (%1, 'v'); ", "END;"},
        {"QSQLITE",
         {"SELECT id, name, 'it''s; %1' AS note FROM items WHERE id = %1 -- look; here\n;",
          "UPDATE [items;x] SET qty = qty + 1 WHERE id = %1;",
          "CREATE TRIGGER tr%1 AFTER INSERT ON t BEGIN INSERT INTO log VALUES (%1); "
          "UPDATE t SET x = CASE WHEN x > %1 THEN 1 END; END;",
          "CREATE TEMP TRIGGER tt%1 BEFORE DELETE ON t BEGIN SELECT RAISE(ABORT, 'no; way'); END;",
          "/* a block; comment */ INSERT INTO t VALUES (%1, `a;b`, \"c;d\");",
          "DELETE FROM t WHERE id = %1;"},
         "CREATE TRIGGER big AFTER INSERT ON t BEGIN ", "INSERT INTO log VALUES (%1, 'v'); ", "END;"},
    };
    return all;
}

// About `bytes` characters of statements (as many bytes in a UTF-8 file).
QString script(const DialectCase &c, qsizetype bytes)
{
    QString text;
    text.reserve(bytes + 256);
    for (int i = 0; text.size() < bytes; ++i) {
        text += QString::fromLatin1(c.shapes.at(i % c.shapes.size())).arg(i);
        text += QLatin1Char('\n');
    }
    return text;
}

QString body(const DialectCase &c, int statements)
{
    QString text = QString::fromLatin1(c.bodyOpen);
    const QString shape = QString::fromLatin1(c.bodyStatement);
    for (int i = 0; i < statements; ++i)
        text += shape.arg(i);
    return text + QString::fromLatin1(c.bodyClose);
}

// The peer: one pass that cuts at every ";" and trims each piece.
QStringList plainScan(const QString &text)
{
    QStringList statements;
    const QStringView view(text);
    qsizetype start = 0;
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || s[i] == QLatin1Char(';')) {
            const QStringView piece = view.mid(start, i - start).trimmed();
            if (!piece.isEmpty())
                statements << piece.toString();
            start = i + 1;
        }
    }
    return statements;
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

} // namespace

class BenchSplitter : public QObject
{
    Q_OBJECT

private slots:
    void script10MB()
    {
        for (const DialectCase &c : cases()) {
            const QString text = script(c, 10 * 1024 * 1024);
            const QString driver = QString::fromLatin1(c.driver);
            qsizetype count = 0;
            qsizetype cuts = 0;
            const PairedTimes p = pairedCpuMs([&] { cuts = plainScan(text).size(); },
                                    [&] { count = splitSqlStatements(text, driver).size(); });
            const double split = p.b;
            const double peer = p.a;
            const double ratio = p.ratio;
            qInfo().noquote() << QStringLiteral("%1: 10 MB, %2 statements (%3 pieces at every \";\"): splitter "
                                                "%4 ms, plain scan %5 ms, ratio %6 (target <= 3): %7")
                                     .arg(driver).arg(count).arg(cuts)
                                     .arg(split, 0, 'f', 1).arg(peer, 0, 'f', 1).arg(ratio, 0, 'f', 2)
                                     .arg(verdict(ratio <= 3));
        }
    }

    void oneLongBody()
    {
        for (const DialectCase &c : cases()) {
            const QString driver = QString::fromLatin1(c.driver);
            const QString single = body(c, 100000);
            const QString twice = body(c, 200000);
            QCOMPARE(splitSqlStatements(single, driver).size(), 1);
            QCOMPARE(splitSqlStatements(twice, driver).size(), 1);
            const PairedTimes p = pairedCpuMs([&] { splitSqlStatements(single, driver); },
                                    [&] { splitSqlStatements(twice, driver); });
            const double one = p.a;
            const double two = p.b;
            const double ratio = p.ratio;
            qInfo().noquote() << QStringLiteral("%1: one body of 100,000 statements (%2 MB) %3 ms, of 200,000 %4 ms, "
                                                "ratio %5 (target <= 2.2): %6")
                                     .arg(driver).arg(single.size() / 1048576.0, 0, 'f', 1)
                                     .arg(one, 0, 'f', 1).arg(two, 0, 'f', 1).arg(ratio, 0, 'f', 2)
                                     .arg(verdict(ratio <= 2.2));
        }
    }
};

QTEST_GUILESS_MAIN(BenchSplitter)
#include "bench_splitter.moc"
