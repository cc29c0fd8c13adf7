#include "secretredactor.h"

#include <QList>
#include <QRegularExpression>
#include <QVariantList>

#include <algorithm>

namespace {
const QString Mask = QStringLiteral("***");

// The key must not be the tail of a longer word ("OLDPWD=").
const QRegularExpression &keyPattern()
{
    static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_])(?:PWD|PASSWORD)\\s*=\\s*"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// scheme://user:password@ — the last "@" of the authority ends the password.
const QRegularExpression &urlPattern()
{
    static const QRegularExpression re(
        QStringLiteral("[A-Za-z][A-Za-z0-9+.\\-]*://[^\\s/:@]*:([^\\s/]*)@"));
    return re;
}

bool isBlank(QChar c)
{
    return c.isSpace();
}

// Where a value ends once its quoted or braced part is closed: at the next
// separator, so that nothing glued to the closing mark ("PWD={x}y") is left
// in the clear. `spaceEnds`: a blank separates too (libpq's quoted values).
qsizetype toSeparator(const QString &text, qsizetype from, bool spaceEnds)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char(';') || (spaceEnds && isBlank(text.at(i))))
            return i;
    }
    return text.size();
}

// The mask itself, as an earlier masking left it: followed by nothing or a
// separator. Read as already masked, which makes masking idempotent.
bool isMask(const QString &text, qsizetype from)
{
    if (QStringView(text).mid(from, Mask.size()) != Mask)
        return false;
    const qsizetype after = from + Mask.size();
    return after == text.size() || text.at(after) == QLatin1Char(';') || text.at(after) == QLatin1Char('@')
        || isBlank(text.at(after));
}

// Where a value that starts at `from` ends (one past its last character).
qsizetype valueEnd(const QString &text, qsizetype from)
{
    const qsizetype n = text.size();
    if (isMask(text, from))
        return from + Mask.size();
    if (from < n && text.at(from) == QLatin1Char('{')) {
        // ODBC: "}}" inside braces is a literal brace.
        for (qsizetype i = from + 1; i < n; ++i) {
            if (text.at(i) == QLatin1Char('}')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('}')) {
                    ++i;
                    continue;
                }
                return toSeparator(text, i + 1, false);
            }
        }
        return n;
    }
    if (from < n && (text.at(from) == QLatin1Char('\'') || text.at(from) == QLatin1Char('"'))) {
        // libpq: a backslash escapes the next character; elsewhere a doubled
        // quote is one quote.
        const QChar quote = text.at(from);
        for (qsizetype i = from + 1; i < n; ++i) {
            if (text.at(i) == QLatin1Char('\\')) {
                ++i;
            } else if (text.at(i) == quote) {
                if (i + 1 < n && text.at(i + 1) == quote) {
                    ++i;
                    continue;
                }
                return toSeparator(text, i + 1, true);
            }
        }
        return n;
    }
    return toSeparator(text, from, false);
}

struct Span
{
    qsizetype start;
    qsizetype end;
};

// The text with every unpaired surrogate as U+FFFD, one unit for one: the
// patterns find nothing at all in text that is not valid UTF-16, and a
// secret must not pass because of a broken character near it.
QString validUtf16(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

// One pass of the masking.
QString maskOnce(const QString &original)
{
    // Positions found in the repaired text hold in the original, whose
    // characters outside the masks are kept as they are.
    const QString text = validUtf16(original);
    // Every secret is found in the text as given, each key's value and each
    // URL's password on its own, and the spans are masked together: a
    // secret then survives neither what precedes it nor a value that hides
    // another form (a URL inside a braced value).
    QList<Span> spans;
    QRegularExpressionMatchIterator keys = keyPattern().globalMatch(text);
    while (keys.hasNext()) {
        const qsizetype start = keys.next().capturedEnd();
        spans.append({start, valueEnd(text, start)});
    }
    if (text.contains(QLatin1String("://"))) {
        QRegularExpressionMatchIterator urls = urlPattern().globalMatch(text);
        while (urls.hasNext()) {
            const QRegularExpressionMatch m = urls.next();
            // A password reaches to the authority's last "@"; one that
            // reads "***@" was masked before and reaches no further.
            const qsizetype start = m.capturedStart(1);
            spans.append({start, isMask(text, start) ? start + Mask.size() : m.capturedEnd(1)});
        }
    }
    if (spans.isEmpty())
        return original;
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.start < b.start; });

    QString out;
    out.reserve(original.size());
    qsizetype pos = 0;
    for (qsizetype i = 0; i < spans.size();) {
        const qsizetype start = spans.at(i).start;
        qsizetype end = spans.at(i).end;
        for (++i; i < spans.size() && spans.at(i).start <= end; ++i)
            end = std::max(end, spans.at(i).end);
        out += QStringView(original).mid(pos, start - pos);
        out += Mask;
        pos = end;
    }
    out += QStringView(original).mid(pos);
    return out;
}

} // namespace

QString SecretRedactor::redact(const QString &text)
{
    // A mask can join what a blank or a slash kept apart (a URL's user info
    // and an "@" beyond a masked value): the passes go on until one changes
    // nothing, so that masking the result again changes nothing either.
    // Each pass only turns text into masks, so this ends within a few.
    QString out = maskOnce(text);
    for (int pass = 0; pass < 16; ++pass) {
        QString again = maskOnce(out);
        if (again == out)
            break;
        out = std::move(again);
    }
    return out;
}

QVariant SecretRedactor::redact(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return redact(value.toString());
    case QMetaType::QVariantMap:
        return redact(value.toMap());
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant &item : list)
            item = redact(item);
        return list;
    }
    case QMetaType::QStringList: {
        QStringList list = value.toStringList();
        for (QString &item : list)
            item = redact(item);
        return list;
    }
    default:
        return value;
    }
}

QVariantMap SecretRedactor::redact(const QVariantMap &map)
{
    QVariantMap out = map;
    for (auto it = out.begin(); it != out.end(); ++it)
        it.value() = redact(it.value());
    return out;
}
