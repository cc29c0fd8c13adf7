/*
 * Checks the documentation page as a document and the manager that copies it out and opens it. The
 * first two tests only read the embedded page: its sections, its links, and its key sequences
 * against the shortcut list. The others run openHelp, which writes the copy into the cache folder
 * and starts an opener process. A problem found before the start is returned as text, while one
 * found after it arrives by the openFailed signal, so those tests wait for the opener to end
 * before they look at the signal.
 */
#include "fakeopener.h"
#include "helpmanager.h"
#include "scriptlibrary.h"
#include "smalltmpfs.h"
#include "testmain.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// The embedded documentation page and its copy for the browser. The opener
// is a stand-in xdg-open first on the search path, so no browser starts.
namespace {
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Follows XDG_CACHE_HOME as it is at the moment of the call, so a test that changes the variable
// has to call this before it restores the old value.
QString expectedCopy()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help/help.html");
}

// The opener gets one argument, a percent-encoded file URL, so a blank in the path appears as %20.
QStringList openerArgs(const QString &copy)
{
    return {QUrl::fromLocalFile(copy).toString(QUrl::FullyEncoded)};
}

// Whether every opener the manager started has ended and been let go.
bool openersEnded(const HelpManager &help)
{
    // The processes are children of the manager and leave it once they have ended, so an empty
    // list also means that their outcome has been handled.
    return help.findChildren<QProcess *>().isEmpty();
}

QString noBrowser(const QString &copy)
{
    return QStringLiteral("No browser could be started. The documentation is in %1.").arg(copy);
}
}

