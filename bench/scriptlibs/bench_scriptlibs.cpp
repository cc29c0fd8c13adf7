// The interface's script libraries on large inputs, run in a QML engine as the
// workspace runs them: Guard.check over 10,000 statements, Fmt.format on a
// script of 5,000, 10,000 and 20,000 lines (about 300 KB to 1.2 MB) and on
// 10,000 literals; and the run's reading of a 1 MB text with about 50,000
// quotes for its parameters (SqlText, in C++). Each figure is the median of
// several runs; the "linear" rows compare an input with one twice its size.
// Then "Format" of the 20,000 lines in the workspace's editor, in the whole
// window (offscreen, software scene graph): the GUI thread's longest stall
// until the formatted text is in the editor, beside the same work done on
// the window's thread (the formatter called there, then the editor's
// replacement) and beside a bare TextEdit given the formatted text in one
// edit. Targets: no stall over 100 ms (reported), and the stall at most
// 1.25 times the bare TextEdit's by the GUI thread's CPU time (checked): the
// text area's own layout of the new text stays on the window's thread.
//
//   build/bench/scriptlibs/bench_scriptlibs
#include "apphost.h"
#include "framegaps.h"
#include "quickbench.h"
#include "sqltext.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
// moc cannot read raw string literals: the host document line by line.
const QByteArray kHost =
    "import QtQml\n"
    "import \"qrc:/qt/qml/Vorla/src/qml/common/guard.js\" as Guard\n"
    "import \"qrc:/qt/qml/Vorla/src/qml/workspace/format.js\" as Fmt\n"
    "QtObject {\n"
    "    property var input\n"
    "    property string driver\n"
    "    property var result\n"
    "    function guardConfirm() {\n"
    "        result = Guard.check(input, { id: \"b\", confirmDelete: true, confirmDrop: true,\n"
    "                                      confirmTruncate: true, confirmUpdateWithoutWhere: true })\n"
    "    }\n"
    "    function guardReadOnly() { result = Guard.check(input, { id: \"b\", readOnly: true }) }\n"
    "    function format() { result = Fmt.format(input, driver) }\n"
    "    function resultLength() { return typeof result === \"string\" ? result.length : (result ? result.length : 0) }\n"
    "}\n";

double medianMs(const std::function<void()> &run, int rounds = 7)
{
    QList<double> ms;
    run(); // warm up: the engine compiles hot functions on later calls
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

QStringList statements(int count)
{
    static const char *kinds[] = {
        "SELECT id, name, 'it''s %1' FROM users WHERE id = %1",
        "-- adjust %1\nUPDATE accounts SET balance = balance - 1 WHERE id = %1",
        "DELETE FROM sessions WHERE expires < %1",
        "WITH a AS (SELECT %1 AS x) SELECT * FROM a",
        "/* batch %1 */ SELECT * FROM log WHERE note = 'copy into %1'",
        "EXPLAIN ANALYZE SELECT * FROM t WHERE x = %1",
        "SET search_path TO app_%1",
        "SELECT a INTO @v%1 FROM t LIMIT 1",
    };
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::fromLatin1(kinds[i % 8]).arg(i);
    return out;
}

QStringList readStatements(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << (i % 2 ? QStringLiteral("-- read %1\nSELECT * FROM t WHERE note = 'x %1'").arg(i)
                      : QStringLiteral("WITH a AS (SELECT %1) SELECT * FROM a").arg(i));
    return out;
}

// About 80 characters a line with four quotes: 1 MB holds about 50,000.
QString paramText(int bytes, int *quotes)
{
    QString s;
    int i = 0;
    while (s.size() < bytes) {
        s += QStringLiteral("SELECT a, 'v%1' AS x FROM t WHERE b = :b%2 AND c = 'y' -- note %1\n")
                 .arg(i).arg(i % 50);
        ++i;
    }
    if (quotes)
        *quotes = int(s.count(QLatin1Char('\'')));
    return s;
}

QString script(int lines)
{
    static const char *kinds[] = {
        "SELECT a, b, count(*) AS n FROM orders o LEFT JOIN items i ON i.o = o.id",
        "WHERE o.created_at > '2024-01-01' AND o.note <> 'it''s' GROUP BY a, b",
        "ORDER BY n DESC LIMIT 10; -- top ten",
        "UPDATE orders SET state = 'done' WHERE id IN (SELECT id FROM q);",
        "/* nightly clean-up */ DELETE FROM sessions WHERE expires < now();",
    };
    QString s;
    for (int i = 0; i < lines; ++i)
        s += QString::fromLatin1(kinds[i % 5]) + QLatin1Char('\n');
    return s;
}

QString literals(int count)
{
    QString s = QStringLiteral("INSERT INTO t (a, b) VALUES\n");
    for (int i = 0; i < count / 2; ++i)
        s += QStringLiteral("('name %1', 'O''Brien -- %1')%2\n").arg(i).arg(i + 1 < count / 2 ? "," : ";");
    return s;
}
}

