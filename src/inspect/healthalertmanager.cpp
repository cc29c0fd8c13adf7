/*
 * Stores threshold rules in an SQLite table and compares them with the metric values a caller
 * passes in. Rules are read from the table again at each check, so an edit takes effect at the
 * next one and there is no cache to refresh. evaluate turns rules and values into results without
 * side effects; checkAndNotify calls it, then holds each result against m_breached, the ids of
 * rules whose breach was already announced, and reports just the transitions. removeRule and
 * setEnabled also edit that set, which keeps it in step with the table.
 */
#include "healthalertmanager.h"

#include "logmanager.h"

#include <QSqlQuery>

#include <cmath>
#include <limits>

namespace {
// readRules takes these columns by position, so their order here and the indexes there must change
// together. Callers append their own WHERE and ORDER BY, starting with a space.
const QString kSelectRules =
    QStringLiteral("SELECT id, connection_name, metric, comparator, threshold, enabled FROM health_alerts");
const QString kLt = QStringLiteral("lt");
const QString kGt = QStringLiteral("gt");
const QString kValue = QStringLiteral("value");
const QString kBreached = QStringLiteral("breached");

// The value as a number, or false in `known` for a value the window could not
// sample: missing, null, not a number, NaN.
double reading(const QVariantMap &values, const QString &label, bool *known)
{
    *known = false;
    const auto it = values.constFind(label);
    if (it == values.constEnd() || !it->isValid() || it->isNull())
        return 0;
    bool ok = false;
    const double value = it->toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    *known = true;
    return value;
}

// The range test comes before the cast, since converting a double outside qint32 is undefined
// behaviour. 100.0 gives "100", 120.46 gives "120.5", and 3000000000, whole but too large, gives
// "3000000000.0".
QString numberText(double value)
{
    if (value >= double(std::numeric_limits<qint32>::min()) && value <= double(std::numeric_limits<qint32>::max())
        && value == std::trunc(value))
        return QString::number(qint32(value));
    return QString::number(value, 'f', 1);
}
} // namespace

int HealthAlertManager::s_instances = 0;

