// ctest-labels: unit process
#include "connectionmanager.h"
#include "csvimporter.h"
#include "smalltmpfs.h"
#include "testmain.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>

using Records = CsvImporter::Records;

namespace {
// Puts something else where the imports folder belongs (a link to another
// folder, or a plain file) for the life of the object; the real folder waits
// beside it and comes back afterwards, whatever the test did.
class ImportsFolderStandIn
{
public:
    // An empty `linkTarget` makes the stand-in a plain file.
    explicit ImportsFolderStandIn(const QString &linkTarget)
        : m_folder(ConnectionManager::importsFolderPath())
        , m_aside(m_folder + QStringLiteral(".aside"))
    {
        // A folder that does not exist yet needs no moving, and the destructor then finds nothing
        // to bring back. If the rename fails, the constructor stops here, so no link or file is
        // put over the real folder.
        m_ok = !QFileInfo::exists(m_folder) || QDir().rename(m_folder, m_aside);
        if (!m_ok)
            return;
        if (!linkTarget.isEmpty()) {
            // QFile::link takes the target first and the name of the link second, so the link
            // appears at the imports path and what is written there lands in linkTarget.
            m_ok = QFile::link(linkTarget, m_folder);
        } else {
            // Opening for writing creates an empty file, and it stays behind when `blocker` closes
            // at the end of this block. A plain file at this path keeps a folder from being made
            // or used there.
            QFile blocker(m_folder);
            m_ok = blocker.open(QIODevice::WriteOnly);
        }
    }
    ~ImportsFolderStandIn()
    {
        QFile::remove(m_folder);
        // The folder set aside exists only if there was one to move, so a run that began without
        // an imports folder ends without one.
        if (QFileInfo::exists(m_aside))
            QDir().rename(m_aside, m_folder);
    }
    bool ok() const { return m_ok; }

private:
    // Must stay declared before m_aside: members are initialised in the order of their
    // declaration, and m_aside is built from this path.
    QString m_folder;
    // A sibling of the real folder, so the rename stays within one parent folder and copies no
    // files.
    QString m_aside;
    bool m_ok = false;
};
} // namespace

