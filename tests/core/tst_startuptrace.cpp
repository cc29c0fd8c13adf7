// The start-up trace state: which environment turns tracing on, when the
// program quits after its first frame, and how the time origin is read.
#include "startuptrace.h"
#include "testmain.h"

#include <QThread>

#include <atomic>
#include <cstdlib>
#include <vector>

namespace {
// Can stand for "now" because no accepted input in the rows below yields a negative origin.
const qint64 kNowSentinel = -1; // expected origin: "the moment it was read"

// Keeps an empty variable apart from an absent one, since the rows expect different results for
// them. With set false, value is ignored.
void setOrUnset(const char *name, const QByteArray &value, bool set)
{
    if (set)
        qputenv(name, value);
    else
        qunsetenv(name);
}
} // namespace

// Both data-driven tests feed rows to StartupTrace and swap kNowSentinel for a real time when
// comparing. The environment belongs to the whole process, and so does the first-frame flag: only
// firstFrameOnceAcrossThreads may call takeFirstFrame, because an earlier win elsewhere in this
// program would leave it with no winner.
class TestStartupTrace : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row, failed ones included, so no row inherits the
    // variables of the one before.
    void cleanup()
    {
        qunsetenv("VORLA_STARTUP_TRACE");
        qunsetenv("VORLA_STARTUP_T0");
    }

    void parseOrigin_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");

        // Input is in nanoseconds and the result in microseconds: 1700000000123456789 / 1000 drops
        // the final 789.
        QTest::newRow("nineteen digits") << QByteArray("1700000000123456789") << qint64(1700000000123456);
        QTest::newRow("truncates, never rounds") << QByteArray("1999") << qint64(1);
        // An origin of 0 is valid when division produces it, while the input "0" falls back to
        // now. The zero check therefore belongs on the input, not on the quotient.
        QTest::newRow("below one microsecond") << QByteArray("999") << qint64(0);
        QTest::newRow("leading zeros") << QByteArray("0005000") << qint64(5);
        QTest::newRow("largest 64-bit") << QByteArray("9223372036854775807") << qint64(9223372036854775);
        QTest::newRow("zero") << QByteArray("0") << kNowSentinel;
        QTest::newRow("negative") << QByteArray("-5") << kNowSentinel;
        QTest::newRow("letters") << QByteArray("abc") << kNowSentinel;
        QTest::newRow("empty") << QByteArray("") << kNowSentinel;
        // Number parsers often accept a sign or surrounding blanks; this row and the next demand
        // digits alone.
        QTest::newRow("plus sign") << QByteArray("+5000") << kNowSentinel;
        QTest::newRow("blank around") << QByteArray(" 5000 ") << kNowSentinel;
        QTest::newRow("hex prefix") << QByteArray("0x10") << kNowSentinel;
        QTest::newRow("fraction") << QByteArray("5000.5") << kNowSentinel;
        // One more than the largest signed value. This number and the twenty-digit one would still
        // fit an unsigned 64-bit integer, so parsing as unsigned would not reject them.
        QTest::newRow("above 64 bits") << QByteArray("9223372036854775808") << kNowSentinel;
        QTest::newRow("twenty digits") << QByteArray("17000000001234567890") << kNowSentinel;
    }

    void parseOrigin()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        // Differs from every expected origin above, so a fallback cannot pass for a parsed value.
        const qint64 now = 42424242;
        QCOMPARE(StartupTrace::parseOrigin(value, now), expected == kNowSentinel ? now : expected);
    }

    void fromEnvironment_data()
    {
        QTest::addColumn<bool>("traceSet");
        QTest::addColumn<QByteArray>("trace");
        QTest::addColumn<bool>("t0Set");
        QTest::addColumn<QByteArray>("t0");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("quit");
        QTest::addColumn<qint64>("origin");

        // With tracing off the origin is 0, not the current time; the last row shows that a valid
        // T0 does not change this.
        QTest::newRow("unset") << false << QByteArray() << false << QByteArray() << false << false << qint64(0);
        QTest::newRow("exit") << true << QByteArray("exit") << false << QByteArray() << true << true << kNowSentinel;
        QTest::newRow("EXIT is not exit") << true << QByteArray("EXIT") << false << QByteArray() << true << false << kNowSentinel;
        QTest::newRow("exit with blank") << true << QByteArray("exit ") << false << QByteArray() << true << false << kNowSentinel;
        QTest::newRow("empty value traces") << true << QByteArray("") << false << QByteArray() << true << false << kNowSentinel;
        QTest::newRow("any value traces") << true << QByteArray("1") << false << QByteArray() << true << false << kNowSentinel;
        QTest::newRow("origin from T0") << true << QByteArray("exit") << true << QByteArray("1700000000123456789")
                                        << true << true << qint64(1700000000123456);
        QTest::newRow("bad T0 means now") << true << QByteArray("") << true << QByteArray("abc")
                                          << true << false << kNowSentinel;
        QTest::newRow("T0 ignored without trace") << false << QByteArray() << true << QByteArray("1700000000123456789")
                                                  << false << false << qint64(0);
    }

    void fromEnvironment()
    {
        QFETCH(bool, traceSet);
        QFETCH(QByteArray, trace);
        QFETCH(bool, t0Set);
        QFETCH(QByteArray, t0);
        QFETCH(bool, enabled);
        QFETCH(bool, quit);
        QFETCH(qint64, origin);

        setOrUnset("VORLA_STARTUP_TRACE", trace, traceSet);
        setOrUnset("VORLA_STARTUP_T0", t0, t0Set);
        // The exact moment of the read is unknown, so two readings of the same clock bracket it.
        const qint64 before = StartupTrace::nowMicros();
        const StartupTrace t = StartupTrace::fromEnvironment();
        const qint64 after = StartupTrace::nowMicros();

        QCOMPARE(t.enabled(), enabled);
        QCOMPARE(t.quitAfterFirstFrame(), quit);
        if (origin == kNowSentinel) {
            QVERIFY2(t.originMicros() >= before && t.originMicros() <= after,
                     qPrintable(QString::number(t.originMicros())));
        } else {
            QCOMPARE(t.originMicros(), origin);
        }
    }

    // The first-frame hook may run on the render thread while the GUI thread
    // also sees frames: exactly one caller, ever, wins the once-flag.
    void firstFrameOnceAcrossThreads()
    {
        // Set before any thread starts, as each of them reads the environment.
        qputenv("VORLA_STARTUP_TRACE", "exit");
        std::atomic<int> winners{0};
        // Holds the threads back until all eight exist, so their calls overlap instead of running
        // one thread after another.
        std::atomic<bool> go{false};
        std::vector<QThread *> threads;
        for (int i = 0; i < 8; ++i) {
            threads.push_back(QThread::create([&] {
                // Each thread has its own object, so a single win among 800 calls proves that the
                // flag is shared between objects.
                StartupTrace t = StartupTrace::fromEnvironment();
                while (!go.load())
                    QThread::yieldCurrentThread();
                for (int n = 0; n < 100; ++n) {
                    if (t.takeFirstFrame())
                        ++winners;
                }
            }));
            threads.back()->start();
        }
        go = true;
        for (QThread *th : threads) {
            // The thread must have ended before its QThread is deleted, and all must have ended
            // before the count is final.
            QVERIFY(th->wait(10000));
            delete th;
        }
        QCOMPARE(winners.load(), 1);
        // A fresh object does not reset the flag.
        StartupTrace later = StartupTrace::fromEnvironment();
        QVERIFY(!later.takeFirstFrame());
    }
};

VORLA_TEST_MAIN(TestStartupTrace)
#include "tst_startuptrace.moc"
