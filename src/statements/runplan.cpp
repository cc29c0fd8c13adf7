#include "runplan.h"

#include "sqlstatements.h"
#include "statementguard.h"

#include <QRegularExpression>

namespace {

// The first word of the code: its leading run of letters, digits and "_"
// after white space.
QStringView firstWord(QStringView code)
{
    qsizetype i = 0;
    while (i < code.size() && code[i].isSpace())
        ++i;
    qsizetype k = i;
    while (k < code.size() && (code[k].isLetterOrNumber() || code[k] == QLatin1Char('_')))
        ++k;
    return code.mid(i, k - i);
}

bool readsRows(const QString &code)
{
    static const QRegularExpression select(QStringLiteral("\\bSELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    const QStringView word = firstWord(code);
    if (word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype after = code.indexOf(word) + word.size();
    return select.match(code, after).hasMatch();
}

bool hasOwnLimit(const QString &code)
{
    static const QRegularExpression limit(QStringLiteral("\\bLIMIT\\s+(?:\\d|:[A-Za-z_]|\\$\\d)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return limit.match(code).hasMatch();
}

// A locking clause: the servers take a LIMIT only before it (MySQL and
// MariaDB refuse one after it), so a locking read gets no clause and its
// rows are cut in the reader, as the rows of any read without one are.
bool locks(const QString &code)
{
    static const QRegularExpression locking(
        QStringLiteral("\\bFOR\\s+(?:UPDATE|SHARE|NO\\s+KEY\\s+UPDATE|KEY\\s+SHARE)\\b"
                       "|\\bLOCK\\s+IN\\s+SHARE\\s+MODE\\b|\\bWITH\\s+LOCK\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return locking.match(code).hasMatch();
}

} // namespace

RunPlan::RunPlan(const QString &text, const QString &driver)
    : m_text(stripLimitClause(text), driver)
    , m_statements(m_text.statementTexts())
{
    const QList<SqlStatement> &statements = m_text.statements();
    m_limitable = statements.size() == 1 && readsRows(statements.first().code)
                  && !hasOwnLimit(statements.first().code) && !locks(statements.first().code);
}

bool RunPlan::readsOnly() const
{
    return StatementGuard::readsOnly(m_statements);
}

QString RunPlan::clause(int rowLimit)
{
    return QStringLiteral("\nLIMIT ") + QString::number(qint64(rowLimit) + 1) + QLatin1Char(' ');
}

SqlText RunPlan::limitedText(int rowLimit) const
{
    if (!m_limitable || rowLimit <= 0)
        return m_text;
    return m_text.statementWith(0, clause(rowLimit), limitMarker());
}

SqlText RunPlan::capped(const SqlText &text, int rowLimit)
{
    return text.statementWith(0, clause(rowLimit), limitMarker());
}

QString RunPlan::limitMarker()
{
    return QStringLiteral("/* vorla:limit */");
}

QString RunPlan::stripLimitClause(const QString &text)
{
    static const QRegularExpression clause(QStringLiteral("\\s*LIMIT\\s+\\d+\\s*\\z"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString marker = limitMarker();
    QString out = text;
    for (;;) {
        const qsizetype at = out.lastIndexOf(marker);
        if (at < 0 || !QStringView(out).mid(at + marker.size()).trimmed().isEmpty())
            return out;
        // The clause stands right before the marker; a look at its last
        // stretch keeps a long text from being searched whole.
        const qsizetype from = qMax<qsizetype>(0, at - 200);
        const QRegularExpressionMatch m = clause.match(QStringView(out).mid(from, at - from));
        if (!m.hasMatch())
            return out;
        out.truncate(from + m.capturedStart());
    }
}
