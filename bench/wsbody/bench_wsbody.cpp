// The workspace body on an offscreen window with the software scene graph,
// against the program's own services on a fresh data folder below the build
// directory:
//   - an uncached schema panel reload of a 2,000-table PostgreSQL schema,
//     against psql reading the same catalogue statements, and the rebinding
//     over the cached schema that a tab switch makes;
//   - the Markdown preview's parse and rebuild of a 2,000-line document, and
//     a keystroke to its frame in a 1 MB text while the preview is hidden,
//     against the same keystroke with no preview;
//   - the side panel's rows after one history change, one snippet change over
//     1,000 snippets, and a new tab with 50 open.
//
//   set -a; . build/test-services/env; set +a; build/bench/wsbody/bench_wsbody
#include "appservices.h"
#include "benchsupport.h"
#include "quickbenchmain.h"
#include "largecatalogue.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "recordingadapter.h"
#include "testservices.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <functional>
#include <memory>

// Runs as a Qt Test program whose test slots build QML items from source strings in one shared
// window, provoke a change and print the median of several timings beside a target. Two kinds of
// timing are used: toFrame() runs an action and measures to the frame after it, while a plain
// QElapsedTimer measures only what runs before the call returns. Rounds are settled in between, so
// that work left by one is not charged to the next. A missed target is only printed; what fails a
// test is a QVERIFY or QCOMPARE on the setup. The engine, window and services live across the
// slots, so data one slot stores is still there for the next.
Q_IMPORT_QML_PLUGIN(VorlaPlugin)

namespace {
// Filled in through the pointer that main() hands to runQuickBench; schemaPanel() puts its SQLite
// file below it.
QString g_root;

} // namespace

// Qt Test calls initTestCase() first, the other private slots in the order they are declared, and
// cleanupTestCase() last. Q_OBJECT stands in a .cpp file here, so the moc output has to be
// included at the end of it.
class BenchWsBody : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Declared after the window, so plain member destruction would take the services away first;
    // cleanupTestCase() resets both by hand to get the other order.
    std::unique_ptr<AppServices> m_services;

    QQuickItem *make(const QString &source) { return makeItem(m_engine, m_window.get(), source); }

    // Lets the pending frames out first and then the remaining events, so that a timing started
    // afterwards begins with an idle window.
    void settle()
    {
        settleFrames(m_window.get());
        settleEvents();
    }
    double toFrame(const std::function<void()> &act) { return frameAfter(m_window.get(), act); }

