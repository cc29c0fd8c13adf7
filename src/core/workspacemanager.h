#pragma once

#include "storeconnection.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The user's named workspaces in the local store: each has a set of saved
// connection names and the editor tabs last open in it. Exactly one is
// active (the one the workspace screen opens); there is always at least one.
// Both properties are read from the store on every access.
//
// WorkspaceSummary: id, name, lastOpenedAt, tabCount, connections (sorted).
// WorkspaceDetail: id, name, connections, tabs (WorkspaceTab in saved order).
// WorkspaceTab: connectionName, sql, cursorPosition, title, isActive, filePath.
class WorkspaceManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList workspaces READ workspaces NOTIFY workspacesChanged)
    Q_PROPERTY(int activeWorkspaceId READ activeWorkspaceId WRITE setActiveWorkspaceId
                   NOTIFY activeWorkspaceIdChanged)

public:
    // An empty path means vorla.db in the application data folder.
    explicit WorkspaceManager(const QString &databasePath, QObject *parent = nullptr);

    QVariantList workspaces() const;
    int activeWorkspaceId() const;
    // Makes the workspace active and stamps its last opening; the active id
    // or an unknown id changes nothing.
    void setActiveWorkspaceId(int id);

    // The new id, or -1 for an empty name, a name taken in any letter case,
    // or a failed insert. The new workspace is not made active.
    Q_INVOKABLE int createWorkspace(const QString &name, const QStringList &connectionNames);
    Q_INVOKABLE bool renameWorkspace(int id, const QString &name);
    // Whether a workspace other than `excludeId` has the name (trimmed, in
    // any ASCII letter case): how a form tells a taken name from a failed
    // write, since both give -1 or false above.
    Q_INVOKABLE bool nameTaken(const QString &name, int excludeId = -1) const;
    Q_INVOKABLE void deleteWorkspace(int id);
    Q_INVOKABLE void setConnections(int id, const QStringList &names);
    // When the store cannot take the membership (a full disk), the
    // connection is in the workspace until the program ends, and
    // writeFailed says so each time.
    Q_INVOKABLE void addConnection(int id, const QString &name);
    Q_INVOKABLE void removeConnection(int id, const QString &name);
    // Carries a renamed saved connection into every workspace and saved tab.
    Q_INVOKABLE void renameConnectionReferences(const QString &oldName, const QString &newName);
    Q_INVOKABLE QStringList connections(int id) const;
    Q_INVOKABLE QVariantMap workspace(int id) const;
    // Replaces the workspace's saved tabs as a whole. True when the new set
    // is stored; false for an unknown id or a failed write, which leaves the
    // previous set in place, so the caller can try again.
    Q_INVOKABLE bool saveTabs(int id, const QVariantList &tabs);

signals:
    void workspacesChanged();
    void activeWorkspaceIdChanged();
    void workspaceDeleted(int id);
    // The tabs could not be saved: "The workspace's tabs could not be saved: "
    // and the reason. Once per run of failures: the autosave that retries
    // every few seconds does not repeat it. A connection the store could not
    // add to a workspace is said every time.
    void writeFailed(const QString &message);

private:
    void ensureActiveWorkspace();
    void activateMostRecent();
    bool exists(int id) const;
    // Runs `work` in one transaction: committed when it returns true,
    // rolled back otherwise. False when the transaction could not start.
    // With `failure`, the outcome is noted for writeFailed (the reason is
    // read before the rollback clears it).
    template<typename Work>
    bool inTransaction(Work work, const QString &failure = QString());

    // Whether the store keeps its text as UTF-8 (PRAGMA encoding), asked once.
    bool utf8Store() const;

    // The names with the memberships that only this session holds.
    QStringList withSessionMembers(int id, QStringList names) const;

    static int s_instances;
    StoreConnection m_store;
    // Per workspace, the connections added while the store could not take
    // them.
    QHash<int, QStringList> m_sessionMembers;
    mutable int m_utf8 = -1;
};
