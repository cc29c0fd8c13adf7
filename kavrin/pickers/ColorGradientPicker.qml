pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "colortext.js" as ColorText

// A horizontal gradient bar over a checkerboard with a marker per stop.
// A press on a marker selects its stop and a drag moves it; a press on the
// bar adds a stop in the accent colour. The list order identifies a stop:
// it is never reordered, only the gradient sorts a copy. Every edit stores
// a new list in `stops` and reports it through `stopsEdited`; colours are
// the host's to change. Stops whose colour or position the canvas refuses
// stay out of the gradient without a word.
Item {
    id: root

    property var stops: [{ pos: 0, color: "#6366f1" }, { pos: 1, color: "#ec4899" }]
    property int activeStop: 0
    readonly property int barH: 28
    readonly property int barY: 40
    readonly property int barOff: 16

    signal stopsEdited(var stops)

    readonly property var _list: Array.isArray(stops) ? stops : []
    readonly property real _bw: width - 2 * barOff
    readonly property var _active: activeStop >= 0 && activeStop < _list.length ? _list[activeStop] : null

    implicitWidth: 360
    implicitHeight: 120

    onStopsChanged: _canvas.requestPaint()
    onActiveStopChanged: _canvas.requestPaint()
    onWidthChanged: _canvas.requestPaint()
    onHeightChanged: _canvas.requestPaint()

    // One Tab stop: Up and Down choose the previous or next stop, Left and
    // Right move the chosen one by a hundredth of the bar (a tenth with
    // Shift), Home and End to either end.
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: _active !== null ? "Stop " + (activeStop + 1) + " of " + _list.length : "Gradient"
    Accessible.description: _active !== null
        ? Math.round(Number(_active.pos) * 100) + "%, " + String(_active.color) : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        const n = _list.length
        if (n === 0)
            return
        const d = (event.modifiers & Qt.ShiftModifier) ? 0.1 : 0.01
        switch (event.key) {
        case Qt.Key_Up:
            activeStop = Math.max(0, Math.min(n - 1, activeStop - 1))
            break
        case Qt.Key_Down:
            activeStop = Math.max(0, Math.min(n - 1, activeStop + 1))
            break
        case Qt.Key_Left:
        case Qt.Key_Right:
        case Qt.Key_Home:
        case Qt.Key_End: {
            if (_active === null)
                return
            const p = Number(_active.pos)
            const to = event.key === Qt.Key_Home ? 0 : event.key === Qt.Key_End ? 1
                : p + (event.key === Qt.Key_Right ? d : -d)
            _setPos(activeStop, Math.max(0, Math.min(1, Math.round(to * 1000) / 1000)))
            break
        }
        default:
            return
        }
        event.accepted = true
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusSm
    }

    // A new list with stop i at pos; the host's own keys of the stop (an id,
    // a name) travel with it.
    function _setPos(i, pos) {
        const next = _list.slice()
        next[i] = Object.assign({}, next[i], { pos: pos })
        stops = next
        stopsEdited(stops)
    }

    function _posAt(x) {
        return Math.max(0, Math.min(1, (x - barOff) / _bw))
    }

    function _press(x, y) {
        if (_bw <= 0)
            return
        const list = _list
        const hy = barY + barH + 10
        for (let i = 0; i < list.length; ++i) {
            const hx = barOff + Number(list[i].pos) * _bw
            if (Math.abs(x - hx) < 10 && Math.abs(y - hy) < 16) {
                activeStop = i
                _mouse.dragStopIdx = i
                _mouse.isDragging = true
                return
            }
        }
        if (y >= barY && y <= barY + barH) {
            const next = list.slice()
            next.push({ pos: _posAt(x), color: String(Theme.primary) })
            stops = next
            activeStop = next.length - 1
            stopsEdited(stops)
        }
    }

    function _drag(x) {
        if (!_mouse.isDragging || _mouse.dragStopIdx < 0 || _bw <= 0)
            return
        const i = _mouse.dragStopIdx
        if (i >= _list.length)
            return
        _setPos(i, _posAt(x))
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        Component.onCompleted: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const bx = root.barOff
            const bw = root._bw
            const by = root.barY
            const bh = root.barH
            if (bw > 0) {
                // The white tiles in one fill, the grey ones in one path.
                ctx.fillStyle = "#fff"
                ctx.fillRect(bx, by, bw, bh)
                ctx.fillStyle = "#ccc"
                ctx.beginPath()
                for (let tx = 0; tx < bw; tx += 8) {
                    for (let ty = 0; ty < bh; ty += 8) {
                        if ((tx / 8 + ty / 8) % 2 === 0)
                            ctx.rect(bx + tx, by + ty, Math.min(8, bw - tx), Math.min(8, bh - ty))
                    }
                }
                ctx.fill()
                const sorted = root._list.slice().sort((a, b) => Number(a.pos) - Number(b.pos))
                const g = ctx.createLinearGradient(bx, 0, bx + bw, 0)
                let added = 0
                for (let i = 0; i < sorted.length; ++i) {
                    const s = sorted[i]
                    const pos = Number(s.pos)
                    if (!(pos >= 0 && pos <= 1) || ColorText.readable(s.color) === null)
                        continue
                    try {
                        g.addColorStop(pos, String(s.color))
                        added += 1
                    } catch (e) {
                        // The canvas refused it; the others still form the gradient.
                    }
                }
                if (added > 0) {
                    ctx.fillStyle = g
                    ctx.fillRect(bx, by, bw, bh)
                }
                ctx.lineWidth = 1
                ctx.strokeStyle = Theme.border
                ctx.strokeRect(bx, by, bw, bh)
            }
            const list = root._list
            for (let i = 0; i < list.length; ++i) {
                const s = list[i]
                const sx = bx + Number(s.pos) * bw
                const sy = by + bh + 4
                if (!isFinite(sx))
                    continue
                const active = i === root.activeStop
                ctx.fillStyle = active ? Theme.textPrimary : Theme.textSecondary
                ctx.beginPath()
                ctx.moveTo(sx - 6, sy)
                ctx.lineTo(sx + 6, sy)
                ctx.lineTo(sx, sy - 5)
                ctx.closePath()
                ctx.fill()
                ctx.fillStyle = s.color ? String(s.color) : "#000"
                ctx.beginPath()
                ctx.arc(sx, sy + 10, 6, 0, 2 * Math.PI)
                ctx.fill()
                ctx.lineWidth = active ? 2 : 1
                ctx.strokeStyle = active ? Theme.primary : Theme.border
                ctx.stroke()
            }
        }

        MouseArea {
            id: _mouse
            objectName: "_mouse"
            anchors.fill: parent
            property int dragStopIdx: -1
            property bool isDragging: false
            onPressed: mouse => root._press(mouse.x, mouse.y)
            onPositionChanged: mouse => root._drag(mouse.x)
            onReleased: {
                isDragging = false
                dragStopIdx = -1
            }
            onCanceled: {
                isDragging = false
                dragStopIdx = -1
            }
        }
    }

    Row {
        objectName: "_info"
        x: root.barOff
        width: root.width - root.barOff
        height: root.barY
        spacing: Theme.sp3

        Text {
            objectName: "_count"
            anchors.verticalCenter: parent.verticalCenter
            text: root._list.length + " stops"
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }

        Rectangle {
            objectName: "_swatch"
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 4
            border.width: 1
            border.color: Theme.border
            color: root._active !== null ? ColorText.orElse(root._active.color, "transparent") : "transparent"
        }

        Text {
            objectName: "_colorText"
            anchors.verticalCenter: parent.verticalCenter
            text: root._active !== null && root._active.color !== undefined && root._active.color !== null
                ? String(root._active.color) : ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXs
        }
    }
}
