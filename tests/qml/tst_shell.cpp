// The whole window as the program builds it: the services from AppServices,
// Main.qml from its resource URL, driven through its buttons and fields.
// ctest-labels: qml pg fb ssh keyring
#include "apphost.h"
#include "testmain.h"
#include "testservices.h"
#include "../connections/sshfixture.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace apphost;

namespace {
// Every text shown at or below an item.
QStringList textsUnder(QQuickItem *from)
{
    // Walks the item tree with an explicit stack. takeLast() picks the newest entry, so the last
    // child of an item comes out first and the list is not in reading order. Callers should search
    // the result for a text and not rely on positions. `from` is read at once, so it must not be
    // null.
    QStringList out;
    QList<QQuickItem *> pending{from};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        const QString text = item->property("text").toString();
        // An item without a `text` property gives an invalid variant, whose string is empty, so
        // one test skips both such items and labels with nothing in them.
        if (!text.isEmpty())
            out << text;
        pending << item->childItems();
    }
    return out;
}

// What another client of the Secret Service finds under the program's
// service for a connection.
QString keyringPassword(const QString &connection)
{
    // Asks a separate process, so the answer comes from the keyring itself and not from anything
    // the program holds in memory. The output is returned untrimmed, because the caller compares
    // it for equality with the password.
    QProcess p;
    p.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("server"), QStringLiteral("vorla"),
                                            QStringLiteral("user"), connection});
    // Blocks for up to ten seconds. A tool that can't be started, or an entry that isn't there
    // yet, leaves the output empty, so a caller that waits for the entry can simply ask again.
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The library's design tokens as the window's engine sees them.
std::unique_ptr<QObject> themeProbe(QQmlEngine *engine)
{
    // The probe is created in the engine passed in, so that it reads the same Theme as the window.
    // Its properties are bindings, not copies: one probe made at the start of a case shows each
    // later theme change. Callers declare the result after their App, which destroys the probe
    // before the engine it belongs to.
    QQmlComponent probe(engine);
    // The source is inline and has an empty base URL, so both imports must be resolvable through
    // the engine's own import paths.
    probe.setData("import QtQuick\nimport Kavrin\nQtObject { property bool dark: Theme.dark;"
                  " property color primary: Theme.primary; property color panel: Theme.panel;"
                  " property color error: Theme.error }",
                  QUrl());
    // create() returns null when the source doesn't compile, for example when an import is not
    // found. The reason is then printed here, and the callers stop at their own check for null.
    std::unique_ptr<QObject> o(probe.create());
    if (!o)
        qWarning() << probe.errorString();
    return o;
}
}


// Drives the complete window through an App that each case builds for itself. Real clicks are used
// where the button matters; elsewhere a case calls QML functions, sets properties or emits service
// signals directly to reach a state quickly. App is a local object, so leaving its scope closes
// the window, and the cases about restoring a session build a second App on the same data folder.
class TestShell : public QObject
{
    Q_OBJECT

    enum Opener { OpenSettings, OpenAbout, OpenHomeForm, AskRemove, OpenWorkspace, OpenWindowForm, AskHostKey,
                  ShowOutput, ShowExplain };

private slots:
    // Every case starts from an empty data folder: no connections, no workspaces.
    void init()
    {
        // Runs before each case and before each row of a data-driven case, while no App exists, so
        // the services find the empty folder as they start. Within one case the folder is kept,
        // which is what lets a second App restore what the first one saved.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        // Settings are stored apart from the data folder and have to be cleared by key. Other keys
        // are left as they are, so a case that depends on another setting sets it itself, or reads
        // the present value and puts it back afterwards.
        QSettings().remove(QStringLiteral("sshConfigs"));
        QSettings().remove(QStringLiteral("themes"));
        QSettings().remove(QStringLiteral("activeThemeId"));
    }

    // Establishes the page numbers the other cases rely on: page() is 0 on the home screen and 1
    // on the workspace.
    void opensOnHomeWithItsPages()
    {
        App app;
        QVERIFY(app.start());
        QCOMPARE(app.page(), 0);
        QCOMPARE(app.window->title(), QStringLiteral("vorla"));
        QVERIFY(app.find(QStringLiteral("homeTopBar"))->isVisible());
        QCOMPARE(app.find(QStringLiteral("homeTopBar"))->height(), 72.0);
        QCOMPARE(app.find(QStringLiteral("homeConnectionsPanel"))->width(), 300.0);

        // The about page is made by this click, so it can't be looked up earlier: the result of
        // find() is dereferenced without a check.
        app.clickNamed(QStringLiteral("homeTabAbout"));
        QTRY_VERIFY(app.find(QStringLiteral("homePageAbout"))->isVisible());
        QVERIFY(!app.find(QStringLiteral("homePageHome"))->isVisible());
        app.clickNamed(QStringLiteral("homeTabHome"));
        QTRY_VERIFY(app.find(QStringLiteral("homePageHome"))->isVisible());

        // The workspace button only switches the page; the title names the workspace.
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(app.page(), 1);
        QObject *ws = app.workspace();
        QVERIFY(ws);
        // With no connection in the active tab the title ends at the workspace name. Once there is
        // one, a dash and the connection's name follow, as the SQLite case below checks.
        QCOMPARE(app.window->title(), "vorla · " + ws->property("workspaceName").toString());
        QCOMPARE(labels(ws), QStringList{QStringLiteral("Query 1")});
        app.clickNamed(QStringLiteral("workspaceHomeButton"));
        QTRY_COMPARE(app.page(), 0);

        // The history limit follows the setting.
        app.services->appSettings().setHistoryLimit(123);
        // Compared without waiting, so the manager must have the new limit by the time the setter
        // returns. A change that delivers the setting through the event loop would fail here.
        QCOMPARE(app.services->historyManager().limit(), 123);
    }

    // What the first frame leaves out is made on first use, then kept: the
    // object is absent before, found by its name (and a part of it) after,
    // and the same object when asked for again.
    void madeOnFirstUseAndKept_data()
    {
        QTest::addColumn<QString>("name");
        // Names an item that must be found inside the made object, to show that its contents exist
        // too. An empty string skips that check, as for the about page and the two panes.
        QTest::addColumn<QString>("part");
        // The opener travels as a plain int and is matched against the Opener values in the switch
        // of the test function.
        QTest::addColumn<int>("opener");
        QTest::newRow("settings page") << "homePageSettings" << "_profilesSection" << int(OpenSettings);
        QTest::newRow("about page") << "homePageAbout" << "" << int(OpenAbout);
        QTest::newRow("home connection dialog") << "homeConnectionDialog" << "connName" << int(OpenHomeForm);
        QTest::newRow("remove confirmation") << "homeRemoveConfirm" << "_confirmButton" << int(AskRemove);
        QTest::newRow("workspace screen") << "workspaceTopBar" << "workspaceHomeButton" << int(OpenWorkspace);
        QTest::newRow("window connection dialog") << "connectionDialog" << "connName" << int(OpenWindowForm);
        QTest::newRow("host-key question") << "hostKeyDialog" << "_confirmButton" << int(AskHostKey);
        QTest::newRow("output pane") << "outputConsole" << "" << int(ShowOutput);
        QTest::newRow("explain pane") << "explainView" << "" << int(ShowExplain);
    }

