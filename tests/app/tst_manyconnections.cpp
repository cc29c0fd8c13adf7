// ctest-labels: process
// A profile with forty saved SQLite connections, started on a real X server:
// every connection that opens at start changes the home screen's list, and
// the window lives through all forty (each change used to replace the list's
// rows, and a row replaced while it was still being made took its tooltips
// down half made, which crashed the program in most starts). In the test's
// own process, the rows the list has made stay the same rows while the
// connections open.
#include "../qml/apphost.h"
#include "childprocess.h"
#include "testmain.h"
#include "xvfbserver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>

namespace {
constexpr int kConnections = 40;

// connections.json in `dataDir` naming forty empty SQLite files in `folder`.
bool writeConnections(const QString &dataDir, const QString &folder)
{
    QJsonArray records;
    for (int i = 0; i < kConnections; ++i) {
        const QString file = folder + QStringLiteral("/lite%1.sqlite").arg(i);
        QFile db(file);
        if (!db.open(QIODevice::WriteOnly)) // an empty file is an empty SQLite database
            return false;
        records.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("lite %1").arg(i, 2, 10, QChar(u'0'))},
                                   {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                   {QStringLiteral("database"), file}});
    }
    QDir().mkpath(dataDir);
    QFile saved(dataDir + QStringLiteral("/connections.json"));
    const QByteArray content =
        QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("connections"), records}}).toJson();
    return saved.open(QIODevice::WriteOnly) && saved.write(content) == content.size();
}

// The "Connected" entries in the program's activity log, read on a
// connection of the test's own.
int connectedEntries(const QString &store)
{
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("manyconnections"));
        db.setDatabaseName(store);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM logs WHERE message LIKE 'Connected %'")) && q.next())
                count = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("manyconnections"));
    return count;
}
// The program's own order in the test's process, on a data folder holding
// only the forty connections (their files in `folder`): the services, their
// opens held until the window is there, then the window; true once it is
// exposed.
bool startHeld(apphost::App &app, const QString &folder)
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(dataDir).removeRecursively();
    if (!writeConnections(dataDir, folder))
        return false;
    app.services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
    app.services->connectionManager().holdOpens();
    app.engine = std::make_unique<QQmlApplicationEngine>();
    app.engine->setNetworkAccessManagerFactory(&app.factory);
    app.engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    app.engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Vorla/src/qml/Main.qml")));
    if (app.engine->rootObjects().size() != 1)
        return false;
    app.window = qobject_cast<QQuickWindow *>(app.engine->rootObjects().constFirst());
    return app.window && QTest::qWaitForWindowExposed(app.window);
}

// The row the home screen's list shows for `index`, brought into view first.
QQuickItem *rowAt(QQuickItem *list, int index)
{
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4 /* ListView.Contain */));
    QMetaObject::invokeMethod(list, "forceLayout");
    auto *content = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *row : content->childItems()) {
        if (row->isVisible() && row->property("index").toInt() == index)
            return row;
    }
    return nullptr;
}

// The texts shown under an item.
QStringList textsUnder(QQuickItem *item)
{
    QStringList out;
    const QString text = item->property("text").toString();
    if (!text.isEmpty() && item->isVisible())
        out << text;
    for (QQuickItem *c : item->childItems())
        out << textsUnder(c);
    return out;
}

