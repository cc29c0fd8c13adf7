#pragma once

class QQuickWindow;
class StartupTrace;

// The start-up trace's first-frame mark, taken from a window's frameSwapped.
// Shared by the program and the start-up benchmark's peer, so both measure
// the first frame the same way.
class FirstFrameHook
{
public:
    // The trace must outlive the window. frameSwapped comes from the render
    // thread when rendering is threaded: the hook only flips the trace's
    // atomic once-flag, prints, and posts the quit instead of calling it.
    static void attach(QQuickWindow *window, StartupTrace *trace);
};
