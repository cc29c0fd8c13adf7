pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A whole-number rating picked from a row of stars, with a preview of the
// star under the pointer. A click writes `value`, then emits
// `ratingSelected`; read-only, the row only shows `value`.
Item {
    id: root

    property int value: 0
    property int maxStars: 5
    property bool readOnly: false
    property real starSize: 28
    property color filledColor: Theme.warning
    property color emptyColor: Theme.textDisabled
    property real spacing: 4
    property string label: ""
    property int hoverRating: 0

    signal ratingSelected(int rating)

    // A slider to the keyboard: Left or Down one star less, Right or Up one
    // more, Home none and End all; each choice is reported as a click's is.
    activeFocusOnTab: !readOnly
    Accessible.role: Accessible.Slider
    Accessible.name: label !== "" ? label : "Rating"
    Accessible.description: value + " of " + maxStars
    Accessible.focusable: !readOnly
    Keys.onPressed: event => {
        let v = value
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Down)
            v -= 1
        else if (event.key === Qt.Key_Right || event.key === Qt.Key_Up)
            v += 1
        else if (event.key === Qt.Key_Home)
            v = 0
        else if (event.key === Qt.Key_End)
            v = maxStars
        else
            return
        event.accepted = true
        v = Math.max(0, Math.min(maxStars, v))
        if (readOnly || v === value)
            return
        value = v
        ratingSelected(v)
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusSm
    }

    readonly property bool _previewing: !readOnly && hoverRating > 0
    readonly property int _shown: _previewing ? hoverRating : value
    readonly property color _previewColor: Qt.rgba(filledColor.r, filledColor.g, filledColor.b, 0.75)

    implicitWidth: Math.max(0, maxStars) * (starSize + spacing) - spacing
                   + (label !== "" ? _label.implicitWidth + 8 : 0)
    implicitHeight: starSize

    Row {
        id: _row
        height: root.height
        spacing: root.spacing

        Repeater {
            id: _stars
            objectName: "_stars"
            model: Math.max(0, root.maxStars)

            Item {
                id: _cell
                required property int index
                readonly property int number: index + 1
                readonly property bool lit: root._shown >= number
                objectName: "_star" + number
                width: root.starSize
                height: root.starSize

                Icon {
                    id: _glyph
                    objectName: "_glyph"
                    anchors.centerIn: parent
                    name: Icons.star
                    weight: _cell.lit ? Icon.Weight.Fill : Icon.Weight.Regular
                    size: Math.max(1, Math.floor(root.starSize * 0.85))
                    color: !_cell.lit ? root.emptyColor : (root._previewing ? root._previewColor : root.filledColor)
                    Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }
                }

                HoverHandler {
                    enabled: !root.readOnly
                    cursorShape: Qt.PointingHandCursor
                    onHoveredChanged: {
                        if (hovered)
                            root.hoverRating = _cell.number
                        else if (root.hoverRating === _cell.number)
                            root.hoverRating = 0
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: !root.readOnly
                    acceptedButtons: Qt.LeftButton
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.value = _cell.number
                        root.ratingSelected(_cell.number)
                    }
                }
            }
        }

        Text {
            id: _label
            objectName: "_label"
            visible: root.label !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
    }
}
