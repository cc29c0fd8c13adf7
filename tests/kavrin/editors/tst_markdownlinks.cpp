// ctest-labels: qml
// The Markdown view hands a clicked link to the platform's opener only when
// its scheme is allowed, and shows remote images without fetching them once
// the engine refuses remote loads as the program's does. Recorders stand in
// for the opener of every scheme that a link here could reach, and a
// loopback listener counts fetches.
#include "localonlynetworkaccessmanagerfactory.h"
#include "testmain.h"

#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// QDesktopServices calls its handler by method name with a QUrl argument, so open must stay a slot
// of exactly this shape. Links are kept in the order of the calls.
class OpenRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

namespace {
// Schemes are in lower case, the form QUrl gives them. The last entry is there because QUrl reads
// the drive in "C:\tmp\x" as the scheme "c"; without a recorder for it, the row that allows "c"
// would reach the real opener.
const QStringList kSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                              QStringLiteral("file"), QStringLiteral("javascript"), QStringLiteral("c")};

// The root is a Window, so the created object can be cast to QQuickWindow, and the alias lets C++
// fetch the inner view as a property. The view gets no height here; clickedLinks waits for it to
// grow with its text.
const char *kHost = R"(
import QtQuick
import Kavrin
Window {
    width: 600
    height: 300
    visible: true
    property alias view: view
    MarkdownView { id: view; width: 560 }
}
)";
} // namespace

