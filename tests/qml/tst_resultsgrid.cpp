// ctest-labels: qml
// The results table in a real window over a real SQLite result: what its
// copies put on the system clipboard (a no-break space, CR LF and a
// character outside the BMP come back byte for byte), and markup in a cell,
// a column name and a table name shown literally by the grid, the edit bar,
// the context menu, the value inspector and the row viewer, with a loopback
// listener that must get no request.
#include "apphost.h"
#include "appservices.h"
#include "resultmodel.h"
#include "testmain.h"

#include <QClipboard>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VorlaPlugin)

namespace {
const char *kHost = R"(
import QtQuick
import Kavrin
import Vorla

Window {
    width: 900
    height: 520
    visible: true
    property alias table: table
    ResultsTable {
        id: table
        anchors.fill: parent
        hasRun: true
    }
}
)";

const QString kOdd = QStringLiteral("a\u00a0b\r\nc\U0001D11E");
} // namespace

class TestResultsGrid : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AppServices> m_services;
    int m_tab = 700;

    QString makeDatabase(const QString &img)
    {
        const QString path = m_dir.filePath(QStringLiteral("grid.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("DROP TABLE IF EXISTS t"));
            q.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT, w TEXT)"));
            q.prepare(QStringLiteral("INSERT INTO t VALUES (1, ?, ?)"));
            q.addBindValue(kOdd);
            q.addBindValue(img);
            q.exec();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        return path;
    }

    ResultModel *run(const QString &connection, const QString &sql)
    {
        QueryExecutor &qx = m_services->queryExecutor();
        const int tab = ++m_tab;
        QSignalSpy finished(&qx, &QueryExecutor::executionFinished);
        qx.execute(tab, connection, sql);
        if (!finished.wait(10000))
            return nullptr;
        return qx.tabResultModel(tab);
    }

    bool connect(const QString &name, const QString &file)
    {
        ConnectionManager &cm = m_services->connectionManager();
        cm.addConnection({{QStringLiteral("name"), name},
                          {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                          {QStringLiteral("database"), file}});
        return QTest::qWaitFor([&] { return cm.isConnected(name); }, 10000);
    }

    std::unique_ptr<QQuickWindow> show(QQmlEngine &engine)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(kHost, QUrl(QStringLiteral("file:///gridhost.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        if (!window)
            qWarning() << component.errorString();
        return window;
    }

    // Lets the window lay out and draw what was just set.
    static bool drawn(QQuickWindow *window)
    {
        QSignalSpy frame(window, &QQuickWindow::frameSwapped);
        window->requestUpdate();
        return frame.count() > 0 || frame.wait(5000);
    }

    static QQuickItem *table(QQuickWindow *window) { return qvariant_cast<QQuickItem *>(window->property("table")); }

    static QQuickItem *child(QQuickItem *in, const char *name)
    {
        return in ? apphost::App::findItem(in, QString::fromLatin1(name)) : nullptr;
    }

    // The dialog a Loader of the table made, once made; the loaders stand
    // over the window rather than inside the table.
    static QQuickItem *dialog(QQuickItem *t, const char *loader)
    {
        const QByteArray name(loader);
        auto *at = qvariant_cast<QQuickItem *>(t->property(name == "_valueDialog" ? "_valueLoader" : "_rowLoader"));
        return at ? qvariant_cast<QQuickItem *>(at->property("item")) : nullptr;
    }

    static void click(QQuickWindow *window, QQuickItem *item)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, at.toPoint());
    }

    // The centre of a body cell: the grid's columns share its width, rows
    // are 36 px under a 38 px header.
    static QPoint cell(QQuickItem *t, int row, int col, int cols)
    {
        QQuickItem *grid = child(t, "resultsGrid");
        const qreal w = std::max<qreal>(80, grid->width() / cols);
        return grid->mapToScene(QPointF(col * w + w / 2, 38 + row * 36 + 18)).toPoint();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
    }

    void cleanupTestCase() { m_services.reset(); }

    void copiesReachTheClipboardExactly()
    {
        QVERIFY(connect(QStringLiteral("clip"), makeDatabase(QStringLiteral("x"))));
        ResultModel *model = run(QStringLiteral("clip"), QStringLiteral("SELECT v, id FROM t"));
        QVERIFY(model);
        QCOMPARE(model->cellValue(0, 0), kOdd);

        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = show(engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *t = table(window.get());
        t->setProperty("model", QVariant::fromValue(static_cast<QObject *>(model)));
        QVERIFY(drawn(window.get()));

        // A cell click.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, cell(t, 0, 0, 2));
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), kOdd.toUtf8());

        // The inspector's Copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QMetaObject::invokeMethod(t, "_openValue", Q_ARG(QVariant, QStringLiteral("v")), Q_ARG(QVariant, kOdd));
        QQuickItem *inspector = dialog(t, "_valueDialog");
        QVERIFY(inspector);
        QTRY_VERIFY(child(inspector, "_valCopy")->isVisible());
        QTRY_COMPARE(child(inspector, "_box")->opacity(), 1.0);
        click(window.get(), child(inspector, "_valCopy"));
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), kOdd.toUtf8());
        QMetaObject::invokeMethod(inspector, "close");
        QTRY_VERIFY(!inspector->isVisible());

        // The row viewer's Copy row: the row's texts joined by a tab.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QMetaObject::invokeMethod(t, "_openRow", Q_ARG(QVariant, 0));
        QQuickItem *rows = dialog(t, "_rowDialog");
        QVERIFY(rows);
        QTRY_COMPARE(child(rows, "_box")->opacity(), 1.0);
        click(window.get(), child(rows, "_rowCopy"));
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), (kOdd + QStringLiteral("\t1")).toUtf8());
        m_services->connectionManager().removeConnection(QStringLiteral("clip"));
    }

    void markupShowsLiterally()
    {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        int requests = 0;
        QObject::connect(&listener, &QTcpServer::newConnection, [&] { ++requests; });
        const QString img = QStringLiteral("<img src=\"http://127.0.0.1:%1/x\">").arg(listener.serverPort());

        QVERIFY(connect(QStringLiteral("hostile"), makeDatabase(img)));
        // The SQLite driver drops double quotes from column names: the
        // column's markup goes without them.
        const QString bare = QStringLiteral("<img src=http://127.0.0.1:%1/y>").arg(listener.serverPort());
        ResultModel *model = run(QStringLiteral("hostile"), "SELECT w AS \"" + bare + "\", id FROM t");
        QVERIFY(model);
        QCOMPARE(model->cellValue(0, 0), img);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), bare);

        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = show(engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *t = table(window.get());
        t->setProperty("model", QVariant::fromValue(static_cast<QObject *>(model)));
        t->setProperty("tableName", img);
        t->setProperty("editable", true);
        // A key from the hostile column into a hostile table, for the menu.
        t->setProperty("foreignKeys", QVariantList{QVariantMap{
            {QStringLiteral("fromTable"), img}, {QStringLiteral("fromColumn"), bare},
            {QStringLiteral("toTable"), img}, {QStringLiteral("toColumn"), QStringLiteral("id")}}});
        QVERIFY(drawn(window.get()));

        // The grid, then the edit bar on the hostile column.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, cell(t, 0, 0, 2));
        QTest::mouseDClick(window.get(), Qt::LeftButton, {}, cell(t, 0, 0, 2));
        QTRY_VERIFY(child(t, "_editColName") && child(t, "_editColName")->isVisible());
        QCOMPARE(child(t, "_editColName")->property("text").toString(), bare);
        QMetaObject::invokeMethod(t, "_cancelEdit");

        // The cell menu with its foreign-key entry, opened over the hostile
        // cell of the first row (below the 38 px header).
        QMetaObject::invokeMethod(t, "_openMenuAt", Q_ARG(QVariant, 30.0), Q_ARG(QVariant, 56.0));
        QObject *menu = qvariant_cast<QObject *>(child(t, "_gridMenu")->property("item"));
        QVERIFY(menu);
        const QVariantList entries = menu->property("model").toList();
        bool labelled = false;
        for (const QVariant &e : entries)
            labelled = labelled || e.toMap().value("label").toString() == "Go to " + img + " row";
        QVERIFY(labelled);
        QTest::qWait(200);
        QTest::keyClick(window.get(), Qt::Key_Escape);

        // The inspector titled by the column, and the row viewer.
        QMetaObject::invokeMethod(t, "_openValue", Q_ARG(QVariant, bare), Q_ARG(QVariant, img));
        QMetaObject::invokeMethod(t, "_openRow", Q_ARG(QVariant, 0));
        QQuickItem *rows = dialog(t, "_rowDialog");
        QVERIFY(rows);
        QTRY_COMPARE(child(rows, "_box")->opacity(), 1.0);
        QCOMPARE(child(rows, "_title")->property("text").toString(), img);
        QCOMPARE(child(rows, "_fieldName")->property("text").toString(), bare);
        QCOMPARE(child(rows, "_fieldValue")->property("text").toString(), img);
        QCOMPARE(child(dialog(t, "_valueDialog"), "_title")->property("text").toString(), bare);
        QCOMPARE(child(dialog(t, "_valueDialog"), "_valText")->property("text").toString(), img);

        // Nothing was fetched while all of it was on screen.
        QTest::qWait(300);
        QCOMPARE(requests, 0);
        m_services->connectionManager().removeConnection(QStringLiteral("hostile"));
    }
};

VORLA_TEST_MAIN(TestResultsGrid)
#include "tst_resultsgrid.moc"
