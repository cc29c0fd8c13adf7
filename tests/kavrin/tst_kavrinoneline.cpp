// ctest-links: Kavrin
// The one line that the painted rows (the data grid's cells, the JSON
// viewer's keys and values) draw of a text: its first line, an ellipsis
// where more follows, and no more than a cap of characters, cut between
// characters.
#include "kavrinoneline.h"
#include "testmain.h"

#include <QtTest>

class TestKavrinOneLine : public QObject
{
    Q_OBJECT

private slots:
    void firstLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cap");
        QTest::addColumn<QString>("shown");
        const QString more = QString(QChar(0x2026));
        QTest::newRow("one line") << QStringLiteral("abc") << 4096 << QStringLiteral("abc");
        QTest::newRow("empty") << QString() << 4096 << QString();
        QTest::newRow("line feed") << QStringLiteral("ab\ncd") << 4096 << QStringLiteral("ab") + more;
        QTest::newRow("carriage return") << QStringLiteral("ab\r\ncd") << 4096 << QStringLiteral("ab") + more;
        QTest::newRow("line separator") << QStringLiteral("ab") + QChar(QChar::LineSeparator) + QStringLiteral("cd")
                                        << 4096 << QStringLiteral("ab") + more;
        QTest::newRow("paragraph separator")
            << QStringLiteral("ab") + QChar(QChar::ParagraphSeparator) << 4096 << QStringLiteral("ab") + more;
        QTest::newRow("a break first") << QStringLiteral("\nab") << 4096 << more;
        QTest::newRow("exactly the cap") << QStringLiteral("abcd") << 4 << QStringLiteral("abcd");
        QTest::newRow("past the cap") << QStringLiteral("abcdef") << 4 << QStringLiteral("abcd") + more;
        QTest::newRow("a break past the cap") << QStringLiteral("abcdef\ngh") << 4 << QStringLiteral("abcd") + more;
        // U+1F600 is two UTF-16 units; a cut after its first would leave half
        // a character.
        QTest::newRow("a pair of surrogates across the cap")
            << QStringLiteral("abc") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("d") << 4
            << QStringLiteral("abc") + more;
        QTest::newRow("a pair of surrogates inside the cap")
            << QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("d") << 4
            << QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600") + more;
    }

    void firstLine()
    {
        QFETCH(QString, text);
        QFETCH(int, cap);
        QFETCH(QString, shown);
        QCOMPARE(KavrinOneLine::firstLine(text, cap), shown);
    }
};

VORLA_TEST_MAIN(TestKavrinOneLine)
#include "tst_kavrinoneline.moc"