// CSV import into SQLite: delimiter detection, the parser over real files,
// column names and types, the preview record, new files in the imports folder
// and new tables in saved databases, read back through the sqlite3 shell; the
// messages; failures (missing files, taken names, a full or read-only disk)
// and cancels of an import on the thread pool, which must leave no file and
// no table behind.
class TestCsvImporter : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the fixtures that get no name (f1.csv, f2.csv, and so on), so one test can hold
    // several files without overwriting them.
    int m_files = 0;

    // Writes the bytes exactly as given and returns the path. A plain literal turned into a
    // QByteArray ends at its first NUL, so fixtures with NUL bytes pass their length. A given name
    // matters where a test checks the table name, which the importer takes from the file name; a
    // second file of the same name replaces the first.
    QString writeFile(const QByteArray &bytes, const QString &name = QString())
    {
        const QString path = m_dir.filePath(name.isEmpty() ? QStringLiteral("f%1.csv").arg(++m_files) : name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        // The file is closed, and so flushed, when `f` goes out of scope on return; the importer
        // then finds the whole content on disk.
        return path;
    }

    // The importer's member calls take the CSV as a URL, while the static importFile and
    // importFileInto are given the plain path.
    static QUrl url(const QString &path) { return QUrl::fromLocalFile(path); }

    // Parses with a fixed comma, so the parser rows do not depend on delimiter detection. Both
    // outputs are overwritten whether or not the read succeeds, which lets a test look at the
    // error after a failure.
    static bool readCsv(const QString &path, Records &records, QString &error)
    {
        CsvReader reader(QLatin1Char(','));
        const bool ok = reader.readFile(path);
        records = reader.takeRecords();
        error = reader.error();
        return ok;
    }

    // The sqlite3 shell's answer, one line per row, "|" between columns.
    static QString shell(const QString &database, const QString &sql)
    {
        // A separate process reads the database file, so the checks see what was really committed
        // and not the state of the importer's own connection.
        QProcess p;
        // The arguments go to the process as a list, without a command shell between, so quotes
        // and blanks in the SQL need no escaping.
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-noheader"), database, sql});
        // A failure comes back as text instead of ending the test here: the comparison in the
        // caller then fails and prints the reason.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<sqlite3 failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
        // Trimming drops the last line end, but also blanks at either end of the answer. Values
        // whose outer blanks matter are therefore read through quote() or hex().
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // A new SQLite file made by the shell.
    QString makeDatabase(const QString &name, const QString &sql)
    {
        const QString path = m_dir.filePath(name);
        // Data-driven tests ask for the same name once per row; without the removal, tables from
        // the row before would still be there. A file that does not exist is no error here.
        QFile::remove(path);
        // The added SELECT answers only after the statements before it went through, so "made" at
        // the end of the output stands for the whole script. The leading semicolon closes a script
        // that does not end in one.
        const QString out = shell(path, sql + QStringLiteral(";SELECT 'made';"));
        if (!out.endsWith(QLatin1String("made")))
            qFatal("cannot make %s: %s", qPrintable(path), qPrintable(out));
        return path;
    }

    // Names of the files in the imports folder, sorted by QDir, so two calls can be compared
    // directly. Hidden files are listed too, and a journal left beside a database would show up as
    // an extra name.
    static QStringList importFiles()
    {
        return QDir(ConnectionManager::importsFolderPath()).entryList(QDir::Files | QDir::Hidden);
    }

    // Flattens the preview's columns to one line, for example "col1:TEXT col2:INTEGER", so that a
    // single comparison checks names, types and order.
    static QString names(const QVariantMap &preview)
    {
        QStringList out;
        for (const QVariant &c : preview.value(QStringLiteral("columns")).toList())
            out << c.toMap().value(QStringLiteral("name")).toString() + QLatin1Char(':')
                       + c.toMap().value(QStringLiteral("type")).toString();
        return out.join(QLatin1Char(' '));
    }

    // A full-disk CSV: long rows, well beyond SQLite's page cache.
    QString bigCsv(int rows)
    {
        // A row takes a little over 200 bytes: 20,000 rows are about 4 MB and 30,000 about 6 MB,
        // more than SQLite's default cache of about 2 MB, so pages go to disk while rows are still
        // being inserted. With 1,500 rows, about 300 KB, they can wait in memory until the commit.
        QByteArray bytes = "id,text\n";
        const QByteArray filler(200, 'z');
        for (int i = 0; i < rows; ++i)
            bytes += QByteArray::number(i) + ',' + filler + '\n';
        return writeFile(bytes);
    }

    // Rows enough that reading and writing them take a while.
    QString longCsv(int rows)
    {
        // The ids run from 0 to rows - 1, which gives cancelledImport a sum it can compute. The
        // amounts go up in quarters (0, 0.25, 0.5, 0.75, 1), a mix of whole and decimal numbers.
        QByteArray bytes = "id,name,amount\n";
        for (int i = 0; i < rows; ++i)
            bytes += QByteArray::number(i) + ",name " + QByteArray::number(i) + ',' + QByteArray::number(i / 4.0) + '\n';
        return writeFile(bytes);
    }

private slots:
    // The fixtures live in this folder; if it cannot be made, QtTest stops here instead of letting
    // the tests fail one after another for the same reason.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // No call leaves one of its own connections registered.
    void cleanup()
    {
        // QtTest runs this after each test function and data row, so a leaked connection is
        // reported next to the case that left it. Only names with the import prefix count, because
        // other code in the process may keep connections of its own.
        for (const QString &name : QSqlDatabase::connectionNames())
            QVERIFY2(!name.startsWith(QLatin1String("csvimport-")), qPrintable(name));
    }

    // The candidate that occurs most often outside quotes wins. The ties here go to the comma over
    // the tab and to the semicolon over the bar, and a line without a candidate counts as
    // comma-separated.
    void detectDelimiter_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("delimiter");
        // Two semicolons against one comma.
        QTest::newRow("semicolons outnumber the comma") << "a;b;c,d" << ";";
        // The semicolon lies inside quotes and counts for nothing, so a single comma is enough to
        // win.
        QTest::newRow("quoted semicolon, one comma outside") << "\"x;y\",z" << ",";
        QTest::newRow("no candidate") << "just words" << ",";
        QTest::newRow("comma and tab tie") << "a,b\tc" << ",";
        QTest::newRow("tabs") << "a\tb\tc,d" << "\t";
        QTest::newRow("bars") << "a|b|c" << "|";
        QTest::newRow("semicolon and bar tie") << "a;b|c" << ";";
        // Without regard to quotes the two commas would tie with the two semicolons; outside them
        // there are no commas, two semicolons and one bar.
        QTest::newRow("quoted commas do not count") << "\"a,b,c\";d;e|f" << ";";
    }
    void detectDelimiter()
    {
        QFETCH(QString, line);
        QFETCH(QString, delimiter);
        // The detected character is turned into a QString so that both sides have one type and a
        // mismatch prints readably.
        QCOMPARE(QString(CsvReader::detectDelimiter(line)), delimiter);
    }

    void parser_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Records>("records");
        QTest::newRow("doubled quotes and a quoted line break")
            << QByteArray("a,\"say \"\"hi\"\"\",\"two\nlines\"\n")
            << Records{{"a", "say \"hi\"", "two\nlines"}};
        // A quote opens quoting only at a field's start; inside an unquoted
        // field it is a character, and after a closing quote too.
        QTest::newRow("quotes in the middle of a field") << QByteArray("a\"b,c\"d,e\n")
                                                         << Records{{"a\"b", "c\"d", "e"}};
        // If the inch mark opened quoting, the line end after "screen" would become part of the
        // field and the rows would run together.
        QTest::newRow("inch marks") << QByteArray("1,5\" screen\n2,7\" tablet\n3,x\n")
                                    << Records{{"1", "5\" screen"}, {"2", "7\" tablet"}, {"3", "x"}};
        // The field opens with a quoted part, ab, and goes on unquoted after the closing quote.
        // The next quote is therefore plain text: ab, then c"d, gives abc"d.
        QTest::newRow("a quote after a quoted part") << QByteArray("\"ab\"c\"d,e\n") << Records{{"abc\"d", "e"}};
        QTest::newRow("a field of one quote after text") << QByteArray("x\",\"y\"\n") << Records{{"x\"", "y"}};
        // A file of one column: every line a row, blank lines and a quoted
        // empty field included, also before the first field.
        QTest::newRow("one column keeps blank lines") << QByteArray("v\na\n\n\"\"\nb\n\n")
                                                      << Records{{"v"}, {"a"}, {""}, {""}, {"b"}, {""}};
        QTest::newRow("one column, CR LF blank lines") << QByteArray("v\r\n\r\nx\r\n")
                                                       << Records{{"v"}, {""}, {"x"}};
        // The same two blank lines are rows here and dropped in the next case. Which it is depends
        // on the width of a record that comes later, so leading blank lines cannot be judged when
        // they are read.
        QTest::newRow("one column, blank lines first") << QByteArray("\n\nx\n") << Records{{""}, {""}, {"x"}};
        QTest::newRow("wider file, blank lines first") << QByteArray("\n\nx,y\n\n") << Records{{"x", "y"}};
        // Quotes make the difference from a blank line: the line holds one field that is empty, so
        // it stays a record even in a file of two columns.
        QTest::newRow("a quoted empty field is a record") << QByteArray("a,b\n\"\"\n") << Records{{"a", "b"}, {""}};
        QTest::newRow("CR LF ends a record") << QByteArray("a,b\r\nc,d\r\n") << Records{{"a", "b"}, {"c", "d"}};
        QTest::newRow("lone CR ends a record") << QByteArray("a,b\rc,d\r") << Records{{"a", "b"}, {"c", "d"}};
        // Inside quotes every character is kept: CR LF, runs of CR, CR before LF.
        QTest::newRow("quoted CR LF kept") << QByteArray("\"x\r\ny\",z\r\n") << Records{{"x\r\ny", "z"}};
        QTest::newRow("quoted run of CR kept") << QByteArray("\"a\r\rb\"\n") << Records{{"a\r\rb"}};
        QTest::newRow("quoted CR CR LF kept") << QByteArray("\"a\r\r\nb\"\n") << Records{{"a\r\r\nb"}};
        QTest::newRow("quoted LF CR kept") << QByteArray("\"a\n\rb\",c\n") << Records{{"a\n\rb", "c"}};
        // The two CRs in a row enclose a blank line, which is dropped because the file has two
        // columns. The last record ends with the file.
        QTest::newRow("CR-only line ends") << QByteArray("a,b\r1,2\r\r3,4") << Records{{"a", "b"}, {"1", "2"}, {"3", "4"}};
        // Only a U+FEFF at the very start of the file is a byte-order mark. This file starts with
        // x, so the later ones are content, even at the start of a record or alone in quotes.
        QTest::newRow("U+FEFF inside and at a field's start kept")
            << QByteArray("x,\xEF\xBB\xBFy\n\xEF\xBB\xBFz,\"\xEF\xBB\xBF\"\n")
            << Records{{"x", QChar(0xFEFF) + QString("y")}, {QChar(0xFEFF) + QString("z"), QString(QChar(0xFEFF))}};
        // The length is given because the text is full of NUL bytes. The literal is split after
        // \xFE because the letter a is a hexadecimal digit and would otherwise be read as part of
        // that escape.
        QTest::newRow("UTF-16 LE with its mark")
            << QByteArray("\xFF\xFE" "a\0,\0\xE9\0\n\0", 10) << Records{{"a", "\u00E9"}};
        // The units D83D and DE00 form one character, U+1F600, and must come out together. There
        // is no line end, so the record also ends with the file.
        QTest::newRow("UTF-16 BE with its mark, a pair of surrogates")
            << QByteArray("\xFE\xFF\0a\0,\xD8\x3D\xDE\x00", 10) << Records{{"a", "\U0001F600"}};
        QTest::newRow("quoted lone CR kept") << QByteArray("\"x\ry\r\",z\r") << Records{{"x\ry\r", "z"}};
        // The CR is kept, and the doubled quote after it gives one quote character and does not
        // close the field: the result is a, CR, quote, b.
        QTest::newRow("quoted CR before a quote") << QByteArray("\"a\r\"\"b\"\n") << Records{{"a\r\"b"}};
        QTest::newRow("blank line dropped") << QByteArray("a,b\n\nc,d") << Records{{"a", "b"}, {"c", "d"}};
        // A line with a delimiter is not blank: the comma separates two fields that are both
        // empty.
        QTest::newRow("lone delimiter is two empty fields") << QByteArray(",\n") << Records{{"", ""}};
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBFname,age\nAda,36\n")
                                                 << Records{{"name", "age"}, {"Ada", "36"}};
        QTest::newRow("empty file") << QByteArray() << Records{};
        // Blank lines become rows only in a file that has a field somewhere. Here none ever comes,
        // so the result is no records, and not a file of one column with four empty rows.
        QTest::newRow("blank lines only") << QByteArray("\n\r\n\r\n\n") << Records{};
        QTest::newRow("no final line end") << QByteArray("x,y") << Records{{"x", "y"}};
        // A line counts as blank only when it has no characters at all; two spaces are a field.
        QTest::newRow("blanks are content") << QByteArray("  \n") << Records{{"  "}};
        QTest::newRow("UTF-8 text") << QByteArray("Größe,名前,😀\n") << Records{{"Größe", "名前", "😀"}};
        QTest::newRow("quoted empty field then end") << QByteArray("a,\"\"") << Records{{"a", ""}};
    }
    void parser()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Records, records);
        // Filled beforehand, so the empty-file case shows that the old records are really replaced
        // and not just left unchanged.
        Records parsed{{"left over"}};
        QString error = QStringLiteral("untouched");
        QVERIFY2(readCsv(writeFile(bytes), parsed, error), qPrintable(error));
        QCOMPARE(parsed, records);
    }

    // The file is read in pieces of 65,536 characters: a CR LF, a doubled
    // quote or a closing quote split between two pieces reads as in one.
    void parserPieceBoundaries_data()
    {
        QTest::addColumn<QByteArray>("before"); // ahead of the long field
        QTest::addColumn<QByteArray>("after");  // what follows it
        QTest::addColumn<QStringList>("first"); // the first record, "<long>" for the field
        QTest::addColumn<int>("records");
        // The first character of `after` falls on index 65,534 to 65,537. With shift -1 it is the
        // last character of the first piece and its partner opens the second, with -2 both lie in
        // the first piece, and with 0 both lie in the second.
        for (int shift = -2; shift <= 1; ++shift) {
            // The shift is written into the row's tag, and the test reads it back from there; a
            // change to this format has to be made in both places.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s, shift %d", name, shift);
            };
            // The file has one column, where blank lines are rows. A CR LF split at the boundary
            // and taken for two line ends would therefore show up as a third record.
            row("CR LF") << QByteArray() << QByteArray("\r\nb\n") << QStringList{"<long>"} << 2;
            row("lone CR") << QByteArray() << QByteArray("\rb\n") << QStringList{"<long>"} << 2;
            // `before` opens the quoted field. The doubled quote after the long text must give one
            // quote character and leave the field open for the y, although its halves may come
            // from different pieces.
            row("doubled quote") << QByteArray("\"") << QByteArray("\"\"y\"\n") << QStringList{"<long>\"y"} << 1;
            row("quoted CR LF") << QByteArray("\"") << QByteArray("\r\ny\"\n") << QStringList{"<long>\r\ny"} << 1;
            row("quoted CR CR") << QByteArray("\"") << QByteArray("\r\ry\"\n") << QStringList{"<long>\r\ry"} << 1;
            row("quoted CR, then quote") << QByteArray("\"") << QByteArray("\r\",z\n") << QStringList{"<long>\r", "z"} << 1;
            // At the end of the first piece the parser cannot tell yet whether the quote closes
            // the field or is half of a doubled one; the LF that follows decides it.
            row("closing quote, then LF") << QByteArray("\"") << QByteArray("\"\nb\n") << QStringList{"<long>"} << 2;
        }
    }
    void parserPieceBoundaries()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, first);
        QFETCH(int, records);
        // The first character of `after` lands at 65,536 + shift.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Takes what follows "shift " in the tag: "CR LF, shift -2" gives -2.
        const int shift = tag.section(QStringLiteral("shift "), 1).toInt();
        // The opening quote in `before` takes up one character of the file, so the filler gets
        // shorter by as much. With a quote and shift -1 it is 65,534 characters long, at indexes 1
        // to 65,534, and `after` starts at 65,535.
        const QByteArray field(65536 + shift - before.size(), 'x');
        Records parsed;
        QString error;
        QVERIFY(readCsv(writeFile(before + field + after), parsed, error));
        QCOMPARE(parsed.size(), records);
        QStringList expected = first;
        expected.first().replace(QStringLiteral("<long>"), QString::fromLatin1(field));
        QCOMPARE(parsed.first(), expected);
        // The cases with a second record all end in the line "b"; the others stop after the first
        // record.
        if (records == 2)
            QCOMPARE(parsed.at(1), QStringList{QStringLiteral("b")});
    }

    void parserMissingFile()
    {
        Records parsed;
        QString error;
        // The same missing file is opened here first to get the system's wording of the error, so
        // the expected message is not tied to one platform's text.
        QFile probe(m_dir.filePath(QStringLiteral("absent.csv")));
        QVERIFY(!probe.open(QIODevice::ReadOnly));
        QVERIFY(!readCsv(probe.fileName(), parsed, error));
        QCOMPARE(error, QStringLiteral("Could not open file: ") + probe.errorString());
    }

    // Runs of blanks inside the name become one underscore, blanks at the ends go, and what is not
    // an ASCII letter, digit or underscore is dropped. A name that would start with a digit gets
    // an underscore in front, and when nothing is left the fallback is used.
    void identifiers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("blanks") << "  Sales  2024 \t x " << "Sales_2024_x";
        QTest::newRow("leading digit") << "2nd" << "_2nd";
        QTest::newRow("punctuation only") << "!!!" << "fallback";
        // Only the blank turns into an underscore. The brackets, the equals sign and the quotes
        // vanish without a trace, so src="x" closes up to srcx.
        QTest::newRow("markup and quotes") << "<img src=\"x\">" << "img_srcx";
        // The ö and the ß are dropped and not spelled out in ASCII, so two different words can end
        // up with the same identifier.
        QTest::newRow("letters beyond ASCII") << "Größe" << "Gre";
        QTest::newRow("empty") << "" << "fallback";
    }
    void identifiers()
    {
        QFETCH(QString, text);
        QFETCH(QString, identifier);
        QCOMPARE(CsvImporter::sanitizeIdentifier(text, QStringLiteral("fallback")), identifier);
    }

    void quoting()
    {
        // A quote inside an SQL identifier is written twice; left single it would end the name
        // early.
        QCOMPARE(CsvImporter::quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
        QCOMPARE(CsvImporter::quoteIdentifier(QStringLiteral("plain")), QStringLiteral("\"plain\""));
    }

    void inferColumnType_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("type");
        QTest::newRow("integers and a blank") << QStringList{"1", "2", ""} << "INTEGER";
        QTest::newRow("an integer and a real") << QStringList{"1", "2.5"} << "REAL";
        QTest::newRow("a word") << QStringList{"1", "x"} << "TEXT";
        QTest::newRow("all blank") << QStringList{"", "  "} << "TEXT";
        QTest::newRow("none") << QStringList{} << "TEXT";
        // Blanks around a number do not make the column a text: " 7 " is judged as 7.
        QTest::newRow("padded integer") << QStringList{" 7 ", "-3"} << "INTEGER";
        QTest::newRow("hexadecimal is text") << QStringList{"0x10"} << "TEXT";
        // A value that a number column would give back other than written
        // keeps the column a text.
        QTest::newRow("beyond 64 bits") << QStringList{"99999999999999999999"} << "TEXT";
        // 2^63 is one more than the largest 64-bit signed integer. As a REAL it would be stored as
        // a floating-point number and not come back digit for digit.
        QTest::newRow("past 2^63") << QStringList{"1", "9223372036854775808"} << "TEXT";
        QTest::newRow("twenty digits") << QStringList{"12345678901234567890"} << "TEXT";
        QTest::newRow("a leading zero") << QStringList{"1", "007"} << "TEXT";
        QTest::newRow("a plus sign") << QStringList{"+5", "6"} << "TEXT";
        QTest::newRow("an exponent") << QStringList{"-0.25", "1e3"} << "TEXT";
        // A REAL gives 2.5 back for 2.50, so the zero would be lost.
        QTest::newRow("a trailing zero") << QStringList{"2.5", "2.50"} << "TEXT";
        // This text reads as the same double as 0.1, and the extra digits would not come back.
        QTest::newRow("more digits than a double") << QStringList{"0.1000000000000000055511"} << "TEXT";
        QTest::newRow("a zero and a real") << QStringList{"0", "-0.25", "0.1"} << "REAL";
        QTest::newRow("a lone point or sign") << QStringList{"1", "-"} << "TEXT";
        // 2^63 - 1 is the largest integer SQLite can store, so it still fits an INTEGER column.
        // Together with a decimal the same value makes the column TEXT, as the later rows show.
        QTest::newRow("19 digits still an integer") << QStringList{"9223372036854775807", "-1"} << "INTEGER";
        QTest::newRow("two points") << QStringList{"1.2.3"} << "TEXT";
        // The type does not depend on the order of the rows: an integer that
        // a REAL column would round keeps a column with decimals a text,
        // before them or after them.
        QTest::newRow("past 2^53, then a real") << QStringList{"9007199254740993", "0.5"} << "TEXT";
        // 9007199254740993 is 2^53 + 1, which a double cannot hold; it would be rounded to
        // 9007199254740992. Because the decimal asks for REAL, TEXT is the only type that keeps
        // both values.
        QTest::newRow("a real, then past 2^53") << QStringList{"0.5", "9007199254740993"} << "TEXT";
        QTest::newRow("17 digits, then a real") << QStringList{"12345678901234567", "0.5"} << "TEXT";
        QTest::newRow("2^63 - 1, then a real") << QStringList{"9223372036854775807", "0.5"} << "TEXT";
        QTest::newRow("a real between integers") << QStringList{"1", "0.5", "9223372036854775807"} << "TEXT";
        // A double holds any integer of 15 digits exactly, so a decimal in the same column may
        // make it REAL.
        QTest::newRow("15 digits, then a real") << QStringList{"123456789012345", "0.5"} << "REAL";
        QTest::newRow("a real, then 15 digits") << QStringList{"0.5", "-123456789012345"} << "REAL";
    }
    void inferColumnType()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, type);
        QCOMPARE(CsvImporter::inferColumnType(values), type);
    }

    void columnNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("hasHeader");
        QTest::addColumn<QString>("columns");
        // SQLite compares column names without regard to case, so first_name clashes with
        // First_Name and gets a suffix. The fourth cell has no usable character and is named after
        // its position, col4.
        QTest::newRow("header cells")
            << QByteArray("First Name,first name,2nd,!!!\nA,B,C,D\n") << true
            << "First_Name:TEXT first_name_2:TEXT _2nd:TEXT col4:TEXT";
        QTest::newRow("hostile header cells")
            << QByteArray("\"a\"\"b\",<img src=x>,\"x,y\",A_B\n1,2,3,4\n") << true
            << "ab:INTEGER img_srcx:INTEGER xy:INTEGER A_B:INTEGER";
        // The third cell clashes with a; the next try, A_2, clashes with a_2; so it becomes A_3.
        QTest::newRow("a taken suffix is skipped") << QByteArray("a,a_2,A\n1,2,3\n") << true
                                                   << "a:INTEGER a_2:INTEGER A_3:INTEGER";
        // Without a header the first line is data as well: x and y make the first column TEXT, 1
        // and 2 make the second INTEGER.
        QTest::newRow("no header") << QByteArray("x,1\ny,2\n") << false << "col1:TEXT col2:INTEGER";
    }
    void columnNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, hasHeader);
        QFETCH(QString, columns);
        CsvImporter importer;
        const QVariantMap p = importer.preview(url(writeFile(bytes)), hasHeader);
        QVERIFY2(p.value(QStringLiteral("success")).toBool(), qPrintable(p.value(QStringLiteral("error")).toString()));
        QCOMPARE(names(p), columns);
    }

    void previewRecord()
    {
        CsvImporter importer;
        // The header has three fields. The first data row has four and the other 29 have two; with
        // the last line added below, that makes one row too long and 30 too short.
        QByteArray bytes = "n;word;extra\n";
        for (int i = 0; i < 30; ++i)
            bytes += QByteArray::number(i) + ";w" + QByteArray::number(i) + (i == 0 ? ";e;dropped" : "") + "\n";
        bytes += "late;x\n"; // beyond the sample, and it turns the first column to TEXT
        const QString path = writeFile(bytes, QStringLiteral("Sales 2024.csv"));

        const QVariantMap p = importer.preview(url(path), true, 3);
        const QStringList keys{"columns", "delimiter", "encoding", "hasHeader", "notes", "rows", "sampledRows",
                               "success", "table"};
        // QVariantMap keeps its keys sorted, so the expected list is in alphabetical order, and an
        // added or missing key fails the test.
        QCOMPARE(p.keys(), keys);
        QCOMPARE(p.value(QStringLiteral("encoding")).toString(), QStringLiteral("UTF-8"));
        // Counted over the whole file, not only the sample.
        QCOMPARE(p.value(QStringLiteral("notes")).toStringList(),
                 (QStringList{"1 row had more fields than the header; the extra fields were dropped. See line 2.",
                              "30 rows had fewer fields than the header; the missing fields were left empty (NULL). "
                              "See lines 3, 4, 5, 6, 7 and 25 more."}));
        QCOMPARE(p.value(QStringLiteral("delimiter")).toString(), QStringLiteral(";"));
        // No table name is given to a preview; this one is made from the file's base name, "Sales
        // 2024".
        QCOMPARE(p.value(QStringLiteral("table")).toString(), QStringLiteral("Sales_2024"));
        QCOMPARE(p.value(QStringLiteral("hasHeader")).toBool(), true);
        QCOMPARE(names(p), QStringLiteral("n:TEXT word:TEXT extra:TEXT"));
        QCOMPARE(p.value(QStringLiteral("sampledRows")).toInt(), 3);
        const QVariantList rows = p.value(QStringLiteral("rows")).toList();
        QCOMPARE(rows.size(), 3);
        // The fourth field, "dropped", is already cut in the preview, just as an import would cut
        // it.
        QCOMPARE(rows.at(0).toStringList(), (QStringList{"0", "w0", "e"}));
        // The missing third field shows as empty text, so the rows of a preview are as wide as the
        // header.
        QCOMPARE(rows.at(1).toStringList(), (QStringList{"1", "w1", ""}));

        // Read without a header and with no rows asked for: the columns are still found and typed
        // from the whole file. The words of the first line now count as data and turn the columns
        // to text.
        const QVariantMap none = importer.preview(url(path), false, 0);
        QCOMPARE(none.value(QStringLiteral("rows")).toList().size(), 0);
        QCOMPARE(none.value(QStringLiteral("sampledRows")).toInt(), 0);
        QCOMPARE(none.value(QStringLiteral("hasHeader")).toBool(), false);
        QCOMPARE(names(none), QStringLiteral("col1:TEXT col2:TEXT col3:TEXT"));

        // Two blank lines give no record at all, so there is nothing to take columns from.
        const QVariantMap failed = importer.preview(url(writeFile("\n\n")));
        QCOMPARE(failed, (QVariantMap{{"success", false}, {"error", "The file has no rows."}}));
    }

    // Types from every data record; NULL for blanks, numbers trimmed, text
    // kept as read; short records padded, long ones cut.
    void typesReadBack()
    {
        const QString csv = writeFile("i,r,t,e,b\r\n"
                                      "1,1,1,, 7 \r\n"
                                      "2,2.5,x,,8,extra\r\n"
                                      ",,  pad  ,,\r\n"
                                      "4\r\n");
        const QString db = makeDatabase(QStringLiteral("types.db"), QStringLiteral("CREATE TABLE other (x)"));
        CsvImporter importer;
        const QVariantMap r = importer.importInto(db, url(csv), QStringLiteral("T"));
        QVERIFY2(r.value(QStringLiteral("success")).toBool(), qPrintable(r.value(QStringLiteral("error")).toString()));
        const QStringList notes{
            "1 row had more fields than the header; the extra fields were dropped. See line 3.",
            "1 row had fewer fields than the header; the missing fields were left empty (NULL). See line 5."};
        // The whole map is compared, so a new or missing key fails here too. Rows that were cut or
        // padded are still counted among the four.
        QCOMPARE(r, (QVariantMap{{"success", true}, {"database", db}, {"table", "T"}, {"rowCount", 4},
                                 {"columnCount", 5}, {"notes", notes}}));
        QCOMPARE(shell(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'T'")),
                 QStringLiteral("CREATE TABLE \"T\" (\"i\" INTEGER, \"r\" REAL, \"t\" TEXT, \"e\" TEXT, \"b\" INTEGER)"));
        // The shell prints NULL as nothing, the same as an empty text, so typeof() and quote() are
        // needed to tell them apart. They also show that the 1 in the REAL column is stored as 1.0
        // and that the blanks around "pad" survive.
        QCOMPARE(shell(db, QStringLiteral("SELECT typeof(i), i, typeof(r), r, typeof(t), quote(t), typeof(e), "
                                          "typeof(b), b FROM T ORDER BY rowid")),
                 QStringLiteral("integer|1|real|1.0|text|'1'|null|integer|7\n"
                                "integer|2|real|2.5|text|'x'|null|integer|8\n"
                                "null||null||text|'  pad  '|null|null|\n"
                                "integer|4|null||null|NULL|null|null|"));
    }

    // A column is stored as numbers only where each value reads back as
    // written; one value that would not (a leading zero, a sign, an
    // exponent, digits past 64 bits or past a double) keeps the whole column
    // a text, character for character, and the import says which value did.
    void numbersReadBack()
    {
        // Column i holds both ends of the 64-bit range and stays INTEGER. In the other
        // integer-looking columns a single value is enough to make the whole column text: 007 in
        // lead, the 20-digit number in big, 2^63 in wide.
        const QString csv = writeFile("i,r,lead,big,sci,wide\n"
                                      "5,-0.25,007,12345678901234567890,1e3,9223372036854775808\n"
                                      "-9223372036854775808,0.1,7,1,+2.5,1\n"
                                      "9223372036854775807,2.5,,2,3,\n"
                                      "0,0.5,1,3,4,2\n");
        // Setting user_version makes SQLite write the file, which gives a real database without
        // any table.
        const QString db = makeDatabase(QStringLiteral("numbers.db"), QStringLiteral("PRAGMA user_version = 1"));
        CsvImporter importer;
        const QVariantMap r = importer.importInto(db, url(csv), QStringLiteral("n"));
        QVERIFY2(r.value(QStringLiteral("success")).toBool(), qPrintable(r.value(QStringLiteral("error")).toString()));
        QCOMPARE(shell(db, QStringLiteral("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('n')")),
                 QStringLiteral("i INTEGER, r REAL, lead TEXT, big TEXT, sci TEXT, wide TEXT"));
        QCOMPARE(shell(db, QStringLiteral("SELECT typeof(i), i, typeof(r), quote(lead), quote(big), quote(sci), "
                                          "quote(wide) FROM n ORDER BY rowid")),
                 QStringLiteral("integer|5|real|'007'|'12345678901234567890'|'1e3'|'9223372036854775808'\n"
                                "integer|-9223372036854775808|real|'7'|'1'|'+2.5'|'1'\n"
                                "integer|9223372036854775807|real|NULL|'2'|'3'|NULL\n"
                                "integer|0|real|'1'|'3'|'4'|'2'"));
        QCOMPARE(shell(db, QStringLiteral("SELECT r FROM n ORDER BY rowid")), QStringLiteral("-0.25\n0.1\n2.5\n0.5"));
        // One note for each column kept as text, in column order; i and r get none. For sci the
        // note names 1e3, the first value that does not fit, and not the later +2.5.
        QCOMPARE(r.value(QStringLiteral("notes")).toStringList(),
                 (QStringList{"Column \u201Clead\u201D is kept as text: 007 would not read back as written from a number column.",
                              "Column \u201Cbig\u201D is kept as text: 12345678901234567890 would not read back as written "
                              "from a number column.",
                              "Column \u201Csci\u201D is kept as text: 1e3 would not read back as written from a number column.",
                              "Column \u201Cwide\u201D is kept as text: 9223372036854775808 would not read back as written "
                              "from a number column."}));
        // The preview says the same before anything is written.
        QCOMPARE(importer.preview(url(csv)).value(QStringLiteral("notes")), r.value(QStringLiteral("notes")));
    }

    // A long integer before a decimal: the column is a text whatever the
    // order, every value stays as written, and the note names the integer.
    void longIntegerBeforeADecimal()
    {
        // Column n has the long integer before the decimal and column m has it after, so one file
        // covers both orders.
        const QString csv = writeFile("n,m\n9007199254740993,0.5\n0.5,12345678901234567\n", QStringLiteral("long.csv"));
        const QString db = makeDatabase(QStringLiteral("long.db"), QStringLiteral("PRAGMA user_version = 1"));
        CsvImporter importer;
        const QVariantMap r = importer.importInto(db, url(csv), QStringLiteral("l"));
        QVERIFY2(r.value(QStringLiteral("success")).toBool(), qPrintable(r.value(QStringLiteral("error")).toString()));
        QCOMPARE(shell(db, QStringLiteral("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('l')")),
                 QStringLiteral("n TEXT, m TEXT"));
        // The concatenation turns a stored number into text, so a value rounded by a REAL column
        // would show up here.
        QCOMPARE(shell(db, QStringLiteral("SELECT n || '|' || m FROM l ORDER BY rowid")),
                 QStringLiteral("9007199254740993|0.5\n0.5|12345678901234567"));
        // The decimal 0.5 alone would be fine in a number column, so naming it would send the user
        // to the wrong value.
        QCOMPARE(r.value(QStringLiteral("notes")).toStringList(),
                 (QStringList{"Column \u201Cn\u201D is kept as text: 9007199254740993 would not read back as written "
                              "from a number column.",
                              "Column \u201Cm\u201D is kept as text: 12345678901234567 would not read back as written "
                              "from a number column."}));
    }

    void headerOnly()
    {
        CsvImporter importer;
        // The blank in the file name becomes an underscore in the table name, only_header, which
        // the query below relies on.
        const QVariantMap r = importer.import(url(writeFile("a,b\n", QStringLiteral("only header.csv"))));
        QVERIFY2(r.value(QStringLiteral("success")).toBool(), qPrintable(r.value(QStringLiteral("error")).toString()));
        QCOMPARE(r.value(QStringLiteral("rowCount")).toInt(), 0);
        QCOMPARE(r.value(QStringLiteral("columnCount")).toInt(), 2);
        const QString db = r.value(QStringLiteral("database")).toString();
        // A column without values has nothing that speaks for a number, so it is created as TEXT.
        QCOMPARE(shell(db, QStringLiteral("SELECT group_concat(type, ' ') FROM pragma_table_info('only_header')")),
                 QStringLiteral("TEXT TEXT"));
        // The new database lies in the imports folder and not in m_dir, so the temporary folder's
        // clean-up does not reach it and the test deletes it itself.
        QVERIFY(QFile::remove(db));
    }

    // A new file of its own, directly in the imports folder, owned there.
    void importMakesFile()
    {
        const QString csv = writeFile("id,name\n1,Ada\n2,Grace\n", QStringLiteral("Sales 2024.csv"));
        CsvImporter importer;
        const QStringList before = importFiles();
        const QVariantMap first = importer.import(url(csv));
        QVERIFY2(first.value(QStringLiteral("success")).toBool(),
                 qPrintable(first.value(QStringLiteral("error")).toString()));
        const QString db = first.value(QStringLiteral("database")).toString();
        const QFileInfo info(db);
        QCOMPARE(info.absolutePath(), QDir(ConnectionManager::importsFolderPath()).absolutePath());
        // The file is named after the table, with eight hexadecimal digits added, so the same CSV
        // can be imported again without meeting the file of the first import.
        QVERIFY2(QRegularExpression(QStringLiteral("^Sales_2024-[0-9a-f]{8}\\.sqlite$")).match(info.fileName()).hasMatch(),
                 qPrintable(info.fileName()));
        QVERIFY(ConnectionManager::ownsImportFile(QStringLiteral("QSQLITE"), db));
        QCOMPARE(first.value(QStringLiteral("table")).toString(), QStringLiteral("Sales_2024"));
        QCOMPARE(shell(db, QStringLiteral("SELECT id, name FROM Sales_2024 ORDER BY id")),
                 QStringLiteral("1|Ada\n2|Grace"));

        // The same CSV with a table name of its own: the name given goes through the same clean-up
        // and decides the file name, in place of the CSV's name.
        const QVariantMap second = importer.import(url(csv), QStringLiteral("people list"), true, QStringLiteral(","));
        QVERIFY(second.value(QStringLiteral("success")).toBool());
        QVERIFY(second.value(QStringLiteral("database")).toString() != db);
        QVERIFY(QFileInfo(second.value(QStringLiteral("database")).toString()).fileName().startsWith(QLatin1String("people_list-")));
        // Exactly one file more per import, so a journal or temporary file left behind would fail
        // this as well.
        QCOMPARE(importFiles().size(), before.size() + 2);
        QVERIFY(QFile::remove(db));
        QVERIFY(QFile::remove(second.value(QStringLiteral("database")).toString()));
    }

    // The given delimiter wins over detection.
    void givenDelimiter()
    {
        // Detection counts two semicolons against one comma and splits at the semicolon, into
        // three columns. With the comma given there are two columns, the first of them holding
        // "1;2;3".
        const QString csv = writeFile("a;b;c,d\n1;2;3,4\n");
        const QString db = makeDatabase(QStringLiteral("delim.db"), QStringLiteral("PRAGMA user_version = 1"));
        CsvImporter importer;
        QVERIFY(importer.importInto(db, url(csv), QStringLiteral("semi")).value(QStringLiteral("success")).toBool());
        // The argument has two characters and only the first, the comma, is used as the delimiter.
        QVERIFY(importer.importInto(db, url(csv), QStringLiteral("comma"), true, QStringLiteral(",;")).value(QStringLiteral("success")).toBool());
        QCOMPARE(shell(db, QStringLiteral("SELECT * FROM semi; SELECT * FROM comma")),
                 QStringLiteral("1|2|3,4\n1;2;3|4"));
    }

    void messages_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected"); // a whole message, or a prefix ending in "…"
        QTest::newRow("missing CSV") << "missing-csv" << "Could not open file: No such file or directory";
        QTest::newRow("no rows") << "no-rows" << "The file has no rows.";
        // %DB% stands for a path that is known only while the test runs; the test puts it in
        // before comparing.
        QTest::newRow("missing database") << "missing-db" << "The database file no longer exists: %DB%";
        QTest::newRow("database does not open") << "folder-db" << "Could not open the database: …";
        // The database holds "sales"; SQLite takes names that differ only in case for the same
        // table. The message repeats the name as it was asked for.
        QTest::newRow("table exists in another case") << "taken" << "A table named \"SALES\" already exists in this database.";
        // The view v is not caught by the check for an existing table, so the refusal comes from
        // SQLite itself when the table is created.
        QTest::newRow("create fails on a view's name") << "view" << "CREATE TABLE failed: …";
        QTest::newRow("new file cannot be made") << "blocked-folder" << "Could not create SQLite file: …";
    }
    void messages()
    {
        QFETCH(QString, call);
        QFETCH(QString, expected);
        CsvImporter importer;
        const QString csv = writeFile("id\n1\n");
        const QString db = makeDatabase(QStringLiteral("msg.db"), QStringLiteral("CREATE TABLE sales (x); CREATE VIEW v AS SELECT 1"));
        // Taken before the import, so that the comparison at the end covers the schema and the
        // rows and not just the table names.
        const QString dumped = shell(db, QStringLiteral(".dump"));
        const QStringList filesBefore = importFiles();
        QVariantMap r;
        QString shownDb = db;
        if (call == QLatin1String("missing-csv")) {
            r = importer.import(url(m_dir.filePath(QStringLiteral("nowhere.csv"))));
        } else if (call == QLatin1String("no-rows")) {
            r = importer.import(url(writeFile("")));
        } else if (call == QLatin1String("missing-db")) {
            shownDb = m_dir.filePath(QStringLiteral("gone.db"));
            r = importer.importInto(shownDb, url(csv), QStringLiteral("t"));
        } else if (call == QLatin1String("folder-db")) {
            r = importer.importInto(m_dir.path(), url(csv), QStringLiteral("t"));
        } else if (call == QLatin1String("taken")) {
            r = importer.importInto(db, url(csv), QStringLiteral("SALES"));
        } else if (call == QLatin1String("view")) {
            r = importer.importInto(db, url(csv), QStringLiteral("v"));
        } else if (call == QLatin1String("blocked-folder")) {
            // A file where the imports folder belongs: nothing can be made there.
            const ImportsFolderStandIn blocker{QString()};
            QVERIFY(blocker.ok());
            r = importer.import(url(csv));
        }
        // A failed import answers with these two keys only; no path, table name or row count is
        // given for something that was not made.
        QCOMPARE(r.keys(), (QStringList{"error", "success"}));
        QCOMPARE(r.value(QStringLiteral("success")).toBool(), false);
        const QString error = r.value(QStringLiteral("error")).toString();
        expected.replace(QStringLiteral("%DB%"), shownDb);
        // An expected text that ends in the ellipsis U+2026 is a prefix, used where the rest is
        // SQLite's own wording.
        if (expected.endsWith(QChar(0x2026))) {
            expected.chop(1);
            // At least three more characters must follow the prefix, so a message whose reason is
            // missing does not pass.
            QVERIFY2(error.startsWith(expected) && error.size() > expected.size() + 2, qPrintable(error));
        } else {
            QCOMPARE(error, expected);
        }
        // Nothing changed: no file in the imports folder, the database as it was.
        QCOMPARE(importFiles(), filesBefore);
        QCOMPARE(shell(db, QStringLiteral(".dump")), dumped);
    }

    // Malformed files: what the import says, and the database afterwards
    // (hex() of every value, so each byte is compared). A file that cannot
    // be read as CSV imports nothing; one that reads with changes says which.
    void malformedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("error");      // empty: the import succeeds
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QString>("rows");       // typeof:hex pairs of a, b per row
        QByteArray middle = "a,b\n";
        for (int i = 1; i <= 1100; ++i)
            middle += i == 1002 ? QByteArray("1002,\"open\n") : QByteArray::number(i) + ",x\n";
        QTest::newRow("quote never closed, at the end")
            << QByteArray("a,b\n1,2\n3,\"open\n") << QString()
            << "Line 3, column 3: this double quote is never closed, so the rest of the file would be one field."
            << QStringList() << QString();
        QTest::newRow("quote never closed, in the middle")
            << middle << QString()
            << "Line 1003, column 6: this double quote is never closed, so the rest of the file would be one field."
            << QStringList() << QString();
        QTest::newRow("quote never closed after a quoted line break")
            << QByteArray("a,b\r\n\"x\r\ny\",2\r\n3,\"4\r\n") << QString()
            << "Line 4, column 3: this double quote is never closed, so the rest of the file would be one field."
            << QStringList() << QString();
        // The comma at the end of the last row opens a third, empty field, and that counts as an
        // extra field too. hex() shows the digits of a number as text, so 10 reads 3130.
        QTest::newRow("rows longer than the header")
            << QByteArray("a,b\n1,2,3\n4,5\n6,7,8,9\n10,11,\n") << QString() << QString()
            << QStringList{"3 rows had more fields than the header; the extra fields were dropped. "
                           "See lines 2, 4 and 5."}
            << "integer:31 integer:32|integer:34 integer:35|integer:36 integer:37|integer:3130 integer:3131";
        QTest::newRow("rows shorter than the header, one longer")
            << QByteArray("a,b,c\n1\n\n2,3\n4,5,6,7\n") << QString() << QString()
            << QStringList{"1 row had more fields than the header; the extra fields were dropped. See line 5.",
                           "2 rows had fewer fields than the header; the missing fields were left empty (NULL). "
                           "See lines 2 and 4."}
            << "integer:31 null:|integer:32 integer:33|integer:34 integer:35";
        QByteArray many = "a,b\n";
        for (int i = 0; i < 8; ++i)
            many += "1\n";
        // Only the first five line numbers are written out and the rest is given as a count, so
        // the note stays short however many rows are affected.
        QTest::newRow("many short rows")
            << many << QString() << QString()
            << QStringList{"8 rows had fewer fields than the header; the missing fields were left empty (NULL). "
                           "See lines 2, 3, 4, 5, 6 and 3 more."}
            << "integer:31 null:|integer:31 null:|integer:31 null:|integer:31 null:|integer:31 null:|"
               "integer:31 null:|integer:31 null:|integer:31 null:";
        QTest::newRow("a NUL byte")
            << QByteArray("a,b\nxy,z\0z\n", 11) << QString()
            << "Line 2, column 5: the file holds a NUL byte, which no text has: it is binary or in another encoding."
            << QStringList() << QString();
        // The bytes are counted one by one: FF and FE, C3, C0 and AF, the three of ED A0 80 and
        // the three of F0 9F 98 make 11. Each gets its own replacement character, stored as
        // EFBFBD, so the last field holds six of them.
        QTest::newRow("invalid UTF-8")
            << QByteArray("a,b\n\xFF\xFEq,x\xC3\n\xC0\xAF,\xED\xA0\x80\xF0\x9F\x98\n") << QString() << QString()
            << QStringList{"11 bytes were not valid UTF-8 and were replaced."}
            << "text:EFBFBDEFBFBD71 text:78EFBFBD|text:EFBFBDEFBFBD text:EFBFBDEFBFBDEFBFBDEFBFBDEFBFBDEFBFBD";
        // In Latin-1 each byte is a character, so the same bytes are read without a note: FF
        // becomes U+00FF, which SQLite stores in UTF-8 as C3BF.
        QTest::newRow("the same bytes as Latin-1")
            << QByteArray("a,b\n\xFF\xFEq,x\xC3\n") << QStringLiteral("Latin-1") << QString() << QStringList()
            << "text:C3BFC3BE71 text:78C383";
        // E2 82 begins a sequence of three bytes that never gets its third. The two bytes must be
        // reported at the end of the file and not silently dropped.
        QTest::newRow("a UTF-8 sequence cut by the end of the file")
            << QByteArray("a,b\nq,\xE2\x82") << QString() << QString()
            << QStringList{"2 bytes were not valid UTF-8 and were replaced."} << "text:71 text:EFBFBDEFBFBD";
        // The CR after the y is inside quotes and stays part of the value, as 0D, while the CRs
        // outside quotes end the records.
        QTest::newRow("CR-only line ends")
            << QByteArray("a,b\r1,x\r2,\"y\r\"\r") << QString() << QString() << QStringList()
            << "integer:31 text:78|integer:32 text:790D";
    }
    void malformedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, error);
        QFETCH(QStringList, notes);
        QFETCH(QString, rows);
        const QString csv = writeFile(bytes);
        const QString db = makeDatabase(QStringLiteral("malformed.db"), QStringLiteral("CREATE TABLE kept (x)"));
        CsvImporter importer;
        // The preview runs on the same file with the same encoding, so the user is told before the
        // import what the import will say.
        const QVariantMap preview = importer.preview(url(csv), true, 20, encoding);
        const QVariantMap r = importer.importInto(db, url(csv), QStringLiteral("t"), true, QString(), encoding);
        if (!error.isEmpty()) {
            QCOMPARE(preview, (QVariantMap{{"success", false}, {"error", error}}));
            QCOMPARE(r, (QVariantMap{{"success", false}, {"error", error}}));
            // The database already held one table; finding only that one shows that the failed
            // import did not leave an empty table behind.
            QCOMPARE(shell(db, QStringLiteral("SELECT group_concat(name) FROM sqlite_master")), QStringLiteral("kept"));
            return;
        }
        QVERIFY2(r.value(QStringLiteral("success")).toBool(), qPrintable(r.value(QStringLiteral("error")).toString()));
        QCOMPARE(preview.value(QStringLiteral("notes")).toStringList(), notes);
        QCOMPARE(r.value(QStringLiteral("notes")).toStringList(), notes);
        // The inner SELECT puts the rows in the order of insertion before they are joined. For a
        // NULL typeof() gives "null" and hex() gives nothing, which is the bare "null:" in the
        // expected rows.
        QCOMPARE(shell(db, QStringLiteral("SELECT group_concat(typeof(a) || ':' || hex(a) || ' ' || typeof(b) || ':' "
                                          "|| hex(b), '|') FROM (SELECT * FROM t ORDER BY rowid)")),
                 rows);
    }

    // Every character of a field reaches SQLite as it was: CR runs and CR LF
    // inside quotes, a leading U+FEFF (bound as UTF-8), and words that read
    // as numbers that SQLite cannot hold (a NaN stays its text, never NULL;
    // infinities are stored as the REAL value). hex() shows the bytes.
    void keepsEveryCharacter_data()
    {
        QTest::addColumn<QByteArray>("column"); // the data lines of column v
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stored");    // typeof:hex per row
        QTest::addColumn<QString>("kept");      // the value that kept a column of numbers a text
        QTest::newRow("CR run in quotes") << QByteArray("\"a\r\rb\"\n") << "TEXT" << "text:610D0D62" << "";
        QTest::newRow("CR CR LF in quotes") << QByteArray("\"a\r\r\nb\"\n") << "TEXT" << "text:610D0D0A62" << "";
        QTest::newRow("CR LF in quotes") << QByteArray("\"a\r\nb\"\r\n") << "TEXT" << "text:610D0A62" << "";
        QTest::newRow("quoted CRs at the end") << QByteArray("\"x\r\r\r\"\n") << "TEXT" << "text:780D0D0D" << "";
        // The file starts with the header v, so these marks are not at its start and must be
        // stored, with or without quotes around the field.
        QTest::newRow("leading U+FEFF") << QByteArray("\xEF\xBB\xBFx\n\"\xEF\xBB\xBFy\"\n") << "TEXT"
                                        << "text:EFBBBF78|text:EFBBBF79" << "";
        QTest::newRow("a lone U+FEFF") << QByteArray("\xEF\xBB\xBF\n") << "TEXT" << "text:EFBBBF" << "";
        // A NaN or an infinity would not come back from a REAL as written:
        // such a column is text, and the import says which value made it so.
        QTest::newRow("NaN among numbers") << QByteArray("1.5\nNaN\nnan\n \n") << "TEXT"
                                           << "text:312E35|text:4E614E|text:6E616E|null:" << "NaN";
        // Neither word is taken for a number, so the 2 is stored as text as well, and the note
        // names inf because it comes first.
        QTest::newRow("infinities") << QByteArray("inf\n-inf\n2\n") << "TEXT"
                                    << "text:696E66|text:2D696E66|text:32" << "inf";
        QTest::newRow("only NaN") << QByteArray("NaN\n") << "TEXT" << "text:4E614E" << "NaN";
    }
    void keepsEveryCharacter()
    {
        QFETCH(QByteArray, column);
        QFETCH(QString, type);
        QFETCH(QString, stored);
        QFETCH(QString, kept);
        const QString csv = writeFile("v\n" + column);
        const QString db = makeDatabase(QStringLiteral("kept.db"), QStringLiteral("PRAGMA user_version = 1"));
        CsvImporter importer;
        const QVariantMap r = importer.importInto(db, url(csv), QStringLiteral("t"));
        QVERIFY2(r.value(QStringLiteral("success")).toBool(), qPrintable(r.value(QStringLiteral("error")).toString()));
        QCOMPARE(r.value(QStringLiteral("notes")).toStringList(),
                 kept.isEmpty() ? QStringList()
                                : QStringList{QStringLiteral("Column \u201Cv\u201D is kept as text: %1 would not read "
                                                             "back as written from a number column.").arg(kept)});
        QCOMPARE(shell(db, QStringLiteral("SELECT type FROM pragma_table_info('t')")), type);
        QCOMPARE(shell(db, QStringLiteral("SELECT group_concat(typeof(v) || ':' || hex(v), '|') "
                                          "FROM (SELECT v FROM t ORDER BY rowid)")),
                 stored);
    }

    // A full disk during the inserts: the row that failed, counted among
    // all records from 0, and the database as it was.
    void fullDiskRowFails()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(192);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QString db = disk.path() + QStringLiteral("/full.db");
        // The SELECT at the end gives an answer to compare, so a fixture that could not be written
        // to the small disk is noticed here and not blamed on the import.
        QCOMPARE(shell(db, QStringLiteral("CREATE TABLE kept (x); INSERT INTO kept VALUES (1); SELECT 1")),
                 QStringLiteral("1"));
        const QString dumped = shell(db, QStringLiteral(".dump"));
        CsvImporter importer;
        const QVariantMap r = importer.importInto(db, url(bigCsv(30000)), QStringLiteral("big"));
        QCOMPARE(r.value(QStringLiteral("success")).toBool(), false);
        // The message names the row that failed; the number and SQLite's reason are taken out
        // separately.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Row (\\d+) failed to insert: (.+)$"))
                                              .match(r.value(QStringLiteral("error")).toString());
        QVERIFY2(m.hasMatch(), qPrintable(r.value(QStringLiteral("error")).toString()));
        QVERIFY2(m.captured(2).contains(QLatin1String("full")), qPrintable(m.captured(2)));
        // Where the disk fills up is not fixed, so only the range is checked. With the header as
        // record 0, the data rows are 1 to 30,000, and a number outside that range would name no
        // data row.
        QVERIFY(m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= 30000);
        QCOMPARE(shell(db, QStringLiteral(".dump")), dumped);
    }

    // A full disk during the inserts: import() deletes its file, and
    // importInto() leaves the database as it was.
    void fullDiskDuringInserts()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(256);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        CsvImporter importer;
        QVariantMap r;
        {
            // import() chooses the path of its new file itself, so the imports folder is made a
            // link to the small disk to have the file written there.
            const ImportsFolderStandIn onDisk(disk.path());
            QVERIFY(onDisk.ok());
            r = importer.import(url(bigCsv(20000)), QStringLiteral("huge"));
        }
        QCOMPARE(r.value(QStringLiteral("success")).toBool(), false);
        QVERIFY2(r.value(QStringLiteral("error")).toString().startsWith(QLatin1String("Row ")),
                 qPrintable(r.value(QStringLiteral("error")).toString()));
        // The list must be empty: neither the unfinished database nor its journal may stay behind
        // on a disk that is already full.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // The rows fit in SQLite's cache, the disk does not take them at commit:
    // the import fails as a write error and the database keeps no table.
    void fullDiskAtCommit()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(1024);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QString db = disk.path() + QStringLiteral("/commit.db");
        QCOMPARE(shell(db, QStringLiteral("CREATE TABLE kept (x); INSERT INTO kept VALUES (1); SELECT 1")),
                 QStringLiteral("1"));
        const QString dumped = shell(db, QStringLiteral(".dump"));
        const QString csv = bigCsv(1500); // about 300 KiB of rows
        // Fill the disk, then give back room for the journal only.
        {
            QFile filler(disk.path() + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'f');
            // The flush is part of the test because QFile buffers its writes; a full disk might
            // otherwise be noticed only later. The loop ends when either call fails.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            filler.close();
            // Shrinking the file frees 64 KiB at its end; the lower limit of 0 keeps the size from
            // going negative on a very small disk.
            QVERIFY(filler.resize(qMax<qint64>(0, filler.size() - 64 * 1024)));
        }
        CsvImporter importer;
        const QVariantMap r = importer.importInto(db, url(csv), QStringLiteral("late"));
        QCOMPARE(r.value(QStringLiteral("success")).toBool(), false);
        // A different message from "Row … failed to insert", which shows that the inserts went
        // through and the failure came only when the transaction was written out.
        QVERIFY2(r.value(QStringLiteral("error")).toString().startsWith(QLatin1String("Could not write the imported rows: ")),
                 qPrintable(r.value(QStringLiteral("error")).toString()));
        QVERIFY(QFile::remove(disk.path() + QStringLiteral("/filler")));
        QCOMPARE(shell(db, QStringLiteral(".dump")), dumped);
        // And the same import goes through once there is room: no half-made
        // table stands in its way.
        QVERIFY(importer.importInto(db, url(csv), QStringLiteral("late")).value(QStringLiteral("success")).toBool());
        QCOMPARE(shell(db, QStringLiteral("SELECT count(*) FROM late")), QStringLiteral("1500"));
    }

    // A read-only disk: no new file can be made, and a saved database on it
    // is left as it was.
    void readOnlyDisk()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(512);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QString db = disk.path() + QStringLiteral("/ro.db");
        // The database has to be made before the disk turns read-only. What is tested is writing
        // to an existing file, not a missing one.
        QCOMPARE(shell(db, QStringLiteral("CREATE TABLE kept (x); SELECT 1")), QStringLiteral("1"));
        QVERIFY2(disk.setReadOnly(true), qPrintable(disk.error()));
        CsvImporter importer;
        const QString csv = writeFile("a\n1\n");
        QVariantMap made;
        {
            const ImportsFolderStandIn onDisk(disk.path());
            QVERIFY(onDisk.ok());
            made = importer.import(url(csv));
        }
        QCOMPARE(made.value(QStringLiteral("success")).toBool(), false);
        QVERIFY2(made.value(QStringLiteral("error")).toString().startsWith(QLatin1String("Could not create SQLite file: ")),
                 qPrintable(made.value(QStringLiteral("error")).toString()));

        const QVariantMap into = importer.importInto(db, url(csv), QStringLiteral("added"));
        QCOMPARE(into.value(QStringLiteral("success")).toBool(), false);
        // The file can still be opened on a read-only disk; creating the table is the first write,
        // so the failure is reported there and not as a database that does not open.
        QVERIFY2(into.value(QStringLiteral("error")).toString().startsWith(QLatin1String("CREATE TABLE failed: ")),
                 qPrintable(into.value(QStringLiteral("error")).toString()));
        // Nothing but the saved database may be on the disk, so the attempt that went through the
        // imports link has left no file either.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ro.db")});
        QCOMPARE(shell(db, QStringLiteral("SELECT name FROM sqlite_master")), QStringLiteral("kept"));
    }

    // A cancel while the file is read or while its rows are written, into a
    // new file and into a saved database: nothing is added, the new file is
    // gone and the saved database keeps only what it had. The progress
    // counts the rows read (no total yet), then the rows written of all.
    void cancelledImport_data()
    {
        QTest::addColumn<bool>("newFile");
        QTest::addColumn<bool>("whileWriting");
        QTest::newRow("new file, reading") << true << false;
        QTest::newRow("new file, writing") << true << true;
        QTest::newRow("saved database, reading") << false << false;
        QTest::newRow("saved database, writing") << false << true;
    }
    void cancelledImport()
    {
        QFETCH(bool, newFile);
        QFETCH(bool, whileWriting);
        // Enough rows that both phases last long enough to be caught from this thread; with a
        // small file the import could end before the cancel.
        const int rows = 300000;
        const QString csv = longCsv(rows);
        const QString db = makeDatabase(QStringLiteral("cancel.db"), QStringLiteral("CREATE TABLE kept (x)"));
        const QStringList before = importFiles();
        // Shared between the two threads: the worker counts rows in it, and this thread sets the
        // cancel flag. The worker gets only its address, so the object must outlive the import.
        ResultTask::Progress progress;
        QFuture<QVariantMap> done = QtConcurrent::run([&] {
            return newFile ? CsvImporter::importFile(csv, QStringLiteral("big"), true, QString(), QString(), &progress)
                           : CsvImporter::importFileInto(db, csv, QStringLiteral("big"), true, QString(), QString(),
                                                         &progress);
        });
        // The phase asked for is caught as soon as the worker reports it.
        const auto reached = [&] {
            // The total tells the phases apart: it stays 0 while rows are read and is set once the
            // writing begins. A count above 0 makes sure the phase is really under way.
            return whileWriting ? progress.rowsTotal.load() > 0 && progress.rowsDone.load() > 0
                                : progress.rowsTotal.load() == 0 && progress.rowsDone.load() > 0;
        };
        // The check for a finished import keeps this loop from running forever if the import ends,
        // or fails, before the phase is reached.
        while (!reached() && !done.isFinished())
            QThread::yieldCurrentThread();
        QVERIFY2(!done.isFinished(), "the import ended before the phase to cancel in");
        if (whileWriting)
            QCOMPARE(progress.rowsTotal.load(), rows);
        progress.cancelled.store(true);
        // result() waits for the worker to end, so the folder and the database are looked at only
        // after it has cleaned up.
        const QVariantMap result = done.result();
        // A cancelled import answers with an empty map, not with an error record, so a caller can
        // tell a cancel from a failure.
        QVERIFY2(result.isEmpty(), qPrintable(result.value(QStringLiteral("error")).toString()));
        QCOMPARE(importFiles(), before);
        QCOMPARE(shell(db, QStringLiteral("SELECT name FROM sqlite_master")), QStringLiteral("kept"));

        // Not cancelled, the same import counts every row.
        ResultTask::Progress full;
        // The same table name is used again on purpose: for the saved database this would fail if
        // the cancelled import had left its table.
        const QVariantMap whole = newFile
            ? CsvImporter::importFile(csv, QStringLiteral("big"), true, QString(), QString(), &full)
            : CsvImporter::importFileInto(db, csv, QStringLiteral("big"), true, QString(), QString(), &full);
        QVERIFY2(whole.value(QStringLiteral("success")).toBool(), qPrintable(whole.value(QStringLiteral("error")).toString()));
        QCOMPARE(full.rowsTotal.load(), rows);
        QCOMPARE(full.rowsDone.load(), rows);
        const QString target = newFile ? whole.value(QStringLiteral("database")).toString() : db;
        // The ids 0 to 299,999 add up to 300,000 × 299,999 / 2 = 44,999,850,000, which does not
        // fit 32 bits, hence the qint64. Count and sum together would show a row that is missing
        // or doubled.
        QCOMPARE(shell(target, QStringLiteral("SELECT count(*), sum(id) FROM big")),
                 QStringLiteral("%1|%2").arg(rows).arg(qint64(rows) * (rows - 1) / 2));
        if (newFile)
            QVERIFY(QFile::remove(target));
    }

    // The pool's forms answer what the calls on this thread answer; a
    // cancel straight after the start, or a newer start on the same task,
    // lands no answer of the one cancelled, and a cancelled import adds
    // nothing.
    void onThePool()
    {
        const QString csv = writeFile("id;name\n1;Ada\n2;\n3;Lin,Wu\n", QStringLiteral("pool.csv"));
        CsvImporter importer;
        ResultTask task;
        QSignalSpy finished(&task, &ResultTask::finished);
        QSignalSpy cancelled(&task, &ResultTask::cancelled);
        const QString big = longCsv(300000);
        // This preview is replaced by the next one before this thread gets back to its event loop,
        // and the large file makes sure it has work left at that moment.
        importer.previewOn(&task, url(big), true, 20, QString());
        importer.previewOn(&task, url(csv), false, 2, QStringLiteral("Latin-1"));
        QTRY_COMPARE(finished.count(), 1);
        // Only the second start can give this answer: it has another file, no header, two rows and
        // another encoding. The direct call on this thread serves as the expected value.
        QCOMPARE(finished.at(0).at(0).toMap(), importer.preview(url(csv), false, 2, QStringLiteral("Latin-1")));
        QVERIFY(!task.running());

        const QStringList before = importFiles();
        importer.importOn(&task, url(big), QStringLiteral("big"));
        task.cancel();
        // The signal reaches this thread through its event loop, which QTRY_COMPARE keeps running
        // while it waits; a plain comparison would look too early.
        QTRY_COMPARE(cancelled.count(), 1);
        // Still the one answer from the preview: the cancelled import did not send a finished
        // signal in addition to the cancelled one.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(importFiles(), before);

        const QString db = makeDatabase(QStringLiteral("pool.db"), QStringLiteral("CREATE TABLE kept (x)"));
        importer.importIntoOn(&task, db, url(csv), QStringLiteral("people"));
        QTRY_COMPARE(finished.count(), 2);
        const QVariantMap into = finished.at(1).at(0).toMap();
        QVERIFY2(into.value(QStringLiteral("success")).toBool(), qPrintable(into.value(QStringLiteral("error")).toString()));
        QCOMPARE(into.value(QStringLiteral("rowCount")).toInt(), 3);
        // The second row has a blank name, stored as NULL and printed as nothing. The comma in the
        // third is part of the name, because the file is split at semicolons.
        QCOMPARE(shell(db, QStringLiteral("SELECT id, name FROM people ORDER BY id")),
                 QStringLiteral("1|Ada\n2|\n3|Lin,Wu"));

        // Without a table name the file name decides, so pool.csv gives the table pool that the
        // query below reads.
        importer.importOn(&task, url(csv));
        QTRY_COMPARE(finished.count(), 3);
        const QVariantMap made = finished.at(2).at(0).toMap();
        QVERIFY(made.value(QStringLiteral("success")).toBool());
        QCOMPARE(shell(made.value(QStringLiteral("database")).toString(), QStringLiteral("SELECT count(*) FROM pool")),
                 QStringLiteral("3"));
        QVERIFY(QFile::remove(made.value(QStringLiteral("database")).toString()));
        // Over the whole test only the explicit cancel() was signalled; the preview replaced by a
        // newer start ended without a signal of its own.
        QCOMPARE(cancelled.count(), 1);
    }
};

VORLA_TEST_MAIN(TestCsvImporter)

#include "tst_csvimporter.moc"
