// ctest-labels: process
// The first frame's budget, counted rather than timed: the real program,
// started offscreen in a fresh home with VORLA_STARTUP_TRACE=exit, may hold at
// most kCeiling QML objects when its first frame is shown. Screens, pages,
// dialogs and panes not on that frame are made on first use; one made at
// start again (the Settings page alone holds several hundred objects) breaks
// the budget. Raise the ceiling only on purpose, in the commit that needs it.
#include "childprocess.h"
#include "testmain.h"

namespace {
// The home page shows the snippet library, the SSH configurations and the
// store-problem banner beside the connections and workspaces: 289 objects in
// a fresh home (its dialogs are wired as they are made, not by Connections
// objects waiting from the start).
constexpr int kCeiling = 295;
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
};

VORLA_TEST_MAIN(TestStartupObjects)
#include "tst_startupobjects.moc"
