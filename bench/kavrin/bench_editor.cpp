// The code editor and the schema browser under the offscreen platform with
// the software scene graph, the set-up of the library's tests. Interaction
// figures run from the input to the first frame after it.
//
//   build/bench/kavrin/bench_kavrin_editor                 all of them
//   build/bench/kavrin/bench_kavrin_editor keystroke       one of them
#include "benchsupport.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "quickbenchmain.h"
#include "editortexts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Lines of SQL of varied length, about 60 characters on average: 20,000
// lines are some 1.2 MB.
QString sqlLines(int count)
{
    static const char *const shapes[] = {
        "SELECT o.id, o.total, c.name FROM orders o JOIN customers c ON c.id = o.customer_id",
        "  WHERE o.created_at >= '2024-01-01' AND o.status <> 'cancelled'",
        "  ORDER BY o.total DESC LIMIT %1;",
        "UPDATE stock SET quantity = quantity - 1 WHERE item_id = %1;",
        "-- nightly figures",
        "INSERT INTO audit (actor, action, at) VALUES ('batch', 'sync', now());",
        "SELECT count(*) FROM events WHERE kind = 'login' GROUP BY day;",
        "",
    };
    return repeatLines(shapes, count);
}


// A script expression for `tables` tables of `columns` columns in one schema.
QString schemaList(int tables, int columns)
{
    return QStringLiteral("(function () { const tables = []; for (let t = 0; t < %1; ++t) { const cols = [];"
                          " for (let c = 0; c < %2; ++c) cols.push({ name: 'column_' + c, type: 'integer',"
                          " pk: c === 0, fk: false, nullable: c % 2 === 0 });"
                          " tables.push({ name: 'table_' + t, type: t % 10 === 0 ? 'view' : 'table', columns: cols }) }"
                          " return [{ name: 'public', tables: tables }] })()").arg(tables).arg(columns);
}

qreal residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

double p95(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms.isEmpty() ? 0 : ms[qMin<qsizetype>(ms.size() - 1, qsizetype(ms.size() * 0.95))];
}

QString figures(const QList<double> &ms)
{
    return QStringLiteral("mean %1 ms, p95 %2 ms").arg(statsOf(ms).mean, 0, 'f', 2).arg(p95(ms), 0, 'f', 2);
}
} // namespace

class BenchEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = makeBenchWindow(m_engine);
        QVERIFY(m_window);
        m_text = sqlLines(20000);
    }

    void cleanupTestCase() { m_window.reset(); }

    // 100 printable keys, each to its frame, in the editor (line numbers,
    // one mark, the current-line tint) and in its peer, a bare TextEdit in a
    // Flickable with the same text and font, both with the caret in view at
    // the same line of 20,000. Qt's text layout lays every line below an edit
    // out again, so the cost follows the number of lines below the caret:
    // line 19,990 shows the rest of it.
    void keystroke_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("line 10,000") << 10000;
        QTest::newRow("line 19,990") << 19990;
    }

    void keystroke()
    {
        QFETCH(int, line);
        QList<double> theirs, theirsCpu;
        {
            std::unique_ptr<QQuickItem> peer(makePeer(m_text));
            QVERIFY(peer);
            placePeerCaretAtLine(peer.get(), line);
            theirs = typeKeys(100, Qt::Key_X, 'x', &theirsCpu);
        }
        settle();
        std::unique_ptr<QQuickItem> editor(makeEditor(m_text));
        QVERIFY(editor);
        placeCaretAtLine(editor.get(), line);
        QList<double> oursCpu;
        const QList<double> ours = typeKeys(100, Qt::Key_X, 'x', &oursCpu);
        QVERIFY(!ours.isEmpty() && !theirs.isEmpty());

        const double ratio = statsOf(ours).mean / statsOf(theirs).mean;
        qInfo("Keystroke to frame, 20,000 lines, caret at %s: editor %s (target p95 <= 16 ms); bare TextEdit %s;"
              " editor / TextEdit %.2f by the mean, %.2f by p95 (target <= 1.5)",
              QTest::currentDataTag(), qPrintable(figures(ours)), qPrintable(figures(theirs)), ratio,
              p95(ours) / p95(theirs));
        qInfo("    GUI thread CPU per keystroke: editor %s; bare TextEdit %s; ratio %.2f by the mean",
              qPrintable(figures(oursCpu)), qPrintable(figures(theirsCpu)),
              statsOf(oursCpu).mean / statsOf(theirsCpu).mean);
        QTest::setBenchmarkResult(statsOf(ours).mean, QTest::WalltimeMilliseconds);
        QVERIFY2(ratio <= 1.5, qPrintable(QString::number(ratio)));
        QVERIFY2(p95(ours) <= 16, qPrintable(QString::number(p95(ours))));
    }

    // The find bar over 1 MB of SQL: each keystroke of the query, from the
    // key to the frame that shows the new match label, 20 rounds (the query
    // emptied between rounds, outside the figures). Peer: the same indexOf
    // pass and select() on a bare TextEdit, driven by a bare TextInput.
    void findScan_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("e") << QStringLiteral("e");
        QTest::newRow("sel") << QStringLiteral("sel");
    }

    void findScan()
    {
        QFETCH(QString, query);
        // Written in lower case, as much hand-written SQL is.
        const QString text = m_text.left(1000000).toLower();
        QList<double> theirs, theirsCpu;
        int peerMatches = 0;
        {
            std::unique_ptr<QQuickItem> peer(make(QStringLiteral(
                "import QtQuick\nItem { width: 860; height: 660\n"
                " property alias edit: e; property alias field: f; property int count: 0\n"
                " Flickable { anchors.fill: parent; contentWidth: e.contentWidth; contentHeight: e.contentHeight; clip: true\n"
                "  TextEdit { id: e; width: 4096; padding: 12; font.family: 'JetBrains Mono'; font.pixelSize: 13;"
                " textFormat: TextEdit.PlainText; persistentSelection: true } }\n"
                " Text { anchors.right: parent.right; text: count > 0 ? '1 of ' + count : 'No results' }\n"
                " TextInput { id: f; width: 160; height: 20; focus: true\n"
                "  onTextChanged: { const q = text; const t = e.text; const m = [];"
                " if (q.length > 0) { let i = t.indexOf(q); while (i >= 0) { m.push(i); i = t.indexOf(q, i + 1) } }"
                " count = m.length; if (m.length > 0) e.select(m[0], m[0] + q.length); else e.deselect() } } }")));
            QVERIFY(peer);
            qvariant_cast<QQuickItem *>(peer->property("edit"))->setProperty("text", text);
            auto *field = qvariant_cast<QQuickItem *>(peer->property("field"));
            field->forceActiveFocus();
            settle();
            theirs = typeQuery(field, query, &theirsCpu);
            peerMatches = peer->property("count").toInt();
        }
        settle();
        std::unique_ptr<QQuickItem> editor(makeEditor(text));
        QVERIFY(editor);
        QMetaObject::invokeMethod(editor.get(), "openFind");
        settle();
        auto *field = editor->findChild<QQuickItem *>(QStringLiteral("_findField"));
        QVERIFY(field && field->hasActiveFocus());
        QList<double> oursCpu;
        const QList<double> ours = typeQuery(field, query, &oursCpu);
        QVERIFY(!ours.isEmpty() && !theirs.isEmpty());
        const int matches = editor->property("_matches").toList().size();
        QCOMPARE(matches, peerMatches);

        const double ratio = p95(ours) / p95(theirs);
        const bool met = p95(ours) <= 30 && ratio <= 1.5;
        qInfo("Find keystroke to frame, 1 MB, query \"%s\" (%d matches): find bar %s (target p95 <= 30 ms);"
              " indexOf + select() on a bare TextEdit %s; ratio by p95 %.2f (target <= 1.5): %s",
              qPrintable(query), matches, qPrintable(figures(ours)), qPrintable(figures(theirs)), ratio,
              met ? "met" : "MISSED");
        qInfo("    GUI thread CPU per keystroke: find bar %s; bare TextEdit %s; ratio by p95 %.2f",
              qPrintable(figures(oursCpu)), qPrintable(figures(theirsCpu)), p95(oursCpu) / p95(theirsCpu));
        QTest::setBenchmarkResult(p95(ours), QTest::WalltimeMilliseconds);
    }

    // Line breaks added at line 1 and in the middle and taken away again,
    // each to its frame, in the editor and in the bare TextEdit.
    void enterAndJoin_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("20,000 lines") << 20000;
        QTest::newRow("5,000 lines") << 5000;
    }

    void enterAndJoin()
    {
        QFETCH(int, lines);
        const QString text = lines == 20000 ? m_text : sqlLines(lines);
        QList<double> peerAll, peerCpu;
        {
            std::unique_ptr<QQuickItem> peer(makePeer(text));
            QVERIFY(peer);
            placePeerCaretAtLine(peer.get(), 1);
            peerAll << typeKeys(50, Qt::Key_Return, 0, &peerCpu);
            placePeerCaretAtLine(peer.get(), lines / 2);
            peerAll << typeKeys(50, Qt::Key_Return, 0, &peerCpu);
            peerAll << typeKeys(50, Qt::Key_Backspace, 0, &peerCpu);
        }
        settle();
        std::unique_ptr<QQuickItem> editor(makeEditor(text));
        QVERIFY(editor);
        QList<double> cpu;
        placeCaretAtLine(editor.get(), 1);
        const QList<double> top = typeKeys(50, Qt::Key_Return, 0, &cpu);
        placeCaretAtLine(editor.get(), lines / 2);
        const QList<double> middle = typeKeys(50, Qt::Key_Return, 0, &cpu);
        const QList<double> joins = typeKeys(50, Qt::Key_Backspace, 0, &cpu);
        const QList<double> all = top + middle + joins;
        QVERIFY(all.size() == 150 && peerAll.size() == 150);
        qInfo("%s: Enter at line 1 %s; Enter at line %d %s; joining Backspace %s; all together p95 %.2f ms"
              " (target <= 16 ms); bare TextEdit, the same keys: %s",
              QTest::currentDataTag(), qPrintable(figures(top)), lines / 2, qPrintable(figures(middle)),
              qPrintable(figures(joins)), p95(all), qPrintable(figures(peerAll)));
        qInfo("    GUI thread CPU per key: editor %s; bare TextEdit %s", qPrintable(figures(cpu)),
              qPrintable(figures(peerCpu)));
        QTest::setBenchmarkResult(statsOf(all).mean, QTest::WalltimeMilliseconds);
        QVERIFY2(p95(all) <= 16, qPrintable(QString::number(p95(all))));
    }

    // A host's write of 20,000 lines, up to the first frame, beside the same
    // text given to the bare TextEdit.
    void loading()
    {
        QList<double> peerTimes;
        {
            std::unique_ptr<QQuickItem> peer(makePeer(QString()));
            QVERIFY(peer);
            auto *peerEdit = qvariant_cast<QQuickItem *>(peer->property("edit"));
            for (int i = 0; i < 5; ++i) {
                peerEdit->setProperty("text", QString());
                settle();
                peerTimes << toFrame([&] { peerEdit->setProperty("text", m_text); });
            }
        }
        settle();
        std::unique_ptr<QQuickItem> editor(makeEditor(QString()));
        QVERIFY(editor);
        QList<double> times;
        for (int i = 0; i < 5; ++i) {
            editor->setProperty("code", QString());
            settle();
            times << toFrame([&] { editor->setProperty("code", m_text); });
        }
        qInfo("Writing 20,000 lines (%.2f MB of UTF-8) to code, to the first frame: median %.1f ms;"
              " the bare TextEdit's text: median %.1f ms",
              m_text.toUtf8().size() / 1e6, statsOf(times).median, statsOf(peerTimes).median);
        QTest::setBenchmarkResult(statsOf(times).median, QTest::WalltimeMilliseconds);
    }

    void schemaBrowser()
    {
        const qreal before = residentMb();
        std::unique_ptr<QQuickItem> browser(make(QStringLiteral("import QtQuick\nimport Kavrin\n"
                                                                "SchemaBrowser { width: 300; height: 660 }")));
        QVERIFY(browser);
        settle();
        const QJSValue list = m_engine.evaluate(schemaList(2000, 20));
        QVERIFY(!list.isError());
        const double assign = toFrame([&] { browser->setProperty("schemas", QVariant::fromValue(list)); });
        settle();
        const qreal after = residentMb();

        // "c" keeps every table (each has column_0...), "ta" every table by
        // name, "table_1" a few hundred, "table_19" a hundred, "x" none.
        QQuickItem *field = browser->findChild<QQuickItem *>(QStringLiteral("_sbSearch"));
        QVERIFY(field);
        field->forceActiveFocus();
        QList<double> search;
        for (const QString &query : {QStringLiteral("c"), QStringLiteral("table_1"), QStringLiteral("table_19"),
                                     QStringLiteral("x"), QString()}) {
            field->setProperty("text", query.left(qMax(0, query.size() - 1)));
            settle();
            const QChar last = query.isEmpty() ? QChar() : query.back();
            if (last.isNull())
                continue;
            QElapsedTimer k;
            k.start();
            double handled = 0;
            search << toFrame([&] {
                QTest::keyClick(m_window.get(), last.toLatin1());
                handled = k.nsecsElapsed() / 1e6;
            });
            qInfo("    search \"%s\": the key handled in %.2f ms, its frame at %.2f ms", qPrintable(query), handled,
                  search.constLast());
        }
        field->setProperty("text", QString());
        settle();

        // A table near the top, expanded and collapsed again: the call, and
        // the call to its frame.
        QList<double> toggles;
        QList<double> toggleFrames;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer k;
            k.start();
            toggleFrames << toFrame([&] {
                QMetaObject::invokeMethod(browser.get(), "_toggleTable", Q_ARG(QVariant, QStringLiteral("public")),
                                          Q_ARG(QVariant, QStringLiteral("table_1")));
                toggles << k.nsecsElapsed() / 1e6;
            });
        }
        qInfo("Schema browser, 2,000 tables x 20 columns: schemas to the first frame %.1f ms (target < 500 ms)", assign);
        qInfo("    one search keystroke to its frame: median %.1f ms, max %.1f ms (target < 150 ms)",
              statsOf(search).median, statsOf(search).max);
        qInfo("    one table toggle: median %.2f ms (target < 5 ms); to its frame: median %.2f ms",
              statsOf(toggles).median, statsOf(toggleFrames).median);
        qInfo("    resident memory: %.1f MB after the build, %.1f MB before the browser", after, before);
        QTest::setBenchmarkResult(assign, QTest::WalltimeMilliseconds);
        QVERIFY2(assign < 500, qPrintable(QString::number(assign)));
        QVERIFY2(statsOf(search).max < 150, qPrintable(QString::number(statsOf(search).max)));
        QVERIFY2(statsOf(toggles).median < 5, qPrintable(QString::number(statsOf(toggles).median)));
    }

