// ctest-labels: qml
// The code editor from C++: the application's SQL highlighter attached to
// its textDocument colours what shows and keeps colouring after the host
// writes new text, the line spacing leaves the colours alone, and the menu's
// Cut, Copy and Paste go through the real system clipboard.
#include "kavrinlineheight.h"
#include "libraryfonts.h"
#include "sqlhighlighter.h"
#include "testmain.h"

#include <QClipboard>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace {
// A colour chosen to be told apart in a window grab as well as in the formats; the pixel count
// below looks for shades near it.
const QColor kKeyword(0xd0, 0x10, 0x90);

// The SQL highlighter on the editor's document, its keywords in one vivid
// colour and every other kind of token in the text's own.
void attachHighlighter(SqlHighlighter &highlighter, QQuickTextDocument *document)
{
    highlighter.setKeywordColor(kKeyword);
    highlighter.setDocument(document);
}

// "start+length" of every coloured range of a block.
QStringList colouredRanges(const QTextBlock &block)
{
    // A syntax highlighter keeps its colours as extra formats of the block's layout and not in the
    // document's character formats, so this is where they are read. SELECT at the start of a line
    // gives "0+6".
    QStringList out;
    for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
        if (r.format.foreground().color() == kKeyword)
            out << QStringLiteral("%1+%2").arg(r.start).arg(r.length);
    }
    return out;
}

const char *kHost = R"(
import QtQuick
import Kavrin

Window {
    width: 640
    height: 400
    visible: true
    property alias editor: editor
    CodeEditor {
        id: editor
        width: 600
        height: 360
    }
}
)";
} // namespace

