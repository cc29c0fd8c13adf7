#include "sqlliteral.h"

#include "databaseadapter.h"
#include "exactnumber.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

QString sqlLiteral(const QVariant &value, const QString &driver)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    const bool pg = driver == QLatin1String("QPSQL");
    // Firebird's BOOLEAN takes no 1 or 0, and its TIMESTAMP no "T".
    const bool firebird = driver == QLatin1String("QIBASE");
    switch (value.typeId()) {
    case QMetaType::Bool:
        if (pg || firebird)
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
    case QMetaType::Float: {
        const double d = value.toDouble();
        // A bare -0 reads as the integer 0: negative zero keeps its sign as
        // text the floating type reads (PostgreSQL) or as a double literal.
        if (d == 0 && std::signbit(d)) {
            if (pg)
                return QStringLiteral("'-0'");
            if (DatabaseAdapter::isMySqlFamily(driver))
                return QStringLiteral("-0e0");
        }
        if (std::isfinite(d))
            return value.toString();
        // PostgreSQL's floating types hold NaN and the infinities and read
        // them from these texts; elsewhere they have no value to become.
        if (pg)
            return std::isnan(d) ? QStringLiteral("'NaN'") : d > 0 ? QStringLiteral("'Infinity'") : QStringLiteral("'-Infinity'");
        return QStringLiteral("NULL");
    }
    case QMetaType::QByteArray: {
        const QString hex = QString::fromLatin1(value.toByteArray().toHex());
        return pg ? QStringLiteral("'\\x") + hex + QLatin1Char('\'') : QStringLiteral("X'") + hex + QLatin1Char('\'');
    }
    case QMetaType::QDate:
        return QLatin1Char('\'') + value.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QTime: {
        // Its milliseconds as a date-time's, when it has any.
        const QTime time = value.toTime();
        return QLatin1Char('\'') + time.toString(time.msec() ? u"HH:mm:ss.zzz" : u"HH:mm:ss") + QLatin1Char('\'');
    }
    case QMetaType::QDateTime: {
        QDateTime dateTime = value.toDateTime();
        if (firebird)
            return QLatin1Char('\'') + dateTime.toString(u"yyyy-MM-dd HH:mm:ss.zzz") + QLatin1Char('\'');
        if (pg && dateTime.timeSpec() == Qt::LocalTime)
            dateTime = dateTime.toOffsetFromUtc(dateTime.offsetFromUtc());
        return QLatin1Char('\'') + dateTime.toString(Qt::ISODateWithMs) + QLatin1Char('\'');
    }
    default:
        break;
    }
    // An exact decimal as the server wrote it; NaN and the infinities, which
    // have no bare literal, as quoted text that the numeric type reads.
    if (const QString *exact = ExactNumber::textOf(value)) {
        if (ExactNumber::isPlainDecimal(*exact))
            return *exact;
    }
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    if (DatabaseAdapter::isMySqlFamily(driver))
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}
