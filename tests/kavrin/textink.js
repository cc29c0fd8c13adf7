.pragma library
.import "contrast.js" as Contrast
.import "canvas.js" as CanvasShots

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

// Whether a canvas font is bold (CSS "bold" or a weight from 700, or QFont's
// text form with its weight field at 700 or more).
function fontBold(font) {
    const s = String(font)
    if (/(^|\s)(bold|bolder|[7-9]00)(\s|$)/.test(s))
        return true
    const parts = s.split(",")
    return parts.length > 4 && Number(parts[4]) >= 700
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
        handle.texts.push({ canvas: this.canvas, text: t, px: px, bold: fontBold(this.font), style: String(this.fillStyle),
                            alpha: this.globalAlpha, corners: corners })
    }
    return handle
}

function restore(handle) {
    for (const n in handle.saved)
        handle.proto[n] = handle.saved[n]
}

// The Text items under `root` that show something (icons and emoji aside:
// glyphs of the icon font and colour emoji are pictures, not text), with
// their colour as
// seen (their own alpha times every opacity up to `root`) and the part of
// `root` they cover: their text's box, cut by every clipping ancestor.
function textItems(root) {
    const out = []
    const painted = []
    const walk = (item) => {
        if (!item.visible || item.opacity === 0)
            return
        if (_paintsTexts(item))
            painted.push(item)
        if (item.font !== undefined && item.contentWidth !== undefined && item.color !== undefined
                && typeof item.text === "string" && item.text.trim() !== "" && item.getContext === undefined
                && !String(item.font.family).startsWith("Phosphor") && String(item.font.family) !== "Noto Color Emoji")
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            walk(item.children[i])
    }
    walk(root)
    return out.map(t => {
        let alpha = t.color.a
        for (let p = t; p && p !== root; p = p.parent)
            alpha *= p.opacity
        // The text lies inside the padding (a field's text sits past its
        // frame), aligned in what is left.
        const pad = (k) => t[k] > 0 ? t[k] : 0
        const left = pad("leftPadding"), top = pad("topPadding")
        const roomW = t.width - left - pad("rightPadding"), roomH = t.height - top - pad("bottomPadding")
        const w = Math.min(t.contentWidth, roomW > 0 ? roomW : t.contentWidth)
        const h = Math.min(t.contentHeight, roomH > 0 ? roomH : t.contentHeight)
        const ha = t.effectiveHorizontalAlignment
        const x = left + (ha === Qt.AlignRight ? roomW - w : ha === Qt.AlignHCenter ? (roomW - w) / 2 : 0)
        const va = t.verticalAlignment
        const y = top + (va === Qt.AlignBottom ? roomH - h : va === Qt.AlignVCenter ? (roomH - h) / 2 : 0)
        let box = t.mapToItem(root, x, y, w, h)
        for (let p = t.parent; p && p !== root; p = p.parent)
            if (p.clip)
                box = _intersect(box, p.mapToItem(root, 0, 0, p.width, p.height))
        return { item: t, text: t.text, px: t.font.pixelSize > 0 ? t.font.pixelSize : t.font.pointSize * 4 / 3,
                 bold: t.font.bold || t.font.weight >= 700,
                 color: { r: t.color.r, g: t.color.g, b: t.color.b, a: alpha }, box: box }
    }).concat(Array.prototype.concat.apply([], painted.map(p => _paintedTexts(p, root))))
}

// Items that draw their texts themselves rather than through Text items:
// the JSON viewer's rows (a key and a value) and the data grid's rows (a
// text per cell).
function _paintsTexts(item) {
    return (item.keyColor !== undefined && item.tones !== undefined && item.valueX !== undefined)
        || (item.texts !== undefined && item.lefts !== undefined && item.widths !== undefined)
}

