/*
 * Shows and edits plain text in a Qt Quick item, treating it as a grid in which every character
 * takes one cell of equal width, so positions and pixels convert by arithmetic with no text
 * layout. The text is one string beside a sorted index of line starts, and each edit goes through
 * replace(), which updates both and records an undo step. Keys, mouse and input method turn into a
 * replace() or a caret move through moveCursor(). After replace() the caller has to place m_anchor
 * and then the caret, since replace() leaves both alone. Painting and the input method queries
 * read only the stretch around the viewport or the caret.
 */
#include "kavrinlongtextview.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace {
// Word moves and double clicks both use this test, so they agree on where a word ends. Line feeds
// fail it, so a word move can cross lines while a double click stays within one.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// What a key press may type: printable characters only, never a control.
bool isTypeable(const QString &text)
{
    // A press of a modifier alone brings no text, so an empty string counts as nothing to type.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // One control character rejects the whole string. Keys such as Escape and Tab carry one as
        // their text, so keyPressEvent() passes them on instead of inserting it.
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
} // namespace

KavrinLongTextView::KavrinLongTextView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Without this flag the item is not offered to input methods, and inputMethodEvent() would get
    // no committed text.
    setFlag(ItemAcceptsInputMethod, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setActiveFocusOnTab(true);
    // The viewport is drawn anew on each change; opaque paint is not assumed.
    setOpaquePainting(false);
    // positionAt() and paint() divide by the cell width and the line height, so both are set
    // before the item is used.
    updateMetrics();
}

// Line feeds are found with QStringView::indexOf, which scans many
// characters a step: a 20 MB text is read in a few milliseconds, where a
// loop over its characters takes tens.
int KavrinLongTextView::longestLineOf(const QString &text)
{
    const QStringView view(text);
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype feed = view.indexOf(QLatin1Char('\n')); feed >= 0; feed = view.indexOf(QLatin1Char('\n'), start)) {
        longest = qMax(longest, feed - start);
        start = feed + 1;
    }
    // The last line has no line feed after it, so the loop misses it. For "ab\ncde" the loop finds
    // 2, and this step gives 6 - 3 = 3.
    longest = qMax(longest, view.size() - start);
    return int(qMin<qsizetype>(longest, std::numeric_limits<int>::max()));
}

void KavrinLongTextView::setText(const QString &text)
{
    // The same text still goes through when there is history to drop: setting a text is a fresh
    // start that cannot be undone.
    if (text == m_text && m_undo.isEmpty() && m_redo.isEmpty())
        return;
    // The old sizes are read before the rebuild, because afterTextChange() compares them with the
    // new ones.
    const int oldLines = lineCount();
    const int oldLongest = m_longest;
    m_text = text;
    rebuildLines();
    m_undo.clear();
    m_redo.clear();
    emit undoStateChanged();
    m_anchor = 0;
    m_cursor = 0;
    emit cursorPositionChanged();
    emit selectionChanged();
    emit cursorRectangleChanged();
    afterTextChange(oldLines, oldLongest);
}

// Builds the index from nothing in one pass; replace() patches it instead. "ab\ncd\nef" gives the
// starts 0, 3 and 6.
void KavrinLongTextView::rebuildLines()
{
    m_lineStarts.clear();
    m_lineStarts.push_back(0);
    const QStringView view(m_text);
    qsizetype longest = 0;
    for (qsizetype feed = view.indexOf(QLatin1Char('\n')); feed >= 0; feed = view.indexOf(QLatin1Char('\n'), feed + 1)) {
        longest = qMax(longest, feed - m_lineStarts.back());
        m_lineStarts.push_back(int(feed + 1));
    }
    longest = qMax(longest, view.size() - m_lineStarts.back());
    m_longest = int(qMin<qsizetype>(longest, std::numeric_limits<int>::max()));
}

// The end is the position of the line feed, which is not counted in the line; the last line ends
// where the text does.
int KavrinLongTextView::lineEnd(int line) const
{
    if (line + 1 < lineCount())
        return lineStart(line + 1) - 1;
    return length();
}

