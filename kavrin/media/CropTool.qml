pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// A crop rectangle over whatever lies beneath, in fractions of the tool's
// own size: moved by its inner area, resized by its four corners down to
// `minSize` pixels. It crops nothing itself; drags write the four values
// and then report them through `cropChanged`.
Item {
    id: root

    property real cropX: 0.1
    property real cropY: 0.1
    property real cropWidth: 0.8
    property real cropHeight: 0.8
    readonly property real px: cropX * width
    readonly property real py: cropY * height
    readonly property real pw: cropWidth * width
    readonly property real ph: cropHeight * height
    readonly property real minSize: 24

    signal cropChanged(real x, real y, real w, real h)

    // Every drag divides by the size: without one there is nothing to drag.
    readonly property bool _sized: width > 0 && height > 0

    function _report() {
        cropChanged(cropX, cropY, cropWidth, cropHeight)
    }

    // From the keyboard: the arrows move the crop by 1 % of the tool (10 %
    // with Ctrl), Shift with an arrow moves its right or bottom edge, within
    // the tool and down to `minSize` as a drag does.
    function _key(event) {
        const k = event.key
        if (!_sized || (k !== Qt.Key_Left && k !== Qt.Key_Right && k !== Qt.Key_Up && k !== Qt.Key_Down))
            return
        event.accepted = true
        const step = (event.modifiers & Qt.ControlModifier) ? 0.1 : 0.01
        const dx = k === Qt.Key_Left ? -step : k === Qt.Key_Right ? step : 0
        const dy = k === Qt.Key_Up ? -step : k === Qt.Key_Down ? step : 0
        if (event.modifiers & Qt.ShiftModifier) {
            cropWidth = Math.max(minSize / width, Math.min(1 - cropX, cropWidth + dx))
            cropHeight = Math.max(minSize / height, Math.min(1 - cropY, cropHeight + dy))
        } else {
            cropX = Math.max(0, Math.min(1 - cropWidth, cropX + dx))
            cropY = Math.max(0, Math.min(1 - cropHeight, cropY + dy))
        }
        _report()
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Grip
    Accessible.name: "Crop area"
    Accessible.description: NumberFormat.percent(cropX) + ", " + NumberFormat.percent(cropY) + ", "
        + NumberFormat.percent(cropWidth) + " \u00d7 " + NumberFormat.percent(cropHeight)
    Accessible.focusable: true

    Item {
        objectName: "_surround"
        anchors.fill: parent
        Rectangle {
            objectName: "_topStrip"
            x: 0; y: 0; width: root.width; height: root.py
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        Rectangle {
            objectName: "_bottomStrip"
            x: 0; y: root.py + root.ph; width: root.width; height: root.height - root.py - root.ph
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        Rectangle {
            objectName: "_leftStrip"
            x: 0; y: root.py; width: root.px; height: root.ph
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        Rectangle {
            objectName: "_rightStrip"
            x: root.px + root.pw; y: root.py; width: root.width - root.px - root.pw; height: root.ph
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        Rectangle {
            id: _border
            objectName: "_border"
            x: root.px
            y: root.py
            width: root.pw
            height: root.ph
            color: "transparent"
            border.color: "white"
            border.width: 1.5

            FocusRing {
                objectName: "_focusRing"
                target: root
            }

            Repeater {
                model: 2
                delegate: Rectangle {
                    required property int index
                    objectName: "_hLine" + index
                    y: (index + 1) * root.ph / 3
                    width: root.pw
                    height: 1
                    color: Qt.rgba(1, 1, 1, 0.3)
                }
            }
            Repeater {
                model: 2
                delegate: Rectangle {
                    required property int index
                    objectName: "_vLine" + index
                    x: (index + 1) * root.pw / 3
                    width: 1
                    height: root.ph
                    color: Qt.rgba(1, 1, 1, 0.3)
                }
            }
        }
    }

    MouseArea {
        id: _moveArea
        objectName: "_moveArea"
        property real startX: 0
        property real startY: 0
        property real startCX: 0
        property real startCY: 0
        x: root.px + 16
        y: root.py + 16
        width: root.pw - 32
        height: root.ph - 32
        cursorShape: Qt.SizeAllCursor
        onPressed: mouse => {
            const p = mapToItem(root, mouse.x, mouse.y)
            startX = p.x
            startY = p.y
            startCX = root.cropX
            startCY = root.cropY
        }
        onPositionChanged: mouse => {
            if (!root._sized)
                return
            const p = mapToItem(root, mouse.x, mouse.y)
            const ddx = (p.x - startX) / root.width
            const ddy = (p.y - startY) / root.height
            root.cropX = Math.max(0, Math.min(1 - root.cropWidth, startCX + ddx))
            root.cropY = Math.max(0, Math.min(1 - root.cropHeight, startCY + ddy))
            root._report()
        }
    }

    Repeater {
        objectName: "_handles"
        model: [
            { cursor: Qt.SizeFDiagCursor, dx: -1, dy: -1 },
            { cursor: Qt.SizeBDiagCursor, dx: 1, dy: -1 },
            { cursor: Qt.SizeBDiagCursor, dx: -1, dy: 1 },
            { cursor: Qt.SizeFDiagCursor, dx: 1, dy: 1 }
        ]
        delegate: Item {
            id: handle
            required property var modelData
            required property int index
            readonly property int dxSign: modelData.dx
            readonly property int dySign: modelData.dy
            readonly property bool isRight: dxSign > 0
            readonly property bool isBottom: dySign > 0
            objectName: ["_tl", "_tr", "_bl", "_br"][index]
            x: isRight ? root.px + root.pw - 12 : root.px
            y: isBottom ? root.py + root.ph - 12 : root.py
            width: 24
            height: 24

            Rectangle {
                objectName: handle.objectName + "Square"
                x: handle.isRight ? 14 : 0
                y: handle.isBottom ? 14 : 0
                width: 10
                height: 10
                color: "white"
            }
            MouseArea {
                property real startMX: 0
                property real startMY: 0
                property real startCX: 0
                property real startCY: 0
                property real startCW: 0
                property real startCH: 0
                anchors.fill: parent
                cursorShape: handle.modelData.cursor
                onPressed: mouse => {
                    const p = mapToItem(root, mouse.x, mouse.y)
                    startMX = p.x
                    startMY = p.y
                    startCX = root.cropX
                    startCY = root.cropY
                    startCW = root.cropWidth
                    startCH = root.cropHeight
                }
                onPositionChanged: mouse => {
                    if (!root._sized)
                        return
                    const p = mapToItem(root, mouse.x, mouse.y)
                    const ddx = (p.x - startMX) / root.width
                    const ddy = (p.y - startMY) / root.height
                    const mw = root.minSize / root.width
                    const mh = root.minSize / root.height
                    if (handle.dxSign < 0) {
                        const r = startCX + startCW
                        const w = Math.max(mw, Math.min(r, startCW - ddx))
                        root.cropX = Math.max(0, r - w)
                        root.cropWidth = w
                    } else {
                        root.cropWidth = Math.max(mw, Math.min(1 - root.cropX, startCW + ddx))
                    }
                    if (handle.dySign < 0) {
                        const b = startCY + startCH
                        const h = Math.max(mh, Math.min(b, startCH - ddy))
                        root.cropY = Math.max(0, b - h)
                        root.cropHeight = h
                    } else {
                        root.cropHeight = Math.max(mh, Math.min(1 - root.cropY, startCH + ddy))
                    }
                    root._report()
                }
            }
        }
    }
}
