// A user who saved a tab holding one line of 20 million characters gets
// back in: the program restarts, opens the workspace with that tab, and the
// text can be edited.
// ctest-labels: qml
#include "apphost.h"
#include "testmain.h"

#include <QDir>
#include <QQuickItem>
#include <QStandardPaths>

using namespace apphost;

class TestLongLineTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void savedLongLineTabReopens()
    {
        const QLatin1String piece("SELECT id, upper(name), 'it''s' FROM t WHERE n > 12 AND ");
        QString line;
        line.reserve(20000000);
        while (line.size() + piece.size() <= 20000000)
            line += piece;
        {
            // The program's first run, then the tab as a session saves it
            // (the window saves its own tabs when it closes, so the long one
            // goes in after that).
            App app;
            QVERIFY(app.start());
        }
        {
            WorkspaceManager wm{QString()};
            QVERIFY(wm.saveTabs(wm.activeWorkspaceId(),
                                {QVariantMap{{QStringLiteral("title"), QStringLiteral("long")},
                                             {QStringLiteral("sql"), line},
                                             {QStringLiteral("isActive"), true}}}));
        }
        App app;
        QVERIFY(app.start());
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE_WITH_TIMEOUT(app.page(), 1, 400000);
        QObject *ws = app.workspace();
        QVERIFY(ws);
        QTRY_COMPARE_WITH_TIMEOUT(ws->property("currentSql").toString().size(), line.size(), 400000);
        QCOMPARE(ws->property("currentSql").toString(), line);
        // The line is in the editor's long-line view, not its text area.
        auto *view = qobject_cast<QQuickItem *>(app.find(QStringLiteral("_longView")));
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->property("length").toInt(), line.size());
        // One keystroke at the start of the line.
        view->forceActiveFocus();
        view->setProperty("cursorPosition", 0);
        QTest::keyClick(app.window, Qt::Key_Z);
        QTRY_COMPARE_WITH_TIMEOUT(ws->property("currentSql").toString().size(), line.size() + 1, 400000);
        QVERIFY(ws->property("currentSql").toString().startsWith(QLatin1String("zSELECT id")));
    }
};

VORLA_TEST_MAIN(TestLongLineTab)
#include "tst_longlinetab.moc"