int KavrinLongTextView::lineOf(int position) const
{
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), position);
    return int(it - m_lineStarts.begin()) - 1;
}

// The arguments are the line count and longest line from before the edit. The content size is
// reported only when one of them changed, so most typing within a shorter line leaves the
// scrollable area alone.
void KavrinLongTextView::afterTextChange(int oldLines, int oldLongest)
{
    emit textChanged();
    if (oldLines != lineCount() || oldLongest != m_longest)
        emit contentSizeChanged();
    update();
}

// The one place that changes part of the text. The range is clamped to the text, and an edit that
// neither removes nor inserts leaves no undo step. With `record` false the history stays
// untouched, which is how applyStep() replays a step.
void KavrinLongTextView::replace(int start, int end, const QString &text, bool record, bool typing)
{
    start = qBound(0, start, length());
    end = qBound(start, end, length());
    if (start == end && text.isEmpty())
        return;
    const int oldLines = lineCount();
    const int oldLongest = m_longest;
    // Taken before the text changes, as undo needs these characters to put them back.
    const QString removed = m_text.mid(start, end - start);

    if (record) {
        // A run of typing becomes one undo step: both edits must be pure typing, and the new one
        // must start where the last ended. With "a" typed at 5, a "b" at 6 joins it since 5 + 1 =
        // 6; at any other place it starts a new step. The joined step keeps the caret and anchor
        // from before its first character.
        const bool joins = typing && !m_undo.isEmpty() && m_undo.last().typing && removed.isEmpty()
                           && m_undo.last().removed.isEmpty()
                           && m_undo.last().position + m_undo.last().inserted.size() == start;
        if (joins) {
            m_undo.last().inserted += text;
        } else {
            m_undo.append(Step{start, removed, text, m_cursor, m_anchor, typing});
        }
        // A new edit makes the undone steps invalid, as their positions refer to a text that no
        // longer follows.
        m_redo.clear();
        emit undoStateChanged();
    }

    m_text.replace(start, end - start, text);

    // The line index: starts inside the replaced range go, the later ones
    // move by the change in length, and each line feed brought in adds one.
    const int delta = int(text.size()) - (end - start);
    // A line start s belongs to the line feed at s - 1, so the starts to drop are those above
    // `start` up to and including `end`. In "ab\ncd\nef" with starts 0, 3 and 6, replacing 1 to 4
    // by "x" drops 3 and moves 6 by -2 to 4, which fits "axd\nef".
    auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), start);
    auto last = std::upper_bound(first, m_lineStarts.end(), end);
    const size_t at = size_t(first - m_lineStarts.begin());
    m_lineStarts.erase(first, last);
    for (size_t i = at; i < m_lineStarts.size(); ++i)
        m_lineStarts[i] += delta;
    std::vector<int> added;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            added.push_back(start + i + 1);
    }
    // The new starts are ascending, lie above `start` and come before the moved ones, so inserting
    // them here keeps the index sorted for the binary searches.
    m_lineStarts.insert(m_lineStarts.begin() + qsizetype(at), added.begin(), added.end());

    // Measured anew over all lines, since the edit may have shortened or split the line that was
    // longest. This walks the index, not the characters.
    int longest = 0;
    for (int line = 0; line < lineCount(); ++line)
        longest = qMax(longest, lineEnd(line) - lineStart(line));
    m_longest = longest;

    afterTextChange(oldLines, oldLongest);
}

void KavrinLongTextView::insert(int position, const QString &text)
{
    if (text.isEmpty())
        return;
    position = qBound(0, position, length());
    const int cursor = m_cursor;
    const int anchor = m_anchor;
    replace(position, position, text, true);
    // Positions at or after the insertion move with the text, as a
    // TextEdit's caret does.
    const int n = int(text.size());
    // The anchor is set first and moveCursor() told to keep it, so that a selection survives the
    // insertion.
    m_anchor = anchor >= position ? anchor + n : anchor;
    moveCursor(cursor >= position ? cursor + n : cursor, true);
}

