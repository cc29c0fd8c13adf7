pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat
import "chartutil.js" as ChartUtil
import "rulerticks.js" as RulerTicks

// A measuring ruler for a zoomable, scrollable view, horizontal along its
// top or vertical down its left side: minor and major ticks at fixed steps
// in the view's units, a number at every major tick and an optional guide.
// The host drives it from its view's zoom, offset and pointer.
Item {
    id: root

    property bool horizontal: true
    property real rulerScale: 1.0
    property real rulerOffset: 0
    property string unit: "px"
    property real majorStep: 100
    property real minorStep: 10
    property real guidePos: -1

    // How often the ruler has painted.
    readonly property int _paints: _canvas.paints

    // Everything a paint reads: a change of any of them repaints.
    readonly property var _look: [rulerScale, rulerOffset, guidePos, majorStep, minorStep, horizontal,
                                  width, height, Theme.panel, Theme.border, Theme.textSecondary,
                                  Theme.primary, Theme.fontFamily]
    on_LookChanged: _canvas.requestPaint()

    implicitWidth: horizontal ? 400 : 24
    implicitHeight: horizontal ? 24 : 400

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property int paints: 0
        anchors.fill: parent

        onPaint: {
            paints += 1
            const ctx = getContext("2d")
            const w = width
            const h = height
            const hor = root.horizontal
            const len = hor ? w : h
            const thick = hor ? h : w
            ctx.reset()
            ctx.clearRect(0, 0, w, h)
            ctx.fillStyle = Qt.darker(Theme.panel, 1.05)
            ctx.fillRect(0, 0, w, h)
            ctx.fillStyle = Theme.border
            if (hor)
                ctx.fillRect(0, h - 1, w, 1)
            else
                ctx.fillRect(w - 1, 0, 1, h)

            // The ticks in the disabled text colour, 3:1 and more on the
            // ruler's fill in both modes (the border colour all but vanished
            // on it), each on the middle of a pixel column so that it stays
            // one crisp pixel wide.
            ctx.strokeStyle = Theme.textDisabled
            ctx.lineWidth = 1
            ctx.fillStyle = Theme.textSecondary
            // The charts' canvas font: medium below 12 px, whose regular
            // strokes anti-alias too thin to read at the colour's contrast.
            ctx.font = ChartUtil.font(10, Theme.fontFamily)
            ctx.textAlign = "left"
            ctx.textBaseline = "alphabetic"
            const ticks = RulerTicks.ticks(root.rulerOffset, root.rulerScale, len, root.minorStep, root.majorStep)
            const pxs = ticks.px
            const majors = ticks.major
            const n = pxs.length
            const major = 0.55 * thick
            const minor = 0.3 * thick
            // One path for every tick: the labels lie clear of the strokes.
            ctx.beginPath()
            for (let i = 0; i < n; ++i) {
                const px = Math.floor(pxs[i]) + 0.5
                const l = majors[i] ? major : minor
                if (hor) {
                    ctx.moveTo(px, h)
                    ctx.lineTo(px, h - l)
                } else {
                    ctx.moveTo(w, px)
                    ctx.lineTo(w - l, px)
                }
            }
            ctx.stroke()
            for (let i = 0; i < n; ++i) {
                if (!majors[i])
                    continue
                const label = NumberFormat.rounded(ticks.u[i])
                if (hor) {
                    ctx.fillText(label, pxs[i] + 2, 10)
                } else {
                    ctx.save()
                    ctx.translate(10, pxs[i] - 2)
                    ctx.rotate(-Math.PI / 2)
                    ctx.fillText(label, 0, 0)
                    ctx.restore()
                }
            }

            if (root.guidePos >= 0) {
                const g = (root.guidePos - root.rulerOffset) * root.rulerScale
                ctx.strokeStyle = Theme.primary
                ctx.beginPath()
                if (hor) {
                    ctx.moveTo(g, 0)
                    ctx.lineTo(g, h)
                } else {
                    ctx.moveTo(0, g)
                    ctx.lineTo(w, g)
                }
                ctx.stroke()
            }
        }
    }
}
