#pragma once

#include "firebirdrowreader.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// Runs a change a test makes outside what is under test; true when it is
// committed, otherwise `error` says why.
//
// On Firebird the change goes through the program's own reader, which runs
// it in a transaction of its own and commits it there. Qt's driver will not
// do: on its own it commits and keeps the server's refusal of that commit
// unsaid, and in a transaction of the caller's it drops the transaction's
// handle when the commit is refused, so the transaction can be neither
// committed nor rolled back and keeps what it made from every later
// attempt ("violation of PRIMARY or UNIQUE KEY constraint RDB$INDEX_0").
// The server refuses such a commit when other suites change the same
// database's catalogue beside this one ("deadlock - update conflicts with
// concurrent update"); the change is then rolled back and made again. A
// table is looked for in the catalogue before its CREATE counts as done.
inline bool execCommitted(QSqlDatabase db, const QString &sql, QString *error = nullptr)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = sql + QStringLiteral(": ") + why;
        return false;
    };
    if (db.driverName() != QLatin1String("QIBASE")) {
        QSqlQuery q(db);
        return q.exec(sql) || fail(q.lastError().text());
    }
    static const QRegularExpression createTable(QStringLiteral(R"(^\s*(?:RE)?CREATE\s+TABLE\s+("[^"]+"|[^\s(]+))"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString table = createTable.match(sql).captured(1);
    table = table.startsWith(QLatin1Char('"')) ? table.mid(1, table.size() - 2) : table.toUpper();
    QString refusal;
    for (int attempt = 0; attempt < 5; ++attempt) {
        {
            FirebirdRowReader reader(db);
            if (!reader.exec(sql))
                return fail(reader.lastError().text());
            reader.finish();
            if (reader.lastError().isValid()) {
                refusal = reader.lastError().text();
                qWarning().noquote() << sql << "was not committed:" << refusal << "- again";
                continue;
            }
        }
        if (table.isEmpty())
            return true;
        QSqlQuery look(db);
        look.prepare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"));
        look.addBindValue(table);
        if (look.exec() && look.next() && look.value(0).toInt() == 1)
            return true;
        refusal = QStringLiteral("committed, and then not in the catalogue");
        qWarning().noquote() << sql << refusal << "- again";
    }
    return fail(refusal);
}
