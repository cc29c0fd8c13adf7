// ctest-labels: qml
// The JSON viewer's rows draw their texts themselves, so no Text item names
// them to assistive tools: while the tools listen, each row is a tree item
// named by what it shows, and a row the list hands another line (as it
// scrolls, or for a new value) is named anew.
#include "libraryfonts.h"
#include "testmain.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

class TestKavrinJsonLine : public QObject
{
    Q_OBJECT

    // The rows in sight by their row number, through the visual children
    // (a list's rows are no object children of it).
    static void collect(QQuickItem *item, QMap<int, QQuickItem *> &out)
    {
        if (item->inherits("KavrinJsonLine") && item->isVisible())
            out.insert(item->property("row").toInt(), item);
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *c : children)
            collect(c, out);
    }

    static QMap<int, QQuickItem *> rows(QQuickItem *viewer)
    {
        QMap<int, QQuickItem *> out;
        collect(viewer, out);
        return out;
    }

    // Every row in the host's sight is a tree item named as the viewer's
    // rows read. (The list keeps its current row, the first, made wherever
    // it scrolls.)
    static void checkNamed(QQuickItem *host, QQuickItem *viewer)
    {
        QMap<int, QQuickItem *> shown = rows(viewer);
        const qreal top = host->property("contentY").toReal();
        for (auto it = shown.begin(); it != shown.end();) {
            const qreal y = it.value()->mapToItem(viewer, QPointF(0, 0)).y();
            it = y + 22 <= top || y >= top + host->height() ? shown.erase(it) : std::next(it);
        }
        QVERIFY(shown.size() >= 9);
        QObject *model = viewer->findChild<QObject *>(QStringLiteral("_model"));
        QVERIFY(model);
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            QString want;
            QVERIFY(QMetaObject::invokeMethod(model, "spokenAt", Q_RETURN_ARG(QString, want), Q_ARG(int, it.key())));
            QVERIFY(!want.isEmpty());
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(it.value());
            QVERIFY2(iface, qPrintable(QStringLiteral("row %1 (%2) y %3").arg(it.key()).arg(want).arg(it.value()->y())));
            QCOMPARE(iface->role(), QAccessible::TreeItem);
            QCOMPARE(iface->text(QAccessible::Name), want);
        }
    }

private slots:
    void initTestCase()
    {
        LibraryFonts::registerAll();
    }

    void cleanupTestCase()
    {
        QAccessible::setActive(false);
    }

    void rowsAreNamedTreeItems()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kavrin\n"
                          "Flickable { width: 400; height: 200; contentHeight: v.height\n"
                          " property alias viewer: v\n"
                          " JsonViewer { id: v; width: 400; height: implicitHeight } }",
                          QUrl(QStringLiteral("qrc:/tst_kavrinjsonline.qml")));
        std::unique_ptr<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(400, 200);
        auto *host = qobject_cast<QQuickItem *>(made.get());
        host->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *viewer = qvariant_cast<QQuickItem *>(host->property("viewer"));
        QVERIFY(viewer);

        QJSValue items = engine.newArray(200);
        for (int i = 0; i < 200; ++i) {
            QJSValue o = engine.newObject();
            o.setProperty(QStringLiteral("n"), i);
            o.setProperty(QStringLiteral("tags"), engine.newArray(0));
            items.setProperty(quint32(i), o);
        }
        viewer->setProperty("value", QVariant::fromValue(items));
        QTRY_VERIFY(!rows(viewer).isEmpty());

        // The tools start to listen once rows are shown, as a screen reader
        // started later does; the rows the list hands another line from
        // then on name themselves. Scrolled far down: the list's reused rows.
        QAccessible::setActive(true);
        host->setProperty("contentY", 600 * 22);
        QTRY_VERIFY(rows(viewer).contains(600));
        checkNamed(host, viewer);
        // Rows on, a few at a time: rows named before, gone out of sight at
        // the top, come back at the bottom with other lines.
        for (int first = 605; first <= 640; first += 5) {
            host->setProperty("contentY", first * 22);
            QTRY_VERIFY(rows(viewer).contains(first + 8));
            checkNamed(host, viewer);
        }

        // A new value of other rows, the rows kept.
        QJSValue other = engine.newObject();
        for (int i = 0; i < 2000; ++i)
            other.setProperty(QStringLiteral("k%1").arg(i), QStringLiteral("v%1").arg(i));
        viewer->setProperty("value", QVariant::fromValue(other));
        host->setProperty("contentY", 600 * 22);
        QTRY_VERIFY(rows(viewer).contains(605));
        checkNamed(host, viewer);
    }
};

VORLA_TEST_MAIN(TestKavrinJsonLine)
#include "tst_kavrinjsonline.moc"
