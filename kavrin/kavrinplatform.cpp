#include "kavrinplatform.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QtGlobal>

KavrinPlatform::KavrinPlatform(QObject *parent)
    : QObject(parent)
{
}

QString KavrinPlatform::qtVersion() const
{
    return QString::fromLatin1(qVersion());
}

QString KavrinPlatform::keyText(int key, int modifiers) const
{
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_unknown:
    case 0:
        return {};
    default:
        break;
    }
    const int mods = modifiers
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString keyName = QKeySequence(key).toString(QKeySequence::PortableText);
    // A key without a name of its own comes back as an unprintable code.
    if (keyName.isEmpty() || !keyName.at(0).isPrint())
        return {};
    return QKeySequence(QKeyCombination::fromCombined(key | mods)).toString(QKeySequence::PortableText);
}

bool KavrinPlatform::isColorName(const QString &name) const
{
    return QColor::isValidColorName(name);
}

bool KavrinPlatform::isJson(const QString &text) const
{
    // The document holds arrays and objects only: a text is one value when,
    // put between brackets, it makes an array of exactly one element.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QStringLiteral("[%1\n]").arg(text).toUtf8(), &error);
    return error.error == QJsonParseError::NoError && doc.isArray() && doc.array().size() == 1;
}
