// The activity window's figures over the program's services, each beside its
// target and, for the store reads, the sqlite3 shell in the same run:
//   the log view with 2,000 entries (SQL details of about 2 KB): one append
//     to the frame that shows it, and a clear to its frame;
//   "Export JSON…" of those entries to disk, against `sqlite3 -json` dumping
//     the same rows from a copy of vorla.db;
//   the slow-query refresh (both slowQueries calls) over 1,000 and 10,000
//     history rows, against sqlite3 reading the same six columns;
//   "Copy deep link" of a 1 MB SQL text (encoding and clipboard).
// Medians; the GUI thread's CPU time beside the wall time where the machine's
// load would blur it. The stores live in a temporary HOME.
//
//   build/bench/activity/bench_activity
#include "quickbench.h"

#include "appservices.h"
#include "historymanager.h"
#include "libraryfonts.h"
#include "logmanager.h"
#include "serviceslots.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Builds one result line and prints it, without failing the test: a missed target changes only the
// wording. The time must be strictly below its target, while the ratio may equal its own. For
// example, 120 ms against a target of 150 with a peer of 50 ms and a ratio target of 3 prints
// "met", ratio 2.40 and "met" again.
void verdict(const char *what, double ms, double target, double peer = -1, double ratioTarget = 0)
{
    QByteArray line = QByteArray(what) + ": median " + QByteArray::number(ms, 'f', 2) + " ms (target < "
        + QByteArray::number(target) + " ms: " + (ms < target ? "met" : "MISSED") + ")";
    // A peer at or below zero, such as the default -1, leaves out the whole comparison, so the
    // division never meets a zero. With ratioTarget left at 0 the ratio is printed but not judged.
    if (peer > 0)
        line += "; peer " + QByteArray::number(peer, 'f', 2) + " ms, ratio " + QByteArray::number(ms / peer, 'f', 2)
            + (ratioTarget > 0 ? QByteArray(" (target <= ") + QByteArray::number(ratioTarget) + ": "
                                     + (ms / peer <= ratioTarget ? "met" : "MISSED") + ")"
                               : QByteArray());
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    qInfo("%s", line.constData());
}

QString dbPath()
{
    // This path follows from HOME and the organisation and application names, so it is right only
    // once main has set all three.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vorla.db");
}
} // namespace

