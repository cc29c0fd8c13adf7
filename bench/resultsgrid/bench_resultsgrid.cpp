// Figures of the result grid's tools on an offscreen software-rendered
// window, medians of several runs, each beside a peer measured in the same
// run:
//  - one filter keystroke on 100,000 x 10 (target < 300 ms) and 500,000 x 10
//    rows, to the first frame after the filtered rows land from the pool,
//    against the sqlite3 shell counting the same rows with LIKE '%x%' over
//    every column;
//  - a double click on a 5 MB JSON cell to the value inspector holding the
//    printed text (target < 1 s), against a bare TextEdit given that text;
//  - the row viewer over a 1,000-column result: opening (target < 200 ms)
//    and one "Next" (target < 100 ms), against a bare column of 1,000 rows
//    of two Texts;
//  - the cell menu opening with 3,000 foreign keys held (target < 16 ms);
//  - "actions": a frame-gap recorder on the window (a frame asked for after
//    each frame, a 5 ms heartbeat on the GUI thread) over each action at
//    100,000 and 500,000 rows x 10 columns: sort and a filter keystroke
//    with the grid at the top and at the end (to the new order landing from
//    the pool), two quick filter keystrokes, a cell click (the status figures),
//    a CSV export, a CSV import of as many rows through the import dialog,
//    and the inspector on a 5 MB JSON cell: the longest GUI-thread stall
//    and the longest gap between frames (targets <= 100 ms), the time to
//    the outcome, against the same work alone on a worker; a result with a
//    5.7 MB text cell coming on screen, against one with the 1,000
//    characters the grid shows of it; and the CPU time of all threads over
//    5 s idle with the result on screen (target < 2 % of one core), against
//    the bare window;
//  - a run's result landing with the Diff pane on screen and a baseline
//    held, to the new comparison (the GUI stall, target <= 100 ms), beside
//    the same landing with no baseline.
#include "appservices.h"
#include "benchsupport.h"
#include "csvimporter.h"
#include "framegaps.h"
#include "jsonreprint.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "resultmodel.h"

#include <QGuiApplication>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <functional>
#include <memory>

namespace {

// Turned by the frame-gap recorder: the window's busy indicator.
QQuickItem *g_spinner = nullptr;

void report(const QString &name, double value, double target)
{
    qInfo("BENCH %-58s %10.3f ms (target < %.0f: %s)", qPrintable(name), value, target,
          value < target ? "met" : "MISSED");
}

void ratio(const QString &name, double ours, double peer)
{
    qInfo("BENCH %-58s %10.3f ms, peer %.3f ms, ratio %.2f", qPrintable(name), ours, peer,
          peer > 0 ? ours / peer : 0.0);
}

QueryResult rowsOf(int rows, int columns)
{
    QueryResult r;
    r.success = true;
    for (int c = 0; c < columns; ++c)
        r.columns << QStringLiteral("col_%1").arg(c);
    r.rows.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << (c % 2 ? QVariant(QStringLiteral("text %1/%2").arg(i).arg(c)) : QVariant(i * 10 + c));
        r.rows.append(row);
    }
    return r;
}

// Milliseconds from `act` to the frame it causes; the GUI thread's CPU time
// of the same span goes to `cpu` when given (a loaded machine blurs the
// wall time more).
double toFrame(QQuickWindow &window, const std::function<void()> &act, QList<double> *cpu = nullptr)
{
    QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
    QElapsedTimer t;
    t.start();
    const double c0 = threadCpuMs();
    act();
    if (!frameCame(frame))
        return -1;
    if (cpu)
        *cpu << threadCpuMs() - c0;
    return t.nsecsElapsed() / 1e6;
}

void cpuLine(const QString &name, const QList<double> &cpu)
{
    qInfo("BENCH %-58s %10.3f ms", qPrintable(name + " (GUI thread cpu)"), statsOf(cpu).median);
}

void settle(QQuickWindow &window)
{
    QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
    window.requestUpdate();
    frameCame(frame);
}

QQuickItem *table(QQmlEngine &engine, QQuickWindow &window)
{
    return makeItem(engine, &window,
                    QStringLiteral("import QtQuick\nimport Vorla\nResultsTable { width: 1280; height: 800; hasRun: true }"));
}

