// ctest-labels: qml
// The long-line view on its own: its line index stays true to the text
// through any run of edits, undo and redo give back each text in turn, and
// keys, clicks and the clipboard act where the text says they should, also
// far out along a line of millions of characters.
#include "kavrinlongtextview.h"
#include "libraryfonts.h"
#include "testmain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {
// The line starts and the longest line of `text`, counted the plain way.
struct Lines
{
    QList<int> starts{0};
    int longest = 0;
};

Lines reference(const QString &text)
{
    Lines out;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            out.longest = qMax(out.longest, i - start);
            start = i + 1;
            out.starts << start;
        }
    }
    out.longest = qMax(out.longest, int(text.size()) - start);
    return out;
}

// Checks the view's index against the reference through what it exposes:
// the line count, the longest line, and each line's start and end as
// positionAt finds them.
void checkIndex(const KavrinLongTextView &view, const QString &expected)
{
    QCOMPARE(view.text(), expected);
    const Lines r = reference(expected);
    QCOMPARE(view.lineCount(), r.starts.size());
    QCOMPARE(view.longestLine(), r.longest);
    const qreal h = view.lineHeight();
    for (int line = 0; line < r.starts.size(); ++line) {
        const int end = line + 1 < r.starts.size() ? r.starts.at(line + 1) - 1 : int(expected.size());
        const qreal y = view.padding() + line * h + h / 2;
        QCOMPARE(view.positionAt(-50, y), r.starts.at(line));
        QCOMPARE(view.positionAt(1e12, y), end);
    }
}

QString randomPiece(QRandomGenerator &rng)
{
    static const QString alphabet = QStringLiteral("ab \n\n\u00e9x");
    QString s;
    const int n = int(rng.bounded(6));
    for (int i = 0; i < n; ++i)
        s += alphabet.at(int(rng.bounded(alphabet.size())));
    return s;
}

void type(QWindow &window, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(&window, c.toLatin1());
}

struct Window
{
    QQuickWindow window;
    KavrinLongTextView *view = nullptr;

    Window()
    {
        window.resize(400, 200);
        view = new KavrinLongTextView(window.contentItem());
        view->setSize(QSizeF(400, 200));
        QFont font(QStringLiteral("JetBrains Mono"));
        font.setPixelSize(13);
        view->setFont(font);
        view->setPadding(12);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->forceActiveFocus();
    }

    // The point of the window over a content position of the view.
    QPoint over(int column, int line) const
    {
        const qreal x = view->padding() + (column + 0.5) * (view->contentWidth() / (view->longestLine() + 1))
                        - view->contentX();
        const qreal y = view->padding() + (line + 0.5) * view->lineHeight() - view->contentY();
        return QPoint(int(x), int(y));
    }
};
} // namespace

