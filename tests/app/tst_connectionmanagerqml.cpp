// ctest-labels: unit
#include "appservices.h"
#include "testmain.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Links the module's static plugin into this executable, so that "import Vorla" in the test
// documents can find its types.
Q_IMPORT_QML_PLUGIN(VorlaPlugin)

// The program's ConnectionManager as QML sees it: the singleton of module
// Vorla is the instance that AppServices made, and no engine owns it.
class TestConnectionManagerQml : public QObject
{
    Q_OBJECT

private slots:
    void singletonIsTheProgramsInstance()
    {
        AppServices services({QStringLiteral("vorla")});
        // A QPointer turns null when its object is deleted, so the check after the loop would
        // notice if an engine had destroyed the manager.
        QPointer<ConnectionManager> manager = &services.connectionManager();
        // Engine, component and object are all destroyed at the end of a round. The second round
        // therefore shows that a fresh engine gets the same manager after an earlier engine has
        // gone.
        for (int round = 0; round < 2; ++round) {
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            QQmlComponent component(&engine);
            component.setData("import QtQml\nimport Vorla\nQtObject {\n"
                              "  property var manager: ConnectionManager\n"
                              "  property var drivers: ConnectionManager.availableDrivers\n"
                              "  property int count: ConnectionManager.connections.length\n"
                              "  property string masked: ConnectionManager.redactSecrets('PWD=x;UID=u')\n"
                              "}\n",
                              QUrl(QStringLiteral("qrc:/test.qml")));
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            // Compares addresses: a second manager created by QML would fail here even if its
            // contents were equal.
            QCOMPARE(object->property("manager").value<QObject *>(), manager.data());
            QCOMPARE(object->property("drivers").toStringList(), QSqlDatabase::drivers());
            QCOMPARE(object->property("count").toInt(), 0);
            // Calls the method from QML and checks its result: the value of PWD becomes three
            // asterisks whatever follows, while UID=u passes through unchanged.
            QCOMPARE(object->property("masked").toString(), QStringLiteral("PWD=***;UID=u"));
        }
        // Both engines are gone; the service is not.
        QVERIFY(manager);
        QVERIFY(manager->connections().isEmpty());
    }

    // A rename reaches the workspaces that list the connection.
    void renameReachesTheWorkspaces()
    {
        // Declared before the services, so the directory is removed after they are destroyed and
        // the SQLite file keeps its place while a connection may have it open.
        QTemporaryDir dir;
        AppServices services({QStringLiteral("vorla")});
        ConnectionManager &m = services.connectionManager();
        // The workspace refers to the connection by name, and does so before any connection called
        // "Before" is added. A negative id would mean that no workspace was made.
        const int id = services.workspaceManager().createWorkspace(QStringLiteral("Work"), {QStringLiteral("Before")});
        QVERIFY(id >= 0);
        m.addConnection({{QStringLiteral("name"), QStringLiteral("Before")},
                         {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                         {QStringLiteral("database"), dir.filePath(QStringLiteral("w.db"))}});
        // Polls while the event loop runs, because the connection need not be open when
        // addConnection returns. The rename below thus acts on an open connection.
        QTRY_VERIFY(m.isConnected(QStringLiteral("Before")));
        // The first argument is the old name, the map holds the new settings. Driver and file stay
        // the same, so the name is all that changes.
        m.updateConnection(QStringLiteral("Before"), {{QStringLiteral("name"), QStringLiteral("After")},
                                                      {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                                      {QStringLiteral("database"), dir.filePath(QStringLiteral("w.db"))}});
        // Compares the whole list, so the old name must be gone and the new one present exactly
        // once.
        QTRY_COMPARE(services.workspaceManager().connections(id), QStringList{QStringLiteral("After")});
        // Waits until the connection is open under its new name before removing it, so that the
        // removal does not run into an opening still under way.
        QTRY_VERIFY(m.isConnected(QStringLiteral("After")));
        m.removeConnection(QStringLiteral("After"));
    }
};

VORLA_TEST_MAIN(TestConnectionManagerQml)
#include "tst_connectionmanagerqml.moc"
