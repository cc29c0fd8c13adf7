#include "launcher.h"

#include <QUrl>

int main(int argc, char **argv)
{
    return Launcher::run(argc, argv, QUrl(QStringLiteral("qrc:/qt/qml/Vorla/src/qml/Main.qml")));
}
