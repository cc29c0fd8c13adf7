#include "libraryfonts.h"

#include <QFontDatabase>

QStringList LibraryFonts::files()
{
    return {QStringLiteral("InterVariable.ttf"),    QStringLiteral("JetBrainsMonoVariable.ttf"),
            QStringLiteral("Phosphor-Regular.ttf"), QStringLiteral("Phosphor-Thin.ttf"),
            QStringLiteral("Phosphor-Light.ttf"),   QStringLiteral("Phosphor-Bold.ttf"),
            QStringLiteral("Phosphor-Fill.ttf"),    QStringLiteral("Phosphor-Duotone.ttf")};
}

QStringList LibraryFonts::families()
{
    return {QStringLiteral("Inter Variable"), QStringLiteral("JetBrains Mono"),
            QStringLiteral("Phosphor"),       QStringLiteral("Phosphor-Thin"),
            QStringLiteral("Phosphor-Light"), QStringLiteral("Phosphor-Bold"),
            QStringLiteral("Phosphor-Fill"),  QStringLiteral("Phosphor-Duotone")};
}

void LibraryFonts::registerAll()
{
    const QString base = QStringLiteral(":/qt/qml/Kavrin/assets/fonts/");
    for (const QString &file : files())
        QFontDatabase::addApplicationFont(base + file);
}
