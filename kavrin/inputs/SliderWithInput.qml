pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// One number edited two ways: a slider whose pointer edits snap to `step`
// within the bounds, and a number field whose typed values are clamped but
// not snapped. Every user edit writes `value`, then emits `valueEdited`.
Item {
    id: root

    property real value: 0
    property real min: 0
    property real max: 100
    property real step: 1
    property int decimals: 0
    property string unit: ""

    signal valueEdited(real v)

    // The text the field was last given; a commit of it unchanged stores nothing.
    property string _lastText: ""

    readonly property real _boxWidth: unit !== "" ? 74 : 60
    readonly property real _trackWidth: width - _boxWidth - Theme.sp3
    readonly property real _travel: _trackWidth - 18
    // No room or no range: the thumb rests at the start.
    readonly property bool _degenerate: _travel <= 0 || max === min
    readonly property real _thumbX: _degenerate ? 0 : (value - min) / (max - min) * _travel

    implicitWidth: 280
    implicitHeight: 40

    // Exact halves go up, towards +infinity, as Math.round takes them.
    function _fromFraction(f) {
        if (_degenerate || !isFinite(f))
            return min
        const raw = min + f * (max - min)
        const snapped = step > 0 ? Math.round(raw / step) * step : raw
        return Math.max(min, Math.min(max, snapped))
    }

    function _edit(v) {
        root.value = v
        root.valueEdited(v)
    }

    function _writeText() {
        _lastText = NumberFormat.fixed(value, decimals)
        _field.text = _lastText
    }

    function _commit() {
        if (_field.text !== _lastText) {
            const n = NumberFormat.leadingNumber(_field.text)
            if (!isNaN(n))
                _edit(Math.max(min, Math.min(max, n)))
        }
        _writeText()
    }

    onValueChanged: _writeText()
    onDecimalsChanged: _writeText()
    Component.onCompleted: _writeText()

    Item {
        id: _slider
        objectName: "_slider"
        width: Math.max(0, root._trackWidth)
        height: parent.height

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
                width: Math.max(0, _thumb.x + 9)
                height: parent.height
                radius: 2
                color: Theme.primary
            }

            MouseArea {
                objectName: "_trackArea"
                anchors.fill: parent
                onClicked: mouse => root._edit(root._fromFraction(mouse.x / _track.width))
            }
        }

        Rectangle {
            id: _thumb
            objectName: "_thumb"
            x: root._thumbX
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            radius: 9
            color: Theme.surface
            border.width: 2
            border.color: Theme.primary
            Behavior on x { NumberAnimation { duration: Theme.durationFast; easing.type: Easing.Linear } }

            MouseArea {
                id: _drag
                objectName: "_drag"
                anchors.fill: parent
                property bool active: false
                property real _pressX: 0
                property real _startX: 0

                onPressed: mouse => {
                    active = false
                    _pressX = mapToItem(_slider, mouse.x, 0).x
                    _startX = root._thumbX
                }
                onPositionChanged: mouse => {
                    const dx = mapToItem(_slider, mouse.x, 0).x - _pressX
                    if (!active && Math.abs(dx) < Qt.styleHints.startDragDistance)
                        return
                    active = true
                    const x = Math.max(0, Math.min(root._travel, _startX + dx))
                    root._edit(root._fromFraction(x / root._travel))
                }
                onReleased: active = false
                onCanceled: active = false
            }
        }
    }

    Rectangle {
        id: _box
        objectName: "_box"
        x: parent.width - width
        width: root._boxWidth
        height: 32
        anchors.verticalCenter: parent.verticalCenter
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: _field.activeFocus ? 2 : 1
        border.color: _field.activeFocus ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast; easing.type: Easing.Linear } }

        Row {
            anchors.centerIn: parent
            spacing: 2

            TextInput {
                id: _field
                objectName: "_field"
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "Value" + (root.unit !== "" ? " in " + root.unit : "")
                width: 42
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: TextInput.AlignRight
                color: Theme.textPrimary
                selectionColor: Theme.primarySubtle
                selectedTextColor: Theme.primary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
                selectByMouse: true
                clip: true
                onEditingFinished: root._commit()
            }

            Text {
                objectName: "_unit"
                visible: root.unit !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: root.unit
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }
}
