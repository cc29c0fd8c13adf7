#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LogManager;

// The output console's lines for one connection, read from the activity log
// and written into the console's text document: a date line where the day
// changes, then for each entry its statement (white space collapsed, with the
// moment it was sent), its outcome in the colour of its level and, for an
// error, the server's words.
//
// The document holds one block per line, and a change of the log touches only
// the blocks that differ at its two ends: entries leave the log at its front
// and arrive at its end, so with the log full a new entry removes a block or
// two and adds a few, where setting the whole text laid out thousands of
// lines on every statement run. On screen a line is cut after its first
// thousand characters (a statement of megabytes held the window for minutes
// as one laid-out line); plainText, which "Copy console" hands over, keeps
// every line whole. Texts go in as plain text: nothing in a statement or a
// message is read as markup.
class ConsoleLines : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *log READ log WRITE setLog NOTIFY logChanged)
    Q_PROPERTY(QString connectionName READ connectionName WRITE setConnectionName NOTIFY connectionNameChanged)
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    // The colours of date lines, statements, outcomes, warnings and errors,
    // in that order: one list, so a theme switch writes the lines once.
    Q_PROPERTY(QVariantList palette READ palette WRITE setPalette NOTIFY paletteChanged)
    // The connection's entries in the log and the lines made of them.
    Q_PROPERTY(int entryCount READ entryCount NOTIFY linesChanged)
    Q_PROPERTY(int count READ count NOTIFY linesChanged)
    // Every line whole, each ended by a line feed.
    Q_PROPERTY(QString plainText READ plainText NOTIFY linesChanged)
    // {text, color} per line, the text as it is on screen.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)

public:
    static constexpr qsizetype kShownChars = 1000;

    explicit ConsoleLines(QObject *parent = nullptr);

    QObject *log() const;
    void setLog(QObject *log);
    QString connectionName() const { return m_connection; }
    void setConnectionName(const QString &name);
    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    QVariantList palette() const;
    void setPalette(const QVariantList &palette);

    int entryCount() const { return m_entryCount; }
    int count() const { return int(m_lines.size()); }
    QString plainText() const;
    QVariantList lines() const;

    // The colour the document draws line `index` in (for the tests and the
    // theme switch: what is drawn, not what was asked for).
    Q_INVOKABLE QColor drawnColor(int index) const;
    Q_INVOKABLE QString drawnText(int index) const;
    Q_INVOKABLE int drawnCount() const;

signals:
    void logChanged();
    void connectionNameChanged();
    void documentChanged();
    void paletteChanged();
    void linesChanged();

private:
    struct Line
    {
        QString shown;  // as on screen: cut after kShownChars
        QString prefix; // whole line = prefix + body (collapsed when `collapse`)
        QString body;
        bool collapse = false;
        QColor color;
        bool sameAs(const Line &o) const { return color == o.color && shown == o.shown; }
    };

    // One entry's lines, without the date line that may come before them.
    struct Entry
    {
        QString date;
        QList<Line> lines;
    };

    void refresh(bool force);
    QList<Line> build(const QVariantList &entries);
    Entry makeEntry(const QVariantMap &entry) const;
    void write(const QList<Line> &lines, bool whole);

    QPointer<LogManager> m_log;
    QString m_connection;
    QPointer<QQuickTextDocument> m_document;
    enum { DateColor, SqlColor, TextColor, WarnColor, ErrorColor, ColorCount };
    QColor m_palette[ColorCount];
    QList<Line> m_lines; // what the document shows
    QHash<qlonglong, Entry> m_made; // by id, the lines of the entries in m_lines
    QString m_key;       // connection, count, first and last id of its entries
    int m_entryCount = 0;
    bool m_written = false; // whether the document holds m_lines
    bool m_writing = false; // the document's changes are this object's own
};
