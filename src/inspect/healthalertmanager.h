#pragma once

#include "storeconnection.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class LogManager;

// Threshold rules on a connection's health metrics (table health_alerts of
// vorla.db), evaluated against the values the database window samples. A rule
// names its metric by the window's display label ("Commits / sec"), which is
// also the key of the values map.
//
// HealthAlertRule  {id, connectionName, metric, comparator ("lt"|"gt"),
//                   threshold, enabled}
// HealthEvaluation {id, metric, comparator, threshold, value (null when
//                   unknown), breached}
//
// checkAndNotify is edge-triggered: a rule entering a breach logs a warn entry
// and emits alertRaised once; leaving it logs an info entry and emits
// alertCleared once. A value that is missing, null, not a number or NaN is
// unknown: it breaches nothing and leaves the rule's remembered state alone.
// Which rules are in breach is remembered for this instance only.
class HealthAlertManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rules READ rules NOTIFY changed)

public:
    // The log may be null and is not owned; an empty path means vorla.db in
    // the application data folder.
    HealthAlertManager(LogManager *log, const QString &databasePath, QObject *parent = nullptr);

    // Every rule, by connection name, then metric.
    QVariantList rules() const;
    // One connection's rules (disabled ones too), by metric.
    Q_INVOKABLE QVariantList rulesFor(const QString &connectionName) const;
    // "lt" is stored for exactly "lt", "gt" for anything else; the rule starts
    // enabled. The new id, or -1.
    Q_INVOKABLE qlonglong addRule(const QString &connectionName, const QString &metric, const QString &comparator,
                                  double threshold);
    // Both clear a remembered breach silently and return true when the
    // statement ran (also for an unknown id).
    Q_INVOKABLE bool removeRule(qlonglong id);
    Q_INVOKABLE bool setEnabled(qlonglong id, bool enabled);
    // One evaluation per enabled rule of the connection; changes nothing.
    Q_INVOKABLE QVariantList evaluate(const QString &connectionName, const QVariantMap &values) const;
    // The same list, after announcing every breach that began or ended.
    Q_INVOKABLE QVariantList checkAndNotify(const QString &connectionName, const QVariantMap &values);

    // "prod: Commits / sec > 100 (now 120.5)": "<" for "lt", ">" otherwise; a
    // whole 32-bit number without a fraction, anything else with one decimal.
    static QString alertText(const QString &connection, const QString &metric, const QString &comparator,
                             double threshold, double value);

signals:
    void changed();
    void alertRaised(const QString &connectionName, const QString &message);
    void alertCleared(const QString &connectionName, const QString &message);

private:
    QVariantList readRules(const QString &sql, const QVariantList &values) const;

    static int s_instances;
    LogManager *m_log;
    StoreConnection m_store;
    QSet<qlonglong> m_breached;
};
