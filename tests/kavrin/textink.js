.pragma library
.import "contrast.js" as Contrast

// Every text a component shows, in the colour it is drawn in, against the
// picture beneath it: Text items by their colour and opacity, canvas labels
// by the fill style their paint handler set. The canvases' fillText is
// replaced while they paint once more, so that each label is recorded with
// its place and the canvas draws everything but the labels; the Text items
// are made transparent; a grab then shows what lies beneath every text.

// A 2D affine matrix [a, b, c, d, e, f]: x' = a x + c y + e, y' = b x + d y + f.
function _identity() {
    return [1, 0, 0, 1, 0, 0]
}

function _multiply(m, n) {
    return [m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],
            m[0] * n[2] + m[2] * n[3], m[1] * n[2] + m[3] * n[3],
            m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]]
}

function _apply(m, x, y) {
    return { x: m[0] * x + m[2] * y + m[4], y: m[1] * x + m[3] * y + m[5] }
}

// A canvas fill style as { r, g, b, a } between 0 and 1; null for a gradient
// or a pattern.
function styleColor(style) {
    const s = String(style).trim()
    let m = /^#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$/.exec(s)
    if (m)
        return { r: parseInt(m[1], 16) / 255, g: parseInt(m[2], 16) / 255, b: parseInt(m[3], 16) / 255, a: 1 }
    m = /^#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$/.exec(s)
    if (m)
        return { r: parseInt(m[2], 16) / 255, g: parseInt(m[3], 16) / 255, b: parseInt(m[4], 16) / 255,
                 a: parseInt(m[1], 16) / 255 }
    m = /^rgba?\(([^)]*)\)$/.exec(s)
    if (m) {
        const p = m[1].split(",").map(v => Number(v.trim()))
        return { r: p[0] / 255, g: p[1] / 255, b: p[2] / 255, a: p.length > 3 ? p[3] : 1 }
    }
    return null
}

// The pixel size of a canvas font as the context reports it (QFont's text
// form "family,pointSize,pixelSize,..." or a CSS form "bold 11px 'Inter'").
function fontPixels(font) {
    const s = String(font)
    const css = /(\d+(?:\.\d+)?)px/.exec(s)
    if (css)
        return Number(css[1])
    const parts = s.split(",")
    return parts.length > 2 ? Number(parts[2]) : 0
}

// The glyphs' band of a line of text relative to its y for a baseline: from
// the top of the capitals to the baseline, as fractions of the pixel size.
function _band(baseline, px) {
    switch (String(baseline)) {
    case "top":
    case "hanging":
        return [0.18 * px, 0.9 * px]
    case "middle":
        return [-0.36 * px, 0.36 * px]
    case "bottom":
        return [-0.92 * px, -0.2 * px]
    default:
        return [-0.72 * px, 0]
    }
}

// Replaces the drawing calls of the context prototype shared by every canvas
// of the engine: fillText records and draws nothing, the transform calls
// keep a matrix per context besides doing their work. Returns the handle
// that restore() takes; records land in handle.texts.
function capture(anyContext) {
    const proto = Object.getPrototypeOf(anyContext)
    const saved = {}
    const names = ["fillText", "save", "restore", "reset", "translate", "rotate", "scale", "setTransform",
                   "resetTransform", "transform"]
    for (const n of names)
        saved[n] = proto[n]
    const handle = { proto: proto, saved: saved, texts: [], states: new Map() }
    const state = (ctx) => {
        let s = handle.states.get(ctx)
        if (!s) {
            s = { m: _identity(), stack: [] }
            handle.states.set(ctx, s)
        }
        return s
    }
    const on = (name, change) => {
        proto[name] = function () {
            change(state(this), arguments)
            return saved[name].apply(this, arguments)
        }
    }
    on("save", (s) => s.stack.push(s.m.slice()))
    on("restore", (s) => { if (s.stack.length > 0) s.m = s.stack.pop() })
    on("reset", (s) => { s.m = _identity(); s.stack = [] })
    on("resetTransform", (s) => { s.m = _identity() })
    on("translate", (s, a) => { s.m = _multiply(s.m, [1, 0, 0, 1, a[0], a[1]]) })
    on("scale", (s, a) => { s.m = _multiply(s.m, [a[0], 0, 0, a[1], 0, 0]) })
    on("rotate", (s, a) => {
        const c = Math.cos(a[0]), n = Math.sin(a[0])
        s.m = _multiply(s.m, [c, n, -n, c, 0, 0])
    })
    on("setTransform", (s, a) => { s.m = [a[0], a[1], a[2], a[3], a[4], a[5]] })
    on("transform", (s, a) => { s.m = _multiply(s.m, [a[0], a[1], a[2], a[3], a[4], a[5]]) })
    proto.fillText = function (text, x, y) {
        const t = String(text)
        if (t.trim() === "")
            return
        const px = fontPixels(this.font)
        const w = this.measureText(t).width
        const align = String(this.textAlign)
        const x0 = (align === "right" || align === "end") ? x - w : align === "center" ? x - w / 2 : x
        const band = _band(this.textBaseline, px)
        const m = state(this).m
        const corners = [_apply(m, x0, y + band[0]), _apply(m, x0 + w, y + band[0]),
                         _apply(m, x0, y + band[1]), _apply(m, x0 + w, y + band[1])]
        handle.texts.push({ canvas: this.canvas, text: t, px: px, style: String(this.fillStyle),
                            alpha: this.globalAlpha, corners: corners })
    }
    return handle
}

