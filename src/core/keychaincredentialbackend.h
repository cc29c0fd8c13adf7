#pragma once

#include "credentialbackend.h"

// The operating system's credential store through QtKeychain. Jobs keep the
// library's auto-deletion and never fall back to storing secrets in plain
// text: when no keychain answers, the job reports the library's error.
class KeychainCredentialBackend : public CredentialBackend
{
public:
    QObject *start(Operation operation, const QString &service, const QString &key,
                   const QString &value, QObject *owner, Completion done) override;
};
