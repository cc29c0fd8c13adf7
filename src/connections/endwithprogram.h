#pragma once

class QProcess;

// Makes the child that `process` starts next end with this program, also
// when the program is killed outright (SIGKILL, a crash): the kernel sends it
// SIGKILL when its parent goes. Linux ties that signal to the thread that
// started the child, not to the whole program, so a process given this must
// be started from a thread that lives as long as the child should (the main
// thread, or a pool whose threads never expire). Elsewhere it does nothing.
void endWithProgram(QProcess &process);
