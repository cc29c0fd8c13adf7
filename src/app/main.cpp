#include "launcher.h"
#include "quitonsignal.h"

#include <QUrl>

int main(int argc, char **argv)
{
    QuitOnSignal::install();
    return Launcher::run(argc, argv, QUrl(QStringLiteral("qrc:/qt/qml/Vorla/src/qml/Main.qml")));
}