    // Each row goes through the same steps: the object is absent after start, opening makes it, it
    // is closed or left, and opening again must yield the same pointer. An object built anew on
    // the second opening would have lost its state and fails the last comparison.
    void madeOnFirstUseAndKept()
    {
        QFETCH(QString, name);
        QFETCH(QString, part);
        QFETCH(int, opener);
        // Declared before the App, here and in the other cases with files, so that the folder is
        // removed after the window and its connections are gone.
        QTemporaryDir dir;
        const QString file = makeSqlite(dir);
        App app;
        QVERIFY(app.start());
        QVERIFY2(!app.find<QObject>(name), qPrintable(name));
        // Used for the first and the second opening, so every branch has to work twice starting
        // from the home page. A failing check inside the lambda returns from the lambda alone; the
        // checks after the call then report the missing object.
        auto open = [&] {
            switch (opener) {
            case OpenSettings:
                app.clickNamed(QStringLiteral("homeTabSettings"));
                break;
            case OpenAbout:
                app.clickNamed(QStringLiteral("homeTabAbout"));
                break;
            case OpenHomeForm:
                app.clickNamed(QStringLiteral("homeNewConnection"));
                break;
            case AskRemove:
                // The connection is added on the first opening only. The question is closed
                // without being confirmed, so on the second opening the row is still there and
                // adding the same name again would be wrong.
                if (app.services->connectionManager().connections().isEmpty())
                    app.services->connectionManager().addConnection(
                        {{"name", "lite"}, {"driver", "QSQLITE"}, {"database", file}});
                QTRY_VERIFY(app.find(QStringLiteral("remove:lite")));
                app.clickNamed(QStringLiteral("remove:lite"));
                break;
            case OpenWorkspace:
                app.clickNamed(QStringLiteral("homeWorkspaceButton"));
                break;
            case OpenWindowForm:
                // Emits the workspace object's signal by name. The object is available while the
                // home page is still showing, so this opener doesn't change the page.
                QMetaObject::invokeMethod(app.workspace(), "newConnectionRequested");
                break;
            case AskHostKey:
                // Emitting the manager's signal by hand stands in for an SSH server with an
                // unknown key; the window reacts to the signal alone.
                emit app.services->connectionManager().hostKeyConfirmationRequired(
                    QStringLiteral("x"), QStringLiteral("127.0.0.1:22"), QStringLiteral("SHA256:x"));
                break;
            case ShowOutput:
            case ShowExplain:
                // The pane must be on screen for the visibility check below, so the page is
                // switched first. In `_resultsPane`, 1 is the output pane, 4 the explain pane, and
                // 0 the one the case goes back to.
                app.clickNamed(QStringLiteral("homeWorkspaceButton"));
                app.workspace()->setProperty("_resultsPane", opener == ShowOutput ? 1 : 4);
                break;
            }
        };
        open();
        QObject *made = nullptr;
        // The assignment sits inside the condition so that the lookup is repeated on each poll and
        // `made` ends up holding the object that was finally found.
        QTRY_VERIFY2((made = app.find<QObject>(name)), qPrintable(name));
        // Not everything found by name has to be a visual item. The cast gives null for a plain
        // QObject, and the visibility check is then skipped.
        if (auto *item = qobject_cast<QQuickItem *>(made))
            QTRY_VERIFY2(item->isVisible(), qPrintable(name));
        if (!part.isEmpty())
            QVERIFY2(App::findItem(qobject_cast<QQuickItem *>(made), part), qPrintable(part));
        // Closed or left, then opened again: the same object.
        if (made->metaObject()->indexOfMethod("close()") >= 0)
            QMetaObject::invokeMethod(made, "close");
        // Going back to pane 0 makes the second opening a real change of the property. Setting 1
        // or 4 over the same value would prove nothing about the pane being kept.
        if (opener == ShowOutput || opener == ShowExplain)
            app.workspace()->setProperty("_resultsPane", 0);
        // The way back depends on where the opener led: the workspace has its own home button,
        // while the settings and about pages are left through the home tab.
        if (app.page() == 1)
            app.clickNamed(QStringLiteral("workspaceHomeButton"));
        else
            app.clickNamed(QStringLiteral("homeTabHome"));
        QTRY_COMPARE(app.page(), 0);
        open();
        // Compares addresses, not names, so a replacement object with the same name does not pass.
        QTRY_COMPARE(app.find<QObject>(name), made);
    }

    // Raises two questions before either is answered. The first is shown at once and the second
    // waits in `_hostKeyQueue`; answering the first must bring up the second without a gap.
    void hostKeyQuestionsComeOneAtATime()
    {
        App app;
        QVERIFY(app.start());
        auto &cm = app.services->connectionManager();
        // Made by the first question.
        QVERIFY(!app.find<QObject>(QStringLiteral("hostKeyDialog")));
        emit cm.hostKeyConfirmationRequired(QStringLiteral("first <b>"), QStringLiteral("127.0.0.1:2222"),
                                            QStringLiteral("SHA256:aaa"));
        emit cm.hostKeyConfirmationRequired(QStringLiteral("second"), QStringLiteral("localhost:2222"),
                                            QStringLiteral("SHA256:bbb"));
        // Looked up without waiting: the first signal has made the dialog by the time the emit
        // returns. The second signal was sent before these checks, so they also show that it did
        // not replace the question on screen.
        QObject *dialog = app.find<QObject>(QStringLiteral("hostKeyDialog"));
        QVERIFY(dialog);
        QVERIFY(dialog->property("isOpen").toBool());
        // The markup in the name must arrive unchanged, neither stripped nor escaped.
        QCOMPARE(dialog->property("connName").toString(), QStringLiteral("first <b>"));
        QCOMPARE(dialog->property("dialogMessage").toString(),
                 QStringLiteral("This is the first connection to 127.0.0.1:2222.\nCompare the fingerprint below "
                                "with one obtained from the server administrator before trusting it:\n\nSHA256:aaa"));
        QCOMPARE(dialog->property("confirmText").toString(), QStringLiteral("Trust & Connect"));
        QCOMPARE(dialog->property("isDestructive").toBool(), false);

        // Cancelling is used for both questions, so no host is trusted. The dialog stays open
        // after the first cancel, now filled with the second connection's name and address, and
        // closes after the second.
        QMetaObject::invokeMethod(dialog, "_cancel");
        QVERIFY(dialog->property("isOpen").toBool());
        QCOMPARE(dialog->property("connName").toString(), QStringLiteral("second"));
        QVERIFY(dialog->property("dialogMessage").toString().contains("localhost:2222"));
        QMetaObject::invokeMethod(dialog, "_cancel");
        QVERIFY(!dialog->property("isOpen").toBool());
        // An entry left in the queue would bring an already answered question back later.
        QCOMPARE(app.root()->property("_hostKeyQueue").toList().size(), 0);
    }

    // Provokes two refusals, a missing name and a name already in use. After each the dialog must
    // still be open with its fields filled, and the list of connections must not have grown.
    void formRefusalsShowInTheFormAndKeepTheInput()
    {
        QTemporaryDir dir;
        const QString file = makeSqlite(dir);
        App app;
        QVERIFY(app.start());
        QVERIFY(app.openNewForm());
        app.setDriver(QStringLiteral("QSQLITE"));
        app.chooseFile(QStringLiteral("connDatabaseFile"), file);
        // Driver and file are filled in already, so the missing name is the only thing left to
        // refuse.
        app.clickNamed(QStringLiteral("connSave"));
        QCOMPARE(app.message(), QStringLiteral("Give the connection a name."));
        QVERIFY(app.find(QStringLiteral("homeConnectionDialog"))->isVisible());
        QCOMPARE(app.find(QStringLiteral("connDatabaseFile"))->property("filePath").toString(), file);
        QCOMPARE(app.services->connectionManager().connections().size(), 0);

        // Added through the manager while the form is open, so the name becomes taken without
        // touching the form's input.
        app.services->connectionManager().addConnection({{"name", "taken"}, {"driver", "QSQLITE"}, {"database", file}});
        app.type(QStringLiteral("connName"), QStringLiteral("taken"));
        app.clickNamed(QStringLiteral("connSave"));
        QCOMPARE(app.message(), QStringLiteral("A connection named \"taken\" already exists."));
        QCOMPARE(app.find(QStringLiteral("connName"))->property("text").toString(), QStringLiteral("taken"));
        QCOMPARE(app.find(QStringLiteral("connDatabaseFile"))->property("filePath").toString(), file);
        QVERIFY(app.find(QStringLiteral("homeConnectionDialog"))->isVisible());
        // The one connection is the one added directly; the refused save added no second.
        QCOMPARE(app.services->connectionManager().connections().size(), 1);
    }

