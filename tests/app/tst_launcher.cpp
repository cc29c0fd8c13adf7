// ctest-labels: process
// The real program, and the same start-up sequence on other documents, run
// as child processes with a private HOME: trace lines read while they run,
// the data folder, failed loads, non-window roots, links and a real X server.
#include "childprocess.h"
#include "testmain.h"
#include "testservices.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QRegularExpression kTraceLine(
    QStringLiteral("^vorla-startup (qguiapplication|fonts|objects|engine|firstframe) (-?[0-9]+)$"));
const QStringList kAllMarks{"qguiapplication", "fonts", "objects", "engine", "firstframe"};

qint64 nowNanos()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// Checks that the trace lines are exactly the given marks, each line well
// formed, in order, with non-decreasing values; returns the values.
QList<qint64> checkTrace(const QStringList &lines, const QStringList &marks, bool *ok)
{
    *ok = false;
    QList<qint64> values;
    if (lines.size() != marks.size()) {
        qWarning() << "trace lines:" << lines << "expected marks" << marks;
        return values;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const auto m = kTraceLine.match(lines.at(i));
        if (!m.hasMatch() || m.captured(1) != marks.at(i)) {
            qWarning() << "bad trace line" << lines.at(i) << "expected" << marks.at(i);
            return values;
        }
        values += m.captured(2).toLongLong();
        if (i > 0 && values.at(i) < values.at(i - 1)) {
            qWarning() << "trace values decrease:" << lines;
            return values;
        }
    }
    *ok = true;
    return values;
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}
} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(QStringLiteral(VORLA_BINARY)).isExecutable(), VORLA_BINARY);
    }

    void trace_data()
    {
        QTest::addColumn<QString>("trace"); // null: unset
        QTest::addColumn<QString>("t0");    // null: unset; "past5s", "future" or a literal
        QTest::addColumn<bool>("exits");
        QTest::addColumn<QString>("origin"); // "now", "past5s" or "future"

        QTest::newRow("exit") << "exit" << QString() << true << "now";
        QTest::newRow("EXIT keeps running") << "EXIT" << QString() << false << "now";
        QTest::newRow("empty keeps running") << "" << QString() << false << "now";
        QTest::newRow("T0 five seconds ago") << "exit" << "past5s" << true << "past5s";
        QTest::newRow("T0 in the future") << "exit" << "future" << true << "future";
        QTest::newRow("T0 0") << "exit" << "0" << true << "now";
        QTest::newRow("T0 -5") << "exit" << "-5" << true << "now";
        QTest::newRow("T0 abc") << "exit" << "abc" << true << "now";
    }

    void trace()
    {
        QFETCH(QString, trace);
        QFETCH(QString, t0);
        QFETCH(bool, exits);
        QFETCH(QString, origin);

        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), trace);
        if (t0 == QLatin1String("past5s"))
            child.setEnv(QStringLiteral("VORLA_STARTUP_T0"), QString::number(nowNanos() - 5'000'000'000LL));
        else if (t0 == QLatin1String("future"))
            child.setEnv(QStringLiteral("VORLA_STARTUP_T0"), QString::number(nowNanos() + 3'600'000'000'000LL));
        else if (!t0.isNull())
            child.setEnv(QStringLiteral("VORLA_STARTUP_T0"), t0);
        child.start(QStringLiteral(VORLA_BINARY));
        QVERIFY(child.waitStarted());

        if (exits) {
            QVERIFY2(child.waitEnded(), "the program did not quit after its first frame");
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else {
            // The lines are there while the program still runs (each is
            // flushed as its phase ends), and the program stays up.
            QVERIFY2(child.waitForLine(QStringLiteral("vorla-startup firstframe ")), qPrintable(child.allText()));
            QVERIFY(child.running());
            QTest::qWait(500);
            QVERIFY2(child.running(), "the program quit although the value is not exactly \"exit\"");
            child.kill();
        }
        bool ok = false;
        const QList<qint64> values = checkTrace(child.traceLines(), kAllMarks, &ok);
        QVERIFY2(ok, qPrintable(child.allText()));

        const qint64 first = values.first();
        if (origin == QLatin1String("past5s")) {
            QVERIFY2(first >= 5'000'000 && first < 5'000'000 + 10'000'000, qPrintable(QString::number(first)));
        } else if (origin == QLatin1String("future")) {
            QVERIFY2(values.last() < 0, qPrintable(QString::number(values.last())));
        } else {
            QVERIFY2(first >= 0 && first < 10'000'000, qPrintable(QString::number(first)));
        }
    }

    // Without VORLA_STARTUP_TRACE nothing is printed, whatever T0 says. The
    // report document quits by itself, so the whole run is seen.
    void noTraceWithoutTraceVariable()
    {
        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_T0"), QString::number(nowNanos()));
        child.start(QStringLiteral(VORLA_PROBE_REPORT));
        QVERIFY(child.waitEnded());
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(child.hasLineStarting(QStringLiteral("qml: probe-report ")), qPrintable(child.allText()));
        QVERIFY2(child.traceLines().isEmpty(), qPrintable(child.allText()));
    }

    // A folder this start makes is owner-only; an existing one keeps the mode
    // its owner gave it (the launcher used to force 0700 on every start).
    void dataFolderMode_data()
    {
        QTest::addColumn<int>("before"); // -1: the folder and its parents are missing
        QTest::addColumn<int>("after");
        QTest::newRow("missing with parents") << -1 << 0700;
        QTest::newRow("existing 0755") << 0755 << 0755;
        QTest::newRow("existing 0777") << 0777 << 0777;
        QTest::newRow("existing 0500") << 0500 << 0500;
    }

    void dataFolderMode()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        ChildProcess child;
        if (before >= 0) {
            QVERIFY(QDir().mkpath(child.dataDir()));
            QVERIFY(::chmod(QFile::encodeName(child.dataDir()).constData(), mode_t(before)) == 0);
            QCOMPARE(int(modeOf(child.dataDir())), before);
        } else {
            QVERIFY(!QFileInfo::exists(child.home() + QStringLiteral("/data")));
        }
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.start(QStringLiteral(VORLA_BINARY));
        QVERIFY(child.waitEnded());
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(QFileInfo(child.dataDir()).isDir());
        QCOMPARE(int(modeOf(child.dataDir())), after);
        // The names were set before the services: the store file is in the
        // program's folder and nothing was made under another name (a
        // read-only folder gets no store unless the suite runs as root).
        if ((after & 0200) || ::geteuid() == 0)
            QVERIFY(QFileInfo::exists(child.dataDir() + QStringLiteral("/vorla.db")));
        QCOMPARE(QDir(child.home() + QStringLiteral("/data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("vorla")});
        QCOMPARE(QDir(child.home() + QStringLiteral("/data/vorla")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("vorla")});
        ::chmod(QFile::encodeName(child.dataDir()).constData(), 0700);
    }

    // A document with an error: the QML error is reported, start-up stops
    // after the services (no "engine" mark), no event loop runs, and the
    // result -1 shows as 255.
    void failedLoad()
    {
        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.start(QStringLiteral(VORLA_PROBE_ERROR));
        QVERIFY2(child.waitEnded(), "an event loop ran after a failed load");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 255);
        QVERIFY2(child.allText().contains(QLatin1String("NoSuchProbeType")), qPrintable(child.allText()));
        bool ok = false;
        checkTrace(child.traceLines(), {"qguiapplication", "fonts", "objects"}, &ok);
        QVERIFY2(ok, qPrintable(child.allText()));
    }

    // A root object that is not a window gets no first-frame hook: no mark,
    // and no quit even with "exit".
    void nonWindowRoot()
    {
        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.start(QStringLiteral(VORLA_PROBE_ITEM));
        QVERIFY2(child.waitForLine(QStringLiteral("vorla-startup engine ")), qPrintable(child.allText()));
        QTest::qWait(1000);
        QVERIFY2(child.running(), qPrintable(child.allText()));
        child.kill();
        bool ok = false;
        checkTrace(child.traceLines(), {"qguiapplication", "fonts", "objects", "engine"}, &ok);
        QVERIFY2(ok, qPrintable(child.allText()));
    }

    // The link comes from the application's Unicode argument list, scanned
    // from its second entry; names and version are set before QML sees them;
    // the services are still alive while the engine is torn down.
    void linkThroughArguments_data()
    {
        QTest::addColumn<QString>("program"); // null: the helper itself
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("sql");

        QTest::newRow("first link wins")
            << QString() << QStringList{"x", "vorla://query?sql=SELECT%201", "vorla://query?sql=SELECT%202"}
            << QStringLiteral("SELECT 1");
        QTest::newRow("euro") << QString() << QStringList{"vorla://query?sql=%E2%82%AC"} << QStringLiteral("\u20AC");
        QTest::newRow("plus") << QString() << QStringList{"vorla://query?sql=a+b"} << QStringLiteral("a+b");
        QTest::newRow("multi-line") << QString() << QStringList{"vorla://query?sql=SELECT%201%0AFROM%20t%0A"}
                                    << QStringLiteral("SELECT 1\nFROM t\n");
        QTest::newRow("raw non-ASCII argument") << QString() << QStringList{QStringLiteral("vorla://query?sql=SELECT 'Ä€'")}
                                                << QStringLiteral("SELECT 'Ä€'");
        QTest::newRow("upper-case scheme") << QString() << QStringList{"VORLA://query?sql=SELECT%201"} << QString();
        QTest::newRow("no link") << QString() << QStringList{} << QString();
        QTest::newRow("link as program path")
            << QStringLiteral("vorla://query?sql=SELECT%201") << QStringList{} << QString();
        QTest::newRow("link as program path, then a link")
            << QStringLiteral("vorla://query?sql=SELECT%201") << QStringList{"vorla://query?sql=SELECT%202"}
            << QStringLiteral("SELECT 2");
    }

    void linkThroughArguments()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, sql);

        ChildProcess child;
        QString workDir;
        if (!program.isNull()) {
            // Started as "vorla://…" itself: a relative path through a folder
            // named "vorla:" that links to the helper.
            workDir = child.home();
            const QString link = QDir::cleanPath(workDir + QLatin1Char('/') + program);
            QVERIFY(QDir().mkpath(QFileInfo(link).path()));
            QVERIFY(QFile::link(QStringLiteral(VORLA_PROBE_REPORT), link));
        }
        child.start(program.isNull() ? QStringLiteral(VORLA_PROBE_REPORT) : program, args, workDir);
        QVERIFY(child.waitEnded());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QString report = child.lineStarting(QStringLiteral("qml: probe-report "));
        QVERIFY2(!report.isEmpty(), qPrintable(child.allText()));
        const QJsonObject o = QJsonDocument::fromJson(report.toUtf8()).object();
        QCOMPARE(o.value(QStringLiteral("sql")).toString(), sql);
        QCOMPARE(o.value(QStringLiteral("organization")).toString(), QStringLiteral("vorla"));
        QCOMPARE(o.value(QStringLiteral("name")).toString(), QStringLiteral("vorla"));
        QCOMPARE(o.value(QStringLiteral("version")).toString(), QStringLiteral("0.44.10"));
        // The library fonts were registered by start-up itself.
        const QVariantList fonts = o.value(QStringLiteral("fonts")).toArray().toVariantList();
        for (const char *family : {"Inter", "JetBrains Mono", "Phosphor", "Phosphor-Thin", "Phosphor-Light",
                                   "Phosphor-Bold", "Phosphor-Fill", "Phosphor-Duotone"})
            QVERIFY2(fonts.contains(QString::fromLatin1(family)), family);
        const QString teardown = child.lineStarting(QStringLiteral("qml: probe-teardown "));
        QCOMPARE(QJsonDocument::fromJson("[" + teardown.toUtf8() + "]").array().at(0).toString(), sql);
    }

    // One run on a real X server: the first frame arrives through the render
    // loop that X uses (threaded where the GL driver allows), and the posted
    // quit ends the program.
    void underXvfb()
    {
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfbRun.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xauth")).isEmpty()) {
            if (TestServices::inCi())
                QFAIL("xvfb-run or xauth is missing: run scripts/install-deps");
            QSKIP("xvfb-run or xauth is missing: run scripts/install-deps");
        }
        // xvfb-run -a picks a free display by its lock file; another X server
        // started at the same moment can take it first, so that is retried.
        std::unique_ptr<ChildProcess> child;
        for (int attempt = 0; attempt < 3; ++attempt) {
            child = std::make_unique<ChildProcess>();
            child->setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            child->setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
            child->start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                                   QStringLiteral(VORLA_BINARY)});
            QVERIFY(child->waitEnded(60000));
            if (!child->allText().contains(QLatin1String("Xvfb failed to start")))
                break;
        }
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QVERIFY2(child->exitCode() == 0, qPrintable(child->allText()));
        bool ok = false;
        checkTrace(child->traceLines(), kAllMarks, &ok);
        QVERIFY2(ok, qPrintable(child->allText()));
    }
};

VORLA_TEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
