pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil

// Flows between nodes standing in host-chosen columns: each node a bar as
// high as its share of its column's flow, each link a band from source to
// target as thick as its share of the thinner end. Nothing is reported.
Item {
    id: root

    property var nodes: []
    property var links: []
    property int nodeWidth: 14

    implicitWidth: 480
    implicitHeight: 280

    onNodesChanged: _canvas.requestPaint()
    onLinksChanged: _canvas.requestPaint()

    // A link's value; missing or not a number flows nothing.
    function _value(l) {
        return ChartUtil.num(l ? l.value : 0)
    }

    // A node's column: missing, null or 0 is 0; a negative or fractional
    // group places the node nowhere (-1).
    function _group(n) {
        const g = (n && n.group !== undefined && n.group !== null) ? Number(n.group) : 0
        return (Number.isInteger(g) && g >= 0) ? g : -1
    }

    // Everything one paint draws: { bars, bands } in canvas coordinates.
    function _layout() {
        const list = nodes || []
        const linkList = links || []
        const plotW = width - 112
        const plotH = height - 40
        // A node's flow is the larger of what enters and what leaves it, so
        // a node in the middle is as tall as what passes through it.
        const outFlow = {}
        const inFlow = {}
        for (const l of linkList) {
            if (!l)
                continue
            const v = _value(l)
            const s = String(l.source), t = String(l.target)
            outFlow[s] = (outFlow[s] || 0) + v
            inFlow[t] = (inFlow[t] || 0) + v
        }
        const flow = {}
        for (const id in outFlow)
            flow[id] = Math.max(outFlow[id], inFlow[id] || 0)
        for (const id in inFlow)
            flow[id] = Math.max(inFlow[id], outFlow[id] || 0)
        const columns = []
        for (const n of list) {
            const g = _group(n)
            if (g < 0)
                continue
            while (columns.length <= g)
                columns.push([])
            columns[g].push(n)
        }
        const palette = [Theme.primary, Theme.success, Theme.warning, Theme.error, Theme.info]
        const placed = []
        const byId = {}
        // One height per unit of flow for every column, the one that lets the
        // fullest column fit: a column of 10 stands a tenth as tall as one
        // of 100, instead of each filling the height.
        let scale = Infinity
        for (const col of columns) {
            let total = 0
            for (const n of col)
                total += (flow[String(n.id)] || 1)
            if (total > 0)
                scale = Math.min(scale, (plotH - 14 * Math.max(0, col.length - 1)) / total)
        }
        if (!isFinite(scale))
            scale = 0
        for (let g = 0; g < columns.length; ++g) {
            const col = columns[g]
            const cx = columns.length === 1 ? 56 + plotW / 2 : 56 + g * plotW / (columns.length - 1)
            let y = 16
            for (let k = 0; k < col.length; ++k) {
                const n = col[k]
                const id = String(n.id)
                const f = flow[id] || 0
                const h = Math.max(12, scale * (f || 1))
                const hasLabel = n.label !== undefined && n.label !== null && String(n.label) !== ""
                const bar = {
                    id: id, x: cx - nodeWidth / 2, y: y, h: h, flow: f, out: 0, inn: 0,
                    color: (n.color === undefined || n.color === null || n.color === "")
                           ? palette[k % palette.length] : ChartUtil.color(n.color, palette[k % palette.length]),
                    label: hasLabel ? String(n.label) : id
                }
                placed.push(bar)
                byId[id] = bar
                y += h + 14
            }
        }
        const bands = []
        for (const l of linkList) {
            if (!l)
                continue
            const s = byId[String(l.source)], t = byId[String(l.target)]
            if (!s || !t)
                continue
            const v = _value(l)
            const th = Math.max(2, Math.min(s.h * v / (s.flow || 1), t.h * v / (t.flow || 1)))
            const y0 = s.y + s.out, y1 = t.y + t.inn
            s.out += th + 1
            t.inn += th + 1
            bands.push({ sx: s.x + nodeWidth, tx: t.x, y0: y0, y1: y1, thickness: th, color: s.color })
        }
        // Only the node placed last with an id is drawn; the others keep an
        // empty slot.
        const bars = placed.filter(b => byId[b.id] === b)
        for (const b of bars)
            b.labelLeft = b.x < width / 2
        return { bars: bars, bands: bands }
    }

    // What is drawn, laid out once for the bands and the bars over them.
    readonly property var _drawn: (nodes && nodes.length > 0) ? _layout() : ({ bars: [], bands: [] })

    KavrinSankeyBands {
        id: _bands
        objectName: "_bands"
        anchors.fill: parent
        bands: root._drawn.bands.map(b => ({ sx: b.sx, tx: b.tx, y0: b.y0, y1: b.y1, thickness: b.thickness,
                                             color: ChartUtil.alpha(b.color, 0.22, Theme.primary) }))
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            ctx.font = ChartUtil.font(11, Theme.fontFamily)
            for (const b of root._drawn.bars) {
                ctx.fillStyle = b.color
                ctx.fillRect(b.x, b.y, root.nodeWidth, b.h)
                ctx.fillStyle = Theme.textPrimary
                ctx.textAlign = b.labelLeft ? "right" : "left"
                ctx.fillText(b.label, b.labelLeft ? b.x - 6 : b.x + root.nodeWidth + 6, b.y + b.h / 2 + 4)
            }
        }
    }
}
