/*
 * Answers credential requests from an in-memory map, each through a job object that calls the
 * completion later, from a timer or from releaseHeld(). The backend and its jobs share one State:
 * start() records the request and takes the next scripted answer, the job lists itself as pending,
 * and the map is read or changed only when the job answers. A job belongs to the caller's owner
 * object and may outlive the backend, so each job holds its own reference to the State.
 */
#include "fakecredentialbackend.h"

#include <QObject>
#include <QTimer>

const QString FakeCredentialBackend::NotFoundText = CredentialBackend::NotFoundError;
const QString FakeCredentialBackend::LockedText = QStringLiteral("The collection is locked");
const QString FakeCredentialBackend::AccessDeniedText =
    QStringLiteral("Access to the keychain was denied");

struct FakeCredentialBackend::State
{
    QHash<QString, QString> entries;
    QList<Answer> scripted;
    QList<Request> requests;
    // An entry turns null when an owner deletes its job early, and it stays in the list; loops
    // over it have to skip nulls.
    QList<QPointer<QObject>> pending;
    int answered = 0;
};

namespace {
class FakeJob : public QObject
{
public:
    FakeJob(std::shared_ptr<FakeCredentialBackend::State> state,
            FakeCredentialBackend::Request request, FakeCredentialBackend::Answer scripted,
            QObject *owner, CredentialBackend::Completion done)
        : QObject(owner)
        , m_state(std::move(state))
        , m_request(std::move(request))
        , m_answer(std::move(scripted))
        , m_owner(owner)
        , m_done(std::move(done))
    {
        m_state->pending.append(this);
        // With the job as context, the timer dies with it. Even a delay of 0 goes through the
        // event loop, so the completion doesn't run inside start(). A held job gets no timer.
        if (!m_answer.held)
            QTimer::singleShot(m_answer.delayMs, this, [this]() { answer(); });
    }

    void answer()
    {
        // Settled before the completion is called, so a callback that asks for pendingCount() or
        // answeredCount() sees this job as answered.
        m_state->pending.removeAll(this);
        ++m_state->answered;
        QString value;
        QString error = m_answer.error;
        // A scripted error skips the map altogether: a write that is told to fail leaves the old
        // entry in place.
        if (error.isEmpty()) {
            switch (m_request.operation) {
            case CredentialBackend::Operation::Read:
                if (m_state->entries.contains(m_request.key))
                    value = m_state->entries.value(m_request.key);
                else
                    error = FakeCredentialBackend::NotFoundText;
                break;
            case CredentialBackend::Operation::Write:
                m_state->entries.insert(m_request.key, m_request.value);
                break;
            case CredentialBackend::Operation::Remove:
                m_state->entries.remove(m_request.key);
                break;
            }
        }
        // Like a job connected with its owner as context: nothing reaches an
        // owner that is gone.
        if (m_owner)
            m_done(value, error);
        // The job may be running inside its own timer's callback, so it can't be deleted on the
        // spot.
        deleteLater();
    }

    bool held() const { return m_answer.held; }

private:
    std::shared_ptr<FakeCredentialBackend::State> m_state;
    FakeCredentialBackend::Request m_request;
    FakeCredentialBackend::Answer m_answer;
    QPointer<QObject> m_owner;
    CredentialBackend::Completion m_done;
};
}

FakeCredentialBackend::FakeCredentialBackend()
    : m_state(std::make_shared<State>())
{
}

FakeCredentialBackend::~FakeCredentialBackend()
{
    // Jobs that never answered and whose owner let them go would otherwise
    // outlive the test.
    const auto pending = m_state->pending;
    for (const QPointer<QObject> &job : pending) {
        // A job with a parent is left to that parent, and its share of the State keeps it working
        // after the backend is gone.
        if (job && !job->parent())
            delete job.data();
    }
}

void FakeCredentialBackend::script(const Answer &answer)
{
    m_state->scripted.append(answer);
}

void FakeCredentialBackend::releaseHeld()
{
    // The loop needs a copy, because answer() takes the job out of the shared list and a
    // completion may start new requests. Jobs that are added meanwhile are not released by this
    // call.
    const auto pending = m_state->pending;
    for (const QPointer<QObject> &job : pending) {
        // The cast holds because only FakeJob's constructor adds to the list; a null pointer stays
        // null.
        auto *fake = static_cast<FakeJob *>(job.data());
        if (fake && fake->held())
            fake->answer();
    }
}

void FakeCredentialBackend::setEntry(const QString &key, const QString &value)
{
    m_state->entries.insert(key, value);
}

bool FakeCredentialBackend::hasEntry(const QString &key) const
{
    return m_state->entries.contains(key);
}

QString FakeCredentialBackend::entry(const QString &key) const
{
    // A missing key gives a null string; hasEntry() tells it from a stored empty value.
    return m_state->entries.value(key);
}

QHash<QString, QString> FakeCredentialBackend::entries() const
{
    return m_state->entries;
}

QList<FakeCredentialBackend::Request> FakeCredentialBackend::requests() const
{
    return m_state->requests;
}

int FakeCredentialBackend::pendingCount() const
{
    int n = 0;
    for (const QPointer<QObject> &job : m_state->pending)
        n += job ? 1 : 0;
    return n;
}

int FakeCredentialBackend::answeredCount() const
{
    return m_state->answered;
}

QObject *FakeCredentialBackend::start(Operation operation, const QString &service,
                                      const QString &key, const QString &value, QObject *owner,
                                      Completion done)
{
    Request request{operation, service, key, operation == Operation::Write ? value : QString()};
    m_state->requests.append(request);
    // Scripts are used up by order of requests, whatever the operation or key. With none left, a
    // default Answer makes the job use the map.
    const Answer answer = m_state->scripted.isEmpty() ? Answer{} : m_state->scripted.takeFirst();
    return new FakeJob(m_state, std::move(request), answer, owner, std::move(done));
}
