#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QtQml/qqmlregistration.h>

// Colours the SQL of one query editor: keywords, function names, numbers,
// single-quoted strings and comments. QML makes one per editor and binds
// `document` to the editor's text document and the five colours to the
// theme. A colour that was never set leaves its tokens in the text's own
// colour. Only an open block comment carries from one line to the next
// (block state 1).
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

    // Lines longer than this are left plain: the text item draws each
    // coloured range of a line by shaping the whole line again, so colouring
    // a line of millions of characters would take minutes and gigabytes.
    static constexpr int MaxHighlightedLine = 10000;

signals:
    void documentChanged();
    void colorsChanged();

protected:
    void highlightBlock(const QString &text) override;

private:
    enum Kind { Keyword, Function, String, Comment, Number, KindCount };

    // The format property that marks a range with its kind (plus one).
    static constexpr int KindProperty = QTextFormat::UserProperty + 0x51;

    void setColor(Kind kind, const QColor &color);
    void recolour(Kind kind);
    void relayout();

    QPointer<QQuickTextDocument> m_document;
    QTextCharFormat m_formats[KindCount];
    QRegularExpression m_keywords;
    QRegularExpression m_functions;
    QRegularExpression m_numbers;
    bool m_relayoutQueued = false;
};