// The texts of such an item as textItems gives them, each drawn away and
// back by the colour it is drawn in (`setShown`).
function _paintedTexts(p, root) {
    let alpha = 1
    for (let q = p; q && q !== root; q = q.parent)
        alpha *= q.opacity
    const px = p.font.pixelSize > 0 ? p.font.pixelSize : p.font.pointSize * 4 / 3
    const bold = p.font.bold || p.font.weight >= 700
    const boxOf = (x, w) => {
        let box = p.mapToItem(root, x, 0, Math.max(0, Math.min(w, p.width - x)), p.height)
        for (let q = p.parent; q && q !== root; q = q.parent)
            if (q.clip)
                box = _intersect(box, q.mapToItem(root, 0, 0, q.width, q.height))
        return box
    }
    const seen = (c) => ({ r: c.r, g: c.g, b: c.b, a: c.a * alpha })
    const out = []
    if (p.keyColor !== undefined) {
        if (p.key !== "")
            out.push({ item: p, text: p.key, px: px, bold: bold, color: seen(p.keyColor), box: boxOf(p.keyX, p.keyWidth),
                       setShown: (t, shown) => {
                           if (!shown && t.ink === undefined)
                               t.ink = p.keyColor
                           p.keyColor = shown ? t.ink : "transparent"
                       } })
        if (p.text !== "")
            out.push({ item: p, text: p.text, px: px, bold: bold, color: seen(p.valueColor),
                       box: boxOf(p.valueX, p.implicitWidth - p.valueX),
                       setShown: (t, shown) => {
                           if (!shown && t.ink === undefined)
                               t.ink = p.tones
                           p.tones = shown ? t.ink : t.ink.map(() => "transparent")
                       } })
        return out
    }
    // One colour for all of a grid row's cells: each cell is drawn away and
    // back with all of them, which leaves each cell's box to itself.
    const shared = {}
    for (let i = 0; i < p.texts.length && i < p.lefts.length && i < p.widths.length; ++i) {
        if (p.texts[i] === "")
            continue
        out.push({ item: p, text: p.texts[i], px: px, bold: bold, color: seen(p.color),
                   box: boxOf(p.lefts[i], p.widths[i]),
                   setShown: (t, shown) => {
                       if (!shown && shared.ink === undefined)
                           shared.ink = p.color
                       p.color = shown ? shared.ink : "transparent"
                   } })
    }
    return out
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
        if (r < Contrast.needed(t.px, t.bold))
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
    // Cut by the canvas's own edges, which cut its drawing, and by every
    // clipping ancestor: a label drawn past them is not seen, and its box
    // would lie over whatever stands beside the canvas.
    let box = _intersect({ x: x, y: y, width: Math.max.apply(null, xs) - x, height: Math.max.apply(null, ys) - y },
                         record.canvas.mapToItem(root, 0, 0, record.canvas.width, record.canvas.height))
    for (let p = record.canvas.parent; p && p !== root; p = p.parent)
        if (p.clip)
            box = _intersect(box, p.mapToItem(root, 0, 0, p.width, p.height))
    return { canvas: record.canvas, text: record.text, px: record.px, bold: record.bold,
             color: c ? { r: c.r, g: c.g, b: c.b, a: c.a * record.alpha } : null, box: box }
}

// The marks a text leaves where it is drawn: the pixels inside its box where
// the picture with the text (`shown`) differs from the one without it
// (`backdrop`), split into marks of touching pixels. Each mark tells its most
// contrasting pixel, measured against the backdrop beneath that very pixel,
// its height and whether it is a sliver of one column at the box's edge (the
// soft edge of a neighbour's glyph reaching in).
function _marks(box, shown, backdrop) {
    const x0 = Math.max(0, Math.floor(box.x)), y0 = Math.max(0, Math.floor(box.y))
    const x1 = Math.min(shown.width, Math.ceil(box.x + box.width))
    const y1 = Math.min(shown.height, Math.ceil(box.y + box.height))
    const w = x1 - x0, h = y1 - y0
    if (w <= 0 || h <= 0)
        return []
    const ink = new Float64Array(w * h)
    for (let y = 0; y < h; ++y)
        for (let x = 0; x < w; ++x) {
            const a = shown.pixel(x0 + x, y0 + y), b = backdrop.pixel(x0 + x, y0 + y)
            if (Qt.colorEqual(a, b))
                continue
            const r = Contrast.ratio(a, b)
            // Below this the difference is the noise of a repaint.
            if (r >= 1.1)
                ink[y * w + x] = r
        }
    const marks = []
    const seen = new Uint8Array(w * h)
    for (let start = 0; start < w * h; ++start) {
        if (ink[start] === 0 || seen[start])
            continue
        const mark = { best: 0, top: h, bottom: -1, left: w, right: -1 }
        const todo = [start]
        seen[start] = 1
        while (todo.length > 0) {
            const i = todo.pop()
            const x = i % w, y = (i - x) / w
            mark.best = Math.max(mark.best, ink[i])
            mark.top = Math.min(mark.top, y)
            mark.bottom = Math.max(mark.bottom, y)
            mark.left = Math.min(mark.left, x)
            mark.right = Math.max(mark.right, x)
            for (let dy = -1; dy <= 1; ++dy)
                for (let dx = -1; dx <= 1; ++dx) {
                    const nx = x + dx, ny = y + dy
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue
                    const j = ny * w + nx
                    if (ink[j] !== 0 && !seen[j]) {
                        seen[j] = 1
                        todo.push(j)
                    }
                }
        }
        mark.height = mark.bottom - mark.top + 1
        mark.edge = mark.left === mark.right && (mark.left === 0 || mark.left === w - 1)
        marks.push(mark)
    }
    return marks
}

