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
constexpr int kCeiling = 150;
const QString kCountLine = QStringLiteral("vorla-startup-objects ");
}

class TestStartupObjects : public QObject
{
    Q_OBJECT

private slots:
    void firstFrameStaysWithinItsObjectBudget()
    {
        ChildProcess child;
        child.setEnv(QStringLiteral("VORLA_STARTUP_TRACE"), QStringLiteral("exit"));
        child.setEnv(QStringLiteral("VORLA_STARTUP_OBJECTS"), QStringLiteral("1"));
        child.start(QStringLiteral(VORLA_BINARY));
        QVERIFY(child.waitStarted());
        QVERIFY2(child.waitEnded(60000), qPrintable(child.allText()));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        // The count comes once, after the first frame's mark.
        const QStringList lines = child.traceLines();
        int frameAt = -1;
        int countAt = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).startsWith(QLatin1String("vorla-startup firstframe ")))
                frameAt = i;
            if (lines.at(i).startsWith(kCountLine)) {
                QCOMPARE(countAt, -1);
                countAt = i;
            }
        }
        QVERIFY2(frameAt >= 0 && countAt > frameAt, qPrintable(lines.join('\n')));
        bool ok = false;
        const int objects = lines.at(countAt).mid(kCountLine.size()).toInt(&ok);
        QVERIFY2(ok, qPrintable(lines.at(countAt)));
        qInfo("QML objects at the first frame: %d (ceiling %d)", objects, kCeiling);
        // The home screen's top bar, its lists and its visible page at least.
        QVERIFY2(objects >= 50, qPrintable(lines.at(countAt)));
        QVERIFY2(objects <= kCeiling,
                 qPrintable(QStringLiteral("%1 QML objects at the first frame, ceiling %2").arg(objects).arg(kCeiling)));
    }
};

VORLA_TEST_MAIN(TestStartupObjects)
#include "tst_startupobjects.moc"
