// ctest-labels: process
// The first frame's budget, counted rather than timed: the real program,
// started offscreen in a fresh home with VORLA_STARTUP_TRACE=exit, may hold at
// most kCeiling QML objects when its first frame is shown. Screens, pages,
// dialogs and panes not on that frame are made on first use; one made at
// start again (the Settings page alone holds several hundred objects) breaks
// the budget. Raise the ceiling only on purpose, in the commit that needs it.
// What the loader maps before main is checked here too: only system libraries,
// and none that only a server connection needs.
#include "childprocess.h"
#include "testmain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// The home page shows the snippet library, the SSH configurations and the
// store-problem banner beside the connections and workspaces: 285 objects in
// a fresh home (its dialogs are wired as they are made, not by Connections
// objects waiting from the start, the window's alert toaster is made with the
// first alert, and a button's focus ring with the first key that focuses it).
constexpr int kCeiling = 286;
// A row of the home screen's connection list: its texts, its state dot and
// its buttons (the CSV one on a SQLite row only), whose hints are made when
// the row is first hovered.
constexpr int kRowCeiling = 26;
// The rows the home screen shows at the program's first size.
constexpr int kScreenful = 12;

bool writeConnections(const QString &dataDir, int count)
{
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("pg %1").arg(i)},
                                   {QStringLiteral("driver"), QStringLiteral("QPSQL")},
                                   {QStringLiteral("host"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("port"), 1},
                                   {QStringLiteral("database"), QStringLiteral("app")}});
    QDir().mkpath(dataDir);
    QFile saved(dataDir + QStringLiteral("/connections.json"));
    const QByteArray content =
        QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("connections"), records}}).toJson();
    return saved.open(QIODevice::WriteOnly) && saved.write(content) == content.size();
}

int firstFrameObjects(ChildProcess &child)
{
    child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
    child.setEnv(QStringLiteral("VORLA_STARTUP_REPORT"), QStringLiteral("1"));
    child.start(QStringLiteral(VORLA_BINARY));
    if (!child.waitStarted() || !child.waitEnded(60000) || child.exitCode() != 0)
        return -1;
    return child.startupReport().value(QStringLiteral("objects")).toInt(-1);
}
}

