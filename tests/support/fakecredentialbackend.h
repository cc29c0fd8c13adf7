#pragma once

#include "credentialbackend.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

// A scripted keychain for tests of the credential store's callers. By default
// it behaves like a working keychain over an in-memory map: each job answers
// on the next turn of the event loop, a read of a missing key fails with
// "Entry not found", a remove of a missing key succeeds. Scripted answers
// replace that behaviour for the next requests, one answer per request, in
// order: a failure with a given text (locked collection, access denied), a
// slow answer, or one that is held until released (or never comes).
//
//   auto keychain = std::make_shared<FakeCredentialBackend>();
//   keychain->script(FakeCredentialBackend::lockedCollection());
//   CredentialStore store(keychain);
class FakeCredentialBackend : public CredentialBackend
{
public:
    struct Answer
    {
        QString error;        // "" answers as the in-memory keychain would
        int delayMs = 0;      // 0: the next turn of the event loop
        bool held = false;    // waits for releaseHeld(); never answers without it
    };

    struct Request
    {
        Operation operation;
        QString service;
        QString key;
        QString value; // writes only
    };

    static const QString NotFoundText;     // "Entry not found"
    static const QString LockedText;       // "The collection is locked"
    static const QString AccessDeniedText; // "Access to the keychain was denied"

    static Answer lockedCollection() { return {LockedText, 0, false}; }
    static Answer accessDenied() { return {AccessDeniedText, 0, false}; }
    static Answer slow(int delayMs) { return {QString(), delayMs, false}; }
    static Answer never() { return {QString(), 0, true}; }
    static Answer failure(const QString &error) { return {error, 0, false}; }

    FakeCredentialBackend();
    ~FakeCredentialBackend() override;

    // Queues the answer for the next request that has no scripted answer yet.
    void script(const Answer &answer);
    // Answers every held job now, with what its script said.
    void releaseHeld();

    void setEntry(const QString &key, const QString &value);
    bool hasEntry(const QString &key) const;
    QString entry(const QString &key) const;
    QHash<QString, QString> entries() const;

    // Every request so far, in order.
    QList<Request> requests() const;
    // Jobs made but not yet answered (held or delayed).
    int pendingCount() const;
    // Jobs that answered, whether or not their owner was still there.
    int answeredCount() const;

    QObject *start(Operation operation, const QString &service, const QString &key,
                   const QString &value, QObject *owner, Completion done) override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