// A table over `model`, drawn once.
QQuickItem *tableOver(QQmlEngine &engine, QQuickWindow &window, ResultModel &model)
{
    QQuickItem *t = table(engine, window);
    t->setProperty("model", QVariant::fromValue<QObject *>(&model));
    settle(window);
    return t;
}

QQuickItem *part(QObject *in, const char *name)
{
    return in->findChild<QQuickItem *>(QString::fromLatin1(name));
}

// The sqlite3 shell counting the rows that hold "x" in any column.
double sqlitePeer(const QString &dir, int rows)
{
    const QString file = QStringLiteral("%1/filter-%2.sqlite").arg(dir).arg(rows);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        QStringList cols;
        for (int c = 0; c < 10; ++c)
            cols << QStringLiteral("col_%1").arg(c);
        q.exec("CREATE TABLE t (" + cols.join(QStringLiteral(", ")) + ")");
        db.transaction();
        q.prepare("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < rows; ++i) {
            for (int c = 0; c < 10; ++c)
                q.addBindValue(c % 2 ? QVariant(QStringLiteral("text %1/%2").arg(i).arg(c)) : QVariant(i * 10 + c));
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peer"));
    QStringList likes;
    for (int c = 0; c < 10; ++c)
        likes << QStringLiteral("col_%1 LIKE '%x%'").arg(c);
    QList<double> times;
    for (int run = 0; run < 5; ++run) {
        const QList<double> t = sqliteTimes(file, ".timer on\nSELECT count(*) FROM t WHERE " + likes.join(" OR ") + ";\n",
                                            nullptr);
        if (!t.isEmpty())
            times << t.first();
    }
    return statsOf(times).median;
}

// Milliseconds from `act` to the first frame after `model` has its new view
// (a filter or sort of many rows lands from the pool).
double toLandedFrame(QQuickWindow &window, ResultModel &model, const std::function<void()> &act)
{
    QElapsedTimer t;
    t.start();
    act();
    QElapsedTimer limit;
    limit.start();
    while (model.viewBusy() && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
    window.requestUpdate();
    if (model.viewBusy() || !frameCame(frame))
        return -1;
    return t.nsecsElapsed() / 1e6;
}

void benchFilter(QQmlEngine &engine, QQuickWindow &window, const QString &dir, int rows)
{
    ResultModel model;
    // As the grid's models: many rows are filtered on the pool.
    model.setPoolFromRows(ResultModel::kPoolFromRows);
    model.setResult(rowsOf(rows, 10));
    const std::unique_ptr<QQuickItem> t(tableOver(engine, window, model));
    QQuickItem *field = qvariant_cast<QQuickItem *>(t->property("_filterInput"));
    field->forceActiveFocus();
    QList<double> wall;
    QList<double> cpu;
    // Each run types "x" into an empty field, then empties it unmeasured.
    for (int run = 0; run < 5; ++run) {
        const double c0 = threadCpuMs();
        wall << toLandedFrame(window, model, [&] { QTest::keyClick(&window, Qt::Key_X); });
        cpu << threadCpuMs() - c0;
        QTest::keyClick(&window, Qt::Key_Backspace);
        settle(window);
    }
    const double peer = sqlitePeer(dir, rows);
    const QString name = QStringLiteral("filter keystroke %1 x 10").arg(rows);
    if (rows <= 100000)
        report(name + " (wall)", statsOf(wall).median, 300);
    ratio(name + " (wall) vs sqlite3 LIKE count", statsOf(wall).median, peer);
    qInfo("BENCH %-58s %10.3f ms", qPrintable(name + " (GUI thread cpu)"), statsOf(cpu).median);
}

QString bigJson(int bytes)
{
    QString s = QStringLiteral("[");
    for (int i = 0; s.size() < bytes; ++i)
        s += QStringLiteral("{\"id\":%1,\"name\":\"item number %1\",\"tags\":[\"a\",\"b\"],\"ok\":true},").arg(i);
    s.chop(1);
    s += QLatin1Char(']');
    return s;
}

double onWorker(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    QtConcurrent::run(work).waitForFinished();
    return t.nsecsElapsed() / 1e6;
}

// One action's line: its figures against their targets and its work alone
// on a worker. `doneTarget` <= 0: the time to the outcome has none.
void actionLine(const QString &action, int rows, const FrameGaps &g, double pure, double doneTarget = 0)
{
    const auto met = [](bool ok) { return ok ? "met" : "MISSED"; };
    const QString done = doneTarget > 0 ? QStringLiteral(" (target <= %1: %2)").arg(doneTarget).arg(
                                              QLatin1String(met(g.toDone >= 0 && g.toDone <= doneTarget)))
                                        : QString();
    qInfo("BENCH %s, %d x 10: GUI stall %.1f ms (target <= 100: %s), frame gap %.1f ms (target <= 100: %s), "
          "to the outcome %.1f ms%s, %d frames; alone on a worker %.1f ms",
          qPrintable(action), rows, g.longestStall, met(g.longestStall <= 100), g.longestGap, met(g.longestGap <= 100),
          g.toDone, qPrintable(done), g.frames, pure);
}

void benchInspector(QQmlEngine &engine, QQuickWindow &window)
{
    const QString json = bigJson(5 * 1024 * 1024);
    QueryResult r;
    r.success = true;
    r.columns << QStringLiteral("doc");
    r.rows << QVariantList{json};
    ResultModel model;
    model.setResult(r);
    QList<double> ours;
    QList<double> oursCpu;
    QList<double> peerCpu;
    QString printed;
    FrameGaps first;
    for (int run = 0; run < 3; ++run) {
        std::unique_ptr<QQuickItem> t(table(engine, window));
        t->setProperty("model", QVariant::fromValue<QObject *>(&model));
        settle(window);
        // The grid's double click on a result that is not editable; a long
        // value is read on the pool, and the inspector opens with it.
        const double c0 = threadCpuMs();
        const FrameGaps g = FrameGaps::record(window, g_spinner, [&] {
            QMetaObject::invokeMethod(t.get(), "_cellDoubleClicked", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0),
                                      Q_ARG(QVariant, json));
        }, [&] { return !t->property("_viewText").toString().isEmpty(); });
        oursCpu << threadCpuMs() - c0;
        ours << g.toDone;
        if (run == 0)
            first = g;
        printed = t->property("_viewText").toString();
    }
    // The peer: the printed text in a bare TextEdit of the same width.
    QList<double> peer;
    for (int run = 0; run < 3; ++run) {
        std::unique_ptr<QQuickItem> edit(makeItem(engine, &window, QStringLiteral(
            "import QtQuick\nTextEdit { width: 572; readOnly: true; textFormat: TextEdit.PlainText;"
            " wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere; font.family: \"JetBrains Mono\"; font.pixelSize: 13 }")));
        settle(window);
        peer << toFrame(window, [&] { edit->setProperty("text", printed); }, &peerCpu);
    }
    report(QStringLiteral("5 MB JSON cell to the inspector on screen"), statsOf(ours).median, 1000);
    ratio(QStringLiteral("5 MB JSON inspector vs bare TextEdit"), statsOf(ours).median, statsOf(peer).median);
    cpuLine(QStringLiteral("5 MB JSON inspector"), oursCpu);
    cpuLine(QStringLiteral("bare TextEdit"), peerCpu);
    const double pure = onWorker([&] {
        QString out;
        JsonReprint::reprint(json, out);
    });
    actionLine(QStringLiteral("value inspector, 5 MB JSON cell (first opening)"), 1, first, pure, 1000);
}

void benchRowViewer(QQmlEngine &engine, QQuickWindow &window)
{
    ResultModel model;
    model.setResult(rowsOf(20, 1000));
    QList<double> open;
    QList<double> next;
    QList<double> openCpu;
    QList<double> nextCpu;
    QList<double> peerCpu;
    for (int run = 0; run < 5; ++run) {
        std::unique_ptr<QQuickItem> t(table(engine, window));
        t->setProperty("model", QVariant::fromValue<QObject *>(&model));
        settle(window);
        open << toFrame(window, [&] { QMetaObject::invokeMethod(t.get(), "_openRow", Q_ARG(QVariant, 0)); },
                        &openCpu);
        settle(window);
        next << toFrame(window, [&] { QMetaObject::invokeMethod(t.get(), "_stepRow", Q_ARG(QVariant, 1)); },
                        &nextCpu);
    }
    QList<double> peer;
    for (int run = 0; run < 5; ++run) {
        peer << toFrame(window, [&] {
            std::unique_ptr<QQuickItem> col(makeItem(engine, &window, QStringLiteral(
                "import QtQuick\nColumn { width: 600; Repeater { model: 1000; Row { required property int index;"
                " Text { width: 170; text: \"col_\" + parent.index } Text { text: \"text \" + parent.index } } } }")));
            col.release()->deleteLater();
        }, &peerCpu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    report(QStringLiteral("row viewer 1000 columns: open"), statsOf(open).median, 200);
    report(QStringLiteral("row viewer 1000 columns: Next"), statsOf(next).median, 100);
    ratio(QStringLiteral("row viewer open vs bare 1000 two-Text rows"), statsOf(open).median, statsOf(peer).median);
    cpuLine(QStringLiteral("row viewer open"), openCpu);
    cpuLine(QStringLiteral("row viewer Next"), nextCpu);
    cpuLine(QStringLiteral("bare 1000 two-Text rows"), peerCpu);
}

void benchMenu(QQmlEngine &engine, QQuickWindow &window)
{
    QVariantList keys;
    for (int i = 0; i < 3000; ++i)
        keys << QVariantMap{{"fromSchema", "public"}, {"fromTable", QStringLiteral("t%1").arg(i)},
                            {"fromColumn", "col_0"}, {"toSchema", "public"},
                            {"toTable", QStringLiteral("p%1").arg(i % 50)}, {"toColumn", "col_0"}};
    ResultModel model;
    model.setResult(rowsOf(100, 10));
    std::unique_ptr<QQuickItem> t(table(engine, window));
    t->setProperty("model", QVariant::fromValue<QObject *>(&model));
    t->setProperty("tableName", QStringLiteral("p7"));
    t->setProperty("foreignKeys", keys);
    settle(window);
    QQuickItem *grid = part(t.get(), "resultsGrid");
    const QPoint cell = grid->mapToScene(QPointF(60, 38 + 18)).toPoint();
    QTest::mouseClick(&window, Qt::LeftButton, {}, cell);
    // The first opening makes the menu; the figure is of the openings after.
    QTest::mouseClick(&window, Qt::RightButton, {}, cell);
    settle(window);
    QList<double> times;
    for (int run = 0; run < 9; ++run) {
        QTest::keyClick(&window, Qt::Key_Escape);
        QTest::qWait(200);
        times << toFrame(window, [&] { QTest::mouseClick(&window, Qt::RightButton, {}, cell); });
    }
    QTest::keyClick(&window, Qt::Key_Escape);
    report(QStringLiteral("cell menu opening, 3000 foreign keys held"), statsOf(times).median, 16);
}

QString writeCsv(const QString &dir, int rows)
{
    const QString path = QStringLiteral("%1/rows-%2.csv").arg(dir).arg(rows);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray bytes = "c0,c1,c2,c3,c4,c5,c6,c7,c8,c9\n";
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < 10; ++c) {
            if (c)
                bytes += ',';
            bytes += c % 2 ? "text " + QByteArray::number(i) + '/' + QByteArray::number(c)
                           : QByteArray::number(i * 10 + c);
        }
        bytes += '\n';
        if (bytes.size() > (1 << 20)) {
            f.write(bytes);
            bytes.clear();
        }
    }
    f.write(bytes);
    return path;
}

void idleLine(const QString &what, const IdleCost &ours, const IdleCost &bare)
{
    qInfo("BENCH idle 5 s, %s: %.2f %% of one core in all threads (target < 2: %s), %d frames; "
          "bare window %.2f %%, %d frames",
          qPrintable(what), ours.percentOfCore, metOrMissed(ours.percentOfCore < 2), ours.frames, bare.percentOfCore,
          bare.frames);
}

// Whether the grid under `item` has made a body cell (delegates are in the
// item tree only).
bool hasValueCell(QQuickItem *item)
{
    if (item->objectName() == QLatin1String("_value"))
        return true;
    const auto children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), hasValueCell);
}

