// The AI section's Save when no keychain answers: the session bus address
// names a socket that does not exist and there is no display to start a bus
// from. The page must say the key was not saved, keep it in the masked field
// for another try, and leave it nowhere on disk.
// ctest-labels: qml
#include "apphost.h"
#include "testenv.h"
#include "testmain.h"

#include <QSettings>
#include <QtQuickTest>


using namespace apphost;


class TestSettingsApiKeyNoBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::withoutKeychain();
    }

    void failedSaveIsReportedAndKeyKept()
    {
        App app;
        QVERIFY(app.start());
        app.clickNamed(QStringLiteral("homeTabSettings"));
        auto *page = app.find(QStringLiteral("homePageSettings"));
        QVERIFY(page && page->isVisible());
        // The AI section sits below the fold: bring it into view.
        auto *flick = app.find(QStringLiteral("_settingsFlick"));
        auto *input = app.find(QStringLiteral("_aiKeyInput"));
        QVERIFY(flick && input);
        for (QQuickItem *p = input; p; p = p->parentItem())
            QVERIFY(QQuickTest::qWaitForPolish(p));
        flick->setProperty("contentY", flick->property("contentY").toReal() + input->mapToItem(flick, QPointF()).y()
                                           - flick->height() / 2);
        QVERIFY(QQuickTest::qWaitForPolish(flick));

        const QString key = QStringLiteral("sk-nobus-5f0c2a9e71d4");
        app.typeSecret(QStringLiteral("_aiKeyInput"), key);
        app.clickNamed(QStringLiteral("_aiKeySave"));
        const QString expected = QStringLiteral("Could not save the API key: ");
        QTRY_VERIFY_WITH_TIMEOUT(!toastMessages(app, QStringLiteral("homeToaster")).isEmpty(), 30000);
        const QStringList toasts = toastMessages(app, QStringLiteral("homeToaster"));
        QCOMPARE(toasts.size(), 1);
        QVERIFY2(toasts.first().startsWith(expected) && toasts.first().size() > expected.size(),
                 qPrintable(toasts.first()));
        QVERIFY(!toasts.contains(QStringLiteral("API key saved to keychain.")));
        QCOMPARE(input->property("value").toString(), key);
        QVERIFY(app.find(QStringLiteral("_aiKeySave"))->isEnabled());

        app.stop();
        QSettings().sync();
        QCOMPARE(TestEnv::filesHolding(key.toUtf8()), QStringList());
    }
};

VORLA_TEST_MAIN(TestSettingsApiKeyNoBus)
#include "tst_settingsapikeynobus.moc"
