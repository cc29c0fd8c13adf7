#include "resultmodel.h"
#include "resulttask.h"
#include "testmain.h"
#include "workpool.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// Work over a result's rows on the thread pool: an export that is cancelled
// leaves no file and an old file whole, a later edit, sort or filter does not
// reach the rows a worker reads, and of two quick requests only the second's
// figures land.
class TestResultTask : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static QueryResult rows(int count)
    {
        QueryResult r;
        r.success = true;
        r.columns = {QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("amount")};
        r.rows.reserve(count);
        for (int i = 0; i < count; ++i)
            r.rows.append(QVariantList{i, QStringLiteral("row %1").arg(i), i / 4.0});
        return r;
    }

    static QByteArray readAll(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Waits until nothing runs on the pool and every watcher has reported.
    static void settle()
    {
        WorkPool::instance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cancelledExport_data()
    {
        QTest::addColumn<QString>("format");
        for (const char *f : {"csv", "tsv", "json", "xlsx", "sql"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void cancelledExport()
    {
        QFETCH(QString, format);
        ResultModel model;
        model.setResult(rows(300000));
        ResultTask *task = model.exportTask();
        QSignalSpy finished(task, &ResultTask::finished);
        QSignalSpy cancelled(task, &ResultTask::cancelled);

        const QString old = path("old." + format);
        {
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the old file\n");
        }
        const QString fresh = path("fresh." + format);
        QVERIFY(model.startExport(format, QUrl::fromLocalFile(old), QStringLiteral("t"), QStringLiteral("QSQLITE")));
        // One export of a model at a time.
        QVERIFY(!model.startExport(format, QUrl::fromLocalFile(fresh), QString(), QString()));
        QVERIFY(task->running());
        task->cancel();
        QTRY_COMPARE(cancelled.count(), 1);
        QCOMPARE(finished.count(), 0);
        QVERIFY(!task->running());
        QCOMPARE(readAll(old), QByteArray("the old file\n"));
        QVERIFY(!QFile::exists(fresh));
        // No save file is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({"*." + format + "*"}, QDir::Files), QStringList{"old." + format});

        // The next export runs to its end and replaces the file.
        QVERIFY(model.startExport(format, QUrl::fromLocalFile(old), QStringLiteral("t"), QStringLiteral("QSQLITE")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(finished.first().first(), QVariant(true));
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(readAll(old) != QByteArray("the old file\n"));
        const QString same = path("same." + format);
        QVERIFY(model.exportAs(format, QUrl::fromLocalFile(same), QStringLiteral("t"), QStringLiteral("QSQLITE")));
        if (format != QLatin1String("xlsx")) // the archive stamps its own time
            QCOMPARE(readAll(old), readAll(same));
        QFile::remove(old);
        QFile::remove(same);
    }

    // The export writes the rows in view as they were when it began.
    void editDuringExport()
    {
        ResultModel model;
        model.setResult(rows(200000));
        model.setFilterText(QStringLiteral("row 1"));
        const int inView = model.count();
        QSignalSpy finished(model.exportTask(), &ResultTask::finished);
        const QString file = path("during.csv");
        QVERIFY(model.startExport(QStringLiteral("csv"), QUrl::fromLocalFile(file), QString(), QString()));
        model.setCellValue(0, 1, QStringLiteral("edited"));
        model.setSourceCellValue(199999, 1, QStringLiteral("edited too"));
        model.sort(0, Qt::DescendingOrder);
        model.setFilterText(QStringLiteral("row 2"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(finished.first().first(), QVariant(true));
        const QByteArray bytes = readAll(file);
        QCOMPARE(bytes.count('\n'), inView + 1);
        QVERIFY(bytes.startsWith("id,label,amount\n1,row 1,0.25\n10,row 10,2.5\n"));
        QVERIFY(bytes.endsWith("\n199999,row 199999,49999.75\n"));
        QVERIFY(!bytes.contains("edited"));
        // The model itself has both edits.
        model.setFilterText(QStringLiteral("edited"));
        QCOMPARE(model.count(), 2);
    }

    // An edit while the profile is worked out: the profile is that of the
    // rows before it (one text makes the numeric column a text column).
    void editDuringAnalysis()
    {
        ResultModel model;
        model.setResult(rows(300000));
        const QVariant before = model.analyse(QStringLiteral("profile"), {});
        QCOMPARE(before.toList().value(2).toMap().value("type"), QVariant("numeric"));
        ResultTask task;
        QSignalSpy finished(&task, &ResultTask::finished);
        task.analyse(&model, QStringLiteral("profile"), {});
        model.setCellValue(299999, 2, QStringLiteral("not a number"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(finished.first().first(), before);
        QCOMPARE(model.analyse(QStringLiteral("profile"), {}).toList().value(2).toMap().value("type"), QVariant("text"));
    }

    // Two quick filter keystrokes, each asking for an analysis: only the
    // second's lands, and it is that of the rows in view at the time.
    void supersession_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("status figures") << "stats" << QVariantList{2};
        QTest::newRow("profile") << "profile" << QVariantList{};
        QTest::newRow("pivot") << "pivot" << QVariantList{0, 1, 2, "sum"};
        const QVariantMap rule{{"column", "amount"}, {"check", "not_null"}, {"arg", ""}};
        QTest::newRow("checks") << "checks" << QVariantList{QVariantList{rule}};
    }
    void supersession()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantList, args);
        ResultModel model;
        model.setResult(rows(300000));
        ResultTask task;
        QSignalSpy finished(&task, &ResultTask::finished);
        QSignalSpy cancelled(&task, &ResultTask::cancelled);
        model.setFilterText(QStringLiteral("1"));
        task.analyse(&model, kind, args);
        model.setFilterText(QStringLiteral("12"));
        const QVariant expected = model.analyse(kind, args);
        QVERIFY(expected.isValid());
        task.analyse(&model, kind, args);
        model.setFilterText(QString());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(finished.first().first(), expected);
        settle();
        QCOMPARE(finished.count(), 1);
        // A superseded run is neither finished nor cancelled.
        QCOMPARE(cancelled.count(), 0);
        QVERIFY(!task.running());
    }

    // Qt splits a large fill or image conversion over its own global pool and
    // waits for every piece, on whatever thread painted: long work kept there
    // held a repaint of the window for as long as a profile of 500,000 rows
    // ran. With every thread of the work pool busy, Qt's pool still runs at
    // once.
    void longWorkLeavesQtsPoolFree()
    {
        const int threads = WorkPool::instance()->maxThreadCount();
        QVERIFY(WorkPool::instance() != QThreadPool::globalInstance());
        QSemaphore started;
        QSemaphore release;
        std::vector<std::unique_ptr<ResultTask>> tasks;
        for (int i = 0; i < threads; ++i) {
            tasks.push_back(std::make_unique<ResultTask>());
            tasks.back()->startWork([&](ResultTask::Progress &) -> QVariant {
                started.release();
                release.acquire();
                return true;
            });
        }
        std::atomic<bool> ran{false};
        // Whatever the verdict, the blocked work and the task on Qt's pool
        // end with the case, before what they use goes.
        const auto unblock = qScopeGuard([&] {
            release.release(threads);
            settle();
            QThreadPool::globalInstance()->waitForDone();
        });
        QVERIFY(started.tryAcquire(threads, 30000));
        QThreadPool::globalInstance()->start([&] { ran.store(true); });
        // Before, this waited for the blocked work, past the wait's end.
        QTRY_VERIFY_WITH_TIMEOUT(ran.load(), 10000);
    }

    // The pool's threads give way to the window's thread, whichever way work
    // reaches them; the window's thread keeps its priority even when it
    // profiles a small view itself, where the columns' map also runs on it.
    void poolStandsBackFromTheWindow()
    {
        const auto niceness = [] {
            errno = 0;
            return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
        };
        const int window = niceness();
        // Not result() at once: a future's waiter may take a task that has not
        // started and run it itself, on the window's thread.
        const QFuture<int> run = WorkPool::run(niceness);
        QTRY_VERIFY(run.isFinished());
        QCOMPARE(run.result(), window + 5);
        std::atomic<int> started{-100};
        WorkPool::start([&] { started.store(niceness()); });
        settle();
        QCOMPARE(started.load(), window + 5);

        ResultModel model;
        model.setResult(rows(100000));
        QVERIFY(!model.analyse(QStringLiteral("profile"), {}).toList().isEmpty());
        QCOMPARE(niceness(), window);
    }

    // Progress shows past half a second of work and goes with its end.
    void progress()
    {
        ResultModel model;
        model.setResult(rows(200000));
        ResultTask *task = model.exportTask();
        QSignalSpy shown(task, &ResultTask::showProgressChanged);
        QSignalSpy finished(task, &ResultTask::finished);
        // A job that waits for its cancel: the progress shows while it runs.
        task->start(model.view(), [](const ResultModel &rows) -> QVariant {
            while (!rows.cancelRequested())
                QThread::yieldCurrentThread();
            return QVariant();
        });
        QCOMPARE(task->rowsTotal(), 200000);
        QVERIFY(!task->showProgress());
        QTRY_VERIFY(task->showProgress());
        task->cancel();
        QTRY_VERIFY(!task->showProgress());
        QCOMPARE(finished.count(), 0);
    }
};

VORLA_TEST_MAIN(TestResultTask)
#include "tst_resulttask.moc"