// A result with one text cell of megabytes (a JSON document) coming on
// screen, against one whose cell holds what the grid shows of it.
void benchHugeCell(QQmlEngine &engine, QQuickWindow &window)
{
    QString json = QStringLiteral("[");
    for (int i = 0; json.size() < 5700000; ++i)
        json += QStringLiteral("{\"id\":%1,\"name\":\"item %1\",\"tags\":[\"a\",\"b\"],\"ok\":true},").arg(i);
    json.back() = QLatin1Char(']');
    for (const bool huge : {true, false}) {
        QueryResult r;
        r.success = true;
        r.columns = {QStringLiteral("j"), QStringLiteral("n")};
        r.rows = {{huge ? json : json.left(ResultModel::kShownChars), 1}};
        ResultModel model;
        model.setResult(r);
        QQuickItem *made = nullptr;
        const FrameGaps g = FrameGaps::record(window, g_spinner, [&] {
            made = table(engine, window);
            made->setProperty("model", QVariant::fromValue<QObject *>(&model));
        }, [&] { return made && hasValueCell(made); });
        qInfo("BENCH %s to its frame: GUI stall %.1f ms (target <= 100: %s), frame gap %.1f ms, to the cell %.1f ms",
              huge ? "a result with one 5.7 MB text cell" : "  the same with a 1,000-character cell", g.longestStall,
              metOrMissed(g.longestStall <= 100), g.longestGap, g.toDone);
        delete made;
        settle(window);
    }
}

