// The Qt Quick Test runner: one per test folder. It prepares the environment as
// the C++ tests do, registers the library fonts as the program does, reaches
// the static modules through the resource import path and gives the engine the
// program's local-only network access.
#include "libraryfonts.h"
#include "localonlynetworkaccessmanagerfactory.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQuickTest>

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
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setNetworkAccessManagerFactory(&m_factory);
    }

private:
    LocalOnlyNetworkAccessManagerFactory m_factory;
};

QUICK_TEST_MAIN_WITH_SETUP(vorla_qml_tests, QmlTestSetup)

#include "qmltestmain.moc"
