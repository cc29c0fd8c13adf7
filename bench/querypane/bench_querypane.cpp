// The query editor and the output console on an offscreen window with the
// software scene graph, against the program's own services on a fresh data
// folder below the build directory. Every figure runs from the input to the
// first frame after it.
//
//   build/bench/querypane/bench_querypane                 all of them
//   build/bench/querypane/bench_querypane keystroke       one of them
//   build/bench/querypane/bench_querypane keystroke1MB    a keystroke in 1 MB
#include "appservices.h"
#include "benchsupport.h"
#include "quickbenchmain.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "editortexts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(VorlaPlugin)

namespace {
QString g_root;
} // namespace

class BenchQueryPane : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<AppServices> m_services;

    QQuickItem *make(const QString &source) { return makeItem(m_engine, m_window.get(), source); }

    // The query editor holding `text` with the caret at `caret`, settled.
    QQuickItem *queryEditor(const QString &text, int caret)
    {
        QQuickItem *editor = make(QStringLiteral("import QtQuick\nimport Vorla\nQueryEditor { width: 960; height: 660 }"));
        if (!editor)
            return nullptr;
        QMetaObject::invokeMethod(editor, "setSql", Q_ARG(QVariant, text));
        settle();
        QMetaObject::invokeMethod(editor, "setCursorPosition", Q_ARG(QVariant, caret));
        settle();
        return editor;
    }

    // The peer of the editor's figures: a bare TextEdit with the same font in
    // a Flickable; its `edit` is the text area.
    QQuickItem *bareTextEdit()
    {
        return make(QStringLiteral(
                "import QtQuick\nimport Kavrin\nFlickable { width: 960; height: 660; clip: true\n"
                "  contentWidth: _e.contentWidth; contentHeight: _e.contentHeight\n"
                "  property alias edit: _e\n"
                "  TextEdit { id: _e; width: 16384; focus: true; textFormat: TextEdit.PlainText; wrapMode: TextEdit.NoWrap\n"
                "    font.family: Theme.fontFamilyMono; font.pixelSize: Theme.textSm } }"));
    }

    void settle()
    {
        settleFrames(m_window.get());
    }

    double toFrame(const std::function<void()> &action)
    {
        QSignalSpy frame(m_window.get(), &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        t.start();
        action();
        m_window->update();
        if (frame.count() == 0 && !frame.wait(10000))
            return -1;
        return t.nsecsElapsed() / 1e6;
    }

    std::unique_ptr<QObject> m_themeRef;

    QObject *theme()
    {
        if (!m_themeRef) {
            QQmlComponent component(&m_engine);
            component.setData("import QtQml\nimport Kavrin\nQtObject { property QtObject theme: Theme }",
                              QUrl(QStringLiteral("file:///bench-theme.qml")));
            m_themeRef.reset(component.create());
        }
        return m_themeRef ? m_themeRef->property("theme").value<QObject *>() : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nWindow { width: 1000; height: 700; visible: true }",
                          QUrl(QStringLiteral("file:///bench-window.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanupTestCase()
    {
        m_themeRef.reset();
        m_window.reset();
        m_services.reset();
    }

    // 100 printable keys in the middle of 5,000 highlighted lines, each to
    // its frame.
    void keystroke()
    {
        const QString text = highlightedSqlLines(5000);
        // The peer: the library's code editor with the same text, without
        // highlighting.
        QList<double> peer;
        {
            std::unique_ptr<QQuickItem> bare(make(QStringLiteral(
                "import QtQuick\nimport Kavrin\nCodeEditor { width: 960; height: 660; lineHeight: 1.3 }")));
            QVERIFY(bare);
            bare->setProperty("code", text);
            settle();
            QMetaObject::invokeMethod(bare.get(), "replaceRange", Q_ARG(QVariant, lineStart(text, 2500)),
                                      Q_ARG(QVariant, lineStart(text, 2500)), Q_ARG(QVariant, QString()));
            settle();
            for (int i = 0; i < 100; ++i)
                peer << toFrame([&] { QTest::keyClick(m_window.get(), Qt::Key_X, Qt::NoModifier); });
        }
        settle();
        std::unique_ptr<QQuickItem> editor(queryEditor(text, lineStart(text, 2500)));
        QVERIFY(editor);
        QList<double> times;
        for (int i = 0; i < 100; ++i)
            times << toFrame([&] { QTest::keyClick(m_window.get(), Qt::Key_X, Qt::NoModifier); });
        QVERIFY(!times.contains(-1));
        QCOMPARE(editor->property("sql").toString().size(), text.size() + 100);
        const Stats s = statsOf(times);
        const Stats b = statsOf(peer);
        qInfo("Keystroke to frame, 5,000 highlighted lines, caret at line 2,500: median %.2f ms, p95 %.2f ms"
              " (target median < 16 ms); the code editor without highlighting: median %.2f ms, p95 %.2f ms",
              s.median, s.p95, b.median, b.p95);
        QTest::setBenchmarkResult(s.median, QTest::WalltimeMilliseconds);
        QVERIFY2(s.median < 16, qPrintable(QString::number(s.median)));
    }

    // 100 printable keys in the middle of a 1 MB script, each to its
    // frame, in the query editor (highlighter, gutter, completion off) and,
    // as the peer, in a bare TextEdit with the same font and text. GUI-thread
    // CPU time beside the wall time: the machine may be shared.
    void keystroke1MB()
    {
        const QString text = highlightedSqlMegabyte();
        const int middle = int(text.indexOf(QLatin1Char('\n'), text.size() / 2)) + 1;
        const auto run = [&](const char *what) {
            QList<double> wall, cpu;
            for (int i = 0; i < 100; ++i) {
                double c = 0;
                wall << frameAfter(m_window.get(), [&] { QTest::keyClick(m_window.get(), Qt::Key_X); }, &c);
                cpu << c;
            }
            const Stats w = statsOf(wall);
            const Stats c = statsOf(cpu);
            qInfo("Keystroke to frame in 1 MB (%lld characters), %s: wall median %.2f ms p95 %.2f ms;"
                  " GUI-thread CPU median %.2f ms p95 %.2f ms",
                  qlonglong(text.size()), what, w.median, w.p95, c.median, c.p95);
            return c.p95;
        };
        double peerP95 = 0;
        {
            std::unique_ptr<QQuickItem> bare(bareTextEdit());
            QVERIFY(bare);
            auto *edit = bare->property("edit").value<QQuickItem *>();
            QVERIFY(edit);
            edit->setProperty("text", text);
            edit->forceActiveFocus();
            edit->setProperty("cursorPosition", middle);
            settle();
            peerP95 = run("bare TextEdit");
            QCOMPARE(edit->property("length").toInt(), text.size() + 100);
        }
        settle();
        std::unique_ptr<QQuickItem> editor(queryEditor(text, middle));
        QVERIFY(editor);
        const double p95 = run("query editor");
        QCOMPARE(editor->property("sql").toString().size(), text.size() + 100);
        qInfo("1 MB keystroke GUI-thread CPU p95: query editor %.2f ms (target <= 16 ms), bare TextEdit %.2f ms:"
              " %s", p95, peerP95, p95 <= 16 ? "met" : "MISSED");
    }

    // Five seconds with the caret in 2,000 highlighted lines and nothing
    // typed: the frames drawn and the CPU time of all threads, against a bare
    // TextEdit with the same font and text, focused alike.
    void idleFocused()
    {
        const QString text = highlightedSqlLines(2000);
        IdleCost peer;
        {
            std::unique_ptr<QQuickItem> bare(bareTextEdit());
            QVERIFY(bare);
            auto *edit = bare->property("edit").value<QQuickItem *>();
            edit->setProperty("text", text);
            edit->forceActiveFocus();
            edit->setProperty("cursorPosition", lineStart(text, 10));
            settle();
            peer = idleCost(m_window.get(), 5000);
        }
        settle();
        std::unique_ptr<QQuickItem> editor(queryEditor(text, lineStart(text, 10)));
        QVERIFY(editor);
        auto *edit = editor->findChild<QQuickItem *>(QStringLiteral("_edit"));
        QVERIFY(edit);
        edit->forceActiveFocus();
        QVERIFY(edit->hasActiveFocus());
        settle();
        const IdleCost ours = idleCost(m_window.get(), 5000);
        qInfo("Idle 5 s with the caret in the query editor: %.2f %% of one core in all threads (target < 2: %s), "
              "%d frames; bare TextEdit %.2f %%, %d frames",
              ours.percentOfCore, metOrMissed(ours.percentOfCore < 2), ours.frames, peer.percentOfCore, peer.frames);
    }

    // Light to dark and back over 10,000 highlighted lines: every one of the
    // five colours changes, each re-colouring the whole text.
    void themeSwitch()
    {
        const QString text = highlightedSqlLines(10000);
        std::unique_ptr<QQuickItem> editor(make(QStringLiteral(
            "import QtQuick\nimport Vorla\nQueryEditor { width: 960; height: 660 }")));
        QVERIFY(editor);
        // The peer: the same text written anew, laid out and highlighted
        // from scratch.
        QList<double> fresh;
        for (int i = 0; i < 3; ++i) {
            QMetaObject::invokeMethod(editor.get(), "setSql", Q_ARG(QVariant, QString()));
            settle();
            fresh << toFrame([&] { QMetaObject::invokeMethod(editor.get(), "setSql", Q_ARG(QVariant, text)); });
        }
        QObject *t = theme();
        QVERIFY(t);
        const bool dark = t->property("dark").toBool();
        settle();
        QList<double> times;
        for (int i = 0; i < 6; ++i) {
            times << toFrame([&] { t->setProperty("dark", !t->property("dark").toBool()); });
            settle();
        }
        t->setProperty("dark", dark);
        const Stats s = statsOf(times);
        qInfo("Theme switch re-highlighting 10,000 lines, to the frame: median %.1f ms, max %.1f ms"
              " (target < 300 ms); the same text written anew to its frame: median %.1f ms",
              s.median, s.max, statsOf(fresh).median);
        QTest::setBenchmarkResult(s.median, QTest::WalltimeMilliseconds);
        QVERIFY2(s.median < 300, qPrintable(QString::number(s.median)));
    }

    // 2,000 entries held, half of them the console's connection; each new
    // entry (of either connection) rebuilds the console.
    void consoleRebuild()
    {
        LogManager &log = m_services->logManager();
        log.clear();
        for (int i = 0; i < LogManager::MaxEntries; ++i) {
            const bool mine = i % 2 == 0;
            const bool failed = i % 10 == 0;
            QVariantMap detail{{QStringLiteral("sql"), QStringLiteral("SELECT id, name\n  FROM users WHERE id = %1").arg(i)},
                               {QStringLiteral("startedAt"), QStringLiteral("2026-12-19 08:00:00.000")}};
            if (failed)
                detail.insert(QStringLiteral("error"), QStringLiteral("no such column: <x> & y"));
            log.append(failed ? QStringLiteral("error") : QStringLiteral("info"), QStringLiteral("QUERY"),
                       mine ? QStringLiteral("bench") : QStringLiteral("elsewhere"),
                       failed ? QStringLiteral("failed after 3 ms") : QStringLiteral("1 row retrieved in 2 ms"), detail);
        }
        std::unique_ptr<QQuickItem> console(make(QStringLiteral(
            "import QtQuick\nimport Vorla\nOutputConsole { width: 960; height: 400; connectionName: \"bench\" }")));
        QVERIFY(console);
        settle();
        QCOMPARE(console->property("_model").value<QObject *>()->property("entryCount").toInt(), LogManager::MaxEntries / 2);
        QList<double> mine;
        QList<double> theirs;
        for (int i = 0; i < 40; ++i) {
            const bool own = i % 2 == 0;
            const double ms = toFrame([&] {
                log.append(QStringLiteral("info"), QStringLiteral("QUERY"),
                           own ? QStringLiteral("bench") : QStringLiteral("elsewhere"),
                           QStringLiteral("1 row retrieved in 2 ms"),
                           {{QStringLiteral("sql"), QStringLiteral("SELECT 1")}});
            });
            (own ? mine : theirs) << ms;
            settle();
        }
        const Stats a = statsOf(mine);
        const Stats b = statsOf(theirs);
        qInfo("Output console with 2,000 entries held, new entry to frame: its own connection median %.2f ms"
              " (p90 %.2f), another connection median %.2f ms (p90 %.2f) (target < 30 ms)",
              a.median, a.p90, b.median, b.p90);
        QTest::setBenchmarkResult(qMax(a.median, b.median), QTest::WalltimeMilliseconds);
        QVERIFY2(a.median < 30, qPrintable(QString::number(a.median)));
        log.clear();
    }
};

int main(int argc, char **argv)
{
    return runQuickBench<BenchQueryPane>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("querypane"), &g_root);
}

#include "bench_querypane.moc"
