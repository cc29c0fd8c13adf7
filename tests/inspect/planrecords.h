/*
 * Turns the nested maps that the inspector returns into strings and key lists a test can compare
 * in one step, and builds the link map a foreign-key test expects. The readers go through QVariant
 * conversions, so a missing key gives an empty list, map or string instead of an error.
 */
#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Small readings of the inspector's records that several tests compare.
namespace PlanRecords {

inline QStringList sortedKeys(const QVariantMap &map)
{
    QStringList keys = map.keys();
    keys.sort();
    return keys;
}

// A node's chips as "key=value" joined by ", ".
inline QString chips(const QVariantMap &node)
{
    QStringList out;
    for (const QVariant &m : node.value(QStringLiteral("metrics")).toList())
        out << m.toMap().value(QStringLiteral("key")).toString() + QLatin1Char('=')
                + m.toMap().value(QStringLiteral("value")).toString();
    return out.join(QStringLiteral(", "));
}

inline QVariantMap child(const QVariantMap &node, int index)
{
    // An index outside the list gives an empty map, because value(index) then returns an invalid
    // QVariant.
    return node.value(QStringLiteral("children")).toList().value(index).toMap();
}

// One ForeignKeyLink.
inline QVariantMap link(const QString &fromSchema, const QString &fromTable, const QVariant &fromColumn,
                        const QString &toSchema, const QString &toTable, const QVariant &toColumn)
{
    return {{QStringLiteral("fromSchema"), fromSchema}, {QStringLiteral("fromTable"), fromTable},
            {QStringLiteral("toSchema"), toSchema},     {QStringLiteral("toTable"), toTable},
            {QStringLiteral("fromColumn"), fromColumn}, {QStringLiteral("toColumn"), toColumn}};
}

} // namespace PlanRecords