// A run's result landing in a model the Diff pane compares (on screen)
// with a baseline taken by its "Set baseline", to the new comparison: the
// longest GUI-thread stall and the GUI thread's CPU time, medians of five,
// beside the same landing with no baseline held.
void benchBaselineRun(QQmlEngine &engine, QQuickWindow &window, int rows)
{
    const auto resultOf = [rows] {
        QueryResult r = rowsOf(rows, 10);
        r.cells = CellStore::fromRows(int(r.columns.size()), r.rows);
        r.rows.clear();
        return r;
    };
    ResultModel model;
    model.setPoolFromRows(ResultModel::kPoolFromRows);
    model.setResult(resultOf());
    std::unique_ptr<QQuickItem> diff(makeItem(engine, &window, QStringLiteral(
        "import QtQuick\nimport Vorla\nDiffView { width: 1280; height: 800; hasRun: true;"
        " onBaselineRequested: (snap) => baselineSnap = snap }")));
    diff->setProperty("model", QVariant::fromValue<QObject *>(&model));
    QObject *analysis = diff->property("_analysis").value<QObject *>();
    QObject *hold = analysis->property("holdTask").value<QObject *>();
    const auto compared = [&] { return !analysis->property("working").toBool(); };
    for (const bool held : {true, false}) {
        if (held) {
            QMetaObject::invokeMethod(analysis, "startHold", Q_ARG(QObject *, &model));
            (void)QTest::qWaitFor([&] { return !hold->property("running").toBool() && !diff->property("baselineSnap").isNull()
                                               && compared(); }, 120000);
        } else {
            diff->setProperty("baselineSnap", QVariant());
        }
        settle(window);
        QList<double> stall, cpu, done;
        for (int run = 0; run < 5; ++run) {
            QueryResult next = resultOf();
            settle(window);
            const double c0 = threadCpuMs();
            const FrameGaps g = FrameGaps::record(window, g_spinner, [&] { model.setResult(next); }, compared, 120000);
            cpu << threadCpuMs() - c0;
            stall << g.longestStall;
            done << g.toDone;
        }
        qInfo("BENCH a run's result landing with the Diff pane on screen, %d x 10, %s: GUI stall %.1f ms "
              "(target <= 100: %s), GUI thread cpu %.1f ms, to the comparison %.1f ms",
              rows, held ? "a baseline held" : "no baseline (peer)", statsOf(stall).median,
              metOrMissed(statsOf(stall).median <= 100), statsOf(cpu).median, statsOf(done).median);
    }
}

