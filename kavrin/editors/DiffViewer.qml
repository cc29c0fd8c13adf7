pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "scrollkeys.js" as ScrollKeys

// A read-only line diff: the longest-common-subsequence diff of `original`
// and `modified` (or the host's ready-made rows in `lines`) shown as one
// scrolling list of context, removed and added lines. It only displays.
Item {
    id: root

    property string original: ""
    property string modified: ""
    property var lines: null
    property string mode: "unified"
    property bool showLineNumbers: true
    property real fontSize: Theme.textSm

    readonly property var _lines: lines ? lines : _computeDiff(original, modified)
    readonly property var _lineNums: {
        const out = []
        let a = 1
        let b = 1
        const rows = _lines
        for (let i = 0; i < rows.length; ++i) {
            const type = rows[i] ? rows[i].type : undefined
            if (type === "context")
                out.push({ a: a++, b: b++ })
            else if (type === "remove")
                out.push({ a: a++, b: null })
            else
                out.push({ a: null, b: b++ })
        }
        return out
    }

    function _split(s) {
        return s === "" ? [] : s.split("\n")
    }

    // The longest-common-subsequence table, row by row: two rows of lengths
    // in plain arrays (faster in the engine than typed ones) and, for every
    // cell, the one comparison the walk back needs, in a byte per cell.
    // Lines are interned to integers so that the inner loop compares numbers.
    function _computeDiff(oldText, newText) {
        const a = _split(String(oldText))
        const b = _split(String(newText))
        const m = a.length
        const n = b.length
        const ids = new Map()
        const ia = []
        const ib = []
        for (let i = 0; i < m; ++i) {
            let id = ids.get(a[i])
            if (id === undefined) { id = ids.size; ids.set(a[i], id) }
            ia.push(id)
        }
        for (let j = 0; j < n; ++j) {
            let id = ids.get(b[j])
            if (id === undefined) { id = ids.size; ids.set(b[j], id) }
            ib.push(id)
        }
        const w = n + 1
        // addFirst[i * w + j]: L[i][j - 1] >= L[i - 1][j], the tie going to
        // the addition.
        const addFirst = new Uint8Array((m + 1) * w)
        let prev = []
        let cur = []
        for (let j = 0; j <= n; ++j) { prev.push(0); cur.push(0) }
        for (let i = 1; i <= m; ++i) {
            _fillRow(prev, cur, addFirst, i * w, ia[i - 1], ib, n)
            const t = prev
            prev = cur
            cur = t
        }
        const rev = []
        let i = m
        let j = n
        while (i > 0 || j > 0) {
            if (i > 0 && j > 0 && ia[i - 1] === ib[j - 1]) {
                rev.push({ type: "context", text: a[i - 1] })
                --i; --j
            } else if (j > 0 && (i === 0 || addFirst[i * w + j] === 1)) {
                rev.push({ type: "add", text: b[j - 1] })
                --j
            } else {
                rev.push({ type: "remove", text: a[i - 1] })
                --i
            }
        }
        rev.reverse()
        return rev
    }

    // One row of the table. A function of its own, called once per row: the
    // engine compiles a function to machine code only after a few calls, so
    // the inner loop runs compiled from the fourth row on.
    function _fillRow(prev, cur, addFirst, base, ai, ib, n) {
        cur[0] = 0
        for (let j = 1; j <= n; ++j) {
            if (ai === ib[j - 1]) {
                cur[j] = prev[j - 1] + 1
            } else {
                const u = prev[j]
                const l = cur[j - 1]
                if (l >= u) {
                    cur[j] = l
                    addFirst[base + j] = 1
                } else {
                    cur[j] = u
                }
            }
        }
    }

    // Added and removed lines on a tint of the state colour, in the state's
    // small-text colour, which reads on that tint in both modes.
    function _lineColor(type) {
        const c = type === "add" ? Theme.success : type === "remove" ? Theme.error : null
        return c ? Qt.rgba(c.r, c.g, c.b, 0.12) : "transparent"
    }
    function _lineTextColor(type) {
        if (type === "add") return Theme.successText
        if (type === "remove") return Theme.errorText
        return Theme.textPrimary
    }
    function _prefix(type) {
        if (type === "add") return "+"
        if (type === "remove") return "-"
        return " "
    }

    implicitWidth: 500
    implicitHeight: 360

    // A Tab stop while the lines overflow: the keys scroll them. (The view
    // itself would hand the keys on to its current row.)
    activeFocusOnTab: ScrollKeys.overflows(_list)
    Keys.onPressed: event => ScrollKeys.scroll(_list, event, _list.count > 0 ? _list.contentHeight / _list.count : 20)
    Accessible.role: Accessible.List
    Accessible.name: "Changes"
    Accessible.focusable: activeFocusOnTab

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        radius: Theme.radiusMd
        border.width: 1
        border.color: Theme.border
        clip: true

        ListView {
            id: _list
            objectName: "_list"
            anchors.fill: parent
            anchors.margins: 1
            model: root._lines
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // A line wider than the list must stay reachable: the content is
            // as wide as the widest row made so far, and scrolls sideways.
            property real _widest: 0
            contentWidth: Math.max(width, _widest)
            flickableDirection: Flickable.AutoFlickDirection
            onModelChanged: _widest = 0

            // A bar with nothing to scroll (the handle as long as the bar)
            // shows no handle.
            QQC.ScrollBar.vertical: QQC.ScrollBar {
                id: _vbar
                contentItem: Rectangle {
                    visible: _vbar.size < 1
                    implicitWidth: 6; implicitHeight: 6; radius: 3; color: Theme.borderStrong
                }
                background: Rectangle { color: "transparent" }
            }
            QQC.ScrollBar.horizontal: QQC.ScrollBar {
                id: _hbar
                policy: QQC.ScrollBar.AsNeeded
                contentItem: Rectangle {
                    visible: _hbar.size < 1
                    implicitWidth: 6; implicitHeight: 6; radius: 3; color: Theme.borderStrong
                }
                background: Rectangle { color: "transparent" }
            }

            delegate: Rectangle {
                id: _rq1
                objectName: "_rq1"
                required property var modelData
                required property int index
                // A null element reads as an empty row.
                readonly property var _row: modelData ? modelData : ({})
                readonly property string _type: _row.type !== undefined && _row.type !== null ? String(_row.type) : ""
                readonly property var _num: root._lineNums[index] || ({ a: null, b: null })
                readonly property bool _divider: {
                    if (_type !== "context" || index <= 0)
                        return false
                    const prev = root._lines[index - 1]
                    return !(prev && prev.type === "context")
                }

                width: Math.max(_list.width, _lineRow.implicitWidth + 2 * Theme.sp3)
                height: _lineText.implicitHeight + 4
                onWidthChanged: if (width > _list._widest) _list._widest = width
                Component.onCompleted: if (width > _list._widest) _list._widest = width
                color: root._lineColor(_type)

                Row {
                    id: _lineRow
                    objectName: "_lineRow"
                    x: Theme.sp3
                    y: 2
                    spacing: 0

                    Text {
                        objectName: "_numA"
                        visible: root.showLineNumbers
                        width: 32
                        horizontalAlignment: Text.AlignRight
                        text: _rq1._num.a === null || _rq1._num.a === undefined ? "" : String(_rq1._num.a)
                        textFormat: Text.PlainText
                        color: Theme.textDisabled
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: root.fontSize
                    }
                    Item { objectName: "_gapA"; visible: root.showLineNumbers; width: Theme.sp2; height: 1 }
                    Text {
                        objectName: "_numB"
                        visible: root.showLineNumbers && root.mode === "split"
                        width: 32
                        horizontalAlignment: Text.AlignRight
                        text: _rq1._num.b === null || _rq1._num.b === undefined ? "" : String(_rq1._num.b)
                        textFormat: Text.PlainText
                        color: Theme.textDisabled
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: root.fontSize
                    }
                    Item { objectName: "_gapB"; visible: root.showLineNumbers; width: Theme.sp2; height: 1 }
                    Text {
                        objectName: "_mark"
                        text: root._prefix(_rq1._type)
                        textFormat: Text.PlainText
                        color: root._lineTextColor(_rq1._type)
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: root.fontSize
                        font.weight: Theme.weightBold
                    }
                    Item { width: Theme.sp2; height: 1 }
                    Text {
                        id: _lineText
                        objectName: "_lineText"
                        text: _rq1._row.text === undefined || _rq1._row.text === null ? "" : String(_rq1._row.text)
                        // Host lines are data: shown literally, never as markup.
                        textFormat: Text.PlainText
                        color: root._lineTextColor(_rq1._type)
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: root.fontSize
                        wrapMode: Text.NoWrap
                    }
                }

                Rectangle {
                    objectName: "_divider"
                    visible: _rq1._divider
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }
            }
        }
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusMd
    }
}
