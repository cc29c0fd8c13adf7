#pragma once

class QObject;
class QQuickWindow;
class Startup;

// What start-up built, for tests that start the real program: asked for with
// VORLA_STARTUP_REPORT beside the trace, it prints one line to standard error
// at the window's first frame,
//   vorla-startup-report {"objects":<n>,"sql":"<Startup.sql>"}
// (compact JSON, so the link's text arrives escaped). `objects` counts what
// the QML engine has made for the window: every object below it, through
// object parents and item parents alike (delegates and loaded items have no
// object parent of their own), that carries a QML context. Unlike a clock,
// that figure does not depend on the machine's speed.
class StartupReport
{
public:
    static int countQmlObjects(QObject *root);

    // Counted on the GUI thread before anything else queued by that frame:
    // attach before the first-frame hook, so the report precedes its quit.
    static void attach(QQuickWindow *window, const Startup *startup);
};