private slots:
    void initTestCase()
    {
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
        m_window->resize(1200, 800);
    }

    void cleanupTestCase()
    {
        // The window goes before the services, so that nothing in it outlives the objects it
        // shows.
        m_window.reset();
        m_services.reset();
    }

    void schemaPanel()
    {
        if (!TestServices::available("pg"))
            QSKIP("pg is not available: start scripts/test-services");
        ServerFixture fx("pg");
        QVERIFY2(LargeCatalogue::create(fx), qPrintable(fx.error()));
        // The recorder is opened on the same database only to learn which statements a schema read
        // sends. The result of schemas() is dropped; the list it leaves in statements is what psql
        // is given later, so both sides read the same catalogue.
        RecordingAdapter recorder;
        QVERIFY(recorder.open(fx.params()));
        recorder.schemas();
        const QStringList statements = recorder.statements;

        ConnectionManager &cm = m_services->connectionManager();
        const ConnectionParams p = fx.params();
        const QString name = QStringLiteral("bench-pg");
        cm.addConnection({{"name", name}, {"driver", p.driver}, {"host", p.host}, {"port", p.port},
                          {"database", p.database}, {"username", p.username}, {"password", p.password}});
        // The connection may come up after addConnection() has returned, so the event loop is kept
        // running until it does, for at most 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(cm.isConnected(name), 20000);
        // A second connection, which serves only as the place to switch away to in the rebinding
        // measurement.
        const QString lite = QStringLiteral("bench-lite");
        cm.addConnection({{"name", lite}, {"driver", "QSQLITE"}, {"database", g_root + "/lite.sqlite"}});
        QTRY_VERIFY_WITH_TIMEOUT(cm.isConnected(lite), 20000);

        std::unique_ptr<QQuickItem> tree(make(QStringLiteral(
            "import QtQuick\nimport Vorla\nSchemaTree { width: 300; height: 760 }")));
        QVERIFY(tree);
        tree->setProperty("connectionName", name);
        settle();
        // Makes sure the tree has really been filled; timings of an empty panel would look
        // splendid and mean nothing.
        QCOMPARE(tree->property("schemaCount").toInt() >= 1, true);

        // Uncached: the cache entry dropped, then the reload the panel makes.
        QList<double> reload;
        for (int i = 0; i < 5; ++i) {
            // Kept outside the timer: only the reload itself is measured.
            cm.refreshSchema(name);
            QElapsedTimer t;
            t.start();
            // The tree lives in this thread, so the call runs directly and the timer stops when
            // _reload has returned. No frame is waited for; what the reload leaves queued is
            // worked off by settleEvents(), untimed.
            QMetaObject::invokeMethod(tree.get(), "_reload");
            reload << t.nsecsElapsed() / 1e6;
            settleEvents();
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // psql takes the password from the environment, so it neither prompts nor shows it among
        // its arguments.
        env.insert(QStringLiteral("PGPASSWORD"), fx.env("PASSWORD"));
        // -X keeps a user's psqlrc from changing the run, and -q drops the informational output.
        // Each statement follows as its own -c, and psql runs them in order over one connection.
        QStringList args{QStringLiteral("-X"), QStringLiteral("-q"),
                         QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                             .arg(fx.env("HOST"), fx.env("PORT"), fx.env("USER"), fx.databaseName())};
        for (const QString &sql : statements)
            args << QStringLiteral("-c") << sql;
        QList<double> peer;
        for (int i = 0; i < 5; ++i) {
            QProcess ps;
            ps.setProcessEnvironment(env);
            // The rows are discarded, so that no time goes into passing them through a pipe to
            // this process.
            ps.setStandardOutputFile(QProcess::nullDevice());
            QElapsedTimer t;
            // Started before the process is, so the figure covers psql's start and its connecting
            // as well as the statements.
            t.start();
            ps.start(QStringLiteral("psql"), args);
            QVERIFY(ps.waitForFinished(60000));
            QCOMPARE(ps.exitCode(), 0);
            peer << t.nsecsElapsed() / 1e6;
        }
        // With medians of 300 ms for the panel and 200 ms for psql, the ratio is 1.50 and the
        // target of 2 is met.
        const double r = statsOf(reload).median, q = statsOf(peer).median;
        qInfo("Schema panel, uncached reload of 2,000 tables x 10 columns: median %.1f ms; psql reading the same"
              " %d catalogue statements: median %.1f ms; ratio %.2f (target <= 2): %s",
              r, int(statements.size()), q, r / q, metOrMissed(r / q <= 2));

        // A tab switch: away to another connection and back to the cached one.
        QList<double> rebind;
        for (int i = 0; i < 5; ++i) {
            // Switching away and settling is not timed; only the way back to the large schema is.
            tree->setProperty("connectionName", lite);
            settle();
            rebind << toFrame([&] { tree->setProperty("connectionName", name); });
            settle();
        }
        const double b = statsOf(rebind).median;
        qInfo("Schema panel, rebinding to the cached 2,000-table schema on a tab switch, to the frame: median %.1f ms"
              " (target < 100 ms): %s", b, metOrMissed(b < 100));
        // The tree goes first, so that it is not bound to a connection while that is being
        // removed.
        tree.reset();
        cm.removeConnection(name);
        cm.removeConnection(lite);
    }

    void preview()
    {
        QString doc;
        // Every twentieth step writes a Markdown comment block, the others a statement: 100 blocks
        // and 1,900 statements. arg() replaces both %1 in a statement, so step 21 gives "SELECT
        // id, name FROM t21 WHERE id > 21;".
        for (int i = 0; i < 2000; ++i) {
            if (i % 20 == 0)
                doc += QStringLiteral("/* @md\n## Step %1\nWhat the next query shows, with *emphasis*.\n*/\n").arg(i);
            else
                doc += QStringLiteral("SELECT id, name FROM t%1 WHERE id > %1;\n").arg(i);
        }
        std::unique_ptr<QQuickItem> view(make(QStringLiteral(
            "import QtQuick\nimport Vorla\nMarkdownPreview { width: 500; height: 760 }")));
        QVERIFY(view);
        view->setProperty("sql", doc);
        settle();
        QList<double> parse;
        for (int i = 0; i < 5; ++i) {
            // Emptied and drawn before the timing, so that each round has to build all segments
            // again instead of meeting those of the round before.
            view->setProperty("_segments", QVariantList());
            settle();
            parse << toFrame([&] { QMetaObject::invokeMethod(view.get(), "_parse"); });
        }
        const double pm = statsOf(parse).median;
        qInfo("Markdown preview, parse and rebuild of a 2,000-line document to the frame: median %.1f ms"
              " (target < 50 ms): %s", pm, metOrMissed(pm < 50));
        view.reset();
        settle();

        // 1 MB of text in the editor, the preview hidden beside it, against
        // the editor alone.
        QString big;
        // The line is 61 characters long, so the loop stops after 17,190 of them, at 1,048,590
        // characters.
        while (big.size() < 1024 * 1024)
            big += QStringLiteral("SELECT a, b, c FROM some_table WHERE x = 'value' ORDER BY a;\n");
        // Returns the 20 timings, or an empty list if the item could not be made or a key was
        // lost. QVERIFY cannot be used in here, since it returns without a value; the caller
        // checks for the empty list instead.
        auto keystrokes = [&](const QString &source) {
            std::unique_ptr<QQuickItem> item(make(source));
            QList<double> times;
            if (!item)
                return times;
            QQuickItem *editor = item->findChild<QQuickItem *>(QStringLiteral("benchEditor"));
            QMetaObject::invokeMethod(editor, "setSql", Q_ARG(QVariant, big));
            settle();
            // Typing happens in the middle of the text, so half of it lies behind every inserted
            // character.
            QMetaObject::invokeMethod(editor, "setCursorPosition", Q_ARG(QVariant, big.size() / 2));
            // keyClick() sends to the window, which passes the key to its focus item, so the inner
            // edit item needs the focus before the first key.
            m_window->requestActivate();
            if (QQuickItem *edit = editor->findChild<QQuickItem *>(QStringLiteral("_edit")))
                edit->forceActiveFocus();
            settle();
            for (int i = 0; i < 20; ++i)
                times << toFrame([&] { QTest::keyClick(m_window.get(), Qt::Key_X, Qt::NoModifier); });
            // Every key reached the text.
            if (editor->property("sql").toString().size() != big.size() + 20)
                times.clear();
            return times;
        };
        const QList<double> without = keystrokes(QStringLiteral(
            "import QtQuick\nimport Vorla\nItem { width: 1000; height: 700\n"
            "QueryEditor { objectName: \"benchEditor\"; anchors.fill: parent } }"));
        // The first editor was destroyed when the lambda returned; the frames this causes are let
        // out before the second one is made.
        settle();
        // The binding to e.sql is the point of this variant: the hidden preview is handed the
        // changed text at every key.
        const QList<double> with = keystrokes(QStringLiteral(
            "import QtQuick\nimport Vorla\nItem { width: 1000; height: 700\n"
            "QueryEditor { id: e; objectName: \"benchEditor\"; anchors.fill: parent }\n"
            "MarkdownPreview { visible: false; width: 400; height: 700; sql: e.sql } }"));
        // Checked before the medians are taken, as an empty list marks a failed run.
        QVERIFY(!with.isEmpty() && !without.isEmpty());
        const double w = statsOf(with).median, wo = statsOf(without).median;
        qInfo("Keystroke to frame in a 1 MB text with the preview hidden: median %.2f ms (target < 16 ms): %s;"
              " with no preview: median %.2f ms; ratio %.2f", w, metOrMissed(w < 16), wo, w / wo);
    }

    void sidebarAndStrip()
    {
        HistoryManager &history = m_services->historyManager();
        // Stored before the screen is made, so its rows have data from the start. The flag is
        // false for every seventh entry, beginning with 0.
        for (int i = 0; i < 200; ++i)
            history.add(QStringLiteral("bench"), QStringLiteral("select %1 from t").arg(i), i % 7 != 0, 1, 2);
        SnippetManager &snippets = m_services->snippetManager();
        // i % 25 spreads the snippets evenly, 40 to a folder; snippet 26, for instance, lands in
        // folder 1.
        for (int i = 0; i < 1000; ++i)
            snippets.save(QStringLiteral("snippet %1").arg(i), QStringLiteral("folder %1").arg(i % 25),
                          QStringLiteral("select %1").arg(i));
        std::unique_ptr<QQuickItem> ws(make(QStringLiteral(
            "import QtQuick\nimport Vorla\nWorkspaceScreen { width: 1200; height: 800; _sidebarTab: \"snippets\" }")));
        QVERIFY(ws);
        settle();

        QList<double> hist;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer t;
            t.start();
            // The signal is emitted by hand, with no entry added. Directly connected receivers run
            // inside the emit, so the timer covers their work but no drawing.
            emit history.changed();
            hist << t.nsecsElapsed() / 1e6;
            settle();
        }
        const double h = statsOf(hist).median;
        qInfo("Side panel, history rows rebuilt after one change: median %.2f ms (target < 5 ms): %s", h, metOrMissed(h < 5));

        // The snippet rows read the library once per change; the Save
        // Snippet dialog, closed, reads nothing. Rows that read the same
        // leave nothing to draw, so a frame is asked for with the change:
        // otherwise the figure is the wait for whatever draws next.
        QList<double> snip;
        for (int i = 0; i < 10; ++i) {
            snip << toFrame([&] {
                emit snippets.changed();
                m_window->update();
            });
            settle();
        }
        const double s = statsOf(snip).median;
        qInfo("Side panel, 1,000 snippets in 25 folders, one change to the frame: median %.2f ms (target < 30 ms): %s",
              s, metOrMissed(s < 30));

        // The counts rest on the screen starting with one tab: 49 more make 50, and the tab added
        // in each round below is the 51st, at index 50.
        for (int i = 0; i < 49; ++i)
            QMetaObject::invokeMethod(ws.get(), "_newQueryTab", Q_ARG(QVariant, QString()));
        settle();
        QList<double> tab;
        for (int i = 0; i < 5; ++i) {
            tab << toFrame([&] { QMetaObject::invokeMethod(ws.get(), "_newQueryTab", Q_ARG(QVariant, QString())); });
            // Closed again outside the timing, so that every round starts from the same number of
            // tabs.
            QMetaObject::invokeMethod(ws.get(), "_closeQueryTab", Q_ARG(QVariant, 50));
            settle();
        }
        // The strip's share: an inactive tab retargeted, which rebuilds
        // every tab and changes nothing else on the screen.
        QList<double> rebuild;
        for (int i = 0; i < 6; ++i) {
            // The name alternates between "elsewhere" on even rounds and empty on odd ones, so
            // each call brings a value different from the last and there is a change to react to.
            rebuild << toFrame([&] {
                QMetaObject::invokeMethod(ws.get(), "_setTabConnection", Q_ARG(QVariant, 0),
                                          Q_ARG(QVariant, i % 2 ? QString() : QStringLiteral("elsewhere")));
            });
            settle();
        }
        const double a = statsOf(tab).median;
        qInfo("Tab strip, a new tab with 50 open to the frame: median %.2f ms (target < 30 ms): %s;"
              " the strip's rebuild of its 51 tabs alone (an inactive tab retargeted): median %.2f ms",
              a, metOrMissed(a < 30), statsOf(rebuild).median);
    }
};

int main(int argc, char **argv)
{
    // Takes the place of a QTEST main macro: it gets the test class, the build directory, this
    // benchmark's name and the address of g_root.
    return runQuickBench<BenchWsBody>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("wsbody"), &g_root);
}

#include "bench_wsbody.moc"
