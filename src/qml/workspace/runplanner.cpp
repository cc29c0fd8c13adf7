#include "runplanner.h"

#include "adapterprovider.h"
#include "connectionmanager.h"
#include "databaseadapter.h"
#include "runplan.h"
#include "serviceslots.h"
#include "sqlstatements.h"
#include "statementguard.h"

namespace {

// The driver of the connection's open session; none for a closed one, as
// the executor reads it.
QString openDriver(const QString &connectionName)
{
    ConnectionManager *connections = ServiceSlots::connectionManager;
    if (!connections || connectionName.isEmpty())
        return QString();
    DatabaseAdapter *adapter = connections->adapter(connectionName);
    return adapter && adapter->isOpen() ? adapter->driverName() : QString();
}

} // namespace

RunPlanner::RunPlanner(QObject *parent)
    : QObject(parent)
{
}

QVariantMap RunPlanner::plan(const QString &sql, const QString &connectionName, int rowLimit) const
{
    const QString driver = openDriver(connectionName);
    const RunPlan plan(sql, driver);
    // Never capped: a read that also writes (SELECT … INTO, WITH … INSERT).
    const bool capped = rowLimit > 0 && plan.limitable() && plan.readsOnly();
    const QString limited = capped ? plan.limited(rowLimit) : plan.text();
    return {
        {QStringLiteral("text"), plan.text()},
        {QStringLiteral("statements"), plan.statements()},
        {QStringLiteral("limitable"), capped},
        {QStringLiteral("limited"), limited},
        {QStringLiteral("limitedStatements"),
         capped ? plan.limitedText(rowLimit).statementTexts() : plan.statements()},
    };
}

QStringList RunPlanner::statements(const QString &sql, const QString &connectionName) const
{
    return splitSqlStatements(sql, openDriver(connectionName));
}

QVariant RunPlanner::check(const QStringList &statements, const QVariantMap &profile) const
{
    const StatementGuard::Verdict verdict =
        StatementGuard::check(statements, StatementGuard::Profile::fromMap(profile));
    if (verdict.outcome == StatementGuard::Outcome::Go)
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("blocked"), verdict.outcome == StatementGuard::Outcome::Blocked},
                       {QStringLiteral("message"), verdict.message}};
}

bool RunPlanner::readsOnly(const QStringList &statements) const
{
    return StatementGuard::readsOnly(statements);
}

QString RunPlanner::readOnlyMessage() const
{
    return StatementGuard::readOnlyMessage();
}

QString RunPlanner::deleteMessage() const
{
    return StatementGuard::deleteMessage();
}

QString RunPlanner::dropMessage() const
{
    return StatementGuard::dropMessage();
}

QString RunPlanner::truncateMessage() const
{
    return StatementGuard::truncateMessage();
}

QString RunPlanner::updateMessage() const
{
    return StatementGuard::updateMessage();
}
