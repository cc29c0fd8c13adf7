// ctest-labels: unit
#include "runplan.h"
#include "sqlstatements.h"
#include "sqltext.h"
#include "testmain.h"

#include <QtTest>

// One run's reading of its text: the statements it sends (none made of
// comments alone), the placeholders the client binds (never inside a
// routine's body, a dollar body, a name or an array slice) and the text
// filled in from that one lexing, in each server's dialect.
class TestSqlText : public QObject
{
    Q_OBJECT

    static QStringList names(const SqlText &text)
    {
        // Puts the sigil back in front of each name, "$" for positional and ":" for named, so that
        // a row tells "$1" from a parameter called "1". The order of placeholders() is kept and is
        // part of what the rows compare.
        QStringList out;
        for (const SqlText::Placeholder &p : text.placeholders())
            out << (p.positional ? QStringLiteral("$") : QStringLiteral(":")) + p.name;
        return out;
    }

    // A QVariantMap can be used as a test column as it stands, while filled() takes strings, so
    // each value goes through toString() here.
    static QMap<QString, QString> values(const QVariantMap &map)
    {
        QMap<QString, QString> out;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out.insert(it.key(), it.value().toString());
        return out;
    }

private slots:
    // What is sent: a stretch of blanks and comments after the last ";" (or
    // between two) is no statement; anything else is, also a literal alone.
    void statementsSent_data()
    {
        // The script comes first and the driver second in this file's tables, the order in which
        // SqlText takes them.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("statements");
        for (const char *driver : {"QSQLITE", "QPSQL", "QMARIADB", "QIBASE"}) {
            const QString d = QString::fromLatin1(driver);
            QTest::addRow("comment after the last ;, %s", driver)
                << "SELECT 1;\n-- done" << d << QStringList{"SELECT 1"};
            // The same cut after a write: the update is sent once, and the comment behind it is no
            // second statement.
            QTest::addRow("an update and a comment, %s", driver)
                << "UPDATE t SET a = a + 1 WHERE id = 1;\n-- done" << d
                << QStringList{"UPDATE t SET a = a + 1 WHERE id = 1"};
            QTest::addRow("block comment between, %s", driver)
                << "SELECT 1; /* c */ ; SELECT 2" << d << QStringList{"SELECT 1", "SELECT 2"};
            // Nothing is left to send, so the list is empty and isEmpty() must be true.
            QTest::addRow("comments alone, %s", driver) << "-- only\n/* comments */" << d << QStringList{};
            // A comment is dropped just when it stands alone between separators. In front of code
            // it stays in the statement's text.
            QTest::addRow("a leading comment stays, %s", driver)
                << "-- head\nSELECT 1" << d << QStringList{"-- head\nSELECT 1"};
            QTest::addRow("a literal is a statement, %s", driver)
                << "SELECT 1;\n'x'" << d << QStringList{"SELECT 1", "'x'"};
        }
        QTest::newRow("hash comment, mariadb") << "SELECT 1;\n# done" << "QMARIADB" << QStringList{"SELECT 1"};
        // "#" is an operator character in PostgreSQL, so "# done" is code and is sent, though it
        // makes no sense there.
        QTest::newRow("hash is code on postgres") << "SELECT 1;\n# done" << "QPSQL"
                                                  << QStringList{"SELECT 1", "# done"};
        // A version comment looks like a comment but its content is run, so it counts as code and
        // must not be dropped with the others.
        QTest::newRow("a comment the server runs, mysql")
            << "/*!40101 SET NAMES utf8 */;\nSELECT 1" << "QMYSQL"
            << QStringList{"/*!40101 SET NAMES utf8 */", "SELECT 1"};
        QTest::newRow("a comment the server runs, mariadb")
            << "/*M!100100 SET x = 1 */;" << "QMARIADB" << QStringList{"/*M!100100 SET x = 1 */"};
    }
    // Three views of one text have to agree: the statements of SqlText, the free splitter function
    // and isEmpty().
    void statementsSent()
    {
        QFETCH(QString, sql);
        QFETCH(QString, driver);
        QFETCH(QStringList, statements);
        QCOMPARE(SqlText(sql, driver).statementTexts(), statements);
        QCOMPARE(splitSqlStatements(sql, driver), statements);
        QCOMPARE(SqlText(sql, driver).isEmpty(), statements.isEmpty());
    }

