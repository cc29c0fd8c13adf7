#include "quitonsignal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <csignal>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// [0] is written by the handler, [1] read by the event loop.
int s_pair[2] = {-1, -1};
volatile sig_atomic_t s_received = 0;
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int number)
{
    // A second signal while the first is handled: the quit path hangs or
    // takes too long, so the default action ends the program now.
    if (s_received) {
        ::signal(number, SIG_DFL);
        ::raise(number);
        return;
    }
    s_received = 1;
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(s_pair[0], &byte, 1);
    errno = saved;
}

void quitNow()
{
    // As the user would: every window is closed (its closing handler saves
    // what it holds), then the event loop ends even if one stays open.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (window->isVisible())
                window->close();
        }
    }
    QCoreApplication::quit();
}

void attachReader()
{
    auto *notifier = new QSocketNotifier(s_pair[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        unsigned char byte = 0;
        if (::read(s_pair[1], &byte, 1) != 1)
            return;
        notifier->setEnabled(false);
        quitNow();
    });
}
} // namespace

void QuitOnSignal::install()
{
    if (s_pair[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pair) != 0)
        return;
    // The handler never blocks, whatever the reader does.
    ::fcntl(s_pair[0], F_SETFL, ::fcntl(s_pair[0], F_GETFL) | O_NONBLOCK);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : Signals)
        ::sigaction(number, &action, nullptr);

    // A signal that comes before the application object waits in the pair.
    if (QCoreApplication::instance())
        attachReader();
    else
        qAddPreRoutine(attachReader);
}
