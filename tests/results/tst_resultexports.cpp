// ctest-labels: unit process
#include "csvtext.h"
#include "exactnumber.h"
#include "resultmodel.h"
#include "smalltmpfs.h"
#include "sqlliteral.h"
#include "testmain.h"
#include "testservices.h"
#include "xlsxtext.h"
#include "xlsxworkbook.h"
#include "ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

// The result exports over the rows in view: the text formats, the workbook
// and its archive, read back by real readers (Python's csv, json, zipfile and
// openpyxl, unzip, xmllint, LibreOffice), and writes that fail on a full disk.
class TestResultExports : public QObject
{
    Q_OBJECT

private:
    // Scratch directory shared by the tests and removed with the object. Each test picks its own
    // file names in it, so no test reads what another one wrote; fullDisk() works on its own mount
    // instead.
    QTemporaryDir m_dir;

    // Builds a successful result set without a database. Row lengths are not checked against the
    // columns, and json(), inserts() and workbookParts() depend on that to pass rows shorter than
    // the header.
    static QueryResult result(const QStringList &columns, const QList<QVariantList> &rows)
    {
        QueryResult r;
        r.success = true;
        r.columns = columns;
        r.rows = rows;
        return r;
    }

    // Exports take a URL while the outside readers take a plain path. Both are derived from the
    // same name here, so a test reads back the very file it had written.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(path(name)); }

    // A file that cannot be opened yields "<missing>" rather than an empty array. Otherwise a
    // check such as the one for an empty SQL export in inserts() would pass even if no file had
    // been written.
    static QByteArray readAll(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Runs a program to its end; its standard output.
    static QByteArray run(const QString &program, const QStringList &args, int *exitCode = nullptr,
                          int timeoutMs = 120000)
    {
        QProcess p;
        p.start(program, args);
        // On a timeout the process is killed and waited for again, so that it has ended before its
        // exit status and output are read below and before the QProcess goes out of scope.
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            qWarning() << program << "did not finish";
        }
        const QByteArray err = p.readAllStandardError();
        // Standard error is logged only for a failing program. value(0) gives an empty string when
        // there are no arguments, and 200 characters keep a long first argument from flooding the
        // log.
        if (p.exitCode() != 0)
            qWarning().noquote() << program << args.value(0).left(200) << "->" << err;
        // A crash or a kill is reported as -1 whatever exitCode() says, so callers that compare
        // with 0 also catch a reader that died or was stopped at the timeout.
        if (exitCode)
            *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAllStandardOutput();
    }

    // Python of the system (a pyenv shim on the PATH may lack the packages).
    static QByteArray python(const QString &script, const QStringList &args, int *exitCode = nullptr)
    {
        // With -c, Python puts "-c" itself in sys.argv[0], so the first entry of args is
        // sys.argv[1] in each script below.
        return run(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args, exitCode);
    }

    // The script has to print one JSON array and nothing else. A failing script gives an empty
    // array, and so does output that is not a JSON array; callers notice because the size is wrong
    // or because at() past the end returns an undefined value that matches no expectation.
    static QJsonArray pythonJson(const QString &script, const QStringList &args)
    {
        int code = -1;
        const QByteArray out = python(script, args, &code);
        if (code != 0)
            return {};
        return QJsonDocument::fromJson(out).array();
    }

    // xmllint over the named parts, as unzip extracts them.
    void lintEveryPart(const QString &file, const QStringList &names)
    {
        // The parts of w.xlsx go to w-parts, so workbooks checked by different tests are not
        // unpacked over each other.
        const QString out = path(QFileInfo(file).completeBaseName() + QStringLiteral("-parts"));
        int code = -1;
        // -o overwrites without asking; without it unzip would stop at a prompt if the directory
        // already held the parts, and run() would wait until its timeout.
        run(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), file, QStringLiteral("-d"), out}, &code);
        // A failing QCOMPARE or QVERIFY2 returns from this helper only. The test is marked as
        // failed, but the calling function goes on with its next line.
        QCOMPARE(code, 0);
        for (const QString &n : names) {
            // --noout suppresses the parsed document, so what counts is the exit code: non-zero
            // for a part that is not well-formed XML.
            run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), out + QLatin1Char('/') + n}, &code);
            QVERIFY2(code == 0, qPrintable(n));
        }
    }

    // About twenty rows of everything that is hard for a file format.
    static QueryResult mixed()
    {
        // The order matters. Readers below pick rows by position: index 4 holds the line feed, 5
        // the lone carriage return, 6 the tab, 7 the formula, 10 the emoji and 12 the null text.
        // Index 11 is an empty but non-null string, next to the null one so that both cases are
        // covered. New texts belong at the end, and the fixed count of 20 in
        // jsonReadsBackInPython() must follow.
        const QStringList texts{
            QStringLiteral("plain"), QStringLiteral("O'Brien\\x"), QStringLiteral("say \"hi\""),
            QStringLiteral("a,b"), QStringLiteral("line1\nline2"), QStringLiteral("cr\ronly"),
            QStringLiteral("tab\there"), QStringLiteral("=1+1"), QStringLiteral("-5"), QStringLiteral("@home"),
            QStringLiteral("\U0001F600 non-BMP"), QString(""), QString(), QStringLiteral("trailing\\"),
            QStringLiteral("\\'"), QStringLiteral("<&>\"'"), QStringLiteral("-"), QStringLiteral("=a,b"),
            QStringLiteral("+7"), QStringLiteral(" =x")};
        // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold: through a
        // double it would come back as 9007199254740992. The last entry is a null that still
        // carries its type.
        const QVariantList bigs{QVariant(qlonglong(9007199254740993LL)), QVariant(qlonglong(-1)),
                                QVariant(std::numeric_limits<qlonglong>::max()),
                                QVariant(QMetaType::fromType<qlonglong>())};
        // Seven values against the four in bigs: since 4 and 7 share no factor, a pairing of the
        // two columns would repeat only after 28 rows, so the 20 rows all combine them
        // differently.
        const QVariantList reals{2.5, std::nan(""), std::numeric_limits<double>::infinity(), -0.125, 1e-7, 1e20,
                                 QVariant(QMetaType::fromType<double>())};
        QList<QVariantList> rows;
        // The ids run upwards from 1 without repeats, so sorting column 0 in descending order is
        // an exact reversal, which workbookReadsBackInOpenpyxl() uses. The day is null in the rows
        // with index 4, 9, 14 and 19, just the row with index 3 has milliseconds in its stamp, and
        // note is null throughout.
        for (int i = 0; i < texts.size(); ++i) {
            const QString &t = texts.at(i);
            // The blob starts with 0a ff, and ff can occur nowhere in UTF-8, so bytesAsHex() holds
            // for this column in each row. The index is appended as decimal digits to make the
            // values differ.
            rows << QVariantList{
                i + 1,
                t.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t),
                bigs.at(i % bigs.size()),
                reals.at(i % reals.size()),
                i % 5 == 4 ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate(2024, 5, 1).addDays(i)),
                QVariant(QTime(13, 45, i % 60)),
                QVariant(QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0, i == 3 ? 7 : 0))),
                QVariant(i % 2 == 0),
                QVariant(QByteArray::fromHex("0aff") + QByteArray::number(i)),
                QVariant(QMetaType::fromType<int>()),
            };
        }
        return result({"id", "text", "big", "real", "day", "clock", "stamp", "flag", "blob", "note"}, rows);
    }

    // A binary value whose bytes are no UTF-8: a text export writes "\\x"
    // and its hexadecimal digits.
    static bool bytesAsHex(const QVariant &v)
    {
        // Null byte arrays are excluded here, so the callers treat them as ordinary nulls instead
        // of writing a bare prefix without digits.
        if (v.typeId() != QMetaType::QByteArray || v.isNull())
            return false;
        // Stateless makes a sequence cut off at the end of the value count as an error. A decoder
        // with state would keep the partial character and wait for more input.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The call only returns a proxy; decoding happens when that is converted to a QString. The
        // otherwise unused variable forces the conversion, and without it hasError() would have
        // nothing to report.
        const QString ignored = utf8(v.toByteArray());
        return utf8.hasError();
    }
    // The digits come out in lower case: the blob of the first row, 0a ff followed by the
    // character "0", becomes \x0aff30. To be used only where bytesAsHex() is true.
    static QString hexText(const QVariant &v) { return QStringLiteral("\\x") + QString::fromLatin1(v.toByteArray().toHex()); }