class TestHelpManager : public QObject
{
    Q_OBJECT

private slots:
    void thePageIsSelfContained()
    {
        const QString page = QString::fromUtf8(bytesOf(HelpManager::PagePath));
        QVERIFY(page.startsWith("<!DOCTYPE html>"));

        // Sections in order, with their titles.
        const QList<QPair<QString, QString>> expected{
            {"overview", "Overview"},
            {"home-screen", "Home screen"},
            {"connections", "Connections"},
            {"ssh", "SSH tunnels"},
            {"docker", "Docker containers"},
            {"csv-import", "CSV import"},
            {"workspace", "Workspace screen"},
            {"query-editor", "Query editor"},
            {"query-parameters", "Query parameters"},
            {"literate-sql", "Literate SQL and preview"},
            {"results", "Results &amp; export"},
            {"analysis", "Analysis panes"},
            {"schema-browser", "Schema browser"},
            {"sidebar", "History and snippets sidebar"},
            {"snippets", "Snippets"},
            {"ai-assistant", "AI assistant"},
            {"database-windows", "Database windows"},
            {"workspaces", "Workspaces"},
            {"activity-log", "Activity log"},
            {"live-share", "Live share"},
            {"profiles", "Profiles"},
            {"themes", "Themes"},
            {"settings", "Settings"},
            {"files", "Where files live"},
            {"shortcuts", "Keyboard shortcuts"}};
        QList<QPair<QString, QString>> found;
        // Captures id and title as they stand in the source, which is why the expected title above
        // reads "Results &amp; export" with its entity.
        const QRegularExpression section(QStringLiteral("<section id=\"([^\"]+)\">\\s*<h2>([^<]+)</h2>"));
        for (auto it = section.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            found.append({m.captured(1), m.captured(2)});
        }
        // Compares order and completeness together, so a section that is added, renamed or moved
        // in the page needs the same change in the list above.
        QCOMPARE(found, expected);
        // Takes the ids of all elements, not just of sections, because a link may lead to any
        // place inside the page.
        QStringList ids;
        for (auto it = QRegularExpression(QStringLiteral("\\bid=\"([^\"]+)\"")).globalMatch(page); it.hasNext();)
            ids << it.next().captured(1);

        // Nothing is fetched: no scripts, style sheets, images, frames or
        // fonts from anywhere, and links go to the page itself or to https.
        for (const char *banned : {"<script", "<link", "<img", "<iframe", "<object", "<embed", "src=", "url(",
                                   "@import"})
            QVERIFY2(!page.contains(QLatin1String(banned), Qt::CaseInsensitive), banned);
        int links = 0;
        for (auto it = QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).globalMatch(page); it.hasNext();) {
            const QString href = it.next().captured(1);
            ++links;
            if (href.startsWith('#'))
                QVERIFY2(ids.contains(href.mid(1)), qPrintable(href));
            else
                QVERIFY2(href.startsWith("https://"), qPrintable(href));
        }
        // At least one link per section, 25 here. Without this, a page whose links the pattern no
        // longer matched would pass the loop unchecked.
        QVERIFY(links >= expected.size());
    }

    // Every key sequence the page names (keys in <kbd>, joined by "+") is
    // one of the shortcut list's, with either focus modifier, and the page
    // names every one of them.
    void thePageNamesTheShortcutsOfTheList()
    {
        QJSEngine engine;
        // Evaluates the script the shortcut list comes from, so the page is compared with the list
        // itself and not with a copy kept in this test.
        const QJSValue loaded = evaluateScriptLibrary(engine, QStringLiteral(VORLA_SOURCE_DIR "/src/qml/workspace/commands.js"));
        QVERIFY2(!loaded.isError(), qPrintable(loaded.toString()));
        QSet<QString> listed;
        QSet<QString> listedWithShift;
        for (const char *mod : {"Shift", "Alt"}) {
            const QVariantList sections =
                engine.globalObject().property("sections").call({QString::fromLatin1(mod)}).toVariant().toList();
            QVERIFY(!sections.isEmpty());
            for (const QVariant &section : sections)
                for (const QVariant &row : section.toMap().value("shortcuts").toList()) {
                    // The list holds the keys of a sequence separately. Joined by "+", for example
                    // "Ctrl" and "S" as "Ctrl+S", they take the form the page's text has once its
                    // tags are removed.
                    const QString keys = row.toMap().value("keys").toStringList().join('+');
                    listed << keys;
                    // The page may name a sequence with either modifier, but only those of the
                    // Shift variant have to be there, so this set alone is checked for
                    // completeness.
                    if (qstrcmp(mod, "Shift") == 0)
                        listedWithShift << keys;
                }
        }

        const QString page = QString::fromUtf8(bytesOf(HelpManager::PagePath));
        QSet<QString> named;
        // Matches a whole run of keys with plus signs between them. Matching single <kbd> elements
        // would look up "Ctrl" and "S" as two sequences.
        const QRegularExpression sequence(QStringLiteral("<kbd>[^<]*</kbd>(?:\\+<kbd>[^<]*</kbd>)*"));
        for (auto it = sequence.globalMatch(page); it.hasNext();) {
            QString keys = it.next().captured(0);
            keys.remove(QStringLiteral("<kbd>")).remove(QStringLiteral("</kbd>"));
            QVERIFY2(listed.contains(keys), qPrintable(keys + " is not in the shortcut list"));
            named << keys;
        }
        for (const QString &keys : std::as_const(listedWithShift))
            QVERIFY2(named.contains(keys), qPrintable(keys + " is missing from the page"));
    }

    void openHelpCopiesAndOpens()
    {
        FakeOpener opener;
        QVERIFY(opener.isReady());
        HelpManager help;
        QSignalSpy failed(&help, &HelpManager::openFailed);
        // No copy exists until the page is first opened, and the path stays empty until then.
        QCOMPARE(help.copyPath(), QString());
        QCOMPARE(help.openHelp(), QString());
        const QString copy = expectedCopy();
        QCOMPARE(help.copyPath(), copy);
        // The calls are read only after the process has ended, and a failure signal would have
        // come by then as well.
        QTRY_VERIFY(openersEnded(help));
        QCOMPARE(opener.calls(), QList<QStringList>{openerArgs(copy)});
        QCOMPARE(failed.count(), 0);
        QCOMPARE(bytesOf(copy), bytesOf(HelpManager::PagePath));
        // The folder is the owner's alone (0700).
        const QFileDevice::Permissions folder = QFileInfo(QFileInfo(copy).path()).permissions();
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(folder & owner, owner);
        QCOMPARE(folder & others, QFileDevice::Permissions());

        // A second call rewrites the copy and opens it again.
        {
            QFile f(copy);
            // Spoils the copy, so the comparison below can succeed only if the second call writes
            // the page again and does not reuse the file.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("changed");
        }
        QCOMPARE(help.openHelp(), QString());
        QTRY_COMPARE(opener.calls().size(), 2);
        QCOMPARE(bytesOf(copy), bytesOf(HelpManager::PagePath));
        QTRY_VERIFY(openersEnded(help));
        QCOMPARE(failed.count(), 0);
    }

    // The copy's path reaches the opener as its one argument, whatever it
    // holds: no shell reads it.
    void theOpenerTakesThePathAsItIs()
    {
        QTemporaryDir root;
        // A shell that read this path would split it at the blank, end the command at the
        // semicolon or run one of the two touch commands, and each command would leave a file
        // behind.
        const QString odd = root.filePath(QStringLiteral("a b'c\"$(touch pwned);`touch pwned2` & x"));
        QVERIFY(QDir().mkpath(odd));
        const QByteArray before = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(odd));
        FakeOpener opener;
        QVERIFY(opener.isReady());
        HelpManager help;
        const QString problem = help.openHelp();
        // Worked out while the changed variable is still in force. After the next line it would
        // name the usual cache folder.
        const QString copy = expectedCopy();
        qputenv("XDG_CACHE_HOME", before);
        QCOMPARE(problem, QString());
        QVERIFY2(copy.startsWith(odd), qPrintable(copy));
        QTRY_VERIFY(openersEnded(help));
        QCOMPARE(opener.calls(), QList<QStringList>{openerArgs(copy)});
        // Decoding the recorded argument has to give the path back exactly, which shows that the
        // encoding lost nothing.
        QCOMPARE(QUrl(opener.calls().value(0).value(0)).toLocalFile(), copy);
        // Looks in the test's own working directory, where a started process would run touch by
        // default, and after that in the temporary root.
        QVERIFY(!QFileInfo::exists(QStringLiteral("pwned")) && !QFileInfo::exists(QStringLiteral("pwned2")));
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("pwned"))));
        QCOMPARE(bytesOf(copy), bytesOf(HelpManager::PagePath));
    }

    // A link planted at the copy's path is replaced, never written through.
    void aPlantedLinkIsReplaced()
    {
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath("victim.txt");
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep");
        }
        const QString copy = expectedCopy();
        QDir().mkpath(QFileInfo(copy).path());
        // A copy left by an earlier test would make the link fail, since QFile::link does not
        // replace an existing file.
        QFile::remove(copy);
        QVERIFY(QFile::link(victim, copy));

        FakeOpener opener;
        QVERIFY(opener.isReady());
        HelpManager help;
        QCOMPARE(help.openHelp(), QString());
        // Writing through the link would have put the page into this file. Its old content,
        // together with a plain file at the copy's path, shows that the link itself was replaced.
        QCOMPARE(bytesOf(victim), QByteArray("keep"));
        QVERIFY(!QFileInfo(copy).isSymLink());
        QCOMPARE(bytesOf(copy), bytesOf(HelpManager::PagePath));
        QTRY_COMPARE(opener.calls(), QList<QStringList>{openerArgs(copy)});
    }

    // An opener that cannot open the page ends with a status other than 0
    // (xdg-open's "no method available" is 3; a browser that exits at once
    // with an error gives its own) or is killed; without one on the search
    // path nothing can start. Each is said once, naming the copy, which is
    // there to open by hand.
    void noBrowserIsSaidWithTheFile_data()
    {
        QTest::addColumn<bool>("onPath");
        QTest::addColumn<int>("exitStatus"); // below 0: killed
        QTest::newRow("no method available") << true << 3;
        QTest::newRow("the browser failed") << true << 1;
        QTest::newRow("the opener crashed") << true << -1;
        QTest::newRow("no opener") << false << 0;
    }
    void noBrowserIsSaidWithTheFile()
    {
        QFETCH(bool, onPath);
        QFETCH(int, exitStatus);
        std::unique_ptr<FakeOpener> opener;
        QTemporaryDir empty;
        // The search path is saved before either branch touches it and put back right after
        // openHelp, so that later tests find it as it was.
        const QByteArray path = qgetenv("PATH");
        if (onPath) {
            opener = std::make_unique<FakeOpener>(exitStatus);
            QVERIFY(opener->isReady());
        } else {
            // An empty folder as the whole search path leaves no opener that could be started.
            qputenv("PATH", QFile::encodeName(empty.path()));
        }
        HelpManager help;
        QSignalSpy failed(&help, &HelpManager::openFailed);
        const QString problem = help.openHelp();
        qputenv("PATH", path);
        if (!onPath) {
            // A start that fails is known at once, so the message is the return value.
            QCOMPARE(problem, noBrowser(expectedCopy()));
        } else {
            // Here the process did start, so openHelp has nothing to report yet. The failure shows
            // only when the process ends, and then comes as exactly one signal with the same
            // message.
            QCOMPARE(problem, QString());
            QTRY_VERIFY(openersEnded(help));
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.at(0).at(0).toString(), noBrowser(expectedCopy()));
            QCOMPARE(opener->calls(), QList<QStringList>{openerArgs(expectedCopy())});
        }
        // Holds for every row: the message sends the user to this file, so it must exist in full
        // even though nothing could show it.
        QCOMPARE(bytesOf(expectedCopy()), bytesOf(HelpManager::PagePath));
    }

    void anUnwritableCacheOpensNothing()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs tmpfs(64);
        QVERIFY2(tmpfs.isMounted(), qPrintable(tmpfs.error()));
        // On a read-only file system not even the folder for the copy can be made, so the attempt
        // fails before there is anything to open.
        QVERIFY2(tmpfs.setReadOnly(true), qPrintable(tmpfs.error()));
        const QByteArray before = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", tmpfs.path().toLocal8Bit());
        FakeOpener opener;
        QVERIFY(opener.isReady());
        HelpManager help;
        const QString problem = help.openHelp();
        qputenv("XDG_CACHE_HOME", before);
        QVERIFY(openersEnded(help));
        // Without a copy no opener may run, since it would be handed the path of a file that does
        // not exist.
        QCOMPARE(opener.calls(), QList<QStringList>());
        // The message names the folder, not the file. The cache location is made of
        // XDG_CACHE_HOME, the organization name and the application name, which explains the two
        // equal parts.
        QCOMPARE(problem, QStringLiteral("The documentation could not be copied to %1/vorla/vorla/help.").arg(tmpfs.path()));
        QCOMPARE(QDir(tmpfs.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

VORLA_TEST_MAIN(TestHelpManager)
#include "tst_helpmanager.moc"
