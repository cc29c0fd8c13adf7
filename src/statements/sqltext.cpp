#include "sqltext.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool isNameStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The placeholders of one piece of code (or a dollar body, whose "$1" is a
// parameter too), added to `out` unless `seen` holds them.
void placeholdersOf(QStringView code, QList<SqlText::Placeholder> &out, QSet<QString> &seen)
{
    const qsizetype n = code.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = code[i];
        if (c == QLatin1Char(':')) {
            qsizetype k = i;
            while (k < n && code[k] == QLatin1Char(':'))
                ++k;
            if (k - i == 1 && k < n && isNameStart(code[k])) {
                qsizetype e = k + 1;
                while (e < n && (isNameStart(code[e]) || isDigit(code[e])))
                    ++e;
                const QString name = code.mid(k, e - k).toString();
                if (!seen.contains(QLatin1Char('n') + name)) {
                    seen.insert(QLatin1Char('n') + name);
                    out.append({name, false});
                }
                i = e;
                continue;
            }
            i = k;
            continue;
        }
        if (c == QLatin1Char('$') && i + 1 < n && isDigit(code[i + 1])) {
            qsizetype e = i + 1;
            while (e < n && isDigit(code[e]))
                ++e;
            qsizetype from = i + 1;
            while (from < e - 1 && code[from] == QLatin1Char('0'))
                ++from;
            const QString number = code.mid(from, e - from).toString();
            if (!seen.contains(QLatin1Char('p') + number)) {
                seen.insert(QLatin1Char('p') + number);
                out.append({number, true});
            }
            i = e;
            continue;
        }
        ++i;
    }
}

} // namespace

SqlText::SqlText(const QString &text, const QString &driver)
    : m_text(text)
    , m_driver(driver)
    , m_spans(lexSqlSpans(text, driver))
    , m_statements(sqlStatementsOf(text, m_spans))
{
    findPlaceholders();
}

SqlText::SqlText(const QString &text, const QString &driver, const QList<SqlSpan> &spans)
    : m_text(text)
    , m_driver(driver)
    , m_spans(spans)
    , m_statements(sqlStatementsOf(text, m_spans))
{
    findPlaceholders();
}

void SqlText::findPlaceholders()
{
    QSet<QString> seen;
    const QStringView view(m_text);
    for (const SqlSpan &span : std::as_const(m_spans)) {
        if (span.kind == SqlPiece::Code || span.kind == SqlPiece::Dollar)
            placeholdersOf(view.mid(span.begin, span.end - span.begin), m_placeholders, seen);
    }
}

SqlText SqlText::statementWith(int index, const QString &code, const QString &comment) const
{
    const SqlStatement &statement = m_statements.at(index);
    const QString text = statement.text + code + comment;
    QList<SqlSpan> spans;
    for (const SqlSpan &span : m_spans) {
        const int begin = qMax(span.begin, statement.begin);
        const int end = qMin(span.end, statement.end);
        if (begin < end)
            spans.append({span.kind, begin - statement.begin, end - statement.begin});
    }
    const int at = int(statement.text.size());
    spans.append({SqlPiece::Code, at, at + int(code.size())});
    spans.append({SqlPiece::BlockComment, at + int(code.size()), int(text.size())});
    return SqlText(text, m_driver, spans);
}

QStringList SqlText::statementTexts() const
{
    QStringList out;
    out.reserve(m_statements.size());
    for (const SqlStatement &s : m_statements)
        out << s.text;
    return out;
}

bool SqlText::writes() const
{
    return isWriteStatement(m_text, m_spans);
}

SqlSecrets SqlText::secrets() const
{
    return maskSqlSecrets(m_text, m_spans, m_driver);
}

bool SqlText::movesContext() const
{
    static const QRegularExpression moving(QStringLiteral("^(?:set\\s+search_path|use\\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const SqlStatement &s : m_statements) {
        if (moving.match(s.code).hasMatch())
            return true;
    }
    return false;
}

int SqlText::lineOf(int index, int startLine) const
{
    if (index < 0 || index >= m_statements.size())
        return startLine;
    return startLine + int(QStringView(m_text).left(m_statements.at(index).begin).count(QLatin1Char('\n')));
}
