#include "removerecordbyid.h"
#include "testmain.h"

// The one removal routine behind profiles, SSH configurations and themes.
class TestRemoveRecordById : public QObject
{
    Q_OBJECT

private slots:
    void removesEveryMatch_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("left");

        QTest::newRow("two share the id") << "a" << 2 << QStringList{"b1", "7", "A"};
        QTest::newRow("single") << "b" << 1 << QStringList{"a1", "a2", "7", "A"};
        QTest::newRow("case-sensitive") << "B" << 0 << QStringList{"a1", "b1", "a2", "7", "A"};
        QTest::newRow("number id read as text") << "7" << 1 << QStringList{"a1", "b1", "a2", "A"};
        QTest::newRow("no match") << "zz" << 0 << QStringList{"a1", "b1", "a2", "7", "A"};
    }

    void removesEveryMatch()
    {
        QFETCH(QString, id);
        QFETCH(int, removed);
        QFETCH(QStringList, left);
        QList<QVariantMap> records{
            {{"id", "a"}, {"name", "a1"}},
            {{"id", "b"}, {"name", "b1"}},
            {{"id", "a"}, {"name", "a2"}},
            {{"id", 7}, {"name", "7"}},
            {{"id", "A"}, {"name", "A"}},
        };
        QCOMPARE(removeRecordById(records, id), removed);
        QStringList names;
        for (const QVariantMap &r : records)
            names << r.value("name").toString();
        QCOMPARE(names, left);
    }
};

VORLA_TEST_MAIN(TestRemoveRecordById)
#include "tst_removerecordbyid.moc"