// A text's contrast as drawn: each glyph is as readable as its most
// contrasting pixel (what an eye picks the letter out by), and the text as
// its middle glyph (the lower one of two): a lone hairline stem, an l or an
// i set across two pixel columns, does not sink a word that reads (body
// text at 16:1 has such a glyph at 3.9:1 at 11 px), but a faint colour or a
// face drawn thin throughout does. Marks lower than a third of the pixel
// size are no glyphs of their own (dots, commas, hyphens, the dot of an i).
// A text that leaves no mark is not seen (covered, or outside its clip):
// null.
function drawn(t, shown, backdrop) {
    const glyphs = _marks(t.box, shown, backdrop).filter(m => m.height >= t.px / 3 && !m.edge)
    if (glyphs.length === 0)
        return null
    const bests = glyphs.map(g => g.best).sort((a, b) => a - b)
    return bests[Math.floor((bests.length - 1) / 2)]
}

// The shortfall of one text as drawn ("" when it reads or is not seen).
function drawnShortfall(t, shown, backdrop) {
    const r = drawn(t, shown, backdrop)
    if (r === null || r >= Contrast.needed(t.px, t.bold))
        return ""
    return "\"" + t.text + "\" " + (t.color ? _hex(t.color) : "") + " at " + t.px + " px" + (t.bold ? " bold" : "")
        + " drawn at " + r.toFixed(2)
}

function _canvasesIn(item, found) {
    if (item.requestPaint !== undefined && item.getContext !== undefined)
        found.push(item)
    for (let i = 0; i < item.children.length; ++i)
        _canvasesIn(item.children[i], found)
    return found
}

// The texts under `textRoot` ({ item or canvas, text, px, bold, color, box }
// in its frame, which must be `host`'s), the picture of `host` as shown, and
// the picture with every text drawn away: the canvases under `canvasRoot`
// paint once more without their labels, the Text items turn transparent.
// (`canvasRoot` and `textRoot` are `host` unless given.)
function textsAndBackdrop(testCase, host, canvasRoot, textRoot) {
    const root = textRoot || host
    _settle(testCase, host, root)
    const all = _canvasesIn(canvasRoot || host, []).filter(c => c.visible && c.width > 0 && c.height > 0)
    const allCounters = all.map(c => CanvasShots.paintCounter(c))
    for (const c of all)
        testCase.tryVerify(() => c.available, 5000, "canvas available")
    for (const c of all)
        c.requestPaint()
    // A canvas with nothing to draw (a signature pad before its first
    // stroke, a bare themed canvas) never paints: it shows no labels either.
    const deadline = Date.now() + 5000
    testCase.tryVerify(() => allCounters.every(k => k.count > 0) || Date.now() > deadline, 8000)
    const canvases = all.filter((c, i) => allCounters[i].count > 0)
    const counters = allCounters.filter(k => k.count > 0)
    CanvasShots.nextFrame(testCase, host)
    const shown = testCase.grabImage(host)
    const items = textItems(root)
    let records = []
    if (canvases.length > 0) {
        const handle = capture(canvases[0].getContext("2d"))
        try {
            const before = counters.map(c => c.count)
            for (const c of canvases)
                c.requestPaint()
            for (let i = 0; i < canvases.length; ++i)
                testCase.tryVerify(() => counters[i].count > before[i], 5000, "canvas " + i + " painted again")
            records = handle.texts.slice()
        } finally {
            restore(handle)
        }
    }
    for (const t of items)
        _show(t, false)
    testCase.tryVerify(() => items.every(t => _standsAt(t, false)), 5000, "every text drawn away")
    CanvasShots.nextFrame(testCase, host)
    const image = testCase.grabImage(host)
    const texts = items.concat(records.map(r => canvasText(r, root)))
    return { texts: texts, image: image, shown: shown }
}

