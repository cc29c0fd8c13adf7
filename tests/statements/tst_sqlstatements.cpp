// ctest-labels: unit
#include "sqlstatements.h"
#include "testmain.h"

// The statement splitter, the dollar-quote tag reader and the write
// classifier, as tables of texts per dialect.
class TestSqlStatements : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with split() by its name and runs that slot once for each row added
    // here. A row holds a driver key, a script and the pieces expected from it: trimmed, without
    // their ";" and with empty ones dropped.
    void split_data()
    {
        // Values are streamed into a row by position, so each row must keep the order driver,
        // text, statements. Plain C string literals become QString on the way in. split() fetches
        // the columns by these names.
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statements");

        // The null key stands for the generic dialect. It prints as nothing, so its rows get tags
        // such as "empty []".
        const QString any[] = {QString(), QStringLiteral("QPSQL"), QStringLiteral("QMYSQL"),
                               QStringLiteral("QMARIADB"), QStringLiteral("QSQLITE")};
        // For rules that hold in each of the listed dialects: one call adds five rows, tagged with
        // the driver so that a failure names the dialect.
        auto forAll = [&](const char *name, const QString &text, const QStringList &statements) {
            for (const QString &driver : any)
                QTest::addRow("%s [%s]", name, qPrintable(driver))
                    << driver << text << statements;
        };

        // Dollar quotes belong to PostgreSQL alone; the key is compared exactly.
        QTest::newRow("dollar quote, QPSQL")
            << "QPSQL" << "SELECT $$a;b$$; SELECT 2" << QStringList{"SELECT $$a;b$$", "SELECT 2"};
        // Without dollar quotes "$$" is ordinary text, so both semicolons cut and three pieces
        // come out.
        QTest::newRow("dollar quote, QMYSQL")
            << "QMYSQL" << "SELECT $$a;b$$; SELECT 2" << QStringList{"SELECT $$a", "b$$", "SELECT 2"};
        QTest::newRow("dollar quote, lower-case key")
            << "qpsql" << "SELECT $$a;b$$; SELECT 2" << QStringList{"SELECT $$a", "b$$", "SELECT 2"};
        // Just the same tag closes a quote. If the inner "$$" ended it, the last "$tag$" would
        // open a second quote and swallow "; SELECT 1".
        QTest::newRow("tagged dollar quote")
            << "QPSQL" << "SELECT $tag$ x $$ y $tag$; SELECT 1"
            << QStringList{"SELECT $tag$ x $$ y $tag$", "SELECT 1"};
        // A digit cannot start a tag, so "$1" opens nothing and the ";" right after it cuts.
        QTest::newRow("positional parameter")
            << "QPSQL" << "SELECT $1; SELECT 2" << QStringList{"SELECT $1", "SELECT 2"};
        // A quote that is never closed runs to the end of the text: the ";" after "a" does not
        // cut, and the rest is still returned as a piece.
        QTest::newRow("unterminated dollar quote")
            << "QPSQL" << "SELECT 1; SELECT $x$ a; b" << QStringList{"SELECT 1", "SELECT $x$ a; b"};

        // Backslash escapes in '…' belong to the MySQL family.
        QTest::newRow("backslash escape, QMYSQL")
            << "QMYSQL" << "SELECT 'it\\'s; fine'; SELECT 2"
            << QStringList{"SELECT 'it\\'s; fine'", "SELECT 2"};
        // In SQL the text reads 'it\'s; fine'. The escaped apostrophe keeps the literal open, so
        // the ";" before "fine" is content.
        QTest::newRow("backslash escape, QMARIADB")
            << "QMARIADB" << "SELECT 'it\\'s; fine'; SELECT 2"
            << QStringList{"SELECT 'it\\'s; fine'", "SELECT 2"};
        // Here the backslash is plain and the literal ends at 'it\'. The first ";" therefore cuts,
        // and the apostrophe after "fine" opens a new literal that runs to the end and hides the
        // second ";".
        QTest::newRow("no backslash escape, QPSQL")
            << "QPSQL" << "SELECT 'it\\'s; fine'; SELECT 2"
            << QStringList{"SELECT 'it\\'s", "fine'; SELECT 2"};
        QTest::newRow("no backslash escape, generic")
            << "" << "SELECT 'it\\'s; fine'; SELECT 2"
            << QStringList{"SELECT 'it\\'s", "fine'; SELECT 2"};

        // A doubled apostrophe may be read as an escaped one or as two literals side by side.
        // Either way the ";" stays inside.
        forAll("doubled quote", "SELECT 'a''b;c'", {"SELECT 'a''b;c'"});
        // The line feed ends the comment but not the statement, so both lines stay in one piece
        // and the comment text is kept.
        forAll("line comment", "SELECT 1 -- note; more\nSELECT 2", {"SELECT 1 -- note; more\nSELECT 2"});
        forAll("block comment", "/*/ x; */ SELECT 1", {"/*/ x; */ SELECT 1"});
        forAll("separators only", ";;;", {});
        forAll("white space only", "  \n\t ", {});
        forAll("empty", "", {});
        forAll("trailing separator", "SELECT 1;", {"SELECT 1"});
        // The stretch between the first two semicolons is a line feed and a blank. It becomes
        // empty when trimmed and gives no piece, so two are left.
        forAll("trimmed, empty ones dropped", "  SELECT 1 ;\n ; \tSELECT 2\n",
               {"SELECT 1", "SELECT 2"});
        // Unclosed text is not an error for the splitter: it stays in the last piece as written.
        forAll("unterminated literal", "SELECT 1; SELECT 'abc; def", {"SELECT 1", "SELECT 'abc; def"});
        forAll("unterminated comment", "SELECT 1 /* a; b", {"SELECT 1 /* a; b"});

        // Double-quoted text: an identifier everywhere, a string with backslash
        // escapes in the MySQL family. Its apostrophe opens nothing.
        forAll("double-quoted", "SELECT \"a;b\"; SELECT 2", {"SELECT \"a;b\"", "SELECT 2"});
        forAll("doubled double quote", "SELECT \"a\"\";b\"", {"SELECT \"a\"\";b\""});
        // If the apostrophe opened a literal, that literal would run past the closing quote to the
        // end of the text and DROP TABLE would vanish into the first piece.
        forAll("apostrophe in identifier", "SELECT \"a'b\"; DROP TABLE t",
               {"SELECT \"a'b\"", "DROP TABLE t"});
        QTest::newRow("escaped double quote, QMYSQL")
            << "QMYSQL" << "SELECT \"it\\\"s; fine\"; SELECT 2"
            << QStringList{"SELECT \"it\\\"s; fine\"", "SELECT 2"};
        // With a plain backslash the name ends at "it\", so the first ";" cuts. The quote after
        // "fine" then opens a name that is never closed, which keeps the rest in one piece.
        QTest::newRow("no escape in identifier, QPSQL")
            << "QPSQL" << "SELECT \"it\\\"s; fine\"; SELECT 2"
            << QStringList{"SELECT \"it\\\"s", "fine\"; SELECT 2"};

        // The MySQL family: backticks, "#" comments, "--" only before a blank.
        QTest::newRow("backtick, QMYSQL")
            << "QMYSQL" << "SELECT `a'b`; DROP TABLE t" << QStringList{"SELECT `a'b`", "DROP TABLE t"};
        // The pair of backticks stands for one inside the name, so the name goes on and the ";"
        // belongs to it.
        QTest::newRow("doubled backtick, QMARIADB")
            << "QMARIADB" << "SELECT `a``;b`" << QStringList{"SELECT `a``;b`"};
        QTest::newRow("backtick is plain, QPSQL")
            << "QPSQL" << "SELECT `a;b`" << QStringList{"SELECT `a", "b`"};
        // The comment hides both the apostrophe and the ";". Were the apostrophe read as code, it
        // would open a literal that never closes.
        QTest::newRow("hash comment, QMYSQL")
            << "QMYSQL" << "SELECT 1 # it's; fine\nSELECT 2" << QStringList{"SELECT 1 # it's; fine\nSELECT 2"};
        // In PostgreSQL "#" is an operator character, so the ";" after "x" is code and cuts.
        QTest::newRow("hash is plain, QPSQL")
            << "QPSQL" << "SELECT 1 # x; SELECT 2" << QStringList{"SELECT 1 # x", "SELECT 2"};
        // "1--1" is one minus minus one here, since no blank follows the dashes, and the ";" cuts.
        // In the next row PostgreSQL takes the same text as a comment to the end of the line.
        QTest::newRow("dashes without blank, QMYSQL")
            << "QMYSQL" << "SELECT 1--1; DROP TABLE t" << QStringList{"SELECT 1--1", "DROP TABLE t"};
        QTest::newRow("dashes without blank, QPSQL")
            << "QPSQL" << "SELECT 1--1; DROP TABLE t" << QStringList{"SELECT 1--1; DROP TABLE t"};
        QTest::newRow("dashes before a tab, QMYSQL")
            << "QMYSQL" << "SELECT 1 --\tx; y" << QStringList{"SELECT 1 --\tx; y"};
        // The line feed does two jobs: it is the blank that makes "--" a comment, and it ends that
        // comment at once. The ";" on the next line is therefore code.
        QTest::newRow("dashes before a line end, QMYSQL")
            << "QMYSQL" << "SELECT 1 --\n; SELECT 2" << QStringList{"SELECT 1 --", "SELECT 2"};

        // MySQL and MariaDB: "--" before any control character (DEL too)
        // opens a comment, which only a line feed ends.
        for (const char *driver : {"QMYSQL", "QMARIADB"}) {
            // Walks U+0001 to U+001F and then jumps to U+007F, after which the step to 0x80 ends
            // the loop. That makes 32 characters for each driver; NUL is left out and the space is
            // not part of this range.
            for (int c = 1; c <= 0x7f; c = c == 0x1f ? 0x7f : c + 1) {
                // The apostrophe tells the two readings apart. Inside a comment it means nothing
                // and the ";" on the second line cuts; outside one it opens a literal that runs to
                // the end and leaves a single piece.
                const QString text = QStringLiteral("SELECT 1 --") + QChar(c) + QStringLiteral("'; SELECT 2\n; SELECT 3");
                // A line feed as the tested character ends the comment before the apostrophe, so
                // the literal swallows everything and the whole text is one piece. For the other
                // characters the first piece is all that stands before the first line feed, the ";
                // SELECT 2" in the comment included.
                const QStringList statements = c == '\n' ? QStringList{text} : QStringList{text.left(text.indexOf(QLatin1Char('\n'))), "SELECT 3"};
                // The code is padded to four hex digits, as in "U+007f", which gives each row of
                // the loop its own tag.
                QTest::newRow(qPrintable(QStringLiteral("dashes before U+%1, %2").arg(c, 4, 16, QLatin1Char('0')).arg(QLatin1String(driver))))
                    << QString::fromLatin1(driver) << text << statements;
            }
            // A version comment that the server skips holds one comment of
            // its own; where it runs, the same "*/" ends its body.
            QTest::newRow(qPrintable(QStringLiteral("comment in a skipped version, %1").arg(QLatin1String(driver))))
                << QString::fromLatin1(driver) << "SELECT 1 /*!99999 /* */ ' */ ; DELETE FROM t; -- '"
                << QStringList{"SELECT 1 /*!99999 /* */ ' */", "DELETE FROM t"};
            QTest::newRow(qPrintable(QStringLiteral("comment in a dump's version, %1").arg(QLatin1String(driver))))
                << QString::fromLatin1(driver) << "/*!40101 SET @a = 1 /* x; */ */; SELECT 2"
                << QStringList{"/*!40101 SET @a = 1 /* x; */ */", "SELECT 2"};
        }
        QTest::newRow("comment in a MariaDB version, QMARIADB")
            << "QMARIADB" << "SELECT 1 /*M!999999 /* */ ' */ ; DELETE FROM t; -- '"
            << QStringList{"SELECT 1 /*M!999999 /* */ ' */", "DELETE FROM t"};
        QTest::newRow("MariaDB's version is a plain comment, QMYSQL")
            << "QMYSQL" << "SELECT 1 /*M!999999 /* */ ' */ ; DELETE FROM t; -- '"
            << QStringList{"SELECT 1 /*M!999999 /* */ ' */ ; DELETE FROM t; -- '"};
        QTest::newRow("four digits are no version, QMYSQL")
            << "QMYSQL" << "SELECT 1 /*!9999 /* */ ' */ ; DELETE FROM t; -- '"
            << QStringList{"SELECT 1 /*!9999 /* */ ' */ ; DELETE FROM t; -- '"};

        // PostgreSQL: escape strings, nested comments, a carriage return ends
        // a line comment, a "$" inside a word belongs to the word.
        QTest::newRow("escape string, QPSQL")
            << "QPSQL" << "SELECT E'it\\'s; fine'; SELECT 2" << QStringList{"SELECT E'it\\'s; fine'", "SELECT 2"};
        // The literal holds one escaped apostrophe and closes right after it. Without the escape
        // the two apostrophes would read as a doubled one, the literal would run on, and DROP
        // TABLE would be lost inside it.
        QTest::newRow("lower-case escape string, QPSQL")
            << "QPSQL" << "SELECT e'\\''; DROP TABLE t; SELECT ''"
            << QStringList{"SELECT e'\\''", "DROP TABLE t", "SELECT ''"};
        // The prefix must be the whole word "E". Here it is just the last letter of DATE, so the
        // backslash is plain, the literal is 'x\' and the ";" after it cuts.
        QTest::newRow("E ending a longer word, QPSQL")
            << "QPSQL" << "SELECT DATE'x\\'; SELECT 2" << QStringList{"SELECT DATE'x\\'", "SELECT 2"};
        QTest::newRow("nested comment, QPSQL")
            << "QPSQL" << "/* a /* b; */ c; */ SELECT 1" << QStringList{"/* a /* b; */ c; */ SELECT 1"};
        QTest::newRow("no nesting, QMYSQL")
            << "QMYSQL" << "/* a /* b; */ c; */ SELECT 1" << QStringList{"/* a /* b; */ c", "*/ SELECT 1"};
        // The comment ends at the carriage return, so the ";" cuts and the return itself is
        // trimmed off the first piece.
        QTest::newRow("carriage return ends comment, QPSQL")
            << "QPSQL" << "SELECT 1 -- x\r; SELECT 2" << QStringList{"SELECT 1 -- x", "SELECT 2"};
        QTest::newRow("carriage return inside comment, generic")
            << "" << "SELECT 1 -- x\r; SELECT 2" << QStringList{"SELECT 1 -- x\r; SELECT 2"};
        // Read as the start of a quote, the "$a$" in "x$a$" would run to the next "$a$" and hide
        // DROP TABLE. The last statement holds a real quote with an empty body.
        QTest::newRow("dollar inside identifier, QPSQL")
            << "QPSQL" << "SELECT 1 AS x$a$; DROP TABLE t; SELECT $a$$a$"
            << QStringList{"SELECT 1 AS x$a$", "DROP TABLE t", "SELECT $a$$a$"};
        // A number is not a word, so a "$" right after it can open a quote, and the ";" is its
        // whole content.
        QTest::newRow("dollar quote after a number, QPSQL")
            << "QPSQL" << "SELECT 1$a$;$a$" << QStringList{"SELECT 1$a$;$a$"};

        // Bodies and parentheses: a statement ends where the server ends it.
        auto add = [](const char *tag, const char *driver, const char *text, const QStringList &statements) {
            // fromUtf8 matters for the no-break space rows at the end of the table, where one
            // character takes several bytes.
            QTest::newRow(tag) << QString::fromLatin1(driver) << QString::fromUtf8(text) << statements;
        };
        // PostgreSQL: parentheses, and SQL-standard routine bodies.
        const char *rule = "CREATE RULE r AS ON INSERT TO t DO ALSO (SELECT 1; SELECT 2)";
        // The ";" between the two selects stands inside an open parenthesis and does not cut.
        add("rule in parentheses, QPSQL", "QPSQL", rule, {rule});
        add("parentheses are plain, QMYSQL", "QMYSQL", rule,
            {"CREATE RULE r AS ON INSERT TO t DO ALSO (SELECT 1", "SELECT 2)"});
        // Surplus closing parentheses must not leave a negative count. After "1))" the ";" still
        // cuts, and the "(" that follows must again shield the ";" in "(2; 3)".
        add("unbalanced closing parenthesis, QPSQL", "QPSQL", "SELECT 1)); SELECT (2; 3); SELECT 4",
            {"SELECT 1))", "SELECT (2; 3)", "SELECT 4"});
        add("unclosed parenthesis runs to the end, QPSQL", "QPSQL", "SELECT (1; SELECT 2", {"SELECT (1; SELECT 2"});
        // Parentheses within a literal, a quoted name or a dollar quote do not count. The "(" in
        // '(' would otherwise stay open and take all later statements into the first piece.
        add("parenthesis in a literal, QPSQL", "QPSQL", "SELECT '('; SELECT \")\"; SELECT $$($$; SELECT 2",
            {"SELECT '('", "SELECT \")\"", "SELECT $$($$", "SELECT 2"});
        // The body has a CASE with an END of its own. If that END closed the body, the cut would
        // come after "THEN 2 END" and the last END would be a piece by itself.
        const char *atomic = "CREATE FUNCTION f() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1; "
                             "SELECT CASE WHEN true THEN 2 END; END";
        // The joined text is a temporary that lives until the call returns, and the row copies it
        // before that.
        add("begin atomic, QPSQL", "QPSQL", (QByteArray(atomic) + "; SELECT 3").constData(), {atomic, "SELECT 3"});
        add("begin atomic is plain, generic", "", atomic,
            {"CREATE FUNCTION f() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1",
             "SELECT CASE WHEN true THEN 2 END", "END"});
        // Two nested CASE expressions need two ENDs, and the third closes the body. The keywords
        // are found in lower case too.
        add("or replace procedure, any case, QPSQL", "QPSQL",
            "create or replace procedure p() language sql begin atomic insert into t values (1); "
            "select case when true then case when false then 1 end end; end; call p()",
            {"create or replace procedure p() language sql begin atomic insert into t values (1); "
             "select case when true then case when false then 1 end end; end",
             "call p()"});
        // Decoys for END before the real one: in a literal, a block comment, a quoted name, a line
        // comment, and after the dot of "t.end". Taking one of them for the end of the body would
        // cut too early.
        add("words in quotes and comments do not count, QPSQL", "QPSQL",
            "CREATE FUNCTION f() RETURNS text LANGUAGE sql BEGIN ATOMIC SELECT 'END;'; /* END; */ "
            "SELECT \"end\" FROM t -- END;\n; SELECT t.end FROM t; END; SELECT 2",
            {"CREATE FUNCTION f() RETURNS text LANGUAGE sql BEGIN ATOMIC SELECT 'END;'; /* END; */ "
             "SELECT \"end\" FROM t -- END;\n; SELECT t.end FROM t; END",
             "SELECT 2"});
        // If this alias opened another block, the single END would close that one, and "SELECT 2"
        // would be swallowed by a body still open.
        add("begin inside the body is a name, QPSQL", "QPSQL",
            "CREATE FUNCTION f() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1 AS begin; END; SELECT 2",
            {"CREATE FUNCTION f() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1 AS begin; END", "SELECT 2"});
        // "begin" is a column name within parentheses here, and the routine has a RETURN in place
        // of a block. The first ";" must end it.
        add("begin in parentheses opens nothing, QPSQL", "QPSQL",
            "CREATE FUNCTION f() RETURNS TABLE (begin int) LANGUAGE sql RETURN 1; SELECT 2",
            {"CREATE FUNCTION f() RETURNS TABLE (begin int) LANGUAGE sql RETURN 1", "SELECT 2"});
        // The whole body is one dollar quote, so its BEGIN, END and semicolons are content and no
        // block has to be counted.
        add("dollar body, QPSQL", "QPSQL",
            "CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END $$ LANGUAGE plpgsql; SELECT 2",
            {"CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END $$ LANGUAGE plpgsql", "SELECT 2"});
        // Outside a routine BEGIN starts a transaction and END finishes it. Both are complete
        // statements, so each ";" cuts.
        add("transaction statements, QPSQL", "QPSQL",
            "BEGIN; SELECT 1; END; BEGIN ISOLATION LEVEL SERIALIZABLE; SELECT CASE WHEN true THEN 1 END; COMMIT",
            {"BEGIN", "SELECT 1", "END", "BEGIN ISOLATION LEVEL SERIALIZABLE", "SELECT CASE WHEN true THEN 1 END",
             "COMMIT"});
        // The word alone opens no body. It takes a CREATE of a routine, and a view is none.
        add("begin outside a routine, QPSQL", "QPSQL", "CREATE VIEW v AS SELECT 1 AS begin; SELECT 2",
            {"CREATE VIEW v AS SELECT 1 AS begin", "SELECT 2"});

        // SQLite: trigger bodies, as sqlite3_complete() reads them, and its
        // bracket and backtick names.
        const char *trigger = "CREATE TRIGGER tr AFTER INSERT ON t BEGIN INSERT INTO log VALUES (1); "
                              "UPDATE t SET x = CASE WHEN x THEN 2 END; END";
        add("trigger body, QSQLITE", "QSQLITE", (QByteArray(trigger) + "; SELECT 1").constData(), {trigger, "SELECT 1"});
        // In the generic dialect the same text falls apart at each ";", with END as a piece of its
        // own.
        add("trigger body is plain, generic", "", trigger,
            {"CREATE TRIGGER tr AFTER INSERT ON t BEGIN INSERT INTO log VALUES (1)",
             "UPDATE t SET x = CASE WHEN x THEN 2 END", "END"});
        // TEMP may stand between CREATE and TRIGGER. The blank before the final ";" is trimmed
        // off, and none is needed after it.
        add("temp trigger with raise, QSQLITE", "QSQLITE",
            "create temp trigger tr before delete on t begin select raise(abort, 'a; b'); end ;SELECT 1",
            {"create temp trigger tr before delete on t begin select raise(abort, 'a; b'); end", "SELECT 1"});
        // The decoys sit in a literal, a line comment, a bracket name and a backtick name.
        // Comments may come between the real END and its ";", and they stay part of the trigger's
        // piece.
        add("END in quotes and comments, QSQLITE", "QSQLITE",
            "CREATE TEMPORARY TRIGGER \"x; y\" AFTER INSERT ON t BEGIN SELECT 'END;'; -- END;\n"
            "SELECT [end;], `end;`; END /* c */ -- d\n; SELECT 1",
            {"CREATE TEMPORARY TRIGGER \"x; y\" AFTER INSERT ON t BEGIN SELECT 'END;'; -- END;\n"
             "SELECT [end;], `end;`; END /* c */ -- d",
             "SELECT 1"});
        // A name in brackets is no keyword, so "[end]" neither closes nor disturbs the body.
        add("trigger named end, QSQLITE", "QSQLITE",
            "CREATE TRIGGER [end] AFTER INSERT ON t BEGIN DELETE FROM u; END; SELECT 2",
            {"CREATE TRIGGER [end] AFTER INSERT ON t BEGIN DELETE FROM u; END", "SELECT 2"});
        // For SQLite the body closes at an END that directly follows a ";". The one in "SELECT 1
        // END" does not, so the trigger goes on through "SELECT 2" to the second END.
        add("END not after a semicolon, QSQLITE", "QSQLITE",
            "CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1 END; SELECT 2; END; SELECT 3",
            {"CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1 END; SELECT 2; END", "SELECT 3"});
        // "trigger_log" and "end_at" merely contain the keywords, and the leading BEGIN is a
        // transaction. None of them opens or closes a body.
        add("near misses, QSQLITE", "QSQLITE",
            "BEGIN; CREATE TABLE trigger_log (a, end_at); SELECT CASE WHEN 1 THEN 2 END; END",
            {"BEGIN", "CREATE TABLE trigger_log (a, end_at)", "SELECT CASE WHEN 1 THEN 2 END", "END"});
        // A backtick is escaped by doubling it, a closing bracket is not: "[x]" ends at its first
        // "]", the second is plain text, and the ";" after it cuts.
        add("bracket and backtick names, QSQLITE", "QSQLITE", "SELECT [a;b] FROM t; SELECT `c;``d`; SELECT [x]]; y]",
            {"SELECT [a;b] FROM t", "SELECT `c;``d`", "SELECT [x]]", "y]"});
        // An apostrophe read as code here would open a literal to the end of the text and hide
        // DROP TABLE.
        add("apostrophe in a bracket name, QSQLITE", "QSQLITE", "SELECT [a'b]; DROP TABLE t",
            {"SELECT [a'b]", "DROP TABLE t"});
        add("unterminated bracket, QSQLITE", "QSQLITE", "SELECT 1; SELECT [a; b", {"SELECT 1", "SELECT [a; b"});
        // In PostgreSQL brackets do not quote a name, so the ";" between them cuts.
        add("brackets are plain, QPSQL", "QPSQL", "SELECT [a;b]", {"SELECT [a", "b]"});

        // MySQL and MariaDB: compound bodies of stored programs.
        const char *loop = "CREATE PROCEDURE p(IN n INT) BEGIN DECLARE i INT DEFAULT 0; "
                           "WHILE i < n DO SET i = i + 1; END WHILE; END";
        // END WHILE closes the loop and the last END the procedure. If END WHILE closed the
        // procedure, the cut would come one statement too early.
        for (const char *d : {"QMYSQL", "QMARIADB"})
            add(qPrintable(QStringLiteral("procedure with a loop, %1").arg(QLatin1String(d))), d,
                (QByteArray(loop) + "; CALL p(3)").constData(), {loop, "CALL p(3)"});
        add("procedure is plain, generic", "", loop,
            {"CREATE PROCEDURE p(IN n INT) BEGIN DECLARE i INT DEFAULT 0", "WHILE i < n DO SET i = i + 1",
             "END WHILE", "END"});
        // The label after END is part of the statement, so the piece ends at the ";" behind the
        // label and not at the keyword.
        add("labelled block, QMYSQL", "QMYSQL", "CREATE PROCEDURE p() l1: BEGIN SELECT 1; LEAVE l1; END l1; SELECT 2",
            {"CREATE PROCEDURE p() l1: BEGIN SELECT 1; LEAVE l1; END l1", "SELECT 2"});
        // Openers and closers must pair by kind: IF, LOOP, REPEAT and the CASE statement end with
        // END plus their word, while the CASE expression and the empty "BEGIN END" end with a bare
        // END. The function closes just at the END after "RETURN x;".
        add("every kind of END, QMARIADB", "QMARIADB",
            "CREATE FUNCTION f(x INT) RETURNS INT BEGIN IF x THEN SET x = 1; END IF; l: LOOP LEAVE l; END LOOP; "
            "REPEAT SET x = x + 1; UNTIL x > 3 END REPEAT; CASE x WHEN 1 THEN SET x = 2; ELSE BEGIN END; END CASE; "
            "SET x = CASE WHEN x THEN 1 END; RETURN x; END; SELECT 2",
            {"CREATE FUNCTION f(x INT) RETURNS INT BEGIN IF x THEN SET x = 1; END IF; l: LOOP LEAVE l; END LOOP; "
             "REPEAT SET x = x + 1; UNTIL x > 3 END REPEAT; CASE x WHEN 1 THEN SET x = 2; ELSE BEGIN END; END CASE; "
             "SET x = CASE WHEN x THEN 1 END; RETURN x; END",
             "SELECT 2"});
        // The kind of object has to be found behind the DEFINER clause, past its quoted names, "@"
        // and "%".
        add("definer, trigger, QMYSQL", "QMYSQL",
            "CREATE DEFINER=`root`@`%` TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN SET NEW.a = 1; END; SELECT 1",
            {"CREATE DEFINER=`root`@`%` TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN SET NEW.a = 1; END",
             "SELECT 1"});
        // The definer may also be a call with parentheses and blanks around "=", after OR REPLACE.
        // The next statement follows the ";" without a blank.
        add("definer function call, event, QMARIADB", "QMARIADB",
            "CREATE OR REPLACE DEFINER = CURRENT_USER() EVENT e ON SCHEDULE EVERY 1 DAY DO BEGIN DELETE FROM t; END;"
            "SELECT 1",
            {"CREATE OR REPLACE DEFINER = CURRENT_USER() EVENT e ON SCHEDULE EVERY 1 DAY DO BEGIN DELETE FROM t; END",
             "SELECT 1"});
        // The inner END brings the depth from 2 to 1, so the body goes on. "t.end" is a column and
        // changes nothing.
        add("nested blocks, QMYSQL", "QMYSQL", "CREATE PROCEDURE p() BEGIN BEGIN SELECT 1; END; SELECT t.end; END; SELECT 3",
            {"CREATE PROCEDURE p() BEGIN BEGIN SELECT 1; END; SELECT t.end; END", "SELECT 3"});
        // A trigger may consist of a single statement. Without a BEGIN there is no block to wait
        // for, so the first ";" ends it.
        add("trigger without a body, QMYSQL", "QMYSQL",
            "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1; SELECT 1",
            {"CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1", "SELECT 1"});
        // The view is named "function", yet the word that gives the kind is VIEW, so no body is
        // expected. The last statement shows that parentheses do not shield a ";" in this dialect.
        add("near misses, QMYSQL", "QMYSQL",
            "BEGIN; BEGIN WORK; CREATE TABLE t (begin INT, `end` INT); CREATE VIEW function AS SELECT 1; "
            "SELECT CASE WHEN 1 THEN 2 END; SELECT (1; 2)",
            {"BEGIN", "BEGIN WORK", "CREATE TABLE t (begin INT, `end` INT)", "CREATE VIEW function AS SELECT 1",
             "SELECT CASE WHEN 1 THEN 2 END", "SELECT (1", "2)"});

        // MySQL and MariaDB: END closes a block only as a statement keyword;
        // as a column or alias it is a name, and BEGIN likewise.
        struct Body
        {
            // First half of the row's tag; the loops below append the driver.
            const char *name;
            // One complete statement without its final ";" and without blanks at either end,
            // because it is compared with a trimmed piece.
            const char *body;
        };
        // In "SELECT start, end FROM t; SELECT 1; END", taking the column for the closing keyword
        // would end the procedure after "FROM t" and give four pieces in place of two. The other
        // entries set similar traps with aliases, conditions, labels and names.
        static const Body bodies[] = {
            {"column named end", "CREATE PROCEDURE p() BEGIN SELECT start, end FROM t; SELECT 1; END"},
            {"alias end, column begin", "CREATE PROCEDURE p() BEGIN SELECT begin AS end, 1 end FROM t; END"},
            {"end in a case expression", "CREATE PROCEDURE p() BEGIN SELECT CASE WHEN a THEN end ELSE 0 END FROM t; "
                                         "SET @x = CASE WHEN 1 THEN 2 END; END"},
            {"end as a condition word", "CREATE PROCEDURE p() BEGIN UPDATE t SET end = end + 1 WHERE end > 0; END"},
            {"handler block", "CREATE PROCEDURE p() BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; END; "
                              "DECLARE begin INT; SELECT 1; END"},
            {"labels", "CREATE PROCEDURE p() outer_l: BEGIN inner_l: BEGIN LEAVE inner_l; END inner_l; "
                       "w: WHILE 0 DO SELECT 1; END WHILE w; END outer_l"},
            {"if with a case condition", "CREATE FUNCTION f(x INT) RETURNS INT BEGIN IF CASE WHEN x THEN 1 END = 1 "
                                         "THEN BEGIN RETURN 1; END; ELSEIF x > 2 THEN RETURN 2; ELSE RETURN end; "
                                         "END IF; RETURN 0; END"},
            {"procedure named begin", "CREATE PROCEDURE begin() BEGIN SELECT 1; END"},
            {"trigger on a table named begin", "CREATE TRIGGER tr BEFORE INSERT ON begin FOR EACH ROW BEGIN "
                                               "SET NEW.end = 1; END"},
        };
        for (const char *d : {"QMYSQL", "QMARIADB"}) {
            // Appending "; SELECT 2" shows both sides of the rule: the body holds together, and
            // the block is closed in time for the next statement to be cut off.
            for (const Body &b : bodies)
                add(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(b.name), QLatin1String(d))), d,
                    (QByteArray(b.body) + "; SELECT 2").constData(), {b.body, "SELECT 2"});
            // This block needs no CREATE. The alias in "SELECT x AS end" must not close it, and
            // END IF closes just the IF.
            add(qPrintable(QStringLiteral("begin not atomic, %1").arg(QLatin1String(d))), d,
                "BEGIN NOT ATOMIC DECLARE x INT DEFAULT 1; IF x THEN SELECT 1; END IF; SELECT x AS end; END; SELECT 3",
                {"BEGIN NOT ATOMIC DECLARE x INT DEFAULT 1; IF x THEN SELECT 1; END IF; SELECT x AS end; END",
                 "SELECT 3"});
            // All three words are needed to open a block. "BEGIN NOT" followed by ";" is no block,
            // so each of the four parts stands alone.
            add(qPrintable(QStringLiteral("begin as a transaction, %1").arg(QLatin1String(d))), d,
                "BEGIN; BEGIN NOT; SELECT end FROM t; END",
                {"BEGIN", "BEGIN NOT", "SELECT end FROM t", "END"});
        }

        // Firebird: a PSQL body runs from AS to the END of its outer block,
        // declarations before BEGIN included; the generic dialect knows no
        // such bodies.
        static const Body psql[] = {
            {"execute block", "EXECUTE BLOCK RETURNS (n INTEGER) AS DECLARE VARIABLE i INTEGER = 0; BEGIN "
                              "WHILE (i < 3) DO BEGIN i = i + 1; n = i; SUSPEND; END END"},
            {"execute block with inputs", "execute block (x INTEGER = ?) as begin if (x > 0) then begin "
                                          "insert into t values (:x); end else exception e; end"},
            {"procedure", "CREATE PROCEDURE p (a INTEGER) RETURNS (b VARCHAR(10)) AS DECLARE c INTEGER; BEGIN "
                          "b = CASE WHEN a > 0 THEN 'plus;' ELSE 'minus' END; SUSPEND; END"},
            {"create or alter function", "CREATE OR ALTER FUNCTION f (a INTEGER DEFAULT CAST(1 AS INTEGER)) "
                                         "RETURNS INTEGER AS BEGIN RETURN a + 1; END"},
            {"recreate trigger", "RECREATE TRIGGER tr FOR t ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                                 "IF (NEW.id IS NULL) THEN NEW.id = GEN_ID(g, 1); END"},
            {"package", "CREATE PACKAGE pk AS BEGIN PROCEDURE p1; FUNCTION f1 RETURNS INTEGER; END"},
        };
        // These texts test where a body starts. The ";" after a declaration comes before BEGIN and
        // must not cut, and the AS within "CAST(1 AS INTEGER)" or an input list is not the one
        // that starts the body. "END END" closes an inner and the outer block in a row.
        for (const Body &b : psql) {
            add(qPrintable(QStringLiteral("%1, QIBASE").arg(QLatin1String(b.name))), "QIBASE",
                (QByteArray(b.body) + ";\nSELECT 2 FROM RDB$DATABASE").constData(),
                {b.body, "SELECT 2 FROM RDB$DATABASE"});
        }
        // With no notion of such bodies the ";" after the declaration cuts, and so does the one
        // before END.
        add("execute block, generic", "", "EXECUTE BLOCK AS DECLARE i INTEGER; BEGIN i = 1; END",
            {"EXECUTE BLOCK AS DECLARE i INTEGER", "BEGIN i = 1", "END"});
        // Each statement resembles the start of a body without being one: ALTER TRIGGER without
        // AS, EXECUTE without BLOCK, a table named "begin_t", an alias after AS, and a DECLARE
        // outside a block. If one of them opened a body, the pieces after it would be missing.
        add("statements without a body, QIBASE", "QIBASE",
            "ALTER TRIGGER tr INACTIVE; EXECUTE PROCEDURE p 1; CREATE TABLE begin_t (a INTEGER); SELECT 1 AS x "
            "FROM RDB$DATABASE; DECLARE EXTERNAL FUNCTION f RETURNS INTEGER BY VALUE ENTRY_POINT 'f' MODULE_NAME 'm'; "
            "SELECT 2",
            {"ALTER TRIGGER tr INACTIVE", "EXECUTE PROCEDURE p 1", "CREATE TABLE begin_t (a INTEGER)",
             "SELECT 1 AS x FROM RDB$DATABASE",
             "DECLARE EXTERNAL FUNCTION f RETURNS INTEGER BY VALUE ENTRY_POINT 'f' MODULE_NAME 'm'", "SELECT 2"});

        // The servers' white space is ASCII; a no-break space belongs to a name.
        add("no-break space stays, QPSQL", "QPSQL", "\u00a0SELECT 1\u00a0; SELECT 2",
            {"\u00a0SELECT 1\u00a0", "SELECT 2"});
    }
    // Runs once per row of split_data().
    void split()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        // The script comes first and the driver second, the reverse of the column order. Both are
        // strings, so a swap would compile. The lists must agree in count, order and text.
        QCOMPARE(splitSqlStatements(text, driver), statements);
    }

    // A length counts both dollar signs and the tag between them. Zero means that no quote opens
    // at that position.
    void dollarTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("length");
        QTest::newRow("$$") << "$$" << 0 << 2;
        // The "$" is at index 2, and "$body$" is six characters long.
        QTest::newRow("$body$") << "x $body$ y" << 2 << 6;
        QTest::newRow("$_$") << "$_$" << 0 << 3;
        // Lengths are counted in QString characters: the "ä" counts once, although it takes two
        // bytes in UTF-8, which makes five in all.
        QTest::newRow("unicode letters and digits") << "$äb1$" << 0 << 5;
        // Digits are allowed within a tag, as the row above shows, but not at its start. This
        // keeps "$1$" a parameter followed by a dollar sign.
        QTest::newRow("$1") << "$1$" << 0 << 0;
        QTest::newRow("hyphen") << "$a-b$" << 0 << 0;
        QTest::newRow("no closing dollar") << "$abc" << 0 << 0;
        // The dollar is the last character, so the reader has to stop at the end of the text and
        // report no tag.
        QTest::newRow("lone dollar at the end") << "x $" << 2 << 0;
        // The reader looks at the given position and does not search ahead for the "$$" at index
        // 1.
        QTest::newRow("not at a dollar") << "a$$" << 0 << 0;
    }
    void dollarTag()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, length);
        QCOMPARE(dollarQuoteTagLength(text, pos), length);
    }

    // A text counts as a write unless each of its statements is recognised as a read. Doubtful
    // cases are expected to come out as writes, so some harmless reads are marked true on purpose.
    void classify_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("writes");
        QTest::newRow("select") << "" << "SELECT * FROM t" << false;
        QTest::newRow("keyword in literal") << "" << "select 'DROP TABLE x' from t" << false;
        // "created_at" begins like a write keyword but is a longer word, so it does not count.
        QTest::newRow("whole words only") << "" << "SELECT created_at FROM t" << false;
        QTest::newRow("with") << "" << "WITH a AS (SELECT 1) SELECT * FROM a" << false;
        QTest::newRow("keyword in comment") << "" << "SELECT 1 -- drop it" << false;
        // The function shares its name with a write keyword and is not told apart from it, so this
        // read counts as a write.
        QTest::newRow("function name") << "" << "SELECT replace(name, 'a', 'b') FROM t" << true;
        // EXPLAIN ANALYZE executes the statement it explains, so it is not treated as a plain read
        // even around a SELECT.
        QTest::newRow("explain analyze") << "" << "EXPLAIN ANALYZE SELECT 1" << true;
        // SET and BEGIN change no rows, but they are not reads either and fall on the write side.
        QTest::newRow("set") << "" << "SET search_path TO x" << true;
        QTest::newRow("begin") << "" << "BEGIN" << true;
        // No statement is left after splitting, and nothing to run is not a write.
        QTest::newRow("separator only") << "" << ";" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("block comment becomes a blank") << "" << "/* note */ SELECT 1" << false;
        // An apostrophe in a comment no longer opens a literal that hides what follows.
        QTest::newRow("apostrophe in comment")
            << "" << "SELECT 1 -- don't\nDROP TABLE x; SELECT 'a'" << true;
        QTest::newRow("apostrophe in comment, QPSQL")
            << "QPSQL" << "SELECT 1 -- don't\nDROP TABLE x; SELECT 'a'" << true;
        QTest::newRow("apostrophe in hash comment, QMYSQL")
            << "QMYSQL" << "SELECT 1 # don't\nDROP TABLE x; SELECT 'a'" << true;
        QTest::newRow("reads only") << "" << "SELECT 1;\nshow tables; pragma table_info(t); VALUES (1)" << false;
        // One writing statement is enough, wherever it stands in the script.
        QTest::newRow("second statement writes") << "" << "SELECT 1; INSERT INTO t VALUES (1)" << true;
        QTest::newRow("mixed case") << "" << "SeLeCt 1; dElEtE FROM t" << true;
        // Write keywords also count inside a quoted name, and in the next row inside a dollar
        // body. A literal in apostrophes, by contrast, hides them.
        QTest::newRow("word in identifier") << "" << "SELECT \"drop\" FROM t" << true;
        QTest::newRow("word in dollar body") << "QPSQL" << "SELECT $$ create $$" << true;
        // Cut inside the name, the text would leave a second piece that starts with no reading
        // keyword and turn the result to true.
        QTest::newRow("separator in identifier") << "" << "SELECT \"a;b\" FROM t" << false;
        QTest::newRow("escaped quote, QMYSQL") << "QMYSQL" << "SELECT 'it\\'s drop' FROM t" << false;
        QTest::newRow("comment-only statement") << "" << "SELECT 1; /* x */ ; -- y" << false;
        // Each statement is judged as the splitter cuts it.
        QTest::newRow("semicolon in parentheses, QPSQL") << "QPSQL" << "SELECT (1; 2)" << false;
        // The generic dialect cuts inside the parentheses. The second piece, "2)", is no
        // recognisable read, so the whole counts as a write.
        QTest::newRow("semicolon in parentheses, generic") << "" << "SELECT (1; 2)" << true;
        QTest::newRow("bracket name, QSQLITE") << "QSQLITE" << "SELECT [a;b] FROM t" << false;
        // Same effect as with the parentheses: the piece "b] FROM t" is not a read.
        QTest::newRow("bracket name, generic") << "" << "SELECT [a;b] FROM t" << true;
        QTest::newRow("backtick name, QSQLITE") << "QSQLITE" << "SELECT `a;b`, 'x' FROM t" << false;
        QTest::newRow("trigger body, QSQLITE")
            << "QSQLITE" << "CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; END" << true;
        // Reads that write all the same.
        QTest::newRow("select into") << "QPSQL" << "SELECT * INTO t2 FROM t" << true;
        // INTO belongs to the main SELECT after the CTE, so looking at the first word alone would
        // miss it.
        QTest::newRow("select into after a cte") << "" << "WITH a AS (SELECT 1) SELECT * INTO b FROM a" << true;
        QTest::newRow("into in a literal") << "" << "SELECT 'into' FROM t" << false;
        // Unlike "drop" above, INTO is ignored within a quoted name; just the bare word makes a
        // SELECT write.
        QTest::newRow("into as a quoted name") << "" << "SELECT \"into\" FROM t" << false;
        QTest::newRow("pragma assignment, QSQLITE") << "QSQLITE" << "PRAGMA user_version = 3" << true;
        QTest::newRow("pragma call with an equals sign in a literal, QSQLITE")
            << "QSQLITE" << "PRAGMA table_info('a=b')" << false;
        // The parentheses keep the inner ";" from cutting, so two pieces remain and both start
        // with SELECT.
        QTest::newRow("body of a read, QPSQL")
            << "QPSQL" << "SELECT 1 FROM t WHERE x IN (SELECT 1; SELECT 2); SELECT 3" << false;
    }
    void classify()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(bool, writes);
        // The text goes first and the driver second, as with the splitter.
        QCOMPARE(isWriteStatement(text, driver), writes);
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included after it, as the
// last line does. Without that the meta-object code would be missing at link time.
VORLA_TEST_MAIN(TestSqlStatements)
#include "tst_sqlstatements.moc"
