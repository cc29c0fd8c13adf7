// The result panes over one huge text value, in the whole window (offscreen,
// software scene graph), from SQLite: a result of one row whose text is
// 5.7 MB, and one of 300 million characters. For each, the status bar's
// figures of the column (as a click asks for them) and a switch to Chart,
// Profile and Pivot, each to the pane's answer on screen: the GUI thread's
// longest stall (a 5 ms heartbeat; target <= 100 ms), the longest gap between
// frames, and the growth of the resident memory over the switch; then the
// same run again, the first result let go as the second lands. Beside
// them the same switch on a result of one short text, the peer: the huge
// value must cost the panes what a short one does, as their labels are the
// grid's first thousand characters.
//
//   build/bench/hugevalue/bench_hugevalue
#include "workspacebench.h"
#include "benchsupport.h"
#include "framegaps.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "testenv.h"

#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace apphost;

namespace {
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// A JSON document of about `bytes` characters, as a table of objects is
// stored: keys, short texts, numbers and spaces, all on one line.
QString jsonDocument(qsizetype bytes)
{
    QString out;
    out.reserve(bytes + 64);
    out += QLatin1Char('[');
    for (int i = 0; out.size() < bytes; ++i)
        out += QStringLiteral("{\"id\": %1, \"name\": \"item %1\", \"tags\": [\"a\", \"b\"], \"price\": %2.5}, ")
                   .arg(i)
                   .arg(i % 1000);
    out.chop(2);
    out += QLatin1Char(']');
    return out;
}

QVariantMap postgresParams(const QString &name)
{
    return {{"name", name},
            {"driver", "QPSQL"},
            {"host", qEnvironmentVariable("VORLA_TEST_PG_HOST")},
            {"port", qEnvironmentVariable("VORLA_TEST_PG_PORT").toInt()},
            {"database", qEnvironmentVariable("VORLA_TEST_PG_DATABASE")},
            {"username", qEnvironmentVariable("VORLA_TEST_PG_USER")},
            {"password", qEnvironmentVariable("VORLA_TEST_PG_PASSWORD")}};
}

// The same table on both servers: bigjson(id, doc) with one row of `doc`,
// a column of `type`.
bool makeBigJson(QSqlDatabase db, const QString &type, const QString &doc)
{
    if (!db.open()) {
        qWarning("%s", qPrintable(db.lastError().text()));
        return false;
    }
    QSqlQuery q(db);
    const bool ok = q.exec(QStringLiteral("DROP TABLE IF EXISTS bigjson"))
        && q.exec(QStringLiteral("CREATE TABLE bigjson (id integer PRIMARY KEY, doc %1)").arg(type))
        && q.prepare(QStringLiteral("INSERT INTO bigjson (id, doc) VALUES (1, CAST(? AS %1))").arg(type));
    if (ok)
        q.addBindValue(doc);
    if (!ok || !q.exec()) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}
} // namespace

class BenchHugeValue : public QObject, WorkspaceBench
{
    Q_OBJECT