// The recorder, the refusing factory and the listener live for the whole run, while each test or
// data row builds its own engine and window through makeView and drops them in cleanup.
class TestMarkdownLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const QString &scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
        // Port 0 lets the system pick a free port, so the tests put serverPort() into their image
        // addresses.
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, hence the loop. Each is
            // counted and closed without an answer: the tests ask only whether someone connected,
            // not whether an image arrived.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++m_connections;
                s->close();
                s->deleteLater();
            }
        });
    }

    void cleanupTestCase()
    {
        // QDesktopServices does not own its handlers, so they are taken out before the recorder is
        // destroyed with this object.
        for (const QString &scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void init()
    {
        m_recorder.opened.clear();
        m_connections = 0;
    }

    void cleanup()
    {
        // The window's QML objects must go before the engine that made them. Left to the members'
        // destructors the order would be the reverse, since m_engine is declared last.
        m_window.reset();
        m_engine.reset();
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        // An invalid QVariant means that the row leaves the view's own list alone, which differs
        // from a valid but empty list.
        QTest::addColumn<QVariant>("allowed");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("scheme");
        const QVariant byDefault;
        QTest::newRow("https in capitals") << "HTTPS://Example.org/A" << byDefault << true << "https";
        QTest::newRow("http") << "http://example.org/" << byDefault << true << "http";
        QTest::newRow("mailto") << "mailto:a@b.c" << byDefault << true << "mailto";
        QTest::newRow("file") << "file:///etc/passwd" << byDefault << false << "file";
        QTest::newRow("javascript") << "javascript:x" << byDefault << false << "javascript";
        QTest::newRow("relative path") << "docs/a.md" << byDefault << false << "";
        QTest::newRow("fragment") << "#frag" << byDefault << false << "";
        // The backslashes do not matter: the single letter before the colon already counts as a
        // scheme, "c", which is not in the default list.
        QTest::newRow("drive letter") << "C:\\tmp\\x" << byDefault << false << "c";
        // A scheme has to begin with a letter, so an underscore or a leading space gives none,
        // even with a colon further on.
        QTest::newRow("underscore") << "_x:y" << byDefault << false << "";
        QTest::newRow("leading space") << " http://a" << byDefault << false << "";
        // The link's scheme is put in lower case but the entries of the list are not: "https" is
        // compared with "HTTPS" and does not match.
        QTest::newRow("upper-case entry") << "https://example.org/" << QVariant(QStringList{QStringLiteral("HTTPS")})
                                          << false << "https";
        QTest::newRow("empty list") << "https://example.org/" << QVariant(QStringList{}) << false << "https";
        QTest::newRow("drive letter allowed") << "C:\\tmp\\x" << QVariant(QStringList{QStringLiteral("c")}) << true
                                              << "c";
    }

    void links()
    {
        QFETCH(QString, link);
        QFETCH(QVariant, allowed);
        QFETCH(bool, opens);
        QFETCH(QString, scheme);
        QQuickItem *view = makeView(true);
        QVERIFY(view);
        if (allowed.isValid())
            view->setProperty("allowedLinkSchemes", allowed);
        QVariant got;
        // An untyped QML function takes and returns QVariant, so both the argument and the result
        // must be passed as that type for the call to be found.
        QVERIFY(QMetaObject::invokeMethod(view, "_linkScheme", Q_RETURN_ARG(QVariant, got), Q_ARG(QVariant, link)));
        QCOMPARE(got.toString(), scheme);

        // The signal is declared in QML and has no C++ member to point to, so the spy needs the
        // string form.
        QSignalSpy blocked(view, SIGNAL(linkBlocked(QString)));
        // Emitting the signal directly runs the view's handler at once, with no layout or pointer
        // involved, so the counts below can be compared without waiting.
        QVERIFY(QMetaObject::invokeMethod(view, "linkActivated", Q_ARG(QString, link)));
        if (opens) {
            QCOMPARE(m_recorder.opened.size(), 1);
            QCOMPARE(m_recorder.opened.first(), QUrl(link));
            QCOMPARE(blocked.count(), 0);
        } else {
            QCOMPARE(blocked.count(), 1);
            QCOMPARE(blocked.first().first().toString(), link);
            QCOMPARE(m_recorder.opened.size(), 0);
        }
    }

    // A real click on rendered links: the allowed one opens, the file one
    // is reported.
    void clickedLinks()
    {
        QQuickItem *view = makeView(true);
        QVERIFY(view);
        view->setProperty("text", QStringLiteral("[wwwwwwwwwwwwwwww](https://example.org/x)\n\n"
                                                 "[ffffffffffffffff](file:///etc/passwd)"));
        QTRY_VERIFY(view->height() > 30);
        QSignalSpy blocked(view, SIGNAL(linkBlocked(QString)));
        QRectF first;
        // Positions count the rendered text without its markup: the sixteen w's take 0 to 15 and
        // the paragraph break 16, so 2 lies in the first link and 20 in the second.
        QMetaObject::invokeMethod(view, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, view->mapToScene(first.center()).toPoint());
        QTRY_COMPARE(m_recorder.opened.size(), 1);
        QCOMPARE(m_recorder.opened.first(), QUrl(QStringLiteral("https://example.org/x")));
        QRectF second;
        QMetaObject::invokeMethod(view, "positionToRectangle", Q_RETURN_ARG(QRectF, second), Q_ARG(int, 20));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, view->mapToScene(second.center()).toPoint());
        QTRY_COMPARE(blocked.count(), 1);
        QCOMPARE(blocked.first().first().toString(), QStringLiteral("file:///etc/passwd"));
        QCOMPARE(m_recorder.opened.size(), 1);
    }

    // The listener is live: without the refusing factory the view asks for
    // the image.
    void listenerSeesAFetchWithoutTheFactory()
    {
        QQuickItem *view = makeView(false);
        QVERIFY(view);
        view->setProperty("text", QStringLiteral("![a](http://127.0.0.1:%1/a.png)").arg(m_server.serverPort()));
        QTRY_VERIFY_WITH_TIMEOUT(m_connections > 0, 5000);
    }

    void remoteImagesAreNotFetched_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::newRow("Markdown image") << QStringLiteral("before\n\n![a](http://127.0.0.1:%1/a.png)\n\nafter");
        QTest::newRow("raw img") << QStringLiteral("before\n\n<img src=\"http://127.0.0.1:%1/b.png\">\n\nafter");
    }

    void remoteImagesAreNotFetched()
    {
        QFETCH(QString, markdown);
        QQuickItem *view = makeView(true);
        QVERIFY(view);
        view->setProperty("text", markdown.arg(m_server.serverPort()));
        // That nothing comes can only be shown by waiting a fixed time. The test above shows that
        // a fetch does reach the listener when the factory is absent.
        QTest::qWait(1000);
        QCOMPARE(m_connections, 0);
    }

private:
    QQuickItem *makeView(bool refuseRemote)
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        if (refuseRemote)
            m_engine->setNetworkAccessManagerFactory(&m_factory);
        QQmlComponent component(m_engine.get());
        // The URL only names the in-memory source and serves as its base address; no such file is
        // read.
        component.setData(kHost, QUrl(QStringLiteral("file:///markdownhost.qml")));
        QObject *object = component.create();
        if (!object) {
            qWarning() << component.errorString();
            return nullptr;
        }
        m_window.reset(qobject_cast<QQuickWindow *>(object));
        if (!m_window || !QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return qvariant_cast<QQuickItem *>(m_window->property("view"));
    }

    OpenRecorder m_recorder;
    LocalOnlyNetworkAccessManagerFactory m_factory;
    QTcpServer m_server;
    int m_connections = 0;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQmlEngine> m_engine;
};

VORLA_TEST_MAIN(TestMarkdownLinks)
#include "tst_markdownlinks.moc"
