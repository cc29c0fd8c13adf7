// ctest-labels: process
// cmake --install into a temporary prefix: the installed files pass the
// desktop-file and AppStream validators, xdg-open hands a vorla:// link to the
// installed program through its desktop entry under Xvfb, and the program
// starts with the build and source trees hidden and allocates through mimalloc.
#include "childprocess.h"
#include "testmain.h"
#include "testservices.h"
#include "xvfbserver.h"

#include <QDirIterator>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {
const QString kEntry = QStringLiteral("org.vorla.Vorla.desktop");

// Runs a tool to its end; its exit code, or -1 when it did not run or end.
int run(const QString &program, const QStringList &args, QString *output = nullptr,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
}

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        QString log;
        QCOMPARE(run(QStringLiteral(VORLA_CMAKE_COMMAND),
                     {QStringLiteral("--install"), QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("--prefix"),
                      m_prefix.path()},
                     &log),
                 0);
        qInfo("%s", qPrintable(log));
    }

    // Exactly the program and its three desktop files; the entry names the
    // installed icon, and the metainfo the entry.
    void installsTheProgramAndItsDesktopFiles()
    {
        QStringList files;
        QDirIterator it(m_prefix.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(m_prefix.path().size() + 1);
        files.sort();
        // The fonts come in a library of the program's own, found from bin/.
        QCOMPARE(files, (QStringList{"bin/vorla", "lib/vorla/libKavrinFonts.so", "share/applications/" + kEntry,
                                     "share/icons/hicolor/scalable/apps/org.vorla.Vorla.svg",
                                     "share/metainfo/org.vorla.Vorla.metainfo.xml"}));
        QVERIFY(QFileInfo(path("bin/vorla")).isExecutable());

        QSettings entry(path("share/applications/" + kEntry), QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(entry.value("Exec").toString(), QStringLiteral("vorla %u"));
        QCOMPARE(entry.value("Icon").toString() + ".svg", QStringLiteral("org.vorla.Vorla.svg"));
        QFile meta(path("share/metainfo/org.vorla.Vorla.metainfo.xml"));
        QVERIFY(meta.open(QIODevice::ReadOnly));
        QVERIFY(meta.readAll().contains("<launchable type=\"desktop-id\">" + kEntry.toUtf8() + "</launchable>"));
    }

    void installedFilesPassTheValidators()
    {
        REQUIRE_TOOLS("desktop-file-validate", "appstreamcli");
        QString out;
        QVERIFY2(run(QStringLiteral("desktop-file-validate"), {path("share/applications/" + kEntry)}, &out) == 0
                     && out.trimmed().isEmpty(),
                 qPrintable(out));
        QVERIFY2(run(QStringLiteral("appstreamcli"),
                     {QStringLiteral("validate"), QStringLiteral("--no-net"),
                      path("share/metainfo/org.vorla.Vorla.metainfo.xml")},
                     &out) == 0,
                 qPrintable(out));
    }

    // The handler registered with xdg-mime, then a link opened as a browser
    // would: the installed program starts with it and takes its SQL.
    void linkOpensTheInstalledProgram()
    {
        REQUIRE_TOOLS("xdg-mime", "xdg-open", "Xvfb");
        ChildProcess child;
        const QString share = path("share");
        const QProcessEnvironment base = [&] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
            env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
            env.remove(QStringLiteral("DESKTOP_SESSION"));
            env.insert(QStringLiteral("HOME"), child.home());
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), child.home() + QStringLiteral("/config"));
            env.insert(QStringLiteral("XDG_DATA_HOME"), share);
            env.insert(QStringLiteral("XDG_DATA_DIRS"), share);
            env.insert(QStringLiteral("PATH"), path("bin") + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
            return env;
        }();
        QVERIFY(QDir().mkpath(child.home() + QStringLiteral("/config")));
        QString out;
        QCOMPARE(run(QStringLiteral("xdg-mime"),
                     {QStringLiteral("default"), kEntry, QStringLiteral("x-scheme-handler/vorla")}, &out, base),
                 0);
        QCOMPARE(run(QStringLiteral("xdg-mime"),
                     {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/vorla")},
                     &out, base),
                 0);
        QCOMPARE(out.trimmed(), kEntry);

        Xvfb x;
        QVERIFY(x.start());
        for (const QString &key : base.keys())
            child.setEnv(key, base.value(key));
        child.setEnv(QStringLiteral("DISPLAY"), x.display());
        child.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.setEnv(QStringLiteral("VORLA_STARTUP_REPORT"), QStringLiteral("1"));
        child.start(QStringLiteral("xdg-open"), {QStringLiteral("vorla://query?sql=SELECT%201")});
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitForLine(QStringLiteral("vorla-startup-report "), 60000), qPrintable(child.allText()));
        QVERIFY(child.waitEnded(30000));
        QVERIFY2(child.exitCode() == 0, qPrintable(child.allText()));
        QCOMPARE(child.startupReport().value(QStringLiteral("sql")).toString(), QStringLiteral("SELECT 1"));
    }

    // With the build and source trees hidden behind empty mounts, the
    // installed program still reaches its first frame.
    void startsFromThePrefixAlone()
    {
        REQUIRE_TOOLS("unshare");
        QString probe;
        if (run(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")}, &probe) != 0) {
            const QByteArray why = "no private mount namespace (unshare -rm): " + probe.toUtf8();
            if (TestServices::inCi())
                QFAIL(why.constData());
            QSKIP(why.constData());
        }
        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.setEnv(QStringLiteral("VORLA_STARTUP_REPORT"), QStringLiteral("1"));
        const QString script = QStringLiteral("for d in \"$1\" \"$2\"; do mount -t tmpfs tmpfs \"$d\" || exit 3; done; "
                                              "test -z \"$(ls -A \"$1\")\" || exit 4; exec \"$3\"");
        child.start(QStringLiteral("unshare"),
                    {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
                     QStringLiteral(VORLA_BUILD_DIR), QStringLiteral(VORLA_SOURCE_DIR), path("bin/vorla")});
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitEnded(60000), qPrintable(child.allText()));
        QVERIFY2(child.exitCode() == 0, qPrintable(child.allText()));
        QVERIFY2(child.hasLineStarting(QStringLiteral("vorla-startup firstframe ")), qPrintable(child.allText()));
        QVERIFY(child.startupReport().value(QStringLiteral("objects")).toInt() > 0);
    }

    // The installed program allocates through mimalloc: linked "as needed",
    // it would silently fall back to the C library's allocator, whose arena
    // locks the window's thread waits behind while a pool thread frees a
    // big result.
    void allocatesThroughMimalloc()
    {
        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.setEnv(QStringLiteral("MIMALLOC_VERBOSE"), QStringLiteral("1"));
        child.start(path(QStringLiteral("bin/vorla")));
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitEnded(60000), qPrintable(child.allText()));
        QVERIFY2(child.exitCode() == 0, qPrintable(child.allText()));
        QVERIFY2(child.hasLineStarting(QStringLiteral("mimalloc: process init")), qPrintable(child.allText()));
    }

private:
    QString path(const QString &rel) const { return m_prefix.filePath(rel); }

    QTemporaryDir m_prefix;
};

VORLA_TEST_MAIN(TestInstall)
#include "tst_install.moc"
