// Typing into a 1 MB script in the whole window (offscreen, software scene
// graph): the workspace's query editor with everything the program wires to
// its text (the tab's state, the hidden Markdown preview, the session's
// dirty mark), against a bare TextEdit with the same font and text in the
// same window. 100 printable keys in the middle of the script, each to the
// frame that shows it; wall time and the GUI thread's CPU time (the machine
// may be shared), target p95 <= 16 ms.
//
//   build/bench/typing/bench_typing
#include "apphost.h"
#include "benchsupport.h"
#include "quickbench.h"
#include "editortexts.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QtTest>

#include <memory>

using namespace apphost;


class BenchTyping : public QObject
{
    Q_OBJECT

    App m_app;
    QObject *m_ws = nullptr;

    struct Figures
    {
        Stats wall;
        Stats cpu;
    };

    Figures type100()
    {
        QList<double> wall, cpu;
        for (int i = 0; i < 100; ++i) {
            double c = 0;
            wall << frameAfter(m_app.window, [&] { QTest::keyClick(m_app.window, Qt::Key_X); }, &c);
            cpu << c;
        }
        return {statsOf(wall), statsOf(cpu)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_app.start());
        m_ws = m_app.workspace();
        QVERIFY(m_ws);
    }

    void keystroke1MB()
    {
        const QString text = highlightedSqlMegabyte();
        const int middle = int(text.indexOf(QLatin1Char('\n'), text.size() / 2)) + 1;

        // The peer, over the workspace in the same window.
        Figures peer;
        {
            QString error;
            const std::unique_ptr<QQuickItem> bare = bareTextEditOver(*m_app.engine, m_app.window, {960, 660}, &error);
            QVERIFY2(bare, qPrintable(error));
            auto *edit = bare->property("edit").value<QQuickItem *>();
            QVERIFY(edit);
            edit->setProperty("text", text);
            edit->forceActiveFocus();
            edit->setProperty("cursorPosition", middle);
            settleFrames(m_app.window);
            peer = type100();
            QCOMPARE(edit->property("length").toInt(), text.size() + 100);
        }
        settleFrames(m_app.window);

        call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", text);
        settleFrames(m_app.window);
        auto *editor = m_ws->property("queryEditor").value<QObject *>();
        QVERIFY(editor);
        QMetaObject::invokeMethod(editor, "setCursorPosition", Q_ARG(QVariant, middle));
        settleFrames(m_app.window);
        const Figures ours = type100();
        QCOMPARE(m_ws->property("currentSql").toString().size(), text.size() + 100);

        qInfo("BENCH keystroke to frame in a 1 MB script (%lld characters), workspace editor: wall median %.2f ms"
              " p95 %.2f ms, GUI-thread CPU median %.2f ms p95 %.2f ms (target p95 <= 16 ms): %s",
              qlonglong(text.size()), ours.wall.median, ours.wall.p95, ours.cpu.median, ours.cpu.p95,
              metOrMissed(ours.cpu.p95 <= 16));
        qInfo("BENCH the same keys in a bare TextEdit: wall median %.2f ms p95 %.2f ms, GUI-thread CPU median %.2f ms"
              " p95 %.2f ms; ratio by the CPU p95 %.2f",
              peer.wall.median, peer.wall.p95, peer.cpu.median, peer.cpu.p95, ours.cpu.p95 / peer.cpu.p95);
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
    BenchTyping bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_typing.moc"
