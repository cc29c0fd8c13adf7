// libFuzzer target of the password masking (SecretRedactor::redact).
//
// An input is a form byte, then a prefix, a secret and a suffix, cut at the
// first two NUL bytes (missing parts are empty). The secret is written in
// the form the byte picks (a plain, braced, double- or single-quoted
// key-value pair, a URL's password, or a URL's password after a braced
// value), escaped as that form needs, with U+E000 between its characters;
// prefix and suffix go in as they are, without U+E000. Checked: no U+E000 is
// left (no character of the secret survives whatever surrounds it), masking
// the output again changes nothing, and a text with neither a key nor "://"
// comes back unchanged. A broken property aborts with the texts on standard
// error.
#include "secretredactor.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

const QChar kMark(0xE000);

[[noreturn]] void fail(const char *property, const QString &input, const QString &output)
{
    std::fprintf(stderr, "broken: %s\ninput: %s\noutput: %s\n", property, input.toUtf8().constData(),
                 output.toUtf8().constData());
    std::abort();
}

QString part(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.remove(kMark);
    return text;
}

// The secret's characters with the mark after each (a surrogate pair is
// one character).
QString marked(const QString &secret)
{
    QString out;
    for (qsizetype i = 0; i < secret.size(); ++i) {
        out += secret.at(i);
        if (secret.at(i).isHighSurrogate() && i + 1 < secret.size() && secret.at(i + 1).isLowSurrogate())
            out += secret.at(++i);
        out += kMark;
    }
    return out + kMark;
}

QString doubled(QString text, QChar c)
{
    return text.replace(c, QString(2, c));
}

// The secret in its form, escaped so that the form holds it whole.
QString secretIn(int form, QString secret)
{
    switch (form % 6) {
    case 0: {
        // A plain value ends at ";"; starting with a brace, a quote or the
        // mask it would read as another form.
        secret.remove(QLatin1Char(';'));
        return QStringLiteral("PWD=") + kMark + marked(secret);
    }
    case 1:
        return QStringLiteral("PWD={") + doubled(marked(secret), QLatin1Char('}')) + QLatin1Char('}');
    case 2:
        secret.remove(QLatin1Char('\\'));
        return QStringLiteral("Password=\"") + doubled(marked(secret), QLatin1Char('"')) + QLatin1Char('"');
    case 3:
        secret.remove(QLatin1Char('\\'));
        return QStringLiteral("password='") + doubled(marked(secret), QLatin1Char('\'')) + QLatin1Char('\'');
    default: {
        // A URL's password holds no blank and no slash.
        QString clean;
        for (const QChar c : secret) {
            if (!c.isSpace() && c != QLatin1Char('/'))
                clean += c;
        }
        const QString password = marked(clean) + QLatin1Char('@');
        return form % 6 == 4 ? QStringLiteral("postgresql://u:") + password
                             : QStringLiteral("PWD={a postgresql://u}:") + password + QStringLiteral("db/app");
    }
    }
}

bool mentionsSecrets(const QString &text)
{
    return text.contains(QLatin1String("PWD"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive) || text.contains(QLatin1String("://"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int form = data[0];
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QList<QByteArray> parts = rest.split('\0');
    QString prefix = part(parts.value(0));
    const QString secret = part(parts.value(1));
    const QString suffix = part(parts.value(2));

    // A word character glued to the key makes another key ("X_PWD").
    if (!prefix.isEmpty() && (prefix.back().isLetterOrNumber() || prefix.back() == QLatin1Char('_')
                              || prefix.back().isMark()))
        prefix += QLatin1Char(' ');
    const QString input = prefix + secretIn(form, secret) + suffix;
    const QString output = SecretRedactor::redact(input);
    if (output.contains(kMark))
        fail("no character of the secret is left", input, output);
    if (SecretRedactor::redact(output) != output)
        fail("masking is idempotent", input, output);

    // The surroundings alone: left as they are without a key or a URL.
    const QString plain = prefix + suffix;
    const QString plainOutput = SecretRedactor::redact(plain);
    if (!mentionsSecrets(plain) && plainOutput != plain)
        fail("a text without a key or a URL is kept", plain, plainOutput);
    if (SecretRedactor::redact(plainOutput) != plainOutput)
        fail("masking is idempotent", plain, plainOutput);
    return 0;
}
