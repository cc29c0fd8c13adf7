#pragma once

#include <QObject>
#include <QString>

class DatabaseAdapter;

// How the query executor and the inspector reach open connections without
// knowing the connection manager.
class AdapterProvider
{
public:
    virtual ~AdapterProvider() = default;
    // The adapter registered under the name (open or closed), or null. The
    // caller does not own it and must not keep it beyond the current call chain.
    virtual DatabaseAdapter *adapter(const QString &connectionName) = 0;
    // Drops the connection's cached schema; an empty name drops every entry.
    virtual void invalidateSchema(const QString &connectionName) = 0;
    // The server ended the connection's session (a run's or its own): the
    // connection no longer counts as open, so that it can be reopened.
    // Nothing by default.
    virtual void connectionLost(const QString &connectionName, const QString &reason)
    {
        Q_UNUSED(connectionName)
        Q_UNUSED(reason)
    }
};

#define AdapterProvider_iid "vorla.AdapterProvider"
Q_DECLARE_INTERFACE(AdapterProvider, AdapterProvider_iid)