    // Answers the same question twice, first with cancel and then with confirm, and checks the
    // number of connections around each step.
    void removeAsksFirst()
    {
        QTemporaryDir dir;
        const QString file = makeSqlite(dir);
        App app;
        QVERIFY(app.start());
        app.services->connectionManager().addConnection({{"name", "gone"}, {"driver", "QSQLITE"}, {"database", file}});
        QTRY_VERIFY(app.find(QStringLiteral("remove:gone")));
        // Cancelling keeps the row; confirming removes it from the list.
        app.clickNamed(QStringLiteral("remove:gone"));
        // This lookup has to follow the click, which makes the dialog. The pointer can be used
        // again for the second question because the dialog is kept once made.
        auto *confirm = app.find<QObject>(QStringLiteral("homeRemoveConfirm"));
        QVERIFY(confirm);
        QTRY_VERIFY(confirm->property("isOpen").toBool());
        QVERIFY(confirm->property("dialogMessage").toString().contains(QStringLiteral("\"gone\"")));
        QMetaObject::invokeMethod(confirm, "_cancel");
        QVERIFY(!confirm->property("isOpen").toBool());
        QCOMPARE(app.services->connectionManager().connections().size(), 1);
        QVERIFY(app.find(QStringLiteral("remove:gone")));

        app.clickNamed(QStringLiteral("remove:gone"));
        QTRY_VERIFY(confirm->property("isOpen").toBool());
        // Still one connection while the question is open: the click on the remove button must not
        // delete anything by itself.
        QCOMPARE(app.services->connectionManager().connections().size(), 1);
        QMetaObject::invokeMethod(confirm, "_confirm");
        QCOMPARE(app.services->connectionManager().connections().size(), 0);
        QTRY_VERIFY(!app.find(QStringLiteral("remove:gone")));
    }

    void connectingToAStoppedServerStaysHome()
    {
        App app;
        QVERIFY(app.start());
        app.services->connectionManager().addConnection({{"name", "down"}, {"driver", "QPSQL"},
                                                         {"host", "127.0.0.1"}, {"port", freePort()},
                                                         {"database", "x"}, {"username", "u"}, {"timeout", 2}});
        // The first open (made by adding) fails; Connect tries again.
        QSignalSpy errors(&app.services->connectionManager(), &ConnectionManager::connectionError);
        // The spy is attached after the connection was added, so this wait counts on the failure
        // arriving later, through the event loop. With the two-second timeout in the record, ten
        // seconds leave room for a slow refusal.
        QTRY_VERIFY_WITH_TIMEOUT(errors.size() >= 1, 10000);
        QTRY_VERIFY(app.find(QStringLiteral("connect:down")));
        app.clickNamed(QStringLiteral("connect:down"));
        // The count starts at one from the automatic attempt, so a second error shows that the
        // button made an attempt of its own.
        QTRY_VERIFY_WITH_TIMEOUT(errors.size() >= 2, 10000);
        QCOMPARE(app.page(), 0);
        // Argument 1 of the signal is the error text. The toast must carry that very text, so the
        // comparison holds whatever wording the driver or the system's language gives.
        const QString error = errors.last().at(1).toString();
        QTRY_VERIFY2(App::hasText(app.find(QStringLiteral("homeToaster")), error), qPrintable(error));
    }

    void sqliteSaveAndConnectLandsInTheWorkspaceAndComesBack()
    {
        // Lives outside the first App's scope, since the second App reopens the same file.
        QTemporaryDir dir;
        const QString file = makeSqlite(dir);
        {
            App app;
            QVERIFY(app.start());
            QVERIFY(app.openNewForm());
            app.type(QStringLiteral("connName"), QStringLiteral("shop"));
            app.setDriver(QStringLiteral("QSQLITE"));
            app.chooseFile(QStringLiteral("connDatabaseFile"), file);
            app.clickNamed(QStringLiteral("connTest"));
            // The test's result arrives through the event loop, so the message is polled. The page
            // must still change afterwards by the separate save button.
            QTRY_COMPARE_WITH_TIMEOUT(app.message(), QStringLiteral("Connection successful."), 10000);
            app.clickNamed(QStringLiteral("connSaveConnect"));
            QTRY_COMPARE_WITH_TIMEOUT(app.page(), 1, 10000);
            QVERIFY(!app.find(QStringLiteral("homeConnectionDialog"))->isVisible());
            QObject *ws = app.workspace();
            QCOMPARE(ws->property("activeConnection").toString(), QStringLiteral("shop"));
            QVERIFY(ws->property("_activeTabUsable").toBool());
            // With a connection in the active tab the title gains its name after the dash.
            QCOMPARE(app.window->title(), "vorla · " + ws->property("workspaceName").toString() + " — shop");
            QCOMPARE(labels(ws), QStringList{QStringLiteral("Query 1")});
            QVERIFY(app.find(QStringLiteral("runButton"))->isEnabled());
            QCOMPARE(app.find(QStringLiteral("editorBar"))->height(), 36.0);
            // A second tab, then close the window: both come back.
            app.clickNamed(QStringLiteral("newTabButton"));
            QCOMPARE(labels(ws), (QStringList{"Query 1", "Query 2"}));
        }
        // A second start on the same data folder. Nothing was saved by hand above: closing the
        // first window has to have written the tabs.
        App again;
        QVERIFY(again.start());
        QObject *ws = again.workspace();
        QCOMPARE(labels(ws), (QStringList{"Query 1", "Query 2"}));
        // The tab made last was active at closing, so index 1 is restored, together with the
        // connection the new tab had taken over.
        QCOMPARE(ws->property("_activeQueryTabIdx").toInt(), 1);
        QCOMPARE(ws->property("activeConnection").toString(), QStringLiteral("shop"));
        // No connect button is pressed in this window, so the restored session has to open the
        // connection by itself.
        QTRY_VERIFY_WITH_TIMEOUT(again.services->connectionManager().isConnected(QStringLiteral("shop")), 10000);
    }

