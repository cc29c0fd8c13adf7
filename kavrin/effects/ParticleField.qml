pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// An animated background of drifting dots that bounce off the edges, with
// faint lines between dots that come close. It moves only while shown and
// takes no pointer input.
Item {
    id: root

    property int particleCount: 40
    property color particleColor: Theme.primary
    property real speed: 1.0
    property real maxRadius: 3.0
    property real minRadius: 1.0
    property bool connect: true
    property real connectDist: 100
    property var particles: []

    // Lines drawn by the latest paint.
    readonly property int _lines: _canvas.lines
    property bool _complete: false

    implicitWidth: 400
    implicitHeight: 300

    function _initParticles() {
        const list = []
        const n = Math.max(0, root.particleCount)
        for (let i = 0; i < n; ++i) {
            list.push({
                x: root.width * Math.random(),
                y: root.height * Math.random(),
                vx: (Math.random() - 0.5) * root.speed * 0.8,
                vy: (Math.random() - 0.5) * root.speed * 0.8,
                r: root.minRadius + Math.random() * (root.maxRadius - root.minRadius),
                o: 0.3 + 0.7 * Math.random()
            })
        }
        root.particles = list
        _canvas.requestPaint()
    }

    // Bounces in this order; a dot exactly on an edge does not bounce.
    function _step() {
        const w = root.width
        const h = root.height
        const list = root.particles || []
        for (let i = 0; i < list.length; ++i) {
            const p = list[i]
            p.x += p.vx
            p.y += p.vy
            if (p.x < 0) { p.x = 0; p.vx = -p.vx }
            if (p.x > w) { p.x = w; p.vx = -p.vx }
            if (p.y < 0) { p.y = 0; p.vy = -p.vy }
            if (p.y > h) { p.y = h; p.vy = -p.vy }
        }
        root.particles = list.slice()
        _canvas.requestPaint()
    }

    Component.onCompleted: {
        _complete = true
        _initParticles()
    }
    onWidthChanged: if (_complete) _initParticles()
    onHeightChanged: if (_complete) _initParticles()
    onParticleCountChanged: if (_complete) _initParticles()

    Timer {
        id: _stepTimer
        objectName: "_stepTimer"
        interval: 30
        repeat: true
        // Effective visibility: false too while an ancestor is hidden.
        running: root.visible
        onTriggered: root._step()
    }

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property int lines: 0
        property int paints: 0
        anchors.fill: parent

        onPaint: {
            paints += 1
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const list = root.particles || []
            let drawnLines = 0
            if (list.length > 0) {
                const c = root.particleColor
                const D = root.connectDist * root.connectDist
                if (root.connect) {
                    ctx.lineWidth = 0.8
                    for (let i = 0; i < list.length; ++i) {
                        const a = list[i]
                        for (let j = i + 1; j < list.length; ++j) {
                            const b = list[j]
                            const dx = a.x - b.x
                            const dy = a.y - b.y
                            const d2 = dx * dx + dy * dy
                            if (d2 < D) {
                                ctx.strokeStyle = Qt.rgba(c.r, c.g, c.b, (1 - d2 / D) * 0.18)
                                ctx.beginPath()
                                ctx.moveTo(a.x, a.y)
                                ctx.lineTo(b.x, b.y)
                                ctx.stroke()
                                drawnLines += 1
                            }
                        }
                    }
                }
                for (let k = 0; k < list.length; ++k) {
                    const p = list[k]
                    if (p.r <= 0)
                        continue
                    ctx.fillStyle = Qt.rgba(c.r, c.g, c.b, p.o)
                    ctx.beginPath()
                    ctx.arc(p.x, p.y, p.r, 0, 2 * Math.PI)
                    ctx.fill()
                }
            }
            lines = drawnLines
        }
    }
}
