#pragma once

#include "adapterprovider.h"
#include "databaseadapter.h"

#include <QHash>
#include <QStringList>

#include <functional>

// A DatabaseAdapter whose answers a test writes: every statement (with its
// bound values) is recorded and answered by `answer`; without one, or for a
// statement the script does not know, the statement fails.
class ScriptedAdapter : public DatabaseAdapter
{
public:
    using Script = std::function<QueryResult(const QString &sql, const QVariantList &values)>;

    explicit ScriptedAdapter(const QString &driver, bool open = true)
        : m_driver(driver)
        , m_open(open)
    {
    }

    Script answer;
    QStringList statements; // "sql" or "sql | value, value" for bound reads
    QVariantList schemaList; // what schemas() answers

    static QueryResult rows(const QList<QVariantList> &rows, const QStringList &columns = {})
    {
        QueryResult r;
        r.success = true;
        r.rows = rows;
        r.columns = columns;
        return r;
    }
    static QueryResult failed(const QString &error = QStringLiteral("scripted failure"))
    {
        QueryResult r;
        r.error = error;
        return r;
    }

    bool open(const ConnectionParams &) override { return m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QueryResult execute(const QString &sql) override { return run(sql, {}); }
    QueryResult read(const QString &sql, const QVariantList &values = {}) const override
    {
        return const_cast<ScriptedAdapter *>(this)->run(sql, values);
    }
    QString driverName() const override { return m_driver; }
    QString name() const override { return QStringLiteral("scripted"); }
    QString sqlConnectionName() const override { return QString(); }
    QStringList tables() const override { return {}; }
    QVariantList columns(const QString &) const override { return {}; }
    QStringList primaryKeys(const QString &) const override { return {}; }
    QVariantList schema() const override { return {}; }
    QVariantList schemas() const override { return schemaList; }

private:
    QueryResult run(const QString &sql, const QVariantList &values)
    {
        QString entry = sql.simplified();
        if (!values.isEmpty()) {
            QStringList texts;
            for (const QVariant &v : values)
                texts << v.toString();
            entry += QStringLiteral(" | ") + texts.join(QStringLiteral(", "));
        }
        statements << entry;
        return answer ? answer(sql.simplified(), values) : failed(QStringLiteral("not scripted"));
    }

    QString m_driver;
    bool m_open;
};

// Adapters by connection name, as the connection manager hands them out.
class FakeProvider : public AdapterProvider
{
public:
    QHash<QString, DatabaseAdapter *> adapters;
    QStringList invalidated; // every invalidateSchema call, in order
    DatabaseAdapter *adapter(const QString &name) override { return adapters.value(name); }
    void invalidateSchema(const QString &name) override { invalidated << name; }
};
