#pragma once

#include "qtsqladapter.h"

#include <QStringList>

// A Qt SQL adapter that remembers the statements its reads send, so that a
// peer client can be given exactly the same catalogue statements.
class RecordingAdapter : public QtSqlAdapter
{
public:
    mutable QStringList statements;
    QueryResult read(const QString &sql, const QVariantList &values = {}) const override
    {
        statements << sql.simplified();
        return QtSqlAdapter::read(sql, values);
    }
};
