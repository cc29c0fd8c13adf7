/*
 * Turns one QVariant into text to be placed in an SQL statement. The variant's type picks the
 * form, and the driver name picks the spelling where PostgreSQL or the MySQL family differs; a
 * type without a case of its own ends as a quoted, escaped string.
 */
#include "sqlliteral.h"

#include "databaseadapter.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

QString sqlLiteral(const QVariant &value, const QString &driver)
{
    // Tested before the type, since a typed null would otherwise convert to a value such as 0 or
    // ''.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    const bool pg = driver == QLatin1String("QPSQL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        if (pg)
            return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // NaN and the infinities have no plain numeric spelling, so they become NULL.
        return std::isfinite(value.toDouble()) ? value.toString() : QStringLiteral("NULL");
    case QMetaType::QByteArray: {
        const QString hex = QString::fromLatin1(value.toByteArray().toHex());
        // Bytes 01 FF give '\x01ff' for QPSQL and X'01ff' for the others.
        return pg ? QStringLiteral("'\\x") + hex + QLatin1Char('\'') : QStringLiteral("X'") + hex + QLatin1Char('\'');
    }
    case QMetaType::QDate:
        return QLatin1Char('\'') + value.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QTime:
        return QLatin1Char('\'') + value.toTime().toString(u"HH:mm:ss") + QLatin1Char('\'');
    case QMetaType::QDateTime: {
        QDateTime dateTime = value.toDateTime();
        // With a fixed offset the ISO text carries it, such as +02:00; a local time would be
        // written without one.
        if (pg && dateTime.timeSpec() == Qt::LocalTime)
            dateTime = dateTime.toOffsetFromUtc(dateTime.offsetFromUtc());
        return QLatin1Char('\'') + dateTime.toString(Qt::ISODateWithMs) + QLatin1Char('\'');
    }
    default:
        break;
    }
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    if (DatabaseAdapter::isMySqlFamily(driver))
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}