void KavrinLongTextView::remove(int start, int end)
{
    if (start > end)
        std::swap(start, end);
    start = qBound(0, start, length());
    end = qBound(start, end, length());
    if (start == end)
        return;
    // Where a position lands once the range is gone: before it unchanged, inside it at its start,
    // after it moved back. Removing 2 to 5 takes 1 to 1, 3 to 2 and 7 to 4.
    auto shifted = [&](int p) { return p <= start ? p : (p >= end ? p - (end - start) : start); };
    const int cursor = shifted(m_cursor);
    const int anchor = shifted(m_anchor);
    replace(start, end, QString(), true);
    m_anchor = anchor;
    moveCursor(cursor, true);
}

// Replaces several ranges of equal length and returns how many. The starts must be ascending and
// the ranges inside the text without overlap, though they may touch; otherwise nothing changes and
// the result is 0.
int KavrinLongTextView::replaceRanges(const QList<int> &starts, int length, const QString &text)
{
    if (starts.isEmpty() || length < 0)
        return 0;
    // All ranges are checked before the text is touched, so a bad one cannot leave the work half
    // done.
    for (int i = 0; i < starts.size(); ++i) {
        if (starts.at(i) < 0 || starts.at(i) + length > this->length())
            return 0;
        if (i > 0 && starts.at(i) < starts.at(i - 1) + length)
            return 0;
    }
    // One step: the span from the first to the last range, rebuilt.
    const int from = starts.first();
    // For "ab--ab!" with starts 0 and 4, length 2 and the text "x", the span 0 to 6 is rebuilt as
    // "x--x". One undo then takes back every replacement, and the line index is updated once.
    const int to = starts.last() + length;
    QString span;
    int at = from;
    for (int s : starts) {
        span += QStringView(m_text).mid(at, s - at);
        span += text;
        at = s + length;
    }
    replace(from, to, span, true);
    m_anchor = from + int(span.size());
    moveCursor(m_anchor, true);
    return int(starts.size());
}

QString KavrinLongTextView::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

void KavrinLongTextView::setCursorPosition(int position)
{
    moveCursor(qBound(0, position, length()), false);
}

// The caret is kept within the text here, so callers may pass one position too far either way.
// With `keepAnchor` the selection stretches from the anchor to the caret; without it the selection
// collapses.
void KavrinLongTextView::moveCursor(int position, bool keepAnchor)
{
    position = qBound(0, position, length());
    const int oldStart = selectionStart();
    const int oldEnd = selectionEnd();
    const bool moved = position != m_cursor;
    m_cursor = position;
    if (!keepAnchor)
        m_anchor = position;
    if (moved)
        emit cursorPositionChanged();
    if (oldStart != selectionStart() || oldEnd != selectionEnd())
        emit selectionChanged();
    // Sent even when the position stays the same, because after an edit the same position can lie
    // on another line or column.
    emit cursorRectangleChanged();
    update();
}

// The caret ends up at `end`, so later extending moves that side; `end` is clamped in
// moveCursor().
void KavrinLongTextView::select(int start, int end)
{
    m_anchor = qBound(0, start, length());
    moveCursor(end, true);
}

void KavrinLongTextView::deselect()
{
    moveCursor(m_cursor, false);
}

void KavrinLongTextView::selectAll()
{
    select(0, length());
}

// Replays a step without recording it. Forward swaps the removed text for the inserted one and
// puts the caret after it; backward does the reverse and restores the caret and anchor from before
// the edit. It fits only a text in the state the step was made for, which the order of the two
// stacks provides.
void KavrinLongTextView::applyStep(const Step &step, bool forward)
{
    if (forward) {
        replace(step.position, step.position + int(step.removed.size()), step.inserted, false);
        m_anchor = step.position + int(step.inserted.size());
        moveCursor(m_anchor, true);
    } else {
        replace(step.position, step.position + int(step.inserted.size()), step.removed, false);
        m_anchor = qBound(0, step.anchorBefore, length());
        moveCursor(step.cursorBefore, true);
    }
}

