// The Qt Quick Test runner: one per test folder. It prepares the environment as
// the C++ tests do, registers the library fonts as the program does, reaches
// the static modules through the resource import path and gives the engine the
// program's local-only network access; "saveDialogs" drives the program's
// real save dialogs (SaveDialogDriver). A folder marked with a "with-services"
// file gets a runner that also creates the program's services (on the
// temporary stores), so its documents reach the real singletons.
#include "libraryfonts.h"
#include "localonlynetworkaccessmanagerfactory.h"
#ifdef VORLA_QML_APP
#include "savedialogdriver.h"
#endif
#include "testenv.h"

#include "processend.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#ifdef VORLA_QML_SERVICES
#include "appservices.h"
#include <QProcessEnvironment>
#include <memory>
#endif

class QmlTestSetup : public QObject
{
    Q_OBJECT

public:
    QmlTestSetup() { TestEnv::prepare(); }

public slots:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
        QCoreApplication::setApplicationName(QStringLiteral("vorla"));
        LibraryFonts::registerAll();
#ifdef VORLA_QML_SERVICES
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
#endif
    }

    // After every document has run; the engines are gone by then.
    void cleanupTestCase()
    {
#ifdef VORLA_QML_SERVICES
        m_services.reset();
#endif
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setNetworkAccessManagerFactory(&m_factory);
#ifdef VORLA_QML_APP
        engine->rootContext()->setContextProperty(QStringLiteral("saveDialogs"), &m_saveDialogs);
#endif
#ifdef VORLA_QML_SERVICES
        // What the documents need of the test services: the VORLA_TEST_*
        // variables without their prefix, "CI", and the temporary root.
        QVariantMap env;
        const QProcessEnvironment sys = QProcessEnvironment::systemEnvironment();
        for (const QString &key : sys.keys())
            if (key.startsWith(QLatin1String("VORLA_TEST_")))
                env.insert(key.mid(11), sys.value(key));
        env.insert(QStringLiteral("CI"), sys.value(QStringLiteral("CI")) == QLatin1String("true"));
        env.insert(QStringLiteral("ROOT"), TestEnv::root());
        engine->rootContext()->setContextProperty(QStringLiteral("testEnv"), env);
#endif
    }

private:
    LocalOnlyNetworkAccessManagerFactory m_factory;
#ifdef VORLA_QML_APP
    SaveDialogDriver m_saveDialogs;
#endif
#ifdef VORLA_QML_SERVICES
    std::unique_ptr<AppServices> m_services;
#endif
};

// The runner's own main rather than QUICK_TEST_MAIN_WITH_SETUP, which makes a
// QGuiApplication: the program's save dialogs are QtWidgets' and need a
// QApplication, made here before the runner looks for one.
int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QmlTestSetup setup;
    int code = 0;
    {
        QApplication app(argc, argv);
        code = quick_test_main_with_setup(argc, argv, "vorla_qml_tests", QUICK_TEST_SOURCE_DIR, &setup);
    }
    // Ended as the program ends: a pool thread left on a server that did
    // not answer must not meet the static destructors (it crashed in the
    // connections' registry once the registry was gone).
    ProcessEnd::now(code);
}

#include "qmltestmain.moc"