class BenchScriptLibs : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_host;

    double time(const QVariant &input, const char *method, const QString &driver = QString())
    {
        m_host->setProperty("input", input);
        m_host->setProperty("driver", driver);
        return medianMs([&] { QMetaObject::invokeMethod(m_host.get(), method); });
    }

    void report(const QString &what, double ms, double target)
    {
        qInfo().noquote() << QStringLiteral("%1: %2 ms (target < %3 ms)%4")
                                 .arg(what).arg(ms, 0, 'f', 1).arg(target)
                                 .arg(ms < target ? QString() : QStringLiteral("  OVER TARGET"));
    }

    void linear(const QString &what, const QVariant &one, const QVariant &two, const char *method,
                const QString &driver = QString())
    {
        const double a = time(one, method, driver);
        const double b = time(two, method, driver);
        qInfo().noquote() << QStringLiteral("%1 linear: %2 ms -> %3 ms at twice the size (ratio %4)")
                                 .arg(what).arg(a, 0, 'f', 1).arg(b, 0, 'f', 1).arg(b / a, 0, 'f', 2);
    }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData(kHost, QUrl(QStringLiteral("qrc:/bench/Host.qml")));
        m_host.reset(component.create());
        QVERIFY2(m_host, qPrintable(component.errorString()));
    }

    void guard()
    {
        const QStringList mixed = statements(10000);
        report(QStringLiteral("Guard.check, 10,000 statements, confirmations"),
               time(mixed, "guardConfirm"), 100);
        report(QStringLiteral("Guard.check, 10,000 statements, read-only (all admitted)"),
               time(readStatements(10000), "guardReadOnly"), 100);
        QCOMPARE(m_host->property("result").isNull(), true);
    }

    // What the parameter dialog is given: the run's one lexing of its text
    // with its placeholders, and the text filled in from it.
    void params()
    {
        int quotes = 0;
        const QString text = paramText(1 << 20, &quotes);
        qInfo().noquote() << "parameter text:" << text.size() << "characters," << quotes << "quotes";
        const auto read = [](const QString &t, const QString &driver) {
            return medianMs([&] { QCOMPARE(SqlText(t, driver).placeholders().size(), 50); });
        };
        report(QStringLiteral("SqlText placeholders, 1 MB"), read(text, QString()), 100);
        const SqlText lexed(text, QStringLiteral("QMYSQL"));
        QMap<QString, QString> values;
        for (const SqlText::Placeholder &p : lexed.placeholders())
            values.insert(p.name, QStringLiteral("it's ") + p.name);
        qInfo().noquote() << QStringLiteral("SqlText::filled, 1 MB, %1 places, MySQL escaping: %2 ms")
                                 .arg(lexed.occurrences().size())
                                 .arg(medianMs([&] { QVERIFY(lexed.filled(values).text().size() > text.size()); }), 0,
                                      'f', 1);
        const QString twice = paramText(2 << 20, nullptr);
        const double a = read(text, QString());
        const double b = read(twice, QString());
        qInfo().noquote() << QStringLiteral("SqlText placeholders linear: %1 ms -> %2 ms at twice the size (ratio %3)")
                                 .arg(a, 0, 'f', 1).arg(b, 0, 'f', 1).arg(b / a, 0, 'f', 2);
    }

    void formatter()
    {
        const QString text = script(5000);
        qInfo().noquote() << "script:" << text.size() << "characters," << text.count(QLatin1Char('\n')) << "lines";
        report(QStringLiteral("Fmt.format, 5,000 lines"), time(text, "format"), 300);
        report(QStringLiteral("Fmt.format, 5,000 lines, PostgreSQL"), time(text, "format", QStringLiteral("QPSQL")), 300);
        const QString lits = literals(10000);
        qInfo().noquote() << "literals:" << lits.size() << "characters," << lits.count(QLatin1Char('\'')) << "quotes";
        report(QStringLiteral("Fmt.format, 10,000 literals"), time(lits, "format"), 200);
        report(QStringLiteral("Fmt.format, 10,000 literals, MySQL"), time(lits, "format", QStringLiteral("QMYSQL")), 200);
        // A long word full of "$" (a fuzz input once took seconds).
        const QString dollars = QStringLiteral("SELECT a") + QString(8000, QLatin1Char('$')) + QStringLiteral(" FROM t");
        report(QStringLiteral("Fmt.format, PostgreSQL, a word of 8,000 \"$\""), time(dollars, "format", QStringLiteral("QPSQL")), 50);
        linear(QStringLiteral("Fmt.format word of \"$\""), dollars,
               QStringLiteral("SELECT a") + QString(16000, QLatin1Char('$')) + QStringLiteral(" FROM t"), "format",
               QStringLiteral("QPSQL"));
        // 5,000, 10,000 and 20,000 lines: each doubling about doubles the
        // time. The workspace formats on a worker's thread; what the window
        // pays is measured below.
        const double at5 = time(text, "format");
        const double at10 = time(script(10000), "format");
        const double at20 = time(script(20000), "format");
        qInfo().noquote() << QStringLiteral("Fmt.format script: 5,000 lines %1 ms, 10,000 lines %2 ms, 20,000 lines %3 ms;"
                                            " ratios %4 and %5 at twice the size (linear: about 2)")
                                 .arg(at5, 0, 'f', 1).arg(at10, 0, 'f', 1).arg(at20, 0, 'f', 1)
                                 .arg(at10 / at5, 0, 'f', 2).arg(at20 / at10, 0, 'f', 2);
        QVERIFY2(at20 / at10 < 2.5, qPrintable(QString::number(at20 / at10)));
        linear(QStringLiteral("Fmt.format literals"), lits, literals(20000), "format");
    }

    // The user's "Format" of 20,000 lines (1.2 MB) in the workspace, to the
    // formatted text in the editor; beside it the same text formatted on the
    // window's thread and put in the editor the same way.
    void formatInWorkspace()
    {
        apphost::App app;
        QVERIFY(app.start());
        app.window->resize(1400, 900);
        QObject *ws = app.workspace();
        QVERIFY(ws);
        app.window->setProperty("_page", 1);
        QObject *tabs = apphost::wsPart(ws, "workspaceTabs");
        QObject *commands = apphost::wsPart(ws, "workspaceCommands");
        auto *editor = ws->property("queryEditor").value<QObject *>();
        QVERIFY(tabs && commands && editor);
        QQuickItem *area = namedItem(qobject_cast<QQuickItem *>(editor), QStringLiteral("_edit"));
        QVERIFY(area);
        const QString text = script(20000);
        m_host->setProperty("input", text);
        m_host->setProperty("driver", QString());
        QMetaObject::invokeMethod(m_host.get(), "format");
        const QString formatted = m_host->property("result").toString();
        QVERIFY(formatted != text);
        QQuickItem *spinner = app.window->contentItem();

        // The peer: a bare TextEdit over the workspace in the same window,
        // its whole text replaced by the formatted one in one edit, as the
        // editor does.
        QList<double> bare, bareCpu;
        for (int round = 0; round < 3; ++round) {
            QString error;
            const std::unique_ptr<QQuickItem> peer = bareTextEditOver(*app.engine, app.window, app.window->size(), &error);
            QVERIFY2(peer, qPrintable(error));
            auto *edit = peer->property("edit").value<QQuickItem *>();
            edit->setProperty("text", text);
            settleFrames(app.window);
            const FrameGaps g = FrameGaps::record(
                *app.window, spinner, [&] { apphost::call(peer.get(), "replaceAll", formatted); }, [] { return true; });
            QCOMPARE(edit->property("length").toInt(), int(formatted.size()));
            bare << g.longestStall;
            bareCpu << g.stallCpu;
        }
        settleFrames(app.window);

        QList<double> onThread, ours, oursCpu, toText;
        for (int round = 0; round < 3; ++round) {
            apphost::call(tabs, "editorSetSql", text);
            settleFrames(app.window);
            const FrameGaps peer = FrameGaps::record(
                *app.window, spinner,
                [&] {
                    QMetaObject::invokeMethod(m_host.get(), "format");
                    apphost::call(editor, "replaceSql", m_host->property("result"));
                },
                [] { return true; });
            QCOMPARE(ws->property("currentSql").toString(), formatted);
            onThread << peer.longestStall;

            apphost::call(tabs, "editorSetSql", text);
            settleFrames(app.window);
            const FrameGaps g = FrameGaps::record(
                *app.window, spinner, [&] { apphost::call(ws, "_formatSql"); },
                [&] { return !commands->property("formatting").toBool(); });
            QVERIFY(g.toDone >= 0);
            QCOMPARE(ws->property("currentSql").toString(), formatted);
            // Done means in the text area, not only in the editor's text.
            QCOMPARE(area->property("text").toString(), formatted);
            ours << g.longestStall;
            oursCpu << g.stallCpu;
            toText << g.toDone;
        }
        const double stall = statsOf(ours).median;
        qInfo("BENCH Format of 20,000 lines (%lld characters) in the workspace: GUI stall median %.1f ms, max %.1f ms"
              " (its own CPU %.1f ms) (target <= 100: %s), to the formatted text %.1f ms; formatted on the"
              " window's thread: GUI stall median %.1f ms; a bare TextEdit given the formatted text: GUI stall"
              " median %.1f ms (its own CPU %.1f ms)",
              qlonglong(text.size()), stall, statsOf(ours).max, statsOf(oursCpu).median, metOrMissed(stall <= 100),
              statsOf(toText).median, statsOf(onThread).median, statsOf(bare).median, statsOf(bareCpu).median);
        // What stays on the window's thread is the text area laying out
        // the new text, which the bare TextEdit pays as well: the editor
        // adds at most a quarter to it. Judged by the thread's own CPU time
        // within the stall, which other load on the machine moves less.
        const double ratio = statsOf(oursCpu).median / statsOf(bareCpu).median;
        qInfo("BENCH Format's GUI-thread CPU in the stall / the bare TextEdit's: %.2f (target <= 1.25)", ratio);
        QVERIFY2(ratio <= 1.25, qPrintable(QString::number(ratio)));
    }
};

int main(int argc, char **argv)
{
    TestEnv::prepare();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    BenchScriptLibs bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_scriptlibs.moc"
