pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin
import "keyactions.js" as KeyActions

// Read-only code in a framed block: a header with optional window dots, the
// language as a label and a copy button, above a scrolling code area with
// optional line numbers. It never colours by syntax and never touches the
// clipboard: a click on the copy button hands the code to the host in
// copyRequested, which the host passes on to its clipboard call.
Item {
    id: root

    property string code: ""
    property string language: ""
    property bool showLineNumbers: false
    property real maxHeight: 400
    property bool showCopyButton: true
    property bool followTheme: false
    property bool showTrafficLights: false
    property bool wrapText: false

    signal copyRequested(string text)

    property bool _copied: false

    // A fixed dark palette unless the block follows the theme.
    readonly property color _bg: followTheme ? Theme.surface : "#1e1e2e"
    readonly property color _headerBg: followTheme ? Theme.panel : "#181825"
    readonly property color _border: followTheme ? Theme.border : "#313244"
    readonly property color _fg: followTheme ? Theme.textPrimary : "#cdd6f4"
    // (The quiet text of the fixed palette reads at 6:1 on the button's fill:
    // the language name and "Copy" are small.)
    readonly property color _fgSub: followTheme ? Theme.textSecondary : "#a5adcb"
    readonly property color _btnBg: followTheme ? Theme.surfaceVariant : "#24273a"
    readonly property color _btnHover: followTheme ? Theme.border : "#313244"
    readonly property color _ok: followTheme ? Theme.success : "#a6e3a1"
    readonly property color _scrollbar: followTheme ? Theme.borderStrong : "#585b70"

    // As many numbers as pieces between line feeds; a carriage return
    // separates nothing.
    readonly property int _lineCount: {
        const c = code
        let n = 1
        for (let i = c.indexOf("\n"); i >= 0; i = c.indexOf("\n", i + 1))
            ++n
        return n
    }
    readonly property real _numbersW: showLineNumbers ? 28 + Theme.sp4 : 0

    // A code longer than this is shown in pieces of at most _pieceLines lines
    // and _pieceChars characters, and only the pieces in view are laid out:
    // one text item lays out every line before its first frame (0.8 s for
    // 1 MB). Unwrapped, a line is shown up to _shownLine characters and "…".
    readonly property int _piecedFrom: 65536
    readonly property int _pieceLines: 64
    readonly property int _pieceChars: 4096
    readonly property int _shownLine: 10000
    readonly property bool _pieced: code.length > _piecedFrom
    // The pieces: { from, to, line (0-based, -1 for the rest of a wrapped
    // line), count (lines), cut (the line goes on unshown) }, and the longest
    // line shown, in characters.
    readonly property var _cut: _pieced ? _cutPieces(code, wrapText) : ({ pieces: [], longest: 0 })
    readonly property real _pitch: _fm.height * 1.6

    function _cutPieces(c, wrap) {
        const pieces = []
        let longest = 0
        let line = 0
        let start = 0
        let lines = 0
        let from = 0
        const flush = (to, cut) => {
            if (lines > 0)
                pieces.push({ from: from, to: to, line: line - lines, count: lines, cut: cut })
            lines = 0
        }
        while (start <= c.length) {
            let end = c.indexOf("\n", start)
            if (end < 0)
                end = c.length
            const length = end - start
            if (length > _pieceChars) {
                // A long line is a piece, or pieces, of its own.
                flush(start - 1, false)
                if (wrap) {
                    for (let p = start; p < end; p += _pieceChars)
                        pieces.push({ from: p, to: Math.min(end, p + _pieceChars), line: p === start ? line : -1,
                                      count: 1, cut: false })
                } else {
                    const shown = Math.min(length, _shownLine)
                    pieces.push({ from: start, to: start + shown, line: line, count: 1, cut: shown < length })
                    longest = Math.max(longest, shown + (shown < length ? 1 : 0))
                }
                ++line
                start = end + 1
                from = start
                continue
            }
            longest = Math.max(longest, length)
            if (lines === 0)
                from = start
            ++lines
            ++line
            if (lines === _pieceLines)
                flush(end, false)
            start = end + 1
        }
        flush(c.length, false)
        return { pieces: pieces, longest: longest }
    }

    implicitWidth: 400
    implicitHeight: Math.min(maxHeight, 36 + (_pieced ? _lineCount * _pitch : _codeRow.implicitHeight) + 4 * Theme.sp4)

    FontMetrics {
        id: _fm
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textSm
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: root._bg
        radius: Theme.radiusMd
        border.width: 1
        border.color: root._border
        clip: true

        Rectangle {
            id: _header
            objectName: "_header"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 36
            radius: Theme.radiusMd
            color: root._headerBg

            Rectangle {
                objectName: "_headerLine"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: root._border
            }

            Row {
                id: _dots
                objectName: "_dots"
                visible: root.showTrafficLights
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp1

                Repeater {
                    model: ["#ff5f57", "#febc2e", "#28c840"]
                    delegate: Rectangle {
                        required property string modelData
                        width: 10
                        height: 10
                        radius: 5
                        color: modelData
                    }
                }
            }

            Text {
                id: _lang
                objectName: "_lang"
                anchors.centerIn: parent
                text: root.language.toUpperCase()
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root._fgSub
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightMedium
            }

            Rectangle {
                id: _copyBtn
                objectName: "_copyBtn"
                visible: root.showCopyButton
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                width: 64
                height: 24
                radius: Theme.radiusSm
                color: _copyHover.hovered ? root._btnHover : root._btnBg
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                Row {
                    anchors.centerIn: parent
                    spacing: Theme.sp1

                    Icon {
                        id: _copyIcon
                        objectName: "_copyIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 11
                        name: root._copied ? Icons.check : Icons.copy
                        color: root._copied ? root._ok : root._fgSub
                    }

                    Text {
                        id: _copyLabel
                        objectName: "_copyLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root._copied ? "Copied!" : "Copy"
                        textFormat: Text.PlainText
                        color: root._copied ? root._ok : root._fgSub
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                }

                HoverHandler { id: _copyHover }

                // A push button to the keyboard.
                activeFocusOnTab: root.showCopyButton
                Accessible.role: Accessible.Button
                Accessible.name: "Copy code"
                Accessible.focusable: root.showCopyButton
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        copy()
                }

                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: Theme.radiusSm
                }

                function copy() {
                    root._copied = true
                    _resetTimer.restart()
                    root.copyRequested(root.code)
                }

                MouseArea {
                    objectName: "_copyArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: parent.copy()
                }
            }

            // The header's, not the button's: hiding the button while the
            // confirmation shows still lets it end.
            Timer {
                id: _resetTimer
                objectName: "_resetTimer"
                interval: 2000
                repeat: false
                onTriggered: root._copied = false
            }
        }

        ListView {
            id: _pieceView
            objectName: "_pieceView"
            visible: root._pieced
            anchors.top: _header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.AutoFlickIfNeeded
            topMargin: Theme.sp4
            bottomMargin: Theme.sp4
            contentWidth: root.wrapText ? width
                : root._numbersW + root._cut.longest * _fm.averageCharacterWidth + 2 * Theme.sp4
            // Wrapped pieces wait for the view's width: a piece laid out at no
            // width breaks after every character, seconds for a megabyte.
            model: root._pieced && (!root.wrapText || width > 0) ? root._cut.pieces : []

            T.ScrollBar.horizontal: T.ScrollBar {
                objectName: "_pieceHBar"
                policy: _pieceView.contentWidth > _pieceView.width ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff
                contentItem: Rectangle { radius: 3; color: root._scrollbar }
                background: Rectangle { color: "transparent" }
            }
            T.ScrollBar.vertical: T.ScrollBar {
                objectName: "_pieceVBar"
                policy: T.ScrollBar.AsNeeded
                contentItem: Rectangle { radius: 3; color: root._scrollbar }
                background: Rectangle { color: "transparent" }
            }

            delegate: Row {
                id: _piece
                required property var modelData
                x: Theme.sp4
                spacing: Theme.sp4

                Text {
                    visible: root.showLineNumbers
                    width: 28
                    horizontalAlignment: Text.AlignRight
                    text: {
                        const first = _piece.modelData.line
                        if (!root.showLineNumbers || first < 0)
                            return ""
                        const parts = new Array(_piece.modelData.count)
                        for (let i = 0; i < parts.length; ++i)
                            parts[i] = first + i + 1
                        return parts.join("\n")
                    }
                    textFormat: Text.PlainText
                    color: root._fgSub
                    font: _fm.font
                    lineHeight: 1.6
                    lineHeightMode: Text.ProportionalHeight
                }

                Text {
                    objectName: "_pieceText"
                    width: root.wrapText ? Math.max(0, _pieceView.width - 2 * Theme.sp4 - root._numbersW) : implicitWidth
                    text: root.code.substring(_piece.modelData.from, _piece.modelData.to)
                          + (_piece.modelData.cut ? "\u2026" : "")
                    textFormat: Text.PlainText
                    wrapMode: root.wrapText ? Text.WrapAnywhere : Text.NoWrap
                    color: root._fg
                    font: _fm.font
                    lineHeight: 1.6
                    lineHeightMode: Text.ProportionalHeight
                }
            }
        }

        Flickable {
            id: _scroll
            objectName: "_scroll"
            visible: !root._pieced
            anchors.top: _header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: root.wrapText ? width : _codeRow.implicitWidth + 2 * Theme.sp4
            contentHeight: _codeRow.implicitHeight + 2 * Theme.sp4

            T.ScrollBar.horizontal: T.ScrollBar {
                objectName: "_hBar"
                policy: _scroll.contentWidth > _scroll.width ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff
                contentItem: Rectangle { radius: 3; color: root._scrollbar }
                background: Rectangle { color: "transparent" }
            }
            T.ScrollBar.vertical: T.ScrollBar {
                objectName: "_vBar"
                policy: _scroll.contentHeight > _scroll.height ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff
                contentItem: Rectangle { radius: 3; color: root._scrollbar }
                background: Rectangle { color: "transparent" }
            }

            Row {
                id: _codeRow
                objectName: "_codeRow"
                x: Theme.sp4
                y: Theme.sp4
                spacing: Theme.sp4

                // One text for the whole column: an item per line would cost
                // a delegate per line of a long script.
                Text {
                    id: _numbers
                    objectName: "_numbers"
                    visible: root.showLineNumbers
                    width: 28
                    horizontalAlignment: Text.AlignRight
                    text: {
                        if (!root.showLineNumbers || root._pieced)
                            return ""
                        const n = root._lineCount
                        const parts = new Array(n)
                        for (let i = 0; i < n; ++i)
                            parts[i] = i + 1
                        return parts.join("\n")
                    }
                    textFormat: Text.PlainText
                    color: root._fgSub
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    lineHeight: 1.6
                    lineHeightMode: Text.ProportionalHeight
                }

                Text {
                    id: _codeText
                    objectName: "_codeText"
                    width: root.wrapText ? Math.max(0, _scroll.width - 2 * Theme.sp4 - root._numbersW) : implicitWidth
                    text: root._pieced ? "" : root.code
                    textFormat: Text.PlainText
                    wrapMode: root.wrapText ? Text.Wrap : Text.NoWrap
                    color: root._fg
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    lineHeight: 1.6
                    lineHeightMode: Text.ProportionalHeight
                }
            }
        }
    }
}
