// ctest-labels: unit
#include "appservices.h"
#include "testmain.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Drives DatabaseInspector from QML code against a small SQLite file opened through AppServices as
// the connection "local". The static plugin import below is what lets "import Vorla" resolve in
// the engines. Each round builds a new engine and a probe object whose JavaScript functions call
// the inspector and return a list or a string, which the C++ side compares exactly. The database
// file has to be complete before the services connect to it, and the services have to outlive both
// engines.
Q_IMPORT_QML_PLUGIN(VorlaPlugin)

// DatabaseInspector as the QML layer sees it: the program's own instance,
// never owned by an engine, whose overview signals reach a handler before
// inspect() returns, and whose records read naturally in JavaScript.
class TestInspectorQml : public QObject
{
    Q_OBJECT

private slots:
    void singletonFromQml()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("qml.db"));
        {
            // The inner block ends the life of db and q before removeDatabase(); Qt warns that a
            // connection is still in use when handles to it remain.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE users (id INTEGER PRIMARY KEY)")));
            // REFERENCES names no parent column, which is what makes toColumn null in the result
            // of link() further down.
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE orders (user_id INTEGER REFERENCES users)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));

        AppServices services({QStringLiteral("vorla")});
        // QPointer turns null if the object is destroyed, so the check after the loop detects an
        // engine that deleted the inspector.
        QPointer<DatabaseInspector> inspector = &services.databaseInspector();
        services.connectionManager().addConnection({{QStringLiteral("name"), QStringLiteral("local")},
                                                    {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                                    {QStringLiteral("database"), file}});
        // Polls while the event loop runs; inspect("local") in the rounds below needs an open
        // connection.
        QTRY_VERIFY(services.connectionManager().isConnected(QStringLiteral("local")));

        // The second round starts after the first engine has been destroyed, so it also proves
        // that a later engine gets the same, still living instance.
        for (int round = 0; round < 2; ++round) {
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            component.setData(R"(
                import QtQml
                import Vorla
                QtObject {
                    property var inspector: DatabaseInspector
                    property var seen: []
                    property Connections watcher: Connections {
                        target: DatabaseInspector
                        function onLoadingChanged() { seen.push("loading " + DatabaseInspector.loading) }
                        function onResultReady(info) {
                            seen.push("result " + info.driver + " " + info.tableCount + " "
                                      + (info.functionCount === undefined))
                        }
                        function onErrorOccurred(message) { seen.push("error " + message) }
                    }
                    function run(name) {
                        seen = []
                        DatabaseInspector.inspect(name)
                        seen.push("returned")
                        return seen
                    }
                    function link() {
                        var links = DatabaseInspector.foreignKeys("local")
                        return links.length + " " + links[0].fromTable + " " + links[0].toTable + " "
                               + JSON.stringify(links[0].toColumn)
                    }
                    function plan() {
                        var p = DatabaseInspector.explain("local", "SELECT * FROM users")
                        return p.success + " " + p.analyzed + " " + p.root.children[0].label + " "
                               + p.root.children[0].hot + " " + p.warnings.length
                    }
                    function context() { return DatabaseInspector.currentContext("local").database }
                }
            )", QUrl(QStringLiteral("qrc:/test/InspectorProbe.qml")));
            // Declared after the engine and the component, so the probe is destroyed before both
            // at the end of each round.
            std::unique_ptr<QObject> probe(component.create());
            QVERIFY2(probe, qPrintable(component.errorString()));
            QCOMPARE(probe->property("inspector").value<QObject *>(), inspector.data());
            QCOMPARE(QQmlEngine::objectOwnership(inspector), QQmlEngine::CppOwnership);

            QVariant seen;
            // Untyped QML functions take and return QVariant, so both the argument and the result
            // are passed as that type.
            QMetaObject::invokeMethod(probe.get(), "run", Q_RETURN_ARG(QVariant, seen),
                                      Q_ARG(QVariant, QStringLiteral("local")));
            // "returned" is pushed after inspect() comes back, so its last place shows that the
            // handlers ran inside the call. The 2 counts users and orders, and the final true
            // means that info has no functionCount property for this driver.
            QCOMPARE(seen.toStringList(),
                     (QStringList{"loading true", "loading false", "result sqlite 2 true", "returned"}));
            QMetaObject::invokeMethod(probe.get(), "run", Q_RETURN_ARG(QVariant, seen),
                                      Q_ARG(QVariant, QStringLiteral("nobody")));
            // run() empties seen first, so nothing is left from the call before. An unknown name
            // gives the error alone, with no change of loading.
            QCOMPARE(seen.toStringList(), (QStringList{"error Not connected", "returned"}));

            QVariant text;
            QMetaObject::invokeMethod(probe.get(), "link", Q_RETURN_ARG(QVariant, text));
            // One link, from orders to users; JSON.stringify shows the undeclared target column as
            // null rather than as an empty string.
            QCOMPARE(text.toString(), QStringLiteral("1 orders users null"));
            QMetaObject::invokeMethod(probe.get(), "plan", Q_RETURN_ARG(QVariant, text));
            // Reads success true, analyzed false, then the first child of the root: label SCAN,
            // hot true. The last 1 is the number of warnings for this full read of users.
            QCOMPARE(text.toString(), QStringLiteral("true false SCAN true 1"));
            QMetaObject::invokeMethod(probe.get(), "context", Q_RETURN_ARG(QVariant, text));
            // The database is given by its file name, without the temporary folder.
            QCOMPARE(text.toString(), QStringLiteral("qml.db"));
        }
        // Both engines are gone; the service is not.
        QVERIFY(inspector);
    }
};

VORLA_TEST_MAIN(TestInspectorQml)
#include "tst_inspectorqml.moc"
