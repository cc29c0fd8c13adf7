pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The top layer of a duotone Icon: the glyph after the icon's, in the icon's
// color, over the tinted glyph the icon draws itself. The duotone font keeps
// each icon's top layer at the code point after it, which the other fonts
// lack (laying it out there sends the text engine through every installed
// font looking for it), so only a duotone icon makes one.
Text {
    id: layer

    required property Icon icon

    width: icon.width
    height: icon.height
    // A character outside the BMP counts as one code point.
    text: {
        const name = layer.icon.name
        if (name.length === 0)
            return ""
        const next = name.codePointAt(0) + 1
        return next > 0x10FFFF ? "" : String.fromCodePoint(next)
    }
    textFormat: Text.PlainText
    maximumLineCount: 1
    font.family: icon._family
    font.pixelSize: Math.trunc(icon.size)
    color: icon.color
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
