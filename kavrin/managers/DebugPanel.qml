pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Kavrin
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions

// A developer overlay: collapsed, a 36 × 36 button; open, a panel of runtime
// facts above a log of time-stamped lines that keeps the newest maxLogLines.
// The host places and stacks it and writes to the log through log(); it
// emits nothing and never opens itself.
Item {
    id: root

    property bool open: false
    property int maxLogLines: 80
    property string appVersion: "\u2014"
    property var logLines: []

    readonly property var _info: [
        { k: "Qt", v: KavrinPlatform.qtVersion() },
        { k: "Arch", v: Qt.platform.os },
        { k: "Screen", v: Math.round(Screen.width) + "\u00D7" + Math.round(Screen.height) },
        { k: "DPR", v: NumberFormat.fixed(Screen.devicePixelRatio, 1) },
        { k: "LogLines", v: String(root.logLines.length) },
        { k: "Version", v: root.appVersion }
    ]

    implicitWidth: open ? 320 : 36
    implicitHeight: open ? 300 : 36
    Behavior on implicitWidth {
        NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic }
    }
    Behavior on implicitHeight {
        NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic }
    }
    width: implicitWidth
    height: implicitHeight
    clip: true

    // Escape from anywhere in the open panel closes it and gives the keys
    // to its button.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape && root.open) {
            event.accepted = true
            root.open = false
            _btn.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    function log(msg) {
        const stamp = new Date().toTimeString().slice(0, 8)
        const copy = root.logLines.slice()
        copy.push(stamp + "  " + msg)
        const cap = root.maxLogLines
        const dropped = copy.length > cap ? Math.min(copy.length, copy.length - cap) : 0
        // The shown list follows by the same two steps, not by a rebuild.
        root._pending = { dropped: dropped, before: root.logLines.length }
        root.logLines = dropped > 0 ? copy.slice(dropped) : copy
        Qt.callLater(root._scrollToEnd)
    }

    // What log() did to the lines, for the shown list to repeat; null when
    // the host assigned the lines itself.
    property var _pending: null

    onLogLinesChanged: {
        const step = root._pending
        root._pending = null
        const lines = root.logLines
        if (step && step.before === _shown.count && step.dropped <= _shown.count + 1) {
            if (step.dropped > 0 && step.dropped <= _shown.count)
                _shown.remove(0, step.dropped)
            if (lines.length > 0 && step.dropped <= step.before)
                _shown.append({ line: String(lines[lines.length - 1]) })
            if (_shown.count === lines.length)
                return
        }
        _shown.clear()
        const rows = []
        for (let i = 0; i < lines.length; ++i)
            rows.push({ line: String(lines[i]) })
        _shown.append(rows)
    }

    Component.onCompleted: root.logLinesChanged()

    ListModel {
        id: _shown
    }

    function _scrollToEnd() {
        _logView.positionViewAtEnd()
    }

    function _lineColor(line) {
        if (line.indexOf("ERR") >= 0)
            return Theme.error
        if (line.indexOf("WARN") >= 0)
            return Theme.warning
        return Theme.textDisabled
    }

    Rectangle {
        objectName: "_background"
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0.95)
        border.width: 1
        border.color: Theme.primary

        Rectangle {
            id: _btn
            objectName: "_btn"
            width: 36
            height: 36
            radius: Theme.radiusSm
            color: _bH.hovered ? Theme.hover : "transparent"
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Debug panel"
            Accessible.checkable: true
            Accessible.checked: root.open
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root.open = !root.open
            }
            // Inside the clipped panel: the ring lies on the button's edge.
            FocusRing {
                objectName: "_focusRing"
                gap: 0
                shapeRadius: Theme.radiusSm
            }
            HoverHandler {
                id: _bH
                objectName: "_bH"
            }
            Icon {
                anchors.centerIn: parent
                name: Icons.bug
                size: 16
            }
            MouseArea {
                objectName: "_btnArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.open = !root.open
            }
        }

        Item {
            objectName: "_body"
            visible: root.open
            anchors.top: _btn.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            Column {
                id: _column
                anchors.fill: parent
                anchors.margins: Theme.sp3
                spacing: Theme.sp2

                Rectangle { width: _column.width; height: 1; color: Theme.border }
                Grid {
                    id: _grid
                    objectName: "_grid"
                    width: _column.width
                    columns: 2
                    columnSpacing: Theme.sp2
                    rowSpacing: 3
                    Repeater {
                        // Six cells kept across updates, each reading its row.
                        model: 6
                        delegate: Text {
                            required property int index
                            readonly property var modelData: root._info[index]
                            objectName: "_info_" + modelData.k
                            width: _grid.width / 2
                            text: modelData.k + ": " + modelData.v
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textSecondary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textXs
                        }
                    }
                }
                Rectangle { width: _column.width; height: 1; color: Theme.border }
                // The log takes what the column leaves, so its last line is
                // never cut off by the panel's edge.
                ListView {
                    id: _logView
                    objectName: "_logView"
                    width: _column.width
                    height: Math.max(0, _column.height - y)
                    clip: true
                    model: _shown
                    // The log scrolls from the keyboard: Up and Down by a
                    // line, Page Up and Page Down by a page, Home and End to
                    // its ends.
                    activeFocusOnTab: root.open
                    keyNavigationEnabled: false
                    // No current item: it would take the keys the log answers.
                    currentIndex: -1
                    Accessible.role: Accessible.List
                    Accessible.name: "Log"
                    Accessible.description: NumberFormat.plain(_shown.count) + (_shown.count === 1 ? " line" : " lines")
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        const k = event.key
                        const line = Theme.textXs + 4
                        const top = originY
                        const bottom = Math.max(originY, originY + contentHeight - height)
                        let y = contentY
                        if (k === Qt.Key_Up)
                            y -= line
                        else if (k === Qt.Key_Down)
                            y += line
                        else if (k === Qt.Key_PageUp)
                            y -= height
                        else if (k === Qt.Key_PageDown)
                            y += height
                        else if (k === Qt.Key_Home)
                            y = top
                        else if (k === Qt.Key_End)
                            y = bottom
                        else
                            return
                        event.accepted = true
                        contentY = Math.max(top, Math.min(bottom, y))
                    }
                    FocusRing {
                        objectName: "_focusRing"
                        parent: _logView
                        gap: 0
                    }
                    delegate: Text {
                        required property string line
                        required property int index
                        objectName: "_line" + index
                        width: _logView.width
                        text: line
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textXs
                        color: root._lineColor(text)
                    }
                }
            }
        }
    }
}
