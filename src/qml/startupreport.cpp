/*
 * Waits for a window's first swapped frame, then counts the QML objects under it and prints the
 * count, the start-up SQL and the window's colour as one line of JSON. The frame signal only
 * queues the work; the walk and the printing run on the window's thread.
 */
#include "startupreport.h"

#include "startup.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <atomic>
#include <cstdio>
#include <memory>

int StartupReport::countQmlObjects(QObject *root)
{
    // An item can be reached both as a child object and as a child item. It is then pushed twice,
    // but this set lets it count once and also ends any cycle.
    QSet<QObject *> seen;
    QList<QObject *> pending{root};
    // A window is not an item, so the item cast in the loop would not lead from it to its visual
    // tree.
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        pending.append(window->contentItem());
    int made = 0;
    while (!pending.isEmpty()) {
        QObject *o = pending.takeLast();
        if (!o || seen.contains(o))
            continue;
        seen.insert(o);
        // Objects without a context are not counted, yet their children are still walked, as QML
        // objects may sit below them.
        if (qmlContext(o))
            ++made;
        pending.append(o->children());
        if (auto *item = qobject_cast<QQuickItem *>(o)) {
            const auto items = item->childItems();
            for (QQuickItem *c : items)
                pending.append(c);
        }
    }
    return made;
}

void StartupReport::attach(QQuickWindow *window, const Startup *startup)
{
    // frameSwapped comes with every frame. The first exchange returns false and goes on, later
    // ones return true and stop. The flag is shared because it must outlive this function.
    // `startup` is held as a bare pointer and must live until the queued report has run.
    auto taken = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, startup, taken]() {
            if (taken->exchange(true))
                return;
            // frameSwapped may come from the render thread: walk the tree on
            // the window's own thread.
            QMetaObject::invokeMethod(
                window,
                [window, startup]() {
                    // The window's colour is the active theme's background.
                    const QJsonObject report{{QStringLiteral("objects"), countQmlObjects(window)},
                                             {QStringLiteral("sql"), startup->sql()},
                                             {QStringLiteral("color"), window->color().name(QColor::HexArgb)}};
                    const QByteArray line = QJsonDocument(report).toJson(QJsonDocument::Compact);
                    std::fprintf(stderr, "vorla-startup-report %s\n", line.constData());
                    std::fflush(stderr);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}