void benchActions(QQmlEngine &engine, QQuickWindow &window, const QString &dir, int rows)
{
    ResultModel model;
    model.setPoolFromRows(ResultModel::kPoolFromRows);
    model.setResult(rowsOf(rows, 10));
    settle(window);
    const IdleCost bare = idleCost(&window, 5000);
    std::unique_ptr<QQuickItem> t(tableOver(engine, window, model));
    // As the results bar holds it: hidden while no export runs.
    std::unique_ptr<QQuickItem> progress(makeItem(engine, &window, QStringLiteral(
        "import QtQuick\nimport Vorla\nWorkProgress { verb: \"Exporting\" }")));
    progress->setProperty("task", QVariant::fromValue<QObject *>(model.exportTask()));
    settle(window);
    idleLine(QStringLiteral("%1 x 10 on screen, a hidden progress bar").arg(rows), idleCost(&window, 5000), bare);
    progress.reset();
    QQuickItem *grid = part(t.get(), "resultsGrid");
    QQuickItem *view = part(grid, "_tv");
    const auto toEnd = [&] {
        view->setProperty("contentY", std::max(0.0, view->property("contentHeight").toDouble()
                                                        - view->property("height").toDouble()));
        settle(window);
    };
    // A sort or filter of many rows lands from the pool.
    const auto landed = [&] { return !model.viewBusy(); };

    const auto toTop = [&] {
        view->setProperty("contentY", 0.0);
        settle(window);
    };

    // Sort by a column of numbers, then of texts, and a filter keystroke,
    // with the grid at the top and at the end.
    for (const bool atEnd : {false, true}) {
        const QString where = atEnd ? QStringLiteral("grid at the end") : QStringLiteral("grid at the top");
        for (const int column : {2, 3}) {
            atEnd ? toEnd() : toTop();
            const ResultModel::View rowsNow = model.view();
            const FrameGaps g = FrameGaps::record(window, g_spinner, [&] {
                QMetaObject::invokeMethod(grid, "_headerClicked", Q_ARG(QVariant, column));
            }, landed);
            const double pure = onWorker([&] { ResultModel(rowsNow, nullptr).sort(column, Qt::AscendingOrder); });
            actionLine(QStringLiteral("sort by a %1 column, %2").arg(column % 2 ? "text" : "number", where), rows, g,
                       pure, 300);
        }
        QMetaObject::invokeMethod(&model, "clearSort");
        (void)QTest::qWaitFor(landed, 60000);
        atEnd ? toEnd() : toTop();
        QQuickItem *field = qvariant_cast<QQuickItem *>(t->property("_filterInput"));
        field->forceActiveFocus();
        const ResultModel::View rowsNow = model.view();
        const FrameGaps g = FrameGaps::record(window, g_spinner, [&] { QTest::keyClick(&window, Qt::Key_X); }, landed);
        const double pure = onWorker([&] { ResultModel(rowsNow, nullptr).setFilterText(QStringLiteral("x")); });
        actionLine(QStringLiteral("filter keystroke, ") + where, rows, g, pure, 300);
        QTest::keyClick(&window, Qt::Key_Backspace);
        settle(window);
    }
    // Two quick keystrokes: the second supersedes the first's work.
    {
        QQuickItem *field = qvariant_cast<QQuickItem *>(t->property("_filterInput"));
        field->forceActiveFocus();
        const ResultModel::View rowsNow = model.view();
        const FrameGaps g = FrameGaps::record(window, g_spinner, [&] {
            QTest::keyClick(&window, Qt::Key_T);
            QTest::keyClick(&window, Qt::Key_E);
        }, landed);
        const double pure = onWorker([&] { ResultModel(rowsNow, nullptr).setFilterText(QStringLiteral("te")); });
        actionLine(QStringLiteral("two quick filter keystrokes"), rows, g, pure, 300);
        QTest::keyClick(&window, Qt::Key_Backspace);
        QTest::keyClick(&window, Qt::Key_Backspace);
        settle(window);
    }

    // A cell click: the status bar's figures of its column. Past 40,000
    // rows in view they come from the pool (the target there is the stall),
    // up to that many at once (within 50 ms).
    const auto clickFigures = [&](QQuickItem *on, ResultModel &m, const QString &how, double target) {
        for (const int column : {2, 3}) {
            const ResultModel::View rowsNow = m.view();
            const FrameGaps g = FrameGaps::record(window, g_spinner, [&] {
                QMetaObject::invokeMethod(on, "_cellClicked", Q_ARG(QVariant, 0), Q_ARG(QVariant, column),
                                          Q_ARG(QVariant, m.cellValue(0, column)));
            }, [&] { return on->property("columnStats").toMap().contains("count"); });
            const double pure = onWorker([&] { ResultModel(rowsNow, nullptr).columnStats(column); });
            actionLine(QStringLiteral("cell click, figures of a %1 column, %2").arg(column % 2 ? "text" : "number", how),
                       m.count(), g, pure, target);
        }
    };
    clickFigures(t.get(), model, QStringLiteral("on the pool"), 0);
    if (rows == 100000) {
        ResultModel inline40k;
        inline40k.setResult(rowsOf(40000, 10));
        const std::unique_ptr<QQuickItem> small(tableOver(engine, window, inline40k));
        clickFigures(small.get(), inline40k, QStringLiteral("at once"), 50);
    }
    settle(window);

    // A CSV export from memory.
    {
        const QUrl url = QUrl::fromLocalFile(dir + QStringLiteral("/export.csv"));
        const ResultModel::View rowsNow = model.view();
        const FrameGaps g = FrameGaps::record(window, g_spinner, [&] {
            model.startExport(QStringLiteral("csv"), url, QString(), QString());
        }, [&] { return !model.exportTask()->running(); });
        const double pure = onWorker([&] { ResultModel(rowsNow, nullptr).exportAs(QStringLiteral("csv"), url, {}, {}); });
        actionLine(QStringLiteral("CSV export"), rows, g, pure);
    }
    t.reset();
    settle(window);

    // A CSV import of as many rows through the dialog: the preview of the
    // pick, then the import.
    {
        const QString csv = writeCsv(dir, rows);
        std::unique_ptr<QQuickItem> dialog(makeItem(engine, &window, QStringLiteral(
            "import QtQuick\nimport Vorla\nCsvImportDialog { width: 1280; height: 800 }")));
        QMetaObject::invokeMethod(dialog.get(), "openNewSource");
        settle(window);
        const auto previewed = [&] { return !dialog->property("previewData").isNull()
                                            && !dialog->property("previewData").value<QJSValue>().isNull(); };
        FrameGaps g = FrameGaps::record(window, g_spinner, [&] {
            QMetaObject::invokeMethod(dialog.get(), "acceptFile", Q_ARG(QVariant, QUrl::fromLocalFile(csv)));
        }, previewed);
        double pure = onWorker([&] { CsvImporter::previewFile(csv, true, 20, QString()); });
        actionLine(QStringLiteral("CSV import: preview of the pick"), rows, g, pure);
        QObject *name = dialog->findChild<QObject *>(QStringLiteral("csvConnectionName"));
        name->setProperty("text", QStringLiteral("bench %1").arg(rows));
        g = FrameGaps::record(window, g_spinner, [&] { QMetaObject::invokeMethod(dialog.get(), "startImport"); },
                              [&] { return !dialog->property("busy").toBool(); });
        pure = onWorker([&] {
            const QVariantMap r = CsvImporter::importFile(csv, QStringLiteral("peer"), true, QString(), QString());
            QFile::remove(r.value(QStringLiteral("database")).toString());
        });
        actionLine(QStringLiteral("CSV import"), rows, g, pure);
        QFile::remove(csv);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QT_QUICK_BACKEND", "software");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    LibraryFonts::registerAll();
    AppServices services(QStringList{QStringLiteral("vorla")});
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow window;
        window.resize(1280, 800);
        window.show();
        // A name on the command line runs that part alone: menu, row,
        // inspector, filter, baseline (also in actions) or actions.
        const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
        const auto wanted = [&](const char *part) { return only.isEmpty() || only == QLatin1String(part); };
        g_spinner = makeItem(engine, &window, QStringLiteral(
            "import QtQuick\nRectangle { x: 1260; y: 4; z: 1000; width: 12; height: 12; color: \"steelblue\" }"));
        if (wanted("menu"))
            benchMenu(engine, window);
        if (wanted("row"))
            benchRowViewer(engine, window);
        if (wanted("inspector") || only == QLatin1String("actions"))
            benchInspector(engine, window);
        if (wanted("filter")) {
            benchFilter(engine, window, home.path(), 100000);
            benchFilter(engine, window, home.path(), 500000);
        }
        if (wanted("actions") || only == QLatin1String("baseline")) {
            benchBaselineRun(engine, window, 100000);
            benchBaselineRun(engine, window, 500000);
        }
        if (wanted("actions")) {
            benchHugeCell(engine, window);
            benchActions(engine, window, home.path(), 100000);
            benchActions(engine, window, home.path(), 500000);
        }
    }
    return 0;
}
