pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// Any number of values on one track, one thumb each. A drag snaps and clamps
// the dragged value, sorts the list again and hands a new ascending list
// back. Thumbs are never rebuilt while a drag runs: each stays, takes its
// place from the list through `_order`, and the one under the pointer keeps
// the dragged value wherever the sort puts it.
Item {
    id: root

    property var values: [0, 100]
    property real min: 0
    property real max: 100
    property real step: 1
    property int decimals: 0

    signal valuesEdited(var vals)

    readonly property real _range: {
        const r = max - min
        return r === 0 || isNaN(r) ? 1 : r
    }
    readonly property real _travel: width - 18
    // Thumb d shows entry _order[d] of `values`; the identity unless a drag
    // has moved entries past each other.
    property var _order: []
    property bool _editing: false

    implicitWidth: 280
    implicitHeight: 40

    function _xToVal(px) {
        return min + Number(px) / _travel * _range
    }

    function _snap(v) {
        let s = Number(v)
        if (step > 0)
            s = Math.round(s / step) * step
        return Math.max(min, Math.min(max, s))
    }

    function _xOf(v) {
        if (_travel <= 0)
            return 0
        return (Number(v) - min) / _range * _travel
    }

    function _identity(n) {
        const o = []
        for (let i = 0; i < n; ++i)
            o.push(i)
        return o
    }

    function _valueOf(d) {
        const i = d < _order.length ? _order[d] : d
        return values[i]
    }

    // One drag move of thumb d to the left edge px.
    function _move(d, px) {
        const v = _travel > 0 ? _snap(_xToVal(px)) : min
        const n = values.length
        const entries = []
        for (let t = 0; t < n; ++t)
            entries.push({ thumb: t, value: t === d ? v : Number(_valueOf(t)), at: _order[t] })
        // By value; ties keep their list order.
        entries.sort((a, b) => (a.value - b.value) || (a.at - b.at))
        const next = []
        const order = []
        for (let k = 0; k < n; ++k) {
            next.push(entries[k].value)
            order[entries[k].thumb] = k
        }
        _editing = true
        _order = order
        values = next
        _editing = false
        root.valuesEdited(values)
    }

    // A list from the host starts the thumbs in list order again.
    onValuesChanged: {
        if (!_editing)
            _order = _identity(values.length)
    }
    Component.onCompleted: _order = _identity(values.length)

    Rectangle {
        id: _track
        objectName: "_track"
        width: parent.width
        height: 4
        radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.border

        Rectangle {
            objectName: "_fill"
            readonly property real _first: root.values.length > 0 ? Number(root.values[0]) : 0
            readonly property real _last: root.values.length > 0 ? Number(root.values[root.values.length - 1]) : 0
            x: root._xOf(_first) + 9
            width: root._travel > 0 ? (_last - _first) / root._range * root._travel : 0
            height: parent.height
            radius: 2
            color: Theme.primary
        }
    }

    Repeater {
        id: _thumbs
        objectName: "_thumbs"
        // A count, so a drag (which keeps the length) rebuilds no thumb.
        model: root.values.length

        Item {
            id: _thumb
            required property int index
            readonly property var _value: root._order.length === root.values.length ? root._valueOf(index) : root.values[index]

            objectName: "_thumb" + index
            x: root._xOf(_value)
            y: (root.height - 18) / 2
            z: root._order.length > index ? root._order[index] : index
            width: 18
            height: 18

            // A slider to the keyboard, one Tab stop a thumb: Left or Down a
            // step less, Right or Up a step more, Page Up/Down ten steps,
            // Home and End the ends of the track.
            activeFocusOnTab: true
            Accessible.role: Accessible.Slider
            Accessible.name: "Value " + (index + 1) + " of " + root.values.length
            Accessible.description: NumberFormat.fixed(_value, root.decimals)
            Accessible.focusable: true
            Keys.onPressed: event => {
                const unit = root.step > 0 ? root.step : root._range / 100
                let v = Number(_value)
                switch (event.key) {
                case Qt.Key_Left:
                case Qt.Key_Down: v -= unit; break
                case Qt.Key_Right:
                case Qt.Key_Up: v += unit; break
                case Qt.Key_PageDown: v -= 10 * unit; break
                case Qt.Key_PageUp: v += 10 * unit; break
                case Qt.Key_Home: v = root.min; break
                case Qt.Key_End: v = root.max; break
                default: return
                }
                event.accepted = true
                root._move(_thumb.index, root._xOf(Math.max(root.min, Math.min(root.max, v))))
            }
            FocusRing { objectName: "_focusRing"; shapeRadius: 9 }

            Rectangle {
                anchors.fill: parent
                radius: 9
                color: Theme.surface
                border.width: 2
                border.color: Theme.primary

                Rectangle {
                    anchors.centerIn: parent
                    width: 6
                    height: 6
                    radius: 3
                    color: Theme.primary
                }
            }

            Text {
                objectName: "_label"
                anchors.horizontalCenter: parent.horizontalCenter
                y: -4 - height
                visible: _area.containsMouse || _area.active || (_thumb.activeFocus && InputModality.keyboard)
                text: NumberFormat.fixed(_thumb._value, root.decimals)
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightSemibold
            }

            MouseArea {
                id: _area
                objectName: "_area"
                anchors.fill: parent
                hoverEnabled: true
                property bool active: false
                property real _pressX: 0
                property real _startX: 0

                onPressed: mouse => {
                    active = false
                    _pressX = mapToItem(root, mouse.x, 0).x
                    _startX = _thumb.x
                }
                onPositionChanged: mouse => {
                    if (!pressed)
                        return
                    const dx = mapToItem(root, mouse.x, 0).x - _pressX
                    if (!active && Math.abs(dx) < Qt.styleHints.startDragDistance)
                        return
                    active = true
                    root._move(_thumb.index, Math.max(0, Math.min(root._travel, _startX + dx)))
                }
                onReleased: active = false
                onCanceled: active = false
            }
        }
    }
}