    // The names are expected with their sigil, as names() writes them, and each name is listed
    // once however often it occurs.
    void placeholders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("expect");
        // What a server's client binds.
        QTest::newRow("named, each once") << "SELECT * FROM t WHERE a = :a AND b = :b OR c = :a" << ""
                                          << QStringList{":a", ":b"};
        // Both colons belong to the cast, so ":text" is no placeholder.
        QTest::newRow("cast") << "SELECT id::text FROM t" << "QPSQL" << QStringList{};
        QTest::newRow("parameter and cast") << "SELECT :n::int, :name::text" << "QPSQL"
                                            << QStringList{":n", ":name"};
        QTest::newRow("literal and comments") << "SELECT ':x' AS a, :y -- :z\n/* :w */" << ""
                                              << QStringList{":y"};
        QTest::newRow("apostrophe in a comment") << "-- don't\nSELECT :a, 'x'" << "" << QStringList{":a"};
        QTest::newRow("case-sensitive") << "SELECT :Id, :id" << "" << QStringList{":Id", ":id"};
        // Three colons in a row give neither a cast followed by a name nor a name of its own.
        QTest::newRow("three colons") << "SELECT a:::b" << "" << QStringList{};
        // A name starts with a letter or an underscore; digits may follow. ":1c" is therefore left
        // alone.
        QTest::newRow("name rules") << "SELECT :a_1, :_b, :1c" << "" << QStringList{":a_1", ":_b"};
        QTest::newRow("quoted names") << "SELECT \"a:b\", `c:d`" << "QMARIADB" << QStringList{};
        // The marker comment contains ":limit", which would look like a parameter if comments were
        // not skipped.
        QTest::newRow("row-limit marker") << "SELECT 1\nLIMIT 1001 /* vorla:limit */" << "" << QStringList{};
        // Positional parameters are listed by number and not by appearance: "$2" comes first in
        // the text and second in the list.
        QTest::newRow("positional by number") << "WHERE a = $2 AND b = $1 AND c = $2" << "QPSQL"
                                              << QStringList{"$1", "$2"};
        // The order is numeric, so "$10" comes after "$9"; sorted as text it would stand right
        // after "$1".
        QTest::newRow("whole run of digits") << "SELECT $10, $1, $9" << "QPSQL" << QStringList{"$1", "$9", "$10"};
        // "$01" and "$1" are the same number and give one entry, written without the zero.
        QTest::newRow("leading zeros") << "SELECT $01, $1" << "QPSQL" << QStringList{"$1"};
        // When both kinds occur, the named ones are bound and the positional ones are not offered.
        QTest::newRow("named win") << "WHERE a = :a AND b = $1" << "QPSQL" << QStringList{":a"};
        QTest::newRow("backslash in a mysql literal") << "SELECT 'it\\'s :no', :yes" << "QMYSQL"
                                                      << QStringList{":yes"};
        QTest::newRow("hash comment") << "SELECT 1 # :h\n, :k" << "QMARIADB" << QStringList{":k"};
        // The decision falls per statement: ":x" is a variable of the procedure, ":a" in the next
        // statement is a parameter.
        QTest::newRow("a script: only outside the routine")
            << "CREATE PROCEDURE p AS BEGIN INSERT INTO log VALUES (:x); END; SELECT :a FROM t" << "QIBASE"
            << QStringList{":a"};
        // The colon between the bounds belongs to the slice, and the closing bracket ends that
        // state, so ":x" counts again.
        QTest::newRow("slice bounds, then a parameter")
            << "SELECT arr[1:2], :x FROM t" << "QPSQL" << QStringList{":x"};
        // Never a routine's body, a dollar body, a name or a slice.
        QTest::newRow("firebird procedure")
            << "CREATE PROCEDURE P (X VARCHAR(40)) AS BEGIN INSERT INTO LOG VALUES (:X); END" << "QIBASE"
            << QStringList{};
        QTest::newRow("firebird create or alter trigger")
            << "CREATE OR ALTER TRIGGER TR FOR T BEFORE INSERT AS BEGIN NEW.A = :B; END" << "QIBASE" << QStringList{};
        QTest::newRow("firebird recreate function")
            << "RECREATE FUNCTION F (X INT) RETURNS INT AS BEGIN RETURN :X; END" << "QIBASE" << QStringList{};
        // The colon marks a local variable here. The declaration before BEGIN is part of the
        // block, so its ";" must not end the statement and expose ":I".
        QTest::newRow("firebird execute block")
            << "EXECUTE BLOCK RETURNS (R DOUBLE PRECISION) AS DECLARE I INT = 1; BEGIN R = :I + 0.5555; SUSPEND; END"
            << "QIBASE" << QStringList{};
        QTest::newRow("postgres dollar body")
            << "CREATE FUNCTION add1(integer) RETURNS integer AS $$ SELECT $1 + 1 $$ LANGUAGE sql" << "QPSQL"
            << QStringList{};
        QTest::newRow("postgres begin atomic")
            << "CREATE OR REPLACE FUNCTION f(integer) RETURNS integer LANGUAGE sql BEGIN ATOMIC SELECT $1; END"
            << "QPSQL" << QStringList{};
        QTest::newRow("dollar string outside a routine") << "SELECT $$:x $1$$, :y" << "QPSQL" << QStringList{":y"};
        // The "$" continues the word "a", so there is no parameter in it.
        QTest::newRow("a$1 is one name") << "SELECT a$1 FROM t" << "QPSQL" << QStringList{};
        QTest::newRow("array slice") << "SELECT arr[lo:hi] FROM t" << "QPSQL" << QStringList{};
        QTest::newRow("array slice with blanks") << "SELECT arr[lo : hi] FROM t" << "QPSQL" << QStringList{};
        // In "lbl:LOOP" the colon ends a label. Read as a parameter it would ask for a value named
        // "LOOP".
        QTest::newRow("mysql procedure with a label")
            << "CREATE DEFINER=`root`@`%` PROCEDURE p() BEGIN lbl:LOOP LEAVE lbl; END LOOP lbl; END" << "QMYSQL"
            << QStringList{};
        // No CREATE is needed: the compound statement is a body too, and ":y" in it is left alone.
        QTest::newRow("mariadb compound statement")
            << "BEGIN NOT ATOMIC DECLARE x INT; SET x = :y; END" << "QMARIADB" << QStringList{};
        QTest::newRow("mysql event") << "CREATE EVENT e ON SCHEDULE EVERY 1 DAY DO BEGIN lbl:LOOP LEAVE lbl; END LOOP; END"
                                     << "QMYSQL" << QStringList{};
        QTest::newRow("sqlite trigger")
            << "CREATE TEMP TRIGGER tr AFTER INSERT ON t BEGIN UPDATE u SET v = :v; END" << "QSQLITE" << QStringList{};
        // The keyword has to be a whole word right where the kind of object is named.
        // "function_log" is a table, so its ":d" is bound.
        QTest::newRow("a table named function is no routine")
            << "CREATE TABLE function_log (a INT DEFAULT :d)" << "QSQLITE" << QStringList{":d"};
    }
    void placeholders()
    {
        QFETCH(QString, sql);
        QFETCH(QString, driver);
        QFETCH(QStringList, expect);
        QCOMPARE(names(SqlText(sql, driver)), expect);
    }

    // The last column is the complete text after filling, which also pins the blanks and
    // parentheses that filled() adds.
    void filled_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("expect");
        QTest::newRow("named") << "SELECT * FROM t WHERE a = :a AND b = :b OR c = :a" << ""
                               << QVariantMap{{"a", "1"}, {"b", "x"}}
                               << "SELECT * FROM t WHERE a = 1 AND b = 'x' OR c = 1";
        QTest::newRow("literals and comments untouched") << "SELECT ':x' AS a, :y -- :z\n/* :w */" << ""
                                                         << QVariantMap{{"y", "v"}}
                                                         << "SELECT ':x' AS a, 'v' -- :z\n/* :w */";
        // Values go in at positions found beforehand. If the result were searched again, the ":b"
        // within 'x:b' would be replaced as well.
        QTest::newRow("inserted text not read again") << "SELECT :a, :b" << "" << QVariantMap{{"a", "x:b"}, {"b", "y"}}
                                                      << "SELECT 'x:b', 'y'";
        // A placeholder without a value is filled like an empty one, with ''.
        QTest::newRow("missing value") << "SELECT :a" << "" << QVariantMap{} << "SELECT ''";
        // The whole run of digits is the name. Replacing "$1" first would turn "$10" into "50".
        QTest::newRow("positional") << "SELECT $10 + $1" << "QPSQL" << QVariantMap{{"1", "5"}, {"10", "7"}}
                                    << "SELECT 7 + 5";
        // The value is looked up under the number without its zero, so "$01" takes the value of
        // "1".
        QTest::newRow("positional with a leading zero") << "SELECT $01" << "QPSQL" << QVariantMap{{"1", "5"}}
                                                        << "SELECT 5";
        QTest::newRow("positional left when named win") << "WHERE a = :a AND b = $1" << "QPSQL"
                                                        << QVariantMap{{"a", "2"}} << "WHERE a = 2 AND b = $1";
        QTest::newRow("parameter and cast") << "SELECT :n::int" << "QPSQL" << QVariantMap{{"n", "7"}}
                                            << "SELECT 7::int";
        // The value is x\' followed by more text. MySQL reads a backslash as an escape, so both
        // the backslash and the apostrophe are doubled; with just the apostrophe doubled, the
        // backslash would escape the first of the two and the second would end the literal.
        QTest::newRow("hostile text, mysql") << "SELECT :v" << "QMYSQL" << QVariantMap{{"v", "x\\' OR 1=1 -- "}}
                                             << "SELECT 'x\\\\'' OR 1=1 -- '";
        // PostgreSQL takes the backslash as it is in a plain literal, so the apostrophe alone is
        // doubled.
        QTest::newRow("hostile text, postgres") << "SELECT :v" << "QPSQL" << QVariantMap{{"v", "x\\' OR 1=1 -- "}}
                                                << "SELECT 'x\\'' OR 1=1 -- '";
        // Put in directly, -3 after "-" would give "--3", which opens a comment. A blank keeps the
        // two signs apart.
        QTest::newRow("negative after minus") << "SELECT 5-:x" << "" << QVariantMap{{"x", "-3"}} << "SELECT 5- -3";
        // Here a blank will not do: "-- " is what opens a comment in MySQL. The value goes in
        // parentheses, so a "(" follows the dashes.
        QTest::newRow("negative after two dashes, mysql") << "SELECT 5--:x, 1" << "QMYSQL"
                                                          << QVariantMap{{"x", "-3"}} << "SELECT 5--(-3), 1";
        // Without the blank the E would become the prefix of an escape string, in which the
        // backslash escapes the closing apostrophe and leaves the literal open.
        QTest::newRow("string prefix letter") << "SELECT E:v" << "QPSQL" << QVariantMap{{"v", "a\\"}}
                                              << "SELECT E 'a\\'";
        // 'x' right before 'b' would read as one literal with an apostrophe in it, x'b. The blank
        // keeps two literals; the next row has the same case in front.
        QTest::newRow("quote after") << "SELECT :a'b'" << "" << QVariantMap{{"a", "x"}} << "SELECT 'x' 'b'";
        QTest::newRow("quote before") << "SELECT 'b':a" << "" << QVariantMap{{"a", "x"}} << "SELECT 'b' 'x'";
        // Without a blank the values 1 and 2 would merge into the number 12.
        QTest::newRow("two numbers in a row") << "SELECT :a:b" << "" << QVariantMap{{"a", "1"}, {"b", "2"}}
                                              << "SELECT 1 2";
        // A blank is added just where two tokens would run together. Next to "||" or a parenthesis
        // none is needed.
        QTest::newRow("operators keep literals tight") << "SELECT :a||:b, (:c)" << ""
                                                       << QVariantMap{{"a", "x"}, {"b", "y"}, {"c", "1"}}
                                                       << "SELECT 'x'||'y', (1)";
        // The same name is filled in the first statement and left alone in the routine of the
        // second.
        QTest::newRow("a slice and a routine stay as written")
            << "SELECT arr[lo:hi], :v FROM t; CREATE PROCEDURE p AS BEGIN x = :v; END" << "QPSQL"
            << QVariantMap{{"v", "5"}} << "SELECT arr[lo:hi], 5 FROM t; CREATE PROCEDURE p AS BEGIN x = :v; END";
        QTest::newRow("a name and a dollar body stay as written") << "SELECT a$1, $$ $1 $$, $1" << "QPSQL"
                                                                  << QVariantMap{{"1", "5"}}
                                                                  << "SELECT a$1, $$ $1 $$, 5";
    }
    void filled()
    {
        QFETCH(QString, sql);
        QFETCH(QString, driver);
        QFETCH(QVariantMap, values);
        QFETCH(QString, expect);
        // The counter is shared by all SqlText objects, so the test works with the difference and
        // not with the total.
        const qint64 before = SqlText::lexings();
        const SqlText text(sql, driver);
        // The local variable hides the helper of the same name, hence the qualified call.
        const SqlText out = text.filled(TestSqlText::values(values));
        // Made from the one lexing, and read as a new lexing would read it.
        QCOMPARE(SqlText::lexings() - before, qint64(1));
        // The count is checked above, before "again" is built, because that object reads its text
        // anew and would add to it.
        QCOMPARE(out.text(), expect);
        // filled() derives its statements, placeholders and spans from the old reading. A fresh
        // reading of the expected text is the reference they must match, or later steps would work
        // with wrong positions.
        const SqlText again(expect, driver);
        QCOMPARE(out.statementTexts(), again.statementTexts());
        QCOMPARE(names(out), names(again));
        // Checked before the loop: with equal sizes at(i) is valid on both sides.
        QCOMPARE(out.spans().size(), again.spans().size());
        for (int i = 0; i < out.spans().size(); ++i) {
            QCOMPARE(int(out.spans().at(i).kind), int(again.spans().at(i).kind));
            QCOMPARE(out.spans().at(i).begin, again.spans().at(i).begin);
            QCOMPARE(out.spans().at(i).end, again.spans().at(i).end);
        }
    }

    // Numbers, booleans and NULL go into the SQL bare; other input becomes a literal in
    // apostrophes. The first rows mark the border between the two.
    void literal_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("expect");
        QTest::newRow("integer") << "42" << "" << "42";
        QTest::newRow("integer with blanks") << " 42 " << "" << "42";
        QTest::newRow("negative decimal") << "-3.14" << "" << "-3.14";
        // Digits are passed on as typed and not converted, so the zeros survive.
        QTest::newRow("leading zeros") << "007" << "" << "007";
        // A number is an optional minus, digits and an optional fraction. An exponent, a plus sign
        // or a missing leading digit makes the input text.
        QTest::newRow("exponent is text") << "1e5" << "" << "'1e5'";
        QTest::newRow("plus sign is text") << "+1" << "" << "'+1'";
        QTest::newRow("bare fraction is text") << ".5" << "" << "'.5'";
        QTest::newRow("true") << "True" << "" << "TRUE";
        QTest::newRow("false") << "false" << "" << "FALSE";
        QTest::newRow("null") << " null " << "" << "NULL";
        QTest::newRow("empty") << "" << "" << "''";
        // Input of blanks alone counts as empty, while blanks around real text are kept, as a row
        // below shows.
        QTest::newRow("blanks") << "   " << "" << "''";
        QTest::newRow("apostrophe") << "O'Brien" << "" << "'O''Brien'";
        // Input already wrapped in apostrophes is taken as a finished literal. This is how a user
        // enters the word true or the digits 01234 as text.
        QTest::newRow("quoted keyword") << "'true'" << "" << "'true'";
        QTest::newRow("quoted digits") << "'01234'" << "" << "'01234'";
        // A single apostrophe is not a wrapped literal, although it both starts and ends with one.
        // It is doubled and wrapped, which makes four.
        QTest::newRow("one apostrophe") << "'" << "" << "''''";
        QTest::newRow("blanks kept around text") << "  two words " << "" << "'  two words '";
        QTest::newRow("backslash, postgres") << "a\\b" << "QPSQL" << "'a\\b'";
        QTest::newRow("backslash, sqlite") << "a\\b" << "QSQLITE" << "'a\\b'";
        QTest::newRow("backslash, firebird") << "a\\b" << "QIBASE" << "'a\\b'";
        // The MySQL family treats the backslash as an escape, so it is doubled; the three drivers
        // above leave it alone.
        QTest::newRow("backslash, mysql") << "a\\b" << "QMYSQL" << "'a\\\\b'";
        QTest::newRow("backslash, mariadb") << "x\\' OR 1=1 -- " << "QMARIADB" << "'x\\\\'' OR 1=1 -- '";
    }
    void literal()
    {
        QFETCH(QString, raw);
        QFETCH(QString, driver);
        QFETCH(QString, expect);
        QCOMPARE(SqlText::literal(raw, driver), expect);
    }

    // The masked text is read once for a text and every copy of it (the
    // executor's log and the run's history check hold copies).
    void secretsReadOnce()
    {
        const SqlText text(QStringLiteral("ALTER ROLE r PASSWORD 'x'"), QStringLiteral("QPSQL"));
        const SqlText copy = text;
        // The copy is asked first, so the result has to reach the original through state that both
        // share.
        QVERIFY(copy.secrets().found);
        // Compares addresses and not contents: secrets() returns a reference, and the same address
        // means one stored result for both objects.
        QCOMPARE(&text.secrets(), &copy.secrets());
        // The mask replaces what is between the apostrophes and keeps the rest of the statement
        // readable.
        QCOMPARE(text.secrets().masked, QStringLiteral("ALTER ROLE r PASSWORD '***'"));
        // The word PASSWORD inside a literal is data and does not mark a secret.
        QVERIFY(!SqlText(QStringLiteral("SELECT 'PASSWORD'"), QStringLiteral("QPSQL")).secrets().found);
    }

    // The row-limit clause goes only where the server takes it: never after
    // a locking clause (MySQL and MariaDB refuse it there); such a read is
    // cut in the reader.
    void limitable_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("limitable");
        QTest::newRow("a read") << "SELECT * FROM t" << true;
        QTest::newRow("for update") << "SELECT * FROM t FOR UPDATE" << false;
        // The clause is found in lower case too, and words after it do not hide it.
        QTest::newRow("for update nowait") << "SELECT * FROM t for update nowait" << false;
        QTest::newRow("for update skip locked") << "SELECT * FROM t FOR UPDATE SKIP LOCKED" << false;
        QTest::newRow("for update of") << "SELECT * FROM t FOR UPDATE OF t" << false;
        QTest::newRow("for share") << "SELECT * FROM t FOR SHARE" << false;
        QTest::newRow("for no key update") << "SELECT * FROM t FOR NO KEY UPDATE" << false;
        QTest::newRow("for key share") << "SELECT * FROM t FOR KEY SHARE" << false;
        QTest::newRow("lock in share mode") << "SELECT * FROM t LOCK IN SHARE MODE" << false;
        // Firebird's clause is refused even though the test runs with the MariaDB driver, so this
        // row does not depend on the dialect.
        QTest::newRow("firebird with lock") << "SELECT * FROM t WITH LOCK" << false;
        // Words in a literal are no clause; a plain search through the text would refuse this
        // read.
        QTest::newRow("words in a literal") << "SELECT 'FOR UPDATE' FROM t" << true;
        // SHARE alone is an ordinary column name; it takes the whole clause to rule out a limit.
        QTest::newRow("a column named share") << "SELECT share FROM t" << true;
    }
    void limitable()
    {
        QFETCH(QString, sql);
        QFETCH(bool, limitable);
        // The driver is fixed, so the table has no column for it.
        QCOMPARE(RunPlan(sql, QStringLiteral("QMARIADB")).limitable(), limitable);
    }
};

VORLA_TEST_MAIN(TestSqlText)
#include "tst_sqltext.moc"