void KavrinLongTextView::undo()
{
    if (m_undo.isEmpty())
        return;
    const Step step = m_undo.takeLast();
    applyStep(step, false);
    m_redo.append(step);
    // Signalled after the step has reached the other stack, so a listener sees both stacks up to
    // date.
    emit undoStateChanged();
}

void KavrinLongTextView::redo()
{
    if (m_redo.isEmpty())
        return;
    Step step = m_redo.takeLast();
    // A redone step no longer counts as typing, so characters typed right after it start a step of
    // their own.
    step.typing = false;
    applyStep(step, true);
    m_undo.append(step);
    emit undoStateChanged();
}

void KavrinLongTextView::copy()
{
    // An empty selection leaves the clipboard as it is.
    if (selectionEnd() > selectionStart())
        QGuiApplication::clipboard()->setText(selectedText());
}

void KavrinLongTextView::cut()
{
    if (m_readOnly || selectionEnd() == selectionStart())
        return;
    // Copying comes first, since remove() takes the selected text away.
    copy();
    remove(selectionStart(), selectionEnd());
}

void KavrinLongTextView::paste()
{
    if (m_readOnly)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const int start = selectionStart();
    // The selection is replaced in one call, so a single undo both removes the pasted text and
    // brings the old one back.
    replace(start, selectionEnd(), text, true);
    m_anchor = start + int(text.size());
    moveCursor(m_anchor, true);
}

bool KavrinLongTextView::canPaste() const
{
    return !m_readOnly && !QGuiApplication::clipboard()->text().isEmpty();
}

QRectF KavrinLongTextView::cursorRectangle() const
{
    const int line = lineOf(m_cursor);
    const int column = m_cursor - lineStart(line);
    return QRectF(m_padding + column * m_cell, m_padding + line * m_lineHeight, 1, m_lineHeight);
}

// The inverse of cursorRectangle(), also in content coordinates. Points above or below the text go
// to the first or last line, and points past a line's end go to its end.
int KavrinLongTextView::positionAt(qreal x, qreal y) const
{
    const int line = qBound(0, int(qFloor((y - m_padding) / m_lineHeight)), lineCount() - 1);
    const int length = lineEnd(line) - lineStart(line);
    const qreal column = (x - m_padding) / m_cell;
    // Rounds to the nearest gap between characters, not to the character hit: with a cell of 8 and
    // no padding, x = 11 gives column 1 and x = 13 column 2.
    const int c = column <= 0 ? 0 : int(qMin<qreal>(qRound64(column), length));
    return lineStart(line) + c;
}

qreal KavrinLongTextView::contentWidth() const
{
    // Room for the caret after the last character.
    return (m_longest + 1) * m_cell;
}

// The padding is left out here and in contentWidth(), although cursorRectangle() and paint() add
// it.
qreal KavrinLongTextView::contentHeight() const
{
    return lineCount() * m_lineHeight;
}

void KavrinLongTextView::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    updateMetrics();
    emit fontChanged();
    emit contentSizeChanged();
    emit cursorRectangleChanged();
    update();
}

void KavrinLongTextView::updateMetrics()
{
    const QFontMetricsF metrics(m_font);
    // At least 1, as this is a divisor. The width of "0" stands for every character, so columns
    // match the drawn glyphs only in a font of fixed width.
    m_cell = qMax<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    m_lineHeight = qMax<qreal>(1, qCeil(metrics.height()));
    m_ascent = metrics.ascent();
}

void KavrinLongTextView::setColour(QColor &member, const QColor &colour)
{
    if (colour == member)
        return;
    member = colour;
    emit colorsChanged();
    update();
}

void KavrinLongTextView::setColor(const QColor &color)
{
    setColour(m_color, color);
}

void KavrinLongTextView::setSelectionColor(const QColor &color)
{
    setColour(m_selectionColor, color);
}

void KavrinLongTextView::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged();
    // canPaste() depends on the read-only state, so it changes along with it.
    emit canPasteChanged();
    update();
}

