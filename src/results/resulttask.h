#pragma once

#include "resultmodel.h"

#include <QObject>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>

// One kind of work over a result's rows (an export, the figures of a column,
// an analysis) run on the thread pool against a view of the rows as they were
// when it began, so that the interface keeps drawing meanwhile. A newer start
// supersedes the one running: that one is cancelled and its result never
// lands. Past half a second `showProgress` turns on, for a bar with the rows
// done and a Cancel.
class ResultTask : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY showProgressChanged)
    Q_PROPERTY(int rowsDone READ rowsDone NOTIFY progressChanged)
    Q_PROPERTY(int rowsTotal READ rowsTotal NOTIFY progressChanged)

public:
    // Runs on a worker over a model of the view; its value is handed to
    // finished(). A job that stopped for a cancel returns an invalid value.
    using Job = std::function<QVariant(const ResultModel &view)>;
    // What a worker of work of its own reports: the rows done and, once it
    // knows them, the rows in all (0 until then: a file being read).
    struct Progress : ResultModel::Work
    {
        std::atomic<int> rowsTotal{0};
    };
    // Work that is not over a result's rows (a file read in): it counts its
    // rows in the progress it is handed and returns an invalid value once
    // it stopped for a cancel.
    using FileJob = std::function<QVariant(Progress &progress)>;

    explicit ResultTask(QObject *parent = nullptr);
    ~ResultTask() override;

    bool running() const { return m_running; }
    bool showProgress() const { return m_showProgress; }
    int rowsDone() const { return m_rowsDone; }
    int rowsTotal() const { return m_rowsTotal; }

    // A job that reports its rows done to `work` and stops once it is
    // cancelled, itself.
    using ReportingJob = std::function<QVariant(const ResultModel &view, ResultModel::Work &work)>;

    // Cancels the run in progress, if any, and starts `job` over `view`.
    void start(const ResultModel::View &view, Job job);
    void startReporting(const ResultModel::View &view, ReportingJob job);
    // Cancels the run in progress, if any, and starts `job`.
    void startWork(FileJob job);
    // ResultModel::analyse of the model's rows in view as they are now, on
    // the pool; also ChartSeries's kinds ("chart", "histogram").
    Q_INVOKABLE void analyse(ResultModel *model, const QString &kind, const QVariantList &args);
    // The same analysis at once, on the calling thread: the result analyse
    // would hand to finished(), for a view small enough to fit in a frame.
    Q_INVOKABLE QVariant analyseNow(ResultModel *model, const QString &kind, const QVariantList &args) const;
    // The run in progress is asked to stop; cancelled() follows once it has,
    // or finished() when it had already done all its work (an export then
    // has written its file).
    Q_INVOKABLE void cancel();

signals:
    void runningChanged();
    void showProgressChanged();
    void progressChanged();
    // The outcome of the latest run that was neither cancelled nor superseded.
    void finished(const QVariant &result);
    void cancelled();

private:
    void launch(int rowsTotal, std::function<QVariant(const std::shared_ptr<Progress> &)> job);
    void setRunning(bool running);
    void pollProgress();

    std::shared_ptr<Progress> m_work;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_showProgress = false;
    int m_rowsDone = 0;
    int m_rowsTotal = 0;
    QTimer m_progressDelay;
    QTimer m_progressPoll;
};
