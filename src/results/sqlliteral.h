#pragma once

#include <QString>
#include <QVariant>

// A result value as one SQL literal of the dialect named by a Qt SQL driver
// key (only "QPSQL", the MySQL family and "QIBASE" change the form):
//   NULL for a null or invalid value and, outside QPSQL, for a double that is
//   NaN or infinite ('NaN', 'Infinity', '-Infinity' on QPSQL); a negative
//   zero as '-0' on QPSQL and -0e0 on the MySQL family;
//   TRUE/FALSE on QPSQL and QIBASE, 1/0 elsewhere for a bool;
//   integers (short to unsigned long long), finite doubles and exact
//   decimals (ExactNumber, digit for digit) unquoted; an exact NaN or
//   Infinity as quoted text;
//   bytes as '\x0aff' (QPSQL) or X'0aff', lower-case hex;
//   '2024-05-01', '13:45:00', '2024-05-01T13:45:00.007' (with the offset when the value carries one; on
//   QPSQL a local date-time carries its offset, so a script run in a session
//   of another time zone keeps the instant; on QIBASE, which has no time
//   zones, '2024-05-01 13:45:00.007');
//   anything else its text in apostrophes, apostrophes doubled, and on the
//   MySQL family backslashes doubled too. PostgreSQL literals are standard
//   strings: a script of them needs standard_conforming_strings on.
QString sqlLiteral(const QVariant &value, const QString &driver);