void KavrinLongTextView::setPadding(qreal padding)
{
    if (qFuzzyCompare(padding, m_padding))
        return;
    m_padding = padding;
    emit paddingChanged();
    emit cursorRectangleChanged();
    update();
}

void KavrinLongTextView::setContentX(qreal x)
{
    // qFuzzyCompare() compares relative to the size of its values and is of no use near 0, a
    // common scroll position; adding 1 to both sides avoids that.
    if (qFuzzyCompare(x + 1, m_contentX + 1))
        return;
    m_contentX = x;
    emit contentXChanged();
    update();
}

void KavrinLongTextView::setContentY(qreal y)
{
    if (qFuzzyCompare(y + 1, m_contentY + 1))
        return;
    m_contentY = y;
    emit contentYChanged();
    update();
}

void KavrinLongTextView::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    painter->setFont(m_font);
    const int firstLine = qMax(0, int(qFloor((m_contentY - m_padding) / m_lineHeight)));
    const int lastLine = qMin(lineCount() - 1, int(qFloor((m_contentY + height() - m_padding) / m_lineHeight)));
    // One column of margin on each side, for a glyph that overhangs its cell.
    const qint64 firstColumn = qMax<qint64>(0, qint64(qFloor((m_contentX - m_padding) / m_cell)) - 1);
    const int columns = int(qCeil(width() / m_cell)) + 3;
    const int selStart = selectionStart();
    const int selEnd = selectionEnd();

    for (int line = firstLine; line <= lastLine; ++line) {
        const int start = lineStart(line);
        const int end = lineEnd(line);
        const qreal top = m_padding + line * m_lineHeight - m_contentY;
        const qreal left = m_padding + firstColumn * m_cell - m_contentX;

        // A selection that ends exactly at this line's start passes the test, but then `b` is 0
        // and nothing is filled.
        if (selEnd > selStart && selStart <= end && selEnd >= start) {
            // The line feed of a selected line end shows as one cell.
            const qint64 a = qMax<qint64>(selStart - start, firstColumn);
            const qint64 b = qMin<qint64>(selEnd - start + (selEnd > end ? 1 : 0), firstColumn + columns);
            if (b > a)
                painter->fillRect(QRectF(left + (a - firstColumn) * m_cell, top, (b - a) * m_cell, m_lineHeight),
                                  m_selectionColor);
        }

        if (firstColumn < end - start) {
            // Only the visible columns are copied, so a line of millions of characters costs no
            // more to draw than a short one.
            QString slice = m_text.mid(start + int(firstColumn), int(qMin<qint64>(columns, end - start - firstColumn)));
            // A control character such as a tab becomes a space in the copy, so it takes exactly
            // one cell and the rest of the line stays on the grid.
            for (QChar &c : slice) {
                if (c.category() == QChar::Other_Control)
                    c = QLatin1Char(' ');
            }
            painter->setPen(m_color);
            painter->drawText(QPointF(left, top + m_ascent), slice);
        }
    }

    if (hasActiveFocus() && !m_readOnly) {
        const QRectF caret = cursorRectangle().translated(-m_contentX, -m_contentY);
        // The caret is an eighth of a cell wide but at least 1: a cell of 16 gives 2.
        painter->fillRect(QRectF(caret.x(), caret.y(), qMax<qreal>(1, qRound(m_cell / 8)), caret.height()), m_color);
    }
}

// Skips separators first and then one word, in the given direction. In "ab cd", going forward from
// 0 gives 2 and then 5; going back from 5 gives 3 and then 0.
int KavrinLongTextView::wordBoundary(int position, int direction) const
{
    int p = position;
    if (direction > 0) {
        while (p < length() && !isWordChar(m_text.at(p)))
            ++p;
        while (p < length() && isWordChar(m_text.at(p)))
            ++p;
    } else {
        while (p > 0 && !isWordChar(m_text.at(p - 1)))
            --p;
        while (p > 0 && isWordChar(m_text.at(p - 1)))
            --p;
    }
    return p;
}

