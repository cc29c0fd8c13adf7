/*
 * Counts by walking the object tree and the item tree together from one root, and reports through
 * two hops: a direct slot on the frame signal, then a queued call on the window's thread.
 */
#include "qmlobjectcensus.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <atomic>
#include <memory>
#include <cstdio>

int QmlObjectCensus::count(QObject *root)
{
    QSet<QObject *> seen;
    QList<QObject *> pending{root};
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        pending.append(window->contentItem());
    int made = 0;
    while (!pending.isEmpty()) {
        QObject *o = pending.takeLast();
        // An item is often both child object and child item of the same parent; the set keeps it
        // from counting twice.
        if (!o || seen.contains(o))
            continue;
        seen.insert(o);
        // An object without a context is not counted, but its children are still walked.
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

void QmlObjectCensus::attach(QQuickWindow *window)
{
    auto taken = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, taken]() {
            // exchange returns the old value: false for the first frame, true for each later one.
            if (taken->exchange(true))
                return;
            // frameSwapped may come from the render thread: walk the tree on
            // the window's own thread.
            QMetaObject::invokeMethod(
                window,
                [window]() {
                    std::fprintf(stderr, "vorla-startup-objects %d\n", count(window));
                    std::fflush(stderr);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}
