#pragma once

#include <QString>
#include <QVariant>

// Masks passwords that ride along in connection texts before they are kept
// anywhere readable (the activity log): the value of PWD=, PASSWORD= or
// password= (any case) and the password of a URL's user info become "***".
// A plain value runs to ";" or the end of the text; a braced {...} or quoted
// '...' value is taken whole.
class SecretRedactor
{
public:
    static QString redact(const QString &text);
    // Every string in the value, inside nested maps and lists too.
    static QVariant redact(const QVariant &value);
    static QVariantMap redact(const QVariantMap &map);
};
