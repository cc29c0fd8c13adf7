// ctest-labels: ssh process
// The program's SshManager as QML sees it: the singleton of module Vorla is
// the instance that AppServices made, its configurations without passwords.
#include "appservices.h"
#include "testmain.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>

#include <memory>

// One case adds a configuration with a password in C++ and reads the manager back through a QML
// probe, which must show the same object and no password key.
class TestSshManagerQml : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Configurations persist in QSettings; without this, leftovers would break the check for
        // exactly one entry.
        QSettings().remove(QStringLiteral("sshConfigs"));
    }

    void singletonIsTheServicesInstance()
    {
        AppServices services(QStringList{QStringLiteral("vorla")});
        services.sshManager().addConfig({{"name", "jump"}, {"host", "h"}, {"username", "u"}, {"password", "pw"}});
        // Declared after the services, so the engine is destroyed first and does not outlive the
        // manager it refers to.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Vorla\nQtObject {\n"
                          "  property QtObject manager: SshManager\n"
                          "  property var configs: SshManager.configs\n"
                          "}\n",
                          QUrl(QStringLiteral("qrc:/tst/SshProbe.qml")));
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        QCOMPARE(probe->property("manager").value<QObject *>(), &services.sshManager());
        QCOMPARE(QJSEngine::objectOwnership(&services.sshManager()), QJSEngine::CppOwnership);
        const QVariantList configs = probe->property("configs").toList();
        QCOMPARE(configs.size(), 1);
        // The key itself must be missing; an empty password entry would fail too.
        QVERIFY(!configs.at(0).toMap().contains(QStringLiteral("password")));
    }
};

VORLA_TEST_MAIN(TestSshManagerQml)
#include "tst_sshmanagerqml.moc"
