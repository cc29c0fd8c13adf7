// ctest-labels: qml pg mariadb
// The formatter (a script library) and the parameter filling (the run's, in
// C++) judged by the databases themselves:
// formatted queries give the same rows as the originals, and filled-in values
// arrive exactly as typed, on a SQLite file, PostgreSQL and MariaDB, with
// hostile text (each dialect's quotes, backslashes, markup, line breaks,
// characters outside the BMP) in the data, the queries and the values.
#include "../connections/serverfixture.h"
#include "testmain.h"
#include "sqltext.h"
#include "testservices.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

namespace {
// A small QML wrapper that makes the script's format function reachable from C++. The parameters
// are untyped, so the call takes QVariant arguments and gives a QVariant back, which is the
// signature js() relies on.
const QByteArray kHost =
    "import QtQml\n"
    "import \"qrc:/qt/qml/Vorla/src/qml/workspace/format.js\" as Fmt\n"
    "QtObject {\n"
    "    function format(sql, driver) { return Fmt.format(sql, driver) }\n"
    "}\n";

// The values are single bits so that a test case can name several databases in one int: Sqlite |
// Pg is 3, and All is 1 + 2 + 4 = 7. A new database needs the next free bit, a larger All and an
// entry in kTargets.
enum Db { Sqlite = 1, Pg = 2, Maria = 4, All = 7 };

// One database under test. A null service means no server has to run, and REQUIRE_TARGET then goes
// straight to opening the connection.
struct Target
{
    Db db;
    const char *name;
    const char *driverKey; // what the interface passes for the connection
    const char *service;   // test service, or null
};

const Target kTargets[] = {
    {Sqlite, "sqlite", "QSQLITE", nullptr},
    {Pg, "pg", "QPSQL", "pg"},
    {Maria, "mariadb", "QMARIADB", "mariadb"},
};

// One row of the people table. In kPeople the score is ten times the id, so conditions on score
// pick known ids: score > 40 gives 5, 6 and 7, and joining on score + 10 pairs each person with
// the next one.
struct Person
{
    int id;
    const char *name;
    const char *note;
    int score;
};

// Rows written through bound values, so they hold exactly these texts.
const Person kPeople[] = {
    {1, "O'Brien", "it's -- not a comment", 10},
    {2, "back\\slash", "C:\\path\\", 20},
    {3, "<img src=\"http://127.0.0.1:9/x\">", "line1\nline2", 30},
    {4, "emoji \xF0\x9F\x98\x80 \xF0\x9D\x84\x9E", "/* not a comment */", 40},
    {5, "double \"quote\"", "`tick` $$dollar$$", 50},
    {6, "tab\tseparated", "  two  spaces  ", 60},
    {7, "semi;colon", "from where select", 70},
};

// Flattens a result to text so that two results can be compared as strings, with cells joined by a
// bar and rows by a line break. NULL becomes <null>, which keeps it apart from an empty string.
// The query must stand before its first row. A result without rows gives an empty string, and
// separators inside values are not escaped.
QString rowsOf(QSqlQuery &q)
{
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}
} // namespace

// The target's server must run (a failure under CI) and its connection open.
#define REQUIRE_TARGET(t)                                                                 \
    do {                                                                                  \
        if ((t).service)                                                                  \
            VORLA_REQUIRE_SERVICE((t).service);                                           \
        QVERIFY(open(t));                                                                 \
    } while (0)

