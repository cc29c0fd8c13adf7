// ctest-labels: pg mariadb process
#include "executorfixture.h"
#include "../connections/serverfixture.h"
#include "testmain.h"
#include "workpool.h"

#include <QProcess>
#include <QTemporaryDir>

// SQL exports executed for real: a table of awkward values is read through
// the program's executor and its real drivers, written as INSERT statements,
// run back into the server by its own command-line client, and compared with
// the source there. The value kinds each driver hands over are pinned too.
class TestExportRoundTrip : public QObject
{
    Q_OBJECT

private:
    // Each rig gets a plain pointer to this log, so it has to outlive them. The tests end their
    // rigs themselves or let them go at the end of the method.
    std::unique_ptr<LogManager> m_log;
    // Scripts and CSV files are written here and opened again by the command-line clients, which
    // get their full paths.
    QTemporaryDir m_dir;

    // The model filled by a real run of `sql` over `p`, and the type names of
    // its first row.
    struct Read
    {
        // Owns the executor, and with it the model below. Resetting it makes `model` dangle, so
        // the tests do that after their last use of the model.
        std::unique_ptr<ExecutorRig> rig;
        // Stays null when the connection does not open or the run fails; callers check it before
        // anything else.
        ResultModel *model = nullptr;
        // Stays empty when the result has no rows. The tests that compare it have a first row
        // without NULLs in the columns that matter, or expect the type a NULL comes with.
        QStringList types;
    };
    // Opens the connection in a rig of its own, runs the text to its end and hands back rig and
    // model together, so that the caller decides how long the result lives.
    Read readThrough(const ConnectionParams &p, const QString &sql)
    {
        Read read;
        read.rig = std::make_unique<ExecutorRig>(m_log.get());
        if (!read.rig->connections().open(p))
            return read;
        QStringList *types = &read.types;
        // Bounds the connection made below. The lambda writes through a pointer to a local, and
        // the connection ends with this object when the method returns.
        QObject context;
        QObject::connect(&read.rig->executor(), &QueryExecutor::resultsReady, &context,
                         [types](const QStringList &, const CellStore &rows, bool) {
                             // Only the first row is looked at, and an empty result is caught
                             // before row 0 is asked for.
                             for (const QVariant &v : rows.isEmpty() ? QVariantList() : rows.rowValues(0))
                                 *types << QString::fromLatin1(v.metaType().name());
                         });
        const RunOutcome out = runToEnd(read.rig->executor(), -1, p.name, sql);
        if (!out.success) {
            qWarning().noquote() << out.errors;
            return read;
        }
        // The tab number has to be the one given to runToEnd() above.
        read.model = read.rig->executor().tabResultModel(-1);
        return read;
    }