class TestStartupObjects : public QObject
{
    Q_OBJECT

private slots:
    void firstFrameStaysWithinItsObjectBudget()
    {
        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.setEnv(QStringLiteral("VORLA_STARTUP_REPORT"), QStringLiteral("1"));
        child.start(QStringLiteral(VORLA_BINARY));
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitEnded(60000), qPrintable(child.allText()));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        // The report comes once, after the first frame's mark.
        const QStringList lines = child.traceLines();
        QVERIFY2(lines.size() >= 2 && lines.constLast().startsWith(QLatin1String("vorla-startup-report "))
                     && lines.at(lines.size() - 2).startsWith(QLatin1String("vorla-startup firstframe ")),
                 qPrintable(lines.join('\n')));
        const QJsonObject report = child.startupReport();
        QVERIFY2(report.value(QStringLiteral("objects")).isDouble(), qPrintable(lines.join('\n')));
        QCOMPARE(report.value(QStringLiteral("sql")).toString(QStringLiteral("missing")), QString());
        const int objects = report.value(QStringLiteral("objects")).toInt();
        qInfo("QML objects at the first frame: %d (ceiling %d)", objects, kCeiling);
        // The home screen's top bar, its lists and its visible page at least.
        QVERIFY2(objects >= 50, qPrintable(lines.constLast()));
        QVERIFY2(objects <= kCeiling,
                 qPrintable(QStringLiteral("%1 QML objects at the first frame, ceiling %2").arg(objects).arg(kCeiling)));
    }

    // Saved connections cost the first frame only the rows it shows: a
    // thousand make as many objects as a screenful, each row within its
    // budget.
    void savedConnectionsCostOnlyTheRowsShown()
    {
        int counts[2] = {};
        const int saved[2] = {kScreenful, 1000};
        for (int i = 0; i < 2; ++i) {
            ChildProcess child;
            QVERIFY(writeConnections(child.dataDir(), saved[i]));
            counts[i] = firstFrameObjects(child);
            QVERIFY2(counts[i] > 0, qPrintable(child.allText()));
        }
        ChildProcess fresh;
        const int none = firstFrameObjects(fresh);
        QVERIFY2(none > 0, qPrintable(fresh.allText()));
        qInfo("QML objects at the first frame: %d without connections, %d with %d, %d with %d", none, counts[0],
              saved[0], counts[1], saved[1]);
        QCOMPARE(counts[1], counts[0]);
        QVERIFY2(counts[0] - none <= kScreenful * kRowCeiling,
                 qPrintable(QStringLiteral("%1 objects for %2 rows, ceiling %3 a row")
                                .arg(counts[0] - none)
                                .arg(kScreenful)
                                .arg(kRowCeiling)));
    }

    // The first frame is drawn in the stored active theme and colour mode
    // (start-up puts the theme on the tokens before the window is made).
    void firstFrameShowsTheActiveTheme_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("background");
        QTest::newRow("fresh home") << QString() << QStringLiteral("#ffedeef6");
        QTest::newRow("preset theme") << QStringLiteral("activeThemeId=preset-dracula\nthemeMode=light\n")
                                      << QStringLiteral("#fff0eff5");
        QTest::newRow("preset theme, dark") << QStringLiteral("activeThemeId=preset-dracula\nthemeMode=dark\n")
                                            << QStringLiteral("#ff282a36");
        QTest::newRow("unknown theme") << QStringLiteral("activeThemeId=gone\nthemeMode=light\n")
                                       << QStringLiteral("#ffedeef6");
    }

    void firstFrameShowsTheActiveTheme()
    {
        QFETCH(QString, settings);
        QFETCH(QString, background);
        ChildProcess child;
        if (!settings.isEmpty()) {
            QVERIFY(QDir().mkpath(child.home() + QStringLiteral("/config/vorla")));
            QFile file(child.home() + QStringLiteral("/config/vorla/vorla.conf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\n" + settings.toUtf8());
        }
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.setEnv(QStringLiteral("VORLA_STARTUP_REPORT"), QStringLiteral("1"));
        child.start(QStringLiteral(VORLA_BINARY));
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitEnded(60000), qPrintable(child.allText()));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.startupReport().value(QStringLiteral("color")).toString(), background);
    }

    // A file named like one of the program's libraries in the folder it is
    // started from is never taken for it: an empty run-path entry would make
    // the loader look there first (and stop at a file it cannot load).
    void librariesAreNotLookedUpInTheWorkingFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Qt Core") << QStringLiteral("libQt6Core.so.6");
        QTest::newRow("Qt Quick") << QStringLiteral("libQt6Quick.so.6");
        QTest::newRow("C library") << QStringLiteral("libc.so.6");
    }

    void librariesAreNotLookedUpInTheWorkingFolder()
    {
        QFETCH(QString, file);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile planted(folder.filePath(file));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("not a library\n");
        planted.close();

        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.start(QStringLiteral(VORLA_BINARY), {}, folder.path());
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitEnded(60000), qPrintable(child.allText()));
        QVERIFY2(child.exitCode() == 0 && child.hasLineStarting(QStringLiteral("vorla-startup firstframe ")),
                 qPrintable(child.allText()));
    }

    // The PostgreSQL and MariaDB client libraries (and what they pull in:
    // TLS, Kerberos, LDAP) come with their driver plug-ins, when a connection
    // opens, and OpenSSL's libcrypto with the first Live Share certificate;
    // the loader does not map them for every start.
    void rarelyUsedLibrariesAreNotLoadedAtStart_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("libpq") << QStringLiteral("libpq.so");
        QTest::newRow("Connector/C") << QStringLiteral("libmariadb.so");
        QTest::newRow("LDAP, through libpq") << QStringLiteral("libldap");
        QTest::newRow("libcrypto, for a certificate") << QStringLiteral("libcrypto.so");
    }

    void rarelyUsedLibrariesAreNotLoadedAtStart()
    {
        QFETCH(QString, library);
        // The loader lists what it maps for the program and stops there.
        QProcess loader;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        loader.setProcessEnvironment(env);
        loader.start(QStringLiteral(VORLA_BINARY), {});
        QVERIFY(loader.waitForFinished(30000));
        QCOMPARE(loader.exitCode(), 0);
        const QString listing = QString::fromLocal8Bit(loader.readAllStandardOutput());
        QVERIFY2(listing.contains(QLatin1String("libQt6Quick.so")), qPrintable(listing));
        QVERIFY2(!listing.contains(library), qPrintable(listing));
    }
};

VORLA_TEST_MAIN(TestStartupObjects)
#include "tst_startupobjects.moc"
