// ctest-labels: qml
// The SQL highlighter on a real text area's document: which ranges of a line
// take which colour, block comments carried across lines and edits, colours
// that were never set, and change signals (and re-highlighting) only when a
// value really changes.
#include "sqlhighlighter.h"
#include "testmain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VorlaPlugin)

namespace {
const QColor kKeyword(0x10, 0x20, 0xa0);
const QColor kFunction(0x20, 0x90, 0xd0);
const QColor kString(0x30, 0xa0, 0x30);
const QColor kComment(0x80, 0x80, 0x80);
const QColor kNumber(0xe0, 0x70, 0x10);

QChar kindOf(const QColor &c)
{
    if (c == kKeyword)
        return QLatin1Char('K');
    if (c == kFunction)
        return QLatin1Char('F');
    if (c == kString)
        return QLatin1Char('S');
    if (c == kComment)
        return QLatin1Char('C');
    if (c == kNumber)
        return QLatin1Char('N');
    return QLatin1Char('?');
}

// The line drawn as one character per position: the kind letter where a
// format applies, "." where the text keeps its own colour. Adjacent ranges
// of one kind read as one run.
QString paint(const QTextBlock &block)
{
    QString out(block.length() - 1, QLatin1Char('.'));
    for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
        if (!r.format.hasProperty(QTextFormat::ForegroundBrush))
            continue;
        const QChar k = kindOf(r.format.foreground().color());
        for (int i = r.start; i < r.start + r.length && i < out.size(); ++i)
            out[i] = k;
    }
    return out;
}

// Counts the lines that Qt hands to the highlighter.
class CountingHighlighter : public SqlHighlighter
{
public:
    int lines = 0;

protected:
    void highlightBlock(const QString &text) override
    {
        ++lines;
        SqlHighlighter::highlightBlock(text);
    }
};
} // namespace

class TestSqlHighlighter : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickItem> m_edit;
    QQuickTextDocument *m_quickDoc = nullptr;
    QTextDocument *m_doc = nullptr;

    std::unique_ptr<QQuickItem> makeEdit()
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nTextEdit { textFormat: TextEdit.PlainText }",
                          QUrl(QStringLiteral("file:///highlighter-edit.qml")));
        std::unique_ptr<QQuickItem> edit(qobject_cast<QQuickItem *>(component.create()));
        if (!edit)
            qWarning() << component.errorString();
        return edit;
    }

    static void colourAll(SqlHighlighter &h)
    {
        h.setKeywordColor(kKeyword);
        h.setFunctionColor(kFunction);
        h.setStringColor(kString);
        h.setCommentColor(kComment);
        h.setNumberColor(kNumber);
    }

    void setText(const QString &text) { m_edit->setProperty("text", text); }