HealthAlertManager::HealthAlertManager(LogManager *log, const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_store(StoreConnection::numberedName(QStringLiteral("vorla_health_alerts_%1"), s_instances), databasePath)
{
    // A table that already exists is left as it is, so a column added here would not reach older
    // databases. AUTOINCREMENT keeps SQLite from reusing the id of a deleted rule. created_at has
    // no default, so the INSERT in addRule has to supply it.
    m_store.execAll({QStringLiteral("CREATE TABLE IF NOT EXISTS health_alerts ("
                                    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                    "connection_name TEXT NOT NULL, "
                                    "metric TEXT NOT NULL, "
                                    "comparator TEXT NOT NULL DEFAULT 'gt', "
                                    "threshold REAL NOT NULL DEFAULT 0, "
                                    "enabled INTEGER NOT NULL DEFAULT 1, "
                                    "created_at TEXT NOT NULL)")});
}

// A failed query gives an empty list, just like a connection without rules; evaluate then returns
// nothing and checkAndNotify leaves m_breached untouched.
QVariantList HealthAlertManager::readRules(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q(m_store.database());
    QVariantList list;
    if (!StoreConnection::exec(q, sql, values))
        return list;
    while (q.next()) {
        list << QVariantMap{{QStringLiteral("id"), q.value(0).toLongLong()},
                            {QStringLiteral("connectionName"), q.value(1).toString()},
                            {QStringLiteral("metric"), q.value(2).toString()},
                            {QStringLiteral("comparator"), q.value(3).toString()},
                            {QStringLiteral("threshold"), q.value(4).toDouble()},
                            {QStringLiteral("enabled"), q.value(5).toLongLong() != 0}};
    }
    return list;
}

QVariantList HealthAlertManager::rules() const
{
    return readRules(kSelectRules + QStringLiteral(" ORDER BY connection_name, metric"), {});
}

QVariantList HealthAlertManager::rulesFor(const QString &connectionName) const
{
    return readRules(kSelectRules + QStringLiteral(" WHERE connection_name = ? ORDER BY metric"), {connectionName});
}

qlonglong HealthAlertManager::addRule(const QString &connectionName, const QString &metric,
                                      const QString &comparator, double threshold)
{
    QSqlQuery q(m_store.database());
    if (!StoreConnection::exec(q,
             QStringLiteral("INSERT INTO health_alerts (connection_name, metric, comparator, threshold, enabled, "
                            "created_at) VALUES (?, ?, ?, ?, 1, ?)"),
             {StoreConnection::boundText(connectionName), StoreConnection::boundText(metric),
              comparator == kLt ? kLt : kGt, threshold, StoreConnection::timestampNow()}))
        return -1;
    // Read before changed() is emitted: SQLite reports the latest insert of the whole connection,
    // and a slot could insert another row.
    const qlonglong id = q.lastInsertId().toLongLong();
    emit changed();
    return id;
}

bool HealthAlertManager::removeRule(qlonglong id)
{
    QSqlQuery q(m_store.database());
    if (!StoreConnection::exec(q, QStringLiteral("DELETE FROM health_alerts WHERE id = ?"), {id}))
        return false;
    // Done only after the DELETE succeeded, so a rule that stays in the table also keeps its
    // remembered breach.
    m_breached.remove(id);
    emit changed();
    return true;
}

bool HealthAlertManager::setEnabled(qlonglong id, bool enabled)
{
    QSqlQuery q(m_store.database());
    if (!StoreConnection::exec(q, QStringLiteral("UPDATE health_alerts SET enabled = ? WHERE id = ?"), {enabled ? 1 : 0, id}))
        return false;
    // Forgetting the breach means that a rule switched back on while its value is still past the
    // threshold is announced again. Enabling a rule that is already enabled keeps its state, so
    // nothing is repeated.
    if (!enabled)
        m_breached.remove(id);
    emit changed();
    return true;
}

QVariantList HealthAlertManager::evaluate(const QString &connectionName, const QVariantMap &values) const
{
    QVariantList evaluations;
    for (const QVariant &item : rulesFor(connectionName)) {
        const QVariantMap rule = item.toMap();
        if (!rule.value(QStringLiteral("enabled")).toBool())
            continue;
        const QString metric = rule.value(QStringLiteral("metric")).toString();
        const QString comparator = rule.value(QStringLiteral("comparator")).toString();
        const double threshold = rule.value(QStringLiteral("threshold")).toDouble();
        bool known = false;
        const double value = reading(values, metric, &known);
        // Both comparisons are strict: with a threshold of 100, a value of exactly 100 breaches
        // neither "gt" nor "lt".
        const bool breached = known && (comparator == kLt ? value < threshold : value > threshold);
        // The null value is how checkAndNotify tells an unknown reading from one within the limit,
        // as breached is false for both.
        evaluations << QVariantMap{{QStringLiteral("id"), rule.value(QStringLiteral("id"))},
                                   {QStringLiteral("metric"), metric},
                                   {QStringLiteral("comparator"), comparator},
                                   {QStringLiteral("threshold"), threshold},
                                   {kValue, known ? QVariant(value) : QVariant::fromValue(nullptr)},
                                   {kBreached, breached}};
    }
    return evaluations;
}

QVariantList HealthAlertManager::checkAndNotify(const QString &connectionName, const QVariantMap &values)
{
    const QVariantList evaluations = evaluate(connectionName, values);
    for (const QVariant &item : evaluations) {
        const QVariantMap evaluation = item.toMap();
        // An unknown value is neither a breach nor a recovery: a window whose
        // first sample has no rates yet must not announce a false recovery.
        if (evaluation.value(kValue).isNull())
            continue;
        const qlonglong id = evaluation.value(QStringLiteral("id")).toLongLong();
        const bool breached = evaluation.value(kBreached).toBool();
        const bool remembered = m_breached.contains(id);
        const QString metric = evaluation.value(QStringLiteral("metric")).toString();
        // With "gt" 100, the readings 90, 120, 130, 80 raise one alert at 120, stay quiet at 130
        // and clear at 80. The id is inserted before the signal goes out, so a slot that calls
        // checkAndNotify again with the same values does not raise the alert twice.
        if (breached && !remembered) {
            m_breached.insert(id);
            const QString text = alertText(connectionName, metric, evaluation.value(QStringLiteral("comparator")).toString(),
                                           evaluation.value(QStringLiteral("threshold")).toDouble(),
                                           evaluation.value(kValue).toDouble());
            if (m_log)
                m_log->append(QStringLiteral("warn"), QStringLiteral("HEALTH"), connectionName, text, {});
            emit alertRaised(connectionName, text);
        } else if (!breached && remembered) {
            // Removed before the signal for the same reason as the insert above; the next breach
            // then counts as new.
            m_breached.remove(id);
            const QString text = QStringLiteral("%1: %2 recovered").arg(connectionName, metric);
            if (m_log)
                m_log->append(QStringLiteral("info"), QStringLiteral("HEALTH"), connectionName, text, {});
            emit alertCleared(connectionName, text);
        }
    }
    return evaluations;
}

QString HealthAlertManager::alertText(const QString &connection, const QString &metric, const QString &comparator,
                                      double threshold, double value)
{
    // One multi-argument arg(): a "%1" inside a label stays as written.
    return QStringLiteral("%1: %2 %3 %4 (now %5)")
        .arg(connection, metric, comparator == kLt ? QStringLiteral("<") : QStringLiteral(">"),
             numberText(threshold), numberText(value));
}
