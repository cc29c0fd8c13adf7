// ctest-labels: pg mariadb
#include "largecatalogue.h"
#include "qtsqladapter.h"
#include "testmain.h"

#include <QElapsedTimer>

// Every row of a large catalogue arrives, with exactly the key columns marked.
class TestLargeCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Both servers go through the same checks, and the expected tables, columns and keys come from
    // LargeCatalogue for either of them.
    void schemasReadsEveryRow_data()
    {
        QTest::addColumn<QString>("service");
        QTest::newRow("pg") << "pg";
        QTest::newRow("mariadb") << "mariadb";
    }
    void schemasReadsEveryRow()
    {
        QFETCH(QString, service);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture fx(service == QLatin1String("pg") ? "pg" : "mariadb");
        QElapsedTimer setup;
        setup.start();
        // The catalogue reads do not depend on the storage engine; MyISAM
        // makes and drops 2000 tables in a fraction of InnoDB's time.
        QVERIFY2(LargeCatalogue::create(fx, QStringLiteral("MyISAM")), qPrintable(fx.error()));
        // Logs the set-up time apart from the catalogue reads, which begin after this line.
        qInfo("set-up of %d tables: %lld ms", LargeCatalogue::tableCount, setup.elapsed());

        QtSqlAdapter adapter;
        QVERIFY(adapter.open(fx.params()));
        // PostgreSQL puts the tables in its "public" schema, while in MariaDB the database itself
        // is the schema.
        const QString schemaName = fx.isPg() ? QStringLiteral("public") : fx.databaseName();
        const QVariantList all = adapter.schemas();
        QVariantList tables;
        // Picks the fixture's schema out of whatever else the server lists. If it is absent,
        // tables stays empty and the size check below fails.
        for (const QVariant &s : all) {
            if (s.toMap().value(QStringLiteral("name")).toString() == schemaName)
                tables = s.toMap().value(QStringLiteral("tables")).toList();
        }
        QCOMPARE(tables.size(), LargeCatalogue::tableCount);

        const QSet<QString> expectedKeys = LargeCatalogue::keyColumns();
        QSet<QString> keys;
        int columns = 0;
        for (int i = 0; i < tables.size(); ++i) {
            const QVariantMap table = tables.at(i).toMap();
            const QString name = table.value(QStringLiteral("name")).toString();
            // Comparing by position catches a missing, doubled or misplaced table, so schemas()
            // must return the tables in the order of LargeCatalogue::tableName().
            QCOMPARE(name, LargeCatalogue::tableName(i));
            const QVariantList cols = table.value(QStringLiteral("columns")).toList();
            QCOMPARE(cols.size(), LargeCatalogue::columnCount);
            for (int c = 0; c < cols.size(); ++c) {
                const QVariantMap col = cols.at(c).toMap();
                QCOMPARE(col.value(QStringLiteral("name")).toString(), QStringLiteral("c%1").arg(c));
                // Key columns are gathered as "table.column", for example "t1999.c0", the form
                // that keyColumns() uses.
                if (col.value(QStringLiteral("pk")).toBool())
                    keys.insert(name + QLatin1Char('.') + col.value(QStringLiteral("name")).toString());
                ++columns;
            }
        }
        QCOMPARE(columns, LargeCatalogue::tableCount * LargeCatalogue::columnCount);
        // Equal sets mean that no key column was missed and no other column was marked. A set has
        // no order, which is why the key order is checked separately below.
        QCOMPARE(keys, expectedKeys);

        // The per-table reads agree, in key order.
        QCOMPARE(adapter.primaryKeys(QStringLiteral("t1990")), (QStringList{QStringLiteral("c1"), QStringLiteral("c0")}));
        // A key of one column, next to the two-column key of t1990, whose order c1, c0 differs
        // from the column order.
        QCOMPARE(adapter.primaryKeys(QStringLiteral("t1999")), QStringList{QStringLiteral("c0")});
        QCOMPARE(adapter.tables().size(), LargeCatalogue::tableCount);
    }
};

VORLA_TEST_MAIN(TestLargeCatalogue)
#include "tst_largecatalogue.moc"
