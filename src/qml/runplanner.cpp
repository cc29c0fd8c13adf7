/*
 * Answers script's questions about a SQL text by finding the driver of the named connection and
 * handing text and driver to RunPlan or splitSqlStatements. It keeps no state, so each call looks
 * the driver up again and follows a session that has since opened or closed.
 */
#include "runplanner.h"

#include "adapterprovider.h"
#include "connectionmanager.h"
#include "databaseadapter.h"
#include "runplan.h"
#include "serviceslots.h"
#include "sqlstatements.h"

namespace {

// The driver of the connection's open session; none for a closed one, as
// the executor reads it.
QString openDriver(const QString &connectionName)
{
    ConnectionManager *connections = ServiceSlots::connectionManager;
    if (!connections || connectionName.isEmpty())
        return QString();
    DatabaseAdapter *adapter = connections->adapter(connectionName);
    // An unknown connection and a closed one both give an empty driver name, and the text is then
    // read without one.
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
    // The driver found above also serves the second split below, so both statement lists follow
    // one dialect. That split runs only when the limit altered the text; otherwise the plan's own
    // list is reused. A rowLimit of 0 or less reports limitable as false whatever the statement
    // is.
    const QString limited = plan.limited(rowLimit);
    return {
        {QStringLiteral("text"), plan.text()},
        {QStringLiteral("statements"), plan.statements()},
        {QStringLiteral("limitable"), plan.limitable() && rowLimit > 0},
        {QStringLiteral("limited"), limited},
        {QStringLiteral("limitedStatements"),
         limited == plan.text() ? plan.statements() : splitSqlStatements(limited, driver)},
    };
}

QStringList RunPlanner::statements(const QString &sql, const QString &connectionName) const
{
    return splitSqlStatements(sql, openDriver(connectionName));
}

QString RunPlanner::readOnlyMessage() const
{
    return RunPlan::readOnlyMessage();
}
