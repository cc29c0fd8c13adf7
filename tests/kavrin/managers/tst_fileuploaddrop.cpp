// ctest-labels: qml
// Files dropped onto the upload zone the way another application drops them:
// a drag that enters, moves and drops URL mime data on the window. Only local
// files are taken; anything else in the same drop is refused without a word.
#include "libraryfonts.h"
#include "testmain.h"

#include <QDropEvent>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

// Each test builds its own Host, sends it a made-up drag through drop(), then reads the zone's
// `files` and the urls that its fileAdded signal left in `added`.
class TestFileUploadDrop : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the window and the items in it go before the
    // engine they run in. `root` is not owned here: the window deletes it.
    struct Host
    {
        std::unique_ptr<QQmlEngine> engine;
        std::unique_ptr<QQuickWindow> window;
        QQuickItem *root = nullptr;
    };

    // Splices `props` into the FileUpload's declaration, so they hold from its creation. Failures
    // end the program through qFatal, as QVERIFY cannot leave a function that returns a value.
    static Host makeHost(const QByteArray &props)
    {
        Host h;
        h.engine = std::make_unique<QQmlEngine>();
        h.engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        const QByteArray qml = "import QtQuick\nimport Kavrin\nItem {\n"
                               "  width: 400; height: 400\n"
                               "  property alias upload: _u\n"
                               "  property var added: []\n"
                               "  FileUpload { id: _u; width: 320; " + props + "\n"
                               "    onFileAdded: url => parent.added = parent.added.concat([url]) }\n}\n";
        QQmlComponent component(h.engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/drop/host.qml")));
        QObject *made = component.create();
        if (!made)
            qFatal("%s", qPrintable(component.errorString()));
        h.window = std::make_unique<QQuickWindow>();
        h.window->resize(400, 400);
        h.root = qobject_cast<QQuickItem *>(made);
        // The QObject parent makes the window delete the item; the visual parent set next puts it
        // in the scene, where it is shown and gets events. Neither implies the other.
        h.root->setParent(h.window.get());
        h.root->setParentItem(h.window->contentItem());
        h.window->show();
        if (!QTest::qWaitForWindowExposed(h.window.get()))
            qFatal("window not exposed");
        return h;
    }

    // Enter, move and drop `urls` at `at`; whether the zone saw the drag.
    static bool drop(const Host &h, const QList<QUrl> &urls, QPoint at)
    {
        // The events hold just a pointer to this data; sendEvent delivers before it returns, so
        // the data outlives each use.
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.window.get(), &enter);
        QDragMoveEvent move(at + QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.window.get(), &move);
        const auto *zone = h.root->findChild<QQuickItem *>(QStringLiteral("_drop"));
        // Read before the drop is sent, because a drop ends the drag and would clear the property.
        const bool over = zone->property("containsDrag").toBool();
        QDropEvent dropEvent(QPointF(at + QPoint(2, 2)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.window.get(), &dropEvent);
        return over;
    }

    static QStringList files(const Host &h)
    {
        QStringList out;
        const QVariantList list = h.root->property("upload").value<QObject *>()->property("files").toList();
        for (const QVariant &v : list)
            out << v.toUrl().toString();
        return out;
    }

private slots:
    void initTestCase() { LibraryFonts::registerAll(); }

    void dropTakesLocalFilesOnly()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("a.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QUrl local = QUrl::fromLocalFile(path);
        const Host h = makeHost("multiple: true");
        // One local file is enough for the zone to take the drag, though the other url is remote;
        // the remote one must show up neither in `files` nor in `added`.
        QVERIFY(drop(h, {local, QUrl(QStringLiteral("https://example.invalid/b.bin"))}, QPoint(100, 60)));
        QCOMPARE(files(h), QStringList{local.toString()});
        QCOMPARE(h.root->property("added").toStringList(), QStringList{local.toString()});
    }

    void singleModeKeepsTheLastOfADrop()
    {
        const Host h = makeHost("");
        const QList<QUrl> urls = {QUrl(QStringLiteral("file:///tmp/u1")), QUrl(QStringLiteral("file:///tmp/u2")),
                                  QUrl(QStringLiteral("file:///tmp/u3"))};
        QVERIFY(drop(h, urls, QPoint(100, 60)));
        QCOMPARE(files(h), QStringList{QStringLiteral("file:///tmp/u3")});
        // Each url is still announced: u1, u2 and u3 give three signals, though u3 alone stays in
        // `files`.
        QCOMPARE(h.root->property("added").toStringList().size(), 3);
    }

    void dropWorksWhileDisabledAndStopsWhenFull()
    {
        const Host h = makeHost("disabled: true; maxFiles: 1");
        QVERIFY(drop(h, {QUrl(QStringLiteral("file:///tmp/first")), QUrl(QStringLiteral("file:///tmp/second"))},
                     QPoint(100, 60)));
        // With a limit of 1 the first url stays, where single mode without a limit keeps the last.
        QCOMPARE(files(h), QStringList{QStringLiteral("file:///tmp/first")});
        // The result is ignored: what counts is that the full list stays as it was, whether or not
        // the zone reports the drag.
        drop(h, {QUrl(QStringLiteral("file:///tmp/third"))}, QPoint(100, 60));
        QCOMPARE(files(h), QStringList{QStringLiteral("file:///tmp/first")});
    }
};

VORLA_TEST_MAIN(TestFileUploadDrop)
#include "tst_fileuploaddrop.moc"