// Drives a CodeEditor in a real window, new for each test, and looks at the result from three
// sides: the QTextDocument behind it, the pixels of the window and the system clipboard. Key
// presses and clicks go to the window, so they take the same path as a user's, and the window must
// be active before a test starts. The helpers at the end find the inner text area's menu by object
// name and work it with the mouse.
class TestCodeEditorDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(kHost, QUrl(QStringLiteral("file:///editorhost.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Key events and active focus need an active window; being exposed is not enough.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_editor = qvariant_cast<QQuickItem *>(m_window->property("editor"));
        m_edit = m_editor->findChild<QQuickItem *>(QStringLiteral("_edit"));
        QVERIFY(m_edit);
    }

    // Frees the editor with its window. The two item pointers are not valid from here until init()
    // sets them again.
    void cleanup() { m_window.reset(); }

    void highlighterThroughTheDocument()
    {
        auto *doc = m_editor->property("textDocument").value<QQuickTextDocument *>();
        QVERIFY(doc);
        QTextDocument *text = doc->textDocument();
        QVERIFY(text);
        SqlHighlighter highlighter;
        attachHighlighter(highlighter, doc);

        m_editor->setProperty("code", QStringLiteral("SELECT 1;\nfoo (2);\nselect 3"));
        QCOMPARE(colouredRanges(text->findBlockByNumber(0)), QStringList{"0+6"});
        QVERIFY(colouredRanges(text->findBlockByNumber(1)).isEmpty());
        // Lower case counts as a keyword too; block 1 has none and must stay without a coloured
        // range.
        QCOMPARE(colouredRanges(text->findBlockByNumber(2)), QStringList{"0+6"});
        QVERIFY(pixelsOfKeywordColour() > 0);

        // Typed text is coloured as it comes.
        m_edit->forceActiveFocus();
        // The text goes in front of "foo (2);", so the keyword starts the block and its range is
        // again 0+6.
        m_edit->setProperty("cursorPosition", text->findBlockByNumber(1).position());
        type("select ");
        QCOMPARE(colouredRanges(text->findBlockByNumber(1)), QStringList{"0+6"});

        // A host's new text is coloured too, and the old colours are gone.
        m_editor->setProperty("code", QStringLiteral("-- none\nWITH x AS (SELECT 1) SELECT * FROM x"));
        QVERIFY(colouredRanges(text->findBlockByNumber(0)).isEmpty());
        // Counted from 0 in the line: WITH at 0, AS at 7, SELECT at 11 behind the bracket, the
        // second SELECT at 21 and FROM at 30.
        QCOMPARE(colouredRanges(text->findBlockByNumber(1)), (QStringList{"0+4", "7+2", "11+6", "21+6", "30+4"}));
        QVERIFY(pixelsOfKeywordColour() > 0);
        m_editor->setProperty("code", QStringLiteral("plain"));
        // The document changes at once but the picture only with a later frame, so the count is
        // tried again until the last coloured pixel is gone.
        QTRY_COMPARE(pixelsOfKeywordColour(), 0);
    }

    // The spacing is a block format; the highlighter's colours are layout
    // formats; neither undoes the other, and a new text gets both.
    void lineSpacingKeepsTheColours()
    {
        auto *doc = m_editor->property("textDocument").value<QQuickTextDocument *>();
        QTextDocument *text = doc->textDocument();
        SqlHighlighter highlighter;
        attachHighlighter(highlighter, doc);
        // The factor reaches the blocks as a proportional height in percent, so 1.6 must read as
        // 160.
        m_editor->setProperty("lineHeight", 1.6);
        m_editor->setProperty("code", QStringLiteral("select a\nselect b\nx"));
        for (int i = 0; i < 3; ++i) {
            const QTextBlockFormat f = text->findBlockByNumber(i).blockFormat();
            QCOMPARE(f.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
            QCOMPARE(f.lineHeight(), 160.0);
        }
        QCOMPARE(colouredRanges(text->findBlockByNumber(0)), QStringList{"0+6"});
        QCOMPARE(colouredRanges(text->findBlockByNumber(1)), QStringList{"0+6"});
        // Neither the host's text nor the spacing put on it may leave an undo step; otherwise the
        // user's first undo would take back something they did not do.
        QVERIFY(!m_edit->property("canUndo").toBool());
        // Typed and pasted lines get the spacing, and one undo takes a paste
        // back whole.
        m_edit->forceActiveFocus();
        m_edit->setProperty("cursorPosition", 0);
        type("select c");
        // Return after "select c" splits it from "select a", which makes 4 blocks of 3 and leaves
        // the cursor at the start of block 1, where the paste goes.
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(text->blockCount(), 4);
        QCOMPARE(text->findBlockByNumber(1).blockFormat().lineHeight(), 160.0);
        QCOMPARE(colouredRanges(text->findBlockByNumber(0)), QStringList{"0+6"});
        const QString before = m_editor->property("code").toString();
        QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo\nselect three\n"));
        QTest::keyClick(m_window.get(), Qt::Key_V, Qt::ControlModifier);
        // The pasted text has three line ends, so 4 blocks become 7. "select three" is block 3,
        // and the old "select a" moves to block 4.
        QCOMPARE(text->blockCount(), 7);
        for (int i = 0; i < text->blockCount(); ++i)
            QCOMPARE(text->findBlockByNumber(i).blockFormat().lineHeight(), 160.0);
        QCOMPARE(colouredRanges(text->findBlockByNumber(3)), QStringList{"0+6"});
        // A single undo must bring back both the text and the 4 blocks; a spacing change recorded
        // as a step of its own would use up this undo.
        QMetaObject::invokeMethod(m_edit, "undo");
        QCOMPARE(m_editor->property("code").toString(), before);
        QCOMPARE(text->blockCount(), 4);
    }

    // A line too long to be laid out twice keeps its spacing; the short
    // lines around it still get theirs, as written and as pasted.
    void longLinesKeepTheirSpacing()
    {
        auto *doc = m_editor->property("textDocument").value<QQuickTextDocument *>();
        QTextDocument *text = doc->textDocument();
        m_editor->setProperty("lineHeight", 1.6);
        // Kept in the text area (a host may raise the editor's long-line
        // limit past the spacing's).
        const QVariant limit = m_editor->property("longLineLimit");
        m_editor->setProperty("longLineLimit", 10 * KavrinLineHeight::MaxSpacedLine);
        // One character over the limit, so the shortest line that is left unspaced.
        const QString longLine(KavrinLineHeight::MaxSpacedLine + 1, QLatin1Char('x'));
        m_editor->setProperty("code", QStringLiteral("a\n") + longLine + QStringLiteral("\nb"));
        QCOMPARE(text->blockCount(), 3);
        QCOMPARE(text->findBlockByNumber(0).blockFormat().lineHeight(), 160.0);
        // SingleHeight is the type of a block that was never given a line height.
        QCOMPARE(text->findBlockByNumber(1).blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));
        QCOMPARE(text->findBlockByNumber(2).blockFormat().lineHeight(), 160.0);
        m_edit->forceActiveFocus();
        // characterCount() includes the separator that ends the last block, so one less is the
        // last cursor position, here behind "b".
        m_edit->setProperty("cursorPosition", text->characterCount() - 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("\n") + longLine + QStringLiteral("\nc"));
        QTest::keyClick(m_window.get(), Qt::Key_V, Qt::ControlModifier);
        // The paste starts with a line end, so "b" stays block 2, and the long line and "c" become
        // blocks 3 and 4.
        QCOMPARE(text->blockCount(), 5);
        QCOMPARE(text->findBlockByNumber(3).blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));
        QCOMPARE(text->findBlockByNumber(4).blockFormat().lineHeight(), 160.0);
        m_editor->setProperty("longLineLimit", limit);
    }

    void clipboardThroughTheMenu()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // The clipboard is shared by the whole process, so text left by another test would enable
        // Paste.
        clipboard->clear();
        m_editor->setProperty("code", QStringLiteral("alpha\tbeta gamma"));
        m_edit->forceActiveFocus();

        // Nothing to paste: the entry is disabled.
        QVariantList entries = openMenuAt(m_edit->property("cursorRectangle").toRectF().center().toPoint());
        QVERIFY(entryNamed(entries, "Paste").value(QStringLiteral("disabled")).toBool());
        closeMenu();

        // Copy puts exactly the selection on the system clipboard.
        QMetaObject::invokeMethod(m_edit, "select", Q_ARG(int, 0), Q_ARG(int, 10));
        // Position 3 lies inside the selection: the right click must keep the selection for Copy
        // to have something to take.
        const QRectF inside = positionRect(3);
        openMenuAt(inside.center().toPoint());
        choose("Copy");
        QCOMPARE(clipboard->text(), QStringLiteral("alpha\tbeta"));
        QCOMPARE(m_editor->property("code").toString(), QStringLiteral("alpha\tbeta gamma"));

        // Cut takes it out and leaves it on the clipboard.
        QMetaObject::invokeMethod(m_edit, "select", Q_ARG(int, 11), Q_ARG(int, 16));
        openMenuAt(positionRect(13).center().toPoint());
        choose("Cut");
        QCOMPARE(clipboard->text(), QStringLiteral("gamma"));
        QCOMPARE(m_editor->property("code").toString(), QStringLiteral("alpha\tbeta "));

        // Paste where the user clicked, from another program's copy.
        clipboard->setText(QStringLiteral("[from elsewhere]"));
        // Position 5 is between "alpha" and the tab. One pixel to the right puts the click on the
        // tab's near edge, so the cursor still goes to 5 and the paste lands before the tab.
        entries = openMenuAt(positionRect(5).center().toPoint() + QPoint(1, 0));
        QVERIFY(!entryNamed(entries, "Paste").value(QStringLiteral("disabled")).toBool());
        choose("Paste");
        QCOMPARE(m_editor->property("code").toString(), QStringLiteral("alpha[from elsewhere]\tbeta "));
        // The wait gives a late focus change from the closing menu time to happen; the text area
        // must still have the focus after it.
        QTest::qWait(200);
        QVERIFY(m_edit->hasActiveFocus());
    }

