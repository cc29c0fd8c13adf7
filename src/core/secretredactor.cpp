#include "secretredactor.h"

#include <QRegularExpression>
#include <QVariantList>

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
        QStringLiteral("([A-Za-z][A-Za-z0-9+.\\-]*://[^\\s/:@]*:)([^\\s/]*)@"));
    return re;
}

// Where a value that starts at `from` ends (one past its last character).
qsizetype valueEnd(const QString &text, qsizetype from)
{
    const qsizetype n = text.size();
    if (from < n && text.at(from) == QLatin1Char('{')) {
        // ODBC: "}}" inside braces is a literal brace.
        for (qsizetype i = from + 1; i < n; ++i) {
            if (text.at(i) == QLatin1Char('}')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('}')) {
                    ++i;
                    continue;
                }
                return i + 1;
            }
        }
        return n;
    }
    if (from < n && text.at(from) == QLatin1Char('\'')) {
        // libpq: a backslash escapes the next character.
        for (qsizetype i = from + 1; i < n; ++i) {
            if (text.at(i) == QLatin1Char('\\'))
                ++i;
            else if (text.at(i) == QLatin1Char('\''))
                return i + 1;
        }
        return n;
    }
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'), from);
    return semicolon < 0 ? n : semicolon;
}
}

QString SecretRedactor::redact(const QString &text)
{
    QString out;
    qsizetype pos = 0;
    QRegularExpressionMatchIterator it = keyPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() < pos)
            continue; // inside a value already masked
        const qsizetype start = m.capturedEnd();
        const qsizetype end = valueEnd(text, start);
        out += QStringView(text).mid(pos, start - pos);
        out += Mask;
        pos = end;
    }
    out += QStringView(text).mid(pos);

    if (out.contains(QLatin1String("://")))
        out.replace(urlPattern(), QStringLiteral("\\1") + Mask + QStringLiteral("@"));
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