    void sessionTabRules()
    {
        QTemporaryDir dir;
        const QString file = makeSqlite(dir);
        App app;
        QVERIFY(app.start());
        QObject *ws = app.workspace();
        app.services->connectionManager().addConnection({{"name", "db"}, {"driver", "QSQLITE"}, {"database", file}});
        // A newly added connection joins the loaded workspace and the empty tab takes it.
        QCOMPARE(ws->property("activeConnection").toString(), QStringLiteral("db"));
        QCOMPARE(labels(ws).size(), 1);

        // Tabs 1, 2 and 3 exist after these two calls, with index 2 active. Closing index 1 leaves
        // Query 1 and Query 3, and the active index moves from 2 to 1 to stay on Query 3. The next
        // tab is Query 4: a number taken from the count of two tabs would have repeated Query 3.
        call(ws, "_newQueryTab", QString());
        call(ws, "_newQueryTab", QString());
        call(ws, "_closeQueryTab", 1);
        QCOMPARE(labels(ws), (QStringList{"Query 1", "Query 3"}));
        QCOMPARE(ws->property("_activeQueryTabIdx").toInt(), 1);
        call(ws, "_newQueryTab", QString());
        QCOMPARE(labels(ws), (QStringList{"Query 1", "Query 3", "Query 4"}));

        // The grid shows the model of the tab the strip shows.
        const auto shownModel = [&] {
            return app.find<QObject>(QStringLiteral("resultsTable"))->property("model").value<QObject *>();
        };
        // Result models belong to tab ids, not to positions in the strip. A grid bound by position
        // would show another tab's rows after a tab to its left is closed.
        QCOMPARE(shownModel(), app.services->queryExecutor().tabResultModel(ws->property("_currentTabId").toInt()));
        call(ws, "_switchQueryTab", 0);
        QCOMPARE(shownModel(), app.services->queryExecutor().tabResultModel(ws->property("_currentTabId").toInt()));

        // Closing the active middle tab activates the one sliding into its place.
        call(ws, "_switchQueryTab", 1);
        // The strip is Query 1, Query 3, Query 4. The id at index 2 is noted before closing index
        // 1, because afterwards that tab sits at index 1.
        const int slid = ws->property("_queryTabs").toList().at(2).toMap().value("id").toInt();
        call(ws, "_closeQueryTab", 1);
        QCOMPARE(ws->property("_currentTabId").toInt(), slid);
        QCOMPARE(shownModel(), app.services->queryExecutor().tabResultModel(slid));
        // Closing a tab left of the active one keeps the same tab active.
        call(ws, "_closeQueryTab", 0);
        // The id is compared and not the index, since the index drops from 1 to 0 while the tab
        // stays the same.
        QCOMPARE(ws->property("_currentTabId").toInt(), slid);
        // The last tab stays.
        call(ws, "_closeQueryTab", 0);
        QCOMPARE(labels(ws), QStringList{QStringLiteral("Query 4")});

        // The strip is now Query 4 and Query 5. Names are set by tab id, so both ids are read
        // first.
        call(ws, "_newQueryTab", QString());
        const int first = ws->property("_queryTabs").toList().at(0).toMap().value("id").toInt();
        const int second = ws->property("_queryTabs").toList().at(1).toMap().value("id").toInt();
        // The name has more than 32 characters and is cut to its first 32, which end in "than".
        call(ws, "_nameTab", first, QStringLiteral("a_table_name_that_is_longer_than_32_chars"));
        QCOMPARE(labels(ws).at(0), QStringLiteral("a_table_name_that_is_longer_than"));
        // This name is exactly the cut label the first tab already has. It would give two tabs the
        // same label, so the second keeps Query 5.
        call(ws, "_nameTab", second, QStringLiteral("a_table_name_that_is_longer_than"));
        QCOMPARE(labels(ws).at(1), QStringLiteral("Query 5"));

        // A rename retargets tabs and keeps each member once.
        app.services->connectionManager().addConnection({{"name", "other"}, {"driver", "QSQLITE"}, {"database", file}});
        app.services->connectionManager().updateConnection(QStringLiteral("db"),
                                                           {{"name", "other2"}, {"driver", "QSQLITE"}, {"database", file}});
        // The renamed connection keeps its place at the front, and the name appears once although
        // the tabs and the member list both had to change.
        QTRY_COMPARE(ws->property("workspaceConnections").toStringList(), (QStringList{"other2", "other"}));
        QCOMPARE(ws->property("_queryTabs").toList().at(0).toMap().value("connectionName").toString(),
                 QStringLiteral("other2"));

        // The saved payload carries exactly the six keys.
        const QVariantList saved = call(ws, "_collectSessionTabs").toList();
        // Saving must include each open tab, even those with no SQL in them.
        QCOMPARE(saved.size(), ws->property("_queryTabs").toList().size());
        QStringList keys = saved.at(0).toMap().keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"connectionName", "cursorPosition", "filePath", "isActive", "sql", "title"}));
        // The connection added above got a tab of its own, which is active.
        QCOMPARE(labels(ws).size(), 3);
        // Index 2 is the tab made for the added connection. The loop below then expects the active
        // mark on that entry of the payload and on no other.
        QCOMPARE(ws->property("_activeQueryTabIdx").toInt(), 2);
        for (int i = 0; i < saved.size(); ++i)
            QCOMPARE(saved.at(i).toMap().value("isActive").toBool(), i == 2);
    }

    void savedTabsRestoreByTheirRules()
    {
        App app;
        QVERIFY(app.start());
        auto &wm = app.services->workspaceManager();
        // The tabs are written straight through the manager, with keys left out on purpose, so
        // that loading has to supply the missing values.
        const int id = wm.createWorkspace(QStringLiteral("Restored"), {});
        // Entries 0 and 2 both claim to be active, and the last claim wins, hence index 2 below.
        // Empty titles are filled by position: the first becomes Query 1 and the third Query 3,
        // although the tab between them has a name of its own.
        QVERIFY(wm.saveTabs(id, {QVariantMap{{"title", ""}, {"sql", "select 1"}, {"isActive", true}},
                                 QVariantMap{{"title", "named"}, {"connectionName", "nowhere"}},
                                 QVariantMap{{"title", ""}, {"isActive", true}}}));
        QObject *ws = app.workspace();
        // Taken before loading, as the mark that the ids of the loaded tabs must exceed.
        const int before = ws->property("_currentTabId").toInt();
        call(ws, "loadWorkspace", id);
        QCOMPARE(ws->property("workspaceId").toInt(), id);
        QCOMPARE(wm.activeWorkspaceId(), id);
        // Tab ids never repeat across loads: a late result of the old workspace finds no tab.
        for (const QVariant &t : ws->property("_queryTabs").toList())
            QVERIFY(t.toMap().value("id").toInt() > before);
        // Loading an id that does not exist keeps everything as it is.
        call(ws, "loadWorkspace", 987654);
        QCOMPARE(ws->property("workspaceId").toInt(), id);
        QCOMPARE(labels(ws), (QStringList{"Query 1", "named", "Query 3"}));
        QCOMPARE(ws->property("_activeQueryTabIdx").toInt(), 2);
        call(ws, "_switchQueryTab", 1);
        // A tab whose connection is missing keeps its target and is unusable.
        QCOMPARE(ws->property("activeConnection").toString(), QStringLiteral("nowhere"));
        // The tab keeps the name "nowhere" instead of falling back to another connection, so a
        // statement can't run against a database the tab wasn't meant for; the run button is off
        // for the same reason.
        QVERIFY(!ws->property("_activeTabUsable").toBool());
        QVERIFY(!app.find(QStringLiteral("runButton"))->isEnabled());

        // Deleting the loaded workspace loads the next one without saving into the gone one.
        QSignalSpy deleted(&wm, &WorkspaceManager::workspaceDeleted);
        wm.deleteWorkspace(id);
        // Counted right after the call, so the signal is sent before deleteWorkspace() returns,
        // and the workspace must already have moved on to another id.
        QCOMPARE(deleted.size(), 1);
        QVERIFY(ws->property("workspaceId").toInt() != id);
        QVERIFY(ws->property("workspaceId").toInt() >= 0);
        // A null id means that there is no such record. Saving the old tabs during the switch must
        // not have brought the deleted workspace back.
        QVERIFY(wm.workspace(id).value("id").isNull());
    }

    // Triggers each menu entry in a fresh window with an empty editor and no connection, the state
    // in which the entries have nothing to work on.
    void editorMenuEntriesWithoutTheirTargetsDoNothing()
    {
        App app;
        QVERIFY(app.start());
        QObject *ws = app.workspace();
        const QVariantList items = ws->property("_editorMenuItems").toList();
        // The loop below passes plain indexes, so the count and the labels at both ends pin the
        // order of the entries. Entries 1 and 8 are null and carry no action.
        QCOMPARE(items.size(), 10);
        QCOMPARE(items.at(0).toMap().value("label").toString(), QStringLiteral("Format SQL"));
        QVERIFY(items.at(1).isNull() && items.at(8).isNull());
        QCOMPARE(items.at(9).toMap().value("label").toString(), QStringLiteral("Share SQL…"));
        // Any warning fails, except the offscreen platform's notes on window
        // features it lacks (raise, size hints, keyboard grabs), which the
        // real save dialog that "Export as Markdown…" opens makes it print.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(app.page(), 1);
        // Opens the menu through its button once; the entries themselves are then triggered by
        // index, the null ones included, which must be ignored without a warning.
        app.clickNamed(QStringLiteral("moreActionsButton"));
        for (int i = 0; i < items.size(); ++i)
            call(wsPart(ws, "editorBar"), "menuAction", i);
        QCOMPARE(app.services->logManager().errorCount(), 0);
    }

    // Names and connection texts are shown as plain text: markup in them is
    // neither rendered nor fetched, and secrets in a connection string are masked.
    void outsideTextIsShownPlain()
    {
        // Acts as the server the markup points to. If any view rendered the name as rich text and
        // fetched the image, a connection would arrive here.
        QTcpServer listener;
        // Port 0 lets the system choose a free port, which is then written into the name.
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        const QString hostile = QStringLiteral("<img src=\"http://127.0.0.1:%1/x\">").arg(listener.serverPort());
        App app;
        QVERIFY(app.start());
        app.services->connectionManager().addConnection(
            {{"name", hostile}, {"driver", "QODBC"}, {"database", "Driver=Some;UID=u;PWD=hunter2;"}});
        // The row's object name contains the raw connection name, so the lookup also shows that
        // the name was stored unaltered.
        QTRY_VERIFY(app.find("remove:" + hostile));
        QVERIFY(App::hasText(app.find(QStringLiteral("homeConnectionList")), hostile));
        // Keeps the event loop running so that an image request would have time to start. The two
        // checks after it cover both a connection that came in during the wait and one that is
        // still on its way.
        QTest::qWait(300);
        QVERIFY(!listener.hasPendingConnections());
        QVERIFY(!listener.waitForNewConnection(200));
        // No shown text carries the password.
        QList<QQuickItem *> pending{app.find(QStringLiteral("homeConnectionList"))};
        // Checks the text of each item in the list, whether or not it is visible, because a hidden
        // label could be shown later.
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            QVERIFY(!item->property("text").toString().contains(QStringLiteral("hunter2")));
            pending << item->childItems();
        }
        // The form still edits the raw connection string.
        app.clickNamed("edit:" + hostile);
        QTRY_VERIFY(app.find(QStringLiteral("homeConnectionDialog"))->isVisible());
        QCOMPARE(app.find(QStringLiteral("connName"))->property("text").toString(), hostile);
        QCOMPARE(app.find(QStringLiteral("connDatabase"))->property("text").toString(),
                 QStringLiteral("Driver=Some;UID=u;PWD=hunter2;"));
        // The record's driver stays chosen even where this copy cannot load it.
        QCOMPARE(app.find(QStringLiteral("connDriver"))->property("currentValue").toString(), QStringLiteral("QODBC"));
        QCOMPARE(app.find(QStringLiteral("connDriver"))->property("currentLabel").toString(), QStringLiteral("ODBC"));
        // Reads what the form would save, which must keep the driver key even though the box
        // displays a label.
        QCOMPARE(call(app.form(), "params").toMap().value("driver").toString(), QStringLiteral("QODBC"));
        // Checked again because the form has now put the same name into its own fields.
        QVERIFY(!listener.waitForNewConnection(200));
    }

    // The probe is read straight after each setter, so the mode must reach the theme without a
    // trip through the event loop. A mode that is not known leaves the window light.
    void themeModeSetsDark()
    {
        App app;
        QVERIFY(app.start());
        const std::unique_ptr<QObject> o = themeProbe(app.engine.get());
        QVERIFY(o);
        app.services->appSettings().setThemeMode(QStringLiteral("dark"));
        QCOMPARE(o->property("dark").toBool(), true);
        app.services->appSettings().setThemeMode(QStringLiteral("light"));
        QCOMPARE(o->property("dark").toBool(), false);
        app.services->appSettings().setThemeMode(QStringLiteral("nonsense"));
        QCOMPARE(o->property("dark").toBool(), false);
    }

    // Covers closing while the workspace page was never opened, so saving can't depend on leaving
    // or showing that page.
    void closingOnTheHomePageSavesTheTabs()
    {
        {
            App app;
            QVERIFY(app.start());
            QObject *ws = app.workspace();
            // The tab is given a connection name that has no record. The name is kept with the tab
            // and comes back after the restart.
            call(ws, "_newQueryTab", QStringLiteral("elsewhere"));
            QCOMPARE(app.page(), 0);
            // Shows that the new tab is still unsaved at this point, so the save seen below must
            // come from closing the window.
            QVERIFY(ws->property("_sessionDirty").toBool());
        }
        App again;
        QVERIFY(again.start());
        QObject *ws = again.workspace();
        QCOMPARE(labels(ws), (QStringList{"Query 1", "Query 2"}));
        QCOMPARE(ws->property("activeConnection").toString(), QStringLiteral("elsewhere"));
        // Restoring must not count as a change, or each start would write the session again.
        QVERIFY(!ws->property("_sessionDirty").toBool());
    }

    void limitPickerShowsThePresetOrTheNumber_data()
    {
        QTest::addColumn<int>("limit");
        // The position among the presets: 500 is found at index 2 and "No limit", stored as 0, at
        // index 6. A number that is no preset, like 250, gives -1, and the picker then has to
        // display the number itself.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("preset") << 500 << 2 << "500";
        QTest::newRow("no preset") << 250 << -1 << "250";
        QTest::newRow("no limit") << 0 << 6 << "No limit";
    }

    void limitPickerShowsThePresetOrTheNumber()
    {
        QFETCH(int, limit);
        QFETCH(int, index);
        QFETCH(QString, shown);
        App app;
        QVERIFY(app.start());
        // The limit is set through the pipeline and not in the picker, so the picker must follow
        // the value from outside.
        call(wsPart(app.workspace(), "pipeline"), "pickLimit", limit);
        auto *picker = app.find(QStringLiteral("limitPicker"));
        QCOMPARE(picker->property("currentIndex").toInt(), index);
        QCOMPARE(picker->property("displayText").toString(), shown);
    }

    void limitPickerReadsTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("limit");
        QTest::newRow("words after") << "250 rows" << 250;
        // Reading stops at the first character that doesn't belong to a whole number: the "e"
        // here, the point in 12.7, the words in "250 rows". Nothing is rounded or multiplied.
        QTest::newRow("exponent") << "1e3" << 1;
        // A comma or space counts as a separator only with exactly three digits after it. So
        // "1,000" is 1000, while "1,5" and "1,0000" end at the comma and give 1.
        QTest::newRow("grouped by comma") << "1,000" << 1000;
        QTest::newRow("grouped by spaces") << "1 000 000 rows" << 1000000;
        QTest::newRow("comma not between groups") << "1,5" << 1;
        QTest::newRow("a group too long") << "1,0000" << 1;
        QTest::newRow("fraction") << "12.7" << 12;
        // Negative numbers, words and empty text all come out as 0, the value for no limit.
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("word") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("leading space and sign") << "  +42" << 42;
        // The cap is one below the largest 32-bit signed integer. A run asks for one row more than
        // the limit, as 250 becomes LIMIT 251, and that sum still fits.
        QTest::newRow("huge") << "99999999999" << 2147483646;
    }

    void limitPickerReadsTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(int, limit);
        App app;
        QVERIFY(app.start());
        QObject *ws = app.workspace();
        // Until a limit is picked in the workspace, it is the one from the settings.
        QCOMPARE(ws->property("_limit").toInt(), app.services->appSettings().queryLimit());
        QCOMPARE(call(wsPart(ws, "pipeline"), "parseLimit", typed).toInt(), limit);
        // Takes the typed text along both steps, reading and picking, since the second has to
        // accept whatever the first returns, including 0 and the cap.
        call(wsPart(ws, "pipeline"), "pickLimit", call(wsPart(ws, "pipeline"), "parseLimit", typed));
        QCOMPARE(ws->property("_limit").toInt(), limit);
        // Once picked, the setting no longer reaches the limit, and it is never written.
        const int setting = app.services->appSettings().queryLimit();
        // Picks a value that surely differs from the current one, so that the setter makes a real
        // change. If the stored setting happened to be 777, writing 777 again would show nothing.
        app.services->appSettings().setQueryLimit(setting == 777 ? 778 : 777);
        QCOMPARE(ws->property("_limit").toInt(), limit);
        // Put back because init() does not clear this setting, and the next row compares against
        // it.
        app.services->appSettings().setQueryLimit(setting);
    }

    // The form offers the loadable drivers by their display labels and saves
    // the Qt key; the list names a saved connection's driver the same way.
    void driversShowByTheirLabels()
    {
        QTemporaryDir dir;
        const QString file = makeSqlite(dir);
        App app;
        QVERIFY(app.start());
        QVERIFY(app.openNewForm());
        // The box's model is a list of maps: `value` is the Qt driver key that gets saved, `label`
        // the text for the user.
        const QVariantList options = app.find(QStringLiteral("connDriver"))->property("model").toList();
        QStringList keys;
        for (const QVariant &o : options) {
            const QVariantMap option = o.toMap();
            keys << option.value("value").toString();
            // Labels are compared just for the drivers that are offered, as which plugins can be
            // loaded depends on the machine.
            if (option.value("value") == "QSQLITE")
                QCOMPARE(option.value("label").toString(), QStringLiteral("SQLite"));
            if (option.value("value") == "QPSQL")
                QCOMPARE(option.value("label").toString(), QStringLiteral("PostgreSQL"));
        }
        // Both lists are sorted first, so the check is about which drivers are offered and not
        // about their order.
        QStringList available = app.services->connectionManager().availableDrivers();
        std::sort(keys.begin(), keys.end());
        std::sort(available.begin(), available.end());
        QCOMPARE(keys, available);
        // A new form starts on PostgreSQL.
        QCOMPARE(app.find(QStringLiteral("connDriver"))->property("currentValue").toString(), QStringLiteral("QPSQL"));

        app.type(QStringLiteral("connName"), QStringLiteral("lite"));
        app.setDriver(QStringLiteral("QSQLITE"));
        // A file database has no host, so choosing the driver must hide that field.
        QVERIFY(!app.find(QStringLiteral("connHost"))->isVisible());
        app.chooseFile(QStringLiteral("connDatabaseFile"), file);
        app.clickNamed(QStringLiteral("connSave"));
        QTRY_VERIFY(!app.find(QStringLiteral("homeConnectionDialog"))->isVisible());
        // value(0) gives an invalid entry for an empty list, so a connection that was not saved
        // fails the comparisons below instead of reading past the end.
        const QVariantMap saved = app.services->connectionManager().connections().value(0).toMap();
        QCOMPARE(saved.value("driver").toString(), QStringLiteral("QSQLITE"));
        QCOMPARE(saved.value("database").toString(), file);
        QTRY_VERIFY(app.find(QStringLiteral("remove:lite")));
        // One line must start with the label and end with the file path. Checking the two ends on
        // the same text ties the label to this connection.
        bool labelled = false;
        for (const QString &text : textsUnder(app.find(QStringLiteral("homeConnectionList"))))
            labelled = labelled || (text.startsWith(QStringLiteral("SQLite · ")) && text.endsWith(file));
        QVERIFY(labelled);

        // Editing shows the stored values again, the file in its picker.
        app.clickNamed(QStringLiteral("edit:lite"));
        QTRY_VERIFY(app.find(QStringLiteral("homeConnectionDialog"))->isVisible());
        QCOMPARE(app.find(QStringLiteral("connDriver"))->property("currentValue").toString(), QStringLiteral("QSQLITE"));
        QCOMPARE(app.find(QStringLiteral("connDatabaseFile"))->property("filePath").toString(), file);
    }

    // The SSL paths come from the pickers' file dialog into the saved record.
    void sslPathsComeFromThePickers()
    {
        QTemporaryDir dir;
        App app;
        QVERIFY(app.start());
        QVERIFY(app.openNewForm());
        app.type(QStringLiteral("connName"), QStringLiteral("tls"));
        app.setDriver(QStringLiteral("QPSQL"));
        // Hidden until SSL is switched on, so the click on the switch is needed before the pickers
        // can be used.
        QVERIFY(!app.find(QStringLiteral("connCaCert"))->isVisible());
        app.clickNamed(QStringLiteral("connSsl"));
        QTRY_VERIFY(app.find(QStringLiteral("connCaCert"))->isVisible());
        // The dialog only selects files that exist.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ca dir")));
        // The space, the # and the accented letter are the hard part: a file dialog returns a URL,
        // where these are encoded and a bare # would start a fragment. The saved path must equal
        // the local one exactly.
        const QString ca = dir.filePath(QStringLiteral("ca dir/ca #1 é.pem"));
        for (const QString &f : {ca, dir.filePath(QStringLiteral("client.crt")), dir.filePath(QStringLiteral("client.key"))}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        app.chooseFile(QStringLiteral("connCaCert"), ca);
        app.chooseFile(QStringLiteral("connClientCert"), dir.filePath(QStringLiteral("client.crt")));
        app.chooseFile(QStringLiteral("connClientKey"), dir.filePath(QStringLiteral("client.key")));
        // Clearing one picker forgets that path only.
        app.click(App::findItem(app.find(QStringLiteral("connClientCert")), QStringLiteral("_clear")));
        // Read from the form directly, without saving, as these are the values a save would hand
        // over.
        const QVariantMap p = call(app.form(), "params").toMap();
        QCOMPARE(p.value("ssl").toBool(), true);
        QCOMPARE(p.value("sslCaCert").toString(), ca);
        QCOMPARE(p.value("sslClientCert").toString(), QString());
        QCOMPARE(p.value("sslClientKey").toString(), dir.filePath(QStringLiteral("client.key")));
        // Neither field was touched: an unset port is 0 and the timeout starts at 30.
        QCOMPARE(p.value("port").toInt(), 0);
        QCOMPARE(p.value("timeout").toInt(), 30);
    }

    // The active theme is applied at start and on every activation; a map
    // without some colour leaves it at the built-in value, not the previous one.
    void activeThemeIsApplied()
    {
        // Written before the App is built, because this case checks the theme that is applied at
        // start, with no activation in between.
        QSettings().setValue(QStringLiteral("activeThemeId"), QStringLiteral("preset-dracula"));
        App app;
        QVERIFY(app.start());
        const std::unique_ptr<QObject> o = themeProbe(app.engine.get());
        QVERIFY(o);
        QCOMPARE(o->property("primary").value<QColor>(), QColor("#8334F4"));
        QCOMPARE(o->property("panel").value<QColor>(), QColor("#E8E7F0"));

        auto &themes = app.services->themeManager();
        // The error colour stands at the top level and the panel colour in the `light` map, so
        // both places are read. The primary colour is left out on purpose.
        themes.addTheme({{"name", "Partial"}, {"error", "#123456"}, {"light", QVariantMap{{"panel", "#ABCDEF"}}}});
        // The manager assigns the id; the theme just added is the last in its list.
        const QString partial = themes.themes().constLast().toMap().value("id").toString();
        themes.setActiveTheme(partial);
        // Both given colours are applied. The missing primary goes to the built-in #1A60F2 and not
        // to #8334F4, which the theme before had set.
        QCOMPARE(o->property("error").value<QColor>(), QColor("#123456"));
        QCOMPARE(o->property("panel").value<QColor>(), QColor("#ABCDEF"));
        QCOMPARE(o->property("primary").value<QColor>(), QColor("#1A60F2"));

        // Editing the active theme re-applies it; removing it brings Default back.
        themes.updateTheme(partial, {{"name", "Partial"}, {"primary", "#010101"}});
        // The update replaces the whole map: the error colour set earlier is not in the new one,
        // so it returns to its built-in value as well.
        QCOMPARE(o->property("primary").value<QColor>(), QColor("#010101"));
        QCOMPARE(o->property("error").value<QColor>(), QColor("#D22528"));
        themes.removeTheme(partial);
        QCOMPARE(o->property("primary").value<QColor>(), QColor("#1A60F2"));
        QCOMPARE(o->property("panel").value<QColor>(), QColor("#F4F4FA"));
    }

    // "system" follows the desktop, read here from the application palette
    // (the offscreen platform reports no scheme of its own).
    void systemModeFollowsTheDesktop()
    {
        App app;
        QVERIFY(app.start());
        const std::unique_ptr<QObject> o = themeProbe(app.engine.get());
        QVERIFY(o);
        // Kept to restore at the end, since the palette belongs to the application object, which
        // all cases share.
        const QPalette light = QGuiApplication::palette();
        QPalette dark = light;
        // Darkening the window colour alone has to be enough for the desktop to count as dark.
        dark.setColor(QPalette::Window, QColor("#202020"));
        auto &settings = app.services->appSettings();
        settings.setThemeMode(QStringLiteral("system"));
        QCOMPARE(o->property("dark").toBool(), false);
        QGuiApplication::setPalette(dark);
        // The palette change reaches the theme through the event loop, hence the wait here;
        // changes of the mode setting below are read at once.
        QTRY_COMPARE(o->property("dark").toBool(), true);
        // A fixed mode must win over the desktop, which is still dark at this point.
        settings.setThemeMode(QStringLiteral("light"));
        QCOMPARE(o->property("dark").toBool(), false);
        // Mode names are case-sensitive. "System" is an unknown mode and stays light although the
        // desktop is dark, while "system" turns dark again.
        settings.setThemeMode(QStringLiteral("System"));
        QCOMPARE(o->property("dark").toBool(), false);
        settings.setThemeMode(QStringLiteral("system"));
        QCOMPARE(o->property("dark").toBool(), true);
        QGuiApplication::setPalette(light);
        QTRY_COMPARE(o->property("dark").toBool(), false);
    }

    // The window's own connection dialog, opened from the workspace, takes
    // test results only while it is open.
    void windowDialogTakesTestResultsOnlyWhileOpen()
    {
        App app;
        QVERIFY(app.start());
        auto &cm = app.services->connectionManager();
        // Not made before it is first opened; a result then reaches nothing.
        QVERIFY(!app.find<QObject>(QStringLiteral("connectionDialog")));
        emit cm.testResult(false, QStringLiteral("before it exists"));

        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(app.page(), 1);
        QMetaObject::invokeMethod(app.workspace(), "newConnectionRequested");
        QObject *dialog = app.find<QObject>(QStringLiteral("connectionDialog"));
        QVERIFY(dialog);
        // The dialog hands out its form as a property; the messages are read from there.
        QObject *form = dialog->property("form").value<QObject *>();
        QVERIFY(form);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Empty even though a result was sent earlier, so a result from before the form existed
        // must not turn up in it.
        QCOMPARE(form->property("message").toString(), QString());
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("opened").toBool());
        emit cm.testResult(false, QStringLiteral("while closed"));
        QCOMPARE(form->property("message").toString(), QString());
        QMetaObject::invokeMethod(app.workspace(), "newConnectionRequested");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(app.find<QObject>(QStringLiteral("connectionDialog")), dialog);
        // The markup must reach the message as it was sent.
        emit cm.testResult(false, QStringLiteral("refused <b>x</b>"));
        QCOMPARE(form->property("message").toString(), QStringLiteral("refused <b>x</b>"));
        // On success the form shows its own fixed sentence and drops the text that came with the
        // signal; on failure, as above, it shows the text itself.
        emit cm.testResult(true, QStringLiteral("ignored"));
        QCOMPARE(form->property("message").toString(), QStringLiteral("Connection successful."));
        // The home screen's own form, never opened, was never made.
        QVERIFY(!app.form());
    }

    // Two connections through the loopback sshd, one naming it 127.0.0.1 and
    // one localhost: two questions, one after the other, each answered for
    // its own connection.
    void hostKeyQuestionsThroughARealSshd()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        VORLA_REQUIRE_SERVICE("pg");
        // Done before the App starts, so that both host names are unknown and each has to raise a
        // question.
        SshFixture::forgetHosts();
        App app;
        QVERIFY(app.start());
        auto &ssh = app.services->sshManager();
        // Both configurations lead to the same server and differ only in the host name. Known
        // hosts are recorded by name, so trusting one does not cover the other.
        QVariantMap viaIp = SshFixture::config();
        viaIp.insert("name", "by address");
        QVariantMap viaName = SshFixture::config();
        viaName.insert("name", "by name");
        viaName.insert("host", "localhost");
        ssh.addConfig(viaIp);
        ssh.addConfig(viaName);
        // Read back because the manager assigns the ids. The order is the order of adding, so
        // tunnel-a gets the address and tunnel-b the name.
        const QVariantList configs = ssh.configs();
        QCOMPARE(configs.size(), 2);
        auto &cm = app.services->connectionManager();
        const QStringList names{"tunnel-a", "tunnel-b"};
        for (int i = 0; i < 2; ++i)
            cm.addConnection({{"name", names[i]}, {"driver", "QPSQL"}, {"host", TestServices::value("PG_HOST")},
                              {"port", TestServices::value("PG_PORT").toInt()},
                              {"database", TestServices::value("PG_DATABASE")},
                              {"username", TestServices::value("PG_USER")},
                              {"password", TestServices::value("PG_PASSWORD")},
                              {"sshConfigId", configs[i].toMap().value("id")}, {"timeout", 10}});
        // Made by the first question.
        QObject *dialog = nullptr;
        // Both connections are already opening in parallel by now, so either may ask first.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = app.find<QObject>(QStringLiteral("hostKeyDialog"))), 30000);
        QStringList answered;
        for (int round = 0; round < 2; ++round) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->property("isOpen").toBool(), 30000);
            const QString name = dialog->property("connName").toString();
            // Accepts the two questions in either order but each connection once; a question
            // repeated for the same connection would fail here.
            QVERIFY(names.contains(name) && !answered.contains(name));
            const QString text = dialog->property("dialogMessage").toString();
            // The host in the text must belong to the connection named in the dialog. Mixing up
            // the two would have the user trust a key for the wrong connection.
            QVERIFY2(text.startsWith("This is the first connection to "
                                     + QString(name == "tunnel-a" ? "127.0.0.1" : "localhost") + ":"),
                     qPrintable(text));
            QVERIFY2(text.contains(TestServices::value("SSH_HOSTKEY_SHA256")), qPrintable(text));
            answered << name;
            // Confirming lets this connection go on and frees the dialog for the other question,
            // which the next round waits for.
            QMetaObject::invokeMethod(dialog, "_confirm");
        }
        QTRY_VERIFY_WITH_TIMEOUT(cm.isConnected("tunnel-a") && cm.isConnected("tunnel-b"), 30000);
        QVERIFY(!dialog->property("isOpen").toBool());
        // Both names must have been recorded, so that neither asks again next time.
        QVERIFY(SshFixture::knownHostsText().contains("127.0.0.1"));
        QVERIFY(SshFixture::knownHostsText().contains("localhost"));
    }

    void postgresFormTestsAndConnects()
    {
        VORLA_REQUIRE_SERVICE("pg");
        App app;
        QVERIFY(app.start());
        QVERIFY(app.openNewForm());
        app.type(QStringLiteral("connName"), QStringLiteral("pg15"));
        app.setDriver(QStringLiteral("QPSQL"));
        app.find(QStringLiteral("connHost"))->setProperty("text", TestServices::value("PG_HOST"));
        app.find(QStringLiteral("connPort"))->setProperty("text", TestServices::value("PG_PORT"));
        app.find(QStringLiteral("connDatabase"))->setProperty("text", TestServices::value("PG_DATABASE"));
        app.find(QStringLiteral("connUser"))->setProperty("text", TestServices::value("PG_USER"));
        app.typeSecret(QStringLiteral("connPassword"), QStringLiteral("wrong-password"));
        auto *test = app.find(QStringLiteral("connTest"));
        auto *why = app.find(QStringLiteral("connTestTooltip"));
        QCOMPARE(why->property("text").toString(), QString());
        // The first test uses a wrong password on purpose, to see the server's refusal and the
        // button's state while the test runs.
        app.click(test);
        QTRY_VERIFY(!test->isEnabled());
        // Says why while it is off.
        QCOMPARE(why->property("text").toString(), QStringLiteral("A connection test is running."));
        // The message is empty until the result arrives, so its first text ends the wait, whatever
        // it says. The button must be usable again by then.
        QTRY_VERIFY_WITH_TIMEOUT(!app.message().isEmpty(), 20000);
        QVERIFY(test->isEnabled());
        QCOMPARE(why->property("text").toString(), QString());
        QVERIFY2(app.message().contains("password", Qt::CaseInsensitive), qPrintable(app.message()));
        // Needed beside the check above, because the typed secret itself contains the word
        // "password" and an echo of it would satisfy that check.
        QVERIFY(!app.message().contains(QStringLiteral("wrong-password")));

        app.find(QStringLiteral("connPassword"))->setProperty("value", TestServices::value("PG_PASSWORD"));
        app.clickNamed(QStringLiteral("connTest"));
        QTRY_COMPARE_WITH_TIMEOUT(app.message(), QStringLiteral("Connection successful."), 20000);
        app.clickNamed(QStringLiteral("connSaveConnect"));
        QTRY_COMPARE_WITH_TIMEOUT(app.page(), 1, 20000);
        QCOMPARE(app.workspace()->property("activeConnection").toString(), QStringLiteral("pg15"));
    }

    // A Firebird connection as its user makes it: the database is the file's
    // path on the server; a wrong password gets the server's refusal, the
    // right one connects and goes to the keyring, never into the
    // connections file.
    void firebirdFormTestsAndConnects()
    {
        VORLA_REQUIRE_SERVICE("fb");
        VORLA_REQUIRE_SERVICE("keyring");
        App app;
        QVERIFY(app.start());
        QVERIFY(app.openNewForm());
        app.type(QStringLiteral("connName"), QStringLiteral("fb3"));
        // Confirmed with the default driver first, so that the field vanishing below can be put
        // down to the change of driver.
        QVERIFY(app.find(QStringLiteral("connSsl"))->isVisible());
        app.setDriver(QStringLiteral("QIBASE"));
        // Its wire encryption is the server's own, and it has no schemas.
        QTRY_VERIFY(!app.find(QStringLiteral("connSsl"))->isVisible());
        QVERIFY(!app.find(QStringLiteral("connSchema"))->isVisible());
        app.find(QStringLiteral("connHost"))->setProperty("text", TestServices::value("FB_HOST"));
        app.find(QStringLiteral("connPort"))->setProperty("text", TestServices::value("FB_PORT"));
        app.find(QStringLiteral("connDatabase"))->setProperty("text", TestServices::value("FB_DATABASE"));
        app.find(QStringLiteral("connUser"))->setProperty("text", TestServices::value("FB_USER"));
        app.typeSecret(QStringLiteral("connPassword"), QStringLiteral("wrong-password"));
        app.clickNamed(QStringLiteral("connTest"));
        QTRY_VERIFY_WITH_TIMEOUT(!app.message().isEmpty(), 20000);
        // This is the server's own wording, which shows that the request got as far as the login
        // and did not fail on host, port or file.
        QVERIFY2(app.message().contains(QStringLiteral("user name and password are not defined")),
                 qPrintable(app.message()));
        QVERIFY(!app.message().contains(QStringLiteral("wrong-password")));

        const QString password = TestServices::value("FB_PASSWORD");
        app.find(QStringLiteral("connPassword"))->setProperty("value", password);
        app.clickNamed(QStringLiteral("connTest"));
        QTRY_COMPARE_WITH_TIMEOUT(app.message(), QStringLiteral("Connection successful."), 20000);
        app.clickNamed(QStringLiteral("connSaveConnect"));
        QTRY_COMPARE_WITH_TIMEOUT(app.page(), 1, 20000);
        QCOMPARE(app.workspace()->property("activeConnection").toString(), QStringLiteral("fb3"));
        QVERIFY(app.services->connectionManager().isConnected(QStringLiteral("fb3")));

        QString stored;
        // Storing in the keyring may finish after the connection is up, so the lookup is repeated.
        // The assignment inside the condition keeps the last answer.
        QTRY_VERIFY_WITH_TIMEOUT((stored = keyringPassword(QStringLiteral("fb3"))) == password, 10000);
        QFile file(ConnectionManager::connectionsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        // Looked for first, since it shows that the record has been written. Without it, the
        // missing password below would also hold for an empty file.
        QVERIFY(saved.contains("QIBASE"));
        QVERIFY(!saved.contains(password.toUtf8()));
    }
};

// The class is declared with Q_OBJECT in a source file and not in a header, so its generated moc
// code has to be included at the end of this same file.
VORLA_TEST_MAIN(TestShell)
#include "tst_shell.moc"
