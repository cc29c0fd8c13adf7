// ctest-links: vorla_qml vorla_qmlplugin
#include "helpmanager.h"
#include "scriptlibrary.h"
#include "smalltmpfs.h"
#include "testmain.h"
#include "testservices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QSet>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

// The embedded documentation page and its copy for the browser. The desktop's
// open request is caught by a URL handler for "file", so no browser starts.
namespace {
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class Opened : public QObject
{
    Q_OBJECT

public:
    Opened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Opened() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

QString expectedCopy()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help/help.html");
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
        const QRegularExpression section(QStringLiteral("<section id=\"([^\"]+)\">\\s*<h2>([^<]+)</h2>"));
        for (auto it = section.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            found.append({m.captured(1), m.captured(2)});
        }
        QCOMPARE(found, expected);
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
        QVERIFY(links >= expected.size());
    }

    // Every key sequence the page names (keys in <kbd>, joined by "+") is
    // one of the shortcut list's, with either focus modifier, and the page
    // names every one of them.
    void thePageNamesTheShortcutsOfTheList()
    {
        QJSEngine engine;
        const QJSValue loaded = evaluateScriptLibrary(engine, QStringLiteral(VORLA_SOURCE_DIR "/src/qml/commands.js"));
        QVERIFY2(!loaded.isError(), qPrintable(loaded.toString()));
        QSet<QString> listed;
        QSet<QString> listedWithShift;
        for (const char *mod : {"Shift", "Alt"}) {
            const QVariantList sections =
                engine.globalObject().property("sections").call({QString::fromLatin1(mod)}).toVariant().toList();
            QVERIFY(!sections.isEmpty());
            for (const QVariant &section : sections)
                for (const QVariant &row : section.toMap().value("shortcuts").toList()) {
                    const QString keys = row.toMap().value("keys").toStringList().join('+');
                    listed << keys;
                    if (qstrcmp(mod, "Shift") == 0)
                        listedWithShift << keys;
                }
        }

        const QString page = QString::fromUtf8(bytesOf(HelpManager::PagePath));
        QSet<QString> named;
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
        Opened opened;
        HelpManager help;
        QCOMPARE(help.copyPath(), QString());
        QCOMPARE(help.openHelp(), QString());
        const QString copy = expectedCopy();
        QCOMPARE(help.copyPath(), copy);
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(copy)});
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
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("changed");
        }
        help.openHelp();
        QCOMPARE(opened.urls.size(), 2);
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
        QFile::remove(copy);
        QVERIFY(QFile::link(victim, copy));

        Opened opened;
        HelpManager help;
        help.openHelp();
        QCOMPARE(bytesOf(victim), QByteArray("keep"));
        QVERIFY(!QFileInfo(copy).isSymLink());
        QCOMPARE(bytesOf(copy), bytesOf(HelpManager::PagePath));
        QCOMPARE(opened.urls.size(), 1);
    }

    // Without a handler the offscreen platform starts no browser: the answer
    // says so and names the copy, which is there to open by hand.
    void noBrowserIsSaidWithTheFile()
    {
        HelpManager help;
        const QString problem = help.openHelp();
        QCOMPARE(problem, QStringLiteral("No browser could be started. The documentation is in %1.").arg(expectedCopy()));
        QCOMPARE(bytesOf(expectedCopy()), bytesOf(HelpManager::PagePath));
    }

    void anUnwritableCacheOpensNothing()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs tmpfs(64);
        QVERIFY2(tmpfs.isMounted(), qPrintable(tmpfs.error()));
        QVERIFY2(tmpfs.setReadOnly(true), qPrintable(tmpfs.error()));
        const QByteArray before = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", tmpfs.path().toLocal8Bit());
        Opened opened;
        HelpManager help;
        const QString problem = help.openHelp();
        qputenv("XDG_CACHE_HOME", before);
        QCOMPARE(opened.urls, QList<QUrl>());
        QCOMPARE(problem, QStringLiteral("The documentation could not be copied to %1/vorla/vorla/help.").arg(tmpfs.path()));
        QCOMPARE(QDir(tmpfs.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

VORLA_TEST_MAIN(TestHelpManager)
#include "tst_helpmanager.moc"