    // Gives the client's exit code, or -1 when it crashes, cannot be started or takes longer than
    // two minutes. `errors` is filled only when the client has finished, so after a timeout it
    // keeps what it held.
    static int runClient(const QString &program, const QStringList &args, const QString &inputFile,
                         const QProcessEnvironment &env, QByteArray *errors)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        // The mariadb and sqlite3 clients read their script from standard input; psql is given its
        // file by -f and passes an empty name here.
        if (!inputFile.isEmpty())
            p.setStandardInputFile(inputFile);
        p.start(program, args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            // Waits for the killed process to end, as a QProcess should not be destroyed while its
            // program still runs.
            p.waitForFinished();
            return -1;
        }
        *errors = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // What a client prints on standard output; a failure is reported in
    // `errors` with the exit code -1 or the client's own.
    static QByteArray clientOutput(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                                   int *code, QByteArray *errors)
    {
        // Unlike runClient() this one keeps standard output and feeds no input. The two channels
        // are read separately, so warnings on standard error do not mix with the table text.
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            *code = -1;
            return QByteArray();
        }
        *errors = p.readAllStandardError();
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAllStandardOutput();
    }

    // -X ignores the user's psqlrc, and ON_ERROR_STOP makes a script that fails midway end with a
    // nonzero code, which the tests rely on. The password is not among the arguments; callers put
    // it into PGPASSWORD.
    static QStringList psqlArgs(const ConnectionParams &p)
    {
        return {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), p.host, QStringLiteral("-p"), QString::number(p.port),
                QStringLiteral("-U"), p.username, QStringLiteral("-d"), p.database};
    }

    // TCP keeps the client from using a socket for localhost, utf8mb4 carries the non-BMP text,
    // and local-infile allows LOAD DATA LOCAL. The password is joined to -p because as a separate
    // argument it would be taken for the database name.
    static QStringList mariadbArgs(const ConnectionParams &p)
    {
        return {QStringLiteral("--protocol=TCP"), QStringLiteral("--default-character-set=utf8mb4"),
                QStringLiteral("--local-infile=1"), QStringLiteral("-h"), p.host, QStringLiteral("-P"),
                QString::number(p.port), QStringLiteral("-u"), p.username, QStringLiteral("-p") + p.password, p.database};
    }

    // The grid's texts of the first `columns` columns, one line per row,
    // cells joined by `separator`, NULL as `null`.
    static QByteArray gridLines(const ResultModel &model, int columns, QChar separator, const QString &null)
    {
        // Builds the text the way the client prints it, each row ended by a line break. With five
        // columns, the separator | and an empty `null`, a row of NULLs with id 7 becomes 7||||.
        QString out;
        for (int r = 0; r < model.count(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << (model.data(model.index(r, c), ResultModel::IsNullRole).toBool() ? null : model.cellValue(r, c));
            out += cells.join(separator) + QLatin1Char('\n');
        }
        return out.toUtf8();
    }

    // Each text aims at one way to break a literal: a quote beside a backslash, a backslash right
    // before the closing quote, a quote that ends the statement early, separators and control
    // characters, and a character of four UTF-8 bytes. The position in the list becomes the row's
    // id.
    static QStringList awkwardTexts()
    {
        return {QStringLiteral("O'Brien\\x"), QStringLiteral("\\'"), QStringLiteral("trailing\\"),
                QStringLiteral("'); DROP TABLE src; --"), QStringLiteral("a,b;\nc\rd\te"),
                QStringLiteral("\U0001F600 non-BMP \u00e9")};
    }

    // The copy holds exactly the source's rows.
    static void verifySameTables(const ConnectionParams &p, int rows, const char *alias)
    {
        // A fresh session, so the check sees what the client committed and is not bound to the
        // client's session settings.
        SecondSession check(p);
        // EXCEPT compares sets and would miss a row stored twice, so the count is checked first.
        // After that each direction must be empty, because one alone misses rows that only the
        // other table has. NULLs count as equal in EXCEPT.
        QCOMPARE(check.value(QStringLiteral("SELECT count(*) FROM dst")), QString::number(rows));
        for (const char *sql : {"SELECT count(*) FROM (SELECT * FROM src EXCEPT SELECT * FROM dst) %1",
                                "SELECT count(*) FROM (SELECT * FROM dst EXCEPT SELECT * FROM src) %1"})
            QCOMPARE(check.value(QString::fromLatin1(sql).arg(QLatin1String(alias))), QStringLiteral("0"));
    }

    // Statements that make src and dst of the given columns and fill src
    // with one row per awkward text, from an INSERT pattern (%1 the row
    // number, %2 the text as a literal's inside), and one row of NULLs.
    static QStringList fixture(const QString &columns, const QString &insert, bool backslashEscapes)
    {
        // src and dst get the same columns, so SELECT * lines up in the comparison and an INSERT
        // without a column list fits both.
        QStringList statements{QStringLiteral("CREATE TABLE src (%1)").arg(columns),
                               QStringLiteral("CREATE TABLE dst (%1)").arg(columns)};
        const QStringList texts = awkwardTexts();
        for (int i = 0; i < texts.size(); ++i) {
            QString text = texts.at(i);
            // Needed where the server reads backslash as an escape. There the text \' becomes \\''
            // inside the literal; without the doubling the backslash would escape the first quote.
            if (backslashEscapes)
                text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
            text.replace(QLatin1Char('\''), QLatin1String("''"));
            // The row number goes in at each %1 first and the text last, so nothing in the text is
            // taken for a placeholder. In the patterns the remainder is written "% 2" with a
            // space, which keeps it from being read as the marker %2.
            statements << insert.arg(i).arg(text);
        }
        // 100 lies clear of the ids counted from 0 above, and the columns left out become NULL.
        statements << QStringLiteral("INSERT INTO src (id) VALUES (100)");
        return statements;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
    }

    void postgres()
    {
        VORLA_REQUIRE_SERVICE("pg");
        ServerFixture server("pg");
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Eighths need
        // at most three decimals, so numeric(12,3) stores them unrounded: row 1 has 1234.625. The
        // bytes include a line break, a zero and 0xff, which is not valid UTF-8.
        const QStringList statements = fixture(
            QStringLiteral("id int PRIMARY KEY, t text, big bigint, num numeric(12,3), d date, tm time, ts timestamp(3), "
                           "tz timestamptz(3), b bytea, f boolean, dbl double precision, ni int"),
            QStringLiteral("INSERT INTO src VALUES (%1, '%2', 9007199254740993 + %1, 1234.5 + %1 / 8.0, "
                           "'2024-05-01'::date + %1, '13:45:00', '2024-01-01 10:00:00.123'::timestamp + %1 * interval '1 day', "
                           "'2024-01-01 10:00:00.123+00'::timestamptz + %1 * interval '100 days', "
                           "'\\x0aff00'::bytea || %1::text::bytea, %1 % 2 = 0, 2.5 * %1, NULL)"),
            false);
        // The awkward rows alone; with the row of NULLs the table has one more, hence the texts +
        // 1 below.
        const int texts = int(awkwardTexts().size());
        QVERIFY2(server.run(statements), qPrintable(server.error()));

        ConnectionParams p = server.params();
        p.name = QStringLiteral("pg export");
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        QCOMPARE(read.model->count(), texts + 1);
        const QString file = m_dir.filePath(QStringLiteral("pg.sql"));
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(file), QStringLiteral("dst"), QStringLiteral("QPSQL")));

        // Once as a plain session, once with backslash escapes in literals on
        // and in another time zone: the script's SET line and the offsets of
        // its date-times keep every value.
        const QStringList options{QString(), QStringLiteral("-c standard_conforming_strings=off -c TimeZone=America/New_York")};
        for (const QString &option : options) {
            // The same script is loaded on each pass, and rows left from the one before would
            // collide on the primary key.
            QVERIFY(server.run({QStringLiteral("TRUNCATE dst")}));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PGPASSWORD"), p.password);
            // libpq passes PGOPTIONS to the server when the session starts, so these settings hold
            // before the script's first line. The plain pass leaves the variable alone.
            if (!option.isEmpty())
                env.insert(QStringLiteral("PGOPTIONS"), option);
            QByteArray errors;
            const int code = runClient(QStringLiteral("psql"),
                                       {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                        QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), p.host,
                                        QStringLiteral("-p"), QString::number(p.port), QStringLiteral("-U"), p.username,
                                        QStringLiteral("-d"), p.database, QStringLiteral("-f"), file},
                                       QString(), env, &errors);
            QVERIFY2(code == 0, errors.constData());
            // Checked on each pass, so a value that shifts only under the second set of options is
            // caught there.
            verifySameTables(p, texts + 1, "x");
        }
        // What QPSQL hands over: int8 as a 64-bit integer, numeric as its
        // exact text (the high-precision policy), bytea as bytes, timestamptz
        // as a local date-time.
        QCOMPARE(read.types, QStringList({"int", "QString", "qulonglong", "ExactNumber", "QDate", "QTime", "QDateTime",
                                          "QDateTime", "QByteArray", "bool", "double", "int"}));
        // The rig goes first and the pool is drained after it, so no worker of the run is still
        // active when the server fixture ends with this method.
        read.rig.reset();
        QVERIFY(WorkPool::instance()->waitForDone(30000));
    }

    void mariadb()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        ServerFixture server("mariadb");
        // The last argument is true because a backslash escapes inside this server's literals. The
        // values follow the PostgreSQL test, less the column with a time zone, and with a tinyint
        // in place of the boolean.
        const QStringList statements = fixture(
            QStringLiteral("id int PRIMARY KEY, t text, big bigint, num decimal(12,3), d date, tm time, ts datetime(3), "
                           "b blob, f tinyint, dbl double, ni int"),
            QStringLiteral("INSERT INTO src VALUES (%1, '%2', 9007199254740993 + %1, 1234.5 + %1 / 8.0, "
                           "'2024-05-01' + INTERVAL %1 DAY, '13:45:00', '2024-01-01 10:00:00.123' + INTERVAL %1 DAY, "
                           "CONCAT(X'0aff00', %1), %1 % 2, 2.5 * %1, NULL)"),
            true);
        const int texts = int(awkwardTexts().size());
        QVERIFY2(server.run(statements), qPrintable(server.error()));

        // The driver is named here, and the export further down is given the same name, so the
        // script is written in the dialect of the server that will run it.
        ConnectionParams p = server.params(QStringLiteral("QMARIADB"));
        p.name = QStringLiteral("mariadb export");
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        QCOMPARE(read.model->count(), texts + 1);
        const QString file = m_dir.filePath(QStringLiteral("maria.sql"));
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(file), QStringLiteral("dst"), QStringLiteral("QMARIADB")));
        // What QMARIADB hands over: TINYINT as int, DECIMAL as its exact
        // text, DOUBLE as a double, TIME as text.
        QCOMPARE(read.types, QStringList({"int", "QString", "qlonglong", "ExactNumber", "QDate", "QString", "QDateTime",
                                          "QByteArray", "int", "double", "int"}));

        QByteArray errors;
        // The script arrives on standard input. In that mode the client stops at the first failing
        // statement and returns a nonzero code, so a partly loaded copy is noticed before the
        // tables are compared.
        const int code = runClient(QStringLiteral("mariadb"),
                                   {QStringLiteral("--protocol=TCP"), QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-h"), p.host, QStringLiteral("-P"),
                                    QString::number(p.port), QStringLiteral("-u"), p.username,
                                    QStringLiteral("-p") + p.password, p.database},
                                   file, QProcessEnvironment::systemEnvironment(), &errors);
        QVERIFY2(code == 0, errors.constData());
        verifySameTables(p, texts + 1, "x");
        read.rig.reset();
        QVERIFY(WorkPool::instance()->waitForDone(30000));
    }

    // Numbers that a double would change, through the real drivers, the grid
    // and the SQL and CSV exports, then back into the server by its own
    // client: the copy equals the source (EXCEPT empty, and the client's own
    // text of both tables the same), and the grid shows the exact columns as
    // psql prints them.
    void hostileNumbersPostgres()
    {
        VORLA_REQUIRE_SERVICE("pg");
        ServerFixture server("pg");
        const QString columns = QStringLiteral(
            "id int PRIMARY KEY, n numeric, n20 numeric(20,6), p numeric(8,2), big bigint, f8 double precision, f4 real");
        // The values sit where a double fails: more digits than it holds, whole numbers just past
        // 2^53 and at both ends of 64 bits, the smallest positive double, negative zero, NaN and
        // the infinities. Plain ones are there for their scale: 10 in numeric(8,2) must show as
        // 10.00.
        QVERIFY2(server.run({QStringLiteral("CREATE TABLE src (%1)").arg(columns),
                             QStringLiteral("CREATE TABLE dst (%1)").arg(columns),
                             QStringLiteral(
                                 "INSERT INTO src VALUES "
                                 "(1, 12345678901234567890.123, 12345678901234.123456, 12.50, 9007199254740993, '-0', 'NaN'),"
                                 "(2, 0.000001, 0.000001, -0.01, -9223372036854775808, 'NaN', 'Infinity'),"
                                 "(3, 'NaN', -99999999999999.999999, 0.00, 9223372036854775807, '-Infinity', 1.5),"
                                 "(4, '-0', 0.100000, 999999.99, -9007199254740993, 0.1, '-Infinity'),"
                                 "(5, 'Infinity', 1e-6, 10, 0, 1e300, 3.4e38),"
                                 "(6, '-Infinity', 1.5, 0.5, 1, 5e-324, -0.0),"
                                 "(7, NULL, NULL, NULL, NULL, NULL, NULL)")}),
                 qPrintable(server.error()));
        ConnectionParams p = server.params();
        p.name = QStringLiteral("pg numbers");
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        QCOMPARE(read.model->count(), 7);
        // All seven columns count as numbers, though the values include NaN, infinities and NULLs
        // and the exact ones do not arrive as a built-in number type.
        QCOMPARE(read.model->columnKinds(), QStringList(7, QStringLiteral("number")));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), p.password);
        // Starts as a failure, so a call that did not set it could not pass the check that
        // follows.
        int code = -1;
        QByteArray errors;
        // psql's own text of the exact columns is the grid's.
        const QByteArray printed = clientOutput(QStringLiteral("psql"), psqlArgs(p) + QStringList{
            QStringLiteral("-At"), QStringLiteral("-F"), QStringLiteral("|"), QStringLiteral("-c"),
            QStringLiteral("SELECT id, n, n20, p, big FROM src ORDER BY id")}, env, &code, &errors);
        QVERIFY2(code == 0, errors.constData());
        // The five columns are id and the exact ones. The two floating-point columns are left out
        // here and checked through the loads below. psql prints NULL as nothing, hence the empty
        // text for it.
        QCOMPARE(gridLines(*read.model, 5, QLatin1Char('|'), QString()), printed);

        const QString sql = m_dir.filePath(QStringLiteral("pg-numbers.sql"));
        const QString csv = m_dir.filePath(QStringLiteral("pg-numbers.csv"));
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(sql), QStringLiteral("dst"), QStringLiteral("QPSQL")));
        QVERIFY(read.model->exportCsv(QUrl::fromLocalFile(csv)));
        // Sets `code` and `errors` of the enclosing method, so a check of `code` speaks of the
        // latest call. The order by id makes the texts of two tables comparable line by line.
        auto tableText = [&](const char *table) {
            return clientOutput(QStringLiteral("psql"), psqlArgs(p) + QStringList{
                QStringLiteral("-At"), QStringLiteral("-c"),
                QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table))}, env, &code, &errors);
        };
        // Read once, before the loads, because src does not change while dst is emptied and filled
        // for each of them.
        const QByteArray source = tableText("src");
        QVERIFY2(code == 0, errors.constData());
        // The SQL script first, then the CSV file. \copy lets psql read the file on the client's
        // side, so the server needs no access to it. In CSV format an empty unquoted field loads
        // as NULL, which brings row 7 back.
        const QList<QStringList> loads{
            {QStringLiteral("-f"), sql},
            {QStringLiteral("-c"), QStringLiteral("\\copy dst FROM '%1' WITH (FORMAT csv, HEADER true)").arg(csv)}};
        for (const QStringList &load : loads) {
            QVERIFY(server.run({QStringLiteral("TRUNCATE dst")}));
            // The output is not used; exit code and error text tell how the load went.
            clientOutput(QStringLiteral("psql"), psqlArgs(p) + load, env, &code, &errors);
            QVERIFY2(code == 0, errors.constData());
            verifySameTables(p, 7, "x");
            // Sees what EXCEPT cannot: the server treats -0 and 0 as equal, and likewise numerics
            // that differ only in trailing zeros, but the printed text differs.
            QCOMPARE(tableText("dst"), source);
        }
        read.rig.reset();
        QVERIFY(WorkPool::instance()->waitForDone(30000));
    }

    void hostileNumbersMariadb()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        ServerFixture server("mariadb");
        const QString columns = QStringLiteral(
            "id int PRIMARY KEY, n decimal(65,30), n20 decimal(20,6), p decimal(8,2), big bigint, ub bigint unsigned, "
            "f8 double, f4 float");
        // 18446744073709551615 is the largest unsigned 64-bit value and overflows a signed one.
        // The zero in row 1 is written -0.0e0 because the exponent makes it a double literal,
        // which can carry the sign; a decimal literal would lose it.
        QVERIFY2(server.run({QStringLiteral("CREATE TABLE src (%1)").arg(columns),
                             QStringLiteral("CREATE TABLE dst (%1)").arg(columns),
                             QStringLiteral(
                                 "INSERT INTO src VALUES "
                                 "(1, 12345678901234567890.123, 12345678901234.123456, 12.50, 9007199254740993, "
                                 "18446744073709551615, -0.0e0, 1.5),"
                                 "(2, 0.000001, 0.000001, -0.01, -9223372036854775808, 9007199254740993, 0.1, 0.1),"
                                 "(3, -99999999999999999999999999999999999.999999999999999999999999999999, "
                                 "-99999999999999.999999, 0.00, 9223372036854775807, 0, 1e300, 3.4e38),"
                                 "(4, 0.1, 0.100000, 999999.99, -9007199254740993, 1, 5e-324, -1e-7),"
                                 "(5, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")}),
                 qPrintable(server.error()));
        ConnectionParams p = server.params(QStringLiteral("QMARIADB"));
        p.name = QStringLiteral("mariadb numbers");
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        QCOMPARE(read.model->count(), 5);
        // All eight columns are numbers to the grid, the unsigned one included.
        QCOMPARE(read.model->columnKinds(), QStringList(8, QStringLiteral("number")));
        // DECIMAL arrives as its text, DOUBLE and FLOAT still as doubles.
        QCOMPARE(read.types, QStringList({"int", "ExactNumber", "ExactNumber", "ExactNumber", "qlonglong", "qulonglong",
                                          "double", "double"}));

        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        int code = -1;
        QByteArray errors;
        // -N leaves out the column names and -B prints plain rows with tabs between the cells,
        // which is the layout gridLines() builds for the comparison.
        const QByteArray printed = clientOutput(QStringLiteral("mariadb"), mariadbArgs(p) + QStringList{
            QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"),
            QStringLiteral("SELECT id, n, n20, p, big, ub FROM src ORDER BY id")}, env, &code, &errors);
        QVERIFY2(code == 0, errors.constData());
        // Six columns this time, as the unsigned one is exact too. This client prints the word
        // NULL where psql prints nothing.
        QCOMPARE(gridLines(*read.model, 6, QLatin1Char('\t'), QStringLiteral("NULL")), printed);

        const QString sql = m_dir.filePath(QStringLiteral("maria-numbers.sql"));
        const QString csv = m_dir.filePath(QStringLiteral("maria-numbers.csv"));
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(sql), QStringLiteral("dst"), QStringLiteral("QMARIADB")));
        QVERIFY(read.model->exportCsv(QUrl::fromLocalFile(csv)));
        auto tableText = [&](const char *table) {
            return clientOutput(QStringLiteral("mariadb"), mariadbArgs(p) + QStringList{
                QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"),
                QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table))}, env, &code, &errors);
        };
        const QByteArray source = tableText("src");
        QVERIFY2(code == 0, errors.constData());
        // An empty CSV field is NULL, as the export writes NULL.
        QStringList sets;
        // Each column but id is read into a variable first. Both placeholders take the same name,
        // so the first entry is n = NULLIF(@n, ''), which turns an empty field into NULL instead
        // of a number.
        for (const char *c : {"n", "n20", "p", "big", "ub", "f8", "f4"})
            sets << QStringLiteral("%1 = NULLIF(@%1, '')").arg(QLatin1String(c));
        // LOCAL makes the client send the file, so the server does not need to reach it. IGNORE 1
        // LINES skips the header the export writes.
        const QString loadCsv = QStringLiteral(
            "LOAD DATA LOCAL INFILE '%1' INTO TABLE dst FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' "
            "LINES TERMINATED BY '\\n' IGNORE 1 LINES (id, @n, @n20, @p, @big, @ub, @f8, @f4) SET %2")
            .arg(csv, sets.join(QLatin1String(", ")));
        // The first pass feeds the SQL script on standard input, the second loads the CSV by a
        // statement given with -e. Both fill an empty dst and have to pass the same checks.
        for (int pass = 0; pass < 2; ++pass) {
            QVERIFY(server.run({QStringLiteral("TRUNCATE dst")}));
            if (pass == 0)
                code = runClient(QStringLiteral("mariadb"), mariadbArgs(p), sql, env, &errors);
            else
                clientOutput(QStringLiteral("mariadb"), mariadbArgs(p) + QStringList{QStringLiteral("-e"), loadCsv}, env,
                             &code, &errors);
            QVERIFY2(code == 0, errors.constData());
            verifySameTables(p, 5, "x");
            // The printed text is compared as well, since a zero that lost its sign still counts
            // as equal in EXCEPT.
            QCOMPARE(tableText("dst"), source);
        }
        read.rig.reset();
        QVERIFY(WorkPool::instance()->waitForDone(30000));
    }

    // Times with and without milliseconds through the grid and the SQL and
    // CSV exports, loaded back by the server's own client: the copy equals
    // the source (EXCEPT empty both ways).
    void timesLoadBack_data()
    {
        QTest::addColumn<QString>("service");
        QTest::newRow("PostgreSQL") << "pg";
        QTest::newRow("MariaDB") << "mariadb";
    }
    void timesLoadBack()
    {
        QFETCH(QString, service);
        const bool pg = service == QLatin1String("pg");
        if (pg)
            VORLA_REQUIRE_SERVICE("pg");
        else
            VORLA_REQUIRE_SERVICE("mariadb");
        ServerFixture server(pg ? "pg" : "mariadb");
        // Three fractional digits on both servers; without the (3) MariaDB would drop the
        // milliseconds already on the insert.
        const QString columns = pg ? QStringLiteral("id int PRIMARY KEY, tm time(3), ts timestamp(3)")
                                   : QStringLiteral("id int PRIMARY KEY, tm time(3), ts datetime(3)");
        // One time with milliseconds, one without, one a single millisecond after midnight, whose
        // leading zeros must survive, and one NULL.
        QVERIFY2(server.run({QStringLiteral("CREATE TABLE src (%1)").arg(columns),
                             QStringLiteral("CREATE TABLE dst (%1)").arg(columns),
                             QStringLiteral("INSERT INTO src VALUES (1, '13:45:56.789', '2024-01-01 13:45:56.789'), "
                                            "(2, '13:45:56', '2024-01-01 13:45:56'), "
                                            "(3, '00:00:00.001', '2024-01-01 00:00:00.001'), (4, NULL, NULL)")}),
                 qPrintable(server.error()));
        ConnectionParams p = pg ? server.params() : server.params(QStringLiteral("QMARIADB"));
        p.name = QStringLiteral("times");
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        // Column 1 is tm, and row 0 has milliseconds, which both drivers have to bring as far as
        // the grid.
        QCOMPARE(read.model->cellValue(0, 1), QStringLiteral("13:45:56.789"));
        // MariaDB's driver hands a TIME over as the server's text.
        QCOMPARE(read.model->cellValue(1, 1), pg ? QStringLiteral("13:45:56") : QStringLiteral("13:45:56.000"));
        const QString sql = m_dir.filePath(service + QStringLiteral("-times.sql"));
        const QString csv = m_dir.filePath(service + QStringLiteral("-times.csv"));
        // The dialect follows the driver the rows were read with, so one call serves both servers.
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(sql), QStringLiteral("dst"), p.driver));
        QVERIFY(read.model->exportCsv(QUrl::fromLocalFile(csv)));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only psql reads this variable; the mariadb client gets its password from mariadbArgs().
        env.insert(QStringLiteral("PGPASSWORD"), p.password);
        const QString program = pg ? QStringLiteral("psql") : QStringLiteral("mariadb");
        const QStringList args = pg ? psqlArgs(p) : mariadbArgs(p);
        // Both loads are given as one command for -c or -e: \i and source make the client run the
        // script file itself, so the loop below treats script and CSV alike.
        const QStringList loads = pg
            ? QStringList{QStringLiteral("\\i ") + sql,
                          QStringLiteral("\\copy dst FROM '%1' WITH (FORMAT csv, HEADER true)").arg(csv)}
            : QStringList{QStringLiteral("source ") + sql,
                          QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE dst FIELDS TERMINATED BY ',' "
                                         "OPTIONALLY ENCLOSED BY '\"' LINES TERMINATED BY '\\n' IGNORE 1 LINES "
                                         "(id, @tm, @ts) SET tm = NULLIF(@tm, ''), ts = NULLIF(@ts, '')").arg(csv)};
        for (const QString &load : loads) {
            // Empties the copy before each load, since the same ids come again with the second
            // one.
            QVERIFY(server.run({pg ? QStringLiteral("TRUNCATE dst") : QStringLiteral("DELETE FROM dst")}));
            int code = -1;
            QByteArray errors;
            clientOutput(program, args + QStringList{pg ? QStringLiteral("-c") : QStringLiteral("-e"), load}, env,
                         &code, &errors);
            QVERIFY2(code == 0, errors.constData());
            verifySameTables(p, 4, "x");
        }
        read.rig.reset();
        QVERIFY(WorkPool::instance()->waitForDone(30000));
    }

    void sqlite()
    {
        const QString db = m_dir.filePath(QStringLiteral("round.db"));
        {
            // Setup uses a named connection inside a block of its own. Handle and query have to be
            // gone before removeDatabase() is called, or Qt warns that the connection is still in
            // use.
            QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            setup.setDatabaseName(db);
            QVERIFY(setup.open());
            QSqlQuery q(setup);
            const QString columns = QStringLiteral("id INTEGER PRIMARY KEY, t TEXT, big INTEGER, r REAL, b BLOB, n INTEGER");
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE src (%1)").arg(columns)));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE dst (%1)").arg(columns)));
            const QStringList texts = awkwardTexts();
            for (int i = 0; i < texts.size(); ++i) {
                // The values are bound, so the awkward texts go into src without any quoting. What
                // is tested is then the export's quoting alone.
                QVERIFY(q.prepare(QStringLiteral("INSERT INTO src VALUES (?, ?, ?, ?, ?, NULL)")));
                q.addBindValue(i);
                q.addBindValue(texts.at(i));
                // From 2^53 + 1 upward, so a path through a double would change the number.
                q.addBindValue(qlonglong(9007199254740993LL) + i);
                q.addBindValue(0.1 * i - 3);
                // The row number follows as text: row 1 holds the bytes 0a ff 00 31, with a zero
                // byte in the middle that must not cut the value short.
                q.addBindValue(QByteArray::fromHex("0aff00") + QByteArray::number(i));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            QVERIFY(q.exec(QStringLiteral("INSERT INTO src (id) VALUES (100)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));

        ConnectionParams p;
        p.name = QStringLiteral("sqlite export");
        p.driver = QStringLiteral("QSQLITE");
        p.database = db;
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        const QString file = m_dir.filePath(QStringLiteral("lite.sql"));
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(file), QStringLiteral("dst"), QStringLiteral("QSQLITE")));
        // The model is not used after the export, so the rig can go here. Its connection must not
        // hold the database file while sqlite3 writes to it below.
        read.rig.reset();
        QVERIFY(WorkPool::instance()->waitForDone(30000));

        QByteArray errors;
        // -bail stops at the first failing statement, so a broken line in the script ends the load
        // with a nonzero code.
        const int code = runClient(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), db}, file,
                                   QProcessEnvironment::systemEnvironment(), &errors);
        QVERIFY2(code == 0, errors.constData());
        // SQLite accepts a subquery without an alias, so the place for it stays empty.
        verifySameTables(p, int(awkwardTexts().size()) + 1, "");
        SecondSession check(p);
        // SQLite keeps a type with each value, not only with the column, so the stored types are
        // checked themselves. A blob written as a text literal, for example, would stay text even
        // in the BLOB column and give textintegerreal.
        QCOMPARE(check.value(QStringLiteral("SELECT typeof(b) || typeof(big) || typeof(r) FROM dst WHERE id = 1")),
                 QStringLiteral("blobintegerreal"));
    }
};

VORLA_TEST_MAIN(TestExportRoundTrip)
#include "tst_exportroundtrip.moc"
