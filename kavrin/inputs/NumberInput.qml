pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import Kavrin
import Kavrin.Private
import "NumberFormat.js" as NumberFormat

// A labelled field for one bounded number with a stepper at each end. Steps,
// the Up and Down keys and finished edits write `value` brought to `decimals`
// places and kept inside the bounds; a host assignment is stored as given.
Item {
    id: root

    property real value: 0
    property real min: -Infinity
    property real max: Infinity
    property real step: 1
    property int decimals: 0
    property string label: ""
    property string helper: ""
    property string errorText: ""
    property bool disabled: false

    readonly property bool hasError: errorText !== ""
    readonly property real _fieldH: Theme.textBase + 2 * Theme.sp2 + 2

    // The bounds brought to `decimals` places towards the inside, so that a
    // number rounded to those places and then clamped never leaves them.
    readonly property real _maxIn: _roundToward(max, decimals, false)
    readonly property real _minIn: _roundToward(min, decimals, true)
    readonly property bool _decActive: !disabled && value > _minIn
    readonly property bool _incActive: !disabled && value < _maxIn

    // The text last written into the field from `value`; while the field's
    // initial binding lives, that binding's text.
    property bool _textBound: true
    property string _lastText: ""

    implicitWidth: 160
    implicitHeight: _col.implicitHeight

    // x in fixed-point with d places: "." whatever the locale, no grouping.
    function _fmt(x, d) {
        return NumberFormat.fixed(x, d)
    }

    // The fixed-point text read back: the number that the field then shows.
    function _round(x, d) {
        return parseFloat(_fmt(x, d))
    }

    // x brought to d places, never past x towards the outside: upwards for a
    // lower bound, downwards for an upper one.
    function _roundToward(x, d, up) {
        if (!isFinite(x))
            return x
        let r = _round(x, d)
        const unit = Math.pow(10, -d)
        if (up && r < x)
            r = _round(r + unit, d)
        else if (!up && r > x)
            r = _round(r - unit, d)
        return r
    }

    function _writeText(t) {
        _textBound = false
        _lastText = t
        _field.text = t
    }

    function _showValue() {
        _writeText(_fmt(value, decimals))
    }

    function increment() {
        const r = _round(value + step, decimals)
        value = Math.min(_maxIn, r)
        _showValue()
    }

    function decrement() {
        const r = _round(value - step, decimals)
        value = Math.max(_minIn, r)
        _showValue()
    }

    function _finishEdit() {
        const current = _textBound ? _fmt(value, decimals) : _lastText
        // An unedited text is the shown form of `value`: refresh it rather
        // than store a number that may be stale (the host may have assigned
        // `value` since it was written).
        if (_field.text === current) {
            _showValue()
            return
        }
        const v = parseFloat(_field.text)
        if (!isNaN(v))
            value = Math.max(_minIn, Math.min(_maxIn, _round(v, decimals)))
        _showValue()
    }

    onValueChanged: {
        if (!_field.activeFocus)
            _showValue()
    }

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: parent.width
        spacing: Theme.sp1

        Text {
            id: _label
            objectName: "_label"
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.disabled ? Theme.textDisabled : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }

        Rectangle {
            id: _box
            objectName: "_box"
            Layout.fillWidth: true
            Layout.preferredHeight: root._fieldH
            radius: Theme.radiusSm
            color: Theme.surface
            clip: true
            border.width: _field.activeFocus ? 2 : 1
            border.color: root.hasError ? Theme.error
                : _field.activeFocus ? Theme.primary
                : _boxHover.hovered ? Theme.borderStrong : Theme.border
            Behavior on border.width { NumberAnimation { duration: Theme.durationFast } }
            Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

            HoverHandler {
                id: _boxHover
                objectName: "_boxHover"
            }

            RowLayout {
                anchors.fill: parent
                spacing: 0

                Rectangle {
                    id: _dec
                    objectName: "_dec"
                    Layout.preferredWidth: root._fieldH
                    Layout.fillHeight: true
                    enabled: root._decActive
                    color: !root.disabled && _dHover.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                    HoverHandler {
                        id: _dHover
                        objectName: "_dHover"
                    }

                    Text {
                        objectName: "_decGlyph"
                        anchors.centerIn: parent
                        text: "\u2212"
                        font.pixelSize: 16
                        font.weight: Theme.weightRegular
                        color: root._decActive ? Theme.textPrimary : Theme.textDisabled
                    }

                    MouseArea {
                        objectName: "_decMouse"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.decrement()
                    }
                }

                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    color: Theme.border
                }

                T.TextField {
                    id: _field
                    objectName: "_field"
                    Accessible.role: Accessible.SpinBox
                    Accessible.name: root.label
                    // The value it holds, then the note below.
                    Accessible.description: {
                        const told = root._fmt(root.value, root.decimals)
                        const note = root.hasError ? root.errorText : root.helper
                        return note !== "" ? told + ", " + note : told
                    }
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root._fmt(root.value, root.decimals)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: root.disabled ? Theme.textDisabled : Theme.textPrimary
                    placeholderTextColor: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    background: null
                    padding: 0
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    enabled: !root.disabled

                    Keys.onUpPressed: root.increment()
                    Keys.onDownPressed: root.decrement()
                    onEditingFinished: root._finishEdit()
                }

                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    color: Theme.border
                }

                Rectangle {
                    id: _inc
                    objectName: "_inc"
                    Layout.preferredWidth: root._fieldH
                    Layout.fillHeight: true
                    enabled: root._incActive
                    color: !root.disabled && _iHover.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                    HoverHandler {
                        id: _iHover
                        objectName: "_iHover"
                    }

                    Text {
                        objectName: "_incGlyph"
                        anchors.centerIn: parent
                        text: "+"
                        font.pixelSize: 16
                        font.weight: Theme.weightRegular
                        color: root._incActive ? Theme.textPrimary : Theme.textDisabled
                    }

                    MouseArea {
                        objectName: "_incMouse"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.increment()
                    }
                }
            }
        }

        FieldNote {
            id: _helper
            objectName: "_helper"
            visible: root.errorText !== "" || root.helper !== ""
            error: root.errorText !== ""
            text: error ? root.errorText : root.helper
            helperColor: Theme.textSecondary
        }
    }
}
