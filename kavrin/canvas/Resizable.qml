pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "globaldrag.js" as GlobalDrag
import "NumberFormat.js" as NumberFormat

// A frame around any content that the user resizes by the handles that
// `edges` turns on. A drag writes the frame's own width and height, and on
// the north and west sides its y and x, so that the opposite edge stays put;
// each step is reported through `resized`. The host places and sizes the
// frame; the bounds act on drags only.
Item {
    id: root

    property var edges: ["e", "s", "se"]
    property real minWidth: 80
    property real maxWidth: 9999
    property real minHeight: 40
    property real maxHeight: 9999
    property real handleSize: 6
    // False hides the cues (hover lines, grip); the handles keep working.
    property bool showHandles: true
    default property alias content: _inner.data

    signal resized(real w, real h)

    // Which codes `edges` holds, compared whole and case-sensitively; a value
    // that is no list (null, undefined) holds none, a lone string is one code.
    readonly property var _codes: {
        const known = ["n", "s", "e", "w", "ne", "nw", "se", "sw"]
        const out = {}
        const list = edges
        if (list === null || list === undefined)
            return out
        const entries = typeof list === "string" ? [list] : list
        const n = typeof entries.length === "number" ? entries.length : 0
        for (let i = 0; i < n; ++i) {
            const e = entries[i]
            if (typeof e === "string" && known.indexOf(e) >= 0)
                out[e] = true
        }
        return out
    }
    readonly property bool _n: !!(_codes.n || _codes.ne || _codes.nw)
    readonly property bool _s: !!(_codes.s || _codes.se || _codes.sw)
    readonly property bool _e: !!(_codes.e || _codes.ne || _codes.se)
    readonly property bool _w: !!(_codes.w || _codes.nw || _codes.sw)
    readonly property real _corner: handleSize + 4

    // The maximum first and the minimum last: a minimum above its maximum wins.
    function _cw(w) { return Math.max(minWidth, Math.min(maxWidth, w)) }
    function _ch(h) { return Math.max(minHeight, Math.min(maxHeight, h)) }

    // From the keyboard the frame is one stop whose arrows move the edges
    // that `edges` turns on, 10 px a press (1 px with Shift), within the
    // same bounds as a drag: Right and Down move the east and south edges
    // out, or where the frame has only a west or north edge, move that one in.
    function _keyResize(event) {
        const step = (event.modifiers & Qt.ShiftModifier) ? 1 : 10
        const k = event.key
        let dw = 0, dh = 0
        if (k === Qt.Key_Right || k === Qt.Key_Left) {
            if (!_e && !_w)
                return
            dw = (k === Qt.Key_Right) === _e ? step : -step
        } else if (k === Qt.Key_Down || k === Qt.Key_Up) {
            if (!_s && !_n)
                return
            dh = (k === Qt.Key_Down) === _s ? step : -step
        } else {
            return
        }
        event.accepted = true
        if (dw !== 0) {
            const nw = _cw(width + dw)
            if (!_e)
                x += width - nw
            width = nw
        }
        if (dh !== 0) {
            const nh = _ch(height + dh)
            if (!_s)
                y += height - nh
            height = nh
        }
        resized(width, height)
    }

    activeFocusOnTab: _e || _w || _n || _s
    Keys.onPressed: event => _keyResize(event)
    Accessible.role: Accessible.Grip
    Accessible.name: "Resize"
    Accessible.description: NumberFormat.plain(Math.round(width)) + " \u00d7 " + NumberFormat.plain(Math.round(height))
    Accessible.focusable: true

    Item {
        id: _inner
        objectName: "_inner"
        anchors.fill: parent
    }

    FocusRing {
        objectName: "_focusRing"
        gap: 0
    }

    // The handles, each later one above the earlier: where two edges cross
    // without a corner handle, the north, south and west handles win.
    Item {
        id: _eHandle
        objectName: "_eHandle"
        visible: root._e
        x: root.width - root.handleSize
        width: root.handleSize
        height: root.height
        MouseArea {
            id: _eMA
            objectName: "_eMA"
            property real _startX: 0
            property real _startW: 0
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.SizeHorCursor
            onPressed: (mouse) => {
                _startX = GlobalDrag.at(_eMA, mouse).x
                _startW = root.width
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const t = GlobalDrag.travel(_eMA, mouse, _startX, 0)
                root.width = root._cw(_startW + t.dx)
                root.resized(root.width, root.height)
            }
        }
        Rectangle {
            objectName: "_eLine"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 2
            color: Theme.borderStrong
            opacity: root.showHandles && _eMA.containsMouse ? 0.7 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
        }
    }

    Item {
        id: _sHandle
        objectName: "_sHandle"
        visible: root._s
        y: root.height - root.handleSize
        width: root.width
        height: root.handleSize
        MouseArea {
            id: _sMA
            objectName: "_sMA"
            property real _startY: 0
            property real _startH: 0
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.SizeVerCursor
            onPressed: (mouse) => {
                _startY = GlobalDrag.at(_sMA, mouse).y
                _startH = root.height
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const t = GlobalDrag.travel(_sMA, mouse, 0, _startY)
                root.height = root._ch(_startH + t.dy)
                root.resized(root.width, root.height)
            }
        }
        Rectangle {
            objectName: "_sLine"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 2
            color: Theme.borderStrong
            opacity: root.showHandles && _sMA.containsMouse ? 0.7 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
        }
    }

    Item {
        id: _nHandle
        objectName: "_nHandle"
        visible: root._n
        width: root.width
        height: root.handleSize
        MouseArea {
            id: _nMA
            objectName: "_nMA"
            property real _startY: 0
            property real _startH: 0
            property real _startYp: 0
            anchors.fill: parent
            cursorShape: Qt.SizeVerCursor
            onPressed: (mouse) => {
                _startY = GlobalDrag.at(_nMA, mouse).y
                _startH = root.height
                _startYp = root.y
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const t = GlobalDrag.travel(_nMA, mouse, 0, _startY)
                const nh = root._ch(_startH - t.dy)
                root.y = _startYp + (_startH - nh)
                root.height = nh
                root.resized(root.width, root.height)
            }
        }
    }

    Item {
        id: _wHandle
        objectName: "_wHandle"
        visible: root._w
        width: root.handleSize
        height: root.height
        MouseArea {
            id: _wMA
            objectName: "_wMA"
            property real _startX: 0
            property real _startW: 0
            property real _startXp: 0
            anchors.fill: parent
            cursorShape: Qt.SizeHorCursor
            onPressed: (mouse) => {
                _startX = GlobalDrag.at(_wMA, mouse).x
                _startW = root.width
                _startXp = root.x
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const t = GlobalDrag.travel(_wMA, mouse, _startX, 0)
                const nw = root._cw(_startW - t.dx)
                root.x = _startXp + (_startW - nw)
                root.width = nw
                root.resized(root.width, root.height)
            }
        }
    }

    Item {
        id: _seHandle
        objectName: "_seHandle"
        visible: !!root._codes.se
        x: root.width - root._corner
        y: root.height - root._corner
        width: root._corner
        height: root._corner
        Rectangle {
            objectName: "_grip"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 8
            height: 8
            radius: 2
            color: Theme.borderStrong
            visible: root.showHandles
        }
        MouseArea {
            id: _seMA
            objectName: "_seMA"
            property real _sx: 0
            property real _sy: 0
            property real _sw: 0
            property real _sh: 0
            anchors.fill: parent
            cursorShape: Qt.SizeFDiagCursor
            onPressed: (mouse) => {
                const p = GlobalDrag.at(_seMA, mouse)
                _sx = p.x
                _sy = p.y
                _sw = root.width
                _sh = root.height
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const t = GlobalDrag.travel(_seMA, mouse, _sx, _sy)
                root.width = root._cw(_sw + t.dx)
                root.height = root._ch(_sh + t.dy)
                root.resized(root.width, root.height)
            }
        }
    }

    Item {
        id: _swHandle
        objectName: "_swHandle"
        visible: !!root._codes.sw
        y: root.height - root._corner
        width: root._corner
        height: root._corner
        MouseArea {
            id: _swMA
            objectName: "_swMA"
            property real _sx: 0
            property real _sy: 0
            property real _sw: 0
            property real _sh: 0
            property real _sxp: 0
            anchors.fill: parent
            cursorShape: Qt.SizeBDiagCursor
            onPressed: (mouse) => {
                const p = GlobalDrag.at(_swMA, mouse)
                _sx = p.x
                _sy = p.y
                _sw = root.width
                _sh = root.height
                _sxp = root.x
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const t = GlobalDrag.travel(_swMA, mouse, _sx, _sy)
                const nw = root._cw(_sw - t.dx)
                root.x = _sxp + (_sw - nw)
                root.width = nw
                root.height = root._ch(_sh + t.dy)
                root.resized(root.width, root.height)
            }
        }
    }

    Item {
        id: _neHandle
        objectName: "_neHandle"
        visible: !!root._codes.ne
        x: root.width - root._corner
        width: root._corner
        height: root._corner
        MouseArea {
            id: _neMA
            objectName: "_neMA"
            property real _sx: 0
            property real _sy: 0
            property real _sw: 0
            property real _sh: 0
            property real _syp: 0
            anchors.fill: parent
            cursorShape: Qt.SizeBDiagCursor
            onPressed: (mouse) => {
                const p = GlobalDrag.at(_neMA, mouse)
                _sx = p.x
                _sy = p.y
                _sw = root.width
                _sh = root.height
                _syp = root.y
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const t = GlobalDrag.travel(_neMA, mouse, _sx, _sy)
                const nh = root._ch(_sh - t.dy)
                root.width = root._cw(_sw + t.dx)
                root.y = _syp + (_sh - nh)
                root.height = nh
                root.resized(root.width, root.height)
            }
        }
    }

    Item {
        id: _nwHandle
        objectName: "_nwHandle"
        visible: !!root._codes.nw
        width: root._corner
        height: root._corner
        MouseArea {
            id: _nwMA
            objectName: "_nwMA"
            property real _sx: 0
            property real _sy: 0
            property real _sw: 0
            property real _sh: 0
            property real _sxp: 0
            property real _syp: 0
            anchors.fill: parent
            cursorShape: Qt.SizeFDiagCursor
            onPressed: (mouse) => {
                const p = GlobalDrag.at(_nwMA, mouse)
                _sx = p.x
                _sy = p.y
                _sw = root.width
                _sh = root.height
                _sxp = root.x
                _syp = root.y
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                const t = GlobalDrag.travel(_nwMA, mouse, _sx, _sy)
                const nw = root._cw(_sw - t.dx)
                const nh = root._ch(_sh - t.dy)
                root.x = _sxp + (_sw - nw)
                root.y = _syp + (_sh - nh)
                root.width = nw
                root.height = nh
                root.resized(root.width, root.height)
            }
        }
    }
}
