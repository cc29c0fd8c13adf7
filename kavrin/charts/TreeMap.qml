pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// Part-of-whole tiles whose areas follow the values, laid out in rows that
// keep them close to square; hovering a tile darkens it. Tiles are items
// and follow every change at once; nothing is reported.
Item {
    id: root

    property var nodes: []
    property real gap: 2

    // The sum of the values (negative ones count as 0), 1 when that is 0.
    readonly property real _total: {
        let t = 0
        for (const n of (nodes || []))
            t += root._valueOf(n)
        return t === 0 ? 1 : t
    }
    property var _rects: []

    implicitWidth: 400
    implicitHeight: 260

    // Laid out once at completion, then at every change: the size and the
    // nodes given at creation do not each rebuild the tiles.
    property bool _completed: false
    onNodesChanged: if (_completed) _layout()
    onWidthChanged: if (_completed) _layout()
    onHeightChanged: if (_completed) _layout()
    Component.onCompleted: {
        _completed = true
        _layout()
    }

    function _valueOf(n) {
        const v = n ? Number(n.value) : 0
        return (v > 0) ? v : 0
    }

    // The worst aspect ratio of nodes with the total `area` along side s.
    function _worstRatio(areas, area, s) {
        if (areas.length === 0)
            return 0
        const t = area / s
        let worst = 0
        for (const a of areas) {
            const l = a / t
            worst = Math.max(worst, t / l, l / t)
        }
        return worst
    }

    // Squarified rows: each row takes nodes, largest first, while that does
    // not make its worst ratio strictly worse (a tie joins), then becomes a
    // column at the left of the free space or a strip along its top.
    function _layout() {
        const list = nodes || []
        const W = width
        const H = height
        if (list.length === 0) {
            _rects = []
            return
        }
        // Summed here: the handler may run before the _total binding is fresh.
        let total = 0
        for (const n of list)
            total += _valueOf(n)
        if (total === 0)
            total = 1
        const items = list.map((n, i) => ({
            label: (n && n.label !== undefined && n.label !== null) ? String(n.label) : "",
            value: root._valueOf(n),
            // A host's colour as given; otherwise the palette slot, which the
            // tile reads through a binding so that a theme switch recolours it.
            color: (n && n.color !== undefined && n.color !== null) ? n.color : null,
            slot: i
        }))
        items.sort((a, b) => b.value - a.value)
        const out = []
        let x = 0, y = 0
        let i = 0
        while (i < items.length) {
            const s = Math.min(W - x, H - y)
            const areaOf = it => it.value / total * W * H
            const row = [items[i]]
            let areas = [areaOf(items[i])]
            let sum = areas[0]
            let j = i + 1
            while (j < items.length) {
                const a = areaOf(items[j])
                const before = _worstRatio(areas, sum, s)
                const after = _worstRatio(areas.concat([a]), sum + a, s)
                if (after > before)
                    break
                row.push(items[j])
                areas.push(a)
                sum += a
                ++j
            }
            let rowSum = 0
            for (const it of row)
                rowSum += it.value
            if (W - x >= H - y) {
                const cw = rowSum > 0 ? rowSum / total * W * H / (H - y) : 0
                let yy = y
                for (const it of row) {
                    const h = rowSum > 0 ? it.value / rowSum * (H - y) : 0
                    out.push({ x: x, y: yy, w: cw, h: h, label: it.label, color: it.color, slot: it.slot, value: it.value })
                    yy += h
                }
                x += cw
            } else {
                const sh = rowSum > 0 ? rowSum / total * W * H / (W - x) : 0
                let xx = x
                for (const it of row) {
                    const w = rowSum > 0 ? it.value / rowSum * (W - x) : 0
                    out.push({ x: xx, y: y, w: w, h: sh, label: it.label, color: it.color, slot: it.slot, value: it.value })
                    xx += w
                }
                y += sh
            }
            i = j
        }
        _rects = out
    }

    Repeater {
        id: _tiles
        objectName: "_tiles"
        model: root._rects
        delegate: Rectangle {
            id: tile
            required property var modelData
            required property int index
            objectName: "_tile" + index
            x: modelData.x + root.gap / 2
            y: modelData.y + root.gap / 2
            width: Math.max(0, modelData.w - root.gap)
            height: Math.max(0, modelData.h - root.gap)
            visible: width > 0 && height > 0 && isFinite(width) && isFinite(height)
            color: modelData.color !== null ? ChartUtil.color(modelData.color, Theme.primary)
                                             : ChartUtil.fallbackAt(Theme.chartPalette, modelData.slot)
            radius: Theme.radiusSm
            // Only a tile with text has content that could spill; clipping
            // every tile would cost a clip region each.
            readonly property bool _hasText: width > 40 && height > 28
            clip: _hasText

            HoverHandler { id: hover }

            Rectangle {
                objectName: "_hover"
                anchors.fill: parent
                radius: parent.radius
                color: hover.hovered ? Qt.rgba(0, 0, 0, 0.15) : Qt.rgba(0, 0, 0, 0)
                // The fade, for tests that read what a hover starts.
                readonly property ColorAnimation _fadeAnimation: _fade
                Behavior on color {
                    ColorAnimation { id: _fade; duration: Theme.durationFast; easing.type: Easing.Linear }
                }
            }

            // The texts' colour: white or near-black, whichever reads on
            // the tile (dark-mode palette colours are light), on a plate
            // of the other one just dense enough for 6:1 (none on a tile
            // that gives that alone).
            readonly property color _ink: ChartUtil.textOn(color)
            readonly property color _plate: ChartUtil.plateUnder(color, _ink, 6)

            // Made only for tiles with room for text: most tiles of a large
            // map are too small, and their texts would be laid out for nothing.
            Repeater {
                model: tile._hasText ? 1 : 0
                delegate: Item {
                    objectName: "_text"
                    x: Theme.sp2
                    y: Theme.sp2
                    width: tile.width - 2 * Theme.sp2
                    height: tile.height - 2 * Theme.sp2

                    Rectangle {
                        objectName: "_plate"
                        x: -Theme.sp1
                        y: -2
                        width: Math.min(parent.width + 1.5 * Theme.sp1,
                                        Math.max(_label.contentWidth, _value.visible ? _value.contentWidth : 0) + 2 * Theme.sp1)
                        height: _column.height + 4
                        radius: Theme.radiusSm
                        color: tile._plate
                        visible: color.a > 0
                    }
                    Column {
                        id: _column
                        width: parent.width
                        spacing: 2
                        Text {
                            id: _label
                            objectName: "_label"
                            width: parent.width
                            text: tile.modelData.label
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: tile._ink
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightSemibold
                        }
                        Text {
                            id: _value
                            objectName: "_value"
                            visible: tile.height > 50
                            text: NumberFormat.plain(tile.modelData.value)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: tile._ink
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightMedium
                        }
                    }
                }
            }
        }
    }
}
