pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "NumberFormat.js" as NumberFormat

// A two-handle range slider: the Basic range slider with the library's track
// and handles, an optional caption and readout above it and a helper or
// error line below. Values, stepping and ordering are the control's own; the
// host reads and writes them through the handle objects.
Item {
    id: root

    property alias first: _rs.first
    property alias second: _rs.second
    property alias from: _rs.from
    property alias to: _rs.to
    property alias stepSize: _rs.stepSize
    property alias live: _rs.live
    property string label: ""
    property bool showValues: false
    property int decimals: 0
    property string helper: ""
    property string errorText: ""
    property bool disabled: false
    readonly property bool hasError: errorText !== ""

    implicitWidth: 200
    implicitHeight: _col.implicitHeight

    readonly property string _readout: _rs.first && _rs.second
        ? NumberFormat.fixed(_rs.first.value, decimals) + " \u2013 " + NumberFormat.fixed(_rs.second.value, decimals)
        : ""
    // What assistive technology hears: the readout the caption shows, or
    // without one where the handles stand in the range; then the note below.
    readonly property string _told: {
        if (!_rs.first || !_rs.second)
            return ""
        const told = showValues ? _readout
            : NumberFormat.percent(_rs.first.position) + " \u2013 " + NumberFormat.percent(_rs.second.position)
        const note = hasError ? errorText : helper
        return note !== "" ? told + ", " + note : told
    }

    // A handle's drawing, the same for both handle objects: a disc whose
    // border tells error, pressed, hovered and rest, and a focus ring.
    component HandleDrawing: Item {
        id: _handle
        required property var knob
        required property string end

        // Each handle is a Tab stop of its own, read as a slider and named
        // for the end of the range it sets.
        Accessible.role: Accessible.Slider
        Accessible.name: root.label !== "" ? root.label + ", " + end : end
        Accessible.description: root._told

        implicitWidth: 18
        implicitHeight: 18
        x: _rs.leftPadding + knob.visualPosition * (_rs.availableWidth - width)
        y: _rs.topPadding + (_rs.availableHeight - height) / 2

        Rectangle {
            objectName: "_disc"
            anchors.fill: parent
            radius: width / 2
            color: _rs.enabled ? Theme.surface : Theme.panel
            border.width: _handle.knob.pressed ? 3 : 2
            border.color: root.hasError ? Theme.error
                : _handle.knob.pressed ? Theme.primaryActive
                : _hover.hovered ? Theme.primaryHover
                : Theme.primary
            Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }
            Behavior on border.width { NumberAnimation { duration: Theme.durationFast } }

            HoverHandler { id: _hover; objectName: "_hover" }
        }

        FocusRing {
            objectName: "_ring"
            target: _rs
            shapeRadius: width / 2 - gap
            opacity: 0.5
        }
    }

    // Plain positioners rather than layouts: a form may hold hundreds.
    Column {
        id: _col
        objectName: "_col"
        width: parent.width
        spacing: Theme.sp2

        Item {
            objectName: "_header"
            width: parent.width
            height: Math.max(_caption.visible ? _caption.implicitHeight : 0, _readoutText.visible ? _readoutText.implicitHeight : 0)
            visible: root.label !== "" || root.showValues

            Text {
                id: _caption
                objectName: "_caption"
                width: parent.width - (_readoutText.visible ? _readoutText.implicitWidth + 5 : 0)
                visible: root.label !== ""
                text: root.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: root.disabled ? Theme.textDisabled : Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
            }

            // At the row's right end, or alone at its left.
            Text {
                id: _readoutText
                objectName: "_readout"
                x: _caption.visible ? parent.width - implicitWidth : 0
                visible: root.showValues
                text: root._readout
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root.disabled ? Theme.textDisabled : Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
            }
        }

        QQC.RangeSlider {
            id: _rs
            objectName: "_rs"
            width: parent.width
            from: 0
            to: 1
            enabled: !root.disabled
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Slider
            Accessible.name: root.label
            Accessible.description: root._told

            background: Item {
                id: _bg
                objectName: "_bg"
                x: _rs.leftPadding
                y: _rs.topPadding + (_rs.availableHeight - height) / 2
                width: _rs.availableWidth
                height: 4

                Rectangle {
                    objectName: "_track"
                    anchors.fill: parent
                    radius: 2
                    color: _rs.enabled ? Theme.border : Theme.panel
                }

                Rectangle {
                    objectName: "_fill"
                    x: _rs.first ? _rs.first.visualPosition * _bg.width : 0
                    width: _rs.first && _rs.second
                        ? (_rs.second.visualPosition - _rs.first.visualPosition) * _bg.width : 0
                    height: parent.height
                    radius: 2
                    color: !_rs.enabled ? Theme.borderStrong : root.hasError ? Theme.error : Theme.primary
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                }
            }

            first.handle: HandleDrawing {
                objectName: "_firstHandle"
                knob: _rs.first
                end: "minimum"
            }

            second.handle: HandleDrawing {
                objectName: "_secondHandle"
                knob: _rs.second
                end: "maximum"
            }
        }

        Text {
            objectName: "_helperLine"
            visible: root.errorText !== "" || root.helper !== ""
            text: root.errorText !== "" ? root.errorText : root.helper
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.errorText !== "" ? Theme.errorText : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }
}
