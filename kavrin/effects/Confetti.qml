pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A one-shot confetti burst over the host's content: paper rectangles fly
// up, fall back, spin and fade, then the effect hides itself. Invisible
// until `burst()`; it takes no pointer input.
Item {
    id: root

    property int count: 80
    property var colors: ["#f38ba8", "#a6e3a1", "#89b4fa", "#f9e2af", "#cba6f7", "#74c7ec", "#fab387", "#a6da95"]
    property int gravity: 4

    property var _parts: []
    // Frames painted, and how many particles the latest one drew.
    readonly property int _frames: _canvas.frames
    readonly property int _drawn: _canvas.drawn

    visible: false

    function burst() {
        root.visible = true
        const list = []
        const cols = root.colors || []
        for (let i = 0; i < root.count; ++i) {
            list.push({
                x: root.width * (0.25 + 0.5 * Math.random()),
                y: root.height * 0.25,
                vx: (Math.random() - 0.5) * 10,
                vy: -(8 * Math.random() + 3),
                vr: (Math.random() - 0.5) * 0.25,
                rot: 2 * Math.PI * Math.random(),
                w: 5 + 7 * Math.random(),
                h: 3 + 4 * Math.random(),
                // No colours given: the theme's accent.
                color: cols.length > 0 ? cols[Math.floor(Math.random() * cols.length)] : Theme.primary,
                life: 1.0
            })
        }
        root._parts = list
        _frameTimer.start()
        _canvas.requestPaint()
    }

    Timer {
        id: _frameTimer
        objectName: "_frameTimer"
        interval: 16
        repeat: true
        onTriggered: _canvas.requestPaint()
    }

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property int frames: 0
        property int drawn: 0
        anchors.fill: parent

        // One painted frame is one step of the motion: requests between two
        // paints coalesce, so the paint is the clock.
        onPaint: {
            frames += 1
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const g = root.gravity * 0.05
            const parts = root._parts
            let n = 0
            for (let i = 0; i < parts.length; ++i) {
                const p = parts[i]
                if (p.life <= 0)
                    continue
                n += 1
                ctx.save()
                ctx.globalAlpha = Math.min(1, 2 * p.life)
                ctx.translate(p.x, p.y)
                ctx.rotate(p.rot)
                ctx.fillStyle = p.color
                ctx.fillRect(-p.w / 2, -p.h / 2, p.w, p.h)
                ctx.restore()
                p.vy += g
                p.x += p.vx
                p.y += p.vy
                p.rot += p.vr
                p.life -= 0.008
            }
            drawn = n
            if (n === 0) {
                _frameTimer.stop()
                root.visible = false
            }
        }
    }
}
