pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// Events laid out left to right in array order, one slot each, on a track
// that scrolls sideways; two buttons zoom the slot width. A click in a slot
// reports the event's map. An event colour the toolkit cannot read leaves
// every part of that event at its default colour.
Item {
    id: root

    property var timelineEvents: []
    property real zoomLevel: 1.0
    property bool showDates: true
    readonly property real trackY: 50
    readonly property real eventSpacing: 120 * zoomLevel

    signal eventClicked(var evt)

    implicitWidth: 480
    implicitHeight: 120

    readonly property int _count: timelineEvents && timelineEvents.length > 0 ? timelineEvents.length : 0

    // The keyboard's event: Left, Right, Home and End move it along the
    // track (kept in sight), Space and Return report it as a click does.
    // The zoom buttons follow it in the Tab order.
    property int _cursor: -1
    on_CountChanged: if (_cursor >= _count) _cursor = _count - 1
    onActiveFocusChanged: if (activeFocus && _cursor < 0 && _count > 0) _cursor = 0

    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: _cursor >= 0 && _cursor < _count && timelineEvents[_cursor]
        ? _text(timelineEvents[_cursor].label) : "Timeline"
    Accessible.description: _cursor >= 0 && _cursor < _count && timelineEvents[_cursor]
        ? _text(timelineEvents[_cursor].date) : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        const moved = CursorKeys.step(event, _cursor, _count, Math.max(1, Math.floor(width / eventSpacing)), true)
        if (moved >= 0) {
            _cursor = moved
            _showEvent(moved)
            return
        }
        if (_cursor >= 0 && _cursor < _count && KeyActions.activates(event))
            eventClicked(timelineEvents[_cursor])
    }

    function _showEvent(i) {
        const left = eventSpacing * (0.5 + i)
        if (left < _flick.contentX)
            _flick.contentX = left
        else if (left + eventSpacing > _flick.contentX + _flick.width)
            _flick.contentX = Math.min(_flick.contentWidth - _flick.width, left + eventSpacing - _flick.width)
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
    }

    function _zoom(step) {
        zoomLevel = Math.max(0.5, Math.min(4.0, zoomLevel + step))
    }

    // A readable colour, or null for a false value or one the toolkit cannot read.
    function _color(v) {
        if (!v)
            return null
        try {
            if (typeof v === "string")
                return Qt.color(v)
            if (v.r !== undefined && v.g !== undefined && v.b !== undefined)
                return Qt.rgba(v.r, v.g, v.b, v.a === undefined ? 1 : v.a)
        } catch (e) {
        }
        return null
    }

    function _text(v) {
        return v ? String(v) : ""
    }

    Flickable {
        id: _flick
        objectName: "_flick"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        contentHeight: height
        contentWidth: root._count > 0 ? Math.max(width, root.eventSpacing * (root._count + 0.5)) : width
        onContentWidthChanged: contentX = Math.max(0, Math.min(contentX, contentWidth - width))

        Rectangle {
            objectName: "_track"
            x: root.eventSpacing * 0.5
            y: root.trackY
            width: Math.max(0, _flick.contentWidth - root.eventSpacing)
            height: 2
            color: Theme.border
        }

        Repeater {
            objectName: "_slots"
            model: ListRows.positions(root.timelineEvents)

            delegate: Item {
                id: _slot
                required property int index
                // Read by position, so eventClicked hands back the host's map itself.
                readonly property var modelData: root.timelineEvents[index]
                readonly property var _c: root._color(modelData ? modelData.color : null)
                readonly property real s: root.eventSpacing
                objectName: "_slot" + index
                x: s * 0.5 + index * s
                y: 0
                width: s
                height: _flick.height

                Rectangle {
                    objectName: "_marker"
                    x: (_slot.width - width) / 2
                    y: root.trackY - 5
                    width: 12
                    height: 12
                    radius: 6
                    color: _slot._c !== null ? _slot._c : Theme.primary
                    border.width: 2
                    border.color: Theme.surface

                    SequentialAnimation on scale {
                        id: _pop
                        running: true
                        NumberAnimation { from: 1.0; to: 1.4; duration: 150 }
                        NumberAnimation { from: 1.4; to: 1.0; duration: 150 }
                    }
                }

                Rectangle {
                    objectName: "_card"
                    x: (_slot.width - width) / 2
                    y: 0
                    width: _label.width + 12
                    height: _label.implicitHeight + 8
                    radius: Theme.radiusSm
                    readonly property bool _cursor: _slot.index === root._cursor && root.activeFocus && InputModality.keyboard
                    border.width: _cursor ? 2 : 1
                    border.color: _cursor ? Theme.primary : _slot._c !== null ? _slot._c : Theme.border
                    color: _slot._c !== null ? Qt.rgba(_slot._c.r, _slot._c.g, _slot._c.b, 0.12) : Theme.surfaceVariant

                    Text {
                        id: _label
                        objectName: "_label"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, _slot.s - 8)
                        text: root._text(_slot.modelData ? _slot.modelData.label : "")
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: _slot._c !== null ? _slot._c : Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightMedium
                    }
                }

                Rectangle {
                    objectName: "_connector"
                    x: (_slot.width - width) / 2
                    y: 20
                    width: 1
                    height: root.trackY - 4 - 20
                    opacity: 0.5
                    color: _slot._c !== null ? _slot._c : Theme.border
                }

                Text {
                    objectName: "_date"
                    readonly property string _t: root._text(_slot.modelData ? _slot.modelData.date : "")
                    visible: root.showDates && _t !== ""
                    x: (_slot.width - width) / 2
                    y: root.trackY + 14
                    text: _t
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }

                Text {
                    objectName: "_description"
                    readonly property string _t: root._text(_slot.modelData ? _slot.modelData.description : "")
                    visible: _t !== ""
                    x: 4
                    y: root.trackY + 30
                    width: _slot.s - 8
                    text: _t
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }

                MouseArea {
                    objectName: "_click"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.eventClicked(_slot.modelData)
                }
            }
        }
    }

    Row {
        objectName: "_zoomButtons"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 4
        anchors.rightMargin: 4
        spacing: 4

        Repeater {
            model: [ { sign: "\u2212", step: -0.25 }, { sign: "+", step: 0.25 } ]

            delegate: Rectangle {
                id: _button
                required property var modelData
                objectName: modelData.step < 0 ? "_zoomOut" : "_zoomIn"
                width: 22
                height: 22
                radius: 4
                border.width: 1
                border.color: Theme.border
                color: _buttonHover.hovered ? Theme.panel : Theme.surfaceVariant

                HoverHandler { id: _buttonHover }

                Text {
                    anchors.centerIn: parent
                    text: _button.modelData.sign
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font.pixelSize: 13
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._zoom(_button.modelData.step)
                }

                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: _button.modelData.step < 0 ? "Zoom out" : "Zoom in"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root._zoom(_button.modelData.step)
                }

                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: 4
                }
            }
        }
    }
}
