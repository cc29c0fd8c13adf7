// The result panes over one huge text value, in the whole window (offscreen,
// software scene graph), from SQLite: a result of one row whose text is
// 5.7 MB, and one of 300 million characters. For each, the status bar's
// figures of the column (as a click asks for them) and a switch to Chart,
// Profile and Pivot, each to the pane's answer on screen: the GUI thread's
// longest stall (a 5 ms heartbeat; target <= 100 ms), the longest gap between
// frames, and the growth of the resident memory over the switch. Beside
// them the same switch on a result of one short text, the peer: the huge
// value must cost the panes what a short one does, as their labels are the
// grid's first thousand characters.
//
//   build/bench/hugevalue/bench_hugevalue
#include "workspacebench.h"
#include "benchsupport.h"
#include "framegaps.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "testenv.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace apphost;

namespace {
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
} // namespace

class BenchHugeValue : public QObject, WorkspaceBench
{
    Q_OBJECT

    QTemporaryDir m_dir{QStringLiteral(VORLA_BUILD_DIR "/bench-hugevalue-XXXXXX")};

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_app.start());
        m_app.window->resize(1400, 900);
        m_ws = m_app.workspace();
        QVERIFY(m_ws);
        m_app.window->setProperty("_page", 1);
        QVERIFY(connectInWorkspace(m_app, m_ws, {{"name", "bench-huge"}, {"driver", "QSQLITE"},
                                                 {"database", m_dir.filePath(QStringLiteral("huge.sqlite"))}}));
    }

    void panes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<qlonglong>("length");
        QTest::newRow("short text (peer)") << QStringLiteral("SELECT 'short' AS big, 1 AS n") << 5LL;
        QTest::newRow("5.7 MB") << QStringLiteral("SELECT replace(hex(zeroblob(2850000)), '0', 'x') AS big, 1 AS n")
                                << 5700000LL;
        QTest::newRow("300 million characters")
            << QStringLiteral("SELECT replace(hex(zeroblob(150000000)), '0', 'x') AS big, 1 AS n") << 300000000LL;
    }

    void panes()
    {
        QFETCH(QString, sql);
        QFETCH(qlonglong, length);
        show(0);
        QVERIFY(run(sql));
        QCOMPARE(model()->rowCount(), 1);
        QCOMPARE(qlonglong(model()->cellValue(0, 0).size()), length);
        settle();
        QQuickItem *spinner = m_app.window->contentItem();
        struct Pane
        {
            int index;
            const char *name;
        };
        {
            // The status bar's figures of the column, as a click on the cell
            // asks for them.
            QQuickItem *table = pane("resultsTable");
            QVERIFY(table);
            table->setProperty("_selCol", -1);
            settle();
            const FrameGaps g = FrameGaps::record(
                *m_app.window, spinner, [&] { table->setProperty("_selCol", 0); },
                [&] { return evalIn(table, QStringLiteral("columnStats !== null && columnStats.count === 1")).toBool(); },
                120000);
            qInfo("BENCH %s, status figures: GUI stall %.1f ms (its own CPU %.1f ms) (target <= 100: %s), "
                  "to the figures %.1f ms", QTest::currentDataTag(), g.longestStall, g.stallCpu,
                  g.longestStall <= 100 ? "met" : "MISSED", g.toDone);
            QVERIFY(g.toDone >= 0);
            table->setProperty("_selCol", -1);
        }
        for (const Pane &p : {Pane{2, "chartView"}, Pane{3, "profilePanel"}, Pane{5, "pivotView"}}) {
            show(0);
            const double before = residentMb();
            const FrameGaps g = FrameGaps::record(
                *m_app.window, spinner, [&] { m_ws->setProperty("_resultsPane", p.index); },
                [&] {
                    QQuickItem *view = pane(p.name);
                    return view && evalIn(view, QStringLiteral("!_analysis.working && !!_analysis.result")).toBool();
                },
                120000);
            const double grown = residentMb() - before;
            qInfo("BENCH %s, %s: GUI stall %.1f ms (its own CPU %.1f ms) (target <= 100: %s), frame gap %.1f ms, "
                  "to the answer %.1f ms, resident memory %+.0f MB",
                  QTest::currentDataTag(), p.name, g.longestStall, g.stallCpu, g.longestStall <= 100 ? "met" : "MISSED",
                  g.longestGap, g.toDone, grown);
            QVERIFY2(g.toDone >= 0, p.name);
        }
        show(0);
    }
};

int main(int argc, char *argv[])
{
    TestEnv::prepare();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    LibraryFonts::registerAll();
    BenchHugeValue bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_hugevalue.moc"