// The order of the branches matters: copying and moving come before the read-only check and so
// work in a read-only view, and all that follows it edits. Cut and paste check the state
// themselves, while undo and redo are checked here because undo() and redo() do not.
void KavrinLongTextView::keyPressEvent(QKeyEvent *event)
{
    const int line = lineOf(m_cursor);
    const int column = m_cursor - lineStart(line);
    // A page keeps one line of the old view: a height of 200 with lines of 20 moves by 9. It is at
    // least 1, so the key moves the caret even in a very low view.
    const int page = qMax(1, int(height() / m_lineHeight) - 1);
    // Keeps the column where the target line is long enough. The column comes from the caret at
    // each key press, so passing through a shorter line loses the old one.
    auto toLine = [&](int target) {
        target = qBound(0, target, lineCount() - 1);
        return lineStart(target) + qMin(column, lineEnd(target) - lineStart(target));
    };
    // The target is worked out only for the key that matches: a word move
    // scans the text, which can be millions of characters of one word.
    auto moveTo = [&](QKeySequence::StandardKey plain, QKeySequence::StandardKey extend,
                      const std::function<int()> &target) {
        if (event->matches(plain)) {
            moveCursor(target(), false);
            return true;
        }
        if (event->matches(extend)) {
            moveCursor(target(), true);
            return true;
        }
        return false;
    };
    // With a selection, a plain left or right key goes to that edge of it instead of one character
    // on from the caret.
    const bool collapse = selectionEnd() > selectionStart() && !(event->modifiers() & Qt::ShiftModifier);

    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Undo)) {
        if (!m_readOnly)
            undo();
    } else if (event->matches(QKeySequence::Redo)) {
        if (!m_readOnly)
            redo();
    } else if (moveTo(QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
                      [&] { return collapse ? selectionEnd() : m_cursor + 1; })
               || moveTo(QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
                         [&] { return collapse ? selectionStart() : m_cursor - 1; })
               || moveTo(QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord,
                         [&] { return wordBoundary(m_cursor, 1); })
               || moveTo(QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
                         [&] { return wordBoundary(m_cursor, -1); })
               || moveTo(QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
                         [&] { return line + 1 < lineCount() ? toLine(line + 1) : length(); })
               || moveTo(QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
                         [&] { return line > 0 ? toLine(line - 1) : 0; })
               || moveTo(QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
                         [&] { return lineStart(line); })
               || moveTo(QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, [&] { return lineEnd(line); })
               || moveTo(QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, [] { return 0; })
               || moveTo(QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument,
                         [&] { return length(); })
               || moveTo(QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage,
                         [&] { return toLine(line + page); })
               || moveTo(QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage,
                         [&] { return toLine(line - page); })) {
        // moved
    } else if (m_readOnly) {
        // Left unaccepted, so that the key can reach a parent item.
        event->ignore();
        return;
    } else if (event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord)) {
        // A selection goes first, whichever delete key it was. Otherwise a surrogate pair before
        // the caret is removed whole, as half of one is not a valid character.
        if (selectionEnd() > selectionStart())
            remove(selectionStart(), selectionEnd());
        else if (event->matches(QKeySequence::DeleteStartOfWord))
            remove(wordBoundary(m_cursor, -1), m_cursor);
        else if (m_cursor > 0)
            remove(m_cursor - (m_cursor > 1 && m_text.at(m_cursor - 1).isLowSurrogate()
                                       && m_text.at(m_cursor - 2).isHighSurrogate() ? 2 : 1),
                   m_cursor);
    } else if (event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord)) {
        if (selectionEnd() > selectionStart())
            remove(selectionStart(), selectionEnd());
        else if (event->matches(QKeySequence::DeleteEndOfWord))
            remove(m_cursor, wordBoundary(m_cursor, 1));
        else if (m_cursor < length())
            remove(m_cursor, m_cursor + (m_text.at(m_cursor).isHighSurrogate() && m_cursor + 1 < length() ? 2 : 1));
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Handled apart from typed text because the key's own text is a carriage return, which
        // isTypeable() rejects, and lines here end in a line feed.
        const int start = selectionStart();
        replace(start, selectionEnd(), QStringLiteral("\n"), true);
        m_anchor = start + 1;
        moveCursor(m_anchor, true);
    } else if (isTypeable(event->text()) && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        const QString typed = event->text();
        const int start = selectionStart();
        // Counts as typing only when nothing was selected, so typing over a selection is an undo
        // step of its own.
        replace(start, selectionEnd(), typed, true, selectionEnd() == start);
        m_anchor = start + int(typed.size());
        moveCursor(m_anchor, true);
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void KavrinLongTextView::mousePressEvent(QMouseEvent *event)
{
    forceActiveFocus(Qt::MouseFocusReason);
    const QPointF p = event->position();
    // The event is in view coordinates, so the scroll offset is added to reach the content. With
    // Shift held the anchor stays and the press extends the selection.
    moveCursor(positionAt(p.x() + m_contentX, p.y() + m_contentY), event->modifiers() & Qt::ShiftModifier);
    m_selecting = true;
    event->accept();
}

void KavrinLongTextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting)
        return;
    const QPointF p = event->position();
    moveCursor(positionAt(p.x() + m_contentX, p.y() + m_contentY), true);
    event->accept();
}

