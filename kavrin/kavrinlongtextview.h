#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

// A plain-text editing area for texts whose lines are too long for a
// TextEdit, which lays out and keeps the glyphs of a whole line at once (a
// line of 20 million characters costs it gigabytes and seconds a keystroke).
// This one keeps the text and the start of each line, and draws only the
// lines and the columns in view: every character takes one cell of the
// monospaced font's width, so a column is found without laying a line out.
// (A tab takes one cell too, and a wide glyph draws across its neighbour.)
//
// The item covers the viewport; `contentX` and `contentY` say which part of
// the content it shows, so that no item is ever placed millions of pixels
// away (the scene graph's float coordinates would lose whole pixels there).
// Positions, `cursorRectangle` and `positionAt` are in content coordinates,
// padding included, as a TextEdit's are in its own.
//
// The members mirror the TextEdit's that the code editor uses, so the
// editor drives either one the same way.
class KavrinLongTextView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int length READ length NOTIFY textChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY textChanged)
    // The number of characters in the longest line.
    Q_PROPERTY(int longestLine READ longestLine NOTIFY textChanged)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(QRectF cursorRectangle READ cursorRectangle NOTIFY cursorRectangleChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY colorsChanged)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal topPadding READ padding NOTIFY paddingChanged)
    Q_PROPERTY(qreal leftPadding READ padding NOTIFY paddingChanged)
    // The text's extent without the padding.
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentSizeChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentSizeChanged)
    Q_PROPERTY(qreal contentX READ contentX WRITE setContentX NOTIFY contentXChanged)
    Q_PROPERTY(qreal contentY READ contentY WRITE setContentY NOTIFY contentYChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight NOTIFY fontChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoStateChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY undoStateChanged)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY canPasteChanged)

public:
    explicit KavrinLongTextView(QQuickItem *parent = nullptr);

    // The longest line of `text`, in characters: what decides whether a text
    // needs this view rather than a TextEdit.
    static int longestLineOf(const QString &text);

    QString text() const { return m_text; }
    // A new whole text: the caret goes to the start and the undo history is
    // emptied, as with a TextEdit.
    void setText(const QString &text);
    int length() const { return int(m_text.size()); }
    int lineCount() const { return int(m_lineStarts.size()); }
    int longestLine() const { return m_longest; }

    int cursorPosition() const { return m_cursor; }
    void setCursorPosition(int position);
    int selectionStart() const { return qMin(m_anchor, m_cursor); }
    int selectionEnd() const { return qMax(m_anchor, m_cursor); }
    QString selectedText() const;
    QRectF cursorRectangle() const;

    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionColor(const QColor &color);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    qreal padding() const { return m_padding; }
    void setPadding(qreal padding);
    qreal contentWidth() const;
    qreal contentHeight() const;
    qreal contentX() const { return m_contentX; }
    void setContentX(qreal x);
    qreal contentY() const { return m_contentY; }
    void setContentY(qreal y);
    qreal lineHeight() const { return m_lineHeight; }
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    bool canPaste() const;

    // Edits, each one step of the undo history; positions are clamped to the
    // text. Read-only blocks none of them: as with a TextEdit, read-only
    // stops the user, not the host.
    Q_INVOKABLE void insert(int position, const QString &text);
    Q_INVOKABLE void remove(int start, int end);
    // Replaces `length` characters at each of `starts` (ascending, not
    // overlapping, inside the text) by `text` in one step; returns how many
    // were replaced, 0 (and no edit) for a list that breaks those rules.
    Q_INVOKABLE int replaceRanges(const QList<int> &starts, int length, const QString &text);
    Q_INVOKABLE void select(int start, int end);
    Q_INVOKABLE void deselect();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void cut();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void paste();
    // The position nearest a point in content coordinates.
    Q_INVOKABLE int positionAt(qreal x, qreal y) const;

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();
    void cursorRectangleChanged();
    void fontChanged();
    void colorsChanged();
    void readOnlyChanged();
    void paddingChanged();
    void contentSizeChanged();
    void contentXChanged();
    void contentYChanged();
    void undoStateChanged();
    void canPasteChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    struct Step
    {
        int position = 0;
        QString removed;
        QString inserted;
        int cursorBefore = 0;
        int anchorBefore = 0;
        // Typed characters join the step before them while they follow it.
        bool typing = false;
    };

    void rebuildLines();
    // Replaces [start, end) by `text`, keeps the line index in step, and
    // records the change on the undo history unless `record` is false.
    void replace(int start, int end, const QString &text, bool record, bool typing = false);
    void applyStep(const Step &step, bool forward);
    void moveCursor(int position, bool keepAnchor);
    int lineOf(int position) const;
    int lineStart(int line) const { return int(m_lineStarts[size_t(line)]); }
    int lineEnd(int line) const;
    int wordBoundary(int position, int direction) const;
    void updateMetrics();
    void setColour(QColor &member, const QColor &colour);
    int surroundingStart() const;
    int surroundingEnd() const;
    void afterTextChange(int oldLines, int oldLongest);

    QString m_text;
    // The position of the first character of each line; never empty.
    std::vector<int> m_lineStarts{0};
    int m_longest = 0;
    int m_cursor = 0;
    int m_anchor = 0;
    QFont m_font;
    qreal m_cell = 8;
    qreal m_lineHeight = 16;
    qreal m_ascent = 12;
    QColor m_color = Qt::black;
    QColor m_selectionColor = QColor(0, 120, 215, 64);
    bool m_readOnly = false;
    qreal m_padding = 0;
    qreal m_contentX = 0;
    qreal m_contentY = 0;
    QList<Step> m_undo;
    QList<Step> m_redo;
    bool m_selecting = false;
};