private slots:
    void init()
    {
        m_edit = makeEdit();
        QVERIFY(m_edit);
        m_quickDoc = m_edit->property("textDocument").value<QQuickTextDocument *>();
        QVERIFY(m_quickDoc);
        m_doc = m_quickDoc->textDocument();
        QVERIFY(m_doc);
    }

    void cleanup()
    {
        m_edit.reset();
        m_quickDoc = nullptr;
        m_doc = nullptr;
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("painted");

        QTest::newRow("keywords and a function before a spaced parenthesis")
            << "select Count (x) from t"
            << "KKKKKK.FFFFF.....KKKK..";
        QTest::newRow("a function word without parenthesis stays plain")
            << "count + 1"
            << "........N";
        QTest::newRow("DATE before a literal is a keyword")
            << "DATE '2024-01-01'"
            << "KKKK.SSSSSSSSSSSS";
        QTest::newRow("date before a parenthesis is a function")
            << "date(x)"
            << "FFFF...";
        QTest::newRow("REPLACE as statement and as function")
            << "REPLACE INTO t VALUES (replace(a, 'x', 'y'))"
            << "KKKKKKK.KKKK...KKKKKK..FFFFFFF....SSS..SSS..";
        QTest::newRow("keywords only as whole words")
            << "selected my_select select1 SELECT"
            << "...........................KKKKKK";
        QTest::newRow("digits joined to words are not numbers")
            << "t1 x_2 1.5e-3 42 3.14"
            << ".......NNNNNN.NN.NNNN";
        QTest::newRow("a trailing dot is not a fraction")
            << "1."
            << "N.";
        QTest::newRow("doubled quote stays inside the string")
            << "'it''s -- not a comment'"
            << "SSSSSSSSSSSSSSSSSSSSSSSS";
        QTest::newRow("a backslash does not escape")
            << "'a\\' x"
            << "SSSS..";
        QTest::newRow("unterminated string runs to the end of the line")
            << "x 'open select"
            << "..SSSSSSSSSSSS";
        QTest::newRow("line comment over keywords and numbers")
            << "1 -- select 2"
            << "N.CCCCCCCCCCC";
        QTest::newRow("a quote inside a comment starts nothing")
            << "/* it's */ 'a'"
            << "CCCCCCCCCC.SSS";
        QTest::newRow("double quotes and backquotes are no strings")
            << "\"select\" `from`"
            << ".KKKKKK...KKKK.";
        QTest::newRow("numbers and keywords inside strings take the string colour")
            << "'select 42'"
            << "SSSSSSSSSSS";
        QTest::newRow("keywords ignore case")
            << "SeLeCt nUlL"
            << "KKKKKK.KKKK";
    }

    void tokens()
    {
        QFETCH(QString, line);
        QFETCH(QString, painted);
        SqlHighlighter h;
        colourAll(h);
        h.setDocument(m_quickDoc);
        setText(line);
        QCOMPARE(paint(m_doc->firstBlock()), painted);
        QCOMPARE(m_doc->firstBlock().userState(), 0);
        // No kind is drawn bold, italic or on a background.
        for (const QTextLayout::FormatRange &r : m_doc->firstBlock().layout()->formats()) {
            QVERIFY(!r.format.hasProperty(QTextFormat::FontWeight));
            QVERIFY(!r.format.hasProperty(QTextFormat::FontItalic));
            QVERIFY(!r.format.hasProperty(QTextFormat::BackgroundBrush));
        }

        // The same line far below a view, coloured when the view comes to
        // it (the stretch is coloured in one go, not line by line), and
        // plain again when the view leaves.
        constexpr int M = SqlHighlighter::ViewMargin;
        QStringList lines(3 * M, QStringLiteral("select 1"));
        lines << line;
        SqlHighlighter far;
        colourAll(far);
        far.setFirstViewLine(0);
        far.setLastViewLine(10);
        h.setDocument(nullptr);
        far.setDocument(m_quickDoc);
        setText(lines.join(QLatin1Char('\n')));
        const QTextBlock last = m_doc->lastBlock();
        const QString plain(line.size(), QLatin1Char('.'));
        QCOMPARE(paint(last), plain);
        // Twice: the first time the highlighter's own pass over a new
        // document may still be due and colour the line itself.
        for (int visit = 0; visit < 2; ++visit) {
            far.setFirstViewLine(3 * M - 10);
            far.setLastViewLine(3 * M);
            QTRY_COMPARE(paint(last), painted);
            QCOMPARE(last.userState(), 0);
            QCOMPARE(paint(m_doc->firstBlock()), QStringLiteral("........"));
            far.setFirstViewLine(0);
            far.setLastViewLine(10);
            QTRY_COMPARE(paint(last), plain);
            QCOMPARE(paint(m_doc->firstBlock()), QStringLiteral("KKKKKK.N"));
        }
    }

    void blockComments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("painted");
        QTest::addColumn<QList<int>>("states");

        QTest::newRow("opened on one line, closed on the next")
            << "x /* a\nb */ select"
            << QStringList{"..CCCC", "CCCC.KKKKKK"} << QList<int>{1, 0};
        QTest::newRow("slash star slash does not close")
            << "/*/ select\nstill */ 1"
            << QStringList{"CCCCCCCCCC", "CCCCCCCC.N"} << QList<int>{1, 0};
        QTest::newRow("an empty line keeps the comment open")
            << "/* a\n\nb */ 1"
            << QStringList{"CCCC", "", "CCCC.N"} << QList<int>{1, 1, 0};
        QTest::newRow("a line comment leaves no state")
            << "-- select /*\nselect"
            << QStringList{"CCCCCCCCCCCC", "KKKKKK"} << QList<int>{0, 0};
        QTest::newRow("a string does not open a comment, and ends with its line")
            << "'/*\nselect"
            << QStringList{"SSS", "KKKKKK"} << QList<int>{0, 0};
        QTest::newRow("closed and reopened on one line")
            << "/* a */ 1 /* b\nc */"
            << QStringList{"CCCCCCC.N.CCCC", "CCCC"} << QList<int>{1, 0};
    }

    void blockComments()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, painted);
        QFETCH(QList<int>, states);
        SqlHighlighter h;
        colourAll(h);
        h.setDocument(m_quickDoc);
        setText(text);
        QCOMPARE(m_doc->blockCount(), painted.size());
        for (int i = 0; i < painted.size(); ++i) {
            QCOMPARE(paint(m_doc->findBlockByNumber(i)), painted.at(i));
            QCOMPARE(m_doc->findBlockByNumber(i).userState(), states.at(i));
        }
    }

    // A line above the size limit is left plain, its neighbours are not,
    // and an open comment stays open across it.
    void longLinesStayPlain()
    {
        SqlHighlighter h;
        colourAll(h);
        h.setDocument(m_quickDoc);
        const QString longLine = QStringLiteral("select 1 ").repeated(SqlHighlighter::MaxHighlightedLine / 9 + 1);
        setText(QStringLiteral("select\n") + longLine + QStringLiteral("\n/* open\n") + longLine
                + QStringLiteral("\nstill */ 1"));
        QCOMPARE(m_doc->blockCount(), 5);
        QCOMPARE(paint(m_doc->findBlockByNumber(0)), QStringLiteral("KKKKKK"));
        QVERIFY(m_doc->findBlockByNumber(1).layout()->formats().isEmpty());
        QVERIFY(m_doc->findBlockByNumber(3).layout()->formats().isEmpty());
        QCOMPARE(m_doc->findBlockByNumber(3).userState(), 1);
        QCOMPARE(paint(m_doc->findBlockByNumber(4)), QStringLiteral("CCCCCCCC.N"));
        // Just under the limit a line is coloured.
        setText(longLine.left(SqlHighlighter::MaxHighlightedLine));
        QVERIFY(!m_doc->firstBlock().layout()->formats().isEmpty());
    }

    // Opening a comment in an edit colours the lines below; closing it takes
    // the colour away again.
    void editsCarryTheCommentState()
    {
        SqlHighlighter h;
        colourAll(h);
        h.setDocument(m_quickDoc);
        setText(QStringLiteral("select 1\nselect 2\nselect 3"));
        QTextCursor c(m_doc);
        c.setPosition(m_doc->findBlockByNumber(1).position());
        c.insertText(QStringLiteral("/* "));
        QCOMPARE(paint(m_doc->findBlockByNumber(0)), QStringLiteral("KKKKKK.N"));
        QCOMPARE(paint(m_doc->findBlockByNumber(1)), QStringLiteral("CCCCCCCCCCC"));
        QCOMPARE(paint(m_doc->findBlockByNumber(2)), QStringLiteral("CCCCCCCC"));
        c.setPosition(m_doc->findBlockByNumber(2).position());
        c.insertText(QStringLiteral("*/"));
        QCOMPARE(paint(m_doc->findBlockByNumber(2)), QStringLiteral("CCKKKKKK.N"));
        c.setPosition(m_doc->findBlockByNumber(1).position());
        c.setPosition(m_doc->findBlockByNumber(1).position() + 3, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        QCOMPARE(paint(m_doc->findBlockByNumber(1)), QStringLiteral("KKKKKK.N"));
        QCOMPARE(paint(m_doc->findBlockByNumber(2)), QStringLiteral("..KKKKKK.N"));
    }

    // Given a view, only its lines and ViewMargin beyond are coloured, the
    // comment state still runs through the plain lines, and the colours
    // follow the view and lines that move into it.
    void colouredStretchFollowsTheView()
    {
        constexpr int M = SqlHighlighter::ViewMargin;
        QStringList lines;
        lines << QStringLiteral("/* open");
        for (int i = 1; i < 1000; ++i)
            lines << (i == 450 ? QStringLiteral("*/ select 1") : QStringLiteral("select 1"));
        SqlHighlighter h;
        colourAll(h);
        h.setFirstViewLine(500);
        h.setLastViewLine(520);
        h.setDocument(m_quickDoc);
        setText(lines.join(QLatin1Char('\n')));
        const auto line = [&](int n) { return paint(m_doc->findBlockByNumber(n)); };
        const QString plain(8, QLatin1Char('.'));
        const QString coloured = QStringLiteral("KKKKKK.N");
        QCOMPARE(line(0), QStringLiteral("......."));
        QCOMPARE(line(500 - M - 1), plain);
        QCOMPARE(line(449), QStringLiteral("CCCCCCCC")); // still inside the comment opened on line 0
        QCOMPARE(line(450), QStringLiteral("CC.KKKKKK.N"));
        QCOMPARE(line(520 + M), coloured);
        QCOMPARE(line(520 + M + 1), plain);
        QCOMPARE(line(999), plain);

        // The view moves to the top: the old stretch is plain again.
        h.setFirstViewLine(0);
        h.setLastViewLine(20);
        QTRY_COMPARE(line(0), QStringLiteral("CCCCCCC"));
        QCOMPARE(line(20 + M), QStringLiteral("CCCCCCCC"));
        QCOMPARE(line(500), plain);
        QCOMPARE(line(520 + M), plain);

        // Lines taken away above bring plain lines into the stretch.
        h.setFirstViewLine(600);
        h.setLastViewLine(620);
        QTRY_COMPARE(line(620 + M), coloured);
        QTextCursor c(m_doc);
        c.setPosition(m_doc->findBlockByNumber(460).position());
        c.setPosition(m_doc->findBlockByNumber(560).position(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        QTRY_COMPARE(line(620 + M), coloured);
        QCOMPARE(line(600 - M), coloured);

        // Without a view every line is coloured again.
        h.setLastViewLine(-1);
        QTRY_COMPARE(line(899), coloured);
        QCOMPARE(line(451), coloured);
    }

    // A colour never set reads opaque black and leaves its tokens in the
    // text's colour; setting black then changes nothing.
    void unsetColours()
    {
        SqlHighlighter h;
        QCOMPARE(h.keywordColor(), QColor(Qt::black));
        QCOMPARE(h.numberColor().name(QColor::HexArgb), QStringLiteral("#ff000000"));
        h.setStringColor(kString);
        h.setDocument(m_quickDoc);
        setText(QStringLiteral("select 'a' 1"));
        QCOMPARE(paint(m_doc->firstBlock()), QStringLiteral(".......SSS.."));
        QSignalSpy colours(&h, &SqlHighlighter::colorsChanged);
        h.setKeywordColor(Qt::black);
        QCOMPARE(colours.count(), 0);
        QCOMPARE(paint(m_doc->firstBlock()), QStringLiteral(".......SSS.."));
    }

    // A changed colour re-colours the open text at once, emits once and
    // reads back; the same colour again emits nothing and re-highlights
    // nothing.
    void colourChanges()
    {
        CountingHighlighter h;
        colourAll(h);
        h.setDocument(m_quickDoc);
        setText(QStringLiteral("select 1\nfrom t\nwhere x = 'y'"));
        QSignalSpy colours(&h, &SqlHighlighter::colorsChanged);
        const QColor other(0x99, 0x11, 0x44);

        h.setKeywordColor(other);
        QCOMPARE(colours.count(), 1);
        QCOMPARE(h.keywordColor(), other);
        const QList<QTextLayout::FormatRange> ranges = m_doc->findBlockByNumber(1).layout()->formats();
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(ranges.first().format.foreground().color(), other);
        QCOMPARE(ranges.first().start, 0);
        QCOMPARE(ranges.first().length, 4);

        h.lines = 0;
        h.setKeywordColor(other);
        h.setFunctionColor(kFunction);
        h.setStringColor(kString);
        h.setCommentColor(kComment);
        h.setNumberColor(kNumber);
        QCOMPARE(colours.count(), 1);
        QCOMPARE(h.lines, 0);

        // Each property is its own colour.
        h.setNumberColor(other);
        QCOMPARE(colours.count(), 2);
        QCOMPARE(h.numberColor(), other);
        QCOMPARE(h.stringColor(), kString);
        QCOMPARE(h.functionColor(), kFunction);
        QCOMPARE(h.commentColor(), kComment);
    }

    // Two kinds in one colour: changing one of them leaves the other's
    // tokens alone, and a later edit colours with the new value.
    void sharedColourChangesOneKind()
    {
        SqlHighlighter h;
        colourAll(h);
        h.setFunctionColor(kKeyword);
        h.setDocument(m_quickDoc);
        setText(QStringLiteral("select upper(x) from t"));
        QTRY_COMPARE(paint(m_doc->firstBlock()), QStringLiteral("KKKKKK.KKKKK....KKKK.."));
        h.setFunctionColor(kFunction);
        QCOMPARE(paint(m_doc->firstBlock()), QStringLiteral("KKKKKK.FFFFF....KKKK.."));
        h.setKeywordColor(kNumber);
        QCOMPARE(paint(m_doc->firstBlock()), QStringLiteral("NNNNNN.FFFFF....NNNN.."));
        QTextCursor c(m_doc);
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(" where 1"));
        QCOMPARE(paint(m_doc->firstBlock()), QStringLiteral("NNNNNN.FFFFF....NNNN...NNNNN.N"));

        // A colour never set before the text came takes effect too.
        SqlHighlighter late;
        std::unique_ptr<QQuickItem> other = makeEdit();
        auto *otherDoc = other->property("textDocument").value<QQuickTextDocument *>();
        other->setProperty("text", QStringLiteral("select 'a'"));
        late.setDocument(otherDoc);
        // The first pass over an attached document runs from the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(paint(otherDoc->textDocument()->firstBlock()), QStringLiteral(".........."));
        late.setStringColor(kString);
        QCOMPARE(paint(otherDoc->textDocument()->firstBlock()), QStringLiteral(".......SSS"));
    }

    void documentBinding()
    {
        SqlHighlighter h;
        colourAll(h);
        QSignalSpy changed(&h, &SqlHighlighter::documentChanged);
        QCOMPARE(h.document(), nullptr);
        setText(QStringLiteral("select 1"));
        h.setDocument(m_quickDoc);
        h.setDocument(m_quickDoc);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(h.document(), m_quickDoc);
        // Attaching colours what the document already holds (Qt does it as
        // soon as control returns to the event loop).
        QTRY_COMPARE(paint(m_doc->firstBlock()), QStringLiteral("KKKKKK.N"));

        // Another document takes the highlighter; the first keeps its text
        // and loses the colours.
        std::unique_ptr<QQuickItem> second = makeEdit();
        auto *secondDoc = second->property("textDocument").value<QQuickTextDocument *>();
        second->setProperty("text", QStringLiteral("from 2"));
        h.setDocument(secondDoc);
        QCOMPARE(changed.count(), 2);
        QTRY_COMPARE(paint(secondDoc->textDocument()->firstBlock()), QStringLiteral("KKKK.N"));
        QCOMPARE(paint(m_doc->firstBlock()), QStringLiteral("........"));

        h.setDocument(nullptr);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(h.document(), nullptr);
        QCOMPARE(paint(secondDoc->textDocument()->firstBlock()), QStringLiteral("......"));
        // Without a document a colour change has nothing to colour.
        h.setKeywordColor(QColor(0x12, 0x34, 0x56));
        QCOMPARE(h.keywordColor(), QColor(0x12, 0x34, 0x56));
    }

    // The element that QML creates in the module.
    void creatableFromQml()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Vorla\nTextEdit {\n id: edit\n"
                          " property alias hl: hl\n text: 'select 1'\n"
                          " SqlHighlighter { id: hl; document: edit.textDocument; keywordColor: '#1020a0' } }",
                          QUrl(QStringLiteral("file:///highlighter-element.qml")));
        std::unique_ptr<QObject> edit(component.create());
        QVERIFY2(edit, qPrintable(component.errorString()));
        auto *hl = qvariant_cast<SqlHighlighter *>(edit->property("hl"));
        QVERIFY(hl);
        QCOMPARE(hl->keywordColor(), kKeyword);
        auto *doc = edit->property("textDocument").value<QQuickTextDocument *>();
        QTRY_COMPARE(paint(doc->textDocument()->firstBlock()), QStringLiteral("KKKKKK.."));
    }
};

VORLA_TEST_MAIN(TestSqlHighlighter)
#include "tst_sqlhighlighter.moc"
