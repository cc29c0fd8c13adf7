// Secrets in SQL text: which texts carry a password literal, and the text with
// it masked, read the way each dialect's splitter reads literals and comments.
#include "sqlstatements.h"
#include "testmain.h"

// Runs maskSqlSecrets() over a table of texts and checks both its flag and its masked text. The
// rows come in contrasts: a literal that sets a password is replaced by '***', while similar words
// or quotes in comments, names and other literals leave the text as it was.
class TestSqlSecrets : public QObject
{
    Q_OBJECT

private slots:
    void mask_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("masked");

        // A null masked text means the text must come back unchanged, which suits the rows where
        // nothing is found. Texts are read as UTF-8 because one row holds a four-byte character.
        auto add = [](const char *tag, const char *driver, const char *text, bool found, const char *masked) {
            QTest::newRow(tag) << QString::fromLatin1(driver) << QString::fromUtf8(text) << found
                               << QString::fromUtf8(masked ? masked : text);
        };
        add("role password", "QPSQL", "ALTER ROLE app PASSWORD 'x'", true, "ALTER ROLE app PASSWORD '***'");
        add("identified by", "QMYSQL", "CREATE USER u IDENTIFIED BY 'x'", true, "CREATE USER u IDENTIFIED BY '***'");
        add("word in a literal", "QPSQL", "SELECT 'PASSWORD'", false, nullptr);
        // The keyword counts only as a bare word: inside a literal it must not turn the literal
        // after it into a secret.
        add("literal after a literal word", "QMYSQL", "SELECT 'PASSWORD' 'x'", false, nullptr);
        add("column named password", "QSQLITE", "SELECT password FROM users WHERE id = 1", false, nullptr);
        add("longer word", "QPSQL", "SELECT old_password 'x'", false, nullptr);
        add("in a line comment", "QPSQL", "-- PASSWORD 'x'\nSELECT 1", false, nullptr);
        add("in a block comment", "QMYSQL", "SELECT 1 /* IDENTIFIED BY 'x' */", false, nullptr);
        add("in a hash comment", "QMARIADB", "SELECT 1 # PASSWORD 'x'\n", false, nullptr);
        // The comment between keyword and literal is skipped in the search but kept in the output.
        add("any case, comment between", "QPSQL", "alter role app password /* new */ 'x'", true,
            "alter role app password /* new */ '***'");
        // The plugin name may stand between WITH and BY. The doubled quote belongs to the literal,
        // so s3cr''et is masked as one piece, not cut after s3cr.
        add("with plugin", "QMYSQL", "ALTER USER u IDENTIFIED WITH caching_sha2_password BY 's3cr''et'", true,
            "ALTER USER u IDENTIFIED WITH caching_sha2_password BY '***'");
        add("set password", "QMYSQL", "SET PASSWORD = 'x'", true, "SET PASSWORD = '***'");
        // The account's two literals also follow PASSWORD, yet they stay readable; only the one
        // after the equals sign is masked.
        add("set password for", "QMARIADB", "SET PASSWORD FOR 'u'@'localhost' = 'x'", true,
            "SET PASSWORD FOR 'u'@'localhost' = '***'");
        add("password function", "QMARIADB", "SET PASSWORD FOR u = PASSWORD('x')", true,
            "SET PASSWORD FOR u = PASSWORD('***')");
        // The date is a literal in the same statement but no secret, so masking must stop after
        // the first.
        add("only the secret", "QPSQL", "ALTER ROLE app WITH ENCRYPTED PASSWORD 'x' VALID UNTIL '2030-01-01'", true,
            "ALTER ROLE app WITH ENCRYPTED PASSWORD '***' VALID UNTIL '2030-01-01'");
        add("two users", "QMYSQL", "CREATE USER a IDENTIFIED BY 'x', b IDENTIFIED BY 'y'", true,
            "CREATE USER a IDENTIFIED BY '***', b IDENTIFIED BY '***'");
        add("second statement", "QPSQL", "SELECT 1; ALTER USER u PASSWORD 'x'", true, "SELECT 1; ALTER USER u PASSWORD '***'");
        // The apostrophe inside the dollar body opens nothing. Both delimiters go with the body,
        // and an ordinary quoted literal takes their place.
        add("dollar body", "QPSQL", "ALTER ROLE app PASSWORD $p$x'y$p$", true, "ALTER ROLE app PASSWORD '***'");
        // The added blank matters: without it the output would read '***''y', where the two quotes
        // in the middle are one escaped quote and both literals merge.
        add("literal right after a masked one", "QPSQL", "ALTER ROLE app PASSWORD $p$x$p$'y'", true,
            "ALTER ROLE app PASSWORD '***' 'y'");
        // After C++ unescaping the SQL is E'x\'y', where the backslash keeps the second quote from
        // ending the literal. The prefix E stays in front of the mask.
        add("escape string", "QPSQL", "ALTER ROLE app PASSWORD E'x\\'y' LOGIN", true, "ALTER ROLE app PASSWORD E'***' LOGIN");
        add("character set introducer", "QMYSQL", "CREATE USER u IDENTIFIED BY _utf8mb4'x'", true,
            "CREATE USER u IDENTIFIED BY _utf8mb4'***'");
        add("backslash in MySQL", "QMYSQL", "CREATE USER u IDENTIFIED BY 'a\\'b' ; SELECT 1", true,
            "CREATE USER u IDENTIFIED BY '***' ; SELECT 1");
        // MySQL reads double quotes as a literal here, and the mask is written in single quotes
        // whatever the original used.
        add("double quotes in MySQL", "QMYSQL", "CREATE USER u IDENTIFIED BY \"x\"", true, "CREATE USER u IDENTIFIED BY '***'");
        add("double quotes are a name in PostgreSQL", "QPSQL", "ALTER ROLE app PASSWORD \"x\"", false, nullptr);
        add("no literal", "QPSQL", "ALTER ROLE app PASSWORD NULL", false, nullptr);
        // The secret spans a line feed and holds a doubled quote, a semicolon and two dashes; none
        // of them may end the literal, the statement or start a comment.
        add("hostile secret", "QPSQL", "ALTER ROLE app PASSWORD '<img src=x>\n\xF0\x9F\x98\x80 '';--'", true,
            "ALTER ROLE app PASSWORD '***'");
        add("empty", "", "", false, nullptr);
        // The text's own control characters are no literals.
        add("U+0001 after PASSWORD", "QPSQL", "ALTER ROLE app PASSWORD\x01 'x'", false, nullptr);
        // The blank after \x02 also ends the C++ hex escape; B is a hex digit and would otherwise
        // be taken into it.
        add("U+0002 after IDENTIFIED WITH", "QMYSQL", "ALTER USER u IDENTIFIED WITH \x02 BY 'x'", false, nullptr);
        // SQLite names in brackets and backticks are no literals, nor do they
        // open one.
        add("bracket name, QSQLITE", "QSQLITE", "SELECT [PASSWORD 'x'] FROM t", false, nullptr);
        // If the apostrophe in the name opened a literal, that literal would run up to the quote
        // before x and leave the secret outside it, unmasked.
        add("apostrophe in a backtick name, QSQLITE", "QSQLITE", "SELECT `it's` FROM t; ALTER ROLE u PASSWORD 'x'",
            true, "SELECT `it's` FROM t; ALTER ROLE u PASSWORD '***'");
        add("apostrophe in a bracket name, QSQLITE", "QSQLITE", "SELECT [it's] FROM t; ALTER ROLE u PASSWORD 'x'",
            true, "SELECT [it's] FROM t; ALTER ROLE u PASSWORD '***'");
        // The search goes on past the semicolons inside BEGIN and END, and both forms of setting a
        // password are masked in the one body.
        add("secrets in a procedure body, QMARIADB", "QMARIADB",
            "CREATE PROCEDURE p() BEGIN SET PASSWORD FOR u = 'x'; ALTER USER v IDENTIFIED BY 'y'; END", true,
            "CREATE PROCEDURE p() BEGIN SET PASSWORD FOR u = '***'; ALTER USER v IDENTIFIED BY '***'; END");
    }

    void mask()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QString, masked);
        // The text goes first and the driver second, the reverse of the column order. Both are
        // QString, so a swap would still compile.
        const SqlSecrets secrets = maskSqlSecrets(text, driver);
        QCOMPARE(secrets.found, found);
        QCOMPARE(secrets.masked, masked);
    }
};

VORLA_TEST_MAIN(TestSqlSecrets)
#include "tst_sqlsecrets.moc"
