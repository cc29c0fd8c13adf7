#include "credentialstore.h"

#include "keychaincredentialbackend.h"

#include <QLoggingCategory>
#include <QMetaObject>

Q_LOGGING_CATEGORY(lcKeychain, "vorla.keychain")

const QString CredentialStore::ServiceName = QStringLiteral("vorla");
const QString CredentialStore::NulKeyError = QStringLiteral("A keychain key cannot hold a NUL character.");

CredentialStore::CredentialStore(QObject *parent)
    : CredentialStore(std::make_shared<KeychainCredentialBackend>(), parent)
{
}

CredentialStore::CredentialStore(std::shared_ptr<CredentialBackend> backend, QObject *parent)
    : QObject(parent)
    , m_backend(std::move(backend))
{
}

CredentialStore::~CredentialStore()
{
    // A keychain job may still be waiting for its answer, and the answer may
    // write into the job. Deleting it here would leave that answer a dangling
    // target, so running jobs are let go instead: they delete themselves when
    // they finish, and their outcome, tied to this store, is dropped.
    const QObjectList jobs = children();
    for (QObject *job : jobs)
        job->setParent(nullptr);
}

void CredentialStore::read(const QString &key, ReadCallback callback)
{
    start(CredentialBackend::Operation::Read, key, QString(),
          [callback = std::move(callback)](const QString &value, const QString &error) {
              if (callback)
                  callback(error.isEmpty() ? value : QString(), error);
          });
}

namespace {
CredentialBackend::Completion completionFor(const char *operation, const QString &key,
                                            CredentialStore::DoneCallback done)
{
    return [operation, key, done = std::move(done)](const QString &, const QString &error) {
        if (done) {
            done(error);
        } else if (!error.isEmpty()) {
            qCWarning(lcKeychain).noquote()
                << "keychain" << operation << "of" << key << "failed:" << error;
        }
    };
}
}

void CredentialStore::write(const QString &key, const QString &value, DoneCallback done)
{
    start(CredentialBackend::Operation::Write, key, value,
          completionFor("write", key, std::move(done)));
}

void CredentialStore::remove(const QString &key, DoneCallback done)
{
    start(CredentialBackend::Operation::Remove, key, QString(),
          completionFor("remove", key, std::move(done)));
}

void CredentialStore::start(CredentialBackend::Operation operation, const QString &key,
                            const QString &value, CredentialBackend::Completion done)
{
    // Callers continue in their callback, so it must never run inside the
    // call that started it, whatever a back end does.
    if (key.contains(QChar(0))) {
        // The keychain takes its keys as C strings: the key would end at
        // the NUL and name another entry ("pg" for "pg\0evil").
        QMetaObject::invokeMethod(
            this, [done = std::move(done)]() { done(QString(), NulKeyError); }, Qt::QueuedConnection);
        return;
    }
    auto deliver = [this, done = std::move(done)](const QString &v, const QString &error) {
        if (!m_starting) {
            done(v, error);
            return;
        }
        QMetaObject::invokeMethod(
            this, [done, v, error]() { done(v, error); }, Qt::QueuedConnection);
    };
    m_starting = true;
    m_backend->start(operation, ServiceName, key, value, this, std::move(deliver));
    m_starting = false;
}
