pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Audio levels as a row of bars on a canvas: the host's amplitudes, an idle
// pattern while there are none, or a travelling shimmer while `animating`.
// It takes no input and writes none of its properties.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property var amplitudes: []
    property color waveColor: Theme.primary
    property bool animating: false
    property int barCount: 32
    property real barGap: 2
    property bool symmetric: true

    readonly property var _bars: {
        if (Array.isArray(amplitudes) && amplitudes.length > 0)
            return amplitudes
        const idle = []
        for (let i = 0; i < barCount; ++i)
            idle.push(0.15 + 0.1 * Math.sin(0.7 * i))
        return idle
    }
    property real _phase: 0
    readonly property int _paints: _canvas.paints

    implicitWidth: 240
    implicitHeight: 60

    onAmplitudesChanged: _canvas.requestPaint()
    // The colour follows the theme through its default binding: a switch
    // must repaint, as must any other input of the drawing.
    onWaveColorChanged: _canvas.requestPaint()
    on_BarsChanged: _canvas.requestPaint()
    onBarGapChanged: _canvas.requestPaint()
    onSymmetricChanged: _canvas.requestPaint()
    onAnimatingChanged: _canvas.requestPaint()
    on_PhaseChanged: _canvas.requestPaint()
    onWidthChanged: _canvas.requestPaint()
    onHeightChanged: _canvas.requestPaint()
    Component.onCompleted: _canvas.requestPaint()

    NumberAnimation {
        objectName: "_phaseAnimation"
        target: root
        property: "_phase"
        from: 0
        to: 2 * Math.PI
        duration: 1800
        loops: Animation.Infinite
        running: root.animating && root._shown
    }

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property int paints: 0
        anchors.fill: parent
        renderTarget: Canvas.Image

        onPaint: {
            paints += 1
            const ctx = getContext("2d")
            ctx.globalAlpha = 1
            ctx.clearRect(0, 0, width, height)
            const bars = root._bars
            const n = bars.length
            if (n === 0)
                return
            const gap = root.barGap
            const bw = Math.max(1, (width - (n - 1) * gap) / n)
            const k = root.symmetric ? 0.48 : 0.9
            // The bar's opacity replaces the colour's own alpha: one opaque
            // fill style, each bar drawn at its own global alpha.
            const c = root.waveColor
            ctx.fillStyle = Qt.rgba(c.r, c.g, c.b, 1)
            for (let i = 0; i < n; ++i) {
                const amp = root.animating
                    ? 0.2 + 0.35 * (0.5 + 0.5 * Math.sin(root._phase + 0.5 * i))
                    : Number(bars[i])
                const bh = Math.max(2, amp * height * k)
                const x = i * (bw + gap)
                const y = root.symmetric ? height / 2 - bh / 2 : height - bh
                const d = Math.abs(i - n / 2) / (n / 2)
                const a = Math.max(0, Math.min(1, (1 - 0.5 * d) * (0.5 + 0.5 * amp)))
                ctx.globalAlpha = a
                ctx.fillRect(x, y, bw, bh)
            }
        }
    }
}