private:
    QQuickItem *make(const QString &source) { return makeItem(m_engine, m_window.get(), source); }

    QQuickItem *makeEditor(const QString &text)
    {
        QQuickItem *editor = make(QStringLiteral(
            "import QtQuick\nimport Kavrin\nCodeEditor { width: 860; height: 660; highlightCurrentLine: true\n"
            " lineDecorations: [{ line: 3, icon: Icons.checkCircle, color: Theme.success }] }"));
        if (editor) {
            editor->setProperty("code", text);
            settle();
        }
        return editor;
    }

    // A bare TextEdit in a Flickable with the editor's font and padding.
    QQuickItem *makePeer(const QString &text)
    {
        QQuickItem *peer = make(QStringLiteral(
            "import QtQuick\nFlickable { width: 860; height: 660; clip: true\n"
            " contentWidth: e.contentWidth + 24; contentHeight: e.contentHeight + 24\n"
            " property alias edit: e\n"
            " TextEdit { id: e; width: 4096; padding: 12; font.family: 'JetBrains Mono'; font.pixelSize: 13;"
            " textFormat: TextEdit.PlainText } }"));
        if (peer) {
            qvariant_cast<QQuickItem *>(peer->property("edit"))->setProperty("text", text);
            settle();
        }
        return peer;
    }

    // The peer's caret to the start of the line, scrolled into view, with
    // the focus.
    void placePeerCaretAtLine(QQuickItem *peer, int line)
    {
        auto *edit = qvariant_cast<QQuickItem *>(peer->property("edit"));
        edit->setProperty("cursorPosition", lineStart(edit->property("text").toString(), line));
        peer->setProperty("contentY", qMax(0.0, edit->property("cursorRectangle").toRectF().y() - 300));
        edit->forceActiveFocus();
        settle();
    }

    // The caret to the start of the line through the editor's own caret
    // move, which brings it into view, and the focus into the text area.
    void placeCaretAtLine(QQuickItem *editor, int line)
    {
        const int pos = lineStart(editor->property("code").toString(), line);
        QMetaObject::invokeMethod(editor, "replaceRange", Q_ARG(QVariant, pos), Q_ARG(QVariant, pos),
                                  Q_ARG(QVariant, QString()));
        settle();
    }

    // From the call of `act` to the first frame that follows it; the GUI
    // thread's CPU time over the same stretch lands in m_lastCpu.
    double toFrame(const std::function<void()> &act) { return frameAfter(m_window.get(), act, &m_lastCpu); }

    // `ascii` 0 sends the key itself. The CPU times go to `cpu` when given.
    QList<double> typeKeys(int count, Qt::Key key, char ascii, QList<double> *cpu = nullptr)
    {
        QList<double> times;
        for (int i = 0; i < count; ++i) {
            const double ms = toFrame([&] {
                if (ascii)
                    QTest::keyClick(m_window.get(), ascii);
                else
                    QTest::keyClick(m_window.get(), key);
            });
            if (ms >= 1e9)
                return {};
            times << ms;
            if (cpu)
                *cpu << m_lastCpu;
        }
        return times;
    }

    // Types `query` into `field` 20 times, emptying the field between
    // rounds; every keystroke is one figure.
    QList<double> typeQuery(QQuickItem *field, const QString &query, QList<double> *cpu)
    {
        QList<double> times;
        for (int round = 0; round < 20; ++round) {
            field->setProperty("text", QString());
            settle();
            for (const QChar ch : query) {
                const double ms = toFrame([&] { QTest::keyClick(m_window.get(), ch.toLatin1()); });
                if (ms >= 1e9)
                    return {};
                times << ms;
                *cpu << m_lastCpu;
            }
        }
        return times;
    }

    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            m_window->update();
            toFrame([] {});
        }
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QString m_text;
    double m_lastCpu = 0;
};

int main(int argc, char *argv[])
{
    return runLibraryBench<BenchEditor>(argc, argv);
}

#include "bench_editor.moc"
