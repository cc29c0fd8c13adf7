pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "NumberFormat.js" as NumberFormat
import "chartutil.js" as ChartUtil
import "keyactions.js" as KeyActions
import "sliderkeys.js" as SliderKeys

// A keyframe timeline: a zoomable time ruler with a playhead, and one lane
// per track whose keyframes the user drags in time. It keeps no document:
// a new playhead time and a moved keyframe are reported, and applying a
// move to `tracks` is the host's part.
Item {
    id: root

    property var tracks: []
    property real duration: 10.0
    property real currentTime: 0.0
    property real zoom: 1.0

    signal timeChanged(real t)
    signal keyframeMoved(int trackIndex, int keyframeIndex, real newTime)

    readonly property int _labelW: 100
    readonly property int _rulerH: 24
    readonly property int _trackH: 36
    readonly property real _pxPerSec: zoom * 50
    // A duration that is not finite counts as 0, so no loop runs forever.
    readonly property real _dur: isFinite(duration) ? duration : 0
    readonly property var _trackList: Array.isArray(tracks) ? tracks : []
    readonly property int _tickStep: _pxPerSec >= 50 ? 1 : _pxPerSec >= 20 ? 2 : 5
    // The ruler also repaints on a change of the colours or font it draws.
    readonly property string _rulerLook: [Theme.textSecondary, Theme.primary, Theme.fontFamilyMono].join(" ")
    // The grid is cut into tiles of this size, made only where the view
    // shows them: an hour at full zoom would be one canvas of gigabytes.
    readonly property int _tile: 2048

    implicitWidth: 600
    implicitHeight: 240

    function _timeToPx(t) {
        return Number(t) * root._pxPerSec
    }

    function _pxToTime(px) {
        return root._pxPerSec > 0 ? Number(px) / root._pxPerSec : 0
    }

    function _clampTime(t) {
        const v = isFinite(t) ? t : 0
        return Math.max(0, Math.min(root._dur, v))
    }

    function _field(entry, key) {
        return entry !== null && typeof entry === "object" ? entry[key] : undefined
    }

    // The whole seconds 0 ... duration whose 1 px grid line falls within the
    // content strip from x0, w wide.
    function _secondLines(x0, w) {
        const out = []
        const pps = root._pxPerSec
        if (pps <= 0 || root._dur < 0)
            return out
        const s1 = Math.min(root._dur, (x0 + w) / pps)
        for (let s = Math.max(0, Math.floor((x0 - 1) / pps)); s <= s1; ++s)
            if (s * pps + 1 > x0 && s * pps < x0 + w)
                out.push(s)
        return out
    }

    // The ruler's ticks for a strip w wide scrolled by off: { x, label },
    // only those within 10 px of the strip. The walk starts at the first
    // tick that can show instead of at 0, with the same result.
    function _rulerTicks(w, off) {
        const out = []
        const pps = root._pxPerSec
        const step = root._tickStep
        const dur = root._dur
        if (pps <= 0 || dur < 0)
            return out
        let t = Math.max(0, Math.floor((off - 10) / pps / step) * step)
        const last = Math.min(dur, (off + w + 10) / pps)
        for (; t <= last; t += step) {
            const x = root._timeToPx(t) - off
            if (x < -10 || x > w + 10)
                continue
            out.push({ t: t, x: x, label: step === 1 || t % (5 * step) === 0 ? t + "s" : "" })
        }
        return out
    }

    // From the keyboard the timeline is a slider for the playhead: Left and
    // Right step a tenth of a second (a second with Shift), Page Up and Page
    // Down a second, Home and End go to the ends; each new time is reported
    // as a click on the ruler reports it, and the view follows the playhead.
    function _seek(t) {
        currentTime = _clampTime(t)
        timeChanged(currentTime)
        const px = _timeToPx(currentTime)
        const f = _timelineFlick
        // (The 2 px playhead at the view's very edge counts as out of view.)
        if (px < f.contentX || px > f.contentX + f.width - 2)
            f.contentX = Math.max(0, Math.min(f.contentWidth - f.width, px - f.width / 2))
    }
    function _key(event) {
        const step = (event.modifiers & Qt.ShiftModifier) ? 1 : 0.1
        const t = SliderKeys.stepped(event, _clampTime(currentTime), step, 1, 0, Math.max(0, _dur))
        if (t !== null)
            _seek(t)
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Slider
    Accessible.name: "Playhead"
    Accessible.description: NumberFormat.fixed(currentTime, 2) + " s of " + NumberFormat.fixed(_dur, 2) + " s"
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
        gap: 0
        shapeRadius: Theme.radiusMd
    }

    onCurrentTimeChanged: _ruler.requestPaint()
    onZoomChanged: _ruler.requestPaint()
    onDurationChanged: _ruler.requestPaint()
    on_RulerLookChanged: _ruler.requestPaint()

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.dark ? "#0d1117" : "#f6f8fa"
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: _rulerRow
                objectName: "_rulerRow"
                width: parent.width
                height: root._rulerH + 1
                color: Theme.panel

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                Row {
                    anchors.fill: parent

                    Rectangle {
                        id: _labelArea
                        objectName: "_labelArea"
                        width: root._labelW
                        height: parent.height
                        color: Theme.panel

                        Rectangle {
                            anchors.right: parent.right
                            width: 1
                            height: parent.height
                            color: Theme.border
                        }

                        Row {
                            anchors.centerIn: parent
                            spacing: 4

                            Rectangle {
                                id: _rewind
                                objectName: "_rewind"
                                width: 20
                                height: 20
                                radius: 4
                                color: _rewindHover.hovered ? Theme.primary : "transparent"

                                HoverHandler { id: _rewindHover }
                                activeFocusOnTab: true
                                Accessible.role: Accessible.Button
                                Accessible.name: "Go to start"
                                Accessible.focusable: true
                                Keys.onPressed: event => {
                                    if (KeyActions.activates(event))
                                        root._seek(0)
                                }
                                FocusRing {
                                    objectName: "_focusRing"
                                    gap: 1
                                    shapeRadius: 4
                                }

                                Icon {
                                    anchors.centerIn: parent
                                    name: Icons.play
                                    color: _rewindHover.hovered ? Theme.textOnPrimary : Theme.textSecondary
                                    size: 11
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        root.currentTime = 0
                                        root.timeChanged(0)
                                    }
                                }
                            }
                            Text {
                                id: _readout
                                objectName: "_readout"
                                anchors.verticalCenter: parent.verticalCenter
                                text: NumberFormat.fixed(root.currentTime, 2) + "s"
                                textFormat: Text.PlainText
                                // The accent taken toward the text colour as far as
                                // 11 px type needs to read on the panel with room to
                                // spare: some themes' accents reach only 4.5:1 there,
                                // which thin strokes drawn anti-aliased lose.
                                color: ChartUtil.readable(Theme.primaryText, Theme.textPrimary, [Theme.panel], 6)
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: 11
                                font.weight: Theme.weightMedium
                            }
                        }
                    }

                    Item {
                        id: _rulerArea
                        objectName: "_rulerArea"
                        width: _rulerRow.width - root._labelW
                        height: parent.height
                        clip: true

                        ThemedCanvas {
                            id: _ruler
                            objectName: "_ruler"
                            property int paints: 0
                            anchors.fill: parent

                            onPaint: {
                                paints += 1
                                const ctx = getContext("2d")
                                ctx.reset()
                                ctx.clearRect(0, 0, width, height)
                                const w = width
                                const h = height
                                const off = _timelineFlick.contentX
                                ctx.fillStyle = String(Theme.textSecondary)
                                ctx.font = ChartUtil.font(10, Theme.fontFamilyMono)
                                const ticks = root._rulerTicks(w, _timelineFlick.contentX)
                                for (let i = 0; i < ticks.length; ++i) {
                                    ctx.fillRect(ticks[i].x, 0.6 * h, 1, 0.4 * h)
                                    if (ticks[i].label !== "")
                                        ctx.fillText(ticks[i].label, ticks[i].x + 2, 14)
                                }
                                ctx.fillStyle = String(Theme.primary)
                                ctx.fillRect(root._timeToPx(root.currentTime) - off - 1, 0, 2, h)
                            }

                            Connections {
                                target: _timelineFlick
                                function onContentXChanged() { _ruler.requestPaint() }
                            }
                        }

                        MouseArea {
                            id: _seekArea
                            objectName: "_seekArea"
                            anchors.fill: parent
                            cursorShape: Qt.IBeamCursor
                            onClicked: mouse => {
                                const t = root._pxToTime(mouse.x + _timelineFlick.contentX)
                                root.currentTime = root._clampTime(t)
                                root.timeChanged(root.currentTime)
                                _ruler.requestPaint()
                            }
                        }
                    }
                }
            }

            Row {
                id: _tracksRow
                objectName: "_tracksRow"
                width: parent.width
                height: root.height - root._rulerH - 1

                Rectangle {
                    id: _labelColumn
                    objectName: "_labelColumn"
                    width: root._labelW
                    height: parent.height
                    color: Theme.panel
                    clip: true

                    Rectangle {
                        anchors.right: parent.right
                        width: 1
                        height: parent.height
                        color: Theme.border
                        z: 1
                    }

                    Column {
                        id: _labelList
                        objectName: "_labelList"
                        y: -_timelineFlick.contentY
                        width: root._labelW

                        Repeater {
                            model: root._trackList

                            delegate: Item {
                                id: _labelRow
                                required property var modelData
                                objectName: "_labelRow"
                                width: root._labelW
                                height: root._trackH

                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 1
                                    color: Theme.border
                                    opacity: 0.5
                                }
                                Row {
                                    anchors.left: parent.left
                                    anchors.leftMargin: Theme.sp2
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: Theme.sp2

                                    Rectangle {
                                        objectName: "_dot"
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 8
                                        height: 8
                                        radius: 4
                                        color: root._field(_labelRow.modelData, "color") || Theme.primary
                                    }
                                    Text {
                                        objectName: "_label"
                                        width: root._labelW - 20 - 2 * Theme.sp2
                                        text: String(root._field(_labelRow.modelData, "label") || "Track")
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        color: Theme.textPrimary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                    }
                }

                Flickable {
                    id: _timelineFlick
                    objectName: "_timelineFlick"
                    width: parent.width - root._labelW
                    height: parent.height
                    contentWidth: root._dur * root._pxPerSec + 40
                    contentHeight: root._trackList.length * root._trackH
                    clip: true

                    onContentXChanged: _ruler.requestPaint()

                    QQC.ScrollBar.horizontal: QQC.ScrollBar { policy: QQC.ScrollBar.AsNeeded }
                    QQC.ScrollBar.vertical: QQC.ScrollBar { policy: QQC.ScrollBar.AsNeeded }

                    // The background grid over the content area, in tiles;
                    // the set of tiles changes only when the view crosses a
                    // tile's edge.
                    Item {
                        id: _grid
                        objectName: "_grid"
                        width: _timelineFlick.contentWidth
                        height: _timelineFlick.contentHeight
                        readonly property int paints: {
                            let n = 0
                            for (let i = 0; i < _tiles.count; ++i) {
                                const t = _tiles.itemAt(i)
                                if (t)
                                    n += t.paints
                            }
                            return n
                        }
                        readonly property string _tileKey: {
                            const T = root._tile
                            const f = _timelineFlick
                            const cols = Math.ceil(width / T)
                            const rows = Math.ceil(height / T)
                            if (cols <= 0 || rows <= 0)
                                return ""
                            const c0 = Math.max(0, Math.min(cols - 1, Math.floor(f.contentX / T)))
                            const c1 = Math.max(0, Math.min(cols - 1, Math.floor((f.contentX + f.width) / T)))
                            const r0 = Math.max(0, Math.min(rows - 1, Math.floor(f.contentY / T)))
                            const r1 = Math.max(0, Math.min(rows - 1, Math.floor((f.contentY + f.height) / T)))
                            return [c0, c1, r0, r1].join(",")
                        }
                        property var _tileList: []
                        on_TileKeyChanged: {
                            const out = []
                            if (_tileKey !== "") {
                                const k = _tileKey.split(",").map(Number)
                                for (let r = k[2]; r <= k[3]; ++r)
                                    for (let c = k[0]; c <= k[1]; ++c)
                                        out.push({ col: c, row: r })
                            }
                            _tileList = out
                        }

                        Repeater {
                            id: _tiles
                            model: _grid._tileList

                            delegate: ThemedCanvas {
                                id: _tileCanvas
                                required property var modelData
                                property int paints: 0
                                objectName: "_gridTile"
                                x: modelData.col * root._tile
                                y: modelData.row * root._tile
                                width: Math.max(0, Math.min(root._tile, _grid.width - x))
                                height: Math.max(0, Math.min(root._tile, _grid.height - y))

                                onPaint: {
                                    paints += 1
                                    const ctx = getContext("2d")
                                    ctx.reset()
                                    ctx.clearRect(0, 0, width, height)
                                    const th = root._trackH
                                    const n = root._trackList.length
                                    ctx.fillStyle = Theme.dark ? "rgba(0, 0, 0, 0.1)" : "rgba(0, 0, 0, 0.03)"
                                    const i0 = Math.max(0, Math.floor(y / th))
                                    const i1 = Math.min(n - 1, Math.floor((y + height) / th))
                                    for (let i = i0; i <= i1; ++i)
                                        if (i % 2 === 1)
                                            ctx.fillRect(0, i * th - y, width, th)
                                    ctx.fillStyle = String(Theme.border)
                                    const lines = root._secondLines(x, width)
                                    for (let i = 0; i < lines.length; ++i)
                                        ctx.fillRect(root._timeToPx(lines[i]) - x, 0, 1, height)
                                }

                                Connections {
                                    target: root
                                    function onTracksChanged() { _tileCanvas.requestPaint() }
                                    function onZoomChanged() { _tileCanvas.requestPaint() }
                                    function onDurationChanged() { _tileCanvas.requestPaint() }
                                }
                            }
                        }
                    }

                    Rectangle {
                        id: _playhead
                        objectName: "_playhead"
                        x: root._timeToPx(root.currentTime)
                        width: 2
                        height: _timelineFlick.contentHeight
                        color: Theme.primary
                        opacity: 0.7
                    }

                    Repeater {
                        model: root._trackList

                        delegate: Item {
                            id: _keyRow
                            required property int index
                            required property var modelData
                            readonly property var _frames: {
                                const k = root._field(modelData, "keyframes")
                                return Array.isArray(k) ? k : []
                            }
                            objectName: "_keyRow"
                            y: index * root._trackH
                            width: _timelineFlick.contentWidth
                            height: root._trackH

                            Repeater {
                                model: _keyRow._frames

                                delegate: Rectangle {
                                    id: _marker
                                    required property int index
                                    required property var modelData
                                    readonly property int trackIdx: _keyRow.index
                                    objectName: "_marker"
                                    x: root._timeToPx(root._field(modelData, "time")) - 6
                                    y: (root._trackH - 12) / 2
                                    width: 12
                                    height: 12
                                    radius: 2
                                    rotation: 45
                                    border.width: 2
                                    border.color: root._field(_keyRow.modelData, "color") || Theme.primary
                                    color: _kfH.hovered ? Theme.surface : border.color

                                    HoverHandler { id: _kfH }

                                    // A keyframe from the keyboard: Left and Right ask to
                                    // move it a tenth of a second (a second with Shift),
                                    // Home and End to the ends, reported as a drag's end
                                    // is; the host moves it.
                                    readonly property real _time: root._clampTime(Number(root._field(modelData, "time")))
                                    activeFocusOnTab: true
                                    Accessible.role: Accessible.Slider
                                    Accessible.name: String(root._field(_keyRow.modelData, "label") || "Track") + " keyframe"
                                    Accessible.description: NumberFormat.fixed(_time, 2) + " s"
                                    Accessible.focusable: true
                                    Keys.onPressed: event => {
                                        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down)
                                            return
                                        const step = (event.modifiers & Qt.ShiftModifier) ? 1 : 0.1
                                        const t = SliderKeys.stepped(event, _marker._time, step, 1, 0, Math.max(0, root._dur))
                                        if (t !== null)
                                            root.keyframeMoved(_marker.trackIdx, _marker.index, t)
                                    }
                                    FocusRing {
                                        objectName: "_focusRing"
                                        shapeRadius: 2
                                    }

                                    MouseArea {
                                        objectName: "_markerArea"
                                        anchors.fill: parent
                                        cursorShape: Qt.SizeHorCursor
                                        drag.target: _marker
                                        drag.axis: Drag.XAxis
                                        drag.minimumX: -6
                                        drag.maximumX: root._timeToPx(root._dur) - 6
                                        onReleased: {
                                            const t = root._clampTime(root._pxToTime(_marker.x + 6))
                                            root.keyframeMoved(_marker.trackIdx, _marker.index, t)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
