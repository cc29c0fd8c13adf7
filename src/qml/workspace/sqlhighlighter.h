#pragma once

#include <QColor>
#include <QPair>
#include <QPointer>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <limits>

// Colours the SQL of one query editor: keywords, function names, numbers,
// single-quoted strings and comments. QML makes one per editor and binds
// `document` to the editor's text document and the five colours to the
// theme. A colour that was never set leaves its tokens in the text's own
// colour. Only an open block comment carries from one line to the next
// (block state 1).
//
// Given the lines in view (`firstViewLine`, `lastViewLine`, 0-based), it
// colours only those and `ViewMargin` lines beyond each edge, and takes the
// colours off lines that leave that stretch; every line still carries its
// comment state. A text item's every keystroke walks all of its lines'
// layouts, and lines with colour ranges make that walk twice as slow: in a
// 1 MB script that is most of a keystroke's time. Without a view
// (`lastViewLine` < 0) every line is coloured.
class SqlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QColor keywordColor READ keywordColor WRITE setKeywordColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor functionColor READ functionColor WRITE setFunctionColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor stringColor READ stringColor WRITE setStringColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor commentColor READ commentColor WRITE setCommentColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor numberColor READ numberColor WRITE setNumberColor NOTIFY colorsChanged)
    Q_PROPERTY(int firstViewLine READ firstViewLine WRITE setFirstViewLine NOTIFY viewChanged)
    Q_PROPERTY(int lastViewLine READ lastViewLine WRITE setLastViewLine NOTIFY viewChanged)

public:
    explicit SqlHighlighter(QObject *parent = nullptr);

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);

    QColor keywordColor() const { return m_formats[Keyword].foreground().color(); }
    QColor functionColor() const { return m_formats[Function].foreground().color(); }
    QColor stringColor() const { return m_formats[String].foreground().color(); }
    QColor commentColor() const { return m_formats[Comment].foreground().color(); }
    QColor numberColor() const { return m_formats[Number].foreground().color(); }
    void setKeywordColor(const QColor &color) { setColor(Keyword, color); }
    void setFunctionColor(const QColor &color) { setColor(Function, color); }
    void setStringColor(const QColor &color) { setColor(String, color); }
    void setCommentColor(const QColor &color) { setColor(Comment, color); }
    void setNumberColor(const QColor &color) { setColor(Number, color); }
    int firstViewLine() const { return m_viewFirst; }
    int lastViewLine() const { return m_viewLast; }
    void setFirstViewLine(int line);
    void setLastViewLine(int line);

    // Lines coloured beyond each edge of the view.
    static constexpr int ViewMargin = 100;

    // Lines longer than this are left plain: the text item draws each
    // coloured range of a line by shaping the whole line again, so colouring
    // a line of millions of characters would take minutes and gigabytes.
    static constexpr int MaxHighlightedLine = 10000;

signals:
    void documentChanged();
    void colorsChanged();
    void viewChanged();

protected:
    void highlightBlock(const QString &text) override;

private:
    enum Kind { Keyword, Function, String, Comment, Number, KindCount };

    // The format property that marks a range with its kind (plus one).
    static constexpr int KindProperty = QTextFormat::UserProperty + 0x51;

    void setColor(Kind kind, const QColor &color);
    void recolour(Kind kind);
    void relayout();
    // Whether the line is in the coloured stretch.
    bool inStretch(int line) const;
    // The coloured stretch as it is now, [first, last]; last < first for none.
    QPair<int, int> stretch() const;
    void moveStretch();
    void rehighlightLines(int first, int last);
    // Reads one line: its tokens go to `mark` when `colour` is set, and the
    // comment state after it is returned.
    int scan(const QString &text, int previousState, bool colour,
             const std::function<void(int, int, Kind)> &mark) const;

    QPointer<QQuickTextDocument> m_document;
    QTextCharFormat m_formats[KindCount];
    QRegularExpression m_keywords;
    QRegularExpression m_functions;
    QRegularExpression m_numbers;
    bool m_relayoutQueued = false;
    // The stretch of characters whose colours changed since the last layout.
    int m_dirtyFrom = -1;
    int m_dirtyTo = -1;
    int m_viewFirst = 0;
    int m_viewLast = -1;
    // The stretch that is coloured now.
    QPair<int, int> m_coloured{0, std::numeric_limits<int>::max()};
    bool m_moveQueued = false;
    bool m_recolourStretch = false;
};