private:
    // One key click per character, sent to the window, so the text goes to whatever item has the
    // focus; callers give it to the text area first.
    void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(m_window.get(), *c);
    }

    int pixelsOfKeywordColour()
    {
        const QImage image = m_window->grabWindow();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Smoothed glyph edges blend into the background, so each channel may be off by up
                // to 39: red 208 matches from 169 to 247. Other text must keep clear of that range
                // for a count of 0 to be reached.
                if (qAbs(c.red() - kKeyword.red()) < 40 && qAbs(c.green() - kKeyword.green()) < 40
                    && qAbs(c.blue() - kKeyword.blue()) < 40)
                    ++count;
            }
        }
        return count;
    }

    // The rectangle is in the text area's own coordinates, which is what openMenuAt() takes.
    QRectF positionRect(int position)
    {
        QRectF r;
        QMetaObject::invokeMethod(m_edit, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, position));
        return r;
    }

    QObject *popup()
    {
        QObject *menu = m_editor->findChild<QObject *>(QStringLiteral("_editMenu"));
        return menu ? qvariant_cast<QObject *>(menu->property("_popup")) : nullptr;
    }

    // A right click at a point of the text area; the menu's entries.
    QVariantList openMenuAt(const QPoint &inEdit)
    {
        // The click needs window coordinates, and the editor's padding or scrolling may shift the
        // text area within the window.
        const QPoint at = m_edit->mapToScene(inEdit).toPoint();
        QTest::mouseClick(m_window.get(), Qt::RightButton, {}, at);
        // The popup has to be fully opened before its entries are read or clicked. After two
        // seconds the list comes back empty.
        if (!QTest::qWaitFor([&] { return popup()->property("opened").toBool(); }, 2000))
            return {};
        QObject *menu = m_editor->findChild<QObject *>(QStringLiteral("_editMenu"));
        return menu->property("model").toList();
    }

    // Gives an empty map for a label that is not there, and "disabled" read from that map is
    // false.
    static QVariantMap entryNamed(const QVariantList &entries, const char *label)
    {
        for (const QVariant &e : entries) {
            const QVariantMap m = e.toMap();
            if (m.value(QStringLiteral("label")).toString() == QLatin1String(label))
                return m;
        }
        return {};
    }

    // Clicks an entry of the menu that openMenuAt() has opened. The rows are found by object name
    // and by the label in their model data, so their order does not matter. A failed check leaves
    // only this helper, and the calling test carries on, marked as failed.
    void choose(const char *label)
    {
        auto *content = qvariant_cast<QQuickItem *>(popup()->property("contentItem"));
        QQuickItem *rows = content ? content->findChild<QQuickItem *>(QStringLiteral("_rows")) : nullptr;
        QVERIFY(rows);
        QQuickItem *target = nullptr;
        for (QQuickItem *row : rows->childItems()) {
            const QVariantMap entry = row->property("modelData").toMap();
            if (row->objectName() == QLatin1String("_row") && entry.value(QStringLiteral("label")) == QLatin1String(label))
                target = row;
        }
        QVERIFY2(target, label);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        // Waits until the popup is gone, so that it cannot take the next click or key press.
        QTRY_VERIFY(!popup()->property("visible").toBool());
    }

    void closeMenu()
    {
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!popup()->property("visible").toBool());
    }

    // The engine outlives the window, since members are destroyed in reverse order and the
    // window's items were created by it.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_editor = nullptr;
    QQuickItem *m_edit = nullptr;
};

VORLA_TEST_MAIN(TestCodeEditorDocument)
#include "tst_codeeditordocument.moc"
