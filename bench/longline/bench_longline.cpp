// One line of 20 million characters of SQL: pasted, scrolled, typed into and
// restored, in the query editor (with its highlighter, gutter and line
// height), in the whole workspace screen (the editor with a SQLite
// connection for completion, the autosave's dirty tracking, the preview and
// the panes that read the text; "restore" there reopens the saved workspace,
// and "save" is the autosave's write) and, as the peer, in a bare TextEdit
// with the same font. Each runs in a child process of its own, so that the
// peak resident memory of one says nothing of the other; all are measured in
// the same run. Times are to the frame after each step, with the GUI
// thread's CPU time beside them.
//
//   build/bench/longline/bench_longline [characters]     (default 20000000)
//
// Prints the time to the frame after each step, the peak resident memory,
// and the ratios editor/peer (target: at most 1.5 for paste and memory, and
// at most 1 GB of resident memory for the editor).
#include "appservices.h"
#include "connectionmanager.h"
#include "workspacemanager.h"
#include "benchsupport.h"
#include "libraryfonts.h"
#include "quickbench.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(VorlaPlugin)

namespace {
QString longLine(qsizetype size)
{
    static const QLatin1String piece(
        "SELECT o.id, upper(c.name), 'it''s' || x, 12.5e3 FROM orders o WHERE o.total > 100 AND ");
    QString text;
    text.reserve(size);
    while (text.size() + piece.size() <= size)
        text += piece;
    text += QString(size - text.size(), QLatin1Char('x'));
    return text;
}

struct Child
{
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    // The GUI thread's CPU time of the last toFrame.
    double cpu = 0;

    double toFrame(const std::function<void()> &action)
    {
        QSignalSpy frame(window.get(), &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        const double cpu0 = threadCpuMs();
        t.start();
        action();
        window->update();
        if (frame.count() == 0 && !frame.wait(600000))
            return -1;
        cpu = threadCpuMs() - cpu0;
        return t.nsecsElapsed() / 1e6;
    }
    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            QSignalSpy frame(window.get(), &QQuickWindow::frameSwapped);
            window->update();
            frame.wait(200);
        }
        QCoreApplication::processEvents();
    }
};

enum class Mode { Peer, Editor, Workspace };

