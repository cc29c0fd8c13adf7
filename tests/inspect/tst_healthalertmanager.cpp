// ctest-labels: unit
#include "healthalertmanager.h"
#include "logmanager.h"
#include "storepeer.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <memory>

// Health-alert rules on the real vorla.db with the real activity log: what is
// stored, the strict comparisons, and the edge-triggered announcements in the
// order log entry, then signal.
namespace {
// init() deletes this file before a test and rulesAreStoredAndListed() reads the stored rows from
// it, so the path has to stay the one the manager under test writes to.
QString dbPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vorla.db");
}

// Serves both as the metric of a rule and as the key of the value map, and the two must match for
// a rule to find its value. The expected texts spell the label out, so a change here has to be
// repeated there.
const QString kCommits = QStringLiteral("Commits / sec");

// Gathers log entries and signals of two objects in one list, because the order between them is
// part of what is tested and two separate spies could not show it. The lambdas hold the address of
// this object, so a Rig has to stay where it was built.
struct Rig
{
    // Declared before the manager, which gets its raw pointer: members are destroyed in reverse,
    // so the log outlives its user.
    std::unique_ptr<LogManager> log = std::make_unique<LogManager>();
    std::unique_ptr<HealthAlertManager> alerts = std::make_unique<HealthAlertManager>(log.get(), QString());
    QStringList events; // "log:<level>:<message>", "raised:<conn>:<text>", "cleared:<conn>:<text>"

    Rig()
    {
        // Entries of other categories are dropped, since the tests compare the whole list and
        // unrelated log lines would break them. Sender and receiver share a thread, so the list is
        // filled before the triggering call returns.
        QObject::connect(log.get(), &LogManager::entryAdded, log.get(), [this](const QVariantMap &e) {
            if (e.value("category").toString() == QLatin1String("HEALTH"))
                events << "log:" + e.value("level").toString() + ":" + e.value("message").toString();
        });
        QObject::connect(alerts.get(), &HealthAlertManager::alertRaised, alerts.get(),
                         [this](const QString &c, const QString &m) { events << "raised:" + c + ":" + m; });
        QObject::connect(alerts.get(), &HealthAlertManager::alertCleared, alerts.get(),
                         [this](const QString &c, const QString &m) { events << "cleared:" + c + ":" + m; });
    }
    // Hands over the recorded events and empties the list, so a comparison covers just what
    // happened since the previous take().
    QStringList take()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
};
} // namespace

