// ctest-labels: process
// A profile with forty saved SQLite connections, started on a real X server:
// every connection that opens at start changes the home screen's list, and
// the window lives through all forty (each change used to replace the list's
// rows, and a row replaced while it was still being made took its tooltips
// down half made, which crashed the program in most starts).
#include "childprocess.h"
#include "testmain.h"
#include "xvfbserver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
constexpr int kConnections = 40;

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
} // namespace

class TestManyConnections : public QObject
{
    Q_OBJECT

private slots:
    void fortyConnectionsOpenAtStart()
    {
        REQUIRE_TOOLS("Xvfb");
        ChildProcess child;
        QVERIFY(QDir().mkpath(child.dataDir()));
        QJsonArray records;
        for (int i = 0; i < kConnections; ++i) {
            const QString file = child.home() + QStringLiteral("/lite%1.sqlite").arg(i);
            QFile db(file);
            QVERIFY(db.open(QIODevice::WriteOnly)); // an empty file is an empty SQLite database
            records.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("lite %1").arg(i, 2, 10, QChar(u'0'))},
                                       {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                       {QStringLiteral("database"), file}});
        }
        QFile saved(child.dataDir() + QStringLiteral("/connections.json"));
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write(QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("connections"), records}})
                        .toJson());
        saved.close();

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
};

VORLA_TEST_MAIN(TestManyConnections)
#include "tst_manyconnections.moc"