// Connections are opened on first need and then shared by the remaining data rows of the same
// database. Tests may therefore read people but must not change it, while victims is emptied and
// refilled by the test that uses it.
class TestScriptSql : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    // Declared after m_engine, so it is destroyed first: an object created by a QML engine must
    // not outlive it.
    std::unique_ptr<QObject> m_host;
    QTemporaryDir m_dir;
    std::unique_ptr<ServerFixture> m_pg;
    std::unique_ptr<ServerFixture> m_maria;

    // Calls a function of the wrapper object by name. The argument count has to match the QML
    // function, so an invalid third value selects the two-argument call instead of being passed
    // along. A call that cannot be made yields a marker text, not an empty string, so it shows up
    // in the failing check.
    QString js(const char *function, const QVariant &a, const QVariant &b, const QVariant &c = QVariant())
    {
        QVariant result;
        const bool ok = c.isValid()
            ? QMetaObject::invokeMethod(m_host.get(), function, Q_RETURN_ARG(QVariant, result),
                                        Q_ARG(QVariant, a), Q_ARG(QVariant, b), Q_ARG(QVariant, c))
            : QMetaObject::invokeMethod(m_host.get(), function, Q_RETURN_ARG(QVariant, result),
                                        Q_ARG(QVariant, a), Q_ARG(QVariant, b));
        return ok ? result.toString() : QStringLiteral("<call failed>");
    }

    // The text as a run fills it in: from its one lexing in the dialect.
    static QString fill(const QString &sql, const QVariantMap &values, const QString &driver)
    {
        // The filling takes plain text, as typed into a field. Keys are the placeholder names
        // without their sign: "v" fills :v and "10" fills $10.
        QMap<QString, QString> typed;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            typed.insert(it.key(), it.value().toString());
        return SqlText(sql, driver).filled(typed).text();
    }

    // Built from the bit value, so the names are scriptsql-1, scriptsql-2 and scriptsql-4. open(),
    // run() and cleanupTestCase() all find the connection through this name.
    static QString connectionName(Db db) { return QStringLiteral("scriptsql-%1").arg(int(db)); }

    // Opens the target's connection (once) with the people table filled.
    bool open(const Target &t)
    {
        // A registered name means an earlier data row already went through the setup below.
        // Creating the tables a second time would fail because they exist.
        const QString name = connectionName(t.db);
        if (QSqlDatabase::contains(name))
            return QSqlDatabase::database(name).isOpen();
        QSqlDatabase db;
        if (t.db == Sqlite) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir.filePath(QStringLiteral("people.db")));
        } else {
            // A reference to the member, so the fixture stays alive after this function returns
            // and the database behind the open connection lasts until cleanupTestCase().
            std::unique_ptr<ServerFixture> &fixture = t.db == Pg ? m_pg : m_maria;
            fixture = std::make_unique<ServerFixture>(t.service);
            if (!fixture->create()) {
                qWarning() << fixture->error();
                return false;
            }
            db = QSqlDatabase::addDatabase(t.db == Pg ? QStringLiteral("QPSQL") : QStringLiteral("QMARIADB"), name);
            db.setHostName(fixture->env("HOST"));
            db.setPort(fixture->env("PORT").toInt());
            db.setUserName(fixture->env("USER"));
            db.setPassword(fixture->env("PASSWORD"));
            db.setDatabaseName(fixture->databaseName());
        }
        if (!db.open()) {
            qWarning() << db.lastError().text();
            return false;
        }
        QSqlQuery q(db);
        // This sets the character set of the session, for text sent and received. The table option
        // below only governs how the text is stored.
        if (t.db == Maria)
            q.exec(QStringLiteral("SET NAMES utf8mb4"));
        // MariaDB keeps characters outside the BMP only in utf8mb4.
        const QString charset = t.db == Maria ? QStringLiteral(" DEFAULT CHARSET=utf8mb4") : QString();
        // people is filled right here, while victims stays empty until filledValuesArriveAsTyped()
        // puts its own rows in.
        if (!q.exec(QStringLiteral("CREATE TABLE people (id INT PRIMARY KEY, name VARCHAR(200), "
                                   "note VARCHAR(400), score INT)") + charset)
            || !q.exec(QStringLiteral("CREATE TABLE victims (id INT PRIMARY KEY, name VARCHAR(200))") + charset)) {
            qWarning() << q.lastError().text();
            return false;
        }
        // Prepared once and executed for each person. After an exec() the next addBindValue()
        // starts again at the first placeholder, so the four values must be added in column order
        // every time.
        q.prepare(QStringLiteral("INSERT INTO people VALUES (?, ?, ?, ?)"));
        for (const Person &p : kPeople) {
            q.addBindValue(p.id);
            q.addBindValue(QString::fromUtf8(p.name));
            q.addBindValue(QString::fromUtf8(p.note));
            q.addBindValue(p.score);
            if (!q.exec()) {
                qWarning() << q.lastError().text();
                return false;
            }
        }
        return true;
    }

    // Rows of `sql`, or the error text prefixed with "ERROR".
    QString run(Db db, const QString &sql)
    {
        // The text goes to the database whole, with no bound values, so quoting mistakes in
        // formatted or filled SQL have their real effect. A statement that succeeds without rows
        // gives an empty string, which callers can tell from the error text.
        QSqlQuery q(QSqlDatabase::database(connectionName(db)));
        if (!q.exec(sql))
            return QStringLiteral("ERROR ") + q.lastError().text();
        return rowsOf(q);
    }

    // Returns a reference into the static table, so a test can keep it for its whole run. The last
    // return only satisfies the signature for values that are not a single known bit; the three
    // single bits are found in the loop.
    const Target &target(Db db)
    {
        for (const Target &t : kTargets)
            if (t.db == db)
                return t;
        return kTargets[0];
    }

    // Adds one row per target in `dbs` for each case.
    template<typename Add>
    void perTarget(int dbs, Add add)
    {
        // Tests one bit at a time: a mask of 3 (Sqlite | Pg) matches 1 and 2, but 3 & 4 is 0, so
        // MariaDB gets no row.
        for (const Target &t : kTargets)
            if (dbs & t.db)
                add(t);
    }