// Waits until no text under `root` has changed its colour or how opaque it
// is seen, nor any fill it lies in, for the length of the library's slowest
// transition and more: a surface that fades in, a tint that fades in under a
// label, or a colour that eases to the other mode, is measured once it
// stands.
function _settle(testCase, host, root) {
    const tone = (c) => [c.r, c.g, c.b, c.a].map(v => v.toFixed(3)).join(",")
    // Each text's colour as seen, and the fills of the items it lies in (a
    // button's tint that fades in on hover, a surface easing to the other
    // mode) with how opaque each is.
    const seen = () => textItems(root).map(t => {
        const parts = [tone(t.color)]
        for (let p = t.item ? t.item.parent : null; p && p !== root; p = p.parent) {
            if (p.color !== undefined && p.color !== null && p.color.r !== undefined)
                parts.push(tone(p.color) + "@" + p.opacity.toFixed(3))
        }
        return parts.join(";")
    }).join("|")
    let before = seen()
    let since = Date.now()
    const start = since
    while (Date.now() - since < 400) {
        CanvasShots.nextFrame(testCase, host)
        const now = seen()
        if (now !== before) {
            before = now
            since = Date.now()
        }
        if (Date.now() - start > 8000)
            testCase.fail("the texts never settled: " + before)
    }
    // And where they stand: a text still moving (a rail easing to its
    // width) would be grabbed in one place and drawn away in another. One
    // that never stops (a marquee) is taken where it is after two seconds.
    const places = () => textItems(root).map(t => [t.box.x, t.box.y, t.box.width, t.box.height]
                                              .map(v => v.toFixed(1)).join(",")).join("|")
    let where = places()
    since = Date.now()
    const moving = since
    while (Date.now() - since < 200 && Date.now() - moving < 2000) {
        CanvasShots.nextFrame(testCase, host)
        const now = places()
        if (now !== where) {
            where = now
            since = Date.now()
        }
    }
}

// Draws a text item's text away or back: a field that holds other items
// (its frame, its label) loses only its text's colour, a plain text all of
// itself, a painted row's text the colour it is drawn in.
function _show(t, shown) {
    if (t.setShown !== undefined) {
        t.setShown(t, shown)
        return
    }
    if (t.item.children.length === 0) {
        t.item.opacity = shown ? 1 : 0
        return
    }
    if (!shown && t.ink === undefined)
        t.ink = t.item.color
    t.item.color = shown ? t.ink : "transparent"
}

// Whether a text drawn away or back by _show has got there: a type that
// eases its labels' opacity or colour (a rail's labels fading as it folds)
// passes through the values between.
function _standsAt(t, shown) {
    if (t.setShown !== undefined)
        return true
    if (t.item.children.length === 0)
        return t.item.opacity === (shown ? 1 : 0)
    return shown ? Qt.colorEqual(t.item.color, t.ink) : t.item.color.a === 0
}

// Whether a Text item is covered where it stands (a copy beneath a bar
// that draws it again on top): shown alone, it changes no pixel.
function _hidden(testCase, host, text, backdrop) {
    _show(text, true)
    testCase.tryVerify(() => _standsAt(text, true), 5000, "\"" + text.text + "\" drawn back")
    CanvasShots.nextFrame(testCase, host)
    const alone = testCase.grabImage(host)
    _show(text, false)
    testCase.tryVerify(() => _standsAt(text, false), 5000, "\"" + text.text + "\" drawn away")
    return !differs(alone, backdrop, text.box)
}

// What fails of the texts `found` (textsAndBackdrop) holds: by their colour
// against the fills beneath, and as drawn.
function shortfallsOf(testCase, host, found) {
    // A text filled with a gradient is judged as drawn alone.
    const failing = found.texts.filter(t => !t.color && drawn(t, found.shown, found.image) === null)
        .map(t => "\"" + t.text + "\" in a fill that is no colour, and not seen as drawn")
    for (const t of found.texts.filter(t => t.color)) {
        const lacking = shortfalls(t, found.image)
        if (lacking.length > 0 && !(t.item && _hidden(testCase, host, t, found.image)))
            failing.push.apply(failing, lacking)
    }
    for (const t of found.texts) {
        const thin = drawnShortfall(t, found.shown, found.image)
        if (thin !== "")
            failing.push(thin)
    }
    return failing
}
