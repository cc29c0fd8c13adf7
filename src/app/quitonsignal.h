#pragma once

// SIGTERM, SIGINT and SIGHUP end the program the way closing its windows
// does: the window's closing handlers run (the workspace's tabs are saved),
// the event loop ends, and the services go down in order (tunnels stopped).
// The handler itself only writes the signal's number to a socket pair; the
// event loop reads it and quits. A second such signal, while the first is
// still being handled, ends the program at once with the default action.
class QuitOnSignal
{
public:
    // Installs the handlers; the reading side joins the application object
    // when it is made (or at once, when it exists). Call once, early in
    // main(); later calls do nothing.
    static void install();
};