// The tests build their own managers, so no breach state passes from one to the next; what could
// carry over is the database file, and init() removes it.
class TestHealthAlertManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The folder must exist before
    // a database can be created in it; on a first run there is no file to remove and the result is
    // ignored.
    void init()
    {
        QDir().mkpath(QFileInfo(dbPath()).path());
        QFile::remove(dbPath());
    }

    // The rows fix how numbers are written: a whole value has no decimals, another value is
    // rounded to one, and the threshold is formatted independently of the value.
    void alertText_data()
    {
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("comparator");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << kCommits << "gt" << 100.0 << 120.5 << "prod: Commits / sec > 100 (now 120.5)";
        QTest::newRow("whole value, fractional threshold") << kCommits << "gt" << 1.5 << 3.0 << "prod: Commits / sec > 1.5 (now 3)";
        QTest::newRow("lt") << "Cache hit %" << "lt" << 90.0 << 85.26 << "prod: Cache hit % < 90 (now 85.3)";
        // The comparison with "lt" is exact, so other spellings are shown as ">".
        QTest::newRow("LT is not lt") << "x" << "LT" << 1.0 << 2.0 << "prod: x > 1 (now 2)";
        // 2147483648 is one more than the largest signed 32-bit number, so it loses the
        // whole-number form and gets a decimal, while -2147483648 in the next row still fits and
        // has none.
        QTest::newRow("beyond 32 bits") << "x" << "gt" << 0.0 << 2147483648.0 << "prod: x > 0 (now 2147483648.0)";
        QTest::newRow("lowest 32-bit value") << "x" << "gt" << 0.0 << -2147483648.0 << "prod: x > 0 (now -2147483648)";
        QTest::newRow("one decimal, rounded") << "x" << "gt" << 0.0 << 0.26 << "prod: x > 0 (now 0.3)";
        // Chained QString::arg() calls would replace the %1 and %2 inside the label with later
        // arguments; the expected text keeps them.
        QTest::newRow("placeholder in a label stays") << "%1 %2 rate" << "gt" << 5.0 << 6.0 << "prod: %1 %2 rate > 5 (now 6)";
    }
    void alertText()
    {
        QFETCH(QString, metric);
        QFETCH(QString, comparator);
        QFETCH(double, threshold);
        QFETCH(double, value);
        // The text is built by a static function, so neither a manager nor a database is needed.
        // QTEST compares the result with the "text" column of the current row.
        QTEST(HealthAlertManager::alertText(QStringLiteral("prod"), metric, comparator, threshold, value), "text");
    }

    void rulesAreStoredAndListed()
    {
        Rig rig;
        QSignalSpy changed(rig.alerts.get(), &HealthAlertManager::changed);
        const qlonglong a = rig.alerts->addRule("prod", kCommits, "lt", 5);
        const qlonglong b = rig.alerts->addRule("prod", "Active connections", "LT", 50);
        const qlonglong c = rig.alerts->addRule("prod", "Blocked", "<", 1);
        const qlonglong d = rig.alerts->addRule("dev", "Blocked", "gt", 2.5);
        // Ids are positive and grow in the order of adding; a failed add gives -1 instead, as
        // unusableStore() shows.
        QVERIFY(a > 0 && b > a && c > b && d > c);
        QCOMPARE(changed.count(), 4);

        // Reads the file by SQL instead of asking the manager, so the rows are shown to be on
        // disk. Ordering by id gives them in the order a, b, c, d.
        StorePeer peer(dbPath());
        const QList<QVariantList> stored = peer.rows("SELECT comparator, enabled, created_at FROM health_alerts ORDER BY id");
        QCOMPARE(stored.size(), 4);
        QCOMPARE(stored[0][0].toString(), QStringLiteral("lt"));
        // "LT" and "<" are not refused but stored as "gt", so just the exact "lt" makes a rule
        // fire below its threshold.
        QCOMPARE(stored[1][0].toString(), QStringLiteral("gt"));
        QCOMPARE(stored[2][0].toString(), QStringLiteral("gt"));
        QCOMPARE(stored[0][1].toInt(), 1);
        QVERIFY(QDateTime::fromString(stored[0][2].toString(), Qt::ISODate).isValid());

        // The listing is sorted by connection and then metric, not by id: dev/Blocked was added
        // last and comes first.
        QStringList order;
        for (const QVariant &r : rig.alerts->rules())
            order << r.toMap().value("connectionName").toString() + "/" + r.toMap().value("metric").toString();
        QCOMPARE(order, (QStringList{"dev/Blocked", "prod/Active connections", "prod/Blocked", "prod/Commits / sec"}));
        const QVariantMap first = rig.alerts->rulesFor("dev").value(0).toMap();
        // Comparing the whole map also fixes its keys: created_at is stored but not listed.
        QCOMPARE(first, (QVariantMap{{"id", d}, {"connectionName", "dev"}, {"metric", "Blocked"}, {"comparator", "gt"},
                                     {"threshold", 2.5}, {"enabled", true}}));

        // Disabled rules stay listed; unknown ids still succeed and notify.
        QVERIFY(rig.alerts->setEnabled(a, false));
        QCOMPARE(rig.alerts->rulesFor("prod").size(), 3);
        QVERIFY(rig.alerts->removeRule(9999));
        QVERIFY(rig.alerts->setEnabled(9999, true));
        // Four adds, two setEnabled() calls and one removal make seven, the two calls with id 9999
        // included.
        QCOMPARE(changed.count(), 7);
    }

    // The threshold is 100 in each row. The text "n/a" and the null are tried with "lt" on
    // purpose: a failed conversion that fell back to 0 would lie below 100 and count as a breach.
    void evaluateIsStrictAndChangesNothing_data()
    {
        QTest::addColumn<QString>("comparator");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expectedValue"); // invalid: null
        QTest::addColumn<bool>("breached");
        QTest::newRow("gt at the threshold") << "gt" << QVariant(100) << QVariant(100.0) << false;
        QTest::newRow("gt above") << "gt" << QVariant(100.5) << QVariant(100.5) << true;
        QTest::newRow("lt below") << "lt" << QVariant(99.5) << QVariant(99.5) << true;
        QTest::newRow("lt at the threshold") << "lt" << QVariant(100) << QVariant(100.0) << false;
        QTest::newRow("number as text") << "gt" << QVariant(QStringLiteral("150")) << QVariant(150.0) << true;
        QTest::newRow("not a number") << "lt" << QVariant(QStringLiteral("n/a")) << QVariant() << false;
        QTest::newRow("null") << "lt" << QVariant::fromValue(nullptr) << QVariant() << false;
        QTest::newRow("NaN") << "gt" << QVariant(std::nan("")) << QVariant() << false;
    }
    void evaluateIsStrictAndChangesNothing()
    {
        QFETCH(QString, comparator);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expectedValue);
        QFETCH(bool, breached);
        Rig rig;
        const qlonglong id = rig.alerts->addRule("prod", kCommits, comparator, 100);
        const QVariantList list = rig.alerts->evaluate("prod", {{kCommits, value}});
        QCOMPARE(list.size(), 1);
        const QVariantMap e = list.first().toMap();
        // QVariantMap returns its keys sorted, hence the alphabetical list.
        QCOMPARE(e.keys(), (QStringList{"breached", "comparator", "id", "metric", "threshold", "value"}));
        QCOMPARE(e.value("id").toLongLong(), id);
        QCOMPARE(e.value("breached").toBool(), breached);
        if (expectedValue.isValid())
            QCOMPARE(e.value("value").toDouble(), expectedValue.toDouble());
        else
            QVERIFY(e.value("value").isNull());
        // Even the breached rows leave no log entry and no signal: evaluate() reports, and
        // announcing is left to checkAndNotify().
        QCOMPARE(rig.take(), QStringList());
    }

    // A disabled rule is left out of the result, but an enabled rule without a value stays in it,
    // with a null value and no breach.
    void evaluateSkipsDisabledAndMissingValues()
    {
        Rig rig;
        const qlonglong off = rig.alerts->addRule("prod", "A", "gt", 1);
        rig.alerts->addRule("prod", "B", "gt", 1);
        rig.alerts->setEnabled(off, false);
        const QVariantList list = rig.alerts->evaluate("prod", {});
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().toMap().value("metric").toString(), QStringLiteral("B"));
        QVERIFY(list.first().toMap().value("value").isNull());
        QCOMPARE(list.first().toMap().value("breached").toBool(), false);
        QCOMPARE(rig.alerts->evaluate("other", {{"B", 5}}), QVariantList());
    }

    void announcesEachEdgeOnce()
    {
        Rig rig;
        const qlonglong id = rig.alerts->addRule("prod", kCommits, "gt", 100);
        const QString raised = QStringLiteral("prod: Commits / sec > 100 (now 120.5)");
        // Three checks with the same breaching value must give one announcement, because it is the
        // change of state that counts.
        for (int i = 0; i < 3; ++i)
            rig.alerts->checkAndNotify("prod", {{kCommits, 120.5}});
        QCOMPARE(rig.take(), (QStringList{"log:warn:" + raised, "raised:prod:" + raised}));

        // Unknown values are neither breach nor recovery.
        rig.alerts->checkAndNotify("prod", {});
        rig.alerts->checkAndNotify("prod", {{kCommits, QStringLiteral("n/a")}});
        QCOMPARE(rig.take(), QStringList());

        // 80 is a known value that is not above 100, so it ends the breach; the repeat below finds
        // nothing left to clear.
        rig.alerts->checkAndNotify("prod", {{kCommits, 80}});
        const QString recovered = QStringLiteral("prod: Commits / sec recovered");
        QCOMPARE(rig.take(), (QStringList{"log:info:" + recovered, "cleared:prod:" + recovered}));
        rig.alerts->checkAndNotify("prod", {{kCommits, 80}});
        QCOMPARE(rig.take(), QStringList());

        // Disabling while breached clears silently; enabled again it raises again.
        rig.alerts->checkAndNotify("prod", {{kCommits, 150}});
        // Drops the two events raised by 150, so that the next comparison sees only what disabling
        // brings.
        rig.take();
        QVERIFY(rig.alerts->setEnabled(id, false));
        rig.alerts->checkAndNotify("prod", {{kCommits, 150}});
        QCOMPARE(rig.take(), QStringList());
        QVERIFY(rig.alerts->setEnabled(id, true));
        rig.alerts->checkAndNotify("prod", {{kCommits, 150}});
        QCOMPARE(rig.take().size(), 2);

        // Removing a breached rule is silent too.
        QVERIFY(rig.alerts->removeRule(id));
        // For a rule still in place, 1 after 150 would be a recovery.
        rig.alerts->checkAndNotify("prod", {{kCommits, 1}});
        QCOMPARE(rig.take(), QStringList());
    }

    // Both rules have the same metric, comparator and threshold, so a state kept by metric alone
    // would mix them up.
    void connectionsAreIndependent()
    {
        Rig rig;
        rig.alerts->addRule("prod", kCommits, "gt", 100);
        rig.alerts->addRule("dev", kCommits, "gt", 100);
        rig.alerts->checkAndNotify("prod", {{kCommits, 200}});
        QCOMPARE(rig.take().size(), 2);
        // dev's clear value does not clear prod's breach, and dev raises on its own.
        rig.alerts->checkAndNotify("dev", {{kCommits, 1}});
        QCOMPARE(rig.take(), QStringList());
        rig.alerts->checkAndNotify("dev", {{kCommits, 300}});
        QCOMPARE(rig.take(), (QStringList{"log:warn:dev: Commits / sec > 100 (now 300)",
                                          "raised:dev:dev: Commits / sec > 100 (now 300)"}));
        // Silence here means that prod is still held as breached; had dev's checks reset it, 200
        // would raise again.
        rig.alerts->checkAndNotify("prod", {{kCommits, 200}});
        QCOMPARE(rig.take(), QStringList());
    }

    // The log is optional: with a null pointer the signals still go out. The rule is "lt" 10, so 1
    // breaches it and 20 recovers.
    void signalsWithoutALog()
    {
        HealthAlertManager alerts(nullptr, QString());
        QSignalSpy raised(&alerts, &HealthAlertManager::alertRaised);
        QSignalSpy cleared(&alerts, &HealthAlertManager::alertCleared);
        alerts.addRule("prod", kCommits, "lt", 10);
        alerts.checkAndNotify("prod", {{kCommits, 1}});
        alerts.checkAndNotify("prod", {{kCommits, 20}});
        QCOMPARE(raised.count(), 1);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(cleared.first().at(1).toString(), QStringLiteral("prod: Commits / sec recovered"));
    }

    void unusableStore()
    {
        // A folder at the database path cannot be opened as a database file, which makes the store
        // fail on any platform. Calls then return their failure values, -1, false or an empty
        // list, and changed() is not emitted since nothing changed.
        QTemporaryDir dir;
        const QString folderAsFile = dir.filePath("vorla.db");
        QVERIFY(QDir().mkpath(folderAsFile));
        HealthAlertManager alerts(nullptr, folderAsFile);
        QSignalSpy changed(&alerts, &HealthAlertManager::changed);
        QCOMPARE(alerts.addRule("prod", kCommits, "gt", 1), -1);
        QCOMPARE(alerts.removeRule(1), false);
        QCOMPARE(alerts.setEnabled(1, false), false);
        QCOMPARE(alerts.rules(), QVariantList());
        QCOMPARE(alerts.checkAndNotify("prod", {{kCommits, 5}}), QVariantList());
        QCOMPARE(changed.count(), 0);
    }
};

VORLA_TEST_MAIN(TestHealthAlertManager)
#include "tst_healthalertmanager.moc"
