// Driving the home screen's settings page in the whole window, shared by
// the suites that check what the page does to the rest of the program.
#pragma once

#include "apphost.h"

#include <QtQuickTest>

namespace apphost {

// Lays out what is pending, scrolls the home screen's settings page so that
// `item` is on screen when it lies on that page, and clicks it.
inline void pressOnPage(const App &app, QQuickItem *item)
{
    QVERIFY(item);
    for (QQuickItem *p = item; p; p = p->parentItem())
        QVERIFY(QQuickTest::qWaitForPolish(p));
    auto *flick = app.find(QStringLiteral("_settingsFlick"));
    bool onPage = false;
    for (QQuickItem *p = item; p && flick; p = p->parentItem())
        onPage = onPage || p == flick;
    if (onPage) {
        const qreal y = item->mapToItem(flick, QPointF(0, 0)).y();
        if (y < 0 || y + item->height() > flick->height()) {
            const qreal max = flick->property("contentHeight").toReal() - flick->height();
            const qreal top = flick->property("contentY").toReal() + y - (flick->height() - item->height()) / 2;
            flick->setProperty("contentY", qBound<qreal>(0, top, qMax<qreal>(0, max)));
            for (QQuickItem *p = item; p; p = p->parentItem())
                QVERIFY(QQuickTest::qWaitForPolish(p));
        }
    }
    app.click(item);
}

// The same for the item named `name` (below `within` when given).
inline void pressNamed(const App &app, const QString &name, QQuickItem *within = nullptr)
{
    QQuickItem *item = within ? App::findItem(within, name) : app.find(name);
    QVERIFY2(item, qPrintable(name));
    pressOnPage(app, item);
}

// The home screen's Settings tab, from the workspace when that is shown.
inline void openSettingsPage(const App &app)
{
    if (app.page() != 0)
        pressOnPage(app, app.find(QStringLiteral("workspaceHomeButton")));
    QTRY_COMPARE(app.page(), 0);
    pressOnPage(app, app.find(QStringLiteral("homeTabSettings")));
    QVERIFY(app.find(QStringLiteral("homePageSettings"))->isVisible());
}

} // namespace apphost
