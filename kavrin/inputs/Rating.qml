pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A row of stars showing a rating in whole or half stars. Hovering previews
// the value a click would set; a click writes `value` itself, so a host only
// listens to its change. The value is shown as given, never clamped or snapped.
Item {
    id: root
    // A slider to the keyboard: Left or Down lowers by a star (half a star
    // with halves), Right or Up raises, Home clears and End fills.
    activeFocusOnTab: !readOnly
    Accessible.role: Accessible.Slider
    Accessible.name: "Rating"
    Accessible.description: value + " of " + max
    Accessible.focusable: !readOnly
    Keys.onPressed: event => {
        const step = allowHalf ? 0.5 : 1
        let v = value
        switch (event.key) {
        case Qt.Key_Left:
        case Qt.Key_Down: v -= step; break
        case Qt.Key_Right:
        case Qt.Key_Up: v += step; break
        case Qt.Key_Home: v = 0; break
        case Qt.Key_End: v = max; break
        default: return
        }
        event.accepted = true
        if (readOnly)
            return
        v = Math.max(0, Math.min(max, v))
        if (v !== value)
            value = v
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusSm
    }


    property int max: 5
    property real value: 0
    property bool allowHalf: false
    property bool readOnly: false
    property real size: 20

    property real _hoverVal: 0
    readonly property real _display: _hoverVal > 0 ? _hoverVal : value

    implicitWidth: max > 0 ? max * size + (max - 1) * Theme.sp1 : 0
    implicitHeight: max > 0 ? size : 0

    // The value a pointer at x inside star i's cell stands for.
    function _pointerValue(i, x) {
        if (allowHalf && x < size / 2)
            return i + 0.5
        return i + 1
    }

    RowLayout {
        id: _row
        objectName: "_row"
        x: 0
        y: 0
        width: root.implicitWidth
        height: root.implicitHeight
        spacing: Theme.sp1

        Repeater {
            id: _stars
            objectName: "_stars"
            model: Math.max(0, root.max)

            Item {
                id: _cell
                required property int index
                readonly property int _k: index + 1
                readonly property bool _full: root._display >= _k
                readonly property bool _half: root.allowHalf && !_full && root._display >= _k - 0.5

                objectName: "_star" + index
                Layout.preferredWidth: root.size
                Layout.preferredHeight: root.size

                Icon {
                    objectName: "_halfGlyph"
                    anchors.fill: parent
                    visible: _cell._half
                    name: Icons.starHalf
                    weight: Icon.Weight.Fill
                    color: Theme.warning
                    size: root.size
                }

                Icon {
                    objectName: "_starGlyph"
                    anchors.fill: parent
                    visible: !_cell._half
                    name: Icons.star
                    size: root.size
                    weight: _cell._full ? Icon.Weight.Fill : Icon.Weight.Regular
                    // An empty star's outline in the disabled text colour:
                    // 3:1 and more on every fill, where the border colour
                    // all but vanished on the page.
                    color: _cell._full ? Theme.warning : Theme.textDisabled
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                }

                MouseArea {
                    objectName: "_area"
                    anchors.fill: parent
                    enabled: !root.readOnly
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: root._hoverVal = root._pointerValue(_cell.index, mouseX)
                    onPositionChanged: mouse => root._hoverVal = root._pointerValue(_cell.index, mouse.x)
                    onExited: root._hoverVal = 0
                    onClicked: mouse => {
                        // Writing the value already held emits no change.
                        const v = root._pointerValue(_cell.index, mouse.x)
                        if (v !== root.value)
                            root.value = v
                        root._hoverVal = 0
                    }
                }
            }
        }
    }
}