private slots:
    // Qt Test runs this first and runs none of the test functions if it fails, so path() can rely
    // on the directory being there.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // --- CSV and TSV -------------------------------------------------------

    void guard_data()
    {
        // The rows pin down which leading characters get an apostrophe and which exceptions hold.
        // A sign in front of a real number is left alone, since "'-5" would turn a number into
        // text for whoever opens the file.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("guarded");
        QTest::newRow("formula") << "=1+1" << "'=1+1";
        QTest::newRow("negative number") << "-5" << "-5";
        QTest::newRow("signed number") << "+7" << "+7";
        QTest::newRow("exponent") << "+1e3" << "+1e3";
        // The first character decides: a blank before the "=" leaves the text as it is.
        QTest::newRow("leading blank") << " =x" << " =x";
        // A sign with no digits after it is not a number, so the exception for signed numbers does
        // not apply.
        QTest::newRow("minus alone") << "-" << "'-";
        // The exception for infinity needs the sign and the whole word and nothing more.
        // "=Infinity" starts with a formula character instead of a sign, and "-Infinity()" has a
        // tail, so both of those are guarded.
        QTest::newRow("negative infinity") << "-Infinity" << "-Infinity";
        QTest::newRow("infinity as a formula") << "=Infinity" << "'=Infinity";
        QTest::newRow("more than infinity") << "-Infinity()" << "'-Infinity()";
        QTest::newRow("at") << "@a" << "'@a";
        QTest::newRow("tab") << "\tx" << "'\tx";
        QTest::newRow("carriage return") << "\rx" << "'\rx";
        QTest::newRow("empty") << "" << "";
    }
    void guard()
    {
        QFETCH(QString, text);
        QFETCH(QString, guarded);
        QCOMPARE(CsvText::guardFormula(text), guarded);
    }

    void csvField_data()
    {
        // A field is quoted when it holds a comma, a quote, a line feed or a carriage return, and
        // quotes inside it are doubled. Text without any of these stays bare.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "abc" << "abc";
        QTest::newRow("comma") << "a,b" << "\"a,b\"";
        QTest::newRow("quote") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
        QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
        // A lone carriage return has to be quoted as well, because Python's csv reader, for one,
        // takes an unquoted one as the end of the record.
        QTest::newRow("lone carriage return") << "a\rb" << "\"a\rb\"";
        // The guard has to come before the quoting: "=a,b" becomes "'=a,b" and is then wrapped
        // because of its comma. The other way round the field would begin with a quote, and the
        // guard would not see the "=".
        QTest::newRow("guard, then quote") << "=a,b" << "\"'=a,b\"";
        QTest::newRow("empty") << "" << "";
    }
    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(CsvText::field(text), field);
    }

    void csvReadsBackInPython()
    {
        ResultModel model;
        model.setResult(mixed());
        QVERIFY(model.exportCsv(url("mixed.csv")));
        // A byte order mark would end up inside the first column name, because Python's utf-8
        // codec does not strip it.
        QVERIFY(!readAll(path("mixed.csv")).startsWith("\xEF\xBB\xBF"));
        // newline='' hands line ends to the csv module untouched. With newline translation the
        // lone carriage return in the row "cr only" would arrive as a line feed and the comparison
        // would fail.
        const QJsonArray rows = pythonJson(QStringLiteral(
            "import csv, json, sys\n"
            "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
            "    print(json.dumps(list(csv.reader(f))))\n"), {path("mixed.csv")});
        QCOMPARE(rows.size(), model.count() + 1);
        QStringList header;
        for (const QString &c : model.columnNames())
            header << CsvText::guardFormula(c);
        QCOMPARE(rows.at(0).toVariant().toStringList(), header);
        // mixed() is deterministic, so a second call gives the same rows as the model holds, and
        // without a sort or filter they are also in the same order.
        const QueryResult source = mixed();
        for (int r = 0; r < source.rows.size(); ++r) {
            QStringList expected;
            // The expectation is built with the same guard and display functions that have their
            // own checks elsewhere. What this loop tests is the structure of the file: separators,
            // quoting, line ends and encoding survive an independent reader.
            for (const QVariant &v : source.rows.at(r))
                expected << CsvText::guardFormula(bytesAsHex(v) ? hexText(v) : ResultModel::displayText(v));
            QCOMPARE(rows.at(r + 1).toVariant().toStringList(), expected);
        }
    }

    void csvHeaderAndViewOrder()
    {
        ResultModel model;
        model.setResult(result({"=h", "a,b"},
                               {{3, "x"}, {1, "=y"}, {2, "x"}, {4, QVariant(QMetaType::fromType<QString>())}}));
        // The filter keeps the rows 3 and 2, whose second column contains "x"; the descending sort
        // on the first column then puts 3 before 2. The export must follow this view and not the
        // order of the stored rows.
        model.setFilterText(QStringLiteral("x"));
        model.sort(0, Qt::DescendingOrder);
        QVERIFY(model.exportCsv(url("view.csv")));
        QCOMPARE(readAll(path("view.csv")), QByteArray("'=h,\"a,b\"\n3,x\n2,x\n"));
        // Clearing the filter keeps the sort, so the rows come back as 4, 3, 2, 1. The null in row
        // 4 is an empty field after the comma, and "=y" is guarded as a cell just as "=h" is as a
        // column name.
        model.setFilterText(QString());
        QVERIFY(model.exportCsv(url("view.csv")));
        QCOMPARE(readAll(path("view.csv")), QByteArray("'=h,\"a,b\"\n4,\n3,x\n2,x\n1,'=y\n"));
        // A model that never got a result has no columns. The export still succeeds and writes a
        // header line with no fields, which is a single line feed.
        ResultModel none;
        QVERIFY(none.exportCsv(url("none.csv")));
        QCOMPARE(readAll(path("none.csv")), QByteArray("\n"));
    }

    void tsv()
    {
        ResultModel model;
        // A TSV cell has no quoting to hide separators in, so tab, line feed and carriage return
        // inside a cell turn into one blank each: "x\ty\nz\rw" becomes "x y z w". "\tlead" shows
        // the order of steps: once its tab is a blank the guard no longer applies, whereas
        // guarding first would give "' lead".
        model.setResult(result({"a\tb", "=c"}, {{"x\ty\nz\rw", "=1"},
                                                 {QVariant(QMetaType::fromType<int>()), "-5"},
                                                 {"\tlead", "@at"}}));
        QVERIFY(model.exportTsv(url("t.tsv")));
        QCOMPARE(readAll(path("t.tsv")), QByteArray("a\tb\t=c\nx y z w\t'=1\n\t-5\n lead\t'@at\n"));
    }

    void tsvReadsBackInPython()
    {
        ResultModel model;
        model.setResult(mixed());
        QVERIFY(model.exportTsv(url("mixed.tsv")));
        // Splitting on line ends and tabs is enough as a reader because the cells hold neither.
        // With newline='' a carriage return left in a cell would also end a line, so the row count
        // below would no longer fit.
        const QJsonArray rows = pythonJson(QStringLiteral(
            "import json, sys\n"
            "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
            "    print(json.dumps([line.rstrip('\\n').split('\\t') for line in f]))\n"), {path("mixed.tsv")});
        const QueryResult source = mixed();
        QCOMPARE(rows.size(), source.rows.size() + 1);
        QCOMPARE(rows.at(0).toVariant().toStringList(), source.columns);
        // A tab left inside a cell would add a field to its row, so the field count is checked for
        // each row before single cells are looked at.
        for (int r = 0; r < source.rows.size(); ++r)
            QCOMPARE(rows.at(r + 1).toArray().size(), source.columns.size());
        // Tab, line feed and carriage return became blanks; the guard ran after.
        QCOMPARE(rows.at(5).toArray().at(1).toString(), QStringLiteral("line1 line2"));
        // Row 0 of the file is the header, so file row n holds the text with index n - 1 in
        // mixed(); row 6 is the one with the lone carriage return.
        QCOMPARE(rows.at(6).toArray().at(1).toString(), QStringLiteral("cr only"));
        QCOMPARE(rows.at(7).toArray().at(1).toString(), QStringLiteral("tab here"));
        QCOMPARE(rows.at(8).toArray().at(1).toString(), QStringLiteral("'=1+1"));
    }

    // --- JSON --------------------------------------------------------------

    void json()
    {
        ResultModel model;
        // The data covers keys and missing cells. Keys are written in sorted order, not in column
        // order. Of two columns named "dup" the later value wins, so the first row gives 2; the
        // second row has just four values, so its 3 stays. In the third row the absent cells are
        // left out altogether, whereas nulls, NaN and infinity are written as null.
        model.setResult(result({"b", "a", "n", "dup", "dup"},
                               {{5, "5", QVariant(QMetaType::fromType<int>()), 1, 2},
                                {true, std::nan(""), QVariant(), 3},
                                {std::numeric_limits<double>::infinity()}}));
        QVERIFY(model.exportJson(url("j.json")));
        QCOMPARE(readAll(path("j.json")), QByteArray("[\n"
                                                     "    {\n"
                                                     "        \"a\": \"5\",\n"
                                                     "        \"b\": 5,\n"
                                                     "        \"dup\": 2,\n"
                                                     "        \"n\": null\n"
                                                     "    },\n"
                                                     "    {\n"
                                                     "        \"a\": null,\n"
                                                     "        \"b\": true,\n"
                                                     "        \"dup\": 3,\n"
                                                     "        \"n\": null\n"
                                                     "    },\n"
                                                     "    {\n"
                                                     "        \"b\": null\n"
                                                     "    }\n"
                                                     "]\n"));
        // Without rows the array is still opened and closed on lines of its own, so the file
        // remains valid JSON.
        ResultModel empty;
        empty.setResult(result({"a"}, {}));
        QVERIFY(empty.exportJson(url("e.json")));
        QCOMPARE(readAll(path("e.json")), QByteArray("[\n]\n"));
    }

    // The file's own bytes equal Qt's writer over the same objects, for
    // every kind of value, odd names and short rows.
    void jsonEqualsQtsWriter()
    {
        QueryResult r = mixed();
        // The second "id" repeats a column name of mixed(), so its value has to replace the first
        // one. The name with a quote, a backslash and a line feed needs escaping as a key, and the
        // names outside ASCII test both the sort order of the keys and their encoding.
        r.columns << QStringLiteral("\u00e9t\u00e9") << QStringLiteral("\u4e2d") << QStringLiteral("\U0001F600")
                  << QStringLiteral("id") << QStringLiteral("q\"\\\n") << QStringLiteral("f") << QStringLiteral("u");
        // One value for each of the seven new columns, in their order: bytes with a control
        // character, a time with milliseconds, a float, the value for the repeated "id", a short,
        // a very large double and an unsigned integer near the top of its range.
        for (int i = 0; i < r.rows.size(); ++i)
            r.rows[i] << QVariant(QByteArray("b\x01")) << QVariant(QTime(1, 2, 3, 4)) << QVariant(0.1f + float(i))
                      << QVariant(-i) << QVariant::fromValue(short(i)) << QVariant(1e300 * i - 0.5)
                      << QVariant(std::numeric_limits<qulonglong>::max() - qulonglong(i));
        // An empty row and a row with one value: their objects hold just the cells that exist,
        // here none and a single "id".
        r.rows << QVariantList{} << QVariantList{7};
        // Doubles from about 1e-20 up to 1e19 exercise the number formatting, with and without
        // exponents. They come from the global generator and so differ from run to run; the
        // reference is built from the same rows, so the comparison holds for whatever values are
        // drawn.
        for (int i = 0; i < 200; ++i) {
            QVariantList row{i};
            row << double(QRandomGenerator::global()->generateDouble() * std::pow(10.0, i % 40 - 20)) << (i % 3 == 0 ? 1e21 : -1e-7 * i);
            r.rows << row;
        }
        ResultModel model;
        model.setResult(r);
        QVERIFY(model.exportJson(url("same.json")));
        QJsonArray reference;
        for (const QVariantList &row : std::as_const(r.rows)) {
            QJsonObject object;
            // Cells are inserted from left to right, and insert() replaces an existing key, which
            // gives the rule that the last column of a repeated name wins. The smaller of the two
            // sizes stops at the end of a short row.
            for (qsizetype c = 0; c < std::min(row.size(), r.columns.size()); ++c) {
                const QVariant &v = row.at(c);
                // Qt's writer makes an unsigned integer above the signed
                // range a double; the export keeps its digits.
                if (v.typeId() == QMetaType::ULongLong && !v.isNull())
                    object.insert(r.columns.at(c), QStringLiteral("\u0001u") + v.toString());
                // Bytes that are no UTF-8 go out as their digits, where Qt's
                // writer would put replacement characters.
                else if (bytesAsHex(v))
                    object.insert(r.columns.at(c), hexText(v));
                else
                    object.insert(r.columns.at(c), !v.isValid() || v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(v));
            }
            reference.append(object);
        }
        QString expected = QString::fromUtf8(QJsonDocument(reference).toJson(QJsonDocument::Indented));
        expected.replace(QRegularExpression(QStringLiteral("\"\\\\u0001u([0-9]+)\"")), QStringLiteral("\\1"));
        // The first row holds the largest unsigned 64-bit value under "u". Finding it unquoted
        // proves that the replacement took place, before the whole text is compared.
        QVERIFY(expected.contains(QStringLiteral("\"u\": 18446744073709551615")));
        QCOMPARE(readAll(path("same.json")), expected.toUtf8());
    }

    void jsonReadsBackInPython()
    {
        ResultModel model;
        model.setResult(mixed());
        QVERIFY(model.exportJson(url("mixed.json")));
        int code = -1;
        // repr() shows whether Python read an integer or a float: a value that had passed through
        // a double would end in 992 or carry a decimal point. The rows are picked by their index
        // in mixed(); row 12 has the null text, printed as None.
        const QByteArray out = python(QStringLiteral(
            "import json, sys\n"
            "rows = json.load(open(sys.argv[1], encoding='utf-8'))\n"
            "print(len(rows), repr(rows[0]['big']), rows[0]['text'], rows[1]['text'], rows[12]['text'],\n"
            "      rows[0]['real'], rows[1]['real'], rows[0]['note'], rows[0]['flag'],\n"
            "      rows[10]['text'] == '\\U0001F600 non-BMP', rows[4]['text'] == 'line1\\nline2')\n"),
            {path("mixed.json")}, &code);
        QCOMPARE(code, 0);
        // A 64-bit integer keeps its digits; NaN and the NULLs are null.
        QCOMPARE(out.trimmed(), QByteArray("20 9007199254740993 plain O'Brien\\x None 2.5 None None True True True"));
    }

    // --- SQL ---------------------------------------------------------------

    void literal_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("literal");
        // The driver name selects the dialect. The rows differ by it in booleans, special
        // floating-point values, bytes, date-times and backslashes, while integers and plain
        // numbers read the same in each dialect tested.
        const QString pg = QStringLiteral("QPSQL"), my = QStringLiteral("QMYSQL"), lite = QStringLiteral("QSQLITE");
        QTest::newRow("invalid") << QVariant() << pg << "NULL";
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<int>()) << lite << "NULL";
        // PostgreSQL does not accept 1 for a boolean column without a cast, so it gets the
        // keyword, whereas SQLite and MariaDB get 1 and 0.
        QTest::newRow("bool pg") << QVariant(true) << pg << "TRUE";
        QTest::newRow("bool false pg") << QVariant(false) << pg << "FALSE";
        QTest::newRow("bool sqlite") << QVariant(true) << lite << "1";
        QTest::newRow("bool mariadb") << QVariant(false) << "QMARIADB" << "0";
        // Firebird's BOOLEAN refuses 1 and 0, its TIMESTAMP a "T".
        QTest::newRow("bool firebird") << QVariant(false) << "QIBASE" << "FALSE";
        QTest::newRow("int") << QVariant(-42) << pg << "-42";
        QTest::newRow("uint") << QVariant(4000000000u) << my << "4000000000";
        QTest::newRow("long long") << QVariant(qlonglong(-9007199254740993LL)) << pg << "-9007199254740993";
        // The largest unsigned value checks that the number is not squeezed through a signed
        // integer or a double, either of which would change its digits.
        QTest::newRow("unsigned long long") << QVariant(std::numeric_limits<qulonglong>::max()) << my
                                            << "18446744073709551615";
        QTest::newRow("short") << QVariant::fromValue(short(-7)) << lite << "-7";
        QTest::newRow("ushort") << QVariant::fromValue(ushort(7)) << lite << "7";
        QTest::newRow("double") << QVariant(2.5) << pg << "2.5";
        QTest::newRow("float") << QVariant(0.5f) << pg << "0.5";
        // PostgreSQL's floating types keep NaN and the infinities.
        QTest::newRow("nan pg") << QVariant(std::nan("")) << pg << "'NaN'";
        QTest::newRow("-inf pg") << QVariant(-std::numeric_limits<double>::infinity()) << pg << "'-Infinity'";
        // MySQL and SQLite have no literal for NaN or the infinities, so NULL stands in for them.
        QTest::newRow("nan mysql") << QVariant(std::nan("")) << my << "NULL";
        // A bare -0 is the integer zero with a minus in front, and the sign is lost. PostgreSQL
        // gets a quoted text that its floating types parse with the sign; MariaDB gets an
        // exponent, which makes the literal a floating-point one.
        QTest::newRow("-0 pg") << QVariant(-0.0) << pg << "'-0'";
        QTest::newRow("-0 mariadb") << QVariant(-0.0) << "QMARIADB" << "-0e0";
        QTest::newRow("inf") << QVariant(std::numeric_limits<double>::infinity()) << my << "NULL";
        QTest::newRow("-inf") << QVariant(-std::numeric_limits<double>::infinity()) << lite << "NULL";
        // PostgreSQL takes bytes as a string with a \x prefix, the other two tested drivers as a
        // hexadecimal literal X'...'. The digits are lower case even where the test spells its
        // input in capitals.
        QTest::newRow("bytes pg") << QVariant(QByteArray::fromHex("0aff")) << pg << "'\\x0aff'";
        QTest::newRow("bytes mysql") << QVariant(QByteArray::fromHex("0AFF")) << my << "X'0aff'";
        QTest::newRow("bytes sqlite") << QVariant(QByteArray::fromHex("00")) << lite << "X'00'";
        QTest::newRow("date") << QVariant(QDate(2024, 5, 1)) << my << "'2024-05-01'";
        // A time carries its milliseconds only when there are some: 999 gives ".999", while
        // 13:45:00 exactly ends after the seconds. Date-times differ, as the summer row below
        // shows with its ".000".
        QTest::newRow("time") << QVariant(QTime(13, 45, 0, 999)) << my << "'13:45:00.999'";
        QTest::newRow("time, 0 ms") << QVariant(QTime(13, 45, 0)) << pg << "'13:45:00'";
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(13, 45, 0, 7))) << lite
                                   << "'2024-05-01T13:45:00.007'";
        QTest::newRow("date-time firebird") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(13, 45, 0, 7))) << "QIBASE"
                                            << "'2024-05-01 13:45:00.007'";
        // The offset is given in seconds, so 7200 must appear as +02:00. It belongs to the value
        // itself and is therefore written for MySQL too, unlike the plain date-time for SQLite
        // above, which has none.
        QTest::newRow("date-time with offset")
            << QVariant(QDateTime(QDate(2024, 5, 1), QTime(13, 45, 0, 7), Qt::OffsetFromUTC, 7200)) << my
            << "'2024-05-01T13:45:00.007+02:00'";
        // Local time on PostgreSQL carries its offset (the suites run in
        // Europe/Berlin: +01:00 in January, +02:00 in May).
        QTest::newRow("local date-time pg") << QVariant(QDateTime(QDate(2024, 1, 1), QTime(11, 0, 0, 123))) << pg
                                            << "'2024-01-01T11:00:00.123+01:00'";
        QTest::newRow("local summer date-time pg") << QVariant(QDateTime(QDate(2024, 5, 1), QTime(11, 0))) << pg
                                                   << "'2024-05-01T11:00:00.000+02:00'";
        // MySQL and MariaDB treat a backslash in a string as an escape character, so it is doubled
        // along with the quote. In the next row the text \' becomes \\'' between its outer quotes;
        // with a single backslash the first quote would be escaped and the string would end in the
        // wrong place.
        QTest::newRow("text mysql") << QVariant(QStringLiteral("O'Brien\\x")) << my << "'O''Brien\\\\x'";
        QTest::newRow("text mariadb") << QVariant(QStringLiteral("\\'")) << "QMARIADB" << "'\\\\'''";
        // In PostgreSQL's standard strings a backslash is an ordinary character, and doubling it
        // would change the text. exportSql() writes a setting in front of its statements to match,
        // see inserts().
        QTest::newRow("text pg") << QVariant(QStringLiteral("O'Brien\\x")) << pg << "'O''Brien\\x'";
        QTest::newRow("text sqlite") << QVariant(QStringLiteral("a\nb")) << lite << "'a\nb'";
        // An empty text is a value of its own and must not turn into NULL.
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << pg << "''";
    }
    void literal()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, driver);
        QFETCH(QString, literal);
        QCOMPARE(sqlLiteral(value, driver), literal);
    }

    void inserts()
    {
        ResultModel model;
        QCOMPARE(model.toSqlInserts(QStringLiteral("t"), QStringLiteral("QPSQL")), QString());
        QList<QVariantList> rows;
        for (int i = 0; i < 5; ++i)
            rows << QVariantList{i, QStringLiteral("v%1").arg(i)};
        // The last row has no second value. The statement still names both columns, so the missing
        // cell has to appear as NULL, which the endsWith() check below confirms.
        rows << QVariantList{9};
        model.setResult(result({"id", "we\"ird`"}, rows));
        // A table name of blanks falls back to table_name, and the limit of 2 cuts off the
        // remaining four rows. The double quote in the column name is doubled because it is the
        // quoting character here; the backtick stays as it is.
        QCOMPARE(model.toSqlInserts(QStringLiteral("  "), QStringLiteral("QPSQL"), 2),
                 QStringLiteral("INSERT INTO \"table_name\" (\"id\", \"we\"\"ird`\") VALUES (0, 'v0');\n"
                                "INSERT INTO \"table_name\" (\"id\", \"we\"\"ird`\") VALUES (1, 'v1');\n"));
        // A limit of 0 means no limit: all six rows are written, one statement to a line. The
        // default gives the same count for this small result.
        QCOMPARE(model.toSqlInserts(QStringLiteral(" s.t "), QStringLiteral("QMYSQL"), 0).count(QLatin1Char('\n')), 6);
        QCOMPARE(model.toSqlInserts(QStringLiteral(" s.t "), QStringLiteral("QMYSQL")).count(QLatin1Char('\n')), 6);
        // With MySQL's quoting the backtick is the character to double, and the double quote
        // stays. The dot in the table name does not split it into schema and table; "s.t" is
        // quoted as one identifier.
        QVERIFY(model.toSqlInserts(QStringLiteral("s.t"), QStringLiteral("QMYSQL"))
                    .endsWith(QStringLiteral("INSERT INTO `s.t` (`id`, `we\"ird```) VALUES (9, NULL);\n")));

        // The exported file follows the filter, so just the row with "v3" is left. For PostgreSQL
        // it begins by switching standard_conforming_strings on, since the literals leave
        // backslashes single and would be read differently with the setting off. SQLite gets no
        // such line.
        model.setFilterText(QStringLiteral("v3"));
        QVERIFY(model.exportSql(url("i.sql"), QStringLiteral("t"), QStringLiteral("QPSQL")));
        QCOMPARE(readAll(path("i.sql")), QByteArray("SET standard_conforming_strings = on;\n"
                                                    "INSERT INTO \"t\" (\"id\", \"we\"\"ird`\") VALUES (3, 'v3');\n"));
        QVERIFY(model.exportSql(url("i.sql"), QStringLiteral("t"), QStringLiteral("QSQLITE")));
        QCOMPARE(readAll(path("i.sql")), QByteArray("INSERT INTO \"t\" (\"id\", \"we\"\"ird`\") VALUES (3, 'v3');\n"));
        // A filter that matches nothing is no failure: the export returns true and leaves an empty
        // file. readAll() would return "<missing>" if there were none.
        model.setFilterText(QStringLiteral("nothing"));
        QVERIFY(model.exportSql(url("i.sql"), QStringLiteral("t"), QStringLiteral("QMARIADB")));
        QCOMPARE(readAll(path("i.sql")), QByteArray());
    }

    // --- Markdown ----------------------------------------------------------

    void markdown()
    {
        ResultModel model;
        QCOMPARE(model.toMarkdown(), QString());
        // A pipe would end the cell, so it is escaped with a backslash in names and values.
        // Carriage return and line feed each become a blank, which is why "1\r\n2" has two blanks
        // between its digits, and a null is an empty cell.
        model.setResult(result({"a", "b|c"}, {{"x|y", "1\r\n2"}, {QVariant(QMetaType::fromType<int>()), 3}}));
        QCOMPARE(model.toMarkdown(), QStringLiteral("| a | b\\|c |\n| --- | --- |\n| x\\|y | 1  2 |\n|  | 3 |\n"));
        QList<QVariantList> rows;
        for (int i = 0; i < 150; ++i)
            rows << QVariantList{i, i};
        model.setResult(result({"a", "b"}, rows));
        const QString text = model.toMarkdown();
        // Two lines for the header and its rule, 100 rows, then a blank line and the note: 104
        // line feeds. The blank line ends the table, so that the note is not taken for another
        // row.
        QCOMPARE(text.count(QLatin1Char('\n')), 2 + 100 + 2);
        QVERIFY(text.contains(QStringLiteral("| 99 | 99 |\n\n")));
        QVERIFY(text.endsWith(QStringLiteral("\n_\u2026 50 more rows not shown_\n")));
        // A limit of 0 lifts the cap of 100, and with nothing left out there is no note: 150 rows
        // and the two header lines.
        QCOMPARE(model.toMarkdown(0).count(QLatin1Char('\n')), 152);
        // The filter is applied before the rows are counted off, so 114 is found although it lies
        // beyond the first 100 rows of the result.
        model.setFilterText(QStringLiteral("14"));
        QVERIFY(model.toMarkdown().startsWith(
            QStringLiteral("| a | b |\n| --- | --- |\n| 14 | 14 |\n| 114 | 114 |\n")));
    }

    // --- Workbook ----------------------------------------------------------

    void columnLetters_data()
    {
        // Columns count from 1, and the letters form a base-26 system without a zero. That makes
        // the steps after Z and ZZ the places for an error by one: 26 is Z and 27 is AA, 702 = 26
        // * 26 + 26 is ZZ and 703 is AAA.
        QTest::addColumn<int>("column");
        QTest::addColumn<QByteArray>("letters");
        QTest::newRow("1") << 1 << QByteArray("A");
        QTest::newRow("26") << 26 << QByteArray("Z");
        QTest::newRow("27") << 27 << QByteArray("AA");
        QTest::newRow("28") << 28 << QByteArray("AB");
        QTest::newRow("52") << 52 << QByteArray("AZ");
        QTest::newRow("702") << 702 << QByteArray("ZZ");
        QTest::newRow("703") << 703 << QByteArray("AAA");
    }
    void columnLetters()
    {
        QFETCH(int, column);
        QFETCH(QByteArray, letters);
        QCOMPARE(XlsxWorkbook::columnLetters(column), letters);
    }

    void crcMatchesZlib()
    {
        // The empty input, a single byte and the usual check string for CRC-32, followed by random
        // data of several lengths, so that a fault tied to the length or to particular byte values
        // would show up.
        QList<QByteArray> samples{QByteArray(), QByteArray("a"), QByteArray("123456789")};
        for (int size : {1, 7, 255, 4096, 100000}) {
            QByteArray data(size, '\0');
            for (int i = 0; i < size; ++i)
                data[i] = char(QRandomGenerator::global()->bounded(256));
            samples << data;
        }
        QStringList hex;
        for (const QByteArray &s : std::as_const(samples))
            hex << QString::fromLatin1(s.toHex());
        QFile list(path("crc.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // One sample to a line, in hexadecimal. The empty sample is an empty line, which is why
        // the script drops just the piece after the last line feed and does not skip empty lines.
        list.write(hex.join(QLatin1Char('\n')).toLatin1() + "\n");
        list.close();
        const QByteArray out = python(QStringLiteral(
            "import sys, zlib\n"
            "for line in open(sys.argv[1]).read().split('\\n')[:-1]:\n"
            "    print(zlib.crc32(bytes.fromhex(line)))\n"), {path("crc.txt")});
        const QList<QByteArray> crcs = out.trimmed().split('\n');
        // The sizes must agree first; a failed script would otherwise lead to reading past the end
        // of the list below.
        QCOMPARE(crcs.size(), samples.size());
        // The published check value of CRC-32. It ties the function to the standard without
        // Python's help.
        QCOMPARE(crc32(QByteArray("123456789")), 0xCBF43926u);
        for (int i = 0; i < samples.size(); ++i)
            QCOMPARE(crc32(samples.at(i)), crcs.at(i).toUInt());
    }

    void zipFields()
    {
        // The list is not const because writeZip() fills in the offset and CRC of each entry,
        // which are checked further down. The second entry has no data and a path with a slash.
        QList<ZipEntry> entries{{"a.txt", "hello"}, {"b/c.xml", ""}};
        const QByteArray zip = writeZip(entries);
        // ZIP numbers are little-endian. The casts to uchar matter: where char is signed, a byte
        // such as 0xFF would be widened to a negative number and spoil the higher bits.
        auto u16 = [&zip](qsizetype at) { return int(uchar(zip[at]) | uchar(zip[at + 1]) << 8); };
        auto u32 = [&zip](qsizetype at) {
            return quint32(uchar(zip[at])) | quint32(uchar(zip[at + 1])) << 8 | quint32(uchar(zip[at + 2])) << 16
                | quint32(uchar(zip[at + 3])) << 24;
        };
        // The local header of a.txt, then its name and data.
        QCOMPARE(zip.left(4), QByteArray("PK\x03\x04"));
        // Version 20 needed to extract, no flags, and method 0, which means stored without
        // compression.
        QCOMPARE(u16(4), 20);
        QCOMPARE(u16(6), 0);
        QCOMPARE(u16(8), 0);
        // Modified 1980-01-01 00:00: a DOS date of month and day 0 is none.
        QCOMPARE(u16(10), 0);
        // A DOS date packs the day into bits 0 to 4, the month into bits 5 to 8 and the years
        // since 1980 above them, so January 1st, 1980 is 32 + 1 = 33.
        QCOMPARE(u16(12), (1 << 5) | 1);
        QCOMPARE(u32(14), crc32("hello"));
        // Compressed and uncompressed size are the same, since the data are stored as they are.
        QCOMPARE(u32(18), 5u);
        QCOMPARE(u32(22), 5u);
        QCOMPARE(u16(26), 5);
        QCOMPARE(u16(28), 0);
        QCOMPARE(zip.mid(30, 10), QByteArray("a.txthello"));
        QCOMPARE(entries.at(0).offset, 0u);
        // The first entry takes 30 bytes of header, 5 of name and 5 of data, so the second one
        // starts at 40. Its CRC is 0 because that is the CRC-32 of no bytes.
        QCOMPARE(entries.at(1).offset, 40u);
        QCOMPARE(entries.at(1).crc, 0u);
        // The central directory follows the second entry, which has a header of 30 bytes, a name
        // of 7 and no data: 40 + 30 + 7 = 77.
        const qsizetype central = 40 + 30 + 7;
        QCOMPARE(zip.mid(central, 4), QByteArray("PK\x01\x02"));
        // The low byte of "version made by" is the ZIP version, the high byte the system whose
        // file attributes are meant; 3 is Unix.
        QCOMPARE(int(uchar(zip[central + 4])), 20);
        QCOMPARE(int(uchar(zip[central + 5])), 3);
        QCOMPARE(u16(central + 6), 20);
        QCOMPARE(u16(central + 8), 0);
        QCOMPARE(u16(central + 10), 0);
        QCOMPARE(u16(central + 12), 0);
        QCOMPARE(u16(central + 14), (1 << 5) | 1);
        // From here the directory record repeats the CRC, the sizes and the name length of the
        // local header. A reader that goes by the directory and one that goes by the local headers
        // must find the same values.
        QCOMPARE(u32(central + 16), crc32("hello"));
        QCOMPARE(u32(central + 20), 5u);
        QCOMPARE(u32(central + 24), 5u);
        QCOMPARE(u16(central + 28), 5);
        QCOMPARE(u16(central + 30), 0);
        QCOMPARE(u16(central + 32), 0);
        QCOMPARE(u16(central + 34), 0);
        QCOMPARE(u16(central + 36), 0);
        QCOMPARE(u32(central + 38), 0u);
        // The last field before the name is the position of the local header: 0 for the first
        // entry, and 40 for the second one, checked below.
        QCOMPARE(u32(central + 42), 0u);
        QCOMPARE(zip.mid(central + 46, 5), QByteArray("a.txt"));
        // A directory record has 46 fixed bytes and then the name: 77 + 46 + 5 = 128. The second
        // record ends at 128 + 46 + 7 = 181, and the closing record of 22 bytes makes the archive
        // 203 bytes long.
        const qsizetype second = central + 46 + 5;
        QCOMPARE(u32(second + 42), 40u);
        const qsizetype end = second + 46 + 7;
        QCOMPARE(zip.size(), end + 22);
        QCOMPARE(zip.mid(end, 4), QByteArray("PK\x05\x06"));
        QCOMPARE(u16(end + 4), 0);
        QCOMPARE(u16(end + 6), 0);
        QCOMPARE(u16(end + 8), 2);
        QCOMPARE(u16(end + 10), 2);
        // Size and start of the central directory, here 104 and 77. Readers open the archive from
        // its end and find the directory through these two numbers.
        QCOMPARE(u32(end + 12), quint32(end - central));
        QCOMPARE(u32(end + 16), quint32(central));
        QCOMPARE(u16(end + 20), 0);
    }

    // An archive that would pass 4 GiB is refused before anything is read:
    // the pages of the big arrays are never touched, so this costs no memory.
    void zipLimits()
    {
        // 0x100000000 is one more than a 32-bit size field can hold, so this single entry is
        // already too large for the format used here.
        QList<ZipEntry> one{{"big", QByteArray(qsizetype(0x100000000LL), Qt::Uninitialized)}};
        QVERIFY(writeZip(one).isNull());
        // Each entry fits on its own, and together the data make 4294967264 bytes, still 32 short
        // of 4 GiB. It is the headers that pass the limit: two local ones with their names add 62.
        // A check that summed up the data alone would let this archive through.
        QList<ZipEntry> two{{"a", QByteArray(qsizetype(0x7FFFFFF0), Qt::Uninitialized)},
                            {"b", QByteArray(qsizetype(0x7FFFFFF0), Qt::Uninitialized)}};
        QVERIFY(writeZip(two).isNull());
        // The counterpart: an ordinary archive is not null, so the refusals above do come from the
        // size.
        QList<ZipEntry> small{{"a", "x"}};
        QVERIFY(!writeZip(small).isNull());
    }

    void workbookParts()
    {
        QStringList columns;
        // 28 columns lead past Z to AA and AB, so cell references with two letters are covered as
        // well.
        for (int c = 1; c <= 28; ++c)
            columns << QStringLiteral("c%1").arg(c);
        // This name is chosen to collide with the text that the bool true and the string "true"
        // produce in the first row, so that sharing of strings between header and cells is tested.
        columns[1] = QStringLiteral("true");
        // The list starts with 28 invalid variants. The indexes 11 to 26 stay that way and must
        // leave no cell behind, which the jump from K2 to AB2 in the expected sheet shows.
        QVariantList first(28);
        first[0] = 42;
        first[1] = QVariant(QMetaType::fromType<int>());
        first[2] = true;
        first[3] = QDate(2024, 5, 1);
        // In the expected sheet the short is a text cell with the string "3", unlike the int in
        // the first column, which is a number cell.
        first[4] = QVariant::fromValue(short(3));
        first[5] = QStringLiteral("a&<b>\"c'");
        first[6] = std::nan("");
        first[7] = -std::numeric_limits<double>::infinity();
        first[8] = 2.5;
        // Beyond 2^53 in magnitude, so a number cell would lose the last digit; it is expected as
        // text.
        first[9] = qlonglong(-9007199254740993LL);
        first[10] = QStringLiteral("true");
        first[27] = QStringLiteral("last");
        // Just nulls, and fewer of them than there are columns: the row element is still written,
        // empty, so the row keeps its place.
        const QVariantList nulls(3, QVariant(QMetaType::fromType<QString>()));
        ResultModel model;
        model.setResult(result(columns, {first, nulls}));
        QVERIFY(model.exportXlsx(url("w.xlsx")));
        QVERIFY(model.exportXlsx(url("w2.xlsx")));
        // Byte-identical from one export to the next.
        QCOMPARE(readAll(path("w.xlsx")), readAll(path("w2.xlsx")));

        // Parts, names and methods through Python's zipfile.
        const QJsonArray parts = pythonJson(QStringLiteral(
            "import json, sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "print(json.dumps([[i.filename, i.compress_type, i.extra.hex(), i.flag_bits, z.read(i).decode('utf-8')]\n"
            "                  for i in z.infolist()]))\n"), {path("w.xlsx")});
        QStringList names;
        for (const QJsonValue &p : parts) {
            const QJsonArray entry = p.toArray();
            names << entry.at(0).toString();
            // Stored without compression, without extra fields and without flags, in line with
            // what zipFields() checks byte by byte.
            QCOMPARE(entry.at(1).toInt(), 0);
            QCOMPARE(entry.at(2).toString(), QString());
            QCOMPARE(entry.at(3).toInt(), 0);
            QVERIFY(entry.at(4).toString().startsWith(
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n")));
        }
        QCOMPARE(names, QStringList({"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                                     "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/sharedStrings.xml",
                                     "xl/worksheets/sheet1.xml"}));
        QCOMPARE(parts.at(0).toArray().at(4).toString().toUtf8(), XlsxWorkbook::contentTypesPart());
        QCOMPARE(parts.at(4).toArray().at(4).toString().toUtf8(), XlsxWorkbook::stylesPart());

        // Column names first, then texts in order of first use; the bool true
        // and the text "true" share the column name's entry.
        QStringList entries = columns;
        // The 28 column names take the indexes 0 to 27, so the new texts begin at 28 with the date
        // and end at 34 with "last"; 28 + 7 gives the 35 in the counts. The texts are listed as
        // they stand in the XML, with their characters escaped.
        entries << "2024-05-01" << "3" << "a&amp;&lt;b&gt;&quot;c'" << "nan" << "-inf" << "-9007199254740993" << "last";
        QString strings = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                         "count=\"35\" uniqueCount=\"35\">\n");
        for (const QString &e : std::as_const(entries))
            strings += QStringLiteral("  <si><t>") + e + QStringLiteral("</t></si>\n");
        strings += QStringLiteral("</sst>");
        QCOMPARE(parts.at(5).toArray().at(4).toString(), strings);

        QString sheet = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                       "<sheetData><row r=\"1\">");
        // Header cells refer to shared strings 0 to 27 and carry style 1, which the data cells do
        // not have.
        for (int c = 0; c < 28; ++c)
            sheet += QStringLiteral("<c r=\"") + QString::fromLatin1(XlsxWorkbook::columnLetters(c + 1))
                + QStringLiteral("1\" t=\"s\" s=\"1\"><v>%1</v></c>").arg(c);
        // t="s" marks a number as an index into the shared strings; A2 and I2 lack it and hold the
        // numbers themselves. C2 and K2 both point to entry 1, the column name "true". B2 is
        // absent because its value is null.
        sheet += QStringLiteral("</row><row r=\"2\"><c r=\"A2\"><v>42</v></c>"
                                "<c r=\"C2\" t=\"s\"><v>1</v></c><c r=\"D2\" t=\"s\"><v>28</v></c>"
                                "<c r=\"E2\" t=\"s\"><v>29</v></c><c r=\"F2\" t=\"s\"><v>30</v></c>"
                                "<c r=\"G2\" t=\"s\"><v>31</v></c><c r=\"H2\" t=\"s\"><v>32</v></c>"
                                "<c r=\"I2\"><v>2.5</v></c><c r=\"J2\" t=\"s\"><v>33</v></c>"
                                "<c r=\"K2\" t=\"s\"><v>1</v></c><c r=\"AB2\" t=\"s\"><v>34</v></c></row>"
                                "<row r=\"3\"></row></sheetData></worksheet>");
        QCOMPARE(parts.at(6).toArray().at(4).toString(), sheet);

        // unzip's own test and listing: stored entries, in order, CRCs right.
        int code = -1;
        // unzip -t reads each entry and recomputes its CRC, so this is a check by a second ZIP
        // reader besides Python's.
        const QByteArray tested = run(QStringLiteral("unzip"), {QStringLiteral("-t"), path("w.xlsx")}, &code);
        QCOMPARE(code, 0);
        QVERIFY(tested.contains("No errors detected"));
        const QByteArray listing =
            run(QStringLiteral("unzip"), {QStringLiteral("-Z"), QStringLiteral("-v"), path("w.xlsx")}, &code);
        QCOMPARE(code, 0);
        QCOMPARE(listing.count("none (stored)"), 7);
        QCOMPARE(listing.count("file last modified on (DOS date/time):          1980 Jan 1 00:00:00"), 7);
        // The position only moves forward, so each entry's heading, name and CRC must follow those
        // of the entry before. This checks the order of the directory as well as its contents.
        qsizetype at = 0;
        for (int i = 0; i < names.size(); ++i) {
            const qsizetype entry = listing.indexOf("Central directory entry #" + QByteArray::number(i + 1) + ":", at);
            QVERIFY(entry >= 0);
            at = listing.indexOf(names.at(i).toUtf8(), entry);
            QVERIFY2(at >= 0, qPrintable(names.at(i)));
            const QByteArray data = parts.at(i).toArray().at(4).toString().toUtf8();
            const qsizetype crcAt = listing.indexOf("32-bit CRC value (hex):", at);
            QVERIFY(crcAt >= 0);
            const QByteArray crcLine = listing.mid(crcAt, listing.indexOf('\n', crcAt) - crcAt);
            // The CRC is the last word on its line, in hexadecimal. It is compared with one
            // computed from the content that Python extracted.
            QCOMPARE(crcLine.split(' ').last().toUInt(nullptr, 16), crc32(data));
        }
        lintEveryPart(path("w.xlsx"), names);
    }

    void workbookEdges()
    {
        // A model without a result still gives a complete workbook: an empty string table, and a
        // sheet with a first row that has no cells.
        ResultModel none;
        QVERIFY(none.exportXlsx(url("none.xlsx")));
        const QJsonArray parts = pythonJson(QStringLiteral(
            "import json, sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "print(json.dumps([z.read(n).decode('utf-8') for n in ('xl/sharedStrings.xml', 'xl/worksheets/sheet1.xml')]))\n"),
            {path("none.xlsx")});
        QVERIFY(parts.at(0).toString().endsWith(QStringLiteral("count=\"0\" uniqueCount=\"0\">\n</sst>")));
        QVERIFY(parts.at(1).toString().endsWith(QStringLiteral("<sheetData><row r=\"1\"></row></sheetData></worksheet>")));
        ResultModel headerOnly;
        headerOnly.setResult(result({"a"}, {{1}}));
        // The filter hides the one row, so just the header is left. The sheet must then end after
        // row 1, with the column name as shared string 0.
        headerOnly.setFilterText(QStringLiteral("nothing"));
        QVERIFY(headerOnly.exportXlsx(url("header.xlsx")));
        const QByteArray sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), path("header.xlsx"),
                                                               QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(sheet.endsWith(
            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c></row></sheetData></worksheet>"));
    }

    // XML 1.0 cannot hold most control characters: they go in as _xHHHH_, and
    // a literal _xHHHH_ keeps its meaning through _x005F_.
    void workbookIllegalCharacters()
    {
        // The literal is split after \x01 because a hexadecimal escape takes as many digits as
        // follow, and "\x01b" would be one character. Tab and line feed are allowed in XML and
        // stay as they are.
        QCOMPARE(XlsxText::escape(QString::fromUtf16(u"a\x01" "b\x1f\uFFFE\uFFFF\t\n")),
                 QStringLiteral("a_x0001_b_x001F__xFFFE__xFFFF_\t\n"));
        // A bare carriage return is legal in XML, but a parser turns it into a line feed on
        // reading. The character reference keeps it.
        QCOMPARE(XlsxText::escape(QStringLiteral("a\rb")), QStringLiteral("a&#13;b"));
        // Only a complete pattern of "_x", four hexadecimal digits and "_" would be read as an
        // escape, so just the first group gets its underscore protected. "zz" are no digits, and
        // "_x12" is too short.
        QCOMPARE(XlsxText::escape(QStringLiteral("_x0041_ _xzz_ _x12")),
                 QStringLiteral("_x005F_x0041_ _xzz_ _x12"));
        ResultModel model;
        // The control character in the column name checks that headers go through the same
        // escaping as cells, and the last row is a text made of a single NUL character.
        model.setResult(result({QStringLiteral("n\x0b")},
                               {{QStringLiteral("_x0041_")}, {QStringLiteral("a\x01" "b")}, {QString(QChar(0))}}));
        QVERIFY(model.exportXlsx(url("ctl.xlsx")));
        lintEveryPart(path("ctl.xlsx"), {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml")});
        const QJsonArray rows = pythonJson(QStringLiteral(
            "import json, sys, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "print(json.dumps([[c.value for c in r] for r in ws.iter_rows()]))\n"), {path("ctl.xlsx")});
        QCOMPARE(rows.size(), 4);
        // openpyxl 3.0.9 turns _x005F_ back into "_" and leaves control
        // escapes as they are.
        QCOMPARE(rows.at(1).toArray().at(0).toString(), QStringLiteral("_x0041_"));
        QCOMPARE(rows.at(2).toArray().at(0).toString(), QStringLiteral("a_x0001_b"));
    }

    // Whether a "_" begins an escape is decided on the written text: "_x0041"
    // before a character that is itself written as _xHHHH_ would otherwise
    // read back as "A". Half a surrogate pair, which UTF-8 cannot carry,
    // goes in as its own escape.
    void workbookTextEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        const QChar high(char16_t(0xD800));
        const QChar low(char16_t(0xDC00));
        // The text has no closing underscore of its own. It gets one from the escape of the next
        // character, so "_x0041" followed by "_x0001_" would hold the complete pattern "_x0041_".
        // The first underscore therefore has to be escaped as well.
        QTest::newRow("escape before a control character")
            << QString::fromUtf16(u"_x0041\x01") << QStringLiteral("_x005F_x0041_x0001_");
        QTest::newRow("escape before U+FFFE") << QString::fromUtf16(u"_x0041\uFFFE")
                                               << QStringLiteral("_x005F_x0041_xFFFE_");
        QTest::newRow("escape before a lone surrogate") << QStringLiteral("_x0041") + high
                                                         << QStringLiteral("_x005F_x0041_xD800_");
        QTest::newRow("escape before a text underscore") << QStringLiteral("_x0041_") << QStringLiteral("_x005F_x0041_");
        // With a plain letter or the end of the text after the four digits no pattern is
        // completed, and escaping the underscore would only lengthen the text.
        QTest::newRow("no escape before a letter") << QStringLiteral("_x0041x") << QStringLiteral("_x0041x");
        QTest::newRow("no escape at the end") << QStringLiteral("_x0041") << QStringLiteral("_x0041");
        QTest::newRow("lone high surrogate") << QStringLiteral("a") + high + QStringLiteral("b")
                                             << QStringLiteral("a_xD800_b");
        QTest::newRow("lone low surrogate") << QString(low) << QStringLiteral("_xDC00_");
        // Two halves in the wrong order do not form a pair, so each is escaped alone. In the next
        // row the first high half stands alone while the second belongs to the emoji, which has to
        // stay whole.
        QTest::newRow("reversed pair") << QString(low) + high << QStringLiteral("_xDC00__xD800_");
        QTest::newRow("high before a pair") << QString(high) + QStringLiteral("😀")
                                            << QStringLiteral("_xD800_😀");
        QTest::newRow("pair kept") << QStringLiteral("😀") << QStringLiteral("😀");
    }
    void workbookTextEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(XlsxText::escape(text), written);
    }

    // Every text of the table above, and random ones, read back from the
    // file by a reader that follows the format (each _xHHHH_ one UTF-16 unit,
    // left to right) unit for unit; openpyxl opens the workbook.
    void workbookTextReadsBack()
    {
        QStringList texts;
        const QChar high(char16_t(0xD800));
        texts << QString::fromUtf16(u"_x0041\x01") << QString::fromUtf16(u"_x0041\uFFFF") << QStringLiteral("_x0041") + high
              << QStringLiteral("_x005F_\x02") << QString(QChar(char16_t(0xDFFF))) + QStringLiteral("_x00zz_")
              << QStringLiteral("\r\n<&>\"_x000D_");
        // The fixed seed gives the same texts in each run, so a failure can be repeated.
        QRandomGenerator random(64);
        // The characters are mostly pieces of an escape, together with some that need escaping, so
        // short random texts often contain whole, broken and overlapping patterns.
        const char16_t alphabet[] = {u'_', u'x', u'0', u'4', u'1', u'F', u'a', 0x01, 0x1f, 0xD800, 0xDC00, 0xFFFE, u'\r', u'&'};
        for (int i = 0; i < 300; ++i) {
            QString t;
            // The upper bound is exclusive, which gives 1 to 15 units. No text is empty, and the
            // removal of empty lines from the reader's output below depends on that.
            const int length = int(random.bounded(1, 16));
            for (int k = 0; k < length; ++k)
                t += QChar(alphabet[random.bounded(int(std::size(alphabet)))]);
            texts << t;
        }
        QList<QVariantList> rows;
        for (const QString &t : std::as_const(texts))
            rows << QVariantList{t};
        ResultModel model;
        model.setResult(result({QStringLiteral("t")}, rows));
        QVERIFY(model.exportXlsx(url("escapes.xlsx")));
        lintEveryPart(path("escapes.xlsx"), {QStringLiteral("xl/sharedStrings.xml")});
        int code = -1;
        // The script undoes the escapes in one pass from left to right, so an underscore restored
        // from _x005F_ is not taken as the start of another escape. Printing UTF-16 units in
        // hexadecimal, with surrogatepass, lets lone halves through that could not be printed as
        // text.
        const QByteArray units = python(QStringLiteral(
            "import re, sys, zipfile, openpyxl\n"
            "import xml.etree.ElementTree as ET\n"
            "openpyxl.load_workbook(sys.argv[1])\n"
            "ns = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
            "root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('xl/sharedStrings.xml'))\n"
            "for si in root.iter(ns + 'si'):\n"
            "    text = ''.join(t.text or '' for t in si.iter(ns + 't'))\n"
            "    text = re.sub('_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), text)\n"
            "    print(text.encode('utf-16-le', 'surrogatepass').hex())\n"), {path("escapes.xlsx")}, &code);
        QCOMPARE(code, 0);
        QList<QByteArray> lines = units.split('\n');
        // Splitting leaves an empty piece after the final line feed, which would make the count
        // too high by one.
        lines.removeAll(QByteArray());
        // The column name first, then each distinct text in order of first use.
        QStringList distinct{QStringLiteral("t")};
        // The string table holds a repeated text once, so repeats among the random texts are
        // dropped here before sizes and positions are compared.
        for (const QString &t : std::as_const(texts)) {
            if (!distinct.contains(t))
                distinct << t;
        }
        QCOMPARE(lines.size(), distinct.size());
        for (int i = 0; i < distinct.size(); ++i) {
            // The string's own UTF-16 units as bytes, two for each unit; on a little-endian
            // machine this is the utf-16-le form the script prints.
            const QByteArray expected =
                QByteArray(reinterpret_cast<const char *>(distinct.at(i).utf16()), distinct.at(i).size() * 2).toHex();
            QVERIFY2(lines.at(i) == expected, qPrintable(QStringLiteral("text %1: %2").arg(i).arg(QString::fromLatin1(lines.at(i)))));
        }
    }

    // Half a surrogate pair, which UTF-8 cannot carry: U+FFFD in the text
    // files (never "?", a character of its own), the \u escape in JSON.
    void loneSurrogatesInEveryExport()
    {
        // The real "?" between the two halves shows the difference between a character of the text
        // and a replacement for one that cannot be written.
        const QString lone = QStringLiteral("a") + QChar(char16_t(0xDC00)) + QStringLiteral("?") + QChar(char16_t(0xD800));
        ResultModel model;
        model.setResult(result({QStringLiteral("t")}, {{lone}, {QStringLiteral("\U0001F600")}}));
        // EF BF BD is U+FFFD in UTF-8, one for each lone half. The second row of the exports holds
        // a complete pair, which must come through as the four bytes of its emoji.
        const QByteArray mended = "a\xEF\xBF\xBD?\xEF\xBF\xBD";
        QVERIFY(model.exportCsv(url("lone.csv")));
        QCOMPARE(readAll(path("lone.csv")), "t\n" + mended + "\n\xF0\x9F\x98\x80\n");
        QVERIFY(model.exportTsv(url("lone.tsv")));
        QCOMPARE(readAll(path("lone.tsv")), "t\n" + mended + "\n\xF0\x9F\x98\x80\n");
        QVERIFY(model.exportSql(url("lone.sql"), QStringLiteral("x"), QStringLiteral("QSQLITE")));
        QVERIFY(readAll(path("lone.sql")).contains("('" + mended + "');"));
        QVERIFY(model.exportJson(url("lone.json")));
        int code = -1;
        const QByteArray units = python(QStringLiteral(
            "import json, sys\n"
            "print(json.load(open(sys.argv[1]))[0]['t'].encode('utf-16-le', 'surrogatepass').hex())\n"),
            {path("lone.json")}, &code);
        QCOMPARE(code, 0);
        QCOMPARE(units.trimmed(), QByteArray(reinterpret_cast<const char *>(lone.utf16()), lone.size() * 2).toHex());
    }

    // Exact decimals and integers past 2^53 digit for digit in every export;
    // in a workbook a number cell only where a double gives the text back.
    void exactNumbersInEveryExport_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("json");     // as json.loads(parse_float=str, parse_int=str) reads it
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("xlsxType"); // openpyxl's type of the cell's value
        // Makes the value from its decimal text, so no digit is lost in a C++ floating-point
        // literal on the way into the test.
        auto exact = [](const char *t) { return ExactNumber::variant(QString::fromLatin1(t)); };
        QTest::newRow("20 digits") << exact("12345678901234.123456") << "12345678901234.123456"
                                   << "12345678901234.123456" << "12345678901234.123456" << "str";
        QTest::newRow("1e-06") << exact("0.000001") << "0.000001" << "0.000001" << "0.000001" << "float";
        // A double would give 12.5 back, without the final zero, so the scale survives only in a
        // text cell. -12.5 in the next row comes back unchanged and may be a number.
        QTest::newRow("scale 2") << exact("12.50") << "12.50" << "12.50" << "12.50" << "str";
        QTest::newRow("survives a double") << exact("-12.5") << "-12.5" << "-12.5" << "-12.5" << "float";
        QTest::newRow("whole") << exact("100") << "100" << "100" << "100" << "int";
        // In JSON the value is the string "NaN", which the script prints as "str:NaN". A bare NaN
        // would be parsed into a float and come out as "str:nan", and null as "str:None", so the
        // three cannot be confused.
        QTest::newRow("NaN") << exact("NaN") << "NaN" << "str:NaN" << "'NaN'" << "str";
        QTest::newRow("2^53 + 1") << QVariant(qlonglong(9007199254740993LL)) << "9007199254740993"
                                  << "9007199254740993" << "9007199254740993" << "str";
        // 2^53 itself is exact as a double and stays a number cell, while the value one above it
        // in the previous row becomes text.
        QTest::newRow("2^53") << QVariant(qlonglong(9007199254740992LL)) << "9007199254740992"
                              << "9007199254740992" << "9007199254740992" << "int";
        QTest::newRow("unsigned top") << QVariant(qulonglong(18446744073709551615ULL)) << "18446744073709551615"
                                      << "18446744073709551615" << "18446744073709551615" << "str";
    }
    void exactNumbersInEveryExport()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(QString, json);
        QFETCH(QString, sql);
        QFETCH(QString, xlsxType);
        ResultModel model;
        model.setResult(result({QStringLiteral("n")}, {{value}}));
        QCOMPARE(model.cellValue(0, 0), text);
        QCOMPARE(model.rowAsTsv(0), text);
        // The column counts as numeric for each value in the table, NaN and the ones written as
        // text cells included.
        QCOMPARE(model.columnKinds(), QStringList{QStringLiteral("number")});
        QVERIFY(model.toMarkdown().contains(QStringLiteral("| ") + text + QStringLiteral(" |")));
        QCOMPARE(model.toSqlInserts(QStringLiteral("t"), QStringLiteral("QPSQL")),
                 QStringLiteral("INSERT INTO \"t\" (\"n\") VALUES (") + sql + QStringLiteral(");\n"));
        QVERIFY(model.exportCsv(url("exact.csv")));
        QCOMPARE(readAll(path("exact.csv")), (QStringLiteral("n\n") + text + QLatin1Char('\n')).toUtf8());
        QVERIFY(model.exportTsv(url("exact.tsv")));
        QCOMPARE(readAll(path("exact.tsv")), (QStringLiteral("n\n") + text + QLatin1Char('\n')).toUtf8());
        QVERIFY(model.exportJson(url("exact.json")));
        QVERIFY(model.exportXlsx(url("exact.xlsx")));
        int code = -1;
        // parse_float=str and parse_int=str hand over the digits as they stand in the file, before
        // Python could round them. For the workbook a float is printed through Decimal without an
        // exponent, so that 1e-06 becomes 0.000001 and can be compared as a decimal text.
        const QByteArray out = python(QStringLiteral(
            "import decimal, json, sys, openpyxl\n"
            "v = json.load(open(sys.argv[1]), parse_float=str, parse_int=str)[0]['n']\n"
            "print(v if isinstance(v, str) and sys.argv[1] and v[:1] in '-0123456789' else 'str:' + str(v))\n"
            "c = openpyxl.load_workbook(sys.argv[2]).active['A2'].value\n"
            "print(type(c).__name__)\n"
            "print('{:f}'.format(decimal.Decimal(repr(c))) if isinstance(c, float) else str(c))\n"), {path("exact.json"), path("exact.xlsx")}, &code);
        QCOMPARE(code, 0);
        // value() gives an empty array for a line that is not there, so short output fails a
        // comparison instead of reading past the end.
        const QList<QByteArray> lines = out.split('\n');
        QCOMPARE(QString::fromUtf8(lines.value(0)), json);
        QCOMPARE(QString::fromUtf8(lines.value(1)), xlsxType);
        // A number cell reads back as the same number, a text cell as the text.
        if (xlsxType == QLatin1String("str"))
            QCOMPARE(QString::fromUtf8(lines.value(2)), text);
        else
            QCOMPARE(ExactNumber::compare(QString::fromUtf8(lines.value(2)), text), 0);
    }

    void workbookReadsBackInOpenpyxl()
    {
        ResultModel model;
        model.setResult(mixed());
        // The reversed order shows that the workbook follows the view, as the CSV does.
        model.sort(0, Qt::DescendingOrder);
        QVERIFY(model.exportXlsx(url("mixed.xlsx")));
        const QJsonArray rows = pythonJson(QStringLiteral(
            "import json, sys, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "print(json.dumps([[[type(c.value).__name__, repr(c.value) if isinstance(c.value, float) else str(c.value)]\n"
            "                   for c in r] for r in ws.iter_rows()]))\n"), {path("mixed.xlsx")});
        QCOMPARE(rows.size(), model.count() + 1);
        for (int c = 0; c < model.columnNames().size(); ++c) {
            QCOMPARE(rows.at(0).toArray().at(c).toArray().at(0).toString(), QStringLiteral("str"));
            QCOMPARE(rows.at(0).toArray().at(c).toArray().at(1).toString(), model.columnNames().at(c));
        }
        const QueryResult source = mixed();
        for (int r = 0; r < model.count(); ++r) {
            // The ids ascend in the source, so the view is its reverse: the first data row of the
            // sheet, r = 0, is the source row 19 with id 20.
            const QVariantList &values = source.rows.at(source.rows.size() - 1 - r);
            const QJsonArray cells = rows.at(r + 1).toArray();
            for (int c = 0; c < values.size(); ++c) {
                const QVariant &v = values.at(c);
                const QString type = cells.at(c).toArray().at(0).toString();
                const QString text = cells.at(c).toArray().at(1).toString();
                const QByteArray where = QStringLiteral("row %1 column %2: %3 %4").arg(r).arg(c).arg(type, text).toUtf8();
                // Nulls leave no cell, which openpyxl reads as None. The empty text in mixed() is
                // not null and has to arrive as a string through the last branch.
                if (v.isNull()) {
                    QVERIFY2(type == QLatin1String("NoneType"), where);
                } else if (v.typeId() == QMetaType::Int
                           || (v.typeId() == QMetaType::LongLong && std::abs(v.toLongLong()) <= (1LL << 53))) {
                    // The bound is inclusive, matching the rows for 2^53 and 2^53 + 1 in
                    // exactNumbersInEveryExport_data(). Larger integers go on to the text branch.
                    QVERIFY2(type == QLatin1String("int") && text == v.toString(), where);
                } else if (v.typeId() == QMetaType::Double && std::isfinite(v.toDouble())) {
                    // The script prints floats with repr(), which gives enough digits to restore
                    // the same double, so the comparison can be exact.
                    QVERIFY2(type == QLatin1String("float") && text.toDouble() == v.toDouble(), where);
                } else {
                    // Texts, and NaN, infinity, integers a double cannot
                    // hold, bools, dates and bytes as the grid shows them.
                    QVERIFY2(type == QLatin1String("str"), where);
                    QCOMPARE(text, ResultModel::displayText(v));
                }
            }
        }
    }

    void workbookMatchesLibreOffice()
    {
        // On a developer's machine the missing program only skips the test; in CI it is a failure,
        // so the comparison cannot drop out unnoticed there.
        if (QStandardPaths::findExecutable(QStringLiteral("libreoffice")).isEmpty()) {
            if (TestServices::inCi())
                QFAIL("libreoffice is not installed (scripts/install-deps)");
            QSKIP("libreoffice is not installed");
        }
        QList<QVariantList> rows;
        // The values are picked so that both programs write them alike: multiples of 0.25 are
        // exact in binary, the largest integer is 29 * 1000000007 = 29000000203, far below 2^53,
        // and none of the texts needs a guard or quotes.
        for (int i = 0; i < 30; ++i)
            rows << QVariantList{i * 7 - 50, 0.25 * i, QStringLiteral("text %1").arg(i), qlonglong(i) * 1000000007LL};
        ResultModel model;
        model.setResult(result({"n", "d", "t", "big"}, rows));
        QVERIFY(model.exportXlsx(url("lo.xlsx")));
        QVERIFY(model.exportCsv(url("ours.csv")));
        int code = -1;
        // A profile of its own keeps the user's settings and an instance that is already running
        // out of the conversion. In the filter options 44 and 34 are the character codes of the
        // comma and the double quote. The first start has to create the profile, so the timeout is
        // twice the default.
        run(QStringLiteral("libreoffice"),
            {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + path("lo-profile"),
             QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
             QStringLiteral("--outdir"), path("lo-out"), path("lo.xlsx")},
            &code, 240000);
        QCOMPARE(code, 0);
        QByteArray theirs = readAll(path("lo-out/lo.csv"));
        // Line ends are made equal first, so that only the contents are compared.
        theirs.replace("\r\n", "\n");
        QCOMPARE(theirs, readAll(path("ours.csv")));
    }

    // --- Files -------------------------------------------------------------

    void fileRules()
    {
        ResultModel model;
        model.setResult(result({"a"}, {{1}}));
        // A URL that is not a local file must be refused by each of the five exports.
        const QUrl remote(QStringLiteral("https://example.invalid/x.csv"));
        QVERIFY(!model.exportCsv(remote));
        QVERIFY(!model.exportTsv(remote));
        QVERIFY(!model.exportJson(remote));
        QVERIFY(!model.exportXlsx(remote));
        QVERIFY(!model.exportSql(remote, QStringLiteral("t"), QString()));
        // The export does not create missing directories; it reports failure.
        QVERIFY(!model.exportCsv(url("no/such/dir/x.csv")));
        // An existing file is replaced.
        QFile old(path("old.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content is much longer than the new, so any of it left behind after the four new
        // bytes would show in the comparison.
        old.write(QByteArray(5000, 'x'));
        old.close();
        QVERIFY(model.exportCsv(url("old.csv")));
        QCOMPARE(readAll(path("old.csv")), QByteArray("a\n1\n"));
    }

    void fullDisk_data()
    {
        // One row for each format, so that each runs against a fresh disk and reports under its
        // own name.
        QTest::addColumn<QString>("format");
        for (const char *f : {"csv", "tsv", "json", "xlsx", "sql"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    // The disk fills up part-way: false, and the old file stays whole.
    void fullDisk()
    {
        VORLA_REQUIRE_TMPFS();
        QFETCH(QString, format);
        SmallTmpfs disk(512);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QString target = disk.path() + QStringLiteral("/out.") + format;
        const QByteArray before(100 * 1024, 'o');
        {
            // The scope closes the file, so its bytes are on the disk before the export starts and
            // before it is read for comparison.
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(before), before.size());
        }
        QList<QVariantList> rows;
        // The texts alone come to at least 32 characters each, 640000 bytes for the 20000 rows, so
        // the failure comes from lack of space in the course of writing and not from opening the
        // file.
        for (int i = 0; i < 20000; ++i)
            rows << QVariantList{i, QStringLiteral("value number %1 of the big export").arg(i)};
        ResultModel model;
        model.setResult(result({"id", "text"}, rows));
        const QUrl u = QUrl::fromLocalFile(target);
        // Starts as true, so the check below passes only if an export really returned false.
        bool ok = true;
        if (format == QLatin1String("csv"))
            ok = model.exportCsv(u);
        else if (format == QLatin1String("tsv"))
            ok = model.exportTsv(u);
        else if (format == QLatin1String("json"))
            ok = model.exportJson(u);
        else if (format == QLatin1String("xlsx"))
            ok = model.exportXlsx(u);
        else
            ok = model.exportSql(u, QStringLiteral("t"), QStringLiteral("QPSQL"));
        QVERIFY(!ok);
        // The previous content must still be there byte for byte, which rules out truncating or
        // overwriting the target before the new data are complete.
        QCOMPARE(readAll(target), before);
        // No partial or temporary file may stay next to the target, where it would go on taking up
        // the space that had run out.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.") + format});
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included at
// its end; without it the meta-object code would be missing when linking.
VORLA_TEST_MAIN(TestResultExports)
#include "tst_resultexports.moc"
