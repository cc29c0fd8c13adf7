#pragma once

#include <QStringList>

#include <functional>

// The fonts embedded in the component library: the text faces Inter and
// JetBrains Mono, one file per weight, the six Phosphor icon fonts and the
// Noto Color Emoji face. They
// are added to the application font database before any QML engine exists, so
// that the first frame already draws with them.
class LibraryFonts
{
public:
    static QStringList files();
    // The families those files add, each once.
    static QStringList families();
    // Adds every font in order; results are deliberately not checked (text
    // falls back to other families). `between` runs after each font.
    static void registerAll(const std::function<void()> &between = {});
};