// QtTest runs the private slots in the order they are declared, between initTestCase and
// cleanupTestCase. They share one set of services, so the log and history tests clear their store
// before filling it, and none relies on rows left by another.
class BenchActivity : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppServices> m_services;
    // Members are destroyed in reverse order, so even without cleanupTestCase the window goes
    // before the engine and the engine before the services.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    // Adds n entries without clearing first; a caller that needs an exact count clears the log
    // itself.
    void fillLog(int n)
    {
        // 41 characters repeated 48 times give 1,968, the SQL detail of about 2 KB.
        const QString sql = QStringLiteral("SELECT * FROM orders WHERE note = 'x' -- ").repeated(48);
        for (int i = 0; i < n; ++i)
            ServiceSlots::logManager->append(QStringLiteral("info"), QStringLiteral("QUERY"),
                                             QStringLiteral("conn%1").arg(i % 7), QStringLiteral("Query %1").arg(i),
                                             {{"sql", sql}, {"elapsedMs", i}, {"rowCount", 3}});
    }

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
        m_engine = std::make_unique<QQmlEngine>();
        // Lets the engine find the modules built into the resources, which the "import Vorla" in
        // the test sources needs.
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(1000, 700);
        m_window->show();
        // A window that is not exposed draws no frames, and the log view figures are timed to a
        // frame.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_engine.reset();
        m_services.reset();
    }

    void logView()
    {
        LogManager *log = ServiceSlots::logManager;
        log->clear();
        fillLog(LogManager::MaxEntries);
        std::unique_ptr<QQuickItem> view(makeItem(*m_engine, m_window.get(),
            QStringLiteral("import QtQuick\nimport Vorla\nLogView { width: 1000; height: 700 }\n")));
        QVERIFY(view);
        // Lets the work of creating the view finish, so that it is not counted in the first
        // sample.
        settleEvents();
        QList<double> wall, cpu;
        for (int i = 0; i < 21; ++i) {
            double c = 0;
            wall << frameAfter(m_window.get(), [&] {
                log->append(QStringLiteral("error"), QStringLiteral("QUERY"), QStringLiteral("conn1"),
                            QStringLiteral("one more"), {{"sql", QStringLiteral("SELECT 1")}});
            }, &c);
            cpu << c;
        }
        // The view must be gone before the peer is measured, or each append would update both.
        view.reset();
        settleEvents();
        // Peer: the same entries read once per change into a bare list of one
        // Text per row, so the ratio shows what the view adds to reading the log.
        std::unique_ptr<QQuickItem> bare(makeItem(*m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Vorla\nItem { id: host; width: 1000; height: 700\n"
            "  property var entries: LogManager.entries\n"
            "  Connections { target: LogManager; function onEntriesChanged() { host.entries = LogManager.entries } }\n"
            "  ListView { anchors.fill: parent; model: parent.entries\n"
            "    delegate: Text { required property var modelData; text: modelData.message; height: 28 } } }\n")));
        QVERIFY(bare);
        settleEvents();
        QList<double> peer;
        for (int i = 0; i < 21; ++i) {
            double c = 0;
            // The wall time returned here is dropped, since the peer is compared by GUI CPU time
            // only.
            frameAfter(m_window.get(), [&] {
                log->append(QStringLiteral("error"), QStringLiteral("QUERY"), QStringLiteral("conn1"),
                            QStringLiteral("one more"), {{"sql", QStringLiteral("SELECT 1")}});
            }, &c);
            peer << c;
        }
        bare.reset();
        settleEvents();
        verdict("log view, one append with 2000 entries (wall)", statsOf(wall).median, 16);
        verdict("log view, one append with 2000 entries (GUI CPU)", statsOf(cpu).median, 16, statsOf(peer).median);

        // Filling with the view attached would rebuild it at every append:
        // the view is made anew after each fill.
        view.reset();
        settleEvents();
        QList<double> clears;
        for (int i = 0; i < 5; ++i) {
            fillLog(LogManager::MaxEntries);
            std::unique_ptr<QQuickItem> again(makeItem(*m_engine, m_window.get(),
                QStringLiteral("import QtQuick\nimport Vorla\nLogView { width: 1000; height: 700 }\n")));
            QVERIFY(again);
            settleEvents();
            double c = 0;
            // Only the clear is timed. It also leaves the log empty for the next round's fill.
            frameAfter(m_window.get(), [&] { log->clear(); }, &c);
            clears << c;
            again.reset();
            settleEvents();
        }
        verdict("log view, clear of 2000 entries (GUI CPU)", statsOf(clears).median, 30);
    }

    void exportJson()
    {
        LogManager *log = ServiceSlots::logManager;
        log->clear();
        fillLog(LogManager::MaxEntries);
        QTemporaryDir out;
        const QUrl target = QUrl::fromLocalFile(out.filePath(QStringLiteral("log.json")));
        QList<double> ours;
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            // The timed span covers both building the JSON and writing it. Each round writes to
            // the same path.
            QVERIFY(ServiceSlots::appSettings->writeFile(target, log->exportJson()));
            ours << t.nsecsElapsed() / 1e6;
        }
        // The same rows through sqlite3 from a copy of the store.
        const QString copy = out.filePath(QStringLiteral("copy.db"));
        // QFile::copy refuses to overwrite, which is no obstacle in a new temporary directory.
        QVERIFY(QFile::copy(dbPath(), copy));
        QList<double> peer;
        for (int i = 0; i < 5; ++i)
            peer << peerMs(QStringLiteral("sqlite3"),
                           {QStringLiteral("-json"), copy,
                            QStringLiteral("SELECT id, epoch, level, category, connection, message, detail FROM logs")});
        verdict("Export JSON of 2000 entries to disk", statsOf(ours).median, 150, statsOf(peer).median, 3);
    }

    void slowQueries_data()
    {
        // The column's name and type must match the QFETCH in slowQueries, which runs once for
        // each row added here.
        QTest::addColumn<int>("rows");
        QTest::newRow("1000") << 1000;
        QTest::newRow("10000") << 10000;
    }
    void slowQueries()
    {
        QFETCH(int, rows);
        HistoryManager *history = ServiceSlots::historyManager;
        history->clear();
        // The limit is set to the row count before any row is added.
        history->setLimit(rows);
        // Row i gets one of 5 connections and 300 table names, but its own id, so no two
        // statements are the same text. Every 13th row, from 0 on, is a failure, and the last
        // argument cycles through 0 to 996.
        for (int i = 0; i < rows; ++i)
            history->add(QStringLiteral("conn%1").arg(i % 5), QStringLiteral("SELECT * FROM t%1 WHERE id = %2").arg(i % 300).arg(i),
                         i % 13 != 0, 1, i % 997);
        QList<double> ours;
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            const QVariantList names = history->slowQueries(500, QString());
            const QVariantList groups = history->slowQueries(50, QString());
            // Asking for exactly 50 groups makes sure that a short result is never timed as a full
            // refresh.
            QVERIFY(!names.isEmpty() && groups.size() == 50);
            ours << t.nsecsElapsed() / 1e6;
        }
        QList<double> peer;
        for (int i = 0; i < 5; ++i)
            peer << peerMs(QStringLiteral("sqlite3"),
                           {dbPath(), QStringLiteral("SELECT connection_name, sql, executed_at, success, row_count, "
                                                     "elapsed_ms FROM history")});
        // The temporary string behind qPrintable lives until the whole call ends, so verdict can
        // read it.
        verdict(qPrintable(QStringLiteral("slow-query refresh over %1 rows").arg(rows)), statsOf(ours).median, 100,
                statsOf(peer).median);
    }

    void copyDeepLink()
    {
        // The alias makes the inner menu reachable from C++ as a property of the host.
        std::unique_ptr<QQuickItem> host(makeItem(*m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Kavrin\nimport Vorla\nItem { width: 1000; height: 700\n"
            "  property alias menu: _menu\n  Toaster { id: _toaster }\n"
            "  ShareMenu { id: _menu; toaster: _toaster }\n}\n")));
        QVERIFY(host);
        QObject *menu = host->property("menu").value<QObject *>();
        QVERIFY(menu);
        // Each statement has 34 characters, or 35 bytes in UTF-8 because of the é. 1,048,576 / 36
        // gives 29,127 repeats, about 1.02 million bytes. The spaces, quotes, plus signs and é
        // give the encoding real work.
        const QString sql = QStringLiteral("SELECT 'caf\u00e9' AS x, a + b FROM t;\n").repeated(1024 * 1024 / 36);
        menu->setProperty("sql", sql);
        QList<double> times;
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            // The menu lives on this thread, so the call is direct and returns when the function
            // has finished. Functions written in QML take their untyped arguments as QVariant.
            QMetaObject::invokeMethod(menu, "choose", Q_ARG(QVariant, 0));
            times << t.nsecsElapsed() / 1e6;
        }
        // Checked after the loop, so that reading the clipboard is not timed. It shows that choice
        // 0 did put the link there.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("vorla://query?sql=SELECT")));
        verdict("Copy deep link of 1 MB", statsOf(times).median, 100);
    }
};

int main(int argc, char *argv[])
{
    // Declared first and so destroyed last: the directory is removed only after the application
    // and the benchmark are gone.
    QTemporaryDir home;
    useBenchHome(home.path());
    QGuiApplication app(argc, argv);
    // Both names must be set before initTestCase builds the services, because dbPath depends on
    // them.
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    BenchActivity bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_activity.moc"
#include "benchsupport.h"
