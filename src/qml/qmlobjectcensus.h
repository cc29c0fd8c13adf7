#pragma once

class QObject;
class QQuickWindow;

// How many objects the QML engine has made for a window: every object below
// it, through object parents and item parents alike (delegates and loaded
// items have no object parent of their own), that carries a QML context.
// Start-up reports the figure at the first frame so that a test can hold the
// window to a budget that does not depend on the machine's speed.
class QmlObjectCensus
{
public:
    static int count(QObject *root);

    // Prints "vorla-startup-objects <n>" to standard error once, at the
    // window's first frame, counted on the GUI thread before anything else
    // queued by that frame (attach before the first-frame hook).
    static void attach(QQuickWindow *window);
};
