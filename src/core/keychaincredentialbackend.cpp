#include "keychaincredentialbackend.h"

#include <qt6keychain/keychain.h>

namespace {
// A failure must never look like success to the caller, so an error without
// words from the library still gets a text.
QString errorText(const QKeychain::Job *job)
{
    const QString text = job->errorString();
    if (!text.isEmpty())
        return text;
    return QStringLiteral("Keychain error %1").arg(int(job->error()));
}
}

QObject *KeychainCredentialBackend::start(Operation operation, const QString &service,
                                          const QString &key, const QString &value,
                                          QObject *owner, Completion done)
{
    QKeychain::Job *job = nullptr;
    switch (operation) {
    case Operation::Read:
        job = new QKeychain::ReadPasswordJob(service, owner);
        break;
    case Operation::Write: {
        auto *write = new QKeychain::WritePasswordJob(service, owner);
        write->setTextData(value);
        job = write;
        break;
    }
    case Operation::Remove:
        job = new QKeychain::DeletePasswordJob(service, owner);
        break;
    }
    // Off is the library's default too; it is set so that no build of the
    // library can silently write the secret into a settings file.
    job->setInsecureFallback(false);
    job->setKey(key);

    QObject::connect(job, &QKeychain::Job::finished, owner,
                     [operation, done = std::move(done)](QKeychain::Job *finished) {
                         if (finished->error() == QKeychain::EntryNotFound) {
                             done(QString(), CredentialBackend::NotFoundError);
                         } else if (finished->error() != QKeychain::NoError) {
                             done(QString(), errorText(finished));
                         } else if (operation == Operation::Read) {
                             done(static_cast<QKeychain::ReadPasswordJob *>(finished)->textData(),
                                  QString());
                         } else {
                             done(QString(), QString());
                         }
                         // Safe beside the job's own deferred self-deletion.
                         finished->deleteLater();
                     });
    job->start();
    return job;
}
