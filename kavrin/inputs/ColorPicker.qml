pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import Kavrin
import Kavrin.Private
import "keyactions.js" as KeyActions

// A labelled colour field. The trigger shows the colour as a swatch and hex
// text; a click opens a panel with a saturation-value square, a hue bar, a
// preview and a hex entry. The knobs drive a hue/saturation/value state of
// their own, so a hue chosen on a grey survives; what the user picks reaches
// the host through `color` and colorPicked, never for the host's own writes.
Item {
    id: root

    property color color: "#5B8DF6"
    property string label: ""
    property string helper: ""
    property string errorText: ""
    property bool disabled: false

    readonly property bool hasError: errorText !== ""

    signal colorPicked(color c)

    property real _hue: 0
    property real _sat: 0
    property real _val: 1
    property bool _syncing: false
    readonly property real _fieldH: Theme.sp2 * 2 + Theme.textBase + 2

    // The entry's text as last set from `color`; finishing an entry that
    // still holds it writes nothing.
    property string _hexSet: ""

    implicitWidth: 200
    implicitHeight: _col.implicitHeight

    function _toHsv(c) {
        const r = c.r, g = c.g, b = c.b
        const mx = Math.max(r, g, b)
        const mn = Math.min(r, g, b)
        const d = mx - mn
        const s = mx === 0 ? 0 : d / mx
        let h = 0
        if (d > 0) {
            if (mx === r)
                h = 60 * (((g - b) / d) % 6)
            else if (mx === g)
                h = 60 * ((b - r) / d + 2)
            else
                h = 60 * ((r - g) / d + 4)
            if (h < 0)
                h += 360
        }
        return { h: h, s: s, v: mx }
    }

    function _toHex(c) {
        function pair(ch) {
            const t = Math.round(ch * 255).toString(16)
            return t.length < 2 ? "0" + t : t
        }
        return "#" + pair(c.r) + pair(c.g) + pair(c.b)
    }

    // A colour from "#RRGGBB" or "RRGGBB" (either case), or null.
    function _fromHex(text) {
        let t = String(text)
        if (t.charAt(0) === "#")
            t = t.slice(1)
        if (t.length !== 6)
            return null
        const ch = []
        for (let i = 0; i < 6; i += 2) {
            const p = t.substr(i, 2)
            if (!/^[0-9A-Fa-f]{2}$/.test(p))
                return null
            ch.push(parseInt(p, 16) / 255)
        }
        return Qt.rgba(ch[0], ch[1], ch[2], 1)
    }

    function _syncFromColor() {
        if (_syncing)
            return
        const hsv = _toHsv(color)
        _syncing = true
        _hue = hsv.h
        _sat = hsv.s
        _val = hsv.v
        _syncing = false
    }

    function _showHex() {
        _hexSet = _toHex(color).slice(1).toUpperCase()
        _hexInput.text = _hexSet
    }

    function _applyHsv() {
        if (_syncing)
            return
        _syncing = true
        try {
            color = Qt.hsva(_hue / 360, _sat, _val, 1)
            colorPicked(color)
        } finally {
            _syncing = false
        }
    }

    function _finishHex() {
        const t = _hexInput.text
        // Untouched since `color` set it: nobody picked anything, so alpha
        // and a hue chosen on a grey stay as they are.
        if (t === _hexSet)
            return
        const c = _fromHex("#" + t.toUpperCase())
        if (c === null) {
            _showHex()
            return
        }
        color = c
        _hexSet = t
        colorPicked(color)
    }

    onColorChanged: {
        _showHex()
        _syncFromColor()
    }

    // A combo box to the keyboard: Space, Return, Down or F4 opens the panel
    // with the keys on the colour square; there the arrows move the knob the
    // keys are on (Shift for bigger steps), Tab goes on to the hue and the
    // hex field, Escape closes and gives the keys back.
    activeFocusOnTab: !disabled
    Accessible.role: Accessible.ComboBox
    Accessible.name: label !== "" ? label : "Colour"
    Accessible.description: _toHex(color).toUpperCase()
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (disabled || _pop.visible)
            return
        const k = event.key
        if (k === Qt.Key_Down || k === Qt.Key_F4 || KeyActions.activates(event)) {
            event.accepted = true
            _pop.open()
            _square.forceActiveFocus()
        }
    }

    // A knob's step from the keys: a twentieth of its range, a fifth with
    // Shift.
    function _step(event) {
        return (event.modifiers & Qt.ShiftModifier) ? 0.2 : 0.05
    }

    // The knobs start on the colour the field shows, the default one too.
    Component.onCompleted: {
        _showHex()
        _syncFromColor()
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
            color: root.hasError ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }

        PickerFrame {
            id: _trigger
            objectName: "_trigger"
            Layout.fillWidth: true
            Layout.preferredHeight: root._fieldH
            radius: Theme.radiusSm
            // Disabled, it keeps the surface fill; only the hover goes.
            color: Theme.surface
            active: root._pop.opened
            error: root.hasError
            disabled: root.disabled
            errorThickens: false
            hoverable: true
            hoverName: "_trigH"

            FocusRing {
                objectName: "_focusRing"
                target: root
                shapeRadius: Theme.radiusSm
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2

                Rectangle {
                    objectName: "_swatch"
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                    Layout.alignment: Qt.AlignVCenter
                    radius: Theme.radiusSm
                    color: root.color
                    border.width: 1
                    border.color: Theme.border
                }

                Text {
                    id: _valueText
                    objectName: "_valueText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root._toHex(root.color).toUpperCase()
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                }

                Icon {
                    Layout.alignment: Qt.AlignVCenter
                    name: Icons.eyedropper
                    size: 14
                    color: Theme.textSecondary
                }
            }

            MouseArea {
                id: _trigMouse
                objectName: "_trigMouse"
                anchors.fill: parent
                enabled: !root.disabled
                cursorShape: Qt.PointingHandCursor
                // A press while the panel shows already closes it (a press
                // outside the panel); the click must not open it again.
                property bool _wasShown: false
                onPressed: _wasShown = root._pop.visible
                onClicked: {
                    if (root._pop.opened || _wasShown)
                        root._pop.close()
                    else
                        root._pop.open()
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

    readonly property T.Popup _pop: PickerPopup {
        parent: _trigger
        x: 0
        y: _trigger.height + Theme.sp1
        width: 260
        padding: Theme.sp4
        // Keeps a panel opened near the window's edge inside the window.
        margins: Theme.sp1
        focus: true
        // Closed from the keyboard, the field takes the keys back.
        onClosed: if (InputModality.keyboard) root.forceActiveFocus()
        fadeIn: Theme.durationNormal
        fadeInEasing: Easing.OutCubic

        contentItem: Column {
            spacing: Theme.sp3

            Item {
                id: _square
                objectName: "_square"
                width: parent.width
                height: width * 0.6
                clip: true
                activeFocusOnTab: true
                Accessible.role: Accessible.Slider
                Accessible.name: "Saturation and brightness"
                Accessible.description: Math.round(root._sat * 100) + "% saturation, " + Math.round(root._val * 100) + "% brightness"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    const d = root._step(event)
                    let sat = root._sat
                    let val = root._val
                    switch (event.key) {
                    case Qt.Key_Left: sat -= d; break
                    case Qt.Key_Right: sat += d; break
                    case Qt.Key_Up: val += d; break
                    case Qt.Key_Down: val -= d; break
                    default: return
                    }
                    event.accepted = true
                    root._sat = Math.max(0, Math.min(1, sat))
                    root._val = Math.max(0, Math.min(1, val))
                    root._applyHsv()
                }
                // Inside: the square clips what it draws.
                FocusRing { objectName: "_focusRing"; gap: -2 }

                Rectangle {
                    objectName: "_hueFill"
                    anchors.fill: parent
                    color: Qt.hsva(root._hue / 360, 1, 1, 1)
                }
                Rectangle {
                    objectName: "_whiteRamp"
                    anchors.fill: parent
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#FFFFFFFF" }
                        GradientStop { position: 1; color: "#00FFFFFF" }
                    }
                }
                Rectangle {
                    objectName: "_blackRamp"
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0; color: "#00000000" }
                        GradientStop { position: 1; color: "#FF000000" }
                    }
                }
                Rectangle {
                    x: _svHandle.x - 1
                    y: _svHandle.y - 1
                    width: 14
                    height: 14
                    radius: 7
                    color: "transparent"
                    border.width: 1
                    border.color: "#40000000"
                }
                Rectangle {
                    id: _svHandle
                    objectName: "_svHandle"
                    x: root._sat * _square.width - 6
                    y: (1 - root._val) * _square.height - 6
                    width: 12
                    height: 12
                    radius: 6
                    color: "transparent"
                    border.width: 2
                    border.color: "white"
                }
                MouseArea {
                    id: _svMouse
                    objectName: "_svMouse"
                    anchors.fill: parent
                    function pick(mx, my) {
                        root._sat = Math.max(0, Math.min(1, mx / width))
                        root._val = Math.max(0, Math.min(1, 1 - my / height))
                        root._applyHsv()
                    }
                    onPositionChanged: (mouse) => pick(mouse.x, mouse.y)
                    onClicked: (mouse) => pick(mouse.x, mouse.y)
                }
            }

            Item {
                id: _hueBar
                objectName: "_hueBar"
                width: parent.width
                height: 16
                activeFocusOnTab: true
                Accessible.role: Accessible.Slider
                Accessible.name: "Hue"
                Accessible.description: Math.round(root._hue) + "\u00b0"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    let hue = root._hue
                    switch (event.key) {
                    case Qt.Key_Left:
                    case Qt.Key_Down: hue -= root._step(event) * 360; break
                    case Qt.Key_Right:
                    case Qt.Key_Up: hue += root._step(event) * 360; break
                    case Qt.Key_Home: hue = 0; break
                    case Qt.Key_End: hue = 360; break
                    default: return
                    }
                    event.accepted = true
                    root._hue = Math.max(0, Math.min(360, hue))
                    root._applyHsv()
                }
                FocusRing { objectName: "_focusRing"; shapeRadius: 8 }

                Rectangle {
                    objectName: "_hueRamp"
                    anchors.fill: parent
                    radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#FF0000" }
                        GradientStop { position: 1 / 6; color: "#FFFF00" }
                        GradientStop { position: 2 / 6; color: "#00FF00" }
                        GradientStop { position: 3 / 6; color: "#00FFFF" }
                        GradientStop { position: 4 / 6; color: "#0000FF" }
                        GradientStop { position: 5 / 6; color: "#FF00FF" }
                        GradientStop { position: 1; color: "#FF0000" }
                    }
                }
                Rectangle {
                    x: _hueHandle.x - 1
                    y: _hueHandle.y - 1
                    width: 12
                    height: 20
                    radius: Theme.radiusXs + 1
                    color: "transparent"
                    border.width: 1
                    border.color: "#40000000"
                }
                Rectangle {
                    id: _hueHandle
                    objectName: "_hueHandle"
                    x: root._hue / 360 * _hueBar.width - 5
                    y: (_hueBar.height - height) / 2
                    width: 10
                    height: 18
                    radius: Theme.radiusXs
                    color: "transparent"
                    border.width: 2
                    border.color: "white"
                }
                MouseArea {
                    id: _hueMouse
                    objectName: "_hueMouse"
                    anchors.fill: parent
                    function pick(mx) {
                        root._hue = Math.max(0, Math.min(360, mx / width * 360))
                        root._applyHsv()
                    }
                    onPositionChanged: (mouse) => pick(mouse.x)
                    onClicked: (mouse) => pick(mouse.x)
                }
            }

            Row {
                width: parent.width
                spacing: Theme.sp3

                Rectangle {
                    objectName: "_preview"
                    width: 36
                    height: 36
                    radius: Theme.radiusMd
                    color: root.color
                    border.width: 1
                    border.color: Theme.border
                }

                Rectangle {
                    id: _hexBox
                    objectName: "_hexBox"
                    width: parent.width - 36 - parent.spacing
                    height: 36
                    color: Theme.surface
                    radius: Theme.radiusSm
                    border.width: _hexInput.activeFocus ? 2 : 1
                    border.color: _hexInput.activeFocus ? Theme.primary : Theme.border
                    Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.sp3
                        anchors.rightMargin: Theme.sp3
                        spacing: Theme.sp1

                        Text {
                            Layout.alignment: Qt.AlignVCenter
                            text: "#"
                            color: Theme.textDisabled
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                        }

                        TextInput {
                            id: _hexInput
                            objectName: "_hexInput"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            color: Theme.textPrimary
                            selectionColor: Theme.primarySubtle
                            selectedTextColor: Theme.primary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                            maximumLength: 6
                            validator: RegularExpressionValidator { regularExpression: /^[0-9A-Fa-f]{0,6}$/ }
                            activeFocusOnTab: true
                            Accessible.role: Accessible.EditableText
                            Accessible.name: "Hex colour"
                            onEditingFinished: root._finishHex()
                        }
                    }
                }
            }
        }
    }
}
