// ctest-labels: unit
#include "sqlstatements.h"
#include "testmain.h"

// The statement splitter, the dollar-quote tag reader and the write
// classifier, as tables of texts per dialect.
class TestSqlStatements : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a driver key, a text and the statements split() must get from it, in order:
    // trimmed, without the separating ";", and with their comments and quotes kept.
    void split_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statements");

        // The null key stands for the generic dialect. A row added through forAll has to hold for
        // all five keys, so a text whose reading depends on the dialect needs rows of its own.
        const QString any[] = {QString(), QStringLiteral("QPSQL"), QStringLiteral("QMYSQL"),
                               QStringLiteral("QMARIADB"), QStringLiteral("QSQLITE")};
        // The key goes into the row name, so one text gives five distinct rows and a failure shows
        // its dialect. The generic row ends in "[]".
        auto forAll = [&](const char *name, const QString &text, const QStringList &statements) {
            for (const QString &driver : any)
                QTest::addRow("%s [%s]", name, qPrintable(driver))
                    << driver << text << statements;
        };

        // Dollar quotes belong to PostgreSQL alone; the key is compared exactly.
        QTest::newRow("dollar quote, QPSQL")
            << "QPSQL" << "SELECT $$a;b$$; SELECT 2" << QStringList{"SELECT $$a;b$$", "SELECT 2"};
        // Here "$$" is plain text, so the ";" between the two pairs splits as well and three
        // statements come out.
        QTest::newRow("dollar quote, QMYSQL")
            << "QMYSQL" << "SELECT $$a;b$$; SELECT 2" << QStringList{"SELECT $$a", "b$$", "SELECT 2"};
        QTest::newRow("dollar quote, lower-case key")
            << "qpsql" << "SELECT $$a;b$$; SELECT 2" << QStringList{"SELECT $$a", "b$$", "SELECT 2"};
        // Only the tag that opened the quote closes it; the "$$" in the body is content.
        QTest::newRow("tagged dollar quote")
            << "QPSQL" << "SELECT $tag$ x $$ y $tag$; SELECT 1"
            << QStringList{"SELECT $tag$ x $$ y $tag$", "SELECT 1"};
        QTest::newRow("positional parameter")
            << "QPSQL" << "SELECT $1; SELECT 2" << QStringList{"SELECT $1", "SELECT 2"};
        // An unclosed quote runs to the end of the text, so "; b" stays in the last statement and
        // nothing is dropped.
        QTest::newRow("unterminated dollar quote")
            << "QPSQL" << "SELECT 1; SELECT $x$ a; b" << QStringList{"SELECT 1", "SELECT $x$ a; b"};

        // Backslash escapes in '…' belong to the MySQL family.
        QTest::newRow("backslash escape, QMYSQL")
            << "QMYSQL" << "SELECT 'it\\'s; fine'; SELECT 2"
            << QStringList{"SELECT 'it\\'s; fine'", "SELECT 2"};
        QTest::newRow("backslash escape, QMARIADB")
            << "QMARIADB" << "SELECT 'it\\'s; fine'; SELECT 2"
            << QStringList{"SELECT 'it\\'s; fine'", "SELECT 2"};
        // The backslash is plain here, so the literal closes right after it and the ";" behind the
        // "s" splits. The apostrophe after "fine" then opens a new literal that never closes,
        // which keeps "; SELECT 2" in the second statement.
        QTest::newRow("no backslash escape, QPSQL")
            << "QPSQL" << "SELECT 'it\\'s; fine'; SELECT 2"
            << QStringList{"SELECT 'it\\'s", "fine'; SELECT 2"};
        QTest::newRow("no backslash escape, generic")
            << "" << "SELECT 'it\\'s; fine'; SELECT 2"
            << QStringList{"SELECT 'it\\'s", "fine'; SELECT 2"};

        forAll("doubled quote", "SELECT 'a''b;c'", {"SELECT 'a''b;c'"});
        forAll("line comment", "SELECT 1 -- note; more\nSELECT 2", {"SELECT 1 -- note; more\nSELECT 2"});
        forAll("block comment", "/*/ x; */ SELECT 1", {"/*/ x; */ SELECT 1"});
        forAll("separators only", ";;;", {});
        forAll("white space only", "  \n\t ", {});
        forAll("empty", "", {});
        forAll("trailing separator", "SELECT 1;", {"SELECT 1"});
        // The cuts leave three pieces; the middle one is only a line break and a blank, so it is
        // dropped after trimming.
        forAll("trimmed, empty ones dropped", "  SELECT 1 ;\n ; \tSELECT 2\n",
               {"SELECT 1", "SELECT 2"});
        forAll("unterminated literal", "SELECT 1; SELECT 'abc; def", {"SELECT 1", "SELECT 'abc; def"});
        forAll("unterminated comment", "SELECT 1 /* a; b", {"SELECT 1 /* a; b"});

        // Double-quoted text: an identifier everywhere, a string with backslash
        // escapes in the MySQL family. Its apostrophe opens nothing.
        forAll("double-quoted", "SELECT \"a;b\"; SELECT 2", {"SELECT \"a;b\"", "SELECT 2"});
        forAll("doubled double quote", "SELECT \"a\"\";b\"", {"SELECT \"a\"\";b\""});
        // If the apostrophe opened a literal, the ";" would be swallowed and DROP TABLE would hide
        // inside the first statement.
        forAll("apostrophe in identifier", "SELECT \"a'b\"; DROP TABLE t",
               {"SELECT \"a'b\"", "DROP TABLE t"});
        QTest::newRow("escaped double quote, QMYSQL")
            << "QMYSQL" << "SELECT \"it\\\"s; fine\"; SELECT 2"
            << QStringList{"SELECT \"it\\\"s; fine\"", "SELECT 2"};
        // The identifier closes at the quote after the backslash, the next ";" splits, and the
        // last quote opens an identifier that runs to the end.
        QTest::newRow("no escape in identifier, QPSQL")
            << "QPSQL" << "SELECT \"it\\\"s; fine\"; SELECT 2"
            << QStringList{"SELECT \"it\\\"s", "fine\"; SELECT 2"};

        // The MySQL family: backticks, "#" comments, "--" only before a blank.
        QTest::newRow("backtick, QMYSQL")
            << "QMYSQL" << "SELECT `a'b`; DROP TABLE t" << QStringList{"SELECT `a'b`", "DROP TABLE t"};
        QTest::newRow("doubled backtick, QMARIADB")
            << "QMARIADB" << "SELECT `a``;b`" << QStringList{"SELECT `a``;b`"};
        QTest::newRow("backtick is plain, QPSQL")
            << "QPSQL" << "SELECT `a;b`" << QStringList{"SELECT `a", "b`"};
        QTest::newRow("hash comment, QMYSQL")
            << "QMYSQL" << "SELECT 1 # it's; fine\nSELECT 2" << QStringList{"SELECT 1 # it's; fine\nSELECT 2"};
        QTest::newRow("hash is plain, QPSQL")
            << "QPSQL" << "SELECT 1 # x; SELECT 2" << QStringList{"SELECT 1 # x", "SELECT 2"};
        // Without a blank behind them the dashes are two minus signs, so the ";" still separates.
        // The QPSQL row below reads the same text as a comment up to its end.
        QTest::newRow("dashes without blank, QMYSQL")
            << "QMYSQL" << "SELECT 1--1; DROP TABLE t" << QStringList{"SELECT 1--1", "DROP TABLE t"};
        QTest::newRow("dashes without blank, QPSQL")
            << "QPSQL" << "SELECT 1--1; DROP TABLE t" << QStringList{"SELECT 1--1; DROP TABLE t"};
        QTest::newRow("dashes before a tab, QMYSQL")
            << "QMYSQL" << "SELECT 1 --\tx; y" << QStringList{"SELECT 1 --\tx; y"};
        // The line end is both the blank that makes "--" a comment and the end of that comment.
        // Stepping over it would pull "; SELECT 2" into the comment and leave one statement.
        QTest::newRow("dashes before a line end, QMYSQL")
            << "QMYSQL" << "SELECT 1 --\n; SELECT 2" << QStringList{"SELECT 1 --", "SELECT 2"};

        // PostgreSQL: escape strings, nested comments, a carriage return ends
        // a line comment, a "$" inside a word belongs to the word.
        QTest::newRow("escape string, QPSQL")
            << "QPSQL" << "SELECT E'it\\'s; fine'; SELECT 2" << QStringList{"SELECT E'it\\'s; fine'", "SELECT 2"};
        // The literal holds one escaped apostrophe. With the backslash taken as plain, the literal
        // would run on over DROP TABLE and all three statements would come out as one.
        QTest::newRow("lower-case escape string, QPSQL")
            << "QPSQL" << "SELECT e'\\''; DROP TABLE t; SELECT ''"
            << QStringList{"SELECT e'\\''", "DROP TABLE t", "SELECT ''"};
        // The E is the last letter of DATE and no prefix, so the backslash is plain and the
        // literal closes right after it.
        QTest::newRow("E ending a longer word, QPSQL")
            << "QPSQL" << "SELECT DATE'x\\'; SELECT 2" << QStringList{"SELECT DATE'x\\'", "SELECT 2"};
        QTest::newRow("nested comment, QPSQL")
            << "QPSQL" << "/* a /* b; */ c; */ SELECT 1" << QStringList{"/* a /* b; */ c; */ SELECT 1"};
        QTest::newRow("no nesting, QMYSQL")
            << "QMYSQL" << "/* a /* b; */ c; */ SELECT 1" << QStringList{"/* a /* b; */ c", "*/ SELECT 1"};
        QTest::newRow("carriage return ends comment, QPSQL")
            << "QPSQL" << "SELECT 1 -- x\r; SELECT 2" << QStringList{"SELECT 1 -- x", "SELECT 2"};
        QTest::newRow("carriage return inside comment, generic")
            << "" << "SELECT 1 -- x\r; SELECT 2" << QStringList{"SELECT 1 -- x\r; SELECT 2"};
        // If "$a$" opened a quote behind the x, it would run to the next "$a$" and hide DROP
        // TABLE. The last statement holds a real quote with an empty body.
        QTest::newRow("dollar inside identifier, QPSQL")
            << "QPSQL" << "SELECT 1 AS x$a$; DROP TABLE t; SELECT $a$$a$"
            << QStringList{"SELECT 1 AS x$a$", "DROP TABLE t", "SELECT $a$$a$"};
        // A number is no word, so the "$a$" behind it does open a quote.
        QTest::newRow("dollar quote after a number, QPSQL")
            << "QPSQL" << "SELECT 1$a$;$a$" << QStringList{"SELECT 1$a$;$a$"};
    }
    void split()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        QCOMPARE(splitSqlStatements(text, driver), statements);
    }

    // The expected length counts both dollars, as in "$body$" with 4 + 2 = 6; 0 means that no tag
    // starts at the position.
    void dollarTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("length");
        QTest::newRow("$$") << "$$" << 0 << 2;
        QTest::newRow("$body$") << "x $body$ y" << 2 << 6;
        QTest::newRow("$_$") << "$_$" << 0 << 3;
        // Lengths are in QString characters, not UTF-8 bytes: "ä" counts once, which gives 5.
        QTest::newRow("unicode letters and digits") << "$äb1$" << 0 << 5;
        QTest::newRow("$1") << "$1$" << 0 << 0;
        QTest::newRow("hyphen") << "$a-b$" << 0 << 0;
        QTest::newRow("no closing dollar") << "$abc" << 0 << 0;
        QTest::newRow("lone dollar at the end") << "x $" << 2 << 0;
        // The position itself must hold the dollar; the "$$" one further on is not searched for.
        QTest::newRow("not at a dollar") << "a$$" << 0 << 0;
    }
    void dollarTag()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, length);
        QCOMPARE(dollarQuoteTagLength(text, pos), length);
    }

    // One answer covers the whole text: true as soon as one of its statements counts as a write.
    // Keywords in literals and comments do not count, but a doubtful case is taken as a write.
    void classify_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("writes");
        QTest::newRow("select") << "" << "SELECT * FROM t" << false;
        QTest::newRow("keyword in literal") << "" << "select 'DROP TABLE x' from t" << false;
        QTest::newRow("whole words only") << "" << "SELECT created_at FROM t" << false;
        QTest::newRow("with") << "" << "WITH a AS (SELECT 1) SELECT * FROM a" << false;
        QTest::newRow("keyword in comment") << "" << "SELECT 1 -- drop it" << false;
        // A harmless call counts as a write because its name is also a keyword.
        QTest::newRow("function name") << "" << "SELECT replace(name, 'a', 'b') FROM t" << true;
        QTest::newRow("explain analyze") << "" << "EXPLAIN ANALYZE SELECT 1" << true;
        QTest::newRow("set") << "" << "SET search_path TO x" << true;
        QTest::newRow("begin") << "" << "BEGIN" << true;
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
        QTest::newRow("second statement writes") << "" << "SELECT 1; INSERT INTO t VALUES (1)" << true;
        QTest::newRow("mixed case") << "" << "SeLeCt 1; dElEtE FROM t" << true;
        QTest::newRow("word in identifier") << "" << "SELECT \"drop\" FROM t" << true;
        // The splitter treats a dollar body as quoted, yet the classifier still looks at the words
        // in it.
        QTest::newRow("word in dollar body") << "QPSQL" << "SELECT $$ create $$" << true;
        QTest::newRow("separator in identifier") << "" << "SELECT \"a;b\" FROM t" << false;
        // Without the escape the literal would close before the "s", and "drop" would stand
        // outside it as a keyword.
        QTest::newRow("escaped quote, QMYSQL") << "QMYSQL" << "SELECT 'it\\'s drop' FROM t" << false;
        // Pieces that are empty or hold only a comment must not turn a read into a write.
        QTest::newRow("comment-only statement") << "" << "SELECT 1; /* x */ ; -- y" << false;
    }
    void classify()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(bool, writes);
        QCOMPARE(isWriteStatement(text, driver), writes);
    }
};

VORLA_TEST_MAIN(TestSqlStatements)
#include "tst_sqlstatements.moc"
