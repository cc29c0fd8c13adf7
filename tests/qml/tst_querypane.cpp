// The query editor in the whole window: the workspace's one editor, its text,
// caret and marks swapped per tab by the controller, the text the run
// pipeline reads kept in step with typing, and the connection that feeds
// completion given only while the tab can use it.
// ctest-labels: qml
#include "apphost.h"
#include "testmain.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace apphost;

class TestQueryPane : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void editorServesEveryTab()
    {
        App app;
        QVERIFY(app.start());
        QObject *ws = app.workspace();
        QVERIFY(ws);
        auto *editor = app.find(QStringLiteral("queryEditor"));
        QVERIFY(editor);
        QCOMPARE(ws->property("queryEditor").value<QQuickItem *>(), editor);
        auto *slot = app.find(QStringLiteral("editorSlot"));
        QCOMPARE(editor->parentItem(), slot);

        // Typing reaches the text that runs read.
        auto *edit = editor->findChild<QQuickItem *>(QStringLiteral("_edit"));
        QVERIFY(edit);
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(app.page(), 1);
        QTRY_VERIFY(editor->isVisible());
        edit->forceActiveFocus();
        for (const char c : QByteArray("select 1"))
            QTest::keyClick(app.window, c);
        QCOMPARE(editor->property("sql").toString(), QStringLiteral("select 1"));
        QCOMPARE(ws->property("_editorText").toString(), QStringLiteral("select 1"));
        QCOMPARE(ws->property("currentSql").toString(), QStringLiteral("select 1"));

        // A second tab starts empty; each tab gets its own text, caret and
        // marks back on return.
        const QVariantList marks{QVariantMap{{"line", 1}, {"icon", "x"}, {"color", "#ff0000"}, {"spin", false}}};
        call(ws, "_editorSetDecorations", marks);
        const int firstId = ws->property("_currentTabId").toInt();
        // The marks as the run pipeline keeps them for the tab.
        QVariantMap decorations = ws->property("_tabDecorationMap").toMap();
        decorations.insert(QString::number(firstId), marks);
        QMetaObject::invokeMethod(wsPart(ws, "workspaceTabs"), "setView",
                                  Q_ARG(QVariant, QStringLiteral("decorations")), Q_ARG(QVariant, decorations));
        QMetaObject::invokeMethod(editor, "setCursorPosition", Q_ARG(QVariant, 3));
        call(ws, "_newQueryTab", QString());
        QCOMPARE(editor->property("sql").toString(), QString());
        QCOMPARE(ws->property("_editorText").toString(), QString());
        QCOMPARE(editor->property("lineDecorations").toList().size(), 0);
        QMetaObject::invokeMethod(editor, "insertAtCursor", Q_ARG(QVariant, QStringLiteral("select 2, 3")));
        QCOMPARE(ws->property("_editorText").toString(), QStringLiteral("select 2, 3"));

        call(ws, "_switchQueryTab", 0);
        QCOMPARE(editor->property("sql").toString(), QStringLiteral("select 1"));
        QCOMPARE(ws->property("currentSql").toString(), QStringLiteral("select 1"));
        QCOMPARE(editor->property("lineDecorations").toList().size(), 1);
        if (app.services->appSettings().preserveCursorPosition())
            QCOMPARE(editor->property("cursorPosition").toInt(), 3);
        call(ws, "_switchQueryTab", 1);
        QCOMPARE(editor->property("sql").toString(), QStringLiteral("select 2, 3"));
        QCOMPARE(editor->property("lineDecorations").toList().size(), 0);

        // The saved session carries what was typed.
        const QVariantList saved = call(ws, "_collectSessionTabs").toList();
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.at(0).toMap().value("sql").toString(), QStringLiteral("select 1"));
        QCOMPARE(saved.at(1).toMap().value("sql").toString(), QStringLiteral("select 2, 3"));
    }

    // Completion's connection: the tab's connection while the tab can use
    // it, nothing for a tab whose connection is outside the workspace.
    void connectionOnlyWhileUsable()
    {
        QTemporaryDir dir;
        const QString file = makeSqlite(dir);
        App app;
        QVERIFY(app.start());
        QObject *ws = app.workspace();
        auto *editor = app.find(QStringLiteral("queryEditor"));
        QCOMPARE(editor->property("connectionName").toString(), QString());
        app.services->connectionManager().addConnection({{"name", "db"}, {"driver", "QSQLITE"}, {"database", file}});
        QTRY_COMPARE(ws->property("activeConnection").toString(), QStringLiteral("db"));
        QVERIFY(ws->property("_activeTabUsable").toBool());
        QCOMPARE(editor->property("connectionName").toString(), QStringLiteral("db"));

        call(ws, "_setActiveTabConnection", QStringLiteral("nowhere"));
        QVERIFY(!ws->property("_activeTabUsable").toBool());
        QCOMPARE(editor->property("connectionName").toString(), QString());
        call(ws, "_setActiveTabConnection", QStringLiteral("db"));
        QCOMPARE(editor->property("connectionName").toString(), QStringLiteral("db"));
    }
};

VORLA_TEST_MAIN(TestQueryPane)
#include "tst_querypane.moc"
