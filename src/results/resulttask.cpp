/*
 * Runs jobs on the worker pool and brings their values back to this object's thread. The start
 * methods wrap their job into one shape for launch, which gives each run its own Progress, shared
 * between the worker and this object. The worker counts rows and reads the cancel flag there,
 * while timers here poll the counts into the properties. Cancelling only sets the flag, so a run
 * ends when its job returns.
 */
#include "resulttask.h"

#include "chartseries.h"
#include "workpool.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

ResultTask::ResultTask(QObject *parent)
    : QObject(parent)
{
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(500);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] {
        // Polls first, so that the bar appears with current figures and not with those from the
        // launch.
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
    // Counts the rows in view: 10,000 rows with an active view of 40 give a total of 40.
    const int total = view.viewActive ? int(view.viewIndex.size()) : int(view.rows.size());
    // The lambda holds its own copy of the view, and the model over it is built on the worker.
    launch(total, [view, job = std::move(job)](const std::shared_ptr<Progress> &work) {
        const ResultModel model(view, work);
        return job(model);
    });
}

void ResultTask::startReporting(const ResultModel::View &view, ReportingJob job)
{
    const int total = view.viewActive ? int(view.viewIndex.size()) : int(view.rows.size());
    launch(total, [view, job = std::move(job)](const std::shared_ptr<Progress> &work) {
        const ResultModel model(view, work);
        return job(model, *work);
    });
}

void ResultTask::startWork(FileJob job)
{
    // The total starts at 0 and is picked up by pollProgress once the job stores one.
    launch(0, [job = std::move(job)](const std::shared_ptr<Progress> &work) { return job(*work); });
}

void ResultTask::launch(int rowsTotal, std::function<QVariant(const std::shared_ptr<Progress> &)> job)
{
    if (m_work)
        m_work->cancelled.store(true);
    auto work = std::make_shared<Progress>();
    work->rowsTotal.store(rowsTotal);
    m_work = work;
    const quint64 generation = ++m_generation;
    m_rowsDone = 0;
    m_rowsTotal = rowsTotal;
    emit progressChanged();
    // When a superseded run is still going this restarts the delay but emits no runningChanged,
    // and a bar already shown stays.
    setRunning(true);

    auto *watcher = new QFutureWatcher<QVariant>(this);
    // Connected before setFuture, so that a job that ends at once is not missed.
    connect(watcher, &QFutureWatcher<QVariant>::finished, this, [this, watcher, work, generation] {
        watcher->deleteLater();
        // The value leaves the future here, so that a big one is not kept.
        QVariant result = watcher->future().takeResult();
        // If run 2 starts while run 1 is going, run 1 arrives here with generation 1 against 2 and
        // must leave: m_work and the running state now belong to run 2.
        if (generation != m_generation)
            return;
        // The state is cleared before the signals, so a slot may start the next run straight from
        // finished() or cancelled().
        m_work.reset();
        setRunning(false);
        // An invalid value counts as cancelled even when nobody asked for a cancel.
        if (result.isValid())
            emit finished(result);
        else
            emit cancelled();
        // A diff of many rows takes long to free: the receivers keep what
        // they need, and the rest goes on the pool.
        WorkPool::start([doomed = std::move(result)]() mutable { doomed = QVariant(); });
    });
    watcher->setFuture(WorkPool::run([job = std::move(job), work]() -> QVariant { return job(work); }));
}

void ResultTask::analyse(ResultModel *model, const QString &kind, const QVariantList &args)
{
    if (!model) {
        // Without a model nothing new starts, but an earlier run is still asked to stop.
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
    // With a null work there is neither progress nor a cancel; a run on the pool goes on
    // untouched.
    return ChartSeries::handles(kind) ? ChartSeries::analyse(*model, kind, args, nullptr) : model->analyse(kind, args);
}

void ResultTask::cancel()
{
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
    // Relaxed order is enough, as the counts are only displayed and the result travels through the
    // future.
    const int done = m_work->rowsDone.load(std::memory_order_relaxed);
    const int total = m_work->rowsTotal.load(std::memory_order_relaxed);
    if (done != m_rowsDone || total != m_rowsTotal) {
        m_rowsDone = done;
        m_rowsTotal = total;
        emit progressChanged();
    }
}
