#pragma once

#include <QString>
#include <QVariant>

// Masks passwords that ride along in connection texts before they are kept
// anywhere readable (the activity log): the value of PWD=, PASSWORD= or
// password= (any case) and the password of a URL's user info become "***".
// A plain value runs to ";" or the end of the text; a braced {...} value
// ("}}" a brace) runs on from its closing brace to the next ";", a quoted
// '...' or "..." value (a backslash or a doubled quote escapes) to the next
// ";" or blank. Each form is found in the text as given and overlapping
// masks are joined, so no secret survives what precedes it. Masking is
// idempotent: a value that reads "***" followed by nothing, ";", "@" or a
// blank is taken as masked already. An unpaired surrogate counts as one
// character like any other and is kept.
class SecretRedactor
{
public:
    static QString redact(const QString &text);
    // Every string in the value, inside nested maps and lists too.
    static QVariant redact(const QVariant &value);
    static QVariantMap redact(const QVariantMap &map);
};
