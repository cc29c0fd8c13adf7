// The services reach QML as singletons the engines never own, and the
// application module sits at its resource paths.
#include "appservices.h"
#include "startup.h"
#include "testmain.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace {
// Startup is bound twice so that two lookups inside one engine can be compared, as well as lookups
// from different engines. setterType becomes "undefined" if QML sees no setSql on the singleton.
// The write sits in a function, so creating the probe does not attempt it.
const QByteArray kProbe = "import QtQml\n"
                          "import Vorla\n"
                          "QtObject {\n"
                          "  property QtObject first: Startup\n"
                          "  property QtObject second: Startup\n"
                          "  property string sql: Startup.sql\n"
                          "  property string setterType: typeof Startup.setSql\n"
                          "  function assign() { Startup.sql = \"DROP TABLE t\" }\n"
                          "}\n";

// The added import path is what lets "import Vorla" find the module's qmldir in the program's
// resources.
std::unique_ptr<QQmlEngine> makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}

// Compiles the probe from memory; the URL serves as its base address and shows up in error texts.
// The object has no parent, so the caller owns it and must destroy it before the engine. On
// failure the errors are logged and null is returned.
std::unique_ptr<QObject> createProbe(QQmlEngine *engine)
{
    QQmlComponent component(engine);
    component.setData(kProbe, QUrl(QStringLiteral("qrc:/tst/Probe.qml")));
    std::unique_ptr<QObject> obj(component.create());
    if (!obj)
        qWarning() << component.errorString();
    return obj;
}

// Fetches the singleton from C++ without any QML object. qmlTypeId gives a negative id when the
// type is not registered, which becomes null here and fails the caller's comparison.
Startup *singletonOf(QQmlEngine *engine)
{
    const int id = qmlTypeId("Vorla", 1, 0, "Startup");
    return id < 0 ? nullptr : engine->singletonInstance<Startup *>(id);
}
} // namespace

class TestQmlExposure : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_services = std::make_unique<AppServices>(QStringList{"vorla", "vorla://query?sql=SELECT%201"}); }
    // Destroys the old services before init() builds the next set; the assignment in init() alone
    // would construct the new set while the old one still lived.
    void cleanup() { m_services.reset(); }

    void sameInstanceEverywhere()
    {
        Startup *service = &m_services->startup();
        auto e1 = makeEngine();
        auto e2 = makeEngine();
        auto p1 = createProbe(e1.get());
        auto p2 = createProbe(e2.get());
        QVERIFY(p1 && p2);
        QCOMPARE(p1->property("first").value<QObject *>(), service);
        QCOMPARE(p1->property("second").value<QObject *>(), service);
        QCOMPARE(p2->property("first").value<QObject *>(), service);
        QCOMPARE(singletonOf(e1.get()), service);
        QCOMPARE(singletonOf(e2.get()), service);
        QCOMPARE(QJSEngine::objectOwnership(service), QJSEngine::CppOwnership);
    }

    void aliveAfterEngineDeleted()
    {
        // The QPointer turns null if an engine deletes the object, so the later check reads no
        // dangling pointer.
        QPointer<Startup> service = &m_services->startup();
        {
            auto engine = makeEngine();
            auto probe = createProbe(engine.get());
            QVERIFY(probe);
            QCOMPARE(probe->property("first").value<QObject *>(), service.data());
            probe.reset();
            engine->collectGarbage();
        }
        // No event loop runs here, so a deleteLater() queued while the engine went away has to be
        // carried out by hand before the check means anything.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(service);
        QCOMPARE(service->sql(), QStringLiteral("SELECT 1"));
        // A later engine is served the same, still living, instance.
        auto engine = makeEngine();
        QCOMPARE(singletonOf(engine.get()), service.data());
    }

    void sqlReadableNotWritable()
    {
        auto engine = makeEngine();
        auto probe = createProbe(engine.get());
        QVERIFY(probe);
        QCOMPARE(probe->property("sql").toString(), QStringLiteral("SELECT 1"));
        QCOMPARE(probe->property("setterType").toString(), QStringLiteral("undefined"));
        // Must come before the call. The test fails if the warning does not appear, so this also
        // proves that the write was refused.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("read-only property")));
        QMetaObject::invokeMethod(probe.get(), "assign");
        QCOMPARE(m_services->startup().sql(), QStringLiteral("SELECT 1"));
        QCOMPARE(probe->property("sql").toString(), QStringLiteral("SELECT 1"));
    }

    void moduleResources()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/qt/qml/Vorla/src/qml/Main.qml")));
        QFile qmldir(QStringLiteral(":/qt/qml/Vorla/qmldir"));
        QVERIFY(qmldir.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(qmldir.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("module Vorla")));
        QVERIFY(lines.contains(QStringLiteral("depends Kavrin")));
        // The prefer line makes the engine load the module's files from this resource path.
        QVERIFY(lines.contains(QStringLiteral("prefer :/qt/qml/Vorla/")));
        QVERIFY(lines.contains(QStringLiteral("Main 1.0 src/qml/Main.qml")));
    }

private:
    std::unique_ptr<AppServices> m_services;
};

VORLA_TEST_MAIN(TestQmlExposure)
#include "tst_qmlexposure.moc"
