// Runs the program's start-up sequence on a test document instead of the
// window (the document is compiled into this helper's resources).
#include "launcher.h"

#include <QUrl>

int main(int argc, char **argv)
{
    return Launcher::run(argc, argv, QUrl(QStringLiteral("qrc:/launcherprobe/" PROBE_DOCUMENT)));
}
