/*
 * Hands each QML call on to StatementGuard and keeps no state of its own: check() turns the
 * guard's verdict into a value QML can test, and the other methods return the guard's answer
 * unchanged.
 */
#include "runplanner.h"

#include "statementguard.h"

RunPlanner::RunPlanner(QObject *parent)
    : QObject(parent)
{
}

QVariant RunPlanner::check(const QStringList &statements, const QVariantMap &profile) const
{
    const StatementGuard::Verdict verdict =
        StatementGuard::check(statements, StatementGuard::Profile::fromMap(profile));
    // A null pointer value reaches QML as null, where an invalid QVariant would arrive as
    // undefined.
    if (verdict.outcome == StatementGuard::Outcome::Go)
        return QVariant::fromValue(nullptr);
    // Any outcome besides Go and Blocked also ends here, with blocked false.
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
