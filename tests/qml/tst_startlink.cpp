// A vorla:// start-up link as the program receives it on its command line:
// the workspace asks before its SQL reaches the editor, shows the characters
// that would hide or reorder text by name, and never runs it.
// ctest-labels: qml
#include "apphost.h"
#include "testmain.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>

using namespace apphost;

// Each test builds its own App and then reads and drives the workspace through QML property and
// method names, so renaming one of those in the QML breaks the test only at run time.
class TestStartLink : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before each test function, so the stored data is gone before that
        // test builds its App.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void linkAsksFirstAndInsertsWhole()
    {
        // 700 characters with a right-to-left override and a zero-width space.
        QString sql = QStringLiteral("SELECT 'safe' /* \u202e */;\nSELECT 2;\u200b\n");
        // The padding takes the text past the 600 characters the question shows. It also forms the
        // third statement of the count, after the two that end in semicolons.
        while (sql.size() < 700)
            sql += QLatin1Char('x');
        // Percent-encoding yields plain ASCII, so fromLatin1 loses nothing.
        const QString link = QStringLiteral("vorla://query?sql=")
            + QString::fromLatin1(QUrl::toPercentEncoding(sql));

        App app;
        QVERIFY(app.start({QStringLiteral("vorla"), link}));
        QObject *ws = app.workspace();
        QVERIFY(ws);
        // The SQL itself keeps the hidden characters; only the question spells them out.
        QCOMPARE(ws->property("initialSql").toString(), sql);
        QTRY_VERIFY(ws->property("_externalSqlDialog").value<QObject *>());
        QObject *ask = ws->property("_externalSqlDialog").value<QObject *>();
        QTRY_VERIFY(ask->property("isOpen").toBool());
        const QString message = ask->property("dialogMessage").toString();
        QVERIFY(message.startsWith(QStringLiteral("vorla was opened through a vorla:// link that wants to place this SQL "
                                                  "in the editor. It will not run automatically — review it before "
                                                  "executing:\n\nSELECT 'safe' /* \u27e8U+202E\u27e9 */;")));
        QVERIFY(message.contains(QStringLiteral("SELECT 2;\u27e8U+200B\u27e9\n")));
        QVERIFY(!message.contains(QChar(0x202e)));
        QVERIFY(message.endsWith(QStringLiteral("\n…\n\n(700 characters in 3 statements; only the first 600 are shown.)")));

        const QString before = ws->property("currentSql").toString();
        const int tabs = ws->property("_queryTabs").toList().size();
        // The spy must exist before the confirmation, or a run started by it would go uncounted.
        QSignalSpy started(&app.services->queryExecutor(), &QueryExecutor::executionStarted);
        QMetaObject::invokeMethod(ask, "confirmed");
        QCOMPARE(ws->property("_queryTabs").toList().size(), tabs + 1);
        QCOMPARE(ws->property("currentSql").toString(), sql);
        QCOMPARE(started.size(), 0);
        // The link's SQL went into an added tab, so the first tab must still hold its earlier
        // text.
        QMetaObject::invokeMethod(ws, "_switchQueryTab", Q_ARG(QVariant, 0));
        QCOMPARE(ws->property("currentSql").toString(), before);
    }

    void noLinkNoQuestion()
    {
        App app;
        QVERIFY(app.start());
        QObject *ws = app.workspace();
        QVERIFY(ws);
        // An absence cannot be polled for, so the event loop gets a fixed 50 ms in which a
        // question could appear.
        QTest::qWait(50);
        QVERIFY(!ws->property("_externalSqlDialog").value<QObject *>());
    }
};

VORLA_TEST_MAIN(TestStartLink)
#include "tst_startlink.moc"
