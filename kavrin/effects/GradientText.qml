pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// One line of text filled with a horizontal colour gradient, painted on a
// canvas; a hidden text of the same font gives the implicit size.
Item {
    id: root

    property string displayText: "Gradient"
    property real fontSize: 32
    property string fontFamily: Theme.fontFamily
    property int fontWeight: Font.Bold
    property var gradientStops: [
        { pos: 0.0, color: Theme.primary },
        { pos: 1.0, color: Theme.error }
    ]

    // How often the canvas has painted.
    readonly property int _paints: _canvas.paints

    // The font text the canvas draws with: bold or normal only.
    function _canvasFont() {
        const family = root.fontFamily !== "" ? root.fontFamily : Theme.fontFamily
        return (root.fontWeight >= Font.Bold ? "bold " : "") + root.fontSize + "px '" + family + "'"
    }

    implicitWidth: _measure.implicitWidth
    implicitHeight: _measure.implicitHeight

    Text {
        id: _measure
        objectName: "_measure"
        visible: false
        text: root.displayText
        // Measured as the canvas draws it: literally.
        textFormat: Text.PlainText
        font.pixelSize: root.fontSize
        font.family: root.fontFamily
        font.weight: root.fontWeight
    }

    Connections {
        target: root
        function onDisplayTextChanged() { _canvas.requestPaint() }
        function onFontSizeChanged() { _canvas.requestPaint() }
        function onGradientStopsChanged() { _canvas.requestPaint() }
        function onWidthChanged() { _canvas.requestPaint() }
        function onHeightChanged() { _canvas.requestPaint() }
    }

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property int paints: 0
        anchors.fill: parent

        Component.onCompleted: requestPaint()

        onPaint: {
            paints += 1
            const ctx = getContext("2d")
            ctx.clearRect(0, 0, width, height)
            ctx.font = root._canvasFont()
            const grad = ctx.createLinearGradient(0, 0, width, 0)
            const stops = root.gradientStops
            // No list, no gradient: nothing is drawn until a later paint.
            if (stops === null || stops === undefined)
                return
            for (let i = 0; i < stops.length; ++i) {
                try {
                    const s = stops[i]
                    const c = typeof s.color === "string" ? s.color : Qt.color(s.color).toString()
                    grad.addColorStop(s.pos, c)
                } catch (e) {
                    // A stop the canvas refuses is left out; the rest apply.
                }
            }
            ctx.fillStyle = grad
            ctx.textBaseline = "middle"
            ctx.textAlign = "left"
            ctx.fillText(root.displayText, 0, height / 2)
        }
    }
}
