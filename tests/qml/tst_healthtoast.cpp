// The main window's answer to a health alert: whichever page shows, a rule
// entering breach becomes one warning toast of 6 seconds; a recovery, and a
// rule that stays in breach, show none.
// ctest-labels: qml

#include "apphost.h"
#include "healthalertmanager.h"
#include "testmain.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace apphost;

namespace {
// "message | type | duration" of every toast the named toaster shows.
QStringList toasts(const App &app, const QString &toasterName)
{
    QStringList out;
    auto *toaster = app.find<QObject>(toasterName);
    auto *model = toaster ? toaster->property("_model").value<QAbstractItemModel *>() : nullptr;
    if (!model)
        return out;
    const QHash<int, QByteArray> roles = model->roleNames();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex at = model->index(r, 0);
        out << model->data(at, roles.key("message")).toString() + QStringLiteral(" | ")
                + QString::number(model->data(at, roles.key("toastType")).toInt()) + QStringLiteral(" | ")
                + QString::number(model->data(at, roles.key("duration")).toInt());
    }
    return out;
}
} // namespace

class TestHealthToast : public QObject
{
    Q_OBJECT

private slots:
    // Every case starts without stored rules.
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void newBreachIsOneWarningToast_data()
    {
        QTest::addColumn<bool>("onWorkspace");
        QTest::newRow("home page") << false;
        QTest::newRow("workspace page") << true;
    }
    void newBreachIsOneWarningToast()
    {
        QFETCH(bool, onWorkspace);
        App app;
        QVERIFY(app.start());
        if (onWorkspace) {
            app.clickNamed(QStringLiteral("homeWorkspaceButton"));
            QTRY_COMPARE(app.page(), 1);
        }
        HealthAlertManager &alerts = app.services->healthAlertManager();
        const QString conn = QStringLiteral("toast \"<b>x</b>\"");
        QVERIFY(alerts.addRule(conn, QStringLiteral("Lock waits"), QStringLiteral("gt"), 0) > 0);
        QSignalSpy raised(&alerts, &HealthAlertManager::alertRaised);
        alerts.checkAndNotify(conn, {{QStringLiteral("Lock waits"), 2}});
        QCOMPARE(raised.count(), 1);
        QVERIFY(app.find<QObject>(QStringLiteral("healthToaster")));
        // Warning is the enum's third value (Info, Success, Warning, Error).
        const QStringList expected{conn + QStringLiteral(": Lock waits > 0 (now 2) | 2 | 6000")};
        QTRY_COMPARE(toasts(app, QStringLiteral("healthToaster")), expected);
        alerts.checkAndNotify(conn, {{QStringLiteral("Lock waits"), 3}});
        alerts.checkAndNotify(conn, {{QStringLiteral("Lock waits"), 0}});
        QCOMPARE(toasts(app, QStringLiteral("healthToaster")), expected);
    }
};

VORLA_TEST_MAIN(TestHealthToast)

#include "tst_healthtoast.moc"
