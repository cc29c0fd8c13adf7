#pragma once

#include <QStringList>

// The fonts embedded in the component library: the text faces Inter and
// JetBrains Mono, one file per weight, the six Phosphor icon fonts and the
// Noto Color Emoji face. They are added to the application font database
// before the first window is made, so that the first frame already draws with
// them.
class LibraryFonts
{
public:
    static QStringList files();
    // The families those files add, each once.
    static QStringList families();
    // Adds every font in order; results are deliberately not checked (text
    // falls back to other families). Any thread may call it (the font
    // database is thread-safe) while no other thread lays out text: it also
    // adds a family substitution, which Qt does not lock.
    static void registerAll();
};