class TestLongTextView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LibraryFonts::registerAll(); }

    // Random edits (inserts and removals with line feeds, at the ends and
    // across line boundaries) against the same edits on a plain string;
    // then every step undone back to the start and redone to the end.
    void randomEditsKeepTheIndex()
    {
        KavrinLongTextView view;
        view.setText(QStringLiteral("first\nsecond line\n\nlast"));
        QString model = view.text();
        QStringList history{model};
        QRandomGenerator rng(20261219);
        for (int i = 0; i < 400; ++i) {
            const int a = int(rng.bounded(model.size() + 1));
            if (rng.bounded(2) == 0) {
                const QString piece = randomPiece(rng);
                if (piece.isEmpty())
                    continue;
                view.insert(a, piece);
                model.insert(a, piece);
            } else {
                const int b = int(rng.bounded(model.size() + 1));
                if (a == b)
                    continue;
                view.remove(a, b);
                model.remove(qMin(a, b), qAbs(b - a));
            }
            history << model;
            checkIndex(view, model);
            if (QTest::currentTestFailed())
                return;
        }
        for (int i = history.size() - 2; i >= 0; --i) {
            QVERIFY(view.canUndo());
            view.undo();
            checkIndex(view, history.at(i));
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!view.canUndo());
        for (int i = 1; i < history.size(); ++i) {
            view.redo();
            QCOMPARE(view.text(), history.at(i));
        }
        QVERIFY(!view.canRedo());
    }

    void replaceRanges_data()
    {
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<QString>("result");
        QTest::newRow("each match") << QList<int>{0, 10} << 3 << 2 << QStringLiteral("X\nb = 1 X");
        QTest::newRow("overlapping") << QList<int>{0, 2} << 3 << 0 << QStringLiteral("a.b\nb = 1 a.b");
        QTest::newRow("out of order") << QList<int>{8, 0} << 3 << 0 << QStringLiteral("a.b\nb = 1 a.b");
        QTest::newRow("past the end") << QList<int>{11} << 3 << 0 << QStringLiteral("a.b\nb = 1 a.b");
        QTest::newRow("empty list") << QList<int>{} << 3 << 0 << QStringLiteral("a.b\nb = 1 a.b");
    }

    // All the ranges in one step, or nothing at all.
    void replaceRanges()
    {
        QFETCH(QList<int>, starts);
        QFETCH(int, length);
        QFETCH(int, replaced);
        QFETCH(QString, result);
        KavrinLongTextView view;
        view.setText(QStringLiteral("a.b\nb = 1 a.b"));
        QCOMPARE(view.replaceRanges(starts, length, QStringLiteral("X")), replaced);
        checkIndex(view, result);
        QCOMPARE(view.canUndo(), replaced > 0);
        if (replaced > 0) {
            view.undo();
            QCOMPARE(view.text(), QStringLiteral("a.b\nb = 1 a.b"));
        }
    }

    // Typing, caret keys with and without Shift, Backspace, Delete, Return,
    // and one undo step for a typed run.
    void keysEdit()
    {
        Window w;
        w.view->setText(QStringLiteral("select 1\nfrom t"));
        w.view->setCursorPosition(6);
        type(w.window, QStringLiteral("ed"));
        QCOMPARE(w.view->text(), QStringLiteral("selected 1\nfrom t"));
        QCOMPARE(w.view->cursorPosition(), 8);
        w.view->undo();
        QCOMPARE(w.view->text(), QStringLiteral("select 1\nfrom t"));
        QCOMPARE(w.view->cursorPosition(), 6);

        w.view->setCursorPosition(3);
        QTest::keyClick(&w.window, Qt::Key_Down);
        QCOMPARE(w.view->cursorPosition(), 12); // line 2, column 3
        QTest::keyClick(&w.window, Qt::Key_End);
        QCOMPARE(w.view->cursorPosition(), 15);
        QTest::keyClick(&w.window, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(w.view->selectedText(), QStringLiteral("from t"));
        QTest::keyClick(&w.window, Qt::Key_Backspace);
        QCOMPARE(w.view->text(), QStringLiteral("select 1\n"));
        QTest::keyClick(&w.window, Qt::Key_Backspace);
        QCOMPARE(w.view->text(), QStringLiteral("select 1"));
        QCOMPARE(w.view->lineCount(), 1);
        QTest::keyClick(&w.window, Qt::Key_Return);
        type(w.window, QStringLiteral("x"));
        QCOMPARE(w.view->text(), QStringLiteral("select 1\nx"));
        QTest::keyClick(&w.window, Qt::Key_Home);
        QTest::keyClick(&w.window, Qt::Key_Delete);
        QCOMPARE(w.view->text(), QStringLiteral("select 1\n"));
        // A control character never lands in the text.
        QTest::keyClick(&w.window, Qt::Key_Escape);
        QCOMPARE(w.view->text(), QStringLiteral("select 1\n"));

        w.view->setReadOnly(true);
        type(w.window, QStringLiteral("zz"));
        QTest::keyClick(&w.window, Qt::Key_Backspace);
        QCOMPARE(w.view->text(), QStringLiteral("select 1\n"));
    }

    // Word moves and word deletes stop at the ends of words, and a double
    // click takes the word under the pointer.
    void words()
    {
        Window w;
        w.view->setText(QStringLiteral("select a_b, 12 from t"));
        QTest::keyClick(&w.window, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w.view->cursorPosition(), 6);
        QTest::keyClick(&w.window, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w.view->cursorPosition(), 10);
        QTest::keyClick(&w.window, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.view->selectedText(), QStringLiteral(", 12"));
        QTest::keyClick(&w.window, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(w.view->cursorPosition(), 12);
        QTest::keyClick(&w.window, Qt::Key_End);
        QTest::keyClick(&w.window, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(w.view->text(), QStringLiteral("select a_b, 12 from "));
        QTest::mouseDClick(&w.window, Qt::LeftButton, Qt::NoModifier, w.over(8, 0));
        QCOMPARE(w.view->selectedText(), QStringLiteral("a_b"));
    }

    // Far out along a line of two million characters: a click lands on the
    // column under the pointer, Shift+click selects up to it, and copy and
    // paste go through the system clipboard.
    void farAlongALongLine()
    {
        Window w;
        QString line(2000000, QLatin1Char('.'));
        line[1500000] = QLatin1Char('Z');
        w.view->setText(line);
        QCOMPARE(w.view->longestLine(), 2000000);
        const qreal cell = w.view->contentWidth() / (w.view->longestLine() + 1);
        w.view->setContentX(w.view->padding() + 1499990 * cell);
        QTest::mouseClick(&w.window, Qt::LeftButton, Qt::NoModifier, w.over(1500000, 0));
        QCOMPARE(w.view->cursorPosition(), 1500000);
        QTest::mouseClick(&w.window, Qt::LeftButton, Qt::ShiftModifier, w.over(1500003, 0));
        QCOMPARE(w.view->selectionStart(), 1500000);
        QCOMPARE(w.view->selectedText(), QStringLiteral("Z.."));
        QTest::keySequence(&w.window, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Z.."));
        w.view->setCursorPosition(0);
        QTest::keySequence(&w.window, QKeySequence::Paste);
        QCOMPARE(w.view->text().left(4), QStringLiteral("Z..."));
        QCOMPARE(w.view->length(), 2000003);
        QCOMPARE(w.view->cursorPosition(), 3);

        // The caret's rectangle says where the view draws it.
        w.view->setCursorPosition(1500003);
        const QRectF r = w.view->cursorRectangle();
        QCOMPARE(r.x(), w.view->padding() + 1500003 * cell);
        QCOMPARE(r.height(), w.view->lineHeight());
    }

    // What is drawn is the part of the text in view: the "Z" far along the
    // line shows in the column where the caret is, and nothing is drawn
    // where the line has no characters.
    void drawsWhatIsInView()
    {
        Window w;
        QString line(300000, QLatin1Char(' '));
        line.replace(250000, 1, QLatin1Char('Z'));
        w.view->setText(line);
        w.view->setColor(Qt::black);
        const qreal cell = w.view->contentWidth() / (w.view->longestLine() + 1);
        w.view->setContentX(w.view->padding() + 249990 * cell);
        w.view->setCursorPosition(0);
        w.view->setFocus(false); // no caret in the picture
        QTRY_VERIFY(!w.view->hasActiveFocus());
        const QImage image = w.window.grabWindow();
        const int left = int(10 * cell);
        const int right = int(11 * cell);
        const int top = int(w.view->padding());
        const int bottom = int(w.view->padding() + w.view->lineHeight());
        int inCell = 0;
        int elsewhere = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) > 128)
                    continue;
                if (x >= left - 1 && x <= right + 1 && y >= top && y <= bottom)
                    ++inCell;
                else
                    ++elsewhere;
            }
        }
        QVERIFY2(inCell > 3, qPrintable(QStringLiteral("dark pixels in the Z's cell: %1").arg(inCell)));
        QCOMPARE(elsewhere, 0);
    }
};

VORLA_TEST_MAIN(TestLongTextView)
#include "tst_longtextview.moc"
