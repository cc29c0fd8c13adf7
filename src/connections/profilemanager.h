#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The user's safety profiles: named rule sets (read-only, confirmations before
// DELETE, DROP, TRUNCATE and an UPDATE without WHERE, live sharing allowed)
// with a colour, which a saved connection names by its profileId. The records
// are kept as given, with an `id` the manager assigns; the rules are read and
// applied by the QML layer, never here.
//
// Stored as one compact JSON array text under the settings key "profiles"
// (the native settings store, opened afresh for every read and write), saved
// after every change.
//
// A stored text that cannot be read (it does not parse, or an entry is not a
// record) fails closed: the settings file is kept beside itself, loadProblem
// says so, the text is never saved over in this session, and profile() of
// an id it does not find gives a profile with every rule on (read-only,
// every confirmation, no live sharing) and `unreadable` true.
class ProfileManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList profiles READ profiles NOTIFY profilesChanged)

public:
    explicit ProfileManager(QObject *parent = nullptr);

    QVariantList profiles() const;
    // Why the stored profiles could not be read, with the kept copy's name,
    // or "" when they could.
    QString loadProblem() const { return m_loadProblem; }

    // Appends a copy of `data` under a new id (any id in `data` is replaced).
    Q_INVOKABLE void addProfile(const QVariantMap &data);
    // Replaces the first record with this id by a copy of `data` keeping the
    // id; an unknown id changes nothing and emits nothing.
    Q_INVOKABLE void updateProfile(const QString &id, const QVariantMap &data);
    // Removes every record with this id; saves and emits even when none did.
    Q_INVOKABLE void removeProfile(const QString &id);
    // The first record with exactly this id, or an empty map (always for "");
    // the fail-closed profile for an id not found while the stored profiles
    // cannot be read.
    Q_INVOKABLE QVariantMap profile(const QString &id) const;

signals:
    void profilesChanged();

private:
    void load();
    void save() const;

    QList<QVariantMap> m_profiles;
    bool m_unreadable = false;
    QString m_loadProblem;
};
