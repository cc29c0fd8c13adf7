// One line of 20 million characters of SQL: pasted, scrolled, typed into and
// restored, in the query editor (with its highlighter, gutter and line
// height) and, as the peer, in a bare TextEdit with the same font. Each runs
// in a child process of its own, so that the peak resident memory of one says
// nothing of the other; both are measured in the same run.
//
//   build/bench/longline/bench_longline [characters]     (default 20000000)
//
// Prints the time to the frame after each step, the peak resident memory,
// and the ratios editor/peer (target: at most 1.5 for paste and memory, and
// at most 1 GB of resident memory for the editor).
#include "appservices.h"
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

    double toFrame(const std::function<void()> &action)
    {
        QSignalSpy frame(window.get(), &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        t.start();
        action();
        window->update();
        if (frame.count() == 0 && !frame.wait(600000))
            return -1;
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

// The steps in one process; prints "name ms" lines and "peakKb N".
int runChild(bool editor, qsizetype size)
{
    std::unique_ptr<AppServices> services;
    if (editor)
        services = std::make_unique<AppServices>(QStringList{QStringLiteral("vorla")});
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
    const QByteArray source = editor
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
    c.settle();
    const qint64 baseKb = statusKb("VmHWM:");
    const QString text = longLine(size);
    QGuiApplication::clipboard()->setText(text);
    QQuickItem *edit = namedItem(item.get(), QStringLiteral("_edit"));
    QQuickItem *flick = namedItem(item.get(), QStringLiteral("_codeFlick"));
    if (!edit || !flick)
        return 2;
    edit->forceActiveFocus();
    c.settle();
    // The editor moves a text with such a line out of its text area, so its
    // own text is what counts there.
    const auto textLength = [&] {
        return editor ? item->property("sql").toString().size() : qsizetype(edit->property("length").toInt());
    };

    const double paste = c.toFrame([&] { QTest::keyClick(c.window.get(), Qt::Key_V, Qt::ControlModifier); });
    const bool pasted = textLength() == text.size();
    c.settle();
    const double scroll = c.toFrame([&] {
        flick->setProperty("contentX", flick->property("contentWidth").toReal() / 2);
    });
    c.settle();
    const double key = c.toFrame([&] { QTest::keyClick(c.window.get(), Qt::Key_Z); });
    const bool typed = textLength() == text.size() + 1;
    c.settle();
    item.reset();
    c.settle();
    // What a workspace does when it opens a saved tab: a new editor, then
    // the whole text at once.
    double restore = -1;
    std::unique_ptr<QQuickItem> again(make());
    if (again) {
        c.settle();
        restore = c.toFrame([&] {
            QMetaObject::invokeMethod(again.get(), "setSql", Q_ARG(QVariant, QVariant(text)));
        });
    }
    c.settle();
    std::printf("paste %.1f\nscroll %.1f\nkey %.1f\nrestore %.1f\nbaseKb %lld\npeakKb %lld\nok %d\n", paste,
                scroll, key, restore, baseKb, statusKb("VmHWM:"), pasted && typed && restore >= 0 ? 1 : 0);
    std::fflush(stdout);
    again.reset();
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
            rc = runChild(args.at(1) == QLatin1String("editor"), args.at(2).toLongLong());
        }
        QDir(root).removeRecursively();
        return rc;
    }
    QCoreApplication app(argc, argv);
    const qsizetype size = args.isEmpty() ? 20000000 : args.first().toLongLong();
    const QMap<QString, double> peer = runInChild(QStringLiteral("peer"), size);
    const QMap<QString, double> editor = runInChild(QStringLiteral("editor"), size);
    if (peer.value(QStringLiteral("ok")) != 1 || editor.value(QStringLiteral("ok")) != 1) {
        std::printf("a run failed: peer ok %g, editor ok %g\n", peer.value(QStringLiteral("ok")),
                    editor.value(QStringLiteral("ok")));
        return 1;
    }
    std::printf("one line of %lld characters; times to the frame after each step, in ms\n", qlonglong(size));
    std::printf("%-10s %12s %12s %8s\n", "step", "editor", "TextEdit", "ratio");
    for (const char *step : {"paste", "scroll", "key", "restore"}) {
        const double e = editor.value(QLatin1String(step));
        const double b = peer.value(QLatin1String(step));
        std::printf("%-10s %12.1f %12.1f %8.2f\n", step, e, b, b > 0 ? e / b : 0.0);
    }
    const double eMb = editor.value(QStringLiteral("peakKb")) / 1024;
    const double bMb = peer.value(QStringLiteral("peakKb")) / 1024;
    std::printf("%-10s %12.0f %12.0f %8.2f   (peak resident MB)\n", "memory", eMb, bMb, eMb / bMb);
    const double pasteRatio = editor.value(QStringLiteral("paste")) / peer.value(QStringLiteral("paste"));
    const bool met = pasteRatio <= 1.5 && eMb / bMb <= 1.5 && eMb <= 1024;
    std::printf("paste ratio %.2f, memory ratio %.2f, editor peak %.0f MB (targets 1.5, 1.5, 1024 MB): %s\n",
                pasteRatio, eMb / bMb, eMb, met ? "met" : "MISSED");
    return 0;
}
