// ctest-links: vorla_qml vorla_qmlplugin
// The window document loads by every spelling of its resource URL.
#include "appservices.h"
#include "localonlynetworkaccessmanagerfactory.h"
#include "testmain.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

// Loads the window document once per data row, each row a different spelling of the same resource
// URL, and checks that the one resulting window has the expected type, size and title and gets
// exposed.
class TestMain : public QObject
{
    Q_OBJECT

private slots:
    void loads_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("canonical") << QStringLiteral("qrc:/qt/qml/Vorla/src/qml/Main.qml");
        // The empty authority and the "." segment both drop out, leaving the canonical path.
        QTest::newRow("three slashes and a dot") << QStringLiteral("qrc:///qt/qml/Vorla/src/qml/./Main.qml");
        QTest::newRow("dot-dot segment") << QStringLiteral("qrc:/qt/qml/Vorla/src/qml/screens/../Main.qml");
    }

    void loads()
    {
        QFETCH(QString, url);
        // The pattern matches any non-empty message, so a single QML warning fails the row; it is
        // set first to cover construction and loading too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        AppServices services({QStringLiteral("vorla")});
        // Declared before the engine, which does not own it, so it is destroyed after the engine.
        LocalOnlyNetworkAccessManagerFactory factory;
        QQmlApplicationEngine engine;
        engine.setNetworkAccessManagerFactory(&factory);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(url));

        // A failed load leaves no root object, and constFirst() below needs one.
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QVERIFY(window->inherits("QQuickApplicationWindow"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), QSize(1280, 800));
        QCOMPARE(window->minimumSize(), QSize(960, 600));
        QCOMPARE(window->title(), QStringLiteral("vorla"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
};

VORLA_TEST_MAIN(TestMain)
#include "tst_main.moc"
