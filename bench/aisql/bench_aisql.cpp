// The workspace's schema summary for AI requests and the query editor's
// completion, over 1,000 tables of ten columns on the loopback PostgreSQL,
// on an offscreen window with the software scene graph.
//
//   build/bench/aisql/bench_aisql                the three figures
//   build/bench/aisql/bench_aisql schema         one of them
//   build/bench/aisql/bench_aisql paletteFirstOpening
#include "appservices.h"
#include "benchsupport.h"
#include "quickbenchmain.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "serverfixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(VorlaPlugin)

namespace {
QString g_root;
constexpr int kTables = 1000;
const QString kConn = QStringLiteral("bench-pg");

// 50 statements over 2,000 lines, each naming two of the tables.
QString script()
{
    QStringList lines;
    for (int s = 0; s < 50; ++s) {
        lines << QStringLiteral("SELECT a.c0, a.c2, b.c3")
              << QStringLiteral("  FROM t%1 a").arg(s * 7 % kTables, 4, 10, QLatin1Char('0'))
              << QStringLiteral("  JOIN t%1 b ON b.c0 = a.c0").arg(s * 13 % kTables, 4, 10, QLatin1Char('0'));
        for (int i = 0; i < 36; ++i)
            lines << QStringLiteral("  AND a.c%1 IS NOT NULL -- filler line %2").arg(i % 10).arg(i);
        lines << QStringLiteral("  ORDER BY a.c0;");
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

class BenchAiSql : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<ServerFixture> m_fx;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    bool open()
    {
        ConnectionManager &cm = m_services->connectionManager();
        if (!cm.isConnected(kConn)) {
            cm.addConnection({{"name", kConn}, {"driver", "QPSQL"}, {"host", m_fx->env("HOST")},
                              {"port", m_fx->env("PORT").toInt()}, {"database", m_fx->databaseName()},
                              {"username", m_fx->env("USER")}, {"password", m_fx->env("PASSWORD")}});
        }
        QDeadlineTimer deadline(30000);
        while (!cm.isConnected(kConn) && !deadline.hasExpired())
            QTest::qWait(20);
        return cm.isConnected(kConn);
    }

    // A workspace screen on a new workspace of the benchmark's connection,
    // its tab on that connection.
    QQuickItem *workspace(const QString &label)
    {
        WorkspaceManager &wm = m_services->workspaceManager();
        const int id = wm.createWorkspace(label + QStringLiteral(" %1").arg(QDateTime::currentMSecsSinceEpoch()), {kConn});
        if (id < 0)
            return nullptr;
        wm.setActiveWorkspaceId(id);
        QQuickItem *ws = makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Vorla\nWorkspaceScreen { width: 1200; height: 800 }"));
        if (ws)
            QMetaObject::invokeMethod(ws, "_setActiveTabConnection", Q_ARG(QVariant, kConn));
        return ws;
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
            m_window->update();
            frame.wait(200);
        }
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        if (!TestServices::available("pg"))
            QSKIP("the loopback PostgreSQL of scripts/test-services is not running");
        m_fx = std::make_unique<ServerFixture>("pg");
        QVERIFY2(m_fx->create(), qPrintable(m_fx->error()));
        QVERIFY2(m_fx->run({QStringLiteral(R"(
DO $$
BEGIN
  FOR i IN 0..%1 LOOP
    EXECUTE format('CREATE TABLE %I (c0 int PRIMARY KEY, c1 int NOT NULL, c2 text, c3 int, c4 varchar(20), '
                   'c5 numeric, c6 date, c7 boolean, c8 bigint, c9 text)', 't' || lpad(i::text, 4, '0'));
  END LOOP;
END $$)").arg(kTables - 1)}), qPrintable(m_fx->error()));
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
        QVERIFY(open());
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nWindow { width: 1200; height: 800; visible: true }",
                          QUrl(QStringLiteral("file:///bench-window.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanupTestCase()
    {
        m_window.reset();
        if (m_services)
            m_services->connectionManager().closeConnection(kConn);
        m_services.reset();
        m_fx.reset();
    }

    // The workspace's _aiSchema: the first call sweeps the catalogue, the
    // second is answered from the connection layer's memory. The peer: psql
    // reading the same rows (names, types, key flags) in one query.
    void schema()
    {
        std::unique_ptr<QQuickItem> ws(workspace(QStringLiteral("bench ai")));
        QVERIFY(ws);
        QVERIFY(ws->property("_activeTabUsable").toBool());
        m_services->connectionManager().refreshSchema(kConn);

        QVariant summary;
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(ws.get(), "_aiSchema", Q_RETURN_ARG(QVariant, summary));
        const double first = t.nsecsElapsed() / 1e6;
        QCOMPARE(summary.toString().count(QLatin1Char('\n')) + 1, kTables);
        QList<double> again;
        for (int i = 0; i < 5; ++i) {
            t.restart();
            QMetaObject::invokeMethod(ws.get(), "_aiSchema", Q_RETURN_ARG(QVariant, summary));
            again << t.nsecsElapsed() / 1e6;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), m_fx->env("PASSWORD"));
        const double peer = peerMs(QStringLiteral("psql"), {
            QStringLiteral("-X"), QStringLiteral("-q"),
            QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                .arg(m_fx->env("HOST"), m_fx->env("PORT"), m_fx->env("USER"), m_fx->databaseName()),
            QStringLiteral("-c"),
            QStringLiteral("SELECT c.table_name, c.column_name, c.data_type, k.column_name IS NOT NULL "
                           "FROM information_schema.columns c LEFT JOIN information_schema.key_column_usage k "
                           "ON k.table_schema = c.table_schema AND k.table_name = c.table_name "
                           "AND k.column_name = c.column_name WHERE c.table_schema = 'public' "
                           "ORDER BY c.table_name, c.ordinal_position")}, env);
        QVERIFY(peer > 0);
        const Stats s = statsOf(again);
        const double ratio = first / peer;
        qInfo("_aiSchema over %d tables x 10 columns: first call %.0f ms, psql reading the same rows %.0f ms,"
              " ratio %.2f; later calls median %.2f ms (target < 20 ms): %s",
              kTables, first, peer, ratio, s.median, s.median < 20 ? "met" : "MISSED");
        QTest::setBenchmarkResult(s.median, QTest::WalltimeMilliseconds);
        ws.reset();
    }

    // An @ai block run with the schema not yet read: the GUI thread's time in
    // the call (target <= 100 ms) against the catalogue sweep on the calling
    // thread that the block used to wait for.
    void blockFirstSend()
    {
        std::unique_ptr<QQuickItem> ws(workspace(QStringLiteral("bench block")));
        QVERIFY(ws);
        settle();
        ConnectionManager &cm = m_services->connectionManager();
        cm.refreshSchema(kConn);
        settle();
        QObject *editor = ws->property("queryEditor").value<QObject *>();
        QVERIFY(editor);
        QMetaObject::invokeMethod(editor, "setSql", Q_ARG(QVariant, QStringLiteral("/* @ai list the tables */")));
        QElapsedTimer t;
        t.start();
        const double c0 = threadCpuMs();
        QMetaObject::invokeMethod(ws.get(), "_runAiBlock");
        const double call = t.nsecsElapsed() / 1e6;
        const double cpu = threadCpuMs() - c0;
        QVERIFY(QTest::qWaitFor([&] { return cm.schemaSummary(kConn).isValid(); }, 120000));
        const double arrived = t.nsecsElapsed() / 1e6;
        cm.refreshSchema(kConn);
        t.restart();
        const QString direct = cm.schemaSummaryNow(kConn);
        const double sweep = t.nsecsElapsed() / 1e6;
        QCOMPARE(direct.count(QLatin1Char('\n')) + 1, kTables);
        qInfo("@ai block over %d tables, summary not yet read: the call on the GUI thread %.1f ms (CPU %.1f ms;"
              " target <= 100 ms): %s; the summary in %.0f ms from the pool; the same sweep on the GUI thread %.0f ms",
              kTables, call, cpu, call <= 100 ? "met" : "MISSED", arrived, sweep);
        ws.reset();
    }

    // The AI palette's first opening with the schema not yet read: the click
    // to the palette's first frame (GUI-thread CPU time beside it; target
    // <= 200 ms), then the summary of 1,000 tables arriving from the pool,
    // against the catalogue sweep on the calling thread (the old opening).
    void paletteFirstOpening()
    {
        std::unique_ptr<QQuickItem> ws(workspace(QStringLiteral("bench palette")));
        QVERIFY(ws);
        settle();
        ConnectionManager &cm = m_services->connectionManager();
        cm.refreshSchema(kConn);
        settle();
        QElapsedTimer t;
        t.start();
        double cpu = 0;
        const double toFrame = frameAfter(m_window.get(), [&] {
            QMetaObject::invokeMethod(ws.get(), "_openAiPalette");
        }, &cpu);
        auto *palette = ws->property("_aiPalette").value<QObject *>();
        QVERIFY(palette);
        QVERIFY(palette->property("visible").toBool());
        QVERIFY(QTest::qWaitFor([&] { return !palette->property("schemaPending").toBool(); }, 120000));
        const double arrived = t.nsecsElapsed() / 1e6;
        QCOMPARE(palette->property("schema").toString().count(QLatin1Char('\n')) + 1, kTables);
        QMetaObject::invokeMethod(palette, "close");
        cm.refreshSchema(kConn);
        t.restart();
        const QString direct = cm.schemaSummaryNow(kConn);
        const double sweep = t.nsecsElapsed() / 1e6;
        QCOMPARE(direct.count(QLatin1Char('\n')) + 1, kTables);
        qInfo("AI palette, first opening over %d tables: to the frame %.0f ms (GUI-thread CPU %.0f ms; target"
              " <= 200 ms): %s; the summary in %.0f ms from the pool; the same sweep on the GUI thread %.0f ms",
              kTables, toFrame, cpu, toFrame <= 200 ? "met" : "MISSED", arrived, sweep);
        ws.reset();
    }

    // Completion's refresh in the middle of the script, after warm-up.
    void refresh()
    {
        std::unique_ptr<QQuickItem> editor(makeItem(m_engine, m_window.get(), QStringLiteral(
            "import QtQuick\nimport Vorla\nQueryEditor { width: 1100; height: 700 }")));
        QVERIFY(editor);
        editor->setProperty("connectionName", kConn);
        const QString text = script();
        QMetaObject::invokeMethod(editor.get(), "setSql", Q_ARG(QVariant, text));
        // The caret after "a." in the 25th statement's select list.
        const int at = text.indexOf(QStringLiteral("SELECT a.c0"), text.size() / 2) + 9;
        QMetaObject::invokeMethod(editor.get(), "setCursorPosition", Q_ARG(QVariant, at));
        QMetaObject::invokeMethod(editor.get(), "_refresh");
        QVERIFY(!editor->property("_items").toList().isEmpty());
        // Two carets whose lists differ ("a." gives ten columns, "a.c1" one),
        // so that every refresh hands the list new rows.
        const int other = text.indexOf(QStringLiteral("AND a.c1"), at) + 8;
        QList<double> times;
        QElapsedTimer t;
        for (int i = 0; i < 200; ++i) {
            QMetaObject::invokeMethod(editor.get(), "setCursorPosition", Q_ARG(QVariant, i % 2 ? other : at));
            t.start();
            QMetaObject::invokeMethod(editor.get(), "_refresh");
            times << t.nsecsElapsed() / 1e6;
            QCoreApplication::processEvents();
        }
        QCOMPARE(editor->property("_items").toList().size(), 1);
        const Stats s = statsOf(times);
        qInfo("Completion refresh, 2,000 lines in 50 statements, dotted prefix, new rows each time: median %.3f ms,"
              " p95 %.3f ms (target median < 5 ms): %s", s.median, s.p95, s.median < 5 ? "met" : "MISSED");
        QTest::setBenchmarkResult(s.median, QTest::WalltimeMilliseconds);
    }

    // Letters typed into a statement of the script, each to its frame, with
    // completion on and with it off (no connection), in the same run.
    void keystroke()
    {
        const QString text = script();
        auto run = [&](const QString &conn) {
            std::unique_ptr<QQuickItem> editor(makeItem(m_engine, m_window.get(), QStringLiteral(
                "import QtQuick\nimport Vorla\nQueryEditor { width: 1100; height: 700 }")));
            editor->setProperty("connectionName", conn);
            QMetaObject::invokeMethod(editor.get(), "setSql", Q_ARG(QVariant, text));
            const int at = text.indexOf(QStringLiteral("  AND a.c"), text.size() / 2) + 6;
            QMetaObject::invokeMethod(editor.get(), "setCursorPosition", Q_ARG(QVariant, at));
            settle();
            QList<double> times;
            for (int i = 0; i < 60; ++i) {
                // "c" then Backspace: the prefix a.c stays, so the list is
                // recomputed on every key.
                const Qt::Key key = i % 2 == 0 ? Qt::Key_C : Qt::Key_Backspace;
                times << frameAfter(m_window.get(), [&] { QTest::keyClick(m_window.get(), key); });
            }
            return statsOf(times).median;
        };
        run(kConn); // warm-up: the column lists come from the catalogue once
        const double on = run(kConn);
        const double off = run(QString());
        const double ratio = on / off;
        qInfo("Keystroke to frame in the script: completion on median %.2f ms, off %.2f ms, ratio %.2f"
              " (target <= 1.2): %s", on, off, ratio, ratio <= 1.2 ? "met" : "MISSED");
        QTest::setBenchmarkResult(ratio, QTest::WalltimeMilliseconds);
    }
};

int main(int argc, char **argv)
{
    return runQuickBench<BenchAiSql>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("aisql"), &g_root);
}

#include "bench_aisql.moc"
