/*
 * Installs the signal handlers before the launcher runs, so an early signal waits in the socket
 * pair.
 */
#include "launcher.h"
#include "processend.h"
#include "quitonsignal.h"

#include <QUrl>

int main(int argc, char **argv)
{
    QuitOnSignal::install();
    ProcessEnd::now(Launcher::run(argc, argv, QUrl(QStringLiteral("qrc:/qt/qml/Vorla/src/qml/Main.qml"))));
}
