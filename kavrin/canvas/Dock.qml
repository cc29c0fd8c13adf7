pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows
import "keyactions.js" as KeyActions

// A row of icon tiles on a translucent bar that grow the nearer their centre
// lies to the pointer along the row; a click bounces the tile and reports
// its item map. What an activation does is the host's.
Item {
    id: root

    property var apps: []
    property real baseSize: 52
    property real maxSize: 80
    property real magnifyRadius: 100
    property bool showLabels: true
    property real mouseX: -999
    property real mouseY: -999

    signal appActivated(var app)

    readonly property real _labelZone: showLabels ? 24 : 0
    // The magnification divides by both: a size or radius that is not
    // positive leaves every tile at rest instead of NaN geometry.
    readonly property bool _magnifies: baseSize > 0 && magnifyRadius > 0 && isFinite(baseSize) && isFinite(magnifyRadius)

    function _scale(dist) {
        if (!_magnifies || mouseX < 0 || !(dist <= magnifyRadius))
            return 1.0
        return 1 + (maxSize / baseSize - 1) * (1 - dist / magnifyRadius)
    }

    implicitWidth: _row.implicitWidth + 2 * Theme.sp5
    implicitHeight: maxSize + _labelZone + 2 * Theme.sp3 + 8

    HoverHandler {
        id: _tracker
        objectName: "_tracker"
        onPointChanged: {
            if (!hovered)
                return
            root.mouseX = point.position.x
            root.mouseY = point.position.y
        }
        onHoveredChanged: {
            if (hovered) {
                root.mouseX = point.position.x
                root.mouseY = point.position.y
            } else {
                root.mouseX = -999
                root.mouseY = -999
            }
        }
    }

    Rectangle {
        objectName: "_bar"
        x: _row.x - Theme.sp5
        width: _row.width + 2 * Theme.sp5
        anchors.bottom: parent.bottom
        height: root.baseSize + root._labelZone + 2 * Theme.sp3
        radius: Theme.radiusXl
        color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.85)
        border.width: 1
        border.color: Theme.border
    }

    Row {
        id: _row
        objectName: "_row"
        anchors.horizontalCenter: parent.horizontalCenter
        // Unrounded, so a tile's centre lies exactly where the sizes say.
        anchors.alignWhenCentered: false
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.sp3
        spacing: Theme.sp2

        Repeater {
            model: ListRows.positions(root.apps)
            Item {
                id: _rq1
                required property int index
                readonly property var modelData: root.apps[index]
                readonly property var _entry: modelData && typeof modelData === "object" ? modelData : ({})
                // The tile's centre from the current, animated geometry.
                readonly property real iconCenterX: x + width / 2 + _row.x + root.x
                readonly property real distToMouse: Math.abs(iconCenterX - root.mouseX - root.x)
                readonly property real scaleFactor: root._scale(distToMouse)
                property real iconSize: root.baseSize * scaleFactor
                Behavior on iconSize { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

                objectName: "_slot" + index
                width: iconSize
                height: root.maxSize + root._labelZone

                function activate() {
                    _bounce.restart()
                    root.appActivated(_rq1.modelData)
                }

                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: _entry.label ? String(_entry.label) : (_entry.icon ? String(_entry.icon) : "App")
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        _rq1.activate()
                }

                Rectangle {
                    id: _iconBg
                    objectName: "_iconBg"
                    // Raised by the bounce above its resting place.
                    property real lift: 0
                    width: _rq1.iconSize
                    height: _rq1.iconSize
                    Behavior on width { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                    Behavior on height { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                    radius: 0.22 * _rq1.iconSize
                    color: _rq1._entry.color ? _rq1._entry.color : Theme.primary
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: root.showLabels ? _label.top : parent.bottom
                    anchors.bottomMargin: (root.showLabels ? 4 : 0) + lift
                    scale: _iconMA.pressed && _iconMA.containsMouse ? 0.9 : 1.0
                    Behavior on scale { NumberAnimation { duration: 80 } }

                    // Round the tile, where the eye is, for the whole slot's focus.
                    FocusRing {
                        objectName: "_focusRing"
                        target: _rq1
                        shapeRadius: _iconBg.radius
                    }

                    Text {
                        objectName: "_glyph"
                        anchors.centerIn: parent
                        text: _rq1._entry.icon ? String(_rq1._entry.icon) : ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textOn(parent.color)
                        font.family: Theme.fontFamily
                        font.pixelSize: Math.max(1, Math.trunc(0.52 * _rq1.iconSize))
                        Behavior on font.pixelSize { NumberAnimation { duration: 120 } }
                    }
                }

                Text {
                    id: _label
                    objectName: "_label"
                    visible: root.showLabels
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    text: _rq1._entry.label ? String(_rq1._entry.label) : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    horizontalAlignment: Text.AlignHCenter
                }

                // The whole slot answers: the label and the space above a
                // small tile activate as the tile does.
                MouseArea {
                    id: _iconMA
                    objectName: "_iconMA"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: _rq1.activate()
                }

                SequentialAnimation {
                    id: _bounce
                    NumberAnimation {
                        target: _iconBg
                        property: "lift"
                        to: 16
                        duration: 100
                        easing.type: Easing.OutQuad
                    }
                    NumberAnimation {
                        target: _iconBg
                        property: "lift"
                        to: 0
                        duration: 200
                        easing.type: Easing.InBounce
                    }
                }
            }
        }
    }
}
