pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A compact colour control: a dot showing `color` and a narrow entry with
// its hex text. A finished entry of "#" and six hex digits sets the colour;
// a click on the dot is only reported, the host decides what follows.
Item {
    id: root

    property color color: "#5B8DF6"
    property bool showHex: true
    property bool editable: true

    signal colorPicked(color c)
    signal clicked()

    // The entry's text as last set from `color`.
    property string _hexSet: ""

    implicitWidth: showHex ? 110 : 28
    implicitHeight: 28

    function _hexOf(c) {
        function pair(ch) {
            const t = Math.round(ch * 255).toString(16).toUpperCase()
            return t.length < 2 ? "0" + t : t
        }
        return "#" + pair(c.r) + pair(c.g) + pair(c.b)
    }

    function _showHex() {
        _hexSet = _hexOf(color)
        _hexInput.text = _hexSet
    }

    function _finish() {
        // Untouched since `color` set it: nobody picked a colour, so a
        // translucent one keeps its alpha.
        if (_hexInput.text === _hexSet)
            return
        const t = _hexInput.text.trim()
        if (!/^#[0-9A-Fa-f]{6}$/.test(t)) {
            _showHex()
            return
        }
        color = Qt.rgba(parseInt(t.substr(1, 2), 16) / 255, parseInt(t.substr(3, 2), 16) / 255,
                        parseInt(t.substr(5, 2), 16) / 255, 1)
        _hexSet = _hexInput.text
        colorPicked(color)
    }

    onColorChanged: _showHex()
    Component.onCompleted: _showHex()

    Row {
        anchors.fill: parent
        spacing: Theme.sp2

        Rectangle {
            id: _dot
            objectName: "_dot"
            width: 28
            height: 28
            radius: Theme.radiusSm
            color: root.color
            border.width: 1
            border.color: Theme.border

            // The swatch is a button to the keyboard: Space or Return clicks.
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Colour " + root._hexOf(root.color)
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true
                    root.clicked()
                }
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusSm
            }

            MouseArea {
                objectName: "_dotMouse"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.clicked()
            }
        }

        Rectangle {
            id: _hexBox
            objectName: "_hexBox"
            visible: root.showHex
            // What the dot leaves of the swatch's width.
            width: root.implicitWidth - _dot.width - Theme.sp2
            height: 28
            color: Theme.surface
            radius: Theme.radiusMd
            border.width: _hexInput.activeFocus ? 2 : 1
            border.color: _hexInput.activeFocus ? Theme.primary : Theme.border
            Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }

            TextInput {
                id: _hexInput
                objectName: "_hexInput"
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "Hex colour"
                anchors.fill: parent
                anchors.leftMargin: Theme.sp2
                anchors.rightMargin: Theme.sp2
                verticalAlignment: TextInput.AlignVCenter
                color: Theme.textPrimary
                selectionColor: Theme.primarySubtle
                selectedTextColor: Theme.primary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textXs
                maximumLength: 7
                selectByMouse: true
                readOnly: !root.editable
                onEditingFinished: root._finish()
            }
        }
    }
}
