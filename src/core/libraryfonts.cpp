#include "libraryfonts.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QResource>

namespace {
// The text faces come as one static file per weight (Qt 6.4 would draw every
// weight of a variable file as its default instance).
const char *const kTextWeights[] = {"Light", "Regular", "Medium", "SemiBold", "Bold"};
} // namespace

QStringList LibraryFonts::files()
{
    QStringList out;
    for (const char *w : kTextWeights)
        out << QStringLiteral("Inter-%1.ttf").arg(QLatin1String(w));
    for (const char *w : kTextWeights)
        out << QStringLiteral("JetBrainsMono-%1.ttf").arg(QLatin1String(w));
    out << QStringLiteral("Phosphor-Regular.ttf") << QStringLiteral("Phosphor-Thin.ttf")
        << QStringLiteral("Phosphor-Light.ttf") << QStringLiteral("Phosphor-Bold.ttf")
        << QStringLiteral("Phosphor-Fill.ttf") << QStringLiteral("Phosphor-Duotone.ttf")
        << QStringLiteral("NotoColorEmoji.ttf");
    return out;
}

QStringList LibraryFonts::families()
{
    return {QStringLiteral("Inter"),          QStringLiteral("JetBrains Mono"),
            QStringLiteral("Phosphor"),       QStringLiteral("Phosphor-Thin"),
            QStringLiteral("Phosphor-Light"), QStringLiteral("Phosphor-Bold"),
            QStringLiteral("Phosphor-Fill"),  QStringLiteral("Phosphor-Duotone"),
            QStringLiteral("Noto Color Emoji")};
}

void LibraryFonts::registerAll()
{
    const QString base = QStringLiteral(":/qt/qml/Kavrin/assets/fonts/");
    for (const QString &file : files()) {
        // The faces are stored uncompressed: the database reads them in
        // place instead of copying some 16 MB out of the resources.
        const QResource resource(base + file);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), int(resource.size())));
        else
            QFontDatabase::addApplicationFont(base + file);
    }
    // Earlier builds embedded the variable file under this family; a font
    // choice stored then still draws with the library's text face.
    QFont::insertSubstitution(QStringLiteral("Inter Variable"), QStringLiteral("Inter"));
}