function restore(handle) {
    for (const n in handle.saved)
        handle.proto[n] = handle.saved[n]
}

// The Text items under `root` that show something, with their colour as
// seen (their own alpha times every opacity up to `root`) and the part of
// `root` they cover: their text's box, cut by every clipping ancestor.
function textItems(root) {
    const out = []
    const walk = (item) => {
        if (!item.visible || item.opacity === 0)
            return
        if (item.font !== undefined && item.contentWidth !== undefined && item.color !== undefined
                && typeof item.text === "string" && item.text.trim() !== "" && item.getContext === undefined)
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            walk(item.children[i])
    }
    walk(root)
    return out.map(t => {
        let alpha = t.color.a
        for (let p = t; p && p !== root; p = p.parent)
            alpha *= p.opacity
        const w = Math.min(t.contentWidth, t.width > 0 ? t.width : t.contentWidth)
        const h = Math.min(t.contentHeight, t.height > 0 ? t.height : t.contentHeight)
        const ha = t.effectiveHorizontalAlignment
        const x = ha === Qt.AlignRight ? t.width - w : ha === Qt.AlignHCenter ? (t.width - w) / 2 : 0
        const va = t.verticalAlignment
        const y = va === Qt.AlignBottom ? t.height - h : va === Qt.AlignVCenter ? (t.height - h) / 2 : 0
        let box = t.mapToItem(root, x, y, w, h)
        for (let p = t.parent; p && p !== root; p = p.parent)
            if (p.clip)
                box = _intersect(box, p.mapToItem(root, 0, 0, p.width, p.height))
        return { item: t, text: t.text, px: t.font.pixelSize > 0 ? t.font.pixelSize : t.font.pointSize * 4 / 3,
                 color: { r: t.color.r, g: t.color.g, b: t.color.b, a: alpha }, box: box }
    })
}

function _intersect(a, b) {
    const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y)
    const r = Math.min(a.x + a.width, b.x + b.width), btm = Math.min(a.y + a.height, b.y + b.height)
    return { x: x, y: y, width: Math.max(0, r - x), height: Math.max(0, btm - y) }
}

// The colours of `image` inside `box` that cover at least `share` of it:
// [{ color, share }], the largest first.
function fillsUnder(image, box, share) {
    const x0 = Math.max(0, Math.floor(box.x)), y0 = Math.max(0, Math.floor(box.y))
    const x1 = Math.min(image.width, Math.ceil(box.x + box.width))
    const y1 = Math.min(image.height, Math.ceil(box.y + box.height))
    const counts = {}
    let total = 0
    for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x) {
            const c = image.pixel(x, y)
            const key = [Math.round(c.r * 255), Math.round(c.g * 255), Math.round(c.b * 255)].join(",")
            counts[key] = (counts[key] || 0) + 1
            ++total
        }
    const out = []
    for (const key in counts) {
        if (counts[key] / total < share)
            continue
        const p = key.split(",").map(Number)
        out.push({ color: { r: p[0] / 255, g: p[1] / 255, b: p[2] / 255, a: 1 }, share: counts[key] / total })
    }
    out.sort((a, b) => b.share - a.share)
    return out
}

// The shortfalls of one text ({ text, px, color, box }) against the picture
// beneath it: each fill covering a quarter of its box or more must reach
// 4.5:1 with the text laid over it (3:1 from 18 px).
function shortfalls(t, image) {
    const out = []
    if (t.box.width < 1 || t.box.height < 1)
        return out
    for (const f of fillsUnder(image, t.box, 0.25)) {
        const seen = Contrast.over(t.color, f.color)
        const r = Contrast.ratio(seen, f.color)
        if (r < Contrast.needed(t.px))
            out.push("\"" + t.text + "\" " + _hex(t.color) + " at " + t.px + " px on " + _hex(f.color)
                     + " (" + Math.round(f.share * 100) + "% of its box): " + r.toFixed(2))
    }
    return out
}

// Whether two pictures differ anywhere inside `box`.
function differs(a, b, box) {
    const x0 = Math.max(0, Math.floor(box.x)), y0 = Math.max(0, Math.floor(box.y))
    const x1 = Math.min(a.width, Math.ceil(box.x + box.width)), y1 = Math.min(a.height, Math.ceil(box.y + box.height))
    for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x)
            if (!Qt.colorEqual(a.pixel(x, y), b.pixel(x, y)))
                return true
    return false
}

function _hex(c) {
    const h = (v) => ("0" + Math.round(v * 255).toString(16)).slice(-2)
    return "#" + h(c.r) + h(c.g) + h(c.b) + (c.a < 1 ? " at " + c.a.toFixed(2) : "")
}

// A canvas label as the shortfalls take it, its box in `root`'s frame.
function canvasText(record, root) {
    const c = styleColor(record.style)
    const pts = record.corners.map(p => record.canvas.mapToItem(root, p.x, p.y))
    const xs = pts.map(p => p.x), ys = pts.map(p => p.y)
    const x = Math.min.apply(null, xs), y = Math.min.apply(null, ys)
    return { text: record.text, px: record.px,
             color: c ? { r: c.r, g: c.g, b: c.b, a: c.a * record.alpha } : null,
             box: { x: x, y: y, width: Math.max.apply(null, xs) - x, height: Math.max.apply(null, ys) - y } }
}
