// ctest-labels: qml
// The rich-text views of the developer tools fetch no remote image. The rich
// text editor renders the host's HTML as it is, so the engine's local-only
// network access is what refuses the load; the Markdown preview escapes the
// user's text, so a typed image tag fetches nothing even without it. A
// loopback listener counts fetches; one engine without the factory shows the
// listener would see the editor's fetch.
#include "libraryfonts.h"
#include "localonlynetworkaccessmanagerfactory.h"
#include "testmain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

class TestDevtoolsRemoteImages : public QObject
{
    Q_OBJECT

private:
    QTcpServer m_server;
    int m_connections = 0;
    LocalOnlyNetworkAccessManagerFactory m_factory;

    QString image() const
    {
        return QStringLiteral("<p>x<img src=\"http://127.0.0.1:%1/a.png\"></p>").arg(m_server.serverPort());
    }

    // Shows `type` with `property` set to `value` in a window of its own.
    std::unique_ptr<QQuickWindow> show(QQmlEngine &engine, const QString &type, const QString &property,
                                       const QString &value)
    {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport Kavrin\n%1 { width: 600; height: 400 }").arg(type).toUtf8(),
                          QUrl(QStringLiteral("qrc:/devtools/host.qml")));
        QObject *made = component.createWithInitialProperties({{property, value}});
        if (!made)
            qFatal("%s", qPrintable(component.errorString()));
        auto window = std::make_unique<QQuickWindow>();
        window->resize(640, 440);
        auto *item = qobject_cast<QQuickItem *>(made);
        item->setParent(window.get());
        item->setParentItem(window->contentItem());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
        return window;
    }

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++m_connections;
                s->close();
                s->deleteLater();
            }
        });
    }

    void init() { m_connections = 0; }

    void richTextEditorFetchesNothingWithTheFactory()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.setNetworkAccessManagerFactory(&m_factory);
        auto window = show(engine, QStringLiteral("RichTextEditor"), QStringLiteral("html"), image());
        // Give a request the time to connect.
        QTest::qWait(1000);
        QCOMPARE(m_connections, 0);
    }

    void markdownPreviewFetchesNothingWithoutTheFactory()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto window = show(engine, QStringLiteral("MarkdownEditor"), QStringLiteral("text"),
                           QStringLiteral("# <img src=\"http://127.0.0.1:%1/h.png\">\n").arg(m_server.serverPort())
                               + image());
        QTest::qWait(1000);
        QCOMPARE(m_connections, 0);
    }

    // Last: its fetch may still arrive after it ends.
    void listenerSeesTheEditorsFetchWithoutTheFactory()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto window = show(engine, QStringLiteral("RichTextEditor"), QStringLiteral("html"), image());
        QTRY_VERIFY_WITH_TIMEOUT(m_connections > 0, 5000);
    }
};

VORLA_TEST_MAIN(TestDevtoolsRemoteImages)
#include "tst_devtoolsremoteimages.moc"
