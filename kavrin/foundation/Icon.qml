pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// One glyph of the Phosphor icon fonts (a value of Icons) in one of six
// weights. Duotone draws two layers: the glyph itself as a 20 % tint in
// secondaryColor, and the glyph one code point higher in color above it.
//
// The drawing is KavrinGlyphIcon's: each distinct glyph and look is drawn
// once per window and shared by every icon that shows it, where a Text per
// icon would lay out and draw its glyph again for each one. Its properties:
// name, size (20), color, secondaryColor (follows color until set), weight.
KavrinGlyphIcon {
    enum Weight {
        Thin,
        Light,
        Regular,
        Bold,
        Fill,
        Duotone
    }

    color: Theme.textPrimary
}