void KavrinLongTextView::mouseReleaseEvent(QMouseEvent *event)
{
    m_selecting = false;
    event->accept();
}

void KavrinLongTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    const int at = positionAt(p.x() + m_contentX, p.y() + m_contentY);
    // Grows both ways from the clicked gap. With no word character on either side both ends stay
    // put and the selection is empty.
    int start = at;
    int end = at;
    while (start > 0 && isWordChar(m_text.at(start - 1)))
        --start;
    while (end < length() && isWordChar(m_text.at(end)))
        ++end;
    select(start, end);
    event->accept();
}

void KavrinLongTextView::focusInEvent(QFocusEvent *event)
{
    QQuickPaintedItem::focusInEvent(event);
    // paint() draws the caret only while the item has focus, so gaining or losing it needs a
    // repaint.
    update();
}

void KavrinLongTextView::focusOutEvent(QFocusEvent *event)
{
    QQuickPaintedItem::focusOutEvent(event);
    update();
}

void KavrinLongTextView::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is taken. An event that carries just a composition in progress is
    // ignored, so it is neither shown nor stored.
    if (m_readOnly || event->commitString().isEmpty()) {
        event->ignore();
        return;
    }
    const QString typed = event->commitString();
    const int start = selectionStart();
    // Joins an undo step in the same way as text typed by key.
    replace(start, selectionEnd(), typed, true, selectionEnd() == start);
    m_anchor = start + int(typed.size());
    moveCursor(m_anchor, true);
    event->accept();
}

// What an input method sees around the caret: its line, at most a thousand
// characters on either side.
int KavrinLongTextView::surroundingStart() const
{
    return qMax(lineStart(lineOf(m_cursor)), m_cursor - 1000);
}

int KavrinLongTextView::surroundingEnd() const
{
    return qMin(lineEnd(lineOf(m_cursor)), m_cursor + 1000);
}

QVariant KavrinLongTextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return !m_readOnly;
    case Qt::ImCursorRectangle:
        // Input methods expect item coordinates, so the scroll offset is taken off.
        return cursorRectangle().translated(-m_contentX, -m_contentY);
    case Qt::ImCursorPosition:
        // Counted from the start of the text given for ImSurroundingText, not of the document.
        // With the caret at 5000 in a line that starts at 0 and runs past 6000, that text covers
        // 4000 to 6000 and the answer is 1000.
        return m_cursor - surroundingStart();
    case Qt::ImAnchorPosition:
        // The anchor may lie outside that stretch, even on another line, so it is clamped to it:
        // with the stretch 4000 to 6000, an anchor at 100 is reported as 0.
        return qBound(surroundingStart(), m_anchor, surroundingEnd()) - surroundingStart();
    case Qt::ImSurroundingText:
        return m_text.mid(surroundingStart(), surroundingEnd() - surroundingStart());
    default:
        return QQuickPaintedItem::inputMethodQuery(query);
    }
}
