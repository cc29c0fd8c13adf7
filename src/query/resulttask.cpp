/*
 * Runs a job over a copy of a result's view on a pool thread and reports its value, progress or
 * cancellation through signals. The other ways to start a background run lead to startReporting,
 * which gives each run its own shared Work: the cancel flag travels to the worker in it and the
 * count of rows done comes back. A generation number keeps a replaced run from reporting.
 * analyseNow does the same analyses directly in the caller's thread.
 */
#include "resulttask.h"

#include "chartseries.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

ResultTask::ResultTask(QObject *parent)
    : QObject(parent)
{
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(500);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] {
        // Polled before the display is switched on, so it opens with the current count and not the
        // 0 set at the start. A run that ends within 500 ms never gets here.
        pollProgress();
        m_showProgress = true;
        emit showProgressChanged();
        m_progressPoll.start();
    });
    m_progressPoll.setInterval(100);
    connect(&m_progressPoll, &QTimer::timeout, this, &ResultTask::pollProgress);
}

ResultTask::~ResultTask()
{
    // A run still going finishes on its own and is thrown away: its watcher
    // goes with this object, and the worker holds its view and work itself.
    if (m_work)
        m_work->cancelled.store(true);
}

void ResultTask::start(const ResultModel::View &view, Job job)
{
    startReporting(view, [job = std::move(job)](const ResultModel &rows, ResultModel::Work &) { return job(rows); });
}

void ResultTask::startReporting(const ResultModel::View &view, ReportingJob job)
{
    // The earlier run is told to stop but not waited for, so two workers can overlap, each with
    // its own Work.
    if (m_work)
        m_work->cancelled.store(true);
    auto work = std::make_shared<ResultModel::Work>();
    m_work = work;
    const quint64 generation = ++m_generation;
    m_rowsDone = 0;
    m_rowsTotal = view.viewActive ? int(view.viewIndex.size()) : int(view.rows.size());
    emit progressChanged();
    setRunning(true);

    auto *watcher = new QFutureWatcher<QVariant>(this);
    connect(watcher, &QFutureWatcher<QVariant>::finished, this, [this, watcher, work, generation] {
        watcher->deleteLater();
        // The value leaves the future here, so that a big one is not kept.
        QVariant result = watcher->future().takeResult();
        // If run 2 started while run 1 was going, run 1 arrives with 1 against 2 and stops here,
        // leaving run 2's m_work and running state alone.
        if (generation != m_generation)
            return;
        m_work.reset();
        setRunning(false);
        // An invalid value stands for a cancelled run, so a job must return a valid one to be
        // reported as finished.
        if (result.isValid())
            emit finished(result);
        else
            emit cancelled();
        // A diff of many rows takes long to free: the receivers keep what
        // they need, and the rest goes on the pool.
        QThreadPool::globalInstance()->start([doomed = std::move(result)]() mutable { doomed = QVariant(); });
    });
    // The future is set after the connection is made, so even a job that ends at once is noticed.
    watcher->setFuture(QtConcurrent::run([view, job = std::move(job), work]() -> QVariant {
        const ResultModel model(view, work);
        return job(model, *work);
    }));
}

void ResultTask::analyse(ResultModel *model, const QString &kind, const QVariantList &args)
{
    if (!model) {
        cancel();
        return;
    }
    if (ChartSeries::handles(kind)) {
        startReporting(model->view(), [kind, args](const ResultModel &rows, ResultModel::Work &work) {
            return ChartSeries::analyse(rows, kind, args, &work);
        });
        return;
    }
    start(model->view(), [kind, args](const ResultModel &rows) { return rows.analyse(kind, args); });
}

QVariant ResultTask::analyseNow(ResultModel *model, const QString &kind, const QVariantList &args) const
{
    if (!model)
        return {};
    return ChartSeries::handles(kind) ? ChartSeries::analyse(*model, kind, args, nullptr) : model->analyse(kind, args);
}

void ResultTask::cancel()
{
    // Only raises the flag: the task counts as running until the worker returns and the finished
    // handler clears m_work.
    if (m_work)
        m_work->cancelled.store(true);
}

void ResultTask::setRunning(bool running)
{
    if (!running) {
        m_progressDelay.stop();
        m_progressPoll.stop();
        if (m_showProgress) {
            m_showProgress = false;
            emit showProgressChanged();
        }
    } else {
        // A run that replaces another restarts the delay, but progress already on show stays on
        // show.
        m_progressDelay.start();
    }
    if (m_running != running) {
        m_running = running;
        emit runningChanged();
    }
}

void ResultTask::pollProgress()
{
    if (!m_work)
        return;
    // Relaxed order is enough, as the number is only displayed and no other data is read on the
    // strength of it.
    const int done = m_work->rowsDone.load(std::memory_order_relaxed);
    if (done != m_rowsDone) {
        m_rowsDone = done;
        emit progressChanged();
    }
}
