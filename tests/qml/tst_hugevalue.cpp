// A PostgreSQL value of hundreds of millions of characters in the whole
// window: the grid shows its start, a click copies all of it and the value
// inspector opens on it, and the program lives on.
// ctest-labels: qml pg
// ctest-timeout: 400
#include "apphost.h"
#include "../connections/serverfixture.h"
#include "resultmodel.h"
#include "testmain.h"
#include "testservices.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace apphost;

namespace {

// Kilobytes of memory the machine can still hand out.
qint64 availableKb()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // A file of /proc has no size: it is read whole.
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

class TestHugeValue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("pg");
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void hundredsOfMillionsOfCharacters()
    {
        // The value is held as UTF-16 by the result (600 MB), again by the
        // copy and by the inspector: with less than 8 GB to spare the
        // largest value that fits is a tenth as long.
        const qint64 length = availableKb() >= 8LL * 1024 * 1024 ? 300000000 : 30000000;
        if (length < 300000000)
            qWarning("only %lld kB of memory available: a value of %lld characters", availableKb(), length);
        ServerFixture pg("pg");
        QVERIFY2(pg.create(), qPrintable(pg.error()));
        const ConnectionParams p = pg.params();
        App app;
        QVERIFY(app.start());
        auto &cm = app.services->connectionManager();
        cm.addConnection({{"name", "huge"}, {"driver", "QPSQL"}, {"host", p.host}, {"port", p.port},
                          {"database", p.database}, {"username", p.username}, {"password", p.password}});
        QTRY_VERIFY_WITH_TIMEOUT(cm.isConnected(QStringLiteral("huge")), 20000);
        QObject *ws = app.workspace();
        QVERIFY(ws);
        QTRY_COMPARE(ws->property("activeConnection").toString(), QStringLiteral("huge"));
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(app.page(), 1);

        QueryExecutor &exec = app.services->queryExecutor();
        call(wsPart(ws, "workspaceTabs"), "editorSetSql",
             QStringLiteral("SELECT repeat('x', %1) || 'end' AS big, 7 AS n").arg(length));
        QSignalSpy finished(&exec, &QueryExecutor::executionFinished);
        call(ws, "_runQuery");
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1 && !exec.running(), 120000);
        QVERIFY(finished.at(0).at(0).toBool());
        auto *model = exec.tabResultModel(ws->property("_currentTabId").toInt());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 1);

        // The grid: the first thousand characters and the mark that there is more.
        QQuickItem *grid = app.find(QStringLiteral("resultsGrid"));
        QTRY_VERIFY(grid->isVisible());
        QQuickItem *cell = nullptr;
        QTRY_VERIFY((cell = App::findItem(grid, QStringLiteral("_value"))));
        QCOMPARE(cell->property("text").toString(), QString(ResultModel::kShownChars, u'x') + QChar(0x2026));

        // A click copies the whole value; the status bar takes the column's figures.
        {
            const QString whole = model->cellValue(0, 0);
            QCOMPARE(whole.size(), length + 3);
            QVERIFY(whole.endsWith(QStringLiteral("xend")));
        }
        const QPointF at = grid->mapToScene(QPointF(40, 38 + 18));
        QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().size() == length + 3, 60000);
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("xend")));
        QGuiApplication::clipboard()->clear();

        // The inspector reads it on the pool and shows it in its long-text view.
        QQuickItem *table = app.find(QStringLiteral("resultsTable"));
        QMetaObject::invokeMethod(table, "_cellDoubleClicked", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0),
                                  Q_ARG(QVariant, cell->property("text")));
        const auto shown = [&] {
            QQuickItem *text = app.find(QStringLiteral("_valLongText"));
            return text && text->isVisible();
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 120000);
        QSignalSpy frame(app.window, &QQuickWindow::frameSwapped);
        app.window->requestUpdate();
        QVERIFY(frame.size() > 0 || frame.wait(20000));
    }
};

VORLA_TEST_MAIN(TestHugeValue)
#include "tst_hugevalue.moc"