    QTemporaryDir m_dir{QStringLiteral(VORLA_BUILD_DIR "/bench-hugevalue-XXXXXX")};

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_app.start());
        m_app.window->resize(1400, 900);
        m_ws = m_app.workspace();
        QVERIFY(m_ws);
        m_app.window->setProperty("_page", 1);
        QVERIFY(connectInWorkspace(m_app, m_ws, {{"name", "bench-huge"}, {"driver", "QSQLITE"},
                                                 {"database", m_dir.filePath(QStringLiteral("huge.sqlite"))}}));
    }

    // The value inspector opened on a cell of 5.7 MB, the first time in
    // the window (the dialog is made then), again, and on a short value:
    // the GUI thread's longest stall from the double click to the frame
    // that shows the value.
    void inspector()
    {
        show(0);
        QVERIFY(run(QStringLiteral("SELECT replace(hex(zeroblob(2850000)), '0', 'x') AS big, 'short' AS small")));
        settle();
        QQuickItem *table = pane("resultsTable");
        QVERIFY(table);
        QQuickItem *spinner = m_app.window->contentItem();
        struct Opening
        {
            const char *name;
            int column;
            qsizetype length;
        };
        for (const Opening &o : {Opening{"5.7 MB, the first opening", 0, 5700000}, Opening{"5.7 MB, again", 0, 5700000},
                                 Opening{"a short value (peer)", 1, 5}}) {
            settle();
            const FrameGaps g = FrameGaps::record(
                *m_app.window, spinner,
                [&] { QMetaObject::invokeMethod(table, "_cellDoubleClicked", Q_ARG(QVariant, 0), Q_ARG(QVariant, o.column), Q_ARG(QVariant, QString())); },
                [&] {
                    return evalIn(table, QStringLiteral("!!_valueLoader.item && _valueLoader.item.visible && _viewText.length === %1")
                                             .arg(o.length))
                        .toBool();
                },
                60000);
            QVERIFY2(g.toDone >= 0, o.name);
            qInfo("BENCH value inspector, %s: GUI stall %.1f ms (its own CPU %.1f ms) (target <= 100: %s), frame gap "
                  "%.1f ms, to the value on screen %.1f ms",
                  o.name, g.longestStall, g.stallCpu, g.longestStall <= 100 ? "met" : "MISSED", g.longestGap, g.toDone);
            evalIn(table, QStringLiteral("_valueLoader.item.close()"));
            QTRY_VERIFY(!evalIn(table, QStringLiteral("_valueLoader.item.visible")).toBool());
        }
    }

    void panes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<qlonglong>("length");
        QTest::newRow("short text (peer)") << QStringLiteral("SELECT 'short' AS big, 1 AS n") << 5LL;
        QTest::newRow("5.7 MB") << QStringLiteral("SELECT replace(hex(zeroblob(2850000)), '0', 'x') AS big, 1 AS n")
                                << 5700000LL;
        QTest::newRow("300 million characters")
            << QStringLiteral("SELECT replace(hex(zeroblob(150000000)), '0', 'x') AS big, 1 AS n") << 300000000LL;
    }

    void panes()
    {
        QFETCH(QString, sql);
        QFETCH(qlonglong, length);
        show(0);
        QVERIFY(run(sql));
        QCOMPARE(model()->rowCount(), 1);
        QCOMPARE(qlonglong(model()->cellValue(0, 0).size()), length);
        settle();
        QQuickItem *spinner = m_app.window->contentItem();
        struct Pane
        {
            int index;
            const char *name;
        };
        {
            // The status bar's figures of the column, as a click on the cell
            // asks for them.
            QQuickItem *table = pane("resultsTable");
            QVERIFY(table);
            table->setProperty("_selCol", -1);
            settle();
            const FrameGaps g = FrameGaps::record(
                *m_app.window, spinner, [&] { table->setProperty("_selCol", 0); },
                [&] { return evalIn(table, QStringLiteral("columnStats !== null && columnStats.count === 1")).toBool(); },
                120000);
            qInfo("BENCH %s, status figures: GUI stall %.1f ms (its own CPU %.1f ms) (target <= 100: %s), "
                  "to the figures %.1f ms", QTest::currentDataTag(), g.longestStall, g.stallCpu,
                  g.longestStall <= 100 ? "met" : "MISSED", g.toDone);
            QVERIFY(g.toDone >= 0);
            table->setProperty("_selCol", -1);
        }
        for (const Pane &p : {Pane{2, "chartView"}, Pane{3, "profilePanel"}, Pane{5, "pivotView"}}) {
            show(0);
            const double before = residentMb();
            const FrameGaps g = FrameGaps::record(
                *m_app.window, spinner, [&] { m_ws->setProperty("_resultsPane", p.index); },
                [&] {
                    QQuickItem *view = pane(p.name);
                    return view && evalIn(view, QStringLiteral("!_analysis.working && !!_analysis.result")).toBool();
                },
                120000);
            const double grown = residentMb() - before;
            qInfo("BENCH %s, %s: GUI stall %.1f ms (its own CPU %.1f ms) (target <= 100: %s), frame gap %.1f ms, "
                  "to the answer %.1f ms, resident memory %+.0f MB",
                  QTest::currentDataTag(), p.name, g.longestStall, g.stallCpu, g.longestStall <= 100 ? "met" : "MISSED",
                  g.longestGap, g.toDone, grown);
            QVERIFY2(g.toDone >= 0, p.name);
        }
        show(0);
        {
            // The same run again, on the grid: the first result is let go
            // as the second lands.
            settle();
            QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
            const FrameGaps g = FrameGaps::record(
                *m_app.window, spinner, [&] { apphost::call(m_ws, "_runQuery"); },
                [&] { return !finished.isEmpty() && !executor().running(); }, 600000);
            QVERIFY(g.toDone >= 0);
            QVERIFY(finished.at(0).at(0).toBool());
            qInfo("BENCH %s, the run again: GUI stall %.1f ms (its own CPU %.1f ms) (target <= 100: %s), frame gap "
                  "%.1f ms, to the result %.1f ms",
                  QTest::currentDataTag(), g.longestStall, g.stallCpu, g.longestStall <= 100 ? "met" : "MISSED",
                  g.longestGap, g.toDone);
        }
    }

    // A switch to a tab holding 500,000 rows of five columns, from a tab
    // of one row and back, to the frame that shows the grid: the GUI
    // thread's longest stall, median and worst of the switches. Beside it
    // the same switch between two tabs of one row each, the peer.
    void tabSwitch_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one row (peer)") << 1;
        QTest::newRow("500,000 rows") << 500000;
    }

    void tabSwitch()
    {
        QFETCH(int, rows);
        apphost::call(m_ws, "_switchQueryTab", 0);
        QCOMPARE(m_ws->property("activeConnection").toString(), QStringLiteral("bench-huge"));
        apphost::call(apphost::wsPart(m_ws, "pipeline"), "pickLimit", 0);
        show(0);
        QVERIFY(run(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                                   "SELECT x AS id, 'name ' || x AS name, x * 0.25 AS price, printf('%08d', x) AS code, "
                                   "x % 7 AS kind FROM n")
                        .arg(rows)));
        QCOMPARE(model()->rowCount(), rows);
        const int big = m_ws->property("_currentTabId").toInt();
        apphost::call(m_ws, "_newQueryTab", QStringLiteral("bench-huge"));
        QVERIFY(run(QStringLiteral("SELECT 1 AS id, 'one' AS name")));
        const int small = m_ws->property("_currentTabId").toInt();
        QVERIFY(small != big);
        const int smallIndex = m_ws->property("_queryTabs").toList().size() - 1;
        QQuickItem *spinner = m_app.window->contentItem();
        QList<double> to, toCpu, back;
        for (int i = 0; i < 9; ++i) {
            settle();
            const FrameGaps g = FrameGaps::record(*m_app.window, spinner, [&] { apphost::call(m_ws, "_switchQueryTab", 0); },
                                                  [&] { return m_ws->property("_currentTabId").toInt() == big; });
            to << g.longestStall;
            toCpu << g.stallCpu;
            settle();
            back << FrameGaps::record(*m_app.window, spinner,
                                      [&] { apphost::call(m_ws, "_switchQueryTab", smallIndex); },
                                      [&] { return m_ws->property("_currentTabId").toInt() == small; })
                        .longestStall;
        }
        std::sort(to.begin(), to.end());
        std::sort(toCpu.begin(), toCpu.end());
        std::sort(back.begin(), back.end());
        qInfo("BENCH %s, a switch to the tab: GUI stall median %.1f ms, worst %.1f ms (target <= 100: %s), its own "
              "CPU median %.1f ms; back to the one-row tab: median %.1f ms, worst %.1f ms",
              QTest::currentDataTag(), to.at(to.size() / 2), to.last(), to.last() <= 100 ? "met" : "MISSED",
              toCpu.at(toCpu.size() / 2), back.at(back.size() / 2), back.last());
        apphost::call(m_ws, "_switchQueryTab", smallIndex);
        apphost::call(m_ws, "_closeQueryTab", smallIndex);
        apphost::call(m_ws, "_switchQueryTab", 0);
    }

    // `SELECT * FROM bigjson` landing in the grid, twice: the GUI thread's
    // longest stall from the run's start to the frame that shows the row.
    // Beside the 6 MB JSON documents, a text as long and alike but not JSON
    // (its first bracket is a letter) and a short document.
    void landing_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("doc");
        // The document was written by a run in the window, a statement of
        // one line of 6 MB, which the history lists.
        QTest::addColumn<bool>("writtenByRun");
        const QString doc = jsonDocument(6000000);
        QString notJson = doc;
        notJson[0] = QLatin1Char('x');
        QTest::newRow("short JSON, SQLite (peer)") << "QSQLITE" << "text" << QStringLiteral("[{\"id\": 1}]") << false;
        QTest::newRow("6 MB text, not JSON, SQLite (peer)") << "QSQLITE" << "text" << notJson << false;
        QTest::newRow("6 MB JSON, SQLite text") << "QSQLITE" << "text" << doc << false;
        QTest::newRow("6 MB JSON, SQLite text, written by a run") << "QSQLITE" << "text" << doc << true;
        QTest::newRow("6 MB JSON, PostgreSQL json") << "QPSQL" << "json" << doc << false;
        QTest::newRow("6 MB JSON, PostgreSQL jsonb") << "QPSQL" << "jsonb" << doc << false;
    }

    void landing()
    {
        QFETCH(QString, driver);
        QFETCH(QString, type);
        QFETCH(QString, doc);
        QFETCH(bool, writtenByRun);
        const bool pg = driver == QLatin1String("QPSQL");
        if (pg && qEnvironmentVariableIsEmpty("VORLA_TEST_PG_PORT"))
            QSKIP("PostgreSQL: source build/test-services/env first");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(driver, QStringLiteral("bench-fixture"));
            if (pg) {
                const QVariantMap p = postgresParams(QString());
                db.setHostName(p.value("host").toString());
                db.setPort(p.value("port").toInt());
                db.setDatabaseName(p.value("database").toString());
                db.setUserName(p.value("username").toString());
                db.setPassword(p.value("password").toString());
            } else {
                db.setDatabaseName(m_dir.filePath(QStringLiteral("huge.sqlite")));
            }
            const bool made = makeBigJson(db, type, doc);
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("bench-fixture"));
            QVERIFY(made);
        }
        const QString conn = pg ? QStringLiteral("bench-huge-pg") : QStringLiteral("bench-huge");
        if (m_ws->property("activeConnection").toString() != conn) {
            if (pg && !m_app.services->connectionManager().isConnected(conn))
                QVERIFY(connectInWorkspace(m_app, m_ws, postgresParams(conn)));
            else
                apphost::call(m_ws, "_switchQueryTab", 0);
        }
        QCOMPARE(m_ws->property("activeConnection").toString(), conn);
        if (writtenByRun)
            QVERIFY(run(QStringLiteral("UPDATE bigjson SET doc = '%1' WHERE id = 1").arg(doc)));
        apphost::call(apphost::wsPart(m_ws, "workspaceTabs"), "editorSetSql", QStringLiteral("SELECT * FROM bigjson"));
        QQuickItem *spinner = m_app.window->contentItem();
        struct Pane
        {
            int index;
            const char *name;
        };
        // The grid, then each pane that reads the rows, on screen as the
        // run lands: done once the pane's own analysis has come back.
        for (const Pane &p : {Pane{0, "resultsTable"}, Pane{1, "outputConsole"}, Pane{2, "chartView"}, Pane{3, "profilePanel"},
                              Pane{5, "pivotView"}, Pane{6, "expectationsView"}, Pane{7, "diffView"}}) {
            show(p.index);
            for (int i = 1; i <= 2; ++i) {
                settle();
                QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
                const FrameGaps g = FrameGaps::record(
                    *m_app.window, spinner, [&] { apphost::call(m_ws, "_runQuery"); },
                    [&] {
                        if (finished.isEmpty() || executor().running())
                            return false;
                        QQuickItem *view = pane(p.name);
                        return !view
                            || !evalIn(view, QStringLiteral("typeof _analysis !== 'undefined' && _analysis.working"))
                                    .toBool();
                    },
                    120000);
                QVERIFY(g.toDone >= 0);
                QVERIFY(finished.at(0).at(0).toBool());
                QCOMPARE(model()->rowCount(), 1);
                QCOMPARE(model()->cellValue(0, 1).size(), doc.size());
                qInfo("BENCH %s, %s, landing %d: GUI stall %.1f ms (its own CPU %.1f ms) (target <= 100: %s), frame "
                      "gap %.1f ms, to the answer %.1f ms",
                      QTest::currentDataTag(), p.name, i, g.longestStall, g.stallCpu,
                      g.longestStall <= 100 ? "met" : "MISSED", g.longestGap, g.toDone);
            }
        }
        show(0);
    }
};

int main(int argc, char *argv[])
{
    TestEnv::prepare();
    // HUGEVALUE_XCB=1: on the X display in DISPLAY, drawn as the program
    // draws there, instead of offscreen with the software scene graph.
    if (qEnvironmentVariableIntValue("HUGEVALUE_XCB") != 1) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    LibraryFonts::registerAll();
    BenchHugeValue bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_hugevalue.moc"
