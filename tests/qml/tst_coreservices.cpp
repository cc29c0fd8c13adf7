#include "appservices.h"
#include "testmain.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>

#include <memory>

// What QML sees of the core services: AppSettings and LogManager are the
// program's own instances, never owned by an engine; CredentialStore is not
// there at all.
namespace {
std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &qml, QString *errors = nullptr)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Probe.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (errors)
        *errors = component.errorString();
    return object;
}

std::unique_ptr<QQmlEngine> newEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}
}

class TestCoreServices : public QObject
{
    Q_OBJECT

private slots:
    void singletonsAreTheProgramsInstances()
    {
        QSettings().clear();
        AppServices services({QStringLiteral("vorla")});
        QPointer<QObject> settings = &services.appSettings();
        QPointer<QObject> log = &services.logManager();
        for (int round = 0; round < 2; ++round) {
            auto engine = newEngine();
            QString errors;
            auto probe = create(*engine, R"(
                import QtQml
                import Vorla
                QtObject {
                    property var settings: AppSettings
                    property var log: LogManager
                    property int size: AppSettings.fontSize
                    property bool asc: AppSettings.workspacesSortAsc
                    property int entries: LogManager.entries.length
                    property int errors: LogManager.errorCount
                    property bool canAppend: typeof LogManager.append === "function"
                    function setSize(v) { AppSettings.fontSize = v }
                    function csv() { return LogManager.exportCsv() }
                }
            )", &errors);
            QVERIFY2(probe, qPrintable(errors));
            QCOMPARE(probe->property("settings").value<QObject *>(), settings.data());
            QCOMPARE(probe->property("log").value<QObject *>(), log.data());
            QCOMPARE(QQmlEngine::objectOwnership(settings), QQmlEngine::CppOwnership);
            QCOMPARE(QQmlEngine::objectOwnership(log), QQmlEngine::CppOwnership);
            QVERIFY(!probe->property("canAppend").toBool());

            // Bindings follow the services both ways.
            const int entriesBefore = probe->property("entries").toInt();
            services.appSettings().setFontSize(20 + round);
            QCOMPARE(probe->property("size").toInt(), 20 + round);
            QMetaObject::invokeMethod(probe.get(), "setSize", Q_ARG(QVariant, 30));
            QCOMPARE(services.appSettings().fontSize(), 30);
            QCOMPARE(QSettings().value("fontSize").toInt(), 30);
            QCOMPARE(probe->property("asc").toBool(), false);
            services.logManager().append("error", "CONN", "db", "failed", {});
            QCOMPARE(probe->property("entries").toInt(), entriesBefore + 1);
            QCOMPARE(probe->property("errors").toInt(), services.logManager().errorCount());
            QVariant csv;
            QMetaObject::invokeMethod(probe.get(), "csv", Q_RETURN_ARG(QVariant, csv));
            QVERIFY(csv.toString().startsWith("timestamp,level,category,connection,summary\n"));
            probe.reset();
            engine.reset();
            // The engine is gone; the services are not.
            QVERIFY(settings);
            QVERIFY(log);
        }
    }

    void credentialStoreIsNotInQml()
    {
        AppServices services({QStringLiteral("vorla")});
        auto engine = newEngine();
        QString errors;
        QTest::ignoreMessage(QtWarningMsg, "QQmlComponent: Component is not ready");
        auto asType = create(*engine, "import QtQml\nimport Vorla\nCredentialStore {}\n", &errors);
        QVERIFY(!asType);
        QVERIFY2(errors.contains("CredentialStore is not a type"), qPrintable(errors));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ReferenceError: CredentialStore is not defined"));
        auto byName = create(*engine, "import QtQml\nimport Vorla\nQtObject {\n"
                                      "  property bool known: typeof CredentialStore !== 'undefined'\n"
                                      "  property var reader: CredentialStore.read\n}\n",
                             &errors);
        QVERIFY2(byName, qPrintable(errors));
        QCOMPARE(byName->property("known").toBool(), false);
    }
};

VORLA_TEST_MAIN(TestCoreServices)
#include "tst_coreservices.moc"
