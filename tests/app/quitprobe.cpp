// The program as it starts (its signal handlers, its start-up sequence, its
// window and services), driven from outside for the process tests: once a
// saved connection has opened, the SQL of VORLA_PROBE_SQL runs on it through
// the program's own executor, or is explained under ANALYZE by its own
// inspector when VORLA_PROBE_EXPLAIN is set ("vorla-probe sent" on stderr),
// and a line "close" on stdin closes the window as its close button does.
#include "connectionmanager.h"
#include "databaseinspector.h"
#include "launcher.h"
#include "processend.h"
#include "queryexecutor.h"
#include "quitonsignal.h"
#include "serviceslots.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

void closeWindows()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->isVisible())
            window->close();
    }
}

void drive()
{
    ConnectionManager *connections = ServiceSlots::connectionManager;
    QueryExecutor *executor = ServiceSlots::queryExecutor;
    DatabaseInspector *inspector = ServiceSlots::databaseInspector;
    if (!connections || !executor || !inspector) {
        // The services are made after the application object.
        QTimer::singleShot(10, drive);
        return;
    }
    const QString sql = qEnvironmentVariable("VORLA_PROBE_SQL");
    const bool explain = qEnvironmentVariableIsSet("VORLA_PROBE_EXPLAIN");
    QObject::connect(
        connections, &ConnectionManager::connectionOpened, executor,
        [executor, inspector, sql, explain](const QString &name) {
            bool sent = false;
            if (explain) {
                inspector->startExplain(name, sql, true);
                sent = inspector->explaining();
            } else {
                executor->execute(-1, name, sql);
                sent = executor->running();
            }
            std::fprintf(stderr, "vorla-probe sent %d\n", int(sent));
        },
        Qt::SingleShotConnection);

    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(input, &QSocketNotifier::activated, input, [input] {
        char buffer[64];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input->setEnabled(false);
            return;
        }
        if (QByteArray(buffer, int(got)).contains("close"))
            closeWindows();
    });
}

void scheduleDrive()
{
    QTimer::singleShot(0, drive);
}

} // namespace

int main(int argc, char **argv)
{
    QuitOnSignal::install();
    qAddPreRoutine(scheduleDrive);
    ProcessEnd::now(Launcher::run(argc, argv, QUrl(QStringLiteral("qrc:/qt/qml/Vorla/src/qml/Main.qml"))));
}
