#pragma once

#include "credentialbackend.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The only path to secrets at rest: connection and SSH passwords and AI keys
// live in the system keychain under the service "vorla", addressed by keys
// that the callers choose. Every operation returns at once; its outcome comes
// back on the GUI thread, never from inside the call, and never after the
// store is gone. Not exposed to QML.
class CredentialStore : public QObject
{
    Q_OBJECT

public:
    using ReadCallback = std::function<void(const QString &value, const QString &error)>;
    // Receives the error text, "" on success.
    using DoneCallback = std::function<void(const QString &error)>;

    static const QString ServiceName; // "vorla"
    // The error of every operation on a key holding a NUL, which no back end
    // is asked about.
    static const QString NulKeyError;

    // The system keychain.
    explicit CredentialStore(QObject *parent = nullptr);
    // Any back end; tests pass a scripted one.
    explicit CredentialStore(std::shared_ptr<CredentialBackend> backend, QObject *parent = nullptr);
    ~CredentialStore() override;

    // Calls back exactly once: (value, "") or ("", the keychain's error).
    void read(const QString &key, ReadCallback callback);
    // Whether a read's error says only that there is no entry under the key,
    // as opposed to a keychain that could not answer.
    static bool isNotFound(const QString &error) { return error == CredentialBackend::NotFoundError; }
    // Without a callback a failure is logged as a warning (key and error,
    // never the value), so a secret that was not stored is not lost silently.
    void write(const QString &key, const QString &value, DoneCallback done = {});
    void remove(const QString &key, DoneCallback done = {});

private:
    void start(CredentialBackend::Operation operation, const QString &key, const QString &value,
               CredentialBackend::Completion done);

    std::shared_ptr<CredentialBackend> m_backend;
    bool m_starting = false;
};