private slots:
    // create() returns null when an import or the wrapper itself fails to load. The check then
    // prints the component's own error and stops the run before a test calls into a missing
    // object.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData(kHost, QUrl(QStringLiteral("qrc:/tst/ScriptSql.qml")));
        m_host.reset(component.create());
        QVERIFY2(m_host, qPrintable(component.errorString()));
    }

    // The connections go first, so none of them is still registered when the fixture it points to
    // is destroyed. Removing a name that was never added, as when a server was not available, does
    // nothing.
    void cleanupTestCase()
    {
        for (const Target &t : kTargets)
            QSqlDatabase::removeDatabase(connectionName(t.db));
        m_pg.reset();
        m_maria.reset();
    }

    // Each query has to run as written on the databases its mask names, return at least one row
    // and come out of the formatter with a line break. Row order counts in the comparison, so a
    // new case that returns several rows should carry an ORDER BY.
    void formatKeepsResults_data()
    {
        QTest::addColumn<int>("db");
        QTest::addColumn<QString>("sql");
        struct Case
        {
            // A mask of Db bits, not a single database; perTarget() splits it into one data row
            // each.
            int dbs;
            const char *sql;
        };
        // Double spaces, keywords and comment signs inside literals show whether the formatter
        // leaves literals alone: a changed one alters a cell or no longer matches a row. The
        // restricted cases depend on one dialect's reading. 'C:\path\' is a complete literal for
        // SQLite and PostgreSQL, while MariaDB takes the last backslash as escaping the quote.
        // 1--1 is 1 - (-1) = 2 on MariaDB but starts a comment elsewhere, and only the PostgreSQL
        // case nests block comments.
        static const Case cases[] = {
            {All, "SELECT id, name, note FROM people ORDER BY id"},
            {All, "select id,name from people where note = 'it''s -- not a comment'"},
            {All, "SELECT id, 'a  b,c' AS lit, score FROM people WHERE score > 15 ORDER BY id"},
            {All, "SELECT count(*), sum(score), max(id) FROM people"},
            {All, "SELECT p.id, q.id FROM people p JOIN people q ON q.score = p.score + 10 ORDER BY p.id"},
            {All, "SELECT id FROM people WHERE name LIKE '%''%' OR note LIKE '%--%' ORDER BY id"},
            {All, "SELECT id, -- first comment, with a quote: don't\n name FROM people ORDER BY id"},
            {All, "SELECT id FROM people -- trailing ' apostrophe\nWHERE note <> 'a  b' AND score >= 30 ORDER BY id"},
            {All, "/* leading\n  block with FROM and 'quote */ SELECT id FROM people\n"
                  "WHERE id IN (SELECT id FROM people WHERE score < 40) ORDER BY id"},
            {All, "SELECT DISTINCT score / 10 AS tens FROM people ORDER BY tens"},
            {All, "SELECT id, CASE WHEN score > 30 THEN 'high,  really' ELSE 'low' END AS band FROM people ORDER BY id"},
            {All, "SELECT id FROM people WHERE note = 'line1\nline2'"},
            {All, "SELECT id, '\xF0\x9F\x98\x80  \xF0\x9D\x84\x9E' AS e FROM people "
                  "WHERE name = 'emoji \xF0\x9F\x98\x80 \xF0\x9D\x84\x9E'"},
            {All, "SELECT id FROM people WHERE note = '  two  spaces  '"},
            {All, "SELECT a.id FROM (SELECT id, score FROM people WHERE score BETWEEN 20 AND 50) a\n"
                  "LEFT JOIN people b ON b.id = a.id + 100 WHERE b.id IS NULL ORDER BY a.id"},
            {All, "SELECT score, count(*) FROM people GROUP BY score HAVING count(*) >= 1 ORDER BY score DESC"},
            {All, "SELECT id FROM people ORDER BY id LIMIT 3 OFFSET 2"},
            {All, "SELECT id FROM people WHERE name = '<img src=\"http://127.0.0.1:9/x\">'"},
            {All, "SELECT id FROM people UNION ALL SELECT id FROM people WHERE id < 3 ORDER BY 1"},
            {All, "SELECT id, 'select  from  where' AS kw FROM people WHERE note = 'from where select'"},
            {All, "WITH s AS (SELECT id, score FROM people) SELECT id FROM s WHERE score > 40 ORDER BY id"},
            {All, "SELECT id FROM people WHERE name = 'semi;colon' OR note = '/* not a comment */' ORDER BY id"},
            {Sqlite | Pg, "SELECT \"id\", \"name\" FROM people WHERE \"score\" = 20 AND note = 'C:\\path\\'"},
            {Maria, "SELECT id, 'it\\'s  here' AS s FROM people WHERE name = 'back\\\\slash' # hash 'comment\n"
                    "ORDER BY id"},
            {Maria, "SELECT `id`, `name` FROM people WHERE note = \"C:\\\\path\\\\\" OR note = \"it's -- not a comment\""},
            {Maria, "SELECT id FROM people WHERE note = 'it\\'s -- not a comment'"},
            {Maria, "SELECT 1--1 AS two, id FROM people WHERE id = 1"},
            {Pg, "SELECT id, $$a  FROM  b$$ AS d FROM people WHERE note = $q$`tick` $$dollar$$$q$"},
            {Pg, "SELECT id, E'it\\'s  x' AS e FROM people WHERE name = E'back\\\\slash'"},
            {Pg, "/* outer /* nested */ still comment FROM */ SELECT id FROM people ORDER BY id"},
            {Sqlite, "SELECT [id], [name] FROM people WHERE [score] = 30"},
        };
        // Counts queries, not data rows, so one query has the same number on each database:
        // "sqlite 5" and "pg 5" are the same join. Inserting a case in the middle renumbers those
        // after it.
        int n = 0;
        for (const Case &c : cases) {
            ++n;
            perTarget(c.dbs, [&](const Target &t) {
                QTest::addRow("%s %d", t.name, n) << int(t.db) << QString::fromUtf8(c.sql);
            });
        }
    }

    void formatKeepsResults()
    {
        QFETCH(int, db);
        QFETCH(QString, sql);
        const Target &t = target(Db(db));
        REQUIRE_TARGET(t);

        const QString formatted = js("format", sql, QString::fromLatin1(t.driverKey));
        // A formatter that handed a one-line query back unchanged would pass the row comparison,
        // so a line break is required as a sign of work done. The marker text of a failed js()
        // call has none and stops here too.
        QVERIFY2(formatted.contains(QLatin1Char('\n')), qPrintable(formatted));
        // The original runs first and has to succeed, so a mistake in the test query is not
        // mistaken for damage done by the formatter.
        const QString before = run(t.db, sql);
        QVERIFY2(!before.startsWith(QLatin1String("ERROR")), qPrintable(before));
        // Two empty results would compare equal even if the formatter had spoiled a literal in the
        // condition, so such a case would prove nothing.
        QVERIFY2(!before.isEmpty(), "the query should return rows");
        const QString after = run(t.db, formatted);
        QVERIFY2(after == before, qPrintable(QStringLiteral("formatted:\n%1\nbefore:\n%2\nafter:\n%3")
                                                 .arg(formatted, before, after)));
    }

    // Crosses the 14 values with the three databases, which gives 42 rows. No restriction by
    // dialect is needed, because each value is plain data that must survive on all of them.
    void filledValuesArriveAsTyped_data()
    {
        QTest::addColumn<int>("db");
        QTest::addColumn<QString>("value");
        // The first value shows the danger. If only its quote were doubled, a dialect with
        // backslash escapes would read \' as an escaped quote and the second quote as the end of
        // the literal, leaving OR 1=1 as code. A lone backslash would likewise swallow the closing
        // quote. The text ":b and $1" looks like placeholders, so inserted text must not be
        // scanned again.
        static const char *values[] = {
            "x\\' OR 1=1 -- ",
            "O'Brien",
            "back\\slash",
            "C:\\path\\",
            "\\",
            "'",
            "<img src=\"http://127.0.0.1:9/x\">",
            "line1\nline2",
            "emoji \xF0\x9F\x98\x80 \xF0\x9D\x84\x9E",
            "-- not a comment",
            "/* x */",
            "$$ body $$",
            ":b and $1",
            "it's\\' \\\\ mixed \"\" ``",
        };
        for (const char *v : values) {
            const QString value = QString::fromUtf8(v);
            // The row name stays on one line with the break written as \n. The copy is needed
            // because replace() changes the string in place, and the test needs the original
            // value.
            const QByteArray tag = QString(value).replace(QLatin1Char('\n'), QLatin1String("\\n")).toUtf8();
            perTarget(All, [&](const Target &t) {
                QTest::addRow("%s %s", t.name, tag.constData()) << int(t.db) << value;
            });
        }
    }

    void filledValuesArriveAsTyped()
    {
        QFETCH(int, db);
        QFETCH(QString, value);
        const Target &t = target(Db(db));
        REQUIRE_TARGET(t);
        const QString driver = QString::fromLatin1(t.driverKey);

        // The second placeholder guards the text after the value. If the value closed its literal
        // too early or swallowed the closing quote, the cell "after" would be wrong or the
        // statement would fail.
        const QString select = fill(QStringLiteral("SELECT :v AS v, :w AS w"),
                                  QVariantMap{{QStringLiteral("v"), value}, {QStringLiteral("w"), QStringLiteral("after")}},
                                  driver);
        QCOMPARE(run(t.db, select), value + QStringLiteral("|after"));

        // A stored value is found by its filled-in literal, and a DELETE with
        // a hostile value removes only its own row.
        QSqlQuery q(QSqlDatabase::database(connectionName(t.db)));
        // The table is shared by the data rows of a database, and each inserts ids 1 to 3. Without
        // this the second row would break the primary key.
        QVERIFY(q.exec(QStringLiteral("DELETE FROM victims")));
        q.prepare(QStringLiteral("INSERT INTO victims VALUES (?, ?)"));
        // These rows go in through bound values, so what is stored does not depend on the filling
        // under test. Id 1 holds the value, and neither of the other names equals any value in the
        // data table.
        for (const auto &[id, name] : {std::pair{1, value}, std::pair{2, QStringLiteral("bystander")},
                                       std::pair{3, QStringLiteral("x")}}) {
            q.addBindValue(id);
            q.addBindValue(name);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        const QString lookup = fill(QStringLiteral("SELECT id FROM victims WHERE name = :v"),
                                  QVariantMap{{QStringLiteral("v"), value}}, driver);
        // Exactly one id proves both directions: a damaged literal finds nothing, and a condition
        // that became true for every row would return 1, 2 and 3.
        QCOMPARE(run(t.db, lookup), QStringLiteral("1"));
        const QString del = fill(QStringLiteral("DELETE FROM victims WHERE name = :v"),
                               QVariantMap{{QStringLiteral("v"), value}}, driver);
        QVERIFY2(q.exec(del), qPrintable(del + QStringLiteral(": ") + q.lastError().text()));
        // The two other rows must survive. A DELETE whose condition had been widened by the value
        // would have emptied the table and still reported success.
        QCOMPARE(run(t.db, QStringLiteral("SELECT id FROM victims ORDER BY id")), QStringLiteral("2\n3"));
    }

    // Literals the dialog builds from what the user types, run as they are
    // sent: numbers, keywords, quoted text, positional placeholders, and an
    // inserted number that must not run into the text around it.
    void literalsAndPlaceholders_data()
    {
        // The last column is the expected result in the form rowsOf() writes, with cells joined by
        // a bar.
        QTest::addColumn<int>("db");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("rows");
        perTarget(All, [&](const Target &t) {
            // 41 + 1 is 42 and -2 * 2 is -4. The blanks typed around 41 must not change the
            // outcome.
            QTest::addRow("%s numbers", t.name)
                << int(t.db) << QStringLiteral("SELECT :a + 1, :b * 2")
                << QVariantMap{{"a", " 41 "}, {"b", "-2"}} << QStringLiteral("42|-4");
            // Pasted in directly, the value would give 5--3, and SQLite and PostgreSQL would take
            // everything from the dashes on as a comment. The result must be 5 - (-3) = 8, and the
            // second column shows that the rest of the line is still code.
            QTest::addRow("%s negative after minus", t.name)
                << int(t.db) << QStringLiteral("SELECT 5-:x AS r, 'kept' AS k")
                << QVariantMap{{"x", "-3"}} << QStringLiteral("8|kept");
            // Quotes typed by the user keep 007 as text with its zeros, while a bare null is the
            // keyword and makes IS NULL true. PostgreSQL returns a real boolean, which turns into
            // "true" as text; the others return 1.
            QTest::addRow("%s quoted digits and null", t.name)
                << int(t.db) << QStringLiteral("SELECT :a AS a, :b IS NULL AS b")
                << QVariantMap{{"a", "'007'"}, {"b", "null"}}
                << (t.db == Pg ? QStringLiteral("007|true") : QStringLiteral("007|1"));
            // $10 must be read as a whole. Replacing $1 wherever it occurs would turn $10 into the
            // value O'Brien followed by a 0.
            QTest::addRow("%s positional", t.name)
                << int(t.db) << QStringLiteral("SELECT $2 AS b, $1 AS a, $10 AS j")
                << QVariantMap{{"1", "O'Brien"}, {"2", "x"}, {"10", "ten"}} << QStringLiteral("x|O'Brien|ten");
            // Each dialect's own reading: two dashes without a blank are code
            // to MariaDB only, and a quote inside a quoted name opens nothing.
            QTest::addRow("%s negative after two dashes", t.name)
                << int(t.db) << QStringLiteral("SELECT 5--:x AS r, 'kept' AS k")
                << QVariantMap{{"x", "-3"}} << (t.db == Maria ? QStringLiteral("2|kept") : QStringLiteral("5"));
            // If the apostrophe in the name opened a literal, that literal would end at the quote
            // before a:b. Then :b would look like a placeholder and :x would sit inside a literal,
            // unfilled.
            QTest::addRow("%s apostrophe in a quoted name", t.name)
                << int(t.db) << QStringLiteral("SELECT 1 AS \"it's\", 'a:b' AS c, :x AS v")
                << QVariantMap{{"x", "ok"}} << QStringLiteral("1|a:b|ok");
            if (t.db == Maria) {
                QTest::addRow("%s apostrophe in a backtick name", t.name)
                    << int(t.db) << QStringLiteral("SELECT 1 AS `it's`, 'a:b' AS c, :x AS v")
                    << QVariantMap{{"x", "ok"}} << QStringLiteral("1|a:b|ok");
            } else {
                // Here a backslash is an ordinary character, so 'C:\' is closed and :x after it is
                // code. The value ends in a backslash as well, and the last column shows that its
                // literal was closed too.
                QTest::addRow("%s literal ending in a backslash", t.name)
                    << int(t.db) << QStringLiteral("SELECT 'C:\\' AS p, :x AS v, 'y' AS y")
                    << QVariantMap{{"x", "a\\"}} << QStringLiteral("C:\\|a\\|y");
            }
            // The quoted :a has to come back as the two characters it is, while the bare one
            // becomes the text "filled".
            QTest::addRow("%s literal and comment untouched", t.name)
                << int(t.db) << QStringLiteral("SELECT ':a' AS s, :a AS v -- :a\n/* :a */")
                << QVariantMap{{"a", "filled"}} << QStringLiteral(":a|filled");
        });
    }

    // The expected rows come from the data table, not from a first run as in formatKeepsResults(),
    // because the query cannot give them before its placeholders are filled.
    void literalsAndPlaceholders()
    {
        QFETCH(int, db);
        QFETCH(QString, sql);
        QFETCH(QVariantMap, values);
        QFETCH(QString, rows);
        const Target &t = target(Db(db));
        REQUIRE_TARGET(t);
        const QString filled = fill(sql, values, QString::fromLatin1(t.driverKey));
        QCOMPARE(run(t.db, filled), rows);
    }
};

VORLA_TEST_MAIN(TestScriptSql)
#include "tst_scriptsql.moc"
