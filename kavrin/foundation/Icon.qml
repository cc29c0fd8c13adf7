pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// One glyph of the Phosphor icon fonts (a value of Icons) in one of six
// weights. Duotone draws two layers: the glyph itself as a 20 % tint in
// secondaryColor, and the glyph one code point higher in color above it.
Item {
    id: icon

    enum Weight {
        Thin,
        Light,
        Regular,
        Bold,
        Fill,
        Duotone
    }

    property string name: ""
    property real size: 20
    property color color: Theme.textPrimary
    property color secondaryColor: color
    property int weight: Icon.Weight.Regular

    // The font of each weight, by the enum's values (they count from 0):
    // compared as numbers, where an array made or an enum looked up at each
    // evaluation would cost every icon made.
    readonly property string _family: weight === 2 ? "Phosphor" : weight === 4 ? "Phosphor-Fill"
                                    : weight === 0 ? "Phosphor-Thin" : weight === 1 ? "Phosphor-Light"
                                    : weight === 3 ? "Phosphor-Bold" : weight === 5 ? "Phosphor-Duotone"
                                    : "Phosphor"
    readonly property bool _duotone: weight === 5

    implicitWidth: size
    implicitHeight: size

    // Sized by bindings rather than anchors: anchors are an object of their
    // own, made for every icon of every list row.
    Text {
        width: icon.width
        height: icon.height
        text: icon.name
        textFormat: Text.PlainText
        maximumLineCount: 1
        font.family: icon._family
        font.pixelSize: Math.trunc(icon.size)
        color: icon._duotone ? icon.secondaryColor : icon.color
        opacity: icon._duotone ? 0.2 : 1.0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    // The top layer, made only while the weight is duotone: a list of a
    // thousand rows with icons would otherwise make a thousand texts that it
    // never shows. The change of _duotone makes it (that change is told at
    // creation too when the icon starts in duotone), so an icon of another
    // weight runs no script of its own as it is made. The layer's document
    // is compiled once for the engine, where a Component declared here would
    // be an object made with every icon.
    property Item _top: null
    on_DuotoneChanged: {
        if (_duotone && _top === null) {
            _top = Qt.createComponent("Private/IconTopLayer.qml").createObject(icon, { icon: icon })
        } else if (!_duotone && _top !== null) {
            _top.parent = null
            _top.destroy()
            _top = null
        }
    }
}
