// ctest-labels: unit
#include "markdowndoc.h"
#include "smalltmpfs.h"
#include "testmain.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

// Literate SQL: the segments of an editor text, the Markdown document made of
// them, and its export to a file (names, the latest result, the bytes on disk,
// a full disk).
class TestMarkdownDoc : public QObject
{
    Q_OBJECT

    static QString seg(const QString &type, const QString &text) { return type + QLatin1Char(':') + text; }

    // A readable "type:text" string per segment lets QCOMPARE point at the first entry that
    // differs. A map with the two keys gives "md:x"; one with three keys gives "keys=3 md:x",
    // which equals no expected entry.
    static QStringList flatten(const QVariantList &list)
    {
        QStringList out;
        for (const QVariant &v : list) {
            const QVariantMap m = v.toMap();
            // Exactly the two keys: anything more shows up as a mismatch.
            out << (m.size() == 2 ? QString() : QStringLiteral("keys=%1 ").arg(m.size())) + seg(m.value(QStringLiteral("type")).toString(), m.value(QStringLiteral("text")).toString());
        }
        return out;
    }

    // An unopenable file gives "<missing>" instead of empty bytes, so an absent file and an empty
    // one are told apart. The file is opened without the Text flag, so line ends arrive as stored.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

private slots:
    void segments_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain sql") << "SELECT 1" << QStringList{seg("sql", "SELECT 1")};
        // The line feed between the close and SELECT belongs to neither expected text: segments
        // are compared in trimmed form.
        QTest::newRow("heading then sql") << "/* @md # Title */\nSELECT 1"
                                          << QStringList{seg("md", "# Title"), seg("sql", "SELECT 1")};
        QTest::newRow("no blank after the opener") << "/*@md x */" << QStringList{seg("md", "x")};
        // The x after "@md" is a word character, so there is no word boundary and the comment
        // stays part of the sql.
        QTest::newRow("marker not a whole word") << "/* @mdx */ SELECT 1"
                                                 << QStringList{seg("sql", "/* @mdx */ SELECT 1")};
        QTest::newRow("marker is case-sensitive") << "/* @MD x */" << QStringList{seg("sql", "/* @MD x */")};
        QTest::newRow("unclosed block runs to the end")
            << "SELECT 1; /* @md open block\nSELECT 2"
            << QStringList{seg("sql", "SELECT 1;"), seg("md", "open block\nSELECT 2")};
        QTest::newRow("two blocks, nothing between") << "/* @md a */ /* @md b */"
                                                     << QStringList{seg("md", "a"), seg("md", "b")};
        QTest::newRow("plain comment stays sql") << "/* plain comment */ SELECT 1"
                                                 << QStringList{seg("sql", "/* plain comment */ SELECT 1")};
        // No segments at all are expected here, not one segment with an empty text.
        QTest::newRow("white space only") << " \n\t \r\n" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // Beyond the table: line breaks inside the opener, an empty block,
        // sql after the last block, a body that may not hold "*/".
        QTest::newRow("line break inside the opener") << "/*\n\n@md\nnote*/SELECT 3"
                                                      << QStringList{seg("md", "note"), seg("sql", "SELECT 3")};
        // The three blanks trim to nothing, so the block vanishes, yet it still separates: the sql
        // on its two sides stays two segments and is not joined.
        QTest::newRow("empty block gives no segment") << "SELECT 1 /* @md   */ SELECT 2"
                                                      << QStringList{seg("sql", "SELECT 1"), seg("sql", "SELECT 2")};
        QTest::newRow("body ends at the first close")
            << "/* @md a */ b */ SELECT 1" << QStringList{seg("md", "a"), seg("sql", "b */ SELECT 1")};
        // A dash is no word character, so the marker ends after the d and the dash is the first
        // character of the body.
        QTest::newRow("marker followed by punctuation") << "/* @md-x */" << QStringList{seg("md", "-x")};
        QTest::newRow("vertical tab and form feed are white space") << "/*\v\f@md x */" << QStringList{seg("md", "x")};
        // QChar::isSpace() accepts U+00A0, so a marker search built on it would fail this row.
        QTest::newRow("a no-break space is not") << QString::fromUtf8("/*\u00a0@md x */")
                                                << QStringList{seg("sql", QString::fromUtf8("/*\u00a0@md x */"))};
        QTest::newRow("digit or underscore after the word") << "/* @md2 a */ /* @md_ b */"
                                                           << QStringList{seg("sql", "/* @md2 a */ /* @md_ b */")};
        // The first opener is followed by a slash, neither white space nor the marker, so the
        // match starts at the second opener and the first is left over as sql.
        QTest::newRow("opener inside an opener") << "/*/* @md x */" << QStringList{seg("sql", "/*"), seg("md", "x")};
        QTest::newRow("unclosed block with nothing in it") << "SELECT 1 /* @md"
                                                           << QStringList{seg("sql", "SELECT 1")};
    }
    void segments()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, expected);
        MarkdownDoc doc;
        QCOMPARE(flatten(doc.segments(source)), expected);
    }

    // The marker is found by hand; on random texts built from the characters
    // that matter it agrees with the pattern /\*\s*@md\b itself.
    void markerAgreesWithThePattern()
    {
        // Without UseUnicodePropertiesOption, \s and \b go by ASCII only. U+00A0 and U+2028 among
        // the pieces below therefore block a match between opener and marker.
        const QRegularExpression marker(QStringLiteral("/\\*\\s*@md\\b"));
        const auto reference = [&marker](const QString &text) {
            QStringList out;
            const auto add = [&out](const QString &type, const QString &t) {
                // trimmed() has a wider idea of white space than the pattern: a stretch holding
                // only U+00A0 or U+2028 is dropped here, though \s does not match either
                // character.
                if (!t.trimmed().isEmpty())
                    out << seg(type, t.trimmed());
            };
            qsizetype pos = 0;
            for (;;) {
                const QRegularExpressionMatch m = marker.match(text, pos);
                if (!m.hasMatch())
                    break;
                add(QStringLiteral("sql"), text.mid(pos, m.capturedStart() - pos));
                const qsizetype close = text.indexOf(QLatin1String("*/"), m.capturedEnd());
                // With no close, the rest of the text is the body. Returning here skips the sql
                // tail below, which would add the same characters a second time.
                if (close < 0) {
                    add(QStringLiteral("md"), text.mid(m.capturedEnd()));
                    return out;
                }
                add(QStringLiteral("md"), text.mid(m.capturedEnd(), close - m.capturedEnd()));
                pos = close + 2;
            }
            add(QStringLiteral("sql"), text.mid(pos));
            return out;
        };
        // Whole openers, closes and markers make blocks frequent, while the single characters
        // build them up piecemeal or break them.
        const QStringList pieces{"/", "*", "/*", "*/", " ", "\n", "\t", "\v", "\r", "@", "@md", "m", "d", "x", "_", "2",
                                 QString(QChar(0x00a0)), QString(QChar(0x2028))};
        // The fixed seed yields the same texts on every run, so a failing round can be repeated.
        QRandomGenerator random(20241219);
        MarkdownDoc doc;
        for (int round = 0; round < 3000; ++round) {
            QString text;
            // The upper bound is exclusive: a text has 1 to 13 pieces.
            const int length = random.bounded(1, 14);
            for (int i = 0; i < length; ++i)
                text += pieces.at(random.bounded(int(pieces.size())));
            QCOMPARE(flatten(doc.segments(text)), reference(text));
        }
    }

    void toMarkdown_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        // Sql is fenced and markdown is written bare; a blank line parts the two, and the document
        // ends in a single line feed.
        QTest::newRow("heading then select")
            << "/* @md # Report */\nSELECT 1" << "# Report\n\n```sql\nSELECT 1\n```\n";
        // Without segments the result is empty, with no closing line feed either.
        QTest::newRow("no segments") << "  \n " << "";
        QTest::newRow("markdown ending in line feeds")
            << "SELECT 1;\n/* @md\nclosing words\n\n\n*/" << "```sql\nSELECT 1;\n```\n\nclosing words\n";
        QTest::newRow("sql only") << "\n\nSELECT 2\n\n" << "```sql\nSELECT 2\n```\n";
    }
    void toMarkdown()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        MarkdownDoc doc;
        QCOMPARE(doc.toMarkdown(source), expected);
    }

    void exportNames_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        // The extension test ignores case; otherwise this name would become "notes.MD.md".
        QTest::newRow("upper-case extension kept") << "notes.MD" << "notes.MD";
        QTest::newRow("no extension") << "notes" << "notes.md";
        // The extension is appended and does not replace the one given, so no part of the chosen
        // name is lost.
        QTest::newRow("another extension") << "notes.txt" << "notes.txt.md";
        QTest::newRow("lower-case extension") << "notes.md" << "notes.md";
    }
    void exportNames()
    {
        QFETCH(QString, given);
        QFETCH(QString, written);
        QTemporaryDir dir;
        MarkdownDoc doc;
        QVERIFY(doc.exportMarkdown(QStringLiteral("SELECT 1"), QUrl::fromLocalFile(dir.filePath(given))));
        // Comparing the whole listing checks the spelling as stored, which opening the file would
        // not do where the file system ignores case. It also catches a second listed file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(readAll(dir.filePath(written)), QByteArray("```sql\nSELECT 1\n```\n"));
    }

    void exportResultsTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray doc = "# Totals – März\n\n```sql\nSELECT 'ü'\n```\n";
        QTest::newRow("none") << QString() << doc;
        // A table of blanks counts as no table, so the heading for the result must be absent too.
        QTest::newRow("blanks only") << " \n\t " << doc;
        const QString table = QStringLiteral("| a |\n| --- |\n| ä  |\n\n");
        // The document's last line feed and the one added here make the blank line before the
        // heading. Unlike the segments, the table is not trimmed: its two closing line feeds must
        // reach the file.
        QTest::newRow("a table, kept unchanged") << table
                                                 << doc + "\n## Latest result\n\n" + table.toUtf8();
    }
    // The file holds exactly the document: UTF-8, no byte-order mark, line
    // feeds as they are.
    void exportResultsTable()
    {
        QFETCH(QString, table);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.md"));
        MarkdownDoc doc;
        const QString sql = QStringLiteral("/* @md # Totals – März */ SELECT 'ü'");
        QVERIFY(doc.exportMarkdown(sql, QUrl::fromLocalFile(path), table));
        QCOMPARE(readAll(path), bytes);
        QVERIFY(!readAll(path).startsWith("\xEF\xBB\xBF"));
    }

    // A second export replaces the first file whole.
    void exportReplacesOlderFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.md"));
        MarkdownDoc doc;
        // This first export is far longer than the second, 1012 bytes against 20, so a file
        // overwritten without being cut would show a leftover tail.
        QVERIFY(doc.exportMarkdown(QString(1000, QLatin1Char('x')), QUrl::fromLocalFile(path)));
        QVERIFY(doc.exportMarkdown(QStringLiteral("SELECT 2"), QUrl::fromLocalFile(path)));
        QCOMPARE(readAll(path), QByteArray("```sql\nSELECT 2\n```\n"));
    }

    void exportFailures()
    {
        MarkdownDoc doc;
        QTemporaryDir dir;
        // A folder that does not exist.
        QVERIFY(!doc.exportMarkdown(QStringLiteral("SELECT 1"),
                                    QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing/notes.md")))));
        // A failed export must not have created the folder on the way.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    }

    // The disk fills up part-way: false, and the old file stays whole.
    void exportOnFullDisk()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(256);
        // Checked before anything is written, since the rest of the test means nothing without the
        // mounted disk; the message carries the mount error.
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QString target = disk.path() + QStringLiteral("/notes.md");
        // The old content is all 'o' and the new one all 'm', so a partly overwritten file cannot
        // compare equal.
        const QByteArray before(64 * 1024, 'o');
        {
            // The inner block closes the file, which flushes QFile's buffer. The old bytes are
            // then on the disk before the export starts to compete for space.
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(before), before.size());
        }
        MarkdownDoc doc;
        // The body is 409600 one-byte characters, over six times the size of the old file.
        const QString big = QStringLiteral("/* @md ") + QString(400 * 1024, QLatin1Char('m')) + QStringLiteral(" */");
        QVERIFY(!doc.exportMarkdown(big, QUrl::fromLocalFile(target)));
        QCOMPARE(readAll(target), before);
        // Only the old name may be listed, so a partial file left beside it under another visible
        // name fails the test.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{QStringLiteral("notes.md")});
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included below it to
// supply the meta-object.
VORLA_TEST_MAIN(TestMarkdownDoc)

#include "tst_markdowndoc.moc"