// The steps in one process; prints "name ms" and "nameCpu ms" lines and
// "peakKb N".
int runChild(Mode mode, qsizetype size, const QString &root)
{
    const bool editor = mode != Mode::Peer;
    std::unique_ptr<AppServices> services;
    if (editor)
        services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
    int workspaceId = -1;
    int emptyWorkspaceId = -1;
    const QString conn = QStringLiteral("longline");
    if (mode == Mode::Workspace) {
        ConnectionManager &cm = services->connectionManager();
        cm.addConnection({{"name", conn}, {"driver", "QSQLITE"}, {"database", root + QStringLiteral("/longline.sqlite")}});
        if (!QTest::qWaitFor([&] { return cm.isConnected(conn); }, 30000))
            return 2;
        WorkspaceManager &wm = services->workspaceManager();
        emptyWorkspaceId = wm.createWorkspace(QStringLiteral("longline empty"), {conn});
        workspaceId = wm.createWorkspace(QStringLiteral("longline"), {conn});
        wm.setActiveWorkspaceId(workspaceId);
    }
    Child c;
    c.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent windowComponent(&c.engine);
    windowComponent.setData("import QtQuick\nWindow { width: 1000; height: 700; visible: true }",
                            QUrl(QStringLiteral("file:///bench-window.qml")));
    c.window.reset(qobject_cast<QQuickWindow *>(windowComponent.create()));
    if (!c.window || !QTest::qWaitForWindowExposed(c.window.get()))
        return 2;
    c.window->requestActivate();
    QTest::qWaitForWindowActive(c.window.get());

    // The peer takes the editor's font, size and spacing from the same settings.
    const QByteArray source = mode == Mode::Workspace
        ? QByteArray("import QtQuick\nimport Vorla\nWorkspaceScreen { anchors.fill: parent }")
        : editor
        ? QByteArray("import QtQuick\nimport Vorla\nQueryEditor { anchors.fill: parent }")
        : QByteArray("import QtQuick\nimport Kavrin\n"
                     "Flickable { objectName: \"_codeFlick\"; anchors.fill: parent; clip: true\n"
                     "  contentWidth: _edit.contentWidth; contentHeight: _edit.contentHeight\n"
                     "  function setSql(t) { _edit.text = t }\n"
                     "  TextEdit { id: _edit; objectName: \"_edit\"; focus: true; textFormat: TextEdit.PlainText\n"
                     "    wrapMode: TextEdit.NoWrap; font.family: Theme.fontFamilyMono; font.pixelSize: Theme.textSm\n"
                     "    selectByMouse: true; persistentSelection: true } }");
    const auto make = [&]() -> QQuickItem * {
        QQmlComponent component(&c.engine);
        component.setData(source, QUrl(QStringLiteral("file:///bench-longline.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return nullptr;
        }
        item->setParentItem(c.window->contentItem());
        item->setSize(c.window->size());
        return item;
    };
    std::unique_ptr<QQuickItem> item(make());
    if (!item)
        return 2;
    if (mode == Mode::Workspace)
        QMetaObject::invokeMethod(item.get(), "_setActiveTabConnection", Q_ARG(QVariant, conn));
    c.settle();
    const qint64 baseKb = statusKb("VmHWM:");
    const QString text = longLine(size);
    QGuiApplication::clipboard()->setText(text);
    QQuickItem *queryEditor = mode == Mode::Workspace ? namedItem(item.get(), QStringLiteral("queryEditor")) : item.get();
    QQuickItem *edit = queryEditor ? namedItem(queryEditor, QStringLiteral("_edit")) : nullptr;
    QQuickItem *flick = queryEditor ? namedItem(queryEditor, QStringLiteral("_codeFlick")) : nullptr;
    if (!edit || !flick)
        return 2;
    edit->forceActiveFocus();
    c.settle();
    // The editor moves a text with such a line out of its text area, so its
    // own text is what counts there.
    const auto textLength = [&] {
        return editor ? queryEditor->property("sql").toString().size() : qsizetype(edit->property("length").toInt());
    };
    QMap<QByteArray, double> wall, cpu;
    const auto step = [&](const char *name, const std::function<void()> &action) {
        wall[name] = c.toFrame(action);
        cpu[name] = c.cpu;
    };

    step("paste", [&] { QTest::keyClick(c.window.get(), Qt::Key_V, Qt::ControlModifier); });
    const bool pasted = textLength() == text.size();
    c.settle();
    step("scroll", [&] { flick->setProperty("contentX", flick->property("contentWidth").toReal() / 2); });
    c.settle();
    step("key", [&] { QTest::keyClick(c.window.get(), Qt::Key_Z); });
    const bool typed = textLength() == text.size() + 1;
    c.settle();
    step("key2", [&] { QTest::keyClick(c.window.get(), Qt::Key_Z); });
    c.settle();
    bool restored = false;
    if (mode == Mode::Workspace) {
        // The autosave's write, then the workspace reopened: another one
        // first, then back to the saved tab.
        step("save", [&] { QMetaObject::invokeMethod(item.get(), "flushWorkspace"); });
        c.settle();
        QMetaObject::invokeMethod(item.get(), "loadWorkspace", Q_ARG(QVariant, emptyWorkspaceId));
        c.settle();
        step("restore", [&] { QMetaObject::invokeMethod(item.get(), "loadWorkspace", Q_ARG(QVariant, workspaceId)); });
        restored = textLength() == text.size() + 2;
        c.settle();
        item.reset();
    } else {
        item.reset();
        c.settle();
        // What a workspace does when it opens a saved tab: a new editor, then
        // the whole text at once.
        std::unique_ptr<QQuickItem> again(make());
        if (again) {
            c.settle();
            step("restore", [&] {
                QMetaObject::invokeMethod(again.get(), "setSql", Q_ARG(QVariant, QVariant(text)));
            });
            restored = wall["restore"] >= 0;
        }
        c.settle();
    }
    for (auto it = wall.cbegin(); it != wall.cend(); ++it)
        std::printf("%s %.1f\n%sCpu %.1f\n", it.key().constData(), it.value(), it.key().constData(), cpu[it.key()]);
    std::printf("baseKb %lld\npeakKb %lld\nok %d\n", baseKb, statusKb("VmHWM:"), pasted && typed && restored ? 1 : 0);
    std::fflush(stdout);
    c.window.reset();
    services.reset();
    return 0;
}

QMap<QString, double> runInChild(const QString &mode, qsizetype size)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, QString::number(size)});
    QMap<QString, double> out;
    if (!p.waitForFinished(1800000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s child failed (exit %d)\n", qPrintable(mode), p.exitCode());
        return out;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            out.insert(QString::fromLatin1(parts.at(0)), parts.at(1).toDouble());
    }
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() == 3 && args.first() == QLatin1String("--child")) {
        const QString root = makeBenchRoot(QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("longline"));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        int rc = 0;
        {
            QGuiApplication app(argc, argv);
            QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
            QCoreApplication::setApplicationName(QStringLiteral("vorla"));
            LibraryFonts::registerAll();
            const Mode mode = args.at(1) == QLatin1String("editor")  ? Mode::Editor
                              : args.at(1) == QLatin1String("workspace") ? Mode::Workspace
                                                                         : Mode::Peer;
            rc = runChild(mode, args.at(2).toLongLong(), root);
        }
        QDir(root).removeRecursively();
        return rc;
    }
    QCoreApplication app(argc, argv);
    const qsizetype size = args.isEmpty() ? 20000000 : args.first().toLongLong();
    const QMap<QString, double> peer = runInChild(QStringLiteral("peer"), size);
    const QMap<QString, double> editor = runInChild(QStringLiteral("editor"), size);
    const QMap<QString, double> workspace = runInChild(QStringLiteral("workspace"), size);
    const auto ok = [](const QMap<QString, double> &m) { return m.value(QStringLiteral("ok")) == 1; };
    if (!ok(peer) || !ok(editor) || !ok(workspace)) {
        std::printf("a run failed: peer ok %d, editor ok %d, workspace ok %d\n", ok(peer), ok(editor), ok(workspace));
        return 1;
    }
    std::printf("one line of %lld characters; times to the frame after each step, in ms"
                " (the GUI thread's CPU time in parentheses)\n", qlonglong(size));
    std::printf("%-8s %20s %20s %20s\n", "step", "workspace", "editor", "TextEdit");
    const auto cell = [](const QMap<QString, double> &m, const QString &step) {
        if (!m.contains(step))
            return QStringLiteral("-");
        return QStringLiteral("%1 (%2)").arg(m.value(step), 0, 'f', 1).arg(m.value(step + QStringLiteral("Cpu")), 0, 'f', 1);
    };
    for (const char *step : {"paste", "scroll", "key", "key2", "save", "restore"}) {
        const QString s = QLatin1String(step);
        std::printf("%-8s %20s %20s %20s\n", step, qPrintable(cell(workspace, s)), qPrintable(cell(editor, s)),
                    qPrintable(cell(peer, s)));
    }
    const double wMb = workspace.value(QStringLiteral("peakKb")) / 1024;
    const double eMb = editor.value(QStringLiteral("peakKb")) / 1024;
    const double bMb = peer.value(QStringLiteral("peakKb")) / 1024;
    std::printf("%-8s %20.0f %20.0f %20.0f   (peak resident MB)\n", "memory", wMb, eMb, bMb);
    const double pasteRatio = editor.value(QStringLiteral("paste")) / peer.value(QStringLiteral("paste"));
    const bool met = pasteRatio <= 1.5 && eMb / bMb <= 1.5 && eMb <= 1024;
    std::printf("editor: paste ratio %.2f, memory ratio %.2f, peak %.0f MB (targets 1.5, 1.5, 1024 MB): %s\n",
                pasteRatio, eMb / bMb, eMb, met ? "met" : "MISSED");
    double worst = 0;
    for (const char *step : {"pasteCpu", "keyCpu", "key2Cpu", "restoreCpu"})
        worst = qMax(worst, workspace.value(QLatin1String(step)));
    const bool wMet = worst <= 100 && wMb <= 300;
    std::printf("workspace: longest GUI-thread step of paste, keys and restore %.0f ms, peak %.0f MB"
                " (targets 100 ms, 300 MB): %s\n", worst, wMb, wMet ? "met" : "MISSED");
    return 0;
}
