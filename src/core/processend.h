#pragma once

// The last step of a program built on the back end, once everything it owns
// has been taken down (its windows, its services, the application object).
//
// The C library's exit handlers and static destructors are left out. A
// thread that served a server connection may still be ending at that moment:
// Qt's threads are detached, and a pool's wait returns before the thread has
// taken down its thread-local state. OpenSSL's cleanup, which libpq's
// connections register as an exit handler, walks that same per-thread state,
// and the program crashed in it at the end of a run it had cancelled.
class ProcessEnd
{
public:
    // Waits for the work pool's tasks (a file being written is finished;
    // a wait on a server that the program left behind is not), flushes the standard streams and ends the process with `code`.
    [[noreturn]] static void now(int code);
};
