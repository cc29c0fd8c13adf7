#pragma once

#include <QByteArray>
#include <QStringView>

// JSON text written byte for byte as Qt's own JSON writer writes it, for
// exports that are too large to build as a QJsonDocument first.
class JsonText
{
public:
    // A JSON string as QJsonDocument escapes it: the short escapes, other
    // control characters as \u00xx, everything else as UTF-8, and a lone
    // surrogate as its \uxxxx escape.
    static void appendString(QByteArray &out, QStringView text);
};
