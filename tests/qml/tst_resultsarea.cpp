// The results area in the whole window: what a cell click puts on the system
// clipboard, outside texts that must stay text (a listener on the loopback
// address sees no request while they are on screen), a cell of megabytes
// shown by its start and copied whole, and a window that stops drawing once
// nothing changes in it.
// ctest-labels: qml
#include "apphost.h"
#include "resultmodel.h"
#include "testmain.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace apphost;

namespace {

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A SQLite file with one table of the given name, column and values.
QString makeTable(const QTemporaryDir &dir, const QString &table, const QString &column, const QStringList &values)
{
    const QString path = dir.filePath(QStringLiteral("area.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("areafixture"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        const QString t = quoted(table);
        const QString c = quoted(column);
        q.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, %2 TEXT)").arg(t, c));
        for (const QString &v : values) {
            q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t, c));
            q.addBindValue(v);
            q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("areafixture"));
    return path;
}

// Every item under `from` whose text holds `needle`, with whether each draws
// it as plain text (Text.PlainText is 0); a text shown as markup would load
// the image.
void collectShowing(QQuickItem *from, const QString &needle, QList<QPair<QString, bool>> &out)
{
    const QVariant text = from->property("text");
    if (from->isVisible() && text.isValid() && text.toString().contains(needle)) {
        const QVariant format = from->property("textFormat");
        out.append({from->metaObject()->className(), format.isValid() && format.toInt() == 0});
    }
    const auto children = from->childItems();
    for (QQuickItem *c : children)
        collectShowing(c, needle, out);
}

// The texts on screen that hold `needle`: at least one, each plain.
bool allPlain(QQuickItem *from, const QString &needle)
{
    QList<QPair<QString, bool>> found;
    collectShowing(from, needle, found);
    for (const auto &f : std::as_const(found))
        if (!f.second) {
            qWarning() << "drawn as markup:" << f.first;
            return false;
        }
    return !found.isEmpty();
}

} // namespace

class TestResultsArea : public QObject
{
    Q_OBJECT

    // Runs `sql` for the workspace's active tab and waits for its end.
    static bool run(App &app, QObject *ws, const QString &sql, QString *error = nullptr)
    {
        QueryExecutor &exec = app.services->queryExecutor();
        QSignalSpy finished(&exec, &QueryExecutor::executionFinished);
        QSignalSpy failed(&exec, &QueryExecutor::executionError);
        exec.execute(ws->property("_currentTabId").toInt(), ws->property("activeConnection").toString(), sql);
        if (!QTest::qWaitFor([&] { return !exec.running() && finished.size() + failed.size() > 0; }, 20000))
            return false;
        if (error && !failed.isEmpty())
            *error = failed.constFirst().at(0).toString();
        return failed.isEmpty();
    }

    // The window on its workspace page, whose active tab runs on the SQLite
    // file as "area".
    static void openOn(App &app, const QString &file, QObject *&ws)
    {
        QVERIFY(app.start());
        app.services->connectionManager().addConnection({{"name", "area"}, {"driver", "QSQLITE"}, {"database", file}});
        ws = app.workspace();
        QVERIFY(ws);
        QTRY_COMPARE(ws->property("activeConnection").toString(), QStringLiteral("area"));
        QTRY_VERIFY(app.services->connectionManager().isConnected(QStringLiteral("area")));
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(app.page(), 1);
    }

    // Clicks the body cell (row, column) of the result grid.
    static void clickCell(App &app, int row, int column, int columns)
    {
        QQuickItem *grid = app.find(QStringLiteral("resultsGrid"));
        QVERIFY(grid && grid->isVisible());
        // The rows reach the view at its next layout: click once the cell is there.
        QQuickItem *view = App::findItem(grid, QStringLiteral("_tv"));
        QVERIFY(view);
        const auto loaded = [view, row, column] {
            QQuickItem *cell = nullptr;
            QMetaObject::invokeMethod(view, "itemAtCell", Q_RETURN_ARG(QQuickItem *, cell),
                                      Q_ARG(QPoint, QPoint(column, row)));
            return cell != nullptr;
        };
        QTRY_VERIFY(loaded());
        const qreal w = qMax<qreal>(80, grid->width() / columns);
        const QPointF at = grid->mapToScene(QPointF(column * w + w / 2, 38 + row * 36 + 18));
        QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    }

