// ctest-labels: unit
#include "qtsqladapter.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>

// Drivers that cannot be loaded. Qt looks for SQL plug-ins only on the library
// paths, and loads none before the first connection asks, so pointing the
// paths at an empty folder first makes every driver key unloadable, including
// the ones this machine has.
class TestDriverHints : public QObject
{
    Q_OBJECT

    QTemporaryDir m_empty;

private slots:
    void initTestCase()
    {
        // An invalid QTemporaryDir has an empty path(), so the library path set next would not
        // name an empty folder.
        QVERIFY(m_empty.isValid());
        // setLibraryPaths() replaces the whole list. Adding a path would keep the default ones,
        // where real plug-ins may be found.
        QCoreApplication::setLibraryPaths({m_empty.path()});
        QVERIFY(QSqlDatabase::drivers().isEmpty());
    }

    // QMYSQL and QMARIADB share one library hint. QSQLITE and the unknown key end after the first
    // sentence, as there is no client library to name.
    void unloadableDriverExplainsItself_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("message");
        QTest::newRow("QPSQL") << "QPSQL"
                               << "The QPSQL driver could not be loaded. Make sure libpq (PostgreSQL client library) is installed.";
        QTest::newRow("QMYSQL") << "QMYSQL"
                                << "The QMYSQL driver could not be loaded. Make sure libmysqlclient / libmariadb is installed.";
        QTest::newRow("QMARIADB") << "QMARIADB"
                                  << "The QMARIADB driver could not be loaded. Make sure libmysqlclient / libmariadb is installed.";
        QTest::newRow("QOCI") << "QOCI"
                              << "The QOCI driver could not be loaded. Make sure Oracle Instant Client is installed.";
        QTest::newRow("QSQLITE") << "QSQLITE" << "The QSQLITE driver could not be loaded.";
        QTest::newRow("unknown key") << "QNOSUCH" << "The QNOSUCH driver could not be loaded.";
    }
    void unloadableDriverExplainsItself()
    {
        QFETCH(QString, driver);
        QFETCH(QString, message);
        // Declared outside the block because it is needed after the adapter has been destroyed.
        QString sqlName;
        {
            QtSqlAdapter adapter;
            sqlName = adapter.sqlConnectionName();
            // The spies are attached before open(), since a signal emitted during that call would
            // otherwise be missed.
            QSignalSpy errors(&adapter, &DatabaseAdapter::errorOccurred);
            QSignalSpy opened(&adapter, &DatabaseAdapter::opened);
            QSignalSpy closed(&adapter, &DatabaseAdapter::closed);
            ConnectionParams p;
            p.name = QStringLiteral("x");
            p.driver = driver;
            p.host = QStringLiteral("127.0.0.1");
            QVERIFY(!adapter.open(p));
            // Counted before execute() and tables() run, so the one error belongs to the failed
            // open alone.
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().first().toString(), message);
            QCOMPARE(opened.size(), 0);
            QVERIFY(!adapter.isOpen());
            QVERIFY(!adapter.execute(QStringLiteral("SELECT 1")).success);
            QVERIFY(adapter.tables().isEmpty());
            // A connection that did not open must not report a close either, even after later
            // calls on it.
            QCOMPARE(closed.size(), 0);
        }
        // Qt's connection names are shared by the whole process, so a name still listed here would
        // mean the destroyed adapter left its registration behind.
        QVERIFY(!QSqlDatabase::connectionNames().contains(sqlName));
    }
};

VORLA_TEST_MAIN(TestDriverHints)
#include "tst_driverhints.moc"
