#pragma once

#include <QStringList>

// The eight fonts embedded in the component library. They are added to the
// application font database before any QML engine exists, so that the first
// frame already draws with them.
class LibraryFonts
{
public:
    static QStringList files();
    static QStringList families();
    // Adds every font in order; results are deliberately not checked (text
    // falls back to other families).
    static void registerAll();
};
