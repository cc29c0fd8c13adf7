#pragma once

#include <QString>

#include <functional>

class QObject;

// Where the credential store's requests go: the system keychain in the
// program, a scripted stand-in in tests. Every request becomes one job.
class CredentialBackend
{
public:
    enum class Operation { Read, Write, Remove };

    // Called at most once per job: (value, "") on success, ("", error text) on
    // failure. The value is empty for writes and removes. A failure always
    // carries a non-empty error text.
    using Completion = std::function<void(const QString &value, const QString &error)>;

    // The error text of a read that found no entry under its key, whatever
    // words the keychain library has for it; CredentialStore::isNotFound()
    // tells it from a keychain that failed.
    static inline const QString NotFoundError = QStringLiteral("Entry not found");

    virtual ~CredentialBackend() = default;

    // Makes and starts one job for the request, a child of `owner`, and
    // returns it. The job never finishes inside this call. When it finishes it
    // calls `done` on the owner's thread, but only while the owner is alive
    // (the owner is the context of that call), and then deletes itself,
    // whether or not it still has a parent. `value` is used by writes only.
    virtual QObject *start(Operation operation, const QString &service, const QString &key,
                           const QString &value, QObject *owner, Completion done) = 0;
};