    // Whether the window, once what it shows has settled, draws no frame for
    // a whole second. An animation running out of sight, or a binding that
    // moves on every frame, never lets it.
    static bool fallsIdle(QQuickWindow *window)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            QSignalSpy frames(window, &QQuickWindow::frameSwapped);
            QTest::qWait(1000);
            if (frames.isEmpty())
                return true;
        }
        return false;
    }

private slots:
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void clickCopiesTheExactText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("no-break space") << QStringLiteral("1\u00a0000\u00a0€");
        QTest::newRow("CR LF") << QStringLiteral("first\r\nsecond\r\n");
        QTest::newRow("non-BMP") << QString::fromUtf8("clef \xF0\x9D\x84\x9E and \xF0\x9F\x98\x80");
        QTest::newRow("tab and quotes") << QStringLiteral("a\t\"b\"\t'c'");
    }

    void clickCopiesTheExactText()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString file = makeTable(dir, QStringLiteral("v"), QStringLiteral("t"), {QStringLiteral("before"), value});
        App app;
        QObject *ws = nullptr;
        openOn(app, file, ws);
        QVERIFY(ws);
        QString error;
        QVERIFY2(run(app, ws, QStringLiteral("SELECT t FROM v ORDER BY id"), &error), qPrintable(error));

        QSignalSpy copied(app.find(QStringLiteral("resultsTable")), SIGNAL(cellCopied(QString)));
        clickCell(app, 1, 0, 1);
        QTRY_COMPARE(copied.size(), 1);
        QCOMPARE(copied.constFirst().at(0).toString(), value);
        QCOMPARE(QGuiApplication::clipboard()->text(), value);
        QTRY_VERIFY(App::hasText(app.find(QStringLiteral("workspaceToaster")), QStringLiteral("Copied to clipboard.")));
    }

    // A JSON document of megabytes in one cell: the grid lays out its first
    // thousand characters, marked as cut, and a click copies all of it.
    void hugeCellShowsItsStart()
    {
        QString json = QStringLiteral("[");
        for (int i = 0; json.size() < 5700000; ++i)
            json += QStringLiteral("{\"id\":%1,\"name\":\"item %1\",\"tags\":[\"a\",\"b\"],\"ok\":true},").arg(i);
        json.back() = QLatin1Char(']');
        QTemporaryDir dir;
        const QString file = makeTable(dir, QStringLiteral("doc"), QStringLiteral("j"), {json});
        App app;
        QObject *ws = nullptr;
        openOn(app, file, ws);
        QVERIFY(ws);
        QString error;
        QVERIFY2(run(app, ws, QStringLiteral("SELECT j || '' AS j FROM doc"), &error), qPrintable(error));

        QQuickItem *grid = app.find(QStringLiteral("resultsGrid"));
        QTRY_VERIFY(grid->isVisible());
        QQuickItem *cell = nullptr;
        QTRY_VERIFY((cell = App::findItem(grid, QStringLiteral("_value"))));
        const QString shown = cell->property("text").toString();
        QCOMPARE(shown.size(), ResultModel::kShownChars + 1);
        QCOMPARE(shown.back(), QChar(0x2026));
        QVERIFY(json.startsWith(shown.chopped(1)));

        QSignalSpy copied(app.find(QStringLiteral("resultsTable")), SIGNAL(cellCopied(QString)));
        clickCell(app, 0, 0, 1);
        QTRY_COMPARE(copied.size(), 1);
        QCOMPARE(copied.constFirst().at(0).toString(), json);
        QCOMPARE(QGuiApplication::clipboard()->text(), json);
    }

    // With a result on screen that the panes analyse on the pool, and after
    // each pane was shown, nothing is drawn while nothing changes; with the
    // caret in the editor, no more than its blink.
    void idleWindowDrawsNothing()
    {
        QTemporaryDir dir;
        const QString file = makeTable(dir, QStringLiteral("v"), QStringLiteral("t"), {QStringLiteral("x")});
        App app;
        QObject *ws = nullptr;
        openOn(app, file, ws);
        QVERIFY(ws);
        QString error;
        QVERIFY2(run(app, ws, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                             "WHERE i < 30000) SELECT i, 'row ' || i AS name FROM n"),
                     &error),
                 qPrintable(error));
        QQuickItem *grid = app.find(QStringLiteral("resultsGrid"));
        QVERIFY(grid);
        QTRY_VERIFY(grid->isVisible());
        // The grid takes the keys (a click copies a cell and says so), so
        // no caret blinks meanwhile.
        clickCell(app, 0, 0, 2);
        QTRY_VERIFY(!app.find(QStringLiteral("queryEditor"))->hasActiveFocus());
        QVERIFY(fallsIdle(app.window));
        // Chart, Profile, Pivot, Checks, Diff, then the grid again.
        for (const int pane : {2, 3, 5, 6, 7, 0}) {
            ws->setProperty("_resultsPane", pane);
            QVERIFY2(fallsIdle(app.window), qPrintable(QStringLiteral("pane %1").arg(pane)));
        }

        auto *editor = app.find(QStringLiteral("queryEditor"));
        QVERIFY(editor);
        QMetaObject::invokeMethod(wsPart(ws, "workspaceTabs"), "editorSetSql",
                                  Q_ARG(QVariant, QStringLiteral("SELECT i, name\nFROM n\nWHERE i > 10;")));
        auto *edit = editor->findChild<QQuickItem *>(QStringLiteral("_edit"));
        QVERIFY(edit);
        edit->forceActiveFocus();
        QTRY_VERIFY(edit->hasActiveFocus());
        // The caret turns on or off every half flash; the first second lets
        // the focus change itself be drawn.
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        QTest::qWait(1000);
        QSignalSpy frames(app.window, &QQuickWindow::frameSwapped);
        QTest::qWait(3000);
        const int blinks = flash > 0 ? 3000 / (flash / 2) : 0;
        QVERIFY2(frames.size() <= blinks + 2,
                 qPrintable(QStringLiteral("%1 frames in 3 s, the caret blinks %2 times").arg(frames.size()).arg(blinks)));
    }

    void outsideTextsStayText()
    {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        const QString evil = QStringLiteral("<img src=\"http://127.0.0.1:%1/x\">").arg(listener.serverPort());

        QTemporaryDir dir;
        const QString file = makeTable(dir, evil, evil, {evil});
        App app;
        QObject *ws = nullptr;
        openOn(app, file, ws);
        QVERIFY(ws);
        QString error;
        const QString name = quoted(evil);

        // A cell and a column title.
        QVERIFY2(run(app, ws, QStringLiteral("SELECT %1 FROM %1").arg(name), &error), qPrintable(error));
        QQuickItem *grid = app.find(QStringLiteral("resultsGrid"));
        QTRY_VERIFY(grid->isVisible());
        QTRY_VERIFY(App::hasText(grid, evil));
        QVERIFY(allPlain(grid, evil));

        // A plan of that table: its detail names it.
        const QString explained = QStringLiteral("SELECT * FROM %1").arg(name);
        QMetaObject::invokeMethod(wsPart(ws, "workspaceTabs"), "editorSetSql", Q_ARG(QVariant, explained));
        call(ws, "_runExplain", false);
        QTRY_COMPARE(ws->property("_resultsPane").toInt(), 4);
        QQuickItem *plan = app.find(QStringLiteral("explainView"));
        QTRY_VERIFY(plan->isVisible());
        QTRY_VERIFY(App::hasText(plan, evil));
        QVERIFY(allPlain(plan, evil));

        // An error message, shown by the grid.
        QVERIFY(!run(app, ws, QStringLiteral("SELECT * FROM %1").arg(name.chopped(1) + QStringLiteral("_gone\"")),
                     &error));
        QVERIFY2(error.contains(evil), qPrintable(error));
        QVariantMap states;
        states.insert(QString::number(ws->property("_currentTabId").toInt()),
                      QVariantMap{{"success", false}, {"error", error}, {"rowCount", 0}, {"elapsedMs", 1}});
        QMetaObject::invokeMethod(wsPart(ws, "workspaceTabs"), "setView",
                                  Q_ARG(QVariant, QStringLiteral("state")), Q_ARG(QVariant, states));
        ws->setProperty("_resultsPane", 0);
        QTRY_VERIFY(App::hasText(app.find(QStringLiteral("errorState")), error));
        QVERIFY(allPlain(app.find(QStringLiteral("errorState")), evil));

        // A connection name in the banner.
        call(ws, "_setActiveTabConnection", evil);
        QQuickItem *banner = app.find(QStringLiteral("workspaceBanner"));
        QTRY_VERIFY(banner->isVisible());
        QVERIFY(App::hasText(banner, QStringLiteral("Connection '") + evil + QStringLiteral("' no longer exists.")));
        QVERIFY(allPlain(banner, evil));

        // With everything drawn, nothing knocked.
        QTest::qWait(300);
        QVERIFY(!listener.waitForNewConnection(300));
        QVERIFY(!listener.hasPendingConnections());
    }
};

VORLA_TEST_MAIN(TestResultsArea)
#include "tst_resultsarea.moc"
