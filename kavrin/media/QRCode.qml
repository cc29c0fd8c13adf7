pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A QR Code symbol of a short text (byte mode, level L, versions 1 to 5,
// mask 0) on a light quiet zone. It keeps nothing between paints: every
// paint encodes the text afresh; no text shows a plain light square, and a
// text beyond 105 UTF-8 bytes a light square that says it is too long.
// Readers want dark modules on light, so the colours do not follow the
// colour mode.
Item {
    id: root

    property string text: ""
    property real size: 200
    property color darkColor: "#000000"
    property color lightColor: "#FFFFFF"
    property int quietZone: 4

    readonly property int _paints: _canvas.paints
    readonly property bool _tooLong: text !== "" && _makeQR(text) === null

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    // The symbol matrix of `str` (rows of booleans, true for dark), or null
    // beyond 105 bytes. A `probe` object, when given, receives the version,
    // the bytes, the data and EC codewords, the generator polynomial and the number of
    // free modules left over after the codewords.
    function _makeQR(str, probe) {
        const dataCw = [0, 19, 34, 55, 80, 108]
        const ecCw = [0, 7, 10, 15, 20, 26]
        const align = [[], [], [6, 18], [6, 22], [6, 26], [6, 30]]

        function utf8(s) {
            const out = []
            for (let i = 0; i < s.length; ++i) {
                let cp = s.charCodeAt(i)
                if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.length) {
                    const lo = s.charCodeAt(i + 1)
                    if (lo >= 0xDC00 && lo <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00)
                        ++i
                    }
                }
                // A surrogate without its partner is no character: it
                // travels as the replacement character, as UTF-8 demands.
                if (cp >= 0xD800 && cp <= 0xDFFF)
                    cp = 0xFFFD
                if (cp < 0x80) {
                    out.push(cp)
                } else if (cp < 0x800) {
                    out.push(0xC0 | (cp >> 6), 0x80 | (cp & 0x3F))
                } else if (cp <= 0xFFFF) {
                    out.push(0xE0 | (cp >> 12), 0x80 | ((cp >> 6) & 0x3F), 0x80 | (cp & 0x3F))
                } else {
                    out.push(0xF0 | (cp >> 18), 0x80 | ((cp >> 12) & 0x3F),
                             0x80 | ((cp >> 6) & 0x3F), 0x80 | (cp & 0x3F))
                }
            }
            return out
        }

        const exp = new Array(512)
        const log = new Array(256)
        let v = 1
        for (let i = 0; i < 255; ++i) {
            exp[i] = v
            log[v] = i
            v = v >= 128 ? ((v << 1) ^ 0x11D) : (v << 1)
        }
        for (let i = 255; i < 512; ++i)
            exp[i] = exp[i - 255]

        function gfMul(a, b) {
            return a === 0 || b === 0 ? 0 : exp[log[a] + log[b]]
        }
        function rsGen(n) {
            let g = [1]
            for (let k = 0; k < n; ++k) {
                const next = new Array(g.length + 1).fill(0)
                for (let j = 0; j < g.length; ++j) {
                    next[j] ^= g[j]
                    next[j + 1] ^= gfMul(g[j], exp[k])
                }
                g = next
            }
            return g
        }
        function rsEncode(data, gen) {
            const n = gen.length - 1
            const work = data.concat(new Array(n).fill(0))
            // gen[j] × c through the logarithms, the generator's taken once.
            const logGen = gen.map(g => log[g])
            for (let i = 0; i < data.length; ++i) {
                const c = work[i]
                if (c === 0)
                    continue
                const lc = log[c]
                for (let j = 0; j <= n; ++j)
                    work[i + j] ^= exp[logGen[j] + lc]
            }
            return work.slice(data.length)
        }

        const bytes = utf8(str)
        let version = 0
        for (let ver = 1; ver <= 5; ++ver) {
            if (bytes.length <= dataCw[ver] - 3) {
                version = ver
                break
            }
        }
        if (version === 0)
            return null

        // The stream is cut into codewords as it grows: `pending` holds the
        // bits not yet making a whole byte, most significant first.
        const data = []
        let pending = 0
        let pendingBits = 0
        function pushBits(value, count) {
            pending = (pending << count) | (value & ((1 << count) - 1))
            pendingBits += count
            while (pendingBits >= 8) {
                pendingBits -= 8
                data.push((pending >> pendingBits) & 0xFF)
            }
            pending &= (1 << pendingBits) - 1
        }
        pushBits(4, 4)
        pushBits(bytes.length, 8)
        for (let i = 0; i < bytes.length; ++i)
            pushBits(bytes[i], 8)
        pushBits(0, 4)
        if (pendingBits > 0)
            pushBits(0, 8 - pendingBits)
        for (let pad = 0xEC; data.length < dataCw[version]; pad = pad === 0xEC ? 0x11 : 0xEC)
            data.push(pad)
        const gen = rsGen(ecCw[version])
        const ec = rsEncode(data, gen)
        if (probe) {
            probe.version = version
            probe.bytes = bytes
            probe.data = data
            probe.ec = ec
            probe.generator = gen
        }

        // The matrix is kept flat (row-major) while it is built and handed
        // out as rows of booleans at the end.
        const n = 17 + 4 * version
        const dark = new Uint8Array(n * n)
        const reserved = new Uint8Array(n * n)
        function setMod(r, c, on, reserve) {
            if (r < 0 || c < 0 || r >= n || c >= n)
                return
            dark[r * n + c] = on ? 1 : 0
            if (reserve)
                reserved[r * n + c] = 1
        }
        const finders = [[0, 0], [0, n - 7], [n - 7, 0]]
        for (let f = 0; f < finders.length; ++f) {
            const r0 = finders[f][0]
            const c0 = finders[f][1]
            for (let dr = -1; dr <= 7; ++dr) {
                for (let dc = -1; dc <= 7; ++dc) {
                    const ring = Math.max(Math.abs(dr - 3), Math.abs(dc - 3))
                    setMod(r0 + dr, c0 + dc, ring === 0 || ring === 1 || ring === 3, true)
                }
            }
        }
        for (let i = 8; i <= n - 9; ++i) {
            setMod(6, i, i % 2 === 0, true)
            setMod(i, 6, i % 2 === 0, true)
        }
        setMod(n - 8, 8, true, true)
        const centres = align[version]
        for (let a = 0; a < centres.length; ++a) {
            for (let b = 0; b < centres.length; ++b) {
                const ar = centres[a]
                const ac = centres[b]
                if (reserved[ar * n + ac])
                    continue
                for (let dr = -2; dr <= 2; ++dr)
                    for (let dc = -2; dc <= 2; ++dc)
                        setMod(ar + dr, ac + dc, Math.max(Math.abs(dr), Math.abs(dc)) !== 1, true)
            }
        }
        const formatA = [[8, 0], [8, 1], [8, 2], [8, 3], [8, 4], [8, 5], [8, 7], [8, 8],
                         [7, 8], [5, 8], [4, 8], [3, 8], [2, 8], [1, 8], [0, 8]]
        const formatB = []
        for (let i = 1; i <= 7; ++i)
            formatB.push([n - i, 8])
        for (let i = 8; i >= 1; --i)
            formatB.push([8, n - i])
        for (let i = 0; i < 15; ++i) {
            setMod(formatA[i][0], formatA[i][1], false, true)
            setMod(formatB[i][0], formatB[i][1], false, true)
        }

        const stream = data.concat(ec)
        let bitIndex = 0
        const totalBits = stream.length * 8
        let upward = true
        let free = 0
        for (let right = n - 1; right >= 1; right -= 2) {
            if (right === 6)
                right = 5
            for (let step = 0; step < n; ++step) {
                const r = upward ? n - 1 - step : step
                for (let k = 0; k < 2; ++k) {
                    const at = r * n + right - k
                    if (reserved[at])
                        continue
                    ++free
                    if (bitIndex < totalBits) {
                        const cw = stream[bitIndex >> 3]
                        dark[at] = (cw >> (7 - (bitIndex & 7))) & 1
                        ++bitIndex
                    }
                }
            }
            upward = !upward
        }
        if (probe)
            probe.spare = free - totalBits
        for (let r = 0; r < n; ++r)
            for (let c = (r & 1); c < n; c += 2)
                if (!reserved[r * n + c])
                    dark[r * n + c] ^= 1

        function bch(value) {
            let rem = value << 10
            for (let i = 14; i >= 10; --i)
                if ((rem >> i) & 1)
                    rem ^= 0x537 << (i - 10)
            return ((value << 10) | rem) ^ 0x5412
        }
        const word = bch(8)
        for (let i = 0; i < 15; ++i) {
            const on = ((word >> (14 - i)) & 1) === 1
            setMod(formatA[i][0], formatA[i][1], on, false)
            setMod(formatB[i][0], formatB[i][1], on, false)
        }
        const rows = []
        for (let r = 0; r < n; ++r) {
            const row = new Array(n)
            for (let c = 0; c < n; ++c)
                row[c] = dark[r * n + c] === 1
            rows.push(row)
        }
        return rows
    }

    onTextChanged: _canvas.requestPaint()
    onDarkColorChanged: _canvas.requestPaint()
    onLightColorChanged: _canvas.requestPaint()
    onQuietZoneChanged: _canvas.requestPaint()
    onSizeChanged: _canvas.requestPaint()

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property int paints: 0
        anchors.fill: parent
        renderTarget: Canvas.Image

        onPaint: {
            paints += 1
            const ctx = getContext("2d")
            ctx.clearRect(0, 0, width, height)
            ctx.fillStyle = root.lightColor
            const m = root.text === "" ? null : root._makeQR(root.text)
            ctx.fillRect(0, 0, width, height)
            if (m === null)
                return
            const n = m.length
            const quiet = Math.max(0, root.quietZone)
            const cell = width / (n + 2 * quiet)
            // Module edges are rounded to whole pixels so that neighbours
            // share them: fractional edges leave antialiased seams that
            // scanners read as light lines.
            const edge = k => Math.round((k + quiet) * cell)
            ctx.fillStyle = root.darkColor
            for (let r = 0; r < n; ++r) {
                const y0 = edge(r)
                const y1 = edge(r + 1)
                for (let c = 0; c < n; ++c) {
                    if (!m[r][c])
                        continue
                    const x0 = edge(c)
                    ctx.fillRect(x0, y0, edge(c + 1) - x0, y1 - y0)
                }
            }
        }
    }

    Text {
        objectName: "_tooLongNote"
        anchors.fill: parent
        anchors.margins: Theme.sp2
        visible: root._tooLong
        text: qsTr("Too long for a QR code")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "#3D4451"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }
}