// What an item's Accessible attached object gives as its name.
QString accessibleName(QObject *item)
{
    for (QObject *c : item->children()) {
        if (qstrcmp(c->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return c->property("name").toString();
    }
    return QString();
}
} // namespace

class TestManyConnections : public QObject
{
    Q_OBJECT

private slots:
    void fortyConnectionsOpenAtStart()
    {
        REQUIRE_TOOLS("Xvfb");
        ChildProcess child;
        QVERIFY(writeConnections(child.dataDir(), child.home()));

        Xvfb x;
        QVERIFY(x.start());
        child.setEnv(QStringLiteral("DISPLAY"), x.display());
        child.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("1"));
        child.start(QStringLiteral(VORLA_BINARY));
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitForLine(QStringLiteral("vorla-startup firstframe "), 60000), qPrintable(child.allText()));
        const QString store = child.dataDir() + QStringLiteral("/vorla.db");
        QVERIFY2(QTest::qWaitFor([&] { return !child.running() || connectedEntries(store) == kConnections; }, 60000),
                 qPrintable(QString::number(connectedEntries(store))));
        QVERIFY2(child.running(), qPrintable(child.allText()));
        QCOMPARE(connectedEntries(store), kConnections);
    }

    // Each connection that opens changes the list of records; the home
    // screen's rows stay where they are (a row made anew while the one
    // before it was still being made is what crashed).
    void rowsOutliveTheOpens()
    {
        QTemporaryDir files;
        apphost::App app;
        QVERIFY(startHeld(app, files.path()));
        ConnectionManager &cm = app.services->connectionManager();
        QCOMPARE(cm.connections().size(), kConnections);

        auto *list = app.find(QStringLiteral("homeConnectionList"));
        QVERIFY(list);
        QTRY_VERIFY(list->property("count").toInt() == kConnections);
        auto *content = list->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        QList<QPointer<QQuickItem>> rows;
        QTRY_VERIFY(!content->childItems().isEmpty());
        for (QQuickItem *row : content->childItems())
            rows << row;
        QVERIFY(std::none_of(rows.cbegin(), rows.cend(), [](const QPointer<QQuickItem> &r) { return r.isNull(); }));

        cm.releaseOpens();
        const auto opened = [&cm] {
            const QVariantList entries = cm.connections();
            return std::count_if(entries.cbegin(), entries.cend(), [](const QVariant &e) {
                return e.toMap().value(QStringLiteral("connected")).toBool();
            });
        };
        QTRY_COMPARE_WITH_TIMEOUT(opened(), qsizetype(kConnections), 60000);
        const qsizetype gone =
            std::count_if(rows.cbegin(), rows.cend(), [](const QPointer<QQuickItem> &r) { return r.isNull(); });
        QVERIFY2(gone == 0, qPrintable(QStringLiteral("%1 of the %2 rows were made anew").arg(gone).arg(rows.size())));
        app.stop();
    }

    // The rows are made as they come into view, each from its own record:
    // scrolled through, the list shows every saved connection in the file's
    // order with its state, before the opens and after them. A row's buttons
    // are named without their hints, which are made when the row is first
    // hovered or one of its buttons takes the focus.
    void everyRowShowsItsRecordInOrder()
    {
        QTemporaryDir files;
        apphost::App app;
        QVERIFY(startHeld(app, files.path()));
        ConnectionManager &cm = app.services->connectionManager();
        auto *list = app.find(QStringLiteral("homeConnectionList"));
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), kConnections);

        const auto checkRows = [&](bool connected) {
            for (int i = 0; i < kConnections; ++i) {
                QQuickItem *row = rowAt(list, i);
                QVERIFY2(row, qPrintable(QString::number(i)));
                const QString name = QStringLiteral("lite %1").arg(i, 2, 10, QChar(u'0'));
                QCOMPARE(row->property("name").toString(), name);
                const QString path = files.filePath(QStringLiteral("lite%1.sqlite").arg(i));
                const QStringList texts = textsUnder(row);
                QVERIFY2(texts.contains(name), qPrintable(texts.join('|')));
                QVERIFY2(texts.contains(connected ? "SQLite · connected · " + path : "SQLite · " + path),
                         qPrintable(texts.join('|')));
            }
        };
        checkRows(false);
        cm.releaseOpens();
        const auto opened = [&cm] {
            int n = 0;
            for (int i = 0; i < cm.connectionCount(); ++i)
                n += cm.connection(i).value(QStringLiteral("connected")).toBool() ? 1 : 0;
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(opened(), kConnections, 60000);
        checkRows(true);

        // Back at the top, the first row's buttons say what they do before
        // any hint is made.
        QQuickItem *first = rowAt(list, 0);
        QVERIFY(first);
        const QString name = QStringLiteral("lite 00");
        QVERIFY(!apphost::App::findItem(first, "hints:" + name));
        const QList<QPair<QString, QString>> buttons{{"connect:", "Connect"}, {"addCsv:", "Add CSV as table"},
                                                     {"edit:", "Edit"}, {"remove:", "Remove"}};
        for (const auto &[prefix, said] : buttons) {
            QQuickItem *button = apphost::App::findItem(first, prefix + name);
            QVERIFY2(button, qPrintable(prefix));
            QCOMPARE(accessibleName(button), said);
        }
        // The pointer on the Edit button: the row makes its hints, and the
        // button's hint shows.
        QQuickItem *edit = apphost::App::findItem(first, "edit:" + name);
        const QPoint at = edit->mapToScene(QPointF(edit->width() / 2, edit->height() / 2)).toPoint();
        QTest::mouseMove(app.window, at - QPoint(0, 2));
        QTRY_VERIFY(apphost::App::findItem(first, "hints:" + name));
        QQuickItem *hints = apphost::App::findItem(first, "hints:" + name);
        QTest::mouseMove(app.window, at);
        const auto tipOf = [hints](const QString &text) -> QObject * {
            for (QObject *tip : hints->findChildren<QObject *>(QStringLiteral("_tip"))) {
                if (tip->property("text").toString() == text)
                    return tip;
            }
            return nullptr;
        };
        QTRY_VERIFY(tipOf(QStringLiteral("Edit")) && tipOf(QStringLiteral("Edit"))->property("visible").toBool());
        // Another row's hints wait for that row; its button's focus makes them.
        QQuickItem *second = rowAt(list, 1);
        QVERIFY(!apphost::App::findItem(second, QStringLiteral("hints:lite 01")));
        apphost::App::findItem(second, QStringLiteral("remove:lite 01"))->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(apphost::App::findItem(second, QStringLiteral("hints:lite 01")));
        app.stop();
    }
};

VORLA_TEST_MAIN(TestManyConnections)
#include "tst_manyconnections.moc"
