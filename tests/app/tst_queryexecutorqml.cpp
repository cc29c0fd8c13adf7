// ctest-labels: qml
#include "appservices.h"
#include "testmain.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

// What QML sees of the query executor: the program's instance as the
// singleton QueryExecutor, and each tab's result model by pointer, owned by
// the executor and never by an engine.
class TestQueryExecutorQml : public QObject
{
    Q_OBJECT

private slots:
    // Seeds an SQLite file, opens it through the services, then drives the executor from a QML
    // probe in two engines, one after the other. Services and model outlive both engines.
    void singletonRunsQueriesIntoTabModels()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("q.db"));
        {
            // The block ends the lives of db and q before removeDatabase(), which needs that no
            // copy of the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (n int, s text)")));
            // Each row has a part below: three rows exceed the limit of 2, the NULL shows up after
            // sorting, and 'one' is the text that the filter finds.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES (1, 'one'), (2, NULL), (3, 'three')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));

        AppServices services({QStringLiteral("vorla")});
        // Attached before the connection is added, so the signal is counted however early it
        // comes.
        QSignalSpy opened(&services.connectionManager(), &ConnectionManager::connectionOpened);
        services.connectionManager().addConnection({{QStringLiteral("name"), QStringLiteral("local")},
                                                    {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                                    {QStringLiteral("database"), file}});
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 30000);

        // The model for tab 5 is first asked for in C++; the probe asks for the same tab and must
        // get the same pointer.
        QPointer<ResultModel> model = services.queryExecutor().tabResultModel(5);
        // The second round meets a model that was sorted and filtered in the first. It must again
        // show 2 rows with "one" on top, so a new run may not inherit either state.
        for (int round = 0; round < 2; ++round) {
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            // The properties are bindings, so they follow the model and the executor only through
            // their change signals; the checks after the run rely on that.
            component.setData(R"(
                import QtQml
                import Vorla
                QtObject {
                    property var executor: QueryExecutor
                    property var model: QueryExecutor.tabResultModel(5)
                    property int count: model.count
                    property int total: model.totalRowCount
                    property var columns: model.columnNames
                    property bool truncated: model.truncated
                    property bool running: QueryExecutor.running
                    property string duration: QueryExecutor.formatDuration(61005)
                    property var split: QueryExecutor.splitStatements("SELECT 1; SELECT ';'")
                    function run(sql) {
                        QueryExecutor.execute(5, "local", sql, { rowLimit: 2 })
                    }
                    function firstCell() { return model.cellValue(0, 1) }
                    function sortDescending() { model.sort(0, Qt.DescendingOrder) }
                    function filter(text) { model.setFilterText(text) }
                }
            )", QUrl(QStringLiteral("qrc:/test/Probe.qml")));
            std::unique_ptr<QObject> probe(component.create());
            QVERIFY2(probe, qPrintable(component.errorString()));
            QCOMPARE(probe->property("executor").value<QObject *>(), &services.queryExecutor());
            QCOMPARE(probe->property("model").value<QObject *>(), model.data());
            QCOMPARE(QQmlEngine::objectOwnership(&services.queryExecutor()), QQmlEngine::CppOwnership);
            // An object returned from an invokable method passes to the JavaScript engine unless
            // its ownership was set explicitly, hence this check after the probe has called
            // tabResultModel().
            QCOMPARE(QQmlEngine::objectOwnership(model), QQmlEngine::CppOwnership);
            // 61005 ms is 60000 + 1000 + 5, so one minute, one second and 5 ms.
            QCOMPARE(probe->property("duration").toString(), QStringLiteral("1 m 1 s 5 ms"));
            // The semicolon between the statements splits and the space after it is dropped; the
            // one inside the quotes stays.
            QCOMPARE(probe->property("split").toStringList(), (QStringList{"SELECT 1", "SELECT ';'"}));

            QSignalSpy finished(&services.queryExecutor(), &QueryExecutor::executionFinished);
            QMetaObject::invokeMethod(probe.get(), "run", Q_ARG(QVariant, QStringLiteral("SELECT n, s FROM t ORDER BY n")));
            // Checked before events are processed again, so execute() has to set running before it
            // returns.
            QVERIFY(probe->property("running").toBool());
            QVERIFY(finished.wait(30000));
            QVERIFY(!probe->property("running").toBool());
            QCOMPARE(probe->property("count").toInt(), 2);
            // The total counts the rows kept under the row limit, not the 3 in the table;
            // truncated tells that more existed.
            QCOMPARE(probe->property("total").toInt(), 2);
            QVERIFY(probe->property("truncated").toBool());
            QCOMPARE(probe->property("columns").toStringList(), (QStringList{"n", "s"}));
            QVariant cell;
            // Row 0, column 1 is the s value of the row with n = 1.
            QMetaObject::invokeMethod(probe.get(), "firstCell", Q_RETURN_ARG(QVariant, cell));
            QCOMPARE(cell.toString(), QStringLiteral("one"));
            QMetaObject::invokeMethod(probe.get(), "sortDescending");
            QMetaObject::invokeMethod(probe.get(), "firstCell", Q_RETURN_ARG(QVariant, cell));
            // Descending by n puts the row with n = 2 on top, and its NULL reads as an empty
            // string.
            QCOMPARE(cell.toString(), QString());
            // "ON" has to match 'one' regardless of case, while the NULL row drops out, which
            // leaves 1 row.
            QMetaObject::invokeMethod(probe.get(), "filter", Q_ARG(QVariant, QStringLiteral("ON")));
            QCOMPARE(probe->property("count").toInt(), 1);

            // Dropping every reference and collecting leaves the model alone.
            probe.reset();
            engine.collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(model);
        }
    }
};

VORLA_TEST_MAIN(TestQueryExecutorQml)
#include "tst_queryexecutorqml.moc"
