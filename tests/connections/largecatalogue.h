#pragma once

#include "serverfixture.h"

#include <QSet>
#include <QStringList>

// A catalogue of `tableCount` tables t0000… with ten columns c0…c9 each; every
// tenth table has the two-column key (c1, c0), the others the key (c0).
struct LargeCatalogue
{
    static constexpr int tableCount = 2000;
    static constexpr int columnCount = 10;

    static QString tableName(int i) { return QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0')); }
    static bool twoColumnKey(int i) { return i % 10 == 0; }

    // Key columns as "table.column".
    static QSet<QString> keyColumns()
    {
        QSet<QString> keys;
        for (int i = 0; i < tableCount; ++i) {
            keys.insert(tableName(i) + QStringLiteral(".c0"));
            if (twoColumnKey(i))
                keys.insert(tableName(i) + QStringLiteral(".c1"));
        }
        return keys;
    }

    // Builds the tables inside the server with one statement block. For
    // MariaDB `engine` names the storage engine (empty: the server's default).
    static bool create(ServerFixture &fx, const QString &engine = QString())
    {
        if (fx.isPg()) {
            return fx.run({QStringLiteral(R"(
DO $$
BEGIN
  FOR i IN 0..%1 LOOP
    EXECUTE format('CREATE TABLE %I (c0 int NOT NULL, c1 int NOT NULL, c2 text, c3 int, c4 varchar(20), '
                   'c5 numeric, c6 date, c7 boolean, c8 bigint, c9 text, PRIMARY KEY (%s))',
                   't' || lpad(i::text, 4, '0'), CASE WHEN i % 10 = 0 THEN 'c1, c0' ELSE 'c0' END);
  END LOOP;
END $$)").arg(tableCount - 1)});
        }
        return fx.run({QStringLiteral("DROP PROCEDURE IF EXISTS make_tables"),
                       QStringLiteral(R"(
CREATE PROCEDURE make_tables()
BEGIN
  DECLARE i INT DEFAULT 0;
  WHILE i < %1 DO
    SET @s = CONCAT('CREATE TABLE t', LPAD(i, 4, '0'),
      ' (c0 int NOT NULL, c1 int NOT NULL, c2 text, c3 int, c4 varchar(20), c5 decimal(10,2), c6 date,',
      ' c7 boolean, c8 bigint, c9 text, PRIMARY KEY (', IF(i % 10 = 0, 'c1, c0', 'c0'), '))%2');
    PREPARE st FROM @s;
    EXECUTE st;
    DEALLOCATE PREPARE st;
    SET i = i + 1;
  END WHILE;
END)").arg(QString::number(tableCount), engine.isEmpty() ? QString() : QStringLiteral(" ENGINE=") + engine),
                       QStringLiteral("CALL make_tables()"),
                       QStringLiteral("DROP PROCEDURE make_tables")});
    }
};
